// The dive through the branching tree of the master programme.
#include "plan_coupe_branchement.h"

#include "plan_coupe_heuristiques.h"
#include "plan_coupe_recherche_exacte.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cadraxis::coupe {

void plonger(const Probleme& p, ProgrammeLineaire& pl, const Etape& depart, std::int64_t cible, long budget,
             const std::function<bool(Etape)>& garder)
{
    constexpr int Candidats = 3;       // patterns tried at each choice
    constexpr int MaxRetours = 40;     // choices undone in one dive
    constexpr int ToursPlongee = 25;   // generation rounds at each stage
    constexpr long PiecesMoindreReste = 40;
    constexpr long PiecesExactes = 60;
    constexpr long NoeudsCompletion = 20'000;
    long noeudsExacts = 0;
    // The mm of new bars cut in a stage; offcuts cost nothing.
    auto coutDe = [&](const Etape& e) {
        std::int64_t s = 0;
        for (const Barre& b : e.barres)
            if (!p.types[b.type].chute) s += p.types[b.type].longueur;
        return s;
    };
    // A choice keeps the stage before it, up to Candidats patterns, and the index of the next one
    // to try.
    struct Choix {
        Etape avant;
        std::vector<Colonne> candidats;
        std::size_t suivant = 0;
    };
    std::vector<Choix> pile;
    Etape e = depart;
    // Counted over the whole dive and never reset, so a dive undoes at most MaxRetours choices.
    int retours = 0;
    // Goes back to the last choice with a pattern left to try; false when
    // there is none (or no backtrack left).
    auto revenir = [&]() {
        while (!pile.empty() && retours < MaxRetours) {
            Choix& c = pile.back();
            if (c.suivant < c.candidats.size()) {
                ++retours;
                // Restores the stage before the choice and cuts one bar of the next candidate.
                e = c.avant;
                const Colonne& col = c.candidats[c.suivant++];
                couper(p, e, col.type, col.a, 1);
                return true;
            }
            pile.pop_back();
        }
        return false;
    };
    const long debut = pl.travail();
    // The budget is measured in the programme's work since this dive began.
    while (pl.travail() - debut < budget) {
        // A finished plan that `garder` rejects sends the dive back to the last choice.
        if (e.fini()) {
            if (garder(e)) return;
            if (!revenir()) return;
            continue;
        }
        // A failed solve ends the dive.
        if (!pl.resoudre(e.reste, e.dispo, false, 0, {}, ToursPlongee)) return;
        // Past the target with the short pattern search: the exact one
        // settles whether the stage truly is.
        const double fixe = static_cast<double>(coutDe(e));
        // The 1e-6 lets a stage whose value equals the target pass despite rounding.
        const double haut = static_cast<double>(cible) + 1e-6;
        if (fixe + pl.valeur() > haut) {
            // Lets the exact search stop as soon as the stage is shown to fit under the target, or
            // its lower bound shows that it cannot.
            auto tranche = [&](double minorant, double valeur) {
                return fixe + valeur <= haut || (std::isfinite(minorant) && fixe + minorant > haut);
            };
                if (!pl.resoudre(e.reste, e.dispo, true, static_cast<double>(cible) - fixe, tranche) ||
                fixe + pl.valeur() > haut) {
                if (!revenir()) return;
                continue;
            }
        }
        const double* x = pl.x();
        const std::vector<Colonne>& colonnes = pl.colonnes();
        bool coupe = false;
        for (std::size_t j = 0; j < colonnes.size(); ++j) {
            // Values within 1e-6 below a whole number count as that number: 1.9999995 cuts 2 bars.
            const long n = static_cast<long>(std::floor(x[j] + 1e-6));
            // `coupe` is on the right of ||, so couper runs for every column.
            if (n >= 1) coupe = couper(p, e, colonnes[j].type, colonnes[j].a, n) || coupe;
        }
        long restantes = 0;
        for (int r : e.reste) restantes += r;
        {
            // The completions work on copies; `e` itself is kept for further cutting and
            // branching.
            Etape ffd = e;
            premierAjustement(p, ffd);
            if (garder(std::move(ffd))) return;
            if (restantes <= PiecesMoindreReste && finirParMoindreReste(p, e, garder)) return;
            Etape exacte = e;
            if (restantes <= PiecesExactes &&
                completerExactement(p, exacte, cible, coutDe(e), noeudsExacts, NoeudsCompletion) &&
                garder(std::move(exacte)))
                return;
        }
        // Bars were cut, so the programme is solved again for what is left before any branching.
        if (coupe) continue;
        std::vector<std::size_t> ordre;
        for (std::size_t j = 0; j < colonnes.size(); ++j)
            if (x[j] > 1e-6) ordre.push_back(j);
        // Candidates come by decreasing value; equal values keep column order.
        std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) { return x[a] > x[b]; });
        // No pattern is used in the solution, so there is nothing to branch on.
        if (ordre.empty()) return;
        Choix c;
        c.avant = e;
        for (std::size_t k = 0; k < ordre.size() && k < Candidats; ++k) c.candidats.push_back(colonnes[ordre[k]]);
        // Candidate 0 is cut right away, so the next one to try is 1.
        c.suivant = 1;
        couper(p, e, c.candidats[0].type, c.candidats[0].a, 1);
        pile.push_back(std::move(c));
    }
}

}  // namespace cadraxis::coupe
