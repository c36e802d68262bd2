// CADRAXIS: computes and prints the fabrication, cutting, hardware and cost
// sheets of a joinery workshop's insulated windows and French doors.
#include "model/etat.h"
#include "ui/accueil.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    cadraxis::Etat etat;
    etat.repertoireApplication = QCoreApplication::applicationDirPath().toStdString();
    cadraxis::Accueil accueil(etat);
    accueil.show();
    return app.exec();
}
