// What a cutting plan of the stock bars holds: per category, the bars cut
// (new or offcuts from stock) with their pieces, the pieces no bar holds, the
// length bought and its lower bound. Made by CalculPlanCoupe, kept in the
// shared state for the plan's sheet.
#pragma once

#include "model/categories_barres.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cadraxis {

// One bar of the plan: a new bar bought in a stock length, or an offcut
// taken from stock.
struct BarreCoupe {
    int longueur = 0;         // mm
    bool stock = false;       // true for an offcut taken from stock
    std::vector<int> pieces;  // mm, in cutting order (longest first)
    int chute = 0;            // what is left after the last cut, mm

    friend bool operator==(const BarreCoupe&, const BarreCoupe&) = default;
};

// Whether an offcut is kept in stock (and shown as reusable): any offcut of
// at least the shortest length kept, that length included.
constexpr bool chuteGardee(int chute, int chuteMini) { return chute > 0 && chute >= chuteMini; }

struct PlanCategorie {
    std::string code;                   // "MD"...
    std::string titre;                  // "MONTANTS DORM"...
    std::vector<BarreCoupe> barres;     // offcuts from stock first, then new bars, longest first
    std::vector<int> nonPlacees;        // pieces longer than every bar, mm
    // The plan of a free list: the label of each piece of each bar (beside
    // barres[i].pieces) and of each piece left out; empty otherwise.
    std::vector<std::vector<std::string>> reperes;
    std::vector<std::string> reperesNonPlacees;
    std::vector<std::string> messages;  // one per length left out
    std::int64_t longueurAchetee = 0;   // mm of new bars
    std::int64_t borne = 0;             // no plan buys less (mm of new bars)
    bool optimal = false;               // longueurAchetee == borne

    friend bool operator==(const PlanCategorie&, const PlanCategorie&) = default;
};

struct PlanCoupe {
    int TraitScie = 0, Affranchissement = 0, ChuteMini = 0;
    std::array<PlanCategorie, NbCategoriesBarres> categories;

    friend bool operator==(const PlanCoupe&, const PlanCoupe&) = default;
};

}  // namespace cadraxis
