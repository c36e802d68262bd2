// The printing module: the print dialog and the printer's surface
// (qt_impression.*) built as a library of their own, beside the program,
// and loaded the first time the user prints, so that the program does not
// load the toolkit's printing library at every start.
#pragma once

class QLibrary;
class QString;
class QWidget;

namespace cadraxis {

class SurfaceDessin;

// The module's one entry point: the print dialog, then the surface printing
// on the printer chosen (see choisirEtOuvrirImprimante), owned by the
// caller; nullptr when the dialog is cancelled or the printer cannot be
// opened. `imprimante` is the printer proposed, then the one chosen.
using ChoisirImprimante = SurfaceDessin* (*)(QWidget* parent, QString* imprimante);

// Its file name without prefix or suffix ("libcadraxis-impression.so" on
// this system), and the name of its entry point.
inline constexpr const char* NomModuleImpression = "cadraxis-impression";
inline constexpr const char* EntreeModuleImpression = "cadraxis_choisir_imprimante";

// Loads the module from `dossier` (the program's directory) into `module`
// (kept loaded for the rest of the run) and gives its entry point; nullptr
// when the module is missing there or is not one, `module` then holding the
// reason.
ChoisirImprimante chargerModuleImpression(QLibrary& module, const QString& dossier);

}  // namespace cadraxis
