// The export tool, run as a user would on the delivered sheet and
// parameters beside it.
#include "calcul_commun.h"
#include "fiches_impossibles.h"
#include "lecteur_csv.h"
#include "model/nombres.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace cadraxis::essai;

namespace {

// What one run of the tool gave back: its exit status (-1 when the shell could not start or the
// tool did not exit normally), its standard output, and what it wrote to standard error.
struct Execution {
    int code = -1;
    std::string sortie, erreurs;
};

// Reads a whole file in binary mode, byte for byte. A file that cannot be opened gives an empty
// string, so callers that must tell absence from emptiness check for an empty result explicitly.
std::string lire(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Runs the tool with the given arguments (already quoted for the shell), in
// `environnement` (variable assignments for the shell; by default the
// delivered files as the user's folder).
Execution executer(const std::string& arguments, const RepertoireApp& temp,
                   const std::string& environnement = "CADRAXIS_DOSSIER='" CADRAXIS_DATA_DIR "'")
{
    // Standard error goes to a file in the temporary folder, because popen captures standard
    // output only; the file is read once the tool has exited.
    const auto erreurs = temp.chemin() / "stderr.txt";
    // The shell runs this line: the variable assignments come first so they apply to the tool
    // alone, the program and the error file are single-quoted here, and the arguments must arrive
    // already quoted.
    const std::string commande = environnement + " '" CADRAXIS_BIN_DIR "/cadraxis-export' " + arguments + " 2>'" +
                                 erreurs.string() + "'";
    Execution e;
    FILE* p = ::popen(commande.c_str(), "r");
    // When the shell cannot be started, the result keeps code -1 and both outputs empty.
    if (!p) return e;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) e.sortie.append(buf, n);
    // pclose returns the wait status of the shell.
    const int statut = ::pclose(p);
    // Only a normal exit yields an exit code; a death by signal is reported as -1, which no test
    // expects.
    e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    e.erreurs = lire(erreurs);
    return e;
}

// A strict reader of JSON text: true when `t` is exactly one JSON value.
class VerifJson {
public:
    // Keeps a reference to the text, so the string must outlive the checker.
    explicit VerifJson(const std::string& t) : t_(t) {}
    // Whitespace is allowed around the single value; anything after it, such as a second value or
    // a stray comma, leaves the position short of the end and the check fails.
    bool document()
    {
        blancs();
        if (!valeur()) return false;
        blancs();
        return i_ == t_.size();
    }

private:
    // Skips only the four whitespace characters the JSON grammar allows: space, line feed,
    // carriage return and tab.
    void blancs()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    // Consumes c after optional whitespace; on a mismatch the position stays past the whitespace,
    // before the character.
    bool car(char c)
    {
        blancs();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Chooses the kind of value by its first character: objects, arrays and strings by their
    // opening sign, the three literal words by exact match, and anything else is tried as a
    // number, which fails on a stray sign such as ] or }.
    bool valeur()
    {
        blancs();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        if (c == '{') return conteneur('}', true);
        if (c == '[') return conteneur(']', false);
        if (c == '"') return chaine();
        // compare clips its length at the end of the text, so a truncated word such as tru at the
        // very end does not match true.
        for (const char* mot : {"true", "false", "null"})
            if (t_.compare(i_, std::strlen(mot), mot) == 0) {
                i_ += std::strlen(mot);
                return true;
            }
        return nombre();
    }
    // Entered on the opening sign, which it skips. A closing sign right away gives an empty
    // container; otherwise members (for objects a string key, then a colon) are read while commas
    // follow, and the closing sign must come last. A trailing comma such as [1,] fails because the
    // value after it starts with ].
    bool conteneur(char fin, bool objet)
    {
        ++i_;
        if (car(fin)) return true;
        do {
            if (objet) {
                blancs();
                if (!chaine() || !car(':')) return false;
            }
            if (!valeur()) return false;
        } while (car(','));
        return car(fin);
    }
    // Accepts a string from its opening quote to its closing quote. A raw control character below
    // 0x20 is refused, and a backslash must be followed by one of the escape letters in the list;
    // reaching the end without a closing quote fails.
    bool chaine()
    {
        if (t_[i_] != '"') return false;
        for (++i_; i_ < t_.size(); ++i_) {
            const unsigned char c = t_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++i_;
                if (i_ >= t_.size() || std::string("\"\\/bfnrtu").find(t_[i_]) == std::string::npos) return false;
            }
        }
        return false;
    }
    // Follows the number grammar: an optional minus, then either a single 0 or a run of digits, an
    // optional fraction with at least one digit, and an optional exponent with an optional sign
    // and at least one digit. For 012 it stops after the 0, and the caller then fails on the 1.
    bool nombre()
    {
        const std::size_t debut = i_;
        auto chiffres = [&] {
            const std::size_t d = i_;
            while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
            return i_ > d;
        };
        if (t_[i_] == '-') ++i_;
        if (i_ < t_.size() && t_[i_] == '0') ++i_;
        else if (!chiffres()) return false;
        // The comma expression steps past the point before looking for digits, so 1. fails while
        // 1.5 passes.
        if (i_ < t_.size() && t_[i_] == '.' && (++i_, !chiffres())) return false;
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!chiffres()) return false;
        }
        return i_ > debut;
    }

    // The checker holds a reference to the caller's text, not a copy.
    const std::string& t_;
    // Read position; it only moves forward.
    std::size_t i_ = 0;
};

// The shipped demonstration sheet, single-quoted for the shell, used as the sheet argument of most
// runs.
const std::string Demo = "'" CADRAXIS_DATA_DIR "/Fiches/Demo01.fic'";

// Damages the fabrication parameters of the user's folder `temp` (a file
// that is there is never replaced by the shipped one) and returns what the
// tool then says.
std::string sansParametres(const RepertoireApp& temp)
{
    // Puts a single quoted phrase in place of ParamQVM.cfg; because a file already in the folder
    // is kept, the tool must read this damaged one.
    std::ofstream(temp.paramFab(), std::ios::binary) << "\"pas des paramètres\"\r\n";
    cadraxis::ParamFab lus;
    // The expected message is taken from the library's own reader run on the same file, so the
    // test follows its wording instead of copying it.
    const cadraxis::Statut lu = cadraxis::LitParamFab(temp.paramFab(), lus);
    EXPECT_FALSE(lu);
    // The tool's expected standard error: a fixed heading, then the file name with the reader's
    // message, each ending its line; the message part is empty should the file unexpectedly read.
    return "Fichiers paramètres configuration non valide !\nParamQVM.cfg : " + (lu ? "" : lu.erreur().message) + "\n";
}

}  // namespace

TEST(Export, FicheDeDemonstration)
{
    RepertoireApp temp;
    // A dash as the JSON target sends the document to standard output.
    const Execution e = executer(Demo + " --json -", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    // The whole output must be exactly one JSON value, with nothing before or after it.
    EXPECT_TRUE(VerifJson(e.sortie).document());

    const std::string& j = e.sortie;
    auto contient = [&](const std::string& s) { return j.find(s) != std::string::npos; };
    EXPECT_TRUE(contient("\"Clients\": \"M. et Mme LEFÈVRE, Mâcon\""));
    EXPECT_TRUE(contient("\"TypeOuv\": \"CH1B\""));
    // 15 openings, 27 leaves.
    EXPECT_TRUE(contient("\"NbOuvertures\": 15"));
    EXPECT_TRUE(contient("\"NbVantaux\": 27"));
    // The three-leaf window: arasement 444, leaf 1274, glass 475.
    EXPECT_TRUE(contient("\"ArasTO\": 444,\n        \"HtOuvrant\": 1274"));
    EXPECT_TRUE(contient("\"LgVitrage\": 475"));
    EXPECT_TRUE(contient("\"SurfVitrage\": 3.1065"));  // three casements: 6 panes of 1090 x 475
    // Grouped frame jambs, longest last (the 2250 mm French door).
    const auto debMD = j.find("\"DebMD\": [0, ");
    ASSERT_NE(debMD, std::string::npos);
    EXPECT_NE(j.find("227]", debMD), std::string::npos);
    // The 227 that closes a list must come before the next line break after DebMD, so it is the
    // last element of that one-line list and not a later figure.
    EXPECT_LT(j.find("227]", debMD), j.find('\n', debMD));
    // Costs of one opening, four decimals: the casement and the fixed frame.
    EXPECT_TRUE(contient("\"PxVente\": \"365.3968\""));
    EXPECT_TRUE(contient("\"PxVente\": \"84.6747\""));
    // Wood price and wood loss, adjacent in the same object.
    EXPECT_TRUE(contient("\"PrixBois\": 900,\n    \"PerteBois\": 90"));
    // The cutting plan with the shipped bars: ten categories, the frame
    // jambs first; the longest frame jamb (227 cm) is cut from a bar.
    const auto plan = j.find("\"plan_coupe\": {\n    \"TraitScie\": 4,\n    \"Affranchissement\": 20,\n"
                             "    \"ChuteMini\": 300,\n    \"categories\": [\n      {\n        \"code\": \"MD\",");
    ASSERT_NE(plan, std::string::npos);
    // Plan lengths are in millimetres, so the 227 cm jamb appears as 2270 at the head of some
    // bar's piece list.
    EXPECT_NE(j.find("\"pieces\": [2270", plan), std::string::npos);
    std::size_t codes = 0;
    // Counts every code key from the plan onward; each search restarts one past the previous hit,
    // so each occurrence counts once.
    for (std::size_t i = j.find("\"code\": ", plan); i != std::string::npos; i = j.find("\"code\": ", i + 1)) ++codes;
    EXPECT_GE(codes, 10u);
    EXPECT_NE(j.find("\"code\": \"FB\"", plan), std::string::npos);
    EXPECT_NE(j.find("\"stock\": true", plan), std::string::npos);  // the shipped offcuts are used
    EXPECT_NE(j.find("\"optimal\": true", plan), std::string::npos);

    // The same document written to a file.
    const auto fichier = temp.chemin() / "demo.json";
    // With a file as target, standard output stays empty and the file holds the bytes standard
    // output carried before.
    const Execution f = executer(Demo + " --json '" + fichier.string() + "'", temp);
    ASSERT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(f.sortie, "");
    EXPECT_EQ(lire(fichier), e.sortie);
}

// On a home the program never saw, the tool makes the user's folder ready
// as the program's start does: the shipped parameter files copied in, a
// file already there never replaced, for a sheet as for a free list.
TEST(Export, DossierNeufPrepareSansRienRemplacer)
{
    RepertoireApp temp;
    const std::filesystem::path maison = temp.chemin() / "maison";
    const std::filesystem::path livres = CADRAXIS_BIN_DIR "/../share/cadraxis/Config";
    // env removes both variables that could point the tool elsewhere and sets HOME to a folder
    // that does not exist yet, so the tool must build its folder under that home.
    const std::string neuve = "env -u XDG_DATA_HOME -u CADRAXIS_DOSSIER HOME='" + maison.string() + "'";
    const auto pdf = temp.chemin() / "demo.pdf";
    // The fabrication sheet alone as PDF; only the file's first five bytes are checked here.
    Execution e = executer(Demo + " --pdf '" + pdf.string() + "' --sheet fabrication", temp, neuve);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    EXPECT_EQ(lire(pdf).substr(0, 5), "%PDF-");
    const std::filesystem::path dossier = maison / ".local" / "share" / "cadraxis";
    // Each shipped parameter file must be copied verbatim. The non-empty check keeps two missing
    // files from passing as equal empty strings.
    for (const char* nom : {"ParamQVM.cfg", "PrixQVM.cfg", "Barres.cfg"}) {
        EXPECT_FALSE(lire(dossier / "Config" / nom).empty()) << nom;
        EXPECT_EQ(lire(dossier / "Config" / nom), lire(livres / nom)) << nom;
    }
    // The sheet folder is created as well.
    EXPECT_TRUE(std::filesystem::is_directory(dossier / "Fiches"));

    // --dir, and a list: the bars file the user damaged stays as it is.
    const auto dir = temp.chemin() / "atelier";
    std::filesystem::create_directories(dir / "Config");
    // A bars file with content that is not valid, which must survive the run byte for byte.
    std::ofstream(dir / "Config" / "Barres.cfg", std::ios::binary) << "à moi\r\n";
    const auto liste = temp.chemin() / "ESCALIER.csv";
    // A free list with semicolons: one bar of 6000, then piece lines giving length, count and
    // label, so three pieces in all.
    std::ofstream(liste, std::ios::binary) << "\"BARRE\";6000\r\n\"PIECE\";1234;1;\"Pièce spéciale\"\r\n"
                                              "\"PIECE\";620;2;\"PROLONG\"\r\n";
    const auto plan = temp.chemin() / "plan.pdf";
    // With --dir the tool works in that folder: the missing parameter files are filled in, the
    // damaged bars file stays, and nothing from the list lands in the home folder.
    e = executer("--dir '" + dir.string() + "' --liste '" + liste.string() + "' --pdf '" + plan.string() + "'", temp,
                 neuve);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    EXPECT_EQ(lire(dir / "Config" / "Barres.cfg"), "à moi\r\n");
    EXPECT_EQ(lire(dir / "Config" / "ParamQVM.cfg"), lire(livres / "ParamQVM.cfg"));
    EXPECT_FALSE(std::filesystem::exists(maison / ".local" / "share" / "cadraxis" / "ESCALIER.csv"));

    // What the PDF says, when the system can read it: the lengths and labels
    // in their boxes, and the list's information block with the workshop's.
    const auto texte = temp.chemin() / "plan.txt";
    // pdftotext runs through the shell with its messages discarded; a non-zero status, for
    // instance when it is not installed, skips the rest of the test instead of failing it.
    if (std::system(("pdftotext -layout '" + plan.string() + "' '" + texte.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "pdftotext absent";
    const std::string t = lire(texte);
    // PROL… is the PROLONG label shortened with an ellipsis; the information block carries the
    // list name, the workshop lines and the counts of pieces and bars.
    for (const char* attendu : {"1234", "Pièce spéciale", "620", "PROL…", "LISTE : ESCALIER", "MENUISERIE DUPONT & FILS", "Pièces : 3", "Barres : 1",
                                "PLAN DU : ", "TEL : 03 85 41 22 17"})
        EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
    // The two PROLONG pieces must not show their labels joined into one run of text.
    EXPECT_EQ(t.find("PROLONGPROLONG"), std::string::npos);
    EXPECT_EQ(t.find("Hors des cases"), std::string::npos);
    // A plan from a free list carries no count of openings.
    EXPECT_EQ(t.find("Nombre d'ouvertures"), std::string::npos);
}

TEST(Export, EchecsSansDocument)
{
    RepertoireApp temp;
    const auto mauvaise = temp.chemin() / "mauvaise.fic";
    // A file of arbitrary text, which the sheet reader must refuse.
    std::ofstream(mauvaise, std::ios::binary) << "n'importe quoi\r\n";
    const auto sortie = temp.chemin() / "sortie.json";
    // Every failing case asks for a JSON file, so its absence afterwards shows no document was
    // begun.
    const std::string json = " --json '" + sortie.string() + "'";

    struct Cas {
        const char* nom;
        std::string arguments;
        std::string message;
    };
    // sansParametres runs while the array is built, so the temporary folder's parameters are
    // already damaged before any case runs; only the third case points --dir there, the others use
    // the delivered folder. A missing sheet gives the same message as an unreadable one.
    const Cas cas[] = {
        {"fiche illisible", "'" + mauvaise.string() + "'" + json, "Format de fiche non valide !\n"},
        {"fiche absente", "'" + (temp.chemin() / "absente.fic").string() + "'" + json,
         "Format de fiche non valide !\n"},
        // The temporary directory's fabrication parameters do not read.
        {"parametres abimes", "--dir '" + temp.chemin().string() + "' " + Demo + json, sansParametres(temp)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = executer(c.arguments, temp);
        // Any non-zero code is accepted for these failures; the message must match exactly.
        EXPECT_NE(e.code, 0);
        EXPECT_EQ(e.erreurs, c.message);
        EXPECT_EQ(e.sortie, "");
        EXPECT_FALSE(std::filesystem::exists(sortie));
    }

    // Bad command lines: usage, no document.
    for (const std::string& args : {std::string(""), Demo, Demo + " --json", Demo + " --inconnue x --json -"}) {
        SCOPED_TRACE(args);
        const Execution e = executer(args, temp);
        EXPECT_EQ(e.code, 2);
        EXPECT_NE(e.erreurs.find("usage : cadraxis-export"), std::string::npos);
        EXPECT_EQ(e.sortie, "");
    }
}

namespace {
// Counts page objects by searching for /Type /Page and skipping the hits that are /Type /Pages,
// the node that lists them. It finds only that exact spelling with one space, written as plain
// text in the file.
int pagesPdf(const std::string& pdf)
{
    int n = 0;
    for (std::size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
        if (pdf.compare(i, 12, "/Type /Pages") != 0) ++n;
    return n;
}
}  // namespace

// A workshop without a valid bars file (none, or one that does not read)
// still exports every sheet: the plan alone is left out, with the reason on
// standard error; only the plan asked alone fails.
// A sheet file holding a line the calculation refuses: the message names
// the line and the value, as the windows do, and no file is written, in
// any of the three forms.
TEST(Export, LigneImpossibleNommeeRienNEstEcrit)
{
    RepertoireApp temp;
    const auto fiche = temp.chemin() / "fiche.fic";
    const auto json = temp.chemin() / "fiche.json";
    const auto csv = temp.chemin() / "csv";
    const auto pdf = temp.chemin() / "fiche.pdf";
    // Each impossible sheet is written in turn over the same file.
    for (const FicheImpossible& c : fichesImpossibles()) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(cadraxis::EcritFiche(fiche, ficheImpossible(c)));
        const std::string f = "'" + fiche.string() + "'";
        const Execution e = executer(f + " --json '" + json.string() + "'", temp);
        // A case with no cause is a sheet the calculation accepts; for it only the success of the
        // JSON run is checked.
        if (!c.cause) {
            EXPECT_EQ(e.code, 0) << e.erreurs;
            continue;
        }
        // The same heading for every refusal, followed by the case's cause, which names the line
        // and the value.
        const std::string message = std::string("Fiche non calculable !\n") + c.cause + "\n";
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.erreurs, message);
        EXPECT_FALSE(std::filesystem::exists(json));
        // The CSV folder and the PDF runs must fail the same way, with the same message.
        for (const std::string& sortie : {" --csv '" + csv.string() + "'", " --pdf '" + pdf.string() + "'"}) {
            const Execution autre = executer(f + sortie, temp);
            EXPECT_EQ(autre.code, 1) << sortie;
            EXPECT_EQ(autre.erreurs, message) << sortie;
        }
        EXPECT_FALSE(std::filesystem::exists(csv));
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

TEST(Export, SansFichierDesBarresToutSaufLePlan)
{
    RepertoireApp temp;
    // A full run with the delivered folder gives the reference document.
    const Execution complet = executer(Demo + " --json -", temp);
    ASSERT_EQ(complet.code, 0) << complet.erreurs;
    // Position of the comma that opens plan_coupe: everything before it is the document up to the
    // cost figures.
    const std::size_t finPrix = complet.sortie.find(",\n  \"plan_coupe\"");
    ASSERT_NE(finPrix, std::string::npos);

    const auto app = temp.chemin() / "app";
    std::filesystem::create_directories(app / "Config");
    // Only the two parameter files are copied; the bars file is written on each pass below.
    for (const char* f : {"ParamQVM.cfg", "PrixQVM.cfg"})
        std::filesystem::copy_file(std::filesystem::path(CADRAXIS_DATA_DIR) / "Config" / f, app / "Config" / f);
    const std::string dir = "--dir '" + app.string() + "' ";
    // (A missing bars file is copied in from the shipped one.)
    for (const char* barres : {"", "\"MD\",1\r\n"}) {
        SCOPED_TRACE(*barres ? "fichier illisible" : "fichier vide");
        // Opening the stream truncates the file, so the second pass does not add to the first.
        std::ofstream(app / "Config" / "Barres.cfg", std::ios::binary) << barres;

        const Execution j = executer(dir + Demo + " --json -", temp);
        EXPECT_EQ(j.code, 0);
        EXPECT_EQ(j.erreurs, "Fichier des barres non valide !\n");
        // The same document up to the cost figures, then closed.
        EXPECT_EQ(j.sortie, complet.sortie.substr(0, finPrix) + "\n}\n");
        // The shortened document must still be exactly one JSON value.
        EXPECT_TRUE(VerifJson(j.sortie).document());

        const auto quatre = temp.chemin() / "quatre.pdf";
        Execution e = executer(dir + Demo + " --pdf '" + quatre.string() + "'", temp);
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.erreurs, "Fichier des barres non valide !\n");
        // Four pages: the sheets, without a plan after them.
        EXPECT_EQ(pagesPdf(lire(quatre)), 4);
        // Removed so the next pass starts without this file.
        std::filesystem::remove(quatre);

        const auto csv = temp.chemin() / "csv";
        e = executer(dir + Demo + " --csv '" + csv.string() + "'", temp);
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.erreurs, "Fichier des barres non valide !\n");
        // Every sheet's CSV file is written except coupe.csv.
        for (const char* nom : {"fabrication.csv", "debit.csv", "quincaillerie.csv", "prix.csv"})
            EXPECT_TRUE(std::filesystem::exists(csv / nom)) << nom;
        EXPECT_FALSE(std::filesystem::exists(csv / "coupe.csv"));
        // The folder is removed so the next run, which asks for the plan alone, can be shown not
        // to create it.
        std::filesystem::remove_all(csv);
        e = executer(dir + Demo + " --csv '" + csv.string() + "' --sheet coupe", temp);
        // Asking for the plan alone is the one request that fails: code 1, the same message, and
        // no folder made.
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.erreurs, "Fichier des barres non valide !\n");
        EXPECT_FALSE(std::filesystem::exists(csv));

        const auto plan = temp.chemin() / "plan.pdf";
        e = executer(dir + Demo + " --pdf '" + plan.string() + "' --sheet coupe", temp);
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.erreurs, "Fichier des barres non valide !\n");
        EXPECT_FALSE(std::filesystem::exists(plan));
    }
}

TEST(Export, PdfDesQuatreFichesOuDUneSeule)
{
    RepertoireApp temp;
    const auto quatre = temp.chemin() / "quatre.pdf";
    Execution e = executer(Demo + " --pdf '" + quatre.string() + "'", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    const std::string pdf = lire(quatre);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The full PDF holds the four sheets before any plan pages.
    const int pagesSansPlan = 4;

    const auto une = temp.chemin() / "prix.pdf";
    // --sheet prix gives a single page.
    e = executer(Demo + " --pdf '" + une.string() + "' --sheet prix", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(pagesPdf(lire(une)), 1);
    const auto plan = temp.chemin() / "coupe.pdf";
    e = executer(Demo + " --pdf '" + plan.string() + "' --sheet coupe", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    // The cutting plan alone, and after the four sheets.
    EXPECT_GE(pagesPdf(lire(plan)), 1);
    // The full document is the four sheets followed by exactly the pages of the plan alone, so its
    // page count is their sum.
    EXPECT_EQ(pagesPdf(pdf), pagesSansPlan + pagesPdf(lire(plan)));

    // A calculation that fails writes no PDF; a wrong sheet name is a usage error.
    const auto rate = temp.chemin() / "rate.pdf";
    // Damages the temporary folder's parameters; the run with --dir there must fail with code 1
    // and that message.
    const std::string abimes = sansParametres(temp);
    e = executer("--dir '" + temp.chemin().string() + "' " + Demo + " --pdf '" + rate.string() + "'", temp);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.erreurs, abimes);
    EXPECT_FALSE(std::filesystem::exists(rate));
    // toutes is not an accepted sheet name: a usage error with code 2 and no file.
    e = executer(Demo + " --pdf '" + rate.string() + "' --sheet toutes", temp);
    EXPECT_EQ(e.code, 2);
    EXPECT_FALSE(std::filesystem::exists(rate));
}

// ------------------------------------------------------------------ CSV

namespace {

// A JSON value read back from the export; numbers keep their text.
struct ValeurJson {
    // A JSON value as a tree: its kind, the text of literals, numbers and decoded strings, the
    // elements of an array, and the members of an object in the order written.
    enum class Genre { Nul, Booleen, Nombre, Texte, Tableau, Objet } genre = Genre::Nul;
    std::string texte;
    std::vector<ValeurJson> elements;
    std::vector<std::pair<std::string, ValeurJson>> membres;

    // Searches members in the order written, the first match winning; a missing key throws
    // out_of_range naming the key, which the test framework reports as a failure of that test.
    const ValeurJson& operator[](const std::string& cle) const
    {
        for (const auto& [k, v] : membres)
            if (k == cle) return v;
        throw std::out_of_range("clé JSON absente : " + cle);
    }
    // at() throws out_of_range past the last element.
    const ValeurJson& operator[](std::size_t i) const { return elements.at(i); }
    // Numbers keep their text and convert only here; stod and stol throw on text that holds no
    // number.
    double reel() const { return std::stod(texte); }
    long entier() const { return std::stol(texte); }
};

// Reads the tool's output into a ValeurJson tree; VerifJson checks the grammar separately. It
// throws runtime_error on a bad literal or separator, and out_of_range through at() when the text
// ends early.
class LecteurJson {
public:
    explicit LecteurJson(const std::string& t) : t_(t) {}
    // Reads one value at the current position and leaves the position just past it.
    ValeurJson valeur()
    {
        blancs();
        ValeurJson v;
        const char c = t_.at(i_);
        if (c == '{') {
            v.genre = ValeurJson::Genre::Objet;
            ++i_;
            if (!fin('}'))
                do {
                    blancs();
                    std::string cle = chaine();
                    blancs();
                    // The colon is skipped without being checked.
                    ++i_;  // ':'
                    // The member's value is read recursively before the pair is stored, keeping
                    // the members in the order written.
                    v.membres.emplace_back(std::move(cle), valeur());
                } while (suivant('}'));
        } else if (c == '[') {
            v.genre = ValeurJson::Genre::Tableau;
            ++i_;
            if (!fin(']'))
                do v.elements.push_back(valeur());
                while (suivant(']'));
        } else if (c == '"') {
            v.genre = ValeurJson::Genre::Texte;
            v.texte = chaine();
        } else if (c == 't' || c == 'f' || c == 'n') {
            // t, f and n select a literal, which must match in full; its word is kept as text, so
            // callers compare a Boolean with true.
            v.genre = c == 'n' ? ValeurJson::Genre::Nul : ValeurJson::Genre::Booleen;
            const std::string mot = c == 't' ? "true" : c == 'f' ? "false" : "null";
            if (t_.compare(i_, mot.size(), mot) != 0) throw std::runtime_error("JSON mal formé");
            v.texte = mot;
            i_ += mot.size();
        } else {
            // Any other character starts a number: the following run of digits, signs, points and
            // exponent letters is kept as text, unchecked, for reel and entier to convert.
            v.genre = ValeurJson::Genre::Nombre;
            const std::size_t d = i_;
            while (i_ < t_.size() && std::string_view("-+.eE0123456789").find(t_[i_]) != std::string_view::npos) ++i_;
            v.texte = t_.substr(d, i_ - d);
        }
        return v;
    }

private:
    void blancs()
    {
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    }
    bool fin(char c)
    {
        blancs();
        // at() throws when the text ends before the closing sign.
        if (t_.at(i_) != c) return false;
        ++i_;
        return true;
    }
    // After an element: true when a comma follows, false at the closing character.
    bool suivant(char fermeture)
    {
        blancs();
        const char c = t_.at(i_++);
        if (c == ',') return true;
        if (c != fermeture) throw std::runtime_error("JSON mal formé");
        return false;
    }
    // Decodes a string from its opening quote, which it skips, to its closing quote, which it
    // consumes, turning escapes into the characters they stand for.
    std::string chaine()
    {
        std::string s;
        for (++i_; t_.at(i_) != '"'; ++i_) {
            if (t_[i_] != '\\') {
                s += t_[i_];
                continue;
            }
            const char e = t_.at(++i_);
            switch (e) {
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'u':
                // The four hex digits after u are read as one code and kept as a single byte; the
                // position ends on the last digit, so the loop's increment steps past it.
                s += static_cast<char>(std::stoi(t_.substr(i_ + 1, 4), nullptr, 16));  // control characters only
                i_ += 4;
                break;
            // Other escapes, such as a quote, a backslash or a slash, stand for the character
            // itself.
            default: s += e;
            }
        }
        // Steps past the closing quote.
        ++i_;
        return s;
    }

    const std::string& t_;
    std::size_t i_ = 0;
};

// What a spreadsheet shows for a user's text: a leading quote before what
// would run as a formula.
std::string texteAffiche(const std::string& s)
{
    // The expected cell is built as the export writes it: a text starting with =, +, -, @, a tab
    // or a carriage return gets an apostrophe in front, so =A1 becomes '=A1; an empty text stays
    // empty.
    const bool formule = !s.empty() && std::string_view("=+-@\t\r").find(s[0]) != std::string_view::npos;
    return formule ? "'" + s : s;
}

// A number of the JSON in the CSV's French form.
std::string reelFr(double x) { return cadraxis::formaterReel(x, ','); }
// Amounts keep the JSON's own text, so only the decimal point changes: 365.3968 becomes 365,3968
// with no rounding.
std::string montantFr(std::string s)
{
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Reads one CSV file with semicolons and splits it into its named tables. A parse failure is
// recorded as a test failure naming the file and gives an empty map, so a later at() on it throws
// and ends the test.
std::map<std::string, TableCsv> tablesFichier(const std::filesystem::path& chemin)
{
    const std::string t = lire(chemin);
    const auto lignes = lireCsv(t, ';');
    EXPECT_TRUE(lignes) << chemin;
    if (!lignes) return {};
    const auto tables = tablesCsv(*lignes);
    EXPECT_TRUE(tables) << chemin;
    return tables ? *tables : std::map<std::string, TableCsv>{};
}

}  // namespace

// Every figure the JSON export holds and a sheet shows is in the CSV files
// with the same value. The JSON also holds figures no sheet draws (type
// codes, per-line counts before the grouping, glass areas, wood volume and
// hardware detail of one opening, position 0 of the grouped lists); the CSV
// holds the sheets' tables only.
TEST(Export, LeCsvPorteChaqueChiffreQueLExportJsonMontreSurLesFeuilles)
{
    RepertoireApp temp;
    const Execution j = executer(Demo + " --json -", temp);
    ASSERT_EQ(j.code, 0) << j.erreurs;
    // The JSON is parsed once into a tree; every check below compares CSV cells with its texts.
    const ValeurJson doc = LecteurJson(j.sortie).valeur();
    const auto dir = temp.chemin() / "csv";
    const Execution c = executer(Demo + " --csv '" + dir.string() + "'", temp);
    ASSERT_EQ(c.code, 0) << c.erreurs;
    EXPECT_EQ(c.sortie, "");
    EXPECT_EQ(c.erreurs, "");

    cadraxis::ParamFab pf;
    // The delivered fabrication parameters supply the offsets the CSV adds to some JSON figures.
    ASSERT_TRUE(cadraxis::LitParamFab(CADRAXIS_DATA_DIR "/Config/ParamQVM.cfg", pf));

    const ValeurJson& fiche = doc["fiche"];
    const ValeurJson& fab = doc["fabrication"];
    const ValeurJson& deb = doc["debit"];
    const ValeurJson& prix = doc["prix"];
    // The demonstration sheet has 11 lines; each per-line table must have that many rows.
    const std::size_t n = static_cast<std::size_t>(fiche["NbLignes"].entier());
    ASSERT_EQ(n, 11u);

    const auto fabrication = tablesFichier(dir / "fabrication.csv");
    const auto debit = tablesFichier(dir / "debit.csv");
    const auto quincaillerie = tablesFichier(dir / "quincaillerie.csv");
    const auto couts = tablesFichier(dir / "prix.csv");
    const auto coupe = tablesFichier(dir / "coupe.csv");

    // All five files open with the same INFORMATIONS table; user texts pass through texteAffiche,
    // counts are compared with the JSON's number text.
    for (const auto* f : {&fabrication, &debit, &quincaillerie, &couts, &coupe}) {
        const TableCsv& info = f->at("INFORMATIONS");
        EXPECT_EQ(info.cellule(0, "CLIENT").texte, texteAffiche(fiche["Clients"].texte));
        EXPECT_EQ(info.cellule(0, "ESSENCE").texte, texteAffiche(fiche["Essence"].texte));
        EXPECT_EQ(info.cellule(0, "LE").texte, texteAffiche(fiche["DateFab"].texte));
        // The reference is the sheet's file name alone, without its folder.
        EXPECT_EQ(info.cellule(0, "Réf").texte, "Demo01.fic");
        EXPECT_EQ(info.cellule(0, "Nombre d'ouvertures").texte, fab["NbOuvertures"].texte);
        EXPECT_EQ(info.cellule(0, "Nombre de vantaux").texte, fab["NbVantaux"].texte);
    }

    // Fabrication: the lines as entered, then what to make.
    const TableCsv& t1 = fabrication.at("TABLEAU 1");
    const TableCsv& t2 = fabrication.at("TABLEAU 2");
    ASSERT_EQ(t1.lignes.size(), n);
    ASSERT_EQ(t2.lignes.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("ligne " + std::to_string(i + 1));
        const ValeurJson& l = fiche["Lignes"][i];
        const ValeurJson& r = fab["Lignes"][i];
        const std::string type = l["TypeOuv"].texte;
        auto cel1 = [&](const char* col) { return t1.cellule(i, col).texte; };
        auto cel2 = [&](const char* col) { return t2.cellule(i, col).texte; };
        EXPECT_EQ(cel1("TYPE"), texteAffiche(l["Desig"].texte));
        EXPECT_EQ(cel1("REMARQUES"), texteAffiche(l["Rem"].texte));
        for (const auto& [col, cle] : std::vector<std::pair<const char*, const char*>>{
                 {"QU", "Qu"}, {"HAUTEUR", "Haut"}, {"LARGEUR", "Larg"}, {"FOUR", "Four"}, {"BAT", "LgBAT"},
                 {"M-D", "LgMD"}, {"TDH", "LgTDH"}, {"T-O", "LgTO"}})
            EXPECT_EQ(cel1(col), l[cle].texte) << col;
        // TDB stays blank for types starting with PF; EMB stays blank for FIXE and for types whose
        // third character is 1, such as CH1V, CH1B or PF1V.
        EXPECT_EQ(cel1("TDB"), type.rfind("PF", 0) == 0 ? "" : l["LgTDB"].texte);
        EXPECT_EQ(cel1("EMB"), type == "FIXE" || type[2] == '1' ? "" : l["LgEMB"].texte);
        // AR TO is a real figure and is compared in its French form, with a decimal comma.
        EXPECT_EQ(cel1("AR TO"), reelFr(r["ArasTO"].reel()));
        EXPECT_EQ(cel1("CREM"), r["Crem"].texte);
        EXPECT_EQ(cel1("PROL"), r["Prol"].texte);

        EXPECT_EQ(cel2("QU"), l["Qu"].texte);
        EXPECT_EQ(cel2("TYPE"), texteAffiche(l["Desig"].texte));
        EXPECT_EQ(cel2("HAUT"), l["Haut"].texte);
        EXPECT_EQ(cel2("LARG"), l["Larg"].texte);
        // The leaf columns are blank when LongBAT is 0; the EMBREVE count is the line's quantity,
        // not a count from the results.
        const bool bat = r["LongBAT"].entier() != 0;
        EXPECT_EQ(cel2("BATTANT NOMBRE"), bat ? r["NbBATFab"].texte : "");
        EXPECT_EQ(cel2("BATTANT LONGUEUR"), bat ? r["LongBAT"].texte : "");
        EXPECT_EQ(cel2("AR - MD NOMBRE"), r["NbMDFab"].texte);
        EXPECT_EQ(cel2("AR - MD LONGUEUR"), r["ArasMD"].texte);
        const bool emb = r["LongEMB"].entier() != 0;
        EXPECT_EQ(cel2("EMBREVE NOMBRE"), emb ? l["Qu"].texte : "");
        EXPECT_EQ(cel2("EMBREVE LONGUEUR"), emb ? r["LongEMB"].texte : "");
        const bool to = r["ArasTO"].reel() != 0;
        EXPECT_EQ(cel2("AR-TO-FP NOMBRE"), to ? r["NbTOFab"].texte : "");
        // The rail length to cut is the arasement plus twice pf.rw7, blank when the arasement is
        // 0.
        EXPECT_EQ(cel2("AR-TO-FP LONGUEUR"), to ? reelFr(r["ArasTO"].reel() + 2.0 * pf.rw7) : "");
        EXPECT_EQ(cel2("PIL"), r["NbPIL"].entier() != 0 ? r["NbPILFab"].texte : "");
        EXPECT_EQ(cel2("VITRAGE NOMBRE"), r["NbVitrages"].texte);
        // The glass sizes add the parameter corrections to the JSON's figures, which hold them
        // without these.
        EXPECT_EQ(cel2("VITRAGE HAUTEUR"), reelFr(r["HtVitrage"].reel() + pf.CorrectVitrw));
        EXPECT_EQ(cel2("VITRAGE LARGEUR"), reelFr(r["LgVitrage"].reel() + pf.CorrectVitrLgw));
    }

    // The pairs of figures the JSON holds at positions 1..n of two grouped
    // lists where both are set, in the order of their texts: what a table of
    // the CSV must hold, whatever its order.
    using Paires = std::vector<std::pair<std::string, std::string>>;
    // Collects count and length pairs from positions 1..n of two grouped lists, skipping position
    // 0 and any position where either value is 0 or less. Pairs are sorted as text, so 119 comes
    // before 62; both sides sort the same way, so only the contents are compared, not the order.
    auto pairesJson = [&](const char* a, const char* b) {
        Paires p;
        for (std::size_t i = 1; i <= n; ++i)
            if (deb[a][i].entier() > 0 && deb[b][i].entier() > 0) p.emplace_back(deb[a][i].texte, deb[b][i].texte);
        std::sort(p.begin(), p.end());
        return p;
    };
    // Sorts the CSV side the same way.
    auto triees = [](Paires p) {
        std::sort(p.begin(), p.end());
        return p;
    };

    // Cutting list of the demonstration sheet: every grouped entry with
    // pieces, longest first; panels in index order; the totals. Each entry is
    // a position of the JSON's grouped lists, and the JSON holds no other.
    const std::vector<std::vector<std::string>> attendues{
        {"MONTANTS DORM", "2", "227", ""}, {"MONTANTS DORM", "8", "217", ""}, {"MONTANTS DORM", "4", "137", ""},
        {"MONTANTS DORM", "6", "127", ""}, {"MONTANTS DORM", "2", "102", ""}, {"MONTANTS DORM", "6", "62", ""},
        {"MONTANTS DORM", "2", "47", ""}, {"BATTANTS", "6", "221", ""}, {"BATTANTS", "16", "211", ""},
        {"BATTANTS", "12", "129", ""}, {"BATTANTS", "12", "119", ""}, {"BATTANTS", "2", "96", ""},
        {"BATTANTS", "4", "54", ""}, {"BATTANTS", "2", "39", ""}, {"EMBREVES", "1", "219", ""},
        {"EMBREVES", "3", "209", ""}, {"EMBREVES", "2", "127", ""}, {"EMBREVES", "3", "117", ""},
        {"TRAVERSES DORM", "1", "212", ""}, {"TRAVERSES DORM", "1", "192", ""}, {"TRAVERSES DORM", "2", "182", ""},
        {"TRAVERSES DORM", "2", "177", ""}, {"TRAVERSES DORM", "2", "142", ""}, {"TRAVERSES DORM", "6", "122", ""},
        {"TRAVERSES DORM", "1", "92", ""}, {"TRAVERSES DORM", "2", "82", ""}, {"TRAVERSES DORM", "2", "72", ""},
        {"TRAVERSES DORM", "6", "52", ""}, {"PIECES D'APPUI", "1", "182", ""}, {"PIECES D'APPUI", "1", "177", ""},
        {"PIECES D'APPUI", "3", "122", ""}, {"PIECES D'APPUI", "1", "82", ""}, {"PIECES D'APPUI", "1", "72", ""},
        {"PIECES D'APPUI", "3", "52", ""}, {"TRAVERSES OUV", "3", "84", ""}, {"TRAVERSES OUV", "2", "74", ""},
        {"TRAVERSES OUV", "21", "68", ""}, {"TRAVERSES OUV", "2", "66", ""}, {"TRAVERSES OUV", "9", "62", ""},
        {"TRAVERSES OUV", "18", "58", ""}, {"TRAVERSES OUV", "6", "57", ""}, {"TRAVERSES OUV", "4", "44", ""},
        {"PILETTES", "1", "227", ""}, {"PILETTES", "1", "217", ""}, {"PILETTES", "2", "137", ""},
        {"FOURRURE MONT", "2", "225", ""}, {"FOURRURE MONT", "6", "129", ""}, {"FOURRURE HAUT", "3", "128", ""},
        {"FOURRURE HAUT", "1", "98", ""}, {"FOURRURE BAS", "3", "132", ""}, {"PANNEAUX PF", "3", "", "512"},
        {"PANNEAUX PF", "7", "", "576"}, {"PANNEAUX PF", "1", "", "740"}};
    // Each DEBIT row as category, count, length in cm and length in mm; panels carry the mm column
    // only, the others the cm column.
    std::vector<std::vector<std::string>> lues;
    const TableCsv& d = debit.at("DEBIT");
    for (std::size_t k = 0; k < d.lignes.size(); ++k)
        lues.push_back({d.cellule(k, "CATEGORIE").texte, d.cellule(k, "NOMBRE").texte,
                        d.cellule(k, "LONGUEUR (cm)").texte, d.cellule(k, "LONGUEUR (mm)").texte});
    EXPECT_EQ(lues, attendues);
    const std::vector<std::tuple<const char*, const char*, const char*>> categories{
        {"MONTANTS DORM", "NbMD", "DebMD"},   {"BATTANTS", "NbBAT", "DebBAT"},   {"EMBREVES", "NbEMB", "DebEMB"},
        {"TRAVERSES DORM", "NbTD", "DebTD"},  {"PIECES D'APPUI", "NbPA", "DebPA"}, {"TRAVERSES OUV", "NbTO", "DebTO"},
        {"PILETTES", "NbPIL", "DebPIL"},      {"FOURRURE MONT", "NbFM", "DebFM"}, {"FOURRURE HAUT", "NbFH", "DebFH"},
        {"FOURRURE BAS", "NbFB", "DebFB"},    {"PANNEAUX PF", "NbPAN", "DebPAN"}};
    std::vector<std::string> totaux;
    // Per category the CSV rows must hold exactly the JSON pairs, taking the mm column when the cm
    // one is blank; the sum of the count list is kept for every category but the panels.
    for (const auto& [nom, nb, lg] : categories) {
        SCOPED_TRACE(nom);
        Paires csv;
        for (const auto& l : lues)
            if (l[0] == nom) csv.emplace_back(l[1], l[2].empty() ? l[3] : l[2]);
        EXPECT_EQ(triees(csv), pairesJson(nb, lg));
        long total = 0;
        // Sums the grouped counts: for MONTANTS DORM 2 + 8 + 4 + 6 + 2 + 6 + 2 = 30, the first
        // expected total.
        for (std::size_t i = 1; i <= n; ++i) total += deb[nb][i].entier();
        if (std::string_view(nom) != "PANNEAUX PF") totaux.push_back(std::to_string(total));
    }
    // The expected totals, in the category order above, panels left out.
    EXPECT_EQ(totaux, (std::vector<std::string>{"30", "54", "9", "25", "10", "65", "4", "8", "4", "3"}));
    std::vector<std::string> totauxLus;
    // TOTAUX must list the same totals in the same order.
    for (std::size_t k = 0; k < debit.at("TOTAUX").lignes.size(); ++k)
        totauxLus.push_back(debit.at("TOTAUX").cellule(k, "TOTAL").texte);
    EXPECT_EQ(totauxLus, totaux);

    // Hardware: one row per leaf height, tallest first, each a position of
    // the JSON's lists; cuts and beads; grouped cremones and rods.
    std::vector<std::vector<std::string>> hauteursLues;
    // Each row of this table gives the height of the opening and the leaf height.
    const TableCsv& fa = quincaillerie.at("FICHES ANUBA");
    for (std::size_t k = 0; k < fa.lignes.size(); ++k)
        hauteursLues.push_back({fa.cellule(k, "HAUTEUR").texte, fa.cellule(k, "BATTANT").texte});
    EXPECT_EQ(hauteursLues, (std::vector<std::vector<std::string>>{{"2250", "2192"},
                                                                    {"2150", "2092"},
                                                                    {"1350", "1274"},
                                                                    {"1250", "1174"},
                                                                    {"1000", "936"},
                                                                    {"600", "524"},
                                                                    {"450", "374"}}));
    {
        Paires csv;
        for (const auto& h : hauteursLues) csv.emplace_back(h[0], h[1]);
        Paires json = pairesJson("LongMD", "HtOuvrant");
        // Several lines may share a pair of heights; after sorting, repeats are dropped from the
        // JSON side, since the table shows each pair once.
        json.erase(std::unique(json.begin(), json.end()), json.end());
        EXPECT_EQ(triees(csv), json);
    }

    const TableCsv& je = quincaillerie.at("JETS D'EAU ET PARCLOSES");
    ASSERT_EQ(je.lignes.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("ligne " + std::to_string(i + 1));
        const ValeurJson& l = fiche["Lignes"][i];
        const ValeurJson& r = fab["Lignes"][i];
        const std::string type = l["TypeOuv"].texte;
        EXPECT_EQ(je.cellule(i, "TYPE").texte, texteAffiche(l["Desig"].texte));
        EXPECT_EQ(je.cellule(i, "QU").texte, l["Qu"].texte);
        // dd underlies the cremone and saw lengths: the arasement, minus twice pf.sw3, plus twice
        // the line's LgBAT.
        const double dd = r["ArasTO"].reel() - 2.0 * pf.sw3 + 2.0 * l["LgBAT"].entier();
        EXPECT_EQ(je.cellule(i, "CREM").texte, type == "FIXE" ? "" : reelFr(dd + pf.jw1));
        // The SCIE column is filled only for types whose third character is not 1, and never for
        // fixed frames.
        const bool deux = type != "FIXE" && type[2] != '1';
        EXPECT_EQ(je.cellule(i, "SCIE").texte, deux ? reelFr(dd + 147 - pf.sw5 + l["LgEMB"].entier()) : "");
        // Two MONT PARC pieces per pane; both bead lengths are a glass size plus 110.
        EXPECT_EQ(je.cellule(i, "MONT PARC NOMBRE").texte, std::to_string(2 * r["NbVitrages"].entier()));
        EXPECT_EQ(je.cellule(i, "MONT PARC LONGUEUR").texte, reelFr(r["HtVitrage"].reel() + 110));
        EXPECT_EQ(je.cellule(i, "TRAV PARC NOMBRE").texte, r["NbTravParc"].texte);
        EXPECT_EQ(je.cellule(i, "TRAV PARC LONGUEUR").texte, reelFr(r["LgVitrage"].reel() + 110));
    }

    std::vector<std::vector<std::string>> groupesLus;
    const TableCsv& g = quincaillerie.at("CREMONES ET PROLONGS");
    // Each row holds four cells: the cremone count and length, then the rod count and length; when
    // one list is shorter, its cells are blank.
    for (const auto& l : g.lignes) groupesLus.push_back({l[0].texte, l[1].texte, l[2].texte, l[3].texte});
    EXPECT_EQ(groupesLus, (std::vector<std::vector<std::string>>{{"6", "980", "2", "870"},
                                                                  {"6", "500", "10", "620"},
                                                                  {"1", "400", "3", "370"},
                                                                  {"2", "200", "", ""},
                                                                  {"1", "1", "", ""}}));
    Paires cremones, prolongs;
    for (const auto& l : groupesLus) {
        // Blank cells are not pairs; the remaining ones must match the JSON's grouped cremone and
        // rod lists.
        if (!l[0].empty()) cremones.emplace_back(l[0], l[1]);
        if (!l[2].empty()) prolongs.emplace_back(l[2], l[3]);
    }
    EXPECT_EQ(triees(cremones), pairesJson("NbCrem", "CremGroupe"));
    EXPECT_EQ(triees(prolongs), pairesJson("NbProl", "ProlGroupe"));

    // Costs: the wood price, every volume, every amount shown.
    const TableCsv& p = couts.at("PARAMETRES");
    EXPECT_EQ(p.cellule(0, "PRIX").texte, reelFr(prix["PrixBois"].reel()));
    // The loss is shown as a percent of the wood price: 90 / 900 × 100 = 10.
    EXPECT_EQ(p.cellule(0, "PERTE").texte, reelFr(prix["PerteBois"].reel() / prix["PrixBois"].reel() * 100));
    const TableCsv& v = couts.at("VOLUMES");
    const std::vector<std::pair<std::string, const char*>> volumes{
        {"M-D", "CubeMD"},   {"BAT", "CubeBAT"}, {"EMB", "CubeEMB"},   {"T-D", "CubeTD"},
        {"P-A", "CubePA"},   {"T-O", "CubeTO"},  {"PIL", "CubePIL"},   {"F-M", "CubeFM"},
        {"F-H", "CubeFH"},   {"F-B", "CubeFB"},  {"PAN-PF", "CubePAN"}, {"CUBE TOTAL", "CubeTotal"},
        {"CUBE " + std::to_string(pf.EPBw) + " mm", "CubeDormOuv"},
        {"CUBE " + std::to_string(pf.EPBpanw) + " mm", "CubePanneaux"},
        {"CUBE " + std::to_string(pf.EPBfw) + " mm", "CubeFourrures"}};
    for (const auto& [col, cle] : volumes) EXPECT_EQ(v.cellule(0, col).texte, reelFr(prix[cle].reel())) << col;
    const TableCsv& px = couts.at("PRIX");
    ASSERT_EQ(px.lignes.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("ligne " + std::to_string(i + 1));
        const ValeurJson& r = prix["Lignes"][i];
        EXPECT_EQ(px.cellule(i, "TYPE").texte, texteAffiche(fiche["Lignes"][i]["Desig"].texte));
        EXPECT_EQ(px.cellule(i, "DIM HAUT").texte, fiche["Lignes"][i]["Haut"].texte);
        EXPECT_EQ(px.cellule(i, "DIM LARG").texte, fiche["Lignes"][i]["Larg"].texte);
        for (const auto& [col, cle] : std::vector<std::pair<const char*, const char*>>{
                 {"BOIS", "PxBois"}, {"VITRE", "PxVitre"}, {"QUINC", "PxQuinc"}, {"JOINTS", "PxJoints"},
                 {"TOT M-P", "PxTotMP"}, {"FABR", "PxFabr"}, {"VENTE", "PxVente"}, {"PV FOUR", "PxPVFour"},
                 {"PV STAD", "PxPVStad"}})
            EXPECT_EQ(px.cellule(i, col).texte, montantFr(r[cle].texte)) << col;
    }

    // Cutting plan: the widths, every bar (identical neighbours gathered
    // into one record with their count, as on the sheet), the pieces left
    // out, and per category the length bought, the bound and the flag.
    const ValeurJson& plan = doc["plan_coupe"];
    const TableCsv& pc = coupe.at("PARAMETRES");
    EXPECT_EQ(pc.cellule(0, "TRAIT DE SCIE (mm)").texte, plan["TraitScie"].texte);
    EXPECT_EQ(pc.cellule(0, "AFFRANCHISSEMENT (mm)").texte, plan["Affranchissement"].texte);
    EXPECT_EQ(pc.cellule(0, "CHUTE MINI (mm)").texte, plan["ChuteMini"].texte);
    const TableCsv& barres = coupe.at("BARRES");
    // The width in piece columns is what the BARRES table has; a bar with fewer pieces gets blank
    // piece and mark cells up to that width.
    std::size_t colonnesPieces = 0;
    for (const std::string& c : barres.colonnes) colonnesPieces += c.rfind("PIECE ", 0) == 0;
    std::vector<std::vector<std::string>> barresAttendues, barresLues, nonPlacees, nonPlaceesLues;
    std::vector<std::vector<std::string>> totauxPlan, totauxPlanLus;
    std::size_t barresDuPlan = 0;
    const ValeurJson& cats = plan["categories"];
    // One block per category and section: at least the ten categories.
    ASSERT_GE(cats.elements.size(), 10u);
    for (std::size_t c = 0; c < cats.elements.size(); ++c) {
        const std::string titre = cats[c]["titre"].texte;
        const std::string largeur = cats[c]["section"][std::size_t{0}].texte, epaisseur = cats[c]["section"][std::size_t{1}].texte;
        std::vector<std::string> precedente;
        // Expected rows follow the JSON's bar order. A bar whose row equals the previous one adds
        // 1 to that row's count instead of making a new row; precedente is declared inside the
        // category loop, so gathering never crosses categories.
        for (const ValeurJson& b : cats[c]["barres"].elements) {
            ++barresDuPlan;
            std::vector<std::string> l{titre, largeur, epaisseur, b["longueur"].texte,
                                       b["stock"].texte == "true" ? "chute du stock" : "barre neuve",
                                       b["chute"].texte};
            for (std::size_t p = 0; p < colonnesPieces; ++p) {
                l.push_back(p < b["pieces"].elements.size() ? b["pieces"][p].texte : "");
                l.push_back(p < b["reperes"].elements.size() ? b["reperes"][p].texte : "");
            }
            if (l == precedente) {
                // Index 3 holds the count, inserted after the category, width and thickness.
                barresAttendues.back()[3] = std::to_string(std::stol(barresAttendues.back()[3]) + 1);
                continue;
            }
            // precedente is stored before the count is inserted, so the next bar is compared
            // without it.
            precedente = l;
            // A new row starts with a count of 1.
            l.insert(l.begin() + 3, "1");
            barresAttendues.push_back(l);
        }
        std::map<long, int> lots;
        // Pieces left out are counted by length, and reading the map backward lists them longest
        // first: lengths 620, 620 and 370 give (2, 620) then (1, 370).
        for (const ValeurJson& p : cats[c]["non_placees"].elements) ++lots[p.entier()];
        for (auto it = lots.rbegin(); it != lots.rend(); ++it)
            nonPlacees.push_back({titre, std::to_string(it->second), std::to_string(it->first)});
        const long achete = cats[c]["longueur_achetee"].entier(), borne = cats[c]["borne"].entier();
        // Bought length and bound go from millimetres to metres along with their difference, and
        // the flag becomes oui or non: 6000 bought against a 5500 bound gives 6, 5.5 and 0.5, in
        // the French form.
        totauxPlan.push_back({titre, largeur, reelFr(achete / 1000.0), reelFr(borne / 1000.0),
                              reelFr((achete - borne) / 1000.0), cats[c]["optimal"].texte == "true" ? "oui" : "non"});
    }
    for (std::size_t k = 0; k < barres.lignes.size(); ++k) {
        std::vector<std::string> l;
        for (const char* col : {"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)", "NOMBRE",
                                "LONGUEUR (mm)", "ORIGINE", "CHUTE (mm)"})
            l.push_back(barres.cellule(k, col).texte);
        for (std::size_t p = 1; p <= colonnesPieces; ++p) {
            l.push_back(barres.cellule(k, "PIECE " + std::to_string(p) + " (mm)").texte);
            l.push_back(barres.cellule(k, "REPERE " + std::to_string(p)).texte);
        }
        barresLues.push_back(l);
    }
    EXPECT_EQ(barresLues, barresAttendues);
    EXPECT_GT(barresDuPlan, barresAttendues.size());  // some bars are gathered
    // The table exists only when some piece was left out; when it is absent, both sides must be
    // empty.
    if (coupe.count("PIECES NON PLACEES")) {
        const TableCsv& np = coupe.at("PIECES NON PLACEES");
        for (std::size_t k = 0; k < np.lignes.size(); ++k)
            nonPlaceesLues.push_back({np.cellule(k, "CATEGORIE").texte, np.cellule(k, "NOMBRE").texte,
                                      np.cellule(k, "LONGUEUR (mm)").texte});
    }
    EXPECT_EQ(nonPlaceesLues, nonPlacees);
    const TableCsv& tp = coupe.at("TOTAUX");
    for (std::size_t k = 0; k < tp.lignes.size(); ++k)
        totauxPlanLus.push_back({tp.cellule(k, "CATEGORIE").texte, tp.cellule(k, "SECTION LARGEUR (mm)").texte,
                                 tp.cellule(k, "ACHAT (m)").texte,
                                 tp.cellule(k, "BORNE (m)").texte, tp.cellule(k, "ECART A LA BORNE (m)").texte,
                                 tp.cellule(k, "OPTIMAL").texte});
    // Totals per category, in the JSON's category order.
    EXPECT_EQ(totauxPlanLus, totauxPlan);
}

TEST(Export, FormatsCsvUneSeuleFeuilleEtEchecs)
{
    RepertoireApp temp;
    const auto dir = temp.chemin() / "csv";

    // "en": commas between fields, decimal points; only the sheet asked.
    Execution e = executer(Demo + " --csv '" + dir.string() + "' --csv-format en --sheet prix", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    // With --sheet prix only prix.csv is written.
    EXPECT_FALSE(std::filesystem::exists(dir / "debit.csv"));
    const std::string en = lire(dir / "prix.csv");
    const auto lignes = lireCsv(en, ',');
    ASSERT_TRUE(lignes);
    const auto tables = tablesCsv(*lignes);
    ASSERT_TRUE(tables);
    // In the en form no amount cell carries a decimal comma.
    EXPECT_EQ(tables->at("PRIX").cellule(0, "VENTE").texte.find(','), std::string::npos);
    // Headings are quoted and separated by commas.
    EXPECT_NE(en.find("\"CLIENT\",\"ESSENCE\""), std::string::npos);

    // Written again: the file is replaced whole, in the French format.
    e = executer(Demo + " --csv '" + dir.string() + "'", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    std::map<std::string, std::string> ecrits;
    for (const char* nom : {"fabrication.csv", "debit.csv", "quincaillerie.csv", "prix.csv", "coupe.csv"}) {
        const std::string t = lire(dir / nom);
        // Each French file starts with the UTF-8 byte order mark.
        EXPECT_EQ(t.substr(0, 3), "\xEF\xBB\xBF") << nom;
        EXPECT_NE(t.find("\"TABLEAU\";\"CLIENT\";"), std::string::npos) << nom;
        ecrits[nom] = t;
    }
    // Exactly five files in the folder: the earlier prix.csv was replaced, with no other file left
    // beside the new ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 5);

    // The plan alone, the same file.
    const auto seul = temp.chemin() / "seul";
    e = executer(Demo + " --csv '" + seul.string() + "' --sheet coupe", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(seul), std::filesystem::directory_iterator()), 1);
    // The plan written alone is byte for byte the coupe.csv of the full run.
    EXPECT_EQ(lire(seul / "coupe.csv"), ecrits["coupe.csv"]);

    // A failed calculation writes nothing; bad options are usage errors.
    const auto rate = temp.chemin() / "rate";
    // Damages the temporary folder's parameters, then runs with --dir pointing there.
    const std::string abimes = sansParametres(temp);
    e = executer("--dir '" + temp.chemin().string() + "' " + Demo + " --csv '" + rate.string() + "'", temp);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.erreurs, abimes);
    EXPECT_FALSE(std::filesystem::exists(rate));
    // An unknown CSV format, a CSV format with no --csv, and --csv with no folder are usage errors
    // that write nothing.
    for (const std::string& args : {Demo + " --csv '" + rate.string() + "' --csv-format de",
                                    Demo + " --json - --csv-format en", Demo + " --csv"}) {
        SCOPED_TRACE(args);
        e = executer(args, temp);
        EXPECT_EQ(e.code, 2);
        EXPECT_NE(e.erreurs.find("usage : cadraxis-export"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(rate));
    }
}
