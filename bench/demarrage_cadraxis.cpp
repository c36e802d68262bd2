// The program's start-up, step for step as src/ui/main.cpp runs it, up to
// the home window painted, then the end of the run. Keep the two in step.
#include "model/etat.h"
#include "platform/qt_dialogues.h"
#include "platform/qt_ecran.h"
#include "quitter_a_l_affichage.h"
#include "ui/application.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    cadraxis::mesure::memoireDePointeALaFin();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString point = QLocale().decimalPoint();
    const char separateur = point.size() == 1 && point.at(0).unicode() < 128 ? char(point.at(0).unicode()) : ',';

    cadraxis::Etat etat;
    etat.repertoireApplication = QCoreApplication::applicationDirPath().toStdString();

    const cadraxis::MetriquesEcran metriques = cadraxis::mesurerEcran();
    cadraxis::DialoguesQt dialogues(metriques.twipsParPixelX, metriques.twipsParPixelY);
    cadraxis::Application application(etat, dialogues, metriques, separateur);
    QWidget* accueil = application.afficher(cadraxis::Fenetre::Accueil);
    if (accueil != nullptr) new cadraxis::mesure::QuitterALAffichage(*accueil);
    const int code = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
