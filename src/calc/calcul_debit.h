// The cutting-list grouping: from rows 1..NbLignes of the fabrication
// results, pieces of equal cutting length are counted together and every
// list is sorted by ascending length (the sheets read them from the top
// down). The fabrication results are only read.
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// The grouped lists of rows 1..nbLignes of `fabrication`. Fails
// (MessageErreurCalcul, then the cause) when a merged count leaves 16 bits,
// or (MessageFicheNonCalculable) for a number of lines out of range.
Resultat<ResultatsDebit> CalculDebit(const ResultatsFabrication& fabrication, int nbLignes);

// The same on the state: must run after CalculFabrication; the lists
// replace Etat::debit on success, and a failure leaves it as it was. Does
// nothing when NbLignes is 0.
Statut CalculDebit(Etat& etat);

}  // namespace cadraxis
