// The pieces' labels: one per piece of a cutting plan, in cutting order
// (block by block, bar by bar, left to right along the bar), then one per
// offcut kept, in the same order. Each says what it shows and the text of
// its code, which a phone or a scanner reads back:
//
//   CADRAXIS;<réf>;<repère>;<code>;<largeur>x<épaisseur>;<longueur>;<b>/<n>
//
// <réf> the sheet's file name or the list's name; <repère> « L3 » for a
// piece of line 3, a list piece's own label, CHUTE for an offcut; <code> the
// category's code, LISTE for a list; the section empty for a list; the
// length in mm; b the bar's rank in its block, n the block's bars. A « ; »
// inside a field is written « , ».
#pragma once

#include "etat/etat.h"
#include "sheets/contenu_plan_coupe.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

inline constexpr const char* RepereChute = "CHUTE";

// What a label shows, top to bottom.
struct TextesEtiquette {
    std::string reference;  // « H8.FIC », or the list's name
    std::string piece;      // « L3 · FENETRE 2 VTX », a list piece's label, « CHUTE réutilisable »
    std::string categorie;  // the category's title; empty for a list
    std::string matiere;    // « 58 x 45 · CHENE »: section and species; empty for a list
    std::string longueur;   // « 1234 mm », large and bold
    std::string barre;      // « Barre 2/5 »

    friend bool operator==(const TextesEtiquette&, const TextesEtiquette&) = default;
};

struct Etiquette {
    std::string repere;  // « L3 », a list piece's label, or RepereChute
    int longueur = 0;    // mm
    bool chute = false;
    TextesEtiquette textes;
    std::string code;  // the code's text (above)
};

// Where the pieces of a plan come from: the sheet or the list, and what
// each repère's line is.
struct OrigineEtiquettes {
    std::string reference;  // the sheet's file name, or the list's name
    std::string essence;    // the sheet's species; empty for a list
    std::map<std::string, std::string> designations;  // « L3 » (« H8.FIC L3 ») -> the designation of that line
};

// The labels of a plan's content, in cutting order, then its offcuts kept
// (chuteGardee). The repères are those the plan gives its pieces.
std::vector<Etiquette> etiquettesPlan(const ContenuPlanCoupe& contenu, const OrigineEtiquettes& origine);

// The labels of the plan of `etat`: a sheet's (after preparerFeuille of
// the plan), several sheets' (preparerPlanFiches: each piece's reference is
// its own sheet) or a list's (preparerPlanListe).
std::vector<Etiquette> etiquettesEtat(const Etat& etat);

// The code's text of its fields, each « ; » written « , ».
std::string texteCodeEtiquette(const std::string& reference, const std::string& repere, const std::string& code,
                               const std::optional<SectionBarres>& section, int longueur, int barre, int barres);

}  // namespace cadraxis
