// What the hardware sheet shows, computed once from the state: the sheet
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

// One hinge row: a distinct positive leaf height.
struct RangeeFiches {
    std::int16_t hauteur = 0;  // the line's overall height
    std::int16_t battant = 0;  // the leaf height
    std::array<std::int16_t, 4> fiches{};  // FICHE 2 to FICHE 5
};

// One line's water-drip cuts (jets d'eau) and glazing beads (parcloses).
struct LigneQuincaillerie {
    std::string type;  // the line's designation
    std::int16_t haut = 0, larg = 0, qu = 0;
    // Cuts (mm): none for a fixed light, the cremone side only for a
    // one-leaf type.
    std::optional<double> coupeCremone, coupeEmbreve, coupeScie;
    // Each cut is placed by the size of the uncorrected shoulder it comes
    // from: this far to the right of its column (sheet units).
    double decaleCremone = 0, decaleEmbreve = 0, decaleScie = 0;
    std::int64_t nbMontParc = 0;  // vertical beads
    double montParc = 0;          // their length, 110 mm longer than the glass
    std::int16_t nbTravParc = 0;  // horizontal beads
    double travParc = 0;
};

struct GroupeQuincaillerie {
    std::int16_t nombre = 0;
    std::int16_t taille = 0;
};

// One row of the grouped list, largest size first: a cremone or extension
// rod is shown when it has both a count and a size. A row with a count
// keeps its place on the sheet even when it shows nothing.
struct RangeeGroupes {
    std::optional<GroupeQuincaillerie> cremone, prolongateur;
};

// The headings of the hinge rows, of the line rows and of the grouped list.
inline constexpr std::array<Colonne, 6> ColonnesFiches{{
    {"HAUTEUR"}, {"BATTANT"}, {"FICHE 2"}, {"FICHE 3"}, {"FICHE 4"}, {"FICHE 5"},
}};
inline constexpr std::array<Colonne, 9> ColonnesJetsDEau{{
    {"TYPE"}, {"HAUT"}, {"LARG"}, {"QU"}, {"CREM"}, {"EMBE"}, {"SCIE"}, {"MONT PARC", {"NOMBRE", "LONGUEUR"}},
    {"TRAV PARC", {"NOMBRE", "LONGUEUR"}},
}};
inline constexpr std::array<Colonne, 2> ColonnesGroupes{{
    {"CREMONES", {"NOMBRE", "TAILLE"}}, {"PROLONGS", {"NOMBRE", "TAILLE"}},
}};

struct ContenuQuincaillerie {
    std::vector<RangeeFiches> fiches;        // largest leaf height first
    std::vector<LigneQuincaillerie> lignes;  // the sheet's lines, in order
    std::vector<RangeeGroupes> groupes;
};

// From the fiche, the fabrication parameters, the per-line results and the
// grouped lists (after CalculDebit).
ContenuQuincaillerie contenuQuincaillerie(const Etat& etat);

// Hinge positions "FICHE 2" to "FICHE 5" of a leaf of height `hauteur`
// (mm from the reference hinge; 0 beyond the leaf's last hinge).
std::array<std::int16_t, 4> fichesAnuba(std::int16_t hauteur);

// The hinge rows: one line for each distinct positive leaf height, the
// first line that has it, listed from the last line to the first (largest
// heights first, as the grouping left them ascending).
std::vector<int> lignesParHauteurDOuvrant(const Etat& etat);

}  // namespace cadraxis
