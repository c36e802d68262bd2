// The entry grid's rules that need no window: the 13 columns of a grid row,
// the conversion between a row's texts and a sheet line (LitGrille), the
// default section widths of a new line, and the reordering of the lines by
// category and size (CleTri, gapped insertion sort, reversal).
#pragma once

#include "model/fiche.h"
#include "model/resultat.h"
#include "params/param_fab.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

// Columns of a grid row, in the order in which a new row's boxes are made.
enum class Colonne { Num, Desig, Qu, Haut, Larg, Four, Rem, LgBAT, LgMD, LgTDH, LgTDB, LgTO, LgEMB };
inline constexpr std::size_t NbColonnes = 13;
inline constexpr std::size_t indice(Colonne c) { return static_cast<std::size_t>(c); }

// The box name of a column ("HautTxt", "Qu", "LgBATtxt"...), shared by every row.
std::string_view nomColonne(Colonne c);
// The head a user reads above the column ("HAUTEUR", "BA"...); "N°" for the
// number column, which has no head.
std::string_view enteteColonne(Colonne c);

// The heading's tooltip ("Section des battants"...), empty when none.
std::string_view infobulleColonne(Colonne c);
// The most characters a box of the column takes; 0: no limit.
int longueurMaxColonne(Colonne c);
// The boxes a line is typed into, in the order the user goes through them
// (Enter, Tab): the six sections, then the designation to the remark. The
// line number is not typed.
inline constexpr std::array<Colonne, NbColonnes - 1> OrdreSaisie = {
    Colonne::LgBAT, Colonne::LgMD, Colonne::LgTDH, Colonne::LgTDB, Colonne::LgTO, Colonne::LgEMB,
    Colonne::Desig, Colonne::Qu,   Colonne::Haut,  Colonne::Larg,  Colonne::Four, Colonne::Rem};

// A box holding only blanks counts as empty; an empty furring box is read
// as 0, any other empty number box is refused.
bool caseVide(std::string_view texte);

// The answer to the question "which line?", for a sheet of `nbLignes`
// lines, read as a number in the user's locale. Changing a type takes the
// number rounded (ties to even) when it is 1 to nbLignes; deleting compares
// it as typed with nbLignes (3,4 is beyond a third line) and takes it
// rounded when that is at least 1. nullopt: no line (empty, not a number,
// out of range).
enum class RegleNumero { Modifier, Supprimer };
std::optional<int> lireNumeroLigne(std::string_view reponse, int nbLignes, char separateur, RegleNumero regle);

// The texts of one grid row, indexed by Colonne.
using TextesLigne = std::array<std::string, NbColonnes>;

// The row that shows line `numero`: its number, designation, remark, and the
// other fields as decimal text.
TextesLigne textesLigne(const LigneFiche& ligne, int numero);

// The section widths a new line proposes: sw3, sw2, sw1, sw0, sw4, sw5 in
// BA, MD, TH, TB, TO, EM; an oscillo-battant line takes Bat_TrO_OBw in BA
// and TO.
void sectionsParDefaut(TextesLigne& textes, const ParamFab& p, bool oscilloBattant);

// Reads the texts of one row as a sheet line: designation and remark as
// typed (refused when the sheet file could not give them back unchanged,
// see texteEnregistrable), every other box read as a number in the user's
// locale and rounded to the nearest 16-bit integer, ties to even; an empty
// furring box counts as 0. A quantity, height, width or section width below
// 1 is refused, but the section of a piece the line's type `typeOuv` does
// not have (the leaf stiles and rails of a fixed light), which nothing
// reads. TypeOuv is left empty. The error names the line and the
// column.
Resultat<LigneFiche> lireLigneGrille(const TextesLigne& textes, int numero, char separateur,
                                     std::string_view typeOuv = {});

// The first box of the rows that cannot be read as lireLigneGrille reads
// it: its line (rows[0] is line 1) and column. nullopt when all can.
struct CaseGrille {
    int ligne;
    Colonne colonne;
};
// `types`, when given, holds each row's type code.
std::optional<CaseGrille> premiereCaseIllisible(std::span<const TextesLigne> rangees, char separateur,
                                                std::span<const std::string> types = {});

// LitGrille: rows[0] is line 1. Every row is checked before anything is
// copied, so a bad box leaves the sheet untouched. Lines 1..rows.size() take
// the rows' values; their TypeOuv and the header are not touched.
Statut LitGrille(std::span<const TextesLigne> rangees, Fiche& fiche, char separateur,
                 std::span<const std::string> types = {});

// Category weight of a type code; nullopt for a code outside the table,
// which then keeps the weight of the line before it.
std::optional<double> PoidsType(std::string_view typeOuv);

// Sort keys of lines 1..NbLignes, in line order (index 0 unused).
std::vector<double> CleTri(const Fiche& fiche);

// Puts lines 1..NbLignes in descending key order: ascending gapped insertion
// sort (gaps ceil(n/2), then halved down to 1; only strictly greater keys
// move), then reversal. Lines with equal keys end in the order these two
// steps give, which a user sees on the printed sheets.
void ReordonneLignes(Fiche& fiche);

}  // namespace cadraxis
