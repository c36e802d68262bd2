// The hardware sheet ("FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES"): the
// hinges per leaf height, the water-drip cuts and glazing beads of each
// line, the grouped cremones and extension rods.
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_quincaillerie.h"
#include "sheets/sortie.h"

namespace cadraxis {

// Draws every page of the sheet (frame, information block and body) from
// `contenu`; `etat` gives the information block of the frame only.
// `total` is the number of pages (0 while counting them). Returns the
// number of pages drawn.
int dessinerFicheQuincaillerie(const Etat& etat, const ContenuQuincaillerie& contenu, const Sortie& sortie, int total);

}  // namespace cadraxis
