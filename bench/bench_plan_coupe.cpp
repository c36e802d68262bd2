// The cutting plan: its time on the 50-line sheet (all ten categories),
// against first-fit decreasing on the same pieces; and its quality on 200
// generated workshop sheets of 10 to 50 lines: the share of categories
// proven optimal and the metres saved against first-fit decreasing.
#include "contexte.h"

#include "calc/calcul_debit.h"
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

// The grouped cutting list of the 50-line sheet.
std::array<std::vector<LotPieces>, NbCategoriesBarres> piecesCinquante()
{
    Etat etat = contexte().cinquante.etat();
    if (!CalculFabrication(etat) || !CalculDebit(etat)) throw std::runtime_error("calcul impossible");
    return piecesDuDebit(etat);
}

DonneesCategorie donnees(const std::array<std::vector<LotPieces>, NbCategoriesBarres>& pieces,
                         const ParamBarres& b, int c)
{
    DonneesCategorie d;
    d.pieces = pieces[c];
    d.longueursStock.assign(b.Longueurs[c].begin(), b.Longueurs[c].end());
    for (const ChuteStock& ch : b.Chutes)
        if (ch.Code == CategoriesBarres[c].code) d.chutes.push_back({ch.Longueur, ch.Nombre});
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
    const auto pieces = piecesCinquante();
    const ParamBarres b = barresLivrees();
    for (auto _ : state) {
        PlanCoupe plan = CalculPlanCoupe(pieces, b);
        benchmark::DoNotOptimize(plan);
    }
}

// The floor: first-fit decreasing of the same ten categories.
void planCoupePlancher(benchmark::State& state)
{
    const auto pieces = piecesCinquante();
    const ParamBarres b = barresLivrees();
    for (auto _ : state) {
        for (int c = 0; c < NbCategoriesBarres; ++c) {
            PlanCategorie p = PremierAjustementDecroissant(c, donnees(pieces, b, c), b.TraitScie,
                                                          b.Affranchissement, b.ChuteMini);
            benchmark::DoNotOptimize(p);
        }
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
        if (!CalculFabrication(etat) || !CalculDebit(etat)) continue;
        const auto pieces = piecesDuDebit(etat);
        for (int c = 0; c < NbCategoriesBarres; ++c) {
            if (pieces[c].empty()) continue;
            const DonneesCategorie d = donnees(pieces, b, c);
            const PlanCategorie plan = PlanifierCategorie(c, d, b.TraitScie, b.Affranchissement, b.ChuteMini);
            const PlanCategorie ffd =
                PremierAjustementDecroissant(c, d, b.TraitScie, b.Affranchissement, b.ChuteMini);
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
