#include "ui/application.h"

#include "model/fiche.h"
#include "saisie/recuperation.h"
#include "ui/accueil.h"
#include "ui/apparence.h"
#include "ui/apropos.h"
#include "ui/creer_fiche.h"
#include "ui/enregistrement.h"
#include "ui/fenetre_feuille.h"
#include "ui/fenetre_parametres.h"
#include "ui/fenetres.h"
#include "ui/ouverture.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace cadraxis {

namespace {
std::size_t indice(Fenetre f) { return static_cast<std::size_t>(f); }
}  // namespace

Application::Application(Etat& etat, Dialogues& dialogues, MetriquesEcran metriques, char separateurDecimal)
    : Navigation(ServicesFenetres{etat, dialogues, metriques, separateurDecimal}),
      actionFin_([] { QCoreApplication::exit(0); })
{
    installerStyle();
}

Application::~Application()
{
    // Windows first, while the state and dialogs they refer to still exist.
    for (auto& f : fenetres_) {
        if (f) f->removeEventFilter(this);
        f.reset();
    }
}

std::unique_ptr<QWidget> Application::creer(Fenetre fenetre)
{
    switch (fenetre) {
    case Fenetre::Accueil:
        return std::make_unique<Accueil>(*this);
    case Fenetre::CreerFiche:
        return creerFenetreCreerFiche(*this);
    case Fenetre::Config:
        return creerFenetreConfig(*this);
    case Fenetre::ConfigPrix:
        return creerFenetreConfigPrix(*this);
    case Fenetre::Fabrication:
        return FenetreFeuille::ouvrir(*this, Feuille::Fabrication);
    case Fenetre::Debit:
        return FenetreFeuille::ouvrir(*this, Feuille::Debit);
    case Fenetre::Quincaillerie:
        return FenetreFeuille::ouvrir(*this, Feuille::Quincaillerie);
    case Fenetre::Prix:
        return FenetreFeuille::ouvrir(*this, Feuille::Prix);
    case Fenetre::APropos:
        return std::make_unique<APropos>(*this);
    case Fenetre::Barres:
        return creerFenetreBarres(*this);
    case Fenetre::PlanCoupe:
        return FenetreFeuille::ouvrir(*this, Feuille::PlanCoupe);
    case Fenetre::Liste:
        return creerFenetreListe(*this);
    case Fenetre::PlanListe:
        return creerFenetrePlanListe(*this);
    case Fenetre::PlanFiches:
        return creerFenetrePlanFiches(*this);
    }
    return nullptr;
}

QWidget* Application::afficher(Fenetre fenetre)
{
    auto& place = fenetres_[indice(fenetre)];
    if (!place) {
        // The window's opening steps (fitting, calculations, drawing) run
        // while it is created.
        auto nouvelle = creer(fenetre);
        if (!nouvelle) return nullptr;
        nouvelle->installEventFilter(this);
        place = std::move(nouvelle);
    }
    QWidget* w = place.get();
    if (fenetre == Fenetre::Accueil) accueil()->activerEdition();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget* Application::fenetre(Fenetre fenetre) const { return fenetres_[indice(fenetre)].get(); }

void Application::fermer(Fenetre fenetre)
{
    std::unique_ptr<QWidget> w = std::move(fenetres_[indice(fenetre)]);
    if (!w) return;
    w->removeEventFilter(this);
    w->hide();
    // The window may be the one whose handler is running: it is destroyed
    // once that handler has returned.
    w.release()->deleteLater();
    // A command that closes its own window (printing a sheet, the About
    // window's OK) may close the last one, the home window having been
    // closed before: a program left with no window could not be ended, so
    // the home window comes back.
    if (!termine_ && std::none_of(fenetres_.begin(), fenetres_.end(), [](const auto& f) { return f != nullptr; }))
        afficher(Fenetre::Accueil);
}

void Application::demandeExterieure(const std::string& fichier)
{
    mettreAuPremierPlan();
    if (fichier.empty()) return;
    fichierEnAttente_ = fichier;
    ouvrirFichierEnAttente();
}

void Application::mettreAuPremierPlan()
{
    // The dialog the user is answering, else the window of the work in hand
    // (the entry grid, a sheet), else the home window.
    QWidget* w = QApplication::activeModalWidget();
    for (Fenetre f : {Fenetre::CreerFiche, Fenetre::PlanListe, Fenetre::Liste, Fenetre::PlanFiches, Fenetre::PlanCoupe,
                      Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix, Fenetre::Config,
                      Fenetre::ConfigPrix, Fenetre::Barres, Fenetre::APropos, Fenetre::Accueil})
        if (!w) w = fenetre(f);
    if (!w) return;
    if (w->isMinimized()) w->showNormal();
    w->raise();
    w->activateWindow();
}

void Application::ouvrirFichierEnAttente()
{
    if (!fichierEnAttente_ || termine_) return;
    // A dialog is open: the command that opened it runs to its end first.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        if (!attenteProgrammee_) {
            attenteProgrammee_ = true;
            QTimer::singleShot(200, this, [this] {
                attenteProgrammee_ = false;
                ouvrirFichierEnAttente();
            });
        }
        return;
    }
    const std::filesystem::path chemin = std::move(*fichierEnAttente_);
    fichierEnAttente_.reset();
    ouvrirFicheDonnee(*this, chemin);
}

Accueil* Application::accueil() const { return static_cast<Accueil*>(fenetre(Fenetre::Accueil)); }

void Application::Menuaccueil()
{
    if (Accueil* a = accueil()) a->Menuaccueil();
}

void Application::Nouveau()
{
    etat().fiche.NbLignes = 0;
    // The windows showing the sheet go first, then the sheet being typed is
    // emptied with the sheet in memory.
    fermerFenetresDeLaFiche(*this);
    document().reinitialiser();
    Menuaccueil();
    cadraxis::Nouveau(etat());
    if (Accueil* a = accueil()) a->afficherResume(" AUCUN", "", "", "0", "0", "");
}

void Application::fin()
{
    // Unsaved changes, those of each open parameter window and then the
    // sheet's, are saved or dropped at the user's word; "Annuler" to any
    // question leaves the program running as it was.
    for (Fenetre f : {Fenetre::Config, Fenetre::ConfigPrix, Fenetre::Barres, Fenetre::Liste})
        if (auto* p = qobject_cast<FenetreParametres*>(fenetre(f)); p && !p->confirmerAbandon()) return;
    if (!confirmerAbandonFiche(*this)) return;
    terminer();
}

void Application::montrerCaseIllisible()
{
    if (auto* saisie = qobject_cast<CreerFiche*>(fenetre(Fenetre::CreerFiche))) saisie->montrerCaseIllisible();
}

void Application::terminer()
{
    termine_ = true;
    for (std::size_t i = 0; i < fenetres_.size(); ++i) fermer(static_cast<Fenetre>(i));
    // A clean end leaves nothing to recover at the next start.
    if (!etat().dossierUtilisateur.empty()) supprimerRecuperation(cheminRecuperation(etat().dossierUtilisateur));
    if (actionFin_) actionFin_();
}

bool Application::seuleFenetreOuverte(const QObject* fenetre) const
{
    for (const auto& f : fenetres_)
        if (f && f.get() != fenetre) return false;
    return true;
}

bool Application::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() != QEvent::Close) return QObject::eventFilter(objet, evenement);
    for (std::size_t i = 0; i < fenetres_.size(); ++i) {
        if (fenetres_[i].get() != objet) continue;
        const auto f = static_cast<Fenetre>(i);
        evenement->ignore();  // the window is destroyed here, not by Qt
        if (f == Fenetre::CreerFiche) {
            // The grid's changes are saved or dropped at the user's word;
            // "Annuler" keeps the window open.
            if (!confirmerAbandonFiche(*this)) return true;
            // Then as "Sortir sans sauvegarder la fiche": the sheet is reset,
            // so that no line of a grid no longer shown stays in it.
            Nouveau();
            afficher(Fenetre::Accueil);
            fermer(f);
            return true;
        }
        if (seuleFenetreOuverte(objet)) {
            // The last window: the program ends, after the questions.
            fin();
            return true;
        }
        // A parameter window's edits are saved or dropped at the user's
        // word; "Annuler" keeps it open.
        if (auto* p = qobject_cast<FenetreParametres*>(objet); p && !p->confirmerAbandon()) return true;
        fermer(f);
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

}  // namespace cadraxis
