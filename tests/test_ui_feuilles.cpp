// The sheet windows: load, view buttons, printing and the navigation between
// them.
#include "banc_fenetres.h"
#include "fiches_impossibles.h"
#include "support/dialogues_scriptes.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/fenetre_feuille.h"
#include "ui/vue_fenetre.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// Defined after the tests that use it through ouvrirLongue.
void chargerFicheLongue(Etat& etat, int n);

// The windows on the shipped data, the demonstration sheet to be opened.
struct Banc : BancFenetres {
    // Desktop metrics by default. A scale such as ecranDeBureau(0.8) simulates a smaller screen.
    explicit Banc(const MetriquesEcran& metriques = ecranDeBureau()) : BancFenetres(metriques)
    {
        etat.ouvrirDemo = true;
    }
    FenetreFeuille* ouvrir(Fenetre f) { return ouvrirDemo(f); }
    // The sheet window of a 50-line sheet, on several pages.
    FenetreFeuille* ouvrirLongue(Fenetre f)
    {
        // The state is filled first, then loaded into the document. Without the load, the window
        // would still compute from the document's previous content.
        chargerFicheLongue(etat, 50);
        application->document().charger(etat.fiche, etat.fichierEnCours, {});
        // The cast gives null when the window did not open, for example after a calculation error,
        // so callers can assert on it.
        return dynamic_cast<FenetreFeuille*>(application->afficher(f));
    }
    void cliquer(QWidget* fenetre, const char* nom)
    {
        auto* b = fenetre->findChild<QPushButton*>(nom);
        ASSERT_NE(b, nullptr) << nom;
        // A real mouse click: a disabled or hidden button ignores it, so the click also checks
        // that the button can be used.
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void choisir(QWidget* fenetre, const char* nom)
    {
        auto* a = fenetre->findChild<QAction*>(nom);
        ASSERT_NE(a, nullptr) << nom;
        // Triggers the action directly; menu actions have no widget to click.
        a->trigger();
    }
};

// Each case starts a 700-pixel view at the given vertical scale and applies the buttons in order.
// The height at load is 12000 times the scale, e.g. 0.8 gives 9600. Plus takes 500 off the height,
// Moins adds 500. Descendre and Monter move the top by 500. Normal restores the height but keeps
// the top, e.g. two Descendre give a top of 1000, which Normal leaves at 1000.
TEST(VueFenetre, LesBoutonsChangentLaVue)
{
    struct Cas {
        const char* nom;
        std::vector<BoutonVue> boutons;
        double echelleY, scaleTop, scaleHeight;
    };
    using B = BoutonVue;
    const Cas cas[] = {
        {"charge", {}, 1, 0, 12000},
        {"origine garde le haut", {B::Descendre, B::Descendre, B::Plus, B::Normal}, 1, 1000, 12000},
        {"monter depuis 0", {B::Monter}, 1, -500, 12000},
        {"bas de feuille", {B::Descendre, B::ToutBas}, 1, 4500, 12000},
        {"bas de feuille 0.8", {B::ToutBas}, 0.8, 3600, 9600},
        {"haut de feuille", {B::Descendre, B::Moins, B::ToutHaut}, 1, 0, 12000},
        {"toute la feuille", {B::Descendre, B::Reduite}, 0.8, 0, 12800},
        {"zoom moins", {B::Moins, B::Moins}, 1, 0, 13000},
        {"zoom plus", {B::Plus}, 1.2, 0, 13900},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The second argument is the pixel height of the drawing area.
        VueFenetre v(c.echelleY, 700);
        for (BoutonVue b : c.boutons) v.appliquer(b);
        EXPECT_DOUBLE_EQ(v.ScaleTop(), c.scaleTop);
        EXPECT_DOUBLE_EQ(v.ScaleHeight(), c.scaleHeight);
    }
}

// From 12000, 23 Plus steps of 500 reach 500. A 24th would give 0, so it is refused and reports
// false.
TEST(VueFenetre, LeZoomGardeUneHauteurPositiveEtLeRedimensionnementGardeLEchelle)
{
    VueFenetre v(1, 600);
    for (int i = 0; i < 23; ++i) EXPECT_TRUE(v.appliquer(BoutonVue::Plus));
    EXPECT_DOUBLE_EQ(v.ScaleHeight(), 500);
    EXPECT_FALSE(v.appliquer(BoutonVue::Plus));  // would reach 0
    EXPECT_DOUBLE_EQ(v.ScaleHeight(), 500);
    EXPECT_TRUE(v.appliquer(BoutonVue::Moins));
    EXPECT_DOUBLE_EQ(v.ScaleHeight(), 1000);

    VueFenetre w(1, 600);
    const double echelle = w.pixelsParUnite();
    // Resizing keeps pixels per unit, so the height in units grows in proportion: 12000 × 900 /
    // 600 = 18000.
    w.redimensionner(900);
    EXPECT_DOUBLE_EQ(w.pixelsParUnite(), echelle);
    EXPECT_DOUBLE_EQ(w.ScaleHeight(), 18000);
}

TEST(FenetreFeuille, ChargementTitreDispositionEtMenus)
{
    struct Cas {
        Fenetre fenetre;
        const char* nom;
        const char* legende;
        std::vector<const char*> boutons;
        std::vector<std::pair<const char*, const char*>> items;
        QStringList menus;
    };
    // Fabrication alone has the Modification item and menu, which leads to the entry window.
    const Cas cas[] = {
        {Fenetre::Fabrication, "FABRICATION", "     CADRAXIS   Version 6.5.0              Fiche de FABRICATION      ",
         {"CmdPlanCoupe", "CmdFicheDebit", "CmdFicheQuincail", "CmdFichePrix"},
         {{"Mnu_ImprimeT1T2", "&Impression de la fiche de fabrication"},
          {"Mnu_Pageaccueil", "&Menu général"},
          {"Mnu_debit", "&Fiche de débit"},
          {"Mnu_Quincaill", "&Fiche quincailleries"},
          {"mnu_Prix", "&Fiche des coûts de matières premières"},
          {"Mnu_PlanCoupe", "&Plan de coupe des barres"},
          {"Mnu_Modification", "&Modification"}},
         {"&Fichier", "&Impression", "&Édition", "&Modification"}},
        {Fenetre::Debit, "DEBIT", "     CADRAXIS   Version 6.5.0              Débit groupé des pièces à usiner      ",
         {"CmdPlanCoupe", "CmdFicheFabrication", "CmdFicheQuincail", "CmdFichePrix"},
         {{"Mnu_Imprimeliste", "&Impression de la fiche de débit"},
          {"Mnu_Accueil", "&Menu général"},
          {"Mnu_FAB", "&Fiche de fabrication"},
          {"Mnu_Quinc", "&Fiche Quincailleries"},
          {"Mnu_MatPrem", "&Fiche des coûts de matières premières"},
          {"Mnu_PlanCoupe", "&Plan de coupe des barres"}},
         {"&Fichier", "&Impression", "&Édition"}},
        {Fenetre::Quincaillerie, "QUINCAILLERIE",
         "     CADRAXIS   Version 6.5.0              Fiche de QUINCAILLERIES      ",
         {"CmdPlanCoupe", "CmdFicheFabrication", "CmdFicheDebit", "CmdFichePrix"},
         {{"Mnu_ImprimeQuinc", "& Impression de la fiche Quincailleries"},
          {"Mnu_Accueil", "&Menu général"},
          {"Mnu_fabric", "&Fiche de fabrication"},
          {"Mnu_debit", "&Fiche de débit"},
          {"Mnu_MatPrem", "&Fiche des coûts de matières premières"},
          {"Mnu_PlanCoupe", "&Plan de coupe des barres"}},
         {"&Fichier", "&Impression", "&Édition"}},
        {Fenetre::Prix, "PRIX", "     CADRAXIS   Version 6.5.0              Fiche des matières consommées      ",
         {"CmdPlanCoupe", "CmdFicheFabrication", "CmdFicheDebit", "CmdFicheQuincail"},
         {{"Mnu_IMPMatiere", "&Impression de la fiche des matières consommées"},
          {"Mnu_Accueil", "&Menu général"},
          {"Mnu_FABR", "&Fiche de fabrication"},
          {"Mnu_DEB", "&Fiche de débit"},
          {"Mnu_QUINC", "&Fiche de Quincailleries"},
          {"Mnu_PlanCoupe", "&Plan de coupe des barres"}},
         {"&Fichier", "&Impression", "&Édition"}},
        {Fenetre::PlanCoupe, "PLANCOUPE", "     CADRAXIS   Version 6.5.0              Plan de coupe des barres      ",
         {"CmdFicheFabrication", "CmdFicheDebit", "CmdFicheQuincail", "CmdFichePrix"},
         {{"Mnu_ImprimePlanCoupe", "&Impression du plan de coupe"},
          {"Mnu_Accueil", "&Menu général"},
          {"Mnu_FAB", "&Fiche de fabrication"},
          {"Mnu_debit", "&Fiche de débit"},
          {"Mnu_Quinc", "&Fiche quincailleries"},
          {"Mnu_MatPrem", "&Fiche des coûts de matières premières"}},
         {"&Fichier", "&Impression", "&Édition"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A 0.8 screen scale checks that positions follow the screen while button sizes stay fixed
        // in pixels.
        Banc b(ecranDeBureau(0.8));
        FenetreFeuille* f = b.ouvrir(c.fenetre);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.nom);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.legende));
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        EXPECT_GE(f->dessinsEcran(), 1);
        EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 0);

        // Buttons: navigation 227 x 39 pixels, view 30 x 30, positions scaled.
        double y = 2160;
        for (const char* nom : c.boutons) {
            auto* bouton = f->findChild<QPushButton*>(nom);
            ASSERT_NE(bouton, nullptr) << nom;
            EXPECT_EQ(bouton->size(), QSize(227, 39)) << nom;
            EXPECT_EQ(bouton->pos(), QPoint(std::lround(11400 * 15360.0 / 15300 / 15), std::lround(y * 0.8 / 15)))
                << nom;
            y += 720;
        }
        for (const char* nom : {"CmdRetourMenu", "CmdSortir"})
            EXPECT_EQ(f->findChild<QPushButton*>(nom)->size(), QSize(227, 39)) << nom;
        for (const char* nom : {"CmdVueReduite", "CmdVueNormal", "CmdVueToutHaut", "CmdVueToutBas", "CmdVueMoins",
                                "CmdVuePlus", "CmdVueMonter", "CmdVueDescendre"}) {
            auto* bouton = f->findChild<QPushButton*>(nom);
            ASSERT_NE(bouton, nullptr) << nom;
            EXPECT_EQ(bouton->size(), QSize(30, 30)) << nom;
            EXPECT_FALSE(bouton->toolTip().isEmpty()) << nom;
        }
        // Shape2 is the button panel. Later tests use its x as the left edge of the panel.
        EXPECT_NE(f->findChild<QWidget*>("Shape2"), nullptr);

        for (const auto& [nom, legende] : c.items) {
            auto* a = f->findChild<QAction*>(nom);
            ASSERT_NE(a, nullptr) << nom;
            EXPECT_EQ(a->text(), QString::fromUtf8(legende)) << nom;
        }
        // Only the top-level menu titles, in their bar order.
        QStringList menus;
        for (QAction* m : f->menuBar()->actions()) menus << m->text();
        EXPECT_EQ(menus, c.menus);
    }
}

// On a full-size screen no two controls of the button panel overlap, the
// cutting plan's button included (page buttons counted, shown or not).
TEST(FenetreFeuille, LesControlesDuPanneauNeSeChevauchentPas)
{
    for (Fenetre fenetre : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix,
                            Fenetre::PlanCoupe}) {
        Banc b;
        FenetreFeuille* f = b.ouvrir(fenetre);
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->objectName().toStdString());
        std::vector<QWidget*> controles;
        // Direct children only, so widgets nested inside another control are not compared.
        for (QWidget* w : f->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith("Cmd") || w->objectName() == "LbPage") controles.push_back(w);
        // 4 navigation buttons, Retour and Sortir, 8 view buttons, 2 page buttons and the page
        // label make 17. Other Cmd buttons may add to it.
        EXPECT_GE(controles.size(), std::size_t(17));
        for (std::size_t i = 0; i < controles.size(); ++i)
            for (std::size_t k = i + 1; k < controles.size(); ++k) {
                // Hidden page buttons still have a geometry and are compared, so showing them on a
                // long sheet cannot cover another control.
                EXPECT_FALSE(controles[i]->geometry().intersects(controles[k]->geometry()))
                    << controles[i]->objectName().toStdString() << " " << controles[k]->objectName().toStdString();
            }
    }
}

TEST(FenetreFeuille, LesBoutonsDeVueRedessinentLaFenetre)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Debit);
    ASSERT_NE(f, nullptr);
    const int dessins = f->dessinsEcran();
    b.cliquer(f, "CmdVueDescendre");
    b.cliquer(f, "CmdVueDescendre");
    b.cliquer(f, "CmdVuePlus");
    b.cliquer(f, "CmdVueNormal");
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 1000);
    EXPECT_DOUBLE_EQ(f->vue().ScaleHeight(), 12000);
    // Each of the four clicks redraws the window once.
    EXPECT_EQ(f->dessinsEcran(), dessins + 4);
    b.cliquer(f, "CmdVueToutHaut");
    b.cliquer(f, "CmdVueMonter");
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), -500);

    // "Zoom plus" stops before the view loses its height, and then draws nothing.
    for (int i = 0; i < 30; ++i) b.cliquer(f, "CmdVuePlus");
    EXPECT_DOUBLE_EQ(f->vue().ScaleHeight(), 500);
}

TEST(FenetreFeuille, LesBoutonsDeNavigationMontrentLaFenetreSuivanteEtFermentCelleCi)
{
    struct Cas {
        Fenetre depuis;
        const char* commande;
        bool bouton;
        Fenetre vers;
    };
    // bouton tells whether the command is a push button to click or a menu action to trigger.
    const Cas cas[] = {
        {Fenetre::Fabrication, "CmdFicheDebit", true, Fenetre::Debit},
        {Fenetre::Fabrication, "CmdFicheQuincail", true, Fenetre::Quincaillerie},
        {Fenetre::Fabrication, "CmdFichePrix", true, Fenetre::Prix},
        {Fenetre::Fabrication, "CmdRetourMenu", true, Fenetre::Accueil},
        {Fenetre::Fabrication, "Mnu_Modification", false, Fenetre::CreerFiche},
        {Fenetre::Fabrication, "mnu_Prix", false, Fenetre::Prix},
        {Fenetre::Debit, "CmdFicheFabrication", true, Fenetre::Fabrication},
        {Fenetre::Debit, "CmdFicheQuincail", true, Fenetre::Quincaillerie},
        {Fenetre::Debit, "Mnu_Accueil", false, Fenetre::Accueil},
        {Fenetre::Quincaillerie, "CmdFicheDebit", true, Fenetre::Debit},
        {Fenetre::Quincaillerie, "Mnu_MatPrem", false, Fenetre::Prix},
        {Fenetre::Prix, "CmdFicheQuincail", true, Fenetre::Quincaillerie},
        {Fenetre::Prix, "Mnu_FABR", false, Fenetre::Fabrication},
        {Fenetre::Prix, "CmdRetourMenu", true, Fenetre::Accueil},
        {Fenetre::Fabrication, "CmdPlanCoupe", true, Fenetre::PlanCoupe},
        {Fenetre::Debit, "CmdPlanCoupe", true, Fenetre::PlanCoupe},
        {Fenetre::Quincaillerie, "Mnu_PlanCoupe", false, Fenetre::PlanCoupe},
        {Fenetre::Prix, "CmdPlanCoupe", true, Fenetre::PlanCoupe},
        {Fenetre::PlanCoupe, "CmdFicheFabrication", true, Fenetre::Fabrication},
        {Fenetre::PlanCoupe, "CmdFicheDebit", true, Fenetre::Debit},
        {Fenetre::PlanCoupe, "CmdFicheQuincail", true, Fenetre::Quincaillerie},
        {Fenetre::PlanCoupe, "Mnu_MatPrem", false, Fenetre::Prix},
        {Fenetre::PlanCoupe, "CmdRetourMenu", true, Fenetre::Accueil},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        // A fresh Banc per case, so each source window opens on its own and no earlier navigation
        // leaves windows behind.
        Banc b;
        FenetreFeuille* f = b.ouvrir(c.depuis);
        ASSERT_NE(f, nullptr);
        if (c.bouton) b.cliquer(f, c.commande);
        else b.choisir(f, c.commande);
        // The source window is closed and the target is shown, without ending the program.
        EXPECT_EQ(b.application->fenetre(c.depuis), nullptr);
        ASSERT_NE(b.application->fenetre(c.vers), nullptr);
        EXPECT_TRUE(b.application->fenetre(c.vers)->isVisible());
        EXPECT_FALSE(b.application->termine());
    }
}

TEST(FenetreFeuille, QuitterTermineLeProgrammeDepuisChaqueFeuille)
{
    for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix, Fenetre::PlanCoupe}) {
        Banc b;
        // Sortir ends the program and closes both the home window and the sheet window.
        b.cliquer(b.ouvrir(f), "CmdSortir");
        EXPECT_TRUE(b.application->termine());
        EXPECT_EQ(b.application->fenetre(Fenetre::Accueil), nullptr);
        EXPECT_EQ(b.application->fenetre(f), nullptr);
    }
}

TEST(FenetreFeuille, LesFeuillesDeDebitEtDeQuincaillerieLaissentLesValeursParLigne)
{
    // The grouping writes its own lists: after either sheet and back home
    // the per-line results are still those of the fabrication calculation.
    Banc b;
    b.ouvrir(Fenetre::Fabrication);
    // A copy of the per-line results taken right after the fabrication calculation, the reference
    // for every later check.
    const TableResultats parLigne = b.etat.fabrication.lignes;
    const int n = b.etat.fiche.NbLignes;
    // Compares the BAT length and count of each line, numbered from 1 to NbLignes, with the copy.
    auto memes = [&] {
        for (int i = 1; i <= n; ++i)
            if (b.etat.fabrication.lignes[i].DebBAT != parLigne[i].DebBAT || b.etat.fabrication.lignes[i].NbBAT != parLigne[i].NbBAT)
                return false;
        return true;
    };
    // True when at least one grouped BAT key differs from the per-line length. Without such a
    // difference, the memes() checks could not tell a grouping that overwrote the lines from one
    // that did not.
    auto groupes = [&] {
        for (int i = 1; i <= n; ++i)
            if (b.etat.debit.categories[*indexCategorieBarres("BAT")].cle[i] != parLigne[i].DebBAT) return true;
        return false;
    };

    // Going to the hardware sheet computes the grouping, and the per-line values must survive it.
    b.cliquer(b.feuille(Fenetre::Fabrication), "CmdFicheQuincail");
    EXPECT_TRUE(memes());
    ASSERT_TRUE(groupes()) << "the demonstration sheet must have lengths to group";
    b.cliquer(b.feuille(Fenetre::Quincaillerie), "CmdRetourMenu");
    EXPECT_TRUE(memes());

    // The debit sheet is opened from the home window directly, after the hardware sheet has
    // closed.
    b.application->afficher(Fenetre::Debit);
    EXPECT_TRUE(memes());
    b.cliquer(b.feuille(Fenetre::Debit), "CmdRetourMenu");
    EXPECT_TRUE(memes());
    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_EQ(b.application->fenetre(Fenetre::Debit), nullptr);
}

// A failed calculation shows its message and the window does not open: no
// page is drawn from values an earlier calculation left, and the user stays
// on the window they came from.
TEST(FenetreFeuille, UneErreurDeCalculEstMontreeEtLaFenetreNeSOuvrePas)
{
    Banc b;
    // Without the fabrication parameter file, the calculation fails before any window is built.
    fs::remove(cheminParamFab(b.etat.dossierUtilisateur));
    EXPECT_EQ(b.ouvrir(Fenetre::Fabrication), nullptr);
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    // The message names the file's full path in the user directory.
    EXPECT_EQ(b.dialogues.messages[0].texte,
              "Fichiers paramètres configuration non valide !\nParamQVM.cfg : Impossible d'ouvrir le fichier « " +
                  cheminParamFab(b.etat.dossierUtilisateur).string() + " ».");
    EXPECT_EQ(b.dialogues.messages[0].titre, "ERREUR CONFIGURATIONS FABRICATIONS OU PRIX !");
}

// A sheet holding a line that cannot be computed is told as such, with the
// line and the value at fault, never as a bad parameter file; no window
// opens, so nothing is drawn. A fixed frame without leaf sections opens.
TEST(FenetreFeuille, UneLigneImpossibleEstNommeeEtLaFenetreNeSOuvrePas)
{
    // c.cause is null for a sheet that must open, such as the fixed frame without leaf sections.
    // Otherwise it holds the calculation's reason.
    for (const essai::FicheImpossible& c : essai::fichesImpossibles()) {
        SCOPED_TRACE(c.nom);
        Banc b;
        b.etat.fiche = essai::ficheImpossible(c);
        b.application->document().charger(b.etat.fiche, b.etat.fichierEnCours, {});
        QWidget* w = b.application->afficher(Fenetre::Prix);
        if (!c.cause) {
            EXPECT_NE(w, nullptr);
            EXPECT_TRUE(b.dialogues.messages.empty());
            continue;
        }
        EXPECT_EQ(w, nullptr);
        ASSERT_EQ(b.dialogues.messages.size(), 1u);
        // A value the save would refuse (a quantity of 0, a section of -58)
        // stops the sheet as typed with the save's message, naming the line
        // and the column; what only the calculation refuses, with its own.
        Fiche lue;
        // Converts the document with ',' as decimal separator. When the conversion refuses a
        // value, the window must show that refusal, which starts with the line it names, instead
        // of the calculation's message.
        if (const Statut st = b.application->document().versFiche(lue, ','); !st) {
            EXPECT_EQ(b.dialogues.messages[0].texte, st.erreur().message + "\n\nLa fiche n'a pas été calculée.");
            EXPECT_EQ(b.dialogues.messages[0].texte.rfind("Ligne ", 0), 0u);
            EXPECT_EQ(b.dialogues.messages[0].titre, "DONNEE NON VALIDE !");
            continue;
        }
        EXPECT_EQ(b.dialogues.messages[0].texte, std::string("Fiche non calculable !\n") + c.cause);
        EXPECT_EQ(b.dialogues.messages[0].titre, "ERREUR VALEURS DE LA FICHE !");
    }
}

// The cutting plan's window needs the bars file too: a file that does not
// read is named and the window does not open, from a sheet window or from
// the home window; the sheets themselves still open.
TEST(FenetreFeuille, LePlanSansFichierDesBarresValideNeSOuvrePas)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Debit);
    ASSERT_NE(f, nullptr);
    // A bars file that exists but does not read. The plan must refuse it, and the debit window
    // stays in front.
    std::ofstream(cheminParamBarres(b.etat.dossierUtilisateur), std::ios::binary) << "\"MD\",1\r\n";
    b.cliquer(f, "CmdPlanCoupe");
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].texte, "Fichier des barres non valide !");
    EXPECT_EQ(b.dialogues.messages[0].titre, "ERREUR FICHIER DES BARRES !");
    EXPECT_EQ(b.application->fenetre(Fenetre::PlanCoupe), nullptr);
    EXPECT_EQ(b.feuille(Fenetre::Debit), f);

    fs::remove(cheminParamBarres(b.etat.dossierUtilisateur));
    // The same refusal from the home window's Edition menu once the file is gone: a second message
    // and still no plan window.
    b.choisir(b.application->accueil(), "Mnu_TAB5PlanCoupe");
    EXPECT_EQ(b.dialogues.messages.size(), 2u);
    EXPECT_EQ(b.application->fenetre(Fenetre::PlanCoupe), nullptr);
    // The price sheet does not need the bars file and still opens.
    b.cliquer(f, "CmdFichePrix");
    EXPECT_NE(b.feuille(Fenetre::Prix), nullptr);
}

// From the home window's Edition menu, the plan opens on the sheet in
// memory, draws the plan's pages, and prints them all with Ctrl+P.
TEST(FenetreFeuille, LePlanDepuisLAccueilMontreEtImprimeLePlan)
{
    Banc b;
    b.ouvrir(Fenetre::Fabrication);
    // Closes the fabrication window, so the plan is opened from the home window on the sheet
    // already in memory.
    b.application->fermer(Fenetre::Fabrication);
    b.choisir(b.application->accueil(), "Mnu_TAB5PlanCoupe");
    FenetreFeuille* f = b.feuille(Fenetre::PlanCoupe);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->feuille(), Feuille::PlanCoupe);
    // The plan in the state is the one the stock bars give for this sheet.
    EXPECT_FALSE(b.etat.planCoupe.categories[0].barres.empty());
    // The window's page count must match the one computed from the state.
    EXPECT_EQ(f->nombrePages(), nombrePages(Feuille::PlanCoupe, b.etat));

    b.dialogues.reponsesImprimer.push_back(true);
    // Keys reach only the active window, so Ctrl+P needs the window activated and confirmed active
    // first.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(b.dialogues.impressions.size(), 1u);
    const SurfaceEnregistree& papier = *b.dialogues.impressions.back();
    EXPECT_EQ(papier.documentsTermines, 1);
    EXPECT_EQ(papier.pages, nombrePages(Feuille::PlanCoupe, b.etat));
    EXPECT_NE(papier.trouver("PLAN DE COUPE DES BARRES"), nullptr);
    EXPECT_NE(papier.trouver("MONTANTS DORM"), nullptr);
    // The plan window closes after printing, like the sheet windows.
    EXPECT_EQ(b.application->fenetre(Fenetre::PlanCoupe), nullptr);
}

TEST(FenetreFeuille, UneNavigationEchoueeGardeLaFenetreEtSesValeurs)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    // Kept to show that the failed move to the price sheet leaves the fabrication results
    // untouched.
    const TableResultats avant = b.etat.fabrication.lignes;
    // A price file that does not read: the cost sheet cannot be computed.
    fs::remove(cheminParamPrix(b.etat.dossierUtilisateur));
    b.cliquer(f, "CmdFichePrix");
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.application->fenetre(Fenetre::Prix), nullptr);
    EXPECT_EQ(b.feuille(Fenetre::Fabrication), f);
    for (int i = 1; i <= b.etat.fiche.NbLignes; ++i) {
        EXPECT_EQ(b.etat.fabrication.lignes[i].LongBAT, avant[i].LongBAT) << i;
        EXPECT_EQ(b.etat.fabrication.lignes[i].ArasTO, avant[i].ArasTO) << i;
    }
}

// The print dialog is cancelled: it is asked once, the job name is still recorded, nothing is
// printed, and the window closes.
TEST(FenetreFeuille, UneImpressionAnnuleeFermeLaFenetreEtNImprimeRien)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Quincaillerie);
    b.dialogues.reponsesImprimer.push_back(false);
    b.choisir(f, "Mnu_ImprimeQuinc");
    EXPECT_EQ(b.dialogues.demandesImprimer, 1);
    // The job is named after the sheet and its file in the printer's queue.
    EXPECT_EQ(b.dialogues.travauxImprimes, std::vector<std::string>{"Fiche de QUINCAILLERIES - Demo01.fic"});
    EXPECT_TRUE(b.dialogues.impressions.empty());
    EXPECT_EQ(b.application->fenetre(Fenetre::Quincaillerie), nullptr);
}

// A printer that refuses the document is told, with its reason, and the
// window closes as after any print; nothing is sent.
TEST(FenetreFeuille, UneImpressionEchoueeEstSignaleePuisLaFenetreSeFerme)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Quincaillerie);
    b.dialogues.reponsesImprimer.push_back(true);
    // The scripted printer fails with this reason. The document is drawn but never finished, so
    // documentsTermines stays 0.
    b.dialogues.panneImprimante = "Plus de papier dans le bac.";
    b.choisir(f, "Mnu_ImprimeQuinc");
    ASSERT_EQ(b.dialogues.impressions.size(), 1u);
    EXPECT_EQ(b.dialogues.impressions[0]->documentsTermines, 0);
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].texte,
              "L'impression n'a pas abouti : le document n'a pas été envoyé.\n\nPlus de papier dans le bac.");
    EXPECT_EQ(b.dialogues.messages[0].titre, "ERREUR IMPRESSION !");
    EXPECT_EQ(b.application->fenetre(Fenetre::Quincaillerie), nullptr);
}

TEST(FenetreFeuille, LImpressionDessineLaPageUneFoisSansReductionDesPolicesPuisFerme)
{
    // A small screen: the window reduces its fonts, the paper never does.
    Banc b(ecranDeBureau(0.8));
    const std::pair<Fenetre, const char*> impressions[] = {{Fenetre::Fabrication, "Mnu_ImprimeT1T2"},
                                                           {Fenetre::Debit, "Mnu_Imprimeliste"},
                                                           {Fenetre::Quincaillerie, "Mnu_ImprimeQuinc"},
                                                           {Fenetre::Prix, "Mnu_IMPMatiere"}};
    const char* titres[] = {"FICHE DE FABRICATION DES FENETRES ISOLANTES", "FICHE DE DEBIT DES FENETRES ISOLANTES",
                            "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES",
                            "FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(titres[i]);
        FenetreFeuille* f = b.feuille(impressions[i].first);
        // feuille() returns the window only while it is open. After a print closes it, ouvrir
        // builds it again.
        if (!f) f = b.ouvrir(impressions[i].first);
        ASSERT_NE(f, nullptr);
        b.dialogues.reponsesImprimer.push_back(true);
        b.choisir(f, impressions[i].second);
        ASSERT_EQ(b.dialogues.impressions.size(), std::size_t(i + 1));
        const SurfaceEnregistree& page = *b.dialogues.impressions.back();
        EXPECT_EQ(page.documentsTermines, 1);
        const auto* titre = page.trouver(titres[i]);
        ASSERT_NE(titre, nullptr);
        // Size 14 on paper even though the 0.8 screen reduces the window's fonts.
        EXPECT_DOUBLE_EQ(titre->police.taille, 14);
        EXPECT_EQ(b.application->fenetre(impressions[i].first), nullptr);
    }

    // Opened again, the sheet is drawn on the screen again.
    FenetreFeuille* f = b.ouvrir(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    // The draw counter belongs to the new window, so it counts only its own first draw.
    EXPECT_EQ(f->dessinsEcran(), 1);
}

TEST(Application, LaBarreDeTitreNeFermeQueCetteFenetre)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Prix);
    f->close();
    EXPECT_EQ(b.application->fenetre(Fenetre::Prix), nullptr);
    EXPECT_NE(b.application->fenetre(Fenetre::Accueil), nullptr);
    // The demonstration sheet, with its 11 lines, stays loaded after a sheet window is closed from
    // its title bar.
    EXPECT_EQ(b.etat.fiche.NbLignes, 11);

    // The entry window closed so leaves as "Sortir sans sauvegarder".
    b.application->afficher(Fenetre::CreerFiche)->close();
    EXPECT_EQ(b.application->fenetre(Fenetre::CreerFiche), nullptr);
    // Closing the entry window discards the sheet, leaving 0 lines.
    EXPECT_EQ(b.etat.fiche.NbLignes, 0);
    EXPECT_FALSE(b.application->termine());

    // The home window with another window open: the program goes on until
    // the last window is closed.
    b.application->afficher(Fenetre::APropos);
    // With "A propos" still open, closing the home window does not end the program; closing the
    // last window does.
    b.application->accueil()->close();
    EXPECT_FALSE(b.application->termine());
    b.application->fenetre(Fenetre::APropos)->close();
    EXPECT_TRUE(b.application->termine());
}

// A command that closes its own window, the home window having been closed
// before: the program would be left running with no window to end it, so
// the home window comes back.
TEST(Application, UneCommandeQuiFermeLaDerniereFenetreRameneLAccueil)
{
    struct Cas {
        const char* nom;
        Fenetre fenetre;
        std::function<void(Banc&, QWidget*)> commande;
    };
    const Cas cas[] = {
        {"impression d'une feuille", Fenetre::Fabrication,
         [](Banc& b, QWidget* f) {
             b.dialogues.reponsesImprimer.push_back(false);
             b.choisir(f, "Mnu_ImprimeT1T2");
         }},
        {"OK de « A propos »", Fenetre::APropos, [](Banc& b, QWidget* f) { b.cliquer(f, "CmdOK"); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        // The fabrication window needs the demonstration sheet loaded through ouvrir. "A propos"
        // needs no sheet and is shown directly.
        QWidget* f = c.fenetre == Fenetre::Fabrication ? b.ouvrir(c.fenetre) : b.application->afficher(c.fenetre);
        ASSERT_NE(f, nullptr);
        // The home window is closed first, so the command closes the last window left.
        b.application->accueil()->close();
        ASSERT_EQ(b.application->accueil(), nullptr);
        c.commande(b, f);
        EXPECT_EQ(b.application->fenetre(c.fenetre), nullptr);
        ASSERT_NE(b.application->accueil(), nullptr);
        EXPECT_TRUE(b.application->accueil()->isVisible());
        EXPECT_FALSE(b.application->termine());
    }
}


// A sheet of `n` lines of every type, loaded as if opened from a file.
void chargerFicheLongue(Etat& etat, int n)
{
    static const char* const codes[] = {"CR2V", "PF2V", "CH1V", "PF1V", "CR3V", "PF3V", "CH1B", "FIXE", "CR3F", "PF3F"};
    etat.fiche.NbLignes = static_cast<std::int16_t>(n);
    etat.ficheChargee = true;
    etat.fichierEnCours = "LONGUE.FIC";
    for (int i = 1; i <= n; ++i) {
        const std::string code = codes[(i - 1) % 10];
        const bool pf = code.starts_with("PF");
        etat.fiche.Lignes[i] = LigneFiche{"L" + std::to_string(i), code, 1, static_cast<std::int16_t>(pf ? 2150 : 1250),
                                          static_cast<std::int16_t>(800 + 10 * i), 0, "", 58, 58, 58, 58, 58, 40};
    }
}

TEST(FenetreFeuille, UneFeuilleDUnePageNAPasDeBoutonsDePage)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nombrePages(), 1);
    for (const char* nom : {"CmdPagePrecedente", "CmdPageSuivante"}) {
        auto* bouton = f->findChild<QPushButton*>(nom);
        ASSERT_NE(bouton, nullptr) << nom;
        // On a one-page sheet the page buttons are hidden, not merely disabled.
        EXPECT_TRUE(bouton->isHidden()) << nom;
    }
    EXPECT_TRUE(f->findChild<QLabel*>("LbPage")->isHidden());
}

TEST(FenetreFeuille, LesPagesTournentParBoutonsEtTouchesEtGardentLaVue)
{
    Banc b;
    auto* f = b.ouvrirLongue(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    // The 50 lines of the long sheet fill three fabrication pages.
    ASSERT_EQ(f->nombrePages(), 3);
    auto* precedente = f->findChild<QPushButton*>("CmdPagePrecedente");
    auto* suivante = f->findChild<QPushButton*>("CmdPageSuivante");
    auto* lb = f->findChild<QLabel*>("LbPage");
    ASSERT_TRUE(precedente && suivante && lb);
    EXPECT_FALSE(precedente->isHidden());
    EXPECT_FALSE(suivante->isHidden());
    EXPECT_EQ(f->page(), 1);
    EXPECT_EQ(lb->text(), "Page 1 / 3");
    // On the first page "previous" is disabled but still shown.
    EXPECT_FALSE(precedente->isEnabled());

    const int dessins = f->dessinsEcran();
    b.cliquer(f, "CmdPageSuivante");
    EXPECT_EQ(f->page(), 2);
    EXPECT_EQ(lb->text(), "Page 2 / 3");
    // Turning a page redraws exactly once.
    EXPECT_EQ(f->dessinsEcran(), dessins + 1);

    b.cliquer(f, "CmdVueDescendre");
    EXPECT_EQ(f->page(), 2);
    // Scrolling stays on the current page and moves the view down by 500.
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 500);

    // Keys go to the active window, as on a desktop.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_PageDown);
    EXPECT_EQ(f->page(), 3);
    EXPECT_FALSE(suivante->isEnabled());
    // PageDown on the last page does nothing; the disabled "next" button gives the same limit.
    QTest::keyClick(f, Qt::Key_PageDown);  // already the last
    EXPECT_EQ(f->page(), 3);
    QTest::keyClick(f, Qt::Key_PageUp);
    EXPECT_EQ(f->page(), 2);
    // The view is the window's, whatever the page.
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 500);
}

TEST(VueFenetre, LeDefilementResteSurLaPageEtYRevient)
{
    VueFenetre v(1, 600);
    // Scrolling up from the top is refused: the top stays at 0.
    v.defiler(-500);
    EXPECT_DOUBLE_EQ(v.ScaleTop(), 0);  // not above the top
    // Twenty steps would reach 10000. The scroll stops at hautDuBas, 4500 for this view, the top
    // "Tout en bas" gives.
    for (int i = 0; i < 20; ++i) v.defiler(500);
    EXPECT_DOUBLE_EQ(v.ScaleTop(), v.hautDuBas());  // not past the foot
    EXPECT_DOUBLE_EQ(v.hautDuBas(), 4500);           // where "Tout en bas" shows it
    // Beyond the top through the buttons: the wheel down comes back, up stays.
    v.setScaleTop(-1000);
    v.defiler(-500);
    EXPECT_DOUBLE_EQ(v.ScaleTop(), -1000);
    v.defiler(500);
    EXPECT_DOUBLE_EQ(v.ScaleTop(), -500);
    // A view taller than the page does not scroll.
    VueFenetre reduite(1, 600);
    // A view of 17000 already shows more than the page, so scrolling leaves the top at 0.
    ASSERT_TRUE(reduite.setScaleHeight(17000));
    reduite.defiler(500);
    EXPECT_DOUBLE_EQ(reduite.ScaleTop(), 0);
}

TEST(FenetreFeuille, MoletteEtTouchesDefilentCommeDansUneVisionneuse)
{
    Banc b;
    auto* f = b.ouvrirLongue(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->nombrePages(), 1);
    QWidget* zone = f->findChild<QWidget*>("ZoneFeuille");
    ASSERT_NE(zone, nullptr);
    auto molette = [zone](int crans) {
        // A wheel notch is 120 in Qt's angle delta, so crans counts notches. Negative means
        // towards the user, which scrolls down the page.
        QWheelEvent e(QPointF(50, 50), zone->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, crans * 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(zone, &e);
    };
    const int dessins = f->dessinsEcran();
    molette(-2);  // towards the user: down the page
    // Two notches down move the top by 1000: 500 per notch, one redraw in all.
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 1000);
    EXPECT_EQ(f->dessinsEcran(), dessins + 1);
    molette(1);
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 500);

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_Down);
    // The Down arrow moves the top by 500, the same step as one notch.
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 1000);
    QTest::keyClick(f, Qt::Key_Up);
    QTest::keyClick(f, Qt::Key_Up);
    // From 1000, three Up presses give 500, 0 and then 0 again, because the top is the limit.
    QTest::keyClick(f, Qt::Key_Up);  // the top already
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 0);
    // End goes to the last page and to its bottom; Home goes back to page 1 and its top.
    QTest::keyClick(f, Qt::Key_End);
    EXPECT_EQ(f->page(), f->nombrePages());
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), f->vue().hautDuBas());
    QTest::keyClick(f, Qt::Key_Home);
    EXPECT_EQ(f->page(), 1);
    EXPECT_DOUBLE_EQ(f->vue().ScaleTop(), 0);
}

TEST(FenetreFeuille, LImpressionEnvoieToutesLesPagesEnUnTravail)
{
    Banc b;
    auto* f = b.ouvrirLongue(Fenetre::Quincaillerie);
    ASSERT_NE(f, nullptr);
    const int pages = f->nombrePages();
    ASSERT_GT(pages, 1);
    // Shows page 2 before printing, to prove the print does not start from the page on screen.
    b.cliquer(f, "CmdPageSuivante");  // the page shown does not limit the print
    b.dialogues.reponsesImprimer.push_back(true);
    // Ctrl+P is the print item's key.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(b.dialogues.impressions.size(), 1u);
    const SurfaceEnregistree& papier = *b.dialogues.impressions.back();
    EXPECT_EQ(papier.pages, pages);
    EXPECT_EQ(papier.documentsTermines, 1);
    int titres = 0;
    // One title per printed page: the count equals the page count.
    for (const auto& t : papier.textes) titres += t.texte == "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES";
    EXPECT_EQ(titres, pages);
    // The footer of the last page proves the whole range was printed.
    EXPECT_NE(papier.trouver("Page " + std::to_string(pages) + " / " + std::to_string(pages)), nullptr);
}


// On a small screen the page is wider than the part left of the button
// panel: a scroll bar brings every column into view.
TEST(FenetreFeuille, UnPetitEcranDefileLateralementJusquAChaqueColonne)
{
    // A screen of 800 × 560 pixels. Its scales are the screen's size over 15300 and 11000, about
    // 0.78 and 0.76 here.
    MetriquesEcran petit;
    petit.LargeurEcran = 800 * 15;
    petit.HauteurEcran = 560 * 15;
    petit.EchelleX = petit.LargeurEcran / 15300.0;
    petit.EchelleY = petit.HauteurEcran / 11000.0;
    Banc b(petit);
    FenetreFeuille* f = b.ouvrir(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    // A resize and a pass of the event loop, so the layout decides whether the horizontal bar is
    // needed.
    f->resize(800, 560);
    QCoreApplication::processEvents();
    auto* barre = f->findChild<QScrollBar*>("DefilementHorizontal");
    ASSERT_NE(barre, nullptr);
    ASSERT_FALSE(barre->isHidden());
    const int panneau = f->findChild<QWidget*>("Shape2")->x();
    EXPECT_EQ(f->scaleLeft(), 0);

    const int dessins = f->dessinsEcran();
    // Scrolling fully to the right moves the page left and redraws once.
    barre->setValue(barre->maximum());
    EXPECT_GT(f->scaleLeft(), 0);
    EXPECT_EQ(f->dessinsEcran(), dessins + 1);
    // The right border of the frame (sheet x 10900) is now left of the
    // panel: its pixels are dark on the drawn image.
    const double pixelsParUnite = barre->maximum() / f->scaleLeft();
    const int x = int(std::lround((10900 - f->scaleLeft()) * pixelsParUnite));
    EXPECT_LT(x, panneau);
    int sombres = 0;
    // A 5-pixel-wide column at the border's computed x, rows 100 to 299: 1000 pixels. More than
    // 100 of them dark shows the border really drawn there.
    for (int dx = -2; dx <= 2; ++dx)
        for (int y = 100; y < 300; ++y) sombres += qGray(f->image().pixel(x + dx, y)) < 128;
    EXPECT_GT(sombres, 100);
}

TEST(FenetreFeuille, UnEcranLargeNeDefilePasLateralement)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Prix);
    ASSERT_NE(f, nullptr);
    // Large enough for the whole page left of the panel, so no scroll bar.
    f->resize(1280, 990);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->findChild<QScrollBar*>("DefilementHorizontal")->isHidden());
}


// Ctrl+Q in a sheet window quits through the unsaved-changes question:
// Annuler keeps everything, Non quits.
TEST(FenetreFeuille, CtrlQDemandePourLesModificationsNonEnregistrees)
{
    Banc b;
    bool fini = false;
    // Records the program's end instead of quitting, so the test can check whether quitting
    // happened.
    b.application->setActionFin([&] { fini = true; });
    FenetreFeuille* f = b.ouvrir(Fenetre::Prix);
    ASSERT_NE(f, nullptr);
    // Marks the sheet as modified; without it, Ctrl+Q would not ask the question.
    b.application->document().marquerModifiee();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    b.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Annuler);
    QTest::keyClick(f, Qt::Key_Q, Qt::ControlModifier);
    // Annuler: the question is asked once, the program does not end, and the window stays.
    ASSERT_EQ(b.dialogues.questions.size(), 1u);
    EXPECT_EQ(b.dialogues.questions[0].texte, "La fiche a été modifiée. Voulez-vous l'enregistrer ?");
    EXPECT_FALSE(fini);
    EXPECT_EQ(b.feuille(Fenetre::Prix), f);

    b.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Non);
    QTest::keyClick(f, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(b.dialogues.questions.size(), 2u);
    // Non: a second question is asked and the program ends without saving.
    EXPECT_TRUE(fini);
}

// Ctrl and the wheel zoom the page whole: both scales and the letters by
// the same factor, the point under the mouse staying put; a fixed view
// brings back the load's scales.
TEST(FenetreFeuille, CtrlMoletteZoomeEnGardantProportionsEtLettres)
{
    Banc b;
    auto* f = b.ouvrir(Fenetre::Fabrication);
    ASSERT_NE(f, nullptr);
    QWidget* zone = f->findChild<QWidget*>("ZoneFeuille");
    ASSERT_NE(zone, nullptr);
    const double x0 = f->pixelsParUniteX(), y0 = f->vue().pixelsParUnite();
    const int dpi0 = f->image().logicalDpiY();
    const QPointF souris(200, 300);
    // The sheet y under the mouse: the top plus the mouse's pixel y divided by pixels per unit.
    const double ySouris = f->vue().ScaleTop() + souris.y() / y0;
    auto molette = [&](int crans, Qt::KeyboardModifiers touches) {
        QWheelEvent e(souris, zone->mapToGlobal(souris), QPoint(), QPoint(0, crans * 120), Qt::NoButton, touches,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(zone, &e);
    };
    // Two notches with Ctrl give 1.1 × 1.1 = 1.21: each notch multiplies the zoom by 1.1.
    molette(2, Qt::ControlModifier);
    EXPECT_NEAR(f->zoom(), 1.21, 1e-9);
    EXPECT_NEAR(f->pixelsParUniteX(), x0 * 1.21, 1e-12);
    EXPECT_NEAR(f->vue().pixelsParUnite(), y0 * 1.21, 1e-12);
    // The top is moved so the same sheet y stays under the mouse after the zoom.
    EXPECT_NEAR(f->vue().ScaleTop() + souris.y() / f->vue().pixelsParUnite(), ySouris, 1e-9);
    // The image's logical DPI follows the zoom, within 1, so the letters grow with the page.
    EXPECT_NEAR(f->image().logicalDpiY(), dpi0 * 1.21, 1);

    // Far out and far in: the zoom stays within its bounds.
    molette(-60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f->zoom(), FenetreFeuille::ZoomMinimum);
    molette(100, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f->zoom(), FenetreFeuille::ZoomMaximum);
    // Without Ctrl the wheel still scrolls and leaves the zoom.
    molette(-1, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(f->zoom(), FenetreFeuille::ZoomMaximum);

    // The fixed view restores zoom 1, both scales, the 12000 height and the DPI of the load.
    b.cliquer(f, "CmdVueNormal");
    EXPECT_DOUBLE_EQ(f->zoom(), 1);
    EXPECT_DOUBLE_EQ(f->pixelsParUniteX(), x0);
    EXPECT_DOUBLE_EQ(f->vue().ScaleHeight(), 12000);
    EXPECT_EQ(f->image().logicalDpiY(), dpi0);
}

// On a wide screen the ninth view spreads the page across the window, left
// of the panel, with the proportions of the load.
TEST(FenetreFeuille, LaVuePleineLargeurAjusteLaPageAUneFenetreLarge)
{
    MetriquesEcran large;
    large.LargeurEcran = 1920 * 15;
    large.HauteurEcran = 1040 * 15;
    large.EchelleX = large.LargeurEcran / 15300.0;
    large.EchelleY = large.HauteurEcran / 11000.0;
    Banc b(large);
    FenetreFeuille* f = b.ouvrir(Fenetre::Debit);
    ASSERT_NE(f, nullptr);
    // Larger than the test platform's screen, which a maximised window would take.
    f->setWindowState(Qt::WindowNoState);
    f->resize(1920, 1040);
    QCoreApplication::processEvents();
    // The ratio of vertical to horizontal scale at load, which the full-width view must keep.
    const double proportion = f->vue().pixelsParUnite() / f->pixelsParUniteX();
    const int panneau = f->findChild<QWidget*>("Shape2")->x();
    // At load the page's 10920 units take less than 60% of the space left of the panel.
    ASSERT_LT(10920 * f->pixelsParUniteX(), 0.6 * panneau);  // a narrow page at load

    auto* largeur = f->findChild<QPushButton*>("CmdVueLargeur");
    ASSERT_NE(largeur, nullptr);
    EXPECT_EQ(largeur->toolTip(), QString::fromUtf8("Voir toute la largeur"));
    b.cliquer(f, "CmdVueLargeur");
    // After the button the page's width in pixels reaches the panel's edge, within a pixel,
    // scrolled to its left edge, so no horizontal bar is needed.
    EXPECT_NEAR(10920 * f->pixelsParUniteX(), panneau, 1);
    EXPECT_NEAR(f->vue().pixelsParUnite() / f->pixelsParUniteX(), proportion, 1e-9);
    EXPECT_EQ(f->scaleLeft(), 0);
    EXPECT_TRUE(f->findChild<QScrollBar*>("DefilementHorizontal")->isHidden());
}

}  // namespace
}  // namespace cadraxis
