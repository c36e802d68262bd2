// The cost calculation: wood volumes of the sheet and the cost of one
// opening per line, in currency of four decimals.
#include "calc/calcul_prix.h"

#include "calc/calcul_fabrication.h"
#include "calcul_commun.h"

#include <gtest/gtest.h>

using namespace cadraxis;
using namespace cadraxis::essai;

namespace {

// Prices are compared as their four-decimal text, so each expectation below is an exact string and
// not a floating tolerance.
std::string t(Montant m) { return m.texteQuatreDecimales(); }

class Prix : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes the reference parameters into the temporary application directory and points the
        // state at it, so each test reads the same parameters from disk.
        app.ecrire(paramFabReference(), paramPrixReference());
        etat.dossierUtilisateur = app.chemin();
        etat.fiche.Essence = "NIANGON";
    }

    void calculer()
    {
        // Order matters: the fabrication results must exist before pricing, because CalculPrix
        // reads etat.fabrication.lignes.
        ASSERT_TRUE(lireEtCalculer(etat));
        ASSERT_TRUE(CalculPrix(etat));
    }

    RepertoireApp app;
    Etat etat;
};

// A state whose line 1 and its results are set by hand, priced without
// margins nor update unless the test sets them.
Etat etatManuel(const std::string& code, int qu, int haut, int larg)
{
    Etat etat;
    etat.paramFab = paramFabReference();
    etat.fiche.Essence = "NIANGON";
    remplir(etat.fiche, {ligne(code, qu, haut, larg)});
    ResultatLigne& r = etat.fabrication.lignes[1];
    r.NbVitrages = static_cast<std::int16_t>(qu);
    r.HtOuvrant = 1000;
    return etat;
}

}  // namespace

TEST_F(Prix, CoutsDeReference)
{
    remplir(etat.fiche, {ligne("CR2V", 2, 1250, 1200), ligne("PF2V", 1, 2150, 1400, 1), ligne("CR3V", 1, 1350, 1800),
                         ligne("CH1B", 1, 1000, 700), ligne("FIXE", 1, 600, 500)});
    calculer();
    // NIANGON picks the reference wood price, and the loss is 10 percent of it: 900 × 10 / 100 =
    // 90.
    EXPECT_EQ(etat.prix.totaux.PrixBois, 900);
    EXPECT_EQ(etat.prix.totaux.PerteBois, 90);

    struct Cas {
        int ligne;
        double VolBois;
        const char *PxBois, *PxVitre, *PxQuinc, *PxJoints, *PxTotMP, *PxFabr, *PxVente, *PxPVFour, *PxPVStad;
    };
    const Cas cas[] = {
        {1, 0.08024, "99.1381", "47.3845", "59.9040", "9.2102", "215.6368", "149.7600", "365.3968", "19.6000",
         "34.1715"},
        {2, 0.12602662, "155.7084", "83.2512", "135.2832", "13.8528", "388.0956", "224.6400", "612.7356", "22.8000",
         "60.0369"},
        {4, 0.0408, "50.4092", "21.4821", "404.3520", "5.0918", "481.3351", "102.9600", "584.2951", "13.6000",
         "15.4919"},
        {5, 0.011968, "14.7867", "13.7280", "0.0000", "0.0000", "28.5147", "56.1600", "84.6747", "8.8000", "9.9000"},
    };
    for (const Cas& c : cas) {
        const CoutLigne& r = etat.prix.lignes[c.ligne];
        SCOPED_TRACE(etat.fiche.Lignes[c.ligne].TypeOuv);
        // The volume stays a double, so it gets a tolerance, unlike the currency fields.
        EXPECT_NEAR(r.VolBois, c.VolBois, 1e-12);
        EXPECT_EQ(t(r.PxBois), c.PxBois);
        EXPECT_EQ(t(r.PxVitre), c.PxVitre);
        EXPECT_EQ(t(r.PxQuinc), c.PxQuinc);
        EXPECT_EQ(t(r.PxJoints), c.PxJoints);
        EXPECT_EQ(t(r.PxTotMP), c.PxTotMP);
        EXPECT_EQ(t(r.PxFabr), c.PxFabr);
        EXPECT_EQ(t(r.PxVente), c.PxVente);
        EXPECT_EQ(t(r.PxPVFour), c.PxPVFour);
        EXPECT_EQ(t(r.PxPVStad), c.PxPVStad);
    }

    // The hardware sums behind the figures above.
    const CoutLigne& cr = etat.prix.lignes[1];
    EXPECT_EQ(t(cr.PxCrem + cr.PxProl + cr.PxFiches + cr.PxSeuil), "43.0000");  // 18 + 7 + 18 + 0
    EXPECT_EQ(cr.FichesVantail, 3);
    const CoutLigne& pf = etat.prix.lignes[2];
    EXPECT_EQ(pf.FichesVantail, 5);
    EXPECT_EQ(t(pf.PxSeuil), "36.4000");
    EXPECT_EQ(t(pf.PxCrem + pf.PxProl + pf.PxFiches + pf.PxSeuil), "103.4000");
    // Tilt and turn: fixed price whatever the cremone prices.
    EXPECT_EQ(t(etat.prix.lignes[4].PxCrem), "310.0000");
    EXPECT_EQ(t(etat.prix.lignes[4].PxProl), "0.0000");
    // The fixed light gets no hinges, so its hinge cost is zero too.
    EXPECT_EQ(etat.prix.lignes[5].FichesVantail, 0);
    EXPECT_EQ(t(etat.prix.lignes[5].PxFiches), "0.0000");
}

TEST_F(Prix, VolumesDeReference)
{
    remplir(etat.fiche, {ligne("CR2V", 2, 1250, 1200)});
    calculer();
    const TotauxPrix& v = etat.prix.totaux;
    EXPECT_NEAR(v.CubeMD, 0.02176272, 1e-15);
    EXPECT_NEAR(v.CubeTD, 0.02090592, 1e-15);
    EXPECT_NEAR(v.CubeBAT, 0.04078368, 1e-15);
    EXPECT_NEAR(v.CubeEMB, 0.0071604, 1e-15);
    EXPECT_NEAR(v.CubePA, 0.0174216, 1e-15);
    EXPECT_NEAR(v.CubeTO, 0.01987776, 1e-15);
    EXPECT_EQ(v.CubePIL, 0);
    EXPECT_EQ(v.CubePAN, 0);
    // Exact equality holds because the total is rounded: the six parts above sum to 0.12791208,
    // kept as 0.128.
    EXPECT_EQ(v.CubeTotal, 0.128);
    EXPECT_EQ(v.CubeDormOuv, 0.128);
    EXPECT_EQ(v.CubePanneaux, 0);
    EXPECT_EQ(v.CubeFourrures, 0);

    // Volumes start from zero at every calculation.
    ASSERT_TRUE(CalculPrix(etat));
    EXPECT_NEAR(etat.prix.totaux.CubeMD, 0.02176272, 1e-15);
    EXPECT_EQ(etat.prix.totaux.CubeTotal, 0.128);
}

// The pilettes of a three-leaf line and the furrings of a French door: the
// pilette from the default pilette width and the frames' rough thickness,
// the furrings from their own width and rough thickness.
TEST_F(Prix, VolumesDesPilettesEtDesFourrures)
{
    ParamFab pf = paramFabReference();
    pf.lfdw = 45;
    pf.EPBfw = 27;
    app.ecrire(pf, paramPrixReference());
    remplir(etat.fiche, {ligne("PF2V", 1, 2150, 1400, 1), ligne("CR3V", 1, 1350, 1800)});
    calculer();
    const ResultatLigne& porte = etat.fabrication.lignes[1];
    const ResultatLigne& croisee = etat.fabrication.lignes[2];
    // Pieces × cut length in cm / 100 gives metres, times (width + 5) mm and thickness mm, both in
    // metres, gives cubic metres.
    auto volume = [](std::int64_t nb, std::int64_t deb, std::int64_t largeur, int epaisseur) {
        return (nb * deb / 100.0) * ((largeur + 5) / 1000.0) * (epaisseur / 1000.0);
    };
    const TotauxPrix& v = etat.prix.totaux;
    ASSERT_GT(croisee.NbPIL, 0);
    ASSERT_GT(porte.NbFM, 0);
    ASSERT_GT(porte.NbFH, 0);
    // The pilette uses 80 and 68, while the furrings use the lfdw and EPBfw values of 45 and 27
    // written at the start of the test.
    EXPECT_DOUBLE_EQ(v.CubePIL, volume(croisee.NbPIL, croisee.DebPIL, 80, 68));
    EXPECT_DOUBLE_EQ(v.CubeFM, volume(porte.NbFM, porte.DebFM, 45, 27));
    EXPECT_DOUBLE_EQ(v.CubeFH, volume(porte.NbFH, porte.DebFH, 45, 27));
    EXPECT_DOUBLE_EQ(v.CubeFB, volume(porte.NbFB, porte.DebFB, 45, 27));
}

TEST(PrixEssences, PrixEtPerteDuBois)
{
    struct Cas {
        const char* essence;
        double prix, perte;
    };
    // Previous calculation: 1 and 2; a text outside the six keeps them.
    const Cas cas[] = {
        {"NIANGON", 900, 90},         {"", 900, 90},     {"SIPO", 1100, 110},  {"PIN DE CAROLINE", 650, 97.5},
        {"CHENE", 1500, 225},         {"MERANTI", 700, 84}, {"AUTRES", 800, 96}, {"CHÊNE", 1, 2},
        {"PPPP", 1, 2},               {"niangon", 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.essence);
        Etat etat = etatManuel("CH1V", 1, 1000, 700);
        ParamPrix& p = etat.paramPrix;
        // The loss is a percentage of each wood price, e.g. PIN DE CAROLINE 650 × 15 / 100 = 97.5,
        // CHENE 1500 × 15 / 100 = 225.
        p.PXniangonw = 900; p.PEniangonw = 10; p.PXsipow = 1100; p.PEsipow = 10;
        p.PXmerantiw = 700; p.PEmerantiw = 12; p.PXpincarolw = 650; p.PEpincarolw = 15;
        p.PXchenew = 1500; p.PEchenew = 15; p.PXautrew = 800; p.PEautrew = 12;
        etat.fiche.Essence = c.essence;
        // Seeded so the cases with an unrecognised name show the old values kept: an accented,
        // invented or lowercase name leaves 1 and 2, while an empty name counts as NIANGON.
        etat.prix.totaux.PrixBois = 1;
        etat.prix.totaux.PerteBois = 2;
        ASSERT_TRUE(CalculPrix(etat));
        EXPECT_DOUBLE_EQ(etat.prix.totaux.PrixBois, c.prix);
        EXPECT_DOUBLE_EQ(etat.prix.totaux.PerteBois, c.perte);
        // Without margins the wood is the volume at price plus loss.
        const CoutLigne& r = etat.prix.lignes[1];
        // cur rounds the same product the code prices, so both sides match to the currency unit.
        EXPECT_EQ(r.PxBois, cur(r.VolBois * (c.prix + c.perte)));
    }
}

TEST(PrixQuincailleries, FichesParVantailSelonLaHauteur)
{
    struct Cas {
        int hauteur, fiches;
    };
    // Each pair sits on either side of a height limit: below 840 two hinges, up to 1409 three, up
    // to 1959 four, from 1960 five. At 1410: 4 hinges × 2 leaves × 3 = 24.
    for (const Cas c : {Cas{839, 2}, Cas{840, 3}, Cas{1409, 3}, Cas{1410, 4}, Cas{1959, 4}, Cas{1960, 5}}) {
        SCOPED_TRACE(c.hauteur);
        Etat etat = etatManuel("CR2V", 2, 1250, 1200);
        etat.fabrication.lignes[1].HtOuvrant = static_cast<std::int16_t>(c.hauteur);
        etat.fabrication.lignes[1].NbVitrages = 4;  // two leaves per opening
        etat.paramPrix.PXfic30w = 3;
        ASSERT_TRUE(CalculPrix(etat));
        EXPECT_EQ(etat.prix.lignes[1].FichesVantail, c.fiches);
        EXPECT_EQ(etat.prix.lignes[1].PxFiches, cur(c.fiches * 2 * 3));
    }
}

TEST(PrixQuincailleries, PetitVantailEtSeuilDePorteFenetre)
{
    // Cremone code 1: no cremone nor rod, still hinges and keepers.
    Etat etat = etatManuel("CH1V", 1, 500, 400);
    ResultatLigne& r = etat.fabrication.lignes[1];
    r.HtOuvrant = 500;
    r.Crem = 1;
    r.Prol = 0;
    ParamPrix& p = etat.paramPrix;
    p.PXcr20w = 12; p.PXcr25w = 14; p.PXpr37w = 5.5;
    p.PXfic30w = 3; p.PXg319w = 1.5; p.PXg322w = 2;
    ASSERT_TRUE(CalculPrix(etat));
    EXPECT_EQ(t(etat.prix.lignes[1].PxCrem), "0.0000");
    EXPECT_EQ(t(etat.prix.lignes[1].PxProl), "0.0000");
    // Only the prices set here count, so the keepers and hinges make up the whole hardware cost
    // while the cremone and rod stay at zero.
    EXPECT_EQ(t(etat.prix.lignes[1].PxQuinc), "11.0000");  // 2 hinges x 3 + 2 x 1.5 + 2

    // A French door 900 wide with the threshold at 20 per metre.
    etat = etatManuel("PF1V", 1, 2150, 900);
    etat.paramPrix.PXseuilw = 20;
    ASSERT_TRUE(CalculPrix(etat));
    // Only the threshold price is set, so the hardware total equals the threshold alone.
    EXPECT_EQ(t(etat.prix.lignes[1].PxSeuil), "23.4000");
    EXPECT_EQ(t(etat.prix.lignes[1].PxQuinc), "23.4000");
}

TEST(PrixVitrage, SupplementNegatifQuandLe44EstMoinsCher)
{
    Etat etat = etatManuel("CH1V", 1, 1000, 700);
    etat.fabrication.lignes[1].SurfVitrage = 0.5;
    etat.paramPrix.PXvit484w = 40;
    etat.paramPrix.PXvit44w = 30;
    etat.paramPrix.PEvitrw = 10;
    etat.paramPrix.MjTarifw = 4;  // does not apply to this extra
    ASSERT_TRUE(CalculPrix(etat));
    // The 44 glass costs 10 less, so 0.5 m² gives −5, and the 10 percent loss brings it to −5.5.
    EXPECT_EQ(t(etat.prix.lignes[1].PxPVStad), "-5.5000");
}

TEST(PrixLimites, QuantiteNulleRefusee)
{
    Etat etat = etatManuel("CH1V", 1, 1000, 700);
    etat.fiche.Lignes[2] = ligne("CR2V", 0, 1250, 1200);
    etat.fiche.NbLignes = 2;
    etat.prix.lignes[1].PxBois = cur(5);
    etat.prix.totaux.CubeMD = 0.5;
    etat.prix.totaux.PrixBois = 1;

    const Statut s = CalculPrix(etat);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, "Quantité nulle ou négative à la ligne 2 : les prix ne peuvent pas être calculés.");
    // A refused calculation writes nothing: the values seeded above are still there.
    EXPECT_EQ(etat.prix.lignes[1].PxBois, cur(5));
    EXPECT_EQ(etat.prix.totaux.CubeMD, 0.5);
    EXPECT_EQ(etat.prix.totaux.PrixBois, 1);
}

TEST(PrixLimites, ProduitsAuDelaDe16Bits)
{
    // A three-leaf French door 2250 x 2600: its outline 10 x 2250 + 4 x 2600
    // and 150 battants of 220 cm both leave 16 bits; they are priced right.
    Etat etat = etatManuel("PF3V", 25, 2250, 2600);
    ResultatLigne& r = etat.fabrication.lignes[1];
    r.NbBAT = 150;
    r.DebBAT = 220;
    r.DebPAN = 700;
    ASSERT_TRUE(CalculPrix(etat));
    // The outline is 10 × 2250 + 4 × 2600 = 32900 mm, or 32.9 m, above 32767, the largest 16-bit
    // value; 150 battants × 220 cm = 33000 cm, or 330 m, below.
    EXPECT_DOUBLE_EQ(etat.prix.lignes[1].VolBois, 32.9 * 0.08 * 0.068 + (3 * 750 / 1000.0) * 0.027 * 0.405);
    EXPECT_DOUBLE_EQ(etat.prix.totaux.CubeBAT, 330 * 0.063 * 0.068);
}

TEST(PrixLimites, PrixHorsLimitesRefuse)
{
    Etat etat = etatManuel("CH1V", 1, 1000, 700);
    // Prices of 1e300 take the line's cost past what the currency type holds, so the call fails
    // and PrixBois keeps its seeded 1.
    etat.paramPrix.PXniangonw = 1e300;
    etat.paramPrix.PEboisw = 1e300;
    etat.prix.totaux.PrixBois = 1;
    const Statut s = CalculPrix(etat);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, "Prix hors limites à la ligne 1 : vérifiez les paramètres de prix.");
    EXPECT_EQ(etat.prix.totaux.PrixBois, 1);
}
