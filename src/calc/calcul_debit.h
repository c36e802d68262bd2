// The cutting-list grouping: from rows 1..NbLignes of the per-line results,
// pieces of equal cutting length are counted together and every list is
// sorted by ascending length (the sheets read them from the top down) into
// Etat::debit. The per-line results are left as they are.
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// Must run after CalculFabrication. Does nothing when NbLignes is 0.
// Fails (MessageErreurCalcul, then the cause) only when a merged count
// leaves 16 bits, and then leaves Etat::debit as it was.
Statut CalculDebit(Etat& etat);

}  // namespace cadraxis
