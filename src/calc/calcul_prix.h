// The cost calculation: wood volumes per category over the sheet and, per
// line, the cost of one opening (wood, glass, hardware, seals, labour, sale
// price, extras).
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// The costs of rows 1..NbLignes of `fabrication` (the results of the same
// sheet and parameters) and the sheet's volumes. A species the price file
// does not name keeps the wood price and loss of `precedents`, the totals
// of the previous run.
Resultat<ResultatsPrix> CalculPrix(const Fiche& fiche, const ResultatsFabrication& fabrication,
                                   const ParamFab& paramFab, const ParamPrix& paramPrix,
                                   const TotauxPrix& precedents);

// The same on the state: must run right after CalculFabrication; the
// results replace Etat::prix on success, and a failure leaves it as it was.
// Does nothing when NbLignes is 0.
Statut CalculPrix(Etat& etat);

}  // namespace cadraxis
