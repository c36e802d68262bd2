// The tables of each sheet as a CSV file for a spreadsheet, built from the
// values the sheet draws. Every file is one list of records whose first
// field names the table it belongs to; each table starts with its header
// record (first field "TABLEAU", then the column names as the sheet writes
// them). Every file begins with the table "INFORMATIONS" (the information
// block at the foot of the sheets); then:
//   fabrication.csv   "TABLEAU 1" (the lines as entered, with their section
//                     widths) and "TABLEAU 2" (what to make);
//   debit.csv         "DEBIT" (one record per category and length, longest
//                     first, then the French-door panels in mm) and "TOTAUX";
//   quincaillerie.csv "FICHES ANUBA", "JETS D'EAU ET PARCLOSES",
//                     "CREMONES ET PROLONGS";
//   prix.csv          "PARAMETRES", "VOLUMES" (m³) and "PRIX";
//   coupe.csv         the cutting plan of the stock bars: "PARAMETRES" (kerf,
//                     trim, shortest reusable offcut), "BARRES" (one record
//                     per row of the sheet: identical bars, their count,
//                     length, origin, offcut and pieces in cutting order),
//                     "PIECES NON PLACEES", "BARRES A ACHETER" (count per
//                     stock length) and "TOTAUX" (metres bought, of pieces,
//                     waste %, the bound and the gap to it, optimal or not).
// A text such as "2 DE 1450" on the sheet becomes two numeric columns (count
// and length); a cell the sheet leaves empty stays empty.
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"
#include "sheets/csv.h"
#include "sheets/feuilles.h"

#include <string>

namespace cadraxis {

// "fabrication.csv", "debit.csv", "quincaillerie.csv", "prix.csv" or
// "coupe.csv".
std::string nomFichierCsv(Feuille feuille);

// The CSV text of `feuille` from the values already computed for it (as its
// window holds them after its load; for the cutting plan, Etat::planCoupe).
// Fails only on a value the sheet itself could not draw.
Resultat<std::string> tableauxCsv(Feuille feuille, const Etat& etat, FormatCsv format);

// Runs the calculations the sheet's window runs at load, then builds its CSV
// text; a failed calculation gives its message.
Resultat<std::string> calculerTableauxCsv(Feuille feuille, Etat& etat, FormatCsv format);

}  // namespace cadraxis
