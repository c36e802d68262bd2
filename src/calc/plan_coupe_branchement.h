// The branching on the master programme, explored as a dive: each branch
// cuts one more bar of a pattern of the programme's solution (which leaves
// the pricing a plain knapsack over what is left), the programme is solved
// again by column generation, and a node whose cost plus the programme's
// value exceeds the target is cut off and the last choice undone (diving
// with limited backtracking, Belov and Scheithauer, 2006; branching on
// columns, Vanderbeck, 1999). It finds plans that meet the bound; the proof
// that a plan is optimal comes from the bounds.
#pragma once

#include "plan_coupe_generation.h"
#include "plan_coupe_probleme.h"

#include <cstdint>
#include <functional>

namespace cadraxis::coupe {

// Diving with limited backtracking: the integral part of every pattern of
// the programme's solution is cut (the rest of the solution still covers
// what is left, so the bound of the plan does not move); when none is
// whole, one bar of a pattern of the largest value is cut and the
// programme solved again for what is left. A stage whose cost so far plus
// the programme's value exceeds `cible` cannot lead to a plan meeting it:
// the dive goes back to the last choice and takes the next pattern. Each
// stage is finished by first-fit decreasing (and, when few pieces are
// left, by minimum bin slack) and offered to `garder`, which answers true
// once the plan meets the bound. Stops after `budget` units of the
// programme's work.
void plonger(const Probleme& p, ProgrammeLineaire& pl, const Etape& depart, std::int64_t cible, long budget,
             const std::function<bool(Etape)>& garder);

}  // namespace cadraxis::coupe
