// The cutting-list grouping: in place on rows 0..NbLignes of the result
// table, pieces of equal cutting length are counted together and every list
// is sorted by ascending length (the sheets read them from the top down).
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// Must run right after CalculFabrication. Does nothing when NbLignes is 0.
// Fails (MessageErreurCalcul) only when a merged count leaves 16 bits.
Statut CalculDebit(Etat& etat);

}  // namespace cadraxis
