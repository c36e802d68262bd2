// The stock bars window: the shipped file shown in its boxes, the checks
// before saving (each with its message, the file left as it was), a save
// read back, a missing file, and an offcut added by its category's title.
#include "test_parametres_outils.h"

#include "params/param_barres.h"
#include "ui/config_barres.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <filesystem>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

namespace {

// Fixture for the stock bars window: its base is given the window kind and the name of the
// parameter file that window edits.
class FenetreBarres : public FenetreParametresEssai {
protected:
    FenetreBarres() : FenetreParametresEssai(Fenetre::Barres, "Barres.cfg") {}
    // The offcuts sit in a multi-line box named Chutes, one offcut per line, so they are reached
    // as a QPlainTextEdit and not through boite.
    QPlainTextEdit* chutes(QWidget* f) { return controle<QPlainTextEdit>(f, "Chutes"); }
};

}  // namespace

TEST_F(FenetreBarres, OuvertureEtSauvegardeSansChangement)
{
    QWidget* f = ouvrir();
    EXPECT_EQ(f->objectName(), "BARRES");
    EXPECT_EQ(f->windowTitle(), "Barres et chutes");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(boite(f, "TraitScie")->text(), "4");
    EXPECT_EQ(boite(f, "Affranchissement")->text(), "20");
    EXPECT_EQ(boite(f, "ChuteMini")->text(), "300");
    EXPECT_EQ(boite(f, "LongueursMD")->text(), "4200 4800 5400 6000");
    EXPECT_EQ(boite(f, "LongueursFB")->text(), "2400 3000");
    // Only the first two offcut lines are checked, so the rest of the shipped list may change
    // without breaking this test.
    EXPECT_TRUE(chutes(f)->toPlainText().startsWith("MD 2250 2\nMD 1480 1\n"));

    // Saving what was read writes the same bytes.
    fs::remove(fichier);
    // The file was removed just before, so the bytes compared below can only come from this save
    // and not from a file left untouched.
    declencher(f, "Mnu_sauvegardebarres");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_EQ(octets(fichier), avant);
}

TEST_F(FenetreBarres, ControlesAvantLEnregistrement)
{
    struct Cas {
        const char* boite;  // "Chutes" for the offcuts, "Sections" for the sections' lengths
        const char* texte;
        const char* message;
    };
    // Each case breaks one box while the others keep what was read, so the one expected message
    // must come from that box alone.
    const Cas cas[] = {
        {"TraitScie", "4,5", "Le trait de scie doit être un nombre entier de millimètres."},
        {"TraitScie", "-1", "Le trait de scie ne peut pas être négatif."},
        {"ChuteMini", "", "La chute minimale doit être un nombre entier de millimètres."},
        {"LongueursFM", "", "Il faut de 1 à 20 longueurs de barres pour FOURRURE MONT."},
        {"LongueursTD", "4200 abc", "Longueur de barre non valide pour TRAVERSES DORM : « abc »."},
        {"LongueursTD", "4200 99999", "Longueur de barre non valide pour TRAVERSES DORM : « 99999 »."},
        {"LongueursPA", "2400 0", "Longueur de barre nulle ou négative pour PIECES D'APPUI."},
        {"Chutes", "MD 2250 2\nBAT 1960",
         "Chute de la ligne 2 : il faut la catégorie, la longueur et le nombre, puis la section et l'essence s'il le "
         "faut (MD 2250 2, BAT 1800 3 78x58 CHÊNE)."},
        {"Chutes", "BAT 1960 1 CHENE",
         "Chute de la ligne 1 : il faut la catégorie, la longueur et le nombre, puis la section et l'essence s'il le "
         "faut (MD 2250 2, BAT 1800 3 78x58 CHÊNE)."},
        {"Chutes", "XX 500 1", "Catégorie de chute inconnue : « XX »."},
        {"Chutes", "MD 500 1 58x0", "Section de chute nulle ou négative."},
        {"Sections", "BAT 2400 4800",
         "Section de la ligne 1 : il faut la catégorie, la section et les longueurs (BAT 78x58 2400 4800)."},
        {"Sections", "BAT 78x58 2400\nBAT 78x58 4800", "La section BATTANTS 78 * 58 est donnée deux fois."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        QWidget* f = ouvrir();
        // Chutes and Sections are multi-line boxes, and every other case names a single-line box
        // found by boite.
        if (std::string(c.boite) == "Chutes" || std::string(c.boite) == "Sections")
            controle<QPlainTextEdit>(f, c.boite)->setPlainText(QString::fromUtf8(c.texte));
        else boite(f, c.boite)->setText(QString::fromUtf8(c.texte));
        // Cleared so that a message left by the previous case is not counted with this save's
        // message.
        banc.dialogues.messages.clear();
        declencher(f, "Mnu_sauvegardebarres");
        ASSERT_EQ(banc.dialogues.messages.size(), 1u);
        EXPECT_EQ(banc.dialogues.messages[0].texte, c.message);
        EXPECT_EQ(banc.dialogues.messages[0].titre, "Barres et chutes");
        // A refused save leaves the file byte for byte as it was before.
        EXPECT_EQ(octets(fichier), avant);
        nav.fermer(Fenetre::Barres);
        // The window may only be scheduled for deletion on closing, so deferred deletes are
        // flushed and the next ouvrir builds a new window from the file instead of reusing this
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FenetreBarres, EnregistreCeQuiEstTapeEtFichierAbsent)
{
    QWidget* f = ouvrir();
    // Leading, trailing and repeated spaces are dropped, and the lengths keep the typed order,
    // 6000 before 3000, without sorting.
    boite(f, "LongueursMD")->setText("  6000   3000 ");
    // The blank first line is skipped, the title BATTANTS is stored as the code BAT, and the
    // two-word species is kept whole.
    chutes(f)->setPlainText(QString::fromUtf8("\nTO 880 3\nBATTANTS 1800 2 78x58 CHÊNE ROUGE\n"));
    // A section is accepted as 78x58 or 68*58, and the two-word title TRAVERSES OUV is stored as
    // TO.
    controle<QPlainTextEdit>(f, "Sections")->setPlainText("BAT 78x58 2400 4800\nTRAVERSES OUV 68*58 6000");
    declencher(f, "Mnu_sauvegardebarres");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    ParamBarres relu;
    ASSERT_TRUE(LitParamBarres(fichier, relu));
    // Index 0 holds the lengths typed in the LongueursMD box.
    EXPECT_EQ(relu.Longueurs[0], (std::vector<std::int16_t>{6000, 3000}));
    EXPECT_EQ(relu.Chutes,
              (std::vector<ChuteStock>{{"TO", 880, 3}, {"BAT", 1800, 2, 78, 58, "CHÊNE ROUGE"}}));
    EXPECT_EQ(relu.Sections,
              (std::vector<LongueursSection>{{"BAT", 78, 58, {2400, 4800}}, {"TO", 68, 58, {6000}}}));
    // Shown again as typed, in the codes.
    nav.fermer(Fenetre::Barres);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window was destroyed, so this opening reads the saved file afresh.
    f = ouvrir();
    // The blank line is gone, codes replace titles, and no newline follows the last line.
    EXPECT_EQ(chutes(f)->toPlainText(), QString::fromUtf8("TO 880 3\nBAT 1800 2 78x58 CHÊNE ROUGE"));
    // Sections come back in code form with x between the two sizes, whichever separator was typed.
    EXPECT_EQ(controle<QPlainTextEdit>(f, "Sections")->toPlainText(), "BAT 78x58 2400 4800\nTO 68x58 6000");
    nav.fermer(Fenetre::Barres);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With the file gone, opening gives exactly one message and leaves the boxes empty.
    fs::remove(fichier);
    f = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte, "Fichier des barres non valide !");
    EXPECT_EQ(boite(f, "TraitScie")->text(), "");
    EXPECT_FALSE(fs::exists(fichier));  // nothing is written until the user saves
}

// An offcut is added by choosing its category by title; a line may also name
// its category by title.
TEST_F(FenetreBarres, ChuteAjouteeParLeTitreDeSaCategorie)
{
    // The cast reaches the window's own methods ajouterChute and lireBoites, which a plain QWidget
    // lacks.
    auto* f = qobject_cast<ConfigBarres*>(ouvrir());
    ASSERT_NE(f, nullptr);
    auto* categorie = controle<QComboBox>(f, "CategorieChute");
    // The combo lists one title per bar category, and index 3, TRAVERSES DORM, is written as the
    // code TD.
    ASSERT_EQ(categorie->count(), NbCategoriesBarres);
    EXPECT_EQ(categorie->itemText(3), "TRAVERSES DORM");
    chutes(f)->setPlainText("MD 2250 2");
    categorie->setCurrentIndex(3);
    boite(f, "LongueurChute")->setText("880");
    boite(f, "NombreChute")->setText("3");
    // The new offcut goes on its own line below the existing text, in code form, and the length
    // box is then emptied.
    EXPECT_TRUE(f->ajouterChute());
    EXPECT_EQ(chutes(f)->toPlainText(), "MD 2250 2\nTD 880 3");
    EXPECT_EQ(boite(f, "LongueurChute")->text(), "");

    // A length that is not a whole number above 0 adds nothing.
    boite(f, "LongueurChute")->setText("0");
    boite(f, "NombreChute")->setText("1");
    EXPECT_FALSE(f->ajouterChute());
    // Nothing cleared the messages, so a count of one shows that the successful add above gave
    // none.
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte, "La longueur de la chute doit être un nombre entier de millimètres.");
    EXPECT_EQ(chutes(f)->toPlainText(), "MD 2250 2\nTD 880 3");

    chutes(f)->setPlainText("PIECES D'APPUI 1200 1\nMD 2250 2");
    // lireBoites reads the boxes without saving, and a title at the start of a line, even one with
    // spaces and an apostrophe, becomes its code, here PA.
    const Resultat<ParamBarres> p = f->lireBoites();
    // If reading fails, the error message is printed with the failed assertion.
    ASSERT_TRUE(p) << p.erreur().message;
    EXPECT_EQ(p->Chutes, (std::vector<ChuteStock>{{"PA", 1200, 1}, {"MD", 2250, 2}}));
}
