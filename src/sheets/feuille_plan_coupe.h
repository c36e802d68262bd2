// The cutting plan sheet ("PLAN DE COUPE DES BARRES"): per category, each
// distinct bar pattern with its count, the bar drawn to scale with a box per
// piece, the offcut apart, the pieces no bar holds, then the category's
// totals. It draws what contenuPlanCoupe gives of the plan.
#pragma once

#include "calc/calcul_plan_coupe.h"
#include "sheets/contenu_plan_coupe.h"
#include "etat/etat.h"
#include "sheets/feuilles.h"

#include <cstdint>
#include <string>

namespace cadraxis {

inline constexpr const char* TitrePlanCoupe = "PLAN DE COUPE DES BARRES";

// Draws every page of the plan (frame, information block and body) with the
// frame and pages of the other sheets; `total` is the number of pages (0
// while counting them). Returns the number of pages drawn.
int dessinerFichePlanCoupe(const Etat& etat, const PlanCoupe& plan, const Sortie& sortie, int total);

// The number of pages the plan takes (at least 1).
int nombrePagesPlanCoupe(const Etat& etat, const PlanCoupe& plan);

// Metres with two decimals and the locale's separator ("27,60 m").
std::string texteMetres(std::int64_t millimetres, char separateur);

}  // namespace cadraxis
