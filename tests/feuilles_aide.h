// Helpers of the sheet tests: draw a sheet on the recording surface and look
// up texts and rules in sheet units (body offsets converted to the page).
#pragma once

#include "support/surface_enregistree.h"
#include "sheets/cadre.h"
#include "sheets/feuilles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cadraxis::essai {

using Texte = SurfaceEnregistree::Texte;
using Trait = SurfaceEnregistree::Trait;

// Page coordinates of a body offset.
inline double px(double x) { return OrigineCorpsX + x; }
inline double py(double y) { return OrigineCorpsY + y; }

// Draws `feuille` on the screen at `echelle`, or on the printer when
// `imprimante`.
inline SurfaceEnregistree dessiner(Feuille feuille, Etat& etat, double echelle = 1, bool imprimante = false,
                                   char sep = ',')
{
    SurfaceEnregistree s;
    dessinerFeuille(feuille, etat, Sortie{s, imprimante ? Support::Papier : Support::Fenetre, echelle, sep});
    return s;
}

// Every text equal to `t`, in drawing order.
inline std::vector<Texte> tous(const SurfaceEnregistree& s, const std::string& t)
{
    std::vector<Texte> r;
    for (const auto& e : s.textes)
        if (e.texte == t) r.push_back(e);
    return r;
}

// The text written at the body offset (x, y), if any.
inline std::optional<Texte> texteEn(const SurfaceEnregistree& s, double x, double y)
{
    for (const auto& e : s.textes)
        if (e.x == px(x) && e.y == py(y)) return e;
    return std::nullopt;
}

// Texts written on the body row whose texts sit at body y.
inline std::vector<Texte> rangee(const SurfaceEnregistree& s, double y)
{
    std::vector<Texte> r;
    for (const auto& e : s.textes)
        if (e.y == py(y)) r.push_back(e);
    return r;
}

// Whether a rule with these page-coordinate ends and pen was drawn.
inline bool aTraitPage(const SurfaceEnregistree& s, double x1, double y1, double x2, double y2, int largeur,
                       bool boite)
{
    for (const auto& t : s.traits)
        if (t.x1 == x1 && t.y1 == y1 && t.x2 == x2 && t.y2 == y2 && t.largeur == largeur && t.boite == boite)
            return true;
    return false;
}

// Whether a rule with these body-offset ends and pen was drawn.
inline bool aTrait(const SurfaceEnregistree& s, double x1, double y1, double x2, double y2, int largeur = 1,
                   bool boite = false)
{
    return aTraitPage(s, px(x1), py(y1), px(x2), py(y2), largeur, boite);
}

inline bool aBoite(const SurfaceEnregistree& s, double x1, double y1, double x2, double y2)
{
    return aTrait(s, x1, y1, x2, y2, 1, true);
}

// Expects `t` written at body offset (x, y); returns it for font checks.
inline Texte attendu(const SurfaceEnregistree& s, const std::string& t, double x, double y)
{
    auto trouve = texteEn(s, x, y);
    EXPECT_TRUE(trouve) << "nothing at (" << x << ", " << y << "), expected \"" << t << "\"";
    if (!trouve) return {};
    EXPECT_EQ(trouve->texte, t);
    return *trouve;
}

}  // namespace cadraxis::essai
