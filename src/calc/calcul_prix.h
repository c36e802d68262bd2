// The cost calculation: wood volumes per category over the sheet and, per
// line, the cost of one opening (wood, glass, hardware, seals, labour, sale
// price, extras).
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// Must run right after CalculFabrication. Does nothing when NbLignes is 0.
Statut CalculPrix(Etat& etat);

}  // namespace cadraxis
