// The open commands of the home window: open a sheet (or the demonstration
// sheet) and open a sheet for modification.
#pragma once

#include "ui/navigation.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cadraxis {

inline constexpr const char* TitreOuvrirFiche = "Ouvrir une fiche de débit";
inline constexpr const char* TitreOuvrirModification = "Ouvrir fichier";
inline constexpr const char* MessageFicheInvalide = "Format de fiche non valide !";
inline constexpr const char* TitreFicheInvalide = "ERREUR OUVERTURE FICHE !";

// Why the sheet file `chemin` cannot be read, naming it (« Le fichier « … »
// est introuvable. », « … ne peut pas être lu : accès refusé. »), or nothing
// when it opens. What it holds is the reader's to judge.
std::optional<std::string> fichierIllisible(const std::filesystem::path& chemin);

// Reads a sheet chosen in the open dialog (or the demonstration sheet while
// the state's ouvrirDemo is set) and shows the fabrication sheet. Unsaved changes are
// asked about first. A cancelled dialog changes nothing and says nothing; a
// bad file shows the "Format de fiche non valide !" box and leaves the sheet
// in memory as it was.
void ouvrirFiche(Navigation& navigation);

// Sets ouvrirDemo, then as ouvrirFiche.
void ouvrirFicheDemo(Navigation& navigation);

// As ouvrirFiche, with the file given instead of chosen (the command line,
// a file handed over by a later start): always that file, whatever the
// demonstration flag holds.
void ouvrirFicheDonnee(Navigation& navigation, const std::filesystem::path& chemin);

// As ouvrirFiche, always with the dialog, then shows the entry window.
void ouvrirFichePourModification(Navigation& navigation);

// The sheet in memory was reset or replaced: the windows built from the
// previous one (the entry grid, the sheet pages) are closed, so that showing
// them again builds them from the sheet now in memory.
void fermerFenetresDeLaFiche(Navigation& navigation);

}  // namespace cadraxis
