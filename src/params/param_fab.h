// Fabrication parameters: the workshop's construction constants (section
// widths, rebate depths, plays, cutting margins, thicknesses), its name,
// telephone and fax. Stored in Config/ParamQVM.cfg as nine records.
#pragma once

#include "model/categories_barres.h"
#include "model/resultat.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace cadraxis {

struct ParamFab {
    // Default section widths and French-door / pilette dimensions (mm).
    std::int16_t sw0 = 0;  // bottom frame rails
    std::int16_t sw1 = 0;  // top frame rails
    std::int16_t sw2 = 0;  // frame jambs
    std::int16_t sw3 = 0;  // battants
    std::int16_t sw4 = 0;  // leaf rails
    std::int16_t sw5 = 0;  // embrevé
    std::int16_t sw6 = 0;  // French-door threshold (seuil)
    std::int16_t sw7 = 0;  // French-door bottom panel height
    std::int16_t sw8 = 0;  // pilette of three-leaf units
    // Rebates (feuillures) and plays (jeux), mm.
    std::int16_t rw1 = 0, rw2 = 0, rw3 = 0, rw4 = 0, rw5 = 0, rw6 = 0, rw7 = 0, rw8 = 0;
    // Water-drip additions and cutting margins, mm.
    std::int16_t jw1 = 0, jw2 = 0, mw1 = 0, mw2 = 0, mw3 = 0, mw4 = 0, mw5 = 0;
    std::string Entreprisew, Telw, Faxw;
    std::int16_t epaisw = 0;  // finished thickness of frames and leaves
    std::int16_t lpaw = 0;    // sill piece width
    std::int16_t lfdw = 0;    // furring width
    std::int16_t lppfw = 0;   // French-door panel width
    std::int16_t SLw = 0;     // cutting oversize in width
    std::int16_t EPpanw = 0, EPBpanw = 0;  // panel thickness, finished and rough
    std::int16_t EPfw = 0, EPBfw = 0;      // furring thickness, finished and rough
    std::int16_t EPBw = 0;                 // rough thickness of frames and leaves
    std::string essencew;                  // species of the workshop
    std::int16_t NbTOpfw = 0;              // extra leaf rails of a French door (count)
    std::int16_t FeuilOuvOBw = 0;          // leaf rebate of oscillo-battant leaves
    std::int16_t CorrectVitrw = 0;         // glass height correction on the sheet
    std::int16_t CorrectVitrLgw = 0;       // glass width correction on the sheet
    std::int16_t Bat_TrO_OBw = 0;          // battants and leaf rails of oscillo-battant lines
    std::int16_t Bat_TrO_serrurew = 0;     // same for French doors with a lock

    friend bool operator==(const ParamFab&, const ParamFab&) = default;
};

// One field of the file, in file order: its name (the box name of the
// parameter window), where it lives, and whether it ends its record.
struct ChampParamFab {
    std::string_view nom;
    std::variant<std::int16_t ParamFab::*, std::string ParamFab::*> champ;
    bool finEnregistrement;
};
extern const std::array<ChampParamFab, 44> ChampsParamFab;

// Reads sets of nine records until the end of the file (the last set wins).
// On failure the fields read before the failing item keep their new values.
Statut LitParamFab(const std::filesystem::path& fichier, ParamFab& p);
Statut LitParamFabOctets(const std::string& octets, ParamFab& p);

Resultat<std::string> octetsParamFab(const ParamFab& p);

// Default section of the pieces of a category of bars (its index in
// CategoriesBarres), as the cutting sheet gives it: mm. The plan gives
// each piece the width of its own line where the line has one.
SectionBarres sectionCategorie(const ParamFab& p, int categorie);

// Replaces the file once its bytes have been read back and give `p` again
// (a text holding a double quote would not); on failure the previous file
// stays as it was.
Statut EcritParamFab(const std::filesystem::path& fichier, const ParamFab& p);

}  // namespace cadraxis
