// Edits in the three parameter windows are never dropped without a word:
// every way out (the return button, the title bar, Ctrl+Q) asks first when
// a box differs from what was loaded or last saved, "Oui" saving with the
// usual checks; Ctrl+S saves, and a save is told by a line in the window
// until the next edit.
#include "test_parametres_outils.h"

#include "ui/application.h"
#include "ui/fenetre_parametres.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <map>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

using R = Dialogues::Reponse;

// One of the windows: a box, a valid value other than the shipped one, a
// value its save refuses, and its file.
struct Parametres {
    const char* nom;
    Fenetre fenetre;
    const char* boite;
    const char* valeur;
    const char* refusee;
    const char* fichier;
};
const Parametres LesTrois[] = {
    {"CONFIG", Fenetre::Config, "sw3", "70", "abc", "ParamQVM.cfg"},
    {"CONFIGPRIX", Fenetre::ConfigPrix, "PXchenew", "1600,5", "12.5", "PrixQVM.cfg"},
    {"BARRES", Fenetre::Barres, "TraitScie", "5", "x", "Barres.cfg"},
};

enum class Sortie { Retour, BarreDeTitre, CtrlQ };
const std::pair<Sortie, const char*> LesSorties[] = {
    {Sortie::Retour, "bouton de retour"}, {Sortie::BarreDeTitre, "barre de titre"}, {Sortie::CtrlQ, "Ctrl+Q"}};

class QuitterLesParametres : public testing::Test, protected BancFenetres {
protected:
    void SetUp() override
    {
        for (const auto& p : LesTrois) origines[p.fichier] = fichier(p);
    }
    // A fresh program on the shipped parameter files.
    void demarrer()
    {
        arreter();
        for (const auto& [nom, contenu] : origines)
            std::ofstream(etat.dossierUtilisateur / "Config" / nom, std::ios::binary) << contenu;
        etat.fiche = Fiche{};
        dialogues.questions.clear();
        dialogues.messages.clear();
        dialogues.reponsesQuestion.clear();
        BancFenetres::demarrer();
    }
    FenetreParametres* ouvrir(const Parametres& p)
    {
        return qobject_cast<FenetreParametres*>(application->afficher(p.fenetre));
    }
    std::string fichier(const Parametres& p) { return octets(etat.dossierUtilisateur / "Config" / p.fichier); }

    // Typed as a user types: the box emptied, then the keys.
    static void taper(QLineEdit* b, const QString& texte)
    {
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, texte);
    }
    static void raccourci(QWidget* f, Qt::Key touche)
    {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, touche, Qt::ControlModifier);
    }
    void sortir(QWidget* f, Sortie sortie)
    {
        switch (sortie) {
        case Sortie::Retour:
            QTest::mouseClick(controle<QPushButton>(f, "CmdRetourMenu"), Qt::LeftButton);
            break;
        case Sortie::BarreDeTitre:
            f->windowHandle()->close();
            break;
        case Sortie::CtrlQ:
            raccourci(f, Qt::Key_Q);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QLabel* ligneEnregistre(QWidget* f) { return controle<QLabel>(f, "LbEnregistre"); }

    std::map<std::string, std::string> origines;
};

TEST_F(QuitterLesParametres, ChaqueSortieDemandeAvantDePerdreLesModifications)
{
    for (const Parametres& p : LesTrois) {
        for (const auto& [sortie, par] : LesSorties) {
            for (R reponse : {R::Oui, R::Non, R::Annuler}) {
                SCOPED_TRACE(std::string(p.nom) + ", " + par + ", réponse " +
                             (reponse == R::Oui ? "Oui" : reponse == R::Non ? "Non" : "Annuler"));
                demarrer();
                FenetreParametres* f = ouvrir(p);
                ASSERT_NE(f, nullptr);
                taper(boite(f, p.boite), p.valeur);
                dialogues.reponsesQuestion = {reponse};
                QPointer<QWidget> fenetre(f);
                sortir(f, sortie);

                ASSERT_EQ(dialogues.questions.size(), 1u);
                EXPECT_EQ(dialogues.questions[0].texte, "Les paramètres ont été modifiés. Voulez-vous les enregistrer ?");
                EXPECT_TRUE(dialogues.messages.empty()) << dialogues.messages[0].texte;
                const bool parti = reponse != R::Annuler;
                EXPECT_EQ(fenetre.isNull(), parti);
                EXPECT_EQ(application->fenetre(p.fenetre) == nullptr, parti);
                EXPECT_EQ(application->termine(), parti && sortie == Sortie::CtrlQ);
                EXPECT_EQ(fichier(p) != origines[p.fichier], reponse == R::Oui) << "saved on Oui only";
                if (!parti) {
                    EXPECT_EQ(boite(f, p.boite)->text(), p.valeur) << "the edit is still there";
                }
            }
        }
    }
}

// A value typed over with the same one, or nothing typed: nothing to ask.
TEST_F(QuitterLesParametres, SansModificationRienNEstDemande)
{
    for (const Parametres& p : LesTrois) {
        for (const auto& [sortie, par] : LesSorties) {
            SCOPED_TRACE(std::string(p.nom) + ", " + par);
            demarrer();
            FenetreParametres* f = ouvrir(p);
            QLineEdit* b = boite(f, p.boite);
            const QString lu = b->text();
            taper(b, p.valeur);
            taper(b, lu);
            EXPECT_FALSE(f->modifiee());
            QPointer<QWidget> fenetre(f);
            sortir(f, sortie);
            EXPECT_TRUE(dialogues.questions.empty());
            EXPECT_TRUE(fenetre.isNull());
            EXPECT_EQ(fichier(p), origines[p.fichier]);
        }
    }
}

// "Oui" with a box the save refuses: the refusal is told and the window
// stays open with what was typed; nothing is written.
TEST_F(QuitterLesParametres, OuiAvecUneCaseRefuseeResteOuverte)
{
    for (const Parametres& p : LesTrois) {
        for (const auto& [sortie, par] : LesSorties) {
            SCOPED_TRACE(std::string(p.nom) + ", " + par);
            demarrer();
            FenetreParametres* f = ouvrir(p);
            taper(boite(f, p.boite), p.refusee);
            dialogues.reponsesQuestion = {R::Oui};
            QPointer<QWidget> fenetre(f);
            sortir(f, sortie);
            EXPECT_EQ(dialogues.questions.size(), 1u);
            EXPECT_EQ(dialogues.messages.size(), 1u) << "the refusal";
            ASSERT_FALSE(fenetre.isNull());
            EXPECT_FALSE(application->termine());
            EXPECT_EQ(boite(f, p.boite)->text(), p.refusee);
            EXPECT_EQ(fichier(p), origines[p.fichier]);
            EXPECT_TRUE(ligneEnregistre(f)->text().isEmpty());
        }
    }
}

// Ctrl+Q asks about the parameters, then about the sheet; "Annuler" at
// either stops the quit.
TEST_F(QuitterLesParametres, CtrlQDemandeAussiPourLaFiche)
{
    const Parametres& config = LesTrois[0];
    struct Cas {
        const char* nom;
        std::vector<R> reponses;
        std::size_t questions;
        bool termine;
        bool enregistre;
    };
    const Cas cas[] = {
        {"Annuler aux paramètres", {R::Annuler}, 1, false, false},
        {"Non puis Annuler à la fiche", {R::Non, R::Annuler}, 2, false, false},
        {"Oui puis Annuler à la fiche", {R::Oui, R::Annuler}, 2, false, true},
        {"Non puis Non", {R::Non, R::Non}, 2, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        demarrer();
        application->document().marquerModifiee();  // a sheet typed and not saved
        FenetreParametres* f = ouvrir(config);
        taper(boite(f, config.boite), config.valeur);
        dialogues.reponsesQuestion.assign(c.reponses.begin(), c.reponses.end());
        raccourci(f, Qt::Key_Q);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(dialogues.questions.size(), c.questions);
        EXPECT_EQ(dialogues.questions[0].texte, QuestionParametresModifies);
        if (c.questions > 1) {
            EXPECT_EQ(dialogues.questions[1].texte, "La fiche a été modifiée. Voulez-vous l'enregistrer ?");
        }
        EXPECT_EQ(application->termine(), c.termine);
        EXPECT_EQ(application->fenetre(Fenetre::Config) != nullptr, !c.termine);
        EXPECT_EQ(fichier(config) != origines[config.fichier], c.enregistre);
    }
}

// Ctrl+S saves; the window then says so, until the next edit. A refused
// save says nothing of the kind.
TEST_F(QuitterLesParametres, CtrlSEnregistreEtLeDit)
{
    for (const Parametres& p : LesTrois) {
        SCOPED_TRACE(p.nom);
        demarrer();
        FenetreParametres* f = ouvrir(p);
        QLabel* ligne = ligneEnregistre(f);
        ASSERT_NE(ligne, nullptr);
        EXPECT_TRUE(ligne->text().isEmpty());

        QLineEdit* b = boite(f, p.boite);
        taper(b, p.refusee);
        raccourci(f, Qt::Key_S);
        EXPECT_EQ(dialogues.messages.size(), 1u);
        EXPECT_TRUE(ligne->text().isEmpty());
        EXPECT_EQ(fichier(p), origines[p.fichier]);

        taper(b, p.valeur);
        raccourci(f, Qt::Key_S);
        EXPECT_EQ(dialogues.messages.size(), 1u) << "no new message";
        EXPECT_NE(fichier(p), origines[p.fichier]);
        EXPECT_EQ(ligne->text(), "Paramètres enregistrés");
        EXPECT_TRUE(ligne->isVisible());
        EXPECT_FALSE(f->modifiee());

        // The next edit clears it; saved again, it comes back.
        QTest::keyClick(b, Qt::Key_Backspace);
        EXPECT_TRUE(ligne->text().isEmpty());
        EXPECT_TRUE(f->modifiee());
        QTest::keyClicks(b, QString(p.valeur).right(1));
        raccourci(f, Qt::Key_S);
        EXPECT_EQ(ligne->text(), "Paramètres enregistrés");

        // Saved: leaving asks nothing.
        QPointer<QWidget> fenetre(f);
        sortir(f, Sortie::Retour);
        EXPECT_TRUE(dialogues.questions.empty());
        EXPECT_TRUE(fenetre.isNull());
    }
}

}  // namespace
