// The search at the bound: a plan above the bound is taken down a bar at a
// time, each time to a fixed set of bars whose cost is lower, until it meets
// the bound. Model: bin packing into given bars (each new bar a stock
// length, the offcuts in stock free), a partial plan whose bars all hold
// their pieces and a set S of pieces left out; the search empties S.
// Reference: consistent neighbourhood search (Buljubašić and Vasquez, 2016):
// each bar packed as full as it goes from its own pieces and those of S
// (the descent), then the best swap of one or two pieces between a bar and
// S that no recent move forbids (the tabu search). Since the bars' total
// capacity is the bound's, every bar's waste fits in the total slack, bound
// less the pieces' length: with no slack (triplets) the search looks for
// an exact cover.
#pragma once

#include "plan_coupe_probleme.h"

#include <cstdint>
#include <functional>

namespace cadraxis::coupe {

// From the complete plan `plan` (built on `depart`, whose bars stay as they
// are), plans that buy less, down to `cible`: each is offered to `garder`,
// which answers true once it meets the bound (the search then stops).
// `budget` counts the moves looked at, in all. A search that gives up
// proves nothing.
void chercherALaBorne(const Probleme& p, const Etape& depart, const Etape& plan, std::int64_t cible, long budget,
                      const std::function<bool(Etape)>& garder);

}  // namespace cadraxis::coupe
