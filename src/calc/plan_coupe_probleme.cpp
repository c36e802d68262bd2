// The problem of one category and its data.
#include "plan_coupe_probleme.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

namespace cadraxis::coupe {

// Each bar takes min(a[i], reste[i]) pieces of each length, so the bars of one call may hold fewer
// pieces than the pattern as demand runs out. For example, with a = {2,1}, reste = {3,1} and n =
// 3, the first bar takes 2 and 1, the second takes 1, and the third would be empty, so the loop
// stops with two bars cut.
bool couper(const Probleme& p, Etape& e, int type, const std::vector<int>& a, long n)
{
    bool coupe = false;
    for (long c = 0; c < n; ++c) {
        // The stock of offcuts is checked before any piece is taken from reste, so an offcut kind
        // that has run out uses up no demand.
        if (p.types[type].chute && e.dispo[type] <= 0) break;
        Barre b;
        b.type = type;
        for (int i = 0; i < p.nbPieces(); ++i) {
            const int q = std::min(a[i], e.reste[i]);
            for (int k = 0; k < q; ++k) {
                b.pieces.push_back(i);
                b.charge += p.poids[i];
            }
            e.reste[i] -= q;
        }
        // An empty bar means no piece of the pattern is still needed; reste is unchanged in that
        // case because every q was 0.
        if (b.pieces.empty()) break;
        if (p.types[type].chute) --e.dispo[type];
        e.barres.push_back(std::move(b));
        coupe = true;
    }
    return coupe;
}

// The length left after the trim at both ends and one kerf per piece, floored at 0. For example,
// 6000 − 2·10 − (2000 + 1500) − 2·3 = 2474.
int resteDeBarre(const Probleme& p, const TypeBarre& t, const std::vector<int>& longueurs)
{
    const long somme = std::accumulate(longueurs.begin(), longueurs.end(), 0L);
    const long c = t.longueur - 2L * p.affranchissement - somme - static_cast<long>(longueurs.size()) * p.trait;
    return static_cast<int>(std::max(0L, c));
}

Evaluation evaluer(const Probleme& p, const Etape& e)
{
    Evaluation ev;
    for (const Barre& b : e.barres) {
        const TypeBarre& t = p.types[b.type];
        // Offcuts in stock add nothing to the length bought, but they still count as bars to cut.
        if (!t.chute) ev.achete += t.longueur;
        ++ev.barres;
        std::vector<int> l;
        for (int i : b.pieces) l.push_back(p.longueur[i]);
        const int c = resteDeBarre(p, t, l);
        if (c > 0 && c >= p.chuteMini) ev.restesUtiles.push_back(c);
    }
    // The rests are sorted longest first so that the vector comparison in meilleur looks at the
    // longest rests first.
    std::sort(ev.restesUtiles.begin(), ev.restesUtiles.end(), std::greater<>());
    return ev;
}

bool meilleur(const Evaluation& a, const Evaluation& b)
{
    if (a.achete != b.achete) return a.achete < b.achete;
    if (a.barres != b.barres) return a.barres < b.barres;
    // The vectors compare lexicographically: {3000, 500} beats {2000, 1900}, and {3000, 100} beats
    // {3000} because it keeps one more rest.
    return a.restesUtiles > b.restesUtiles;
}

std::vector<BarreCoupe> barresDe(const Probleme& p, const std::vector<Barre>& barres)
{
    std::vector<BarreCoupe> r;
    for (const Barre& b : barres) {
        BarreCoupe bc;
        bc.longueur = p.types[b.type].longueur;
        bc.stock = p.types[b.type].chute;
        for (int i : b.pieces) bc.pieces.push_back(p.longueur[i]);
        std::sort(bc.pieces.begin(), bc.pieces.end(), std::greater<>());
        bc.chute = resteDeBarre(p, p.types[b.type], bc.pieces);
        r.push_back(std::move(bc));
    }
    // Offcuts from stock come first, then longer bars, then the larger piece lists, then the
    // smaller rest, so identical bars end up next to each other.
    std::sort(r.begin(), r.end(), [](const BarreCoupe& a, const BarreCoupe& b) {
        return std::tie(b.stock, b.longueur, b.pieces, a.chute) < std::tie(a.stock, a.longueur, a.pieces, b.chute);
    });
    return r;
}

Preparation preparer(const DonneesCategorie& d, int trait, int affranchissement, int chuteMini)
{
    Preparation prep;
    Probleme& p = prep.p;
    // A record read from the file has none below 0; any other is taken as 0.
    trait = std::max(0, trait);
    affranchissement = std::max(0, affranchissement);
    p.trait = trait;
    p.affranchissement = affranchissement;
    p.chuteMini = chuteMini;
    // With charge measured in poids (length + kerf), charge ≤ capacite is the same as the sum of
    // the lengths plus (n−1) kerfs ≤ longueur − 2·trim. For example, 6000 − 20 + 3 = 5983.
    auto capacite = [&](int l) { return l - 2 * affranchissement + trait; };

    // The set removes duplicate stock lengths and keeps them ascending; a length that could hold
    // nothing is dropped.
    std::set<int> stock;
    for (int l : d.longueursStock)
        if (l > 0 && capacite(l) > 0) stock.insert(l);
    std::map<int, int> chutes;
    for (const LotPieces& c : d.chutes)
        if (c.longueur > 0 && c.nombre > 0 && capacite(c.longueur) > 0) chutes[c.longueur] += c.nombre;
    for (int l : stock) {
        p.types.push_back({l, capacite(l), false});
        p.dispo.push_back(0);
        p.capaciteNeuveMax = std::max(p.capaciteNeuveMax, capacite(l));
    }
    for (const auto& [l, n] : chutes) {
        p.types.push_back({l, capacite(l), true});
        p.dispo.push_back(n);
    }
    prep.stock.assign(stock.begin(), stock.end());

    // Keyed in descending order, so the table of lengths is built longest first and equal lengths
    // are merged.
    std::map<int, long, std::greater<>> lots;
    for (const LotPieces& l : d.pieces)
        if (l.longueur > 0 && l.nombre > 0) lots[l.longueur] += l.nombre;

    // Pieces that no new bar holds go to the longest offcuts that hold
    // them, as far as there are some; the others are left out.
    std::vector<int> dispo = p.dispo;
    std::vector<Barre> surChutes;
    for (auto it = lots.begin(); it != lots.end();) {
        const int poids = it->first + trait;
        if (poids <= p.capaciteNeuveMax) {
            ++it;
            continue;
        }
        for (long k = 0; k < it->second; ++k) {
            bool place = false;
            // First fit into the offcuts already opened for such pieces; together with the
            // descending lots, this makes a first-fit decreasing.
            for (Barre& b : surChutes) {
                if (p.types[b.type].capacite - b.charge >= poids) {
                    b.charge += poids;
                    b.pieces.push_back(it->first);  // a length for now
                    place = true;
                    break;
                }
            }
            for (int t = p.nbTypes() - 1; !place && t >= 0; --t) {
                if (p.types[t].chute && dispo[t] > 0 && p.types[t].capacite >= poids) {
                    --dispo[t];
                    surChutes.push_back({t, poids, {it->first}});
                    place = true;
                }
            }
            if (!place) prep.nonPlacees[it->first] += 1;
        }
        // Erasing the entry keeps the length out of the demand table.
        it = lots.erase(it);
    }
    for (const auto& [l, n] : lots) {
        p.longueur.push_back(l);
        p.poids.push_back(l + trait);
        // The count is clipped to the int range.
        p.demande.push_back(static_cast<int>(std::min<long>(n, std::numeric_limits<int>::max())));
    }
    // The offcut bars hold lengths not in the table: add them as items with
    // no demand, so that the bars can name them by index.
    for (Barre& b : surChutes) {
        // Each stored length is replaced by its index; a length not yet in the table is appended
        // with demand 0.
        for (int& piece : b.pieces) {
            auto pos = std::find(p.longueur.begin(), p.longueur.end(), piece);
            if (pos == p.longueur.end()) {
                p.longueur.push_back(piece);
                p.poids.push_back(piece + trait);
                p.demande.push_back(0);
                pos = p.longueur.end() - 1;
            }
            piece = static_cast<int>(pos - p.longueur.begin());
        }
    }
    // Both the problem and the starting plan see only the offcuts left after those used here.
    p.dispo = dispo;
    prep.depart.barres = std::move(surChutes);
    prep.depart.reste = p.demande;
    prep.depart.dispo = dispo;
    return prep;
}

PlanCategorie resultat(int categorie, const Preparation& prep, const Etape& e, std::int64_t borne)
{
    PlanCategorie r;
    r.code = CategoriesBarres[categorie].code;
    r.titre = CategoriesBarres[categorie].titre;
    r.barres = barresDe(prep.p, e.barres);
    for (const auto& [l, n] : prep.nonPlacees) {
        // Each unplaced piece is listed once per count, with one message per length.
        r.nonPlacees.insert(r.nonPlacees.end(), n, l);
        r.messages.push_back("Pièce de " + std::to_string(l) + " mm plus longue que les barres de " + r.titre);
    }
    for (const BarreCoupe& b : r.barres)
        if (!b.stock) r.longueurAchetee += b.longueur;
    // The bound is capped at the length bought; the plan is optimal when the length bought does
    // not exceed the bound.
    r.borne = std::min(borne, r.longueurAchetee);
    r.optimal = r.longueurAchetee <= borne;
    return r;
}

}  // namespace cadraxis::coupe
