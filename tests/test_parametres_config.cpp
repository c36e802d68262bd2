// The fabrication parameter window: what it shows, its save (conversion in
// the user's locale, ties to even, nothing written when a box is at fault),
// its species list and its return to the home window.
#include "test_parametres_outils.h"

#include "params/param_fab.h"
#include "ui/ajustement.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

class FenetreConfig : public FenetreParametresEssai {
protected:
    FenetreConfig() : FenetreParametresEssai(Fenetre::Config, "ParamQVM.cfg") {}
    void sauver(QWidget* f) { declencher(f, "Mnu_SauvegardeConfig"); }
};

TEST_F(FenetreConfig, OuvertureMontreLeFichierDansSesCases)
{
    QWidget* f = ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "CONFIG");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Paramètres de configurations pour la fabrication."));
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(banc.dialogues.messages.empty());

    // Every field in the box of its name, as read from the shipped file.
    ParamFab attendu;
    ASSERT_TRUE(LitParamFab(fichier, attendu));
    EXPECT_EQ(banc.etat.paramFab, attendu);
    for (const auto& c : ChampsParamFab) {
        QLineEdit* b = boite(f, QString::fromUtf8(c.nom.data(), c.nom.size()));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->alignment() & Qt::AlignHCenter, Qt::AlignHCenter) << c.nom;
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ))
            EXPECT_EQ(b->text().toStdString(), std::to_string(attendu.*(*e))) << c.nom;
        else
            EXPECT_EQ(b->text().toStdString(), attendu.*std::get<std::string ParamFab::*>(c.champ)) << c.nom;
    }
    EXPECT_EQ(boite(f, "CorrectVitrw")->text(), "-2");  // negatives with their sign
    EXPECT_EQ(boite(f, "Entreprisew")->text(), "MENUISERIE DUPONT & FILS");

    auto* liste = controle<QListWidget>(f, "ListBois");
    ASSERT_NE(liste, nullptr);
    QStringList essences;
    for (int i = 0; i < liste->count(); ++i) essences << liste->item(i)->text();
    EXPECT_EQ(essences, QStringList({"NIANGON", "SIPO", "PIN DE CAROLINE", "CHENE", "MERANTI", "AUTRES"}));
    EXPECT_TRUE(liste->selectedItems().isEmpty());
    // Opening chose nothing for the sheet.
    EXPECT_EQ(banc.etat.fiche.Essence, "");
}

TEST_F(FenetreConfig, LegendesEnteteEtMenus)
{
    QWidget* f = ouvrir();
    struct Cas {
        const char* libelle;
        const char* texte;
    };
    // A caption per row; the "FINI et BRUT" rows have one caption for two boxes.
    const Cas cas[] = {
        {"Lbsw6", "SEUIL P.F. (du sol fini au dessous des battants) :"},
        {"Lbrw2", "PROFONDEUR  FEUILLURES SUR OUVRANTS :"},
        {"Lbjw1", "Cote en plus de l'arasement pour JET D'EAU crémone :"},
        {"Lbepaisw", "EPAISSEUR  DORMANT/ OUVRANT FINI et BRUT :"},
        {"LbEPpanw", "EPAISSEUR  PANNEAUX P-F FINI et BRUT :"},
        {"LbEPfw", "EPAISSEUR fourrures de doublage FINI et BRUT :"},
        {"LbEntreprisew", "NOM DE L'ENTREPRISE  :"},
        {"LbBat_TrO_serrurew", "BATTANTS ET TR OUVRANTES POUR P.F. SERRURE :"},
        {"Lbessencew", "ESSENCE DES BOIS"},
        {"LbEntete", "SAISIR LES DIMENSIONS EN MILLIMETRES"},
    };
    for (const auto& c : cas) {
        auto* l = controle<QLabel>(f, c.libelle);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.texte)) << c.libelle;
    }
    EXPECT_EQ(f->findChild<QLabel*>("LbEPBw"), nullptr);

    // Design places: the last rows of each column and the second boxes.
    struct Place {
        const char* nom;
        QRectF twips;
    };
    const Place places[] = {
        {"rw4", {5040, 8640, 600, 300}},         {"EPBpanw", {5760, 2160, 600, 300}},
        {"CorrectVitrLgw", {12360, 7560, 600, 300}}, {"Faxw", {12840, 9960, 2000, 300}},
        {"ListBois", {4440, 960, 1335, 240}},     {"essencew", {2160, 960, 2100, 300}},
    };
    for (const auto& p : places) EXPECT_EQ(geometrieTwips(*controle(f, p.nom)), p.twips) << p.nom;

    auto* menus = static_cast<QMainWindow*>(f)->menuBar();
    QStringList titres;
    for (QAction* a : menus->actions()) titres << a->text();
    EXPECT_EQ(titres, QStringList({"&Fichier", "&Enregistrement"}));
    EXPECT_EQ(controle<QAction>(f, "Mnu_Accueil")->text(), QString::fromUtf8("&Retour au menu général"));
    EXPECT_EQ(controle<QAction>(f, "Mnu_SauvegardeConfig")->text(),
              QString::fromUtf8("&Sauvegarde des paramètres de fabrication"));
    EXPECT_NE(controle<QPushButton>(f, "CmdRetourMenu"), nullptr);
}

TEST_F(FenetreConfig, SauvegardeSansChangementRecritLesMemesOctets)
{
    QWidget* f = ouvrir();
    fs::remove(fichier);  // proves the file is written again, not left alone
    sauver(f);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FenetreConfig, DecimalesArrondiesAuPairDansLaLangueDeLUtilisateur)
{
    struct Cas {
        const char* saisi;
        std::int16_t attendu;
    };
    const Cas cas[] = {
        {"1,5", 2}, {"2,5", 2}, {"3,5", 4}, {"-2,5", -2}, {"2,51", 3}, {" 7 ", 7}, {"32767,4", 32767}, {"-32768", -32768},
    };
    for (const auto& c : cas) {
        QWidget* f = ouvrir();
        QLineEdit* b = boite(f, "rw5");
        b->selectAll();
        QTest::keyClicks(b, c.saisi);
        sauver(f);
        EXPECT_TRUE(banc.dialogues.messages.empty()) << c.saisi;
        EXPECT_EQ(banc.etat.paramFab.rw5, c.attendu) << c.saisi;
        ParamFab relu;
        ASSERT_TRUE(LitParamFab(fichier, relu));
        EXPECT_EQ(relu.rw5, c.attendu) << c.saisi;
        // The box shows what the file now holds.
        EXPECT_EQ(b->text(), QString::number(c.attendu)) << c.saisi;
        nav.fermer(Fenetre::Config);
    }
    // Only rw5 changed in the file: its second record's fifth item.
    ParamFab relu;
    ASSERT_TRUE(LitParamFab(fichier, relu));
    ParamFab livre;
    ASSERT_TRUE(LitParamFabOctets(avant, livre));
    livre.rw5 = -32768;
    EXPECT_EQ(relu, livre);

    // With "." as the user's separator, "." is the decimal point.
    nav.reglerSeparateur('.');
    QWidget* f = ouvrir();
    boite(f, "sw3")->setText("60.5");
    sauver(f);
    EXPECT_EQ(banc.etat.paramFab.sw3, 60);
}

TEST_F(FenetreConfig, CaseFautiveNommeeEtFichierIntact)
{
    struct Cas {
        const char* boite;
        const char* saisi;
        const char* dansLeMessage;
    };
    const Cas cas[] = {
        {"sw3", "", "« LARGEUR BATTANTS » est vide"},
        {"sw3", "   ", "« LARGEUR BATTANTS » est vide"},
        {"rw5", "12.5", "« JEU DES OUVRANTS EN HAUT » ne contient pas un nombre : « 12.5 »"},
        {"mw1", "abc", "« MARGE DE DEBIT POUR MONTANTS DORMANTS » ne contient pas un nombre"},
        {"EPBpanw", "40000", "« EPAISSEUR  PANNEAUX P-F FINI et BRUT (BRUT) » contient une valeur hors limites"},
        {"epaisw", "-32769", "« EPAISSEUR  DORMANT/ OUVRANT FINI et BRUT (FINI) » contient une valeur hors limites"},
        {"NbTOpfw", "32767,5", "hors limites"},  // rounds to 32768
        {"Bat_TrO_serrurew", "1e9", "hors limites"},
        {"Entreprisew", "MENUISERIE \"LE CHENE\"", "« NOM DE L'ENTREPRISE » contient un guillemet"},
        {"Telw", "☎ 03 85", "« TELEPHONE » contient le caractère « ☎ »"},
    };
    for (const auto& c : cas) {
        QWidget* f = ouvrir();
        const ParamFab enMemoire = banc.etat.paramFab;
        // A valid change before the faulty box must not reach memory either.
        boite(f, "sw0")->setText("77");
        QLineEdit* b = boite(f, c.boite);
        b->setText(QString::fromUtf8(c.saisi));
        banc.dialogues.messages.clear();
        sauver(f);
        ASSERT_EQ(banc.dialogues.messages.size(), 1u) << c.saisi;
        const auto& m = banc.dialogues.messages.front();
        EXPECT_NE(m.texte.find(c.dansLeMessage), std::string::npos) << m.texte;
        EXPECT_NE(m.texte.find("n'ont pas été enregistrés"), std::string::npos) << m.texte;
        EXPECT_EQ(m.titre, "Paramètres de fabrication");
        EXPECT_EQ(octets(fichier), avant) << c.saisi;
        EXPECT_EQ(banc.etat.paramFab, enMemoire) << c.saisi;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.saisi));
        EXPECT_EQ(f->focusWidget(), b) << "the box at fault gets the focus";
        EXPECT_EQ(boite(f, "sw0")->text(), "77") << "the other boxes keep what was typed";
        nav.fermer(Fenetre::Config);
    }
    // No temporary file was left beside the parameters.
    int fichiers = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(app / "Config")) ++fichiers;
    EXPECT_EQ(fichiers, 3);  // the fabrication and price parameters and the bars
}

TEST_F(FenetreConfig, FichierProtegeSignaleEtIntact)
{
    QWidget* f = ouvrir();
    const ParamFab enMemoire = banc.etat.paramFab;
    boite(f, "sw3")->setText("70");
    fs::permissions(fichier, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    sauver(f);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("n'ont pas pu être enregistrés"), std::string::npos);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("Le fichier précédent est inchangé."), std::string::npos);
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_EQ(banc.etat.paramFab, enMemoire);

    // The Config directory missing: said so, nothing created.
    fs::remove_all(app / "Config");
    banc.dialogues.messages.clear();
    sauver(f);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_FALSE(fs::exists(app / "Config"));
}

TEST_F(FenetreConfig, FichierManquantOuTronqueALOuverture)
{
    // Missing: said so, boxes empty, nothing written, saving asks for values.
    fs::remove(fichier);
    QWidget* f = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("introuvable ou illisible"), std::string::npos);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("ParamQVM.cfg"), std::string::npos);
    EXPECT_EQ(boite(f, "sw0")->text(), "");
    EXPECT_FALSE(fs::exists(fichier));
    nav.fermer(Fenetre::Config);
    EXPECT_FALSE(fs::exists(fichier));

    // Cut inside the fourth record: the first three and the company name are
    // shown, the rest is empty; memory keeps its values for what was not read.
    const std::string tronque = avant.substr(0, avant.find("\"03 85 41 22 17\""));
    {
        std::ofstream o(fichier, std::ios::binary);
        o << tronque;
    }
    banc.etat.paramFab.lpaw = 123;
    banc.dialogues.messages.clear();
    f = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("incomplet ou abîmé"), std::string::npos);
    EXPECT_EQ(boite(f, "sw0")->text(), "58");
    EXPECT_EQ(boite(f, "mw5")->text(), "20");
    EXPECT_EQ(boite(f, "Entreprisew")->text(), "MENUISERIE DUPONT & FILS");
    EXPECT_EQ(boite(f, "Telw")->text(), "");
    EXPECT_EQ(boite(f, "lpaw")->text(), "");
    EXPECT_EQ(banc.etat.paramFab.sw0, 58);
    EXPECT_EQ(banc.etat.paramFab.lpaw, 123);
    EXPECT_EQ(octets(fichier), tronque);
    // An empty numeric box stops the save (an empty text is a text): the cut
    // file is not made worse.
    sauver(f);
    EXPECT_NE(banc.dialogues.messages.back().texte.find("« EPAISSEUR  DORMANT/ OUVRANT FINI et BRUT (FINI) » est vide"),
              std::string::npos)
        << banc.dialogues.messages.back().texte;
    EXPECT_EQ(octets(fichier), tronque);
}

TEST_F(FenetreConfig, UneEssenceCliqueeDevientCelleDeLaFiche)
{
    nav.document().completer(SaisirEntete{ChampEntete::Essence, "SIPO"});
    QWidget* f = ouvrir();
    auto* liste = controle<QListWidget>(f, "ListBois");
    ASSERT_NE(liste, nullptr);
    // The one visible entry is the workshop's species.
    EXPECT_EQ(liste->currentItem()->text(), "NIANGON");

    QListWidgetItem* chene = liste->findItems("CHENE", Qt::MatchExactly).value(0);
    ASSERT_NE(chene, nullptr);
    liste->scrollToItem(chene);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
    EXPECT_EQ(boite(f, "essencew")->text(), "CHENE");
    EXPECT_EQ(nav.document().entete().essence, "CHENE");

    // The arrow keys choose as well.
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(nav.document().entete().essence, "MERANTI");

    // Leaving without saving keeps the sheet's species and the file as it was.
    QTest::mouseClick(controle<QPushButton>(f, "CmdRetourMenu"), Qt::LeftButton);
    EXPECT_EQ(nav.document().entete().essence, "MERANTI");
    EXPECT_EQ(octets(fichier), avant);
    EXPECT_EQ(banc.etat.paramFab.essencew, "NIANGON");
}

TEST_F(FenetreConfig, RetourAuMenuSansSauvegarder)
{
    for (const char* par : {"CmdRetourMenu", "Mnu_Accueil"}) {
        QWidget* f = ouvrir();
        const ParamFab lu = banc.etat.paramFab;
        boite(f, "sw3")->setText("99");
        nav.journal.clear();
        banc.dialogues.questions.clear();
        banc.dialogues.reponsesQuestion = {Dialogues::Reponse::Non};  // the edit is dropped
        if (QString(par) == "Mnu_Accueil") declencher(f, par);
        else QTest::mouseClick(controle<QPushButton>(f, par), Qt::LeftButton);
        // Home shown first, then this window closed.
        EXPECT_EQ(nav.journal, (std::vector<std::string>{"afficher Accueil", "fermer Config"})) << par;
        EXPECT_EQ(nav.fenetre(Fenetre::Config), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(banc.dialogues.questions.size(), 1u) << par;
        EXPECT_EQ(octets(fichier), avant);
        EXPECT_EQ(banc.etat.paramFab, lu);
    }
    // Opened again, it shows the file, not the dropped edit.
    EXPECT_EQ(boite(ouvrir(), "sw3")->text(), "58");
}

}  // namespace
