// CADRAXIS: computes and prints the fabrication, cutting, hardware and cost
// sheets of a joinery workshop's insulated windows and French doors.
#include "ui/programme.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program ends through its own commands, whatever window is left.
    app.setQuitOnLastWindowClosed(false);
    cadraxis::Programme programme;
    programme.afficherAccueil();
    const int code = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
