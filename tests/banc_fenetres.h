// The program's windows for a test: an application directory holding a copy
// of the shipped Fiches and Config, the application on it with scripted
// dialogs, and the home window open. The window tests build on it.
#pragma once

#include "etat/etat.h"
#include "support/dialogues_scriptes.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/fenetre_feuille.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace cadraxis {

// A 1024-pixel-wide desktop in twips; `echelleY` below 1 is a screen lower
// than the windows' design height.
inline MetriquesEcran ecranDeBureau(double echelleY = 1)
{
    MetriquesEcran m;
    m.LargeurEcran = 15360;
    m.HauteurEcran = static_cast<std::int16_t>(11000 * echelleY);
    m.EchelleX = m.LargeurEcran / 15300.0;
    m.EchelleY = echelleY;
    return m;
}

struct BancFenetres {
    QTemporaryDir repertoire;
    Etat etat;
    DialoguesScriptes dialogues;
    std::unique_ptr<Application> application;

    explicit BancFenetres(const MetriquesEcran& metriques = {}, char separateur = ',')
    {
        namespace fs = std::filesystem;
        const fs::path app = repertoire.path().toStdString();
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Fiches", app / "Fiches", fs::copy_options::recursive);
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Config", app / "Config", fs::copy_options::recursive);
        etat.dossierUtilisateur = app;
        etat.dossierDefauts = CADRAXIS_DATA_DIR;
        application = std::make_unique<Application>(etat, dialogues, metriques, separateur);
        application->setActionFin([] {});
        application->afficher(Fenetre::Accueil);
    }
    ~BancFenetres()
    {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BancFenetres(const BancFenetres&) = delete;
    BancFenetres& operator=(const BancFenetres&) = delete;

    Accueil& accueil() { return *application->accueil(); }
    QWidget* ouverte(Fenetre f) { return application->fenetre(f); }
    std::filesystem::path fiches() const { return etat.dossierUtilisateur / "Fiches"; }
    FenetreFeuille* feuille(Fenetre f) { return dynamic_cast<FenetreFeuille*>(application->fenetre(f)); }

    // Opens the demonstration sheet from the home window, then shows the
    // given sheet window.
    FenetreFeuille* ouvrirDemo(Fenetre f)
    {
        etat.fiche.OuvrirDemo = 1;
        application->accueil()->findChild<QPushButton*>("CmdOuvrirfiche")->click();
        if (f != Fenetre::Fabrication) {
            application->fermer(Fenetre::Fabrication);
            application->afficher(f);
        }
        return feuille(f);
    }
};

}  // namespace cadraxis
