// The recovery file: written as typed, read back exactly, and a file that
// is not a whole recovery file refused with a message.
#include "saisie/recuperation.h"

#include "model/enregistrements.h"
#include "model/fichier_fiche.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// A sheet half typed: a box that is not a number yet, texts the sheet file
// cannot hold (a double quote, a line end, a character outside
// Windows-1252, a percent sign), a grey row, a file name.
Recuperation ficheEnCours()
{
    Recuperation r;
    r.moment = {2026, 12, 14, 5, 7, 9};
    r.fichierEnCours = "CHANTIER 12.FIC";
    r.cheminFichier = "/home/atelier/Fiches/CHANTIER 12.FIC";
    r.clients = "DUPONT \"Le Clos\", 50 %";
    r.essence = "CHÊNE";
    r.date = "14/12/2026";
    RangeeSaisie a;
    a.typeOuv = "PF1V";
    a.textes = {"1", "PF-1V D", "2", "21a", "", "", "côté \"jardin\"\r\nétage ≥ 2", "58", "58", "58", "58", "58", "58"};
    RangeeSaisie b;
    b.typeOuv = "CH1B";
    b.textes = {"2", "A MODIFIER", "1", "1250", "800", "0", "%41 €", "77", "58", "58", "58", "77", "58"};
    r.rangees = {a, b};
    r.grisees = {false, true};
    return r;
}

TEST(Recuperation, UneFicheTapeeEstRelueExactement)
{
    const Recuperation r = ficheEnCours();
    const std::string octets = octetsRecuperation(r);
    const auto relue = lireRecuperationOctets(octets);
    ASSERT_TRUE(relue) << relue.erreur().message;
    EXPECT_EQ(*relue, r);

    // A text-record file like the others: CR LF, Windows-1252 (the "Ê" is
    // one byte), its own header first, never a sheet.
    EXPECT_EQ(octets.rfind("\"CADRAXIS RECUPERATION\",1\r\n", 0), 0u) << octets;
    EXPECT_NE(octets.find("\"CH\xCA" "NE\""), std::string::npos) << octets;
    EXPECT_EQ(octets.find('\n'), octets.find("\r\n") + 1);
    Fiche f;
    EXPECT_FALSE(LitFicheOctets(octets, f));

    // An empty sheet, never saved.
    Recuperation vide;
    vide.moment = {2027, 1, 2, 23, 59, 0};
    const auto relueVide = lireRecuperationOctets(octetsRecuperation(vide));
    ASSERT_TRUE(relueVide) << relueVide.erreur().message;
    EXPECT_EQ(*relueVide, vide);
}

TEST(Recuperation, LEchappementGardeToutTexte)
{
    const std::string textes[] = {"", "simple", "\"", "%", "%%41", "\t\x01\x7F", "é€", "ゆ", "\xC3", "\xFF\xFE",
                                  "a,b", " lead"};
    for (const std::string& t : textes) {
        const std::string e = echapper(t);
        EXPECT_TRUE(texteEnregistrable(e)) << e;
        EXPECT_EQ(desechapper(e), t) << e;
    }
    EXPECT_EQ(echapper("50 % \"x\""), "50 %25 %22x%22");
    for (const char* casse : {"%", "%4", "%G0", "ab%"}) EXPECT_EQ(desechapper(casse), std::nullopt) << casse;
}

TEST(Recuperation, UnFichierEndommageOuCoupeEstRefuse)
{
    const std::string bon = octetsRecuperation(ficheEnCours());
    // Cut anywhere, the file is refused: the closing record is missing.
    for (std::size_t n = 0; n < bon.size(); n += 7) {
        const auto lue = lireRecuperationOctets(bon.substr(0, n));
        ASSERT_FALSE(lue) << n;
        EXPECT_EQ(lue.erreur().type, TypeErreur::Lecture);
        EXPECT_FALSE(lue.erreur().message.empty());
    }
    struct Cas {
        const char* nom;
        std::string octets;
        const char* debut;
    };
    auto remplacer = [&bon](const std::string& de, const std::string& par) {
        std::string s = bon;
        s.replace(s.find(de), de.size(), par);
        return s;
    };
    const Cas cas[] = {
        {"une fiche", "1,\"\",\"CHENE\",\"\"\r\n", "Ce fichier n'est pas un fichier de récupération"},
        {"vide", "", "Ce fichier n'est pas un fichier de récupération"},
        {"autre version", remplacer("RECUPERATION\",1", "RECUPERATION\",7"), "Ce fichier de récupération est d'une autre"},
        {"51 lignes", remplacer("\r\n2\r\n", "\r\n51\r\n"), "Le fichier de récupération est endommagé"},
        {"mois 13", remplacer("2026,12,", "2026,13,"), "Le fichier de récupération est endommagé"},
        {"marquage 2", remplacer("\"CH1B\",1", "\"CH1B\",2"), "Le fichier de récupération est endommagé"},
        {"echappement casse", remplacer("%2541", "%2"), "Le fichier de récupération est endommagé"},
        {"lettres au lieu du nombre", remplacer("\r\n2\r\n", "\r\nxx\r\n"), "Le fichier de récupération est endommagé"},
    };
    for (const auto& c : cas) {
        const auto lue = lireRecuperationOctets(c.octets);
        ASSERT_FALSE(lue) << c.nom;
        EXPECT_EQ(lue.erreur().message.rfind(c.debut, 0), 0u) << c.nom << ": " << lue.erreur().message;
    }
}

TEST(Recuperation, EcritureAtomiqueEtSuppression)
{
    const fs::path dossier = fs::temp_directory_path() / ("cadraxis_recuperation_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const fs::path chemin = cheminRecuperation(dossier);
    EXPECT_EQ(chemin.parent_path(), dossier);
    EXPECT_FALSE(LitRecuperation(chemin)) << "no file: an error, no crash";

    Recuperation r = ficheEnCours();
    ASSERT_TRUE(EcritRecuperation(chemin, r));
    r.rangees.pop_back();
    r.grisees.pop_back();
    ASSERT_TRUE(EcritRecuperation(chemin, r));
    const auto lue = LitRecuperation(chemin);
    ASSERT_TRUE(lue) << lue.erreur().message;
    EXPECT_EQ(*lue, r);
    // Nothing left beside it but the file itself.
    int entrees = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++entrees;
    EXPECT_EQ(entrees, 1);

    supprimerRecuperation(chemin);
    EXPECT_FALSE(fs::exists(chemin));
    supprimerRecuperation(chemin);  // already gone: nothing to say
    fs::remove_all(dossier);
}

TEST(Recuperation, HeureMontreeALUtilisateur)
{
    EXPECT_EQ(formaterHorodatage({2026, 12, 14, 5, 7, 9}), "14/12/2026 05:07");
    EXPECT_EQ(formaterHorodatage({2027, 1, 2, 23, 59, 0}), "02/01/2027 23:59");
    const Horodatage h = heureLocale();
    EXPECT_GE(h.annee, 2024);
    EXPECT_GE(h.mois, 1);
    EXPECT_LE(h.mois, 12);
}

}  // namespace
}  // namespace cadraxis
