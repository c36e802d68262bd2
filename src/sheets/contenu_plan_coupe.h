// What the cutting plan sheet shows, computed once from a plan: per
// block (category or list, section, species) its rows of identical bars, the pieces no bar holds with their
// counts, and its totals. The sheet draws it, and its CSV tables and the
// JSON export write it, so none of them derives a figure of its own.
#pragma once

#include "model/plan_coupe.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// Identical bars side by side in the plan (same length, origin, pieces and
// labels), one row of the sheet.
struct RangeePlan {
    int nombre = 0;
    const BarreCoupe* barre = nullptr;  // the first of them, in the plan
    std::vector<std::string> reperes;   // the label of each piece, beside barre->pieces (a list's plan)
    bool chuteReutilisable = false;     // the offcut is kept (at least the shortest reusable offcut)
};

// Pieces of one length that no bar holds.
struct LotNonPlace {
    int longueur = 0;  // mm
    int nombre = 0;
    std::vector<std::string> reperes;  // their labels, when the plan has any
};

struct CategoriePlan {
    const PlanCategorie* plan = nullptr;
    std::string code, titre;
    std::optional<SectionBarres> section;  // a category of the cutting sheet's: its section
    std::string essence;                   // the species of its sheets; empty for a free list
    bool reperes = false;                  // some piece carries a label
    std::vector<RangeePlan> rangees;
    std::vector<LotNonPlace> nonPlacees;  // longest first
    int piecesNonPlacees = 0;
    std::map<int, int, std::greater<>> achats;  // stock length (mm) -> new bars, longest first
    std::int64_t achete = 0;  // mm of new bars
    std::int64_t coupe = 0;   // mm of bars cut, offcuts from stock included
    std::int64_t pieces = 0;  // mm of pieces placed
    double perte = 0;         // share of the bars cut left over, %
    std::int64_t borne = 0;
    bool optimal = false;  // the purchase meets its bound; says nothing of pieces left out

    // Nothing to cut and nothing left out: the sheet shows no block for it.
    bool vide() const { return rangees.empty() && nonPlacees.empty(); }
};

struct ContenuPlanCoupe {
    int traitScie = 0, affranchissement = 0, chuteMini = 0;
    std::vector<std::string> fiches;  // the sheets planned together, if several
    // Every block of the plan, in the plan's order.
    std::vector<CategoriePlan> categories;
};

// From the plan (which must outlive the content: the rows point into it).
ContenuPlanCoupe contenuPlanCoupe(const PlanCoupe& plan);

}  // namespace cadraxis
