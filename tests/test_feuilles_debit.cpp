// The cutting sheet: rows gathering the i-th entries of five categories,
// longest first, the shifts of short counts and lengths, the totals, the
// spacing before block 2 and the panel row.
#include "feuilles_aide.h"

#include <algorithm>

namespace cadraxis {
namespace {

using namespace essai;

// Entry i of a grouped list: n pieces of length l.
void paire(ListeDebit& liste, int i, std::int16_t n, std::int16_t l)
{
    liste.compagnon[i] = n;
    liste.cle[i] = l;
}

// Five lines after grouping. The frame jambs are those of the grouping
// example: entries 2..5 hold 62, 127, 137, 217 cm (2, 6, 2, 2 pieces).
Etat etatDebit()
{
    Etat e;
    ParamFab& pf = e.paramFab;
    pf.sw1 = pf.sw2 = pf.sw3 = pf.sw4 = 58;
    pf.sw5 = 40;
    pf.sw8 = 80;
    pf.lpaw = 100;
    pf.lfdw = 45;
    pf.epaisw = 58;
    pf.EPfw = 22;
    pf.lppfw = 400;
    e.fiche.NbLignes = 5;
    auto cat = [&](const char* code) -> ListeDebit& { return e.debit.categories[*indexCategorieBarres(code)]; };
    paire(cat("MD"), 2, 2, 62);
    paire(cat("MD"), 3, 6, 127);
    paire(cat("MD"), 4, 2, 137);
    paire(cat("MD"), 5, 2, 217);
    // Index 5 also shows every shift case.
    paire(cat("BAT"), 5, 3, 145);
    paire(cat("EMB"), 5, 12, 85);
    paire(cat("TD"), 5, 3, 85);
    paire(cat("PA"), 5, 12, 145);
    // Index 1: only a sill piece.
    paire(cat("PA"), 1, 1, 72);
    // Block 2: furring jambs only.
    paire(cat("FM"), 3, 2, 225);
    // Panels.
    paire(e.debit.panneaux, 2, 2, 576);
    paire(e.debit.panneaux, 4, 1, 480);
    return e;
}

TEST(FicheDebit, EnTetesDesDeuxBlocs)
{
    Etat e = etatDebit();
    auto s = dessiner(Feuille::Debit, e);
    EXPECT_TRUE(aBoite(s, 240, 1270, 10240, 1660));
    EXPECT_TRUE(aTrait(s, 8240, 1270, 8240, 1660));
    auto t = attendu(s, "MONTANTS DORM", 510, 1310);
    EXPECT_EQ(t.police.taille, 8);
    EXPECT_TRUE(t.police.gras);
    attendu(s, "PIECES D'APPUI", 8610, 1310);
    EXPECT_EQ(texteEn(s, 990, 1480)->texte, "58 * 58");
    EXPECT_EQ(texteEn(s, 4990, 1480)->texte, "40 * 58");
    EXPECT_EQ(texteEn(s, 8990, 1480)->texte, "100 * 58");
    // Block 2 starts 1500 below block 1's total row (3320).
    attendu(s, "TRAVERSES OUV", 580, 4860);
    attendu(s, "FOURRURE BAS", 8610, 4860);
    EXPECT_EQ(texteEn(s, 2990, 5030)->texte, "80 * 58");
    EXPECT_EQ(texteEn(s, 4940, 5030)->texte, "45 * 22");
}

TEST(FicheDebit, RangeesDuPlusLongAuPlusCourtAvecDecalages)
{
    Etat e = etatDebit();
    auto s = dessiner(Feuille::Debit, e);
    struct Cas {
        double x, y;
        std::string texte;
    };
    const std::vector<Cas> cas{
        // Frame jambs, index 5 down to 2.
        {1340, 1790, "2 DE 217 "},
        {1340, 2090, "2 DE 137 "},
        {1340, 2390, "6 DE 127 "},
        {1440, 2690, "2 DE 62 "},
        // Shifts: short count or short length 100 each.
        {3340, 1790, "3 DE 145 "},
        {5340, 1790, "12 DE 85 "},
        {7440, 1790, "3 DE 85 "},
        {9240, 1790, "12 DE 145 "},
        // Index 1: a full row with only the fifth column written.
        {9440, 2990, "1 DE 72 "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        auto t = texteEn(s, c.x, c.y);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->texte, c.texte);
        EXPECT_EQ(t->police.taille, 10);
        EXPECT_FALSE(t->police.gras);
        EXPECT_FALSE(t->police.italique);
    }
    EXPECT_EQ(rangee(s, 2990).size(), 1u);
    EXPECT_TRUE(aBoite(s, 240, 2940, 10240, 3240));
    EXPECT_TRUE(aTrait(s, 2240, 2940, 2240, 3240));
}

TEST(FicheDebit, TotauxEnItaliqueMemeSansPieces)
{
    Etat e = etatDebit();
    auto s = dessiner(Feuille::Debit, e);
    // Block 1: five rows from 1740, total row at 3240 + 80.
    EXPECT_TRUE(aBoite(s, 240, 3320, 10240, 3620));
    const std::vector<std::pair<double, std::string>> totaux1{
        {720, "TOTAL: 12"}, {2720, "TOTAL: 3"}, {4720, "TOTAL: 12"}, {6720, "TOTAL: 3"}, {8720, "TOTAL: 13"}};
    for (const auto& [x, texte] : totaux1) {
        auto t = texteEn(s, x, 3370);
        ASSERT_TRUE(t) << texte;
        EXPECT_EQ(t->texte, texte);
        EXPECT_TRUE(t->police.italique);
    }
    // Block 2: one row (index 3), total row at 5290 + 300 + 80.
    EXPECT_EQ(texteEn(s, 5340, 5340)->texte, "2 DE 225 ");
    EXPECT_EQ(texteEn(s, 720, 5720)->texte, "TOTAL: 0");
    EXPECT_EQ(texteEn(s, 4720, 5720)->texte, "TOTAL: 2");
    // The separating line lies 600 above block 2.
    EXPECT_TRUE(aTrait(s, 0, 4220, 10480, 4220, 3));
}

TEST(FicheDebit, EspacementSelonLeNombreDeLignes)
{
    struct Cas {
        int lignes;
        double filet, bloc2;
    };
    // No entry at all: block 1's total row starts at 1820.
    const std::vector<Cas> cas{{16, 2720, 3320}, {17, 2380, 2640}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes);
        Etat e;
        e.fiche.NbLignes = static_cast<std::int16_t>(c.lignes);
        auto s = dessiner(Feuille::Debit, e);
        EXPECT_TRUE(aBoite(s, 240, 1820, 10240, 2120));
        EXPECT_TRUE(aTrait(s, 0, c.filet, 10480, c.filet, 3));
        EXPECT_TRUE(aBoite(s, 240, c.bloc2, 10240, c.bloc2 + 390));
        // Panel row 1000 below block 2's total row.
        const double p = c.bloc2 + 470 + 80 + 1000;
        EXPECT_TRUE(aBoite(s, 240, p, 10240, p + 300));
        attendu(s, "PANNEAUX PF 0 mm =>", 740, p + 50);
    }
}

// Forty frame-jamb lengths fill block 1 down to 13440: its totals row, 80
// below the last row, would reach the information block, so it goes to the
// next page under the block's heading, never alone.
TEST(FicheDebit, TotauxSurLaPageSuivanteSousLEnTete)
{
    Etat e;
    e.fiche.NbLignes = 40;
    for (int i = 1; i <= 40; ++i) paire(e.debit.categories[0], i, 1, static_cast<std::int16_t>(100 + i));
    auto s = dessiner(Feuille::Debit, e);

    const auto derniere = tous(s, "1 DE 101 ");
    ASSERT_EQ(derniere.size(), 1u);
    EXPECT_EQ(derniere[0].page, 1);
    EXPECT_EQ(derniere[0].y, py(1740 + 39 * 300 + 50));

    const auto total = tous(s, "TOTAL: 40");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].page, 2);
    EXPECT_EQ(total[0].y, py(1270 + 470 + 80 + 50));
    const auto titres = tous(s, "MONTANTS DORM");
    ASSERT_EQ(titres.size(), 2u);
    EXPECT_EQ(titres[1].page, 2);
    EXPECT_EQ(titres[1].y, py(1270 + 40));
    EXPECT_TRUE(titres[1].police.gras);
    EXPECT_TRUE(std::any_of(s.traits.begin(), s.traits.end(), [](const auto& t) {
        return t.page == 2 && t.boite && t.x1 == px(240) && t.y1 == py(1270) && t.x2 == px(10240) && t.y2 == py(1660);
    }));
}

TEST(FicheDebit, PanneauxDansLOrdreDesIndicesSeptParRangee)
{
    Etat e = etatDebit();
    auto s = dessiner(Feuille::Debit, e);
    // Block 2 total row at 5670, panel row at 6670.
    EXPECT_TRUE(aBoite(s, 240, 6670, 10240, 6970));
    auto titre = attendu(s, "PANNEAUX PF 400 mm =>", 740, 6720);
    EXPECT_EQ(titre.police.taille, 10);
    EXPECT_FALSE(titre.police.italique);
    attendu(s, "2 de 576", 3240, 6720);
    attendu(s, "1 de 480", 4240, 6720);

    Etat onze;
    onze.fiche.NbLignes = 11;
    for (int i = 1; i <= 11; ++i) {
        paire(onze.debit.panneaux, i, 1, static_cast<std::int16_t>(500 + i));
    }
    // Every entry is written, inside the box: seven to a row, the eighth
    // opens a second row under the first, without the label.
    auto s11 = dessiner(Feuille::Debit, onze);
    const auto libelle = tous(s11, "PANNEAUX PF 0 mm =>");
    ASSERT_EQ(libelle.size(), 1u);
    const double p = libelle[0].y - 50;
    for (int i = 1; i <= 11; ++i) {
        auto t = tous(s11, "1 de " + std::to_string(500 + i));
        ASSERT_EQ(t.size(), 1u) << i;
        EXPECT_EQ(t[0].x, px(3240 + 1000.0 * ((i - 1) % 7))) << i;
        EXPECT_EQ(t[0].y, p + 50 + (i > 7 ? 300 : 0)) << i;
    }
    EXPECT_TRUE(aTraitPage(s11, px(240), p, px(10240), p + 300, 1, true));
    EXPECT_TRUE(aTraitPage(s11, px(240), p + 300, px(10240), p + 600, 1, true));
}

}  // namespace
}  // namespace cadraxis
