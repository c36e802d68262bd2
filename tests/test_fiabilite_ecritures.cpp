// Faults while saving: whatever stops a save (write-protected Config, missing
// Fiches, a disk that fills up), the previous file stays byte for byte as it
// was, no temporary file is left beside it, and the writer returns a message
// for the user. The tests run as root, who may write anywhere: the rights are
// checked by the writer itself, so they are tested as such.
#include "model/enregistrements.h"
#include "etat/etat.h"
#include "model/fichier_fiche.h"
#include "model/nombres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace cadraxis;
namespace fs = std::filesystem;

namespace {

// An application directory with the shipped Config and Fiches.
struct Application {
    fs::path racine;

    explicit Application(const std::string& nom)
    {
        racine = fs::temp_directory_path() / ("cadraxis_fiab_" + nom + "_" + std::to_string(::getpid()));
        fs::remove_all(racine);
        fs::create_directories(racine);
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Config", racine / "Config");
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Fiches", racine / "Fiches");
    }
    ~Application()
    {
        std::error_code ec;
        fs::permissions(racine / "Config", fs::perms::owner_all, ec);
        fs::permissions(racine / "Fiches", fs::perms::owner_all, ec);
        fs::remove_all(racine, ec);
    }
};

// A sheet of 50 lines: its file (about 3 kB) is far larger than the shipped
// demonstration sheet, so a size limit stops it half-way.
Fiche grandeFiche()
{
    Fiche f;
    f.NbLignes = 50;
    f.Clients = "Client à Mâcon";
    f.Essence = "CHENE";
    f.DateFab = "13/12/2026";
    for (int i = 1; i <= 50; ++i)
        f.Lignes[i] = LigneFiche{"PF-3V", "PF3V", 99, 2250, 2600, 2, "remarque " + std::to_string(i),
                                 58, 58, 58, 58, 58, 40};
    return f;
}

ParamFab autresParamFab()
{
    ParamFab p;
    LitParamFab(fs::path(CADRAXIS_DATA_DIR) / "Config" / "ParamQVM.cfg", p);
    p.Entreprisew = std::string(400, 'M');  // longer than the shipped file
    p.sw0 = 1234;
    return p;
}

ParamPrix autresParamPrix()
{
    ParamPrix p;
    LitParamPrix(fs::path(CADRAXIS_DATA_DIR) / "Config" / "PrixQVM.cfg", p);
    // 15 significant digits each, as the file holds them (the sum itself
    // may need more, and the writer refuses a price it cannot give back).
    for (const auto& c : ChampsParamPrix) p.*c.champ = *lireReelPoint(formaterReel(p.*c.champ + 0.123456789012));
    return p;
}

// One of the three saves of the program, and the file it replaces.
struct Ecriture {
    const char* nom;
    std::function<fs::path(const fs::path& app)> cible;
    std::function<Statut(const fs::path& chemin)> ecrire;
};

const std::vector<Ecriture>& ecritures()
{
    static const std::vector<Ecriture> e = {
        {"fiche", [](const fs::path& app) { return cheminDemo(app); },
         [](const fs::path& c) { return EcritFiche(c, grandeFiche()); }},
        {"paramètres de fabrication", [](const fs::path& app) { return cheminParamFab(app); },
         [](const fs::path& c) { return EcritParamFab(c, autresParamFab()); }},
        {"tarifs", [](const fs::path& app) { return cheminParamPrix(app); },
         [](const fs::path& c) { return EcritParamPrix(c, autresParamPrix()); }},
    };
    return e;
}

std::string octets(const fs::path& p) { return *lireFichier(p); }

std::vector<std::string> nomsDans(const fs::path& d)
{
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(d)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

// Checks one failed save: an error with a message, the previous file
// unchanged and nothing new in its directory.
void verifierEchec(const Statut& r, const fs::path& fichier, const std::string& avant,
                   const std::vector<std::string>& nomsAvant, const char* quoi)
{
    ASSERT_FALSE(r) << quoi;
    EXPECT_FALSE(r.erreur().message.empty()) << quoi;
    fs::permissions(fichier.parent_path(), fs::perms::owner_all);
    EXPECT_EQ(octets(fichier), avant) << quoi;
    EXPECT_EQ(nomsDans(fichier.parent_path()), nomsAvant) << quoi;
}

// Runs `essai` in a child process and returns its exit code: process-wide
// settings (a file-size limit, a mount namespace) stay in the child.
int dansUnFils(const std::function<int()>& essai)
{
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(essai());
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

// Exit codes of the child of the disk tests.
enum : int { Echoue = 0, Reussi = 1, SansMessage = 2, Modifie = 3, Reste = 4, Impossible = 77 };

int essaiDansLeFils(const Ecriture& e, const fs::path& fichier)
{
    const std::string avant = octets(fichier);
    const auto nomsAvant = nomsDans(fichier.parent_path());
    Statut r = e.ecrire(fichier);
    if (r) return Reussi;
    if (r.erreur().message.empty()) return SansMessage;
    if (octets(fichier) != avant) return Modifie;
    if (nomsDans(fichier.parent_path()) != nomsAvant) return Reste;
    return Echoue;
}

}  // namespace

TEST(EcrituresEnEchec, ConfigProtegeEnEcriture)
{
    for (const auto& e : ecritures()) {
        Application app("config_protege");
        fs::path fichier = e.cible(app.racine);
        const std::string avant = octets(fichier);
        const auto noms = nomsDans(fichier.parent_path());
        fs::permissions(fichier.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                    fs::perms::group_read | fs::perms::group_exec);
        verifierEchec(e.ecrire(fichier), fichier, avant, noms, e.nom);
    }
}

TEST(EcrituresEnEchec, FichierProtegeEnEcriture)
{
    for (const auto& e : ecritures()) {
        Application app("fichier_protege");
        fs::path fichier = e.cible(app.racine);
        const std::string avant = octets(fichier);
        const auto noms = nomsDans(fichier.parent_path());
        fs::permissions(fichier, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        Statut r = e.ecrire(fichier);
        fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write);
        verifierEchec(r, fichier, avant, noms, e.nom);
    }
}

TEST(EcrituresEnEchec, RepertoireAbsentNEstPasCree)
{
    for (const auto& e : ecritures()) {
        Application app("absent");
        fs::path fichier = e.cible(app.racine);
        fs::remove_all(fichier.parent_path());
        Statut r = e.ecrire(fichier);
        ASSERT_FALSE(r) << e.nom;
        EXPECT_NE(r.erreur().message.find("n'existe pas"), std::string::npos) << e.nom;
        EXPECT_FALSE(fs::exists(fichier.parent_path())) << e.nom;
    }
}

// A limit on the size of the files the process writes: the write of the new
// content stops half-way (EFBIG), as on a full disk.
TEST(EcrituresEnEchec, LimiteDeTailleDeFichier)
{
    for (const auto& e : ecritures()) {
        Application app("limite");
        fs::path fichier = e.cible(app.racine);
        const std::string avant = octets(fichier);
        const auto noms = nomsDans(fichier.parent_path());
        int code = dansUnFils([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{64, 64};
            if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return int(Impossible);
            return essaiDansLeFils(e, fichier);
        });
        EXPECT_EQ(code, Echoue) << e.nom;
        EXPECT_EQ(octets(fichier), avant) << e.nom;
        EXPECT_EQ(nomsDans(fichier.parent_path()), noms) << e.nom;
    }
}

// A real full disk: a small tmpfs, mounted in a mount namespace of a child
// process (so it vanishes with it), filled up before the save.
TEST(EcrituresEnEchec, DisquePlein)
{
    for (const auto& e : ecritures()) {
        Application app("disque_plein");
        fs::path fichier = e.cible(app.racine);
        const fs::path rep = fichier.parent_path();
        int code = dansUnFils([&] {
            if (::unshare(CLONE_NEWNS) != 0) return int(Impossible);
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return int(Impossible);
            const std::string contenu = octets(fichier);
            if (::mount("tmpfs", rep.c_str(), "tmpfs", 0, "size=64k") != 0) return int(Impossible);
            std::ofstream(fichier, std::ios::binary) << contenu;
            {
                // Fill what is left, one byte at a time at the end.
                std::ofstream remplissage(rep / "remplissage", std::ios::binary);
                const std::string bloc(4096, 'x');
                while (remplissage.write(bloc.data(), bloc.size())) remplissage.flush();
                remplissage.clear();
                while (remplissage.put('x')) remplissage.flush();
            }
            return essaiDansLeFils(e, fichier);
        });
        if (code == Impossible) GTEST_SKIP() << "montage d'un tmpfs impossible ici";
        EXPECT_EQ(code, Echoue) << e.nom;
    }
}
