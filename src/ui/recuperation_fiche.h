// At a start, a sheet left unsaved by a run that did not end cleanly (its
// recovery file still in the user's folder) is offered back.
#pragma once

#include "saisie/recuperation.h"
#include "ui/navigation.h"

#include <string>

namespace cadraxis {

inline constexpr const char* TitreRecuperation = "FICHE NON ENREGISTRÉE";

// « Une fiche non enregistrée du 14/12/2026 05:12 (3 lignes) a été
// retrouvée. La récupérer ? »
std::string questionRecuperation(const Recuperation& recuperation);

// Asks about the recovery file of the user's folder, if there is one. "Oui"
// brings the sheet back in the entry window (recupererFiche); "Non"
// removes the file. A file that cannot be read is said so and set aside
// under another name, never read again nor overwritten.
void proposerRecuperation(Navigation& navigation);

// The sheet of a recovery file in the entry window, exactly as typed, on
// its old file name, as changes not saved. The sheet in memory is reset
// first; the caller has nothing unsaved (a start).
void recupererFiche(Navigation& navigation, const Recuperation& recuperation);

}  // namespace cadraxis
