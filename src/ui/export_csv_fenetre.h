// "Fichier › Exporter en CSV…" of the sheet windows: the sheet's tables, as
// the window computed them at its load, written to a CSV file the user
// chooses.
#pragma once

#include "etat/etat.h"
#include "platform/dialogues.h"
#include "sheets/feuilles.h"

namespace cadraxis {

inline constexpr const char* TitreExportCsv = "Exporter en CSV";
// "*.csv" first: the save dialog gives a name typed without extension
// ".csv", and asks before replacing a file.
inline constexpr const char* FiltreCsv = "Fichier CSV (*.csv)|*.csv| Tous (*.*)|*.*|";
inline constexpr const char* TitreErreurExportCsv = "ERREUR EXPORT CSV !";

// Save dialog, then the file written atomically. The French spreadsheet
// format (";", decimal comma) when the user's decimal separator is a comma,
// else "," and a decimal point. Cancelling writes nothing and says nothing;
// a file that cannot be written is reported.
void exporterCsvFenetre(Feuille feuille, const Etat& etat, Dialogues& dialogues, char separateurDecimal);

}  // namespace cadraxis
