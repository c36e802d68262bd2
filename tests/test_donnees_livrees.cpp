// The files delivered with the program are exactly what the program's own
// writers produce from their contents, and they hold a usable sheet.
#include "model/enregistrements.h"
#include "etat/etat.h"
#include "model/fichier_fiche.h"
#include "params/param_barres.h"

#include <gtest/gtest.h>

#include <set>

using namespace cadraxis;

TEST(DonneesLivrees, FicheDeDemonstration)
{
    // The sheet is read from the delivered data folder, so these checks hold for the file the
    // program ships.
    const auto chemin = cheminDemo(CADRAXIS_DATA_DIR);
    Fiche f;
    ASSERT_TRUE(LitFiche(chemin, f));
    EXPECT_GE(f.NbLignes, 8);
    EXPECT_LE(f.NbLignes, 12);
    EXPECT_FALSE(f.Clients.empty());
    EXPECT_FALSE(f.DateFab.empty());
    const std::set<std::string> essences{"NIANGON", "SIPO", "PIN DE CAROLINE", "CHENE", "MERANTI", "AUTRES"};
    EXPECT_TRUE(essences.count(f.Essence));
    std::set<std::string> codes;
    // Lines are numbered from 1 to NbLignes; the set keeps each opening code once, so the next
    // check asks for these ten codes, each used at least once, and no other.
    for (int i = 1; i <= f.NbLignes; ++i) codes.insert(f.Lignes[i].TypeOuv);
    EXPECT_EQ(codes, (std::set<std::string>{"PF1V", "PF2V", "PF3V", "PF3F", "CR2V", "CR3V", "CR3F", "CH1V", "CH1B",
                                            "FIXE"}));
    // Writing the sheet just read must give the file back byte for byte, so a field the reader
    // drops or the writer formats differently fails here.
    EXPECT_EQ(*octetsFiche(f), *lireFichier(chemin));
}

TEST(DonneesLivrees, Parametres)
{
    ParamFab fab;
    ASSERT_TRUE(LitParamFab(cheminParamFab(CADRAXIS_DATA_DIR), fab));
    // The same round trip for each parameter file: read it, write it, and compare with the
    // delivered bytes.
    EXPECT_EQ(*octetsParamFab(fab), *lireFichier(cheminParamFab(CADRAXIS_DATA_DIR)));
    EXPECT_EQ(fab.sw5, 40);
    EXPECT_EQ(fab.rw7, 16);
    EXPECT_EQ(fab.lppfw, 400);

    ParamPrix prix;
    ASSERT_TRUE(LitParamPrix(cheminParamPrix(CADRAXIS_DATA_DIR), prix));
    EXPECT_EQ(*octetsParamPrix(prix), *lireFichier(cheminParamPrix(CADRAXIS_DATA_DIR)));
    EXPECT_EQ(prix.PXniangonw, 900);
    EXPECT_EQ(prix.PEvit484w, 0.3);
}

TEST(DonneesLivrees, Barres)
{
    const auto chemin = cheminParamBarres(CADRAXIS_DATA_DIR);
    ParamBarres b;
    ASSERT_TRUE(LitParamBarres(chemin, b));
    EXPECT_EQ(*octetsParamBarres(b), *lireFichier(chemin));
    EXPECT_EQ(b.TraitScie, 4);
    EXPECT_EQ(b.Affranchissement, 20);
    EXPECT_EQ(b.ChuteMini, 300);
    EXPECT_FALSE(b.Chutes.empty());
}
