// The exact finish by arc flow, for lists whose lengths share a common
// divisor that leaves few positions on a bar. Model (Valério de Carvalho,
// 1999): the positions 0..C of a bar, in units of the greatest common
// divisor of the pieces' lengths (kerf included), are the nodes of a graph;
// an arc a → a + w_i cuts a piece of length i at position a, and an arc from
// a position to the end of a kind of bar closes a bar of that kind (its
// cost: the stock length, nothing for an offcut in stock). Every path from
// 0 to an end is a cutting pattern; a whole flow that carries at least each
// length's demand over its arcs, and no more bars of an offcut than are in
// stock, is a plan, and its cost the length bought. The graph keeps only
// the positions that pieces taken longest first reach, and no more arcs of
// one length in a row than its demand (Brandão and Pedroso, 2016, build it
// so). Its linear relaxation is the pattern programme's; before the whole
// numbers, reduced-cost fixing from its duals removes every arc whose
// reduced cost exceeds the gap between the relaxation and the cost sought
// (no flow over it costs less), which leaves a small programme for the
// branch and cut (COIN-OR CBC, behind SolveurLineaire::resoudreEnEntiers).
#pragma once

#include "plan_coupe_probleme.h"

#include <cstdint>
#include <functional>

namespace cadraxis::coupe {

// Nodes of the branch and cut's tree, at most.
constexpr long NoeudsFlotArcs = 60;

// For pieces left in `depart` (with nothing cut yet), looks for a plan
// buying less than `plan`, a complete plan. A plan found is offered to `garder`. Returns
// the bound it proves on the length bought: the cost of the optimum when
// the branch and cut finishes, the cost of `plan` when it proves that no plan costs
// less, 0 when it proves nothing (the graph too large for the positions or
// arcs it allows, `noeuds` nodes of the tree spent, or the solver failed).
std::int64_t finirParFlotArcs(const Probleme& p, const Etape& depart, const Etape& plan,
                              const std::function<void(Etape)>& garder, long noeuds = NoeudsFlotArcs);

}  // namespace cadraxis::coupe
