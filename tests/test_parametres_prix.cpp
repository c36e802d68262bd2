// The price parameter window: shortest forms with the user's separator on
// load, the save in the user's locale with its one message, the currency box
// that is never read back, and the return without saving.
#include "test_parametres_outils.h"

#include "model/nombres.h"
#include "model/types_ouverture.h"
#include "params/param_prix.h"
#include "ui/ajustement.h"
#include "ui/config_prix.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

// Fixed first part of every refusal message. Each refusal test appends a newline, "Case refusée :
// " and the legend of the refused box.
const std::string Decimales =
    "Il faut rentrer les décimales avec le signe { , }   et non avec le signe  { . }       !";

// Fixture for the price window with its file, PrixQVM.cfg. The tests check that the file is
// unchanged by comparing octets(fichier) with avant.
class FenetrePrix : public FenetreParametresEssai {
protected:
    FenetrePrix() : FenetreParametresEssai(Fenetre::ConfigPrix, "PrixQVM.cfg") {}
    // Saves by triggering the menu action through its object name, the same path a user's menu
    // choice takes.
    void sauver(QWidget* f) { declencher(f, "Mnu_sauvegardeprix"); }
    // selectAll comes first so that the typed keys replace the box's text instead of adding to it.
    // Tests that don't need the keyboard path call setText instead.
    void taper(QWidget* f, const char* nom, const char* texte)
    {
        QLineEdit* b = boite(f, nom);
        b->selectAll();
        QTest::keyClicks(b, texte);
    }
};

TEST_F(FenetrePrix, OuvertureFormeCourteAvecLaVirgule)
{
    banc.etat.paramPrix.Monnaie = "autre";
    QWidget* f = ouvrir();
    EXPECT_EQ(f->objectName(), "CONFIGPRIX");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Paramètres de configurations pour le calcul des prix."));
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(banc.dialogues.messages.empty());

    struct Cas {
        const char* boite;
        const char* texte;
    };
    // Shortest forms with the comma: a value of 2.5 shows as "2,5" and a whole value such as 900
    // shows as "900", with no trailing decimals.
    const Cas cas[] = {
        {"PXniangonw", "900"}, {"PXjew", "2,5"},     {"PXjointsw", "1,2"},  {"PEvit484w", "0,3"},
        {"PXbatteusew", "6,5"}, {"PXpr112w", "9,5"}, {"PXfic30w", "3"},     {"MjTarifw", "4"},
    };
    // Streaming the box name makes a failure report which box differs.
    for (const auto& c : cas) EXPECT_EQ(boite(f, c.boite)->text(), QString::fromUtf8(c.texte)) << c.boite;
    // All 48 boxes, each showing its field.
    for (const auto& c : ChampsParamPrix) {
        QLineEdit* b = boite(f, QString::fromUtf8(c.nom.data(), c.nom.size()));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), formaterReel(banc.etat.paramPrix.*c.champ, ',')) << c.nom;
        EXPECT_EQ(geometrieTwips(*b).size(), QSizeF(800, 300)) << c.nom;
    }
    EXPECT_EQ(boite(f, "monnaiew")->text(), "EUROS  H-T.");
    EXPECT_EQ(banc.etat.paramPrix.Monnaie, "EUROS  H-T.");

    // With "." as the user's separator the same values show with ".".
    nav.fermer(Fenetre::ConfigPrix);
    nav.reglerSeparateur('.');
    EXPECT_EQ(boite(ouvrir(), "PXjointsw")->text(), "1.2");
}

// Checks legends with their texts and twip rectangles, the order of the wood rows, the top-left
// corners of some boxes and buttons, and the menu titles.
TEST_F(FenetrePrix, LegendesEntetesPlacesEtMenus)
{
    QWidget* f = ouvrir();
    struct Cas {
        const char* libelle;
        const char* texte;
        QRectF twips;
    };
    const Cas cas[] = {
        {"LbMonnaie", "SAISIR LES PRIX EN :", {3600, 240, 2775, 330}},
        {"LbPrixAchat", "PRIX D'ACHAT", {3120, 1440, 1380, 300}},
        {"LbPerte", "PERTE en %", {5040, 1440, 1380, 300}},
        {"LbPXpincarolw", "BOIS PIN DE CAROLINE :", {600, 2760, 2505, 300}},
        {"LbPXautrew", "BOIS AUTRES :", {600, 3840, 2505, 300}},
        {"LbPXjew", "JET D'EAU A L'UNITE :", {600, 4200, 2505, 300}},
        {"LbPXvit44w", "VITRAGE 44/2/6/4 et M2 MINI :", {600, 7800, 2505, 300}},
        {"LbPXcr98serw", "CREMONE D 980 Serrure :", {7680, 2760, 2505, 300}},
        {"LbPXfic20w", "FICHE ANUBA 20 mm :", {7680, 8160, 2505, 300}},
        {"LbMjTarifw", "MISE A JOUR TARIFICATION EN % :", {6840, 10080, 3345, 300}},
    };
    for (const auto& c : cas) {
        auto* l = controle<QLabel>(f, c.libelle);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.texte)) << c.libelle;
        EXPECT_EQ(geometrieTwips(*l), c.twips) << c.libelle;
    }
    // The wood rows, from the top: the species of the entry window's list,
    // in its order and under its names.
    QStringList bois, attendus;
    // The six wood legends are collected by name. Their order on screen is found by sorting them
    // on height.
    for (const char* nom : {"LbPXniangonw", "LbPXsipow", "LbPXpincarolw", "LbPXchenew", "LbPXmerantiw", "LbPXautrew"})
        bois << controle<QLabel>(f, nom)->text();
    std::sort(bois.begin(), bois.end(), [&](const QString& a, const QString& b) {
        // Finds the label that carries a text and returns its y. A text with no label gives -1 and
        // sorts first.
        auto y = [&](const QString& t) {
            for (QLabel* l : f->findChildren<QLabel*>()) if (l->text() == t) return l->y();
            return -1;
        };
        return y(a) < y(b);
    });
    // The expected list comes from Essences, so the rows must follow that list's order and its
    // names, each framed as "BOIS … :".
    for (std::string_view e : Essences) attendus << "BOIS " + QString::fromUtf8(e.data(), qsizetype(e.size())) + " :";
    EXPECT_EQ(bois, attendus);
    struct Place {
        const char* nom;
        QPointF twips;
    };
    const Place places[] = {
        {"PEchenew", {5400, 3120}},  {"PXposepierrew", {3480, 6720}}, {"PEvit33w", {4440, 7440}},
        {"PXseuilw", {10560, 2040}}, {"PXfic30w", {10560, 7800}},     {"PEboisw", {10560, 9000}},
        {"monnaiew", {6480, 240}},   {"CmdRetourMenu", {11520, 195}},
    };
    // Only the top-left corner is checked here, because the sizes of the boxes are covered by the
    // loading test.
    for (const auto& p : places) EXPECT_EQ(geometrieTwips(*controle(f, p.nom)).topLeft(), p.twips) << p.nom;

    QStringList titres;
    // Only the top-level menus are listed. Mnuaccueil and Mnu_sauvegardeprix are found below by
    // object name.
    for (QAction* a : static_cast<QMainWindow*>(f)->menuBar()->actions()) titres << a->text();
    EXPECT_EQ(titres, QStringList({"&Fichier", "&Enregistrement"}));
    EXPECT_EQ(controle<QAction>(f, "Mnuaccueil")->text(), QString::fromUtf8("&Menu général"));
    EXPECT_EQ(controle<QAction>(f, "Mnu_sauvegardeprix")->text(), "&Sauvegarde des prix");
}

TEST_F(FenetrePrix, SauvegardeSansChangementRecritLesMemesOctets)
{
    QWidget* f = ouvrir();
    // The file is removed first, so matching avant afterwards proves the save wrote the same bytes
    // again instead of leaving the old file in place.
    fs::remove(fichier);
    sauver(f);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(octets(fichier), avant);
}

TEST_F(FenetrePrix, DecimalePointRefuseeVirguleEcriteAvecUnPoint)
{
    QWidget* f = ouvrir();
    taper(f, "PXniangonw", "950");  // before the faulty box
    taper(f, "PXchenew", "12.5");
    sauver(f);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    // The message as it always read, then the box at fault on its own line.
    EXPECT_EQ(banc.dialogues.messages[0].texte, Decimales + "\nCase refusée : « BOIS CHENE » (PRIX D'ACHAT)");
    EXPECT_EQ(banc.dialogues.messages[0].titre, "CADRAXIS");
    // Focus moves to the refused box so that the user can correct it.
    EXPECT_EQ(f->focusWidget(), boite(f, "PXchenew"));
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_EQ(boite(f, "PXchenew")->text(), "12.5");
    EXPECT_EQ(boite(f, "PXniangonw")->text(), "950");
    // Converted before the faulty box: in memory until the file is read again.
    EXPECT_EQ(banc.etat.paramPrix.PXniangonw, 950);
    // The refused box is not converted, so the field keeps the 1500 it had on load.
    EXPECT_EQ(banc.etat.paramPrix.PXchenew, 1500);

    // A comma with a trailing zero is accepted. After the save the box shows the shortest form,
    // "12,5".
    taper(f, "PXchenew", "12,50");
    sauver(f);
    // The count is still 1: the second save adds no message.
    EXPECT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(boite(f, "PXchenew")->text(), "12,5") << "the box shows what the file holds";
    const std::string apres = octets(fichier);
    // The file always uses '.', whatever the user's separator. The first line carries the 950
    // typed earlier, and the second line starts with 12.5.
    EXPECT_EQ(apres.substr(0, apres.find('\r')), "950,10,1100,10,700,12,650,15");
    EXPECT_EQ(apres.substr(apres.find("\r\n") + 2, 15), "12.5,15,800,12\r");
    ParamPrix relu;
    ASSERT_TRUE(LitParamPrix(fichier, relu));
    EXPECT_EQ(relu.PXchenew, 12.5);
}

TEST_F(FenetrePrix, AutresSaisiesRefusees)
{
    // Refused entries: empty, blanks only, a word, two separators, a currency sign and an
    // exponent. Each run reopens the window and closes it at the end, so it starts from the file's
    // values.
    for (const char* saisi : {"", "  ", "douze", "1,2,3", "12 €", "1.5e3"}) {
        QWidget* f = ouvrir();
        boite(f, "PEquincw")->setText(QString::fromUtf8(saisi));
        // Messages are cleared after opening, so only the save's message is counted.
        banc.dialogues.messages.clear();
        sauver(f);
        ASSERT_EQ(banc.dialogues.messages.size(), 1u) << saisi;
        EXPECT_EQ(banc.dialogues.messages[0].texte, Decimales + "\nCase refusée : « MARGE SUR QUINCAILLERIE EN % »");
        EXPECT_EQ(f->focusWidget(), boite(f, "PEquincw"));
        EXPECT_EQ(octets(fichier), avant) << saisi;
        nav.fermer(Fenetre::ConfigPrix);
    }
    // Each kind of box is named as the window shows it.
    const std::pair<const char*, const char*> noms[] = {
        {"PEsipow", "« BOIS SIPO » (PERTE en %)"},
        {"PXheurew", "« TARIF HORAIRE »"},
        {"PXvit33w", "« VITRAGE 33/2/8/4 et M2 MINI » (PRIX AU M2)"},
        {"PEvit44w", "« VITRAGE 44/2/6/4 et M2 MINI » (M2 MINI)"},
        {"PXfic20w", "« FICHE ANUBA 20 mm »"},
    };
    for (const auto& [nom, legende] : noms) {
        QWidget* f = ouvrir();
        boite(f, nom)->setText("x");
        banc.dialogues.messages.clear();
        sauver(f);
        ASSERT_EQ(banc.dialogues.messages.size(), 1u) << nom;
        EXPECT_EQ(banc.dialogues.messages[0].texte, Decimales + "\nCase refusée : " + legende);
        nav.fermer(Fenetre::ConfigPrix);
    }
    // Negative and signed values are numbers.
    QWidget* f = ouvrir();
    // A leading minus is accepted and stored as a negative number.
    boite(f, "MjTarifw")->setText("-2,5");
    banc.dialogues.messages.clear();
    sauver(f);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(banc.etat.paramPrix.MjTarifw, -2.5);
}

TEST_F(FenetrePrix, FichierProtegeMessageEtFichierIntact)
{
    QWidget* f = ouvrir();
    boite(f, "PXsipow")->setText("1200");
    // Write permission is removed for owner, group and others. The save must report that the file
    // is protected and leave both the file and the typed text as they were.
    fs::permissions(fichier, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    sauver(f);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("n'ont pas pu être enregistrés"), std::string::npos);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("protégé"), std::string::npos);
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_EQ(boite(f, "PXsipow")->text(), "1200");
}

TEST_F(FenetrePrix, LaMonnaieSaisieEstIgnoree)
{
    QWidget* f = ouvrir();
    // Text typed into the currency box is neither written nor stored. After returning to the menu,
    // the reopened window shows the fixed currency again.
    taper(f, "monnaiew", "DOLLARS TTC");
    sauver(f);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_EQ(banc.etat.paramPrix.Monnaie, "EUROS  H-T.");
    QTest::mouseClick(controle<QPushButton>(f, "CmdRetourMenu"), Qt::LeftButton);
    EXPECT_EQ(boite(ouvrir(), "monnaiew")->text(), "EUROS  H-T.");
}

TEST_F(FenetrePrix, RetourAuMenuSansSauvegarder)
{
    // Both routes back to the menu, the button and the menu action, are run. Each must ask one
    // question and, on the answer Non, show the home window before closing this one.
    for (const char* par : {"CmdRetourMenu", "Mnuaccueil"}) {
        QWidget* f = ouvrir();
        boite(f, "PXcr98w")->setText("99");
        nav.journal.clear();
        banc.dialogues.questions.clear();
        banc.dialogues.reponsesQuestion = {Dialogues::Reponse::Non};  // the edit is dropped
        if (QString(par) == "Mnuaccueil") declencher(f, par);
        else QTest::mouseClick(controle<QPushButton>(f, par), Qt::LeftButton);
        EXPECT_EQ(nav.journal, (std::vector<std::string>{"afficher Accueil", "fermer ConfigPrix"})) << par;
        // Posted deferred deletions are processed here so that the closed window is actually
        // destroyed before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(banc.dialogues.questions.size(), 1u) << par;
        EXPECT_EQ(octets(fichier), avant);
        // The field keeps its value from the file, 30, because the edit was dropped.
        EXPECT_EQ(banc.etat.paramPrix.PXcr98w, 30);
    }
}

TEST_F(FenetrePrix, FichierManquantOuIllisibleALOuverture)
{
    // With no file, opening shows one "introuvable" message and leaves the price boxes empty,
    // while the currency box keeps its fixed text. Closing must not create the file.
    fs::remove(fichier);
    QWidget* f = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("PrixQVM.cfg » est introuvable"), std::string::npos);
    EXPECT_EQ(boite(f, "PXniangonw")->text(), "");
    EXPECT_EQ(boite(f, "monnaiew")->text(), "EUROS  H-T.");
    nav.fermer(Fenetre::ConfigPrix);
    EXPECT_FALSE(fs::exists(fichier));

    // A word where the third statement's fourth number is due: what comes
    // before it is shown, the rest is empty.
    std::string abime = avant;
    // Replaces the fourth number of the third statement (12 characters) with a word. The boxes
    // before it keep their values, for example PXconsommablew shows 8, and every box after it is
    // empty.
    abime.replace(abime.find("2.5,1.2,8,35"), 12, "2.5,1.2,8,xx");
    {
        std::ofstream o(fichier, std::ios::binary);
        o << abime;
    }
    banc.dialogues.messages.clear();
    f = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("xx"), std::string::npos);
    EXPECT_EQ(boite(f, "PXconsommablew")->text(), "8");
    EXPECT_EQ(boite(f, "PXheurew")->text(), "");
    EXPECT_EQ(boite(f, "MjTarifw")->text(), "");
    // Saving refuses the first empty box, PXheurew. The damaged file stays exactly as it was
    // written.
    sauver(f);
    EXPECT_EQ(banc.dialogues.messages.back().texte, Decimales + "\nCase refusée : « TARIF HORAIRE »");
    EXPECT_EQ(octets(fichier), abime);
}

}  // namespace
