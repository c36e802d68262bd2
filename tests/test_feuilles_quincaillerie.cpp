// The hardware sheet: hinge settings per distinct leaf height, water-drip
// cuts and glazing beads per line, and the grouped cremones and extension
// rods.
#include "feuilles_aide.h"
#include "sheets/contenu_quincaillerie.h"

namespace cadraxis {
namespace {

using namespace essai;

TEST(FicheQuincaillerie, FichesAnubaSelonLaHauteur)
{
    struct Cas {
        std::int16_t hauteur;
        std::array<std::int16_t, 4> fiches;
    };
    const std::vector<Cas> cas{
        {700, {504, 0, 0, 0}},
        {839, {643, 0, 0, 0}},           // 2 hinges up to 839
        {840, {322, 644, 0, 0}},         // 3 from 840
        {1200, {502, 1004, 0, 0}},
        {1409, {606, 1213, 0, 0}},       // 1213 / 2 = 606.5: the even neighbour
        {1410, {405, 810, 1214, 0}},     // 4 from 1410
        {1500, {435, 870, 1304, 0}},
        {1959, {588, 1176, 1763, 0}},
        {1960, {441, 882, 1323, 1764}},  // 5 from 1960
        {2150, {488, 976, 1464, 1954}},  // 1954 / 4 = 488.5: the even 488
    };
    for (const auto& c : cas) EXPECT_EQ(fichesAnuba(c.hauteur), c.fiches) << c.hauteur;
}

void ligne(Etat& e, int i, const char* type, std::int16_t haut, std::int16_t larg, std::int16_t qu, double arasTO,
           std::int16_t nbVitrages, double ht, double lg, std::int16_t nbTravParc)
{
    LigneFiche& l = e.fiche.Lignes[i];
    l.TypeOuv = type;
    l.Desig = std::string("TYPE ") + type;
    l.Haut = haut;
    l.Larg = larg;
    l.Qu = qu;
    l.LgBAT = 58;
    l.LgEMB = 40;
    ResultatLigne& r = e.fabrication.lignes[i];
    r.ArasTO = arasTO;
    r.NbVitrages = nbVitrages;
    r.HtVitrage = ht;
    r.LgVitrage = lg;
    r.NbTravParc = nbTravParc;
}

// Five lines as the grouping leaves them: leaf heights ascending, cremones
// and extension rods merged and sorted.
Etat etatQuincaillerie()
{
    Etat e;
    e.paramFab.sw3 = 58;
    e.paramFab.sw5 = 40;
    e.paramFab.jw1 = 30;
    e.paramFab.jw2 = 20;
    e.fiche.NbLignes = 5;
    ligne(e, 1, "CR2V", 1250, 1200, 2, 444, 4, 1090, 475, 8);
    ligne(e, 2, "PF2V", 2150, 1400, 1, 544, 5, 1582, 575, 10);
    ligne(e, 3, "CR3V", 1350, 1800, 1, 960, 3, 1190, 475, 6);
    e.fiche.Lignes[3].LgBAT = 80;  // wider battant than the default
    ligne(e, 4, "CH1B", 1000, 700, 1, 520, 1, 852, 551, 2);
    ligne(e, 5, "FIXE", 600, 500, 1, 0, 1, 508, 408, 2);

    ResultatsDebit& d = e.debit;
    const std::array<std::int16_t, 6> hauteurs{0, 0, 936, 1174, 1174, 2150};
    const std::array<std::int16_t, 6> montants{0, 600, 1000, 1250, 1350, 2150};
    for (int i = 1; i <= 5; ++i) {
        d.hauteurs.cle[i] = hauteurs[i];
        d.hauteurs.compagnon[i] = montants[i];
    }
    d.prolongateurs.compagnon[1] = 2;  // extension rods of fixed lights: size 0
    d.prolongateurs.compagnon[2] = 1;
    d.prolongateurs.cle[2] = 370;
    d.cremones.compagnon[3] = 4;
    d.cremones.cle[3] = 500;
    d.cremones.compagnon[4] = 12;
    d.cremones.cle[4] = 980;
    d.prolongateurs.compagnon[4] = 3;
    d.prolongateurs.cle[4] = 620;
    return e;
}

TEST(FicheQuincaillerie, UneRangeeParHauteurDeVantailDuPlusGrandAuPlusPetit)
{
    Etat e = etatQuincaillerie();
    auto s = dessiner(Feuille::Quincaillerie, e);
    auto titre = attendu(s, "REGLAGE ET NOMBRE DE FICHES ANUBA 13 mm", 4840, 1340);
    EXPECT_TRUE(titre.police.gras);
    EXPECT_EQ(titre.police.taille, 8);
    EXPECT_TRUE(aBoite(s, 3740, 1270, 9740, 1610));
    EXPECT_TRUE(aBoite(s, 740, 1610, 9740, 1950));

    // Rows at 2030, 2330, 2630 for 2150, 1174 (twice, one row), 936; the 0
    // of the fixed light gives none.
    struct Rangee {
        double y;
        std::vector<std::pair<double, std::string>> textes;
    };
    const std::vector<Rangee> rangees{
        {2080, {{1290, " 2150 "}, {2790, " 2150 "}, {4390, " 488 "}, {5890, " 976 "}, {7290, " 1464 "}, {8790, " 1954 "}}},
        {2380, {{1290, " 1250 "}, {2790, " 1174 "}, {4390, " 489 "}, {5890, " 978 "}, {7390, " 0 "}, {8890, " 0 "}}},
        {2680, {{1290, " 1000 "}, {2890, " 936 "}, {4390, " 370 "}, {5890, " 740 "}, {7390, " 0 "}, {8890, " 0 "}}},
    };
    for (const auto& r : rangees) {
        auto lus = rangee(s, r.y);
        ASSERT_EQ(lus.size(), r.textes.size()) << r.y;
        for (std::size_t k = 0; k < lus.size(); ++k) {
            EXPECT_EQ(lus[k].x, px(r.textes[k].first)) << r.y << " " << r.textes[k].second;
            EXPECT_EQ(lus[k].texte, r.textes[k].second);
            EXPECT_EQ(lus[k].police.taille, 10);
            EXPECT_FALSE(lus[k].police.gras);
        }
    }
    EXPECT_TRUE(aBoite(s, 740, 2630, 9740, 2930));
    EXPECT_TRUE(rangee(s, 2980).empty());
    // Three rows end at 2930: titles 1000 lower, thick line 500 above them.
    EXPECT_TRUE(aTrait(s, 0, 3430, 10480, 3430, 3));
    EXPECT_TRUE(aBoite(s, 3340, 3930, 7540, 4270));
    attendu(s, "COUPES JET D'EAU", 3510, 4000);
    attendu(s, "TRAV PARC", 6480, 4340);
}

TEST(FicheQuincaillerie, SansVantailLesTitresCommencentA3030Ou2350)
{
    struct Cas {
        int lignes;
        double t, filet;
    };
    const std::vector<Cas> cas{{1, 3030, 2530}, {16, 3030, 2530}, {17, 2350, 2190}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes);
        Etat e;
        e.fiche.NbLignes = static_cast<std::int16_t>(c.lignes);
        for (int i = 1; i <= c.lignes; ++i) e.fiche.Lignes[i].TypeOuv = "FIXE";
        auto s = dessiner(Feuille::Quincaillerie, e);
        EXPECT_TRUE(aBoite(s, 3340, c.t, 7540, c.t + 340));
        EXPECT_TRUE(aTrait(s, 0, c.filet, 10480, c.filet, 3));
        EXPECT_TRUE(aBoite(s, 240, c.t + 760, 7540, c.t + 1060));
    }
}

TEST(FicheQuincaillerie, CoupesJetDEauEtParclosesParLigne)
{
    Etat e = etatQuincaillerie();
    auto s = dessiner(Feuille::Quincaillerie, e);
    // T = 3930: line rows at 4690 + 300 (i - 1), texts 50 lower.
    struct Cas {
        double x, y;
        std::string texte;
    };
    const std::vector<Cas> cas{
        {410, 4740, "TYPE CR2V"},
        {1490, 4740, " 1250 "},
        {2190, 4740, " 1200 "},
        {3040, 4740, " 2 "},
        {3460, 4740, " 474 "},        // 444 + 30
        {4060, 4740, " 464 "},        // 444 + 20 - 40 + 40
        {4660, 4740, " 591 "},        // 444 + 147 - 40 + 40
        {5350, 4740, "8 DE 1200 "},   // 4 panes: one-digit count of 8 beads
        {6650, 4740, "8 DE 585 "},
        {5250, 5040, "10 DE 1692 "},  // 5 panes: 10 beads, not shifted
        {6550, 5040, "10 DE 685 "},
        // A battant 22 mm wider than the default lengthens the cuts by 44;
        // the shifts still test the rail shoulder 960.
        {3460, 5340, " 1034 "},
        {4060, 5340, " 1024 "},
        {4560, 5340, " 1151 "},
        {3460, 5640, " 550 "},  // tilt-and-turn: the cremone cut only
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        auto t = texteEn(s, c.x, c.y);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->texte, c.texte);
        EXPECT_EQ(t->police.taille, c.x == 410 ? 8 : 10);
        EXPECT_FALSE(t->police.gras);
    }
    // Cut cells: single-leaf CH1B has only CREM, FIXE none.
    auto textesEntre = [&](double y, double x1, double x2) {
        int n = 0;
        for (const auto& t : rangee(s, y))
            if (t.x >= px(x1) && t.x < px(x2)) ++n;
        return n;
    };
    EXPECT_EQ(textesEntre(5640, 3340, 5140), 1);
    EXPECT_EQ(textesEntre(5940, 3340, 5140), 0);
    EXPECT_EQ(texteEn(s, 5450, 5940)->texte, "2 DE 618 ");  // beads of the fixed light still written
    EXPECT_TRUE(aBoite(s, 240, 5890, 7540, 6190));
}

TEST(FicheQuincaillerie, CremonesEtProlongsGroupes)
{
    Etat e = etatQuincaillerie();
    auto s = dessiner(Feuille::Quincaillerie, e);
    attendu(s, "CREMONES", 7990, 4340);
    attendu(s, "PROLONGS", 9190, 4340);
    EXPECT_TRUE(aBoite(s, 7840, 4270, 10240, 4610));

    // Entries 5 down to 1: 5 uses no row; 4, 3, 2, 1 take rows from 4690.
    attendu(s, "12 DE 980", 8005, 4740);
    attendu(s, "3 DE 620", 9305, 4740);
    attendu(s, "4 DE 500", 8105, 5040);
    attendu(s, "1 DE 370", 9305, 5340);  // an extension rod alone: no box
    EXPECT_TRUE(aBoite(s, 7840, 4690, 10240, 4990));
    EXPECT_TRUE(aBoite(s, 7840, 4990, 10240, 5290));
    EXPECT_FALSE(aBoite(s, 7840, 5290, 10240, 5590));
    EXPECT_FALSE(aBoite(s, 7840, 5590, 10240, 5890));
    // The rods of size 0 use the last row but print nothing.
    for (const auto& t : rangee(s, 5640)) EXPECT_LT(t.x, px(7840)) << t.texte;
}

}  // namespace
}  // namespace cadraxis
