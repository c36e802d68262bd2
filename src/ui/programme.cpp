#include "ui/programme.h"

#include "platform/qt_dialogues.h"
#include "platform/qt_ecran.h"
#include "platform/qt_locale.h"
#include "ui/application.h"

#include <QCoreApplication>

namespace cadraxis {

Programme::Programme()
{
    const char separateur = appliquerLocaleUtilisateur();
    etat_.repertoireApplication = QCoreApplication::applicationDirPath().toStdString();
    // The usable screen area, measured once for the whole run.
    metriques_ = mesurerEcran();
    dialogues_ = std::make_unique<DialoguesQt>(metriques_.twipsParPixelX, metriques_.twipsParPixelY);
    application_ = std::make_unique<Application>(etat_, *dialogues_, metriques_, separateur);
}

Programme::~Programme() = default;

QWidget* Programme::afficherAccueil()
{
    return application_->afficher(Fenetre::Accueil);
}

}  // namespace cadraxis
