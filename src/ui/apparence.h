// The look the windows share, set in this one place from palettes and fonts:
// the blue of their client area, the command buttons (light face in a dark
// blue raised frame, bold dark-blue caption, pale yellow under the mouse,
// sunk while pressed), the button panel of the sheet windows, and the home
// window's labels and logo. No style sheet: each one would be parsed and
// would restyle its widget at start.
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace cadraxis {

// The mark of the keyboard focus: a frame this dark, this wide, inside the
// control that has the focus (push buttons, boxes, lists), whatever its
// face: at least 3 : 1 against every face and box colour of the windows.
inline const QColor CouleurFocus(0, 0, 64);
constexpr int LargeurFocus = 2;

// Installs the application's style: the platform's own, with the focus
// marked as above. Safe to call again.
void installerStyle();

// The client area of the windows.
inline const QColor CouleurFenetre(60, 120, 255);

// Paints `fond` (a window's client area) with the window colour.
void colorerFond(QWidget& fond);

// The corner radius of the command buttons, in pixels: the home window's,
// and the tighter one of the sheet windows' panel.
constexpr int RayonBoutonAccueil = 4;
constexpr int RayonBoutonFeuille = 3;

// A command button: its face, frame and caption (or picture, centred at its
// icon size) are painted here from its palette (Button: face, ButtonText:
// caption and frame) and its bold font.
class BoutonCommande : public QPushButton {
public:
    BoutonCommande(const QString& legende, QWidget* parent, int rayon = RayonBoutonAccueil);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int rayon_;
};

// The panel of a sheet window that holds its buttons: the window colour in
// a thin black frame.
void colorerPanneau(QFrame& panneau);

// A text shown on the window colour: white and bold (a sheet window's page
// number).
void colorerTexteSurFond(QLabel& etiquette);

// The home window's summary: yellow captions beside white values.
inline const QColor CouleurTitreResume(255, 255, 0);
inline const QColor CouleurValeurResume(255, 255, 255);

// A label of the home window's summary: black text, 8 points, on `fond`
// (CouleurTitreResume or CouleurValeurResume), shown exactly as written.
QLabel* creerEtiquetteResume(QWidget& parent, const QString& nom, const QString& texte, const QColor& fond);

// The home window's logo: the product name over the kind of work, white and
// yellow on dark blue in a white rounded frame.
class LogoAccueil : public QWidget {
public:
    explicit LogoAccueil(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace cadraxis
