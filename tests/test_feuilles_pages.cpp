// Sheets of any length: for sheets of 1 to 50 lines, each of the four sheets
// takes the pages it needs, every page carries the whole frame and its page
// mark, every body text and rule stays inside the frame above the
// information block, and every row of every table is on paper exactly once.
#include "feuilles_aide.h"
#include "sheets/pagination.h"
#include "sheets/preparation.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace cadraxis {
namespace {

using namespace essai;

// Page coordinates: the bottom of the title band, the top of the
// information block, the inner border.
constexpr double BasTitre = 1340;
constexpr double HautBlocInformation = 14570;
constexpr double BordGauche = 360, BordDroit = 10840;

constexpr const char* Titres[] = {
    "FICHE DE FABRICATION DES FENETRES ISOLANTES", "FICHE DE DEBIT DES FENETRES ISOLANTES",
    "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES", "FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES"};

// A workshop sheet of `n` lines of every type, each line of its own size,
// prepared with the shipped parameters.
Etat ficheDe(int n)
{
    static const char* const codes[] = {"CR2V", "PF2V", "CH1V", "PF1V", "CR3V", "PF3V", "CH1B", "FIXE", "CR3F", "PF3F"};
    Etat e;
    e.dossierUtilisateur = CADRAXIS_DATA_DIR;
    e.fiche.NbLignes = static_cast<std::int16_t>(n);
    e.fiche.Clients = "DUPONT";
    e.fiche.Essence = "CHENE";
    e.fichierEnCours = "LONGUE.FIC";
    for (int i = 1; i <= n; ++i) {
        const std::string code = codes[(i - 1) % 10];
        const bool pf = code.starts_with("PF");
        const auto haut = static_cast<std::int16_t>(pf ? 2000 + 7 * i : 700 + 23 * i);
        const auto larg = static_cast<std::int16_t>(pf ? 1100 + 9 * i : 500 + 17 * i);
        e.fiche.Lignes[i] = LigneFiche{"L" + std::to_string(i), code, static_cast<std::int16_t>(1 + i % 3), haut, larg,
                                       static_cast<std::int16_t>(i % 2), "", 58, 58, 58, 58, 58, 40};
    }
    return e;
}

SurfaceEnregistree dessinerPrepare(Feuille f, Etat& e)
{
    const Statut s = preparerFeuille(f, e);
    EXPECT_TRUE(s) << (s ? "" : s.erreur().message);
    SurfaceEnregistree surface;
    const int pages = dessinerFeuille(f, e, Sortie{surface, Support::Papier, 1, ','});
    EXPECT_EQ(pages, surface.pages);
    EXPECT_EQ(pages, nombrePages(f, e));
    return surface;
}

bool estCadre(const Trait& t)
{
    const double haut = std::min(t.y1, t.y2), bas = std::max(t.y1, t.y2);
    if (t.boite && ((t.x1 == 300 && t.y1 == 500) || (t.x1 == 360 && t.y1 == 560))) return true;  // borders
    if (haut == BasTitre && bas == BasTitre) return true;                                        // title rule
    return haut >= HautBlocInformation;                                                           // information block
}

// Every page has its frame and, when there are several, its mark; every
// other text and rule lies in the body band of its page.
void verifierPages(const SurfaceEnregistree& s, Feuille f)
{
    const int n = s.pages;
    for (int k = 1; k <= n; ++k) {
        int titres = 0, marques = 0;
        for (const auto& t : s.textes) {
            if (t.page != k || t.texte.empty()) continue;
            if (t.texte == Titres[static_cast<int>(f)]) {
                ++titres;
                continue;
            }
            if (t.y >= HautBlocInformation) {
                marques += t.texte.starts_with("Page ");
                if (t.texte.starts_with("Page ")) {
                    EXPECT_EQ(t.texte, "Page " + std::to_string(k) + " / " + std::to_string(n));
                    EXPECT_EQ(t.x, 300 + 4900);
                    EXPECT_EQ(t.y, 500 + 14155);
                }
                continue;
            }
            EXPECT_GT(t.y, BasTitre) << "page " << k << " : " << t.texte;
            // A 10-point text is 200 twips high.
            EXPECT_LE(t.y + 200, HautBlocInformation) << "page " << k << " : " << t.texte;
            EXPECT_GE(t.x, BordGauche) << t.texte;
            EXPECT_LT(t.x, BordDroit) << t.texte;
        }
        EXPECT_EQ(titres, 1) << "page " << k;
        EXPECT_EQ(marques, n > 1 ? 1 : 0) << "page " << k;
        for (const auto& t : s.traits) {
            if (t.page != k || estCadre(t)) continue;
            EXPECT_GT(std::min(t.y1, t.y2), BasTitre) << "page " << k;
            EXPECT_LE(std::max(t.y1, t.y2), HautBlocInformation) << "page " << k << " y " << t.y1 << "-" << t.y2;
            EXPECT_GE(std::min(t.x1, t.x2), BordGauche);
            EXPECT_LE(std::max(t.x1, t.x2), BordDroit);
        }
    }
}

// The texts written at body x `xs` (a column), counted; with `contenant`,
// only those that hold it.
std::multiset<std::string> colonne(const SurfaceEnregistree& s, std::initializer_list<double> xs,
                                   const std::string& contenant = {})
{
    std::multiset<std::string> r;
    for (const auto& t : s.textes)
        for (double x : xs)
            if (t.x == px(x) && !t.texte.empty() && t.y < HautBlocInformation &&
                t.texte.find(contenant) != std::string::npos)
                r.insert(t.texte);
    return r;
}

void chaqueLigneUneFoisFabrication(const SurfaceEnregistree& s, const Etat& e)
{
    std::multiset<std::string> attendues;
    for (int i = 1; i <= e.fiche.NbLignes; ++i) attendues.insert(e.fiche.Lignes[i].Desig);
    EXPECT_EQ(colonne(s, {2755}), attendues) << "table 1";
    EXPECT_EQ(colonne(s, {760}), attendues) << "table 2";
    // Each heading once per page its table is on, at least once.
    EXPECT_GE(tous(s, "REMARQUES").size(), 1u);
    EXPECT_GE(tous(s, "VITRAGE").size(), 1u);
}

void chaqueEntreeUneFoisDebit(const SurfaceEnregistree& s, const Etat& e)
{
    // The two blocks share their columns: the expected entries of a column
    // gather both blocks' categories.
    std::map<double, std::multiset<std::string>> attendues;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        const double x = 1240 + 2000.0 * (c % CategoriesParBloc);
        const ListeDebit& l = e.debit.categories[c];
        for (int i = 1; i <= e.fiche.NbLignes; ++i)
            if (l.compagnon[i] > 0)
                attendues[x].insert(std::to_string(l.compagnon[i]) + " DE " + std::to_string(l.cle[i]) + " ");
    }
    std::size_t total = 0;
    for (const auto& [x, entrees] : attendues) {
        total += entrees.size();
        EXPECT_EQ(colonne(s, {x, x + 100, x + 200}, " DE "), entrees) << "colonne " << x;
    }
    EXPECT_GT(total, 0u);

    std::multiset<std::string> panneaux;
    const ListeDebit& pan = e.debit.panneaux;
    for (int i = 1; i <= e.fiche.NbLignes; ++i)
        if (pan.compagnon[i] >= 1)
            panneaux.insert(std::to_string(pan.compagnon[i]) + " de " + std::to_string(pan.cle[i]));
    std::multiset<std::string> ecrits;
    for (const auto& t : s.textes)
        if (t.texte.find(" de ") != std::string::npos && t.y < HautBlocInformation) ecrits.insert(t.texte);
    EXPECT_EQ(ecrits, panneaux);
    // Ten totals, each once.
    std::size_t totaux = 0;
    for (const auto& t : s.textes) totaux += t.texte.starts_with("TOTAL: ");
    EXPECT_EQ(totaux, 10u);
}

void chaqueLigneUneFoisQuincaillerie(const SurfaceEnregistree& s, const Etat& e)
{
    std::multiset<std::string> attendues;
    std::set<std::int16_t> hauteurs;
    std::multiset<std::string> cremones;
    for (int i = 1; i <= e.fiche.NbLignes; ++i) {
        attendues.insert(e.fiche.Lignes[i].Desig);
        const std::int16_t h = e.debit.hauteurs.cle[i];
        if (h > 0) hauteurs.insert(h);
        const ListeDebit& crem = e.debit.cremones;
        if (crem.compagnon[i] != 0 && crem.cle[i] != 0)
            cremones.insert(std::to_string(crem.compagnon[i]) + " DE " + std::to_string(crem.cle[i]));
    }
    EXPECT_EQ(colonne(s, {410}), attendues);
    std::multiset<std::string> battants;
    for (std::int16_t h : hauteurs) battants.insert(formeNumerique(h));
    EXPECT_EQ(colonne(s, {2790, 2890}), battants);
    EXPECT_EQ(colonne(s, {8005, 8105}), cremones);
}

void chaqueLigneUneFoisPrix(const SurfaceEnregistree& s, const Etat& e)
{
    std::multiset<std::string> attendues;
    for (int i = 1; i <= e.fiche.NbLignes; ++i) attendues.insert(e.fiche.Lignes[i].Desig);
    EXPECT_EQ(colonne(s, {350}), attendues);
}

TEST(FeuillesLongues, PagesCadresEtLignes)
{
    struct Cas {
        int lignes;
        int fabrication, debit, quincaillerie, prix;
    };
    const Cas cas[] = {
        {1, 1, 1, 1, 1},  {16, 1, 2, 1, 1}, {17, 1, 2, 1, 1}, {19, 1, 2, 1, 1},
        {20, 2, 2, 2, 1}, {35, 2, 2, 2, 1}, {50, 3, 3, 3, 2},
    };
    for (const Cas& c : cas) {
        const int attendu[] = {c.fabrication, c.debit, c.quincaillerie, c.prix};
        for (Feuille f : {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix}) {
            SCOPED_TRACE(std::to_string(c.lignes) + " lignes, " + Titres[static_cast<int>(f)]);
            Etat e = ficheDe(c.lignes);
            const SurfaceEnregistree s = dessinerPrepare(f, e);
            EXPECT_EQ(s.pages, attendu[static_cast<int>(f)]);
            verifierPages(s, f);
            switch (f) {
            case Feuille::Fabrication: chaqueLigneUneFoisFabrication(s, e); break;
            case Feuille::Debit: chaqueEntreeUneFoisDebit(s, e); break;
            case Feuille::Quincaillerie: chaqueLigneUneFoisQuincaillerie(s, e); break;
            case Feuille::Prix: chaqueLigneUneFoisPrix(s, e); break;
            case Feuille::PlanCoupe: break;
            }
        }
    }
}

// The fabrication sheet of 20 lines: table 2 fills page 1 down to the
// information block, then goes on at the top of page 2 under its repeated
// heading.
TEST(FeuillesLongues, Table2ContinueSousSonEntete)
{
    Etat e = ficheDe(20);
    const SurfaceEnregistree s = dessinerPrepare(Feuille::Fabrication, e);
    ASSERT_EQ(s.pages, 2);
    // Table 1 ends at 7690, table 2 starts at 8010, its rows at 8430: 18 rows
    // end at 13830, the 19th would reach 14130.
    const auto entetes = tous(s, "AR-TO-FP");
    ASSERT_EQ(entetes.size(), 2u);
    EXPECT_EQ(entetes[0].page, 1);
    EXPECT_EQ(entetes[0].y, py(8010 + 70));
    EXPECT_EQ(entetes[1].page, 2);
    EXPECT_EQ(entetes[1].y, py(1270 + 70));
    const auto l18 = tous(s, "L18"), l19 = tous(s, "L19");
    ASSERT_EQ(l18.size(), 2u);
    ASSERT_EQ(l19.size(), 2u);
    EXPECT_EQ(l18[1].page, 1);
    EXPECT_EQ(l18[1].y, py(8430 + 17 * 300 + 50));
    EXPECT_EQ(l19[1].page, 2);
    EXPECT_EQ(l19[1].y, py(1690 + 50));
    // No separating line on page 2, one on page 1.
    int separations = 0;
    for (const auto& t : s.traits)
        separations += t.largeur == TraitEpais && !estCadre(t) && t.x1 == px(0) && t.x2 == px(10480);
    EXPECT_EQ(separations, 1);
}

// The cost sheet of 50 lines: 36 price rows fill page 1 (from 3140 down to
// 13940); page 2 opens with the table's column titles again, then line 37.
TEST(FeuillesLongues, PrixRepeteSesTitresDeColonnes)
{
    Etat e = ficheDe(50);
    const SurfaceEnregistree s = dessinerPrepare(Feuille::Prix, e);
    ASSERT_EQ(s.pages, 2);
    for (const char* titre : {"TYPE", "DIM", "BOIS", "VITRE", "QUINC", "JOINTS", "TOT M-P", "FABR", "VENTE", "PV FOUR",
                              "PV STAD"}) {
        SCOPED_TRACE(titre);
        const auto t = tous(s, titre);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].page, 1);
        EXPECT_EQ(t[1].page, 2);
        EXPECT_EQ(t[1].y, py(1040 + 70));
        EXPECT_TRUE(t[1].police.gras);
    }
    EXPECT_TRUE(std::any_of(s.traits.begin(), s.traits.end(), [](const auto& t) {
        return t.page == 2 && t.boite && t.x1 == px(240) && t.y1 == py(1040) && t.x2 == px(10140) && t.y2 == py(1380);
    }));
    const auto l36 = tous(s, "L36"), l37 = tous(s, "L37");
    ASSERT_EQ(l36.size(), 1u);
    ASSERT_EQ(l37.size(), 1u);
    EXPECT_EQ(l36[0].page, 1);
    EXPECT_EQ(l37[0].page, 2);
    EXPECT_EQ(l37[0].y, py(1040 + 420 + 50));
}

// What a page shows, in the order it was drawn: every text with its place
// and font, every rule and every filled rectangle.
struct PageDessinee {
    std::vector<std::tuple<std::string, double, double, std::string, double, bool, bool>> textes;
    std::vector<std::tuple<double, double, double, double, int, bool>> traits;
    std::vector<std::tuple<double, double, double, double>> rectangles;
};

PageDessinee pageDe(const SurfaceEnregistree& s, int page)
{
    PageDessinee p;
    for (const auto& t : s.textes)
        if (t.page == page)
            p.textes.emplace_back(t.texte, t.x, t.y, t.police.nom, t.police.taille, t.police.gras, t.police.italique);
    for (const auto& t : s.traits)
        if (t.page == page) p.traits.emplace_back(t.x1, t.y1, t.x2, t.y2, t.largeur, t.boite);
    for (const auto& r : s.rectangles)
        if (r.page == page) p.rectangles.emplace_back(r.x1, r.y1, r.x2, r.y2);
    return p;
}

// A window shows one page: on every sheet of several pages, each page drawn
// alone is that page of the whole sheet, texts, fonts, rules and filled
// rectangles at the same places, without the others; a page beyond the last
// draws nothing.
TEST(FeuillesLongues, UnePageSeule)
{
    const struct {
        Feuille feuille;
        const char* nom;
    } cas[] = {{Feuille::Fabrication, "fabrication"},
               {Feuille::Debit, "débit"},
               {Feuille::Quincaillerie, "quincaillerie"},
               {Feuille::Prix, "prix"},
               {Feuille::PlanCoupe, "plan de coupe"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Etat e = ficheDe(50);  // the shipped parameter and bars files
        const Statut prepare = preparerFeuille(c.feuille, e);
        ASSERT_TRUE(prepare) << prepare.erreur().message;
        SurfaceEnregistree toutes;
        const int pages = dessinerFeuille(c.feuille, e, Sortie{toutes, Support::Fenetre, 1, ','});
        ASSERT_EQ(toutes.pages, pages);
        ASSERT_GE(pages, 2);
        for (int k = 1; k <= pages; ++k) {
            SCOPED_TRACE("page " + std::to_string(k));
            SurfaceEnregistree une;
            EXPECT_EQ(dessinerPage(c.feuille, e, Sortie{une, Support::Fenetre, 1, ','}, k), pages);
            EXPECT_EQ(une.pages, 1);
            const PageDessinee attendue = pageDe(toutes, k), obtenue = pageDe(une, 1);
            EXPECT_FALSE(attendue.textes.empty());
            EXPECT_EQ(obtenue.textes, attendue.textes);
            EXPECT_EQ(obtenue.traits, attendue.traits);
            EXPECT_EQ(obtenue.rectangles, attendue.rectangles);
        }
        SurfaceEnregistree au_dela;
        dessinerPage(c.feuille, e, Sortie{au_dela, Support::Fenetre, 1, ','}, pages + 1);
        EXPECT_TRUE(au_dela.textes.empty());
        EXPECT_TRUE(au_dela.traits.empty());
        EXPECT_TRUE(au_dela.rectangles.empty());
    }
}

// An empty sheet prepares without reading the parameter files, which a
// sheet with lines needs.
TEST(FeuillesLongues, PreparationLitLesParametresQuandIlYADesLignes)
{
    Etat vide;
    vide.dossierUtilisateur = "/nulle/part";
    EXPECT_TRUE(preparerFeuille(Feuille::Fabrication, vide));
    Etat e = ficheDe(2);
    e.dossierUtilisateur = "/nulle/part";
    const Statut s = preparerFeuille(Feuille::Debit, e);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, "Fichiers paramètres configuration non valide !\nParamQVM.cfg : Impossible "
                                  "d'ouvrir le fichier « /nulle/part/Config/ParamQVM.cfg ».");
}

// Preparing the cost sheet sets the currency label the sheet shows.
TEST(FeuillesLongues, PreparationDuPrixFixeLaMonnaie)
{
    Etat e = ficheDe(3);
    e.paramPrix.Monnaie = "FRANCS";
    ASSERT_TRUE(preparerFeuille(Feuille::Prix, e));
    EXPECT_EQ(e.paramPrix.Monnaie, "EUROS  H-T.");
}

}  // namespace
}  // namespace cadraxis
