// What every sheet drawing is given: which sheet, and the output its pages
// go to. The lowest header of the sheets: the drawings, the pagination and
// the entry points all read it.
#pragma once

#include "sheets/surface_dessin.h"

namespace cadraxis {

// PlanCoupe: the cutting plan of the stock bars, drawn from Etat::planCoupe.
enum class Feuille { Fabrication, Debit, Quincaillerie, Prix, PlanCoupe };

// What the pages are drawn for: the sheet window, or paper (a printer or a
// PDF file).
enum class Support { Fenetre, Papier };

// Where and how a page is drawn.
struct Sortie {
    SurfaceDessin& cible;          // Cible
    Support support = Support::Fenetre;  // SortieEcran
    double EchelleSortie = 1;      // EchelleY on the screen, 1 on paper: decides font reduction
    char separateurDecimal = ',';  // the user's locale's
};

}  // namespace cadraxis
