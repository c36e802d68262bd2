// What an opening type code means: the only place that reads a code. The
// codes ("PF1V", "CR3F", "FIXE"...) are texts stored in sheet files; a code
// says what it is by its characters (first two or three, third, last two)
// and, for the known families, by a row of one table. A code outside the
// ten still gets what its characters say, as the calculations always read
// it. Also the wood species and the number of hinges a leaf takes. (The
// entry window's type buttons, which write the codes, are the window's:
// ui/boutons_types.h.)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cadraxis {

// The families the calculations price and sort by: French doors (porte-
// fenêtre, "PF") of three, two and one leaves, casement windows (croisée,
// "CR") of three and two, single frames (châssis, "CH1V" and the tilt and
// turn "CH1B"), fixed lights ("FIXE"). Any other code has no family.
enum class Famille { PorteFenetre3, PorteFenetre2, PorteFenetre1, Croisee3, Croisee2, Chassis, Fixe };

// What a family contributes beyond the code's characters.
struct ProprietesFamille {
    Famille famille;
    int cleTri;               // order of the entry window's sort: larger first
    int traversesFixes;       // leaf rails of one opening, beside the panel rails
    int traversesPanneau;     // times the panel rails (NbTOpfw) of one opening
    int panneaux;             // lower panels of one opening
    int contourHaut;          // outline of one opening: contourHaut x Haut
    int contourLarg;          //   + contourLarg x Larg, roughly its pieces' length
    int heuresFabrication;    // labour hours of one opening
};

// Everything a code means.
struct ProprietesType {
    bool porteFenetre = false;       // begins "PF": no bottom frame rail, no sill piece, lower panels
    bool unVantail = false;          // third character "1"
    bool troisVantaux = false;       // third character "3"
    bool finit1V = false, finit2V = false, finit3V = false, finit3F = false;  // last two characters
    bool fixe = false;               // "FIXE": no leaf
    bool oscilloBattant = false;     // "CH1B": tilt and turn
    std::optional<ProprietesFamille> famille;  // none for a code outside the families

    // A meeting stile (embrevé) between leaves: every code but a fixed
    // light's and a one-leaf code's.
    bool aUnEmbreve() const { return !fixe && !unVantail; }
};

ProprietesType proprietesType(std::string_view code);

// Tests on a type code: exact, case-sensitive text comparisons.
bool estPorteFenetre(std::string_view code);        // begins "PF"
bool estPorteFenetre3Vantaux(std::string_view code);  // begins "PF3"
bool estCroisee3Vantaux(std::string_view code);     // begins "CR3"
bool estUnVantail(std::string_view code);           // third character "1"
bool estTroisVantaux(std::string_view code);        // third character "3"
bool finitPar(std::string_view code, std::string_view fin);  // last two characters
inline bool estOscilloBattant(std::string_view code) { return code == "CH1B"; }
inline bool estFixe(std::string_view code) { return code == "FIXE"; }

// The wood species (essences) a sheet may name, in the order the windows
// list them; each has its price and loss in the price parameters.
inline constexpr std::array<std::string_view, 6> Essences{"NIANGON", "SIPO", "PIN DE CAROLINE",
                                                          "CHENE", "MERANTI", "AUTRES"};

// Anuba hinges (fiches) of a leaf of height `hauteur` (mm): 2 below 840,
// 3 below 1410, 4 below 1960, else 5.
int fichesParVantail(std::int16_t hauteur);

}  // namespace cadraxis
