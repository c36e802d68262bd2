// The cost sheet: the parameter box and its currency label, the volume
// table with three decimals, the price rows with two decimals and their
// shifts by size.
#include "feuilles_aide.h"

namespace cadraxis {
namespace {

using namespace essai;

// Turns a plain double into a Montant through cur, so the price tables below can be written as
// literal numbers.
Montant m(double x) { return cur(x); }

void ligne(Etat& e, int i, const char* desig, std::int16_t haut, std::int16_t larg)
{
    e.fiche.Lignes[i].Desig = desig;
    e.fiche.Lignes[i].Haut = haut;
    e.fiche.Lignes[i].Larg = larg;
}

void prix(CoutLigne& r, std::array<double, 9> v)
{
    r.PxBois = m(v[0]);
    r.PxVitre = m(v[1]);
    r.PxQuinc = m(v[2]);
    r.PxJoints = m(v[3]);
    r.PxTotMP = m(v[4]);
    r.PxFabr = m(v[5]);
    r.PxVente = m(v[6]);
    r.PxPVFour = m(v[7]);
    r.PxPVStad = m(v[8]);
}

// The costs of the four lines computed for NIANGON at 900 per m³.
Etat etatPrix()
{
    Etat e;
    e.fiche.Essence = "NIANGON";
    e.fiche.NbLignes = 4;
    // These three thicknesses give the 68, 27 and 30 mm labels of the cube totals row.
    e.paramFab.EPBw = 68;
    e.paramFab.EPBpanw = 27;
    e.paramFab.EPBfw = 30;
    // Printed as "MARGE : 20".
    e.paramPrix.PEboisw = 20;
    e.paramPrix.Monnaie = "FRANCS";
    TotauxPrix& t = e.prix.totaux;
    t.PrixBois = 900;
    // Loss over price as a percentage: 90 / 900 × 100 prints "PERTE : 10".
    t.PerteBois = 90;
    t.CubeMD = 0.02176272;
    t.CubeTD = 0.02090592;
    t.CubeBAT = 0.04078368;
    t.CubeEMB = 0.0071604;
    t.CubePA = 0.0174216;
    t.CubeTO = 0.01987776;
    t.CubePAN = 0.125;
    // The 30 mm cube has no field set here, so its total prints 0,000.
    t.CubeTotal = 0.253;
    t.CubeDormOuv = 0.128;
    t.CubePanneaux = 0.125;
    ligne(e, 1, "CROISEE 2V", 1250, 1200);
    prix(e.prix.lignes[1], {99.1381, 47.3845, 59.9040, 9.2102, 215.6368, 149.76, 365.3968, 19.6, 34.1715});
    ligne(e, 2, "P-FENETRE 2V", 2150, 1400);
    prix(e.prix.lignes[2], {155.7084, 83.2512, 135.2832, 13.8528, 388.0956, 224.64, 612.7356, 22.8, 60.0369});
    ligne(e, 3, "OSCILLO-BATTANT", 1000, 700);
    prix(e.prix.lignes[3], {50.4092, 21.4821, 404.352, 5.0918, 481.3351, 102.96, 584.2951, 13.6, 15.4919});
    ligne(e, 4, "FIXE", 600, 500);
    prix(e.prix.lignes[4], {14.7867, 13.728, 0, 0, 28.5147, 56.16, 84.6747, 8.8, 9.9});
    return e;
}

// Every parameter label sits on the same baseline at y 1110 and is bold at size 8.
TEST(FichePrix, CadreDesParametresEtMonnaie)
{
    Etat e = etatPrix();
    auto s = dessiner(Feuille::Prix, e);
    // The label is the sheet's own, whatever the state holds; drawing leaves
    // the state alone.
    EXPECT_EQ(e.paramPrix.Monnaie, "FRANCS");
    EXPECT_TRUE(aBoite(s, 240, 1040, 10140, 1380));
    EXPECT_TRUE(aTrait(s, 7740, 1040, 7740, 1380));
    const std::vector<std::pair<double, std::string>> cas{
        {540, "ESSENCE : NIANGON"}, {3570, "PRIX : 900"},  {5080, "PERTE : 10"},
        {6550, "MARGE : 20"},       {7980, "MONNAIE : EUROS  H-T."},
    };
    for (const auto& [x, texte] : cas) {
        auto t = attendu(s, texte, x, 1110);
        EXPECT_EQ(t.police.taille, 8);
        EXPECT_TRUE(t.police.gras);
    }
}

// The percentage is PerteBois / PrixBois × 100; 93.5 / 1100 gives 8.5. A zero price leaves the
// value empty instead of dividing by zero.
TEST(FichePrix, PourcentageDePerteEnFormeCourte)
{
    struct Cas {
        double prixBois, perteBois;
        std::string texte;
    };
    const std::vector<Cas> cas{
        {1100, 93.5, "PERTE : 8,5"},  // the noise of the division does not show
        {900, 0, "PERTE : 0"},
        {0, 0, "PERTE : "},           // no price: no percentage
    };
    for (const auto& c : cas) {
        Etat e = etatPrix();
        e.prix.totaux.PrixBois = c.prixBois;
        e.prix.totaux.PerteBois = c.perteBois;
        auto s = dessiner(Feuille::Prix, e);
        attendu(s, c.texte, 5080, 1110);
    }
}

TEST(FichePrix, SansLigneLeDessinSArreteApresLePrix)
{
    Etat e = etatPrix();
    e.fiche.NbLignes = 0;
    auto s = dessiner(Feuille::Prix, e);
    attendu(s, "ESSENCE : NIANGON", 540, 1110);
    attendu(s, "PRIX : 900", 3570, 1110);
    // Counts the texts in the body band; expecting 2 means nothing after the price label, neither
    // loss, margin nor currency, is drawn when there are no lines.
    int corps = 0;
    for (const auto& t : s.textes)
        if (t.y > py(900) && t.y < py(13500)) ++corps;
    EXPECT_EQ(corps, 2);
    // The volume table's first box is absent too.
    EXPECT_FALSE(aBoite(s, 240, 1460, 10140, 1800));
    // The information block is drawn all the same.
    EXPECT_NE(s.trouver("CADRAXIS Version 6.5.0"), nullptr);
}

// Three boxes 420 apart, at 1460, 1880 and 2300: the labels, the volumes and the cube totals.
TEST(FichePrix, TableDesVolumes)
{
    Etat e = etatPrix();
    auto s = dessiner(Feuille::Prix, e);
    EXPECT_TRUE(aBoite(s, 240, 1460, 10140, 1800));
    EXPECT_TRUE(aBoite(s, 240, 1880, 10140, 2220));
    EXPECT_TRUE(aTrait(s, 9240, 1880, 9240, 2220));
    EXPECT_TRUE(aBoite(s, 240, 2300, 10140, 2640));
    EXPECT_TRUE(aTrait(s, 7665, 2300, 7665, 2640));

    auto libelle = attendu(s, "PAN-PF", 9380, 1530);
    EXPECT_TRUE(libelle.police.gras);
    attendu(s, "M-D", 520, 1530);
    // Volumes are rounded to three decimals with a comma; 0.02176272 prints 0,022 and 0.0071604
    // prints 0,007. The column at 5880 has no cube set, so it shows 0,000.
    const std::vector<std::pair<double, std::string>> volumes{
        {480, "0,022"},  {1380, "0,041"}, {2280, "0,007"}, {3180, "0,021"},
        {4080, "0,017"}, {4980, "0,020"}, {5880, "0,000"}, {9480, "0,125"},
    };
    for (const auto& [x, texte] : volumes) {
        auto t = texteEn(s, x, 1950);
        ASSERT_TRUE(t) << x;
        EXPECT_EQ(t->texte, texte);
        EXPECT_FALSE(t->police.gras);
        EXPECT_EQ(t->police.taille, 8);
    }
    const std::vector<std::pair<double, std::string>> totaux{
        {590, "CUBE TOTAL: 0,253 M3"},
        {3110, "CUBE 68 mm: 0,128 M3"},
        {5585, "CUBE 27 mm: 0,125 M3"},
        {8060, "CUBE 30 mm: 0,000 M3"},
    };
    // The totals round the same way: CubeTotal 0.253 gives "CUBE TOTAL: 0,253 M3".
    for (const auto& [x, texte] : totaux) EXPECT_TRUE(attendu(s, texte, x, 2370).police.gras);
}

TEST(FichePrix, RangeesDePrix)
{
    Etat e = etatPrix();
    auto s = dessiner(Feuille::Prix, e);
    EXPECT_TRUE(aBoite(s, 240, 2720, 10140, 3060));
    EXPECT_TRUE(attendu(s, "PV STAD", 9385, 2790).police.gras);
    // The first price row spans 3140 to 3440. Rows step by 300, so row 4 is the one from 4040 to
    // 4340 checked next.
    EXPECT_TRUE(aBoite(s, 240, 3140, 10140, 3440));
    EXPECT_TRUE(aTrait(s, 9310, 4040, 9310, 4340));  // row 4

    struct Cas {
        double x, y;
        std::string texte;
        double taille;
    };
    // Amounts print with two decimals, such as 99.1381 as 99,14 and 365.3968 as 365,40. Each
    // column shifts right by the size of its amount: wood at 99,14 is at 2810 + 200, and at 155,71
    // it is at 2810 + 100.
    const std::vector<Cas> cas{
        {350, 3190, "CROISEE 2V", 8},
        {1500, 3190, "1250 * 1200", 10},
        {3010, 3160, "99,14", 10},
        {3740, 3160, "47,38", 10},
        {4570, 3160, "59,90", 10},
        {5500, 3160, "9,21", 10},
        {6230, 3160, "215,64", 10},
        {7060, 3160, "149,76", 10},
        {7890, 3160, "365,40", 10},
        {8720, 3160, "19,60", 10},
        {9550, 3160, "34,17", 10},
        {2910, 3460, "155,71", 10},
        {4470, 3460, "135,28", 10},
        {1600, 3790, "1000 * 700", 10},  // one short dimension: 100
        {4470, 3760, "404,35", 10},
        {1700, 4090, "600 * 500", 10},   // two short dimensions: 200
        {4670, 4060, "0,00", 10},
        {5500, 4060, "0,00", 10},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        auto t = texteEn(s, c.x, c.y);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->texte, c.texte);
        EXPECT_EQ(t->police.taille, c.taille);
        EXPECT_FALSE(t->police.gras);
    }
}

// Each case sets one column through a pointer to member. It checks that the text lands at the
// column base plus a shift that shrinks as the amount gains integer digits.
TEST(FichePrix, DecalagesDesMontantsSelonLeurTaille)
{
    struct Cas {
        Montant CoutLigne::*champ;
        double x;
        double montant;
        double decalage;
        std::string texte;
    };
    using R = CoutLigne;
    // For wood, amounts under 100 shift 200, amounts up to 999.99 shift 100, and 1000 or more
    // shift 0. Hardware uses the thresholds 10 and 100. A negative such as -5 takes the
    // small-amount shift, and 12.345 rounds up to 12,35.
    const std::vector<Cas> cas{
        {&R::PxBois, 2810, 99.99, 200, "99,99"},     {&R::PxBois, 2810, 100, 100, "100,00"},
        {&R::PxBois, 2810, 999.99, 100, "999,99"},   {&R::PxBois, 2810, 1000, 0, "1000,00"},
        {&R::PxBois, 2810, 12.345, 200, "12,35"},    {&R::PxQuinc, 4470, 9.99, 200, "9,99"},
        {&R::PxQuinc, 4470, 10, 100, "10,00"},       {&R::PxQuinc, 4470, 99.99, 100, "99,99"},
        {&R::PxQuinc, 4470, 100, 0, "100,00"},       {&R::PxVitre, 3640, 99.99, 100, "99,99"},
        {&R::PxVitre, 3640, 100, 0, "100,00"},       {&R::PxJoints, 5400, 9.99, 100, "9,99"},
        {&R::PxJoints, 5400, 10, 0, "10,00"},        {&R::PxTotMP, 6130, 999.99, 100, "999,99"},
        {&R::PxTotMP, 6130, 1000, 0, "1000,00"},     {&R::PxFabr, 6960, 1000, 0, "1000,00"},
        {&R::PxVente, 7790, 999.99, 100, "999,99"},  {&R::PxPVFour, 8620, 99.99, 100, "99,99"},
        {&R::PxPVStad, 9450, 100, 0, "100,00"},      {&R::PxPVStad, 9450, -5, 100, "-5,00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte + " à " + std::to_string(c.x));
        // A fresh state with one line, so the amount under test is the only non-default one in row
        // 1 at y 3160.
        Etat e;
        e.fiche.NbLignes = 1;
        e.prix.totaux.PrixBois = 900;
        e.prix.lignes[1].*c.champ = m(c.montant);
        auto s = dessiner(Feuille::Prix, e);
        auto t = texteEn(s, c.x + c.decalage, 3160);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->texte, c.texte);
    }
}

}  // namespace
}  // namespace cadraxis
