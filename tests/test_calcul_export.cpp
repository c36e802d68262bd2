// The export tool, run as a user would on the delivered sheet and
// parameters beside it.
#include "calcul_commun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace cadraxis::essai;

namespace {

struct Execution {
    int code = -1;
    std::string sortie, erreurs;
};

std::string lire(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Runs the tool with the given arguments (already quoted for the shell).
Execution executer(const std::string& arguments, const RepertoireApp& temp)
{
    const auto erreurs = temp.chemin() / "stderr.txt";
    const std::string commande =
        "'" CADRAXIS_BIN_DIR "/cadraxis-export' " + arguments + " 2>'" + erreurs.string() + "'";
    Execution e;
    FILE* p = ::popen(commande.c_str(), "r");
    if (!p) return e;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) e.sortie.append(buf, n);
    const int statut = ::pclose(p);
    e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    e.erreurs = lire(erreurs);
    return e;
}

// A strict reader of JSON text: true when `t` is exactly one JSON value.
class VerifJson {
public:
    explicit VerifJson(const std::string& t) : t_(t) {}
    bool document()
    {
        blancs();
        if (!valeur()) return false;
        blancs();
        return i_ == t_.size();
    }

private:
    void blancs()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    bool car(char c)
    {
        blancs();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool valeur()
    {
        blancs();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        if (c == '{') return conteneur('}', true);
        if (c == '[') return conteneur(']', false);
        if (c == '"') return chaine();
        for (const char* mot : {"true", "false", "null"})
            if (t_.compare(i_, std::strlen(mot), mot) == 0) {
                i_ += std::strlen(mot);
                return true;
            }
        return nombre();
    }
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
        if (i_ < t_.size() && t_[i_] == '.' && (++i_, !chiffres())) return false;
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!chiffres()) return false;
        }
        return i_ > debut;
    }

    const std::string& t_;
    std::size_t i_ = 0;
};

const std::string Demo = "'" CADRAXIS_BIN_DIR "/Fiches/Demo01.fic'";

}  // namespace

TEST(Export, FicheDeDemonstration)
{
    RepertoireApp temp;
    const Execution e = executer(Demo + " --json -", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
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
    EXPECT_LT(j.find("227]", debMD), j.find('\n', debMD));
    // Costs of one opening, four decimals: the casement and the fixed frame.
    EXPECT_TRUE(contient("\"PxVente\": \"365.3968\""));
    EXPECT_TRUE(contient("\"PxVente\": \"84.6747\""));
    EXPECT_TRUE(contient("\"PrixBois\": 900,\n    \"PerteBois\": 90"));
    // The cutting plan with the shipped bars: ten categories, the frame
    // jambs first; the longest frame jamb (227 cm) is cut from a bar.
    const auto plan = j.find("\"plan_coupe\": {\n    \"TraitScie\": 4,\n    \"Affranchissement\": 20,\n"
                             "    \"ChuteMini\": 300,\n    \"categories\": [\n      {\n        \"code\": \"MD\",");
    ASSERT_NE(plan, std::string::npos);
    EXPECT_NE(j.find("\"pieces\": [2270", plan), std::string::npos);
    std::size_t codes = 0;
    for (std::size_t i = j.find("\"code\": ", plan); i != std::string::npos; i = j.find("\"code\": ", i + 1)) ++codes;
    EXPECT_EQ(codes, 10u);
    EXPECT_NE(j.find("\"code\": \"FB\"", plan), std::string::npos);
    EXPECT_NE(j.find("\"stock\": true", plan), std::string::npos);  // the shipped offcuts are used
    EXPECT_NE(j.find("\"optimal\": true", plan), std::string::npos);

    // The same document written to a file.
    const auto fichier = temp.chemin() / "demo.json";
    const Execution f = executer(Demo + " --json '" + fichier.string() + "'", temp);
    ASSERT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(f.sortie, "");
    EXPECT_EQ(lire(fichier), e.sortie);
}

TEST(Export, EchecsSansDocument)
{
    RepertoireApp temp;
    const auto mauvaise = temp.chemin() / "mauvaise.fic";
    std::ofstream(mauvaise, std::ios::binary) << "n'importe quoi\r\n";
    const auto sortie = temp.chemin() / "sortie.json";
    const std::string json = " --json '" + sortie.string() + "'";
    // Both parameter files, but no file of bars.
    const auto avecParametres = temp.chemin() / "app";
    std::filesystem::create_directories(avecParametres / "Config");
    for (const char* f : {"ParamQVM.cfg", "PrixQVM.cfg"})
        std::filesystem::copy_file(std::filesystem::path(CADRAXIS_DATA_DIR) / "Config" / f, avecParametres / "Config" / f);

    struct Cas {
        const char* nom;
        std::string arguments;
        std::string message;
    };
    const Cas cas[] = {
        {"fiche illisible", "'" + mauvaise.string() + "'" + json, "Format de fiche non valide !\n"},
        {"fiche absente", "'" + (temp.chemin() / "absente.fic").string() + "'" + json,
         "Format de fiche non valide !\n"},
        // The temporary directory has an empty Config: no parameters.
        {"parametres absents", "--dir '" + temp.chemin().string() + "' " + Demo + json,
         "Fichiers paramètres configuration non valide !\n"},
        {"barres absentes", "--dir '" + avecParametres.string() + "' " + Demo + json,
         "Fichier des barres non valide !\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = executer(c.arguments, temp);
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
int pagesPdf(const std::string& pdf)
{
    int n = 0;
    for (std::size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
        if (pdf.compare(i, 12, "/Type /Pages") != 0) ++n;
    return n;
}
}  // namespace

TEST(Export, PdfDesQuatreFichesOuDUneSeule)
{
    RepertoireApp temp;
    const auto quatre = temp.chemin() / "quatre.pdf";
    Execution e = executer(Demo + " --pdf '" + quatre.string() + "'", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    const std::string pdf = lire(quatre);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    const int pagesSansPlan = 4;

    const auto une = temp.chemin() / "prix.pdf";
    e = executer(Demo + " --pdf '" + une.string() + "' --sheet prix", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(pagesPdf(lire(une)), 1);
    const auto plan = temp.chemin() / "coupe.pdf";
    e = executer(Demo + " --pdf '" + plan.string() + "' --sheet coupe", temp);
    ASSERT_EQ(e.code, 0) << e.erreurs;
    // The cutting plan alone, and after the four sheets.
    EXPECT_GE(pagesPdf(lire(plan)), 1);
    EXPECT_EQ(pagesPdf(pdf), pagesSansPlan + pagesPdf(lire(plan)));

    // A calculation that fails writes no PDF; a wrong sheet name is a usage error.
    const auto rate = temp.chemin() / "rate.pdf";
    e = executer("--dir '" + temp.chemin().string() + "' " + Demo + " --pdf '" + rate.string() + "'", temp);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.erreurs, "Fichiers paramètres configuration non valide !\n");
    EXPECT_FALSE(std::filesystem::exists(rate));
    e = executer(Demo + " --pdf '" + rate.string() + "' --sheet toutes", temp);
    EXPECT_EQ(e.code, 2);
    EXPECT_FALSE(std::filesystem::exists(rate));
}
