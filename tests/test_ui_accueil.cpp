// The home window, the open commands and the navigation between windows,
// driven through their buttons and menu items with scripted dialogs.
#include "calc/calcul_fabrication.h"
#include "model/fichier_fiche.h"
#include "banc_fenetres.h"
#include "support/dialogues_scriptes.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/fenetre_feuille.h"
#include "ui/ouverture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// The windows on the shipped data, with the clicks and choices of a user.
struct Banc : BancFenetres {
    using BancFenetres::BancFenetres;

    // Finds a child of the window by object name and records a non-fatal failure naming the
    // missing object. It still returns nullptr, so callers either check the pointer or rely on
    // that failure having been reported.
    template <class T = QWidget>
    T* controle(QWidget* fenetre, const char* nom)
    {
        T* c = fenetre->findChild<T*>(nom);
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    // ASSERT_NE inside a void helper returns only from this helper, not from the test. A missing
    // button therefore reports a failure and skips the click, and the test goes on.
    void cliquer(QWidget* fenetre, const char* nom)
    {
        auto* b = controle<QPushButton>(fenetre, nom);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // trigger() fires the action as a menu pick would, without opening any menu. On a disabled
    // action it emits nothing, which is how the greyed Edition items are exercised.
    void choisir(QWidget* fenetre, const char* nom)
    {
        auto* a = controle<QAction>(fenetre, nom);
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    // Reads a label of the home window by object name, as a std::string so it compares directly
    // with string literals.
    std::string texte(const char* label) { return controle<QLabel>(&accueil(), label)->text().toStdString(); }
    // The next open dialog answers with this file of the Fiches directory.
    void repondreFichier(const std::string& nom)
    {
        // Queues the full path and the bare name. Each open dialog takes the next queued answer,
        // and a dialog with nothing queued behaves as cancelled, which the cancellation tests rely
        // on.
        dialogues.reponsesOuvrir.push_back(Dialogues::FichierChoisi{(fiches() / nom).string(), nom});
    }
    void ecrireFichier(const std::string& nom, const std::string& contenu)
    {
        // Binary mode keeps the "\r\n" endings exactly as written. The temporary stream is flushed
        // and closed at the end of this statement, before any later open reads the file.
        std::ofstream(fiches() / nom, std::ios::binary) << contenu;
    }
    // Goes through the menu item, which loads the demonstration sheet without any open dialog
    // being requested.
    void ouvrirDemo() { choisir(&accueil(), "Mnu_ouvreDemo"); }
};

// The four sheet buttons in the order fabrication, debit, quincaillerie, prix.
const char* const BoutonsFeuilles[] = {"CmdFicheFabrication", "CmdFicheDebit", "CmdFicheQuincail", "CmdFichePrix"};
// The Edition menu items in the same order as the buttons above, spelled exactly as the objects
// are named.
const char* const ItemsEdition[] = {"Mnu_TAB1fabrication", "Mnu_TAB2debit", "Mnu_TAB3quincail", "mnu_TAB4prix"};

TEST(Accueil, TitreMenusEtBoutons)
{
    Banc b;
    Accueil& a = b.accueil();
    EXPECT_EQ(a.objectName(), "Accueil");
    EXPECT_EQ(a.windowTitle(), QString::fromUtf8("     CADRAXIS   Version 6.5.0              Menu général      "));
    EXPECT_FALSE(a.windowState() & Qt::WindowMaximized);

    // Each object name is paired with its caption; the "&" marks the mnemonic letter.
    const std::pair<const char*, const char*> items[] = {
        {"Mnu_entrer", "&Création d'une fiche de débit"},
        {"Mnu_Modiffiche", "&Modification d'une fiche de débit"},
        {"Mnu_ouvrir", "&Ouvrir une fiche de débit"},
        {"Mnu_ouvreDemo", "&Ouvrir la fiche de démonstration"},
        {"Mnu_Nouveau", "&Réinitialiser les données"},
        {"Mnu_quitter", "&Quitter"},
        {"Mnu_TAB1fabrication", "&Fiche de fabrication"},
        {"Mnu_TAB2debit", "&Fiche de débit"},
        {"Mnu_TAB3quincail", "&Fiche quincaillerie"},
        {"mnu_TAB4prix", "&Fiche des coûts de matières premières"},
        {"Mnu_Param", "&Paramètres de fabrication"},
        {"Mnu_Configprix", "&Tarifs des matières consommées"},
        {"Mnu_Barres", "&Barres et chutes"},
        {"Mnu_RacineApropos", "&A propos de"},
    };
    for (const auto& [nom, legende] : items) {
        auto* action = b.controle<QAction>(&a, nom);
        // A missing action was already reported by controle, so it is skipped here rather than
        // dereferenced.
        if (action) {
            EXPECT_EQ(action->text(), QString::fromUtf8(legende)) << nom;
        }
    }
    QStringList menus;
    // menuBar()->actions() lists the top-level menus in their bar order, so this comparison also
    // checks that order.
    for (QAction* m : a.menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus, QStringList({"&Fichier", "&Édition", "&Configuration", "&A propos de"}));

    // Buttons: fitted at 227 x 39 pixels, and each names its command.
    for (const char* nom : {"Cmdcreerfiche", "CmdModiffiche", "CmdOuvrirfiche", "CmdReinitialiser", "CmdSortir",
                            "CmdParamFabric", "CmdParamTarif", "CmdFicheFabrication", "CmdFicheDebit",
                            "CmdFicheQuincail", "CmdFichePrix"}) {
        auto* bouton = b.controle<QPushButton>(&a, nom);
        // As above: a button that is not found has already failed, so the loop moves on to the
        // next name.
        if (!bouton) continue;
        EXPECT_EQ(bouton->size(), QSize(227, 39)) << nom;
        EXPECT_FALSE(bouton->toolTip().isEmpty()) << nom;
        EXPECT_FALSE(bouton->text().isEmpty()) << nom;
    }
}

TEST(Accueil, AuDemarrageLesCommandesDeFicheDemandentUneFiche)
{
    Banc b;
    // With no sheet loaded yet, every Edition item must start disabled, and the summary shows "
    // AUCUN" with its leading space.
    for (const char* item : ItemsEdition) EXPECT_FALSE(b.controle<QAction>(&b.accueil(), item)->isEnabled()) << item;
    EXPECT_EQ(b.texte("LbFichier"), " AUCUN");
    EXPECT_EQ(b.texte("LbNbouv"), "0");

    // All four buttons stay clickable without a sheet. Each click must produce exactly one guard
    // message, hence the count of 4 below.
    for (const char* bouton : BoutonsFeuilles) b.cliquer(&b.accueil(), bouton);
    // Greyed items do nothing when triggered; enabled ones with no lines
    // (after a failed open) give the same message.
    ASSERT_EQ(b.dialogues.messages.size(), 4u);
    for (const auto& m : b.dialogues.messages) {
        EXPECT_EQ(m.texte, "Veuillez ouvrir une fiche !");
        EXPECT_EQ(m.titre, "Aucune donnée en cours ");
    }
    // The guard only shows a message: none of the four sheet windows may have been opened.
    for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix})
        EXPECT_EQ(b.ouverte(f), nullptr);
}

TEST(Accueil, ReinitialiserVideLeResumeEtFermeLesFenetresDeFeuille)
{
    Banc b;
    // Loading the demonstration sheet shows the fabrication window and fills the summary, giving
    // the reset something to undo.
    b.ouvrirDemo();
    ASSERT_NE(b.ouverte(Fenetre::Fabrication), nullptr);
    b.cliquer(&b.accueil(), "Cmdcreerfiche");
    ASSERT_NE(b.ouverte(Fenetre::CreerFiche), nullptr);
    // A non-zero count proves the summary was filled, so the later check of "0" really shows a
    // reset.
    EXPECT_NE(b.texte("LbNbouv"), "0");

    // The demonstration sheet is unchanged, so no question is scripted or expected before the
    // reset.
    b.cliquer(&b.accueil(), "CmdReinitialiser");
    EXPECT_EQ(b.texte("LbFichier"), " AUCUN");
    EXPECT_EQ(b.texte("LbEssence"), "");
    EXPECT_EQ(b.texte("LbClients"), "");
    EXPECT_EQ(b.texte("LbNbouv"), "0");
    EXPECT_EQ(b.texte("LbNbvant"), "0");
    EXPECT_EQ(b.texte("LbDatefab"), "");
    // After the reset the sheet's species field holds this value, while the summary's species
    // label is empty.
    EXPECT_EQ(b.etat.fiche.Essence, "PPPP");
    EXPECT_EQ(b.etat.fiche.NbLignes, 0);
    // Clearing this flag makes the next open ask for a file again instead of reloading the
    // demonstration sheet.
    EXPECT_FALSE(b.etat.ouvrirDemo);
    for (const char* item : ItemsEdition) EXPECT_FALSE(b.controle<QAction>(&b.accueil(), item)->isEnabled());
    // The entry grid and the sheet pages no longer match the sheet.
    EXPECT_EQ(b.ouverte(Fenetre::CreerFiche), nullptr);
    EXPECT_EQ(b.ouverte(Fenetre::Fabrication), nullptr);
}

TEST(Accueil, LesCommandesMontrentLeursFenetresEtQuitterTermine)
{
    // One command: its object name, whether it is a button (clicked) or a menu action (triggered),
    // and the window it must show.
    struct Cas {
        const char* commande;
        bool bouton;
        Fenetre fenetre;
    };
    const Cas cas[] = {
        {"Cmdcreerfiche", true, Fenetre::CreerFiche}, {"Mnu_entrer", false, Fenetre::CreerFiche},
        {"CmdParamFabric", true, Fenetre::Config},    {"Mnu_Param", false, Fenetre::Config},
        {"CmdParamTarif", true, Fenetre::ConfigPrix}, {"Mnu_Configprix", false, Fenetre::ConfigPrix},
        {"Mnu_RacineApropos", false, Fenetre::APropos},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        // A fresh bench for each case, so windows left open by one command cannot satisfy the
        // checks of the next.
        Banc b;
        b.repondreFichier("Demo01.fic");
        // Loads the demonstration file through the open dialog, giving the sheet its 11 lines
        // before the command runs.
        b.cliquer(&b.accueil(), "CmdOuvrirfiche");
        if (c.bouton) b.cliquer(&b.accueil(), c.commande);
        else b.choisir(&b.accueil(), c.commande);
        ASSERT_NE(b.ouverte(c.fenetre), nullptr);
        EXPECT_TRUE(b.ouverte(c.fenetre)->isVisible());
        // Showing a window never resets the sheet, and the home window stays.
        EXPECT_EQ(b.etat.fiche.NbLignes, 11);
        EXPECT_NE(b.ouverte(Fenetre::Accueil), nullptr);
        // Shown again, an open window is brought back, not rebuilt.
        QWidget* premiere = b.ouverte(c.fenetre);
        // afficher() on a window that is already open must return the same widget pointer.
        EXPECT_EQ(b.application->afficher(c.fenetre), premiere);
    }
    for (const auto& [commande, bouton] : {std::pair{"CmdSortir", true}, std::pair{"Mnu_quitter", false}}) {
        Banc b;
        // The entry window is opened first, so quitting must close it as well as the home window.
        b.cliquer(&b.accueil(), "Cmdcreerfiche");
        if (bouton) b.cliquer(&b.accueil(), commande);
        else b.choisir(&b.accueil(), commande);
        // termine() reports that the application ended. Both windows must be gone afterwards.
        EXPECT_TRUE(b.application->termine()) << commande;
        EXPECT_EQ(b.ouverte(Fenetre::Accueil), nullptr);
        EXPECT_EQ(b.ouverte(Fenetre::CreerFiche), nullptr);
    }
}

TEST(Ouverture, OuvrirMontreLaFeuilleDeFabricationEtLeResume)
{
    Banc b;
    // The demonstration file is copied under another name, so the name shown afterwards can only
    // have come from the dialog's answer.
    fs::copy_file(cheminDemo(b.etat.dossierUtilisateur), b.fiches() / "Essai.FIC");
    b.repondreFichier("Essai.FIC");
    b.cliquer(&b.accueil(), "CmdOuvrirfiche");

    ASSERT_EQ(b.dialogues.demandesOuvrir.size(), 1u);
    const auto& d = b.dialogues.demandesOuvrir[0];
    EXPECT_EQ(d.titre, "Ouvrir une fiche de débit");
    // The filter is kept in the pipe-separated form, with its trailing "|" and the space before
    // the second description.
    EXPECT_EQ(d.filtre, "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|");
    // The dialog must start in the Fiches directory of the bench.
    EXPECT_EQ(fs::path(d.repertoire), b.fiches());

    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_TRUE(b.etat.ficheChargee);
    EXPECT_EQ(b.etat.fichierEnCours, "Essai.FIC");
    EXPECT_EQ(b.etat.fiche.NbLignes, 11);
    ASSERT_NE(b.ouverte(Fenetre::Fabrication), nullptr);
    // The summary took the counts of the fabrication window's calculation.
    EXPECT_EQ(b.texte("LbFichier"), "Essai.FIC");
    EXPECT_EQ(b.texte("LbEssence"), "NIANGON");
    // A positive count ensures the equality below cannot pass on a summary left at its reset "0".
    EXPECT_GT(b.etat.fabrication.NbOuvertures, 0);
    EXPECT_EQ(b.texte("LbNbouv"), std::to_string(b.etat.fabrication.NbOuvertures));
    EXPECT_EQ(b.texte("LbNbvant"), std::to_string(b.etat.fabrication.NbVantaux));
    for (const char* item : ItemsEdition) EXPECT_TRUE(b.controle<QAction>(&b.accueil(), item)->isEnabled());
}

TEST(Ouverture, DialogueAnnuleGardeLaFicheEtSesFenetres)
{
    // Whether the sheet was read from a file or typed in the grid, cancelling
    // the dialog loses nothing: the entry window stays open with its grid.
    for (bool lueDepuisFichier : {true, false}) {
        SCOPED_TRACE(lueDepuisFichier ? "lue" : "saisie");
        Banc b;
        b.repondreFichier("Demo01.fic");
        b.choisir(&b.accueil(), "Mnu_ouvrir");
        ASSERT_EQ(b.etat.fiche.NbLignes, 11);
        // Clearing the flag makes the same 11 lines look as though they were typed in the grid
        // rather than read from a file.
        if (!lueDepuisFichier) b.etat.ficheChargee = false;  // as for lines typed in the grid
        b.application->fermer(Fenetre::Fabrication);
        b.cliquer(&b.accueil(), "Cmdcreerfiche");
        ASSERT_NE(b.ouverte(Fenetre::CreerFiche), nullptr);

        // Nothing is queued, so this dialog is cancelled.
        b.choisir(&b.accueil(), "Mnu_ouvrir");  // no answer scripted: cancelled
        b.cliquer(&b.accueil(), "CmdModiffiche");
        // Three requests: the first open, the cancelled menu open, and the modification button.
        // The modification button asks even with a sheet loaded, and it is cancelled too.
        EXPECT_EQ(b.dialogues.demandesOuvrir.size(), 3u);
        EXPECT_TRUE(b.dialogues.messages.empty()) << "the user changed their mind: nothing to report";
        EXPECT_EQ(b.etat.fiche.NbLignes, 11);
        // Cancelling leaves the loaded-from-file flag as it was, in both passes.
        EXPECT_EQ(b.etat.ficheChargee, lueDepuisFichier);
        EXPECT_EQ(b.etat.fichierEnCours, "Demo01.fic");
        EXPECT_NE(b.ouverte(Fenetre::CreerFiche), nullptr);
    }
}

// --- Unsaved changes ---

// A sheet opened from a copy of the demonstration sheet, changed: its
// species chosen in the fabrication parameter window.
void ouvrirPuisChangerEssence(Banc& b, const std::string& nom = "COPIE.FIC")
{
    // overwrite_existing lets the helper run again on a file name that already exists.
    fs::copy_file(cheminDemo(b.etat.dossierUtilisateur), b.fiches() / nom, fs::copy_options::overwrite_existing);
    b.repondreFichier(nom);
    b.cliquer(&b.accueil(), "CmdOuvrirfiche");
    // ASSERT in this void helper ends only the helper; the caller continues from whatever state is
    // left.
    ASSERT_FALSE(b.application->document().modifiee()) << "a sheet just read has no change";
    QWidget* config = b.application->afficher(Fenetre::Config);
    auto* liste = b.controle<QListWidget>(config, "ListBois");
    ASSERT_NE(liste, nullptr);
    QListWidgetItem* chene = liste->findItems("CHENE", Qt::MatchExactly).value(0);
    // Scrolling first keeps visualItemRect inside the viewport, so the click at its centre lands
    // on the CHENE item.
    liste->scrollToItem(chene);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
    ASSERT_TRUE(b.application->document().modifiee());
    // The window is left without saving the parameters: only the sheet
    // holds a change.
    b.dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    b.cliquer(config, "CmdRetourMenu");
    ASSERT_EQ(b.dialogues.questions.size(), 1u);
    // Cleared so each caller counts only the questions its own commands ask.
    b.dialogues.questions.clear();
}

void appuyerCtrlQ(QWidget* fenetre)
{
    // Key events reach shortcuts only in the active window, so the helper waits until the window
    // is active before pressing Ctrl+Q.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QTest::keyClick(fenetre, Qt::Key_Q, Qt::ControlModifier);
}

void appuyerEchap(QWidget* fenetre)
{
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    // The key goes to the focused child when there is one, as a real keypress would; otherwise it
    // goes to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fenetre, Qt::Key_Escape);
}

// Escape does what a window's return command does: back to the home window
// (a list's plan back to its list), the unsaved parameters asked about
// first; in the entry window it brings the home window forward and the
// sheet stays as typed.
TEST(Clavier, EchapFaitCeQueFaitLeRetour)
{
    struct Cas {
        const char* nom;
        Fenetre fenetre;
        // devant is the window expected to be open and visible after Escape.
        Fenetre devant;   // the window in front afterwards
        // Whether the window itself is still open after Escape.
        bool resteOuverte;
    };
    const Cas cas[] = {
        {"CONFIG", Fenetre::Config, Fenetre::Accueil, false},
        {"CONFIGPRIX", Fenetre::ConfigPrix, Fenetre::Accueil, false},
        {"BARRES", Fenetre::Barres, Fenetre::Accueil, false},
        {"LISTECOUPE", Fenetre::Liste, Fenetre::Accueil, false},
        {"FABRICATION", Fenetre::Fabrication, Fenetre::Accueil, false},
        {"PLANCOUPE", Fenetre::PlanCoupe, Fenetre::Accueil, false},
        {"PLANLISTE", Fenetre::PlanListe, Fenetre::Liste, false},
        {"creerfiche", Fenetre::CreerFiche, Fenetre::Accueil, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        // The fabrication and cutting-plan windows need a loaded sheet. The base name is qualified
        // because Banc::ouvrirDemo, with no parameter, hides the base overload.
        if (c.fenetre == Fenetre::Fabrication || c.fenetre == Fenetre::PlanCoupe) b.BancFenetres::ouvrirDemo(c.fenetre);
        // The list window's bar and piece fields are filled, so the list's plan window has data to
        // build from.
        if (c.fenetre == Fenetre::PlanListe) {
            QWidget* liste = b.application->afficher(Fenetre::Liste);
            liste->findChild<QLineEdit*>("Barres")->setText("6000");
            liste->findChild<QPlainTextEdit*>("Pieces")->setPlainText("2170 2 M");
        }
        QWidget* w = b.application->afficher(c.fenetre);
        ASSERT_NE(w, nullptr);
        appuyerEchap(w);
        // Windows closed with deleteLater are only destroyed when deferred deletes run. This
        // flushes them so ouverte() sees the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(b.ouverte(c.fenetre) != nullptr, c.resteOuverte);
        EXPECT_TRUE(b.ouverte(c.devant) && b.ouverte(c.devant)->isVisible());
        EXPECT_TRUE(b.dialogues.messages.empty());
    }

    // Parameters changed and not saved: the question first; Annuler stays.
    Banc b;
    QWidget* config = b.application->afficher(Fenetre::Config);
    auto* boite = config->findChild<QLineEdit*>("sw0");
    ASSERT_NE(boite, nullptr);
    // Editing a parameter field leaves the parameters with unsaved changes, so Escape must ask the
    // question first.
    boite->setText("61");
    // Annuler keeps the window open.
    b.dialogues.reponsesQuestion = {Dialogues::Reponse::Annuler};
    appuyerEchap(config);
    EXPECT_EQ(b.dialogues.questions.size(), 1u);
    // The same widget is still open, not a rebuilt one.
    EXPECT_EQ(b.ouverte(Fenetre::Config), config);

    // The entry window keeps its lines behind the home window.
    QWidget* saisie = b.application->afficher(Fenetre::CreerFiche);
    // One click adds one line to the document, which the count below checks after Escape.
    saisie->findChild<QPushButton*>("Cmd_PF1Vdr")->click();
    appuyerEchap(saisie);
    EXPECT_EQ(b.application->document().nombre(), 1);
    EXPECT_EQ(b.ouverte(Fenetre::CreerFiche), saisie);
}

// Every quit command of every window asks when the sheet has changes:
// "Annuler" leaves the program as it was, "Non" ends it.
TEST(Modifications, QuitterDepuisChaqueFenetreDemandeDAbord)
{
    struct Cas {
        const char* nom;
        // Each case is a way to quit, run twice on the same bench: first answered Annuler, then
        // Non.
        std::function<void(Banc&)> quitter;
    };
    const Cas cas[] = {
        {"CmdSortir de l'accueil", [](Banc& b) { b.cliquer(&b.accueil(), "CmdSortir"); }},
        {"&Quitter de l'accueil", [](Banc& b) { b.choisir(&b.accueil(), "Mnu_quitter"); }},
        {"Ctrl+Q dans l'accueil", [](Banc& b) { appuyerCtrlQ(&b.accueil()); }},
        {"Ctrl+Q dans CONFIG", [](Banc& b) { appuyerCtrlQ(b.application->afficher(Fenetre::Config)); }},
        {"Ctrl+Q dans CONFIGPRIX", [](Banc& b) { appuyerCtrlQ(b.application->afficher(Fenetre::ConfigPrix)); }},
        {"Ctrl+Q dans BARRES", [](Banc& b) { appuyerCtrlQ(b.application->afficher(Fenetre::Barres)); }},
        {"Ctrl+Q dans A propos", [](Banc& b) { appuyerCtrlQ(b.application->afficher(Fenetre::APropos)); }},
        {"CmdSortir d'une feuille",
         [](Banc& b) { b.cliquer(b.application->afficher(Fenetre::Debit), "CmdSortir"); }},
        {"fermeture de la dernière fenêtre",
         [](Banc& b) {
             b.application->fermer(Fenetre::Config);
             b.application->fermer(Fenetre::Fabrication);
             // The other windows are closed first, so the home window is the last one left when
             // its native window is closed.
             b.accueil().windowHandle()->close();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        ouvrirPuisChangerEssence(b);
        // Annuler first: the program must survive with the change still in memory.
        b.dialogues.reponsesQuestion = {Dialogues::Reponse::Annuler};
        c.quitter(b);
        ASSERT_EQ(b.dialogues.questions.size(), 1u);
        EXPECT_EQ(b.dialogues.questions[0].texte, "La fiche a été modifiée. Voulez-vous l'enregistrer ?");
        EXPECT_FALSE(b.application->termine());
        EXPECT_NE(b.ouverte(Fenetre::Accueil), nullptr);
        EXPECT_TRUE(b.accueil().isVisible());
        // The species chosen in the parameter window is still in the document after Annuler.
        EXPECT_EQ(b.application->document().entete().essence, "CHENE");

        // The same quit again, now answered Non.
        b.dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
        c.quitter(b);
        EXPECT_TRUE(b.application->termine());
        // Non neither writes nor asks for a file name.
        EXPECT_TRUE(b.dialogues.demandesEnregistrer.empty());
        Fiche relue;
        // Reading the file back shows what is on disk, independent of the document in memory.
        ASSERT_TRUE(LitFiche(b.fiches() / "COPIE.FIC", relue));
        EXPECT_EQ(relue.Essence, "NIANGON") << "Non: the file is left alone";
    }
}

TEST(Modifications, OuiEnregistreAvantDeQuitterEtRienNEstDemandeSansChangement)
{
    {
        Banc b;
        ouvrirPuisChangerEssence(b);
        b.dialogues.reponsesQuestion = {Dialogues::Reponse::Oui};
        // The sheet came from COPIE.FIC, so Oui writes straight into it without a save dialog.
        b.cliquer(&b.accueil(), "CmdSortir");
        EXPECT_TRUE(b.application->termine());
        EXPECT_TRUE(b.dialogues.demandesEnregistrer.empty()) << "saved into its own file";
        Fiche relue;
        ASSERT_TRUE(LitFiche(b.fiches() / "COPIE.FIC", relue));
        EXPECT_EQ(relue.Essence, "CHENE");
    }
    {
        Banc b;
        b.ouvrirDemo();
        // An unchanged sheet quits without any question.
        b.cliquer(&b.accueil(), "CmdSortir");
        EXPECT_TRUE(b.dialogues.questions.empty());
        EXPECT_TRUE(b.application->termine());
    }
}

TEST(Modifications, ReinitialiserDemandeDAbord)
{
    using R = Dialogues::Reponse;
    for (R reponse : {R::Annuler, R::Non, R::Oui}) {
        Banc b;
        ouvrirPuisChangerEssence(b);
        b.dialogues.reponsesQuestion = {reponse};
        b.cliquer(&b.accueil(), "CmdReinitialiser");
        ASSERT_EQ(b.dialogues.questions.size(), 1u);
        // Annuler keeps all 11 lines; Non and Oui both clear the sheet.
        EXPECT_EQ(b.etat.fiche.NbLignes, reponse == R::Annuler ? 11 : 0);
        EXPECT_EQ(b.texte("LbFichier"), reponse == R::Annuler ? "COPIE.FIC" : " AUCUN");
        Fiche relue;
        ASSERT_TRUE(LitFiche(b.fiches() / "COPIE.FIC", relue));
        // Only Oui writes the change to disk; Annuler and Non leave the file's species as it was.
        EXPECT_EQ(relue.Essence, reponse == R::Oui ? "CHENE" : "NIANGON");
    }
    // The demonstration sheet is not the user's file: "Oui" asks where.
    Banc b;
    b.ouvrirDemo();
    // Marks the document changed directly, without going through any window.
    b.application->document().marquerModifiee();
    b.dialogues.reponsesQuestion = {R::Oui};
    // The save dialog's answer, queued like the open answers.
    b.dialogues.reponsesEnregistrer.push_back(Dialogues::FichierChoisi{(b.fiches() / "MIENNE.FIC").string(), "MIENNE.FIC"});
    b.choisir(&b.accueil(), "Mnu_Nouveau");
    EXPECT_EQ(b.dialogues.demandesEnregistrer.size(), 1u);
    // The save dialog was asked once, and the chosen file was written before the reset.
    EXPECT_TRUE(fs::exists(b.fiches() / "MIENNE.FIC"));
    EXPECT_EQ(b.etat.fiche.NbLignes, 0);
}

TEST(APropos, SOuvreCentreeSurLAccueil)
{
    Banc b;
    // Away from the screen's centre, so that centring on the screen shows.
    b.accueil().setGeometry(300, 200, 600, 400);
    b.choisir(&b.accueil(), "Mnu_RacineApropos");
    QWidget* apropos = b.ouverte(Fenetre::APropos);
    ASSERT_NE(apropos, nullptr);
    // Frame centres are compared, so the title bar and borders count on both windows.
    const QPoint ecart = apropos->frameGeometry().center() - b.accueil().frameGeometry().center();
    // Within the few pixels of the window frame, unknown before it is shown.
    EXPECT_LE(std::abs(ecart.x()), 4) << ecart.x();
    EXPECT_LE(std::abs(ecart.y()), 4) << ecart.y();

    // Escape closes it, as OK does.
    apropos->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos));
    QTest::keyClick(apropos, Qt::Key_Escape);
    // Flushes deferred deletes, so the closed dialog is really gone before ouverte() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(b.ouverte(Fenetre::APropos), nullptr);
    // Closing the about box does not end the application.
    EXPECT_FALSE(b.application->termine());
}

TEST(Ouverture, FichierIllisibleLaisseLaFicheEnMemoire)
{
    // A header announcing 51 lines, an item that is not a number: refused,
    // and the sheet in memory is neither cleared nor partly overwritten.
    const std::pair<const char*, std::string> fichiers[] = {
        {"Trop.FIC", "51,\"\",\"CHENE\",\"\"\r\n"},
        {"Texte.FIC", "1,\"X\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\ndeux\r\n"},
    };
    // Each bad file is opened over a sheet already loaded from the demonstration file.
    for (const auto& [nom, contenu] : fichiers) {
        SCOPED_TRACE(nom);
        Banc b;
        b.repondreFichier("Demo01.fic");
        b.choisir(&b.accueil(), "Mnu_ouvrir");
        ASSERT_EQ(b.etat.fiche.NbLignes, 11);
        // A copy of the sheet before the failed open, compared field by field below.
        const Fiche avant = b.etat.fiche;
        // The entry window is opened so that its survival can be checked too.
        b.cliquer(&b.accueil(), "Cmdcreerfiche");
        ASSERT_NE(b.ouverte(Fenetre::CreerFiche), nullptr);

        b.ecrireFichier(nom, contenu);
        b.repondreFichier(nom);
        b.cliquer(&b.accueil(), "CmdOuvrirfiche");
        ASSERT_EQ(b.dialogues.messages.size(), 1u);
        EXPECT_EQ(b.dialogues.messages[0].texte, "Format de fiche non valide !");
        EXPECT_EQ(b.etat.fiche.NbLignes, 11);
        EXPECT_TRUE(b.etat.ficheChargee);
        EXPECT_EQ(b.etat.fiche.Clients, avant.Clients);
        // One line is compared to show that no line of the bad file replaced it.
        EXPECT_EQ(b.etat.fiche.Lignes[1], avant.Lignes[1]);
        EXPECT_NE(b.ouverte(Fenetre::Fabrication), nullptr);  // still showing the same sheet
        EXPECT_NE(b.ouverte(Fenetre::CreerFiche), nullptr);
    }
}

TEST(Ouverture, FichierIllisibleSansFicheNeLaissePasDeFiche)
{
    Banc b;
    b.ecrireFichier("Trop.FIC", "51,\"\",\"CHENE\",\"\"\r\n");
    b.repondreFichier("Trop.FIC");
    b.cliquer(&b.accueil(), "CmdOuvrirfiche");
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    // With no sheet beforehand, the refused file leaves zero lines and the loaded flag false.
    EXPECT_EQ(b.etat.fiche.NbLignes, 0);
    EXPECT_FALSE(b.etat.ficheChargee);
    // The sheet commands then give the guard's message.
    b.cliquer(&b.accueil(), "CmdFicheDebit");
    // back() checks the newest message, after the format error already counted above.
    EXPECT_EQ(b.dialogues.messages.back().texte, "Veuillez ouvrir une fiche !");
}

TEST(Ouverture, FicheDeDemonstrationRelueSansDialogueJusquALaReinitialisation)
{
    Banc b;
    b.ouvrirDemo();
    EXPECT_TRUE(b.dialogues.demandesOuvrir.empty());
    EXPECT_EQ(b.etat.fichierEnCours, "Demo01.fic");
    EXPECT_EQ(b.texte("LbFichier"), "Demo01.fic");
    EXPECT_TRUE(b.etat.ficheChargee);
    ASSERT_NE(b.ouverte(Fenetre::Fabrication), nullptr);

    b.application->fermer(Fenetre::Fabrication);
    // While the demonstration flag is set, the open button reloads that sheet without a dialog.
    b.cliquer(&b.accueil(), "CmdOuvrirfiche");
    EXPECT_TRUE(b.dialogues.demandesOuvrir.empty());
    EXPECT_NE(b.ouverte(Fenetre::Fabrication), nullptr);

    // The modification command always asks.
    b.cliquer(&b.accueil(), "CmdModiffiche");
    ASSERT_EQ(b.dialogues.demandesOuvrir.size(), 1u);
    EXPECT_EQ(b.dialogues.demandesOuvrir[0].titre, "Ouvrir fichier");

    // The reset clears the demonstration flag, so the next open asks. That second dialog has
    // nothing queued and is cancelled.
    b.choisir(&b.accueil(), "Mnu_Nouveau");
    b.cliquer(&b.accueil(), "CmdOuvrirfiche");
    EXPECT_EQ(b.dialogues.demandesOuvrir.size(), 2u);
}

TEST(Ouverture, ModificationMontreUneNouvelleFenetreDeSaisie)
{
    Banc b;
    b.cliquer(&b.accueil(), "Cmdcreerfiche");
    QWidget* ancienne = b.ouverte(Fenetre::CreerFiche);
    ASSERT_NE(ancienne, nullptr);

    b.repondreFichier("Demo01.fic");
    // Modification reads the chosen file and opens the entry window, not the fabrication window.
    b.choisir(&b.accueil(), "Mnu_Modiffiche");
    EXPECT_EQ(b.dialogues.demandesOuvrir.at(0).titre, "Ouvrir fichier");
    EXPECT_TRUE(b.etat.ficheChargee);
    EXPECT_EQ(b.etat.fichierEnCours, "Demo01.fic");
    EXPECT_EQ(b.ouverte(Fenetre::Fabrication), nullptr);
    QWidget* nouvelle = b.ouverte(Fenetre::CreerFiche);
    ASSERT_NE(nouvelle, nullptr);
    // The earlier entry window was replaced by one built from the sheet just read.
    EXPECT_NE(nouvelle, ancienne);  // built from the sheet just read
}

}  // namespace
}  // namespace cadraxis
