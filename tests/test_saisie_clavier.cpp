// The entry window driven by the keyboard alone: Tab to a type button, Space
// or Enter to press it, the line typed box after box with Enter, the species
// chosen with the arrows, Ctrl+S to save.
#include "banc_fenetres.h"
#include "ui/apparence.h"
#include "ui/boutons_types.h"
#include "ui/creer_fiche.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <bit>
#include <cmath>
#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>
#include <string>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

struct Clavier : testing::Test {
    BancFenetres banc;
    CreerFiche* w = nullptr;

    void SetUp() override
    {
        w = static_cast<CreerFiche*>(banc.application->afficher(Fenetre::CreerFiche));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    std::string nomFocus() const { return focus() ? focus()->objectName().toStdString() : "(aucun)"; }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    // Text typed into the box that has the focus, then Enter.
    void taper(const char* texte)
    {
        QTest::keyClicks(focus(), QString::fromUtf8(texte));
        touche(Qt::Key_Return);
    }
    // Tab until the control named `nom` has the focus.
    void tabulerJusqua(const char* nom)
    {
        for (int i = 0; i < 400 && nomFocus() != nom; ++i) touche(Qt::Key_Tab);
        ASSERT_EQ(nomFocus(), nom);
    }
    QLineEdit* boite(int ligne, Colonne c) const { return w->boite(ligne, c); }
};

// Ten lines, the header and the species, by key events only, then saved:
// the file is the one expected byte for byte.
TEST_F(Clavier, TapeUneFicheEntiereEtLEnregistre)
{
    struct Ligne {
        const char* bouton;
        Qt::Key presse;  // Space or Enter presses the button
        const char* qu;
        const char* haut;
        const char* larg;
        const char* four;
        const char* rem;
    };
    const Ligne lignes[] = {
        {"Cmd_PF3VouvD", Qt::Key_Space, "2", "2150", "900", "1", "SEJOUR"},
        {"Cmd_PF2V", Qt::Key_Return, "1", "2150", "1400", "", "CUISINE"},
        {"Cmd_PF1Vdr", Qt::Key_Space, "3", "2200", "800", "2", ""},
        {"Cmd_PF1Vga", Qt::Key_Return, "1", "2150", "850", "", "GARAGE"},
        {"Cmd_CR3VouvDr", Qt::Key_Space, "1", "1350", "1800", "", ""},
        {"Cmd_CR2V", Qt::Key_Return, "4", "1250", "1200", "1", "CHAMBRES"},
        {"Cmd_CH1Vdr", Qt::Key_Space, "2", "600", "500", "", "WC"},
        {"Cmd_CH1V_OBdr", Qt::Key_Return, "1", "950", "600", "", "SDB"},
        {"Cmd_CH1V_Abattant", Qt::Key_Space, "1", "450", "900", "", "CELLIER"},
        {"Cmd_ChassisFixe", Qt::Key_Return, "2", "1000", "1000", "", "IMPOSTES"},
    };
    for (const Ligne& l : lignes) {
        tabulerJusqua(l.bouton);
        touche(l.presse);
        // The new line's quantity has the focus; Enter goes right.
        ASSERT_EQ(focus(), boite(w->lignes().nombre(), Colonne::Qu)) << l.bouton;
        for (const char* t : {l.qu, l.haut, l.larg, l.four, l.rem}) taper(t);
    }
    ASSERT_EQ(w->lignes().nombre(), 10);
    // Enter from the last box of the last line stays there.
    EXPECT_EQ(focus(), boite(10, Colonne::Rem));
    // Up to the third line's remark, which was left empty.
    for (int i = 0; i < 7; ++i) touche(Qt::Key_Up);
    ASSERT_EQ(focus(), boite(3, Colonne::Rem));
    QTest::keyClicks(focus(), "ETAGE");
    // Shift+Enter back to its furring, typed over.
    touche(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(focus(), boite(3, Colonne::Four));
    taper("0");

    tabulerJusqua("ClientsTxt");
    QTest::keyClicks(focus(), "DUPONT");
    tabulerJusqua("DateTxt");
    touche(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "14/12/2026");
    tabulerJusqua("ListBois");
    for (int i = 0; i < 3; ++i) touche(Qt::Key_Down);
    EXPECT_EQ(w->findChild<QLineEdit*>("BoisTxt")->text(), "CHENE");

    const fs::path chemin = banc.fiches() / "CLAVIER.FIC";
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "CLAVIER.FIC"}};
    touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(banc.dialogues.messages.empty()) << banc.dialogues.messages[0].texte;
    std::ifstream lu(chemin, std::ios::binary), attendu(fs::path(CADRAXIS_TEST_DATA_DIR) / "saisie_clavier.FIC",
                                                         std::ios::binary);
    ASSERT_TRUE(lu && attendu);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}),
              std::string(std::istreambuf_iterator<char>(attendu), {}));
}

// Enter moves right and on to the next line's first box, Shift+Enter back,
// the arrows up and down the same column; the edges keep the focus and
// never create a line.
TEST_F(Clavier, EntreeEtFlechesParcourentLaGrilleDansSesLignes)
{
    for (const char* b : {"Cmd_CR2V", "Cmd_CH1Vdr"}) w->findChild<QPushButton*>(b)->click();
    struct Cas {
        int ligne;
        Colonne depuis;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int ligneAttendue;
        Colonne attendue;
    };
    const Cas cas[] = {
        {1, Colonne::Qu, Qt::Key_Return, Qt::NoModifier, 1, Colonne::Haut},
        {1, Colonne::Qu, Qt::Key_Enter, Qt::NoModifier, 1, Colonne::Haut},
        {1, Colonne::LgEMB, Qt::Key_Return, Qt::NoModifier, 1, Colonne::Desig},  // over the line number
        {1, Colonne::Rem, Qt::Key_Return, Qt::NoModifier, 2, Colonne::LgBAT},
        {2, Colonne::LgBAT, Qt::Key_Return, Qt::ShiftModifier, 1, Colonne::Rem},
        {1, Colonne::LgBAT, Qt::Key_Return, Qt::ShiftModifier, 1, Colonne::LgBAT},
        {2, Colonne::Rem, Qt::Key_Return, Qt::NoModifier, 2, Colonne::Rem},
        {1, Colonne::Haut, Qt::Key_Down, Qt::NoModifier, 2, Colonne::Haut},
        {2, Colonne::Haut, Qt::Key_Down, Qt::NoModifier, 2, Colonne::Haut},
        {2, Colonne::LgTO, Qt::Key_Up, Qt::NoModifier, 1, Colonne::LgTO},
        {1, Colonne::LgTO, Qt::Key_Up, Qt::NoModifier, 1, Colonne::LgTO},
    };
    for (const Cas& c : cas) {
        boite(c.ligne, c.depuis)->setFocus();
        touche(c.touche, c.modificateurs);
        EXPECT_EQ(focus(), boite(c.ligneAttendue, c.attendue))
            << "ligne " << c.ligne << ", " << nomColonne(c.depuis) << " -> " << nomFocus();
    }
    EXPECT_EQ(w->lignes().nombre(), 2);
    EXPECT_TRUE(boite(3, Colonne::Qu) == nullptr || boite(3, Colonne::Qu)->isHidden());
}

// What a screen reader says of the buttons and the boxes.
TEST_F(Clavier, BoutonsEtCasesOntDesNomsAccessibles)
{
    EXPECT_EQ(w->findChild<QPushButton*>("Cmd_PF3VouvD")->accessibleName(), "PF3V 1D");
    EXPECT_EQ(w->findChild<QPushButton*>("Cmd_CH1V_Abattant")->accessibleName(), "ABATTANT");
    EXPECT_EQ(w->findChild<QPushButton*>("Command4")->accessibleName(), "Enregistrer");
    for (int i = 0; i < 3; ++i) w->findChild<QPushButton*>("Cmd_PF1Vdr")->click();
    EXPECT_EQ(boite(3, Colonne::Haut)->accessibleName(), "Ligne 3, HAUTEUR");
    EXPECT_EQ(boite(1, Colonne::LgTDB)->accessibleName(), "Ligne 1, TB");
}

// Every type in at most three keys, from wherever the focus is: its key,
// shown on its button, adds its line and leaves the focus on the quantity.
TEST_F(Clavier, ChaqueTypeSeChoisitParSaTouche)
{
    int n = 0;
    for (const BoutonType& t : BoutonsTypes) {
        if (t.code.empty()) continue;
        SCOPED_TRACE(std::string(t.bouton));
        const QKeySequence sequence(QString::fromUtf8(t.touche.data(), qsizetype(t.touche.size())));
        ASSERT_EQ(sequence.count(), 1);
        const QKeyCombination combinaison = sequence[0];
        EXPECT_LE(1 + std::popcount(static_cast<unsigned>(combinaison.keyboardModifiers().toInt())), 3);
        EXPECT_TRUE(w->findChild<QPushButton*>(QString::fromUtf8(t.bouton.data(), qsizetype(t.bouton.size())))
                        ->text()
                        .endsWith(sequence.toString().replace("Shift+", QString::fromUtf8("Maj+"))));
        QTest::keyClick(focus(), combinaison.key(), combinaison.keyboardModifiers());
        ASSERT_EQ(w->lignes().nombre(), ++n);
        EXPECT_EQ(boite(n, Colonne::Desig)->text().toStdString(), t.designation);
        EXPECT_EQ(w->lignes().rangee(n).typeOuv, t.code);
        EXPECT_EQ(focus(), boite(n, Colonne::Qu));
    }
    EXPECT_EQ(n, 18);
}

// Relative luminance and contrast ratio of two colours (WCAG 2).
double luminance(const QColor& c)
{
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
double contraste(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Tab goes round the whole window: every stop is a control on the window
// that shows the focus, framed at least 3 : 1 against its own face.
TEST_F(Clavier, ChaqueArretDeTabulationMontreUnFocusMarque)
{
    QTest::keyClick(focus(), Qt::Key_F6);
    QTest::keyClick(focus(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(focus(), Qt::Key_F3, Qt::ShiftModifier);  // a tilt and turn: its grey boxes
    QWidget* premier = focus();
    ASSERT_NE(premier, nullptr);
    std::set<std::string> genres;
    for (int i = 0; i < 300; ++i) {
        touche(Qt::Key_Tab);
        QWidget* f = focus();
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(nomFocus() + " (" + f->metaObject()->className() + ")");
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->visibleRegion().isEmpty());
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(f) || qobject_cast<QLineEdit*>(f) || qobject_cast<QListWidget*>(f));
        // The mark along the top edge, against the face just inside it.
        const QImage image = f->grab().toImage();
        int y = 0;
        while (y < 6 && image.pixelColor(image.width() / 2, y) != CouleurFocus) ++y;
        ASSERT_LT(y, 6) << "pas de marque";
        const QColor face = image.pixelColor(y + 4, y + 4);
        EXPECT_GE(contraste(CouleurFocus, face), 3.0) << face.name().toStdString();
        genres.insert(f->metaObject()->className());
        if (f == premier) break;
    }
    EXPECT_EQ(focus(), premier) << "Tab ne fait pas le tour de la fenêtre";
    EXPECT_EQ(genres.size(), 3u);
}

}  // namespace
}  // namespace cadraxis
