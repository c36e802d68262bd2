// Where the user's own files live, and how that folder is made ready at each
// start. The user's folder holds `Config/` (the three parameter files) and
// `Fiches/` (the sheets); the shipped defaults live apart from it, in the
// install's `share/cadraxis` (or the build tree's), and are only ever read.
#pragma once

#include "model/resultat.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// The environment variable naming the user's folder.
inline constexpr const char* VariableDossier = "CADRAXIS_DOSSIER";

// The user's folder: the command line's option wins over the variable
// (empty when unset), which wins over the default.
std::filesystem::path choisirDossierUtilisateur(const std::optional<std::filesystem::path>& option,
                                                const std::string& variable, const std::filesystem::path& defaut);

// The folders of a run: the user's (`cadraxis` under `donnees`, the system's
// place for a user's data, unless the option or the variable names
// another), the shipped defaults, and the folder of the executable, where an
// older version kept its files.
struct DossiersProgramme {
    std::filesystem::path utilisateur;
    std::filesystem::path defauts;
    std::filesystem::path ancienneDisposition;
};
DossiersProgramme dossiersDuProgramme(const std::optional<std::filesystem::path>& option,
                                      const std::filesystem::path& donnees,
                                      const std::filesystem::path& repertoireExecutable);

// The shipped defaults of a program whose executable is in `repertoireExecutable`:
// `../share/cadraxis`, in the install as in the build tree.
std::filesystem::path dossierDefautsPour(const std::filesystem::path& repertoireExecutable);

// The names of the parameter files that are shipped with defaults.
const std::vector<std::string>& fichiersParametresLivres();

struct PreparationDossier {
    // The older layout (Config/ and Fiches/ beside the program) was copied in.
    bool ancienneDispositionCopiee = false;
    // The parameter files copied in from the defaults, by name.
    std::vector<std::string> defautsCopies;
};

// Makes the user's folder ready, in this order:
//  1. creates it with `Config/` and `Fiches/` when missing;
//  2. when it held nothing before, copies in (never moves) the `Config/` and
//     `Fiches/` of the older layout found in `ancienneDisposition`, if any;
//  3. copies in from `defauts` each shipped parameter file still missing.
// An existing file is never replaced, and each copy is written whole or not
// at all. The error names the folder or file and the reason.
Resultat<PreparationDossier> preparerDossierUtilisateur(const std::filesystem::path& dossier,
                                                        const std::filesystem::path& defauts,
                                                        const std::filesystem::path& ancienneDisposition);

}  // namespace cadraxis
