// What the five sheets share: the page frame with its title line and
// information block, the fonts and their reduction on small screens, the
// pens, the text forms of numbers and a pen that places texts and rules at
// body offsets.
#pragma once

#include "etat/etat.h"
#include "model/nombres.h"
#include "sheets/sortie.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace cadraxis {

// Top-left corner of the page frame; frame and information block are placed
// from it.
inline constexpr double OriginePageX = 300;
inline constexpr double OriginePageY = 500;
// Point from which the sheets place their tables.
inline constexpr double OrigineCorpsX = 360;
inline constexpr double OrigineCorpsY = 560;

inline constexpr const char* PoliceTexte = "Times New Roman";
inline constexpr const char* PoliceTitre = "Swis721 BlkOul BT";
inline constexpr int TraitFin = 1;
inline constexpr int TraitEpais = 3;

// Below this output scale (small screens) every font size is reduced.
inline constexpr double SeuilReductionPolices = 0.9;

// Numeric output form of a number written directly on a sheet: a blank in
// place of the sign ("-" when negative), the digits, a trailing blank:
// " 12 ", "-3 ", " 444,5 ".
std::string formeNumerique(std::int64_t v);
std::string formeNumerique(double v, char separateur);

// Pattern "0.000" / "0.00": at least one integer digit, exactly `decimales`
// decimals, halves away from zero, taken on the value's shortest decimal
// form (15 significant digits) so that 2.675 gives 2,68.
std::string formaterFixe(double x, int decimales, char separateur);
// An amount with exactly two decimals, halves away from zero, from its exact
// four decimals (12.3450 gives 12,35).
std::string formaterMontant(Montant m, char separateur);

// The shift of a short value to the right: 100 sheet units when `court`.
inline double decale(bool court) { return court ? 100 : 0; }

// Draws on the output's target at body offsets (from OrigineCorps), with
// the font reduction of the output scale applied to every size set.
class Crayon {
public:
    explicit Crayon(const Sortie& sortie) : s_(sortie) {}

    // "Times New Roman" at `points`, with the given style.
    void police(double points, bool gras, bool italique);
    // Sets a size; reduced by `reduction` points (read back after setting)
    // when the output scale is below SeuilReductionPolices.
    void taille(double points, double reduction = 2);
    void gras(bool oui) { s_.cible.choisirGras(oui); }
    void italique(bool oui) { s_.cible.choisirItalique(oui); }
    void traitFin() { s_.cible.choisirEpaisseur(TraitFin); }
    void traitEpais() { s_.cible.choisirEpaisseur(TraitEpais); }

    // Texts at body offsets; an empty text writes nothing.
    void texte(double x, double y, const std::string& t);
    void entier(double x, double y, std::int64_t v) { texte(x, y, formeNumerique(v)); }
    void reel(double x, double y, double v) { texte(x, y, formeNumerique(v, s_.separateurDecimal)); }

    void boite(double x1, double y1, double x2, double y2);
    void ligne(double x1, double y1, double x2, double y2);
    // Vertical dividers at each x, from y1 to y2.
    void separateurs(std::initializer_list<double> xs, double y1, double y2);

    char separateur() const { return s_.separateurDecimal; }
    const Sortie& sortie() const { return s_; }

private:
    Sortie s_;  // a copy: it only refers to the surface
};

// The page mark of a sheet of several pages: page k of n. Empty (k = 0)
// on a sheet of one page, which has no mark.
struct NumeroPage {
    int k = 0;
    int n = 0;
};

// Page frame, title line and information block, then the state in which a
// sheet body begins ("Times New Roman" 8 bold, thin pen). `decalageTitre`
// is the title's x offset from the page origin. A page mark "Page k / n" is
// written in the information block's empty cell.
void dessinerCadre(const Sortie& sortie, const Etat& etat, const std::string& titre, double decalageTitre,
                   NumeroPage numero = {});

// Lines of the sheet that may be drawn: NbLignes kept within 0..MaxLignes.
int lignesDessinables(const Fiche& fiche);

}  // namespace cadraxis
