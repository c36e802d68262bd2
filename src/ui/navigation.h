// What every window is given: the services it reads through (the shared
// state, the dialogs, the screen metrics, the user's decimal separator) and
// the window operations (show, close, refresh the home window, reset, end).
// The services are values the program or a test hands over; the operations
// are an interface, the program's Application or a test's fake.
#pragma once

#include "etat/etat.h"
#include "platform/dialogues.h"
#include "platform/ecran.h"
#include "saisie/document_fiche.h"

class QWidget;

namespace cadraxis {

enum class Fenetre {
    Accueil, CreerFiche, Config, ConfigPrix, Fabrication, Debit, Quincaillerie, Prix, APropos, Barres, PlanCoupe,
    Liste, PlanListe,  // a free list of pieces, and its cutting plan
    PlanFiches         // the cutting plan of several sheets planned together
};

// The services a window uses, shared by every window of a run.
struct ServicesFenetres {
    Etat& etat;
    Dialogues& dialogues;
    MetriquesEcran metriques;
    // The user's locale's decimal separator ("," in the French setting).
    char separateurDecimal;
};

// The operations between windows: the one navigation table.
class OperationsFenetres {
public:
    virtual ~OperationsFenetres() = default;

    // Shows a window: creates it and runs its opening steps when it is not
    // open, only brings it to the front when it is. Returns it.
    virtual QWidget* afficher(Fenetre fenetre) = 0;
    // The window if it is open, else nullptr.
    virtual QWidget* fenetre(Fenetre fenetre) const = 0;
    // Closes (destroys) a window if it is open.
    virtual void fermer(Fenetre fenetre) = 0;

    // Refreshes the home window's summary from the sheet.
    virtual void Menuaccueil() = 0;
    // Resets the sheet and the home window, asking nothing (the reset
    // commands ask first, see confirmerAbandonFiche).
    virtual void Nouveau() = 0;
    // Quits (the quit commands of every window): each open parameter window
    // holding edits not saved, then the sheet when it has unsaved changes,
    // asks whether to save them first; "Annuler" leaves everything as it
    // was. Then every window closes and the program ends.
    virtual void fin() = 0;

    // The entry window, when it is open, gives the focus to the first box
    // that cannot be read (CreerFiche::montrerCaseIllisible).
    virtual void montrerCaseIllisible() = 0;
};

// The two together, as the windows take them, with the sheet being typed:
// the program's one document, which outlives the entry window that shows it.
class Navigation : public OperationsFenetres {
public:
    explicit Navigation(const ServicesFenetres& services) : services_(services) {}

    Etat& etat() { return services_.etat; }
    DocumentFiche& document() { return document_; }
    Dialogues& dialogues() { return services_.dialogues; }
    const MetriquesEcran& metriques() const { return services_.metriques; }
    char separateurDecimal() const { return services_.separateurDecimal; }

protected:
    ServicesFenetres services_;
    DocumentFiche document_;
};

}  // namespace cadraxis
