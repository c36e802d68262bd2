// The cutting plan: its time on the 50-line sheet (all ten categories),
// against first-fit decreasing on the same pieces; its time on ten sheets of
// 50 lines planned together (two species, the sections of each line); and
// its quality on 200
// generated workshop sheets of 10 to 50 lines: the share of categories
// proven optimal and the metres saved against first-fit decreasing.
#include "contexte.h"

#include "calc/calcul_fabrication.h"
#include "calc/calcul_plan_coupe.h"
#include "params/param_barres.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>

namespace cadraxis::mesure {

namespace {

ParamBarres barresLivrees()
{
    ParamBarres b;
    if (!LitParamBarres(cheminParamBarres(contexte().cinquante.racine()), b))
        throw std::runtime_error(MessageBarresInvalide);
    return b;
}

// The 50-line sheet, calculated.
Etat etatCinquante()
{
    Etat etat = contexte().cinquante.etat();
    if (!CalculFabrication(etat)) throw std::runtime_error("calcul impossible");
    return etat;
}

// The engine's input for one block, with the stock of `b`.
DonneesCategorie donnees(const DemandeBloc& bloc, const ParamBarres& b, const ParamFab& pf)
{
    DonneesCategorie d;
    const int c = *indexCategorieBarres(bloc.code);
    for (const PieceListe& p : bloc.pieces) d.pieces.push_back({p.longueur, p.nombre});
    const auto& l = b.longueurs(c, *bloc.section);
    d.longueursStock.assign(l.begin(), l.end());
    for (const ChuteStock& ch : b.Chutes)
        if (chuteServie(ch, c, *bloc.section, bloc.essence, pf)) d.chutes.push_back({ch.Longueur, ch.Nombre});
    return d;
}

// Whether the plan is sound: each bar holds its pieces with the kerf
// between them and the trim at both ends, its rest is what they leave, the
// pieces cut are those asked (less those left out), the offcuts taken are
// in stock, and the length bought is the new bars'.
bool planJuste(const DonneesCategorie& d, const PlanCategorie& plan, const ParamBarres& b)
{
    std::map<int, long> demande, coupe, chutes;
    for (const LotPieces& l : d.pieces) demande[l.longueur] += l.nombre;
    for (int l : plan.nonPlacees) coupe[l] += 1;
    for (const LotPieces& c : d.chutes) chutes[c.longueur] += c.nombre;
    std::int64_t achete = 0;
    for (const BarreCoupe& barre : plan.barres) {
        const long somme = std::accumulate(barre.pieces.begin(), barre.pieces.end(), 0L);
        const long k = static_cast<long>(barre.pieces.size());
        if (k == 0 || 2L * b.Affranchissement + somme + (k - 1) * b.TraitScie > barre.longueur) return false;
        if (barre.chute != std::max(0L, barre.longueur - 2L * b.Affranchissement - somme - k * b.TraitScie))
            return false;
        for (int p : barre.pieces) coupe[p] += 1;
        if (barre.stock) {
            if (--chutes[barre.longueur] < 0) return false;
        } else {
            achete += barre.longueur;
        }
    }
    return coupe == demande && achete == plan.longueurAchetee;
}

void planCoupe(benchmark::State& state)
{
    const Etat etat = etatCinquante();
    const ParamBarres b = barresLivrees();
    for (auto _ : state) {
        PlanCoupe plan = CalculPlanCoupe(etat, b);
        benchmark::DoNotOptimize(plan);
    }
}

// The floor: first-fit decreasing of the same blocks.
void planCoupePlancher(benchmark::State& state)
{
    const Etat etat = etatCinquante();
    const ParamBarres b = barresLivrees();
    const std::vector<DemandeBloc> blocs = blocsDesFiches({{&etat, {}}});
    for (auto _ : state) {
        for (const DemandeBloc& bloc : blocs) {
            PlanCategorie p = PremierAjustementDecroissant(donnees(bloc, b, etat.paramFab), b.TraitScie,
                                                          b.Affranchissement, b.ChuteMini);
            benchmark::DoNotOptimize(p);
        }
    }
}

// Ten sheets of 50 lines, each its own: heights and widths moved, the
// battants and frame rails of some lines in other widths, half of them in
// another species.
std::vector<Etat> dixFiches()
{
    const Etat modele = contexte().cinquante.etat();
    std::mt19937 alea(33);
    std::vector<Etat> r;
    for (int f = 0; f < 10; ++f) {
        Etat etat = modele;
        etat.fiche.Essence = f % 2 == 0 ? "CHENE" : "PIN";
        for (int i = 1; i <= MaxLignes; ++i) {
            LigneFiche& l = etat.fiche.Lignes[i];
            l.Haut = static_cast<std::int16_t>(l.Haut + 10 * (static_cast<int>(alea() % 31) - 15));
            l.Larg = static_cast<std::int16_t>(l.Larg + 10 * (static_cast<int>(alea() % 31) - 15));
            if (alea() % 4 == 0) l.LgBAT = static_cast<std::int16_t>(l.LgBAT + 10);
            if (alea() % 4 == 0) l.LgTDB = static_cast<std::int16_t>(l.LgTDB + 20);
        }
        if (!CalculFabrication(etat)) throw std::runtime_error("calcul impossible");
        r.push_back(std::move(etat));
    }
    return r;
}

void planCoupeDixFiches(benchmark::State& state)
{
    const std::vector<Etat> etats = dixFiches();
    std::vector<FicheAPlanifier> fiches;
    for (std::size_t f = 0; f < etats.size(); ++f) fiches.push_back({&etats[f], "F" + std::to_string(f + 1) + ".FIC"});
    const ParamBarres b = barresLivrees();
    for (auto _ : state) {
        PlanCoupe plan = CalculPlanCoupe(fiches, b);
        benchmark::DoNotOptimize(plan);
    }
}

}  // namespace

void enregistrerPlanCoupe()
{
    auto serie = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->MinTime(0.05)->Repetitions(10);
    };
    serie(benchmark::RegisterBenchmark("plan_coupe", planCoupe));
    serie(benchmark::RegisterBenchmark("plan_coupe_plancher", planCoupePlancher));
    benchmark::RegisterBenchmark("plan_coupe_dix_fiches", planCoupeDixFiches)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.05)
        ->Repetitions(3);
}

QualitePlanCoupe mesurerQualitePlanCoupe(int fiches)
{
    const ParamBarres b = barresLivrees();
    Etat modele = contexte().cinquante.etat();
    std::mt19937 alea(2026);
    QualitePlanCoupe q;
    for (int f = 0; f < fiches; ++f) {
        // A sheet of 10 to 50 lines drawn from the 50-line sheet's lines,
        // each with its own quantity and sizes moved by up to 30 cm.
        Etat etat = modele;
        const int n = 10 + static_cast<int>(alea() % 41);
        etat.fiche.NbLignes = static_cast<std::int16_t>(n);
        for (int i = 1; i <= n; ++i) {
            LigneFiche l = modele.fiche.Lignes[1 + alea() % MaxLignes];
            l.Qu = static_cast<std::int16_t>(1 + alea() % 3);
            l.Haut = static_cast<std::int16_t>(l.Haut + 10 * (static_cast<int>(alea() % 61) - 30));
            l.Larg = static_cast<std::int16_t>(l.Larg + 10 * (static_cast<int>(alea() % 61) - 30));
            etat.fiche.Lignes[i] = l;
        }
        if (!CalculFabrication(etat)) continue;
        for (const DemandeBloc& bloc : blocsDesFiches({{&etat, {}}})) {
            if (bloc.pieces.empty()) continue;
            const DonneesCategorie d = donnees(bloc, b, etat.paramFab);
            const PlanCategorie plan = PlanifierBloc(d, b.TraitScie, b.Affranchissement, b.ChuteMini);
            const PlanCategorie ffd = PremierAjustementDecroissant(d, b.TraitScie, b.Affranchissement, b.ChuteMini);
            ++q.categories;
            if (plan.optimal) ++q.optimales;
            if (!planJuste(d, plan, b)) ++q.fausses;
            q.achete += plan.longueurAchetee;
            q.acheteFfd += ffd.longueurAchetee;
        }
    }
    return q;
}

}  // namespace cadraxis::mesure
