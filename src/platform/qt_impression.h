// Printing on the printer chosen in the print dialog: 300 dots per inch, on
// A4 from the top-left corner of the printable area for the sheets, or on
// the labels' own paper from its corner.
#pragma once

#include "sheets/surface_dessin.h"

#include <memory>

class QPrinter;

namespace cadraxis {

// 300 dpi and `papier`'s size; coordinates from the printable area on A4
// with a margin, from the paper's corner on paper with none. Call before
// the print dialog and again after it, before drawing.
void preparerImprimante(QPrinter& imprimante, const Papier& papier = PapierFeuilles);

// The surface that prints on `imprimante` (chosen in the print dialog):
// `papier`, 300 dpi, one sheet unit per twip of paper. It owns the printer until
// it is destroyed; finDocument sends the pages drawn in one job, and a
// surface destroyed before that aborts the job. nullptr when the printer
// cannot be opened.
std::unique_ptr<SurfaceDessin> ouvrirImprimante(std::unique_ptr<QPrinter> imprimante,
                                                const Papier& papier = PapierFeuilles);

}  // namespace cadraxis
