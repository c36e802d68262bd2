// A free list of pieces: the reader of its file with its errors, the writer
// and the round trip, the plan of a list with its labels, and what the plan
// sheet, its CSV and its JSON show of it.
#include "calc/plan_liste.h"
#include "calc/stock_chutes.h"
#include "feuilles_aide.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/export_json.h"
#include "sheets/feuille_plan_coupe.h"
#include "sheets/fichier_liste.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

ListePieces listeChassis()
{
    ListePieces l;
    l.nom = "CHASSIS ATELIER";
    l.traitScie = 4;
    l.affranchissement = 20;
    l.chuteMini = 300;
    l.barres = {6000, 4200};
    l.chutes = {{2300, 1}};
    l.pieces = {{2170, 2, "M1"}, {2170, 1, "M2"}, {1270, 3, "T1"}, {900, 1, ""}};
    return l;
}

}  // namespace

// ------------------------------------------------------------ the reader

TEST(FichierListe, LitLesCinqEnregistrementsSousToutesLeursFormes)
{
    // Byte-order mark, LF and CR LF mixed, quoted and bare texts, a heading
    // skipped, a label with its formula guard, a label left out.
    const std::string octets = "\xEF\xBB\xBF\"TABLEAU\";\"a\";\"b\"\n"
                               "PARAMETRES;4;20;300\r\n"
                               "\"BARRE\";6000\n"
                               "BARRE; 4200 \r\n"
                               "\"CHUTE\";2300;1\n"
                               "\"PIECE\";2170;2;\"M1\"\n"
                               "PIECE;1270;3;\"'=SOMME(A1)\"\n"
                               "PIECE;900;1\n"
                               "PIECE;800;1;'A\n"
                               "\n";
    const Resultat<ListePieces> l = lireListeOctets(octets);
    ASSERT_TRUE(l) << l.erreur().message;
    EXPECT_EQ(l->traitScie, 4);
    EXPECT_EQ(l->affranchissement, 20);
    EXPECT_EQ(l->chuteMini, 300);
    EXPECT_EQ(l->barres, (std::vector<int>{6000, 4200}));
    EXPECT_EQ(l->chutes, (std::vector<ChuteListe>{{2300, 1}}));
    // The apostrophe before a text that needs no guard is the label's own.
    EXPECT_EQ(l->pieces,
              (std::vector<PieceListe>{{2170, 2, "M1"}, {1270, 3, "=SOMME(A1)"}, {900, 1, ""}, {800, 1, "'A"}}));

    // Without PARAMETRES the three widths are 0.
    const Resultat<ListePieces> nue = lireListeOctets("BARRE;6000\r\nPIECE;100;1\r\n");
    ASSERT_TRUE(nue);
    EXPECT_EQ(nue->traitScie + nue->affranchissement + nue->chuteMini, 0);
}

TEST(FichierListe, ErreursNommentLaLigne)
{
    std::string beaucoupDeBarres, beaucoupDeChutes;
    for (int i = 0; i < 21; ++i) beaucoupDeBarres += "BARRE;" + std::to_string(1000 + i) + "\n";
    beaucoupDeChutes = "BARRE;6000\n";
    for (int i = 0; i < 501; ++i) beaucoupDeChutes += "CHUTE;500;1\n";
    struct Cas {
        const char* nom;
        std::string octets;
        std::string message;
    };
    const Cas cas[] = {
        {"longueur non numerique", "BARRE;6000\nPIECE;100;1\n\nTABLEAU\nPIECE;1;1\nPIECE;2;1\nPIECE;12a;1\n",
         "Ligne 7 : longueur « 12a » non valide"},
        {"longueur nulle", "BARRE;0\n", "Ligne 1 : longueur « 0 » non valide"},
        {"longueur trop grande", "BARRE;100001\n", "Ligne 1 : longueur « 100001 » non valide"},
        {"longueur negative", "BARRE;6000\nCHUTE;-5;1\n", "Ligne 2 : longueur « -5 » non valide"},
        {"decimale", "BARRE;6000\nPIECE;12,5;1\n", "Ligne 2 : longueur « 12,5 » non valide"},
        {"nombre nul", "BARRE;6000\nPIECE;100;0\n", "Ligne 2 : nombre « 0 » non valide"},
        {"nombre vide", "BARRE;6000\nCHUTE;100;\n", "Ligne 2 : nombre «  » non valide"},
        {"trait de scie", "PARAMETRES;x;0;0\nBARRE;6000\n", "Ligne 1 : trait de scie « x » non valide"},
        {"parametres deux fois", "PARAMETRES;1;1;1\nPARAMETRES;1;1;1\n", "Ligne 2 : PARAMETRES donné deux fois"},
        {"champ manquant", "BARRE;6000\nPIECE;100\n", "Ligne 2 : champ manquant dans « PIECE »"},
        {"champ en trop", "BARRE;6000;2\n", "Ligne 1 : champ en trop dans « BARRE »"},
        {"enregistrement inconnu", "BARRE;6000\n\"PLANCHE\";5\n", "Ligne 2 : enregistrement « PLANCHE » inconnu"},
        {"guillemet non ferme", "BARRE;6000\nPIECE;100;1;\"M1\n", "Ligne 2 : guillemet non fermé"},
        {"vingt et une barres", beaucoupDeBarres, "Ligne 21 : plus de 20 longueurs de barres"},
        {"cinq cent une chutes", beaucoupDeChutes, "Ligne 502 : plus de 500 chutes"},
        {"dix mille pieces", "BARRE;6000\nPIECE;100;6000\nPIECE;200;4001\n", "Ligne 3 : plus de 10000 pièces en tout"},
        {"sans barre", "PIECE;100;1\n", "Aucune longueur de barre (BARRE) dans la liste"},
        {"vide", "", "Aucune longueur de barre (BARRE) dans la liste"},
    };
    for (const Cas& c : cas) {
        const Resultat<ListePieces> l = lireListeOctets(c.octets);
        ASSERT_FALSE(l) << c.nom;
        EXPECT_EQ(l.erreur().message, c.message) << c.nom;
        EXPECT_EQ(l.erreur().type, TypeErreur::Lecture) << c.nom;
    }
    // At the bounds: accepted.
    EXPECT_TRUE(lireListeOctets("BARRE;100000\nPIECE;1;10000\n"));
}

// A list of exactly as many pieces as a list may hold, over several records:
// read, planned whole, written and read back.
TEST(FichierListe, DixMillePiecesLuesPlanifieesEtEnregistrees)
{
    const Resultat<ListePieces> l =
        lireListeOctets("PARAMETRES;4;0;0\nBARRE;6000\nPIECE;100;6000;\"C\"\nPIECE;200;4000\n");
    ASSERT_TRUE(l) << l.erreur().message;
    const Resultat<Etat> etat = preparerPlanListe(*l);
    ASSERT_TRUE(etat) << etat.erreur().message;
    const PlanCategorie& c = etat->planCoupe.categories[0];
    std::size_t placees = c.nonPlacees.size();
    for (const auto& b : c.barres) placees += b.pieces.size();
    EXPECT_EQ(placees, 10000u);
    EXPECT_TRUE(c.nonPlacees.empty());

    const fs::path fichier = fs::path(std::getenv("HOME")) / "listes" / "DIX MILLE.csv";
    fs::create_directories(fichier.parent_path());
    ASSERT_TRUE(ecrireListe(fichier, *l));
    const Resultat<ListePieces> relue = lireListe(fichier);
    ASSERT_TRUE(relue) << relue.erreur().message;
    EXPECT_EQ(*relue, *l);
}

// ------------------------------------------------------------ writer and round trip

TEST(FichierListe, EcritPuisRelitLaMemeListeEtLeMemePlan)
{
    ListePieces l = listeChassis();
    // Labels a spreadsheet would run, one that begins with an apostrophe,
    // a quote and a separator inside.
    l.pieces.push_back({500, 1, "=1+1"});
    l.pieces.push_back({501, 1, "'=x"});
    l.pieces.push_back({502, 1, "'A"});
    l.pieces.push_back({503, 1, "dit \"haut\"; gauche"});
    const Resultat<std::string> octets = octetsListe(l);
    ASSERT_TRUE(octets) << octets.erreur().message;
    EXPECT_EQ(octets->substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(octets->find("\"PIECE\";500;1;\"'=1+1\"\r\n"), std::string::npos);  // guarded for a spreadsheet

    const fs::path dossier = fs::path(std::getenv("HOME")) / "listes";
    fs::create_directories(dossier);
    const fs::path fichier = dossier / "CHASSIS ATELIER.csv";
    ASSERT_TRUE(ecrireListe(fichier, l));
    const Resultat<ListePieces> relue = lireListe(fichier);
    ASSERT_TRUE(relue) << relue.erreur().message;
    EXPECT_EQ(*relue, l);
    EXPECT_EQ(relue->pieces, l.pieces);
    EXPECT_EQ(relue->nom, "CHASSIS ATELIER");
    EXPECT_EQ(PlanifierListe(*relue), PlanifierListe(l));

    // A list the checks refuse is not written, and the file stays.
    ListePieces sansBarre = l;
    sansBarre.barres.clear();
    EXPECT_FALSE(ecrireListe(fichier, sansBarre));
    EXPECT_EQ(*lireListe(fichier), l);
    ListePieces deuxLignes = l;
    deuxLignes.pieces[0].repere = "A\nB";
    EXPECT_FALSE(ecrireListe(fichier, deuxLignes));
}

// ------------------------------------------------------------ the plan of a list

TEST(PlanListe, UneCategorieAuNomDeLaListeEtSesReperes)
{
    ListePieces l = listeChassis();
    l.pieces.push_back({7000, 2, "TROP"});  // longer than every bar
    const PlanCoupe plan = PlanifierListe(l);
    const PlanCategorie& c = plan.categories[0];
    EXPECT_EQ(c.code, "LISTE");
    EXPECT_EQ(c.titre, "CHASSIS ATELIER");
    EXPECT_EQ(c.section, std::nullopt);
    EXPECT_EQ(plan.categories.size(), 1u);
    EXPECT_EQ(plan.TraitScie, 4);

    // Every piece placed once, each length with the labels it had in the list.
    std::map<int, std::multiset<std::string>> places;
    ASSERT_EQ(c.reperes.size(), c.barres.size());
    for (std::size_t k = 0; k < c.barres.size(); ++k) {
        ASSERT_EQ(c.reperes[k].size(), c.barres[k].pieces.size());
        for (std::size_t i = 0; i < c.barres[k].pieces.size(); ++i) places[c.barres[k].pieces[i]].insert(c.reperes[k][i]);
    }
    EXPECT_EQ(places[2170], (std::multiset<std::string>{"M1", "M1", "M2"}));
    EXPECT_EQ(places[1270], (std::multiset<std::string>{"T1", "T1", "T1"}));
    EXPECT_EQ(places[900], (std::multiset<std::string>{""}));
    EXPECT_EQ(c.nonPlacees, (std::vector<int>{7000, 7000}));
    EXPECT_EQ(c.reperesNonPlacees, (std::vector<std::string>{"TROP", "TROP"}));
    EXPECT_EQ(c.messages, (std::vector<std::string>{"Pièce de 7000 mm plus longue que les barres de CHASSIS ATELIER"}));
}

TEST(PlanListe, FeuilleCsvEtJson)
{
    ListePieces l = listeChassis();
    l.pieces.push_back({7000, 2, "TROP"});
    l.pieces.push_back({120, 1, "CALE"});  // too short for its texts in its box
    const Resultat<Etat> etat = preparerPlanListe(l);
    ASSERT_TRUE(etat);
    SurfaceEnregistree s;
    dessinerFeuille(Feuille::PlanCoupe, *etat, Sortie{s, Support::Fenetre, 1, ','});
    EXPECT_NE(s.trouver("CHASSIS ATELIER"), nullptr);
    EXPECT_NE(s.trouver("BARRE ET PIECES (mm, repère)"), nullptr);
    EXPECT_EQ(tous(s, "M1").size(), 2u);  // each label in its box
    EXPECT_EQ(tous(s, "T1").size(), 3u);
    // The short piece is listed under its bar, never left without a length.
    bool courte = false;
    for (const auto& t : s.textes) courte = courte || t.texte.find("120 (CALE)") != std::string::npos;
    EXPECT_TRUE(courte);
    EXPECT_EQ(tous(s, "120").size(), 0u);
    // The pieces left out, with their counts, and the totals say so.
    EXPECT_NE(s.trouver("Pièces non placées : 2 x 7000 (TROP, TROP)"), nullptr);
    bool sansLes = false;
    for (const auto& t : s.textes)
        sansLes = sansLes || (t.texte.rfind("Barres à acheter : ", 0) == 0 &&
                              t.texte.find(", sans les 2 pièces non placées") != std::string::npos);
    EXPECT_TRUE(sansLes);
    EXPECT_EQ(s.trouver("optimal"), nullptr);
    // Lengths in the boxes at 8 points.
    for (const auto& t : tous(s, "2170")) EXPECT_GE(t.police.taille, 8) << t.texte;

    const Resultat<std::string> csv = tableauxCsv(Feuille::PlanCoupe, *etat, FormatCsv::francais());
    ASSERT_TRUE(csv);
    EXPECT_NE(csv->find("\"REPERE 1\""), std::string::npos);
    EXPECT_NE(csv->find("\"CALE\""), std::string::npos);
    EXPECT_NE(csv->find("\"CHASSIS ATELIER\";;;;2;7000;\"TROP, TROP\""), std::string::npos);

    const std::string json = documentJsonListe(l, etat->planCoupe);
    EXPECT_NE(json.find("\"code\": \"LISTE\""), std::string::npos);
    EXPECT_NE(json.find("\"reperes\": ["), std::string::npos);
    EXPECT_EQ(json.find("\"code\": \"MD\""), std::string::npos);
    EXPECT_NE(json.find("\"section\": null"), std::string::npos);
}

// The boxes of a list's plan, widths measured by the surface (the recording
// surface: half an em a character, 80 units at 8 points): a length shows
// wherever its digits fit, a long label is cut short with « … » inside its
// box, only a piece too narrow for its digits goes under the bar; the
// information block is the list's.
TEST(PlanListe, CasesEtPiedDeLaListe)
{
    ListePieces l;
    l.nom = "ESCALIER";
    l.traitScie = 4;
    l.affranchissement = 20;
    l.chuteMini = 300;
    l.barres = {6000};  // 1.15 sheet units a mm
    l.pieces = {{1234, 1, "Pièce spéciale du dormant"}, {620, 2, "PROLONGATEUR"}, {60, 1, "CALE"}, {900, 1, "ÉTÉ"}};
    Resultat<Etat> etat = preparerPlanListe(l, "14/12/2026");
    ASSERT_TRUE(etat);
    etat.valeur().paramFab.Entreprisew = "MENUISERIE DURAND";
    etat.valeur().paramFab.Telw = "03 85 00 00 00";
    SurfaceEnregistree s;
    dessinerFeuille(Feuille::PlanCoupe, *etat, Sortie{s, Support::Papier, 1, ','});

    // Every text at 8 points lies inside the piece box it starts in.
    std::vector<Trait> cases;
    for (const Trait& t : s.traits)
        if (t.boite && t.y2 - t.y1 < 500 && t.x2 - t.x1 < 6000) cases.push_back(t);
    std::map<std::string, double> largeurCase;
    for (const Texte& t : s.textes) {
        if (t.police.taille != 8 || t.police.italique || t.police.gras) continue;
        for (const Trait& c : cases)
            if (t.x >= c.x1 && t.x < c.x2 && t.y > c.y1 && t.y < c.y2) {
                EXPECT_LE(t.x + largeurTexteEstimee(t.texte, 8), c.x2) << t.texte;
                largeurCase[t.texte] = c.x2 - c.x1;
            }
    }
    // The lengths show, the 60 mm piece apart; the labels too, whole or cut.
    for (const char* longueur : {"1234", "620", "900"}) EXPECT_EQ(largeurCase.count(longueur), 1u) << longueur;
    EXPECT_EQ(tous(s, "620").size(), 2u);
    EXPECT_EQ(tous(s, "60").size(), 0u);
    EXPECT_EQ(largeurCase.count("ÉTÉ"), 1u);
    std::vector<std::string> coupes;
    for (const auto& [texte, largeur] : largeurCase)
        if (texte.size() > 3 && texte.compare(texte.size() - 3, 3, "…") == 0) coupes.push_back(texte);
    ASSERT_EQ(coupes.size(), 2u);
    EXPECT_EQ(coupes[0].rfind("PROLONG", 0), 0u);
    EXPECT_EQ(coupes[1].rfind("Pièce", 0), 0u);
    // Cut to the longest start that fits: one more character would not.
    EXPECT_GT(largeurTexteEstimee(coupes[1], 8) + 80 + 40, largeurCase[coupes[1]]);
    EXPECT_EQ(tous(s, "PROLONGATEUR").size(), 0u);
    // Only the piece too narrow for its digits is listed under the bar.
    std::vector<std::string> horsCases;
    for (const Texte& t : s.textes)
        if (t.texte.rfind("Hors des cases : ", 0) == 0) horsCases.push_back(t.texte);
    EXPECT_EQ(horsCases, std::vector<std::string>{"Hors des cases : 60 (CALE)"});

    // The list's own information block, and the workshop's.
    for (const char* texte : {"LISTE : ESCALIER", "Pièces : 5", "Barres : 1", "PLAN DU : 14/12/2026",
                              "MENUISERIE DURAND", "TEL : 03 85 00 00 00"})
        EXPECT_NE(s.trouver(texte), nullptr) << texte;
    for (const Texte& t : s.textes)
        for (const char* champ : {"Nombre d'ouvertures", "Nombre de vantaux", "CLIENT :", "ESSENCE :", "LE :", "Réf :"})
            EXPECT_EQ(t.texte.rfind(champ, 0), std::string::npos) << t.texte;
}

TEST(PlanListe, ListeRefuseeNEstPasPlanifiee)
{
    ListePieces l = listeChassis();
    l.pieces[0].nombre = 0;
    const Resultat<Etat> etat = preparerPlanListe(l);
    ASSERT_FALSE(etat);
    EXPECT_EQ(etat.erreur().type, TypeErreur::Donnee);
}

// ------------------------------------------------------------ offcuts back to stock

// The offcuts a block used leave the stock entries that served it, the
// reusable ones it leaves (the shortest length kept included) join it with
// the block's section and species.
TEST(StockChutes, RetireLesChutesUtiliseesEtAjouteLesReutilisables)
{
    PlanCoupe plan;
    plan.ChuteMini = 300;
    plan.categories.resize(2);
    for (PlanCategorie& c : plan.categories) {
        c.section = SectionBarres{58, 56};
        c.essence = "CHENE";
    }
    plan.categories[0].code = "MD";
    plan.categories[0].titre = "MONTANTS DORM";
    plan.categories[0].barres = {
        {2250, true, {2170}, 36},           // an offcut from stock, its rest lost
        {1480, true, {1270}, 186},          // the only 1480 in stock: the entry goes
        {6000, false, {2170, 2170}, 1608},  // a new bar, its rest kept
        {6000, false, {2900, 2900}, 152},   // below 300 mm: lost
        {4200, false, {2170, 1270}, 712},
        {4800, false, {4456}, 300},         // exactly the shortest kept: kept
    };
    plan.categories[1].code = "TD";
    plan.categories[1].titre = "TRAVERSES DORM";
    plan.categories[1].barres = {{3000, false, {2600}, 356}};

    const std::vector<ChangementChutes> ch = changementsChutes(plan);
    ASSERT_EQ(ch.size(), 2u);
    EXPECT_EQ(ch[0].code, "MD");
    EXPECT_EQ(ch[0].retirees, (std::map<int, int, std::greater<>>{{2250, 1}, {1480, 1}}));
    EXPECT_EQ(ch[0].ajoutees, (std::map<int, int, std::greater<>>{{1608, 1}, {712, 1}, {300, 1}}));
    EXPECT_EQ(texteChangementsChutes(ch),
              "MONTANTS DORM 58 * 56 (CHENE)\n    retirées du stock : 1 x 2250, 1 x 1480\n"
              "    ajoutées au stock : 1 x 1608, 1 x 712, 1 x 300\n"
              "TRAVERSES DORM 58 * 56 (CHENE)\n    retirées du stock : aucune\n    ajoutées au stock : 1 x 356\n");
    // The sheet says reusable of exactly what goes back to stock.
    const ContenuPlanCoupe contenu = contenuPlanCoupe(plan);
    std::vector<int> reutilisables;
    for (const RangeePlan& r : contenu.categories[0].rangees)
        if (r.chuteReutilisable) reutilisables.push_back(r.barre->chute);
    EXPECT_EQ(reutilisables, (std::vector<int>{1608, 712, 300}));

    ParamFab pf;
    pf.sw2 = 58;
    pf.epaisw = 56;
    ParamBarres barres;
    for (auto& l : barres.Longueurs) l = {6000};
    barres.Chutes = {{"MD", 2250, 2},                     // the older form: 58 * 56, any species
                     {"BAT", 1000, 1},
                     {"MD", 1480, 1, 58, 56, "CHENE"},
                     {"MD", 712, 4},
                     {"MD", 2250, 1, 58, 56, "PIN"}};     // another species: stays
    const Resultat<ParamBarres> apres = appliquerChutes(barres, ch, pf);
    ASSERT_TRUE(apres) << apres.erreur().message;
    EXPECT_EQ(apres->Chutes, (std::vector<ChuteStock>{{"MD", 2250, 1},
                                                      {"BAT", 1000, 1},
                                                      {"MD", 712, 4},
                                                      {"MD", 2250, 1, 58, 56, "PIN"},
                                                      {"MD", 1608, 1, 58, 56, "CHENE"},
                                                      {"MD", 712, 1, 58, 56, "CHENE"},
                                                      {"MD", 300, 1, 58, 56, "CHENE"},
                                                      {"TD", 356, 1, 58, 56, "CHENE"}}));

    // A count that would leave 16 bits changes nothing.
    barres.Chutes = {{"MD", 712, 32767, 58, 56, "CHENE"}};
    const Resultat<ParamBarres> trop = appliquerChutes(barres, ch, pf);
    ASSERT_FALSE(trop);
    EXPECT_EQ(trop.erreur().type, TypeErreur::BarresInvalides);

    // A free list: its own offcuts.
    ListePieces l = listeChassis();
    l.chutes = {{2300, 1}, {900, 2}};
    const PlanCoupe planListe = PlanifierListe(l);
    const std::vector<ChangementChutes> chListe = changementsChutes(planListe);
    ASSERT_EQ(chListe.size(), 1u);
    EXPECT_EQ(chListe[0].code, "LISTE");
    const Resultat<ListePieces> apresListe = appliquerChutes(l, chListe);
    ASSERT_TRUE(apresListe);
    std::map<int, long> attendu{{2300, 1}, {900, 2}};
    for (const auto& [lg, n] : chListe[0].retirees) attendu[lg] -= n;
    for (const auto& [lg, n] : chListe[0].ajoutees) attendu[lg] += n;
    std::map<int, long> obtenu;
    for (const ChuteListe& c : apresListe->chutes) obtenu[c.longueur] += c.nombre;
    std::erase_if(attendu, [](const auto& e) { return e.second == 0; });
    EXPECT_EQ(obtenu, attendu);
}
