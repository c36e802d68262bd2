// What every window needs from the application: the shared state, the
// dialogs, the screen metrics, and the one navigation table (show, close,
// end) between windows.
#pragma once

#include "etat/etat.h"
#include "platform/dialogues.h"
#include "platform/ecran.h"

class QWidget;

namespace cadraxis {

enum class Fenetre {
    Accueil, CreerFiche, Config, ConfigPrix, Fabrication, Debit, Quincaillerie, Prix, APropos, Barres, PlanCoupe,
    Liste, PlanListe  // a free list of pieces, and its cutting plan
};

class Navigation {
public:
    virtual ~Navigation() = default;

    virtual Etat& etat() = 0;
    virtual Dialogues& dialogues() = 0;
    virtual const MetriquesEcran& metriques() const = 0;
    // The user's locale's decimal separator ("," in the French setting).
    virtual char separateurDecimal() const = 0;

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
};

}  // namespace cadraxis
