// The grouped lists of the cutting list, made by CalculDebit from the
// fabrication rows, which it leaves as they are. Each list runs over
// positions 0..NbLignes in ascending key; position 0 belongs to no line: it
// starts at 0 and takes part in the sort only.
#pragma once

#include "model/categories_barres.h"
#include "model/fiche.h"

#include <array>
#include <cstdint>

namespace cadraxis {

// One list: a key (a length, a size) and its companion (a count, or for the
// leaf heights the line's overall height) at each position.
struct ListeDebit {
    std::array<std::int16_t, MaxLignes + 1> cle{}, compagnon{};
};

struct ResultatsDebit {
    // Cutting lengths (cm) and piece counts, merged by equal length, in the
    // order of CategoriesBarres.
    std::array<ListeDebit, NbCategoriesBarres> categories{};
    ListeDebit panneaux;       // French-door panels: DebPAN (mm), NbPAN; merged
    ListeDebit cremones;       // Crem, NbCrem; merged
    ListeDebit prolongateurs;  // Prol, NbProl; merged
    ListeDebit hauteurs;       // HtOuvrant, LongMD; sorted, not merged
};

// Positions of the lists that are not a category among the grouped lists
// (CategorieBarres::rangListe gives the others'): the order the JSON export
// writes them in.
inline constexpr int RangListeHauteurs = 9;
inline constexpr int RangListeCremones = 10;
inline constexpr int RangListeProlongateurs = 11;
inline constexpr int RangListePanneaux = 13;
inline constexpr int NbListesDebit = NbCategoriesBarres + 4;

}  // namespace cadraxis
