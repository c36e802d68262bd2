// The JSON writer of the export: the text it builds (commas, indentation,
// escapes, numbers), and the document of a sheet with and without a
// readable bars file.
#include "model/fichier_fiche.h"
#include "sheets/export_json.h"
#include "sheets/preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// The writer is driven one call at a time, each key followed by one value or one container, and
// fin() gives back the whole text. The expected text shows two spaces of indent per level and no
// comma after the last member. An empty container stays on its line as [] or {}. The integers of
// entiers() share one line, separated by ", ", while the objects in an array each open on their
// own line.
TEST(Json, ConteneursVirgulesEtIndentation)
{
    Json j;
    j.debutObjet();
    j.cle("a");
    j.entier(-3);
    j.cle("vide");
    j.debutTableau();
    j.finTableau();
    j.cle("liste");
    j.entiers({0, 12, -7});
    j.cle("objets");
    j.debutTableau();
    j.debutObjet();
    j.cle("b");
    j.booleen(true);
    j.cle("c");
    j.booleen(false);
    j.finObjet();
    j.debutObjet();
    j.finObjet();
    j.finTableau();
    j.finObjet();
    EXPECT_EQ(j.fin(), "{\n"
                       "  \"a\": -3,\n"
                       "  \"vide\": [],\n"
                       "  \"liste\": [0, 12, -7],\n"
                       "  \"objets\": [\n"
                       "    {\n"
                       "      \"b\": true,\n"
                       "      \"c\": false\n"
                       "    },\n"
                       "    {}\n"
                       "  ]\n"
                       "}\n");
}

TEST(Json, ChainesEtNombres)
{
    struct Cas {
        const char* nom;
        std::string texte;
        std::string attendu;
    };
    const Cas textes[] = {
        {"guillemet et barre", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"contrôles nommés", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {"autres contrôles", std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"UTF-8 tel quel", "PIECES D'APPUI « é »", "\"PIECES D'APPUI « é »\""},
    };
    for (const Cas& c : textes) {
        SCOPED_TRACE(c.nom);
        Json j;
        j.texte(c.texte);
        EXPECT_EQ(j.fin(), c.attendu + "\n");
    }

    // The shortest text that reads back as the same double.
    EXPECT_EQ(Json::nombre(444.5), "444.5");
    EXPECT_EQ(Json::nombre(0.1), "0.1");
    // A small magnitude comes out in exponent form with two exponent digits, not as 0.0000001.
    EXPECT_EQ(Json::nombre(1e-7), "1e-07");
    // Negative zero keeps its sign, and a whole value such as 1090 has no decimal point.
    EXPECT_EQ(Json::nombre(-0.0), "-0");
    EXPECT_EQ(Json::nombre(1090), "1090");
    // NaN and infinity have no JSON number form, so both are written as null.
    EXPECT_EQ(Json::nombre(std::nan("")), "null");
    EXPECT_EQ(Json::nombre(std::numeric_limits<double>::infinity()), "null");
    // The fixed seed 3 draws the same 200 values on every run, and each must read back through
    // std::stod as exactly the same double.
    std::mt19937_64 alea(3);
    std::uniform_real_distribution<double> tirage(-1e6, 1e6);
    for (int k = 0; k < 200; ++k) {
        const double x = tirage(alea);
        EXPECT_EQ(std::stod(Json::nombre(x)), x);
    }
}

// A user's folder in the temporary directory with the shipped parameter
// files, and the bars file when asked.
struct Dossier {
    fs::path chemin;
    explicit Dossier(bool avecBarres)
    {
        std::random_device alea;
        // A random number in the name keeps two folders of one test (avec and sans) apart under
        // the system temporary directory.
        chemin = fs::temp_directory_path() / ("cadraxis-json-" + std::to_string(alea()));
        fs::create_directories(chemin / "Config");
        const fs::path livres = fs::path(CADRAXIS_DATA_DIR) / "Config";
        // ParamQVM.cfg and PrixQVM.cfg are always copied, and Barres.cfg only when avecBarres is
        // set; leaving it out is how the tests get a bars file that does not read.
        for (const char* f : {"ParamQVM.cfg", "PrixQVM.cfg", "Barres.cfg"})
            if (avecBarres || std::string(f) != "Barres.cfg") fs::copy_file(livres / f, chemin / "Config" / f);
    }
    // The whole tree is removed when the object goes out of scope, including on a failed ASSERT,
    // which returns from the test.
    ~Dossier() { fs::remove_all(chemin); }
};

Etat demonstration(const fs::path& dossier)
{
    Etat e;
    e.dossierUtilisateur = dossier;
    // EXPECT rather than ASSERT lets the caller go on with the Etat even when reading the sheet
    // fails.
    EXPECT_TRUE(LitFiche(fs::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", e.fiche));
    return e;
}

// The top-level keys of a document, in order.
std::vector<std::string> cles(const std::string& document)
{
    std::vector<std::string> r;
    // Only a newline followed by exactly two spaces and a quote marks a key of the first level,
    // since deeper keys are indented four spaces or more. For "\n  \"fiche\": {" the key runs from
    // i + 4 to the next quote, giving fiche.
    for (std::size_t i = document.find("\n  \""); i != std::string::npos; i = document.find("\n  \"", i + 1))
        r.push_back(document.substr(i + 4, document.find('"', i + 4) - i - 4));
    return r;
}

TEST(DocumentJson, LePlanEnDernierOuLaisseDeCoteAvecSaRaison)
{
    std::vector<Erreur> avertissements;
    auto avertir = [&](const Erreur& e) { avertissements.push_back(e); };

    Dossier avec(true);
    Etat e = demonstration(avec.chemin);
    const Resultat<std::string> complet = documentJson(e, avertir);
    ASSERT_TRUE(complet);
    EXPECT_EQ(cles(*complet), (std::vector<std::string>{"fiche", "fabrication", "debit", "prix", "plan_coupe"}));
    EXPECT_TRUE(avertissements.empty());

    // Without a bars file: the same document without its last key, and the
    // reason told once.
    Dossier sans(false);
    Etat f = demonstration(sans.chemin);
    const Resultat<std::string> sansPlan = documentJson(f, avertir);
    ASSERT_TRUE(sansPlan);
    // The document without a plan must equal the full one cut just before ",\n  \"plan_coupe\""
    // and closed with "\n}\n", so the plan is the only part that differs.
    EXPECT_EQ(*sansPlan, complet->substr(0, complet->find(",\n  \"plan_coupe\"")) + "\n}\n");
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_EQ(avertissements[0].type, TypeErreur::BarresInvalides);
    EXPECT_EQ(avertissements[0].message, "Fichier des barres non valide !");

    // A calculation that fails gives no document.
    avertissements.clear();
    // This folder is never created, so it holds no parameter files. The calculation fails and
    // returns its error without calling avertir.
    Etat g = demonstration(sans.chemin / "ailleurs");
    const Resultat<std::string> echec = documentJson(g, avertir);
    ASSERT_FALSE(echec);
    EXPECT_EQ(echec.erreur().type, TypeErreur::ParametresInvalides);
    EXPECT_TRUE(avertissements.empty());
}

TEST(FeuillesExportees, LePlanSeulementAvecUnFichierDesBarresLisible)
{
    Dossier avec(true), sans(false);
    const std::vector<Feuille> quatre{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};
    std::vector<Feuille> cinq = quatre;
    cinq.push_back(Feuille::PlanCoupe);

    // With no sheet asked (nullopt), every sheet is exported, and planOmis holds the reason when
    // the plan is dropped.
    const FeuillesExportees toutes = feuillesExportees(demonstration(avec.chemin), std::nullopt);
    EXPECT_EQ(toutes.feuilles, cinq);
    EXPECT_FALSE(toutes.planOmis);

    const FeuillesExportees sansPlan = feuillesExportees(demonstration(sans.chemin), std::nullopt);
    EXPECT_EQ(sansPlan.feuilles, quatre);
    ASSERT_TRUE(sansPlan.planOmis);
    EXPECT_EQ(sansPlan.planOmis->type, TypeErreur::BarresInvalides);

    // One sheet asked goes alone, the plan too: its own preparation tells
    // a bars file that does not read.
    const FeuillesExportees plan = feuillesExportees(demonstration(sans.chemin), Feuille::PlanCoupe);
    EXPECT_EQ(plan.feuilles, std::vector<Feuille>{Feuille::PlanCoupe});
    // planOmis stays empty here, even though the bars file does not read, because the plan asked
    // alone is not dropped.
    EXPECT_FALSE(plan.planOmis);
}

}  // namespace
}  // namespace cadraxis
