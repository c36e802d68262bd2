// The one sheet ("fiche de débit") the program works on: a header and up to
// MaxLignes lines, one per opening type, exactly what its file holds. Where
// it came from and whether it is saved belong to the state (etat.h) and to
// the document being typed (document_fiche.h). What a type code means is in
// types_ouverture.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "model/types_ouverture.h"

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
};

// Reset of the sheet; line slots are left alone.
void Nouveau(Fiche& fiche);

}  // namespace cadraxis
