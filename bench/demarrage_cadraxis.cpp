// The program's start-up, as src/ui/main.cpp runs it, up to the home window
// painted, then the end of the run.
#include "quitter_a_l_affichage.h"
#include "ui/programme.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    cadraxis::mesure::memoireDePointeALaFin();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    cadraxis::Programme programme;
    QWidget* accueil = programme.afficherAccueil();
    if (accueil != nullptr) new cadraxis::mesure::QuitterALAffichage(*accueil);
    const int code = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
