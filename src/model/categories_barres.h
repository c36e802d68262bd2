// The ten categories of bars on the cutting sheet, in its order: the code
// that names a category in the stock bars file, its heading on the sheets,
// the fields of the fabrication results that give its pieces, and where its
// list stands among the grouped lists of the cutting list. Every layer reads
// this table; none writes the ten out again.
#pragma once

#include "model/resultats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cadraxis {

inline constexpr int NbCategoriesBarres = 10;

struct CategorieBarres {
    std::string_view code;
    std::string_view titre;
    std::int16_t ResultatLigne::*nombre;    // pieces of a line
    std::int16_t ResultatLigne::*longueur;  // their cutting length, cm
    int rangListe;  // position of its list among the grouped lists (see ResultatsDebit)
};
inline constexpr std::array<CategorieBarres, NbCategoriesBarres> CategoriesBarres = {{
    {"MD", "MONTANTS DORM", &ResultatLigne::NbMD, &ResultatLigne::DebMD, 0},
    {"BAT", "BATTANTS", &ResultatLigne::NbBAT, &ResultatLigne::DebBAT, 2},
    {"EMB", "EMBREVES", &ResultatLigne::NbEMB, &ResultatLigne::DebEMB, 3},
    {"TD", "TRAVERSES DORM", &ResultatLigne::NbTD, &ResultatLigne::DebTD, 1},
    {"PA", "PIECES D'APPUI", &ResultatLigne::NbPA, &ResultatLigne::DebPA, 4},
    {"TO", "TRAVERSES OUV", &ResultatLigne::NbTO, &ResultatLigne::DebTO, 5},
    {"PIL", "PILETTES", &ResultatLigne::NbPIL, &ResultatLigne::DebPIL, 12},
    {"FM", "FOURRURE MONT", &ResultatLigne::NbFM, &ResultatLigne::DebFM, 6},
    {"FH", "FOURRURE HAUT", &ResultatLigne::NbFH, &ResultatLigne::DebFH, 7},
    {"FB", "FOURRURE BAS", &ResultatLigne::NbFB, &ResultatLigne::DebFB, 8},
}};

// The two blocks of five categories of the cutting sheet.
inline constexpr int CategoriesParBloc = 5;

// Position of a category code in CategoriesBarres.
constexpr std::optional<int> indexCategorieBarres(std::string_view code)
{
    for (int c = 0; c < NbCategoriesBarres; ++c)
        if (CategoriesBarres[c].code == code) return c;
    return std::nullopt;
}

}  // namespace cadraxis
