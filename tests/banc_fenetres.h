// The one bench of the window tests: an application directory holding a
// copy of the shipped Fiches and Config, the shared state on it, scripted
// dialogs, and the window operations of either the program itself
// (Application, the home window open) or NavigationEssai, a fake that
// records what a window asks and makes only the windows a test drives.
#pragma once

#include "etat/etat.h"
#include "support/dialogues_scriptes.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/creer_fiche.h"
#include "ui/fenetre_feuille.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

inline const char* nomFenetre(Fenetre f)
{
    switch (f) {
    case Fenetre::Accueil: return "Accueil";
    case Fenetre::CreerFiche: return "CreerFiche";
    case Fenetre::Config: return "Config";
    case Fenetre::ConfigPrix: return "ConfigPrix";
    case Fenetre::Fabrication: return "Fabrication";
    case Fenetre::Debit: return "Debit";
    case Fenetre::Quincaillerie: return "Quincaillerie";
    case Fenetre::Prix: return "Prix";
    case Fenetre::APropos: return "APropos";
    case Fenetre::Barres: return "Barres";
    case Fenetre::PlanCoupe: return "PlanCoupe";
    case Fenetre::Liste: return "Liste";
    case Fenetre::PlanListe: return "PlanListe";
    case Fenetre::PlanFiches: return "PlanFiches";
    }
    return "?";
}

// The window operations as a test sees them: each call is written in
// `journal` ("afficher Config", "fermer CreerFiche", "Menuaccueil",
// "Nouveau", "fin"); the entry window and the three parameter windows are
// made and kept in a table, any other window is not made (nullptr).
class NavigationEssai : public Navigation {
public:
    std::vector<std::string> journal;

    explicit NavigationEssai(const ServicesFenetres& services) : Navigation(services) {}
    ~NavigationEssai() override
    {
        ouvertes_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Another screen or locale for the windows made from now on.
    void reglerEcran(const MetriquesEcran& metriques) { services_.metriques = metriques; }
    void reglerSeparateur(char separateur) { services_.separateurDecimal = separateur; }

    QWidget* afficher(Fenetre f) override
    {
        journal.push_back(std::string("afficher ") + nomFenetre(f));
        auto& w = ouvertes_[f];
        if (!w) {
            switch (f) {
            case Fenetre::CreerFiche: w = creerFenetreCreerFiche(*this); break;
            case Fenetre::Config: w = creerFenetreConfig(*this); break;
            case Fenetre::ConfigPrix: w = creerFenetreConfigPrix(*this); break;
            case Fenetre::Barres: w = creerFenetreBarres(*this); break;
            case Fenetre::Liste: w = creerFenetreListe(*this); break;
            case Fenetre::PlanListe: w = creerFenetrePlanListe(*this); break;
            case Fenetre::PlanFiches: w = creerFenetrePlanFiches(*this); break;
            default: break;
            }
            if (!w) {
                // Not one of the bench's windows, or a window that refused
                // to open (its message told why).
                ouvertes_.erase(f);
                return nullptr;
            }
        }
        w->show();
        w->raise();
        return w.get();
    }
    QWidget* fenetre(Fenetre f) const override
    {
        auto it = ouvertes_.find(f);
        return it == ouvertes_.end() ? nullptr : it->second.get();
    }
    void fermer(Fenetre f) override
    {
        journal.push_back(std::string("fermer ") + nomFenetre(f));
        auto it = ouvertes_.find(f);
        if (it == ouvertes_.end()) return;
        // As the application does: closed from inside one of its own
        // handlers, the window is destroyed once that handler returns.
        it->second->hide();
        it->second.release()->deleteLater();
        ouvertes_.erase(it);
    }
    void Menuaccueil() override { journal.push_back("Menuaccueil"); }
    void Nouveau() override
    {
        journal.push_back("Nouveau");
        cadraxis::Nouveau(etat());
        document().reinitialiser();
    }
    void fin() override { journal.push_back("fin"); }
    void montrerCaseIllisible() override
    {
        if (auto* saisie = qobject_cast<CreerFiche*>(fenetre(Fenetre::CreerFiche))) saisie->montrerCaseIllisible();
    }

private:
    std::map<Fenetre, std::unique_ptr<QWidget>> ouvertes_;
};

// Which window operations the bench's windows get.
enum class Operations { Programme, Essai };

struct BancFenetres {
    QTemporaryDir repertoire;
    Etat etat;
    DialoguesScriptes dialogues;
    std::unique_ptr<Application> application;  // Operations::Programme
    std::unique_ptr<NavigationEssai> essai;    // Operations::Essai

    explicit BancFenetres(const MetriquesEcran& metriques = {}, char separateur = ',',
                          Operations operations = Operations::Programme)
        : metriques_(metriques), separateur_(separateur)
    {
        namespace fs = std::filesystem;
        const fs::path app = repertoire.path().toStdString();
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Fiches", app / "Fiches", fs::copy_options::recursive);
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Config", app / "Config", fs::copy_options::recursive);
        etat.dossierUtilisateur = app;
        etat.dossierDefauts = CADRAXIS_DATA_DIR;
        if (operations == Operations::Essai)
            essai = std::make_unique<NavigationEssai>(ServicesFenetres{etat, dialogues, metriques_, separateur_});
        else
            demarrer();
    }
    explicit BancFenetres(Operations operations) : BancFenetres({}, ',', operations) {}
    ~BancFenetres() { arreter(); }
    BancFenetres(const BancFenetres&) = delete;
    BancFenetres& operator=(const BancFenetres&) = delete;

    // The program on this directory, the home window open.
    void demarrer()
    {
        arreter();
        application = std::make_unique<Application>(etat, dialogues, metriques_, separateur_);
        application->setActionFin([] {});
        application->afficher(Fenetre::Accueil);
    }
    // Every window closed and destroyed; the directory and the state stay.
    void arreter()
    {
        application.reset();
        essai.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Accueil& accueil() { return *application->accueil(); }
    QWidget* ouverte(Fenetre f) { return application->fenetre(f); }
    std::filesystem::path dossier() const { return etat.dossierUtilisateur; }
    std::filesystem::path fiches() const { return etat.dossierUtilisateur / "Fiches"; }
    FenetreFeuille* feuille(Fenetre f) { return dynamic_cast<FenetreFeuille*>(application->fenetre(f)); }

    // Opens the demonstration sheet from the home window, then shows the
    // given sheet window.
    FenetreFeuille* ouvrirDemo(Fenetre f)
    {
        etat.ouvrirDemo = true;
        application->accueil()->findChild<QPushButton*>("CmdOuvrirfiche")->click();
        if (f != Fenetre::Fabrication) {
            application->fermer(Fenetre::Fabrication);
            application->afficher(f);
        }
        return feuille(f);
    }

private:
    MetriquesEcran metriques_;
    char separateur_;
};

}  // namespace cadraxis
