// The cutting plan: hand-worked cases where first-fit decreasing is not the
// best, the kerf and trim arithmetic at its edges, offcuts in stock, several
// stock lengths, pieces no bar holds, and on random cases the plan checked
// against first-fit decreasing and against the true optimum.
#include "calc/calcul_plan_coupe.h"
#include "plan_coupe_solveur_lineaire.h"

#include "calcul_commun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

using namespace cadraxis;

namespace {

constexpr int Trait = 4, Affr = 20, Mini = 300;

PlanCategorie planifier(const DonneesCategorie& d, int trait = Trait, int affr = Affr)
{
    return PlanifierBloc(d, trait, affr, Mini);
}

// Every bar holds its pieces by the workshop's rule, its offcut is what the
// rule leaves, the pieces cut are exactly those asked (less those left out),
// no more offcuts are taken than there are in stock, and the bought length
// is the sum of the new bars.
void verifierPlan(const DonneesCategorie& d, const PlanCategorie& plan, int trait = Trait, int affr = Affr)
{
    std::map<int, long> demande, coupe, chutes;
    for (const LotPieces& l : d.pieces) demande[l.longueur] += l.nombre;
    for (int l : plan.nonPlacees) coupe[l] += 1;
    for (const LotPieces& c : d.chutes) chutes[c.longueur] += c.nombre;
    std::int64_t achete = 0;
    for (const BarreCoupe& b : plan.barres) {
        ASSERT_FALSE(b.pieces.empty());
        EXPECT_TRUE(std::is_sorted(b.pieces.rbegin(), b.pieces.rend()));
        const long somme = std::accumulate(b.pieces.begin(), b.pieces.end(), 0L);
        const long k = static_cast<long>(b.pieces.size());
        EXPECT_LE(2L * affr + somme + (k - 1) * trait, b.longueur);
        EXPECT_EQ(b.chute, std::max(0L, b.longueur - 2L * affr - somme - k * trait));
        for (int p : b.pieces) coupe[p] += 1;
        if (b.stock) {
            EXPECT_GE(--chutes[b.longueur], 0) << "offcut taken twice";
        } else {
            EXPECT_NE(std::find(d.longueursStock.begin(), d.longueursStock.end(), b.longueur), d.longueursStock.end());
            achete += b.longueur;
        }
    }
    EXPECT_EQ(coupe, demande);
    EXPECT_EQ(plan.longueurAchetee, achete);
    EXPECT_LE(plan.borne, plan.longueurAchetee);
    EXPECT_EQ(plan.optimal, plan.borne == plan.longueurAchetee);
}

// Lengths of the pieces cut from each bar, bar by bar.
std::vector<std::vector<int>> decoupes(const PlanCategorie& plan)
{
    std::vector<std::vector<int>> r;
    for (const BarreCoupe& b : plan.barres) r.push_back(b.pieces);
    return r;
}

// The least length bought for `pieces` with the stock lengths `longueurs`
// (ascending) and at most one offcut of length `chute` (0 for none), by a
// dynamic programme over subsets of pieces.
std::int64_t optimumExhaustif(const std::vector<int>& p, const std::vector<int>& longueurs, int chute)
{
    auto capacite = [](int l) { return l - 2 * Affr + Trait; };
    const int n = static_cast<int>(p.size());
    const int tous = 1 << n;
    std::vector<int> poids(tous, 0);
    for (int m = 1; m < tous; ++m) poids[m] = poids[m & (m - 1)] + p[__builtin_ctz(m)] + Trait;
    // Cost of one new bar holding the subset: the shortest that does.
    constexpr std::int64_t Infini = 1'000'000'000;
    auto barre = [&](int s) -> std::int64_t {
        for (int l : longueurs)
            if (poids[s] <= capacite(l)) return l;
        return Infini;
    };
    // meilleur[k][m]: least length bought for the pieces of m with k
    // offcuts left.
    std::vector<std::vector<std::int64_t>> meilleur(2, std::vector<std::int64_t>(tous, Infini));
    for (int k = 0; k < 2; ++k) meilleur[k][0] = 0;
    for (int m = 1; m < tous; ++m)
        for (int k = 0; k < 2; ++k)
            for (int s = m; s > 0; s = (s - 1) & m) {
                if (!(s & (m & -m))) continue;
                meilleur[k][m] = std::min(meilleur[k][m], barre(s) + meilleur[k][m ^ s]);
                if (k == 1 && chute > 0 && poids[s] <= capacite(chute))
                    meilleur[k][m] = std::min(meilleur[k][m], meilleur[0][m ^ s]);
            }
    return meilleur[chute > 0 ? 1 : 0][tous - 1];
}

}  // namespace

// With kerf 4 and trim 20 a bar of 1036 mm holds 996 mm of pieces and kerfs
// between them: 396 + 296 + 296 exactly. First-fit decreasing puts the two
// 396 together and needs a third bar; the best plan needs two.
TEST(PlanCoupe, MeilleurQueLePremierAjustement)
{
    DonneesCategorie d;
    d.pieces = {{396, 2}, {296, 4}};
    d.longueursStock = {1036};
    const PlanCategorie ffd = PremierAjustementDecroissant(d, Trait, Affr, Mini);
    EXPECT_EQ(ffd.longueurAchetee, 3 * 1036);

    const PlanCategorie plan = planifier(d);
    verifierPlan(d, plan);
    EXPECT_EQ(plan.longueurAchetee, 2 * 1036);
    EXPECT_EQ(plan.borne, 2 * 1036);
    EXPECT_TRUE(plan.optimal);
    EXPECT_EQ(decoupes(plan), (std::vector<std::vector<int>>{{396, 296, 296}, {396, 296, 296}}));
    EXPECT_EQ(plan.barres[0].chute, 0);  // the last kerf does not fit, and is not needed
    // The engine knows no category: its caller names the block.
    EXPECT_TRUE(plan.code.empty() && plan.titre.empty() && plan.messages.empty());

    // One millimetre less and the three pieces no longer fit one bar: three
    // bars are the best, and the bound proves it.
    d.longueursStock = {1035};
    const PlanCategorie court = planifier(d);
    verifierPlan(d, court);
    EXPECT_EQ(court.longueurAchetee, 3 * 1035);
    EXPECT_TRUE(court.optimal);
}

TEST(PlanCoupe, BordsDuTraitEtDeLAffranchissement)
{
    struct Cas {
        int piece, barre;
        bool tient;
        int chute;
    };
    // 2·20 + p ≤ L for one piece; the offcut counts one kerf after it.
    const Cas cas[] = {
        {996, 1036, true, 0},   // exactly as long as the bar allows
        {997, 1036, false, 0},  // one millimetre too long
        {900, 1036, true, 92},  // 1036 − 40 − 900 − 4
        {992, 1036, true, 0},   // the kerf after the piece takes the rest
        {991, 1036, true, 1},
    };
    for (const Cas& c : cas) {
        DonneesCategorie d;
        d.pieces = {{c.piece, 1}};
        d.longueursStock = {c.barre};
        const PlanCategorie plan = planifier(d);
        verifierPlan(d, plan);
        if (c.tient) {
            ASSERT_EQ(plan.barres.size(), 1u) << c.piece;
            EXPECT_EQ(plan.barres[0].chute, c.chute) << c.piece;
            EXPECT_TRUE(plan.nonPlacees.empty());
        } else {
            EXPECT_TRUE(plan.barres.empty());
            EXPECT_EQ(plan.nonPlacees, std::vector<int>{c.piece});
        }
    }
    // Two pieces: 2·20 + 498 + 498 + 4 = 1040: one kerf between them only.
    DonneesCategorie d;
    d.pieces = {{498, 2}};
    d.longueursStock = {1040};
    EXPECT_EQ(planifier(d).barres.size(), 1u);
    d.longueursStock = {1039};
    EXPECT_EQ(planifier(d).barres.size(), 2u);
    // No kerf and no trim: pieces fill the bar to the millimetre.
    d.pieces = {{250, 4}};
    d.longueursStock = {1000};
    const PlanCategorie nu = planifier(d, 0, 0);
    verifierPlan(d, nu, 0, 0);
    EXPECT_EQ(nu.longueurAchetee, 1000);
}

TEST(PlanCoupe, ChutesDuStockDAbord)
{
    DonneesCategorie d;
    d.pieces = {{396, 2}, {296, 4}};
    d.longueursStock = {1036};
    d.chutes = {{1036, 1}, {300, 3}};  // a 300 mm offcut holds no piece
    const PlanCategorie plan = planifier(d);
    verifierPlan(d, plan);
    EXPECT_EQ(plan.longueurAchetee, 1036);
    EXPECT_TRUE(plan.optimal);
    ASSERT_EQ(plan.barres.size(), 2u);
    EXPECT_TRUE(plan.barres[0].stock);  // offcuts are listed first
    EXPECT_FALSE(plan.barres[1].stock);

    // Enough offcuts for everything: nothing is bought.
    d.chutes = {{1036, 5}};
    const PlanCategorie gratuit = planifier(d);
    verifierPlan(d, gratuit);
    EXPECT_EQ(gratuit.longueurAchetee, 0);
    EXPECT_TRUE(gratuit.optimal);
    for (const BarreCoupe& b : gratuit.barres) EXPECT_TRUE(b.stock);
}

TEST(PlanCoupe, PlusieursLongueursDeStock)
{
    // First-fit decreasing: 396+396 | 296×3 | 296, then each bar shortened:
    // 1036 + 1036 + 536. Best: two bars of 1036 with 396+296+296.
    DonneesCategorie d;
    d.pieces = {{396, 2}, {296, 4}};
    d.longueursStock = {536, 1036};
    EXPECT_EQ(PremierAjustementDecroissant(d, Trait, Affr, Mini).longueurAchetee, 1036 + 1036 + 536);
    const PlanCategorie plan = planifier(d);
    verifierPlan(d, plan);
    EXPECT_EQ(plan.longueurAchetee, 2 * 1036);
    EXPECT_TRUE(plan.optimal);

    // A longer bar is cheaper per millimetre: 896 + 496 on 1436, 496 + 396
    // on 1036 (2472), as the bound (the least sum of stock lengths above
    // the programme's value) proves.
    d.pieces = {{896, 1}, {496, 2}, {396, 1}};
    d.longueursStock = {1036, 1436};
    const PlanCategorie deux = planifier(d);
    verifierPlan(d, deux);
    EXPECT_EQ(deux.longueurAchetee, 1036 + 1436);
    EXPECT_TRUE(deux.optimal);

    // The programme fills a 6000 mm bar with 2270 + 2170 + 1370 and leaves
    // 1370 for a 4200 mm bar (10200); two bars of 4200 hold 2270 + 1370 and
    // 2170 + 1370 (8400), the least sum of stock lengths above the bound.
    d.pieces = {{2270, 1}, {2170, 1}, {1370, 2}};
    d.longueursStock = {4200, 4800, 5400, 6000};
    const PlanCategorie pilettes = planifier(d);
    verifierPlan(d, pilettes);
    EXPECT_EQ(pilettes.longueurAchetee, 8400);
    EXPECT_TRUE(pilettes.optimal);
    EXPECT_EQ(decoupes(pilettes), (std::vector<std::vector<int>>{{2270, 1370}, {2170, 1370}}));

    // Three shorter bars and the offcut cost less than two long ones, e.g.
    // 540 + 540 in the offcut, 1800 + 540 on 2400, 1800 + 1020 on 3000 and
    // 1320 + 1020 + 1020 on 3600 (9000), where the rounded programme left
    // 9600.
    d.pieces = {{1800, 2}, {1320, 1}, {1020, 3}, {540, 3}};
    d.longueursStock = {2400, 3000, 3600, 4800};
    d.chutes = {{1150, 1}};
    const PlanCategorie traverses = planifier(d);
    verifierPlan(d, traverses);
    EXPECT_EQ(traverses.longueurAchetee, 9000);
    EXPECT_TRUE(traverses.optimal);
    ASSERT_EQ(traverses.barres.size(), 4u);
    EXPECT_TRUE(traverses.barres[0].stock);
    EXPECT_EQ(traverses.barres[0].pieces, (std::vector<int>{540, 540}));
}

TEST(PlanCoupe, PieceTropLonguePourToutesLesBarres)
{
    ParamFab pf;
    pf.sw2 = 58;
    pf.epaisw = 56;
    pf.lfdw = 45;
    pf.EPfw = 22;
    auto bloc = [](const char* code, SectionBarres s, std::vector<PieceListe> pieces) {
        const int c = *indexCategorieBarres(code);
        return DemandeBloc{code, std::string(CategoriesBarres[c].titre), s, "CHENE", std::move(pieces), {}, {}};
    };
    ParamBarres barres;
    barres.TraitScie = Trait;
    barres.Affranchissement = Affr;
    barres.ChuteMini = Mini;
    for (auto& l : barres.Longueurs) l = {4800, 6000};
    barres.Longueurs[9] = {2400, 3000};
    barres.Chutes = {{"FB", 3200, 1}};
    const PlanCoupe plan = CalculPlanCoupe(
        {bloc("MD", {58, 56}, {{6350, 1, "L1"}, {2150, 2, "L2"}}), bloc("FB", {45, 22}, {{3100, 2, "L1"}})}, barres,
        pf);
    ASSERT_EQ(plan.categories.size(), 2u);
    const PlanCategorie& md = plan.categories[0];
    EXPECT_EQ(md.nonPlacees, std::vector<int>{6350});
    EXPECT_EQ(md.reperesNonPlacees, std::vector<std::string>{"L1"});
    EXPECT_EQ(md.messages,
              std::vector<std::string>{"Pièce de 6350 mm plus longue que les barres de MONTANTS DORM 58 * 56"});
    EXPECT_EQ(md.longueurAchetee, 4800);  // the rest is planned
    // A piece that only an offcut in stock holds is cut from it (an offcut
    // of the older form is of the default section and any species); the
    // second one is left out.
    const PlanCategorie& fb = plan.categories[1];
    ASSERT_EQ(fb.barres.size(), 1u);
    EXPECT_TRUE(fb.barres[0].stock);
    EXPECT_EQ(fb.nonPlacees, std::vector<int>{3100});
    EXPECT_EQ(fb.messages,
              std::vector<std::string>{"Pièce de 3100 mm plus longue que les barres de FOURRURE BAS 45 * 22"});
    EXPECT_EQ(plan.TraitScie, Trait);
}

namespace {

// The width of the pieces of category `c` of a line: the frame rails'
// first `Qu` are heads, the others bottoms; the categories without a width
// in the line take the parameters'.
std::vector<std::int16_t> largeursLigne(const LigneFiche& l, const ParamFab& pf, int c)
{
    const CategorieBarres& cat = CategoriesBarres[c];
    if (!cat.largeurLigne) return {sectionCategorie(pf, c).largeur};
    if (cat.largeurLigneBas) return {l.*cat.largeurLigne, l.*cat.largeurLigneBas};
    return {l.*cat.largeurLigne};
}

// Each block holds only pieces of lines of its section, and the blocks
// together hold every line's pieces (category, length, count), each under
// its line's label.
void verifierBlocsDeLaFiche(const Etat& etat, const PlanCoupe& plan)
{
    std::map<std::tuple<int, int, std::string>, int> attendues, planifiees;
    for (int i = 1; i <= etat.fiche.NbLignes; ++i)
        for (int c = 0; c < NbCategoriesBarres; ++c) {
            const ResultatLigne& r = etat.fabrication.lignes[i];
            if (r.*CategoriesBarres[c].nombre > 0)
                attendues[{c, r.*CategoriesBarres[c].longueur * 10, "L" + std::to_string(i)}] +=
                    r.*CategoriesBarres[c].nombre;
        }
    for (const PlanCategorie& b : plan.categories) {
        SCOPED_TRACE(b.code);
        const int c = *indexCategorieBarres(b.code);
        ASSERT_TRUE(b.section);
        EXPECT_EQ(b.essence, etat.fiche.Essence);
        EXPECT_EQ(b.section->epaisseur, sectionCategorie(etat.paramFab, c).epaisseur);
        ASSERT_EQ(b.reperes.size(), b.barres.size());
        for (std::size_t k = 0; k < b.barres.size(); ++k) {
            ASSERT_EQ(b.reperes[k].size(), b.barres[k].pieces.size());
            for (std::size_t p = 0; p < b.reperes[k].size(); ++p) {
                const std::string& rep = b.reperes[k][p];
                ASSERT_EQ(rep.rfind("L", 0), 0u) << rep;
                const LigneFiche& l = etat.fiche.Lignes[std::stoi(rep.substr(1))];
                const auto largeurs = largeursLigne(l, etat.paramFab, c);
                EXPECT_NE(std::find(largeurs.begin(), largeurs.end(), b.section->largeur), largeurs.end())
                    << rep << " dans " << b.section->largeur;
                ++planifiees[{c, b.barres[k].pieces[p], rep}];
            }
        }
        EXPECT_TRUE(b.nonPlacees.empty());
    }
    EXPECT_EQ(planifiees, attendues);
}

Etat etatSections()
{
    Etat etat;
    etat.paramFab = essai::paramFabReference();
    etat.paramFab.sw3 = 58;
    etat.paramFab.epaisw = 56;
    etat.paramPrix = essai::paramPrixReference();
    etat.fiche.Essence = "CHENE";
    LigneFiche l1 = essai::ligne("CR2V", 2, 1250, 1200);
    l1.LgTDB = 68;
    LigneFiche l2 = essai::ligne("PF2V", 1, 2150, 1400);
    l2.LgBAT = 78;
    l2.LgTDH = 68;
    l2.LgTDB = 98;  // a French door has no bottom rail: no block of 98
    LigneFiche l3 = essai::ligne("CR2V", 1, 1250, 1200);
    l3.LgTDB = 68;
    essai::remplir(etat.fiche, {l1, l2, l3});
    EXPECT_TRUE(CalculFabrication(etat));
    return etat;
}

std::vector<std::string> reperesDeLongueur(const PlanCategorie& b, int longueur)
{
    std::vector<std::string> r;
    for (std::size_t k = 0; k < b.barres.size(); ++k)
        for (std::size_t p = 0; p < b.barres[k].pieces.size(); ++p)
            if (b.barres[k].pieces[p] == longueur) r.push_back(b.reperes[k][p]);
    return r;
}

const PlanCategorie* bloc(const PlanCoupe& plan, std::string_view code, int largeur, std::string_view essence = {})
{
    for (const PlanCategorie& b : plan.categories)
        if (b.code == code && b.section && b.section->largeur == largeur && (essence.empty() || b.essence == essence))
            return &b;
    return nullptr;
}

ParamBarres barresSimples()
{
    ParamBarres barres;
    barres.TraitScie = Trait;
    barres.Affranchissement = Affr;
    barres.ChuteMini = Mini;
    for (auto& l : barres.Longueurs) l = {6000};
    return barres;
}

}  // namespace

// Lines with battants and frame rails of their own widths: each piece is cut
// from bars of its line's section (the heads of the rails at LgTDH, the
// bottoms at LgTDB), the sills keep the parameters' width, a category
// without pieces keeps one empty block, and equal pieces of several lines
// take the lines in order.
TEST(PlanCoupe, ChaquePieceDansLaSectionDeSaLigne)
{
    const Etat etat = etatSections();
    const PlanCoupe plan = CalculPlanCoupe(etat, barresSimples());
    verifierBlocsDeLaFiche(etat, plan);

    std::vector<std::tuple<std::string, int, int>> blocs;
    for (const PlanCategorie& b : plan.categories) {
        int pieces = 0;
        for (const BarreCoupe& barre : b.barres) pieces += static_cast<int>(barre.pieces.size());
        blocs.emplace_back(b.code, b.section->largeur, pieces);
    }
    EXPECT_EQ(blocs, (std::vector<std::tuple<std::string, int, int>>{
                         {"MD", 58, 8},  {"BAT", 58, 12}, {"BAT", 78, 4}, {"EMB", 40, 4}, {"TD", 58, 3},
                         {"TD", 68, 4},  {"PA", 100, 3},  {"TO", 58, 18}, {"PIL", 80, 0}, {"FM", 0, 0},
                         {"FH", 0, 0},   {"FB", 0, 0}}));
    // The bottoms of lines 1 and 3 and the head of line 2 share the 68 mm bars.
    const PlanCategorie* td68 = bloc(plan, "TD", 68);
    ASSERT_TRUE(td68);
    std::vector<std::string> reperes;
    for (const auto& r : td68->reperes) reperes.insert(reperes.end(), r.begin(), r.end());
    std::sort(reperes.begin(), reperes.end());
    EXPECT_EQ(reperes, (std::vector<std::string>{"L1", "L1", "L2", "L3"}));
    // Battants of lines 1 and 3, of one length: line 1's eight first.
    const PlanCategorie* bat58 = bloc(plan, "BAT", 58);
    ASSERT_TRUE(bat58);
    const int debBat = etat.fabrication.lignes[1].DebBAT * 10;
    EXPECT_EQ(reperesDeLongueur(*bat58, debBat),
              (std::vector<std::string>{"L1", "L1", "L1", "L1", "L1", "L1", "L1", "L1", "L3", "L3", "L3", "L3"}));
}

// One line: its pieces reach the plan, the plan buys bars for them.
TEST(PlanCoupe, UneFicheDUneLigneVaAuPlan)
{
    Etat etat = etatSections();
    etat.fiche.NbLignes = 1;
    ASSERT_TRUE(CalculFabrication(etat));
    const PlanCoupe plan = CalculPlanCoupe(etat, barresSimples());
    verifierBlocsDeLaFiche(etat, plan);
    const PlanCategorie* md = bloc(plan, "MD", 58);
    ASSERT_TRUE(md);
    EXPECT_EQ(reperesDeLongueur(*md, etat.fabrication.lignes[1].DebMD * 10), (std::vector<std::string>(4, "L1")));
    EXPECT_GT(md->longueurAchetee, 0);
}

// The stock by section and species: a section bought in its own lengths,
// an offcut serving only its own section and species (or any species), an
// offcut of the older form serving the default section.
TEST(PlanCoupe, LeStockSertSaSectionEtSonEssence)
{
    const Etat etat = etatSections();
    ParamBarres barres = barresSimples();
    barres.Sections = {{"BAT", 78, 56, {2400}}};
    const int longBat78 = etat.fabrication.lignes[2].DebBAT * 10;
    barres.Chutes = {{"BAT", 3000, 1, 78, 56, "PIN"},  // another species
                     {"BAT", 3000, 1, 68, 56, ""},     // another section
                     {"BAT", 2300, 1, 78, 56, "CHENE"},
                     {"BAT", 2250, 4, 0, 0, ""},       // the older form: 58 * 56, any species
                     {"TD", 2000, 1, 0, 0, ""}};
    const PlanCoupe plan = CalculPlanCoupe(etat, barres);
    verifierBlocsDeLaFiche(etat, plan);

    const PlanCategorie* bat78 = bloc(plan, "BAT", 78);
    ASSERT_TRUE(bat78);
    std::vector<std::pair<int, bool>> barres78;
    for (const BarreCoupe& b : bat78->barres) barres78.emplace_back(b.longueur, b.stock);
    ASSERT_LE(longBat78, 2300 - 2 * Affr);
    EXPECT_EQ(barres78, (std::vector<std::pair<int, bool>>{{2300, true}, {2400, false}, {2400, false}, {2400, false}}));
    const PlanCategorie* bat58 = bloc(plan, "BAT", 58);
    ASSERT_TRUE(bat58);
    std::vector<std::pair<int, bool>> barres58;
    for (const BarreCoupe& b : bat58->barres) barres58.emplace_back(b.longueur, b.stock);
    EXPECT_EQ(barres58, (std::vector<std::pair<int, bool>>{
                            {2250, true}, {2250, true}, {2250, true}, {2250, true}, {6000, false}, {6000, false}}));
    // The old offcut is of the default frame-rail width, which no line has.
    for (const PlanCategorie& b : plan.categories)
        if (b.code == "TD")
            for (const BarreCoupe& barre : b.barres) EXPECT_FALSE(barre.stock);
}

// Two sheets of different species planned together: each species its own
// blocks, the labels name the sheet and the line, every piece of both
// sheets planned.
TEST(PlanCoupe, PlusieursFichesParEssence)
{
    const Etat chene = etatSections();
    Etat pin = etatSections();
    pin.fiche.Essence = "PIN";
    pin.fiche.NbLignes = 1;
    ASSERT_TRUE(CalculFabrication(pin));
    Etat chene2 = etatSections();
    const PlanCoupe plan = CalculPlanCoupe({{&chene, "H8.FIC"}, {&pin, "P2.FIC"}, {&chene2, "H9.FIC"}}, barresSimples());
    EXPECT_EQ(plan.fiches, (std::vector<std::string>{"H8.FIC", "P2.FIC", "H9.FIC"}));

    std::map<std::string, std::map<std::string, int>> parFiche;  // species -> sheet -> pieces
    for (const PlanCategorie& b : plan.categories)
        for (const auto& r : b.reperes)
            for (const std::string& rep : r) ++parFiche[b.essence][rep.substr(0, rep.find(' '))];
    int chenePieces = 0, pinPieces = 0;
    for (int i = 1; i <= chene.fiche.NbLignes; ++i)
        for (const CategorieBarres& c : CategoriesBarres) chenePieces += chene.fabrication.lignes[i].*c.nombre;
    for (const CategorieBarres& c : CategoriesBarres) pinPieces += pin.fabrication.lignes[1].*c.nombre;
    EXPECT_EQ(parFiche["CHENE"], (std::map<std::string, int>{{"H8.FIC", chenePieces}, {"H9.FIC", chenePieces}}));
    EXPECT_EQ(parFiche["PIN"], (std::map<std::string, int>{{"P2.FIC", pinPieces}}));
    EXPECT_EQ(parFiche.size(), 2u);
    // Species first, in the order the sheets give them.
    ASSERT_FALSE(plan.categories.empty());
    EXPECT_EQ(plan.categories.front().essence, "CHENE");
    EXPECT_EQ(plan.categories.back().essence, "PIN");
    // Battants of one length from two sheets: the first sheet's lines first.
    const PlanCategorie* bat58 = bloc(plan, "BAT", 58, "CHENE");
    ASSERT_TRUE(bat58);
    const std::vector<std::string> r = reperesDeLongueur(*bat58, chene.fabrication.lignes[1].DebBAT * 10);
    ASSERT_EQ(r.size(), 24u);
    EXPECT_EQ(r.front(), "H8.FIC L1");
    EXPECT_EQ(r[8], "H8.FIC L3");
    EXPECT_EQ(r[12], "H9.FIC L1");
    EXPECT_EQ(r.back(), "H9.FIC L3");
}

// Random workshop-like categories: the plan is sound, never buys more than
// first-fit decreasing, and comes out the same every time.
TEST(PlanCoupe, JamaisPireQueLePremierAjustementEtDeterministe)
{
    std::mt19937 alea(20261213);
    for (int essai = 0; essai < 60; ++essai) {
        DonneesCategorie d;
        const int lots = 1 + static_cast<int>(alea() % 25);
        for (int i = 0; i < lots; ++i)
            d.pieces.push_back({static_cast<int>(300 + alea() % 250) * 10, 1 + static_cast<int>(alea() % 6)});
        d.longueursStock = essai % 3 == 0 ? std::vector<int>{6000} : std::vector<int>{4200, 4800, 5400, 6000};
        if (essai % 4 == 1) d.chutes = {{static_cast<int>(1000 + alea() % 3000), 1 + static_cast<int>(alea() % 3)}};
        const PlanCategorie plan = planifier(d);
        SCOPED_TRACE(essai);
        verifierPlan(d, plan);
        EXPECT_LE(plan.longueurAchetee, PremierAjustementDecroissant(d, Trait, Affr, Mini).longueurAchetee);
        EXPECT_EQ(planifier(d), plan);
    }
}

// Small random cases solved exactly by search over subsets: the bound never
// exceeds the true optimum, and a plan marked optimal reaches it.
TEST(PlanCoupe, BorneEtOptimumContreLaRechercheExhaustive)
{
    std::mt19937 alea(7);
    const int L = 2000;
    const int capacite = L - 2 * Affr + Trait;
    int prouves = 0;
    for (int essai = 0; essai < 80; ++essai) {
        std::vector<int> p;
        const int n = 3 + static_cast<int>(alea() % 7);
        for (int i = 0; i < n; ++i) p.push_back(static_cast<int>(200 + alea() % 1500));
        // Fewest bars by dynamic programme over subsets of pieces.
        const int tous = 1 << n;
        std::vector<int> poids(tous, 0);
        for (int m = 1; m < tous; ++m) {
            const int i = __builtin_ctz(m);
            poids[m] = poids[m & (m - 1)] + p[i] + Trait;
        }
        std::vector<int> barres(tous, 1000);
        barres[0] = 0;
        for (int m = 1; m < tous; ++m)
            for (int s = m; s > 0; s = (s - 1) & m)
                if ((s & (m & -m)) && poids[s] <= capacite) barres[m] = std::min(barres[m], barres[m ^ s] + 1);
        DonneesCategorie d;
        for (int x : p) d.pieces.push_back({x, 1});
        d.longueursStock = {L};
        const PlanCategorie plan = planifier(d);
        SCOPED_TRACE(essai);
        verifierPlan(d, plan);
        EXPECT_LE(plan.borne, static_cast<std::int64_t>(barres[tous - 1]) * L);
        EXPECT_EQ(plan.longueurAchetee, static_cast<std::int64_t>(barres[tous - 1]) * L);
        if (plan.optimal) ++prouves;
    }
    EXPECT_GT(prouves, 60);
}

// The same with two stock lengths and, one case in two, an offcut in
// stock; then up to twelve pieces of frames with the four stock lengths
// of cross pieces and an offcut, where the rounded programme alone often
// buys one stock length step too much.
TEST(PlanCoupe, PlusieursLongueursEtUneChuteContreLaRechercheExhaustive)
{
    struct Serie {
        unsigned graine;
        int essais, minPieces, maxPieces, plusCourte, etendue;
        std::vector<int> longueurs;
        int minProuves;
    };
    const Serie series[] = {
        {11, 120, 3, 9, 150, 1200, {1400, 2000}, 91},
        {5, 40, 8, 12, 500, 1400, {2400, 3000, 3600, 4800}, 30},
    };
    for (const Serie& serie : series) {
        std::mt19937 alea(serie.graine);
        int prouves = 0;
        for (int essai = 0; essai < serie.essais; ++essai) {
            std::vector<int> p;
            const int n = serie.minPieces + static_cast<int>(alea() % (serie.maxPieces - serie.minPieces + 1));
            for (int i = 0; i < n; ++i) p.push_back(serie.plusCourte + static_cast<int>(alea() % serie.etendue));
            const int chute = essai % 2 ? static_cast<int>(600 + alea() % 1400) : 0;
            const std::int64_t optimum = optimumExhaustif(p, serie.longueurs, chute);
            DonneesCategorie d;
            for (int x : p) d.pieces.push_back({x, 1});
            d.longueursStock = serie.longueurs;
            if (chute > 0) d.chutes = {{chute, 1}};
            const PlanCategorie plan = planifier(d);
            SCOPED_TRACE(::testing::Message() << "graine " << serie.graine << ", essai " << essai);
            verifierPlan(d, plan);
            EXPECT_LE(plan.borne, optimum);
            // A few bars are cut again by exact search: the plan is the
            // optimum.
            EXPECT_EQ(plan.longueurAchetee, optimum);
            if (plan.optimal) ++prouves;
        }
        EXPECT_GE(prouves, serie.minProuves) << "graine " << serie.graine;
    }
}

// Triplets: three pieces fill each bar of 1000 exactly, so the only plan
// meeting the bound has no waste at all. The rounded programme and minimum
// bin slack leave a bar too many; the dive through the programme's
// branching finds the perfect plan. A fixed list of 60 pieces, then lists
// made by the same rule (the first piece 380 to 490, the second 250 to half
// of what is left, the third fills the bar).
TEST(PlanCoupe, TripletsQuiRemplissentLesBarresExactement)
{
    const std::vector<int> fixe{478, 250, 272, 421, 280, 299, 394, 273, 333, 490, 250, 260, 452, 268, 280,
                                391, 262, 347, 462, 269, 269, 458, 257, 285, 443, 266, 291, 417, 282, 301,
                                403, 292, 305, 385, 285, 330, 464, 266, 270, 484, 252, 264, 471, 264, 265,
                                437, 256, 307, 419, 280, 301, 482, 253, 265, 398, 270, 332, 438, 268, 294};
    std::vector<std::vector<int>> listes{fixe};
    std::mt19937 alea(31);
    for (int n : {45, 60, 90}) {
        std::vector<int> l;
        for (int k = 0; k < n / 3; ++k) {
            const int a = 380 + static_cast<int>(alea() % 111);
            const int b = 250 + static_cast<int>(alea() % static_cast<unsigned>((1000 - a) / 2 - 250 + 1));
            l.insert(l.end(), {a, b, 1000 - a - b});
        }
        listes.push_back(l);
    }
    for (const std::vector<int>& l : listes) {
        SCOPED_TRACE(l.size());
        std::map<int, int> lots;
        for (int p : l) ++lots[p];
        DonneesCategorie d;
        for (const auto& [longueur, n] : lots) d.pieces.push_back({longueur, n});
        d.longueursStock = {1000};
        const PlanCategorie plan = PlanifierBloc(d, 0, 0, 0);
        verifierPlan(d, plan, 0, 0);
        EXPECT_EQ(plan.barres.size(), l.size() / 3);
        EXPECT_TRUE(plan.optimal);
        for (const BarreCoupe& b : plan.barres) EXPECT_EQ(b.chute, 0);
    }
}

// A free list at the edges of what it may hold: 10 000 pieces of 1 to
// 100 000 mm, twenty stock lengths and 500 records of offcuts. The plan is
// sound and never worse than first-fit decreasing.
TEST(PlanCoupe, ListeLibreAuxLimites)
{
    std::mt19937 alea(99);
    DonneesCategorie d;
    std::map<int, int> lots;
    for (int k = 0; k < 10'000; ++k) ++lots[1 + static_cast<int>(alea() % 100'000)];
    for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
    for (int k = 0; k < 20; ++k) d.longueursStock.push_back(20'000 + 5'000 * k);
    for (int k = 0; k < 500; ++k) d.chutes.push_back({1'000 + static_cast<int>(alea() % 30'000), 1});
    const PlanCategorie plan = planifier(d);
    verifierPlan(d, plan);
    EXPECT_LE(plan.longueurAchetee, PremierAjustementDecroissant(d, Trait, Affr, Mini).longueurAchetee);
}

namespace {

// A solver that answers as CLP does for its first `reussites` resolutions,
// then fails every time (the programme's solver lost mid-plan).
class SolveurDefaillant final : public coupe::SolveurLineaire {
public:
    explicit SolveurDefaillant(int reussites) : clp_(coupe::solveurClp()), reussites_(reussites) {}
    void lignes(int n) override { clp_->lignes(n); }
    void bornesLigne(int ligne, double bas, double haut) override { clp_->bornesLigne(ligne, bas, haut); }
    double basLigne(int ligne) const override { return clp_->basLigne(ligne); }
    void ajouterColonne(const std::vector<int>& lignes, const std::vector<double>& coefs, double cout) override
    {
        clp_->ajouterColonne(lignes, coefs, cout);
    }
    bool resoudre() override { return reussites_-- > 0 && clp_->resoudre(); }
    Entier resoudreEnEntiers(long noeuds) override
    {
        return reussites_-- > 0 ? clp_->resoudreEnEntiers(noeuds) : Entier::Abandon;
    }
    double valeur() const override { return clp_->valeur(); }
    const double* x() const override { return clp_->x(); }
    const double* duales() const override { return clp_->duales(); }

private:
    std::unique_ptr<coupe::SolveurLineaire> clp_;
    int reussites_;
};

}  // namespace

// When the linear solver fails, at once or after a few resolutions, the
// plan falls back on the other methods: still sound, never worse than
// first-fit decreasing, its bound never above the optimum, and a plan
// called optimal is the optimum.
TEST(PlanCoupe, SolveurLineaireDefaillant)
{
    for (int reussites : {0, 1, 3, 12}) {
        coupe::SolveurDeSubstitution substitution([reussites] { return std::make_unique<SolveurDefaillant>(reussites); });
        std::mt19937 alea(17);
        for (int essai = 0; essai < 30; ++essai) {
            std::vector<int> p;
            const int n = 3 + static_cast<int>(alea() % 7);
            for (int i = 0; i < n; ++i) p.push_back(150 + static_cast<int>(alea() % 1200));
            const int chute = essai % 2 ? static_cast<int>(600 + alea() % 1400) : 0;
            const std::vector<int> longueurs{1400, 2000};
            const std::int64_t optimum = optimumExhaustif(p, longueurs, chute);
            DonneesCategorie d;
            for (int x : p) d.pieces.push_back({x, 1});
            d.longueursStock = longueurs;
            if (chute > 0) d.chutes = {{chute, 1}};
            const PlanCategorie plan = planifier(d);
            SCOPED_TRACE(::testing::Message() << reussites << " résolutions, essai " << essai);
            verifierPlan(d, plan);
            EXPECT_LE(plan.borne, optimum);
            EXPECT_LE(plan.longueurAchetee, PremierAjustementDecroissant(d, Trait, Affr, Mini).longueurAchetee);
            if (plan.optimal) {
                EXPECT_EQ(plan.longueurAchetee, optimum);
            }
        }
    }
}
