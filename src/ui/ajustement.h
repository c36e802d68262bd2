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

// Fits a window and every control placed with placerTwips, from their design
// values (never from already scaled ones).
void ajusterFenetre(QWidget& fenetre, const MetriquesEcran& metriques, GenreFenetre genre);

// A control's geometry in twips as last laid out (design values before the
// window is fitted, scaled ones after); empty for a control never placed.
QRectF geometrieTwips(const QWidget& controle);

}  // namespace cadraxis
