// Parts of the cutting plan's engine tested from inside: the rounding of the
// linear programme's bound, the exact search that gives up (it proves
// nothing), and the search at the bound on triplets, where only an exact
// cover meets the bound.
#include "plan_coupe_bornes.h"
#include "plan_coupe_recherche_borne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <random>
#include <vector>

using namespace cadraxis;
using namespace cadraxis::coupe;

namespace {

DonneesCategorie categorie(const std::vector<int>& pieces, int stock)
{
    std::map<int, int> lots;
    for (int p : pieces) ++lots[p];
    DonneesCategorie d;
    for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
    d.longueursStock = {stock};
    return d;
}

}  // namespace

// The programme's value comes out of floating point a hair off: a hair
// above a sum of stock lengths is that sum, not the next one (which would
// raise the bound above the optimum and call a plan optimal that is not).
TEST(PlanCoupeBornes, ArrondiDeLaValeurDuProgramme)
{
    struct Cas {
        double valeur;
        std::vector<int> longueurs;
        std::int64_t attendu;
    };
    const Cas cas[] = {
        {6000.0000000000018, {1400, 2000}, 6000},
        {5999.99999, {1400, 2000}, 6000},
        {6000.5, {1400, 2000}, 6200},  // 3 × 1400 + 2000
        {2800.00009, {1400, 2000}, 2800},
        {12000.000000001, {6000}, 12000},
        {12000.01, {6000}, 18000},
    };
    for (const Cas& c : cas) EXPECT_EQ(arrondirBorne(c.valeur, c.longueurs), c.attendu) << c.valeur;
}

// Whether the pieces fit in k bars: found, proven impossible (by material
// or by a search run to its end), or unknown when the search ran out of its
// nodes. A search that gave up must never answer "impossible": the bound
// would rise by a bar and a plan could be called optimal that is not.
TEST(PlanCoupeBornes, RechercheAuBoutDeSonBudgetNeProuveRien)
{
    const std::vector<int> triplets{480, 270, 250, 460, 280, 260, 440, 300, 260};
    const std::vector<int> troisGrandes{600, 600, 600};
    struct Cas {
        const std::vector<int>* pieces;
        long barres, limite;
        Preuve attendue;
    };
    const Cas cas[] = {
        {&triplets, 3, 100'000, Preuve::Trouve},
        {&triplets, 3, 3, Preuve::Inconnu},
        {&triplets, 2, 3, Preuve::Impossible},  // 3000 mm of pieces in 2000
        {&troisGrandes, 2, 100'000, Preuve::Impossible},
        {&troisGrandes, 2, 1, Preuve::Inconnu},
    };
    for (const Cas& c : cas) {
        const Preparation prep = preparer(categorie(*c.pieces, 1000), 0, 0, 0);
        long noeuds = 0;
        Etape plan;
        SCOPED_TRACE(::testing::Message() << c.pieces->size() << " pièces, " << c.barres << " barres, limite "
                                          << c.limite);
        const Preuve r = tenirEnBarres(prep.p, prep.depart, c.barres, noeuds, c.limite, plan);
        EXPECT_EQ(r, c.attendue);
        if (r == Preuve::Trouve) {
            EXPECT_TRUE(plan.fini());
            EXPECT_LE(static_cast<long>(plan.barres.size()), c.barres);
        }
    }
}

// Triplets of 1000 (the first piece 380 to 490, the second 250 to half of
// what is left, the third fills the bar), cut first as their perfect plan
// with the first triplets of each group of three broken over more bars (one
// or two bars above the bound, no waste to spare): the search at the bound
// finds an exact cover again, and every plan it offers on the way holds its
// pieces and buys less than the one before.
TEST(PlanCoupeRechercheBorne, TripletsCouvertsExactement)
{
    std::mt19937 alea(3);
    for (const auto& [n, casses] : {std::pair{60, 1}, std::pair{150, 2}}) {
        std::vector<int> l;
        for (int k = 0; k < n / 3; ++k) {
            const int a = 380 + static_cast<int>(alea() % 111);
            const int b = 250 + static_cast<int>(alea() % static_cast<unsigned>((1000 - a) / 2 - 250 + 1));
            l.insert(l.end(), {a, b, 1000 - a - b});
        }
        const Preparation prep = preparer(categorie(l, 1000), 0, 0, 0);
        const Probleme& p = prep.p;
        auto indice = [&](int longueur) {
            return static_cast<int>(std::find(p.longueur.begin(), p.longueur.end(), longueur) - p.longueur.begin());
        };
        // Pieces 0..8 of a group of three triplets broken as 2 + 2 + 2 + 3.
        Etape depart = prep.depart;
        auto couperBarre = [&](std::vector<int> longueurs) {
            Barre b{0, 0, {}};
            for (int x : longueurs) {
                b.pieces.push_back(indice(x));
                b.charge += x;
                --depart.reste[static_cast<std::size_t>(indice(x))];
            }
            depart.barres.push_back(std::move(b));
        };
        for (int k = 0; k < n / 3; ++k) {
            const int g = k / 3 * 9;
            if (k % 3 == 0 && k / 3 < casses) {
                couperBarre({l[g], l[g + 4]});
                couperBarre({l[g + 1], l[g + 5]});
                couperBarre({l[g + 2], l[g + 3]});
                couperBarre({l[g + 6], l[g + 7], l[g + 8]});
                k += 2;
            } else {
                couperBarre({l[3 * k], l[3 * k + 1], l[3 * k + 2]});
            }
        }
        ASSERT_TRUE(depart.fini());
        ASSERT_EQ(static_cast<int>(depart.barres.size()), n / 3 + casses);
        std::size_t meilleur = depart.barres.size();
        chercherALaBorne(p, prep.depart, depart, 1000L * (n / 3), 40'000L * n, [&](Etape e) {
            std::map<int, int> coupees;
            for (const Barre& b : e.barres) {
                int charge = 0;
                for (int i : b.pieces) {
                    charge += p.poids[i];
                    ++coupees[i];
                }
                EXPECT_EQ(charge, b.charge);
                EXPECT_LE(charge, p.types[b.type].capacite);
            }
            for (int i = 0; i < p.nbPieces(); ++i) EXPECT_EQ(coupees[i], p.demande[i]);
            EXPECT_LT(e.barres.size(), meilleur);
            meilleur = e.barres.size();
            return static_cast<int>(e.barres.size()) == n / 3;
        });
        EXPECT_EQ(static_cast<int>(meilleur), n / 3) << n << " pièces";
    }
}
