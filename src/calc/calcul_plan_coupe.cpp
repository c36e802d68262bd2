// The cutting plan of each block, exact where it can be proven and fast, and
// the orchestration above it: the blocks of the sheets' pieces, their stock,
// their labels.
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
// For each block, in order, each step stopping once a plan meets the
// bound (the plan is then optimal):
//   1. first-fit decreasing (Johnson, 1974) against the material bound
//      (plan_coupe_heuristiques, plan_coupe_bornes);
//   2. minimum bin slack (Gupta and Ho, 1999);
//   3. column generation (Gilmore and Gomory, 1961) with the Lagrangian
//      bound (Farley, 1990) and smoothed duals (Wentges, 1997)
//      (plan_coupe_generation, plan_coupe_solveur_*);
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
//      list is too large for the programme. Its budget grows with the
//      list, and the blocks of one plan share a cap on it.
// The best plan found is kept: never worse than first-fit decreasing. Every
// search counts its work (nodes, resolutions), never the clock, so that the
// plan is the same on every machine. A whole plan (every block of a sheet,
// of several sheets, or one list) has a cap on the programme's work and on
// the search at the bound: each block takes its share by pieces of what is
// left, so that a plan of many large blocks stays within about a second.
#include "calc/calcul_plan_coupe.h"

#include "plan_coupe_bornes.h"
#include "plan_coupe_branchement.h"
#include "plan_coupe_flot_arcs.h"
#include "plan_coupe_generation.h"
#include "plan_coupe_heuristiques.h"
#include "plan_coupe_probleme.h"
#include "plan_coupe_recherche_borne.h"
#include "plan_coupe_recherche_exacte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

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
// for each of the first pieces, fewer for the others; and at most so many
// in a whole plan, all its blocks together (about a quarter of a second).
constexpr long BorneParPiece = 160'000, BorneAuDela = 16'000;
constexpr long BornePieces = 250;
constexpr long BornePlan = 60'000'000;
// Work of the linear programme in a whole plan (its rounds, each counted
// once per distinct length, which is about what a round costs): each block
// takes of what is left its share by pieces.
constexpr long ProgrammePlan = 120'000;

// What a plan may still spend, shared by its blocks: moves of the search at
// the bound, work of the programme, and the pieces of the blocks still to
// plan, which share the latter.
struct BudgetPlan {
    long borne = BornePlan;
    long programme = ProgrammePlan;
    long pieces = 0;
};
constexpr double MaxCellulesProgramme = 2e8;

Etape premierAjustementSeul(const Preparation& prep)
{
    Etape e = prep.depart;
    premierAjustement(prep.p, e);
    raccourcir(prep.p, e);
    return e;
}

// The engine's result without the names its parts still give it: the block's
// caller names the block.
PlanCategorie resultat(const Preparation& prep, const Etape& e, std::int64_t borne)
{
    PlanCategorie r = coupe::resultat(0, prep, e, borne);
    r.code.clear();
    r.titre.clear();
    r.messages.clear();
    return r;
}

}  // namespace

PlanCategorie PremierAjustementDecroissant(const DonneesCategorie& d, int traitScie, int affranchissement,
                                           int chuteMini)
{
    const Preparation prep = preparer(d, traitScie, affranchissement, chuteMini);
    return resultat(prep, premierAjustementSeul(prep), 0);
}

namespace {

// The plan of one block within what its plan may still spend, less what
// this block spends.
PlanCategorie planifierBloc(const DonneesCategorie& d, int traitScie, int affranchissement, int chuteMini,
                            BudgetPlan& budget)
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

    long nbPieces = 0;
    for (int r : prep.depart.reste) nbPieces += r;
    // This block's share of the programme's work left to the plan, counted
    // in rounds; what its programme does is taken from the plan's at the end.
    const long distinctesProgramme = std::max(1, p.nbPieces());
    const double part =
        budget.pieces > nbPieces ? static_cast<double>(nbPieces) / static_cast<double>(budget.pieces) : 1.0;
    const long toursPermis = static_cast<long>(static_cast<double>(budget.programme) * part) / distinctesProgramme;
    std::optional<ProgrammeLineaire> programmeDuBloc;  // outlives the count below
    struct Decompte {
        BudgetPlan& budget;
        long pieces, distinctes;
        const std::optional<ProgrammeLineaire>& pl;
        ~Decompte()
        {
            budget.pieces = std::max(0L, budget.pieces - pieces);
            if (pl) budget.programme = std::max(0L, budget.programme - pl->travail() * distinctes);
        }
    } decompte{budget, nbPieces, distinctesProgramme, programmeDuBloc};

    // The bound from material alone: when first-fit decreasing already
    // meets it there is nothing to improve.
    double libre = 0;
    for (const Barre& b : prep.depart.barres) libre += p.types[b.type].capacite - b.charge;
    std::int64_t borne = borneMatiere(p, prep.stock, libre);
    if (prep.depart.fini() || note.achete <= borne) return resultat(prep, plan, note.achete);

    // The best plan so far taken down to the bound by local search, within
    // a budget that grows with the list.
    auto aLaBorne = [&] {
        const long coups = std::min(budget.borne, BorneParPiece * std::min(nbPieces, BornePieces) +
                                                      BorneAuDela * std::max(0L, nbPieces - BornePieces));
        budget.borne -= chercherALaBorne(p, prep.depart, plan, borne, coups, [&](Etape e) {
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
        return resultat(prep, plan, borne);
    }

    // Minimum bin slack alone, cheap, meets the bound at times; its bars
    // are good starting patterns for the programme too.
    Etape mbs = moindreReste(p, prep.depart, false, true);
    garder(mbs);
    if (note.achete <= borne) return resultat(prep, plan, borne);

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

    ProgrammeLineaire& pl = programmeDuBloc.emplace(p, false);
    ajouterColonnesDeDepart(p, pl, plan);
    ajouterColonnesDeDepart(p, pl, mbs);
    // A Lagrangian bound holds even when the generation stops short of the
    // programme's optimum.
    const bool programme =
        pl.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.achete), assez,
                    static_cast<int>(std::min<long>(toursPermis, cellules > GrandeTarification ? ToursBorneGrande : ToursBorne)));
    if (borneValide && std::isfinite(pl.borne())) borne = std::max(borne, arrondi(pl.borne()));
    if (note.achete <= borne) return resultat(prep, plan, borne);
    if (!programme) {
        if (!aLaBorne()) ameliorer(borne);
        return resultat(prep, plan, borne);
    }

    // The rounding starts from a solution generated a little further than
    // the bound needed, and offers every stage of its descent.
    pl.resoudre(prep.depart.reste, prep.depart.dispo, false, static_cast<double>(note.achete), {}, ToursRacine);
    arrondir(p, pl, prep.depart, static_cast<double>(note.achete), Plongees, [&](Etape e) {
        garder(std::move(e));
        return note.achete <= borne;
    });
    if (note.achete <= borne) return resultat(prep, plan, borne);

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
            if (note.achete <= borne) return resultat(prep, plan, borne);
        }
    }

    // Diving from the programme's solution, aimed at the bound.
    {
        pl.fixerMinBarres(0);
        plonger(p, pl, prep.depart, borne, std::min(BudgetPlongee, std::max(0L, toursPermis - pl.travail())), [&](Etape e) {
            garder(std::move(e));
            return note.achete <= borne;
        });
        if (note.achete <= borne) return resultat(prep, plan, borne);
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
    if (note.achete > borne) borne = std::max(borne, finirParFlotArcs(p, prep.depart, plan, garder));
    return resultat(prep, plan, borne);
}

}  // namespace

PlanCategorie PlanifierBloc(const DonneesCategorie& d, int traitScie, int affranchissement, int chuteMini)
{
    BudgetPlan budget;
    return planifierBloc(d, traitScie, affranchissement, chuteMini, budget);
}

namespace {

// Gives the pieces of `cat` (bars first, in order, then those no bar holds)
// the labels of `pieces`: pieces of one length are interchangeable for the
// saw, so they take the labels of their length in the order given.
void attribuerReperes(PlanCategorie& cat, const std::vector<PieceListe>& pieces)
{
    std::map<int, std::deque<std::string>> parLongueur;
    for (const PieceListe& p : pieces)
        for (int i = 0; i < p.nombre; ++i) parLongueur[p.longueur].push_back(p.repere);
    auto suivant = [&](int longueur) {
        std::deque<std::string>& file = parLongueur[longueur];
        if (file.empty()) return std::string();
        std::string r = std::move(file.front());
        file.pop_front();
        return r;
    };
    cat.reperes.clear();
    for (const BarreCoupe& b : cat.barres) {
        std::vector<std::string>& r = cat.reperes.emplace_back();
        for (int l : b.pieces) r.push_back(suivant(l));
    }
    cat.reperesNonPlacees.clear();
    for (int l : cat.nonPlacees) cat.reperesNonPlacees.push_back(suivant(l));
}

std::string texteSection(SectionBarres s)
{
    return std::to_string(s.largeur) + " * " + std::to_string(s.epaisseur);
}

}  // namespace

namespace {

PlanCategorie planifierDemande(const DemandeBloc& b, int traitScie, int affranchissement, int chuteMini,
                               BudgetPlan& budget)
{
    // Pieces of one length gathered, longest first, as the engine takes them.
    std::map<int, int, std::greater<>> lots;
    for (const PieceListe& p : b.pieces)
        if (p.longueur > 0 && p.nombre > 0) lots[p.longueur] += p.nombre;
    DonneesCategorie d;
    for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
    d.longueursStock = b.longueursStock;
    d.chutes = b.chutes;

    PlanCategorie r = planifierBloc(d, traitScie, affranchissement, chuteMini, budget);
    r.code = b.code;
    r.titre = b.titre;
    r.section = b.section;
    r.essence = b.essence;
    const std::string barres = b.section ? b.titre + " " + texteSection(*b.section) : b.titre;
    std::map<int, int, std::greater<>> horsBarres;
    for (int l : r.nonPlacees) ++horsBarres[l];
    for (const auto& [l, n] : horsBarres)
        r.messages.push_back("Pièce de " + std::to_string(l) + " mm plus longue que les barres de " + barres);
    attribuerReperes(r, b.pieces);
    return r;
}

}  // namespace

PlanCategorie PlanifierDemande(const DemandeBloc& b, int traitScie, int affranchissement, int chuteMini)
{
    BudgetPlan budget;
    return planifierDemande(b, traitScie, affranchissement, chuteMini, budget);
}

std::vector<DemandeBloc> blocsDesFiches(const std::vector<FicheAPlanifier>& fiches)
{
    // Species in the order the sheets give them, then category, then section.
    std::vector<std::string> essences;
    for (const FicheAPlanifier& f : fiches)
        if (std::find(essences.begin(), essences.end(), f.etat->fiche.Essence) == essences.end())
            essences.push_back(f.etat->fiche.Essence);
    using Cle = std::tuple<std::size_t, int, SectionBarres>;
    std::map<Cle, std::vector<PieceListe>> pieces;
    for (const FicheAPlanifier& f : fiches) {
        const Etat& etat = *f.etat;
        const std::size_t e =
            static_cast<std::size_t>(std::find(essences.begin(), essences.end(), etat.fiche.Essence) - essences.begin());
        const int n = std::clamp<int>(etat.fiche.NbLignes, 0, MaxLignes);
        const std::string prefixe = f.nom.empty() ? std::string() : f.nom + " ";
        for (int i = 1; i <= n; ++i) {
            const LigneFiche& ligne = etat.fiche.Lignes[i];
            const ResultatLigne& res = etat.fabrication.lignes[i];
            const std::string repere = prefixe + "L" + std::to_string(i);
            for (int c = 0; c < NbCategoriesBarres; ++c) {
                const CategorieBarres& cat = CategoriesBarres[c];
                const int nombre = res.*cat.nombre;
                const int longueur = res.*cat.longueur * 10;
                if (nombre <= 0 || longueur <= 0) continue;
                const SectionBarres defaut = sectionCategorie(etat.paramFab, c);
                auto section = [&](std::int16_t LigneFiche::*champ) {
                    return champ ? SectionBarres{ligne.*champ, defaut.epaisseur} : defaut;
                };
                // The first Qu frame rails of a line are its heads; a line
                // other than a French door has as many bottoms.
                const int hauts = cat.largeurLigneBas ? std::min(nombre, std::max(0, int{ligne.Qu})) : nombre;
                if (hauts > 0) pieces[{e, c, section(cat.largeurLigne)}].push_back({longueur, hauts, repere});
                if (nombre > hauts)
                    pieces[{e, c, section(cat.largeurLigneBas)}].push_back({longueur, nombre - hauts, repere});
            }
        }
    }
    std::vector<DemandeBloc> r;
    const ParamFab& pf = fiches.empty() ? ParamFab{} : fiches.front().etat->paramFab;
    for (std::size_t e = 0; e < essences.size(); ++e)
        for (int c = 0; c < NbCategoriesBarres; ++c) {
            auto debut = pieces.lower_bound({e, c, SectionBarres{std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::min()}});
            auto fin = pieces.lower_bound({e, c + 1, SectionBarres{std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::min()}});
            auto bloc = [&](SectionBarres s, std::vector<PieceListe> p) {
                r.push_back({std::string(CategoriesBarres[c].code), std::string(CategoriesBarres[c].titre), s,
                             essences[e], std::move(p), {}, {}});
            };
            if (debut == fin) bloc(sectionCategorie(pf, c), {});
            for (auto it = debut; it != fin; ++it) bloc(std::get<2>(it->first), std::move(it->second));
        }
    return r;
}

bool chuteServie(const ChuteStock& ch, int categorie, SectionBarres section, const std::string& essence,
                 const ParamFab& paramFab)
{
    if (ch.Code != CategoriesBarres[categorie].code) return false;
    if (!ch.Essence.empty() && ch.Essence != essence) return false;
    const SectionBarres s = ch.Largeur == 0 && ch.Epaisseur == 0 ? sectionCategorie(paramFab, categorie)
                                                                 : SectionBarres{ch.Largeur, ch.Epaisseur};
    return s == section;
}

PlanCoupe CalculPlanCoupe(std::vector<DemandeBloc> blocs, const ParamBarres& barres, const ParamFab& paramFab)
{
    PlanCoupe plan;
    plan.TraitScie = barres.TraitScie;
    plan.Affranchissement = barres.Affranchissement;
    plan.ChuteMini = barres.ChuteMini;
    // The offcuts still in stock: those of its species before those of any.
    std::vector<ChuteStock> restant = barres.Chutes;
    std::stable_partition(restant.begin(), restant.end(), [](const ChuteStock& ch) { return !ch.Essence.empty(); });
    // The blocks share the work of one plan.
    BudgetPlan budget;
    for (const DemandeBloc& b : blocs)
        for (const PieceListe& p : b.pieces) budget.pieces += std::max(0, p.nombre);
    for (DemandeBloc& b : blocs) {
        const std::optional<int> c = indexCategorieBarres(b.code);
        if (c && b.section) {
            const std::vector<std::int16_t>& l = barres.longueurs(*c, *b.section);
            b.longueursStock.assign(l.begin(), l.end());
            std::map<int, int, std::greater<>> chutes;
            for (const ChuteStock& ch : restant)
                if (ch.Nombre > 0 && chuteServie(ch, *c, *b.section, b.essence, paramFab))
                    chutes[ch.Longueur] += ch.Nombre;
            b.chutes.clear();
            for (const auto& [lg, n] : chutes) b.chutes.push_back({lg, n});
        }
        PlanCategorie& p = plan.categories.emplace_back(
            planifierDemande(b, barres.TraitScie, barres.Affranchissement, barres.ChuteMini, budget));
        if (!c || !b.section) continue;
        for (const BarreCoupe& barre : p.barres) {
            if (!barre.stock) continue;
            for (ChuteStock& ch : restant)
                if (ch.Nombre > 0 && ch.Longueur == barre.longueur &&
                    chuteServie(ch, *c, *b.section, b.essence, paramFab)) {
                    --ch.Nombre;
                    break;
                }
        }
    }
    return plan;
}

PlanCoupe CalculPlanCoupe(const Etat& etat, const ParamBarres& barres)
{
    return CalculPlanCoupe(blocsDesFiches({{&etat, {}}}), barres, etat.paramFab);
}

PlanCoupe CalculPlanCoupe(const std::vector<FicheAPlanifier>& fiches, const ParamBarres& barres)
{
    const ParamFab paramFab = fiches.empty() ? ParamFab{} : fiches.front().etat->paramFab;
    PlanCoupe plan = CalculPlanCoupe(blocsDesFiches(fiches), barres, paramFab);
    for (const FicheAPlanifier& f : fiches) plan.fiches.push_back(f.nom);
    return plan;
}

}  // namespace cadraxis
