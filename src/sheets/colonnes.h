// The column headings of the sheets' tables, written once for the drawing
// and for the CSV: the drawing writes each heading; the CSV gives a column
// one field, or one field per value when its cell holds several ("BATTANT"
// gives "BATTANT NOMBRE" and "BATTANT LONGUEUR").
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

struct Colonne {
    std::string_view titre;
    std::array<std::string_view, 3> valeurs{};  // none: the heading alone is the field

    std::string texte() const { return std::string(titre); }
};

// The CSV fields of `colonnes`, in order.
template <std::size_t N>
std::vector<std::string> champsCsv(const std::array<Colonne, N>& colonnes)
{
    std::vector<std::string> champs;
    for (const Colonne& c : colonnes) {
        if (c.valeurs[0].empty()) champs.push_back(c.texte());
        for (std::string_view v : c.valeurs)
            if (!v.empty()) champs.push_back(c.texte() + " " + std::string(v));
    }
    return champs;
}

}  // namespace cadraxis
