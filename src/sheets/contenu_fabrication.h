// What the fabrication sheet shows, computed once from the state: the sheet
// draws it and its CSV tables write it, so neither derives a figure of its
// own.
#pragma once

#include "etat/etat.h"
#include "sheets/colonnes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// A section width of the line as entered, shown in bold when it departs from
// the workshop's default. No width where the type has no such piece (no
// bottom rail on a French door, no embrevé without a second leaf); the
// boldness still holds, as the sheet sets it for every column.
struct LargeurSection {
    std::optional<std::int16_t> largeur;
    bool horsDefaut = false;
};

// "<count> DE <length>" of what to make.
struct CompteEntier {
    std::int64_t nombre = 0;
    std::int16_t longueur = 0;
};
struct CompteReel {
    std::int64_t nombre = 0;
    double longueur = 0;
};

// "<count> DE <height> X <width>" of the glazing, corrected by the
// workshop's allowances.
struct VitrageFabrication {
    std::int16_t nombre = 0;
    double hauteur = 0, largeur = 0;
};

// Where each cell of table 2 is placed: shifted right (sheet units) by the
// sizes of the calculation's own counts and lengths, before the sheet's
// copies and corrections.
struct DecalagesFabrication {
    double battant = 0, montantDormant = 0, embreve = 0, traverseOuvrant = 0, pil = 0, vitrage = 0;
};

struct LigneFabrication {
    // Table 1: the line as entered, with the shoulder (arasement) of the
    // rails and the cremone and extension-rod sizes.
    std::string type;  // the line's designation
    std::int16_t qu = 0, haut = 0, larg = 0;
    double arasTO = 0;
    std::int16_t crem = 0, prol = 0, four = 0;
    std::string remarques;
    LargeurSection bat, md, tdh, tdb, to, emb;
    // BAT, M-D, TDH, TDB, T-O, EMB: the sheet's columns.
    std::array<const LargeurSection*, 6> sections() const { return {&bat, &md, &tdh, &tdb, &to, &emb}; }

    // Table 2: what to make; no value where the sheet leaves its cell empty
    // (no battant, no embrevé, no rail, no post).
    std::optional<CompteEntier> battant;
    CompteEntier montantDormant;  // AR - MD
    std::optional<CompteEntier> embreve;
    std::optional<CompteReel> traverseOuvrant;  // AR-TO-FP: the shoulder with its two tenons
    std::optional<std::int16_t> pil;
    VitrageFabrication vitrage;
    DecalagesFabrication decalages;
};

// The headings of table 1 (the line as entered, then its section widths)
// and of table 2 (what to make).
inline constexpr std::array<Colonne, 15> ColonnesTable1{{
    {"TYPE"}, {"QU"}, {"HAUTEUR"}, {"LARGEUR"}, {"AR TO"}, {"CREM"}, {"PROL"}, {"FOUR"}, {"REMARQUES"},
    {"BAT"}, {"M-D"}, {"TDH"}, {"TDB"}, {"T-O"}, {"EMB"},
}};
inline constexpr std::array<Colonne, 10> ColonnesTable2{{
    {"QU"}, {"TYPE"}, {"HAUT"}, {"LARG"}, {"BATTANT", {"NOMBRE", "LONGUEUR"}}, {"AR - MD", {"NOMBRE", "LONGUEUR"}},
    {"EMBREVE", {"NOMBRE", "LONGUEUR"}}, {"AR-TO-FP", {"NOMBRE", "LONGUEUR"}}, {"PIL"},
    {"VITRAGE", {"NOMBRE", "HAUTEUR", "LARGEUR"}},
}};

struct ContenuFabrication {
    std::vector<LigneFabrication> lignes;  // the sheet's lines, in order
};

// From the fiche, the fabrication parameters and the per-line results
// (after CalculFabrication).
ContenuFabrication contenuFabrication(const Etat& etat);

}  // namespace cadraxis
