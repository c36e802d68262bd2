// Printing on the printer chosen in the print dialog: A4 paper, 300 dots
// per inch, origin at the top-left corner of the printable area.
//
// This part alone needs the toolkit's printing library, whose loading and
// linking take about a millisecond: the program does not link it, it loads
// it with the printing module the first time the user prints
// (qt_module_impression.h). Tests link it directly.
#pragma once

#include "sheets/surface_dessin.h"

#include <memory>

class QPrinter;
class QString;
class QWidget;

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

// The print dialog, modal to `parent`, proposing `imprimante` (the printer
// chosen last, or the system's default when empty) and printing to a file
// allowed; then the surface printing on the printer chosen, whose name is
// left in `imprimante`. nullptr when the dialog is cancelled or the printer
// cannot be opened.
std::unique_ptr<SurfaceDessin> choisirEtOuvrirImprimante(QWidget* parent, QString& imprimante);

}  // namespace cadraxis
