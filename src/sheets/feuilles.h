// The four A4 sheets. One drawing routine per sheet draws the whole page
// (frame, title line, information block and body) on any drawing surface:
// the sheet window, the printer or a PDF file.
#pragma once

#include "model/etat.h"
#include "platform/surface_dessin.h"

namespace cadraxis {

enum class Feuille { Fabrication, Debit, Quincaillerie, Prix };

// Where and how a page is drawn.
struct Sortie {
    SurfaceDessin& cible;          // Cible
    int SortieEcran = 1;           // 1: window; anything else: printer or PDF
    double EchelleSortie = 1;      // EchelleY on the screen, 1 on paper: decides font reduction
    char separateurDecimal = ',';  // the user's locale's
};

// Own preparation of the fabrication sheet: the cell texts (TxtArasTO...) of
// rows 1..NbLignes, after CalculFabrication.
void preparerFicheFabrication(Etat& etat, char separateurDecimal);

// Draws the whole page of `feuille` from the values already computed. It
// starts nothing and ends nothing: the caller runs the print dialog before
// and ends the document after. The cost sheet sets etat.paramPrix.Monnaie.
void dessinerFeuille(Feuille feuille, Etat& etat, const Sortie& sortie);

}  // namespace cadraxis
