// Printing on the printer chosen in the print dialog: A4 paper, 300 dots
// per inch, origin at the top-left corner of the printable area.
#pragma once

#include "sheets/surface_dessin.h"

#include <memory>

class QPrinter;

namespace cadraxis {

// A4, 300 dpi, coordinates from the printable area. Call after the print
// dialog, before drawing.
void preparerImprimante(QPrinter& imprimante);

// The surface that prints on `imprimante` (chosen in the print dialog):
// A4, 300 dpi, one sheet unit per twip of paper. It owns the printer until
// it is destroyed; finDocument sends the pages drawn in one job, and a
// surface destroyed before that aborts the job. nullptr when the printer
// cannot be opened.
std::unique_ptr<SurfaceDessin> ouvrirImprimante(std::unique_ptr<QPrinter> imprimante);

}  // namespace cadraxis
