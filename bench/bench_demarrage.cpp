// Start-up to the home window, against a Qt Widgets program that shows one
// empty window: each run is a new process, timed from its launch to its end,
// with its peak resident memory.
#include "contexte.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace cadraxis::mesure {

namespace {

void demarrage(benchmark::State& state, const char* programme)
{
    const std::string chemin = (contexte().binaires / programme).string();
    double memoire = 0;
    for (auto _ : state) {
        char* arguments[] = {const_cast<char*>(chemin.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, chemin.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("lancement impossible");
            break;
        }
        int statut = 0;
        rusage usage{};
        if (wait4(pid, &statut, 0, &usage) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("le programme n'a pas fini normalement");
            break;
        }
        memoire = double(usage.ru_maxrss);  // KiB
    }
    state.counters["memoire_kio"] = memoire;
}

}  // namespace

void enregistrerDemarrage()
{
    benchmark::RegisterBenchmark("demarrage_cadraxis", demarrage, "demarrage_cadraxis")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("demarrage_minimal", demarrage, "demarrage_minimal")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace cadraxis::mesure
