// The whole path of the sheet windows on sheets at the edges of the 16-bit
// range: every calculation ends in its own message or a result, nothing
// escapes as an exception, and every sheet that prepares is drawn with
// finite positions, on pages that hold all its rows.
#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "calc/calcul_prix.h"
#include "etat/etat.h"
#include "support/surface_enregistree.h"
#include "sheets/feuilles.h"
#include "sheets/preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace cadraxis;
namespace fs = std::filesystem;

namespace {

struct Cas {
    const char* nom;
    const char* code;
    std::int16_t qu, haut, larg, four;
    int lignes = 50;
};

Fiche ficheDe(const Cas& c)
{
    Fiche f;
    f.NbLignes = static_cast<std::int16_t>(c.lignes);
    f.Essence = "CHENE";
    f.Clients = "Essai";
    for (int i = 1; i <= c.lignes; ++i)
        f.Lignes[i] = LigneFiche{"L" + std::to_string(i), c.code, c.qu, c.haut, c.larg, c.four, "", 58, 58, 58, 58, 58, 40};
    return f;
}

// The fabrication calculation after reading both parameter files.
Statut lireEtCalculer(Etat& etat)
{
    if (Statut s = lireParametres(etat); !s) return s;
    return CalculFabrication(etat);
}

// What a window does with a calculation: a failure must carry a message for
// the message box.
Statut calcul(const char* quoi, const std::function<Statut()>& f, const char* cas)
{
    Statut r;
    EXPECT_NO_THROW(r = f()) << quoi << " : " << cas;
    if (!r) {
        EXPECT_FALSE(r.erreur().message.empty()) << quoi << " : " << cas;
    }
    return r;
}

// Draws one sheet as its window does and checks the page.
SurfaceEnregistree dessiner(Feuille feuille, Etat& etat, const char* cas)
{
    SurfaceEnregistree s;
    Sortie sortie{s, Support::Fenetre, 1.0, ','};
    EXPECT_NO_THROW(dessinerFeuille(feuille, etat, sortie)) << cas;
    EXPECT_FALSE(s.textes.empty()) << cas;
    for (const auto& t : s.textes)
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << cas << " : " << t.texte;
    for (const auto& t : s.traits)
        EXPECT_TRUE(std::isfinite(t.x1) && std::isfinite(t.y1) && std::isfinite(t.x2) && std::isfinite(t.y2)) << cas;
    return s;
}

// Loads the four sheet windows one after the other; returns the drawings
// (an empty one for a sheet whose preparation failed: its window shows the
// message and does not open).
std::vector<SurfaceEnregistree> quatreFeuilles(Etat& etat, const char* cas)
{
    std::vector<SurfaceEnregistree> pages;
    for (Feuille f : {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix}) {
        const Statut s = calcul("preparerFeuille", [&] { return preparerFeuille(f, etat); }, cas);
        pages.push_back(s ? dessiner(f, etat, cas) : SurfaceEnregistree{});
    }
    return pages;
}

Etat etatLivre()
{
    Etat e;
    e.dossierUtilisateur = CADRAXIS_DATA_DIR;
    e.fichierEnCours = "ESSAI.FIC";
    return e;
}

}  // namespace

// The 16-bit overflows that real figures reach end in the calculation's own
// message, never in a wrapped value.
TEST(CheminComplet, DepassementsSignales)
{
    {
        Etat etat = etatLivre();
        etat.fiche = ficheDe({"hauteur 32767", "PF3V", 99, 32767, 32767, 99});
        Statut r = calcul("CalculFabrication", [&] { return lireEtCalculer(etat); }, "hauteur 32767");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.erreur().message, std::string(MessageErreurCalcul) +
                                          "\nLigne 1 (L1, 32767 × 32767) : une valeur calculée sort "
                                          "des limites (-32768 à 32767).");
    }
    {
        // 50 lines of 99 three-leaf French doors: every line computes, but the
        // grouped count of opening rails leaves 16 bits.
        Etat etat = etatLivre();
        etat.fiche = ficheDe({"50 PF3V", "PF3V", 99, 2250, 2600, 9});
        ASSERT_TRUE(lireEtCalculer(etat));
        EXPECT_EQ(etat.fabrication.NbOuvertures, 50 * 99);
        Statut r = CalculDebit(etat);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.erreur().message, std::string(MessageErreurCalcul) +
                                          "\nUn nombre de pièces de même longueur sort des limites (-32768 à "
                                          "32767).");
    }
}

TEST(CheminComplet, DepassementsDe16Bits)
{
    const Cas cas[] = {
        {"50 PF3V de 32767 x 32767, Qu 99", "PF3V", 99, 32767, 32767, 99},
        {"50 PF3F de 32767 de haut", "PF3F", 99, 32767, 2600, 9},
        {"50 PF3V réelles, Qu 99", "PF3V", 99, 2250, 2600, 9},
        {"50 CR3V, Qu 99", "CR3V", 99, 1350, 1800, 99},
        {"50 CH1B de -32768", "CH1B", 99, -32768, -32768, -32768},
        {"50 FIXE de 32767", "FIXE", 99, 32767, 32767, 0},
        {"50 PF2V, Qu 0", "PF2V", 0, 2150, 1400, 0},
        {"50 CR2V, Qu -1", "CR2V", -1, 1250, 1200, 0},
        {"50 lignes de code inconnu", "pf3v", 99, 32767, 32767, 99},
        {"une PF3V de 32767, Qu 32767", "PF3V", 32767, 32767, 32767, 32767, 1},
    };
    for (const auto& c : cas) {
        Etat etat = etatLivre();
        etat.fiche = ficheDe(c);
        quatreFeuilles(etat, c.nom);
    }
}

TEST(CheminComplet, CinquanteLignesOrdinairesSurLesQuatreFeuilles)
{
    Etat etat = etatLivre();
    etat.fiche = ficheDe({"50 CR2V", "CR2V", 1, 1250, 1200, 1});
    ASSERT_TRUE(lireEtCalculer(etat));
    EXPECT_EQ(etat.fabrication.NbOuvertures, 50);
    auto pages = quatreFeuilles(etat, "50 CR2V");
    // Every line appears on the fabrication sheet.
    for (int i = 1; i <= 50; ++i) {
        bool trouve = false;
        for (const auto& t : pages[0].textes)
            if (t.texte.find("L" + std::to_string(i)) != std::string::npos) trouve = true;
        EXPECT_TRUE(trouve) << "L" << i;
    }
}
