// The exact search of the cutting plan.
#include "plan_coupe_recherche_exacte.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

namespace cadraxis::coupe {

// Improves a finished plan in place and finishes a partial one, by exact packing of small sets of
// pieces. The pair pass tries every split of two bars' pieces as a bitmask and keeps the cheapest
// split. The group pass takes the pieces of a few bars and looks for a cheaper set of stock
// lengths plus free offcuts that RemplissageExact can pack them into. Completion packs the pieces
// still owed into the new bars that the cost left can buy. Each of them keeps e.dispo in step: an
// offcut that is used leaves stock, and one that is emptied or replaced goes back.
void ameliorerParPaires(const Probleme& p, Etape& e)
{
    constexpr int MaxPiecesPaire = 12;
    constexpr long Budget = 300'000;  // shares tried in all
    // A quarter of the range, so that adding the costs of two impossible shares cannot overflow.
    constexpr std::int64_t Impossible = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<int> neufs;  // new kinds of bars, shortest first
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute) neufs.push_back(t);

    // Cost and kind of a bar of pieces of weight `poids` in slot `b`: an
    // offcut keeps its length; an empty share costs nothing.
    auto coutPart = [&](const Barre& b, long poids, bool vide) -> std::pair<std::int64_t, int> {
        if (vide) return {0, -1};
        // An offcut slot stays an offcut: it is free if the share fits, else impossible.
        if (p.types[b.type].chute) return {poids <= p.types[b.type].capacite ? 0 : Impossible, b.type};
        // The first new type, in index order, whose capacity holds the share.
        for (int t : neufs)
            if (p.types[t].capacite >= poids) return {p.types[t].longueur, t};
        return {Impossible, -1};
    };

    long essais = 0;
    // Pairs already tried, keyed by their contents, so that a pair is not searched again in a
    // later round unless one of its bars has changed.
    std::set<std::pair<std::vector<int>, std::vector<int>>> vus;
    for (bool ameliore = true; ameliore && essais < Budget;) {
        ameliore = false;
        std::vector<int> ordre(e.barres.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        auto perte = [&](int b) { return p.types[e.barres[b].type].capacite - e.barres[b].charge; };
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return perte(a) > perte(b); });
        // Once a pair improves, the scan starts over, since the bars and their waste have changed.
        for (std::size_t x = 0; x < ordre.size() && !ameliore && essais < Budget; ++x) {
            for (std::size_t y = x + 1; y < ordre.size() && !ameliore && essais < Budget; ++y) {
                Barre& a = e.barres[ordre[x]];
                Barre& b = e.barres[ordre[y]];
                const int n = static_cast<int>(a.pieces.size() + b.pieces.size());
                // At 12 pieces there are 4096 splits to enumerate.
                if (n > MaxPiecesPaire) continue;
                std::vector<int> ka = a.pieces, kb = b.pieces;
                ka.push_back(-1 - a.type);
                // The marker -1-type is negative, so it cannot clash with a piece index: type 0
                // gives -1.
                kb.push_back(-1 - b.type);
                if (!vus.insert({ka, kb}).second) continue;
                std::vector<int> pieces = a.pieces;
                pieces.insert(pieces.end(), b.pieces.begin(), b.pieces.end());
                const int tous = 1 << n;
                essais += tous;
                std::vector<long> poids(tous, 0);
                // The weight of subset m is the weight of m without its lowest bit, plus that
                // bit's piece. For m=6: m&(m-1)=4 and ctz(6)=1, so poids[6]=poids[4]+weight of
                // pieces[1].
                for (int m = 1; m < tous; ++m) poids[m] = poids[m & (m - 1)] + p.poids[pieces[__builtin_ctz(m)]];
                const auto [ca, ta] = coutPart(a, a.charge, false);
                const auto [cb, tb] = coutPart(b, b.charge, false);
                // The current split is the baseline, so choix stays -1 unless a split costs
                // strictly less, or the same with fewer bars.
                std::int64_t meilleurCout = ca + cb;
                int meilleurNb = 2, choix = -1;
                for (int m = 0; m < tous; ++m) {
                    const auto pa = coutPart(a, poids[m], m == 0);
                    // The complement of m goes to b; m==tous-1 leaves b empty.
                    const auto pb = coutPart(b, poids[(tous - 1) ^ m], m == tous - 1);
                    const std::int64_t c = pa.first + pb.first;
                    const int nb = (m != 0) + (m != tous - 1);
                    if (c < meilleurCout || (c == meilleurCout && nb < meilleurNb)) {
                        meilleurCout = c;
                        meilleurNb = nb;
                        choix = m;
                    }
                }
                if (choix < 0) continue;
                Barre na{coutPart(a, poids[choix], choix == 0).second, 0, {}};
                Barre nb{coutPart(b, poids[(tous - 1) ^ choix], choix == tous - 1).second, 0, {}};
                // An empty share has type -1; it keeps its old type so that the stock return and
                // the erase below can read it.
                if (na.type < 0) na.type = a.type;
                if (nb.type < 0) nb.type = b.type;
                for (int k = 0; k < n; ++k) {
                    // Bit k set sends piece k to a; bits below a's old size are a's own pieces.
                    Barre& cible = (choix >> k) & 1 ? na : nb;
                    cible.pieces.push_back(pieces[k]);
                    cible.charge += p.poids[pieces[k]];
                }
                // a and b refer into e.barres and are replaced in place; an emptied bar stays
                // until the erase below.
                a = std::move(na);
                b = std::move(nb);
                ameliore = true;
            }
        }
        if (ameliore) {
            // An emptied offcut goes back to stock.
            for (const Barre& b : e.barres)
                if (b.pieces.empty() && p.types[b.type].chute) ++e.dispo[b.type];
            std::erase_if(e.barres, [](const Barre& b) { return b.pieces.empty(); });
        }
    }
}

// Each round tries groups until one gets cheaper, then sorts again and starts over.
void ameliorerParGroupes(const Probleme& p, Etape& e, std::int64_t cible)
{
    constexpr int MaxBarresGroupe = 6;
    constexpr long NoeudsParEssai = 2'000;
    constexpr long Budget = 100'000;
    constexpr std::size_t MaxEnsembles = 2'000;
    std::vector<int> neufs;  // new kinds of bars, shortest first
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute) neufs.push_back(t);
    // With no new stock length, nothing is bought, so nothing can cost less.
    if (neufs.empty()) return;
    // Only new bars are paid for; offcuts are free.
    auto achete = [&] {
        std::int64_t s = 0;
        for (const Barre& b : e.barres)
            if (!p.types[b.type].chute) s += p.types[b.type].longueur;
        return s;
    };

    // One counter for the sets found and for the nodes of every RemplissageExact, so the budget
    // covers both.
    long noeuds = 0;  // search nodes and sets of lengths, against the budget
    // Every set of at most `k` new stock lengths cheaper than `cout`
    // whose capacity with `libre` (the offcuts') holds `poids`, cheapest
    // first (then fewest bars).
    auto ensembles = [&](int k, std::int64_t cout, long poids, long libre) {
        std::vector<std::pair<std::int64_t, std::vector<int>>> r;
        std::vector<int> choix;
        // Indexes never go back (depuis), so each multiset of lengths comes once. Every set that
        // reaches poids is kept, supersets included, as long as it costs less than cout.
        std::function<void(std::size_t, std::int64_t, long)> suivre = [&](std::size_t depuis, std::int64_t c, long cap) {
            if (cap >= poids) r.push_back({c, choix});
            const int place = k - static_cast<int>(choix.size());
            // Even the longest bars in every place left would not hold
            // the pieces; and with many stock lengths, the sets stop at a
            // fixed count.
            if (place == 0 || cap + static_cast<long>(place) * p.capaciteNeuveMax < poids ||
                r.size() >= MaxEnsembles)
                return;
            for (std::size_t u = depuis; u < neufs.size(); ++u) {
                const int t = neufs[u];
                // This is the first length that reaches cout; with neufs shortest first, the later
                // ones cost as much or more.
                if (c + p.types[t].longueur >= cout) break;
                choix.push_back(t);
                suivre(u, c + p.types[t].longueur, cap + p.types[t].capacite);
                choix.pop_back();
            }
        };
        // The search starts from the offcuts' capacity, so the empty set, at cost 0, is kept when
        // the offcuts alone hold the pieces.
        suivre(0, 0, libre);
        noeuds += static_cast<long>(r.size());
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.first, a.second.size()) < std::make_pair(b.first, b.second.size());
        });
        return r;
    };

    // Replaces the bars `groupe` (indexes into e.barres) when a cheaper
    // set of lengths holds their pieces.
    auto essayer = [&](const std::vector<int>& groupe) {
        std::vector<int> pieces;
        std::int64_t cout = 0;
        long poids = 0, libre = 0;
        // This is a working copy of stock that gets the group's offcuts back; it is committed only
        // on success.
        std::vector<int> dispo = e.dispo;
        int nbNeufs = 0;
        for (int g : groupe) {
            const Barre& b = e.barres[g];
            if (p.types[b.type].chute) ++dispo[b.type];
            else {
                cout += p.types[b.type].longueur;
                ++nbNeufs;
            }
            for (int i : b.pieces) {
                pieces.push_back(i);
                poids += p.poids[i];
            }
        }
        // A group of offcuts only buys nothing, so there is nothing to save.
        if (cout == 0) return false;
        // The offcuts the pieces may go into: the group's and those in
        // stock, longest first.
        std::vector<int> chutes;
        for (int t = p.nbTypes() - 1; t >= 0; --t)
            if (p.types[t].chute)
                for (int k = 0; k < dispo[t]; ++k) {
                    chutes.push_back(t);
                    libre += p.types[t].capacite;
                }
        // Longest first, as RemplissageExact needs: it takes the last piece as the shortest and
        // treats equal neighbours as one choice. w is rebuilt in the same order.
        std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return p.poids[a] > p.poids[b]; });
        std::vector<int> w;
        for (int i : pieces) w.push_back(p.poids[i]);
        // Up to one new bar more than the group had: shorter bars may cost
        // less than fewer long ones.
        for (const auto& [c, types] : ensembles(nbNeufs + 1, cout, poids, libre)) {
            if (noeuds >= Budget) return false;
            // Longest bars first, offcuts last: the search fills them in
            // that order.
            std::vector<int> tri(types.rbegin(), types.rend());
            tri.insert(tri.end(), chutes.begin(), chutes.end());
            std::vector<int> caps;
            for (int t : tri) caps.push_back(p.types[t].capacite);
            // Each try gets at most NoeudsParEssai more nodes, never past Budget.
            RemplissageExact r(w, caps, noeuds, std::min(Budget, noeuds + NoeudsParEssai));
            if (!r.chercher()) continue;
            std::vector<Barre> nouvelles(tri.size());
            for (std::size_t b = 0; b < tri.size(); ++b) nouvelles[b].type = tri[b];
            for (std::size_t j = 0; j < pieces.size(); ++j) {
                // r.bar()[j] indexes tri, so the bar's type is already set.
                Barre& b = nouvelles[static_cast<std::size_t>(r.bar()[j])];
                b.pieces.push_back(pieces[j]);
                b.charge += w[j];
            }
            std::vector<int> ordre = groupe;
            // Erasing from the highest index down keeps the lower indexes of groupe valid.
            std::sort(ordre.begin(), ordre.end(), std::greater<>());
            for (int g : ordre) e.barres.erase(e.barres.begin() + g);
            e.dispo = dispo;
            for (Barre& b : nouvelles) {
                // Bars the packing left empty are dropped; an offcut that is used leaves stock.
                if (b.pieces.empty()) continue;
                if (p.types[b.type].chute) --e.dispo[b.type];
                e.barres.push_back(std::move(b));
            }
            return true;
        }
        return false;
    };

    // The loop stops when a round finds nothing, the budget is spent, or the plan buys no more
    // than cible.
    for (bool ameliore = true; ameliore && noeuds < Budget && achete() > cible;) {
        ameliore = false;
        std::vector<int> ordre(e.barres.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        auto perte = [&](int b) { return p.types[e.barres[b].type].capacite - e.barres[b].charge; };
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return perte(a) > perte(b); });
        const int n = static_cast<int>(ordre.size());
        // The bars with the most room, one to six of them; then the one to
        // three with the most room with each other bar in turn.
        for (int k = 1; k <= std::min(MaxBarresGroupe, n) && !ameliore && noeuds < Budget; ++k)
            ameliore = essayer(std::vector<int>(ordre.begin(), ordre.begin() + k));
        for (int k = 1; k <= 3 && !ameliore && noeuds < Budget; ++k)
            for (int j = k; j < n && !ameliore && noeuds < Budget; ++j) {
                std::vector<int> groupe(ordre.begin(), ordre.begin() + k);
                groupe.push_back(ordre[j]);
                ameliore = essayer(groupe);
            }
    }
}

bool completerExactement(const Probleme& p, Etape& e, std::int64_t cible, std::int64_t coutFixe, long& noeuds,
                         long limite)
{
    // Only one new stock length is handled; a second one gives false.
    int neuf = -1;
    for (int t = 0; t < p.nbTypes(); ++t) {
        if (p.types[t].chute) continue;
        if (neuf >= 0) return false;
        neuf = t;
    }
    if (neuf < 0 || cible < coutFixe) return false;
    // As many bars as the cost left buys, rounded down: 25000 left at 6000 each gives 4.
    const long k = static_cast<long>((cible - coutFixe) / p.types[neuf].longueur);
    std::vector<int> types(static_cast<std::size_t>(k), neuf);
    for (int t = p.nbTypes() - 1; t >= 0; --t)
        if (p.types[t].chute)
            for (int c = 0; c < e.dispo[t]; ++c) types.push_back(t);
    std::vector<int> pieces, w, caps;
    long poids = 0, place = 0;
    for (int i = 0; i < p.nbPieces(); ++i)
        for (int c = 0; c < e.reste[i]; ++c) {
            pieces.push_back(i);
            w.push_back(p.poids[i]);
            poids += p.poids[i];
        }
    // Nothing left to place: done, and e is unchanged.
    if (pieces.empty()) return true;
    for (int t : types) {
        caps.push_back(p.types[t].capacite);
        place += p.types[t].capacite;
    }
    // The total capacity is below the pieces' weight, so no search can succeed.
    if (place < poids) return false;
    std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return p.poids[a] > p.poids[b]; });
    w.clear();
    for (int i : pieces) w.push_back(p.poids[i]);
    // The limit is relative to the shared counter's current value.
    RemplissageExact r(w, caps, noeuds, noeuds + limite);
    if (!r.chercher()) return false;
    std::vector<Barre> nouvelles(types.size());
    for (std::size_t b = 0; b < types.size(); ++b) nouvelles[b].type = types[b];
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        Barre& b = nouvelles[static_cast<std::size_t>(r.bar()[j])];
        b.pieces.push_back(pieces[j]);
        b.charge += w[j];
        // Each piece placed is struck off what is still owed.
        --e.reste[static_cast<std::size_t>(pieces[j])];
    }
    // Only bars that got pieces join the plan; an offcut that is used leaves stock.
    for (Barre& b : nouvelles) {
        if (b.pieces.empty()) continue;
        if (p.types[b.type].chute) --e.dispo[b.type];
        e.barres.push_back(std::move(b));
    }
    return true;
}

}  // namespace cadraxis::coupe
