// CADRAXIS: computes and prints the fabrication, cutting, hardware and cost
// sheets of a joinery workshop's insulated windows and French doors.
#include "model/etat.h"
#include "platform/qt_dialogues.h"
#include "platform/qt_ecran.h"
#include "ui/application.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program ends through its own commands, whatever window is left.
    app.setQuitOnLastWindowClosed(false);

    // Numbers typed and shown follow the user's locale; without one (C or
    // POSIX) the program works in the French setting.
    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString point = QLocale().decimalPoint();
    const char separateur = point.size() == 1 && point.at(0).unicode() < 128 ? char(point.at(0).unicode()) : ',';

    cadraxis::Etat etat;
    etat.repertoireApplication = QCoreApplication::applicationDirPath().toStdString();

    // The usable screen area, measured once for the whole run.
    const cadraxis::MetriquesEcran metriques = cadraxis::mesurerEcran();
    cadraxis::DialoguesQt dialogues(metriques.twipsParPixelX, metriques.twipsParPixelY);
    cadraxis::Application application(etat, dialogues, metriques, separateur);
    application.afficher(cadraxis::Fenetre::Accueil);
    const int code = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
