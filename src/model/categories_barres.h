// The ten categories of bars on the cutting sheet, in its order: the code
// that names a category in the stock bars file and its heading on the
// sheets. The bars file, the cutting plan and its sheet share this table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cadraxis {

inline constexpr int NbCategoriesBarres = 10;

struct CategorieBarres {
    std::string_view code;
    std::string_view titre;
};
inline constexpr std::array<CategorieBarres, NbCategoriesBarres> CategoriesBarres = {{
    {"MD", "MONTANTS DORM"},  {"BAT", "BATTANTS"},      {"EMB", "EMBREVES"},       {"TD", "TRAVERSES DORM"},
    {"PA", "PIECES D'APPUI"}, {"TO", "TRAVERSES OUV"},  {"PIL", "PILETTES"},       {"FM", "FOURRURE MONT"},
    {"FH", "FOURRURE HAUT"},  {"FB", "FOURRURE BAS"},
}};

// Position of a category code in CategoriesBarres.
constexpr std::optional<int> indexCategorieBarres(std::string_view code)
{
    for (int c = 0; c < NbCategoriesBarres; ++c)
        if (CategoriesBarres[c].code == code) return c;
    return std::nullopt;
}

}  // namespace cadraxis
