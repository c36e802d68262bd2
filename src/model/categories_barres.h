// The ten categories of bars on the cutting sheet, in its order: the code
// that names a category in the stock bars file, its heading on the sheets,
// its name in a message, the fields of the fabrication results that give
// its pieces, where its
// list stands among the grouped lists of the cutting list, and what the
// cost calculation needs of it. Every layer reads this table; none writes
// the ten out again. The orders of the documents kept from the spreadsheet
// era follow the table, each written once.
#pragma once

#include "model/resultats.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cadraxis {

inline constexpr int NbCategoriesBarres = 10;

struct CategorieBarres {
    std::string_view code;
    std::string_view titre;
    std::string_view nom;  // the pieces as a message names them
    std::string_view titreVolume;  // heading of its wood volume on the cost sheet
    std::int16_t ResultatLigne::*nombre;    // pieces of a line
    std::int16_t ResultatLigne::*longueur;  // their cutting length, cm
    int rangListe;  // position of its list among the grouped lists (see ResultatsDebit)
    bool fourrure;  // a furring: of the furrings' thickness, not the frames'
    // The line's own width of its pieces, or null when the parameters give
    // it (see sectionCategorie); and the wood volume it adds to.
    std::int16_t LigneFiche::*largeurLigne;
    // The frame rails only: the width of the bottom rails. A line's first
    // `Qu` rails are its heads (largeurLigne), the others its bottoms.
    std::int16_t LigneFiche::*largeurLigneBas;
    double TotauxPrix::*cube;
};
inline constexpr std::array<CategorieBarres, NbCategoriesBarres> CategoriesBarres = {{
    {"MD", "MONTANTS DORM", "montants dormants", "M-D",
     &ResultatLigne::NbMD, &ResultatLigne::DebMD, 0, false, &LigneFiche::LgMD, nullptr, &TotauxPrix::CubeMD},
    {"BAT", "BATTANTS", "battants", "BAT",
     &ResultatLigne::NbBAT, &ResultatLigne::DebBAT, 2, false, &LigneFiche::LgBAT, nullptr, &TotauxPrix::CubeBAT},
    {"EMB", "EMBREVES", "embrevés", "EMB",
     &ResultatLigne::NbEMB, &ResultatLigne::DebEMB, 3, false, &LigneFiche::LgEMB, nullptr, &TotauxPrix::CubeEMB},
    {"TD", "TRAVERSES DORM", "traverses dormantes", "T-D",
     &ResultatLigne::NbTD, &ResultatLigne::DebTD, 1, false, &LigneFiche::LgTDH, &LigneFiche::LgTDB, &TotauxPrix::CubeTD},
    {"PA", "PIECES D'APPUI", "pièces d'appui", "P-A",
     &ResultatLigne::NbPA, &ResultatLigne::DebPA, 4, false, nullptr, nullptr, &TotauxPrix::CubePA},
    {"TO", "TRAVERSES OUV", "traverses ouvrantes", "T-O",
     &ResultatLigne::NbTO, &ResultatLigne::DebTO, 5, false, &LigneFiche::LgTO, nullptr, &TotauxPrix::CubeTO},
    {"PIL", "PILETTES", "pilettes", "PIL",
     &ResultatLigne::NbPIL, &ResultatLigne::DebPIL, 12, false, nullptr, nullptr, &TotauxPrix::CubePIL},
    {"FM", "FOURRURE MONT", "fourrures des montants", "F-M",
     &ResultatLigne::NbFM, &ResultatLigne::DebFM, 6, true, nullptr, nullptr, &TotauxPrix::CubeFM},
    {"FH", "FOURRURE HAUT", "fourrures hautes", "F-H",
     &ResultatLigne::NbFH, &ResultatLigne::DebFH, 7, true, nullptr, nullptr, &TotauxPrix::CubeFH},
    {"FB", "FOURRURE BAS", "fourrures basses", "F-B",
     &ResultatLigne::NbFB, &ResultatLigne::DebFB, 8, true, nullptr, nullptr, &TotauxPrix::CubeFB},
}};

// The section of a bar, mm: width, then finished thickness.
struct SectionBarres {
    std::int16_t largeur = 0;
    std::int16_t epaisseur = 0;

    friend auto operator<=>(const SectionBarres&, const SectionBarres&) = default;
};

// The two blocks of five categories of the cutting sheet.
inline constexpr int CategoriesParBloc = 5;

// Position of a category code in CategoriesBarres.
constexpr std::optional<int> indexCategorieBarres(std::string_view code)
{
    for (int c = 0; c < NbCategoriesBarres; ++c)
        if (CategoriesBarres[c].code == code) return c;
    return std::nullopt;
}

// The orders the spreadsheet-era documents list the categories in, which
// the JSON export keeps (documents read them by position). Each is written
// here once, as codes of the table.
//
// The wood volumes of the cost calculation: the JSON's "Cube…" keys, and
// the order the volumes are summed in (which fixes the last bit of each sum).
inline constexpr std::array<std::string_view, NbCategoriesBarres> OrdreHistoriqueVolumes{
    "MD", "TD", "PIL", "PA", "BAT", "EMB", "TO", "FM", "FH", "FB"};
// The pieces of a fabrication row: its "Nb…" keys, then its "Deb…" keys.
// The French-door panels ("PAN"), no bar category, stand among them: their
// count before the furrings' counts, their width after every length.
inline constexpr std::array<std::string_view, NbCategoriesBarres> OrdreHistoriquePieces{
    "MD", "TD", "BAT", "PIL", "EMB", "PA", "TO", "FM", "FH", "FB"};

// Index in CategoriesBarres of each code of a historical order, checked when
// compiling (a code that names no category stops the build).
template <std::size_t N>
constexpr std::array<int, N> indexHistoriques(const std::array<std::string_view, N>& codes)
{
    std::array<int, N> r{};
    for (std::size_t k = 0; k < N; ++k) r[k] = *indexCategorieBarres(codes[k]);
    return r;
}

}  // namespace cadraxis
