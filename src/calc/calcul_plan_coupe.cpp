// The cutting plan of each category, exact where it can be proven and fast.
//
// Pieces and bars are counted in millimetres with the kerf folded into each
// piece: a bar of length L holds pieces p1..pk when 2·trim + Σp + (k−1)·kerf
// ≤ L, that is when Σ w ≤ C with w = p + kerf and C = L − 2·trim + kerf, its
// capacity. Offcuts kept in stock are used first and cost nothing; the plan
// buys the least length of new bars, then cuts the fewest bars.
//
// The linear programme (the master programme of Gilmore and Gomory's
// formulation): one column per cutting pattern j on a kind of bar t(j)
// (a stock length or an offcut length), with a_ij pieces of length i; x_j
// bars cut to it.
//   minimise   Σ c_t(j)·x_j          (c = the stock length, 0 for an offcut)
//   subject to Σ a_ij·x_j ≥ d_i      for each piece length i   (duals v_i ≥ 0)
//              Σ_{t(j)=t} x_j ≤ n_t  for each offcut length t  (duals σ_t ≤ 0)
//              Σ x_j ≥ m             the number of bars, when a bound on it
//                                    is known (dual μ ≥ 0), x ≥ 0.
// A pattern's reduced cost is c_t − Σ v_i·a_i − σ_t − μ; the best pattern
// of each kind of bar is a bounded knapsack (plan_coupe_sac_a_dos). The
// programme's value, or the Lagrangian bound before the generation ends,
// rounded up to what sums of stock lengths reach, bounds every plan.
//
// For each category, in order, each step stopping once a plan meets the
// bound (the plan is then optimal):
//   1. first-fit decreasing (Johnson, 1974) against the material bound
//      (plan_coupe_heuristiques, plan_coupe_bornes);
//   2. minimum bin slack (Gupta and Ho, 1999);
//   3. column generation (Gilmore and Gomory, 1961) with the Lagrangian
//      bound (Farley, 1990) (plan_coupe_generation, plan_coupe_solveur_*);
//   4. residual rounding of its solution (Wäscher and Gau, 1996);
//   5. for few pieces, the bound on the number of bars by a second
//      programme;
//   6. the dive through the branching tree of the master programme with
//      limited backtracking and an exact finish (Belov and Scheithauer,
//      2006; Vanderbeck, 1999) (plan_coupe_branchement);
//   7. pairs and groups of bars cut again by exact search
//      (plan_coupe_recherche_exacte);
//   8. for few pieces on one stock length, exact search over the numbers
//      of bars between the bound and the plan, which proves bounds the
//      programme cannot;
//   9. the search at the bound: the best plan taken down to a fixed set of
//      bars that costs a bar less, again and again, by tabu search on the
//      bars' overload (Alvim, Ribeiro, Glover and Aloise, 2004)
//      (plan_coupe_recherche_borne). It also runs, before exact search over
//      groups of bars, where the generation stops short of its end or the
//      list is too large for the programme.
// The best plan found is kept: never worse than first-fit decreasing. Every
// search counts its work (nodes, resolutions), never the clock, so that the
// plan is the same on every machine.
#include "calc/calcul_plan_coupe.h"

#include "plan_coupe_bornes.h"
#include "plan_coupe_branchement.h"
#include "plan_coupe_generation.h"
#include "plan_coupe_heuristiques.h"
#include "plan_coupe_probleme.h"
#include "plan_coupe_recherche_borne.h"
#include "plan_coupe_recherche_exacte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace cadraxis {

using namespace coupe;

namespace {

// Rounds of generation before the rounding starts.
constexpr int ToursRacine = 20;
// Rounds of generation for the bound: fewer where one exact pricing passes
// this many cells (200 lengths on bars of 100 000 mm), where a round costs
// most and the search at the bound proves more than the last rounds do.
constexpr int ToursBorne = 400, ToursBorneGrande = 120;
constexpr double GrandeTarification = 4e6;
// Stages of the descent of the rounding, each finished and offered.
constexpr int Plongees = 10;
// Categories of at most this many pieces get the bound on the number of
// bars (a second programme); larger ones hardly ever gain from it.
constexpr long MaxPiecesCompte = 40;
// Work of the programme in the dive (see ProgrammeLineaire::travail).
constexpr long BudgetPlongee = 250;
// Categories of at most this many pieces get the exact search over the
// numbers of bars, within this many nodes in all.
constexpr long MaxPiecesPreuve = 60;
constexpr long NoeudsPreuve = 200'000;
// Beyond these, a list is too large for minimum bin slack (words of its
// subset-sum tables over the whole plan) or for the linear programme
// (cells of one exact pricing); each is about a fifth of a second.
constexpr double MaxMotsMoindreReste = 2e8;
// Moves the search at the bound looks at, per piece of the list: so many
// for each of the first pieces, fewer for the others.
constexpr long BorneParPiece = 40'000, BorneAuDela = 4'000;
constexpr long BornePieces = 250;
constexpr double MaxCellulesProgramme = 2e8;

Etape premierAjustementSeul(const Preparation& prep)
{
    Etape e = prep.depart;
    premierAjustement(prep.p, e);
    raccourcir(prep.p, e);
    return e;
}

}  // namespace

PlanCategorie PremierAjustementDecroissant(int categorie, const DonneesCategorie& d, int traitScie,
                                           int affranchissement, int chuteMini)
{
    const Preparation prep = preparer(d, traitScie, affranchissement, chuteMini);
    return resultat(categorie, prep, premierAjustementSeul(prep), 0);
}

PlanCategorie PlanifierCategorie(int categorie, const DonneesCategorie& d, int traitScie, int affranchissement,
                                 int chuteMini)
{
    const Preparation prep = preparer(d, traitScie, affranchissement, chuteMini);
    const Probleme& p = prep.p;

    Etape plan = premierAjustementSeul(prep);
    Evaluation note = evaluer(p, plan);
    auto garder = [&](Etape e) {
        raccourcir(p, e);
        Evaluation n = evaluer(p, e);
        if (meilleur(n, note)) {
            plan = std::move(e);
            note = std::move(n);
        }
    };
    // The best plan so far improved by exact search: over pairs of bars,
    // then, while it stays above the bound, over groups of a few bars.
    auto ameliorer = [&](std::int64_t borne) {
        Etape ameliore = plan;
        ameliorerParPaires(p, ameliore);
        garder(ameliore);
        if (note.achete > borne) {
            ameliore = plan;
            ameliorerParGroupes(p, ameliore, borne);
            garder(std::move(ameliore));
        }
    };

    // The bound from material alone: when first-fit decreasing already
    // meets it there is nothing to improve.
    double libre = 0;
    for (const Barre& b : prep.depart.barres) libre += p.types[b.type].capacite - b.charge;
    std::int64_t borne = borneMatiere(p, prep.stock, libre);
    if (prep.depart.fini() || note.achete <= borne) return resultat(categorie, prep, plan, note.achete);

    // The best plan so far taken down to the bound by local search, within
    // a budget that grows with the list.
    long nbPieces = 0;
    for (int r : prep.depart.reste) nbPieces += r;
    auto aLaBorne = [&] {
        const long budget =
            BorneParPiece * std::min(nbPieces, BornePieces) + BorneAuDela * std::max(0L, nbPieces - BornePieces);
        chercherALaBorne(p, prep.depart, plan, borne, budget, [&](Etape e) {
            garder(std::move(e));
            return note.achete <= borne;
        });
        return note.achete <= borne;
    };

    // A list so large that minimum bin slack (a subset-sum table of every
    // distinct length for each bar) or the exact pricing (a table of every
    // distinct length by every millimetre) would cost more than the budget
    // is planned by first-fit decreasing improved by exact search alone.
    const double distinctes = p.nbPieces();
    const double mots = distinctes * (p.capaciteNeuveMax / 64.0 + 1) * static_cast<double>(note.barres);
    const double cellules = distinctes * p.capaciteNeuveMax;
    if (mots > MaxMotsMoindreReste || cellules > MaxCellulesProgramme) {
        if (!aLaBorne()) ameliorer(borne);
        return resultat(categorie, prep, plan, borne);
    }

    // Minimum bin slack alone, cheap, meets the bound at times; its bars
    // are good starting patterns for the programme too.
    Etape mbs = moindreReste(p, prep.depart, false, true);
    garder(mbs);
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);

    // The programme knows nothing of the room left in offcuts already given
    // to pieces that only they hold: its value bounds the plan only without
    // them.
    const bool borneValide = prep.depart.barres.empty();
    auto arrondi = [&](double valeur) { return arrondirBorne(valeur, prep.stock); };
    // The generation goes on only while it may still raise the bound.
    auto assez = [&](double minorant, double valeur) {
        if (arrondi(valeur) <= borne) return true;  // the programme cannot raise the bound
        if (!std::isfinite(minorant)) return false;
        const std::int64_t b = arrondi(minorant);
        return b >= arrondi(valeur) || b >= note.achete;
    };

    ProgrammeLineaire pl(p, false);
    ajouterColonnesDeDepart(p, pl, plan);
    ajouterColonnesDeDepart(p, pl, mbs);
    // A Lagrangian bound holds even when the generation stops short of the
    // programme's optimum.
    const bool programme =
        pl.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.achete), assez,
                    cellules > GrandeTarification ? ToursBorneGrande : ToursBorne);
    if (borneValide && std::isfinite(pl.borne())) borne = std::max(borne, arrondi(pl.borne()));
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);
    if (!programme) {
        if (!aLaBorne()) ameliorer(borne);
        return resultat(categorie, prep, plan, borne);
    }

    // The rounding starts from a solution generated a little further than
    // the bound needed, and offers every stage of its descent.
    pl.resoudre(prep.depart.reste, prep.depart.dispo, false, static_cast<double>(note.achete), {}, ToursRacine);
    arrondir(p, pl, prep.depart, static_cast<double>(note.achete), Plongees, [&](Etape e) {
        garder(std::move(e));
        return note.achete <= borne;
    });
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);

    // The least number of bars raises the bound where the programme mixes
    // fractions of bars that no whole plan can.
    if (borneValide && nbPieces <= MaxPiecesCompte) {
        ProgrammeLineaire compte(p, true);
        ajouterColonnesDeDepart(p, compte, plan);
        auto assezCompte = [](double minorant, double valeur) {
            return std::isfinite(minorant) && std::ceil(minorant - 1e-4) >= std::ceil(valeur - 1e-4);
        };
        if (compte.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.barres), assezCompte) &&
            std::isfinite(compte.borne())) {
            pl.fixerMinBarres(std::ceil(compte.borne() - 1e-4));
            if (pl.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.achete), assez) &&
                std::isfinite(pl.borne()))
                borne = std::max(borne, arrondi(pl.borne()));
            if (note.achete <= borne) return resultat(categorie, prep, plan, borne);
        }
    }

    // Diving from the programme's solution, aimed at the bound.
    {
        pl.fixerMinBarres(0);
        plonger(p, pl, prep.depart, borne, BudgetPlongee, [&](Etape e) {
            garder(std::move(e));
            return note.achete <= borne;
        });
        if (note.achete <= borne) return resultat(categorie, prep, plan, borne);
    }

    ameliorer(borne);

    // Few pieces on one stock length: exact search settles each number of
    // bars between the bound and the plan, either with a plan or with the
    // proof that none exists, which raises the bound by a bar.
    if (borneValide && nbPieces <= MaxPiecesPreuve && !prep.stock.empty()) {
        const std::int64_t l = prep.stock.front();
        long noeuds = 0;
        for (long k = static_cast<long>(borne / l); note.achete > borne && noeuds < NoeudsPreuve; ++k) {
            Etape trouve;
            const Preuve r = tenirEnBarres(p, prep.depart, k, noeuds, NoeudsPreuve, trouve);
            if (r == Preuve::Inconnu) break;
            if (r == Preuve::Trouve) {
                garder(std::move(trouve));
                break;
            }
            borne = std::max<std::int64_t>(borne, (k + 1) * l);
        }
    }
    if (note.achete > borne) aLaBorne();
    return resultat(categorie, prep, plan, borne);
}

std::array<std::vector<LotPieces>, NbCategoriesBarres> piecesDuDebit(const Etat& etat)
{
    std::array<std::vector<LotPieces>, NbCategoriesBarres> r;
    const int n = std::clamp<int>(etat.fiche.NbLignes, 0, MaxLignes);
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        // Longest first, as the cutting sheet lists them.
        const ListeDebit& l = etat.debit.categories[c];
        for (int i = n; i >= 1; --i)
            if (l.compagnon[i] > 0 && l.cle[i] > 0) r[c].push_back({l.cle[i] * 10, l.compagnon[i]});
    }
    return r;
}

PlanCoupe CalculPlanCoupe(const std::array<std::vector<LotPieces>, NbCategoriesBarres>& pieces,
                          const ParamBarres& barres)
{
    PlanCoupe plan;
    plan.TraitScie = barres.TraitScie;
    plan.Affranchissement = barres.Affranchissement;
    plan.ChuteMini = barres.ChuteMini;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        DonneesCategorie d;
        d.pieces = pieces[c];
        d.longueursStock.assign(barres.Longueurs[c].begin(), barres.Longueurs[c].end());
        for (const ChuteStock& ch : barres.Chutes)
            if (ch.Code == CategoriesBarres[c].code) d.chutes.push_back({ch.Longueur, ch.Nombre});
        plan.categories[c] = PlanifierCategorie(c, d, barres.TraitScie, barres.Affranchissement, barres.ChuteMini);
    }
    return plan;
}

PlanCoupe CalculPlanCoupe(const Etat& etat, const ParamBarres& barres)
{
    return CalculPlanCoupe(piecesDuDebit(etat), barres);
}

}  // namespace cadraxis