// Reading a 50-line sheet file, against reading its bytes without parsing;
// the three calculations on 50 lines, with and without the reading of both
// parameter files that CalculFabrication does at every run.
#include "contexte.h"

#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "calc/calcul_prix.h"
#include "model/fichier_fiche.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace cadraxis::mesure {

namespace {

void lectureFiche(benchmark::State& state)
{
    const auto chemin = contexte().cinquante.fiche();
    for (auto _ : state) {
        Fiche fiche;
        const Statut s = LitFiche(chemin, fiche);
        if (!s) state.SkipWithError(s.erreur().message.c_str());
        benchmark::DoNotOptimize(fiche);
    }
}

// The floor: the same bytes from the same file into memory, nothing more.
void lectureFichePlancher(benchmark::State& state)
{
    const std::string chemin = contexte().cinquante.fiche().string();
    for (auto _ : state) {
        const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::string octets(static_cast<std::size_t>(st.st_size), '\0');
        const ssize_t lus = ::read(fd, octets.data(), octets.size());
        ::close(fd);
        if (lus != st.st_size) state.SkipWithError("lecture incomplète");
        benchmark::DoNotOptimize(octets);
    }
}

// The fabrication calculation as a sheet window runs it: both parameter
// files read afresh first.
Statut lireEtCalculer(Etat& etat)
{
    if (Statut s = lireParametres(etat); !s) return s;
    return CalculFabrication(etat);
}

// The three calculations once each: the cost calculation right after the
// fabrication one (it needs every row per line), then the grouping, which
// regroups the rows in place.
template <Statut (*Fabrication)(Etat&)>
void calculs(benchmark::State& state)
{
    Etat etat = contexte().cinquante.etat();
    // The parameters in memory for the variant that does not read them.
    if (!lireEtCalculer(etat)) state.SkipWithError("calcul impossible");
    for (auto _ : state) {
        const bool ok = Fabrication(etat) && CalculPrix(etat) && CalculDebit(etat);
        if (!ok) state.SkipWithError("calcul impossible");
        benchmark::DoNotOptimize(etat.fabrication);
        benchmark::ClobberMemory();
    }
}

}  // namespace

void enregistrerLectureCalcul()
{
    // Runs of tens of microseconds: many short repetitions, so that the
    // best of them is one no other process interrupted.
    auto court = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->MinTime(0.005)->Repetitions(40);
    };
    court(benchmark::RegisterBenchmark("lecture_fiche", lectureFiche));
    court(benchmark::RegisterBenchmark("lecture_fiche_plancher", lectureFichePlancher));
    court(benchmark::RegisterBenchmark("calculs_avec_lecture", calculs<lireEtCalculer>));
    court(benchmark::RegisterBenchmark("calculs_sans_lecture", calculs<CalculFabrication>));
}

}  // namespace cadraxis::mesure
