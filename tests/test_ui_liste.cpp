// The window of a free list of pieces: a new list's widths from the bars
// file, the checks of its boxes, saving and opening its file, the question
// before an unsaved list is dropped, and its plan window with the offcuts
// put back into the list; the plan of several sheets planned together.
#include "test_parametres_outils.h"

#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "sheets/fichier_liste.h"
#include "support/fiche_longue.h"
#include "ui/config_barres.h"
#include "ui/fenetre_feuille.h"
#include "ui/liste_coupe.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

class FenetreListeEssai : public testing::Test {
protected:
    FenetreListe* ouvrir() { return qobject_cast<FenetreListe*>(nav.afficher(Fenetre::Liste)); }
    QPlainTextEdit* texte(QWidget* f, const char* nom) { return controle<QPlainTextEdit>(f, nom); }
    void remplir(QWidget* f)
    {
        boite(f, "Barres")->setText("6000 4200");
        texte(f, "Pieces")->setPlainText("2170 3 MONTANT G\n1270 2 T1\n\n900 1");
        texte(f, "Chutes")->setPlainText("2300 1");
    }
    void cliquer(QWidget* f, const char* nom)
    {
        QPushButton* b = controle<QPushButton>(f, nom);
        ASSERT_NE(b, nullptr);
        b->click();
    }

    BancFenetres banc{Operations::Essai};
    NavigationEssai& nav = *banc.essai;
    const fs::path app = banc.dossier();
};

}  // namespace

TEST_F(FenetreListeEssai, NouvelleListeAvecLesLargeursDesBarres)
{
    FenetreListe* f = ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "LISTECOUPE");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    // The shipped Barres.cfg: kerf 4, trim 20, offcuts kept from 300 mm.
    EXPECT_EQ(boite(f, "TraitScie")->text(), "4");
    EXPECT_EQ(boite(f, "Affranchissement")->text(), "20");
    EXPECT_EQ(boite(f, "ChuteMini")->text(), "300");
    EXPECT_EQ(boite(f, "Barres")->text(), "");
    EXPECT_FALSE(f->modifiee());

    remplir(f);
    const Resultat<ListePieces> l = f->lireBoites();
    ASSERT_TRUE(l) << l.erreur().message;
    EXPECT_EQ(l->nom, "LISTE SANS NOM");
    EXPECT_EQ(l->barres, (std::vector<int>{6000, 4200}));
    EXPECT_EQ(l->pieces, (std::vector<PieceListe>{{2170, 3, "MONTANT G"}, {1270, 2, "T1"}, {900, 1, ""}}));
    EXPECT_EQ(l->chutes, (std::vector<ChuteListe>{{2300, 1}}));
}

TEST_F(FenetreListeEssai, CasesControlees)
{
    struct Cas {
        const char* boite;
        const char* texte;
        const char* message;
    };
    const Cas cas[] = {
        {"TraitScie", "-1", "Le trait de scie doit être un nombre entier de 0 à 10000 millimètres."},
        {"ChuteMini", "3,5", "La chute minimale doit être un nombre entier de 0 à 10000 millimètres."},
        {"Barres", "6000 12a", "Longueur de barre « 12a » non valide : de 1 à 100000 mm."},
        {"Barres", "100001", "Longueur de barre « 100001 » non valide : de 1 à 100000 mm."},
        {"Barres", "  ", "Il faut au moins une longueur de barre."},
        {"Pieces", "2170 2 M1\n12a 1", "Pièce de la ligne 2 : longueur « 12a » non valide (1 à 100000 mm)."},
        {"Pieces", "2170", "Pièce de la ligne 1 : il faut le nombre après la longueur."},
        {"Pieces", "2170 0 M1", "Pièce de la ligne 1 : il faut le nombre après la longueur."},
        {"Pieces", "100 6000\n200 4001", "Pas plus de 10000 pièces en tout."},
        {"Chutes", "2250", "Chute de la ligne 1 : il faut la longueur (1 à 100000 mm) et le nombre (2250 2)."},
        {"Chutes", "2250 2 MD", "Chute de la ligne 1 : il faut la longueur (1 à 100000 mm) et le nombre (2250 2)."},
    };
    FenetreListe* f = ouvrir();
    ASSERT_NE(f, nullptr);
    for (const Cas& c : cas) {
        remplir(f);
        if (QLineEdit* b = f->findChild<QLineEdit*>(c.boite)) b->setText(QString::fromUtf8(c.texte));
        else texte(f, c.boite)->setPlainText(QString::fromUtf8(c.texte));
        const Resultat<ListePieces> l = f->lireBoites();
        ASSERT_FALSE(l) << c.boite << " " << c.texte;
        EXPECT_EQ(l.erreur().message, c.message);
        // The plan is not opened on such a list: the message says why.
        banc.dialogues.messages.clear();
        cliquer(f, "CmdPlanListe");
        EXPECT_EQ(nav.fenetre(Fenetre::PlanListe), nullptr);
        ASSERT_EQ(banc.dialogues.messages.size(), 1u);
        EXPECT_EQ(banc.dialogues.messages[0].texte, c.message);
        boite(f, "TraitScie")->setText("4");
        boite(f, "ChuteMini")->setText("300");
    }
}

TEST_F(FenetreListeEssai, EnregistrerPuisOuvrirLaListe)
{
    FenetreListe* f = ouvrir();
    ASSERT_NE(f, nullptr);
    remplir(f);
    const fs::path fichier = app / "Fiches" / "ATELIER.csv";
    banc.dialogues.reponsesEnregistrer.push_back(Dialogues::FichierChoisi{fichier.string(), "ATELIER.csv"});
    declencher(f, "Mnu_EnregistrerListe");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    ASSERT_TRUE(fs::exists(fichier));
    EXPECT_FALSE(f->modifiee());
    EXPECT_TRUE(f->windowTitle().endsWith("ATELIER"));
    const Resultat<ListePieces> lue = lireListe(fichier);
    ASSERT_TRUE(lue);
    EXPECT_EQ(*lue, *f->lireBoites());

    // A new list (no question: nothing unsaved), then the file opened again.
    cliquer(f, "CmdNouvelleListe");
    EXPECT_TRUE(banc.dialogues.questions.empty());
    EXPECT_EQ(texte(f, "Pieces")->toPlainText(), "");
    banc.dialogues.reponsesOuvrir.push_back(Dialogues::FichierChoisi{fichier.string(), "ATELIER.csv"});
    cliquer(f, "CmdOuvrirListe");
    EXPECT_EQ(*f->lireBoites(), *lue);
    EXPECT_EQ(f->lireBoites()->nom, "ATELIER");
    EXPECT_FALSE(f->modifiee());

    // A file that does not read leaves the list shown as it was.
    const fs::path abime = app / "Fiches" / "ABIME.csv";
    ASSERT_TRUE(ecrireFichierAtomique(abime, "BARRE;6000\nPIECE;12a;1\n"));
    banc.dialogues.reponsesOuvrir.push_back(Dialogues::FichierChoisi{abime.string(), "ABIME.csv"});
    cliquer(f, "CmdOuvrirListe");
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte,
              "La liste « ABIME.csv » n'a pas pu être lue :\nLigne 2 : longueur « 12a » non valide");
    EXPECT_EQ(f->lireBoites()->nom, "ATELIER");
}

TEST_F(FenetreListeEssai, DemandeAvantDePerdreUneListeModifiee)
{
    FenetreListe* f = ouvrir();
    ASSERT_NE(f, nullptr);
    remplir(f);
    // "Annuler": the list stays.
    cliquer(f, "CmdNouvelleListe");
    ASSERT_EQ(banc.dialogues.questions.size(), 1u);
    EXPECT_EQ(banc.dialogues.questions[0].texte, "La liste a été modifiée. Voulez-vous l'enregistrer ?");
    EXPECT_EQ(boite(f, "Barres")->text(), "6000 4200");
    // "Non": it goes.
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Non);
    cliquer(f, "CmdNouvelleListe");
    EXPECT_EQ(boite(f, "Barres")->text(), "");
    EXPECT_FALSE(f->modifiee());
}

TEST_F(FenetreListeEssai, PlanDeLaListeEtChutesRemisesEnStock)
{
    FenetreListe* f = ouvrir();
    ASSERT_NE(f, nullptr);
    remplir(f);
    cliquer(f, "CmdPlanListe");
    auto* plan = qobject_cast<FenetreFeuille*>(nav.fenetre(Fenetre::PlanListe));
    ASSERT_NE(plan, nullptr) << (banc.dialogues.messages.empty() ? "" : banc.dialogues.messages[0].texte);
    EXPECT_EQ(plan->objectName(), "PLANLISTE");
    const PlanCategorie& cat = plan->etat().planCoupe.categories[0];
    EXPECT_EQ(cat.code, "LISTE");
    EXPECT_EQ(cat.titre, "LISTE SANS NOM");
    EXPECT_EQ(controle<QPushButton>(plan, "CmdRetourListe")->text(), "Liste des pièces");
    EXPECT_EQ(plan->findChild<QPushButton*>("CmdFicheDebit"), nullptr);

    // What the plan changes: the offcut of 2300 used, the reusable ones left.
    const std::vector<ChangementChutes> changements = changementsChutes(plan->etat().planCoupe);
    ASSERT_EQ(changements.size(), 1u);
    Resultat<ListePieces> attendue = appliquerChutes(*f->lireBoites(), changements);
    ASSERT_TRUE(attendue);

    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    declencher(plan, "Mnu_StockChutes");
    ASSERT_EQ(banc.dialogues.questions.size(), 1u);
    EXPECT_NE(banc.dialogues.questions[0].texte.find("retirées du stock : "), std::string::npos);
    EXPECT_EQ(f->lireBoites()->chutes, attendue->chutes);
    EXPECT_TRUE(f->modifiee());

    // A second time: first a question that says it was done; "Non" stops.
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Non);
    EXPECT_FALSE(plan->mettreAJourStockChutes());
    ASSERT_EQ(banc.dialogues.questions.size(), 2u);
    EXPECT_EQ(banc.dialogues.questions[1].texte,
              "Le stock de chutes a déjà été mis à jour avec ce plan.\nLe mettre à jour une seconde fois ?");
    EXPECT_EQ(f->lireBoites()->chutes, attendue->chutes);
}

// The sheet's plan puts its offcuts back into Config/Barres.cfg.
TEST_F(FenetreListeEssai, PlanDeLaFicheMetAJourLeFichierDesBarres)
{
    remplirFicheLongue(banc.etat.fiche, 10);
    nav.document().charger(banc.etat.fiche, banc.etat.fichierEnCours, {});
    const fs::path fichier = app / "Config" / "Barres.cfg";
    ParamBarres avant;
    ASSERT_TRUE(LitParamBarres(fichier, avant));
    std::unique_ptr<FenetreFeuille> plan = FenetreFeuille::ouvrir(nav, Feuille::PlanCoupe);
    ASSERT_NE(plan, nullptr);
    const std::vector<ChangementChutes> changements = changementsChutes(plan->etat().planCoupe);
    ASSERT_FALSE(changements.empty());
    const Resultat<ParamBarres> attendu = appliquerChutes(avant, changements, plan->etat().paramFab);
    ASSERT_TRUE(attendu);

    // "Non": the file stays as it was.
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Non);
    EXPECT_FALSE(plan->mettreAJourStockChutes());
    ParamBarres lu;
    ASSERT_TRUE(LitParamBarres(fichier, lu));
    EXPECT_EQ(lu, avant);
    ASSERT_EQ(banc.dialogues.questions.size(), 1u);
    EXPECT_EQ(banc.dialogues.questions[0].texte.rfind("Mettre à jour le stock des barres (Barres.cfg) avec ce plan ?\n\n", 0),
              0u);
    EXPECT_NE(banc.dialogues.questions[0].texte.find(changements[0].titre + "\n    retirées du stock : "),
              std::string::npos);

    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    EXPECT_TRUE(plan->mettreAJourStockChutes());
    ASSERT_TRUE(LitParamBarres(fichier, lu));
    EXPECT_EQ(lu, *attendu);
    // Twice "Oui" after being told: applied a second time.
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    EXPECT_TRUE(plan->mettreAJourStockChutes());
    ASSERT_EQ(banc.dialogues.questions.size(), 4u);
    EXPECT_EQ(banc.dialogues.questions[2].texte.rfind("Le stock de chutes a déjà été mis à jour avec ce plan.", 0), 0u);
    ASSERT_TRUE(LitParamBarres(fichier, lu));
    EXPECT_EQ(lu, *appliquerChutes(*attendu, changements, plan->etat().paramFab));
}

// The bars window open beside the plan: with unsaved edits the update is
// refused (a later save of the window would undo it); without, the window
// shows the updated file, so that its next save keeps the update.
TEST_F(FenetreListeEssai, FenetreDesBarresOuverteAuMomentDeLaMiseAJour)
{
    remplirFicheLongue(banc.etat.fiche, 10);
    nav.document().charger(banc.etat.fiche, banc.etat.fichierEnCours, {});
    const fs::path fichier = app / "Config" / "Barres.cfg";
    std::unique_ptr<FenetreFeuille> plan = FenetreFeuille::ouvrir(nav, Feuille::PlanCoupe);
    ASSERT_NE(plan, nullptr);
    auto* barres = qobject_cast<ConfigBarres*>(nav.afficher(Fenetre::Barres));
    ASSERT_NE(barres, nullptr);
    const std::string avant = octets(fichier);

    boite(barres, "TraitScie")->setText("5");
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    EXPECT_FALSE(plan->mettreAJourStockChutes());
    EXPECT_EQ(octets(fichier), avant);
    ASSERT_FALSE(banc.dialogues.messages.empty());
    EXPECT_NE(banc.dialogues.messages.back().texte.find("« Barres et chutes » a des modifications non enregistrées"),
              std::string::npos);
    EXPECT_TRUE(barres->modifiee()) << "the window's edits stay";

    boite(barres, "TraitScie")->setText("4");
    ASSERT_FALSE(barres->modifiee());
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    EXPECT_TRUE(plan->mettreAJourStockChutes());
    const std::string apres = octets(fichier);
    EXPECT_NE(apres, avant);
    EXPECT_FALSE(barres->modifiee());
    // Saving the window now writes the updated stock, not the old one.
    fs::remove(fichier);
    declencher(barres, "Mnu_sauvegardebarres");
    EXPECT_EQ(octets(fichier), apres);
}

// Several sheets planned together: chosen at once in the open dialog, their
// plan shown in its own window, every piece labelled with its sheet and
// line, each species on its own bars, and the offcuts put back into
// Config/Barres.cfg with their section and species.
TEST_F(FenetreListeEssai, PlanDePlusieursFiches)
{
    const fs::path demo = app / "Fiches" / "Demo01.fic";
    Fiche pin;
    ASSERT_TRUE(LitFiche(demo, pin));
    pin.Essence = "PIN";
    pin.NbLignes = 3;
    pin.Lignes[2].LgBAT = 78;
    const fs::path h9 = app / "Fiches" / "H9.FIC";
    ASSERT_TRUE(EcritFiche(h9, pin));
    const fs::path barres = app / "Config" / "Barres.cfg";
    ParamBarres avant;
    ASSERT_TRUE(LitParamBarres(barres, avant));

    // Cancelled: no window, nothing said.
    EXPECT_EQ(nav.afficher(Fenetre::PlanFiches), nullptr);
    ASSERT_EQ(banc.dialogues.demandesOuvrirPlusieurs.size(), 1u);
    EXPECT_EQ(banc.dialogues.demandesOuvrirPlusieurs[0].repertoire, (app / "Fiches").string());
    EXPECT_TRUE(banc.dialogues.messages.empty());

    // A file that does not read: the plan is not made, the file is named.
    fs::create_directories(app / "Fiches");
    {
        std::ofstream f(app / "Fiches" / "VIDE.FIC");
        f << "rien";
    }
    banc.dialogues.reponsesOuvrirPlusieurs.push_back(
        {{demo.string(), "Demo01.fic"}, {(app / "Fiches" / "VIDE.FIC").string(), "VIDE.FIC"}});
    EXPECT_EQ(nav.afficher(Fenetre::PlanFiches), nullptr);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte,
              "Le plan de coupe n'a pas pu être fait :\nVIDE.FIC : Format de fiche non valide !");

    banc.dialogues.reponsesOuvrirPlusieurs.push_back({{demo.string(), "Demo01.fic"}, {h9.string(), "H9.FIC"}});
    auto* plan = qobject_cast<FenetreFeuille*>(nav.afficher(Fenetre::PlanFiches));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->objectName(), "PLANFICHES");
    EXPECT_EQ(plan->fenetre(), Fenetre::PlanFiches);
    const PlanCoupe& p = plan->etat().planCoupe;
    EXPECT_EQ(p.fiches, (std::vector<std::string>{"Demo01.fic", "H9.FIC"}));
    bool bat78 = false;
    for (const PlanCategorie& b : p.categories) {
        ASSERT_TRUE(b.essence == "NIANGON" || b.essence == "PIN") << b.essence;
        const std::string fiche = b.essence == "PIN" ? "H9.FIC L" : "Demo01.fic L";
        for (const auto& r : b.reperes)
            for (const std::string& rep : r) EXPECT_EQ(rep.rfind(fiche, 0), 0u) << rep;
        if (b.code == "BAT" && b.section->largeur == 78) {
            bat78 = true;
            EXPECT_EQ(b.essence, "PIN");
            for (const auto& r : b.reperes)
                for (const std::string& rep : r) EXPECT_EQ(rep, "H9.FIC L2");
        }
    }
    EXPECT_TRUE(bat78);
    EXPECT_EQ(plan->image().isNull(), false);

    // The offcuts back into the bars file, each with its section and species.
    const std::vector<ChangementChutes> changements = changementsChutes(p);
    ASSERT_FALSE(changements.empty());
    const Resultat<ParamBarres> attendu = appliquerChutes(avant, changements, plan->etat().paramFab);
    ASSERT_TRUE(attendu);
    banc.dialogues.reponsesQuestion.push_back(Dialogues::Reponse::Oui);
    EXPECT_TRUE(plan->mettreAJourStockChutes());
    ParamBarres lu;
    ASSERT_TRUE(LitParamBarres(barres, lu));
    EXPECT_EQ(lu, *attendu);
    bool chutePin = false;
    for (const ChuteStock& c : lu.Chutes) chutePin = chutePin || c.Essence == "PIN";
    EXPECT_TRUE(chutePin);
}

// From the home window: the button and the "Fichier" item both ask for the
// sheets and open the plan of those chosen; a second choice replaces the
// plan shown, a cancelled one leaves no plan window.
TEST(PlanFichesAccueil, BoutonEtMenuDeLAccueil)
{
    BancFenetres banc;
    const std::string demo = (banc.fiches() / "Demo01.fic").string();
    banc.dialogues.reponsesOuvrirPlusieurs.push_back({{demo, "Demo01.fic"}});
    banc.accueil().findChild<QPushButton*>("CmdPlanFiches")->click();
    auto* plan = banc.feuille(Fenetre::PlanFiches);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->etat().planCoupe.fiches, (std::vector<std::string>{"Demo01.fic"}));

    banc.dialogues.reponsesOuvrirPlusieurs.push_back({{demo, "Demo01.fic"}, {demo, "Demo01.fic"}});
    QAction* item = banc.accueil().findChild<QAction*>("Mnu_PlanFiches");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8("Plan de coupe de p&lusieurs fiches"));
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plan = banc.feuille(Fenetre::PlanFiches);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->etat().planCoupe.fiches.size(), 2u);
    // The information block counts both sheets' openings.
    Fiche d;
    ASSERT_TRUE(LitFiche(demo, d));
    int ouvertures = 0;
    for (int i = 1; i <= d.NbLignes; ++i) ouvertures += d.Lignes[i].Qu;
    EXPECT_EQ(plan->etat().fabrication.NbOuvertures, 2 * ouvertures);

    item->trigger();  // cancelled
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(banc.feuille(Fenetre::PlanFiches), nullptr);
    EXPECT_EQ(banc.dialogues.demandesOuvrirPlusieurs.size(), 3u);
    EXPECT_TRUE(banc.dialogues.messages.empty());
}
