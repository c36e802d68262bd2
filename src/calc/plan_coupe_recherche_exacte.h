// The exact search: a few pieces packed into given bars by depth-first
// search with the usual symmetry breaking and waste bound (bin completion in
// the manner of Martello and Toth, 1990; Korf, 2003), used to cut again
// pairs and small groups of bars of a plan, to finish a dive exactly, and to
// prove that a number of bars cannot hold the pieces.
#pragma once

#include "plan_coupe_probleme.h"

#include <cstdint>
#include <vector>

namespace cadraxis::coupe {

// Pairs of bars cut again: the pieces of two bars shared out anew between
// two bars (or one), each new one in the shortest stock length that holds
// its share and each offcut keeping its own length, when that buys less or
// cuts fewer bars. Rounding a linear programme over several stock lengths
// leaves such pairs (a 6000 mm bar and a nearly empty 4200 mm one where two
// bars of 4200 mm do). Every share of up to 12 pieces is tried; the pairs
// are tried the most wasteful first, within a fixed budget.
void ameliorerParPaires(const Probleme& p, Etape& e);

// Exact packing of a few pieces into given bars: depth-first over the
// pieces, longest first, each into a bar that still holds it. Bars of the
// same capacity and load are one choice, and equal pieces go into bars in
// order; the search stops when the room left in the bars that can still
// take a piece is less than the pieces left. `noeuds` counts the nodes
// visited; the search gives up past `limite` (a count, so the answer does
// not depend on the machine). On success `bar[j]` is the bar of piece j.
class RemplissageExact {
public:
    RemplissageExact(const std::vector<int>& poids, const std::vector<int>& capacites, long& noeuds, long limite)
        : poids_(poids), cap_(capacites), noeuds_(noeuds), limite_(limite)
    {
        charge_.assign(cap_.size(), 0);
        bar_.assign(poids_.size(), -1);
        resteApres_.assign(poids_.size() + 1, 0);
        for (std::size_t j = poids_.size(); j-- > 0;) resteApres_[j] = resteApres_[j + 1] + poids_[j];
    }
    bool chercher() { return placer(0); }
    const std::vector<int>& bar() const { return bar_; }

private:
    bool placer(std::size_t j)
    {
        if (j == poids_.size()) return true;
        if (++noeuds_ > limite_) return false;
        // The shortest piece left is the last one: room below it is lost.
        const int plusPetit = poids_.back();
        long utile = 0;
        for (std::size_t b = 0; b < cap_.size(); ++b)
            if (cap_[b] - charge_[b] >= plusPetit) utile += cap_[b] - charge_[b];
        if (utile < resteApres_[j]) return false;
        const std::size_t debut = j > 0 && poids_[j] == poids_[j - 1] ? static_cast<std::size_t>(bar_[j - 1]) : 0;
        for (std::size_t b = debut; b < cap_.size(); ++b) {
            if (cap_[b] - charge_[b] < poids_[j]) continue;
            bool vu = false;
            for (std::size_t c = debut; c < b && !vu; ++c) vu = cap_[c] == cap_[b] && charge_[c] == charge_[b];
            if (vu) continue;
            charge_[b] += poids_[j];
            bar_[j] = static_cast<int>(b);
            if (placer(j + 1)) return true;
            charge_[b] -= poids_[j];
            if (noeuds_ > limite_) return false;
        }
        bar_[j] = -1;
        return false;
    }

    const std::vector<int>& poids_;
    const std::vector<int>& cap_;
    long& noeuds_;
    long limite_;
    std::vector<int> charge_, bar_;
    std::vector<long> resteApres_;
};

// Groups of a few bars cut again exactly: the pieces of up to six bars,
// those with the most room left first, are packed anew into the cheapest
// set of stock lengths that holds them, with the offcuts of the group and
// those still in stock (free), when it buys less than the bars they came
// from. Each set of lengths is tried by exact search, cheapest first; the
// first that holds the pieces replaces the group. The small waste a plan
// leaves spread over several bars is gathered so that one bar can be
// shorter or left out. Stops once `cible` is reached, or after a fixed count
// of search nodes.
void ameliorerParGroupes(const Probleme& p, Etape& e, std::int64_t cible);

// The pieces left packed exactly into the bars that `cible` still pays
// for: with one stock length, as many new bars as the cost left buys, and
// the offcuts in stock (free). True with the plan completed in `e`; false
// when no such packing exists or the search gave up past `limite` nodes.
bool completerExactement(const Probleme& p, Etape& e, std::int64_t cible, std::int64_t coutFixe, long& noeuds,
                         long limite);

}  // namespace cadraxis::coupe
