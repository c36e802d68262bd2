// The pricing knapsack: the dynamic programme against plain enumeration on
// small random cases, with lengths sharing a common divisor or not and
// capacities that are not multiples of it, several capacities in one pass;
// the fractional relaxation never below the optimum.
#include "plan_coupe_sac_a_dos.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace cadraxis::coupe;

namespace {

double enumerer(const std::vector<double>& v, const std::vector<int>& w, const std::vector<int>& borne, int capacite)
{
    double meilleur = 0;
    std::function<void(std::size_t, int, double)> suivre = [&](std::size_t i, int reste, double valeur) {
        if (i == v.size()) {
            meilleur = std::max(meilleur, valeur);
            return;
        }
        for (int q = 0; q <= borne[i] && q * w[i] <= reste; ++q) suivre(i + 1, reste - q * w[i], valeur + q * v[i]);
    };
    suivre(0, capacite, 0);
    return meilleur;
}

}  // namespace

TEST(PlanCoupeSacADos, ProgrammationContreLEnumeration)
{
    std::mt19937 alea(7);
    struct Cas {
        int pas;       // common divisor of the lengths
        int longMax;   // lengths up to longMax × pas
    };
    for (const Cas cas : {Cas{1, 300}, Cas{25, 12}, Cas{1000, 40}, Cas{3, 90}}) {
        for (int essai = 0; essai < 40; ++essai) {
            SCOPED_TRACE(testing::Message() << "pas " << cas.pas << ", essai " << essai);
            const int n = 1 + static_cast<int>(alea() % 6);
            std::vector<double> v(n);
            std::vector<int> w(n), borne(n);
            for (int i = 0; i < n; ++i) {
                w[i] = cas.pas * (1 + static_cast<int>(alea() % cas.longMax));
                // Some values nil or negative: those pieces are never worth taking.
                v[i] = static_cast<double>(static_cast<int>(alea() % 1200) - 200) / 1000.0 * w[i];
                borne[i] = static_cast<int>(alea() % 4);
            }
            const int base = cas.pas * cas.longMax;
            const std::vector<int> capacites = {base * 2 + static_cast<int>(alea() % cas.pas), base / 2 + 1, 0,
                                                base * 3 - 1};
            const auto motifs = sacADosProgrammation(v, w, borne, capacites);
            ASSERT_EQ(motifs.size(), capacites.size());
            RechercheSacADos recherche(v, w, borne);
            for (std::size_t k = 0; k < capacites.size(); ++k) {
                const double attendu = enumerer(v, w, borne, capacites[k]);
                const Motif& m = motifs[k];
                long poids = 0;
                double valeur = 0;
                for (int i = 0; i < n; ++i) {
                    EXPECT_GE(m.a[i], 0);
                    EXPECT_LE(m.a[i], borne[i]);
                    poids += static_cast<long>(m.a[i]) * w[i];
                    valeur += m.a[i] * v[i];
                }
                EXPECT_LE(poids, capacites[k]);
                EXPECT_NEAR(valeur, m.valeur, 1e-9);
                EXPECT_NEAR(m.valeur, attendu, 1e-9);
                EXPECT_GE(recherche.majorant(capacites[k]), attendu - 1e-9);
                bool exact = false;
                EXPECT_NEAR(recherche.chercher(capacites[k], 1'000'000, exact).valeur, attendu, 1e-9);
                EXPECT_TRUE(exact);
            }
        }
    }
}
