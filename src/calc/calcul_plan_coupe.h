// The cutting plan: from the grouped cutting list, which stock bars to cut
// each piece from so that the workshop buys the least length of new bars.
// Offcuts kept in stock are used first and cost nothing. For each category
// the plan comes from a linear programme over cutting patterns (column
// generation), rounded and completed by minimum bin slack or first-fit
// decreasing, then improved a few bars at a time by exact search; the
// linear programme also gives a lower bound, and a plan that meets it is
// optimal.
#pragma once

#include "etat/etat.h"
#include "model/plan_coupe.h"
#include "params/param_barres.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cadraxis {

// Pieces of one length (mm) to cut.
struct LotPieces {
    int longueur = 0;
    int nombre = 0;
};

// What one category needs and has: its pieces, the stock lengths it is
// bought in and its offcuts in stock (mm).
struct DonneesCategorie {
    std::vector<LotPieces> pieces;
    std::vector<int> longueursStock;
    std::vector<LotPieces> chutes;
};

// The pieces of each category read from the grouped cutting list (entries
// 1..NbLignes after CalculDebit), lengths turned from cm into mm. Panels are
// not cut from bars and have no category here.
std::array<std::vector<LotPieces>, NbCategoriesBarres> piecesDuDebit(const Etat& etat);

// The plan of one category. `categorie` is its index in CategoriesBarres.
PlanCategorie PlanifierCategorie(int categorie, const DonneesCategorie& d, int traitScie, int affranchissement,
                                 int chuteMini);

// The plan of every category of the grouped cutting list in `etat` (which
// CalculFabrication and CalculDebit have just filled) with the stock of
// `barres`. Reads no file.
PlanCoupe CalculPlanCoupe(const Etat& etat, const ParamBarres& barres);

// The same from the pieces of each category, for callers that have them.
PlanCoupe CalculPlanCoupe(const std::array<std::vector<LotPieces>, NbCategoriesBarres>& pieces,
                          const ParamBarres& barres);

// First-fit decreasing alone on the same input: the plan the optimiser is
// measured against (never worse than it).
PlanCategorie PremierAjustementDecroissant(int categorie, const DonneesCategorie& d, int traitScie,
                                           int affranchissement, int chuteMini);

}  // namespace cadraxis
