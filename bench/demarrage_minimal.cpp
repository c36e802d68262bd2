// The floor of the start-up: a Qt Widgets program that shows one empty
// window and quits once it is painted.
#include "quitter_a_l_affichage.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    cadraxis::mesure::memoireDePointeALaFin();
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.show();
    new cadraxis::mesure::QuitterALAffichage(fenetre);
    const int code = app.exec();
    return code;
}
