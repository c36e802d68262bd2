// The monkey: drives every window of the program at random from a seed,
// for a number of steps. Each step draws from a generator seeded by the
// seed and the step's index, and chooses among the widgets shown, sorted by
// a key that does not depend on where they live in memory: the same seed
// and the same number of steps replay the same run anywhere. No clock
// counts: posted events are delivered after each step, timers never fire.
//
// After every step it checks that every file of its folder that changed
// reads back with its reader, that a sheet just saved reads back as the
// sheet in memory, that no temporary file of a write is left behind, that
// the shipped defaults were not written to, and that no dialog pointed
// outside its folder. A crash or a sanitizer report ends the process.
#pragma once

#include "etat/etat.h"
#include "singe/dialogues_aleatoires.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QWidget;

namespace cadraxis {
class Application;
}

namespace cadraxis::singe {

// What a folder holds: each regular file's bytes, by path.
using Empreinte = std::map<std::filesystem::path, std::string>;
Empreinte empreinte(const std::filesystem::path& dossier);

// The files of `apres` new or changed since `avant` that do not read back,
// or files a write left behind, each with its reason; `fiche`, when given,
// is the sheet in memory, that its own file `cheminFiche` must hold when it
// is saved (an empty path: no file of its own, or changes not saved).
std::vector<std::string> verifierEcritures(const Empreinte& avant, const Empreinte& apres,
                                           const std::filesystem::path& dossier, const Fiche* fiche,
                                           const std::filesystem::path& cheminFiche);

struct Bilan {
    bool reussi = true;
    int pas = 0;            // steps run
    std::string echec;      // the fault, when not reussi
    int enregistrements = 0;  // files written and read back
    int demarrages = 0;     // starts of the program (1 + restarts after it ended)
};

class Singe {
public:
    // `racine`: an empty temporary folder; the user's folder and the shipped
    // defaults are copied into it.
    Singe(std::filesystem::path racine, std::uint32_t graine);
    ~Singe();
    Singe(const Singe&) = delete;
    Singe& operator=(const Singe&) = delete;

    // Runs `pas` steps, stopping at the first fault.
    Bilan executer(int pas);

    // One line per step: what was done and what the dialogs answered.
    const std::vector<std::string>& journal() const { return journal_; }
    // When set, each step's line is also written to standard error as it
    // begins.
    bool bavard = false;

private:
    void demarrer();
    void arreter();
    void pas(int indice);
    void agir(std::mt19937& alea, std::string& ligne);
    void livrerEvenements();

    std::filesystem::path racine_, utilisateur_, defauts_;
    std::uint32_t graine_;
    DialoguesAleatoires dialogues_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<Application> application_;
    std::vector<std::string> journal_;
    Empreinte empreinteUtilisateur_, empreinteDefauts_;
    Bilan bilan_;
};

// Writes the last `lignes` steps of the run under way, if any: what a
// crash or a sanitizer report is told with.
void imprimerFinJournal(std::FILE* sortie, std::size_t lignes);

}  // namespace cadraxis::singe
