// Parts of the cutting plan's engine tested from inside: the rounding of the
// linear programme's bound, the exact search that gives up (it proves
// nothing), the search at the bound on triplets, where only an exact
// cover meets the bound, and the exact finish by arc flow.
#include "plan_coupe_bornes.h"
#include "plan_coupe_flot_arcs.h"
#include "plan_coupe_recherche_borne.h"
#include "plan_coupe_solveur_lineaire.h"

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

namespace {

// Falkenauer's triplets of 1000: n/3 bars cut exactly full is the optimum.
std::vector<int> triplets(std::mt19937& alea, int n)
{
    std::vector<int> l;
    for (int k = 0; k < n / 3; ++k) {
        const int a = 380 + static_cast<int>(alea() % 111);
        const int b = 250 + static_cast<int>(alea() % static_cast<unsigned>((1000 - a) / 2 - 250 + 1));
        l.insert(l.end(), {a, b, 1000 - a - b});
    }
    return l;
}

// The triplets' plan a bar above the bound: each triplet a bar, but the
// first one cut in two.
Etape unBarreAuDessus(const Probleme& p, const Etape& depart, const std::vector<int>& l)
{
    Etape e = depart;
    auto barre = [&](std::vector<int> longueurs) {
        std::vector<int> a(static_cast<std::size_t>(p.nbPieces()), 0);
        for (int x : longueurs)
            ++a[static_cast<std::size_t>(std::find(p.longueur.begin(), p.longueur.end(), x) - p.longueur.begin())];
        couper(p, e, 0, a, 1);
    };
    barre({l[0], l[1]});
    barre({l[2]});
    for (std::size_t k = 3; k < l.size(); k += 3) barre({l[k], l[k + 1], l[k + 2]});
    return e;
}

// Every bar within its capacity and every piece cut once.
void verifierEtape(const Probleme& p, const Etape& e)
{
    std::vector<int> coupees(static_cast<std::size_t>(p.nbPieces()), 0);
    for (const Barre& b : e.barres) {
        int charge = 0;
        for (int i : b.pieces) {
            charge += p.poids[static_cast<std::size_t>(i)];
            ++coupees[static_cast<std::size_t>(i)];
        }
        EXPECT_LE(charge, p.types[static_cast<std::size_t>(b.type)].capacite);
    }
    EXPECT_EQ(coupees, p.demande);
    EXPECT_TRUE(e.fini());
}

// A solver whose linear programmes are CLP's, but whose whole numbers fail.
class SansEntiers final : public SolveurLineaire {
public:
    void lignes(int n) override { clp_->lignes(n); }
    void bornesLigne(int ligne, double bas, double haut) override { clp_->bornesLigne(ligne, bas, haut); }
    double basLigne(int ligne) const override { return clp_->basLigne(ligne); }
    void ajouterColonne(const std::vector<int>& lignes, const std::vector<double>& coefs, double cout) override
    {
        clp_->ajouterColonne(lignes, coefs, cout);
    }
    bool resoudre() override { return clp_->resoudre(); }
    double valeur() const override { return clp_->valeur(); }
    const double* x() const override { return clp_->x(); }
    const double* duales() const override { return clp_->duales(); }
    Entier resoudreEnEntiers(long) override { return Entier::Abandon; }

private:
    std::unique_ptr<SolveurLineaire> clp_ = solveurClp();
};

}  // namespace

// Triplets a bar above the bound: the arc flow finds the exact cover, n/3
// bars, proves it optimal, and offers it sound. Without the whole numbers
// (the solver gives up), it proves nothing and offers nothing.
TEST(PlanCoupeFlotArcs, TripletsCouvertsExactement)
{
    std::mt19937 alea(11);
    for (int n : {30, 60}) {
        const std::vector<int> l = triplets(alea, n);
        const Preparation prep = preparer(categorie(l, 1000), 0, 0, 0);
        const Etape depart = unBarreAuDessus(prep.p, prep.depart, l);
        ASSERT_TRUE(depart.fini());
        ASSERT_EQ(static_cast<int>(depart.barres.size()), n / 3 + 1);
        // A budget for the model, not the engine's (which gives up sooner).
        constexpr long Noeuds = 5000;
        std::vector<Etape> offerts;
        const std::int64_t borne = finirParFlotArcs(
            prep.p, prep.depart, depart, [&](Etape e) { offerts.push_back(std::move(e)); }, Noeuds);
        SCOPED_TRACE(::testing::Message() << n << " pièces");
        EXPECT_EQ(borne, 1000L * (n / 3));
        ASSERT_EQ(offerts.size(), 1u);
        verifierEtape(prep.p, offerts[0]);
        EXPECT_EQ(static_cast<int>(offerts[0].barres.size()), n / 3);

        SolveurDeSubstitution substitution([] { return std::make_unique<SansEntiers>(); });
        offerts.clear();
        EXPECT_EQ(finirParFlotArcs(
                      prep.p, prep.depart, depart, [&](Etape e) { offerts.push_back(std::move(e)); }, Noeuds),
                  0);
        EXPECT_TRUE(offerts.empty());
    }
}

// Where the optimum is a bar above the bound from material, the arc flow
// proves the plan of the optimum (nothing cheaper exists), and from a worse
// plan finds the optimum; with the kerf and the trim, and two stock lengths
// (the cost is then the length bought), against exhaustive counts.
TEST(PlanCoupeFlotArcs, OptimumAuDessusDeLaBorne)
{
    struct Cas {
        std::vector<int> pieces;
        std::vector<int> stock;
        int trait, affranchissement;
        std::int64_t optimum;
    };
    const Cas cas[] = {
        // Three pieces of 600 on 1000: 1800 mm fit in two bars by material,
        // three bars are needed.
        {{600, 600, 600}, {1000}, 0, 0, 3000},
        // 4 + 4 + 2 bars' worth of 10 mm steps: with a kerf of 10 and trims
        // of 5, a bar of 1000 holds 990 + 10, so two pieces of 500 no longer
        // fit together (500 + 10 + 500 + 10 > 1000): five bars.
        {{500, 500, 500, 500, 500}, {1000}, 10, 5, 5000},
        // On 1000 and 1200, from three bars of 1200: 700 and 300 fill a bar
        // of 1000, 800 takes another (800 + 300 on 1200 would cost 2200).
        {{800, 700, 300}, {1000, 1200}, 0, 0, 2000},
    };
    for (const Cas& c : cas) {
        std::map<int, int> lots;
        for (int x : c.pieces) ++lots[x];
        DonneesCategorie d;
        for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
        d.longueursStock = c.stock;
        const Preparation prep = preparer(d, c.trait, c.affranchissement, 0);
        SCOPED_TRACE(::testing::Message() << c.pieces.size() << " pièces, optimum " << c.optimum);
        // From one bar per piece on the longest stock length.
        Etape pire = prep.depart;
        const int longue = static_cast<int>(std::max_element(prep.p.types.begin(), prep.p.types.end(),
                                                             [](const TypeBarre& a, const TypeBarre& b) {
                                                                 return a.capacite < b.capacite;
                                                             }) -
                                            prep.p.types.begin());
        for (int i = 0; i < prep.p.nbPieces(); ++i) {
            std::vector<int> a(static_cast<std::size_t>(prep.p.nbPieces()), 0);
            a[static_cast<std::size_t>(i)] = 1;
            couper(prep.p, pire, longue, a, pire.reste[static_cast<std::size_t>(i)]);
        }
        std::vector<Etape> offerts;
        auto garder = [&](Etape e) { offerts.push_back(std::move(e)); };
        const std::int64_t borne = finirParFlotArcs(prep.p, prep.depart, pire, garder);
        if (evaluer(prep.p, pire).achete > c.optimum) {
            EXPECT_EQ(borne, c.optimum);
            ASSERT_EQ(offerts.size(), 1u);
            verifierEtape(prep.p, offerts[0]);
            EXPECT_EQ(evaluer(prep.p, offerts[0]).achete, c.optimum);
        } else {
            EXPECT_EQ(borne, c.optimum);  // proof that nothing cheaper exists
        }
    }
}
