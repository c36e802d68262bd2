// The parameter windows inside the whole program: reached from the home
// window's buttons and menu items, back to it by their return commands, and
// new default section widths reaching an entry window already open.
#include "test_parametres_outils.h"

#include "model/fichier_fiche.h"
#include "ui/application.h"
#include "ui/creer_fiche.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

// The whole program on the bench, the home window open.
class Programme : public testing::Test, protected BancFenetres {
protected:
    void cliquer(QWidget* fenetre, const char* bouton)
    {
        auto* b = controle<QPushButton>(fenetre, bouton);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QWidget* accueil = application->accueil();
};

TEST_F(Programme, AllerEtRetourDepuisLAccueil)
{
    struct Cas {
        const char* commande;  // button or menu item of the home window
        Fenetre fenetre;
        const char* nom;
        const char* retour;  // button or menu item of the parameter window
    };
    const Cas cas[] = {
        {"CmdParamFabric", Fenetre::Config, "CONFIG", "CmdRetourMenu"},
        {"Mnu_Param", Fenetre::Config, "CONFIG", "Mnu_Accueil"},
        {"CmdParamTarif", Fenetre::ConfigPrix, "CONFIGPRIX", "CmdRetourMenu"},
        {"Mnu_Configprix", Fenetre::ConfigPrix, "CONFIGPRIX", "Mnuaccueil"},
        {"Mnu_Barres", Fenetre::Barres, "BARRES", "Mnuaccueil"},
    };
    for (const auto& c : cas) {
        if (QString(c.commande).startsWith("Cmd")) cliquer(accueil, c.commande);
        else declencher(accueil, c.commande);
        QWidget* f = application->fenetre(c.fenetre);
        ASSERT_NE(f, nullptr) << c.commande;
        EXPECT_EQ(f->objectName(), c.nom);
        EXPECT_TRUE(f->isVisible());

        if (QString(c.retour).startsWith("Cmd")) cliquer(f, c.retour);
        else declencher(f, c.retour);
        EXPECT_EQ(application->fenetre(c.fenetre), nullptr) << c.retour;
        EXPECT_TRUE(accueil->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(Programme, NouvellesLargeursPourLesLignesCreeesEnsuite)
{
    auto* saisie = static_cast<CreerFiche*>(application->afficher(Fenetre::CreerFiche));
    cliquer(saisie, "Cmd_PF2V");
    ASSERT_EQ(application->document().nombre(), 1);
    EXPECT_EQ(saisie->boite(1, Colonne::LgBAT)->text(), "58");

    QWidget* config = application->afficher(Fenetre::Config);
    boite(config, "sw3")->setText("70");
    boite(config, "sw0")->setText("62,5");  // 62
    declencher(config, "Mnu_SauvegardeConfig");
    ASSERT_TRUE(dialogues.messages.empty());
    cliquer(config, "CmdRetourMenu");

    // The entry window was not rebuilt: its first line keeps its widths, the
    // next one gets the new defaults.
    ASSERT_EQ(application->afficher(Fenetre::CreerFiche), saisie);
    cliquer(saisie, "Cmd_CR2V");
    ASSERT_EQ(application->document().nombre(), 2);
    EXPECT_EQ(saisie->boite(1, Colonne::LgBAT)->text(), "58");
    EXPECT_EQ(saisie->boite(1, Colonne::LgTDB)->text(), "58");
    EXPECT_EQ(saisie->boite(2, Colonne::LgBAT)->text(), "70");
    EXPECT_EQ(saisie->boite(2, Colonne::LgTDB)->text(), "62");
    EXPECT_EQ(saisie->boite(2, Colonne::LgMD)->text(), "58");
}

TEST_F(Programme, UneEssenceCliqueeChangeLaFicheDesCouts)
{
    ASSERT_TRUE(LitFiche(fs::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", etat.fiche));
    ASSERT_NE(etat.fiche.Essence, "CHENE");
    application->document().charger(etat.fiche, etat.fichierEnCours, {});
    const std::string parametres = octets(etat.dossierUtilisateur / "Config" / "ParamQVM.cfg");

    QWidget* config = application->afficher(Fenetre::Config);
    auto* liste = controle<QListWidget>(config, "ListBois");
    ASSERT_NE(liste, nullptr);
    QListWidgetItem* chene = liste->findItems("CHENE", Qt::MatchExactly).value(0);
    liste->scrollToItem(chene);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
    // Left without saving.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    cliquer(config, "CmdRetourMenu");
    EXPECT_EQ(application->fenetre(Fenetre::Config), nullptr);

    // The cost sheet prices the wood as oak (1500 per m³, 15 % loss).
    ASSERT_NE(application->afficher(Fenetre::Prix), nullptr);
    EXPECT_EQ(etat.fiche.Essence, "CHENE");
    EXPECT_EQ(etat.prix.totaux.PrixBois, 1500);
    EXPECT_EQ(etat.prix.totaux.PerteBois, 225);
    EXPECT_EQ(octets(etat.dossierUtilisateur / "Config" / "ParamQVM.cfg"), parametres);
    EXPECT_TRUE(dialogues.messages.empty());
}

}  // namespace
