// What the cutting sheet shows, computed once from the state: the sheet
// draws it and its CSV tables write it, so neither derives a figure of its
// own.
#pragma once

#include "etat/etat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace cadraxis {

// "<count> de <length>": pieces of one cutting length (cm for a category,
// mm for the French-door panels).
struct PiecesDebit {
    std::int16_t nombre = 0;
    std::int16_t longueur = 0;
};

// A category of a block: its index in CategoriesBarres, its section and the
// sheet's "TOTAL:" (the count of its pieces).
struct CategorieDebit {
    int index = 0;
    SectionBarres section;
    std::int64_t total = 0;
};

// One row of a block: the entries of the same rank of its five categories,
// longest first; a category with no pieces at that rank leaves its cell
// empty.
struct RangeeDebit {
    std::array<std::optional<PiecesDebit>, CategoriesParBloc> pieces;
};

struct BlocDebit {
    std::array<CategorieDebit, CategoriesParBloc> categories;
    std::vector<RangeeDebit> rangees;
};

struct ContenuDebit {
    int lignes = 0;  // the sheet's lines: a long sheet sets its blocks closer
    // The first five categories, then the next five.
    std::array<BlocDebit, NbCategoriesBarres / CategoriesParBloc> blocs;
    std::int16_t largeurPanneaux = 0;  // of the French-door panels, mm
    std::vector<PiecesDebit> panneaux;  // in the order of the grouped list
};

// From the fiche, the fabrication parameters and the grouped lists (after
// CalculDebit).
ContenuDebit contenuDebit(const Etat& etat);

}  // namespace cadraxis
