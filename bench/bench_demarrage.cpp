// Start-up to the home window, against two floors: a Qt Widgets program that
// shows one empty window, and one that shows the home window's contents
// (menus, buttons, texts) in Qt's defaults. Each run is a new process, timed
// from its launch to its end, with the peak resident memory it reports.
#include "contexte.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include <string>

extern char** environ;

namespace cadraxis::mesure {

namespace {

void demarrage(benchmark::State& state, const char* programme)
{
    const std::string chemin = (contexte().binaires / programme).string();
    double memoire = 0;
    for (auto _ : state) {
        int tube[2];
        if (pipe2(tube, O_CLOEXEC) != 0) {
            state.SkipWithError("tube impossible");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* arguments[] = {const_cast<char*>(chemin.c_str()), nullptr};
        pid_t pid = 0;
        const int lance = posix_spawn(&pid, chemin.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(tube[1]);
        std::string sortie;
        char tampon[256];
        for (ssize_t n; lance == 0 && (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) sortie.append(tampon, n);
        ::close(tube[0]);
        int statut = 0;
        if (lance != 0 || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("le programme n'a pas démarré et fini normalement");
            break;
        }
        const auto p = sortie.find("VmHWM ");
        if (p != std::string::npos) std::from_chars(sortie.data() + p + 6, sortie.data() + sortie.size(), memoire);
    }
    state.counters["memoire_kio"] = memoire;
}

}  // namespace

void enregistrerDemarrage()
{
    // The program runs on the 50-line sheet's folder, never on the user's:
    // a folder already filled, as at every start but the first.
    ::setenv("CADRAXIS_DOSSIER", contexte().cinquante.racine().c_str(), 1);
    // One launch per repetition, thirty of them.
    for (const char* programme : {"demarrage_cadraxis", "demarrage_equitable", "demarrage_minimal"})
        benchmark::RegisterBenchmark(programme, demarrage, programme)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(30);
}

}  // namespace cadraxis::mesure
