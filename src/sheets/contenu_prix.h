// What the cost sheet shows, computed once from the state: the sheet draws
// it and its CSV tables write it, so neither derives a figure of its own.
#pragma once

#include "etat/etat.h"
#include "sheets/colonnes.h"
#include "model/categories_barres.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

// The wood volumes of the pieces, the categories in the sheet's order then
// the French-door panels, and their headings.
inline constexpr std::array<std::string_view, NbCategoriesBarres + 1> LibellesVolumes = [] {
    std::array<std::string_view, NbCategoriesBarres + 1> r{};
    for (int c = 0; c < NbCategoriesBarres; ++c) r[c] = CategoriesBarres[c].titreVolume;
    r[NbCategoriesBarres] = "PAN-PF";
    return r;
}();

// The cost of one opening of a line.
struct LignePrix {
    std::string type;  // the line's designation
    std::int16_t haut = 0, larg = 0;
    // BOIS, VITRE, QUINC, JOINTS, TOT M-P, FABR, VENTE, PV FOUR, PV STAD
    std::array<Montant, 9> montants;
};

// The headings of the price rows.
inline constexpr std::array<Colonne, 11> ColonnesPrix{{
    {"TYPE"}, {"DIM", {"HAUT", "LARG"}}, {"BOIS"}, {"VITRE"}, {"QUINC"}, {"JOINTS"}, {"TOT M-P"}, {"FABR"}, {"VENTE"},
    {"PV FOUR"}, {"PV STAD"},
}};

// Everything below the species and its price, shown only when the sheet has
// lines.
struct DetailPrix {
    std::optional<double> perte;  // % of the price; none for a price of 0
    double marge = 0;
    std::string monnaie;
    std::array<double, LibellesVolumes.size()> volumes{};  // m³
    double cubeTotal = 0;
    std::array<double, 3> cubes{};  // of each of ContenuPrix::epaisseurs
    std::vector<LignePrix> lignes;
};

struct ContenuPrix {
    std::string essence;
    double prixBois = 0;  // per m³
    // The wood thicknesses (mm): frames and leaves, French-door panels,
    // furring strips.
    std::array<std::int16_t, 3> epaisseurs{};
    std::optional<DetailPrix> detail;
};

// From the fiche, the parameters, the per-line costs and the totals (after
// CalculPrix).
ContenuPrix contenuPrix(const Etat& etat);

}  // namespace cadraxis
