// Saving the sheet in memory to a sheet file, and the question asked before
// anything drops changes that are not saved: shared by the entry window's
// save command and by every command that resets, replaces or leaves the
// sheet (reset, open, quit, closing a window).
#pragma once

#include "ui/navigation.h"

#include <functional>
#include <string>

namespace cadraxis {

// The sheet files offered by the open and save dialogs.
inline constexpr const char* FiltreFiches = "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|";
inline constexpr const char* TitreEnregistrerFiche = "Enregistrer une fiche de débit";
inline constexpr const char* QuestionFicheModifiee = "La fiche a été modifiée. Voulez-vous l'enregistrer ?";
inline constexpr const char* TitreQuestionFiche = "CADRAXIS";

inline constexpr const char* TitreDonneeNonValide = "DONNEE NON VALIDE !";

// The sheet as typed: the program's document read into `fiche`, with the
// save's checks; an error names the box (and the line) that cannot be read,
// and `fiche` is then left as it was. Every command that computes, prints or
// saves the sheet reads it through here.
Statut lireFicheSaisie(Navigation& navigation, Fiche& fiche);
// The same into the shared state's sheet; a failure is told (its message,
// then `consequence`), the box at fault gets the focus when the entry window
// is open, and false is returned: the command stops there.
bool lireFicheSaisieOuSignaler(Navigation& navigation, const std::string& consequence);
bool lireFicheSaisieOuSignaler(Navigation& navigation, Fiche& fiche, const std::string& consequence);

enum class Destination {
    Dialogue,     // always the save dialog (the save command)
    FichierConnu  // the sheet's own file when it has one, else the dialog
};

// Writes the sheet as typed. It is read first (even when the dialog is then
// cancelled, the sheet in memory is the one typed), empty furring boxes then
// showing 0. The dialog proposes the sheet's own file, or a name in the
// Fiches folder (the demonstration's name, or none). On success the file's
// name becomes the state's fichierEnCours, the sheet counts as saved, the fabrication
// calculation runs and the home window's summary is refreshed. False when a
// box cannot be read, the dialog was cancelled or the file could not be
// written (each said by a message, but the cancel).
bool enregistrerFiche(Navigation& navigation, Destination destination);

// The question before changes not saved are dropped: "Oui" runs
// `enregistrer`, "Non" goes on without it, "Annuler" stops. True when the
// caller may go on: "Non", or "Oui" and saved.
bool demanderAvantAbandon(Navigation& navigation, const std::string& question, const std::string& titre,
                          const std::function<bool()>& enregistrer);

// Asked before changes that are not saved are dropped: "Oui" saves them
// (the sheet as typed, to its own file when it has one),
// "Non" goes on without saving, "Annuler" stops. True when the caller may go
// on: nothing to save, saved, or "Non". Nothing is asked when the sheet has
// no unsaved change.
bool confirmerAbandonFiche(Navigation& navigation);

}  // namespace cadraxis
