#include "platform/qt_impression.h"

#include "platform/qt_surface.h"

#include <QPageSize>
#include <QPrinter>

namespace cadraxis {

void preparerImprimante(QPrinter& imprimante)
{
    imprimante.setResolution(300);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setFullPage(false);
}

Statut imprimerFeuille(QPrinter& imprimante, Feuille feuille, const Etat& etat, char separateur)
{
    preparerImprimante(imprimante);
    SurfaceQt surface(imprimante);
    if (!surface.actif()) return Erreur{"Impossible d'imprimer sur l'imprimante choisie."};
    dessinerFeuille(feuille, etat, Sortie{surface, 0, 1, separateur});
    surface.finDocument();
    return {};
}

}  // namespace cadraxis
