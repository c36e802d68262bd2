// The application: owns every window (no parents between them), the shared
// state and the dialogs, and carries the navigation between windows.
#pragma once

#include "ui/navigation.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cadraxis {

class Accueil;

class Application : public QObject, public Navigation {
    Q_OBJECT
public:
    Application(Etat& etat, Dialogues& dialogues, MetriquesEcran metriques, char separateurDecimal);
    ~Application() override;

    QWidget* afficher(Fenetre fenetre) override;
    QWidget* fenetre(Fenetre fenetre) const override;
    void fermer(Fenetre fenetre) override;

    void Menuaccueil() override;
    void Nouveau() override;
    void fin() override;
    void montrerCaseIllisible() override;

    // A later start of the program asked to be shown, with a sheet to open
    // (a readable file) or none (empty). The program comes to the front at
    // once; the sheet is opened as « Ouvrir une fiche » opens one, unsaved
    // changes asked about first, once no dialog is open any more.
    void demandeExterieure(const std::string& fichier);

    // The home window, or nullptr when it is not open.
    Accueil* accueil() const;
    // True once the program has ended.
    bool termine() const { return termine_; }
    // What the end does after closing the windows; by default it leaves the
    // event loop.
    void setActionFin(std::function<void()> action) { actionFin_ = std::move(action); }

protected:
    // Closing a window through its title bar closes that window only; the
    // entry window so closed is left as with "Sortir sans sauvegarder",
    // after the question about unsaved changes, and a parameter window after
    // the question about its edits. Closing the last open window quits,
    // through the same questions.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::unique_ptr<QWidget> creer(Fenetre fenetre);
    // Ends the program at once: every window closes.
    void terminer();
    bool seuleFenetreOuverte(const QObject* fenetre) const;
    void mettreAuPremierPlan();
    void ouvrirFichierEnAttente();

    std::array<std::unique_ptr<QWidget>, 14> fenetres_;
    bool termine_ = false;
    std::function<void()> actionFin_;
    // The sheet a later start handed over, waiting for a dialog to close.
    std::optional<std::string> fichierEnAttente_;
    bool attenteProgrammee_ = false;
};

}  // namespace cadraxis
