// The tables of the four sheets of a 50-line sheet as CSV text, from values
// already computed: what "Exporter en CSV…" does once the file is chosen,
// and what the export tool does after each sheet's calculations.
#include "contexte.h"

#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace cadraxis::mesure {

namespace {

void csv(benchmark::State& state)
{
    const std::array<Feuille, 4> feuilles{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};
    std::vector<Etat> prepares;
    for (Feuille f : feuilles) {
        prepares.push_back(contexte().cinquante.etat());
        if (!preparerFeuille(f, prepares.back())) state.SkipWithError("calcul impossible");
    }
    double octets = 0;
    for (auto _ : state) {
        octets = 0;
        for (std::size_t k = 0; k < feuilles.size(); ++k) {
            const Resultat<std::string> texte = tableauxCsv(feuilles[k], prepares[k], FormatCsv::francais());
            if (!texte) state.SkipWithError(texte.erreur().message.c_str());
            else octets += double(texte->size());
            benchmark::DoNotOptimize(texte);
        }
    }
    state.counters["octets"] = octets;
}

}  // namespace

void enregistrerCsv()
{
    benchmark::RegisterBenchmark("csv", csv)->Unit(benchmark::kMicrosecond)->MinTime(0.005)->Repetitions(40);
}

}  // namespace cadraxis::mesure
