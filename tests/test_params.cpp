#include "model/enregistrements.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cadraxis;

namespace {

ParamFab exempleFab()
{
    ParamFab p;
    std::int16_t v = 1;
    for (const auto& c : ChampsParamFab) {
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
    for (const auto& c : ChampsParamPrix) p.*c.champ = (i++ * 3709 % 20011) / 16.0 - 300;
    p.PXniangonw = 900;
    p.PEvit484w = 0.3;
    p.MjTarifw = -2.5;
    p.PXjew = 1.5e27;
    p.PXheurew = 0.123456789012345;
    return p;
}

std::filesystem::path repertoire()
{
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
    EXPECT_FALSE(LitParamFabOctets("1,2,3,4,5,6,7,8,99999\r\n", p));
    EXPECT_FALSE(LitParamFab("/nonexistent/ParamQVM.cfg", p));
}

TEST(ParamPrix, AllerRetourEtFormat)
{
    auto d = repertoire();
    ParamPrix p = exemplePrix();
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
    ASSERT_TRUE(LitParamPrixOctets(un + deux, p));
    EXPECT_EQ(p.PXniangonw, 950);

    // Incomplete second set: the first set is read, then the error.
    ParamPrix q;
    EXPECT_FALSE(LitParamPrixOctets(un + "1,2\r\n", q));
    EXPECT_EQ(q.PXniangonw, 1);
    EXPECT_EQ(q.PEniangonw, 2);
    EXPECT_EQ(q.PXsipow, 1100);
    EXPECT_FALSE(LitParamPrixOctets("900,dix\r\n", q));
}
