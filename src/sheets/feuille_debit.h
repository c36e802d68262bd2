// The cutting sheet ("FICHE DE DEBIT DES FENETRES ISOLANTES"): the pieces of
// each category grouped by length, the totals, the French-door panels.
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_debit.h"
#include "sheets/sortie.h"

namespace cadraxis {

// Draws every page of the sheet (frame, information block and body) from
// `contenu`; `etat` gives the information block of the frame only.
// `total` is the number of pages (0 while counting them). Returns the
// number of pages drawn.
int dessinerFicheDebit(const Etat& etat, const ContenuDebit& contenu, const Sortie& sortie, int total);

}  // namespace cadraxis
