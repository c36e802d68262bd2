// The cutting plan sheet ("PLAN DE COUPE DES BARRES"): per category, each
// distinct bar pattern with its count, the bar drawn to scale with a box per
// piece, the offcut apart, the pieces no bar holds, then the category's
// totals. It draws what contenuPlanCoupe gives of the plan.
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/sortie.h"

#include <cstdint>
#include <string>

namespace cadraxis {

inline constexpr const char* TitrePlanCoupe = "PLAN DE COUPE DES BARRES";

// Draws every page of the sheet (frame, information block and body) from
// `contenu`; `etat` gives the information block of the frame only.
// `total` is the number of pages (0 while counting them). Returns the
// number of pages drawn.
int dessinerFichePlanCoupe(const Etat& etat, const ContenuPlanCoupe& contenu, const Sortie& sortie, int total);

// Metres with two decimals and the locale's separator ("27,60 m").
std::string texteMetres(std::int64_t millimetres, char separateur);

}  // namespace cadraxis
