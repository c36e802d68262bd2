// The lower bounds of the cutting plan.
#include "plan_coupe_bornes.h"

#include "plan_coupe_recherche_exacte.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace cadraxis::coupe {

std::int64_t arrondiAuxLongueurs(std::int64_t minimum, const std::vector<int>& longueurs)
{
    // Nothing to reach, or no length to reach it with: the result is `minimum` itself, raised to 0
    // when it is negative.
    if (minimum <= 0 || longueurs.empty()) return std::max<std::int64_t>(0, minimum);
    int g = 0;
    for (int l : longueurs) g = std::gcd(g, l);
    // std::gcd never returns a negative value, so g is 0 only when every length is 0; `minimum`
    // then comes back unrounded.
    if (g <= 0) return minimum;
    std::vector<int> unites;
    for (int l : longueurs) unites.push_back(l / g);
    const int court = *std::min_element(unites.begin(), unites.end());
    // The target in units, rounded up: a minimum of 2550 mm with g = 100 gives 26 units.
    const std::int64_t but = (minimum + g - 1) / g;
    constexpr std::int64_t Infini = std::numeric_limits<std::int64_t>::max() / 4;
    // moindre[r] is the least sum, in units, whose residue modulo `court` is r; only class 0 is
    // known at the start.
    std::vector<std::int64_t> moindre(static_cast<std::size_t>(court), Infini);
    moindre[0] = 0;
    using Etat = std::pair<std::int64_t, int>;
    std::priority_queue<Etat, std::vector<Etat>, std::greater<>> file;
    file.push({0, 0});
    while (!file.empty()) {
        const auto [d, r] = file.top();
        file.pop();
        // A stale entry: a shorter sum of this class was found after it was queued.
        if (d != moindre[static_cast<std::size_t>(r)]) continue;
        for (int l : unites) {
            const int s = static_cast<int>((r + l) % court);
            if (d + l < moindre[static_cast<std::size_t>(s)]) {
                moindre[static_cast<std::size_t>(s)] = d + l;
                file.push({d + l, s});
            }
        }
    }
    std::int64_t meilleur = Infini;
    for (std::int64_t s : moindre) {
        if (s >= Infini) continue;
        // Shortest lengths are added to lift the class's least sum to the first value at or above
        // `but`. With lengths of 3 and 5 units and but = 7, moindre = {0, 10, 5}: the classes give
        // 9, 10 and 8, and 8 (3 + 5) is kept.
        if (s < but) s += (but - s + court - 1) / court * court;
        meilleur = std::min(meilleur, s);
    }
    // From units back to mm.
    return meilleur * g;
}

std::int64_t arrondirBorne(double valeur, const std::vector<int>& longueurs)
{
    constexpr double Tolerance = 1e-4;  // mm: far above the solver's errors, far below a millimetre
    // For example, 6000.00003 becomes 6000 and not 6001, because the tolerance is taken off before
    // ceil.
    return arrondiAuxLongueurs(static_cast<std::int64_t>(std::ceil(valeur - Tolerance)), longueurs);
}

std::int64_t borneMatiere(const Probleme& p, const std::vector<int>& stock, double libre)
{
    // Free room in cut bars counts against the demand from the start.
    double besoin = -libre;
    for (int i = 0; i < p.nbPieces(); ++i) besoin += static_cast<double>(p.poids[i]) * p.demande[i];
    double meilleurRapport = std::numeric_limits<double>::infinity();
    for (int t = 0; t < p.nbTypes(); ++t) {
        // Offcuts in stock hold their whole available capacity at no cost. New kinds only set the
        // least length bought per mm of capacity.
        if (p.types[t].chute) besoin -= static_cast<double>(p.types[t].capacite) * p.dispo[t];
        else meilleurRapport = std::min(meilleurRapport, static_cast<double>(p.types[t].longueur) / p.types[t].capacite);
    }
    // A bound of 0 when the offcuts and the free room take every piece, or when there is no new
    // kind (the ratio stays infinite).
    if (besoin <= 0 || !std::isfinite(meilleurRapport)) return 0;
    // The 1e-6 keeps a product that is whole up to rounding from gaining a millimetre.
    return arrondiAuxLongueurs(static_cast<std::int64_t>(std::ceil(besoin * meilleurRapport - 1e-6)), stock);
}


Preuve tenirEnBarres(const Probleme& p, const Etape& depart, long barres, long& noeuds, long limite, Etape& plan)
{
    // Only one form is accepted: exactly one new kind, no offcut still available and no bar
    // already cut. Anything else is Inconnu.
    int neuf = -1;
    for (int t = 0; t < p.nbTypes(); ++t) {
        if (p.types[t].chute) {
            if (depart.dispo[t] > 0) return Preuve::Inconnu;
            continue;
        }
        if (neuf >= 0) return Preuve::Inconnu;
        neuf = t;
    }
    if (neuf < 0 || !depart.barres.empty() || barres < 0) return Preuve::Inconnu;
    std::vector<int> pieces, w;
    long poids = 0;
    for (int i = 0; i < p.nbPieces(); ++i)
        for (int k = 0; k < depart.reste[i]; ++k) pieces.push_back(i);
    // Pieces are taken heaviest first; pieces of equal weight keep their index order. `w` follows
    // this order.
    std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return p.poids[a] > p.poids[b]; });
    for (int i : pieces) {
        w.push_back(p.poids[i]);
        poids += p.poids[i];
    }
    if (pieces.empty()) {
        plan = depart;
        return Preuve::Trouve;
    }
    // More weight than the bars can hold is a proof without any search.
    if (poids > barres * static_cast<long>(p.types[neuf].capacite)) return Preuve::Impossible;
    const std::vector<int> caps(static_cast<std::size_t>(barres), p.types[neuf].capacite);
    RemplissageExact r(w, caps, noeuds, limite);
    // A failed search proves nothing once it has passed its node limit.
    if (!r.chercher()) return noeuds > limite ? Preuve::Inconnu : Preuve::Impossible;
    plan = depart;
    std::vector<Barre> nouvelles(caps.size(), Barre{neuf, 0, {}});
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        // r.bar()[j] is the bar given to the j-th piece in the sorted order.
        Barre& b = nouvelles[static_cast<std::size_t>(r.bar()[j])];
        b.pieces.push_back(pieces[j]);
        b.charge += w[j];
        --plan.reste[static_cast<std::size_t>(pieces[j])];
    }
    // Empty bars are dropped, so the plan may use fewer than `barres` bars.
    for (Barre& b : nouvelles)
        if (!b.pieces.empty()) plan.barres.push_back(std::move(b));
    return Preuve::Trouve;
}

}  // namespace cadraxis::coupe
