// The typed lines of the entry window and the operations that change them.
#include "saisie/lignes_saisies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cadraxis {
namespace {

// Builds the add operation for a line with its designation and type code. The six length boxes are
// set to "58" and the other boxes are left empty for the tests to type.
AjouterLigne ligneDe(std::string designation, std::string code)
{
    AjouterLigne a{std::move(designation), std::move(code), {}};
    for (Colonne c : {Colonne::LgBAT, Colonne::LgMD, Colonne::LgTDH, Colonne::LgTDB, Colonne::LgTO, Colonne::LgEMB})
        a.textes[indice(c)] = "58";
    return a;
}

// Lines of three types, each with its own height typed; the height of the
// second is not a number yet.
class LignesTapees : public ::testing::Test {
protected:
    // Adds three lines one at a time and types a quantity of 1, a height and a width of 800 into
    // each, addressing the line just added as i + 1 because rows count from 1. The second height,
    // "12a", stays text, and later the sort and versFiche refuse to go on until it reads.
    void SetUp() override
    {
        const std::pair<const char*, const char*> types[] = {{"PF-1V D", "PF1V"}, {"CR - 2V", "CR2V"},
                                                             {"CH-FIXE", "FIXE"}};
        const char* hauteurs[] = {"2150", "12a", "900"};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(lignes.appliquer(ligneDe(types[i].first, types[i].second)));
            for (auto [c, t] : {std::pair{Colonne::Qu, "1"}, {Colonne::Haut, hauteurs[i]}, {Colonne::Larg, "800"}})
                ASSERT_TRUE(lignes.appliquer(SaisirTexte{i + 1, c, t}));
        }
    }
    // Reads one column from row 1 to nombre(), so one comparison covers the whole column in row
    // order.
    std::vector<std::string> colonne(Colonne c) const
    {
        std::vector<std::string> v;
        for (int i = 1; i <= lignes.nombre(); ++i) v.push_back(lignes.texte(i, c));
        return v;
    }
    std::vector<std::string> types() const
    {
        std::vector<std::string> v;
        for (int i = 1; i <= lignes.nombre(); ++i) v.push_back(lignes.rangee(i).typeOuv);
        return v;
    }
    LignesSaisies lignes;
};

using V = std::vector<std::string>;

TEST_F(LignesTapees, UneLigneAjouteeEstNumeroteeAPlaceEtGardeCeQuiEstTape)
{
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2", "3"}));
    EXPECT_EQ(colonne(Colonne::Desig), (V{"PF-1V D", "CR - 2V", "CH-FIXE"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"2150", "12a", "900"})) << "a box not yet a number is kept as typed";
    EXPECT_EQ(colonne(Colonne::LgEMB), (V{"58", "58", "58"}));
    EXPECT_EQ(types(), (V{"PF1V", "CR2V", "FIXE"}));
}

// Adds FIXE lines up to MaxLignes. One more add fails with a data error, and a replacement by
// MaxLignes + 1 rows is refused too; the count stays at 50 both times.
TEST_F(LignesTapees, CinquanteLignesAuPlusUneDePlusNeChangeRien)
{
    while (lignes.nombre() < MaxLignes) ASSERT_TRUE(lignes.appliquer(ligneDe("CH-FIXE", "FIXE")));
    EXPECT_EQ(lignes.texte(MaxLignes, Colonne::Num), "50");
    const Statut st = lignes.appliquer(ligneDe("PF-1V D", "PF1V"));
    ASSERT_FALSE(st);
    EXPECT_EQ(st.erreur().type, TypeErreur::Donnee);
    EXPECT_EQ(lignes.nombre(), MaxLignes);
    EXPECT_FALSE(lignes.appliquer(RemplacerLignes{std::vector<RangeeSaisie>(MaxLignes + 1)}));
    EXPECT_EQ(lignes.nombre(), MaxLignes);
}

TEST_F(LignesTapees, UneSuppressionRemonteLesLignesSuivantesEtLesRenumerote)
{
    // After row 1 is deleted, the former rows 2 and 3 move up and are renumbered 1 and 2. Once a
    // single row is left, 0, 2 and -1 are all outside 1..1, so every operation that names them
    // fails.
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{1}));
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"12a", "900"}));
    EXPECT_EQ(types(), (V{"CR2V", "FIXE"}));
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{2}));
    EXPECT_EQ(types(), (V{"CR2V"}));
    // A line that is not there: nothing changes.
    for (int k : {0, 2, -1}) EXPECT_FALSE(lignes.appliquer(SupprimerLigne{k})) << k;
    EXPECT_FALSE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1"}));
    EXPECT_FALSE(lignes.appliquer(ChangerType{2, "CH-FIXE", "FIXE"}));
    EXPECT_EQ(types(), (V{"CR2V"}));
}

TEST_F(LignesTapees, UnChangementDeTypeGardeLesDimensions)
{
    // The designation typed here is replaced by the one the type change brings, while the height
    // box keeps "12a" although it is not yet a number.
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Desig, "A MODIFIER"}));
    ASSERT_TRUE(lignes.appliquer(ChangerType{2, "CH1VOB D", "CH1B"}));
    EXPECT_EQ(types(), (V{"PF1V", "CH1B", "FIXE"}));
    EXPECT_EQ(lignes.texte(2, Colonne::Desig), "CH1VOB D");
    EXPECT_EQ(lignes.texte(2, Colonne::Haut), "12a");
}

TEST_F(LignesTapees, LeClassementAttendQueChaqueCaseSeLise)
{
    // All the box texts are kept so the refused sort can be shown to move nothing; its message
    // names the HAUTEUR column of the box that does not read.
    const auto avant = lignes.textes();
    const Statut refus = lignes.appliquer(ClasserLignes{','});
    ASSERT_FALSE(refus);
    EXPECT_NE(refus.erreur().message.find("HAUTEUR"), std::string::npos) << refus.erreur().message;
    EXPECT_EQ(lignes.textes(), avant) << "a refused reorder moves nothing";

    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1250"}));
    ASSERT_TRUE(lignes.appliquer(ClasserLignes{','}));
    // French doors first, then casements, fixed lights last; each row shows
    // its line as read, numbered at its new place.
    EXPECT_EQ(types(), (V{"PF1V", "CR2V", "FIXE"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"2150", "1250", "900"}));
    EXPECT_EQ(colonne(Colonne::Four), (V{"0", "0", "0"})) << "an empty furring box reads as 0";
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2", "3"}));
}

TEST_F(LignesTapees, LaFicheEstEcriteDesLignesEtRelueALIdentique)
{
    Fiche f;
    // Fails while "12a" is still there and leaves f at 0 lines.
    EXPECT_FALSE(lignes.versFiche(f, ','));
    EXPECT_EQ(f.NbLignes, 0) << "a box that cannot be read leaves the sheet untouched";

    // With ',' as the decimal separator, "1250,5" reads, and the height is stored as the whole
    // number 1250.
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1250,5"}));
    ASSERT_TRUE(lignes.versFiche(f, ','));
    ASSERT_EQ(f.NbLignes, 3);
    EXPECT_EQ(f.Lignes[2].Haut, 1250);
    EXPECT_EQ(f.Lignes[2].TypeOuv, "CR2V");
    EXPECT_EQ(f.Lignes[3].Desig, "CH-FIXE");

    LignesSaisies relues;
    // depuisFiche rebuilds the rows from the sheet, so the height shows "1250", not the text that
    // was first typed.
    ASSERT_TRUE(relues.appliquer(RemplacerLignes{LignesSaisies::depuisFiche(f)}));
    ASSERT_EQ(relues.nombre(), 3);
    EXPECT_EQ(relues.texte(2, Colonne::Haut), "1250");
    EXPECT_EQ(relues.rangee(3).typeOuv, "FIXE");
}

}  // namespace
}  // namespace cadraxis
