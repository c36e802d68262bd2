// The fabrication calculation: from the sheet and the parameters, one row of
// results per line (dimensions, pieces and cutting lengths, glazing,
// hardware), and the sheet totals NbOuvertures and NbVantaux.
#pragma once

#include "model/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// Message box shown by the windows when a calculation fails, whatever the
// cause (parameter file missing or bad, 16-bit overflow).
inline constexpr const char* MessageErreurCalcul = "Fichiers paramètres configuration non valide !";
inline constexpr const char* TitreErreurCalcul = "ERREUR CONFIGURATIONS FABRICATIONS OU PRIX !";

// Re-reads both parameter files of etat.repertoireApplication's Config, then
// fills rows 1..NbLignes of etat.resultats and the totals. Does nothing at
// all when NbLignes is 0. On failure nothing is rolled back: rows completed
// keep their new values, later rows their previous ones; the error carries
// MessageErreurCalcul.
Statut CalculFabrication(Etat& etat);

// The same calculation from etat.paramFab and etat.paramPrix as they are in
// memory, without reading the files (CalculFabrication once it has read
// them). Lets the time of the calculation be measured apart from the reads.
Statut CalculFabricationParametresLus(Etat& etat);

}  // namespace cadraxis
