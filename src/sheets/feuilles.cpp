// One entry point for the four sheets: the window, the printer and the PDF
// export all draw a page through it.
#include "sheets/feuilles.h"

#include "sheets/cadre.h"

namespace cadraxis {

void dessinerFeuille(Feuille feuille, Etat& etat, const Sortie& sortie)
{
    switch (feuille) {
    case Feuille::Fabrication: dessinerFicheFabrication(etat, sortie); break;
    case Feuille::Debit: dessinerFicheDebit(etat, sortie); break;
    case Feuille::Quincaillerie: dessinerFicheQuincaillerie(etat, sortie); break;
    case Feuille::Prix: dessinerFichePrix(etat, sortie); break;
    }
}

}  // namespace cadraxis
