// The printing module's entry point (see qt_module_impression.h): built
// into a library of its own with qt_impression.cpp and the toolkit's
// printing library.
#include "platform/qt_impression.h"
#include "platform/qt_module_impression.h"

#include <QString>

extern "C" Q_DECL_EXPORT cadraxis::SurfaceDessin* cadraxis_choisir_imprimante(QWidget* parent, QString* imprimante)
{
    // Checked against the type the program calls it through.
    [[maybe_unused]] constexpr cadraxis::ChoisirImprimante verifie = &cadraxis_choisir_imprimante;
    return cadraxis::choisirEtOuvrirImprimante(parent, *imprimante).release();
}
