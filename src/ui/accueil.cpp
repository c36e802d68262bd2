#include "ui/accueil.h"

#include "ui/version.h"

namespace cadraxis {

Accueil::Accueil(Etat& etat, QWidget* parent) : QMainWindow(parent), etat_(etat)
{
    setObjectName("Accueil");
    setWindowTitle(QString::fromStdString(legendeFenetre("              Menu général      ")));
    setStyleSheet("QMainWindow#Accueil { background-color: rgb(60, 120, 255); }");
    resize(1020, 733);
}

}  // namespace cadraxis
