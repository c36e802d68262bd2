// How the program is started: its command line, a sheet given on it, and
// one running program per user's folder, tried with real processes of the
// built program on the offscreen platform.
#include "banc_fenetres.h"
#include "dossiers_personnels_essai.h"
#include "model/enregistrements.h"
#include "model/version.h"
#include "platform/qt_instance.h"
#include "ui/ligne_commande.h"
#include "saisie/recuperation.h"
#include "ui/ouverture.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

const QString Programme = QStringLiteral(CADRAXIS_BIN_DIR "/cadraxis");

TEST(LigneCommande, OptionsFichierEtErreurs)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> arguments;
        LigneCommande::Action action;
        std::optional<fs::path> dossier = std::nullopt;
        std::optional<fs::path> fichier = std::nullopt;
    };
    const fs::path ici = fs::current_path();
    using A = LigneCommande::Action;
    for (const Cas& c : {
             Cas{"rien", {}, A::Lancer},
             Cas{"version", {"--version"}, A::Version},
             Cas{"aide avant le reste", {"H8.FIC", "--help"}, A::Aide},
             Cas{"fiche relative", {"Fiches/H8.FIC"}, A::Lancer, std::nullopt, ici / "Fiches/H8.FIC"},
             Cas{"dossier et fiche", {"--dossier", "/cle/cadraxis", "/f/H8.FIC"}, A::Lancer, fs::path("/cle/cadraxis"),
                 fs::path("/f/H8.FIC")},
             Cas{"dossier avec =", {"--dossier=/cle/cadraxis"}, A::Lancer, fs::path("/cle/cadraxis")},
             Cas{"fiche après --", {"--", "--bizarre.FIC"}, A::Lancer, std::nullopt, ici / "--bizarre.FIC"},
             Cas{"dossier manquant", {"--dossier"}, A::Erreur},
             Cas{"dossier vide", {"--dossier="}, A::Erreur},
             Cas{"option inconnue", {"--imprimer"}, A::Erreur},
             Cas{"option courte inconnue", {"-x"}, A::Erreur},
             Cas{"deux fiches", {"a.FIC", "b.FIC"}, A::Erreur},
         }) {
        const LigneCommande l = lireLigneCommande(c.arguments);
        EXPECT_EQ(l.action, c.action) << c.nom;
        if (c.action != A::Lancer) continue;
        EXPECT_EQ(l.dossier, c.dossier) << c.nom;
        EXPECT_EQ(l.fichier, c.fichier) << c.nom;
        EXPECT_EQ(l.erreur.empty(), c.action != A::Erreur) << c.nom;
    }
}

struct Sortie {
    int code = -1;
    QString sortie, erreurs;
};

// Runs the program to its end, with `environnement` added to this test's.
Sortie executer(const QStringList& arguments, const QStringList& environnement = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : environnement) {
        const auto i = v.indexOf('=');
        if (v.mid(i + 1).isEmpty()) env.remove(v.left(i));
        else env.insert(v.left(i), v.mid(i + 1));
    }
    p.setProcessEnvironment(env);
    p.start(Programme, arguments);
    if (!p.waitForFinished(20000)) p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(LancementProgramme, VersionEtAideEnFrancaisSansAffichage)
{
    // The X11 platform with no display: the program would fail at once if it
    // started the toolkit's windowing.
    const QStringList sansEcran{"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};
    Sortie s = executer({"--version"}, sansEcran);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.sortie.toStdString(), "CADRAXIS " + numeroVersion() + "\n");
    s = executer({"--help"}, sansEcran);
    EXPECT_EQ(s.code, 0);
    EXPECT_TRUE(s.sortie.startsWith("Usage : cadraxis [--dossier DOSSIER] [FICHE.FIC]")) << s.sortie.toStdString();
    EXPECT_TRUE(s.sortie.contains("CADRAXIS_DOSSIER"));
    for (const QString& option : {QStringLiteral("--imprimer"), QStringLiteral("-x")}) {
        s = executer({option}, sansEcran);
        EXPECT_EQ(s.code, 2) << option.toStdString();
        EXPECT_TRUE(s.erreurs.contains("Option inconnue : " + option)) << s.erreurs.toStdString();
    }
}

// A start without a display, or with one that does not answer, ends with
// status 1 and says so in French, not with the toolkit's abort.
TEST(LancementProgramme, SansAffichageLeDemarrageSeTermineParUnePhraseEnFrancais)
{
    const QString dossier = QDir::temp().filePath(QStringLiteral("cadraxis_sans_ecran_%1").arg(QCoreApplication::applicationPid()));
    const QString conseil = QString::fromUtf8("CADRAXIS est un programme à fenêtres : lancez-le depuis une session graphique.\n");
    Sortie s = executer({"--dossier", dossier}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.erreurs, QString::fromUtf8("cadraxis : aucun écran n'est disponible (ni DISPLAY ni WAYLAND_DISPLAY "
                                           "n'est défini). ") + conseil);
    s = executer({"--dossier", dossier}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=:4071", "WAYLAND_DISPLAY="});
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.erreurs, QString::fromUtf8("cadraxis : l'écran « :4071 » ne peut pas être ouvert. ") + conseil);
    QDir(dossier).removeRecursively();
}

// The window bench with a user's folder whose running program is this test.
struct BancInstance : ::testing::Test {
    BancFenetres banc;
    std::unique_ptr<InstanceUnique> instance;

    void SetUp() override
    {
        instance = std::make_unique<InstanceUnique>(banc.etat.dossierUtilisateur);
        ASSERT_TRUE(instance->premiere());
        std::string erreur;
        ASSERT_TRUE(instance->ecouter(erreur)) << erreur;
        QObject::connect(instance.get(), &InstanceUnique::demande, banc.application.get(),
                         [this](const QString& f) { banc.application->demandeExterieure(f.toStdString()); });
    }

    // A later start of the real program on the same folder.
    Sortie secondLancement(const QStringList& arguments)
    {
        QProcess p;
        p.start(Programme, QStringList{"--dossier", QString::fromStdString(banc.etat.dossierUtilisateur.string())} +
                               arguments);
        // This process is the running program: it answers while it waits.
        QElapsedTimer t;
        t.start();
        while (p.state() != QProcess::NotRunning && t.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(10);
        }
        QCoreApplication::processEvents();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}, QString::fromUtf8(p.readAllStandardError())};
    }

    fs::path copieDemo(const std::string& nom)
    {
        const fs::path f = banc.fiches() / nom;
        fs::copy_file(fs::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", f);
        return f;
    }
};

TEST_F(BancInstance, UnSecondDemarrageTransmetSaFicheEtSeTermine)
{
    const fs::path fiche = copieDemo("H8.FIC");
    // Given relative to the second start's working directory.
    const Sortie s = [&] {
        const fs::path ancien = fs::current_path();
        fs::current_path(fiche.parent_path());
        const Sortie r = secondLancement({"H8.FIC"});
        fs::current_path(ancien);
        return r;
    }();
    EXPECT_EQ(s.code, 0) << s.erreurs.toStdString();
    EXPECT_EQ(banc.etat.fichierEnCours, "H8.FIC");
    EXPECT_EQ(banc.application->document().cheminFichier(), fiche.string());
    EXPECT_NE(banc.ouverte(Fenetre::Fabrication), nullptr);
}

TEST_F(BancInstance, UneFicheTransmiseSOuvreMemeSousLeDrapeauDeDemonstration)
{
    const fs::path fiche = copieDemo("Client.FIC");
    banc.etat.ouvrirDemo = true;
    EXPECT_EQ(secondLancement({QString::fromStdString(fiche.string())}).code, 0);
    EXPECT_EQ(banc.etat.fichierEnCours, "Client.FIC");
}

TEST_F(BancInstance, SansFicheLeSecondDemarrageNeFaitQueRamenerLeProgrammeDevant)
{
    EXPECT_EQ(secondLancement({}).code, 0);
    EXPECT_FALSE(banc.etat.ficheChargee);
    EXPECT_EQ(banc.ouverte(Fenetre::Fabrication), nullptr);
    EXPECT_TRUE(banc.dialogues.messages.empty());
}

TEST_F(BancInstance, LesModificationsNonEnregistreesSontDemandeesDAbord)
{
    const fs::path fiche = copieDemo("H8.FIC");
    banc.etat.fiche.Clients = "tapé à la main";
    banc.application->document().completer(SaisirEntete{ChampEntete::Clients, "tapé à la main"});
    banc.application->document().marquerModifiee();
    // "Annuler": the sheet typed stays.
    EXPECT_EQ(secondLancement({QString::fromStdString(fiche.string())}).code, 0);
    ASSERT_EQ(banc.dialogues.questions.size(), 1u);
    EXPECT_EQ(banc.etat.fiche.Clients, "tapé à la main");
    // "Non": the handed sheet replaces it.
    banc.dialogues.reponsesQuestion = {Dialogues::Reponse::Non};
    EXPECT_EQ(secondLancement({QString::fromStdString(fiche.string())}).code, 0);
    EXPECT_EQ(banc.etat.fichierEnCours, "H8.FIC");
}

TEST_F(BancInstance, UneFicheIllisibleRecoitLeMessageDeLaCommandeOuvrir)
{
    const fs::path fiche = banc.fiches() / "Abime.FIC";
    std::ofstream(fiche, std::ios::binary) << "pas une fiche\r\n";
    EXPECT_EQ(secondLancement({QString::fromStdString(fiche.string())}).code, 0);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte, MessageFicheInvalide);
    EXPECT_EQ(banc.ouverte(Fenetre::Fabrication), nullptr);

    // The command line's sheet goes the same way.
    ouvrirFicheDonnee(*banc.application, fiche);
    EXPECT_EQ(banc.dialogues.messages.size(), 2u);
    ouvrirFicheDonnee(*banc.application, copieDemo("Bon.FIC"));
    EXPECT_EQ(banc.etat.fichierEnCours, "Bon.FIC");
    EXPECT_NE(banc.ouverte(Fenetre::Fabrication), nullptr);
}

// A sheet that is not there: a second start says so on standard error and
// ends with status 1, handing nothing over; a first start says so in the
// open command's box, naming the file.
TEST_F(BancInstance, UneFicheAbsenteEstNommeeEtRienNEstTransmis)
{
    const fs::path absente = banc.fiches() / "Absente.FIC";
    const Sortie s = secondLancement({QString::fromStdString(absente.string())});
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.erreurs.toStdString(), "cadraxis : Le fichier « " + absente.string() + " » est introuvable.\n");
    EXPECT_TRUE(banc.dialogues.messages.empty());
    EXPECT_FALSE(banc.etat.ficheChargee);

    ouvrirFicheDonnee(*banc.application, absente);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte, "Le fichier « " + absente.string() + " » est introuvable.");
    EXPECT_EQ(banc.dialogues.messages[0].titre, TitreFicheInvalide);
    EXPECT_EQ(banc.ouverte(Fenetre::Fabrication), nullptr);
    // A folder given as the sheet.
    EXPECT_EQ(fichierIllisible(banc.fiches()), "Le fichier « " + banc.fiches().string() +
                                                   " » ne peut pas être lu : c'est un dossier.");
}

TEST_F(BancInstance, LaFicheAttendQuUnDialogueOuvertSeFerme)
{
    const fs::path fiche = copieDemo("H8.FIC");
    QDialog dialogue(banc.application->accueil());
    dialogue.setModal(true);
    dialogue.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialogue);
    banc.application->demandeExterieure(fiche.string());
    QTest::qWait(300);
    EXPECT_FALSE(banc.etat.ficheChargee);
    dialogue.close();
    QTest::qWait(400);
    EXPECT_EQ(banc.etat.fichierEnCours, "H8.FIC");
}

// Sends raw bytes on the running program's socket, as any local program of
// the same user could.
void envoyer(const std::string& socket, const std::string& octets)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::write(fd, octets.data(), octets.size()), static_cast<ssize_t>(octets.size()));
    ::close(fd);
}

// The program's working folder is the sheets' folder, so that a relative
// name would find its file there: a message names a file by its absolute
// path only, whatever folder the running program happens to be in.
TEST_F(BancInstance, UnMessageQuiNEstPasUnCheminDeFichierLisibleEstIgnore)
{
    const fs::path fiche = copieDemo("H8.FIC");
    const fs::path ancien = fs::current_path();
    fs::current_path(banc.fiches());
    QSignalSpy demandes(instance.get(), &InstanceUnique::demande);
    for (const std::string& message : {std::string("H8.FIC\n"), std::string("./H8.FIC\n"),
                                       (banc.fiches() / "absente.FIC").string() + "\n",
                                       banc.fiches().string() + "\n", fiche.string(),  // no line end
                                       std::string(5000, 'a') + "\n", std::string("/\xff\xfe\n")}) {
        envoyer(instance->cheminSocket(), message);
        QTest::qWait(50);
    }
    EXPECT_EQ(demandes.count(), 0);
    envoyer(instance->cheminSocket(), fiche.string() + "\n");
    EXPECT_TRUE(demandes.wait(2000));
    fs::current_path(ancien);
    ASSERT_EQ(demandes.count(), 1);
    EXPECT_EQ(demandes.at(0).at(0).toString().toStdString(), fiche.string());
}

// Another user's program may reach the socket (here its rights are opened
// on purpose) but hands nothing over: the peer's user is checked on each
// connection. Needs root, to send as another user.
TEST_F(BancInstance, UnMessageDUnAutreUtilisateurEstIgnore)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to send as another user";
    const uid_t autre = 65534;
    const fs::path fiche = copieDemo("H8.FIC");
    const fs::path socket = instance->cheminSocket();
    // Only the folders of this test's own home are opened.
    const fs::path racine = essai::racinePersonnelle();
    ASSERT_EQ(socket.string().rfind(racine.string() + "/", 0), 0u) << socket;
    fs::permissions(socket, fs::perms::all);
    for (fs::path d = socket.parent_path(); d.string().size() >= racine.string().size(); d = d.parent_path())
        fs::permissions(d, fs::perms::others_exec, fs::perm_options::add);
    const std::string message = fiche.string() + "\n";
    QSignalSpy demandes(instance.get(), &InstanceUnique::demande);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // As the other user: connects and sends, or ends with 1 if it cannot.
        if (::setgid(autre) != 0 || ::setuid(autre) != 0) ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ::_exit(1);
        const bool ecrit = ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(ecrit ? 0 : 1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "the other user could not reach the socket";
    EXPECT_FALSE(demandes.wait(500));
    EXPECT_EQ(demandes.count(), 0);
    // The same message from this user is taken.
    envoyer(instance->cheminSocket(), message);
    EXPECT_TRUE(demandes.wait(2000));
}

TEST(InstanceUnique, LaPriseEstALUtilisateurSeul)
{
    QTemporaryDir d;
    InstanceUnique instance(d.path().toStdString());
    std::string erreur;
    ASSERT_TRUE(instance.ecouter(erreur)) << erreur;
    const auto droits = fs::status(instance.cheminSocket()).permissions();
    EXPECT_EQ(droits & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    const auto dossier = fs::status(fs::path(instance.cheminSocket()).parent_path()).permissions();
    EXPECT_EQ(dossier & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

// A program started in the background on `dossier`.
std::unique_ptr<QProcess> lancer(const QString& dossier)
{
    auto p = std::make_unique<QProcess>();
    p->start(Programme, {"--dossier", dossier});
    p->waitForStarted();
    return p;
}

// True once a program runs on `dossier` and takes a message, within ten
// seconds. Asks without taking the lock, which would stop it from running.
bool repond(const QString& dossier)
{
    const std::string socket = InstanceUnique::cheminSocketPour(dossier.toStdString());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
        const bool relie = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        const bool envoye = relie && ::write(fd, "\n", 1) == 1;
        ::close(fd);
        if (envoye) return true;
        QTest::qWait(50);
    }
    return false;
}

TEST(InstanceUnique, UnDemarrageApresLaMortDuPremierSeDerouleNormalement)
{
    QTemporaryDir d;
    auto premier = lancer(d.path());
    ASSERT_TRUE(repond(d.path()));
    ::kill(static_cast<pid_t>(premier->processId()), SIGKILL);
    premier->waitForFinished();

    auto suivant = lancer(d.path());
    EXPECT_TRUE(repond(d.path()));
    EXPECT_EQ(suivant->state(), QProcess::Running);
    suivant->kill();
    suivant->waitForFinished();
}

// A recovery file as a killed program leaves it: the next start asks about
// it, and until the question is answered the file stays as it was (a
// second crash loses nothing either).
TEST(Recuperation, UnDemarrageAttendLaReponseEtGardeLeFichier)
{
    QTemporaryDir d;
    Recuperation r;
    r.moment = {2026, 12, 14, 5, 12, 33};
    r.clients = "DUPONT \"Le Clos\"";
    RangeeSaisie ligne;
    ligne.typeOuv = "PF1V";
    ligne.textes[indice(Colonne::Desig)] = "PF-1V D";
    ligne.textes[indice(Colonne::Haut)] = "21a";
    r.rangees = {ligne};
    r.grisees = {false};
    const fs::path chemin = cheminRecuperation(d.path().toStdString());
    ASSERT_TRUE(EcritRecuperation(chemin, r));
    const auto avant = lireFichier(chemin);
    ASSERT_TRUE(avant);

    auto p = lancer(d.path());
    ASSERT_TRUE(repond(d.path()));
    QTest::qWait(300);
    EXPECT_EQ(p->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    p->waitForFinished();
    const auto apres = lireFichier(chemin);
    ASSERT_TRUE(apres);
    EXPECT_EQ(*apres, *avant);
    const auto relue = LitRecuperation(chemin);
    ASSERT_TRUE(relue) << relue.erreur().message;
    EXPECT_EQ(*relue, r);
}

TEST(InstanceUnique, DeDeuxDemarragesSimultanesUnSeulSeLance)
{
    QTemporaryDir d;
    auto a = lancer(d.path());
    auto b = lancer(d.path());
    // The one that did not take the lock hands over and ends.
    QElapsedTimer t;
    t.start();
    while (a->state() == QProcess::Running && b->state() == QProcess::Running && t.elapsed() < 15000)
        QTest::qWait(20);
    QTest::qWait(500);
    const int enCours = (a->state() == QProcess::Running) + (b->state() == QProcess::Running);
    EXPECT_EQ(enCours, 1);
    for (QProcess* p : {a.get(), b.get()}) {
        if (p->state() == QProcess::Running) {
            p->kill();
            p->waitForFinished();
        } else {
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
}

}  // namespace
}  // namespace cadraxis
