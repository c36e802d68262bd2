// The entry window's type buttons: the designation and the code each one
// writes, every code one the calculations know, and a drawing on each face.
#include "model/types_ouverture.h"
#include "ui/boutons_types.h"
#include "ui/pictogrammes_saisie.h"

#include <gtest/gtest.h>

#include <string>

namespace cadraxis {
namespace {

TEST(BoutonsTypes, CeQueChaqueBoutonEcrit)
{
    struct Cas {
        const char* bouton;
        const char* designation;
        const char* code;
    };
    // Window order; the hand shows in the designation only.
    const Cas cas[] = {
        {"Cmd_PF3VouvD", "PF3V 1D", "PF3V"},     {"Cmd_PF3VouvG", "PF3V 1G", "PF3V"},
        {"Cmd_PF3VfixeD", "PF3V F D", "PF3F"},   {"Cmd_PF3VfixeGa", "PF3V F G", "PF3F"},
        {"Cmd_PF2V", "PF - 2V", "PF2V"},         {"Cmd_PF1Vdr", "PF-1V D", "PF1V"},
        {"Cmd_PF1Vga", "PF-1V G", "PF1V"},       {"Cmd_Coulissant", "", ""},
        {"Cmd_CR3VouvDr", "CR3V 1D", "CR3V"},    {"Cmd_CR3VouvGa", "CR3V 1G", "CR3V"},
        {"Cmd_CR3VfixeDr", "CR3V F D", "CR3F"},  {"Cmd_CR3VfixeGa", "CR3V F G", "CR3F"},
        {"Cmd_CR2V", "CR - 2V", "CR2V"},         {"Cmd_CH1Vdr", "CH 1V D", "CH1V"},
        {"Cmd_CH1Vga", "CH 1V G", "CH1V"},       {"Cmd_CH1V_OBdr", "CH1VOB D", "CH1B"},
        {"Cmd_CH1V_OBga", "CH1VOB G", "CH1B"},   {"Cmd_CH1V_Abattant", "ABATTANT", "CH1V"},
        {"Cmd_ChassisFixe", "CH-FIXE", "FIXE"},
    };
    ASSERT_EQ(std::size(cas), BoutonsTypes.size());
    for (std::size_t i = 0; i < BoutonsTypes.size(); ++i) {
        const BoutonType& b = BoutonsTypes[i];
        EXPECT_EQ(b.bouton, cas[i].bouton);
        EXPECT_EQ(b.designation, cas[i].designation) << cas[i].bouton;
        EXPECT_EQ(b.code, cas[i].code) << cas[i].bouton;
        EXPECT_EQ(boutonType(cas[i].bouton), &b);
    }
    EXPECT_EQ(boutonType("Cmd_Inconnu"), nullptr);
}

TEST(BoutonsTypes, ChaqueCodeEcritEstConnuDesCalculs)
{
    for (const BoutonType& b : BoutonsTypes) {
        if (b.code.empty()) continue;  // the inactive button writes nothing
        EXPECT_TRUE(proprietesType(b.code).famille.has_value()) << b.bouton;
    }
}

TEST(BoutonsTypes, ChaqueBoutonPorteSonDessin)
{
    for (const BoutonType& b : BoutonsTypes) {
        const QPixmap p = pictogrammeOuverture(b.bouton, QSize(40, 28));
        EXPECT_EQ(p.size(), QSize(40, 28)) << b.bouton;
        // Ink on a transparent ground: the frame at least.
        const QImage image = p.toImage();
        int encre = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) encre += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(encre, 40) << b.bouton;
    }
    EXPECT_TRUE(pictogrammeOuverture("Cmd_Inconnu", QSize(40, 28)).isNull());
    EXPECT_TRUE(pictogrammeOuverture("Cmd_PF1Vdr", QSize()).isNull());
}

}  // namespace
}  // namespace cadraxis
