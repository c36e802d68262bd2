// Fitting of windows to the screen: every control is placed at its design
// position in twips (for a usable screen of 15300 x 11000 twips) and the
// window's load moves and sizes it by the screen's scales.
#pragma once

#include "platform/ecran.h"

#include <QRectF>
#include <QString>

class QWidget;

namespace cadraxis {

// The command-button sizes of each kind of window after fitting.
enum class GenreFenetre {
    Accueil,     // normal state; buttons 227 x 39 pixels
    Parametres,  // maximised; buttons 227 x 39 pixels
    Saisie,      // maximised; buttons 156 x 33 pixels
    Feuille,     // maximised; buttons by Tag: "1" 227 x 39, "2" 30 x 30, other: design size
};

// Records a control's design geometry in twips (and its Tag); the control is
// laid out by ajusterFenetre.
void placerTwips(QWidget& controle, double gauche, double haut, double largeur, double hauteur,
                 const QString& tag = {});

// The scales a window of this kind is fitted with. The home, parameter and
// entry windows hold texts that do not shrink with the screen: below their
// design size they would squeeze one control onto another, so their scales
// stay at 1 or above and a window larger than the screen scrolls. The sheet
// windows' buttons keep fixed pixel sizes and take the screen's scales.
MetriquesEcran metriquesAjustees(const MetriquesEcran& metriques, GenreFenetre genre);

// Fits a window and every control placed with placerTwips, from their design
// values (never from already scaled ones), by the scales of `metriques` (a
// window passes those of metriquesAjustees). A control's pixel edges are its
// twips edges rounded, so that controls designed edge to edge stay so. The
// client area of a main window other than a sheet window scrolls when its
// controls reach beyond the window.
void ajusterFenetre(QWidget& fenetre, const MetriquesEcran& metriques, GenreFenetre genre);

// Marks a control as a background that other controls lie on (a panel, a
// drawing area).
void marquerFond(QWidget& controle);

// A control's geometry in twips as last laid out (design values before the
// window is fitted, scaled ones after); empty for a control never placed.
QRectF geometrieTwips(const QWidget& controle);

}  // namespace cadraxis
