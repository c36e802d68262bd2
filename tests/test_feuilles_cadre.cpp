// The frame every sheet shares: border, title line, information block, the
// font reduction on small screens and the text forms of numbers.
#include "feuilles_aide.h"

#include "model/nombres.h"

#include <cmath>

namespace cadraxis {
namespace {

using namespace essai;

// Each information text of the frame gets a known value to search for: company, phone, counts,
// species, date and file name. The customer is left empty.
Etat etatCadre()
{
    Etat e;
    e.paramFab.Entreprisew = "MENUISERIE DUPONT";
    e.paramFab.Telw = "01 23 45 67 89";
    e.fabrication.NbOuvertures = 6;
    e.fabrication.NbVantaux = 10;
    e.fiche.Clients = "";
    e.fiche.Essence = "NIANGON";
    e.fiche.DateFab = "12/03/2024";
    e.fichierEnCours = "CHANTIER.FIC";
    return e;
}

struct TitreFeuille {
    Feuille feuille;
    std::string titre;
    // decalage is the title's x offset from the page origin's x of 300, so the Debit title is
    // expected at 300 + 1920 = 2220.
    double decalage;
};

TEST(Cadre, ChaqueFeuilleATitreEtPositionPropres)
{
    const std::vector<TitreFeuille> cas{
        {Feuille::Fabrication, "FICHE DE FABRICATION DES FENETRES ISOLANTES", 1160},
        {Feuille::Debit, "FICHE DE DEBIT DES FENETRES ISOLANTES", 1920},
        {Feuille::Quincaillerie, "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES", 1075},
        {Feuille::Prix, "FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES", 765},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        Etat e = etatCadre();
        auto s = dessiner(c.feuille, e);
        const auto* t = s.trouver(c.titre);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, 300 + c.decalage);
        // Every sheet puts its title at y 790, which is 290 below the page origin's y of 500. Only
        // the x differs from sheet to sheet.
        EXPECT_EQ(t->y, 500 + 290);
        EXPECT_EQ(t->police.nom, "Swis721 BlkOul BT");
        EXPECT_EQ(t->police.taille, 14);
        EXPECT_TRUE(t->police.gras);
        EXPECT_FALSE(t->police.italique);
    }
}

TEST(Cadre, BorduresEtFiletsDuBlocInformations)
{
    Etat e = etatCadre();
    auto s = dessiner(Feuille::Debit, e);
    struct Filet {
        const char* nom;
        double x1, y1, x2, y2;
        int largeur;
        bool boite;
    };
    // Page coordinates: offsets from the page origin (300, 500).
    const std::vector<Filet> filets{
        {"bordure extérieure", 300, 500, 10900, 15800, 3, true},
        {"bordure intérieure", 360, 560, 10840, 15740, 1, true},
        {"filet du titre", 360, 1340, 10840, 1340, 3, false},
        {"haut de la troisième rangée", 360, 15350, 10840, 15350, 1, false},
        {"séparation 3e rangée 4790", 5090, 15350, 5090, 15740, 1, false},
        {"séparation 3e rangée 7250", 7550, 15350, 7550, 15740, 1, false},
        {"haut de la deuxième rangée", 360, 14960, 10840, 14960, 1, false},
        {"haut du bloc", 360, 14570, 10840, 14570, 3, false},
        {"séparation 2e rangée 4790", 5090, 14960, 5090, 15350, 1, false},
        {"séparation 2e rangée 7250", 7550, 14960, 7550, 15350, 1, false},
        {"séparation 1re rangée 2420", 2720, 14570, 2720, 14960, 1, false},
        {"séparation 1re rangée 4790", 5090, 14570, 5090, 14960, 1, false},
        {"séparation 1re rangée 7250", 7550, 14570, 7550, 14960, 1, false},
    };
    // Each line must be found with these ends, this width and this box flag. A separation's name
    // gives its offset from the origin, so 4790 is drawn at x 300 + 4790 = 5090. The block's rows
    // start at 14570, 14960 and 15350, which are 390 apart, and only the top of the block is 3
    // wide.
    for (const auto& f : filets)
        EXPECT_TRUE(aTraitPage(s, f.x1, f.y1, f.x2, f.y2, f.largeur, f.boite)) << f.nom;
    // The frame is drawn first: outer border, inner border, title rule.
    ASSERT_GE(s.traits.size(), 3u);
    // Only the order of the first three lines is checked, so any drawing the frame adds after the
    // title rule does not matter here.
    EXPECT_EQ(s.traits[0].largeur, 3);
    EXPECT_TRUE(s.traits[0].boite);
    EXPECT_EQ(s.traits[1].largeur, 1);
}

TEST(Cadre, TextesDuBlocInformationsEtLeursPolices)
{
    Etat e = etatCadre();
    auto s = dessiner(Feuille::Fabrication, e);
    struct Attendu {
        std::string texte;
        double x, y, taille;
        bool gras, italique;
    };
    // The texts sit 85 below the top of their row (14570 + 85 = 14655, 14960 + 85 = 15045), or 90
    // below in the third row (15350 + 90 = 15440). Their x is 110 right of a line, as in 470 = 360
    // + 110 and 5200 = 5090 + 110. The version alone is 8 point bold.
    const std::vector<Attendu> cas{
        {"MENUISERIE DUPONT", 470, 15440, 10, false, false},
        {"TEL : 01 23 45 67 89", 5200, 15440, 10, false, true},
        {"CADRAXIS Version 6.5.0", 7660, 15480, 8, true, false},
        {"Nombre d'ouvertures : 6", 470, 14655, 10, false, true},
        {"Nombre de vantaux : 10", 2820, 14655, 10, false, true},
        {"CLIENT : ", 470, 15045, 10, false, true},  // empty customer: the label alone
        {"ESSENCE : NIANGON", 5200, 15045, 10, false, true},
        {"LE : 12/03/2024", 7660, 14655, 10, false, true},
        {"Réf : CHANTIER.FIC", 7660, 15045, 10, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto* t = s.trouver(c.texte);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, c.y);
        EXPECT_EQ(t->police.nom, "Times New Roman");
        EXPECT_EQ(t->police.taille, c.taille);
        EXPECT_EQ(t->police.gras, c.gras);
        EXPECT_EQ(t->police.italique, c.italique);
    }
}

TEST(Cadre, LeCorpsCommenceEnTimes8GrasTraitFin)
{
    Etat e = etatCadre();
    SurfaceEnregistree s;
    // dessinerCadre must leave the pen as the body expects it, Times New Roman 8 bold with a line
    // width of 1, so the sheet bodies can start drawing without setting it.
    dessinerCadre(Sortie{s, Support::Fenetre, 1, ','}, e, "TITRE", 1000);
    EXPECT_EQ(s.police().nom, "Times New Roman");
    EXPECT_EQ(s.police().taille, 8);
    EXPECT_TRUE(s.police().gras);
    EXPECT_FALSE(s.police().italique);
    EXPECT_EQ(s.largeurTrait(), 1);
    // The page starts with an empty line written at the page origin.
    ASSERT_FALSE(s.textes.empty());
    EXPECT_EQ(s.textes[0].texte, "");
    EXPECT_EQ(s.textes[0].x, 300);
    EXPECT_EQ(s.textes[0].y, 500);
}

TEST(Cadre, ReductionDesPolicesSousEchelle09)
{
    struct Cas {
        double echelle;
        bool imprimante;
        double titre, info, version, corps;
    };
    // On a window below scale 0.9, the title drops by 4 points (14 to 10) and the other texts by 2
    // points. At exactly 0.9 and above nothing changes, and the printer at scale 1 keeps every
    // size.
    const std::vector<Cas> cas{
        {0.89, false, 10, 8, 6, 6},
        {0.9, false, 14, 10, 8, 8},
        {1.2, false, 14, 10, 8, 8},
        {1, true, 14, 10, 8, 8},  // the printer: never reduced
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "échelle " << c.echelle << (c.imprimante ? " imprimante" : ""));
        Etat e = etatCadre();
        auto s = dessiner(Feuille::Fabrication, e, c.echelle, c.imprimante);
        EXPECT_EQ(s.trouver("FICHE DE FABRICATION DES FENETRES ISOLANTES")->police.taille, c.titre);
        EXPECT_EQ(s.trouver("TEL : 01 23 45 67 89")->police.taille, c.info);
        EXPECT_EQ(s.trouver("CADRAXIS Version 6.5.0")->police.taille, c.version);
        EXPECT_EQ(s.trouver("HAUTEUR")->police.taille, c.corps);
    }
}

// A device that grants multiples of 3 points only (rounded up): the
// reduction applies to the size obtained, read back, not to the size asked.
class SurfaceTaillesDeTrois : public SurfaceEnregistree {
public:
    // Asked sizes are rounded up to the next multiple of 3, so 8 becomes ceil(8 / 3) * 3 = 9.
    void choisirTaille(double points) override { SurfaceEnregistree::choisirTaille(std::ceil(points / 3) * 3); }
};

TEST(Cadre, LaReductionPartDeLaTailleObtenue)
{
    SurfaceTaillesDeTrois s;
    // At scale 0.8 on a window, which is below 0.9, taille() reduces. Its second argument is the
    // amount taken from the size obtained, and 2 is used when it is left out.
    Crayon c(Sortie{s, Support::Fenetre, 0.8, ','});
    c.taille(8);  // obtains 9, then 9 - 2 = 7 obtains 9
    EXPECT_EQ(s.taillePolice(), 9);
    c.taille(13, 4);  // obtains 15, then 11 obtains 12
    EXPECT_EQ(s.taillePolice(), 12);
}

TEST(Nombres, FormeNumeriqueAvecBlancDeSigneEtBlancFinal)
{
    // A non-negative number gets a leading blank in place of the minus sign, and every form ends
    // with a blank. A double uses the separator it is given and drops a zero fraction, so 1250.0
    // gives " 1250 ".
    EXPECT_EQ(formeNumerique(std::int64_t{12}), " 12 ");
    EXPECT_EQ(formeNumerique(std::int64_t{-3}), "-3 ");
    EXPECT_EQ(formeNumerique(std::int64_t{0}), " 0 ");
    EXPECT_EQ(formeNumerique(444.5, ','), " 444,5 ");
    EXPECT_EQ(formeNumerique(444.5, '.'), " 444.5 ");
    EXPECT_EQ(formeNumerique(1250.0, ','), " 1250 ");
    EXPECT_EQ(formeNumerique(-0.5, ','), "-0,5 ");
    EXPECT_EQ(formeNumerique(0.1 + 0.2, ','), " 0,3 ");  // 15 significant digits hide the noise
}

TEST(Nombres, MotifsFixesArrondisLoinDeZero)
{
    struct Cas {
        double x;
        int decimales;
        char sep;
        std::string attendu;
    };
    const std::vector<Cas> cas{
        {0.125, 3, ',', "0,125"},    {0.0625, 3, ',', "0,063"},   {0.12602662, 3, ',', "0,126"},
        {2.675, 2, ',', "2,68"},     {0, 3, ',', "0,000"},        {1234.56789, 3, '.', "1234.568"},
        {0.9996, 3, ',', "1,000"},   {99.9995, 3, ',', "100,000"}, {-0.0004, 3, ',', "0,000"},
        {-1.0005, 3, ',', "-1,001"}, {12, 3, ',', "12,000"},      {1e-7, 3, ',', "0,000"},
    };
    // Halves round away from zero on the decimal value: the double nearest 2.675 lies just below
    // it yet gives 2,68, and the exact 0.0625 gives 0,063. A result that rounds to zero loses its
    // minus sign (-0.0004 gives 0,000), and a carry runs through every digit (99.9995 gives
    // 100,000).
    for (const auto& c : cas) EXPECT_EQ(formaterFixe(c.x, c.decimales, c.sep), c.attendu) << c.x;
}

TEST(Nombres, MontantsADeuxDecimales)
{
    struct Cas {
        std::int64_t dixMilliemes;
        std::string attendu;
    };
    const std::vector<Cas> cas{
        {123450, "12,35"}, {123449, "12,34"}, {999900, "99,99"}, {0, "0,00"},
        {-50, "-0,01"},    {-49, "0,00"},     {10000000, "1000,00"}, {991381, "99,14"},
    };
    // Amounts are held in ten-thousandths and shown with two decimals, halves away from zero:
    // 123450 is 12.3450 and gives 12,35, 991381 gives 99,14, and -50 gives -0,01. A value of -49,
    // below the half, gives 0,00 with no minus sign.
    for (const auto& c : cas)
        EXPECT_EQ(formaterMontant(Montant::depuisDixMilliemes(c.dixMilliemes), ','), c.attendu) << c.dixMilliemes;
}

}  // namespace
}  // namespace cadraxis
