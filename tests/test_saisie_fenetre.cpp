// The entry window driven as a user drives it: type buttons clicked, grid
// boxes typed into, the five commands run with scripted dialog answers.
#include "ui/creer_fiche.h"

#include "ui/enregistrement.h"

#include "banc_fenetres.h"
#include "fiches_impossibles.h"
#include "etat/etat.h"
#include "model/fichier_fiche.h"
#include "params/param_fab.h"
#include "support/dialogues_scriptes.h"
#include "ui/ajustement.h"
#include "ui/application.h"
#include "ui/boutons_types.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"
#include "saisie/recuperation.h"
#include "model/enregistrements.h"
#include "ui/recuperation_fiche.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QPointer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a new bench and a new navigation and folder. The members are
// initialised in declaration order, so `banc` must stay first. `nav` and `app` are both read from
// it, and moving either above it would read an unbuilt member.
class FenetreSaisie : public ::testing::Test {
protected:
    BancFenetres banc{Operations::Essai};
    // A reference into the bench's navigation. It stays valid for the whole test because the bench
    // lives exactly as long as the fixture.
    NavigationEssai& nav = *banc.essai;
    const fs::path app = banc.dossier();

    // The parameter file is rewritten before any window opens, so every window a test opens reads
    // these widths. Later tests trace them back: a new PF1V line shows BA 13 (sw3), MD 12 (sw2),
    // TH 11 (sw1), TB 10 (sw0), TO 14 (sw4) and EM 15 (sw5). Oscillo-battant lines show 77 in BA
    // and TO.
    void SetUp() override
    {
        // Distinct default widths, so that a column taking another's
        // parameter shows.
        ParamFab p;
        // A fatal assertion in SetUp stops the test before its body runs, so no test ever works
        // from an unread parameter file.
        ASSERT_TRUE(LitParamFab(cheminParamFab(app), p).ok());
        // The comma operator applies the assignments left to right. Because all seven values
        // differ, a column that reads the wrong field shows a number that gives it away.
        p.sw0 = 10, p.sw1 = 11, p.sw2 = 12, p.sw3 = 13, p.sw4 = 14, p.sw5 = 15, p.Bat_TrO_OBw = 77;
        ASSERT_TRUE(EcritParamFab(cheminParamFab(app), p).ok());
    }

    // Relies on the navigation returning the entry window for `Fenetre::CreerFiche`. Tests that
    // call this twice without closing get whatever window the navigation holds at that moment.
    CreerFiche& ouvrir() { return *static_cast<CreerFiche*>(nav.afficher(Fenetre::CreerFiche)); }
    // The sheet in memory as the program reads it now: the sheet as typed
    // when every box reads; otherwise the shared sheet with the lines' count
    // and type codes of the document being typed.
    const Fiche& fiche()
    {
        // Starts from a copy of the shared sheet, so fields the entry window does not own
        // (parameters, header left untouched) come from the state.
        vue_ = banc.etat.fiche;
        // When every box reads as a number, `lireFicheSaisie` overwrites `vue_` with the typed
        // sheet. Only when a box is unreadable does the fallback below take over.
        if (lireFicheSaisie(nav, vue_)) return vue_;
        const DocumentFiche& d = nav.document();
        // In the fallback only the line count and the type codes follow the document; heights,
        // widths and texts stay as the shared sheet held them.
        vue_.NbLignes = static_cast<std::int16_t>(d.nombre());
        // Lines are indexed from 1, so slot 0 of `Lignes` is never written here.
        for (int i = 1; i <= d.nombre(); ++i) vue_.Lignes[static_cast<std::size_t>(i)].TypeOuv = d.rangee(i).typeOuv;
        // The returned reference points at `vue_`, which each call rewrites. A caller holding the
        // result of an earlier call sees the newer state.
        return vue_;
    }
    // A sheet read from its file `nom` (at `chemin`), as an open command
    // leaves it.
    void charger(const Fiche& lue, const std::string& nom = {}, const std::string& chemin = {})
    {
        // The state is set before the document is loaded because `charger` on the document is
        // handed `banc.etat.fiche` itself.
        banc.etat.fiche = lue;
        banc.etat.ficheChargee = true;
        banc.etat.fichierEnCours = nom;
        // An empty `nom` and `chemin` load the sheet as one with no file behind it.
        nav.document().charger(banc.etat.fiche, nom, chemin);
    }
    Fiche vue_;

    // A failed `ASSERT_NE` here returns only from this helper, so the calling test goes on. The
    // failure is still recorded.
    static void cliquer(CreerFiche& w, const char* bouton)
    {
        auto* b = w.findChild<QPushButton*>(bouton);
        ASSERT_NE(b, nullptr) << bouton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clears the box first by selecting all and pressing Delete, so the new text replaces the old
    // one rather than being appended to it.
    static void taper(QLineEdit* b, const QString& texte)
    {
        b->selectAll();
        // The Delete key goes through the box's own editing, so clearing and typing are both
        // recorded as the user's input.
        QTest::keyClick(b, Qt::Key_Delete);
        // QTest types ASCII only; accented text goes in as typed text does.
        bool ascii = true;
        // A single character at or above 128 sends the whole text through `insert`. For example,
        // "séjour, côté rue" is inserted in one piece, not typed key by key.
        for (QChar c : texte) ascii = ascii && c.unicode() < 128;
        // The ASCII path goes through key events, so `maxLength` cuts the text the way it would
        // for a person typing. Typing "21500" into HAUTEUR leaves "2150".
        if (ascii)
            QTest::keyClicks(b, texte);
        else
            b->insert(texte);
    }
    // Row 0 is the hidden model row, so callers pass 1 or more for real lines.
    static QString texte(CreerFiche& w, int rangee, Colonne c) { return w.boite(rangee, c)->text(); }
    // The texts of the visible rows' designation boxes.
    static QStringList designations(CreerFiche& w)
    {
        QStringList d;
        for (int i = 1; i <= w.nbRangees(); ++i)
            if (!w.boite(i, Colonne::Desig)->isHidden()) d << texte(w, i, Colonne::Desig);
        return d;
    }
    // Types a whole line into row i.
    static void saisirLigne(CreerFiche& w, int i, const char* qu, const char* haut, const char* larg,
                            const char* four = "", const char* rem = "")
    {
        taper(w.boite(i, Colonne::Qu), qu);
        taper(w.boite(i, Colonne::Haut), haut);
        taper(w.boite(i, Colonne::Larg), larg);
        taper(w.boite(i, Colonne::Four), four);
        taper(w.boite(i, Colonne::Rem), QString::fromUtf8(rem));
    }
    // Saves into `chemin`, expecting the box `b` to stop it: one message
    // beginning with `debut` that says nothing was saved, no save dialog,
    // no file, and the cursor in `b` with its text selected.
    void enregistrementRefuse(CreerFiche& w, QLineEdit* b, const std::string& debut, const fs::path& chemin)
    {
        banc.dialogues.messages.clear();
        banc.dialogues.demandesEnregistrer.clear();
        // A file answer is scripted on purpose. If the check failed to stop the save, the dialog
        // would return `chemin`, the file would be written, and `fs::exists` would catch it.
        banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), chemin.filename().string()}};
        cliquer(w, "Command4");
        ASSERT_EQ(banc.dialogues.messages.size(), 1u) << debut;
        const auto& m = banc.dialogues.messages[0];
        // `rfind(debut, 0) == 0` tests that the message begins with `debut`.
        EXPECT_EQ(m.texte.rfind(debut, 0), 0u) << m.texte;
        EXPECT_NE(m.texte.find("La fiche n'a pas été enregistrée."), std::string::npos) << m.texte;
        EXPECT_EQ(m.titre, "DONNEE NON VALIDE !");
        // An empty list of save requests proves the refusal came before the dialog opened, not
        // after it was answered.
        EXPECT_TRUE(banc.dialogues.demandesEnregistrer.empty()) << "stopped before the dialog";
        EXPECT_FALSE(fs::exists(chemin));
        EXPECT_EQ(w.focusWidget(), b) << "the box at fault gets the focus";
        EXPECT_EQ(b->selectedText(), b->text());
    }
    // Reads the Base role of the box's palette, the colour behind its text. The marking tests
    // compare this against `gris` and `jaune`.
    static QColor fond(QLineEdit* b) { return b->palette().color(QPalette::Base); }
    static QColor gris() { return QColor(192, 192, 192); }
    static QColor jaune() { return QColor(255, 255, 128); }
};

// --- The window as it opens ---

TEST_F(FenetreSaisie, ControlesAOuverture)
{
    // The window is opened on an empty shared sheet, so everything checked below is the state a
    // new sheet starts with.
    CreerFiche& w = ouvrir();
    EXPECT_EQ(w.objectName(), "creerfiche");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Entrée des données"));
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.centralWidget()->palette().color(QPalette::Window), QColor(60, 120, 255));

    // Type buttons at their design places (scales of 1), with their captions.
    struct Place {
        const char* nom;
        double x, y;
        const char* legende;
    } places[] = {
        // The first of a pair 500 twips above the second, clear of its 33 pixels.
        {"Cmd_PF3VouvD", 360, 1540, "PF3V 1D"},     {"Cmd_PF1Vga", 360, 4800, "PF-1V G"},
        {"Cmd_Coulissant", 360, 5400, "COULISSANT"}, {"Cmd_CR3VouvDr", 3000, 1540, "CR3V 1D"},
        {"Cmd_CH1V_OBga", 3000, 5880, "CH1VOB G"},   {"Cmd_ChassisFixe", 3000, 7080, "CH-FIXE"},
        {"Command1", 360, 6120, nullptr},            {"Command5", 3000, 7800, nullptr},
    };
    // Each button is looked up by object name. A renamed button fails here with its name in the
    // output.
    for (const auto& p : places) {
        auto* b = w.findChild<QPushButton*>(p.nom);
        ASSERT_NE(b, nullptr) << p.nom;
        EXPECT_EQ(geometrieTwips(*b).topLeft(), QPointF(p.x, p.y)) << p.nom;
        if (p.legende) {
            // The designation, and under it the key (the keys' own test).
            EXPECT_EQ(b->text().section('\n', 0, 0), QString::fromUtf8(p.legende)) << p.nom;
        }
    }
    // Counts only the entries of `BoutonsTypes` that carry a type code. Entries with an empty code
    // still need a button and an icon, but do not count towards the 18.
    int typesActifs = 0;
    for (const auto& t : BoutonsTypes) {
        // The name is built with an explicit length from `data()` and `size()`, so it does not
        // depend on `t.bouton` ending in a null character.
        auto* b = w.findChild<QPushButton*>(QString::fromUtf8(t.bouton.data(), static_cast<int>(t.bouton.size())));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->icon().isNull()) << "every type button carries its drawing";
        typesActifs += t.code.empty() ? 0 : 1;
    }
    EXPECT_EQ(typesActifs, 18);
    EXPECT_EQ(w.findChild<QPushButton*>("Cmd_Coulissant")->toolTip(),
              QString::fromUtf8("Ce bouton sera actif dans les prochaines versions du logiciel"));
    // Command buttons: fixed pixel size of the entry window, their tooltips.
    const char* infobulles[] = {"Modification d'une ligne, à votre choix", "Suppression de la dernière ligne entrée",
                                "Annulation de la dernière ligne entrée", "Sauvegarde des données",
                                "Vous pouvez changer l'ordre d'entrée de vos lignes pour les classer par "
                                "catégories et ordre de grandeur."};
    for (int i = 0; i < 5; ++i) {
        // `Command%1` with `i + 1` pairs Command1 with `infobulles[0]`, through Command5 with
        // `infobulles[4]`.
        auto* b = w.findChild<QPushButton*>(QString("Command%1").arg(i + 1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(infobulles[i]));
        // These buttons are compared in pixels, not twips, so screen scaling must leave their size
        // at 156 by 33.
        EXPECT_EQ(b->size(), QSize(156, 33));
    }

    // Menu.
    auto* enregistrer = w.findChild<QAction*>("Mnu_EnregistreDefaut");
    auto* sortir = w.findChild<QAction*>("Mnu_sortir");
    ASSERT_NE(enregistrer, nullptr);
    ASSERT_NE(sortir, nullptr);
    EXPECT_EQ(enregistrer->text(), "&Enregistrer la fiche en cours");
    EXPECT_EQ(sortir->text(), "&Sortir sans sauvegarder la fiche");
    auto* menu = w.findChild<QMenu*>("Mnu_Fichier");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Fichier");

    // Header fields, file label, species list.
    struct Champ {
        const char* nom;
        QRectF twips;
    } champs[] = {{"ClientsTxt", {120, 9070, 3615, 300}}, {"DateTxt", {3960, 9070, 1335, 300}},
                  {"BoisTxt", {120, 9910, 3135, 300}},   {"ListBois", {3480, 9910, 1815, 240}},
                  {"LbFichier", {120, 120, 4815, 345}}};
    // Each header field's rectangle is compared whole, width and height included, in twips.
    for (const auto& c : champs) {
        auto* x = w.findChild<QWidget*>(c.nom);
        ASSERT_NE(x, nullptr) << c.nom;
        EXPECT_EQ(geometrieTwips(*x), c.twips) << c.nom;
    }
    auto* lbFichier = w.findChild<QLabel*>("LbFichier");
    EXPECT_EQ(lbFichier->text(), "FICHIER OUVERT : AUCUN !");
    EXPECT_EQ(lbFichier->palette().color(QPalette::WindowText), QColor(0, 64, 0));
    EXPECT_EQ(lbFichier->palette().color(QPalette::Window), jaune());
    EXPECT_TRUE(lbFichier->font().bold());
    EXPECT_DOUBLE_EQ(lbFichier->font().pointSizeF(), 7.8);
    EXPECT_EQ(lbFichier->font().family(), "MS Sans Serif");
    // The three header captions share one bold font at 10.8 points.
    for (const char* l : {"LbClients", "LbDate", "LbEssences"}) {
        auto* lb = w.findChild<QLabel*>(l);
        ASSERT_NE(lb, nullptr) << l;
        EXPECT_DOUBLE_EQ(lb->font().pointSizeF(), 10.8) << l;
        EXPECT_TRUE(lb->font().bold()) << l;
    }
    EXPECT_EQ(w.findChild<QLabel*>("LbClients")->text(), "NOM DU OU DES CLIENTS");
    EXPECT_EQ(w.findChild<QLabel*>("LbDate")->text(), "DATE ");
    EXPECT_EQ(w.findChild<QLabel*>("LbEssences")->text(), "ESSENCES DES BOIS UTILISES");
    auto* liste = w.findChild<QListWidget*>("ListBois");
    QStringList essences;
    // The species are read in list order, which later tests rely on. Item 3 is the fourth entry.
    for (int i = 0; i < liste->count(); ++i) essences << liste->item(i)->text();
    EXPECT_EQ(essences, (QStringList{"NIANGON", "SIPO", "PIN DE CAROLINE", "CHENE", "MERANTI", "AUTRES"}));
    // The date box is filled with today's date in the system locale's short format, so the
    // expectation is computed the same way rather than written out.
    EXPECT_EQ(w.findChild<QLineEdit*>("DateTxt")->text(),
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));

    // An empty grid, state at 0.
    EXPECT_EQ(w.nbRangees(), 0);
    EXPECT_EQ(w.ModifEnCours(), 0);
    EXPECT_EQ(w.OuvrantOB(), 0);
    EXPECT_EQ(w.LignesMasquees(), 0);
}

TEST_F(FenetreSaisie, ColonnesDeLaGrille)
{
    CreerFiche& w = ouvrir();
    // One entry per grid column, holding its box name, twip place and width, length limit,
    // alignment, background, header and header tooltip.
    struct Col {
        Colonne c;
        const char* nom;
        double x, largeur;
        int longueurMax;  // 32767: none
        Qt::Alignment alignement;
        QColor couleur;   // invalid: the window colour of the system
        const char* entete;
        const char* infobulle;
    } cols[] = {
        // The line columns end where the next begins (15 twips narrower
        // than drawn edge on edge), so that no two boxes share a pixel.
        {Colonne::LgBAT, "LgBATtxt", 5640, 330, 32767, Qt::AlignHCenter, jaune(), "BA", "Section des battants"},
        {Colonne::LgMD, "LgMDtxt", 5970, 330, 32767, Qt::AlignHCenter, jaune(), "MD", "Section des montants dormants"},
        {Colonne::LgTDH, "LgTDHtxt", 6300, 330, 32767, Qt::AlignHCenter, jaune(), "TH",
         "Section des traverses dormantes hautes"},
        {Colonne::LgTDB, "LgTDBtxt", 6630, 330, 32767, Qt::AlignHCenter, jaune(), "TB",
         "Section des traverses dormantes basses"},
        {Colonne::LgTO, "LgTOtxt", 6960, 330, 32767, Qt::AlignHCenter, jaune(), "TO", "Section des traverses ouvrantes"},
        {Colonne::LgEMB, "LgEMBtxt", 7290, 330, 32767, Qt::AlignHCenter, jaune(), "EM", "Section des embrevés ou côtes."},
        {Colonne::Num, "NumTxt", 7680, 400, 32767, Qt::AlignRight, QColor(255, 224, 192), nullptr, nullptr},
        {Colonne::Desig, "DesigTxt", 8160, 1080, 32767, Qt::AlignHCenter, QColor(), "DESIG", nullptr},
        {Colonne::Qu, "Qu", 9240, 600, 2, Qt::AlignRight, QColor(), "QU", nullptr},
        {Colonne::Haut, "HautTxt", 9840, 960, 4, Qt::AlignRight, QColor(), "HAUTEUR", nullptr},
        {Colonne::Larg, "LargTxt", 10800, 960, 4, Qt::AlignRight, QColor(), "LARGEUR", nullptr},
        {Colonne::Four, "FourTxt", 11760, 600, 2, Qt::AlignRight, QColor(), "FOUR", nullptr},
        {Colonne::Rem, "RemTxt", 12360, 2000, 20, Qt::AlignRight, QColor(), "REMARQUES", nullptr},
    };
    // The default background is taken from a new `QLineEdit`, so the expectation follows the
    // platform style rather than a fixed colour.
    const QColor blanc = QLineEdit().palette().color(QPalette::Base);
    // Box positions are relative to the grid's contents, so the scroll area's own offset is added
    // to compare with design places measured from the window.
    const QPoint origine = w.grille()->geometry().topLeft();
    for (const auto& c : cols) {
        // Row 0 is the model row every visible row is built from, so its properties are the ones
        // each new row inherits.
        QLineEdit* m = w.boite(0, c.c);
        ASSERT_NE(m, nullptr) << c.nom;
        EXPECT_EQ(m->objectName(), c.nom);
        EXPECT_TRUE(m->isHidden()) << "the model row never shows: " << c.nom;
        // Design place relative to the window: scroll area origin + box.
        EXPECT_EQ(origine.x() + m->x(), qRound(c.x / 15)) << c.nom;
        // 540 twips is 36 pixels, the top of the grid's first row.
        EXPECT_EQ(origine.y() + m->y(), 540 / 15) << c.nom;
        EXPECT_EQ(m->width(), qRound(c.largeur / 15)) << c.nom;
        EXPECT_EQ(m->height(), 20) << c.nom;
        // 32767 is `QLineEdit`'s default `maxLength`, so those columns set no limit. QU and FOUR
        // accept 2 characters, HAUTEUR and LARGEUR accept 4.
        EXPECT_EQ(m->maxLength(), c.longueurMax) << c.nom;
        // Only the horizontal bits are compared, because a box may also carry vertical alignment
        // flags.
        EXPECT_EQ(m->alignment() & Qt::AlignHorizontal_Mask, c.alignement) << c.nom;
        EXPECT_EQ(fond(m), c.couleur.isValid() ? c.couleur : blanc) << c.nom;
        // NUM is the only read-only column; its text is written by the window.
        EXPECT_EQ(m->isReadOnly(), c.c == Colonne::Num) << c.nom;
        // The NUM column has no header, so the label checks stop here for it.
        if (!c.entete) continue;
        // Each header label is named "Lb" followed by its text, for example `LbDESIG` or `LbBA`.
        auto* lb = w.findChild<QLabel*>(QString("Lb") + c.entete);
        ASSERT_NE(lb, nullptr) << c.entete;
        EXPECT_EQ(lb->text(), c.entete);
        // Every header lies on the same band: 120 twips from the top, 345 high, with the column's
        // own x and width.
        EXPECT_EQ(geometrieTwips(*lb), QRectF(c.x, 120, c.largeur, 345)) << c.entete;
        EXPECT_TRUE(lb->font().bold());
        EXPECT_DOUBLE_EQ(lb->font().pointSizeF(), 7.8);
        // Only the six line-section headers carry a tooltip, and they alone are dark blue with
        // white text.
        if (c.infobulle) {
            EXPECT_EQ(lb->toolTip(), QString::fromUtf8(c.infobulle));
            EXPECT_EQ(lb->palette().color(QPalette::Window), QColor(0, 0, 64));
            EXPECT_EQ(lb->palette().color(QPalette::WindowText), QColor(Qt::white));
        } else {
            EXPECT_EQ(lb->palette().color(QPalette::Window), QColor(192, 192, 0));
        }
    }
    EXPECT_EQ(w.boite(0, Colonne::Desig)->toolTip(), QString::fromUtf8("Cliquez sur les choix proposés à gauche"));
}

TEST_F(FenetreSaisie, OuvertureSurUneFicheLue)
{
    // The demonstration sheet must hold at least two lines, or the row loop below would prove
    // little.
    Fiche lue;
    ASSERT_TRUE(LitFiche(cheminDemo(app), lue).ok());
    ASSERT_GT(lue.NbLignes, 1);
    // An old date is set in memory so that the window showing today's date can be told apart from
    // it.
    lue.DateFab = "01/01/1999";
    // The sheet is loaded as an open command would leave it, with a file name but no path.
    charger(lue, "Demo01.fic");

    CreerFiche& w = ouvrir();
    EXPECT_EQ(w.findChild<QLabel*>("LbFichier")->text(), "FICHIER EN COURS : Demo01.fic");
    EXPECT_EQ(w.findChild<QLineEdit*>("ClientsTxt")->text().toStdString(), lue.Clients);
    EXPECT_EQ(w.findChild<QLineEdit*>("BoisTxt")->text().toStdString(), lue.Essence);
    EXPECT_EQ(w.findChild<QLineEdit*>("DateTxt")->text(),
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))
        << "a sheet always reopens with today's date";
    // One visible row is built per line of the sheet read.
    ASSERT_EQ(w.nbRangees(), lue.NbLignes);
    for (int i = 1; i <= lue.NbLignes; ++i) {
        const LigneFiche& l = lue.Lignes[i];
        EXPECT_FALSE(w.boite(i, Colonne::Num)->isHidden());
        // NUM shows the line's position starting from 1, not a number stored in the file.
        EXPECT_EQ(texte(w, i, Colonne::Num), QString::number(i));
        EXPECT_EQ(texte(w, i, Colonne::Desig).toStdString(), l.Desig);
        EXPECT_EQ(texte(w, i, Colonne::Haut), QString::number(l.Haut));
        EXPECT_EQ(texte(w, i, Colonne::LgEMB), QString::number(l.LgEMB));
        EXPECT_EQ(fond(w.boite(i, Colonne::LgBAT)), jaune()) << "rebuilt rows are never grey";
    }
    EXPECT_TRUE(banc.etat.ficheChargee);
}

TEST_F(FenetreSaisie, FichierParametresIllisibleSignaleALOuverture)
{
    // Removing the parameter file makes the read done when the window opens fail.
    fs::remove(cheminParamFab(app));
    // This value sits in the shared state before the window opens. The expectation at the end
    // shows the window goes on using it after the failed read.
    banc.etat.paramFab.sw3 = 58;  // values read before stay in use
    CreerFiche& w = ouvrir();
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    // The first line of every calculation failure, then its cause.
    const auto& m = banc.dialogues.messages[0];
    EXPECT_EQ(m.texte.rfind("Fichiers paramètres configuration non valide !\nParamQVM.cfg : ", 0), 0u) << m.texte;
    EXPECT_EQ(m.titre, "ERREUR CONFIGURATIONS FABRICATIONS OU PRIX !");
    // The first new line takes its BA width from the in-memory parameters: 58 rather than the 13
    // written in SetUp.
    cliquer(w, "Cmd_PF1Vdr");
    EXPECT_EQ(texte(w, 1, Colonne::LgBAT), "58");
}

// --- Adding lines ---

TEST_F(FenetreSaisie, PremiereLigneAjoutee)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    // `fiche()` reads the typed sheet, so one button click gives exactly one line.
    ASSERT_EQ(fiche().NbLignes, 1);
    ASSERT_EQ(w.nbRangees(), 1);
    EXPECT_EQ(fiche().Lignes[1].TypeOuv, "PF1V");
    EXPECT_FALSE(w.boite(1, Colonne::Desig)->isHidden());
    // Row 1 is placed at the model row's height, so the hidden row 0 takes no space above it.
    EXPECT_EQ(w.boite(1, Colonne::Desig)->y(), w.boite(0, Colonne::Desig)->y()) << "row 1 at the top of the grid";
    EXPECT_EQ(texte(w, 1, Colonne::Num), "1");
    EXPECT_EQ(texte(w, 1, Colonne::Desig), "PF-1V D");
    for (Colonne c : {Colonne::Qu, Colonne::Haut, Colonne::Larg, Colonne::Four, Colonne::Rem})
        EXPECT_EQ(texte(w, 1, c), "");
    EXPECT_EQ(texte(w, 1, Colonne::LgBAT), "13");
    EXPECT_EQ(texte(w, 1, Colonne::LgMD), "12");
    EXPECT_EQ(texte(w, 1, Colonne::LgTDH), "11");
    EXPECT_EQ(texte(w, 1, Colonne::LgTDB), "10");
    EXPECT_EQ(texte(w, 1, Colonne::LgTO), "14");
    EXPECT_EQ(texte(w, 1, Colonne::LgEMB), "15");

    // The boxes keep their maximum lengths on new rows.
    taper(w.boite(1, Colonne::Qu), "123");
    // HAUTEUR's limit of 4 turns "21500" into "2150", and QU's limit of 2 turns "123" into "12".
    // Both limits are copied from row 0.
    taper(w.boite(1, Colonne::Haut), "21500");
    EXPECT_EQ(texte(w, 1, Colonne::Qu), "12");
    EXPECT_EQ(texte(w, 1, Colonne::Haut), "2150");

    // The inactive button adds nothing.
    cliquer(w, "Cmd_Coulissant");
    EXPECT_EQ(fiche().NbLignes, 1);
}

TEST_F(FenetreSaisie, OscilloBattantEnGrisPuisLigneOrdinaire)
{
    CreerFiche& w = ouvrir();
    // The oscillo-battant type is coded CH1B.
    cliquer(w, "Cmd_CH1V_OBdr");
    EXPECT_EQ(fiche().Lignes[1].TypeOuv, "CH1B");
    // Oscillo-battant lines take `Bat_TrO_OBw` (77) in BA and TO, while MD and EM keep their
    // ordinary defaults 12 and 15.
    EXPECT_EQ(texte(w, 1, Colonne::LgBAT), "77");
    EXPECT_EQ(texte(w, 1, Colonne::LgTO), "77");
    EXPECT_EQ(texte(w, 1, Colonne::LgMD), "12");
    EXPECT_EQ(texte(w, 1, Colonne::LgEMB), "15");
    // Only the two boxes given the oscillo-battant width are greyed; MD stays yellow.
    EXPECT_EQ(fond(w.boite(1, Colonne::LgBAT)), gris());
    EXPECT_EQ(fond(w.boite(1, Colonne::LgTO)), gris());
    EXPECT_EQ(fond(w.boite(1, Colonne::LgMD)), jaune());
    // The oscillo-battant flag is back at 0 once its line is added, so it cannot spill onto the
    // next line.
    EXPECT_EQ(w.OuvrantOB(), 0);

    // The next ordinary line goes back to sw3 for BA and sw4 for TO, with the yellow background.
    cliquer(w, "Cmd_CR2V");
    EXPECT_EQ(texte(w, 2, Colonne::LgBAT), "13");
    EXPECT_EQ(texte(w, 2, Colonne::LgTO), "14");
    EXPECT_EQ(fond(w.boite(2, Colonne::LgBAT)), jaune());
}

TEST_F(FenetreSaisie, ParametresChangesNeTouchentQueLesLignesSuivantes)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF2V");
    // The parameter window would save new values and update ParamFab.
    banc.etat.paramFab.sw3 = 70;
    cliquer(w, "Cmd_PF2V");
    // The line added before the change keeps 13; only the new line shows 70.
    EXPECT_EQ(texte(w, 1, Colonne::LgBAT), "13");
    EXPECT_EQ(texte(w, 2, Colonne::LgBAT), "70");
}

TEST_F(FenetreSaisie, CinquanteEtUniemeLigneRefusee)
{
    CreerFiche& w = ouvrir();
    // `MaxLignes` clicks fill the sheet, and the count expected is 50.
    for (int i = 0; i < MaxLignes; ++i) cliquer(w, "Cmd_CH1Vga");
    ASSERT_EQ(fiche().NbLignes, 50);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    // The refused click is an oscillo-battant one. Checking `OuvrantOB` below shows a refused line
    // leaves no flag pending.
    cliquer(w, "Cmd_CH1V_OBdr");
    EXPECT_EQ(fiche().NbLignes, 50);
    EXPECT_EQ(w.nbRangees(), 50);
    EXPECT_EQ(w.OuvrantOB(), 0);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("50 lignes"), std::string::npos);

    // Below the bottom of the window the grid scrolls and shows the new row.
    QScrollBar* barre = w.grille()->verticalScrollBar();
    EXPECT_GT(barre->maximum(), 0);
    EXPECT_GT(barre->value(), 0);
    QLineEdit* derniere = w.boite(50, Colonne::Desig);
    // The last row's top-left is mapped into the viewport. It must lie between 0 and the viewport
    // height, so the whole row is visible.
    const QPoint p = derniere->mapTo(w.grille()->viewport(), QPoint(0, 0));
    EXPECT_GE(p.y(), 0);
    EXPECT_LE(p.y() + derniere->height(), w.grille()->viewport()->height());

    // A modification is still possible on a full sheet.
    banc.dialogues.reponsesSaisie = {"50"};
    cliquer(w, "Command1");
    cliquer(w, "Cmd_ChassisFixe");
    EXPECT_EQ(fiche().Lignes[50].TypeOuv, "FIXE");
}

TEST_F(FenetreSaisie, RangeesPlaceesParLEchelleDeLEcran)
{
    // A screen larger than the design gives its scales; a smaller one keeps
    // the design scale (the window then scrolls) rather than squeeze the
    // controls onto each other.
    struct Cas {
        // The screen's scale is given, followed by the scale the window is expected to use.
        double echelleX, echelleY;  // the screen's
        double attenduX, attenduY;  // the window's
    };
    // Two cases. A screen at 1.25 by 1.5 keeps its own scales. A screen at 0.8 by 0.75 falls back
    // to 1 by 1.
    for (const Cas& c : {Cas{1.25, 1.5, 1.25, 1.5}, Cas{0.8, 0.75, 1, 1}}) {
        MetriquesEcran m;
        m.EchelleX = c.echelleX;
        m.EchelleY = c.echelleY;
        // The screen size is the design size in twips times the scale. For 1.25 by 1.5 that gives
        // 19125 by 16500.
        m.LargeurEcran = static_cast<std::int32_t>(15300 * c.echelleX);
        m.HauteurEcran = static_cast<std::int32_t>(11000 * c.echelleY);
        nav.reglerEcran(m);
        CreerFiche& w = ouvrir();
        for (int i = 0; i < 3; ++i) cliquer(w, "Cmd_PF1Vga");
        for (int n = 1; n <= 3; ++n) {
            // The position is taken relative to the central widget, the surface the design
            // coordinates refer to.
            const QPoint p = w.boite(n, Colonne::LgBAT)->mapTo(w.centralWidget(), QPoint(0, 0));
            // 240 + n x 300 x EchelleY twips from the top (the 240 is not scaled).
            EXPECT_NEAR(p.y() * 15.0, 240 + n * 300 * c.attenduY, 15.0) << n;
            EXPECT_NEAR(p.x() * 15.0, 5640 * c.attenduX, 15.0) << n;
            EXPECT_NEAR(w.boite(n, Colonne::LgBAT)->height() * 15.0, 300 * c.attenduY, 15.0);
        }
        // The next case builds its window afresh on its own screen.
        nav.fermer(Fenetre::CreerFiche);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FenetreSaisie, ListeDesEssencesRemplitLaCase)
{
    CreerFiche& w = ouvrir();
    auto* liste = w.findChild<QListWidget*>("ListBois");
    // Item 3 is the fourth species in the order checked at opening.
    QListWidgetItem* chene = liste->item(3);
    // The list is scrolled first, so the click lands on the item's visible rectangle rather than
    // outside the viewport.
    liste->scrollToItem(chene);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
    EXPECT_EQ(w.findChild<QLineEdit*>("BoisTxt")->text(), "CHENE");
    EXPECT_EQ(fiche().Essence, "CHENE") << "the sheet in memory is the sheet as typed";
}

// --- Modifying and deleting ---

TEST_F(FenetreSaisie, ModificationDuType)
{
    CreerFiche& w = ouvrir();
    for (const char* b : {"Cmd_PF1Vdr", "Cmd_CR2V", "Cmd_CH1Vdr"}) cliquer(w, b);
    saisirLigne(w, 3, "2", "1350", "800", "1", "chambre");

    struct Cas {
        const char* reponse;
        int ligneChoisie;  // 0: no line chosen
    } cas[] = {{"", 0},     {"  ", 0},    {"abc", 0}, {"0", 0},   {"4", 0},
               {"3,6", 0},  {"3,4", 3},   {"2,5", 2}, {" 1 ", 1}, {"0,6", 1}};
    for (const auto& c : cas) {
        // One scripted answer per click; clearing the records makes each case's checks its own.
        banc.dialogues.reponsesSaisie = {c.reponse};
        banc.dialogues.saisies.clear();
        banc.dialogues.messages.clear();
        cliquer(w, "Command1");
        // Each click asks exactly one question, whatever the answer.
        ASSERT_EQ(banc.dialogues.saisies.size(), 1u);
        const auto& s = banc.dialogues.saisies[0];
        // The prompt separates its two parts with carriage returns and gives the current line
        // count as the upper bound.
        EXPECT_EQ(s.invite, "Entrer le numéro de la ligne à modifier\r\r\rValeur comprise entre 1 et 3");
        EXPECT_EQ(s.titre, "Modification du type d'ouverture");
        EXPECT_EQ(s.defaut, "");
        EXPECT_EQ(s.x, 100);
        EXPECT_EQ(s.y, 100);
        // Refused answers fall into two kinds: blank or whitespace-only answers say nothing, and
        // any other refused answer shows one message.
        if (c.ligneChoisie == 0) {
            EXPECT_EQ(w.ModifEnCours(), 0) << c.reponse;
            // A typed answer that names no line is told; Cancel (empty) is not.
            if (QString(c.reponse).trimmed().isEmpty()) {
                EXPECT_TRUE(banc.dialogues.messages.empty()) << c.reponse;
            } else {
                ASSERT_EQ(banc.dialogues.messages.size(), 1u) << c.reponse;
                // The message quotes the answer as typed, not trimmed or rounded.
                EXPECT_EQ(banc.dialogues.messages[0].texte, "« " + std::string(c.reponse) +
                                                                " » ne désigne aucune ligne de la fiche : tapez un "
                                                                "numéro de ligne entre 1 et 3.");
                EXPECT_EQ(banc.dialogues.messages[0].titre, "Modification du type d'ouverture");
            }
            continue;
        }
        EXPECT_TRUE(banc.dialogues.messages.empty()) << c.reponse;
        EXPECT_EQ(w.ModifEnCours(), 1) << c.reponse;
        EXPECT_EQ(w.LigneAModifier(), c.ligneChoisie) << c.reponse;
        // The chosen line's designation is replaced at once, while its type code waits for the
        // type click.
        EXPECT_EQ(texte(w, c.ligneChoisie, Colonne::Desig), "A MODIFIER") << c.reponse;
        // The next type click changes that line's type and designation only.
        cliquer(w, "Cmd_CH1V_OBga");
        EXPECT_EQ(w.ModifEnCours(), 0);
        EXPECT_EQ(fiche().NbLignes, 3) << "a modification adds no line";
        EXPECT_EQ(fiche().Lignes[c.ligneChoisie].TypeOuv, "CH1B");
        EXPECT_EQ(texte(w, c.ligneChoisie, Colonne::Desig), "CH1VOB G");
        EXPECT_EQ(texte(w, c.ligneChoisie, Colonne::Num), QString::number(c.ligneChoisie));
        // 13 is the ordinary BA default the line was created with, still in place after the type
        // change.
        EXPECT_EQ(texte(w, c.ligneChoisie, Colonne::LgBAT), "13") << "section widths unchanged";
        EXPECT_EQ(fond(w.boite(c.ligneChoisie, Colonne::LgBAT)), jaune());
    }
    EXPECT_EQ(texte(w, 3, Colonne::Haut), "1350");
    EXPECT_EQ(texte(w, 3, Colonne::Rem), "chambre");
    // The next new line is an ordinary one.
    cliquer(w, "Cmd_PF2V");
    // 13 rather than 77 shows no oscillo-battant flag was left over from the last modification.
    EXPECT_EQ(texte(w, 4, Colonne::LgBAT), "13");
}

TEST_F(FenetreSaisie, SecondeModificationAvantUnClicDeType)
{
    CreerFiche& w = ouvrir();
    for (int i = 0; i < 3; ++i) cliquer(w, "Cmd_PF1Vdr");
    // Two answers for two clicks. The second modification replaces the first before any type is
    // chosen.
    banc.dialogues.reponsesSaisie = {"1", "2"};
    cliquer(w, "Command1");
    cliquer(w, "Command1");
    cliquer(w, "Cmd_ChassisFixe");
    EXPECT_EQ(texte(w, 1, Colonne::Desig), "A MODIFIER");
    EXPECT_EQ(fiche().Lignes[1].TypeOuv, "PF1V");
    EXPECT_EQ(fiche().Lignes[2].TypeOuv, "FIXE");
}

TEST_F(FenetreSaisie, SuppressionDUneLigneChoisie)
{
    CreerFiche& w = ouvrir();
    // Four lines with distinct heights 1000 to 1003 and EM values 40 to 43, so each moved line can
    // be recognised after a deletion.
    const char* boutons[] = {"Cmd_PF1Vdr", "Cmd_CH1V_OBdr", "Cmd_CR2V", "Cmd_ChassisFixe"};
    // The second button is oscillo-battant, so row 2 starts out grey.
    for (int i = 0; i < 4; ++i) {
        cliquer(w, boutons[i]);
        saisirLigne(w, i + 1, "1", QString::number(1000 + i).toLatin1().constData(), "500");
        taper(w.boite(i + 1, Colonne::LgEMB), QString::number(40 + i));
    }
    // Answers that delete nothing: compared as typed, 4,6 is beyond the
    // fourth line. Each typed one is told; Cancel (empty) is not.
    for (const char* r : {"", "x", "0,4", "4,6", "5"}) {
        banc.dialogues.reponsesSaisie = {r};
        banc.dialogues.messages.clear();
        cliquer(w, "Command2");
        EXPECT_EQ(fiche().NbLignes, 4) << r;
        if (*r == '\0') {
            EXPECT_TRUE(banc.dialogues.messages.empty());
            continue;
        }
        ASSERT_EQ(banc.dialogues.messages.size(), 1u) << r;
        EXPECT_EQ(banc.dialogues.messages[0].texte,
                  "« " + std::string(r) + " » ne désigne aucune ligne de la fiche : tapez un numéro de ligne entre 1 et 4.");
        EXPECT_EQ(banc.dialogues.messages[0].titre, "Suppression d'une ligne");
    }
    // The messages from the refused answers are dropped here, so they do not carry over into the
    // deletion that follows.
    banc.dialogues.messages.clear();
    // `back()` is the question asked by the last click, which still names the four-line range.
    EXPECT_EQ(banc.dialogues.saisies.back().invite,
              "Entrer le numéro de la ligne à supprimer\r\r\rValeur comprise entre 1 et 4");
    EXPECT_EQ(banc.dialogues.saisies.back().titre, "Suppression d'une ligne");

    banc.dialogues.reponsesSaisie = {"2,5"};  // rounds to 2
    cliquer(w, "Command2");
    ASSERT_EQ(fiche().NbLignes, 3);
    EXPECT_EQ(w.LignesMasquees(), 1);
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "CR - 2V", "CH-FIXE"}));
    EXPECT_EQ((QStringList{texte(w, 1, Colonne::Num), texte(w, 2, Colonne::Num), texte(w, 3, Colonne::Num)}),
              (QStringList{"1", "2", "3"}));
    EXPECT_EQ(texte(w, 2, Colonne::Haut), "1002");
    EXPECT_EQ(texte(w, 2, Colonne::LgEMB), "42");
    EXPECT_EQ(texte(w, 3, Colonne::Haut), "1003");
    EXPECT_EQ(fiche().Lignes[2].TypeOuv, "CR2V");
    EXPECT_EQ(fiche().Lignes[3].TypeOuv, "FIXE");
    EXPECT_TRUE(w.boite(4, Colonne::Desig)->isHidden());
    // The grey marking stays with row 2, which now holds the window.
    EXPECT_EQ(fond(w.boite(2, Colonne::LgBAT)), gris());
    // 13 is the CR2V line's own BA width, so only the background stayed with the row.
    EXPECT_EQ(texte(w, 2, Colonne::LgBAT), "13");

    // The next new line reuses row 4 with empty values and default widths.
    cliquer(w, "Cmd_PF2V");
    EXPECT_EQ(fiche().NbLignes, 4);
    // The row count grows to 5 while the sheet holds 4 lines. Rows are never destroyed, and the
    // new line leaves one hidden row behind it.
    EXPECT_EQ(w.nbRangees(), 5) << "one hidden row kept at the end";
    EXPECT_FALSE(w.boite(4, Colonne::Desig)->isHidden());
    EXPECT_TRUE(w.boite(5, Colonne::Desig)->isHidden());
    EXPECT_EQ(texte(w, 4, Colonne::Num), "4");
    EXPECT_EQ(texte(w, 4, Colonne::Haut), "");
    EXPECT_EQ(texte(w, 4, Colonne::Qu), "");
    EXPECT_EQ(texte(w, 4, Colonne::LgEMB), "15");
    EXPECT_EQ(fiche().Lignes[4].TypeOuv, "PF2V");
}

TEST_F(FenetreSaisie, ModificationEnAttenteApresUneSuppression)
{
    CreerFiche& w = ouvrir();
    for (int i = 0; i < 5; ++i) cliquer(w, "Cmd_PF1Vdr");
    banc.dialogues.reponsesSaisie = {"5", "2"};
    cliquer(w, "Command1");
    cliquer(w, "Command2");
    EXPECT_EQ(w.LigneAModifier(), 5);
    cliquer(w, "Cmd_CR2V");  // applies to a hidden row: no visible line changes
    EXPECT_EQ(fiche().NbLignes, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(fiche().Lignes[i].TypeOuv, "PF1V");
    // "A MODIFIER" moved up with line 5's texts; the line keeps its code.
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "PF-1V D", "PF-1V D", "A MODIFIER"}));
}

TEST_F(FenetreSaisie, AnnulationDeLaDerniereLigne)
{
    CreerFiche& w = ouvrir();
    // Cancelling on an empty grid asks nothing and leaves the count at 0.
    cliquer(w, "Command3");  // empty grid: nothing
    EXPECT_EQ(fiche().NbLignes, 0);
    EXPECT_TRUE(banc.dialogues.saisies.empty()) << "no question is asked";
    cliquer(w, "Cmd_PF1Vdr");
    cliquer(w, "Command3");
    EXPECT_EQ(fiche().NbLignes, 0);
    // The cancelled line's row is hidden, not destroyed.
    EXPECT_EQ(w.LignesMasquees(), 1);
    EXPECT_TRUE(w.boite(1, Colonne::Desig)->isHidden());
    // The next line reuses row 1 and is the only one shown.
    cliquer(w, "Cmd_CR2V");
    EXPECT_EQ(designations(w), QStringList{"CR - 2V"});
}

// --- Saving ---

TEST_F(FenetreSaisie, EnregistrementEcritCalculeEtRevientALAccueil)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    // The remark has accented letters and a comma, so it goes through `insert` and tests the
    // file's handling of commas.
    saisirLigne(w, 1, "2", "2150", "900", "", "séjour, côté rue");
    cliquer(w, "Cmd_CR2V");
    saisirLigne(w, 2, "1", "1250", "1200", "1");
    // Overwriting the designation after the type click gives a line whose text differs from its
    // type code.
    taper(w.boite(2, Colonne::Desig), "CR SPECIALE");
    taper(w.findChild<QLineEdit*>("ClientsTxt"), "DUPONT");
    taper(w.findChild<QLineEdit*>("DateTxt"), "12/03/2024");
    // `setText` fills the species box without typing. The save still reads it.
    w.findChild<QLineEdit*>("BoisTxt")->setText("CHENE");

    const fs::path chemin = app / "Fiches" / "ESSAI.FIC";
    // The dialog answer is queued before the click, because the scripted dialog answers from this
    // list when asked.
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "ESSAI.FIC"}};
    // The journal is cleared, so it records only the navigation the save causes.
    nav.journal.clear();
    cliquer(w, "Command4");

    // The streamed `messages[0]` is only evaluated when the assertion fails, which is when the
    // list is non-empty.
    ASSERT_TRUE(banc.dialogues.messages.empty()) << banc.dialogues.messages[0].texte;
    ASSERT_EQ(banc.dialogues.demandesEnregistrer.size(), 1u);
    const auto& d = banc.dialogues.demandesEnregistrer[0];
    EXPECT_EQ(d.titre, "Enregistrer une fiche de débit");
    // The filter lists FIC, then TXT, then all files, in the `|`-separated form the dialog
    // interface receives.
    EXPECT_EQ(d.filtre, "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|");
    EXPECT_EQ(fs::path(d.repertoire), app / "Fiches");

    Fiche relue;
    ASSERT_TRUE(LitFiche(chemin, relue).ok());
    EXPECT_EQ(relue.NbLignes, 2);
    EXPECT_EQ(relue.Clients, "DUPONT");
    EXPECT_EQ(relue.Essence, "CHENE");
    EXPECT_EQ(relue.DateFab, "12/03/2024");
    // The field order follows `LigneFiche`: designation, type, QU, height, width, FOUR, remarks,
    // then BA, MD, TH, TB, TO and EM. The empty FOUR box is saved as 0, and the widths are
    // SetUp's.
    EXPECT_EQ(relue.Lignes[1], (LigneFiche{"PF-1V D", "PF1V", 2, 2150, 900, 0, "séjour, côté rue", 13, 12, 11, 10, 14, 15}));
    EXPECT_EQ(relue.Lignes[2].Desig, "CR SPECIALE") << "a typed designation is saved as typed";
    EXPECT_EQ(relue.Lignes[2].TypeOuv, "CR2V") << "...and never changes the type code";
    EXPECT_EQ(texte(w, 1, Colonne::Four), "0") << "an empty FOUR box shows 0 once saved";

    // The calculation ran, the home window was refreshed and brought to the
    // front; the entry window stays open with its grid.
    EXPECT_GT(banc.etat.fabrication.NbOuvertures, 0);
    EXPECT_EQ(nav.journal, (std::vector<std::string>{"Menuaccueil", "afficher Accueil"}));
    EXPECT_EQ(nav.fenetre(Fenetre::CreerFiche), &w);
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "CR SPECIALE"}));
    // The sheet is now that file's: its name shows, and it counts as saved.
    EXPECT_FALSE(banc.etat.ficheChargee);
    EXPECT_EQ(banc.etat.fichierEnCours, "ESSAI.FIC");
    EXPECT_EQ(nav.document().cheminFichier(), chemin.string());
    // After a successful save the document no longer counts as modified.
    EXPECT_FALSE(nav.document().modifiee());
    EXPECT_EQ(w.findChild<QLabel*>("LbFichier")->text(), "FICHIER EN COURS : ESSAI.FIC");

    // The menu item does the same.
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{(app / "Fiches" / "COPIE.FIC").string(), "COPIE.FIC"}};
    w.findChild<QAction*>("Mnu_EnregistreDefaut")->trigger();
    EXPECT_TRUE(fs::exists(app / "Fiches" / "COPIE.FIC"));
}

TEST_F(FenetreSaisie, EnregistrementAnnuleGardeLaGrilleDansLaFiche)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF2V");
    saisirLigne(w, 1, "3", "2150", "1400");
    taper(w.findChild<QLineEdit*>("ClientsTxt"), "MARTIN");
    nav.journal.clear();
    // With no answer queued the dialog counts as cancelled, so nothing is written and there is no
    // navigation.
    cliquer(w, "Command4");  // no answer scripted: cancelled
    EXPECT_EQ(banc.dialogues.demandesEnregistrer.size(), 1u);
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_TRUE(nav.journal.empty());
    // A cancelled save still copies the grid into the sheet: quantity, width and header all
    // reached it.
    EXPECT_EQ(fiche().Lignes[1].Qu, 3);
    EXPECT_EQ(fiche().Lignes[1].Larg, 1400);
    EXPECT_EQ(fiche().Clients, "MARTIN");
    // Checks the first entry the directory iterator yields in Fiches: the demonstration file. No
    // new file came first.
    EXPECT_EQ(fs::directory_iterator(app / "Fiches")->path().filename(), "Demo01.fic");
}

TEST_F(FenetreSaisie, CaseIllisibleArreteLEnregistrementAvantLeDialogue)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    saisirLigne(w, 1, "1", "2150", "900");
    cliquer(w, "Cmd_PF1Vga");
    saisirLigne(w, 2, "1", "2150", "900");
    taper(w.findChild<QLineEdit*>("ClientsTxt"), "DURAND");

    // Each case puts one bad text in one box and names the message it must begin with.
    struct Cas {
        int ligne;
        Colonne colonne;
        const char* texte;
        const char* attendu;
    } cas[] = {
        {2, Colonne::Haut, "", "Ligne 2, colonne HAUTEUR"},
        {1, Colonne::Qu, "a", "Ligne 1, colonne QU"},
        {2, Colonne::LgTDB, "40000", "Ligne 2, colonne TB"},
        {1, Colonne::Larg, "9.5", "Ligne 1, colonne LARGEUR"},
        {1, Colonne::Qu, "0", "Ligne 1, colonne QU : « 0 » est en dehors des limites 1 à 32767."},
        {2, Colonne::LgEMB, "0", "Ligne 2, colonne EM : « 0 » est en dehors des limites 1 à 32767."},
    };
    for (const auto& c : cas) {
        // The box's current text is kept, so it can be put back before the next case.
        const QString avant = texte(w, c.ligne, c.colonne);
        taper(w.boite(c.ligne, c.colonne), c.texte);
        enregistrementRefuse(w, w.boite(c.ligne, c.colonne), c.attendu, app / "Fiches" / "X.FIC");
        // The customer name was typed, yet the sheet's stays empty. A failed read copies nothing,
        // not even the boxes that read.
        EXPECT_EQ(fiche().Clients, "") << "nothing reached the sheet";
        EXPECT_EQ(fiche().Lignes[1].Haut, 0);
        // Restoring the text lets the next case fail only because of its own box.
        taper(w.boite(c.ligne, c.colonne), avant);
    }
    // Once mended the save goes through.
    banc.dialogues.messages.clear();
    // `enregistrementRefuse` queued an answer the refused saves never used. This click takes it
    // and writes X.FIC.
    cliquer(w, "Command4");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_TRUE(fs::exists(app / "Fiches" / "X.FIC"));
}

// What is typed is what is stored. Every text a box takes comes back the
// same from the saved file and shows again in a grid built from it; every
// text the file could not give back is refused at the save and at the
// reorder, with its box named and given the focus, and nothing is written
// or moved. (A customer with double quotes used to make a file that never
// opened again; a quote followed by text came back cut.)
TEST_F(FenetreSaisie, CeQuiEstTapeEstCeQuiEstEnregistre)
{
    CreerFiche& w = ouvrir();
    // In the order the reorder would reverse.
    cliquer(w, "Cmd_CR2V");
    saisirLigne(w, 1, "2", "1250", "1200");
    cliquer(w, "Cmd_PF1Vdr");
    saisirLigne(w, 2, "1", "2150", "900");

    struct Boite {
        const char* nom;
        // Given a window rather than bound to one, so the same lookup also works in the window
        // reopened from the file.
        std::function<QLineEdit*(CreerFiche&)> trouver;
        const char* debutMessage;
        std::function<std::string(const Fiche&)> champ;
        // The date box is skipped on reopening, because a reopened window shows today's date.
        bool relueALOuverture;  // the date is today's in a window that opens
    };
    const Boite boites[] = {
        {"client", [](CreerFiche& f) { return f.findChild<QLineEdit*>("ClientsTxt"); },
         "Case NOM DU OU DES CLIENTS : ", [](const Fiche& f) { return f.Clients; }, true},
        {"date", [](CreerFiche& f) { return f.findChild<QLineEdit*>("DateTxt"); }, "Case DATE : ",
         [](const Fiche& f) { return f.DateFab; }, false},
        {"essence", [](CreerFiche& f) { return f.findChild<QLineEdit*>("BoisTxt"); },
         "Case ESSENCES DES BOIS UTILISES : ", [](const Fiche& f) { return f.Essence; }, true},
        {"désignation", [](CreerFiche& f) { return f.boite(2, Colonne::Desig); }, "Ligne 2, colonne DESIG : ",
         [](const Fiche& f) { return f.Lignes[2].Desig; }, true},
        {"remarque", [](CreerFiche& f) { return f.boite(2, Colonne::Rem); }, "Ligne 2, colonne REMARQUES : ",
         [](const Fiche& f) { return f.Lignes[2].Rem; }, true},
    };
    struct Texte {
        const char* quoi;
        // A null QString marks the case whose text is built from the box's own limit.
        QString texte;       // null: the longest text the box takes
        const char* refus;   // nullptr: accepted
    };
    const Texte textes[] = {
        {"guillemets", QString::fromUtf8("Noël & Zoé \"Le Gall\"; Brest, 29"), "le texte contient un guillemet (\")"},
        {"guillemet suivi de texte", "Bureau;\"X\"", "le texte contient un guillemet (\")"},
        {"virgule", QString::fromUtf8("Dupont, Léa"), nullptr},
        {"point-virgule", "Bureau;X", nullptr},
        {"retour à la ligne", "deux\nlignes", "le texte contient un retour à la ligne"},
        {"tabulation", "a\tb", nullptr},
        {"euro", QString::fromUtf8("20 €"), nullptr},
        {"e dans l'o", QString::fromUtf8("œuvre Œ"), nullptr},
        {"hors Windows-1252", QString::fromUtf8("Łódź"), "le texte contient le caractère « Ł »"},
        {"emoji", QString::fromUtf8("porte \xF0\x9F\x9A\xAA"), "le texte contient le caractère « \xF0\x9F\x9A\xAA »"},
        {"le plus long", QString(), nullptr},
    };
    // A counter that gives every case its own file, so a refusal's no-file check is never fooled
    // by a file left by an earlier case.
    int n = 0;
    for (const Boite& b : boites) {
        for (const Texte& t : textes) {
            SCOPED_TRACE(std::string(b.nom) + ", " + t.quoi);
            QLineEdit* boite = b.trouver(w);
            const QString avant = boite->text();
            // For the longest case the text is the character Œ repeated `maxLength` times, filling
            // the box exactly.
            const QString essai = t.texte.isNull() ? QString(boite->maxLength(), QChar(0x0152)) : t.texte;
            // `setText` bypasses the key events the ASCII path of `taper` would send.
            boite->setText(essai);  // as a paste puts it
            const QString tape = boite->text();
            // When the text fits within the limit the box must hold it unchanged. Longer texts are
            // only compared after the box cuts them.
            if (essai.size() <= boite->maxLength()) {
                EXPECT_EQ(tape, essai) << "the box holds it whole";
            }

            const fs::path chemin = app / "Fiches" / ("T" + std::to_string(++n) + ".FIC");
            if (t.refus) {
                // A refused text must stop the save with its box named and focused, then stop the
                // reorder with the same message.
                enregistrementRefuse(w, boite, std::string(b.debutMessage) + t.refus, chemin);

                banc.dialogues.messages.clear();
                cliquer(w, "Command5");
                ASSERT_EQ(banc.dialogues.messages.size(), 1u);
                EXPECT_EQ(banc.dialogues.messages[0].texte.rfind(std::string(b.debutMessage) + t.refus, 0), 0u);
                EXPECT_NE(banc.dialogues.messages[0].texte.find("Les lignes n'ont pas été reclassées."),
                          std::string::npos);
                const QString designation2 = boite == w.boite(2, Colonne::Desig) ? tape : QStringLiteral("PF-1V D");
                EXPECT_EQ(designations(w), (QStringList{"CR - 2V", designation2})) << "nothing moved";
            } else {
                banc.dialogues.messages.clear();
                // The name given to the dialog does not matter here; the file is written at
                // `chemin`.
                banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "T.FIC"}};
                cliquer(w, "Command4");
                ASSERT_TRUE(banc.dialogues.messages.empty()) << banc.dialogues.messages[0].texte;
                Fiche relue;
                ASSERT_TRUE(LitFiche(chemin, relue).ok());
                // The field read back from the file is compared with the text the box held, after
                // any cutting.
                EXPECT_EQ(QString::fromStdString(b.champ(relue)), tape);
                if (b.relueALOuverture) {
                    // Opened for modification in a new entry window.
                    BancFenetres autre{Operations::Essai};
                    autre.etat.dossierUtilisateur = app;
                    autre.etat.fiche = relue;
                    autre.etat.ficheChargee = true;
                    autre.essai->document().charger(relue, {}, {});
                    CreerFiche* rouverte = static_cast<CreerFiche*>(autre.essai->afficher(Fenetre::CreerFiche));
                    // The reopened window shows the same text, so the file round trip loses
                    // nothing the grid shows.
                    EXPECT_EQ(b.trouver(*rouverte)->text(), tape);
                }
            }
            // The box gets its earlier text back, so every case starts from the same two lines.
            boite->setText(avant);
        }
    }
}

TEST_F(FenetreSaisie, EchecDEcritureSignale)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    saisirLigne(w, 1, "1", "2150", "900");
    // The `absent` folder does not exist, so writing there fails.
    const fs::path chemin = app / "absent" / "X.FIC";
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "X.FIC"}};
    nav.journal.clear();
    cliquer(w, "Command4");
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].titre, "ERREUR ENREGISTREMENT FICHE !");
    EXPECT_EQ(banc.dialogues.messages[0].texte.rfind("La fiche n'a pas été enregistrée.", 0), 0u);
    // An empty journal shows that a failed write stops everything after it.
    EXPECT_TRUE(nav.journal.empty()) << "no calculation nor return home after a failed save";
    EXPECT_FALSE(fs::exists(chemin));
}

TEST_F(FenetreSaisie, EchecDuCalculSignaleApresLEnregistrement)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    saisirLigne(w, 1, "1", "2150", "900");
    // With the price parameter file removed, the save succeeds but the calculation that follows it
    // fails.
    fs::remove(cheminParamPrix(app));
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{(app / "Fiches" / "X.FIC").string(), "X.FIC"}};
    nav.journal.clear();
    cliquer(w, "Command4");
    // The file is written first, so the calculation failure does not undo the save.
    EXPECT_TRUE(fs::exists(app / "Fiches" / "X.FIC"));
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte,
              "Fichiers paramètres configuration non valide !\nPrixQVM.cfg : Impossible d'ouvrir le fichier « " +
                  cheminParamPrix(app).string() + " ».");
    EXPECT_EQ(banc.dialogues.messages[0].titre, "ERREUR CONFIGURATIONS FABRICATIONS OU PRIX !");
    // The navigation still happens after the failed calculation, in the same order as a successful
    // save.
    EXPECT_EQ(nav.journal, (std::vector<std::string>{"Menuaccueil", "afficher Accueil"}));
}

// --- Reordering ---

TEST_F(FenetreSaisie, ReclassementDesLignes)
{
    CreerFiche& w = ouvrir();
    struct Ligne {
        const char* bouton;
        const char* haut;
        const char* larg;
    } lignes[] = {{"Cmd_ChassisFixe", "1000", "1000"},
                  {"Cmd_CH1V_OBdr", "1000", "1000"},
                  {"Cmd_PF1Vdr", "2150", "800"},
                  {"Cmd_CR2V", "1250", "1200"}};
    for (int i = 0; i < 4; ++i) {
        cliquer(w, lignes[i].bouton);
        // Quantities 1 to 4 tag each line, so it can be followed after the reorder.
        saisirLigne(w, i + 1, QString::number(i + 1).toLatin1().constData(), lignes[i].haut, lignes[i].larg, "",
                    "");
    }
    taper(w.boite(2, Colonne::Rem), "grise");
    banc.dialogues.reponsesSaisie = {"4"};
    cliquer(w, "Command1");  // pending on line 4

    // The reorder reads the whole grid, sorts the lines and rebuilds every row.
    cliquer(w, "Command5");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_TRUE(banc.dialogues.demandesEnregistrer.empty()) << "asks nothing, saves nothing";
    // The pending line's "A MODIFIER" text moved with it from row 4 to row 2.
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "A MODIFIER", "CH1VOB D", "CH-FIXE"}));
    EXPECT_EQ(fiche().Lignes[1].TypeOuv, "PF1V");
    EXPECT_EQ(fiche().Lignes[2].TypeOuv, "CR2V");
    // Row 2 holds quantity 4, the CR2V line's, so the values travel with their line.
    EXPECT_EQ(texte(w, 2, Colonne::Qu), "4") << "every field moves with its line";
    EXPECT_EQ(texte(w, 3, Colonne::Rem), "grise");
    // The oscillo-battant line, now row 3, keeps its remark and its BA of 77.
    EXPECT_EQ(texte(w, 3, Colonne::LgBAT), "77");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(texte(w, i, Colonne::Num), QString::number(i));
        // Rebuilt rows show FOUR as 0 even where it was typed empty.
        EXPECT_EQ(texte(w, i, Colonne::Four), "0");
        EXPECT_EQ(fond(w.boite(i, Colonne::LgBAT)), jaune()) << "rebuilt rows lose the grey marking";
        EXPECT_FALSE(w.boite(i, Colonne::Desig)->isHidden());
    }
    // The pending modification applies to whatever line is now number 4.
    EXPECT_EQ(w.LigneAModifier(), 4);
    cliquer(w, "Cmd_CH1Vga");
    EXPECT_EQ(fiche().Lignes[4].TypeOuv, "CH1V");
    EXPECT_EQ(texte(w, 4, Colonne::Desig), "CH 1V G");
    // New rows are still placed one under the other.
    cliquer(w, "Cmd_PF2V");
    // Rows are 20 pixels apart at the bench's scale. The rows created after the rebuild keep that
    // pitch.
    EXPECT_EQ(w.boite(5, Colonne::Desig)->y() - w.boite(4, Colonne::Desig)->y(), 20);
}

TEST_F(FenetreSaisie, CaseIllisibleEmpecheLeReclassement)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_ChassisFixe");
    saisirLigne(w, 1, "1", "1000", "1000");
    cliquer(w, "Cmd_PF1Vdr");
    // "9x" is not a number, so the reorder must refuse before moving anything.
    saisirLigne(w, 2, "1", "2150", "9x");
    cliquer(w, "Command5");
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte.rfind("Ligne 2, colonne LARGEUR", 0), 0u);
    EXPECT_NE(banc.dialogues.messages[0].texte.find("Les lignes n'ont pas été reclassées."), std::string::npos);
    EXPECT_EQ(designations(w), (QStringList{"CH-FIXE", "PF-1V D"}));
    EXPECT_EQ(texte(w, 2, Colonne::Larg), "9x");
    EXPECT_EQ(fiche().Lignes[1].Haut, 0);
    // Focus goes to the box at fault, as on a refused save.
    EXPECT_EQ(w.focusWidget(), w.boite(2, Colonne::Larg));
}

TEST_F(FenetreSaisie, ReclassementDUneSeuleLigneOuDAucune)
{
    CreerFiche& w = ouvrir();
    // With no rows there is nothing to read and nothing to refuse, so no message appears.
    cliquer(w, "Command5");  // no line: nothing
    EXPECT_EQ(w.nbRangees(), 0);
    EXPECT_TRUE(banc.dialogues.messages.empty()) << "an empty grid has nothing to read";
    cliquer(w, "Cmd_CH1V_OBga");
    saisirLigne(w, 1, "1", "1000", "600");
    cliquer(w, "Command5");
    EXPECT_EQ(designations(w), QStringList{"CH1VOB G"});
    // Even a single line is rebuilt. Its TO, greyed as an oscillo-battant box, comes back yellow,
    // and FOUR shows 0.
    EXPECT_EQ(fond(w.boite(1, Colonne::LgTO)), jaune());
    EXPECT_EQ(texte(w, 1, Colonne::Four), "0");
}

// --- Unsaved changes, focus and keys ---

// Every change the grid can make marks the sheet as differing from its file
// (a save unmarks it: EnregistrementEcritCalculeEtRevientALAccueil).
TEST_F(FenetreSaisie, ChaqueChangementMarqueLaFicheModifiee)
{
    struct Cas {
        const char* nom;
        std::function<void(CreerFiche&)> action;
    };
    // Each case acts on a new window built from the freshly read demonstration sheet, so one
    // case's change cannot mark the next.
    const Cas cas[] = {
        {"frappe dans la grille", [](CreerFiche& w) { taper(w.boite(2, Colonne::Haut), "1999"); }},
        {"frappe dans l'en-tête", [](CreerFiche& w) { QTest::keyClicks(w.findChild<QLineEdit*>("ClientsTxt"), "X"); }},
        {"ligne ajoutée", [](CreerFiche& w) { cliquer(w, "Cmd_CR2V"); }},
        {"dernière ligne annulée", [](CreerFiche& w) { cliquer(w, "Command3"); }},
        {"ligne supprimée",
         [this](CreerFiche& w) {
             // These lambdas capture `this` to reach the bench's scripted answers; the others need
             // only the window.
             banc.dialogues.reponsesSaisie = {"1"};
             cliquer(w, "Command2");
         }},
        {"type changé",
         [this](CreerFiche& w) {
             banc.dialogues.reponsesSaisie = {"1"};
             cliquer(w, "Command1");
             cliquer(w, "Cmd_ChassisFixe");
         }},
        {"lignes reclassées", [](CreerFiche& w) { cliquer(w, "Command5"); }},
        {"essence choisie",
         [](CreerFiche& w) {
             auto* liste = w.findChild<QListWidget*>("ListBois");
             // `value(0)` gives null when no item matches, which would make the click fail visibly
             // rather than crash on an empty list.
             QListWidgetItem* chene = liste->findItems("CHENE", Qt::MatchExactly).value(0);
             liste->scrollToItem(chene);
             QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fiche lue;
        ASSERT_TRUE(LitFiche(cheminDemo(app), lue).ok());
        // Loaded with no file name, so the window opens on the sheet without naming a file.
        charger(lue);
        CreerFiche& w = ouvrir();
        EXPECT_FALSE(nav.document().modifiee()) << "a grid just built from the sheet has no change";
        c.action(w);
        EXPECT_TRUE(nav.document().modifiee());
        // Closing and flushing deletes the window, so the next case's `ouvrir` builds a new one.
        nav.fermer(Fenetre::CreerFiche);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FenetreSaisie, FocusSurLaQuantiteDeLaLigneAjoutee)
{
    CreerFiche& w = ouvrir();
    cliquer(w, "Cmd_PF1Vdr");
    // A new line gives the focus to its QU box, so the user can type the quantity straight away.
    EXPECT_EQ(w.focusWidget(), w.boite(1, Colonne::Qu));
    // Typing goes straight into the new line, and Tab goes on along it.
    QTest::keyClicks(w.focusWidget(), "2");
    // Tab goes from QU to HAUTEUR, the next box along the row.
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(w.focusWidget(), "2150");
    EXPECT_EQ(texte(w, 1, Colonne::Qu), "2");
    EXPECT_EQ(texte(w, 1, Colonne::Haut), "2150");
    // A row reused after a deletion too.
    cliquer(w, "Cmd_CR2V");
    // The line just added is cancelled, which hides row 2; the next click reuses it.
    cliquer(w, "Command3");
    cliquer(w, "Cmd_CH1V_OBdr");
    // The reused row gets the focus on its own QU, as a brand-new row would.
    EXPECT_EQ(w.focusWidget(), w.boite(2, Colonne::Qu));
}

TEST_F(FenetreSaisie, ReponseSansLigneQuandLaFicheEstVide)
{
    CreerFiche& w = ouvrir();
    banc.dialogues.reponsesSaisie = {"1", "1"};
    cliquer(w, "Command1");
    cliquer(w, "Command2");
    // Both commands answer with a message rather than silently, and the modification leaves no
    // pending line.
    ASSERT_EQ(banc.dialogues.messages.size(), 2u);
    EXPECT_EQ(banc.dialogues.messages[0].texte,
              "« 1 » ne désigne aucune ligne de la fiche : la fiche ne contient encore aucune ligne.");
    EXPECT_EQ(w.ModifEnCours(), 0);
}

// The keys act only in the active window, as for the user.
TEST_F(FenetreSaisie, CtrlSEnregistreEtCtrlQQuitte)
{
    CreerFiche& w = ouvrir();
    // Shortcuts only fire in the active window, so the test waits for activation before pressing
    // any key.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cliquer(w, "Cmd_PF1Vdr");
    saisirLigne(w, 1, "1", "2150", "900");
    const fs::path chemin = app / "Fiches" / "CLAVIER.FIC";
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "CLAVIER.FIC"}};
    // Ctrl+S is sent to whichever box has the focus; the window's shortcut still catches it.
    QTest::keyClick(w.focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(banc.dialogues.demandesEnregistrer.size(), 1u);
    EXPECT_TRUE(fs::exists(chemin));

    nav.journal.clear();
    QTest::keyClick(w.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    // "fin" is the navigation's end, recorded in place of quitting the test process.
    EXPECT_EQ(nav.journal, std::vector<std::string>{"fin"});
}

// --- Leaving ---

TEST_F(FenetreSaisie, SortirSansSauvegarder)
{
    CreerFiche& w = ouvrir();
    // A QPointer becomes null once the window is deleted, which the last check relies on.
    QPointer<CreerFiche> fenetre(&w);
    cliquer(w, "Cmd_PF1Vdr");
    nav.journal.clear();
    w.findChild<QAction*>("Mnu_sortir")->trigger();
    // The sheet is reset first, then the home window is shown, then the entry window is closed.
    EXPECT_EQ(nav.journal, (std::vector<std::string>{"Nouveau", "afficher Accueil", "fermer CreerFiche"}));
    EXPECT_EQ(fiche().NbLignes, 0);
    // The species field holds the value a reset leaves in the state.
    EXPECT_EQ(banc.etat.fiche.Essence, "PPPP");
    // The window is closed by deferred deletion, so the deletes are flushed before checking the
    // pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
}

// A window created while the sheet being typed holds lines shows them, so
// that a new line never lands on a row that already exists.
TEST_F(FenetreSaisie, OuvertureAvecDesLignesNonChargeesLesMontre)
{
    // A sheet with two lines placed in the document only: `ficheChargee` stays false.
    Fiche f;
    f.NbLignes = 2;
    f.Lignes[1] = LigneFiche{"PF-1V D", "PF1V", 1, 2150, 900, 0, "", 58, 58, 58, 58, 58, 40};
    f.Lignes[2] = LigneFiche{"CR - 2V", "CR2V", 1, 1250, 1200, 0, "", 58, 58, 58, 58, 58, 40};
    nav.document().charger(f, {}, {});
    CreerFiche& w = ouvrir();
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "CR - 2V"}));
    cliquer(w, "Cmd_ChassisFixe");
    EXPECT_EQ(designations(w), (QStringList{"PF-1V D", "CR - 2V", "CH-FIXE"}));
    EXPECT_EQ(fiche().Lignes[3].TypeOuv, "FIXE");
}

// --- The entry window among the others, with the application's navigation ---

class SaisieDansLApplication : public FenetreSaisie {
protected:
    // This state and these dialogs belong to the application built below, not to the bench the
    // base fixture still holds.
    Etat etat;
    DialoguesScriptes dialogues;
    std::unique_ptr<Application> application;

    void SetUp() override
    {
        // The base SetUp runs first, so the parameter widths are written before the application
        // reads them.
        FenetreSaisie::SetUp();
        etat.dossierUtilisateur = app;
        application = std::make_unique<Application>(etat, dialogues, MetriquesEcran{}, ',');
        // An empty end action, so ending the application runs nothing further in the test process.
        application->setActionFin([] {});
        application->afficher(Fenetre::Accueil);
    }
    // The application goes first, and the flush then deletes its windows before the state and
    // dialogs they refer to are destroyed.
    void TearDown() override
    {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Triggers an action on a window found by its kind, then flushes deferred deletes so windows
    // the action closed are gone before the test looks.
    void declencher(Fenetre f, const char* action)
    {
        QWidget* w = application->fenetre(f);
        ASSERT_NE(w, nullptr);
        auto* a = w->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // `qobject_cast` yields null when no entry window is open, which the tests use to check
    // closing.
    CreerFiche* saisie() const { return qobject_cast<CreerFiche*>(application->fenetre(Fenetre::CreerFiche)); }
    // Queues the demonstration file as the next answer of the open dialog.
    void choisirDemo() { dialogues.reponsesOuvrir = {Dialogues::FichierChoisi{cheminDemo(app).string(), "Demo01.fic"}}; }
};

TEST_F(SaisieDansLApplication, CreationPuisEnregistrementRevientALAccueilSansFermer)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    CreerFiche* w = saisie();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "creerfiche");
    EXPECT_EQ(w->nbRangees(), 0);
    cliquer(*w, "Cmd_PF2V");
    saisirLigne(*w, 1, "2", "2150", "1400");
    dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{(app / "Fiches" / "A.FIC").string(), "A.FIC"}};
    cliquer(*w, "Command4");
    ASSERT_TRUE(dialogues.messages.empty()) << dialogues.messages[0].texte;
    // The same pointer before and after: the save brought the home window forward without closing
    // or rebuilding the entry window.
    EXPECT_EQ(saisie(), w) << "the entry window stays open behind the home window";
    // The summary took the calculation's counts.
    auto* nbouv = application->fenetre(Fenetre::Accueil)->findChild<QLabel*>("LbNbouv");
    ASSERT_NE(nbouv, nullptr);
    EXPECT_EQ(nbouv->text(), QString::number(etat.fabrication.NbOuvertures));
    // The count must not be 0, so the label shows a real calculation result rather than its
    // initial text.
    EXPECT_NE(nbouv->text(), "0");
    // ...and names the file just written, as the entry window does.
    EXPECT_EQ(application->fenetre(Fenetre::Accueil)->findChild<QLabel*>("LbFichier")->text(), "A.FIC");
    EXPECT_EQ(w->findChild<QLabel*>("LbFichier")->text(), "FICHIER EN COURS : A.FIC");
    // Created again from the home window: the same grid, not rebuilt.
    declencher(Fenetre::Accueil, "Mnu_entrer");
    EXPECT_EQ(saisie(), w);
    EXPECT_EQ(designations(*w), QStringList{"PF - 2V"});
}

// Every command that reads the sheet reads the sheet as typed, saved or
// not: the four sheets, the cutting plan, and the CSV and the printing of a
// sheet window opened before the last change.
TEST_F(SaisieDansLApplication, ChaqueCommandeLitLaFicheTapee)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    CreerFiche* w = saisie();
    ASSERT_NE(w, nullptr);
    cliquer(*w, "Cmd_PF3VouvD");
    saisirLigne(*w, 1, "1", "2150", "2400");
    taper(w->findChild<QLineEdit*>("ClientsTxt"), "MARTIN");
    // The home window is brought forward without saving, so every command below works from an
    // unsaved sheet.
    application->afficher(Fenetre::Accueil);

    // A sheet window open, then the height typed again: its output follows.
    const auto apresUnChangement = [&](Fenetre f, const char* action, auto preparer) {
        // Captured by value along with `this`, so the returned closure stays usable after the
        // enclosing lambda returns.
        return [=, this] {
            declencher(Fenetre::Accueil, "Mnu_TAB1fabrication");
            ASSERT_NE(application->fenetre(f), nullptr);
            taper(saisie()->boite(1, Colonne::Haut), "2100");
            preparer();
            declencher(f, action);
        };
    };
    const fs::path csv = app / "Fiches" / "fabrication.csv";
    struct Cas {
        const char* nom;
        std::function<void()> commande;
        // For Impression the window is left as `Accueil`, which skips the open-window check.
        Fenetre fenetre;  // the window the command leaves open, or Accueil
        // The height the shared sheet must hold afterwards. It is 2100 only for the commands run
        // after the change.
        int hauteur;
    };
    const std::vector<Cas> cas = {
        {"Fiche de fabrication", [&] { declencher(Fenetre::Accueil, "Mnu_TAB1fabrication"); }, Fenetre::Fabrication,
         2150},
        {"Fiche de débit", [&] { declencher(Fenetre::Accueil, "Mnu_TAB2debit"); }, Fenetre::Debit, 2150},
        {"Fiche quincaillerie", [&] { declencher(Fenetre::Accueil, "Mnu_TAB3quincail"); }, Fenetre::Quincaillerie,
         2150},
        {"Fiche des coûts", [&] { declencher(Fenetre::Accueil, "mnu_TAB4prix"); }, Fenetre::Prix, 2150},
        {"Plan de coupe", [&] { declencher(Fenetre::Accueil, "Mnu_TAB5PlanCoupe"); }, Fenetre::PlanCoupe, 2150},
        {"CSV", apresUnChangement(Fenetre::Fabrication, "Mnu_ExporterCsv", [&] {
             dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{csv.string(), csv.filename().string()}};
         }), Fenetre::Fabrication, 2100},
        {"Impression", apresUnChangement(Fenetre::Fabrication, "Mnu_ImprimeT1T2", [&] {
             dialogues.reponsesImprimer = {true};
         }), Fenetre::Accueil, 2100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dialogues.messages.clear();
        c.commande();
        EXPECT_TRUE(dialogues.messages.empty()) << dialogues.messages.front().texte;
        // The sheet window each command opens must exist after it.
        if (c.fenetre != Fenetre::Accueil) EXPECT_NE(application->fenetre(c.fenetre), nullptr);
        EXPECT_EQ(etat.fiche.NbLignes, 1);
        EXPECT_EQ(etat.fiche.Lignes[1].Qu, 1);
        EXPECT_EQ(etat.fiche.Lignes[1].Haut, c.hauteur);
        EXPECT_EQ(etat.fiche.Lignes[1].Larg, 2400);
        EXPECT_EQ(etat.fiche.Lignes[1].TypeOuv, "PF3V");
        EXPECT_EQ(etat.fiche.Clients, "MARTIN");
        // None of the commands saved: the document still counts as modified.
        EXPECT_TRUE(application->document().modifiee()) << "nothing was saved";
        // All sheet windows are closed after each case, so the next case opens its own.
        for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix,
                          Fenetre::PlanCoupe})
            application->fermer(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The height is put back to 2150 so the next case starts from the same typed line.
        taper(saisie()->boite(1, Colonne::Haut), "2150");
    }
    ASSERT_TRUE(fs::exists(csv));
    // The printing case answered yes to the print dialog, so at least one print job was recorded.
    EXPECT_FALSE(dialogues.impressions.empty());
}

// A text of the grid that cannot be read stops a sheet command with the
// save's message, naming the line and the box; nothing opens.
TEST_F(SaisieDansLApplication, UnTexteIllisibleArreteLaCommandeAvecLeMessageDeLEnregistrement)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    CreerFiche* w = saisie();
    cliquer(*w, "Cmd_PF2V");
    // "12a" in HAUTEUR makes the grid unreadable for every command that needs the sheet.
    saisirLigne(*w, 1, "1", "12a", "900");
    application->afficher(Fenetre::Accueil);
    declencher(Fenetre::Accueil, "Mnu_TAB2debit");
    ASSERT_EQ(dialogues.messages.size(), 1u);
    // The message ends by saying the sheet was not calculated rather than not saved.
    EXPECT_EQ(dialogues.messages[0].texte,
              "Ligne 1, colonne HAUTEUR : « 12a » n'est pas un nombre.\n\nLa fiche n'a pas été calculée.");
    EXPECT_EQ(dialogues.messages[0].titre, "DONNEE NON VALIDE !");
    // No debit window was opened for an unreadable grid.
    EXPECT_EQ(application->fenetre(Fenetre::Debit), nullptr);
    EXPECT_EQ(w->focusWidget(), w->boite(1, Colonne::Haut)) << "the box at fault gets the focus";
    // The save says the same.
    dialogues.messages.clear();
    cliquer(*w, "Command4");
    ASSERT_EQ(dialogues.messages.size(), 1u);
    // The save's message begins with the same sentence; only its ending differs.
    EXPECT_EQ(dialogues.messages[0].texte.rfind("Ligne 1, colonne HAUTEUR : « 12a » n'est pas un nombre.", 0), 0u);
}

// A customer's name typed with the keyboard goes back with Édition ›
// Annuler, and the sheet is then as it was.
TEST_F(SaisieDansLApplication, UnNomDeClientTapeSAnnule)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    CreerFiche* w = saisie();
    auto* clients = w->findChild<QLineEdit*>("ClientsTxt");
    // Accessible names are given to the three header boxes.
    EXPECT_EQ(clients->accessibleName(), "Client");
    EXPECT_EQ(w->findChild<QLineEdit*>("DateTxt")->accessibleName(), "Date");
    EXPECT_EQ(w->findChild<QLineEdit*>("BoisTxt")->accessibleName(), "Essence");
    // Filling in today's date at opening does not mark the document as changed.
    EXPECT_FALSE(application->document().modifiee()) << "today's date is no change";
    // The box takes the focus so that the typing goes through it, as for a user.
    clients->setFocus();
    QTest::keyClicks(clients, "DUPONT");
    EXPECT_TRUE(application->document().modifiee());
    EXPECT_TRUE(w->findChild<QAction*>("Mnu_Annuler")->isEnabled());
    declencher(Fenetre::CreerFiche, "Mnu_Annuler");
    EXPECT_EQ(clients->text(), "");
    // Undo restores the document's header too, not only the box text.
    EXPECT_EQ(application->document().entete().clients, "");
    // Back to the original state, the document is unmarked again.
    EXPECT_FALSE(application->document().modifiee());
    declencher(Fenetre::CreerFiche, "Mnu_Retablir");
    EXPECT_EQ(clients->text(), "DUPONT");
}

// The save dialog proposes the sheet's own file in its folder; a new sheet
// and the demonstration sheet start in Fiches/, with no name or the
// demonstration's.
TEST_F(SaisieDansLApplication, LaSauvegardeProposeLeNomDeLaFiche)
{
    const std::string fiches = repertoireFiches(app).string();
    declencher(Fenetre::Accueil, "Mnu_entrer");
    CreerFiche* w = saisie();
    cliquer(*w, "Cmd_PF2V");
    saisirLigne(*w, 1, "1", "2150", "1400");
    const fs::path chantier = app / "Fiches" / "Chantier.FIC";
    dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chantier.string(), "Chantier.FIC"}};
    cliquer(*w, "Command4");
    ASSERT_EQ(dialogues.demandesEnregistrer.size(), 1u);
    EXPECT_EQ(dialogues.demandesEnregistrer[0].repertoire, fiches);
    // A new sheet starts in Fiches with no name proposed.
    EXPECT_EQ(dialogues.demandesEnregistrer[0].nomInitial, "");

    // The second save proposes the sheet's own file in its folder and skips the replacement
    // question.
    dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chantier.string(), "Chantier.FIC"}};
    cliquer(*w, "Command4");
    ASSERT_EQ(dialogues.demandesEnregistrer.size(), 2u);
    EXPECT_EQ(dialogues.demandesEnregistrer[1].repertoire, chantier.parent_path().string());
    EXPECT_EQ(dialogues.demandesEnregistrer[1].nomInitial, "Chantier.FIC");
    EXPECT_TRUE(dialogues.demandesEnregistrer[1].initialSansQuestion) << "its own file: no replacement question";
    ASSERT_TRUE(dialogues.messages.empty()) << dialogues.messages[0].texte;

    // The demonstration sheet, whose folder is not the user's.
    declencher(Fenetre::CreerFiche, "Mnu_sortir");
    // The demonstration is opened from the data folder, which is not the user's, so the save must
    // still start in Fiches.
    etat.dossierDefauts = CADRAXIS_DATA_DIR;
    etat.ouvrirDemo = true;
    declencher(Fenetre::Accueil, "Mnu_ouvrir");
    ASSERT_TRUE(dialogues.messages.empty()) << dialogues.messages[0].texte;
    declencher(Fenetre::Accueil, "Mnu_entrer");
    // `std::nullopt` answers the dialog as cancelled.
    dialogues.reponsesEnregistrer = {std::nullopt};
    cliquer(*saisie(), "Command4");
    ASSERT_EQ(dialogues.demandesEnregistrer.size(), 3u);
    EXPECT_EQ(dialogues.demandesEnregistrer[2].repertoire, fiches);
    EXPECT_EQ(dialogues.demandesEnregistrer[2].nomInitial, "Demo01.fic");
    // The demonstration's name is proposed, but replacing it asks first.
    EXPECT_FALSE(dialogues.demandesEnregistrer[2].initialSansQuestion);
}

// An open whose file reads but whose calculation fails: the summary names
// that file, with its customer, species and date, and counts 0.
TEST_F(SaisieDansLApplication, UnCalculQuiEchoueLaisseLeResumeSurLeFichierOuvert)
{
    const essai::FicheImpossible* petite = nullptr;
    // The named entry is picked out of the list of sheets known to fail. It stays null if no entry
    // has that name, which the assertion catches.
    for (const auto& c : essai::fichesImpossibles())
        if (std::string(c.nom) == "CR3V trop petite") petite = &c;
    ASSERT_NE(petite, nullptr);
    Fiche f = essai::ficheImpossible(*petite);
    f.Clients = "DURAND";
    f.Essence = "SIPO";
    f.DateFab = "03/04/2026";
    const fs::path chemin = app / "Fiches" / "PETITE.FIC";
    // The impossible sheet is written with its header, so the open reads it before the calculation
    // fails.
    ASSERT_TRUE(EcritFiche(chemin, f));
    dialogues.reponsesOuvrir = {Dialogues::FichierChoisi{chemin.string(), "PETITE.FIC"}};
    declencher(Fenetre::Accueil, "Mnu_ouvrir");
    ASSERT_EQ(dialogues.messages.size(), 1u);
    // The failed calculation opens no fabrication sheet.
    EXPECT_EQ(application->fenetre(Fenetre::Fabrication), nullptr);
    QWidget* accueil = application->fenetre(Fenetre::Accueil);
    const std::pair<const char*, const char*> attendus[] = {{"LbFichier", "PETITE.FIC"}, {"LbClients", "DURAND"},
                                                            {"LbEssence", "SIPO"},      {"LbDatefab", "03/04/2026"},
                                                            {"LbNbouv", "0"},           {"LbNbvant", "0"}};
    // The summary names the opened file with its header fields and shows 0 for both counts.
    for (const auto& [nom, texte] : attendus) EXPECT_EQ(accueil->findChild<QLabel*>(nom)->text(), texte) << nom;
}

TEST_F(SaisieDansLApplication, ModificationDUneFicheMontreSesLignes)
{
    choisirDemo();
    // The modification command opens the chosen file and shows it in the entry window.
    declencher(Fenetre::Accueil, "Mnu_Modiffiche");
    CreerFiche* w = saisie();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(etat.fiche.NbLignes, 0);
    EXPECT_EQ(w->nbRangees(), etat.fiche.NbLignes);
    EXPECT_EQ(w->findChild<QLabel*>("LbFichier")->text(), "FICHIER EN COURS : Demo01.fic");
}

// Reset, open and modification replace the sheet: the grid of the previous
// one is never shown again.
TEST_F(SaisieDansLApplication, GrilleJamaisDecaleeDeLaFiche)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    ASSERT_NE(saisie(), nullptr);
    cliquer(*saisie(), "Cmd_PF2V");
    // "Non" to the save question drops the line typed in the entry window.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};  // the typed line is dropped
    declencher(Fenetre::Accueil, "Mnu_Nouveau");
    // The reset closes the entry window, so the next "enter" builds an empty one.
    EXPECT_EQ(saisie(), nullptr) << "closed by the reset";
    declencher(Fenetre::Accueil, "Mnu_entrer");
    ASSERT_NE(saisie(), nullptr);
    EXPECT_EQ(saisie()->nbRangees(), 0);

    // Open a sheet while the entry window holds typed lines.
    cliquer(*saisie(), "Cmd_CR2V");
    choisirDemo();
    // The open also asks about the typed CR2V line, and "Non" lets the demonstration replace it.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    declencher(Fenetre::Accueil, "Mnu_ouvrir");
    EXPECT_EQ(saisie(), nullptr) << "closed by the open";
    declencher(Fenetre::Accueil, "Mnu_entrer");
    ASSERT_NE(saisie(), nullptr);
    EXPECT_EQ(saisie()->nbRangees(), etat.fiche.NbLignes) << "the sheet just opened";

    // The fabrication sheet's "&Modification" shows the entry window and closes itself.
    application->afficher(Fenetre::Fabrication);
    declencher(Fenetre::Fabrication, "Mnu_Modification");
    EXPECT_EQ(application->fenetre(Fenetre::Fabrication), nullptr);
    ASSERT_NE(saisie(), nullptr);
    EXPECT_EQ(saisie()->nbRangees(), etat.fiche.NbLignes);
}

// Closing from the title bar asks about the typed lines first, then acts
// as "&Sortir sans sauvegarder la fiche": no sheet is left counting lines
// the grid never copied.
TEST_F(SaisieDansLApplication, FermetureParLaBarreDeTitre)
{
    using R = Dialogues::Reponse;
    struct Cas {
        const char* nom;
        R reponse;
        bool fichierChoisi;  // the save dialog answers with a file
        bool fermee;
        bool ecrit;
    };
    // Annuler keeps the window. Non closes it without writing. Oui with a file chosen writes and
    // closes. Oui with the dialog cancelled keeps everything.
    const Cas cas[] = {
        {"Annuler", R::Annuler, false, false, false},
        {"Non", R::Non, false, true, false},
        {"Oui", R::Oui, true, true, true},
        {"Oui puis dialogue annulé", R::Oui, false, false, false},
    };
    const fs::path chemin = app / "Fiches" / "FERMEE.FIC";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        declencher(Fenetre::Accueil, "Mnu_entrer");
        CreerFiche* w = saisie();
        ASSERT_NE(w, nullptr);
        cliquer(*w, "Cmd_PF1Vdr");
        saisirLigne(*w, 1, "1", "2150", "900");
        // One typed line in the document before closing.
        ASSERT_EQ(application->document().nombre(), 1);
        dialogues.questions.clear();
        dialogues.demandesEnregistrer.clear();
        dialogues.reponsesQuestion = {c.reponse};
        // Without a queued file the save dialog counts as cancelled.
        if (c.fichierChoisi) dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "FERMEE.FIC"}};

        QPointer<CreerFiche> fenetre(w);
        ASSERT_NE(w->windowHandle(), nullptr);
        // Closing through the window handle goes the way a click on the title bar would.
        w->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(dialogues.questions.size(), 1u);
        EXPECT_EQ(dialogues.questions[0].texte, "La fiche a été modifiée. Voulez-vous l'enregistrer ?");
        // The sheet has no file yet, so "Oui" opens the save dialog.
        EXPECT_EQ(dialogues.demandesEnregistrer.size(), c.reponse == R::Oui ? 1u : 0u) << "no file yet: the dialog";
        EXPECT_EQ(fenetre.isNull(), c.fermee);
        EXPECT_EQ(fs::exists(chemin), c.ecrit);
        if (c.ecrit) {
            Fiche relue;
            ASSERT_TRUE(LitFiche(chemin, relue).ok());
            EXPECT_EQ(relue.Lignes[1].Haut, 2150);
            // The written file is removed, so a later case's `fs::exists` only sees its own file.
            fs::remove(chemin);
        }
        if (c.fermee) {
            EXPECT_EQ(saisie(), nullptr);
            // A closed window leaves the sheet reset: no lines in the state or in the document,
            // and the reset's species value.
            EXPECT_EQ(etat.fiche.NbLignes, 0);
            EXPECT_EQ(application->document().nombre(), 0);
            EXPECT_EQ(etat.fiche.Essence, "PPPP");
            EXPECT_NE(application->fenetre(Fenetre::Accueil), nullptr);
        } else {
            // Left exactly as it was.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(application->document().nombre(), 1);
            EXPECT_EQ(texte(*w, 1, Colonne::Haut), "2150");
            EXPECT_TRUE(application->document().modifiee());
            // A kept window is left through the menu, so the next case starts from a new one.
            declencher(Fenetre::CreerFiche, "Mnu_sortir");
        }
    }
    // Nothing changed: closed without a question.
    dialogues.questions.clear();
    choisirDemo();
    // A sheet just opened for modification has nothing changed, so closing it asks nothing.
    declencher(Fenetre::Accueil, "Mnu_Modiffiche");
    ASSERT_NE(saisie(), nullptr);
    saisie()->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogues.questions.empty());
    EXPECT_EQ(saisie(), nullptr);
}

// Opening another sheet asks first; "Annuler" leaves everything as it was,
// before any dialog.
TEST_F(SaisieDansLApplication, OuvrirUneAutreFicheDemandeDAbord)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    cliquer(*saisie(), "Cmd_CR2V");
    saisirLigne(*saisie(), 1, "1", "1250", "1200");
    // Each of the three commands that replace the sheet asks first, and Annuler keeps the typed
    // line before any open dialog appears.
    for (const char* commande : {"Mnu_ouvrir", "Mnu_ouvreDemo", "Mnu_Modiffiche"}) {
        SCOPED_TRACE(commande);
        dialogues.reponsesQuestion = {Dialogues::Reponse::Annuler};
        declencher(Fenetre::Accueil, commande);
        EXPECT_TRUE(dialogues.demandesOuvrir.empty());
        ASSERT_NE(saisie(), nullptr);
        EXPECT_EQ(texte(*saisie(), 1, Colonne::Haut), "1250");
        // Annuler on the demonstration command leaves its flag unset.
        EXPECT_FALSE(etat.ouvrirDemo);
        EXPECT_EQ(application->fenetre(Fenetre::Fabrication), nullptr);
    }
    EXPECT_EQ(dialogues.questions.size(), 3u);

    // "Non", then the open dialog cancelled: still nothing lost.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    // "Non" lets the open dialog appear, but with no answer queued it is cancelled and the typed
    // line stays.
    declencher(Fenetre::Accueil, "Mnu_ouvrir");
    EXPECT_EQ(dialogues.demandesOuvrir.size(), 1u);
    EXPECT_TRUE(dialogues.messages.empty()) << "a cancelled dialog says nothing";
    ASSERT_NE(saisie(), nullptr);
    EXPECT_EQ(texte(*saisie(), 1, Colonne::Haut), "1250");

    // "Non", then a sheet chosen: the typed one is dropped for it.
    choisirDemo();
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    declencher(Fenetre::Accueil, "Mnu_Modiffiche");
    ASSERT_NE(saisie(), nullptr);
    EXPECT_EQ(etat.fichierEnCours, "Demo01.fic");
    EXPECT_EQ(saisie()->nbRangees(), etat.fiche.NbLignes);
    // The sheet chosen replaces the typed one, and the document starts unmodified.
    EXPECT_FALSE(application->document().modifiee());
}

// "Oui" saves a sheet that has a file into that file, without a dialog;
// Ctrl+Q in the entry window goes through the same question.
TEST_F(SaisieDansLApplication, OuiEnregistreDansLeFichierDeLaFiche)
{
    const fs::path copie = app / "Fiches" / "COPIE.FIC";
    // A copy is opened, so saving over it leaves the demonstration file intact.
    fs::copy_file(cheminDemo(app), copie);
    dialogues.reponsesOuvrir = {Dialogues::FichierChoisi{copie.string(), "COPIE.FIC"}};
    declencher(Fenetre::Accueil, "Mnu_Modiffiche");
    CreerFiche* w = saisie();
    ASSERT_NE(w, nullptr);
    taper(w->boite(2, Colonne::Haut), "1999");

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Annuler to the quit question leaves the application running and the window in place.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Annuler};
    QTest::keyClick(w->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(dialogues.questions.size(), 1u);
    EXPECT_FALSE(application->termine());
    ASSERT_EQ(saisie(), w);

    dialogues.reponsesQuestion = {Dialogues::Reponse::Oui};
    QTest::keyClick(w->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogues.questions.size(), 2u);
    // "Oui" on a sheet with a file writes to that file without the save dialog.
    EXPECT_TRUE(dialogues.demandesEnregistrer.empty());
    EXPECT_TRUE(application->termine());
    Fiche relue;
    ASSERT_TRUE(LitFiche(copie, relue).ok());
    EXPECT_EQ(relue.Lignes[2].Haut, 1999);
}

TEST_F(SaisieDansLApplication, SortirSansSauvegarder)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    cliquer(*saisie(), "Cmd_PF1Vdr");
    declencher(Fenetre::CreerFiche, "Mnu_sortir");
    // The menu command counts as the answer Non, so no question is asked.
    EXPECT_TRUE(dialogues.questions.empty()) << "the command is itself the answer Non";
    EXPECT_EQ(saisie(), nullptr);
    EXPECT_EQ(etat.fiche.NbLignes, 0);
    auto* lbFichier = application->fenetre(Fenetre::Accueil)->findChild<QLabel*>("LbFichier");
    ASSERT_NE(lbFichier, nullptr);
    // The home window's file label shows its no-file text after the sheet is dropped.
    EXPECT_EQ(lbFichier->text(), " AUCUN");
}

// --- Undo and redo ---

// What the grid shows: each visible row's texts and the colour of its BA
// box, the hidden rows, and the sheet's type codes.
struct Grille {
    std::vector<QStringList> rangees;
    std::vector<QColor> ba;
    std::vector<std::string> types;
    // The defaulted comparison compares the three vectors member by member, row texts first.
    bool operator==(const Grille&) const = default;
};
// GoogleTest finds this printer by argument-dependent lookup, because it lives in the same
// namespace as `Grille`, and uses it to show both grids when an `EXPECT_EQ` fails.
void PrintTo(const Grille& g, std::ostream* os)
{
    for (const auto& r : g.rangees) *os << r.join('|').toStdString() << "\n";
    for (const auto& t : g.types) *os << t << " ";
}

class HistoriqueSaisie : public FenetreSaisie {
protected:
    // Captures every visible row's column texts and its BA colour, then the type code of each line
    // of the sheet read now.
    Grille grille(CreerFiche& w)
    {
        Grille g;
        for (int i = 1; i <= w.nbRangees(); ++i) {
            if (w.boite(i, Colonne::Desig)->isHidden()) continue;
            QStringList t;
            // Columns are walked by index from 0 to `NbColonnes`, so every box of a row is
            // included.
            for (std::size_t c = 0; c < NbColonnes; ++c) t << w.boite(i, static_cast<Colonne>(c))->text();
            g.rangees.push_back(t);
            g.ba.push_back(fond(w.boite(i, Colonne::LgBAT)));
        }
        // Each `fiche()` call rereads the grid; the count and the codes come from the same
        // reading.
        for (int i = 1; i <= fiche().NbLignes; ++i) g.types.push_back(fiche().Lignes[static_cast<std::size_t>(i)].TypeOuv);
        return g;
    }
    // Asserts the action is enabled before triggering it, because triggering a disabled action
    // does nothing and a test expecting an undo would otherwise pass or fail for the wrong reason.
    static void declencher(CreerFiche& w, const char* action)
    {
        auto* a = w.findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
    // Types into a box and leaves it (Return ends the editing as leaving
    // the box does).
    static void taperEtQuitter(QLineEdit* b, const QString& t)
    {
        taper(b, t);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // Three lines typed in, the second an oscillo-battant one (grey).
    CreerFiche& troisLignes()
    {
        CreerFiche& w = ouvrir();
        // In the reverse of the category order, so that classing moves them.
        const char* boutons[] = {"Cmd_ChassisFixe", "Cmd_CH1V_OBdr", "Cmd_PF1Vdr"};
        const char* hauteurs[] = {"900", "1250", "2150"};
        for (int i = 0; i < 3; ++i) {
            cliquer(w, boutons[i]);
            // Each pair gives a column and its text. Only HAUTEUR differs per line: 900, 1250,
            // 2150.
            for (auto [c, t] : {std::pair{Colonne::Qu, "1"}, {Colonne::Haut, hauteurs[i]}, {Colonne::Larg, "800"}})
                taperEtQuitter(w.boite(i + 1, c), t);
        }
        return w;
    }
};

TEST_F(HistoriqueSaisie, MenuEditionEtSesRaccourcis)
{
    CreerFiche& w = ouvrir();
    auto* annuler = w.findChild<QAction*>("Mnu_Annuler");
    auto* retablir = w.findChild<QAction*>("Mnu_Retablir");
    ASSERT_NE(annuler, nullptr);
    ASSERT_NE(retablir, nullptr);
    auto* menu = w.findChild<QMenu*>("Mnu_Edition");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf8("&Édition"));
    // The Edition menu holds exactly undo then redo, in that order.
    EXPECT_EQ(menu->actions(), (QList<QAction*>{annuler, retablir}));
    EXPECT_EQ(annuler->text(), "&Annuler");
    EXPECT_EQ(retablir->text(), QString::fromUtf8("&Rétablir"));
    EXPECT_EQ(annuler->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    EXPECT_EQ(retablir->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    // A new window starts with an empty history.
    EXPECT_FALSE(annuler->isEnabled()) << "nothing done yet";
    EXPECT_FALSE(retablir->isEnabled());
    cliquer(w, "Cmd_PF2V");
    EXPECT_TRUE(annuler->isEnabled());
    annuler->trigger();
    // After the one step is undone, only redo is available.
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_TRUE(retablir->isEnabled());
}

TEST_F(HistoriqueSaisie, ChaqueCommandeSAnnuleEtSeRetablit)
{
    struct Cas {
        const char* nom;
        std::function<void(CreerFiche&)> action;
    };
    const Cas cas[] = {
        {"ligne ajoutée", [](CreerFiche& w) { cliquer(w, "Cmd_CR2V"); }},
        {"type changé, une étape une fois le type choisi",
         [this](CreerFiche& w) {
             banc.dialogues.reponsesSaisie = {"3"};
             cliquer(w, "Command1");
             cliquer(w, "Cmd_CH1V_OBga");
         }},
        {"ligne grise supprimée",
         [this](CreerFiche& w) {
             banc.dialogues.reponsesSaisie = {"2"};
             cliquer(w, "Command2");
         }},
        {"dernière ligne annulée", [](CreerFiche& w) { cliquer(w, "Command3"); }},
        {"lignes reclassées", [](CreerFiche& w) { cliquer(w, "Command5"); }},
        {"valeurs tapées puis case quittée",
         [](CreerFiche& w) {
             // REMARQUES is typed without leaving, and FOUR with Return, yet one undo restores the
             // grid before both.
             taper(w.boite(1, Colonne::Rem), QString::fromUtf8("côté rue"));
             taperEtQuitter(w.boite(1, Colonne::Four), "2");
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CreerFiche& w = troisLignes();
        // A snapshot before the action and one after it. The action must change something, or the
        // undo checks would be empty.
        const Grille avant = grille(w);
        c.action(w);
        const Grille apres = grille(w);
        ASSERT_NE(apres, avant);
        declencher(w, "Mnu_Annuler");
        EXPECT_EQ(grille(w), avant);
        declencher(w, "Mnu_Retablir");
        EXPECT_EQ(grille(w), apres);
        // Undo, redo, then undo again, so the history can be walked both ways more than once.
        declencher(w, "Mnu_Annuler");
        EXPECT_EQ(grille(w), avant);
        // The lines restored are those the sheet is saved from.
        const Statut lue = w.lireGrille();
        ASSERT_TRUE(lue) << lue.erreur().message;
        EXPECT_EQ(fiche().Lignes[2].Haut, 1250);
        nav.fermer(Fenetre::CreerFiche);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The shared sheet and the document are emptied, so the next case's `troisLignes` starts
        // from nothing.
        banc.etat.fiche = Fiche{};
        nav.document().reinitialiser();
    }
}

TEST_F(HistoriqueSaisie, LaLigneSupprimeeRevientAvecSonMarquage)
{
    CreerFiche& w = troisLignes();
    // The first cancel removes the PF1V line, which leaves the grey line last, and the second
    // cancel removes that.
    cliquer(w, "Command3");
    cliquer(w, "Command3");  // the grey line, last now
    EXPECT_EQ(w.LignesMasquees(), 2);
    // One undo brings back only the last cancel: the grey line, its widths and its colours.
    declencher(w, "Mnu_Annuler");
    ASSERT_EQ(fiche().NbLignes, 2);
    EXPECT_EQ(w.LignesMasquees(), 1);
    EXPECT_EQ(texte(w, 2, Colonne::Desig), "CH1VOB D");
    EXPECT_EQ(texte(w, 2, Colonne::Haut), "1250");
    EXPECT_EQ(texte(w, 2, Colonne::LgBAT), "77");
    EXPECT_EQ(fond(w.boite(2, Colonne::LgBAT)), gris());
    EXPECT_EQ(fond(w.boite(2, Colonne::LgTO)), gris());
    EXPECT_EQ(fond(w.boite(2, Colonne::LgMD)), jaune());
    // A new line goes after it, on the hidden row.
    cliquer(w, "Cmd_PF2V");
    EXPECT_EQ(designations(w), (QStringList{"CH-FIXE", "CH1VOB D", "PF - 2V"}));
    EXPECT_FALSE(w.findChild<QAction*>("Mnu_Retablir")->isEnabled()) << "a new step drops the redo";
}

TEST_F(HistoriqueSaisie, LesTouchesDefontDAbordLaFrappeDeLaCase)
{
    CreerFiche& w = troisLignes();
    // Ctrl+Z acts through the window's shortcuts, so the window must be active.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* desig = w.boite(1, Colonne::Desig);
    desig->setFocus();
    // `end(false)` moves the cursor to the end without selecting, so "X" is appended.
    desig->end(false);
    QTest::keyClicks(desig, "X");
    ASSERT_EQ(desig->text(), "CH-FIXEX");
    // Ctrl+Z: the box's own typing first...
    QTest::keyClick(desig, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desig->text(), "CH-FIXE");
    EXPECT_EQ(texte(w, 3, Colonne::Larg), "800");
    // ...then, with none left, the window's history: the width typed last.
    QTest::keyClick(desig, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texte(w, 3, Colonne::Larg), "");
    EXPECT_EQ(desig->text(), "CH-FIXE");
    // Ctrl+Y and Ctrl+Maj+Z redo it.
    QTest::keyClick(desig, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(texte(w, 3, Colonne::Larg), "800");
    QTest::keyClick(desig, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texte(w, 3, Colonne::Larg), "");
    // Ctrl+Shift+Z redoes as Ctrl+Y does.
    QTest::keyClick(desig, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(texte(w, 3, Colonne::Larg), "800");

    // Typed, then the box left for another: one step, undone as a whole
    // from anywhere.
    QTest::keyClicks(desig, "01");
    QLineEdit* larg = w.boite(1, Colonne::Larg);
    // Moving the focus to another box turns "01" into one finished step.
    larg->setFocus();
    EXPECT_EQ(desig->text(), "CH-FIXE01");
    // Ctrl+Z from another box undoes the whole designation step at once.
    QTest::keyClick(larg, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desig->text(), "CH-FIXE");

    // The menu item always acts on the window's history, the typing still
    // open in the box included.
    larg->end(false);
    QTest::keyClicks(larg, "1");
    ASSERT_EQ(larg->text(), "8001");
    // The menu takes the typing still open in the box into the window's history and undoes it.
    declencher(w, "Mnu_Annuler");
    EXPECT_EQ(larg->text(), "800");
    EXPECT_EQ(desig->text(), "CH-FIXE");
}

TEST_F(HistoriqueSaisie, RevenirALaFicheEnregistreeNEstPlusUnChangement)
{
    CreerFiche& w = troisLignes();
    const fs::path chemin = app / "Fiches" / "HIST.FIC";
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{chemin.string(), "HIST.FIC"}};
    cliquer(w, "Command4");
    // After the save the document is unmarked, but the history is kept.
    ASSERT_FALSE(nav.document().modifiee());
    // The history lasts across the save.
    EXPECT_TRUE(w.findChild<QAction*>("Mnu_Annuler")->isEnabled());

    taperEtQuitter(w.boite(2, Colonne::Haut), "12a");
    EXPECT_TRUE(nav.document().modifiee());
    // Undoing "12a" returns to the lines as saved, so the document is unmarked.
    declencher(w, "Mnu_Annuler");
    EXPECT_FALSE(nav.document().modifiee()) << "back to the lines saved";
    // Going further back, to before the save, marks it again.
    declencher(w, "Mnu_Annuler");
    EXPECT_TRUE(nav.document().modifiee()) << "before the save";
    declencher(w, "Mnu_Retablir");
    EXPECT_FALSE(nav.document().modifiee());

    // The header is not in the history: typed in, the sheet stays changed.
    QTest::keyClicks(w.findChild<QLineEdit*>("ClientsTxt"), "X");
    cliquer(w, "Cmd_PF2V");
    declencher(w, "Mnu_Annuler");
    EXPECT_TRUE(nav.document().modifiee());
}

// --- Recovery file ---

class RecuperationSaisie : public HistoriqueSaisie {
protected:
    fs::path fichier() const { return cheminRecuperation(app); }
    // A fixed moment, so the time written to the recovery file can be compared exactly.
    static Horodatage horloge() { return {2026, 12, 14, 5, 12, 33}; }
};

TEST_F(RecuperationSaisie, LaGrilleTapeeVaAuFichierDeRecuperation)
{
    Fiche demo;
    ASSERT_TRUE(LitFiche(cheminDemo(app), demo).ok());
    // Loaded with a name and a path, as an opened file is.
    charger(demo, "CHANTIER.FIC", (app / "Fiches" / "CHANTIER.FIC").string());
    CreerFiche& w = ouvrir();
    // The window stamps the recovery file with this clock instead of the real time.
    w.setHorloge(horloge);
    // Opening changes nothing: no file.
    QTest::qWait(CreerFiche::DelaiRecuperationMs + 200);
    EXPECT_FALSE(fs::exists(fichier()));

    // An unreadable height and a header with quotes and a non-Latin sign: the recovery file keeps
    // texts as typed, which a sheet file does not accept.
    taper(w.boite(2, Colonne::Haut), "12a");
    taper(w.findChild<QLineEdit*>("ClientsTxt"), QString::fromUtf8("DUPONT \"Le Clos\" ≥ 2"));
    // `qWaitFor` polls until the file appears or two seconds pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(fichier()); }, 2000)) << "within two seconds";
    const auto lue = LitRecuperation(fichier());
    ASSERT_TRUE(lue) << lue.erreur().message;
    // The file read back equals the window's own recovery state.
    EXPECT_EQ(*lue, w.etatRecuperation());
    EXPECT_EQ(lue->moment, horloge());
    EXPECT_EQ(lue->fichierEnCours, "CHANTIER.FIC");
    EXPECT_EQ(lue->clients, "DUPONT \"Le Clos\" ≥ 2");
    EXPECT_EQ(lue->date, w.findChild<QLineEdit*>("DateTxt")->text().toStdString());
    // One recovery row per line of the sheet.
    ASSERT_EQ(lue->rangees.size(), static_cast<std::size_t>(fiche().NbLignes));
    EXPECT_EQ(lue->rangees[1].textes[indice(Colonne::Haut)], "12a");

    // Saved: the file goes.
    w.findChild<QLineEdit*>("ClientsTxt")->setText("DUPONT");
    taper(w.boite(2, Colonne::Haut), "1250");
    banc.dialogues.reponsesEnregistrer = {Dialogues::FichierChoisi{(app / "Fiches" / "R.FIC").string(), "R.FIC"}};
    // A successful save removes the recovery file.
    cliquer(w, "Command4");
    ASSERT_FALSE(nav.document().modifiee());
    EXPECT_FALSE(fs::exists(fichier()));

    // Changed, then undone back to the saved lines: the file goes again.
    taperEtQuitter(w.boite(1, Colonne::Haut), "1");
    // `mettreAJourRecuperation` writes at once, without waiting for the delay.
    w.mettreAJourRecuperation();
    ASSERT_TRUE(fs::exists(fichier()));
    declencher(w, "Mnu_Annuler");
    // Undoing back to the saved lines removes the file again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(fichier()); }, 2000));

    // Changed, then the window closed without saving: gone too.
    cliquer(w, "Cmd_PF2V");
    w.mettreAJourRecuperation();
    ASSERT_TRUE(fs::exists(fichier()));
    // Leaving without saving removes the file once the window is deleted.
    w.findChild<QAction*>("Mnu_sortir")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fs::exists(fichier()));
}

// A start after a run that ended abnormally: the recovery file it left
// (written by the entry window itself, then left as a killed program leaves
// it) is offered back by the home window.
class RecuperationAuDemarrage : public SaisieDansLApplication {
protected:
    // The same recovery path as the entry window writes to.
    fs::path fichier() const { return cheminRecuperation(app); }

    // A sheet typed and not saved, its recovery file written; then the run
    // "killed": only the file is left.
    std::string runInterrompu()
    {
        const fs::path copie = app / "Fiches" / "COPIE.FIC";
        fs::copy_file(cheminDemo(app), copie);
        dialogues.reponsesOuvrir = {Dialogues::FichierChoisi{copie.string(), "COPIE.FIC"}};
        declencher(Fenetre::Accueil, "Mnu_Modiffiche");
        CreerFiche* w = saisie();
        // `EXPECT` rather than `ASSERT`, because this helper returns a value. A null window
        // returns an empty string instead.
        EXPECT_NE(w, nullptr);
        if (!w) return {};
        w->setHorloge([] { return Horodatage{2026, 12, 14, 5, 12, 33}; });
        // The oscillo-battant line is appended last, so the recovered grid must carry its grey
        // marking.
        cliquer(*w, "Cmd_CH1V_OBga");
        taper(w->boite(2, Colonne::Haut), "21a");
        taper(w->findChild<QLineEdit*>("DateTxt"), "01/02/2026");
        taper(w->findChild<QLineEdit*>("ClientsTxt"), QString::fromUtf8("DUPONT \"Le Clos\""));
        // The grid is captured before the file is written, so the recovered window can be compared
        // with it box by box.
        grilleAvant = grilleDe(*w);
        w->mettreAJourRecuperation();
        const auto octets = lireFichier(fichier());
        EXPECT_TRUE(octets);
        // Destroying the application removes the recovery file; the bytes read above are the only
        // copy left.
        application.reset();  // its clean end removes the file...
        EXPECT_FALSE(fs::exists(fichier()));
        return octets ? *octets : std::string();
    }
    // ...which a killed program would have left.
    void nouveauDemarrage(const std::string& laisse)
    {
        // An empty string writes no file, which starts the application with nothing to recover.
        if (!laisse.empty()) {
            EXPECT_TRUE(ecrireFichierAtomique(fichier(), laisse));
        }
        // State and dialogs are replaced with fresh ones, so the new start sees nothing of the
        // previous run except the file.
        etat = Etat{};
        etat.dossierUtilisateur = app;
        etat.dossierDefauts = CADRAXIS_DATA_DIR;
        dialogues = DialoguesScriptes{};
        application = std::make_unique<Application>(etat, dialogues, MetriquesEcran{}, ',');
        application->setActionFin([] {});
        application->afficher(Fenetre::Accueil);
    }
    static std::vector<QStringList> grilleDe(CreerFiche& w)
    {
        std::vector<QStringList> g;
        // Only the rows holding lines are taken, hidden rows excluded, each with its column texts
        // and a "gris" marker read from TO.
        for (int i = 1; i <= w.lignes().nombre(); ++i) {
            QStringList t;
            for (std::size_t c = 0; c < NbColonnes; ++c) t << w.boite(i, static_cast<Colonne>(c))->text();
            t << (fond(w.boite(i, Colonne::LgTO)) == gris() ? "gris" : "");
            g.push_back(t);
        }
        return g;
    }
    std::vector<QStringList> grilleAvant;
};

TEST_F(RecuperationAuDemarrage, OuiRameneLaFicheTelleQuelleTapee)
{
    nouveauDemarrage(runInterrompu());
    dialogues.reponsesQuestion = {Dialogues::Reponse::Oui};
    // The offer is made by the call the home window makes at startup, called here directly.
    proposerRecuperation(*application);
    ASSERT_EQ(dialogues.questions.size(), 1u);
    // The question gives the file's time, formatted day first, and the line count taken from the
    // saved grid.
    EXPECT_EQ(dialogues.questions[0].texte, "Une fiche non enregistrée du 14/12/2026 05:12 (" +
                                                std::to_string(grilleAvant.size()) +
                                                " lignes) a été retrouvée. La récupérer ?");
    EXPECT_EQ(dialogues.questions[0].titre, TitreRecuperation);
    EXPECT_TRUE(dialogues.messages.empty());

    CreerFiche* w = saisie();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(grilleDe(*w), grilleAvant) << "every box as typed, the grey marking too";
    // The recovered date is the typed one, not replaced by today's.
    EXPECT_EQ(w->findChild<QLineEdit*>("DateTxt")->text(), "01/02/2026") << "its date, not today's";
    EXPECT_EQ(w->findChild<QLineEdit*>("ClientsTxt")->text(), QString::fromUtf8("DUPONT \"Le Clos\""));
    EXPECT_EQ(w->findChild<QLabel*>("LbFichier")->text(), "FICHIER EN COURS : COPIE.FIC");
    const DocumentFiche& document = application->document();
    EXPECT_TRUE(document.modifiee()) << "unsaved changes";
    // The document points back at the copy it was typed from.
    EXPECT_EQ(document.cheminFichier(), (app / "Fiches" / "COPIE.FIC").string());
    EXPECT_EQ(document.nombre(), static_cast<int>(grilleAvant.size()));
    EXPECT_EQ(document.rangee(document.nombre()).typeOuv, "CH1B");
    // The recovered window starts a new, empty history.
    EXPECT_FALSE(w->findChild<QAction*>("Mnu_Annuler")->isEnabled()) << "a new history";
    EXPECT_TRUE(fs::exists(fichier())) << "kept until the sheet is saved or dropped";

    // "Oui" to the question when quitting saves it to its old file: the
    // recovery file goes.
    w->findChild<QLineEdit*>("ClientsTxt")->setText("DUPONT");
    taper(w->boite(2, Colonne::Haut), "2100");
    saisirLigne(*w, document.nombre(), "1", "1000", "800");
    dialogues.reponsesQuestion = {Dialogues::Reponse::Oui};
    // Quitting asks to save. "Oui" writes to the copy without a dialog and removes the recovery
    // file.
    application->fin();
    EXPECT_TRUE(application->termine());
    EXPECT_FALSE(fs::exists(fichier()));
    Fiche relue;
    ASSERT_TRUE(LitFiche(app / "Fiches" / "COPIE.FIC", relue).ok());
    EXPECT_EQ(relue.Lignes[2].Haut, 2100);
    // The typed date was saved as it was recovered.
    EXPECT_EQ(relue.DateFab, "01/02/2026");
}

TEST_F(RecuperationAuDemarrage, NonSupprimeLeFichier)
{
    nouveauDemarrage(runInterrompu());
    // "Non" drops the recovery: no window, no lines, and the file is removed.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    proposerRecuperation(*application);
    EXPECT_EQ(dialogues.questions.size(), 1u);
    EXPECT_EQ(saisie(), nullptr);
    EXPECT_FALSE(fs::exists(fichier()));
    EXPECT_EQ(etat.fiche.NbLignes, 0);
    // Nothing left: the next start asks nothing.
    proposerRecuperation(*application);
    // With no file left, a second offer asks nothing more.
    EXPECT_EQ(dialogues.questions.size(), 1u);
}

TEST_F(RecuperationAuDemarrage, UnFichierEndommageEstSignaleEtMisDeCote)
{
    std::string laisse = runInterrompu();
    // Keeping half the bytes gives a file that cannot be read back.
    laisse.resize(laisse.size() / 2);  // cut short
    nouveauDemarrage(laisse);
    proposerRecuperation(*application);
    // A damaged file raises one message instead of a question.
    EXPECT_TRUE(dialogues.questions.empty());
    ASSERT_EQ(dialogues.messages.size(), 1u);
    const auto& m = dialogues.messages[0];
    EXPECT_EQ(m.texte.rfind("Une fiche non enregistrée a été retrouvée, mais elle ne peut pas être récupérée.\n"
                            "Le fichier de récupération est endommagé",
                            0),
              0u)
        << m.texte;
    EXPECT_EQ(saisie(), nullptr);
    EXPECT_FALSE(fs::exists(fichier()));
    fs::path cote = fichier();
    // The damaged file is moved aside under the same name with ".illisible" added, and its path
    // appears in the message.
    cote += ".illisible";
    ASSERT_TRUE(fs::exists(cote)) << m.texte;
    // The moved file holds exactly the bytes that were left.
    EXPECT_EQ(*lireFichier(cote), laisse) << "kept as it was";
    EXPECT_NE(m.texte.find(cote.string()), std::string::npos);
}

TEST_F(RecuperationAuDemarrage, NonALaQuestionDeSortieSupprimeLeFichier)
{
    declencher(Fenetre::Accueil, "Mnu_entrer");
    cliquer(*saisie(), "Cmd_PF1Vdr");
    saisie()->mettreAJourRecuperation();
    ASSERT_TRUE(fs::exists(fichier()));
    // Annuler to the quit question keeps the recovery file, because the sheet is still there.
    dialogues.reponsesQuestion = {Dialogues::Reponse::Annuler};
    application->fin();
    EXPECT_TRUE(fs::exists(fichier())) << "Annuler: the sheet is still there to recover";
    dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    // "Non" ends the application and removes the file.
    application->fin();
    EXPECT_TRUE(application->termine());
    EXPECT_FALSE(fs::exists(fichier()));
}

}  // namespace
}  // namespace cadraxis
