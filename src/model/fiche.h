// The one sheet ("fiche de débit") the program works on: a header and up to
// MaxLignes lines, one per opening type, with the working state kept beside
// it. Also the table of the 19 type buttons and the tests on type codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace cadraxis {

inline constexpr int MaxLignes = 50;

// One opening type of the sheet. Dimensions in millimetres.
struct LigneFiche {
    std::string Desig;    // designation shown in the grid and on the sheets
    std::string TypeOuv;  // type code ("PF1V", "CR2V", ...), what every calculation tests
    std::int16_t Qu = 0;    // quantity of identical openings
    std::int16_t Haut = 0;  // height
    std::int16_t Larg = 0;  // width
    std::int16_t Four = 0;  // furring (fourrure) sets of the whole line
    std::string Rem;        // remark
    std::int16_t LgBAT = 0;  // section width of the battants (leaf stiles)
    std::int16_t LgMD = 0;   // of the montants dormants (frame jambs)
    std::int16_t LgTDH = 0;  // of the traverses dormantes hautes (frame head)
    std::int16_t LgTDB = 0;  // of the traverses dormantes basses (frame bottom rail)
    std::int16_t LgTO = 0;   // of the traverses ouvrantes (leaf rails)
    std::int16_t LgEMB = 0;  // of the embrevés (meeting stiles)

    friend bool operator==(const LigneFiche&, const LigneFiche&) = default;
};

// One field of a line, in the order of the sheet file: its name and where it
// lives. Drives the file reader and writer and the export.
struct ChampLigneFiche {
    std::string_view nom;
    std::variant<std::int16_t LigneFiche::*, std::string LigneFiche::*> champ;
};
extern const std::array<ChampLigneFiche, 13> ChampsLigneFiche;

struct Fiche {
    std::int16_t NbLignes = 0;  // lines in use; 0 means there is no sheet
    std::string Clients;
    std::string Essence;  // wood species
    std::string DateFab;
    // Slot 0 is never a line; lines are 1..NbLignes. Slots above NbLignes
    // keep stale values that nobody reads.
    std::array<LigneFiche, MaxLignes + 1> Lignes{};

    // Working state.
    std::string FichierEnCours;      // file name (no directory) of the last sheet opened or saved
    std::string CheminFichier;       // its full path; empty for the demonstration sheet or a sheet never saved
    bool Modifiee = false;           // changes (in the sheet or the entry grid) that are not in its file
    std::int16_t FicheChargee = 0;   // 1: the lines came from a file; the entry grid shows them
    std::int16_t OuvrirDemo = 0;     // 1: every open command reads the demonstration sheet
    std::int16_t NbOuvertures = 0;   // openings of the sheet, set by CalculFabrication
    std::int16_t NbVantaux = 0;      // leaves of the sheet, set by CalculFabrication
};

// Reset of the sheet and its working state; line slots are left alone.
void Nouveau(Fiche& fiche);

// One type button of the entry window.
struct TypeOuverture {
    std::string_view bouton;       // control name, e.g. "Cmd_PF1Vdr"
    std::string_view designation;  // written to Desig; empty for the inactive button
    std::string_view code;         // written to TypeOuv; empty for the inactive button
    bool oscilloBattant = false;   // new line takes the oscillo-battant section widths
};

// The 19 buttons, in their order on the entry window.
extern const std::array<TypeOuverture, 19> TypesOuverture;

// The type button named `bouton`, or nullptr.
const TypeOuverture* typeParBouton(std::string_view bouton);

// Tests on a type code: exact, case-sensitive text comparisons.
bool estPorteFenetre(std::string_view code);        // begins "PF"
bool estPorteFenetre3Vantaux(std::string_view code);  // begins "PF3"
bool estCroisee3Vantaux(std::string_view code);     // begins "CR3"
bool estUnVantail(std::string_view code);           // third character "1"
bool estTroisVantaux(std::string_view code);        // third character "3"
bool finitPar(std::string_view code, std::string_view fin);  // last two characters
inline bool finitPar1V(std::string_view code) { return finitPar(code, "1V"); }
inline bool finitPar2V(std::string_view code) { return finitPar(code, "2V"); }
inline bool finitPar3V(std::string_view code) { return finitPar(code, "3V"); }
inline bool finitPar3F(std::string_view code) { return finitPar(code, "3F"); }
inline bool estOscilloBattant(std::string_view code) { return code == "CH1B"; }
inline bool estFixe(std::string_view code) { return code == "FIXE"; }

}  // namespace cadraxis
