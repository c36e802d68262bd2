// The heuristics: first-fit decreasing (Johnson, 1974), minimum bin slack
// (Gupta and Ho, 1999), and the rounding of the linear programme's solution
// with the programme solved again after each stage (residual rounding,
// Wäscher and Gau, 1996; Belov and Scheithauer, 2006).
#pragma once

#include "plan_coupe_generation.h"
#include "plan_coupe_probleme.h"

#include <functional>

namespace cadraxis::coupe {

// First-fit decreasing of the pieces left: each piece, longest first, goes
// into the first bar that still holds it (bars already cut included); when
// none does, into the longest offcut in stock that holds it, else into a new
// bar of the longest stock length (shortened at the end).
void premierAjustement(const Probleme& p, Etape& e);

// Each new bar in the shortest stock length that holds its pieces.
void raccourcir(const Probleme& p, Etape& e);

// Minimum bin slack: bar after bar, the longest piece left with the
// choice of the others that fills the bar best, in the stock length that
// leaves the least waste (or, with `moinsDePerte` false, that holds the
// most per millimetre bought); offcuts in stock (free) are filled
// first, as full as they go. Alone it leaves the awkward pieces to the last
// bars; after the rounding of the programme, it finishes the few pieces
// left almost without waste.
Etape moindreReste(const Probleme& p, Etape e, bool courtesDabord, bool moinsDePerte);

// The four ways of minimum bin slack (longest or shortest pieces preferred
// among equal loads; the stock length leaving the least waste, or the one
// holding the most per millimetre bought), each offered; true once one
// meets the bound.
bool finirParMoindreReste(const Probleme& p, const Etape& e, const std::function<bool(Etape)>& garder);

// Rounding with the programme solved again: the whole part of every
// pattern of the solution is cut, the programme solved again for what is
// left (with a few new patterns), and so on; when no pattern is used once,
// one bar of the most used one is cut. After `plongees` solutions, what is
// left is finished by minimum bin slack and by first-fit decreasing, both
// offered to `garder`, which answers true once the plan meets the bound
// (the rounding then stops).
void arrondir(const Probleme& p, ProgrammeLineaire& pl, Etape e, double surcout, int plongees,
              const std::function<bool(Etape)>& garder);

}  // namespace cadraxis::coupe
