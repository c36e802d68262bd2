// The look shared by the parameter windows: blue window, light-yellow
// centred boxes and white right-aligned captions in bold "MS Sans Serif"
// 7.8 points, each control placed at its design position in twips.
#pragma once

#include "ui/apparence.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace cadraxis {

inline const QColor CouleurFenetreParametres = CouleurFenetre;
inline const QColor CouleurBoiteParametres(255, 255, 128);

QFont policeParametres(double points = 7.8);

// A single-line box named `nom`, light yellow, centred bold text.
QLineEdit* creerBoite(QWidget& fond, const QString& nom, double x, double y, double largeur, double hauteur);

// A caption: white bold text, right-aligned, on the window colour.
QLabel* creerLibelle(QWidget& fond, const QString& nom, const QString& texte, double x, double y, double largeur,
                     double hauteur);

}  // namespace cadraxis
