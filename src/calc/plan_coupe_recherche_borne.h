// The search at the bound: a plan above the bound is taken down a bar at a
// time, each time to a fixed set of bars that costs less (one bar left out
// or cut from a shorter stock length), until it meets the bound. Model:
// bin packing into given bars (each new bar of a stock length, the offcuts
// in stock free), every piece in a bar, some bars holding more than their
// capacity; the search drives the total overload to zero. Since the bars'
// capacity is what the bound pays for, every bar's waste fits in the total
// slack, bound less the pieces' length (none for triplets: an exact cover).
// Reference: the tabu search on the overload of a fixed number of bins of
// the hybrid improvement heuristic (Alvim, Ribeiro, Glover and Aloise,
// 2004): moves of one piece, or swaps of one or two pieces, between an
// overloaded bar and another, the best one taken unless it brings a piece
// back into a bar it just left; among equal moves, the one leaving more
// bars exactly full (which leads to the exact covers of zero slack).
#pragma once

#include "plan_coupe_probleme.h"

#include <cstdint>
#include <functional>

namespace cadraxis::coupe {

// From the complete plan `plan` (built on `depart`, whose bars stay as they
// are), plans that buy less, down to `cible`: each is offered to `garder`,
// which answers true once it meets the bound (the search then stops).
// `budget` counts the moves looked at, in all; the moves looked at are
// returned. A search that gives up proves nothing. Not run on lists with
// millions of pairs of a length of piece and a bar (its tabu list would not
// fit in a few megabytes).
long chercherALaBorne(const Probleme& p, const Etape& depart, const Etape& plan, std::int64_t cible, long budget,
                      const std::function<bool(Etape)>& garder);

}  // namespace cadraxis::coupe
