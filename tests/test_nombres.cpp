/*
 * Tests the number helpers: rounding a real to a 16-bit integer with ties to even, 16-bit
 * arithmetic that throws Depassement16 when a result leaves the int16 range, amounts rounded to
 * ten-thousandths, shortest text for a real and strict reading of text as a number.
 */
#include "model/nombres.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cadraxis;

TEST(Nombres, ArrondiAuPairLePlusProche)
{
    struct Cas { double x; int attendu; };
    // Exact halves go to the even neighbour (127.5 gives 128, 126.5 gives 126, -0.5 gives 0),
    // while 2.4999 and 2.5001 are not ties.
    const Cas cas[] = {{127.5, 128}, {126.5, 126}, {124.5, 124}, {125.5, 126}, {-0.5, 0}, {-1.5, -2},
                       {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cas) EXPECT_EQ(arrondi16(c.x), c.attendu) << c.x;
    // 32767.5 would round to 32768, one past the int16 maximum, so it throws rather than wrapping.
    EXPECT_THROW(arrondi16(32767.5), Depassement16);
    EXPECT_THROW(arrondi16(-32769), Depassement16);
    EXPECT_THROW(arrondi16(NAN), Depassement16);
}

TEST(Nombres, Entier16DetecteLesDepassements)
{
    Entier16 a = std::int16_t{30000};
    EXPECT_EQ((a + Entier16(std::int16_t{2767})).valeur(), 32767);
    // 30000 + 2768 is 32768, just out of range, while adding 2767 lands exactly on 32767.
    EXPECT_THROW(a + Entier16(std::int16_t{2768}), Depassement16);
    EXPECT_THROW(Entier16(std::int16_t{-32768}) - Entier16(std::int16_t{1}), Depassement16);
    EXPECT_THROW(Entier16(std::int16_t{200}) * Entier16(std::int16_t{200}), Depassement16);
    // Negating -32768 gives 32768, which int16 cannot hold.
    EXPECT_THROW(-Entier16(std::int16_t{-32768}), Depassement16);
    EXPECT_EQ((Entier16(std::int16_t{-181}) * Entier16(std::int16_t{181})).valeur(), -32761);
    EXPECT_THROW(Entier16(40000), Depassement16);
}

TEST(Nombres, MontantArrondiAuDixMillemeEtAuPair)
{
    EXPECT_EQ(cur(0.00005).dixMilliemes(), 0);   // tie goes to even 0
    EXPECT_EQ(cur(310).texteQuatreDecimales(), "310.0000");
    EXPECT_EQ(cur(-0.5).texteQuatreDecimales(), "-0.5000");
    EXPECT_EQ(cur(59.904).texte(','), "59,904");
    // In doubles 0.1 + 0.2 is slightly above 0.3, but the rounded amount prints as exactly 0.3000.
    EXPECT_EQ((cur(0.1) + cur(0.2)).texteQuatreDecimales(), "0.3000");
    EXPECT_EQ(Montant().texte(), "0");
}

TEST(Nombres, Arrondi3)
{
    EXPECT_DOUBLE_EQ(arrondi3(0.12799568), 0.128);
    EXPECT_DOUBLE_EQ(arrondi3(0.0), 0.0);
    EXPECT_DOUBLE_EQ(arrondi3(1.0005), 1.0);  // 1.0005 is stored just below the tie
}

TEST(Nombres, FormeLaPlusCourte)
{
    struct Cas { double x; const char* point; const char* virgule; };
    // 1/3 shows 15 significant digits; 1e15 takes exponent form while the 15-digit 123456789012345
    // stays plain.
    const Cas cas[] = {
        {444.5, "444.5", "444,5"},     {0.08024, "0.08024", "0,08024"}, {-3, "-3", "-3"},
        {0.1 + 0.2, "0.3", "0,3"},     {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {1200, "1200", "1200"},        {0.12602662, "0.12602662", "0,12602662"},
        {0.5, "0.5", "0,5"},           {1e15, "1E+15", "1E+15"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {0.0001, "0.0001", "0,0001"},  {0, "0", "0"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(formaterReel(c.x, '.'), c.point);
        EXPECT_EQ(formaterReel(c.x, ','), c.virgule);
    }
}

TEST(Nombres, LectureDesNombres)
{
    EXPECT_EQ(lireReelPoint(".5"), 0.5);
    EXPECT_EQ(lireReelPoint("0.5"), 0.5);
    EXPECT_EQ(lireReelPoint("-12"), -12.0);
    EXPECT_EQ(lireReelPoint("+7"), 7.0);
    EXPECT_EQ(lireReelPoint("1.5E+27"), 1.5e27);
    // Reading with a point rejects spaces, a lone sign or point, a comma and a bare exponent.
    for (const char* faux : {"", "-", ".", "1,5", "12a", " 1", "1e", "--1", "e5"}) EXPECT_FALSE(lireReelPoint(faux)) << faux;
    EXPECT_EQ(lireReelLocal(" 3,4 ", ','), 3.4);
    EXPECT_FALSE(lireReelLocal("3.4", ','));
    // Ties go to even here too (2.5 gives 2, 3.5 gives 4), and a value out of the int16 range
    // gives an empty result.
    EXPECT_EQ(versEntier16(2.5), 2);
    EXPECT_EQ(versEntier16(3.5), 4);
    EXPECT_FALSE(versEntier16(32767.5));
    EXPECT_FALSE(versEntier16(-40000));
}
