// "Fichier › Exporter en CSV…" of the sheet windows, with scripted dialogs:
// the file written is the sheet's tables as the window computed them.
#include "lecteur_csv.h"
#include "banc_fenetres.h"
#include "support/dialogues_scriptes.h"
#include "platform/qt_dialogues.h"
#include "sheets/tableaux_csv.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/export_csv_fenetre.h"
#include "ui/fenetre_feuille.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;
using namespace essai;

// Reads the whole file in binary mode, so line endings and every byte compare exactly against what
// tableauxCsv produces. A file that cannot be opened gives an empty string, so a missing export
// fails the comparison instead of crashing.
std::string lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The shipped data in an application directory and the demonstration sheet
// open in the given sheet window.
struct Banc : BancFenetres {
    // The separator is the language's decimal separator. With ',' the export is expected in
    // FormatCsv::francais(), read back with ';'. With '.' it is expected in FormatCsv::anglais(),
    // read back with ','. Windows open on the demonstration sheet.
    explicit Banc(char separateur = ',') : BancFenetres(ecranDeBureau(), separateur) { etat.ouvrirDemo = true; }
    // The user directory holds the Fiches and Config folders, which the file count in the
    // replacement test relies on.
    fs::path app() const { return etat.dossierUtilisateur; }
    FenetreFeuille* ouvrir(Fenetre f) { return ouvrirDemo(f); }
    // The answer must be queued before the item is triggered, because the scripted save dialog
    // takes its answers in order. With nothing queued, the dialog counts as cancelled. The
    // ASSERT_NE returns only from this helper, so the caller goes on and fails on its own checks.
    void exporter(QWidget* fenetre, const fs::path& reponse)
    {
        dialogues.reponsesEnregistrer.push_back(Dialogues::FichierChoisi{reponse.string(), reponse.filename().string()});
        auto* a = fenetre->findChild<QAction*>("Mnu_ExporterCsv");
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
};

// Each case builds a fresh Banc, so the dialog records start empty and the "exactly one request,
// no message" checks hold for every sheet.
TEST(ExportCsvFenetre, ChaqueFenetreEcritSesTablesTellesQueCalculeesAuChargement)
{
    const std::pair<Fenetre, Feuille> cas[] = {{Fenetre::Fabrication, Feuille::Fabrication},
                                               {Fenetre::Debit, Feuille::Debit},
                                               {Fenetre::Quincaillerie, Feuille::Quincaillerie},
                                               {Fenetre::Prix, Feuille::Prix},
                                               {Fenetre::PlanCoupe, Feuille::PlanCoupe}};
    for (const auto& [fenetre, feuille] : cas) {
        // Names the CSV file of the sheet in any failure, so the failing case of the loop is
        // known.
        SCOPED_TRACE(nomFichierCsv(feuille));
        Banc b;
        FenetreFeuille* f = b.ouvrir(fenetre);
        ASSERT_NE(f, nullptr);
        auto* item = f->findChild<QAction*>("Mnu_ExporterCsv");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8("Exporter en CSV…"));
        // The item must sit in the File menu itself, not only exist somewhere among the window's
        // children.
        auto* menu = f->menuBar()->findChild<QMenu*>("Mnu_Fichier");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(item));

        // Exports into the shipped Fiches folder, the folder the dialog is expected to propose.
        b.exporter(f, b.app() / "Fiches" / "export.csv");
        ASSERT_EQ(b.dialogues.demandesEnregistrer.size(), 1u);
        EXPECT_EQ(b.dialogues.demandesEnregistrer[0].titre, "Exporter en CSV");
        EXPECT_EQ(b.dialogues.demandesEnregistrer[0].repertoire, (b.app() / "Fiches").string());
        // "*.csv" first: a name typed without extension gets ".csv".
        EXPECT_EQ(b.dialogues.demandesEnregistrer[0].filtre.rfind("Fichier CSV (*.csv)|*.csv|", 0), 0u);
        EXPECT_TRUE(b.dialogues.messages.empty());
        // The file is compared whole with the tables computed from the same state. Any column,
        // order or format difference in the window's export shows up here.
        const std::string ecrit = lire(b.app() / "Fiches" / "export.csv");
        // What the window shows: the values its load computed.
        EXPECT_EQ(ecrit, *tableauxCsv(feuille, b.etat, FormatCsv::francais()));
        // The French format uses ';' between fields, because ',' is its decimal separator.
        const auto lignes = lireCsv(ecrit, ';');
        ASSERT_TRUE(lignes);
        // Groups the rows into tables named by their heading, so cells can be read by table name,
        // row and column title.
        const auto tables = tablesCsv(*lignes);
        ASSERT_TRUE(tables);
        // Values of the demonstration sheet: its customer and its 15 openings. They prove the
        // right sheet was exported, not just a well-formed file.
        EXPECT_EQ(tables->at("INFORMATIONS").cellule(0, "CLIENT").texte, "M. et Mme LEFÈVRE, Mâcon");
        EXPECT_EQ(tables->at("INFORMATIONS").cellule(0, "Nombre d'ouvertures").texte, "15");
        // The window stays open.
        EXPECT_EQ(b.application->fenetre(fenetre), f);
    }
}

// Replacing a longer file proves the write truncates: a write that kept the old tail would leave
// the old bytes after the new content.
TEST(ExportCsvFenetre, UnFichierExistantChoisiDansLeDialogueEstRemplaceEntier)
{
    // The save dialog itself asks before replacing: once it returns the
    // name, the file is replaced, atomically.
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Debit);
    const fs::path cible = b.app() / "liste.csv";
    std::ofstream(cible, std::ios::binary) << "ancien contenu bien plus long que rien";
    b.exporter(f, cible);
    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_EQ(lire(cible), *tableauxCsv(Feuille::Debit, b.etat, FormatCsv::francais()));
    // Exactly three entries in the directory: no temporary or backup file is left beside the
    // replaced one.
    EXPECT_EQ(std::distance(fs::directory_iterator(b.app()), fs::directory_iterator()), 3);  // Fiches, Config, the file
}

// First a cancel with no scripted answer, then a path in a folder that does not exist.
TEST(ExportCsvFenetre, AnnulerNEcritRienEtUnEchecDEcritureEstSignale)
{
    Banc b;
    FenetreFeuille* f = b.ouvrir(Fenetre::Prix);
    auto* item = f->findChild<QAction*>("Mnu_ExporterCsv");
    item->trigger();  // the script has no answer: cancelled
    EXPECT_EQ(b.dialogues.demandesEnregistrer.size(), 1u);
    EXPECT_TRUE(b.dialogues.messages.empty());

    // The export does not create missing folders. The error message names the path, so "absent"
    // appears in it, and the folder still does not exist afterwards.
    b.exporter(f, b.app() / "absent" / "prix.csv");
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].titre, "ERREUR EXPORT CSV !");
    EXPECT_NE(b.dialogues.messages[0].texte.find("absent"), std::string::npos);
    EXPECT_FALSE(fs::exists(b.app() / "absent"));
}

TEST(ExportCsvFenetre, LangueAuPointDecimalEcritVirgulesEtPoints)
{
    // A language with '.' as decimal point: the export switches to the English format, with ','
    // between fields and '.' in the prices.
    Banc b('.');
    FenetreFeuille* f = b.ouvrir(Fenetre::Prix);
    b.exporter(f, b.app() / "prix.csv");
    const std::string ecrit = lire(b.app() / "prix.csv");
    EXPECT_EQ(ecrit, *tableauxCsv(Feuille::Prix, b.etat, FormatCsv::anglais()));
    const auto lignes = lireCsv(ecrit, ',');
    ASSERT_TRUE(lignes);
    const auto tables = tablesCsv(*lignes);
    ASSERT_TRUE(tables);
    // At least the first sale price must carry a decimal point, which confirms the number format
    // and not only the field separator.
    EXPECT_NE(tables->at("PRIX").cellule(0, "VENTE").texte.find('.'), std::string::npos);
}

TEST(ExportCsvFenetre, LeVraiDialogueAjouteCsvEtDemandeAvantDeRemplacer)
{
    // Builds the real Qt file dialog without showing it, to check the settings the scripted dialog
    // cannot see.
    const auto dialogue = DialoguesQt::preparerDialogueFichier(TitreExportCsv, FiltreCsv, "/tmp", true);
    EXPECT_EQ(dialogue->windowTitle(), QString("Exporter en CSV"));
    EXPECT_EQ(dialogue->defaultSuffix(), QString("csv"));
    // The overwrite confirmation is left on, so Qt itself asks before replacing an existing file.
    EXPECT_FALSE(dialogue->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialogue->selectedNameFilter(), QString("Fichier CSV (*.csv)"));
}

}  // namespace
}  // namespace cadraxis
