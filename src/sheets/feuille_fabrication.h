// The fabrication sheet ("FICHE DE FABRICATION DES FENETRES ISOLANTES"):
// table 1 repeats each line as entered, table 2 says what to make.
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_fabrication.h"
#include "sheets/sortie.h"

namespace cadraxis {

// Draws every page of the sheet (frame, information block and body) from
// `contenu`; `etat` gives the information block of the frame only.
// `total` is the number of pages (0 while counting them). Returns the
// number of pages drawn.
int dessinerFicheFabrication(const Etat& etat, const ContenuFabrication& contenu, const Sortie& sortie, int total);

}  // namespace cadraxis
