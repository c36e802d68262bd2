// The cutting plan sheet on the recording surface: one row per distinct bar
// pattern with the bar to scale, the offcut apart, the totals, the pieces
// left out, and further pages under a repeated heading.
#include "feuilles_aide.h"
#include "sheets/feuille_plan_coupe.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/pagination.h"
#include "sheets/preparation.h"
#include "support/fiche_longue.h"

#include <gtest/gtest.h>

using namespace cadraxis;
using namespace cadraxis::essai;

namespace {

PlanCoupe planMontants()
{
    PlanCoupe plan;
    plan.TraitScie = 4;
    plan.Affranchissement = 20;
    plan.ChuteMini = 300;
    plan.categories.resize(NbCategoriesBarres);
    for (int k = 0; k < NbCategoriesBarres; ++k) {
        plan.categories[k].code = CategoriesBarres[k].code;
        plan.categories[k].titre = CategoriesBarres[k].titre;
        plan.categories[k].section = SectionBarres{58, 58};
    }
    PlanCategorie& md = plan.categories[0];
    md.barres = {
        {2250, true, {1270, 900}, 2250 - 40 - 2170 - 8},
        {6000, false, {2170, 2170, 1270}, 6000 - 40 - 5610 - 12},
        {6000, false, {2170, 2170, 1270}, 6000 - 40 - 5610 - 12},
        {4200, false, {2170}, 4200 - 40 - 2170 - 4},
    };
    md.longueurAchetee = 16200;
    md.borne = 16200;
    md.optimal = true;
    PlanCategorie& fb = plan.categories[9];
    fb.barres = {{3000, false, {1200, 1200}, 3000 - 40 - 2400 - 8}};
    fb.nonPlacees = {3100};
    fb.messages = {"Pièce de 3100 mm plus longue que les barres de FOURRURE BAS"};
    fb.longueurAchetee = 3000;
    fb.borne = 2400;
    return plan;
}

// The number of pages the plan's sheet takes.
int pagesPlan(const Etat& etat, const PlanCoupe& plan)
{
    const ContenuPlanCoupe contenu = contenuPlanCoupe(plan);
    return compterPages([&](const Sortie& muette) { return dessinerFichePlanCoupe(etat, contenu, muette, 0); });
}

SurfaceEnregistree dessinerPlan(const Etat& etat, const PlanCoupe& plan)
{
    SurfaceEnregistree s;
    dessinerFichePlanCoupe(etat, contenuPlanCoupe(plan), Sortie{s, Support::Papier, 1, ','}, pagesPlan(etat, plan));
    return s;
}

}  // namespace

TEST(FeuillePlanCoupe, MotifsChutesEtTotaux)
{
    Etat etat;
    const SurfaceEnregistree s = dessinerPlan(etat, planMontants());
    EXPECT_EQ(s.pages, 1);
    EXPECT_NE(s.trouver("PLAN DE COUPE DES BARRES"), nullptr);
    ASSERT_NE(s.trouver("MONTANTS DORM"), nullptr);
    EXPECT_NE(s.trouver("58 * 58"), nullptr);
    EXPECT_EQ(s.trouver("BATTANTS"), nullptr);  // a category without pieces is left out
    // The two identical bars make one row; the offcut from stock comes first.
    EXPECT_NE(s.trouver("2 x 6000"), nullptr);
    EXPECT_NE(s.trouver("1 x 2250"), nullptr);
    EXPECT_LT(s.trouver("1 x 2250")->y, s.trouver("2 x 6000")->y);
    EXPECT_NE(s.trouver("chute du stock"), nullptr);
    EXPECT_EQ(tous(s, "2170").size(), 3u);  // every piece box holds its length
    EXPECT_NE(s.trouver("338"), nullptr);  // 6000 − 40 − 5610 − 12, kept
    EXPECT_NE(s.trouver("réutilisable"), nullptr);
    EXPECT_NE(s.trouver("32"), nullptr);  // 2250 − 40 − 2170 − 8, below 300 mm
    EXPECT_NE(s.trouver("perte"), nullptr);
    EXPECT_NE(s.trouver("Barres à acheter : 2 x 6000, 1 x 4200"), nullptr);
    // Cut 18,45 m (offcut included), of which pieces 15,56 m: 15,7 % lost.
    EXPECT_NE(s.trouver("Achat : 16,20 m    Pièces : 15,56 m    Perte : 15,7 %"), nullptr);
    EXPECT_NE(s.trouver("optimal"), nullptr);
    EXPECT_NE(s.trouver("Pièce de 3100 mm plus longue que les barres de FOURRURE BAS"), nullptr);
    EXPECT_NE(s.trouver("écart à la borne : 0,60 m"), nullptr);

    // The bar to scale: the longest bar of the category spans 6900 units.
    const double haut = s.trouver("2 x 6000")->y - 50 + 70;
    bool barre = false;
    for (const auto& t : s.traits)
        barre = barre || (t.boite && t.x1 == px(1840) && t.x2 == px(1840 + 6900) && t.y1 == haut);
    EXPECT_TRUE(barre);
}

TEST(FeuillePlanCoupe, PagesSuivantesEtPlanVide)
{
    Etat etat;
    PlanCoupe plan = planMontants();
    // Sixty different patterns: more than a page holds.
    for (int i = 0; i < 60; ++i)
        plan.categories[0].barres.push_back({6000, false, {3000 + 10 * i}, 2956 - 10 * i});
    const SurfaceEnregistree s = dessinerPlan(etat, plan);
    EXPECT_GT(s.pages, 1);
    EXPECT_EQ(s.pages, pagesPlan(etat, plan));
    EXPECT_EQ(tous(s, "MONTANTS DORM").size(), static_cast<std::size_t>(s.pages));
    EXPECT_NE(s.trouver("Page 2 / " + std::to_string(s.pages)), nullptr);
    // Every box of the body ends above the information block.
    for (const auto& t : s.traits)
        if (t.boite && t.x1 == px(240)) {
            EXPECT_LT(t.y2, py(FinCorps)) << t.page;
        }

    PlanCoupe vide;
    const SurfaceEnregistree v = dessinerPlan(etat, vide);
    EXPECT_EQ(v.pages, 1);
    EXPECT_NE(v.trouver("Aucune pièce à couper dans des barres."), nullptr);
}

// The plan of the 50-line sheet as a sawyer reads it: every piece of every
// row shows its length, in its box at 8 points or more, or listed under its
// bar when the box is too narrow; no box is left without it.
TEST(FeuillePlanCoupe, CinquanteLignesChaquePieceMontreSaLongueur)
{
    Etat etat;
    etat.dossierUtilisateur = CADRAXIS_DATA_DIR;  // read only: the shipped parameter and bars files
    remplirFicheLongue(etat.fiche, 50);
    ASSERT_TRUE(preparerFeuille(Feuille::PlanCoupe, etat));
    // A few short pieces among them, which no box can hold.
    PlanCategorie& md = etat.planCoupe.categories[0];
    ASSERT_FALSE(md.barres.empty());
    md.barres.front().pieces.push_back(90);
    md.barres.front().pieces.push_back(150);
    const ContenuPlanCoupe contenu = contenuPlanCoupe(etat.planCoupe);
    std::size_t attendues = 0;
    for (const CategoriePlan& c : contenu.categories)
        for (const RangeePlan& r : c.rangees) attendues += r.barre->pieces.size();

    const SurfaceEnregistree s = dessiner(Feuille::PlanCoupe, etat, 1.3);
    std::size_t dansLesCases = 0, dessous = 0;
    bool listeCourtes = false;
    for (const auto& t : s.textes) {
        const bool chiffres = !t.texte.empty() && t.texte.find_first_not_of("0123456789") == std::string::npos;
        if (chiffres && t.x >= px(1840) && t.x < px(8740) && !t.police.italique) {
            ++dansLesCases;
            EXPECT_GE(t.police.taille, 8) << t.texte;
        }
        // The lines under a bar: "Hors des cases : 90, 150", and their
        // continuation lines.
        if (t.x == px(1840) && t.police.italique) {
            std::string items = t.texte;
            if (items.rfind("Hors des cases : ", 0) == 0) {
                items.erase(0, std::string("Hors des cases : ").size());
                listeCourtes = listeCourtes || items.find("90, 150") != std::string::npos;
            }
            // Each item is a length, or "n x length" for a run of n.
            std::size_t debut = 0;
            while (debut < items.size()) {
                std::size_t fin = items.find(',', debut);
                if (fin == std::string::npos) fin = items.size();
                const std::string item = items.substr(items.find_first_not_of(' ', debut), fin - debut);
                const std::size_t fois = item.find(" x ");
                dessous += fois == std::string::npos ? 1 : static_cast<std::size_t>(std::stoi(item.substr(0, fois)));
                debut = fin + 1;
            }
        }
    }
    EXPECT_TRUE(listeCourtes);
    EXPECT_EQ(dansLesCases + dessous, attendues);
}

// Pieces that no bar holds are listed with their counts, and the totals of
// their category say they are left out beside the purchase and the verdict.
TEST(FeuillePlanCoupe, PiecesNonPlaceesComptees)
{
    Etat etat;
    PlanCoupe plan = planMontants();
    PlanCategorie& fb = plan.categories[9];
    fb.nonPlacees = {3100, 3100, 3500};
    fb.barres.clear();
    fb.longueurAchetee = 0;
    fb.borne = 0;
    fb.optimal = true;
    const SurfaceEnregistree s = dessinerPlan(etat, plan);
    EXPECT_NE(s.trouver("Pièces non placées : 1 x 3500, 2 x 3100"), nullptr);
    EXPECT_NE(s.trouver("Barres à acheter : aucune, sans les 3 pièces non placées"), nullptr);
    EXPECT_NE(s.trouver("optimal pour les pièces placées"), nullptr);
    EXPECT_EQ(s.trouver("Barres à acheter : aucune"), nullptr);
    // The category that places all its pieces still says "optimal".
    EXPECT_NE(s.trouver("optimal"), nullptr);
}

// Blocks of one category in two sections, and several sheets planned
// together: each block under its own heading with its section and species,
// every piece with its label, the sheets named at the top.
TEST(FeuillePlanCoupe, UnBlocParSectionEtLesFichesNommees)
{
    Etat etat;
    PlanCoupe plan;
    plan.ChuteMini = 300;
    plan.fiches = {"H8.FIC", "H9.FIC"};
    PlanCategorie bat;
    bat.code = "BAT";
    bat.titre = "BATTANTS";
    bat.essence = "CHENE";
    bat.section = SectionBarres{58, 56};
    bat.barres = {{6000, false, {2110, 2110}, 1728}};
    bat.reperes = {{"H8.FIC L1", "H9.FIC L3"}};
    bat.longueurAchetee = bat.borne = 6000;
    PlanCategorie bat78 = bat;
    bat78.section = SectionBarres{78, 56};
    bat78.reperes = {{"H8.FIC L2", "H8.FIC L2"}};
    plan.categories = {bat, bat78};
    const SurfaceEnregistree s = dessinerPlan(etat, plan);
    EXPECT_EQ(tous(s, "BATTANTS").size(), 2u);
    ASSERT_NE(s.trouver("58 * 56   CHENE"), nullptr);
    ASSERT_NE(s.trouver("78 * 56   CHENE"), nullptr);
    EXPECT_LT(s.trouver("58 * 56   CHENE")->y, s.trouver("78 * 56   CHENE")->y);
    EXPECT_NE(s.trouver("Fiches planifiées ensemble : H8.FIC, H9.FIC"), nullptr);
    EXPECT_EQ(tous(s, "H8.FIC L2").size(), 2u);
    EXPECT_NE(s.trouver("H9.FIC L3"), nullptr);
    EXPECT_EQ(tous(s, "Barres à acheter : 1 x 6000").size(), 2u);
}
