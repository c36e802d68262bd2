#include "ui/programme.h"

#include "platform/qt_dialogues.h"
#include "platform/qt_dossiers.h"
#include "platform/qt_ecran.h"
#include "platform/qt_instance.h"
#include "platform/qt_locale.h"
#include "ui/application.h"
#include "ui/ligne_commande.h"
#include "ui/ouverture.h"
#include "ui/recuperation_fiche.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace cadraxis {

Programme::Programme(const DossiersProgramme& dossiers)
{
    const char separateur = appliquerLocaleUtilisateur();
    etat_.dossierUtilisateur = dossiers.utilisateur;
    etat_.dossierDefauts = dossiers.defauts;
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

Dialogues& Programme::dialogues() { return *dialogues_; }

std::string messageAncienneDisposition(const DossiersProgramme& dossiers)
{
    return "Les fiches et les paramètres de la version précédente (dossier « " +
           dossiers.ancienneDisposition.string() + " ») ont été copiés dans « " + dossiers.utilisateur.string() +
           " », où CADRAXIS les garde désormais. Les fichiers d'origine n'ont pas été modifiés.";
}

namespace {

constexpr const char* ConseilSession = " CADRAXIS est un programme à fenêtres : lancez-le depuis une session graphique.\n";

// The display the windowing platform will need, checked before it starts:
// an X11 or Wayland platform (the default) without any display named cannot
// start. Other platforms (offscreen, a virtual frame buffer) need none.
bool ecranNomme()
{
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    const bool fenetres = plateforme.isEmpty() || plateforme.startsWith("xcb") || plateforme.startsWith("wayland");
    return !fenetres || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object is built: the platform's notes stay off
// standard error, and a platform that cannot start (a display named but
// not answering) ends the program with a French sentence and status 1
// instead of the toolkit's abort.
QtMessageHandler gestionnairePrecedent = nullptr;
void messagesDuDemarrage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtFatalMsg) {
        const QByteArray ecran = qgetenv("DISPLAY").isEmpty() ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
        std::fputs(("cadraxis : l'écran « " + ecran.toStdString() + " » ne peut pas être ouvert." + ConseilSession).c_str(),
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (contexte.category && std::string_view(contexte.category).rfind("qt.qpa", 0) == 0) return;
    if (gestionnairePrecedent) gestionnairePrecedent(type, contexte, texte);
    else std::fputs((qFormatLogMessage(type, contexte, texte) + '\n').toLocal8Bit().constData(), stderr);
}

}  // namespace

int demarrer(int argc, char* argv[], const std::function<void(QWidget&)>& accueilAffiche)
{
    const LigneCommande ligne = lireLigneCommande(std::vector<std::string>(argv + 1, argv + argc));
    switch (ligne.action) {
    case LigneCommande::Action::Aide:
        std::fputs(texteAide().c_str(), stdout);
        return 0;
    case LigneCommande::Action::Version:
        std::fputs(texteVersion().c_str(), stdout);
        return 0;
    case LigneCommande::Action::Erreur:
        std::fputs(("cadraxis : " + ligne.erreur + "\nPour l'aide : cadraxis --help\n").c_str(), stderr);
        return 2;
    case LigneCommande::Action::Lancer:
        break;
    }

    const DossiersProgramme dossiers =
        dossiersDuProgramme(ligne.dossier, emplacementDonneesUtilisateur(), repertoireExecutable());
    InstanceUnique instance(dossiers.utilisateur);
    if (!instance.premiere()) {
        // A sheet that cannot be read is told here, to whoever started this;
        // the running program is not disturbed.
        if (ligne.fichier)
            if (const auto cause = fichierIllisible(*ligne.fichier)) {
                std::fputs(("cadraxis : " + *cause + "\n").c_str(), stderr);
                return 1;
            }
        std::string erreur;
        if (instance.transmettre(ligne.fichier ? ligne.fichier->string() : std::string(), erreur)) return 0;
        std::fputs(("cadraxis : " + erreur + "\n").c_str(), stderr);
        return 1;
    }

    if (!ecranNomme()) {
        std::fputs((std::string("cadraxis : aucun écran n'est disponible (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).") +
                    ConseilSession)
                       .c_str(),
                   stderr);
        return 1;
    }
    gestionnairePrecedent = qInstallMessageHandler(messagesDuDemarrage);
    QApplication app(argc, argv);
    qInstallMessageHandler(gestionnairePrecedent);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.cadraxis.Cadraxis"));
    // The program ends through its own commands, whatever window is left.
    app.setQuitOnLastWindowClosed(false);
    if (std::string erreur; !instance.ecouter(erreur)) std::fputs(("cadraxis : " + erreur + "\n").c_str(), stderr);

    const Resultat<PreparationDossier> preparation =
        preparerDossierUtilisateur(dossiers.utilisateur, dossiers.defauts, dossiers.ancienneDisposition);
    int code = 0;
    {
        Programme programme(dossiers);
        Application& application = programme.application();
        QObject::connect(&instance, &InstanceUnique::demande, &application,
                         [&application](const QString& fichier) { application.demandeExterieure(fichier.toStdString()); });
        QWidget* accueil = programme.afficherAccueil();
        // What the start has to say, then the sheet given, once the home
        // window is on the screen.
        QTimer::singleShot(0, &application, [&programme, &application, &dossiers, &preparation, &ligne] {
            if (!preparation)
                programme.dialogues().message(preparation.erreur().message, TitreDossierUtilisateur);
            else if (preparation->ancienneDispositionCopiee)
                programme.dialogues().message(messageAncienneDisposition(dossiers), TitreDossierUtilisateur);
            // A sheet left unsaved by a run that ended abnormally.
            proposerRecuperation(application);
            if (ligne.fichier) ouvrirFicheDonnee(application, *ligne.fichier);
        });
        if (accueil != nullptr && accueilAffiche) accueilAffiche(*accueil);
        code = app.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    instance.fermer();
    return code;
}

}  // namespace cadraxis
