// Export of the sheets to a PDF file: the same pages as on the printer,
// drawn by the same code at 300 dots per inch.
#pragma once

#include "model/etat.h"
#include "model/resultat.h"
#include "sheets/feuilles.h"

#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// Writes the four sheets (fabrication, cutting, hardware, cost, in that
// order, each on as many A4 pages as it needs) or only `seule` to the PDF
// file `chemin` (UTF-8). Each sheet is drawn right after its preparation
// (preparerFeuille), as its window does at load. Printer scale: no font
// reduction.
// The file is written beside its final name and renamed when complete, so
// a failure leaves any previous file as it was. A failed calculation writes
// nothing and returns its error. Needs a QGuiApplication (for the fonts).
Statut exporterPdf(Etat& etat, const std::string& chemin, std::optional<Feuille> seule, char separateur);

// The same with the given sheets in order (none is allowed; the cutting
// plan, Feuille::PlanCoupe, is one of them).
Statut exporterPdf(Etat& etat, const std::string& chemin, const std::vector<Feuille>& feuilles, char separateur);

}  // namespace cadraxis
