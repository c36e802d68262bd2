// The user's folder: which one is used, what the first start puts in it, and
// that nothing already there is ever replaced.
#include "etat/dossier_utilisateur.h"
#include "etat/etat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace cadraxis;

namespace {

// Reads a whole file in binary mode, so line ends and bytes are compared exactly as stored.
std::string octets(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void ecrire(const fs::path& chemin, const std::string& texte)
{
    // Parent folders are made first, so a test can put a file into a layout that does not exist
    // yet.
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << texte;
}

struct DossierUtilisateur : ::testing::Test {
    fs::path racine;
    fs::path dossier, ancienne;
    const fs::path defauts{CADRAXIS_DATA_DIR};

    void SetUp() override
    {
        // Each test gets a root named after it, cleared of anything an earlier run left. The user
        // folder itself is not created, because preparing it is what the tests check. The old
        // layout exists but stays empty unless a test fills it.
        racine = fs::temp_directory_path() /
                 ("cadraxis-dossier-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(racine);
        dossier = racine / "share" / "cadraxis";
        ancienne = racine / "ancien-programme";
        fs::create_directories(ancienne);
    }
    void TearDown() override { fs::remove_all(racine); }
};

}  // namespace

TEST_F(DossierUtilisateur, LePremierDemarrageCreeLesDossiersEtCopieLesParametresLivres)
{
    // First start: the old layout is empty, so nothing comes from it and every delivered parameter
    // file is copied from the defaults.
    const auto faite = preparerDossierUtilisateur(dossier, defauts, ancienne);
    ASSERT_TRUE(faite.ok()) << faite.erreur().message;
    EXPECT_FALSE(faite->ancienneDispositionCopiee);
    EXPECT_EQ(faite->defautsCopies, fichiersParametresLivres());
    for (const std::string& nom : fichiersParametresLivres())
        EXPECT_EQ(octets(dossier / "Config" / nom), octets(defauts / "Config" / nom)) << nom;
    // The demonstration sheet stays with the defaults.
    EXPECT_TRUE(fs::is_directory(dossier / "Fiches"));
    EXPECT_TRUE(fs::is_empty(dossier / "Fiches"));
    EXPECT_EQ(cheminDemo(defauts), defauts / "Fiches" / "Demo01.fic");
}

TEST_F(DossierUtilisateur, UnFichierPresentNEstJamaisRemplaceEtUnFichierManquantRevient)
{
    // A first call fills the folder; the test then edits one file, adds a sheet and deletes
    // another file.
    ASSERT_TRUE(preparerDossierUtilisateur(dossier, defauts, ancienne).ok());
    const std::string prix = "\"PXtraverse\",12.5\r\n";
    ecrire(dossier / "Config" / "PrixQVM.cfg", prix);
    ecrire(dossier / "Fiches" / "Client.FIC", "fiche");
    fs::remove(dossier / "Config" / "Barres.cfg");

    // The second call restores only the deleted Barres.cfg; the edited prices and the user's sheet
    // keep their bytes.
    const auto faite = preparerDossierUtilisateur(dossier, defauts, ancienne);
    ASSERT_TRUE(faite.ok());
    EXPECT_EQ(faite->defautsCopies, std::vector<std::string>{"Barres.cfg"});
    EXPECT_EQ(octets(dossier / "Config" / "PrixQVM.cfg"), prix);
    EXPECT_EQ(octets(dossier / "Config" / "Barres.cfg"), octets(defauts / "Config" / "Barres.cfg"));
    EXPECT_EQ(octets(dossier / "Fiches" / "Client.FIC"), "fiche");
}

TEST_F(DossierUtilisateur, UnFichierNommeDansUneAutreCasseCompteCommePresent)
{
    // The user's file sits under a lower-case folder with an upper-case name. It counts as
    // ParamQVM.cfg in Config, so the call neither writes a second copy beside it nor makes a
    // Config folder.
    ecrire(dossier / "config" / "PARAMQVM.CFG", "mien");
    ASSERT_TRUE(preparerDossierUtilisateur(dossier, defauts, ancienne).ok());
    EXPECT_EQ(octets(dossier / "config" / "PARAMQVM.CFG"), "mien");
    EXPECT_FALSE(fs::exists(dossier / "config" / "ParamQVM.cfg"));
    EXPECT_FALSE(fs::exists(dossier / "Config"));
}

TEST_F(DossierUtilisateur, LAncienneDispositionEstCopieeUneFoisDansUnDossierVideEtLaisseeEnPlace)
{
    // The old layout has prices and sheets, one of them in a subfolder, but no ParamQVM.cfg or
    // Barres.cfg.
    ecrire(ancienne / "Config" / "PrixQVM.cfg", "prix de l'atelier");
    ecrire(ancienne / "Fiches" / "Dupont.FIC", "fiche Dupont");
    ecrire(ancienne / "Fiches" / "Archives" / "2025.FIC", "fiche archivée");

    auto faite = preparerDossierUtilisateur(dossier, defauts, ancienne);
    ASSERT_TRUE(faite.ok()) << faite.erreur().message;
    EXPECT_TRUE(faite->ancienneDispositionCopiee);
    EXPECT_EQ(octets(dossier / "Config" / "PrixQVM.cfg"), "prix de l'atelier");
    EXPECT_EQ(octets(dossier / "Fiches" / "Dupont.FIC"), "fiche Dupont");
    EXPECT_EQ(octets(dossier / "Fiches" / "Archives" / "2025.FIC"), "fiche archivée");
    // Copied, not moved; the files the old layout lacked come from the defaults.
    EXPECT_EQ(octets(ancienne / "Fiches" / "Dupont.FIC"), "fiche Dupont");
    // The vector comparison also checks the order in which the missing defaults were copied.
    EXPECT_EQ(faite->defautsCopies, (std::vector<std::string>{"ParamQVM.cfg", "Barres.cfg"}));
    // Nothing named .copie-en-cours is left once the copy is done.
    EXPECT_FALSE(fs::exists(dossier / ".copie-en-cours"));

    // Once only: later changes to the old layout stay there.
    ecrire(ancienne / "Fiches" / "Martin.FIC", "fiche Martin");
    // The user folder is no longer empty, so the old layout is not read again.
    faite = preparerDossierUtilisateur(dossier, defauts, ancienne);
    ASSERT_TRUE(faite.ok());
    EXPECT_FALSE(faite->ancienneDispositionCopiee);
    EXPECT_FALSE(fs::exists(dossier / "Fiches" / "Martin.FIC"));
}

TEST_F(DossierUtilisateur, LAncienneDispositionEstIgnoreeQuandLeDossierContientQuoiQueCeSoit)
{
    ecrire(ancienne / "Fiches" / "Dupont.FIC", "fiche Dupont");
    // A single unrelated file in the user folder is enough to leave the old layout alone.
    ecrire(dossier / "notes.txt", "à moi");
    const auto faite = preparerDossierUtilisateur(dossier, defauts, ancienne);
    ASSERT_TRUE(faite.ok());
    EXPECT_FALSE(faite->ancienneDispositionCopiee);
    EXPECT_FALSE(fs::exists(dossier / "Fiches" / "Dupont.FIC"));
}

TEST_F(DossierUtilisateur, UnDossierImpossibleACreerEstSignaleEnFrancais)
{
    // A regular file where a folder must be made makes the creation fail, and the message must
    // hold the French phrase.
    ecrire(racine / "fichier", "pas un dossier");
    const auto faite = preparerDossierUtilisateur(racine / "fichier" / "cadraxis", defauts, ancienne);
    ASSERT_FALSE(faite.ok());
    EXPECT_NE(faite.erreur().message.find("ne peut pas être préparé"), std::string::npos) << faite.erreur().message;
}

TEST(ChoixDossierUtilisateur, LOptionPasseAvantLaVariableQuiPasseAvantLeDefaut)
{
    struct Cas {
        const char* nom;
        std::optional<fs::path> option;
        std::string variable;
        fs::path attendu;
    };
    const fs::path defaut = "/maison/.local/share/cadraxis";
    for (const Cas& c : {
             // Option over variable over default; an empty variable counts as not set.
             Cas{"défaut", std::nullopt, "", defaut},
             Cas{"variable", std::nullopt, "/portable/var", "/portable/var"},
             Cas{"option", fs::path("/portable/opt"), "", "/portable/opt"},
             Cas{"option et variable", fs::path("/portable/opt"), "/portable/var", "/portable/opt"},
         })
        EXPECT_EQ(choisirDossierUtilisateur(c.option, c.variable, defaut), c.attendu) << c.nom;

    ::setenv(VariableDossier, "/portable/var", 1);
    // dossiersDuProgramme reads the variable from the environment; it is set for this one call and
    // removed before the next.
    EXPECT_EQ(dossiersDuProgramme(std::nullopt, "/maison/.local/share", "/usr/bin").utilisateur, "/portable/var");
    ::unsetenv(VariableDossier);
    // Without the variable, the user folder is the data home plus cadraxis, the defaults lie in
    // share beside the program's bin folder, and the old layout is the program folder itself.
    const DossiersProgramme d = dossiersDuProgramme(std::nullopt, "/maison/.local/share", "/usr/bin");
    EXPECT_EQ(d.utilisateur, "/maison/.local/share/cadraxis");
    EXPECT_EQ(d.defauts, "/usr/share/cadraxis");
    EXPECT_EQ(d.ancienneDisposition, "/usr/bin");
}
