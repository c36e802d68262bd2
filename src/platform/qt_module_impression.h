// The printing module: the print dialog and the printer's surface
// (qt_impression.*) built as a library of their own, beside the program,
// and loaded the first time the user prints, so that the program does not
// load the toolkit's printing library at every start.
#pragma once

class QString;
class QWidget;

namespace cadraxis {

class SurfaceDessin;

// The module's one entry point: the print dialog, then the surface printing
// on the printer chosen (see choisirEtOuvrirImprimante), owned by the
// caller; nullptr when the dialog is cancelled or the printer cannot be
// opened. `imprimante` is the printer proposed, then the one chosen.
using ChoisirImprimante = SurfaceDessin* (*)(QWidget* parent, QString* imprimante);

// Its name for chargerModule (qt_module.h), and the name of its entry point.
inline constexpr const char* NomModuleImpression = "cadraxis-impression";
inline constexpr const char* EntreeModuleImpression = "cadraxis_choisir_imprimante";

}  // namespace cadraxis
