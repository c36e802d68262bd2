// The cutting plan sheet ("PLAN DE COUPE DES BARRES"): per category, each
// distinct bar pattern with its count, the bar drawn to scale with a box per
// piece, the offcut apart, then the category's totals.
#pragma once

#include "calc/calcul_plan_coupe.h"
#include "etat/etat.h"
#include "sheets/feuilles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cadraxis {

inline constexpr const char* TitrePlanCoupe = "PLAN DE COUPE DES BARRES";

// Draws every page of the plan (frame, information block and body) with the
// frame and pages of the other sheets; `total` is the number of pages (0
// while counting them). Returns the number of pages drawn.
int dessinerFichePlanCoupe(const Etat& etat, const PlanCoupe& plan, const Sortie& sortie, int total);

// The number of pages the plan takes (at least 1).
int nombrePagesPlanCoupe(const Etat& etat, const PlanCoupe& plan);

// Identical bars side by side in the plan, gathered into one row of the
// sheet (and of its CSV table).
struct MotifBarres {
    const BarreCoupe* barre;
    int nombre;
};
std::vector<MotifBarres> motifsBarres(const PlanCategorie& cat);

// The totals row of a category.
struct TotauxPlanCategorie {
    std::map<int, int, std::greater<>> achats;  // stock length (mm) -> new bars, longest first
    std::int64_t coupe = 0;                     // mm of bars cut, offcuts from stock included
    std::int64_t pieces = 0;                    // mm of pieces
    double perte = 0;                           // share of the bars cut left over, %
};
TotauxPlanCategorie totauxPlanCategorie(const PlanCategorie& cat);

// Metres with two decimals and the locale's separator ("27,60 m").
std::string texteMetres(std::int64_t millimetres, char separateur);

}  // namespace cadraxis
