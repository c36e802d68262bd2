// The four sheets and the cutting plan. One drawing routine per sheet draws the whole sheet
// (frame, title line, information block and body, on as many A4 pages as
// its rows need) on any drawing surface: the sheet window, the printer or a
// PDF file.
#pragma once

#include "etat/etat.h"
#include "sheets/sortie.h"

namespace cadraxis {

// Draws every page of `feuille` from the values already prepared (see
// preparerFeuille), asking the surface for a new page between two pages.
// It starts nothing and ends nothing: the caller runs the print dialog
// before and ends the document after. Returns the number of pages.
int dessinerFeuille(Feuille feuille, const Etat& etat, const Sortie& sortie);

// Draws only page `page` (from 1) of `feuille`, as dessinerFeuille draws it
// (a window shows one page at a time); a page beyond the last draws
// nothing. Returns the sheet's number of pages.
int dessinerPage(Feuille feuille, const Etat& etat, const Sortie& sortie, int page);

// The number of A4 pages `feuille` takes (at least 1), its texts measured
// by `mesure` (the surface it is to be drawn on; estimated without one).
int nombrePages(Feuille feuille, const Etat& etat, SurfaceDessin* mesure = nullptr);

}  // namespace cadraxis
