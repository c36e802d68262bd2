// The sheets' tables as CSV: the writer's quoting and formula guard read
// back through a strict parser, and each sheet's tables from known results.
#include "lecteur_csv.h"
#include "sheets/csv.h"
#include "sheets/tableaux_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace cadraxis {
namespace {

using namespace essai;

// The text is parsed strictly with the given separator and then split into tables keyed by name.
// Any failure is recorded and gives an empty map, so a later at() throws instead of reading
// garbage.
std::map<std::string, TableCsv> tables(const std::string& texte, char sep = ';')
{
    const auto lignes = lireCsv(texte, sep);
    EXPECT_TRUE(lignes) << texte;
    if (!lignes) return {};
    const auto t = tablesCsv(*lignes);
    EXPECT_TRUE(t) << texte;
    return t ? *t : std::map<std::string, TableCsv>{};
}

std::string csv(Feuille f, const Etat& etat, FormatCsv format = FormatCsv::francais())
{
    // Formats default to the French one, with ';' between fields and a decimal comma; a failed
    // export is recorded and yields an empty string.
    const Resultat<std::string> r = tableauxCsv(f, etat, format);
    EXPECT_TRUE(r);
    return r ? *r : std::string();
}

// The texts of one column, top to bottom.
std::vector<std::string> colonne(const TableCsv& t, std::string_view nom)
{
    std::vector<std::string> v;
    // A negative index means the header is missing. at() throws if a record is shorter than its
    // header row.
    const int k = t.colonne(nom);
    EXPECT_GE(k, 0) << nom;
    if (k < 0) return v;
    for (const auto& l : t.lignes) v.push_back(l.at(k).texte);
    return v;
}

TEST(EcrivainCsv, TextesRelusTelsQueTapesEtFormulesCommeTexte)
{
    struct Cas {
        const char* nom;
        std::string saisi;
        std::string lu;  // what the spreadsheet shows
    };
    // Texts opening with '=', '@', '+', '-', a tab or a carriage return get a leading apostrophe
    // so the spreadsheet shows them as text. A sign further in, or after a leading quote, is left
    // alone.
    const Cas cas[] = {
        {"point-virgule et guillemets", "Dupont; dit \"Le Grand\"", "Dupont; dit \"Le Grand\""},
        {"virgule", "M. et Mme LEFÈVRE, Mâcon", "M. et Mme LEFÈVRE, Mâcon"},
        {"saut de ligne", "ligne 1\r\nligne 2\nligne 3", "ligne 1\r\nligne 2\nligne 3"},
        {"accents et euro", "Châssis à 12 € TTC", "Châssis à 12 € TTC"},
        {"vide", "", ""},
        {"formule", "=1+1", "'=1+1"},
        {"arobase", "@SOMME(A1)", "'@SOMME(A1)"},
        {"plus", "+33 1 23 45 67 89", "'+33 1 23 45 67 89"},
        {"moins", "-5 mm", "'-5 mm"},
        {"tabulation", "\t=1+1", "'\t=1+1"},
        {"retour chariot", "\r=1+1", "'\r=1+1"},
        {"signe plus loin", "a=1+1", "a=1+1"},
        {"guillemet en tête", "\"=1+1\"", "\"=1+1\""},
    };
    struct Format {
        FormatCsv format;
        const char* reel;
        const char* montant;
    };
    // Each record is written with both formats. The amount is given in ten-thousandths: -35000 /
    // 10000 = -3.5, written with four decimals as -3,5000 or -3.5000.
    for (const Format& f : {Format{FormatCsv::francais(), "-0,125", "-3,5000"}, Format{FormatCsv::anglais(), "-0.125", "-3.5000"}}) {
        SCOPED_TRACE(f.format.separateur);
        EcrivainCsv e(f.format);
        for (const Cas& c : cas) {
            // Each record gets six fields: a text, an integer, a real, an amount, an empty cell
            // and a NaN.
            e.texte(c.saisi);
            e.entier(-12);
            e.reel(-0.125);
            e.montant(Montant::depuisDixMilliemes(-35000));
            e.vide();
            e.reel(std::numeric_limits<double>::quiet_NaN());
            e.finLigne();
        }
        const std::string& t = e.resultat();
        // The output opens with the UTF-8 byte order mark and ends its last record with CRLF.
        ASSERT_EQ(t.substr(0, 3), "\xEF\xBB\xBF");
        ASSERT_EQ(t.substr(t.size() - 2), "\r\n");
        const auto lignes = lireCsv(t, f.format.separateur);
        ASSERT_TRUE(lignes) << t;
        ASSERT_EQ(lignes->size(), std::size(cas));
        for (std::size_t i = 0; i < std::size(cas); ++i) {
            SCOPED_TRACE(cas[i].nom);
            const Enregistrement& r = (*lignes)[i];
            ASSERT_EQ(r.size(), 6u);
            EXPECT_EQ(r[0].texte, cas[i].lu);
            // Text fields are always quoted, even the empty one, while the numeric and empty
            // fields checked below never are.
            EXPECT_TRUE(r[0].entreGuillemets);
            // Numbers are bare, so the spreadsheet reads them as numbers.
            EXPECT_EQ(r[1].texte, "-12");
            EXPECT_EQ(r[2].texte, f.reel);
            EXPECT_EQ(r[3].texte, f.montant);
            for (int k : {1, 2, 3, 4, 5}) EXPECT_FALSE(r[k].entreGuillemets) << k;
            EXPECT_EQ(r[4].texte, "");
            EXPECT_EQ(r[5].texte, "");  // not a number: empty cell
        }
    }
}

// A sheet with three lines and a customer and remarks that a spreadsheet
// could misread.
Etat etatFabrication()
{
    Etat etat;
    etat.paramFab.rw7 = 16;
    etat.paramFab.CorrectVitrw = -3;
    etat.paramFab.CorrectVitrLgw = 2;
    etat.paramFab.Entreprisew = "Menuiserie \"Au Chêne\"";
    etat.paramFab.Telw = "+33 3 85 00 00 00";
    Fiche& f = etat.fiche;
    f.NbLignes = 3;
    f.Clients = "Dupont; \"Le Grand\"\r\nMâcon";
    f.Essence = "CHÊNE";
    f.DateFab = "13/12/2026";
    etat.fichierEnCours = "ESSAI.FIC";
    etat.fabrication.NbOuvertures = 4;
    etat.fabrication.NbVantaux = 5;
    // The fields are, in order: designation, type code, quantity, height, width, furring, remark,
    // then sections BAT, M-D, TDH, TDB, T-O and EMB.
    f.Lignes[1] = {"PF-1V D", "PF1V", 2, 2150, 900, 1, "=1+1", 68, 58, 58, 58, 58, 40};
    f.Lignes[2] = {"CR-2V", "CR2V", 1, 1250, 1200, 0, "@SOMME(A1)", 58, 58, 58, 70, 58, 40};
    f.Lignes[3] = {"FIXE", "FIXE", 1, 600, 500, 0, "", 58, 58, 58, 58, 58, 40};
    ResultatLigne& r1 = etat.fabrication.lignes[1];
    r1.ArasTO = 612.5;
    r1.Crem = 980;
    r1.Prol = 0;
    r1.NbBAT = 4;
    r1.LongBAT = 2092;
    r1.NbMD = 4;
    r1.ArasMD = 2150;
    r1.NbTO = 4;
    r1.NbVitrages = 2;
    r1.HtVitrage = 1571.25;
    r1.LgVitrage = 654;
    ResultatLigne& r2 = etat.fabrication.lignes[2];
    r2.ArasTO = -12.5;  // absurd dimensions, still written as a number
    r2.NbBAT = 4;
    r2.LongBAT = 1150;
    r2.LongEMB = 1150;
    r2.NbMD = 2;
    r2.ArasMD = 1250;
    r2.NbPIL = 1;
    r2.NbVitrages = 2;
    // Line 3: a fixed light, no battant, no embrève, no rail.
    etat.fabrication.lignes[3].NbMD = 2;
    etat.fabrication.lignes[3].ArasMD = 600;
    return etat;
}

TEST(TableauxCsv, FabricationLesDeuxTablesEtLeBlocInformations)
{
    const Etat etat = etatFabrication();
    const auto t = tables(csv(Feuille::Fabrication, etat));
    // The fabrication sheet gives three tables: INFORMATIONS, TABLEAU 1 and TABLEAU 2.
    ASSERT_EQ(t.size(), 3u);

    const TableCsv& info = t.at("INFORMATIONS");
    ASSERT_EQ(info.lignes.size(), 1u);
    EXPECT_EQ(info.cellule(0, "CLIENT").texte, "Dupont; \"Le Grand\"\r\nMâcon");
    EXPECT_EQ(info.cellule(0, "ESSENCE").texte, "CHÊNE");
    EXPECT_EQ(info.cellule(0, "LE").texte, "13/12/2026");
    EXPECT_EQ(info.cellule(0, "Réf").texte, "ESSAI.FIC");
    EXPECT_EQ(info.cellule(0, "Nombre d'ouvertures").texte, "4");
    EXPECT_EQ(info.cellule(0, "Nombre de vantaux").texte, "5");
    EXPECT_EQ(info.cellule(0, "ENTREPRISE").texte, "Menuiserie \"Au Chêne\"");
    // The company name keeps its quotes as typed, but the phone number starts with '+' and so
    // comes back behind the formula-guard apostrophe.
    EXPECT_EQ(info.cellule(0, "TEL").texte, "'+33 3 85 00 00 00");

    const TableCsv& t1 = t.at("TABLEAU 1");
    EXPECT_EQ(t1.colonnes, (std::vector<std::string>{"TYPE", "QU", "HAUTEUR", "LARGEUR", "AR TO", "CREM", "PROL",
                                                      "FOUR", "REMARQUES", "BAT", "M-D", "TDH", "TDB", "T-O", "EMB"}));
    EXPECT_EQ(colonne(t1, "TYPE"), (std::vector<std::string>{"PF-1V D", "CR-2V", "FIXE"}));
    EXPECT_EQ(colonne(t1, "QU"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(colonne(t1, "AR TO"), (std::vector<std::string>{"612,5", "-12,5", "0"}));
    EXPECT_EQ(colonne(t1, "CREM"), (std::vector<std::string>{"980", "0", "0"}));
    // The remarks get the same guard as any text cell.
    EXPECT_EQ(colonne(t1, "REMARQUES"), (std::vector<std::string>{"'=1+1", "'@SOMME(A1)", ""}));
    EXPECT_EQ(colonne(t1, "BAT"), (std::vector<std::string>{"68", "58", "58"}));
    // TDB is not shown for French doors, EMB not for one-leaf types and fixed lights.
    EXPECT_EQ(colonne(t1, "TDB"), (std::vector<std::string>{"", "70", "58"}));
    EXPECT_EQ(colonne(t1, "EMB"), (std::vector<std::string>{"", "40", ""}));

    const TableCsv& t2 = t.at("TABLEAU 2");
    EXPECT_EQ(colonne(t2, "QU"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(colonne(t2, "BATTANT NOMBRE"), (std::vector<std::string>{"4", "4", ""}));
    EXPECT_EQ(colonne(t2, "BATTANT LONGUEUR"), (std::vector<std::string>{"2092", "1150", ""}));
    EXPECT_EQ(colonne(t2, "AR - MD NOMBRE"), (std::vector<std::string>{"4", "2", "2"}));
    EXPECT_EQ(colonne(t2, "AR - MD LONGUEUR"), (std::vector<std::string>{"2150", "1250", "600"}));
    // The embrève count is the line's quantity.
    EXPECT_EQ(colonne(t2, "EMBREVE NOMBRE"), (std::vector<std::string>{"", "1", ""}));
    EXPECT_EQ(colonne(t2, "EMBREVE LONGUEUR"), (std::vector<std::string>{"", "1150", ""}));
    // The rail shoulder plus twice rw7.
    EXPECT_EQ(colonne(t2, "AR-TO-FP NOMBRE"), (std::vector<std::string>{"4", "0", ""}));
    EXPECT_EQ(colonne(t2, "AR-TO-FP LONGUEUR"), (std::vector<std::string>{"644,5", "19,5", ""}));
    EXPECT_EQ(colonne(t2, "PIL"), (std::vector<std::string>{"", "1", ""}));
    EXPECT_EQ(colonne(t2, "VITRAGE NOMBRE"), (std::vector<std::string>{"2", "2", "0"}));
    // Heights add CorrectVitrw and widths add CorrectVitrLgw, even with no glazing: 1571.25 - 3 =
    // 1568.25 and 654 + 2 = 656, while an unset line gives -3 and 2.
    EXPECT_EQ(colonne(t2, "VITRAGE HAUTEUR"), (std::vector<std::string>{"1568,25", "-3", "-3"}));
    EXPECT_EQ(colonne(t2, "VITRAGE LARGEUR"), (std::vector<std::string>{"656", "2", "2"}));

    // The "," format reads the same, with decimal points.
    const auto en = tables(csv(Feuille::Fabrication, etat, FormatCsv::anglais()), ',');
    ASSERT_EQ(en.size(), 3u);
    EXPECT_EQ(en.at("INFORMATIONS").cellule(0, "CLIENT").texte, "Dupont; \"Le Grand\"\r\nMâcon");
    EXPECT_EQ(colonne(en.at("TABLEAU 1"), "AR TO"), (std::vector<std::string>{"612.5", "-12.5", "0"}));
    EXPECT_EQ(colonne(en.at("TABLEAU 2"), "VITRAGE HAUTEUR"), (std::vector<std::string>{"1568.25", "-3", "-3"}));
}

TEST(TableauxCsv, DebitUnEnregistrementParCategorieEtLongueurLaPlusLongueDAbord)
{
    Etat etat;
    etat.paramFab.sw2 = 58;
    etat.paramFab.sw3 = 68;
    etat.paramFab.epaisw = 56;
    etat.paramFab.lfdw = 45;
    etat.paramFab.EPfw = 22;
    etat.paramFab.lppfw = 400;
    etat.fiche.NbLignes = 5;
    // The frame jambs as the grouping leaves them: 217 (2), 137 (2), 127 (6),
    // 62 (2), entry 1 empty.
    const std::int16_t deb[] = {0, 0, 62, 127, 137, 217};
    const std::int16_t nb[] = {0, 0, 2, 6, 2, 2};
    ResultatsDebit& g = etat.debit;
    // The index lookup is dereferenced on the assumption that "MD" and "FB" are known category
    // codes.
    ListeDebit& md = g.categories[*indexCategorieBarres("MD")];
    for (int i = 0; i <= 5; ++i) {
        md.cle[i] = deb[i];
        md.compagnon[i] = nb[i];
    }
    ListeDebit& fb = g.categories[*indexCategorieBarres("FB")];
    fb.compagnon[5] = 1;  // only a furring bottom at this index
    fb.cle[5] = 95;
    g.panneaux.compagnon[1] = 2;
    g.panneaux.cle[1] = 1234;
    g.panneaux.compagnon[4] = 1;
    g.panneaux.cle[4] = 800;

    const auto t = tables(csv(Feuille::Debit, etat));
    const TableCsv& d = t.at("DEBIT");
    EXPECT_EQ(d.colonnes, (std::vector<std::string>{"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)",
                                                     "NOMBRE", "LONGUEUR (cm)", "LONGUEUR (mm)"}));
    // The frame jambs come out from the highest index down, longest first, and the empty entry is
    // skipped. After them comes the single furring record, then the panels.
    EXPECT_EQ(colonne(d, "CATEGORIE"),
              (std::vector<std::string>{"MONTANTS DORM", "MONTANTS DORM", "MONTANTS DORM", "MONTANTS DORM",
                                        "FOURRURE BAS", "PANNEAUX PF", "PANNEAUX PF"}));
    // Frame jambs take width sw2 and thickness epaisw. Furring takes lfdw and EPfw. Panels take
    // width lppfw and leave the thickness empty.
    EXPECT_EQ(colonne(d, "SECTION LARGEUR (mm)"), (std::vector<std::string>{"58", "58", "58", "58", "45", "400", "400"}));
    EXPECT_EQ(colonne(d, "SECTION EPAISSEUR (mm)"), (std::vector<std::string>{"56", "56", "56", "56", "22", "", ""}));
    EXPECT_EQ(colonne(d, "NOMBRE"), (std::vector<std::string>{"2", "2", "6", "2", "1", "2", "1"}));
    // Bars are given in centimetres and panels in millimetres, each leaving the other's length
    // column empty.
    EXPECT_EQ(colonne(d, "LONGUEUR (cm)"), (std::vector<std::string>{"217", "137", "127", "62", "95", "", ""}));
    // Panels in index order, in millimetres.
    EXPECT_EQ(colonne(d, "LONGUEUR (mm)"), (std::vector<std::string>{"", "", "", "", "", "1234", "800"}));

    const TableCsv& totaux = t.at("TOTAUX");
    EXPECT_EQ(colonne(totaux, "CATEGORIE"),
              (std::vector<std::string>{"MONTANTS DORM", "BATTANTS", "EMBREVES", "TRAVERSES DORM", "PIECES D'APPUI",
                                        "TRAVERSES OUV", "PILETTES", "FOURRURE MONT", "FOURRURE HAUT",
                                        "FOURRURE BAS"}));
    // Totals cover all ten bar categories, even those with no pieces: 2 + 2 + 6 + 2 = 12 frame
    // jambs and one furring bottom.
    EXPECT_EQ(colonne(totaux, "TOTAL"), (std::vector<std::string>{"12", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
}

TEST(TableauxCsv, QuincaillerieFichesCoupesParclosesEtCremonesGroupees)
{
    Etat etat;
    etat.paramFab.sw3 = 58;
    etat.paramFab.sw5 = 40;
    etat.paramFab.jw1 = 30;
    etat.paramFab.jw2 = 20;
    Fiche& f = etat.fiche;
    f.NbLignes = 3;
    f.Lignes[1] = {"CR-2V", "CR2V", 2, 1250, 1200, 0, "", 58, 58, 58, 58, 58, 40};
    f.Lignes[2] = {"CH-1V", "CH1V", 1, 1000, 700, 0, "", 68, 58, 58, 58, 58, 40};
    f.Lignes[3] = {"FIXE", "FIXE", 1, 600, 500, 0, "", 58, 58, 58, 58, 58, 40};
    auto& r = etat.fabrication.lignes;
    r[1].ArasTO = 444.5;
    r[1].NbVitrages = 2;
    r[1].HtVitrage = 1090;
    r[1].LgVitrage = 475;
    r[1].NbTravParc = 4;
    r[2].ArasTO = 500;
    // Leaf heights as the grouping sorts them: a fixed light, then 2150 twice.
    ResultatsDebit& d = etat.debit;
    // cle holds the leaf height and compagnon the opening height. Entry 1, with a leaf height of
    // 0, stands for the fixed light.
    d.hauteurs.cle[1] = 0;
    d.hauteurs.compagnon[1] = 600;
    d.hauteurs.cle[2] = 2150;
    d.hauteurs.compagnon[2] = 2250;
    d.hauteurs.cle[3] = 2150;
    d.hauteurs.compagnon[3] = 2200;
    // Grouped cremones and rods: 4 of 980 with 1 rod of 620; a rod of size 0
    // (fixed lights) gives nothing; 2 rods of 370 without cremone.
    d.cremones.compagnon[3] = 4;
    d.cremones.cle[3] = 980;
    d.prolongateurs.compagnon[3] = 1;
    d.prolongateurs.cle[3] = 620;
    d.prolongateurs.compagnon[2] = 2;
    d.prolongateurs.cle[2] = 370;
    d.prolongateurs.compagnon[1] = 3;
    d.prolongateurs.cle[1] = 0;

    const auto t = tables(csv(Feuille::Quincaillerie, etat));
    const TableCsv& fiches = t.at("FICHES ANUBA");
    // Only one hinge record is expected: the fixed light gives none, and the two 2150 leaves share
    // a record showing entry 2's 2250.
    ASSERT_EQ(fiches.lignes.size(), 1u);
    EXPECT_EQ(colonne(fiches, "HAUTEUR"), (std::vector<std::string>{"2250"}));
    EXPECT_EQ(colonne(fiches, "BATTANT"), (std::vector<std::string>{"2150"}));
    EXPECT_EQ(colonne(fiches, "FICHE 2"), (std::vector<std::string>{"488"}));
    EXPECT_EQ(colonne(fiches, "FICHE 5"), (std::vector<std::string>{"1954"}));

    const TableCsv& l = t.at("JETS D'EAU ET PARCLOSES");
    // D = ArasTO - 2 sw3 + 2 LgBAT; CREM D + jw1, EMBE D + jw2 - sw5 + LgEMB, SCIE D + 147 - sw5 + LgEMB.
    EXPECT_EQ(colonne(l, "CREM"), (std::vector<std::string>{"474,5", "550", ""}));
    EXPECT_EQ(colonne(l, "EMBE"), (std::vector<std::string>{"464,5", "", ""}));
    EXPECT_EQ(colonne(l, "SCIE"), (std::vector<std::string>{"591,5", "", ""}));
    EXPECT_EQ(colonne(l, "MONT PARC NOMBRE"), (std::vector<std::string>{"4", "0", "0"}));
    // Lines with no glazing bead still get a length, with a count of 0.
    EXPECT_EQ(colonne(l, "MONT PARC LONGUEUR"), (std::vector<std::string>{"1200", "110", "110"}));
    EXPECT_EQ(colonne(l, "TRAV PARC NOMBRE"), (std::vector<std::string>{"4", "0", "0"}));
    EXPECT_EQ(colonne(l, "TRAV PARC LONGUEUR"), (std::vector<std::string>{"585", "110", "110"}));

    const TableCsv& g = t.at("CREMONES ET PROLONGS");
    // Cremones and rods are listed from the highest index down. The rod of size 0 gives no record,
    // and the record for the 370 rods has empty cremone cells.
    EXPECT_EQ(colonne(g, "CREMONES NOMBRE"), (std::vector<std::string>{"4", ""}));
    EXPECT_EQ(colonne(g, "CREMONES TAILLE"), (std::vector<std::string>{"980", ""}));
    EXPECT_EQ(colonne(g, "PROLONGS NOMBRE"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(colonne(g, "PROLONGS TAILLE"), (std::vector<std::string>{"620", "370"}));
}

TEST(TableauxCsv, CoutsAQuatreDecimalesEtFicheVide)
{
    Etat etat;
    etat.paramFab.EPBw = 68;
    etat.paramFab.EPBpanw = 27;
    etat.paramFab.EPBfw = 22;
    etat.paramPrix.PEboisw = 20;
    etat.fiche.Essence = "NIANGON";
    etat.prix.totaux.PrixBois = 900;
    etat.prix.totaux.PerteBois = 76.5;
    etat.prix.totaux.CubeMD = 0.02176272;
    etat.prix.totaux.CubeTotal = 0.128;
    etat.fiche.NbLignes = 1;
    etat.fiche.Lignes[1] = {"CR-2V", "CR2V", 2, 1250, 950, 0, "", 58, 58, 58, 58, 58, 40};
    CoutLigne& r = etat.prix.lignes[1];
    r.PxBois = cur(99.1381);
    r.PxQuinc = cur(59.904);
    r.PxVente = cur(1000);
    r.PxPVStad = cur(-1.234);

    auto t = tables(csv(Feuille::Prix, etat));
    const TableCsv& p = t.at("PARAMETRES");
    EXPECT_EQ(p.cellule(0, "ESSENCE").texte, "NIANGON");
    EXPECT_EQ(p.cellule(0, "PRIX").texte, "900");
    // 76.5 / 900 × 100 gives exactly 8,5.
    EXPECT_EQ(p.cellule(0, "PERTE").texte, "8,5");  // 76.5 / 900 x 100, no rounding noise
    EXPECT_EQ(p.cellule(0, "MARGE").texte, "20");
    EXPECT_EQ(p.cellule(0, "MONNAIE").texte, "EUROS  H-T.");
    const TableCsv& v = t.at("VOLUMES");
    EXPECT_EQ(v.colonnes.back(), "CUBE 22 mm");
    EXPECT_EQ(v.cellule(0, "M-D").texte, "0,02176272");  // whole, not the sheet's 0,022
    EXPECT_EQ(v.cellule(0, "CUBE TOTAL").texte, "0,128");
    // The volume headings carry the thickness parameters, 68 mm from EPBw and 22 mm from EPBfw,
    // and an unset volume reads 0.
    EXPECT_EQ(v.cellule(0, "CUBE 68 mm").texte, "0");
    const TableCsv& px = t.at("PRIX");
    EXPECT_EQ(px.cellule(0, "TYPE").texte, "CR-2V");
    EXPECT_EQ(px.cellule(0, "DIM HAUT").texte, "1250");
    EXPECT_EQ(px.cellule(0, "DIM LARG").texte, "950");
    EXPECT_EQ(px.cellule(0, "BOIS").texte, "99,1381");
    // Amounts always show four decimals: 59.904 becomes 59,9040, and an unset glazing price
    // becomes 0,0000.
    EXPECT_EQ(px.cellule(0, "QUINC").texte, "59,9040");
    EXPECT_EQ(px.cellule(0, "VITRE").texte, "0,0000");
    EXPECT_EQ(px.cellule(0, "VENTE").texte, "1000,0000");
    EXPECT_EQ(px.cellule(0, "PV STAD").texte, "-1,2340");

    // A wood price of 0 has no loss percentage; a sheet without lines shows
    // the species and the price only.
    etat.prix.totaux.PrixBois = 0;
    t = tables(csv(Feuille::Prix, etat));
    EXPECT_EQ(t.at("PARAMETRES").cellule(0, "PERTE").texte, "");
    etat.fiche.NbLignes = 0;
    t = tables(csv(Feuille::Prix, etat));
    // With no lines, no PRIX or VOLUMES table is written, and PARAMETRES keeps its five fields but
    // leaves the currency empty.
    EXPECT_EQ(t.size(), 2u);  // INFORMATIONS and PARAMETRES
    EXPECT_EQ(t.at("PARAMETRES").lignes.at(0).size(), 5u);
    EXPECT_EQ(t.at("PARAMETRES").cellule(0, "MONNAIE").texte, "");
}

// The plan's rows as the sheet draws them: identical bars gathered, pieces
// in their own columns (as many as the fullest bar), the left-out pieces,
// the bars to buy per stock length and every category's totals.
TEST(TableauxCsv, PlanDeCoupeUnEnregistrementParRangeeDeLaFeuilleEtLesTotauxAPart)
{
    Etat etat;
    PlanCoupe& plan = etat.planCoupe;
    plan.TraitScie = 4;
    plan.Affranchissement = 20;
    plan.ChuteMini = 300;
    // Furring categories get a 45 × 22 section and all others 58 × 56, so each table's section
    // columns show which category a record belongs to.
    plan.categories.resize(NbCategoriesBarres);
    for (int k = 0; k < NbCategoriesBarres; ++k) {
        plan.categories[k].code = CategoriesBarres[k].code;
        plan.categories[k].titre = CategoriesBarres[k].titre;
        plan.categories[k].essence = "CHENE";
        plan.categories[k].section = CategoriesBarres[k].fourrure ? SectionBarres{45, 22} : SectionBarres{58, 56};
    }
    PlanCategorie& md = plan.categories[0];
    // Each bar is given as length, whether it is an offcut from stock, its pieces and its offcut.
    // The two identical 6000 bars must be gathered into one record with a count of 2.
    md.barres = {{2250, true, {2200}, 6},
                 {6000, false, {2270, 2270, 1200}, 208},
                 {6000, false, {2270, 2270, 1200}, 208},
                 {4800, false, {2270, 2270}, 212},
                 {4800, false, {1450, 1450, 1450}, 1848}};
    // Unplaced pieces of equal length are counted together: one of 7000 and two of 6500.
    md.nonPlacees = {7000, 6500, 6500};
    md.longueurAchetee = 21600;
    md.borne = 20400;
    md.optimal = false;
    PlanCategorie& fb = plan.categories[9];
    fb.barres = {{2400, false, {950, 950}, 452}};
    fb.longueurAchetee = 2400;
    fb.borne = 2400;
    fb.optimal = true;

    for (const FormatCsv format : {FormatCsv::francais(), FormatCsv::anglais()}) {
        SCOPED_TRACE(format.separateur);
        const char d = format.decimal;
        // Expected decimals are written with '.' and converted to the format's own decimal mark.
        auto nombre = [&](std::string s) {
            std::replace(s.begin(), s.end(), '.', d);
            return s;
        };
        const auto t = tables(csv(Feuille::PlanCoupe, etat, format), format.separateur);
        EXPECT_EQ(t.size(), 6u);
        EXPECT_TRUE(t.count("INFORMATIONS"));
        const TableCsv& p = t.at("PARAMETRES");
        EXPECT_EQ(p.colonnes, (std::vector<std::string>{"TRAIT DE SCIE (mm)", "AFFRANCHISSEMENT (mm)", "CHUTE MINI (mm)"}));
        EXPECT_EQ(p.lignes.at(0).at(0).texte + " " + p.lignes[0].at(1).texte + " " + p.lignes[0].at(2).texte, "4 20 300");

        const TableCsv& b = t.at("BARRES");
        EXPECT_EQ(b.colonnes, (std::vector<std::string>{"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)",
                                                         "ESSENCE", "NOMBRE", "LONGUEUR (mm)", "ORIGINE", "CHUTE (mm)",
                                                         "TYPE DE CHUTE", "PIECE 1 (mm)", "PIECE 2 (mm)",
                                                         "PIECE 3 (mm)"}));
        std::vector<std::vector<std::string>> lues;
        for (const auto& l : b.lignes) {
            lues.emplace_back();
            for (const Champ& c : l) lues.back().push_back(c.texte);
        }
        // Offcuts of 452 and 1848 are called reusable, while 6, 208 and 212 are lost, against a
        // minimum offcut of 300. Missing pieces leave empty cells.
        EXPECT_EQ(lues, (std::vector<std::vector<std::string>>{
                            {"MONTANTS DORM", "58", "56", "CHENE", "1", "2250", "chute du stock", "6", "perte", "2200", "", ""},
                            {"MONTANTS DORM", "58", "56", "CHENE", "2", "6000", "barre neuve", "208", "perte", "2270", "2270",
                             "1200"},
                            {"MONTANTS DORM", "58", "56", "CHENE", "1", "4800", "barre neuve", "212", "perte", "2270", "2270", ""},
                            {"MONTANTS DORM", "58", "56", "CHENE", "1", "4800", "barre neuve", "1848", "réutilisable", "1450",
                             "1450", "1450"},
                            {"FOURRURE BAS", "45", "22", "CHENE", "1", "2400", "barre neuve", "452", "réutilisable", "950", "950",
                             ""}}));
        for (const auto& l : b.lignes)
            for (int k : {1, 2, 4, 5, 7, 9}) EXPECT_FALSE(l[k].entreGuillemets) << k;  // numbers stay numbers

        const TableCsv& np = t.at("PIECES NON PLACEES");
        EXPECT_EQ(colonne(np, "CATEGORIE"), (std::vector<std::string>{"MONTANTS DORM", "MONTANTS DORM"}));
        EXPECT_EQ(colonne(np, "SECTION LARGEUR (mm)"), (std::vector<std::string>{"58", "58"}));
        EXPECT_EQ(colonne(np, "NOMBRE"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(colonne(np, "LONGUEUR (mm)"), (std::vector<std::string>{"7000", "6500"}));

        const TableCsv& a = t.at("BARRES A ACHETER");
        EXPECT_EQ(colonne(a, "CATEGORIE"), (std::vector<std::string>{"MONTANTS DORM", "MONTANTS DORM", "FOURRURE BAS"}));
        EXPECT_EQ(colonne(a, "NOMBRE"), (std::vector<std::string>{"2", "2", "1"}));
        // Only new bars are bought, not the offcut taken from stock: 2 × 6000 + 2 × 4800 = 21600
        // mm, matching longueurAchetee.
        EXPECT_EQ(colonne(a, "LONGUEUR (mm)"), (std::vector<std::string>{"6000", "4800", "2400"}));
        EXPECT_EQ(colonne(a, "SECTION EPAISSEUR (mm)"), (std::vector<std::string>{"56", "56", "22"}));
        EXPECT_EQ(colonne(a, "ESSENCE"), (std::vector<std::string>{"CHENE", "CHENE", "CHENE"}));

        // Every category, in the order of the cutting sheet; metres as the
        // sheet writes them, unrounded.
        const TableCsv& tot = t.at("TOTAUX");
        ASSERT_EQ(tot.lignes.size(), 10u);
        EXPECT_EQ(tot.cellule(0, "CATEGORIE").texte, "MONTANTS DORM");
        EXPECT_EQ(tot.cellule(0, "ACHAT (m)").texte, nombre("21.6"));
        EXPECT_EQ(tot.cellule(0, "PIECES (m)").texte, nombre("22.57"));
        // 23 850 mm of bars cut (the offcut from stock included), 22 570 of pieces.
        EXPECT_EQ(tot.cellule(0, "PERTE (%)").texte, nombre("5.36687631027254"));
        EXPECT_EQ(tot.cellule(0, "BORNE (m)").texte, nombre("20.4"));
        EXPECT_EQ(tot.cellule(0, "ECART A LA BORNE (m)").texte, nombre("1.2"));
        EXPECT_EQ(tot.cellule(0, "OPTIMAL").texte, "non");
        EXPECT_EQ(tot.cellule(1, "ACHAT (m)").texte, "0");
        EXPECT_EQ(tot.cellule(1, "PERTE (%)").texte, "0");
        EXPECT_EQ(tot.cellule(9, "CATEGORIE").texte, "FOURRURE BAS");
        EXPECT_EQ(tot.cellule(9, "SECTION LARGEUR (mm)").texte, "45");
        // The furring has 2 × 950 = 1900 mm of pieces in a 2400 mm bar: 500 / 2400 × 100 =
        // 20.8333333333333.
        EXPECT_EQ(tot.cellule(9, "PERTE (%)").texte, nombre("20.8333333333333"));
        EXPECT_EQ(tot.cellule(9, "ECART A LA BORNE (m)").texte, "0");
        EXPECT_EQ(tot.cellule(9, "OPTIMAL").texte, "oui");
    }

    // A plan with no bar: the headers, one piece column, no bar record.
    for (PlanCategorie& c : etat.planCoupe.categories) c.barres.clear(), c.nonPlacees.clear();
    const std::string texte = csv(Feuille::PlanCoupe, etat);
    // The header row ends after a single piece column and is followed straight away by the record
    // that opens the next table.
    EXPECT_NE(texte.find("\"TYPE DE CHUTE\";\"PIECE 1 (mm)\"\r\n\"TABLEAU\""), std::string::npos);
    const auto vide = tables(texte);
    EXPECT_EQ(vide.at("TOTAUX").lignes.size(), 10u);
    EXPECT_EQ(vide.count("BARRES"), 0u);
}

TEST(TableauxCsv, FeuillesVidesToujoursLisiblesEtUnCalculEchoueDonneSonMessage)
{
    Etat etat;
    for (Feuille f : {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix}) {
        SCOPED_TRACE(nomFichierCsv(f));
        // An empty state must still give parseable text with its INFORMATIONS block on every one
        // of these four sheets.
        const auto t = tables(csv(f, etat));
        EXPECT_TRUE(t.count("INFORMATIONS"));
    }

    // No parameter files: the calculation's own message, no text.
    const auto dir = std::filesystem::temp_directory_path() / ("cadraxis_csv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Config");
    etat.dossierUtilisateur = dir;
    etat.fiche.NbLignes = 1;
    etat.fiche.Lignes[1] = {"CR-2V", "CR2V", 1, 1250, 1200, 0, "", 58, 58, 58, 58, 58, 40};
    const auto r = calculerTableauxCsv(Feuille::Prix, etat, FormatCsv::francais());
    // The folder is removed before the assertions, so a failing ASSERT does not leave it behind.
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erreur().message, "Fichiers paramètres configuration non valide !\nParamQVM.cfg : Impossible "
                                  "d'ouvrir le fichier « " + (dir / "Config" / "ParamQVM.cfg").string() + " ».");
}

}  // namespace
}  // namespace cadraxis
