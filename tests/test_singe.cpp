// The monkey itself: a seed and a step count replay the same run, its
// checks catch the faults they are there for, its dialogs stay in its
// folder, and a short run on the program finds nothing.
#include "model/fichier_fiche.h"
#include "singe/singe.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace cadraxis::singe {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> journalDe(std::uint32_t graine, int pas)
{
    QTemporaryDir d;
    Singe s(d.path().toStdString(), graine);
    const Bilan b = s.executer(pas);
    EXPECT_TRUE(b.reussi) << "graine " << graine << " : " << b.echec;
    return s.journal();
}

// Running seed 11 twice for 120 steps must give equal journals of exactly 120 entries. Seed 12
// must give a different journal.
TEST(Singe, UneGraineEtUnNombreDePasRejouentLaMemeCourse)
{
    const auto a = journalDe(11, 120);
    const auto b = journalDe(11, 120);
    ASSERT_EQ(a.size(), 120u);
    EXPECT_EQ(a, b);
    // A shorter run is the beginning of the longer one.
    const auto debut = journalDe(11, 40);
    // The 40-step journal is compared against the first 40 entries of the 120-step one, so the
    // run's choices must not depend on how many steps are still to come.
    EXPECT_TRUE(std::equal(debut.begin(), debut.end(), a.begin()));
    EXPECT_NE(journalDe(12, 120), a);
}

TEST(Singe, UneCourseCourteNeTrouveRien)
{
    QTemporaryDir d;
    // A seed whose 400 steps reach several saves.
    Singe s(d.path().toStdString(), 5);
    // The report counts the steps it carried out, so a run that stops early shows up as a count
    // below 400 as well as through reussi.
    const Bilan b = s.executer(400);
    EXPECT_TRUE(b.reussi) << b.echec;
    EXPECT_EQ(b.pas, 400);
    // The run wrote files (sheets, parameters, CSV tables) and read them back.
    EXPECT_GT(b.enregistrements, 0);
}

// Fiche used by the read-back checks: two lines.
Fiche ficheEnregistree()
{
    Fiche f;
    f.NbLignes = 2;
    f.Clients = "Dupont";
    f.Essence = "Chêne";
    f.DateFab = "14/12/2026";
    for (int i = 1; i <= 2; ++i) {
        LigneFiche& l = f.Lignes[std::size_t(i)];
        l.Desig = "PF 2 V";
        l.TypeOuv = "PF2V";
        l.Qu = std::int16_t(i);
        l.Haut = 2150;
        l.Larg = 1400;
        l.LgBAT = l.LgMD = l.LgTDH = l.LgTDB = l.LgTO = l.LgEMB = 58;
    }
    return f;
}

// Each case gives footprints from before and after a step, built here rather than read from disk.
// It expects either no fault or exactly one fault whose text contains the given fragment.
TEST(Singe, LesEcrituresQuiNeSeRelisentPasSontSignalees)
{
    const fs::path d = "/dossier";
    const fs::path fic = d / "Fiches" / "A.FIC";
    const Fiche memoire = ficheEnregistree();
    // The dereference assumes the memory sheet can be turned into bytes; those bytes are the file
    // contents that must read back as memoire.
    const std::string octets = *octetsFiche(memoire);
    Fiche autre = memoire;
    autre.Lignes[2].Haut = 2100;

    struct Cas {
        const char* nom;
        Empreinte avant, apres;
        const Fiche* fiche;
        const char* faute;  // nullptr: none
    };
    const Cas cas[] = {
        {"fiche écrite et relue telle quelle", {}, {{fic, octets}}, &memoire, nullptr},
        {"fichier inchangé, même illisible", {{fic, "x"}}, {{fic, "x"}}, &memoire, nullptr},
        {"fiche illisible", {}, {{fic, "\"X\",1\r\n"}}, nullptr, "A.FIC : ne se relit pas"},
        {"fiche relue autre que celle en mémoire", {}, {{fic, *octetsFiche(autre)}}, &memoire,
         "la ligne 2 diffère"},
        {"paramètres illisibles", {}, {{d / "Config" / "ParamQVM.cfg", "1,2\r\n"}}, nullptr,
         "ParamQVM.cfg : ne se relit pas"},
        {"tableau CSV sans marque d'ordre", {}, {{d / "Fiches" / "t.csv", "a;b\r\n"}}, nullptr,
         "tableau CSV mal formé"},
        {"temporaire laissé", {}, {{d / "Fiches" / ".A.FIC.x1y2z3", octets}}, nullptr, "fichier temporaire"},
        {"fichier disparu", {{fic, octets}}, {}, nullptr, "a disparu"},
        {"fichier d'un autre genre", {}, {{d / "Fiches" / "notes.doc", "x"}}, nullptr, "n'écrit pas"},
    };
    for (const Cas& c : cas) {
        // The file that is open (fic) and the sheet in memory are passed with every case, and a
        // null sheet skips the comparison with memory.
        const auto fautes = verifierEcritures(c.avant, c.apres, d, c.fiche, fic);
        if (!c.faute) {
            EXPECT_TRUE(fautes.empty()) << c.nom << " : " << (fautes.empty() ? "" : fautes[0]);
        } else {
            ASSERT_EQ(fautes.size(), 1u) << c.nom;
            EXPECT_NE(fautes[0].find(c.faute), std::string::npos) << c.nom << " : " << fautes[0];
        }
    }
}

TEST(Singe, LesDialoguesRestentDansLeDossier)
{
    QTemporaryDir d;
    const fs::path dossier = d.path().toStdString();
    fs::create_directories(dossier / "Fiches");
    // One readable-looking file exists so the open dialog has something under Fiches to choose.
    std::ofstream(dossier / "Fiches" / "A.FIC") << "x";
    DialoguesAleatoires dialogues(dossier);
    for (std::uint32_t graine = 0; graine < 40; ++graine) {
        std::mt19937 alea(graine);
        dialogues.setAlea(alea);
        for (const auto& choix : {dialogues.ouvrirFichier("O", "Fiche (*.FIC)|*.FIC|", "/etc"),
                                  dialogues.enregistrerFichier("E", "Fichier CSV (*.csv)|*.csv|", "/etc", "", false)}) {
            // A dialog may return nothing, as when cancelled, and there is then no path to check.
            if (!choix) continue;
            // Whatever the seed, a chosen path must lie under the Fiches folder even though both
            // calls start in /etc.
            const fs::path rel = fs::path(choix->chemin).lexically_relative(dossier);
            EXPECT_EQ(*rel.begin(), "Fiches") << choix->chemin;
        }
        // Each seed must leave exactly two anomalies, the first about leaving the folder. Clearing
        // them keeps the count for each seed separate.
        ASSERT_EQ(dialogues.anomalies.size(), 2u);
        EXPECT_NE(dialogues.anomalies[0].find("hors du dossier"), std::string::npos);
        dialogues.anomalies.clear();
    }
}

}  // namespace
}  // namespace cadraxis::singe
