// The lower bounds of the length bought: from material alone (the
// continuous bound L1 of Martello and Toth, 1990), rounded to what sums of
// stock lengths reach; and, for few pieces on one stock length, raised by
// exact search when no plan fits in the bars the bound allows.
#pragma once

#include "plan_coupe_probleme.h"

#include <cstdint>
#include <vector>

namespace cadraxis::coupe {

// The least sum of stock lengths that reaches `minimum`: what any plan
// buying at least `minimum` mm of new bars buys at least. Counted in units
// of the lengths' greatest common divisor; the sums reached are found by
// residue modulo the shortest length (the least sum of each residue class,
// by shortest paths over the classes; every larger sum of the class adds
// shortest lengths).
std::int64_t arrondiAuxLongueurs(std::int64_t minimum, const std::vector<int>& longueurs);

// A bound computed in floating point (the linear programme's value) as
// whole millimetres of bars: less a tolerance for the solver's rounding
// errors, rounded up to the millimetre, then to the least sum of stock
// lengths that reaches it. A value a hair above a sum of stock lengths
// rounds to that sum, never to the next one.
std::int64_t arrondirBorne(double valeur, const std::vector<int>& longueurs);

// The bound from material alone: the pieces fill the offcuts' capacity and
// the room `libre` left in bars already cut, the rest needs new bars at the
// best length per mm of capacity.
std::int64_t borneMatiere(const Probleme& p, const std::vector<int>& stock, double libre);


// Whether the pieces left in `depart` fit in `barres` new bars, all of the
// one stock length and no offcut in stock, by exact search, `noeuds` counting
// its nodes up to `limite`. Trouve comes with the plan in `plan`; Impossible is a proof (no
// plan of `barres` bars exists, so the bound rises by a bar); Inconnu when
// the search gave up or the problem is not of that form.
enum class Preuve { Trouve, Impossible, Inconnu };
Preuve tenirEnBarres(const Probleme& p, const Etape& depart, long barres, long& noeuds, long limite, Etape& plan);

}  // namespace cadraxis::coupe
