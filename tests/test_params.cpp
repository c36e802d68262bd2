/*
 * Tests reading and writing the fabrication, price and bars parameter files. Builder functions
 * make sample records. A test either turns a record into bytes and checks the text, or writes it
 * to a per-process temporary directory and expects an equal record when it is read back, or feeds
 * damaged bytes to a reader and checks the refusal. The bars file is tested in both its older form
 * and its current versioned form, with every check at its bound. The last test shows that a write
 * whose bytes would not read back is refused and leaves the previous file byte for byte.
 */
#include "model/enregistrements.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

using namespace cadraxis;

namespace {

ParamFab exempleFab()
{
    ParamFab p;
    std::int16_t v = 1;
    for (const auto& c : ChampsParamFab) {
        // Only fields held as int16 pointers to members get values. Fields of other kinds in the
        // variant are skipped.
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ)) p.*(*e) = static_cast<std::int16_t>(v++ * 7 - 30);
    }
    p.Entreprisew = "Menuiserie Léa, \"Père\" & fils";  // the quote cuts the text on reading
    p.Telw = "03 85 41 22 17";
    p.Faxw = "";
    p.essencew = "CHÊNE, massif";
    return p;
}

ParamPrix exemplePrix()
{
    ParamPrix p;
    // Values of at most 15 significant digits, as the file holds them.
    int i = 0;
    // Dividing by 16 keeps each value exact in binary and short in decimal, so it fits within 15
    // significant digits. For example, i=1 gives 3709/16-300 = 231.8125-300 = -68.1875.
    for (const auto& c : ChampsParamPrix) p.*c.champ = (i++ * 3709 % 20011) / 16.0 - 300;
    p.PXniangonw = 900;
    p.PEvit484w = 0.3;
    p.MjTarifw = -2.5;
    // A large exponent and a 15-digit fraction test the ends of what the file form must give back
    // exactly.
    p.PXjew = 1.5e27;
    p.PXheurew = 0.123456789012345;
    return p;
}

std::filesystem::path repertoire()
{
    // The directory name carries the process id so that concurrent test runs don't share files.
    // create_directories doesn't fail if the directory already exists.
    auto d = std::filesystem::temp_directory_path() / ("cadraxis_params_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace

TEST(ParamFab, NeufEnregistrementsDansLOrdre)
{
    ParamFab p = exempleFab();
    p.Entreprisew = "A";
    auto o = octetsParamFab(p);
    ASSERT_TRUE(o);
    int lignes = 0;
    // Counts CRLF pairs. Nine records means nine line ends.
    for (std::size_t i = 0; i + 1 < o->size(); ++i)
        if ((*o)[i] == '\r' && (*o)[i + 1] == '\n') ++lignes;
    EXPECT_EQ(lignes, 9);
    EXPECT_EQ(o->substr(0, o->find('\r')), "-23,-16,-9,-2,5,12,19,26,33");
    EXPECT_NE(o->find("\r\n\"A\",\"03 85 41 22 17\",\"\"\r\n"), std::string::npos);
}

TEST(ParamFab, AllerRetour)
{
    auto d = repertoire();
    ParamFab p = exempleFab();
    // The name has a comma but no quote, so it must come back unchanged.
    p.Entreprisew = "Menuiserie Léa, père & fils";
    ASSERT_TRUE(EcritParamFab(d / "ParamQVM.cfg", p));
    ParamFab relu;
    ASSERT_TRUE(LitParamFab(d / "ParamQVM.cfg", relu));
    EXPECT_EQ(relu, p);
    std::filesystem::remove_all(d);
}

TEST(ParamFab, DeuxJeuxLaissentLeSecond)
{
    ParamFab a = exempleFab(), b = exempleFab();
    a.Entreprisew = "premier";
    b.Entreprisew = "second";
    b.sw5 = 44;
    ParamFab relu;
    // Two sets written one after the other: the reader keeps the last one read, b.
    ASSERT_TRUE(LitParamFabOctets(*octetsParamFab(a) + *octetsParamFab(b), relu));
    EXPECT_EQ(relu, b);
}

TEST(ParamFab, EchecsGardentCeQuiAEteLu)
{
    ParamFab p;
    p.rw1 = 99;
    // File ends inside the second record.
    ASSERT_FALSE(LitParamFabOctets("1,2,3,4,5,6,7,8,9\r\n10,11\r\n", p));
    EXPECT_EQ(p.sw8, 9);
    EXPECT_EQ(p.rw2, 11);
    EXPECT_EQ(p.rw3, 0);
    EXPECT_FALSE(LitParamFabOctets("", p));
    EXPECT_FALSE(LitParamFabOctets("1,2,3,4,5,6,7,8,x\r\n", p));
    // 99999 does not fit in 16 bits, so that record is refused.
    EXPECT_FALSE(LitParamFabOctets("1,2,3,4,5,6,7,8,99999\r\n", p));
    EXPECT_FALSE(LitParamFab("/nonexistent/ParamQVM.cfg", p));
}

TEST(ParamPrix, AllerRetourEtFormat)
{
    auto d = repertoire();
    ParamPrix p = exemplePrix();
    // The currency is neither written nor read. The reader leaves the "garde" it found, and
    // equality is checked only after copying it back.
    p.Monnaie = "ne doit pas être écrit";
    ASSERT_TRUE(EcritParamPrix(d / "PrixQVM.cfg", p));
    auto octets = *lireFichier(d / "PrixQVM.cfg");
    EXPECT_EQ(octets.substr(0, 4), "900,");
    EXPECT_EQ(octets.find("ne doit"), std::string::npos);
    ParamPrix relu;
    relu.Monnaie = "garde";
    ASSERT_TRUE(LitParamPrix(d / "PrixQVM.cfg", relu));
    EXPECT_EQ(relu.Monnaie, "garde");
    relu.Monnaie = p.Monnaie;
    EXPECT_EQ(relu, p);
    std::filesystem::remove_all(d);
}

TEST(ParamPrix, LectureDesSeptInstructions)
{
    const std::string un =
        "900,10,1100,10,700,12,650,15\r\n1500,15,800,12\r\n1,2,3,4,5,6,7,8\r\n40,.3,55,0.3,70,0.3,20\r\n"
        "30,45,22,18,16,14,12,6.5\r\n11,9.5,8.5,7,5.5,2,1.5,2.2,3\r\n20,10,20,4\r\n";
    ParamPrix p;
    ASSERT_TRUE(LitParamPrixOctets(un, p));
    EXPECT_EQ(p.PXsipow, 1100);
    EXPECT_EQ(p.PEmerantiw, 12);
    EXPECT_EQ(p.PEpincarolw, 15);
    EXPECT_EQ(p.PEvit484w, 0.3);
    EXPECT_EQ(p.PXfic30w, 3);
    EXPECT_EQ(p.MjTarifw, 4);

    std::string deux = un;
    deux.replace(0, 3, "950");
    // The second set differs only in its first value. Reading both gives that value, 950.
    ASSERT_TRUE(LitParamPrixOctets(un + deux, p));
    EXPECT_EQ(p.PXniangonw, 950);

    // Incomplete second set: the first set is read, then the error.
    ParamPrix q;
    // The second set stops after two numbers. The whole first set is kept, the two numbers
    // overwrite the first two fields, and the read fails.
    EXPECT_FALSE(LitParamPrixOctets(un + "1,2\r\n", q));
    EXPECT_EQ(q.PXniangonw, 1);
    EXPECT_EQ(q.PEniangonw, 2);
    EXPECT_EQ(q.PXsipow, 1100);
    // A word among the first numbers fails the read.
    EXPECT_FALSE(LitParamPrixOctets("900,dix\r\n", q));
}

namespace {

ParamBarres exempleBarres()
{
    ParamBarres p;
    p.TraitScie = 4;
    p.Affranchissement = 20;
    p.ChuteMini = 300;
    // Each category gets one stock length, 4000+100*c. Category 4 then gets three lengths.
    for (int c = 0; c < NbCategoriesBarres; ++c) p.Longueurs[c] = {static_cast<std::int16_t>(4000 + 100 * c)};
    p.Longueurs[4] = {2400, 3000, 6000};
    p.Chutes = {{"MD", 2250, 2}, {"FB", 800, 1}};
    return p;
}

// The bytes of exempleBarres() as a file of the older form holds them: no
// version record, offcuts without section nor species.
const std::string OctetsAncienneForme =
    "4,20,300\r\n\"MD\",1,4000\r\n\"BAT\",1,4100\r\n\"EMB\",1,4200\r\n\"TD\",1,4300\r\n\"PA\",3,2400,3000,6000\r\n"
    "\"TO\",1,4500\r\n\"PIL\",1,4600\r\n\"FM\",1,4700\r\n\"FH\",1,4800\r\n\"FB\",1,4900\r\n2\r\n\"MD\",2250,2\r\n"
    "\"FB\",800,1\r\n";

// The same stock in the current form, with a section bought in its own
// lengths and an offcut of a section and species.
ParamBarres exempleBarresSections()
{
    ParamBarres p = exempleBarres();
    p.Chutes.push_back({"BAT", 1800, 3, 78, 58, "CHÊNE"});
    p.Sections = {{"BAT", 78, 58, {2400, 4800}}};
    return p;
}
// Current form: a version record, then offcuts with six items each (code, length, count, width,
// thickness and quoted species), then a section count and each section with its own lengths.
const std::string OctetsExempleBarres =
    "\"BARRES\",2\r\n4,20,300\r\n\"MD\",1,4000\r\n\"BAT\",1,4100\r\n\"EMB\",1,4200\r\n\"TD\",1,4300\r\n"
    "\"PA\",3,2400,3000,6000\r\n\"TO\",1,4500\r\n\"PIL\",1,4600\r\n\"FM\",1,4700\r\n\"FH\",1,4800\r\n\"FB\",1,4900\r\n"
    "3\r\n\"MD\",2250,2,0,0,\"\"\r\n\"FB\",800,1,0,0,\"\"\r\n\"BAT\",1800,3,78,58,\"CH\xCANE\"\r\n"
    "1\r\n\"BAT\",78,58,2,2400,4800\r\n";

}  // namespace

TEST(ParamBarres, FormatEtAllerRetour)
{
    ParamBarres p = exempleBarresSections();
    ASSERT_TRUE(octetsParamBarres(p));
    // octetsParamBarres returns no bytes for a record it refuses. Here it must give exactly the
    // expected text.
    EXPECT_EQ(*octetsParamBarres(p), OctetsExempleBarres);

    // The older form reads as it always did: the category's lengths for
    // every section, offcuts of the default section and of any species; its
    // first save writes the current form.
    ParamBarres ancien;
    ASSERT_TRUE(LitParamBarresOctets(OctetsAncienneForme, ancien));
    EXPECT_EQ(ancien, exempleBarres());
    // longueurs falls back to the category's lengths when no section matches. Only p has BAT
    // 78×58, so it alone returns {2400, 4800}, and 58×58 falls back.
    EXPECT_EQ(ancien.longueurs(1, {78, 58}), ancien.Longueurs[1]);
    EXPECT_EQ(p.longueurs(1, {78, 58}), (std::vector<std::int16_t>{2400, 4800}));
    EXPECT_EQ(p.longueurs(1, {58, 58}), p.Longueurs[1]);
    // rfind with position 0 tests that the bytes start with the version record.
    EXPECT_EQ(octetsParamBarres(ancien)->rfind("\"BARRES\",2\r\n", 0), 0u);

    auto d = repertoire();
    ASSERT_TRUE(EcritParamBarres(d / "Barres.cfg", p));
    ParamBarres relu;
    ASSERT_TRUE(LitParamBarres(d / "Barres.cfg", relu));
    EXPECT_EQ(relu, p);
    std::filesystem::remove_all(d);

    // In the older form, items spread over lines differently, and a second
    // set that wins.
    ParamBarres q = exempleBarres();
    q.Chutes.clear();
    q.Longueurs[0] = {6000, 5400};
    std::string autre = OctetsAncienneForme;
    const std::string md = "\"MD\",1,4000";
    // The second older-form set gives MD two lengths, replaces the offcut list with a count of 0,
    // and turns CR into commas and drops LF. The whole set is then one line, which shows that the
    // reader doesn't depend on line breaks.
    autre.replace(autre.find(md), md.size(), "\"MD\",2,6000,5400");
    autre.erase(autre.find("2\r\n\"MD\",2250"));
    autre += "0\r\n";
    for (char& c : autre)
        if (c == '\r') c = ',';
    std::erase(autre, '\n');
    ASSERT_TRUE(LitParamBarresOctets(OctetsAncienneForme + autre, relu));
    EXPECT_EQ(relu, q);
    // The current form holds one set.
    EXPECT_FALSE(LitParamBarresOctets(OctetsExempleBarres + OctetsExempleBarres, relu));
}

TEST(ParamBarres, FichiersRefuses)
{
    auto remplace = [](std::string s, const std::string& de, const std::string& par) {
        return s.replace(s.find(de), de.size(), par);
    };
    const std::string& bon = OctetsExempleBarres;
    const std::string mauvais[] = {
        "",
        remplace(bon, "\"BARRES\",2", "\"BARRES\",3"),         // a later version
        remplace(bon, ",\"CH\xCANE\"", ""),                     // an offcut without its species
        remplace(bon, "1800,3,78,58", "1800,3,78,0"),         // half a section
        remplace(bon, "\"BAT\",78,58,2,2400,4800", "\"BAT\",78,58,0"),  // a section without lengths
        remplace(bon, "\"BAT\",78,58,2", "\"XX\",78,58,2"),      // unknown section category
        remplace(bon, "\r\n1\r\n\"BAT\",78,58,2,2400,4800\r\n",
                 "\r\n2\r\n\"BAT\",78,58,1,2400\r\n\"BAT\",78,58,1,4800\r\n"),  // a section twice
        OctetsAncienneForme.substr(0, OctetsAncienneForme.size() - 5),  // ends inside the last offcut
        bon.substr(0, bon.size() - 7),                       // ends inside the last section
        remplace(bon, "\"BAT\"", "\"EMB\""),                 // category out of its place
        remplace(bon, "\"MD\",1,4000", "\"MD\",0"),          // no stock length
        remplace(bon, "\"MD\",1,4000", "\"MD\",21,4000"),    // more than 20 (and too few items)
        remplace(bon, "\"TD\",1,4300", "\"TD\",1,-4300"),    // length not positive
        remplace(bon, "\"TD\",1,4300", "\"TD\",1,43000"),    // beyond 16 bits
        remplace(bon, "4,20,300", "-4,20,300"),              // negative kerf
        remplace(bon, "4,20,300", "4,vingt,300"),            // not a number
        remplace(bon, "\r\n3\r\n", "\r\n501\r\n"),           // too many offcuts
        remplace(bon, "\"FB\",800,1", "\"XX\",800,1"),       // unknown offcut category
        remplace(bon, "\"FB\",800,1", "\"FB\",0,1"),         // empty offcut
        remplace(OctetsAncienneForme, "\"FB\",800,1", "\"FB\",0,1"),  // the same in the older form
    };
    for (const std::string& octets : mauvais) {
        ParamBarres p = exempleBarres();
        // ChuteMini is set to a value different from every file's 300, so any partial read would
        // show as a difference from avant.
        p.ChuteMini = 123;
        const ParamBarres avant = p;
        auto s = LitParamBarresOctets(octets, p);
        ASSERT_FALSE(s) << octets;
        EXPECT_EQ(s.erreur().message, "Fichier des barres non valide !");
        EXPECT_EQ(p, avant) << "a refused file changes nothing";
    }
    ParamBarres p;
    // A missing file gets the same single message as a damaged one.
    auto s = LitParamBarres("/nonexistent/Barres.cfg", p);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, "Fichier des barres non valide !");
}

// Each check of the bars file at its bound: the last value accepted, then
// the first refused. A value accepted writes and reads back unchanged (the
// reader's own counts at their bounds too); a value refused is told and
// not written.
TEST(ParamBarres, BornesDeChaqueControle)
{
    struct Cas {
        const char* nom;
        void (*changer)(ParamBarres&);
        const char* refus;  // nullptr: accepted
    };
    // Each check appears twice, with the last value accepted and then the first refused. A null
    // refus means the record must pass the check, turn into bytes and read back equal.
    const Cas cas[] = {
        {"trait de scie 0", [](ParamBarres& p) { p.TraitScie = 0; }, nullptr},
        {"trait de scie -1", [](ParamBarres& p) { p.TraitScie = -1; }, "Le trait de scie ne peut pas être négatif."},
        {"affranchissement 0", [](ParamBarres& p) { p.Affranchissement = 0; }, nullptr},
        {"affranchissement -1", [](ParamBarres& p) { p.Affranchissement = -1; },
         "L'affranchissement ne peut pas être négatif."},
        {"chute minimale 0", [](ParamBarres& p) { p.ChuteMini = 0; }, nullptr},
        {"chute minimale -1", [](ParamBarres& p) { p.ChuteMini = -1; }, "La chute minimale ne peut pas être négative."},
        {"une longueur", [](ParamBarres& p) { p.Longueurs[3] = {6000}; }, nullptr},
        {"aucune longueur", [](ParamBarres& p) { p.Longueurs[3].clear(); },
         "Il faut de 1 à 20 longueurs de barres pour TRAVERSES DORM."},
        {"20 longueurs", [](ParamBarres& p) { p.Longueurs[3].assign(20, 6000); }, nullptr},
        {"21 longueurs", [](ParamBarres& p) { p.Longueurs[3].assign(21, 6000); },
         "Il faut de 1 à 20 longueurs de barres pour TRAVERSES DORM."},
        {"longueur de 1 mm", [](ParamBarres& p) { p.Longueurs[3] = {1}; }, nullptr},
        {"longueur de 0 mm", [](ParamBarres& p) { p.Longueurs[3] = {0}; },
         "Longueur de barre nulle ou négative pour TRAVERSES DORM."},
        {"aucune chute", [](ParamBarres& p) { p.Chutes.clear(); }, nullptr},
        {"500 chutes", [](ParamBarres& p) { p.Chutes.assign(500, {"MD", 500, 1}); }, nullptr},
        {"501 chutes", [](ParamBarres& p) { p.Chutes.assign(501, {"MD", 500, 1}); }, "Pas plus de 500 chutes en stock."},
        {"chute de 1 mm", [](ParamBarres& p) { p.Chutes[0].Longueur = 1; }, nullptr},
        {"chute de 0 mm", [](ParamBarres& p) { p.Chutes[0].Longueur = 0; }, "Longueur de chute nulle ou négative."},
        // An offcut kept in the list with none left in stock.
        {"0 chute", [](ParamBarres& p) { p.Chutes[0].Nombre = 0; }, nullptr},
        {"-1 chute", [](ParamBarres& p) { p.Chutes[0].Nombre = -1; }, "Nombre de chutes négatif."},
        {"chute de section 1 x 1", [](ParamBarres& p) { p.Chutes[0].Largeur = p.Chutes[0].Epaisseur = 1; }, nullptr},
        {"chute de section 1 x 0", [](ParamBarres& p) { p.Chutes[0].Largeur = 1; }, "Section de chute nulle ou négative."},
        {"200 sections", [](ParamBarres& p) {
             // Widths 1 to 200 keep every section distinct, so only the count limit applies.
             for (int k = 1; k <= 200; ++k) p.Sections.push_back({"TO", static_cast<std::int16_t>(k), 58, {6000}});
         }, nullptr},
        {"201 sections", [](ParamBarres& p) {
             for (int k = 1; k <= 201; ++k) p.Sections.push_back({"TO", static_cast<std::int16_t>(k), 58, {6000}});
         }, "Pas plus de 200 sections en stock."},
        {"section sans longueur", [](ParamBarres& p) { p.Sections = {{"TO", 78, 58, {}}}; },
         "Il faut de 1 à 20 longueurs de barres pour TRAVERSES OUV 78 * 58."},
        {"section deux fois", [](ParamBarres& p) { p.Sections = {{"TO", 78, 58, {6000}}, {"TO", 78, 58, {4800}}}; },
         "La section TRAVERSES OUV 78 * 58 est donnée deux fois."},
        {"section nulle", [](ParamBarres& p) { p.Sections = {{"TO", 0, 58, {6000}}}; },
         "Section nulle ou négative pour TRAVERSES OUV 0 * 58."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ParamBarres p = exempleBarres();
        c.changer(p);
        // The check and the byte conversion must agree: a refused record yields an error with the
        // given message and no bytes.
        const Statut verifie = VerifieParamBarres(p);
        const auto octets = octetsParamBarres(p);
        if (!c.refus) {
            EXPECT_TRUE(verifie);
            ASSERT_TRUE(octets);
            ParamBarres relu;
            ASSERT_TRUE(LitParamBarresOctets(*octets, relu));
            EXPECT_EQ(relu, p);
        } else {
            ASSERT_FALSE(verifie);
            EXPECT_EQ(verifie.erreur().message, c.refus);
            EXPECT_FALSE(octets);
        }
    }
}

TEST(ParamBarres, EcritureRefuseUnEnregistrementIllisible)
{
    auto d = repertoire();
    ASSERT_TRUE(EcritParamBarres(d / "Barres.cfg", exempleBarres()));
    const auto avant = *lireFichier(d / "Barres.cfg");

    ParamBarres p = exempleBarres();
    p.Longueurs[7].clear();
    auto s = EcritParamBarres(d / "Barres.cfg", p);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, "Il faut de 1 à 20 longueurs de barres pour FOURRURE MONT.");
    p = exempleBarres();
    // A lower-case code is refused at writing time.
    p.Chutes[0].Code = "md";
    EXPECT_FALSE(EcritParamBarres(d / "Barres.cfg", p));
    p = exempleBarres();
    p.Chutes.assign(501, {"MD", 500, 1});
    EXPECT_FALSE(EcritParamBarres(d / "Barres.cfg", p));
    EXPECT_EQ(*lireFichier(d / "Barres.cfg"), avant);
    std::filesystem::remove_all(d);
}

// A parameter file is written only when its bytes, read back, give every
// field again; otherwise nothing is written and the previous file stays
// byte for byte (a price that is not a number used to be written as "NaN",
// a file no reader takes).
TEST(EcritureParametres, RefuseCeQuiNeSeRelitPas)
{
    const auto d = repertoire();
    ParamFab fab = exempleFab();
    fab.Entreprisew = "Menuiserie Léa, père & fils";
    ASSERT_TRUE(EcritParamFab(d / "ParamQVM.cfg", fab));
    ASSERT_TRUE(EcritParamPrix(d / "PrixQVM.cfg", exemplePrix()));
    const auto avantFab = *lireFichier(d / "ParamQVM.cfg");
    const auto avantPrix = *lireFichier(d / "PrixQVM.cfg");

    struct Cas {
        const char* quoi;
        std::function<Statut()> ecrire;
        const char* dansLeMessage;
    };
    // Each builder returns a closure that copies the base record, applies the change and writes
    // it. fab and changer are captured by copy, and d by reference.
    auto fabAvec = [&](std::function<void(ParamFab&)> changer) {
        return [=, &d] {
            ParamFab p = fab;
            changer(p);
            return EcritParamFab(d / "ParamQVM.cfg", p);
        };
    };
    auto prixAvec = [&](std::function<void(ParamPrix&)> changer) {
        return [=, &d] {
            ParamPrix p = exemplePrix();
            changer(p);
            return EcritParamPrix(d / "PrixQVM.cfg", p);
        };
    };
    // Both fabrication cases contain quotes that reading would cut. NaN and infinity cannot be
    // written as numbers. 0.1+0.2 needs 17 digits, so with 15 digits it would read back as 0.3.
    const Cas cas[] = {
        {"guillemets au milieu du nom", fabAvec([](ParamFab& p) { p.Entreprisew = "Menuiserie \"Le Chêne\", Brest"; }),
         "ne redonnerait pas ce qui doit être enregistré"},
        {"guillemets en fin d'enregistrement", fabAvec([](ParamFab& p) { p.essencew = "CHÊNE \"massif\""; }),
         "essencew : « CHÊNE \"massif\" » serait relu « CHÊNE  »."},
        {"prix qui n'est pas un nombre", prixAvec([](ParamPrix& p) { p.PXchenew = std::numeric_limits<double>::quiet_NaN(); }),
         "« NaN »"},
        {"prix infini", prixAvec([](ParamPrix& p) { p.PXsipow = std::numeric_limits<double>::infinity(); }), "Infini"},
        {"prix de plus de 15 chiffres", prixAvec([](ParamPrix& p) { p.PEvit484w = 0.1 + 0.2; }),
         "PEvit484w : « 0.30000000000000004 » serait relu « 0.3 »."},
    };
    for (const auto& c : cas) {
        const Statut st = c.ecrire();
        ASSERT_FALSE(st) << c.quoi;
        EXPECT_NE(st.erreur().message.find(c.dansLeMessage), std::string::npos) << st.erreur().message;
        EXPECT_EQ(*lireFichier(d / "ParamQVM.cfg"), avantFab) << c.quoi;
        EXPECT_EQ(*lireFichier(d / "PrixQVM.cfg"), avantPrix) << c.quoi;
    }
    std::filesystem::remove_all(d);
}
