// Printing a sheet on the printer chosen in the print dialog: A4 paper,
// 300 dots per inch, as many pages as the sheet has, origin at the top-left corner of the
// printable area.
#pragma once

#include "model/etat.h"
#include "model/resultat.h"
#include "sheets/feuilles.h"

class QPrinter;

namespace cadraxis {

// A4, 300 dpi, coordinates from the printable area. Call after the print
// dialog, before drawing.
void preparerImprimante(QPrinter& imprimante);

// Prepares the printer, draws every page of the sheet from the values
// already prepared (SortieEcran 0, EchelleSortie 1: no font reduction) and
// ends the document, which sends the pages in one job. Fails, with a French
// message, when the printer cannot be opened.
Statut imprimerFeuille(QPrinter& imprimante, Feuille feuille, const Etat& etat, char separateur);

}  // namespace cadraxis
