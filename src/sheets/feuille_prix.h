// The cost sheet ("FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES"): the
// wood parameters and volumes, and the cost of one opening of each line.
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_prix.h"
#include "sheets/sortie.h"

namespace cadraxis {

// Draws every page of the sheet (frame, information block and body) from
// `contenu`; `etat` gives the information block of the frame only.
// `total` is the number of pages (0 while counting them). Returns the
// number of pages drawn.
int dessinerFichePrix(const Etat& etat, const ContenuPrix& contenu, const Sortie& sortie, int total);

}  // namespace cadraxis
