// The fabrication calculation: dimensions and bill of materials per line,
// the sheet totals, and what a failure leaves behind.
#include "calc/calcul_fabrication.h"

#include "calc/calcul_debit.h"
#include "calc/calcul_prix.h"

#include "calcul_commun.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace cadraxis;
using namespace cadraxis::essai;

namespace {

class Fabrication : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.ecrire(paramFabReference(), paramPrixReference());
        etat.dossierUtilisateur = app.chemin();
    }

    RepertoireApp app;
    Etat etat;
};

}  // namespace

TEST_F(Fabrication, DimensionsDeReference)
{
    struct Cas {
        LigneFiche ligne;
        double ArasTO;
        int HtOuvrant;
        double HtVitrage;
        int ArasMD, LongMD;
        double LgVitrage;
        int LongEMB;
    };
    const Cas cas[] = {
        {ligne("CR2V", 2, 1250, 1200), 444, 1174, 1090, 1158, 1250, 475, 1150},
        {ligne("PF2V", 1, 2150, 1400, 1), 544, 2092, 1582, 2076, 2150, 575, 2068},
        {ligne("CR3V", 1, 1350, 1800), 444, 1274, 1190, 1258, 1350, 475, 1250},
        {ligne("CH1B", 1, 1000, 700), 520, 936, 852, 908, 1000, 551, 0},
        {ligne("FIXE", 1, 600, 500), 0, 0, 508, 508, 600, 408, 0},
        // An odd width left over for two leaves: half millimetres.
        {ligne("CR2V", 1, 1250, 1201), 444.5, 1174, 1090, 1158, 1250, 475.5, 1150},
        // A third that is not whole: the millimetre below.
        {ligne("CR3V", 1, 1350, 1802), 444, 1274, 1190, 1258, 1350, 475, 1250},
    };
    etat.fiche.NbLignes = 0;
    for (const Cas& c : cas) etat.fiche.Lignes[++etat.fiche.NbLignes] = c.ligne;
    ASSERT_TRUE(lireEtCalculer(etat));

    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const Cas& c = cas[i - 1];
        const ResultatLigne& r = etat.fabrication.lignes[i];
        SCOPED_TRACE(c.ligne.TypeOuv + " " + std::to_string(c.ligne.Haut) + " x " + std::to_string(c.ligne.Larg));
        EXPECT_EQ(r.ArasTO, c.ArasTO);
        EXPECT_EQ(r.HtOuvrant, c.HtOuvrant);
        EXPECT_EQ(r.LongBAT, c.HtOuvrant);
        EXPECT_EQ(r.HtVitrage, c.HtVitrage);
        EXPECT_EQ(r.ArasMD, c.ArasMD);
        EXPECT_EQ(r.LongMD, c.LongMD);
        EXPECT_EQ(r.LgVitrage, c.LgVitrage);
        EXPECT_EQ(r.LongEMB, c.LongEMB);
    }
}

// The shoulder of a three-leaf line is a third of what the width leaves,
// the whole millimetre below it: with these sections the fixed-leaf types
// ("3F") lose 460 mm, the others 468. Widths two millimetres above a whole
// third would round up; the whole third, one more millimetre on.
TEST_F(Fabrication, ArasTOTroisVantauxAuMillimetreInferieur)
{
    struct Cas {
        const char* code;
        int larg;
        double ArasTO;
    };
    const Cas cas[] = {
        {"CR3V", 1802, 444}, {"CR3V", 1803, 445}, {"PF3V", 1802, 444}, {"PF3V", 1803, 445},
        {"CR3F", 1794, 444}, {"CR3F", 1795, 445}, {"PF3F", 1794, 444}, {"PF3F", 1795, 445},
    };
    etat.fiche.NbLignes = 0;
    for (const Cas& c : cas) {
        const int haut = c.code[0] == 'P' ? 2150 : 1350;
        etat.fiche.Lignes[++etat.fiche.NbLignes] = ligne(c.code, 1, haut, c.larg);
    }
    ASSERT_TRUE(lireEtCalculer(etat));
    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const Cas& c = cas[i - 1];
        SCOPED_TRACE(std::string(c.code) + " de " + std::to_string(c.larg));
        EXPECT_EQ(etat.fabrication.lignes[i].ArasTO, c.ArasTO);
    }
}

TEST_F(Fabrication, PiecesVitragesEtQuincailleriesDeReference)
{
    struct Piece {
        int nb, deb;
    };
    struct Cas {
        LigneFiche ligne;
        Piece MD, TD, BAT, PIL, EMB, PA, TO, PAN, FM, FH, FB;
        int NbVitrages;
        double SurfVitrage;
        int HtCrem, Crem, Prol, NbCrem, NbProl, NbTravParc;
    };
    const Cas cas[] = {
        {ligne("CR2V", 2, 1250, 1200), {4, 127}, {4, 122}, {8, 119}, {0, 0}, {2, 117}, {2, 122}, {8, 58}, {0, 0},
         {0, 0}, {0, 0}, {0, 0}, 4, 2.071, 1150, 500, 620, 2, 2, 8},
        {ligne("PF2V", 1, 2150, 1400, 1), {2, 217}, {1, 142}, {4, 211}, {0, 0}, {1, 209}, {0, 0}, {6, 68}, {2, 576},
         {2, 225}, {1, 148}, {0, 0}, 2, 1.8193, 2068, 980, 620, 1, 1, 8},
        {ligne("CR3V", 1, 1350, 1800), {2, 137}, {2, 182}, {6, 129}, {1, 137}, {1, 127}, {1, 182}, {6, 58}, {0, 0},
         {0, 0}, {0, 0}, {0, 0}, 3, 1.69575, 1250, 500, 620, 2, 2, 6},
        {ligne("CH1B", 1, 1000, 700), {2, 102}, {2, 72}, {2, 96}, {0, 0}, {0, 0}, {1, 72}, {2, 66}, {0, 0}, {0, 0},
         {0, 0}, {0, 0}, 1, 0.469452, 900, 400, 370, 1, 1, 2},
        // Glass 508 x 408 is below the minimum pane: billed 0.3 m².
        {ligne("FIXE", 1, 600, 500), {2, 62}, {2, 52}, {0, 2}, {0, 0}, {0, 0}, {1, 52}, {0, 0}, {0, 0}, {0, 0},
         {0, 0}, {0, 0}, 1, 0.3, 0, 0, 0, 0, 1, 2},
    };
    etat.fiche.NbLignes = 0;
    for (const Cas& c : cas) etat.fiche.Lignes[++etat.fiche.NbLignes] = c.ligne;
    ASSERT_TRUE(lireEtCalculer(etat));

    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const Cas& c = cas[i - 1];
        const ResultatLigne& r = etat.fabrication.lignes[i];
        SCOPED_TRACE(c.ligne.TypeOuv);
        auto piece = [](int nb, int deb) { return std::to_string(nb) + " de " + std::to_string(deb); };
        EXPECT_EQ(piece(r.NbMD, r.DebMD), piece(c.MD.nb, c.MD.deb));
        EXPECT_EQ(piece(r.NbTD, r.DebTD), piece(c.TD.nb, c.TD.deb));
        EXPECT_EQ(piece(r.NbBAT, r.DebBAT), piece(c.BAT.nb, c.BAT.deb));
        EXPECT_EQ(piece(r.NbPIL, r.DebPIL), piece(c.PIL.nb, c.PIL.deb));
        EXPECT_EQ(piece(r.NbEMB, r.DebEMB), piece(c.EMB.nb, c.EMB.deb));
        EXPECT_EQ(piece(r.NbPA, r.DebPA), piece(c.PA.nb, c.PA.deb));
        EXPECT_EQ(piece(r.NbTO, r.DebTO), piece(c.TO.nb, c.TO.deb));
        EXPECT_EQ(piece(r.NbPAN, r.DebPAN), piece(c.PAN.nb, c.PAN.deb));
        EXPECT_EQ(piece(r.NbFM, r.DebFM), piece(c.FM.nb, c.FM.deb));
        EXPECT_EQ(piece(r.NbFH, r.DebFH), piece(c.FH.nb, c.FH.deb));
        EXPECT_EQ(piece(r.NbFB, r.DebFB), piece(c.FB.nb, c.FB.deb));
        EXPECT_EQ(r.NbVitrages, c.NbVitrages);
        EXPECT_DOUBLE_EQ(r.SurfVitrage, c.SurfVitrage);
        EXPECT_EQ(r.HtCrem, c.HtCrem);
        EXPECT_EQ(r.Crem, c.Crem);
        EXPECT_EQ(r.Prol, c.Prol);
        EXPECT_EQ(r.NbCrem, c.NbCrem);
        EXPECT_EQ(r.NbProl, c.NbProl);
        EXPECT_EQ(r.NbTravParc, c.NbTravParc);
    }
    EXPECT_EQ(etat.fabrication.NbOuvertures, 6);
    EXPECT_EQ(etat.fabrication.NbVantaux, 10);
}

TEST_F(Fabrication, LongueursEnCentimetresArrondiesAuPair)
{
    remplir(etat.fiche, {ligne("CR2V", 1, 1245, 1200), ligne("CR2V", 1, 1255, 1200)});
    ASSERT_TRUE(lireEtCalculer(etat));
    EXPECT_EQ(etat.fabrication.lignes[1].DebMD, 126);  // 124.5 + 2
    EXPECT_EQ(etat.fabrication.lignes[2].DebMD, 128);  // 125.5 + 2
}

TEST_F(Fabrication, CremoneEtProlongateurSelonLaHauteur)
{
    // For a window the cremone height is Haut - 100 with these parameters.
    struct Cas {
        const char* code;
        int haut, larg, htCrem, crem, prol;
    };
    const Cas cas[] = {
        {"CR2V", 550, 1200, 450, 1, 0},      {"CR2V", 551, 1200, 451, 200, 370},
        {"CR2V", 1700, 1200, 1600, 600, 620}, {"CR2V", 1701, 1200, 1601, 600, 870},
        {"CR2V", 1950, 1200, 1850, 600, 870}, {"CR2V", 1951, 1200, 1851, 980, 620},
        {"CR2V", 3100, 1200, 3000, 980, 1370}, {"CR2V", 3101, 1200, 3001, 0, 0},
        {"CH1V", 500, 400, 400, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.haut));
        remplir(etat.fiche, {ligne(c.code, 1, c.haut, c.larg)});
        ASSERT_TRUE(lireEtCalculer(etat));
        const ResultatLigne& r = etat.fabrication.lignes[1];
        EXPECT_EQ(r.HtCrem, c.htCrem);
        EXPECT_EQ(r.Crem, c.crem);
        EXPECT_EQ(r.Prol, c.prol);
        EXPECT_EQ(r.NbCrem, 1);
        EXPECT_EQ(r.NbProl, 1);
    }
}

TEST_F(Fabrication, ChassisFixe)
{
    remplir(etat.fiche, {ligne("FIXE", 2, 600, 500), ligne("FIXE", 3, 600, 500)});
    ASSERT_TRUE(lireEtCalculer(etat));
    const ResultatLigne& r = etat.fabrication.lignes[1];
    EXPECT_EQ(r.ArasTO, 0);
    EXPECT_EQ(r.HtOuvrant, 0);
    EXPECT_EQ(r.LongBAT, 0);
    EXPECT_EQ(r.LongEMB, 0);
    EXPECT_EQ(r.HtVitrage, 600 - 92);
    EXPECT_EQ(r.LgVitrage, 500 - 2 * (58 - 12));
    EXPECT_DOUBLE_EQ(r.SurfVitrage, 0.6);  // two panes at the minimum
    EXPECT_EQ(r.NbVitrages, 2);
    EXPECT_EQ(r.NbTravParc, 4);
    EXPECT_EQ(r.NbMD, 4);
    EXPECT_EQ(r.NbTD, 4);
    EXPECT_EQ(r.NbPA, 2);
    EXPECT_EQ(r.NbCrem, 0);
    EXPECT_EQ(r.NbProl, 2);
    EXPECT_EQ(r.Prol, 0);
    // Only fixed frames: no leaf.
    EXPECT_EQ(etat.fabrication.NbVantaux, 0);
    EXPECT_EQ(etat.fabrication.NbOuvertures, 5);

    // Without a minimum every pane is billed at its own area.
    ParamPrix prix = paramPrixReference();
    prix.PEvit484w = 0;
    app.ecrire(paramFabReference(), prix);
    ASSERT_TRUE(lireEtCalculer(etat));
    EXPECT_DOUBLE_EQ(etat.fabrication.lignes[1].SurfVitrage, 2 * 0.207264);
}

// A line the calculation cannot turn into pieces stops it, and the message
// names the line and the value at fault: a file may hold a quantity, a size
// or a section below 1, and dimensions too small for the type would give a
// piece a negative length on the sheets. A fixed frame's leaf lengths are 0
// by design and pass.
TEST_F(Fabrication, LigneImpossibleArreteLeCalculEtNommeLaCause)
{
    const auto avec = [](LigneFiche l, std::int16_t LigneFiche::*champ, int v) {
        l.*champ = static_cast<std::int16_t>(v);
        return l;
    };
    LigneFiche cr3v = ligne("CR3V", 1, 700, 400);
    cr3v.Desig = "CR3V 1D";
    LigneFiche cr3vLimite = cr3v;
    cr3vLimite.Larg = 469;
    struct Cas {
        const char* nom;
        LigneFiche ligne;
        const char* cause;  // nullptr: the line computes
    };
    const Cas cas[] = {
        {"quantite nulle", ligne("CR2V", 0, 1250, 1200),
         "Ligne 2 (CR2V, 1250 × 1200) : la quantité est de 0 ; elle doit être d'au moins 1."},
        {"quantite negative", ligne("PF1V", -1, 2150, 900),
         "Ligne 2 (PF1V, 2150 × 900) : la quantité est de -1 ; elle doit être d'au moins 1."},
        {"hauteur nulle", ligne("CR2V", 1, 0, 1200),
         "Ligne 2 (CR2V, 0 × 1200) : la hauteur est de 0 mm ; elle doit être d'au moins 1 mm."},
        {"largeur negative", ligne("CR2V", 1, 1250, -5),
         "Ligne 2 (CR2V, 1250 × -5) : la largeur est de -5 mm ; elle doit être d'au moins 1 mm."},
        {"section negative", avec(ligne("CR2V", 1, 1250, 1200), &LigneFiche::LgMD, -58),
         "Ligne 2 (CR2V, 1250 × 1200) : la section des montants dormants est de -58 mm ; elle doit être "
         "d'au moins 1 mm."},
        {"section nulle", avec(ligne("CR2V", 1, 1250, 1200), &LigneFiche::LgTO, 0),
         "Ligne 2 (CR2V, 1250 × 1200) : la section des traverses ouvrantes est de 0 mm ; elle doit être "
         "d'au moins 1 mm."},
        {"traverse basse", avec(ligne("CR2V", 1, 1250, 1200), &LigneFiche::LgTDB, 0),
         "Ligne 2 (CR2V, 1250 × 1200) : la section de la traverse dormante basse est de 0 mm ; elle doit "
         "être d'au moins 1 mm."},
        {"trop etroite", cr3v,
         "Ligne 2 (CR3V 1D, 700 × 400) : l'arasement des traverses ouvrantes serait de -23 mm : les "
         "dimensions sont trop petites pour ce type d'ouverture."},
        // At the limit: a piece of exactly 0 mm is no piece either.
        {"arasement nul", cr3vLimite,
         "Ligne 2 (CR3V 1D, 700 × 469) : l'arasement des traverses ouvrantes serait de 0 mm : les "
         "dimensions sont trop petites pour ce type d'ouverture."},
        {"trop basse", ligne("PF1V", 1, 300, 900),
         "Ligne 2 (PF1V, 300 × 900) : la hauteur du vitrage serait de -268 mm : les dimensions sont trop "
         "petites pour ce type d'ouverture."},
        // No battant, no leaf rail: only what a fixed frame has is looked at.
        {"fixe", avec(avec(ligne("FIXE", 1, 600, 500), &LigneFiche::LgBAT, 0), &LigneFiche::LgTO, 0), nullptr},
        // A French door has no bottom frame rail.
        {"porte-fenetre sans traverse basse", avec(ligne("PF1V", 1, 2150, 900), &LigneFiche::LgTDB, 0), nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        remplir(etat.fiche, {ligne("CR2V", 1, 1250, 1200), c.ligne});
        const Statut s = lireEtCalculer(etat);
        if (!c.cause) {
            EXPECT_TRUE(s) << s.erreur().message;
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_EQ(s.erreur().type, TypeErreur::DimensionsImpossibles);
        EXPECT_EQ(s.erreur().message, std::string("Fiche non calculable !\n") + c.cause);
    }
}

TEST_F(Fabrication, OscilloBattantSansSurplusDeFeuillureCommeUnChassis)
{
    ParamFab fab = paramFabReference();
    fab.FeuilOuvOBw = fab.rw2;
    app.ecrire(fab, paramPrixReference());
    remplir(etat.fiche, {ligne("CH1B", 1, 1000, 700), ligne("CH1V", 1, 1000, 700)});
    ASSERT_TRUE(lireEtCalculer(etat));
    EXPECT_EQ(etat.fabrication.lignes[1].ArasTO, etat.fabrication.lignes[2].ArasTO);
    EXPECT_EQ(etat.fabrication.lignes[1].HtOuvrant, etat.fabrication.lignes[2].HtOuvrant);
    EXPECT_EQ(etat.fabrication.lignes[1].HtVitrage, etat.fabrication.lignes[2].HtVitrage);
}

TEST_F(Fabrication, PorteFenetreSansPieceDAppuiNiFourrureBasse)
{
    // NbTOpfw extra rails per leaf: 1 as delivered, 0 makes the rails and
    // the beads those of a window.
    struct Cas {
        int nbTOpfw, nbTO, nbTravParc;
    };
    for (const Cas c : {Cas{1, 6, 8}, Cas{0, 4, 4}}) {
        SCOPED_TRACE(c.nbTOpfw);
        ParamFab fab = paramFabReference();
        fab.NbTOpfw = static_cast<std::int16_t>(c.nbTOpfw);
        app.ecrire(fab, paramPrixReference());
        remplir(etat.fiche, {ligne("PF1V", 2, 2150, 900, 2), ligne("CH1V", 2, 2150, 900, 2)});
        ASSERT_TRUE(lireEtCalculer(etat));
        const ResultatLigne& pf = etat.fabrication.lignes[1];
        const ResultatLigne& ch = etat.fabrication.lignes[2];
        EXPECT_EQ(pf.NbTO, c.nbTO);
        EXPECT_EQ(pf.NbTravParc, c.nbTravParc);
        EXPECT_EQ(pf.NbPA, 0);
        EXPECT_EQ(pf.DebPA, 0);
        EXPECT_EQ(pf.NbFB, 0);
        EXPECT_EQ(pf.NbTD, 2);
        EXPECT_EQ(pf.NbFM, 4);  // furring counts per line, not per opening
        EXPECT_EQ(pf.DebFM, ch.DebFM + 6);
        EXPECT_EQ(ch.NbFB, 2);
        EXPECT_EQ(ch.NbPA, 2);
    }
}

TEST_F(Fabrication, CodeInconnuNAppliqueQueLesReglesSansCode)
{
    remplir(etat.fiche, {ligne("cr2v", 2, 1250, 1200)});
    ASSERT_TRUE(lireEtCalculer(etat));
    const ResultatLigne& r = etat.fabrication.lignes[1];
    EXPECT_EQ(r.ArasTO, 0);
    EXPECT_EQ(r.NbBAT, 0);
    EXPECT_EQ(r.NbVitrages, 0);
    EXPECT_EQ(r.NbMD, 4);
    EXPECT_EQ(r.DebMD, 127);
}

TEST_F(Fabrication, ChaqueCalculRepartDeZero)
{
    remplir(etat.fiche, {ligne("PF2V", 1, 2150, 1400, 1)});
    ASSERT_TRUE(lireEtCalculer(etat));
    ASSERT_EQ(etat.fabrication.lignes[1].NbPAN, 2);
    // Fields of the other calculations are not ours.
    etat.prix.lignes[1].PxBois = cur(12.5);

    etat.fiche.Lignes[1] = ligne("CR2V", 1, 1250, 1200);
    ASSERT_TRUE(lireEtCalculer(etat));
    const ResultatLigne& r = etat.fabrication.lignes[1];
    EXPECT_EQ(r.NbPAN, 0);
    EXPECT_EQ(r.DebPAN, 0);
    EXPECT_EQ(r.NbFM, 0);
    EXPECT_EQ(r.DebFH, 0);
    EXPECT_EQ(r.NbPA, 1);
    EXPECT_EQ(etat.prix.lignes[1].PxBois, cur(12.5));
}

// A sheet of no line: each calculation succeeds, reads no parameter file
// (Config is empty: both files are missing) and leaves every value of the
// state as it was, whatever an earlier sheet left there.
TEST(SansFiche, AucunCalculNeChangeRien)
{
    const struct {
        const char* nom;
        Statut (*calcul)(Etat&);
    } cas[] = {{"CalculFabrication", CalculFabrication}, {"CalculDebit", CalculDebit}, {"CalculPrix", CalculPrix}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        RepertoireApp app;
        Etat etat;
        etat.dossierUtilisateur = app.chemin();
        etat.paramFab.sw5 = 41;
        etat.fabrication.lignes[1].ArasTO = 123;
        etat.fabrication.lignes[1].DebMD = 5;
        etat.fabrication.NbOuvertures = 7;
        etat.fiche.Lignes[1] = ligne("CR2V", 1, 1250, 1200);
        etat.debit.categories[0].cle[0] = 9;
        etat.debit.categories[0].cle[1] = 7;
        etat.prix.totaux.CubeMD = 0.5;
        etat.prix.totaux.PrixBois = 3;

        EXPECT_TRUE(c.calcul(etat));
        EXPECT_EQ(etat.paramFab.sw5, 41);
        EXPECT_EQ(etat.fabrication.lignes[1].ArasTO, 123);
        EXPECT_EQ(etat.fabrication.lignes[1].DebMD, 5);
        EXPECT_EQ(etat.fabrication.NbOuvertures, 7);
        EXPECT_EQ(etat.debit.categories[0].cle[0], 9);
        EXPECT_EQ(etat.debit.categories[0].cle[1], 7);
        EXPECT_EQ(etat.prix.totaux.CubeMD, 0.5);
        EXPECT_EQ(etat.prix.totaux.PrixBois, 3);
    }
}

TEST(FabricationParametres, FichierAbsentOuIncompletLaisseLesLignes)
{
    // What each file holds; nullptr: the file is missing. The price file cut
    // after its third statement fails in the fourth.
    std::string prixComplet = *octetsParamPrix(paramPrixReference());
    std::size_t fin3 = 0;
    for (int k = 0; k < 3; ++k) fin3 = prixComplet.find("\r\n", fin3) + 2;
    const std::string prixCoupe = prixComplet.substr(0, fin3);
    const std::string fabComplet = *octetsParamFab(paramFabReference());

    struct Cas {
        const char* nom;
        const std::string* fab;
        const std::string* prix;
        bool fabLu;          // ParamFab holds the file's values afterwards
        bool niangonLu;      // PXniangonw (first statement) read
        bool vitrageLu;      // PXvit484w (fourth statement) read
        const char* cause;   // after the file's name; nullptr: the file does not open
    };
    const Cas cas[] = {
        {"prix absent", &fabComplet, nullptr, true, false, false, nullptr},
        {"prix coupe", &fabComplet, &prixCoupe, true, true, false,
         "Fin de fichier inattendue : il manque des données (élément « PXvit484w »)."},
        {"fabrication absente", nullptr, &prixComplet, false, false, false, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RepertoireApp app;
        auto ecrire = [](const std::filesystem::path& chemin, const std::string& octets) {
            std::ofstream(chemin, std::ios::binary) << octets;
        };
        if (c.fab) ecrire(app.paramFab(), *c.fab);
        if (c.prix) ecrire(app.paramPrix(), *c.prix);

        Etat etat;
        etat.dossierUtilisateur = app.chemin();
        etat.paramPrix.PXniangonw = -1;
        etat.paramPrix.PXvit484w = -1;
        remplir(etat.fiche, {ligne("CR2V", 2, 1250, 1200)});
        etat.fabrication.lignes[1].ArasTO = -7;
        etat.fabrication.lignes[1].NbMD = -7;
        etat.fabrication.NbOuvertures = 99;

        const Statut s = lireEtCalculer(etat);
        ASSERT_FALSE(s);
        // The first line as ever, then the file and what its reader found.
        const std::filesystem::path fichier = c.fabLu ? app.paramPrix() : app.paramFab();
        const std::string cause =
            c.cause ? c.cause : "Impossible d'ouvrir le fichier « " + fichier.string() + " ».";
        EXPECT_EQ(s.erreur().message, "Fichiers paramètres configuration non valide !\n" +
                                          fichier.filename().string() + " : " + cause);
        EXPECT_EQ(etat.paramFab == paramFabReference(), c.fabLu);
        EXPECT_EQ(etat.paramPrix.PXniangonw, c.niangonLu ? 900 : -1);
        EXPECT_EQ(etat.paramPrix.PXvit484w, c.vitrageLu ? 40 : -1);
        EXPECT_EQ(etat.fabrication.lignes[1].ArasTO, -7);
        EXPECT_EQ(etat.fabrication.lignes[1].NbMD, -7);
        EXPECT_EQ(etat.fabrication.NbOuvertures, 99);
    }
}

TEST_F(Fabrication, DepassementEnCoursDeLigne)
{
    // The second line's battant count, 4 x 9000, leaves 16 bits.
    remplir(etat.fiche, {ligne("CR2V", 1, 1250, 1200), ligne("CR2V", 9000, 1250, 1200), ligne("CR2V", 1, 1250, 1200)});
    for (int i = 1; i <= 3; ++i) {
        etat.fabrication.lignes[i].ArasTO = -1;
        etat.fabrication.lignes[i].NbBAT = 777;
        etat.fabrication.lignes[i].NbPA = 555;
    }
    etat.fabrication.NbOuvertures = 99;
    etat.fabrication.NbVantaux = 98;

    const Statut s = lireEtCalculer(etat);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, std::string(MessageErreurCalcul) +
                                      "\nLigne 2 (CR2V, 1250 × 1200) : une valeur calculée sort des limites "
                                      "(-32768 à 32767).");

    // No half-written result: the lines finished before the failure, the
    // one in progress and those not reached all keep the previous run's
    // values, totals included.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(etat.fabrication.lignes[i].ArasTO, -1) << i;
        EXPECT_EQ(etat.fabrication.lignes[i].NbBAT, 777) << i;
        EXPECT_EQ(etat.fabrication.lignes[i].NbPA, 555) << i;
    }
    EXPECT_EQ(etat.fabrication.NbOuvertures, 99);
    EXPECT_EQ(etat.fabrication.NbVantaux, 98);
    // The same sheet through the calculation itself: an error, no results.
    const Resultat<ResultatsFabrication> r = CalculFabrication(etat.fiche, etat.paramFab, etat.paramPrix);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erreur().message, s.erreur().message);
}

// The calculation takes the parameters in the state and reads no file: it
// computes the same figures in a directory that holds none.
TEST_F(Fabrication, CalculSansFichier)
{
    remplir(etat.fiche, {ligne("CR2V", 2, 1250, 1200)});
    ASSERT_TRUE(lireEtCalculer(etat));
    const ResultatLigne attendu = etat.fabrication.lignes[1];
    etat.fabrication.lignes[1] = {};
    etat.dossierUtilisateur = "/nulle/part";
    ASSERT_TRUE(CalculFabrication(etat));
    EXPECT_EQ(etat.fabrication.lignes[1].ArasTO, attendu.ArasTO);
    EXPECT_EQ(etat.fabrication.lignes[1].NbBAT, attendu.NbBAT);
    EXPECT_EQ(etat.fabrication.lignes[1].SurfVitrage, attendu.SurfVitrage);
}

TEST_F(Fabrication, DepassementDansLesDeductionsNeChangeAucuneLigne)
{
    // The deductions of every line come before any row is written: six
    // battants of 6000 mm in the third line's deduction leave 16 bits.
    LigneFiche absurde = ligne("CR2V", 1, 1250, 1200);
    absurde.LgBAT = 6000;
    remplir(etat.fiche, {ligne("CR2V", 1, 1250, 1200), ligne("CR2V", 1, 1250, 1200), absurde});
    for (int i = 1; i <= 3; ++i) etat.fabrication.lignes[i].ArasTO = -1;

    ASSERT_FALSE(lireEtCalculer(etat));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(etat.fabrication.lignes[i].ArasTO, -1) << i;
    EXPECT_EQ(etat.paramFab, paramFabReference());
}
