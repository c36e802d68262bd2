// The entry grid's rules without a window: reading a row into a line, and
// the order in which the reorder command puts the lines.
#include "saisie/saisie_lignes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

TextesLigne rangee(std::string qu, std::string haut, std::string larg, std::string four,
                   std::string bat = "58")
{
    TextesLigne t;
    t[indice(Colonne::Num)] = "1";
    t[indice(Colonne::Desig)] = "PF-1V D";
    t[indice(Colonne::Qu)] = qu;
    t[indice(Colonne::Haut)] = haut;
    t[indice(Colonne::Larg)] = larg;
    t[indice(Colonne::Four)] = four;
    t[indice(Colonne::Rem)] = "cuisine, côté rue";
    t[indice(Colonne::LgBAT)] = bat;
    for (Colonne c : {Colonne::LgMD, Colonne::LgTDH, Colonne::LgTDB, Colonne::LgTO, Colonne::LgEMB})
        t[indice(c)] = "68";
    return t;
}

TEST(LectureGrille, NombresLusDansLaLangueDeLUtilisateurEtArrondisAuPair)
{
    struct Cas {
        const char* texte;
        std::int16_t attendu;
    } cas[] = {
        {"2", 2}, {"2,5", 2}, {"3,5", 4}, {" 12 ", 12}, {"-3", -3}, {"0,4", 0}, {"32767", 32767}, {"-32768", -32768},
    };
    // Read in the furring box, the one whose every 16-bit value is taken.
    for (const auto& c : cas) {
        auto l = lireLigneGrille(rangee("1", "2150", "900", c.texte), 1, ',');
        ASSERT_TRUE(l.ok()) << c.texte << " : " << l.erreur().message;
        EXPECT_EQ(l->Four, c.attendu) << c.texte;
    }
    // "." is no decimal separator in the French setting.
    EXPECT_FALSE(lireLigneGrille(rangee("2.5", "2150", "900", "1"), 1, ',').ok());
    EXPECT_TRUE(lireLigneGrille(rangee("2.5", "2150", "900", "1"), 1, '.').ok());
}

TEST(LectureGrille, LigneComplete)
{
    auto l = lireLigneGrille(rangee("2", "2150", "900", ""), 1, ',');
    ASSERT_TRUE(l.ok()) << l.erreur().message;
    EXPECT_EQ(l->Desig, "PF-1V D");
    EXPECT_EQ(l->Rem, "cuisine, côté rue");
    EXPECT_EQ(l->Haut, 2150);
    EXPECT_EQ(l->Larg, 900);
    EXPECT_EQ(l->Four, 0) << "an empty furring box counts as 0";
    EXPECT_EQ(l->LgBAT, 58);
    EXPECT_EQ(l->LgEMB, 68);
    EXPECT_TRUE(l->TypeOuv.empty());
}

TextesLigne avecTexte(TextesLigne t, Colonne c, std::string texte)
{
    t[indice(c)] = std::move(texte);
    return t;
}

// A box that cannot be read must name its line and its column, since the
// user has to find it among fifty rows.
TEST(LectureGrille, BoiteIllisibleNommeeParLigneEtColonne)
{
    struct Cas {
        TextesLigne textes;
        const char* debut;
        const char* raison;
    } cas[] = {
        // The two texts go to the sheet file as typed: one it could not give
        // back is refused here, before anything is saved.
        {avecTexte(rangee("2", "2150", "900", "0"), Colonne::Rem, "Bureau;\"X\""), "Ligne 7, colonne REMARQUES : ",
         "le texte contient un guillemet"},
        {avecTexte(rangee("2", "2150", "900", "0"), Colonne::Desig, "PF \xF0\x9F\x9A\xAA"), "Ligne 7, colonne DESIG : ",
         "le caractère « \xF0\x9F\x9A\xAA »"},
        {rangee("2", "", "900", "0"), "Ligne 7, colonne HAUTEUR : ", "vide"},
        {rangee("", "2150", "900", "0"), "Ligne 7, colonne QU : ", "vide"},
        {rangee("2", "2150", "9OO", "0"), "Ligne 7, colonne LARGEUR : ", "« 9OO » n'est pas un nombre"},
        {rangee("2", "2150", "900", "x"), "Ligne 7, colonne FOUR : ", "n'est pas un nombre"},
        {rangee("2", "2150", "900", "0", "40000"), "Ligne 7, colonne BA : ", "1 à 32767"},
        {rangee("2", "2150", "900", "0", "32767,5"), "Ligne 7, colonne BA : ", "1 à 32767"},
        {rangee("2", "2150", "900", "0", "-32769"), "Ligne 7, colonne BA : ", "1 à 32767"},
        {rangee("2", "2150", "900", "40000"), "Ligne 7, colonne FOUR : ", "-32768 à 32767"},
    };
    for (const auto& c : cas) {
        auto l = lireLigneGrille(c.textes, 7, ',');
        ASSERT_FALSE(l.ok()) << c.debut;
        EXPECT_EQ(l.erreur().message.rfind(c.debut, 0), 0u) << l.erreur().message;
        EXPECT_NE(l.erreur().message.find(c.raison), std::string::npos) << l.erreur().message;
        // The window gives the focus to the box the message names.
        const std::vector<TextesLigne> rangees{rangee("1", "2150", "900", "0"), c.textes};
        const auto fautive = premiereCaseIllisible(rangees, ',');
        ASSERT_TRUE(fautive.has_value()) << c.debut;
        EXPECT_EQ(fautive->ligne, 2);
        EXPECT_EQ(", colonne " + std::string(enteteColonne(fautive->colonne)) + " : ",
                  std::string(c.debut).substr(std::string("Ligne 7").size()));
    }
}

// A quantity, a height, a width or a section width below 1 makes no
// opening: refused where it is typed, as a value out of bounds, after
// rounding (0,5 is 0). The furring may be 0.
TEST(LectureGrille, ValeursSansSensRefusees)
{
    struct Cas {
        Colonne colonne;
        const char* texte;
        bool accepte;
    } cas[] = {
        {Colonne::Qu, "0", false},     {Colonne::Qu, "-2", false},    {Colonne::Qu, "0,5", false},
        {Colonne::Qu, "0,6", true},    {Colonne::Qu, "1", true},      {Colonne::Haut, "0", false},
        {Colonne::Haut, "-2150", false}, {Colonne::Haut, "1", true},  {Colonne::Larg, "0", false},
        {Colonne::Larg, "1,4", true},  {Colonne::LgBAT, "0", false},  {Colonne::LgMD, "-58", false},
        {Colonne::LgTDH, "0,4", false}, {Colonne::LgTDB, "1", true},  {Colonne::LgTO, "0", false},
        {Colonne::LgEMB, "0", false},  {Colonne::Four, "0", true},
    };
    for (const auto& c : cas) {
        TextesLigne t = rangee("2", "2150", "900", "0");
        t[indice(c.colonne)] = c.texte;
        const auto l = lireLigneGrille(t, 3, ',');
        const std::string quoi = std::string(enteteColonne(c.colonne)) + " " + c.texte;
        ASSERT_EQ(l.ok(), c.accepte) << quoi;
        if (!c.accepte) {
            EXPECT_EQ(l.erreur().message, "Ligne 3, colonne " + std::string(enteteColonne(c.colonne)) + " : « " +
                                              c.texte + " » est en dehors des limites 1 à 32767.");
            const std::vector<TextesLigne> rangees{t};
            const auto fautive = premiereCaseIllisible(rangees, ',');
            ASSERT_TRUE(fautive.has_value()) << quoi;
            EXPECT_EQ(fautive->colonne, c.colonne) << quoi;
        }
    }
}

// A section of 0 is refused, but for a piece the line's type does not have:
// the leaf stiles and rails of a fixed light.
TEST(LectureGrille, SectionSansPieceNonExigee)
{
    struct Cas {
        const char* type;
        Colonne colonne;
        bool lue;
    };
    const Cas cas[] = {
        {"FIXE", Colonne::LgBAT, true}, {"FIXE", Colonne::LgTO, true},   {"FIXE", Colonne::LgMD, false},
        {"CH1V", Colonne::LgBAT, false}, {"CR2V", Colonne::LgTO, false}, {"", Colonne::LgBAT, false},
    };
    for (const Cas& c : cas) {
        TextesLigne t = rangee("1", "1000", "1000", "");
        t[indice(c.colonne)] = "0";
        EXPECT_EQ(lireLigneGrille(t, 1, ',', c.type).ok(), c.lue) << c.type << " " << enteteColonne(c.colonne);
    }
}

// The answer to "which line?" with three lines: changing a type rounds
// first, deleting compares the answer as typed.
TEST(NumeroDeLigne, ChaqueCommandeGardeSaRegle)
{
    struct Cas {
        const char* reponse;
        std::optional<int> modifier, supprimer;
    };
    const Cas cas[] = {
        {"2", 2, 2},         {"3,4", 3, std::nullopt}, {"2,5", 2, 2},       {"0,6", 1, 1},
        {"3,5", std::nullopt, std::nullopt},           {"0", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},              {"deux", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(lireNumeroLigne(c.reponse, 3, ',', RegleNumero::Modifier), c.modifier) << c.reponse;
        EXPECT_EQ(lireNumeroLigne(c.reponse, 3, ',', RegleNumero::Supprimer), c.supprimer) << c.reponse;
    }
}

TEST(LitGrille, CopieLesLignesSansToucherAuxCodesNiALEnTete)
{
    Fiche f;
    f.NbLignes = 2;
    f.Clients = "DURAND";
    f.Lignes[1].TypeOuv = "PF1V";
    f.Lignes[2].TypeOuv = "CR2V";
    std::vector<TextesLigne> rangees{rangee("1", "2150", "900", "0"), rangee("3", "1250", "1200", "")};
    rangees[1][indice(Colonne::Desig)] = "A MODIFIER";
    ASSERT_TRUE(LitGrille(rangees, f, ',').ok());
    EXPECT_EQ(f.Lignes[1].TypeOuv, "PF1V");
    EXPECT_EQ(f.Lignes[2].TypeOuv, "CR2V");
    EXPECT_EQ(f.Lignes[2].Desig, "A MODIFIER");
    EXPECT_EQ(f.Lignes[2].Qu, 3);
    EXPECT_EQ(f.Clients, "DURAND");
}

TEST(LitGrille, UneBoiteIllisibleNeCopieRien)
{
    Fiche f;
    f.NbLignes = 2;
    f.Lignes[1].Haut = 1000;
    f.Lignes[2].Haut = 1100;
    std::vector<TextesLigne> rangees{rangee("1", "2150", "900", "0"), rangee("1", "abc", "900", "0")};
    auto st = LitGrille(rangees, f, ',');
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.erreur().message.rfind("Ligne 2, colonne HAUTEUR", 0), 0u) << st.erreur().message;
    EXPECT_EQ(f.Lignes[1].Haut, 1000) << "line 1 was valid but must not be copied either";
}

TEST(TextesLigne, UneLigneRelueDonneLaMemeLigne)
{
    LigneFiche l{"CH1VOB D", "CH1B", 2, 1350, 800, 1, "salle de bains", 68, 58, 58, 58, 68, 40};
    const TextesLigne t = textesLigne(l, 4);
    EXPECT_EQ(t[indice(Colonne::Num)], "4");
    EXPECT_EQ(t[indice(Colonne::Haut)], "1350");
    auto relue = lireLigneGrille(t, 4, ',');
    ASSERT_TRUE(relue.ok());
    relue.valeur().TypeOuv = "CH1B";
    EXPECT_EQ(*relue, l);
}

TEST(SectionsParDefaut, ChaqueColonnePrendSonParametre)
{
    ParamFab p;
    p.sw0 = 10, p.sw1 = 11, p.sw2 = 12, p.sw3 = 13, p.sw4 = 14, p.sw5 = 15, p.Bat_TrO_OBw = 77;
    TextesLigne t;
    sectionsParDefaut(t, p, false);
    EXPECT_EQ(t[indice(Colonne::LgBAT)], "13");
    EXPECT_EQ(t[indice(Colonne::LgMD)], "12");
    EXPECT_EQ(t[indice(Colonne::LgTDH)], "11");
    EXPECT_EQ(t[indice(Colonne::LgTDB)], "10");
    EXPECT_EQ(t[indice(Colonne::LgTO)], "14");
    EXPECT_EQ(t[indice(Colonne::LgEMB)], "15");
    sectionsParDefaut(t, p, true);
    EXPECT_EQ(t[indice(Colonne::LgBAT)], "77");
    EXPECT_EQ(t[indice(Colonne::LgTO)], "77");
    EXPECT_EQ(t[indice(Colonne::LgMD)], "12");
}

// --- Reordering ---

struct L {
    std::string desig;
    const char* code;
    std::int16_t haut, larg;
};

Fiche ficheDe(const std::vector<L>& lignes)
{
    Fiche f;
    f.NbLignes = static_cast<std::int16_t>(lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        auto& l = f.Lignes[i + 1];
        l.Desig = lignes[i].desig;
        l.TypeOuv = lignes[i].code;
        l.Haut = lignes[i].haut;
        l.Larg = lignes[i].larg;
        l.Qu = static_cast<std::int16_t>(i + 1);  // tells the lines apart
        l.Rem = "rem " + std::to_string(i + 1);
    }
    return f;
}

std::vector<std::string> designations(const Fiche& f)
{
    std::vector<std::string> d;
    for (int i = 1; i <= f.NbLignes; ++i) d.push_back(f.Lignes[i].Desig);
    return d;
}

TEST(CleTri, PoidsDeCategoriePlusSurfaceEnDecimetresCarres)
{
    Fiche f = ficheDe({{"CH-FIXE", "FIXE", 1000, 1000},
                       {"CH 1V D", "CH1V", 1000, 1000},
                       {"PF-1V D", "PF1V", 2150, 800},
                       {"CR - 2V", "CR2V", 1250, 1200},
                       {"PF3V F G", "PF3F", 2150, 2400},
                       {"PF - 2V", "PF2V", 2150, 1400},
                       {"CR3V 1D", "CR3V", 1350, 1800},
                       {"CH1VOB G", "CH1B", 1001, 333},
                       {"plein", "PF1V", 32767, 32767}});
    const auto k = CleTri(f);
    EXPECT_DOUBLE_EQ(k[1], 10000);
    EXPECT_DOUBLE_EQ(k[2], 20000);
    EXPECT_DOUBLE_EQ(k[3], 67200);
    EXPECT_DOUBLE_EQ(k[4], 35000);
    EXPECT_DOUBLE_EQ(k[5], 90000 + 51600);
    EXPECT_DOUBLE_EQ(k[6], 70000 + 30100);
    EXPECT_DOUBLE_EQ(k[7], 30000 + 24300);
    EXPECT_DOUBLE_EQ(k[8], 10000 + 3333.33);
    // The product of two 16-bit values is exact, not a 16-bit overflow.
    EXPECT_DOUBLE_EQ(k[9], 50000 + 1073676289.0 / 100);
}

TEST(CleTri, LignesSansTypeOuSansDimensionEtCodesInconnus)
{
    Fiche f = ficheDe({{"a", "", 1000, 1000},
                       {"b", "PF1V", 0, 1000},
                       {"c", "CR2V", 1000, 0},
                       {"d", "pf1v", 1000, 1000},  // not in the table: weight of the line before, CR2V
                       {"e", "PF2V", 100, 100},
                       {"f", "CH1V ", 100, 100}});  // trailing blank: unknown, keeps PF2V's
    const auto k = CleTri(f);
    EXPECT_EQ(k[1], 0);
    EXPECT_EQ(k[2], 0);
    EXPECT_EQ(k[3], 0);
    EXPECT_DOUBLE_EQ(k[4], 20000 + 10000);
    EXPECT_DOUBLE_EQ(k[5], 70000 + 100);
    EXPECT_DOUBLE_EQ(k[6], 70000 + 100);
    // An unknown code first in the sheet weighs 0.
    EXPECT_DOUBLE_EQ(CleTri(ficheDe({{"x", "XX", 1000, 1000}}))[1], 10000);
}

// One case of the reorder command: the lines typed, then the order of the
// designations after each click. With no order given, one click and only the
// rules every case keeps.
struct CasReordonne {
    const char* nom;
    std::vector<L> lignes;
    std::vector<std::vector<std::string>> ordres;
};

std::vector<L> cinquanteLignes()
{
    static const char* codes[] = {"FIXE", "CH1V", "CR2V", "PF1V", "PF3V", "CR3F", "PF2V", "CH1B"};
    std::vector<L> lignes;
    for (int i = 0; i < 50; ++i)
        lignes.push_back({"l" + std::to_string(i), codes[i % 8], static_cast<std::int16_t>(500 + (i * 37) % 900),
                          static_cast<std::int16_t>(400 + (i * 53) % 700)});
    return lignes;
}

std::vector<L> septClesEgales()
{
    std::vector<L> lignes;
    for (const char* d : {"a", "b", "c", "d", "e", "f", "g"}) lignes.push_back({d, "CH1V", 1000, 1000});
    return lignes;
}

// After each click the keys never rise down the sheet, and every field moves
// with its line (ficheDe numbers the quantity and the remark of each line).
TEST(ReordonneLignes, ChaqueCasDansLOrdreAttendu)
{
    const std::vector<CasReordonne> cas = {
        {"CategoriesPuisTailleLaPlusGrandeDAbord",
         {{"CH-FIXE", "FIXE", 1000, 1000},
          {"CH 1V D", "CH1V", 1000, 1000},
          {"PF-1V D", "PF1V", 2150, 800},
          {"CR - 2V", "CR2V", 1250, 1200}},
         {{"PF-1V D", "CR - 2V", "CH 1V D", "CH-FIXE"}}},
        {"UneGrandeCroiseePasseAvantUnePetitePorteFenetre",
         {{"PF-1V D", "PF1V", 1000, 100}, {"CR - 2V", "CR2V", 2100, 1500}},
         {{"CR - 2V", "PF-1V D"}}},
        // The two lines of key 0 come last, in the order the sort leaves them.
        {"LignesSansCleALaFin",
         {{"vide", "", 2000, 2000}, {"fixe", "FIXE", 100, 100}, {"sans haut", "PF3V", 0, 900}, {"pf", "PF1V", 2000, 900}},
         {{"pf", "fixe", "sans haut", "vide"}}},
        {"ClesEgalesInverseesAChaqueClic", septClesEgales(),
         {{"g", "f", "e", "d", "c", "b", "a"}, {"a", "b", "c", "d", "e", "f", "g"}}},
        {"ClesDistinctesStablesAuSecondClic",
         {{"a", "FIXE", 500, 500}, {"b", "PF2V", 2000, 1400}, {"c", "CR3V", 1300, 1700}},
         {{"b", "c", "a"}, {"b", "c", "a"}}},
        // The exchanges at gap 2 then 1 move equal keys in a way that neither
        // a stable sort nor its reverse reproduces: keys 5, 5, 1 end as lines
        // 1, 2, 3 (a stable sort then reversal would give 2, 1, 3).
        {"OrdreDesClesEgalesDuTriParEcarts",
         {{"A", "FIXE", 1000, 500}, {"B", "FIXE", 1000, 500}, {"C", "FIXE", 100, 100}},
         {{"A", "B", "C"}}},
        // Five lines, gaps 3 then 1 (n = 5 gives ceil(5/2) = 3): keys 2, 1, 2,
        // 2, 1. Gap 3: (1,4) equal, (2,5) equal -> no exchange. Gap 1:
        // ascending insertion gives q t p r s; reversed: s r p t q.
        {"OrdreDesClesEgalesDuTriParEcartsSurCinqLignes",
         {{"p", "FIXE", 200, 100},
          {"q", "FIXE", 100, 100},
          {"r", "FIXE", 200, 100},
          {"s", "FIXE", 200, 100},
          {"t", "FIXE", 100, 100}},
         {{"s", "r", "p", "t", "q"}}},
        {"CinquanteLignesEnOrdreDecroissant", cinquanteLignes(), {}},
        {"UneLigne", {{"seule", "PF1V", 2150, 900}}, {{"seule"}}},
        {"AucuneLigne", {}, {{}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Fiche avant = ficheDe(c.lignes);
        Fiche f = avant;
        const std::size_t clics = std::max<std::size_t>(1, c.ordres.size());
        for (std::size_t clic = 0; clic < clics; ++clic) {
            SCOPED_TRACE("clic " + std::to_string(clic + 1));
            ReordonneLignes(f);
            ASSERT_EQ(f.NbLignes, avant.NbLignes);
            if (clic < c.ordres.size()) {
                EXPECT_EQ(designations(f), c.ordres[clic]);
            }
            const auto k = CleTri(f);
            for (int i = 1; i < f.NbLignes; ++i) EXPECT_GE(k[i], k[i + 1]) << "ligne " << i;
            for (int i = 1; i <= f.NbLignes; ++i) {
                const auto& l = f.Lignes[i];
                ASSERT_GE(l.Qu, 1);
                ASSERT_LE(l.Qu, avant.NbLignes);
                const auto& origine = avant.Lignes[l.Qu];
                EXPECT_EQ(l.Desig, origine.Desig) << "ligne " << i;
                EXPECT_EQ(l.TypeOuv, origine.TypeOuv) << "ligne " << i;
                EXPECT_EQ(l.Haut, origine.Haut) << "ligne " << i;
                EXPECT_EQ(l.Larg, origine.Larg) << "ligne " << i;
                EXPECT_EQ(l.Rem, origine.Rem) << "ligne " << i;
            }
        }
    }
}

}  // namespace
}  // namespace cadraxis
