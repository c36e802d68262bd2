// Fitting of windows to the screen. Each control keeps its design geometry
// (twips, for the reference usable area of 15300 x 11000 twips) in dynamic
// properties, so a window fitted again starts from its design values.
#include "ui/ajustement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QMainWindow>
#include <QScrollArea>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cadraxis {

namespace {

constexpr const char* ProprieteDesign = "cadraxisDesignTwips";
constexpr const char* ProprieteTwips = "cadraxisTwips";
constexpr const char* ProprieteTag = "Tag";

int enPixels(double twips, double twipsParPixel)
{
    return static_cast<int>(std::lround(twips / twipsParPixel));
}

// Pixel edges from twips edges: two controls designed edge to edge never
// share a pixel, whatever the scale.
QRect enPixels(const QRectF& twips, const MetriquesEcran& m)
{
    const int gauche = enPixels(twips.left(), m.twipsParPixelX);
    const int haut = enPixels(twips.top(), m.twipsParPixelY);
    return QRect(gauche, haut, enPixels(twips.right(), m.twipsParPixelX) - gauche,
                 enPixels(twips.bottom(), m.twipsParPixelY) - haut);
}

void poser(QWidget& controle, const QRectF& twips, const MetriquesEcran& m)
{
    controle.setProperty(ProprieteTwips, twips);
    controle.setGeometry(enPixels(twips, m));
}

// The client area of a main window in a scrolled area, as large as its
// controls reach (and never smaller than the window's inside).
void defilerSiTropGrand(QMainWindow& fenetre)
{
    QWidget* fond = fenetre.centralWidget();
    auto* defilement = qobject_cast<QScrollArea*>(fond);
    if (defilement) fond = defilement->widget();
    if (!fond) return;
    QRect etendue;
    for (QWidget* c : fond->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->property(ProprieteTwips).isValid()) etendue |= c->geometry();
    fond->setMinimumSize(etendue.right() + 1, etendue.bottom() + 1);
    if (defilement) return;
    fenetre.takeCentralWidget();
    defilement = new QScrollArea(&fenetre);
    defilement->setObjectName("DefilementFenetre");
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setPalette(fond->palette());
    defilement->setWidget(fond);
    fenetre.setCentralWidget(defilement);
}

// A command button: a push or picture button, not a check box nor an option button.
bool estBoutonCommande(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) && !qobject_cast<const QCheckBox*>(&w) &&
           !qobject_cast<const QRadioButton*>(&w);
}

// Fixed pixel size of a command button after fitting; nullopt keeps the design size.
std::optional<QSize> tailleBouton(GenreFenetre genre, const QString& tag)
{
    switch (genre) {
    case GenreFenetre::Accueil:
    case GenreFenetre::Parametres:
        return QSize(227, 39);
    case GenreFenetre::Saisie:
        return QSize(156, 33);
    case GenreFenetre::Feuille:
        if (tag == "1") return QSize(227, 39);
        if (tag == "2") return QSize(30, 30);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void placerTwips(QWidget& controle, double gauche, double haut, double largeur, double hauteur, const QString& tag)
{
    const QRectF design(gauche, haut, largeur, hauteur);
    controle.setProperty(ProprieteDesign, design);
    controle.setProperty(ProprieteTag, tag);
    // Until the window is fitted the control shows at its design geometry.
    poser(controle, design, MetriquesEcran{});
}

QRectF geometrieTwips(const QWidget& controle)
{
    return controle.property(ProprieteTwips).toRectF();
}

MetriquesEcran metriquesAjustees(const MetriquesEcran& metriques, GenreFenetre genre)
{
    MetriquesEcran m = metriques;
    if (genre != GenreFenetre::Feuille) {
        m.EchelleX = std::max(m.EchelleX, 1.0);
        m.EchelleY = std::max(m.EchelleY, 1.0);
    }
    return m;
}

void marquerFond(QWidget& controle) { controle.setProperty("cadraxisFond", true); }

void ajusterFenetre(QWidget& fenetre, const MetriquesEcran& m, GenreFenetre genre)
{
    // Window: at the top-left corner, as large as the usable area; the
    // windows other than the home window open maximised over it.
    const QRect restauree(0, 0, enPixels(m.LargeurEcran, m.twipsParPixelX), enPixels(m.HauteurEcran, m.twipsParPixelY));
    if (genre == GenreFenetre::Accueil) {
        fenetre.setWindowState(fenetre.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        fenetre.move(restauree.topLeft());
        fenetre.resize(restauree.size());
    } else {
        fenetre.move(restauree.topLeft());
        fenetre.resize(restauree.size());
        fenetre.setWindowState((fenetre.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }

    for (QWidget* controle : fenetre.findChildren<QWidget*>()) {
        const QVariant v = controle->property(ProprieteDesign);
        if (!v.isValid()) continue;  // not a laid-out control (menus, containers)
        const QRectF d = v.toRectF();
        const QString tag = controle->property(ProprieteTag).toString();

        if (estBoutonCommande(*controle)) {
            // Moved by the scales; the size is a fixed number of pixels
            // because the buttons carry pictures of fixed size.
            QRectF twips(d.left() * m.EchelleX, d.top() * m.EchelleY, d.width(), d.height());
            if (const auto px = tailleBouton(genre, tag)) {
                twips.setWidth(px->width() * m.twipsParPixelX);
                twips.setHeight(px->height() * m.twipsParPixelY);
                controle->setProperty(ProprieteTwips, twips);
                controle->setGeometry(enPixels(twips.left(), m.twipsParPixelX), enPixels(twips.top(), m.twipsParPixelY),
                                      px->width(), px->height());

            } else {
                poser(*controle, twips, m);
            }
            continue;
        }
        // The home window has no list box among its fully scaled kinds.
        if (genre == GenreFenetre::Accueil && qobject_cast<QAbstractItemView*>(controle)) continue;
        poser(*controle, QRectF(d.left() * m.EchelleX, d.top() * m.EchelleY, d.width() * m.EchelleX, d.height() * m.EchelleY), m);
    }
    if (auto* principale = qobject_cast<QMainWindow*>(&fenetre); principale && genre != GenreFenetre::Feuille)
        defilerSiTropGrand(*principale);
}

}  // namespace cadraxis
