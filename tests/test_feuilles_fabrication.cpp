// The fabrication sheet: its cell texts, the two tables, the section widths
// in bold where they depart from the defaults, the shifts of short numbers
// and the spacing before table 2.
#include "feuilles_aide.h"
#include "sheets/contenu_fabrication.h"

namespace cadraxis {
namespace {

using namespace essai;

void ligne(Etat& e, int i, const char* type, const char* desig, std::int16_t qu, std::int16_t haut, std::int16_t larg)
{
    LigneFiche& l = e.fiche.Lignes[i];
    l.TypeOuv = type;
    l.Desig = desig;
    l.Qu = qu;
    l.Haut = haut;
    l.Larg = larg;
    l.LgBAT = l.LgMD = l.LgTDH = l.LgTO = 58;
    l.LgTDB = 70;
    l.LgEMB = 40;
}

void resultat(ResultatLigne& r, double arasTO, std::int16_t nbBAT, std::int16_t longBAT, std::int16_t nbMD,
              std::int16_t arasMD, std::int16_t longEMB, std::int16_t nbTO, std::int16_t nbPIL,
              std::int16_t nbVitrages, double htVitrage, double lgVitrage)
{
    r.ArasTO = arasTO;
    r.NbBAT = nbBAT;
    r.LongBAT = longBAT;
    r.NbMD = nbMD;
    r.ArasMD = arasMD;
    r.LongEMB = longEMB;
    r.NbTO = nbTO;
    r.NbPIL = nbPIL;
    r.NbVitrages = nbVitrages;
    r.HtVitrage = htVitrage;
    r.LgVitrage = lgVitrage;
}

// Three lines: a French door of quantity 5, two casements of quantity 12
// with a frame jamb wider than the default, a fixed light.
Etat etatFabrication()
{
    Etat e;
    ParamFab& pf = e.paramFab;
    pf.sw0 = 70;
    pf.sw1 = pf.sw2 = pf.sw3 = pf.sw4 = 58;
    pf.sw5 = 40;
    pf.rw7 = 16;
    pf.CorrectVitrw = 10;
    pf.CorrectVitrLgw = -3;
    e.fiche.NbLignes = 3;

    ligne(e, 1, "PF1V", "PORTE-FENETRE 1V", 5, 2150, 900);
    resultat(e.fabrication.lignes[1], 990, 2, 850, 2, 2076, 0, 4, 0, 2, 995, 475);
    e.fabrication.lignes[1].Crem = 980;
    e.fabrication.lignes[1].Prol = 620;

    ligne(e, 2, "CR2V", "CROISEE 2V", 12, 1250, 1200);
    e.fiche.Lignes[2].LgMD = 68;
    e.fiche.Lignes[2].Four = 1;
    e.fiche.Lignes[2].Rem = "FEUILLETE";
    resultat(e.fabrication.lignes[2], 444.5, 8, 1174, 4, 1158, 1150, 8, 1, 4, 1090, 475.5);
    e.fabrication.lignes[2].Crem = 500;
    e.fabrication.lignes[2].Prol = 620;

    ligne(e, 3, "FIXE", "FIXE", 1, 600, 500);
    resultat(e.fabrication.lignes[3], 0, 0, 0, 2, 508, 0, 0, 0, 1, 508, 408);
    return e;
}

TEST(FicheFabrication, CellulesDeLaTable2)
{
    const Etat e = etatFabrication();
    const ContenuFabrication contenu = contenuFabrication(e);
    ASSERT_EQ(contenu.lignes.size(), 3u);
    using Compte = std::optional<std::pair<std::int64_t, double>>;
    auto compte = [](const auto& c) -> Compte {
        if (!c) return std::nullopt;
        return std::pair<std::int64_t, double>{c->nombre, c->longueur};
    };
    struct Cas {
        Compte bat, md, emb, arasTO;
        std::optional<std::int16_t> pil;
        std::int16_t vitrages;
        double htVitrage, lgVitrage;
    };
    const std::vector<Cas> cas{
        // No embrevé on a single leaf; corrected shoulder 990 + 2 x 16.
        {{{2, 850}}, {{2, 2076}}, {}, {{4, 1022}}, {}, 2, 1005, 472},
        // The embrevé count is the line's quantity.
        {{{8, 1174}}, {{4, 1158}}, {{12, 1150}}, {{8, 476.5}}, 1, 4, 1100, 472.5},
        // A fixed light: no battant, no rail.
        {{}, {{2, 508}}, {}, {}, {}, 1, 518, 405},
    };
    for (std::size_t k = 0; k < cas.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const LigneFabrication& l = contenu.lignes[k];
        const Cas& c = cas[k];
        EXPECT_EQ(compte(l.battant), c.bat);
        EXPECT_EQ(compte(std::optional(l.montantDormant)), c.md);
        EXPECT_EQ(compte(l.embreve), c.emb);
        EXPECT_EQ(compte(l.traverseOuvrant), c.arasTO);
        EXPECT_EQ(l.pil, c.pil);
        EXPECT_EQ(l.vitrage.nombre, c.vitrages);
        EXPECT_EQ(l.vitrage.hauteur, c.htVitrage);
        EXPECT_EQ(l.vitrage.largeur, c.lgVitrage);
    }
}

TEST(FicheFabrication, ArasementCorrigeSelonLeSeparateur)
{
    Etat e;
    e.fiche.NbLignes = 1;
    e.paramFab.rw7 = 10;
    e.fabrication.lignes[1].NbTO = 2;
    e.fabrication.lignes[1].ArasTO = 612.5;
    EXPECT_EQ(tous(dessiner(Feuille::Fabrication, e, 1, false, ','), "2 DE 632,5 ").size(), 1u);
    EXPECT_EQ(tous(dessiner(Feuille::Fabrication, e, 1, false, '.'), "2 DE 632.5 ").size(), 1u);
}

TEST(FicheFabrication, Table1ValeursDecaleesEtPolices)
{
    Etat e = etatFabrication();
    auto s = dessiner(Feuille::Fabrication, e);

    EXPECT_TRUE(aBoite(s, 2640, 1270, 10390, 1610));
    EXPECT_TRUE(aBoite(s, 90, 1270, 2490, 1610));
    EXPECT_TRUE(aBoite(s, 2640, 1990, 10390, 2290));  // row 2
    EXPECT_TRUE(aTrait(s, 8340, 1990, 8340, 2290));
    auto entete = attendu(s, "REMARQUES", 8840, 1330);
    EXPECT_EQ(entete.police.taille, 8);
    EXPECT_TRUE(entete.police.gras);

    struct Cas {
        double x, y;
        std::string texte;
        double taille;
    };
    const std::vector<Cas> cas{
        {2755, 1740, "PORTE-FENETRE 1V", 8},
        {3940, 1740, " 5 ", 10},  // quantity 5: shifted
        {4440, 1740, " 2150 ", 10},
        {5440, 1740, " 900 ", 10},  // width below 1000: shifted
        {6220, 1740, " 990 ", 10},
        {6820, 1740, " 980 ", 10},
        {7420, 1740, " 620 ", 10},
        {8040, 1740, " 0 ", 10},
        {3840, 2040, " 12 ", 10},  // quantity 12: not shifted
        {6220, 2040, " 444,5 ", 10},
        {8040, 2040, " 1 ", 10},
        {8460, 2040, "FEUILLETE", 10},
        {6220, 2340, " 0 ", 10},  // a fixed light still shows its 0 shoulder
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

TEST(FicheFabrication, Table1LargeursDeSectionSelonLeType)
{
    Etat e = etatFabrication();
    auto s = dessiner(Feuille::Fabrication, e);
    const std::vector<double> colonnes{140, 540, 940, 1340, 1740, 2140};
    // Row text y: 1740 (PF1V), 2040 (CR2V), 2340 (FIXE).
    struct Cas {
        double y;
        std::vector<bool> ecrit;
    };
    const std::vector<Cas> cas{
        {1740, {true, true, true, false, true, false}},  // French door: no TDB, single leaf: no EMB
        {2040, {true, true, true, true, true, true}},
        {2340, {true, true, true, true, true, false}},  // fixed light: TDB but no EMB
    };
    for (const auto& c : cas)
        for (std::size_t k = 0; k < colonnes.size(); ++k)
            EXPECT_EQ(texteEn(s, colonnes[k], c.y).has_value(), c.ecrit[k]) << "y " << c.y << " x " << colonnes[k];

    // Line 2: battant at its default (regular), frame jamb 68 against 58 (bold).
    EXPECT_FALSE(texteEn(s, 140, 2040)->police.gras);
    auto md = texteEn(s, 540, 2040);
    EXPECT_EQ(md->texte, " 68 ");
    EXPECT_TRUE(md->police.gras);
    // The font is back to regular after the section widths.
    EXPECT_FALSE(texteEn(s, 3940, 1740)->police.gras);
    EXPECT_FALSE(texteEn(s, 3840, 2040)->police.gras);
}

TEST(FicheFabrication, Table2TextesDecalesEtGras)
{
    Etat e = etatFabrication();
    auto s = dessiner(Feuille::Fabrication, e);

    // Three lines: table 1 ends at 2590, table 2 starts 1000 lower.
    EXPECT_TRUE(aTrait(s, 0, 3090, 10480, 3090, 3));
    EXPECT_TRUE(aBoite(s, 90, 3590, 10390, 3930));
    attendu(s, "AR-TO-FP", 7100, 3660);
    EXPECT_TRUE(aBoite(s, 90, 4010, 10390, 4310));

    struct Cas {
        double x, y;
        std::string texte;
        bool gras;
    };
    const std::vector<Cas> cas{
        {340, 4060, " 5 ", false},
        {240, 4360, " 12 ", false},
        {3590, 4060, "2 DE 850 ", false},       // 3390 + 100 (count 2) + 100 (850)
        {4690, 4060, "2 DE 2076 ", false},      // count 2 shifted, 2076 not
        {4690, 4360, "4 DE 1158 ", true},       // frame jamb wider than the default: bold
        {5790, 4360, "12 DE 1150 ", false},     // quantity 12 and 1150: no shift
        {7235, 4060, "4 DE 1022 ", false},      // shifted on 990, not on the corrected 1022
        {7235, 4360, "8 DE 476,5 ", false},
        {8340, 4360, "1 ", false},
        {8910, 4060, "2 DE 1005 X 472 ", false},  // shifted on 995, not on 1005
        {8810, 4360, "4 DE 1100 X 472,5 ", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        auto t = attendu(s, c.texte, c.x, c.y);
        EXPECT_EQ(t.police.gras, c.gras);
        EXPECT_EQ(t.police.taille, 10);
    }
    // Empty cells write nothing: the fixed light has no BATTANT, EMBREVE,
    // AR-TO-FP or PIL text.
    std::vector<std::string> ligneFixe;
    for (const auto& t : rangee(s, 4660)) ligneFixe.push_back(t.texte);
    EXPECT_EQ(ligneFixe, (std::vector<std::string>{" 1 ", "FIXE", " 600 ", " 500 ", "2 DE 508 ", "1 DE 518 X 405 "}));
}

TEST(FicheFabrication, EspacementAvantLaTable2)
{
    struct Cas {
        int lignes;
        double filet, t;
    };
    // 16 lines: table 1 ends at 6490; 17 lines: at 6790; 19 lines: at 7390.
    const std::vector<Cas> cas{{16, 6990, 7490}, {17, 6950, 7110}, {19, 7550, 7710}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes);
        Etat e = etatFabrication();
        for (int i = 4; i <= c.lignes; ++i) {
            e.fiche.Lignes[i] = e.fiche.Lignes[2];
            e.fabrication.lignes[i] = e.fabrication.lignes[2];
        }
        e.fiche.NbLignes = static_cast<std::int16_t>(c.lignes);
        auto s = dessiner(Feuille::Fabrication, e);
        EXPECT_TRUE(aTrait(s, 0, c.filet, 10480, c.filet, 3));
        EXPECT_TRUE(aBoite(s, 90, c.t, 10390, c.t + 340));
        const double dernier = c.t + 420 + 300.0 * (c.lignes - 1);
        EXPECT_TRUE(aBoite(s, 90, dernier, 10390, dernier + 300));
    }
}

}  // namespace
}  // namespace cadraxis
