// What a cutting plan of the stock bars holds: a list of blocks, each the
// pieces of one category (or of a free list) of one section and one wood
// species, with the bars cut (new or offcuts from stock) and their pieces,
// the pieces no bar holds, the length bought and its lower bound. Made by
// CalculPlanCoupe (one sheet or several planned together) or PlanifierListe,
// kept in the shared state for the plan's sheet.
#pragma once

#include "model/categories_barres.h"

#include <cstdint>
#include <optional>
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

// One block of the plan: pieces that may share bars (same category or list,
// same section, same species) and the bars they are cut from.
struct PlanCategorie {
    std::string code;                      // "MD"..., or "LISTE" for a free list
    std::string titre;                     // "MONTANTS DORM"..., or the list's name
    std::optional<SectionBarres> section;  // none for a free list
    std::string essence;                   // the wood species of its sheets; empty for a free list
    std::vector<BarreCoupe> barres;        // offcuts from stock first, then new bars, longest first
    std::vector<int> nonPlacees;           // pieces longer than every bar, mm
    // The label of each piece of each bar (beside barres[i].pieces) and of
    // each piece left out: « L3 » for line 3 of a sheet, « H8.FIC L3 » when
    // several sheets are planned together, a list's own labels.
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
    // The sheets planned together (their file names), empty for one sheet
    // or a free list.
    std::vector<std::string> fiches;
    // The blocks, in the order of the cutting sheet's categories (by
    // species first when several sheets are planned), sections by width.
    std::vector<PlanCategorie> categories;

    friend bool operator==(const PlanCoupe&, const PlanCoupe&) = default;
};

}  // namespace cadraxis
