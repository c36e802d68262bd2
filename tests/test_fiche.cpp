/*
 * Tests the opening-type predicates and family properties, the clearing of a sheet alone and
 * inside the state, and the sheet file format. The file tests cover its exact bytes, reading from
 * strings and from disk, the inputs the reader refuses, and the writes that are refused while the
 * previous file stays as it was. Reading tests call LitFicheOctets on literal bytes. Disk tests
 * work in a temporary directory named after the process id and remove it at the end.
 */
#include "etat/etat.h"
#include "model/enregistrements.h"
#include "model/fiche.h"
#include "model/fichier_fiche.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace cadraxis;

namespace {

// Builds a line from the given values, with the five lengths set to 68 and LgEMB to 40; a test
// that needs other lengths changes them afterwards, as ExempleDUneLigne does with LgEMB. The int
// arguments are cast to 16 bits, so a value outside -32768..32767 would wrap before it reaches the
// line.
LigneFiche ligne(const char* desig, const char* code, int qu, int haut, int larg, int four, const char* rem)
{
    LigneFiche l;
    l.Desig = desig;
    l.TypeOuv = code;
    l.Qu = static_cast<std::int16_t>(qu);
    l.Haut = static_cast<std::int16_t>(haut);
    l.Larg = static_cast<std::int16_t>(larg);
    l.Four = static_cast<std::int16_t>(four);
    l.Rem = rem;
    l.LgBAT = l.LgMD = l.LgTDH = l.LgTDB = l.LgTO = 68;
    l.LgEMB = 40;
    return l;
}

// Gives the marker "<illisible>" when the file cannot be read, so a missing file compares unequal
// to the expected content instead of dereferencing an empty result.
std::string contenuDe(const std::filesystem::path& p)
{
    auto o = lireFichier(p);
    return o ? *o : std::string("<illisible>");
}

// A one-line sheet as the writer lays it out: a header with the line count, customer, species and
// date on one CRLF line, then each item of the line on its own CRLF line: designation, code,
// quantity, height, width, furring, remark and six lengths.
const char* kUneLigne =
    "1,\"\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\n2\r\n2150\r\n900\r\n0\r\n\"\"\r\n68\r\n68\r\n68\r\n68\r\n68\r\n68\r\n";

}  // namespace

TEST(TypesOuverture, TestsSurLesCodes)
{
    // Each row gives a code, then the expected answers of the five predicates and of the four
    // finit flags, with 1 and 0 converting to bool.
    struct Cas { const char* code; bool pf, pf3, cr3, un, trois, v1, v2, v3, f3; };
    // The last three rows show which tests match exactly: the finit flags reject "pf1v" and "PF1V
    // ", while estUnVantail still holds for both and estPorteFenetre holds for the trailing blank.
    const Cas cas[] = {
        {"PF1V", 1, 0, 0, 1, 0, 1, 0, 0, 0}, {"PF2V", 1, 0, 0, 0, 0, 0, 1, 0, 0}, {"PF3V", 1, 1, 0, 0, 1, 0, 0, 1, 0},
        {"PF3F", 1, 1, 0, 0, 1, 0, 0, 0, 1}, {"CR2V", 0, 0, 0, 0, 0, 0, 1, 0, 0}, {"CR3V", 0, 0, 1, 0, 1, 0, 0, 1, 0},
        {"CR3F", 0, 0, 1, 0, 1, 0, 0, 0, 1}, {"CH1V", 0, 0, 0, 1, 0, 1, 0, 0, 0}, {"CH1B", 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"FIXE", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // Exact comparisons: lower case or a trailing blank pass nothing.
        {"pf1v", 0, 0, 0, 1, 0, 0, 0, 0, 0}, {"PF1V ", 1, 0, 0, 1, 0, 0, 0, 0, 0}, {"", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        // Labels every failure in this iteration with its code, since one loop checks all the
        // rows.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(estPorteFenetre(c.code), c.pf);
        EXPECT_EQ(estPorteFenetre3Vantaux(c.code), c.pf3);
        EXPECT_EQ(estCroisee3Vantaux(c.code), c.cr3);
        EXPECT_EQ(estUnVantail(c.code), c.un);
        EXPECT_EQ(estTroisVantaux(c.code), c.trois);
        EXPECT_EQ(proprietesType(c.code).finit1V, c.v1);
        EXPECT_EQ(proprietesType(c.code).finit2V, c.v2);
        EXPECT_EQ(proprietesType(c.code).finit3V, c.v3);
        EXPECT_EQ(proprietesType(c.code).finit3F, c.f3);
    }
}

// What each family means to the calculations, the cost sheet and the sort;
// a code outside the families has none of it.
TEST(TypesOuverture, ProprietesDesFamilles)
{
    struct Cas {
        const char* code;
        int cleTri, traversesFixes, traversesPanneau, panneaux, contourHaut, contourLarg, heures;
    };
    // The V and F three-leaf variants share every value, as do CH1V and CH1B; the sort keys fall
    // from 90000 for three-leaf French doors to 0 for FIXE.
    const Cas cas[] = {
        {"PF3V", 90000, 6, 3, 3, 10, 4, 32}, {"PF3F", 90000, 6, 3, 3, 10, 4, 32}, {"PF2V", 70000, 4, 2, 2, 7, 4, 24},
        {"PF1V", 50000, 2, 1, 1, 4, 4, 20},  {"CR3V", 30000, 6, 0, 0, 10, 5, 26}, {"CR3F", 30000, 6, 0, 0, 10, 5, 26},
        {"CR2V", 20000, 4, 0, 0, 7, 5, 16},  {"CH1V", 10000, 2, 0, 0, 4, 5, 11},  {"CH1B", 10000, 2, 0, 0, 4, 5, 11},
        {"FIXE", 0, 0, 0, 0, 2, 2, 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        const ProprietesType t = proprietesType(c.code);
        // ASSERT ends the whole test before famille is dereferenced for a code that has no family.
        ASSERT_TRUE(t.famille);
        EXPECT_EQ(t.famille->cleTri, c.cleTri);
        EXPECT_EQ(t.famille->traversesFixes, c.traversesFixes);
        EXPECT_EQ(t.famille->traversesPanneau, c.traversesPanneau);
        EXPECT_EQ(t.famille->panneaux, c.panneaux);
        EXPECT_EQ(t.famille->contourHaut, c.contourHaut);
        EXPECT_EQ(t.famille->contourLarg, c.contourLarg);
        EXPECT_EQ(t.famille->heuresFabrication, c.heures);
    }
    // The prefix families take any code that begins like them; the others
    // only their exact codes.
    EXPECT_EQ(proprietesType("PF3X").famille->famille, Famille::PorteFenetre3);
    // "PF2F" gets no family although "PF3X" does, so only the three-leaf French-door family
    // matches by prefix here; lower case, a trailing blank and an empty code match none.
    for (const char* autre : {"PF2F", "pf2v", "CR2V ", "COULISSANT", ""}) EXPECT_FALSE(proprietesType(autre).famille) << autre;
    EXPECT_TRUE(proprietesType("CR2V").aUnEmbreve());
    EXPECT_FALSE(proprietesType("CH1V").aUnEmbreve());
    EXPECT_FALSE(proprietesType("FIXE").aUnEmbreve());
}

TEST(TypesOuverture, FichesParHauteurDeVantail)
{
    // Each threshold of fichesParVantail is tested on both sides: 0 to 839 gives 2, 840 to 1409
    // gives 3, 1410 to 1959 gives 4, and from 1960 up to 32767 gives 5. A height of 1400, for
    // example, falls in the second range and gives 3.
    const std::pair<std::int16_t, int> cas[] = {{0, 2},    {839, 2},  {840, 3},  {1409, 3},
                                                {1410, 4}, {1959, 4}, {1960, 5}, {32767, 5}};
    for (const auto& [hauteur, fiches] : cas) EXPECT_EQ(fichesParVantail(hauteur), fiches) << hauteur;
}

TEST(Fiche, Nouveau)
{
    // Header fields and one line slot are set before clearing, to tell what Nouveau resets from
    // what it leaves; the species becomes "PPPP", not empty.
    Fiche f;
    f.NbLignes = 3;
    f.Clients = "X";
    f.Essence = "SIPO";
    f.DateFab = "1/1/2026";
    f.Lignes[1].Desig = "gardée";
    Nouveau(f);
    EXPECT_EQ(f.NbLignes, 0);
    EXPECT_EQ(f.Essence, "PPPP");
    EXPECT_EQ(f.Clients, "");
    EXPECT_EQ(f.DateFab, "");
    EXPECT_EQ(f.Lignes[1].Desig, "gardée");  // line slots are not cleared
}

// A new sheet in the state: its working state and its counts go with it.
TEST(Fiche, NouveauDansLEtat)
{
    // Every field the state's Nouveau should reset is given a value other than its default, so
    // each check can see a change.
    Etat e;
    e.fiche.NbLignes = 3;
    e.fichierEnCours = "a.FIC";
    e.ficheChargee = e.ouvrirDemo = true;
    e.fabrication.NbOuvertures = 4;
    e.fabrication.NbVantaux = 7;
    Nouveau(e);
    EXPECT_EQ(e.fiche.NbLignes, 0);
    EXPECT_EQ(e.fiche.Essence, "PPPP");
    EXPECT_EQ(e.fichierEnCours, "");
    EXPECT_FALSE(e.ficheChargee);
    EXPECT_FALSE(e.ouvrirDemo);
    EXPECT_EQ(e.fabrication.NbOuvertures, 0);
    EXPECT_EQ(e.fabrication.NbVantaux, 0);
}

TEST(FichierFiche, ExempleDUneLigne)
{
    // LgEMB is set to 68 after ligne() so that all six lengths match the 68s at the end of
    // kUneLigne.
    Fiche f;
    f.NbLignes = 1;
    f.Essence = "CHENE";
    f.Lignes[1] = ligne("PF-1V D", "PF1V", 2, 2150, 900, 0, "");
    f.Lignes[1].LgEMB = 68;
    EXPECT_EQ(*octetsFiche(f), kUneLigne);

    Fiche relue;
    // Reading the same bytes back and comparing Lignes[1] as a whole checks that every field
    // survives the trip.
    ASSERT_TRUE(LitFicheOctets(kUneLigne, relue));
    EXPECT_EQ(relue.NbLignes, 1);
    EXPECT_EQ(relue.Essence, "CHENE");
    EXPECT_EQ(relue.Lignes[1], f.Lignes[1]);
}

TEST(FichierFiche, AllerRetourParLeDisque)
{
    auto d = std::filesystem::temp_directory_path() / ("cadraxis_fiche_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    Fiche f;
    f.NbLignes = 3;
    f.Clients = "Dupont, Léa & Cie";
    f.Essence = "PIN DE CAROLINE";
    f.DateFab = "13/12/2026";
    f.Lignes[1] = ligne("PF-1V D", "PF1V", 1, 2150, 900, 1, "cuisine, côté rue");
    f.Lignes[2] = ligne("CH-FIXE", "FIXE", 2, 600, 500, 0, "prix 20 €");
    f.Lignes[3] = ligne("ma désignation", "CR3F", 1, -5, 32767, -32768, "");
    ASSERT_TRUE(EcritFiche(d / "essai.FIC", f));
    Fiche relue;
    ASSERT_TRUE(LitFiche(d / "essai.FIC", relue));
    EXPECT_EQ(relue.NbLignes, 3);
    EXPECT_EQ(relue.Clients, f.Clients);
    EXPECT_EQ(relue.Essence, f.Essence);
    EXPECT_EQ(relue.DateFab, f.DateFab);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(relue.Lignes[i], f.Lignes[i]) << i;

    // A sheet of 0 lines is its header alone.
    Fiche vide;
    ASSERT_TRUE(EcritFiche(d / "vide.FIC", vide));
    // A default sheet writes its header line only. relue is set to 5 lines first, so reading 0
    // back shows the reader overwrites the count.
    EXPECT_EQ(*lireFichier(d / "vide.FIC"), "0,\"\",\"\",\"\"\r\n");
    relue.NbLignes = 5;
    ASSERT_TRUE(LitFiche(d / "vide.FIC", relue));
    EXPECT_EQ(relue.NbLignes, 0);

    // A text the code page cannot hold is refused and the file kept.
    f.Clients = "→";
    EXPECT_FALSE(EcritFiche(d / "essai.FIC", f));
    ASSERT_TRUE(LitFiche(d / "essai.FIC", relue));
    EXPECT_EQ(relue.Clients, "Dupont, Léa & Cie");
    std::filesystem::remove_all(d);
}

TEST(FichierFiche, ItemsRearrangesSurLesLignes)
{
    // The same line with all its items on one comma-separated row; both forms must read equal, so
    // the reader does not depend on where the line breaks fall between items.
    const char* compact = "1,\"\",\"CHENE\",\"\"\r\n\"PF-1V D\",\"PF1V\",2,2150,900,0,\"\",68,68,68,68,68,68\r\n";
    Fiche a, b;
    ASSERT_TRUE(LitFicheOctets(kUneLigne, a));
    ASSERT_TRUE(LitFicheOctets(compact, b));
    EXPECT_EQ(a.Lignes[1], b.Lignes[1]);
}

TEST(FichierFiche, PlusieursBlocsLaissentLeDernier)
{
    // A second header with 0 lines follows the first block; the reader goes on and ends with the
    // values of the last header.
    std::string deux = std::string(kUneLigne) + "0,\"B\",\"SIPO\",\"d\"\r\n";
    Fiche f;
    ASSERT_TRUE(LitFicheOctets(deux, f));
    EXPECT_EQ(f.NbLignes, 0);
    EXPECT_EQ(f.Clients, "B");
    EXPECT_EQ(f.Essence, "SIPO");
}

TEST(FichierFiche, EchecsEtEtatLaisse)
{
    struct Cas { std::string octets; const char* quoi; };
    // Fifty-one valid compact rows under a count of 51, one over the maximum, so the count is the
    // only fault.
    std::string cinquanteEtUne = "51,\"\",\"\",\"\"\r\n";
    for (int i = 0; i < 51; ++i) cinquanteEtUne += "\"a\",\"PF1V\",1,1,1,0,\"\",1,1,1,1,1,1\r\n";
    // Each input fails at a different point: a count over 50, a negative count, no bytes at all,
    // the end of the file after the quantity, a height that is not a number, and a height of 40000
    // beyond 16 bits.
    const Cas cas[] = {
        {cinquanteEtUne, "51 lignes"},
        {"-1,\"\",\"\",\"\"\r\n", "nombre de lignes négatif"},
        {"", "fichier vide"},
        {"1,\"\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\n2\r\n", "fin de fichier"},
        {"1,\"\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\ndeux\r\n", "pas un nombre"},
        {"1,\"\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\n2\r\n40000\r\n", "hors limites"},
    };
    for (const auto& c : cas) {
        Fiche f;
        EXPECT_FALSE(LitFicheOctets(c.octets, f)) << c.quoi;
    }

    // What was read before the failing item stays in the sheet.
    Fiche f;
    // Haut is preset to 777 to show the failing item is not stored. The customer bytes are
    // Windows-1252 and read back as "Léa"; the literal is split after \xE9 so that the 'a' is not
    // taken as one more hex digit.
    f.Lignes[1].Haut = 777;
    ASSERT_FALSE(LitFicheOctets("1,\"L\xE9" "a\",\"CHENE\",\"\"\r\n\"PF-1V D\"\r\n\"PF1V\"\r\n2\r\nhaut\r\n", f));
    EXPECT_EQ(f.NbLignes, 1);
    EXPECT_EQ(f.Clients, "Léa");
    EXPECT_EQ(f.Lignes[1].Qu, 2);
    EXPECT_EQ(f.Lignes[1].Haut, 777);

    // A refused line count is not stored.
    Fiche g;
    // The count starts at 4 and is still 4 after the refused 51, so the reader checks the count
    // before storing it.
    g.NbLignes = 4;
    ASSERT_FALSE(LitFicheOctets(cinquanteEtUne, g));
    EXPECT_EQ(g.NbLignes, 4);

    EXPECT_FALSE(LitFiche("/nonexistent/dir/x.FIC", g));
}

// A sheet is written only when its bytes, read back, give it again: the
// customer of the first row would have made a file that never opens again,
// the remark of the second would have come back cut. Nothing is written
// then, and the previous file stays byte for byte.
TEST(FichierFiche, EcritureRefuseCeQuiNeSeRelitPas)
{
    namespace fs = std::filesystem;
    // Cleared first, so a leftover from an earlier run cannot change the file count checked in the
    // loop.
    const auto d = fs::temp_directory_path() / ("cadraxis_relue_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    Fiche f;
    f.NbLignes = 2;
    f.Clients = "Noël & Zoé; Brest, 29";
    f.Lignes[1] = ligne("PF-1V D", "PF1V", 1, 2150, 900, 0, "séjour");
    f.Lignes[2] = ligne("CR - 2V", "CR2V", 2, 1250, 1200, 1, "Bureau");
    const fs::path chemin = d / "essai.FIC";
    ASSERT_TRUE(EcritFiche(chemin, f));
    // The bytes of the first write are the reference that each refused write must leave untouched.
    const std::string avant = contenuDe(chemin);

    struct Cas {
        const char* quoi;
        std::function<void(Fiche&)> changer;
        const char* dansLeMessage;
    };
    const Cas cas[] = {
        {"guillemets dans le client", [](Fiche& g) { g.Clients = "Noël & Zoé \"Le Gall\"; Brest, 29"; },
         "ne redonnerait pas ce qui doit être enregistré"},
        {"guillemet suivi de texte dans la remarque", [](Fiche& g) { g.Lignes[2].Rem = "Bureau;\"X\""; },
         "Rem de la ligne 2 : « Bureau;\"X\" » serait relu « Bureau; »."},
        {"guillemet en fin de date", [](Fiche& g) { g.DateFab = "13/12\""; }, "DateFab : « 13/12\" »"},
        {"caractère hors Windows-1252", [](Fiche& g) { g.Lignes[1].Desig = "Łódź"; }, "« Ł »"},
        {"plus de 50 lignes", [](Fiche& g) { g.NbLignes = MaxLignes + 1; }, "hors limites"},
    };
    for (const auto& c : cas) {
        // Each case starts from a copy of the sheet that was written, so no change carries over to
        // the next case.
        Fiche g = f;
        c.changer(g);
        const Statut st = EcritFiche(chemin, g);
        ASSERT_FALSE(st) << c.quoi;
        EXPECT_NE(st.erreur().message.find(c.dansLeMessage), std::string::npos) << st.erreur().message;
        EXPECT_EQ(contenuDe(chemin), avant) << c.quoi;
        // The directory must hold one entry only, the sheet file itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 1) << "no file left beside it";
    }
    fs::remove_all(d);
}
