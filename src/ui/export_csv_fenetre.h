// "Fichier › Exporter en CSV…" of the sheet windows: the sheet's tables, as
// the window computed them at its load, written to a CSV file the user
// chooses.
#pragma once

#include "model/etat.h"
#include "platform/dialogues.h"
#include "sheets/feuilles.h"

#include <string>

namespace cadraxis {

inline constexpr const char* TitreExportCsv = "Exporter en CSV";

// The chosen name with ".csv" added when it does not end so (any case).
std::string avecExtensionCsv(const std::string& chemin);

// Save dialog (".csv" added when missing, a question before replacing a
// file), then the file written atomically. The French spreadsheet format
// (";", decimal comma) when the user's decimal separator is a comma, else
// "," and a decimal point. Cancelling writes nothing and says nothing; a
// file that cannot be written is reported.
void exporterCsvFenetre(Feuille feuille, const Etat& etat, Dialogues& dialogues, char separateurDecimal);

}  // namespace cadraxis
