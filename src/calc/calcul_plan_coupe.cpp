// The cutting plan of each category. Pieces and bars are counted in
// millimetres with the kerf folded into each piece: a bar of length L holds
// pieces p1..pk when 2·trim + Σp + (k−1)·kerf ≤ L, that is when
// Σ(p + kerf) ≤ L − 2·trim + kerf, its capacity. The linear programme has
// one row per piece length (at least the pieces asked) and one per offcut
// length in stock (at most the offcuts there); its columns are cutting
// patterns, priced by a bounded knapsack. New bars cost their length,
// offcuts nothing.
//
// For each category: first-fit decreasing and minimum bin slack, checked
// against the bound from material alone; then the programme, generated
// with a short pattern search and, only for the bound, the exact one, and
// stopped as soon as its Lagrangian bound rounded to the stock lengths can
// rise no further; then its rounding, each stage of which is finished by
// minimum bin slack and by first-fit decreasing; for small categories a
// bound on the number of bars raises the programme's bound; last, pairs of
// bars cut again, then groups of up to six bars packed anew by exact search
// into cheaper stock lengths. The best plan found is kept: never worse than
// first-fit decreasing, and optimal when it meets the bound.
#include "calc/calcul_plan_coupe.h"

#include "ClpSimplex.hpp"
#include "CoinFinite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <queue>
#include <set>
#include <tuple>

namespace cadraxis {

namespace {

// A reduced cost below this (in mm of bar) makes a pattern worth adding.
constexpr double SeuilCoutReduit = 1e-5;
// Nodes of the pattern search: short while generating, longer before the
// dynamic programme when the bound needs the best pattern exactly.
constexpr long LimiteCourte = 300;
constexpr long LimiteExacte = 1000;
// Rounds of generation: when the programme is solved again during the
// rounding, and before the rounding starts.
constexpr int ToursArrondi = 3;
constexpr int ToursRacine = 20;
// Stages of the descent of the rounding, each finished and offered.
constexpr int Plongees = 10;
// Categories of at most this many pieces get the bound on the number of
// bars (a second programme); larger ones hardly ever gain from it.
constexpr long MaxPiecesCompte = 40;

// A kind of bar: a stock length bought new, or an offcut length in stock.
struct TypeBarre {
    int longueur = 0;
    int capacite = 0;  // longueur − 2·trim + kerf
    bool chute = false;
};

// One category reduced to distinct piece lengths and kinds of bars.
struct Probleme {
    int trait = 0, affranchissement = 0, chuteMini = 0;
    std::vector<int> longueur;  // distinct piece lengths, longest first
    std::vector<int> poids;     // longueur + kerf
    std::vector<int> demande;   // pieces of each length
    std::vector<TypeBarre> types;  // new stock lengths (ascending), then offcuts (ascending)
    std::vector<int> dispo;        // offcuts available per type (0 for new bars)
    int capaciteNeuveMax = 0;

    int nbPieces() const { return static_cast<int>(longueur.size()); }
    int nbTypes() const { return static_cast<int>(types.size()); }
};

// A bar being filled: its kind and the pieces (indexes into the lengths).
struct Barre {
    int type = 0;
    int charge = 0;  // Σ poids
    std::vector<int> pieces;
};

// ---------------------------------------------------------------- knapsack

// A pattern for one capacity: how many pieces of each length, and their
// value Σ v·a under the prices of the moment.
struct Motif {
    double valeur = 0;
    std::vector<int> a;
};

// Best pattern for one capacity: maximise Σ v·a with Σ w·a ≤ capacite and
// 0 ≤ a ≤ borne, by depth-first branch and bound on the pieces in order of
// value per millimetre, bounded by the fractional relaxation. Stops after
// `limite` nodes with the best pattern found so far; `exact` tells whether
// the search ran to its end.
class RechercheSacADos {
public:
    RechercheSacADos(const std::vector<double>& v, const std::vector<int>& w, const std::vector<int>& borne)
        : v_(v), w_(w), borne_(borne)
    {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] > 0 && borne[i] > 0) ordre_.push_back(static_cast<int>(i));
        std::stable_sort(ordre_.begin(), ordre_.end(), [&](int a, int b) { return v[a] * w[b] > v[b] * w[a]; });
        courant_.assign(v.size(), 0);
    }

    Motif chercher(int capacite, long limite, bool& exact)
    {
        meilleur_.valeur = 0;
        meilleur_.a.assign(v_.size(), 0);
        precedents_.clear();
        noeuds_ = 0;
        limite_ = limite;
        abandon_ = false;
        explorer(0, capacite, 0.0);
        exact = !abandon_;
        return meilleur_;
    }
    // Every pattern that was the best one found at some point of the last
    // search, the best last.
    const std::vector<Motif>& precedents() const { return precedents_; }

private:
    // Fractional relaxation of the pieces from position k on.
    double majorant(std::size_t k, int reste) const
    {
        double s = 0;
        for (; k < ordre_.size() && reste > 0; ++k) {
            const int i = ordre_[k];
            const int q = std::min(borne_[i], reste / w_[i]);
            s += q * v_[i];
            reste -= q * w_[i];
            if (q < borne_[i]) return s + v_[i] * reste / w_[i];
        }
        return s;
    }

    void explorer(std::size_t k, int reste, double valeur)
    {
        if (++noeuds_ > limite_) {
            abandon_ = true;
            return;
        }
        if (valeur > meilleur_.valeur + 1e-12) {
            meilleur_.valeur = valeur;
            meilleur_.a = courant_;
            precedents_.push_back(meilleur_);
        }
        if (k == ordre_.size()) return;
        const int i = ordre_[k];
        for (int q = std::min(borne_[i], reste / w_[i]); q >= 0 && !abandon_; --q) {
            const int r = reste - q * w_[i];
            const double val = valeur + q * v_[i];
            // Fewer of this piece leave room worth at most its own rate:
            // once the bound fails, it fails for every smaller count.
            if (val + majorant(k + 1, r) <= meilleur_.valeur + 1e-9) break;
            courant_[i] = q;
            explorer(k + 1, r, val);
        }
        courant_[i] = 0;
    }

    const std::vector<double>& v_;
    const std::vector<int>& w_;
    const std::vector<int>& borne_;
    std::vector<int> ordre_;
    std::vector<int> courant_;
    Motif meilleur_;
    std::vector<Motif> precedents_;
    long noeuds_ = 0, limite_ = 0;
    bool abandon_ = false;
};

// The dynamic programme over every millimetre up to the largest capacity
// asked: one pass gives the best pattern of every capacity, exactly.
std::vector<Motif> sacADosProgrammation(const std::vector<double>& v, const std::vector<int>& w,
                                        const std::vector<int>& borne, const std::vector<int>& capacites)
{
    const int capacite = capacites.empty() ? 0 : *std::max_element(capacites.begin(), capacites.end());
    struct Bloc {
        int objet, multiple;
    };
    std::vector<Bloc> blocs;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] <= 0 || w[i] > capacite) continue;
        int reste = std::min(borne[i], capacite / w[i]);
        for (int m = 1; reste > 0; m *= 2) {
            const int pris = std::min(m, reste);
            blocs.push_back({static_cast<int>(i), pris});
            reste -= pris;
        }
    }
    const std::size_t largeur = static_cast<std::size_t>(std::max(0, capacite)) + 1;
    std::vector<double> meilleur(largeur, 0.0);
    std::vector<unsigned char> pris(blocs.size() * largeur, 0);
    for (std::size_t j = 0; j < blocs.size(); ++j) {
        const int wj = w[blocs[j].objet] * blocs[j].multiple;
        const double vj = v[blocs[j].objet] * blocs[j].multiple;
        unsigned char* ligne = pris.data() + j * largeur;
        for (int c = capacite; c >= wj; --c) {
            if (meilleur[c - wj] + vj > meilleur[c] + 1e-12) {
                meilleur[c] = meilleur[c - wj] + vj;
                ligne[c] = 1;
            }
        }
    }
    std::vector<Motif> r;
    for (int cap : capacites) {
        Motif m;
        m.a.assign(v.size(), 0);
        int c = std::max(0, cap);
        m.valeur = meilleur[c];
        for (std::size_t j = blocs.size(); j-- > 0;) {
            if (pris[j * largeur + static_cast<std::size_t>(c)]) {
                m.a[blocs[j].objet] += blocs[j].multiple;
                c -= w[blocs[j].objet] * blocs[j].multiple;
            }
        }
        r.push_back(std::move(m));
    }
    return r;
}

// ---------------------------------------------------------------- linear programme

struct Colonne {
    int type = 0;
    std::vector<int> a;
};

// The linear programme over cutting patterns: one row per piece length (at
// least the pieces still to cut), one per offcut length in stock (at most
// the offcuts left) and one for the number of bars (at least `minBarres`, a
// cut that only a bound on the number of bars sets). New bars cost their
// length, or 1 each when counting bars; offcuts cost nothing, or 1.
class ProgrammeLineaire {
public:
    ProgrammeLineaire(const Probleme& p, bool compterBarres) : p_(p), compter_(compterBarres)
    {
        modele_.setLogLevel(0);
        // Small whole coefficients: scaling costs more than it helps.
        modele_.scaling(0);
        const int lignes = p.nbPieces() + p.nbTypes() + 1;
        modele_.resize(lignes, 0);
        for (int i = 0; i < lignes; ++i) {
            modele_.setRowLower(i, 0);
            modele_.setRowUpper(i, COIN_DBL_MAX);
        }
    }

    const std::vector<Colonne>& colonnes() const { return colonnes_; }
    const double* x() const { return modele_.primalColumnSolution(); }
    double valeur() const { return modele_.objectiveValue(); }
    // A lower bound of the programme's optimum over every pattern, valid
    // after a resolution asked with a bound (-infinity otherwise).
    double borne() const { return borne_; }

    double cout(int type) const
    {
        if (compter_) return 1.0;
        return p_.types[type].chute ? 0.0 : p_.types[type].longueur;
    }

    void ajouter(int type, const std::vector<int>& a)
    {
        if (!connues_.insert({type, a}).second) return;
        std::vector<int> lignes;
        std::vector<double> coefs;
        for (int i = 0; i < p_.nbPieces(); ++i) {
            if (a[i] > 0) {
                lignes.push_back(i);
                coefs.push_back(a[i]);
            }
        }
        if (p_.types[type].chute) {
            lignes.push_back(p_.nbPieces() + type);
            coefs.push_back(1);
        }
        lignes.push_back(p_.nbPieces() + p_.nbTypes());
        coefs.push_back(1);
        modele_.addColumn(static_cast<int>(lignes.size()), lignes.data(), coefs.data(), 0.0, COIN_DBL_MAX, cout(type));
        colonnes_.push_back({type, a});
        aResoudre_ = true;
    }

    void fixerMinBarres(double n)
    {
        modele_.setRowLower(p_.nbPieces() + p_.nbTypes(), n);
        bornesChangees_ = true;
    }

    // Solves the programme for `demande` pieces and `dispo` offcuts, adding
    // patterns of negative reduced cost. The patterns come from a short
    // search first; the exact search (to its end, or the dynamic programme)
    // only when asked for a bound and the short one finds none. With
    // `surcout` (the cost of a known plan, which bounds how much any
    // optimum uses of each kind of bar) the bound is the Lagrangian one,
    // and the generation stops as soon as `assez(bound, value)` holds.
    // Without a bound asked, at most `tours` rounds. False when the solver
    // fails.
    bool resoudre(const std::vector<int>& demande, const std::vector<int>& dispo, bool avecBorne, double surcout,
                  const std::function<bool(double, double)>& assez, int tours = 400)
    {
        borne_ = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < p_.nbPieces(); ++i) {
            if (modele_.getRowLower()[i] != demande[i]) {
                modele_.setRowLower(i, demande[i]);
                bornesChangees_ = true;
            }
        }
        for (int t = 0; t < p_.nbTypes(); ++t) {
            const int ligne = p_.nbPieces() + t;
            const double haut = p_.types[t].chute ? dispo[t] : COIN_DBL_MAX;
            if (modele_.getRowUpper()[ligne] != haut || modele_.getRowLower()[ligne] != -COIN_DBL_MAX) {
                modele_.setRowLower(ligne, -COIN_DBL_MAX);
                modele_.setRowUpper(ligne, haut);
                bornesChangees_ = true;
            }
        }
        const int ligneBarres = p_.nbPieces() + p_.nbTypes();
        std::vector<double> v(p_.nbPieces());
        for (int tour = 0; tour < tours; ++tour) {
            if (!resolu_) modele_.initialSolve();
            else if (bornesChangees_) modele_.dual();
            else if (aResoudre_) modele_.primal();
            resolu_ = true;
            aResoudre_ = bornesChangees_ = false;
            if (modele_.status() != 0) {
                // One more try from scratch before giving up.
                modele_.initialSolve();
                if (modele_.status() != 0) {
                    resolu_ = false;
                    return false;
                }
            }
            const double* duales = modele_.dualRowSolution();
            for (int i = 0; i < p_.nbPieces(); ++i) v[i] = demande[i] > 0 ? std::max(0.0, duales[i]) : 0.0;
            const double mu = std::max(0.0, duales[ligneBarres]);
            auto reduit = [&](int t, double valeur) {
                const double sigma = p_.types[t].chute ? std::min(0.0, duales[p_.nbPieces() + t]) : 0.0;
                return cout(t) - valeur - sigma - mu;
            };

            // Short search for each kind of bar left.
            RechercheSacADos recherche(v, p_.poids, demande);
            std::vector<Motif> motifs(p_.nbTypes());
            std::vector<char> exacts(p_.nbTypes(), 0), utiles(p_.nbTypes(), 0);
            bool ajout = false;
            for (int t = 0; t < p_.nbTypes(); ++t) {
                if (p_.types[t].chute && dispo[t] <= 0) continue;
                utiles[t] = 1;
                bool exact = false;
                motifs[t] = recherche.chercher(p_.types[t].capacite, LimiteCourte, exact);
                exacts[t] = exact;
            }
            for (int t = 0; t < p_.nbTypes(); ++t)
                if (utiles[t] && reduit(t, motifs[t].valeur) < -SeuilCoutReduit && !connues_.count({t, motifs[t].a})) {
                    ajouter(t, motifs[t].a);
                    ajout = true;
                }
            if (ajout && !avecBorne) continue;
            if (!avecBorne) return true;
            if (assez(borne_, valeur())) return true;

            // The bound needs the best pattern of every kind exactly: the
            // dynamic programme gives those the search left unfinished.
            if (ajout) continue;
            std::vector<int> restants, capacites;
            for (int t = 0; t < p_.nbTypes(); ++t) {
                if (!utiles[t] || exacts[t]) continue;
                bool exact = false;
                motifs[t] = recherche.chercher(p_.types[t].capacite, LimiteExacte, exact);
                if (exact) continue;
                restants.push_back(t);
                capacites.push_back(p_.types[t].capacite);
            }
            if (!restants.empty()) {
                auto dp = sacADosProgrammation(v, p_.poids, demande, capacites);
                for (std::size_t k = 0; k < restants.size(); ++k) motifs[restants[k]] = std::move(dp[k]);
            }
            // Lagrangian bound: the dual value plus, for each kind of bar,
            // its least reduced cost times the most bars of that kind an
            // optimum can use (the offcuts left; for new bars, what a known
            // plan costs).
            double lagrange = mu * modele_.getRowLower()[ligneBarres];
            for (int i = 0; i < p_.nbPieces(); ++i) lagrange += v[i] * demande[i];
            double pireNeuf = 0;
            bool negatif = false;
            for (int t = 0; t < p_.nbTypes(); ++t) {
                if (!utiles[t]) continue;
                const double rc = reduit(t, motifs[t].valeur);
                if (rc < -SeuilCoutReduit) negatif = true;
                if (p_.types[t].chute) {
                    const double sigma = std::min(0.0, duales[p_.nbPieces() + t]);
                    lagrange += sigma * dispo[t];
                    if (compter_) pireNeuf = std::min(pireNeuf, rc);
                    else lagrange += std::min(0.0, rc) * dispo[t];
                } else {
                    pireNeuf = std::min(pireNeuf, compter_ ? rc : rc / p_.types[t].longueur);
                }
            }
            lagrange += pireNeuf * surcout;
            borne_ = std::max(borne_, lagrange);
            if (!negatif || assez(borne_, valeur())) return true;
            for (int t = 0; t < p_.nbTypes(); ++t)
                if (utiles[t] && reduit(t, motifs[t].valeur) < -SeuilCoutReduit) ajouter(t, motifs[t].a);
        }
        return !avecBorne;
    }

private:
    const Probleme& p_;
    bool compter_;
    ClpSimplex modele_;
    std::vector<Colonne> colonnes_;
    std::set<std::pair<int, std::vector<int>>> connues_;
    bool resolu_ = false, aResoudre_ = true, bornesChangees_ = false;
    double borne_ = -std::numeric_limits<double>::infinity();
};

// ---------------------------------------------------------------- plans

// A plan under construction: the bars cut so far, the pieces still to place
// and the offcuts still in stock.
struct Etape {
    std::vector<Barre> barres;
    std::vector<int> reste;
    std::vector<int> dispo;

    bool fini() const
    {
        return std::all_of(reste.begin(), reste.end(), [](int r) { return r == 0; });
    }
};

// Cuts up to `n` bars of pattern `a` on bars of kind `type`, each holding
// only pieces still needed. False when not one bar was cut.
bool couper(const Probleme& p, Etape& e, int type, const std::vector<int>& a, long n)
{
    bool coupe = false;
    for (long c = 0; c < n; ++c) {
        if (p.types[type].chute && e.dispo[type] <= 0) break;
        Barre b;
        b.type = type;
        for (int i = 0; i < p.nbPieces(); ++i) {
            const int q = std::min(a[i], e.reste[i]);
            for (int k = 0; k < q; ++k) {
                b.pieces.push_back(i);
                b.charge += p.poids[i];
            }
            e.reste[i] -= q;
        }
        if (b.pieces.empty()) break;
        if (p.types[type].chute) --e.dispo[type];
        e.barres.push_back(std::move(b));
        coupe = true;
    }
    return coupe;
}

// First-fit decreasing of the pieces left: each piece, longest first, goes
// into the first bar that still holds it (bars already cut included); when
// none does, into the longest offcut in stock that holds it, else into a new
// bar of the longest stock length (shortened at the end).
void premierAjustement(const Probleme& p, Etape& e)
{
    long total = static_cast<long>(e.barres.size());
    for (int r : e.reste) total += r;
    // Segment tree of the room left in each bar, to find the first bar with
    // enough room in logarithmic time.
    std::size_t taille = 1;
    while (taille < static_cast<std::size_t>(std::max(1L, total))) taille *= 2;
    std::vector<int> arbre(2 * taille, std::numeric_limits<int>::min());
    auto fixer = [&](std::size_t i, int place) {
        i += taille;
        arbre[i] = place;
        for (i /= 2; i >= 1; i /= 2) arbre[i] = std::max(arbre[2 * i], arbre[2 * i + 1]);
    };
    auto premier = [&](int poids) -> long {
        if (arbre[1] < poids) return -1;
        std::size_t i = 1;
        while (i < taille) i = arbre[2 * i] >= poids ? 2 * i : 2 * i + 1;
        return static_cast<long>(i - taille);
    };
    for (std::size_t b = 0; b < e.barres.size(); ++b)
        fixer(b, p.types[e.barres[b].type].capacite - e.barres[b].charge);

    int typeNeuf = -1;
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute && (typeNeuf < 0 || p.types[t].capacite > p.types[typeNeuf].capacite)) typeNeuf = t;

    for (int i = 0; i < p.nbPieces(); ++i) {
        for (; e.reste[i] > 0; --e.reste[i]) {
            long b = premier(p.poids[i]);
            if (b < 0) {
                int type = -1;
                for (int t = 0; t < p.nbTypes(); ++t)
                    if (p.types[t].chute && e.dispo[t] > 0 && p.types[t].capacite >= p.poids[i]) type = t;
                if (type >= 0) --e.dispo[type];
                else type = typeNeuf;
                e.barres.push_back({type, 0, {}});
                b = static_cast<long>(e.barres.size()) - 1;
            }
            Barre& barre = e.barres[b];
            barre.pieces.push_back(i);
            barre.charge += p.poids[i];
            fixer(static_cast<std::size_t>(b), p.types[barre.type].capacite - barre.charge);
        }
    }
}

// Each new bar in the shortest stock length that holds its pieces.
void raccourcir(const Probleme& p, Etape& e)
{
    for (Barre& b : e.barres) {
        if (p.types[b.type].chute) continue;
        for (int t = 0; t < p.nbTypes(); ++t) {
            if (!p.types[t].chute && p.types[t].capacite >= b.charge) {
                b.type = t;
                break;
            }
        }
    }
}

// Pairs of bars cut again: the pieces of two bars shared out anew between
// two bars (or one), each new one in the shortest stock length that holds
// its share and each offcut keeping its own length, when that buys less or
// cuts fewer bars. Rounding a linear programme over several stock lengths
// leaves such pairs (a 6000 mm bar and a nearly empty 4200 mm one where two
// bars of 4200 mm do). Every share of up to 12 pieces is tried; the pairs
// are tried the most wasteful first, within a fixed budget.
void ameliorerParPaires(const Probleme& p, Etape& e)
{
    constexpr int MaxPiecesPaire = 12;
    constexpr long Budget = 300'000;  // shares tried in all
    constexpr std::int64_t Impossible = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<int> neufs;  // new kinds of bars, shortest first
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute) neufs.push_back(t);

    // Cost and kind of a bar of pieces of weight `poids` in slot `b`: an
    // offcut keeps its length; an empty share costs nothing.
    auto coutPart = [&](const Barre& b, long poids, bool vide) -> std::pair<std::int64_t, int> {
        if (vide) return {0, -1};
        if (p.types[b.type].chute) return {poids <= p.types[b.type].capacite ? 0 : Impossible, b.type};
        for (int t : neufs)
            if (p.types[t].capacite >= poids) return {p.types[t].longueur, t};
        return {Impossible, -1};
    };

    long essais = 0;
    std::set<std::pair<std::vector<int>, std::vector<int>>> vus;
    for (bool ameliore = true; ameliore && essais < Budget;) {
        ameliore = false;
        std::vector<int> ordre(e.barres.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        auto perte = [&](int b) { return p.types[e.barres[b].type].capacite - e.barres[b].charge; };
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return perte(a) > perte(b); });
        for (std::size_t x = 0; x < ordre.size() && !ameliore && essais < Budget; ++x) {
            for (std::size_t y = x + 1; y < ordre.size() && !ameliore && essais < Budget; ++y) {
                Barre& a = e.barres[ordre[x]];
                Barre& b = e.barres[ordre[y]];
                const int n = static_cast<int>(a.pieces.size() + b.pieces.size());
                if (n > MaxPiecesPaire) continue;
                std::vector<int> ka = a.pieces, kb = b.pieces;
                ka.push_back(-1 - a.type);
                kb.push_back(-1 - b.type);
                if (!vus.insert({ka, kb}).second) continue;
                std::vector<int> pieces = a.pieces;
                pieces.insert(pieces.end(), b.pieces.begin(), b.pieces.end());
                const int tous = 1 << n;
                essais += tous;
                std::vector<long> poids(tous, 0);
                for (int m = 1; m < tous; ++m) poids[m] = poids[m & (m - 1)] + p.poids[pieces[__builtin_ctz(m)]];
                const auto [ca, ta] = coutPart(a, a.charge, false);
                const auto [cb, tb] = coutPart(b, b.charge, false);
                std::int64_t meilleurCout = ca + cb;
                int meilleurNb = 2, choix = -1;
                for (int m = 0; m < tous; ++m) {
                    const auto pa = coutPart(a, poids[m], m == 0);
                    const auto pb = coutPart(b, poids[(tous - 1) ^ m], m == tous - 1);
                    const std::int64_t c = pa.first + pb.first;
                    const int nb = (m != 0) + (m != tous - 1);
                    if (c < meilleurCout || (c == meilleurCout && nb < meilleurNb)) {
                        meilleurCout = c;
                        meilleurNb = nb;
                        choix = m;
                    }
                }
                if (choix < 0) continue;
                Barre na{coutPart(a, poids[choix], choix == 0).second, 0, {}};
                Barre nb{coutPart(b, poids[(tous - 1) ^ choix], choix == tous - 1).second, 0, {}};
                if (na.type < 0) na.type = a.type;
                if (nb.type < 0) nb.type = b.type;
                for (int k = 0; k < n; ++k) {
                    Barre& cible = (choix >> k) & 1 ? na : nb;
                    cible.pieces.push_back(pieces[k]);
                    cible.charge += p.poids[pieces[k]];
                }
                a = std::move(na);
                b = std::move(nb);
                ameliore = true;
            }
        }
        if (ameliore) {
            // An emptied offcut goes back to stock.
            for (const Barre& b : e.barres)
                if (b.pieces.empty() && p.types[b.type].chute) ++e.dispo[b.type];
            std::erase_if(e.barres, [](const Barre& b) { return b.pieces.empty(); });
        }
    }
}

// Exact packing of a few pieces into given bars: depth-first over the
// pieces, longest first, each into a bar that still holds it. Bars of the
// same capacity and load are one choice, and equal pieces go into bars in
// order; the search stops when the room left in the bars that can still
// take a piece is less than the pieces left. `noeuds` counts the nodes
// visited; the search gives up past `limite` (a count, so the answer does
// not depend on the machine). On success `bar[j]` is the bar of piece j.
class RemplissageExact {
public:
    RemplissageExact(const std::vector<int>& poids, const std::vector<int>& capacites, long& noeuds, long limite)
        : poids_(poids), cap_(capacites), noeuds_(noeuds), limite_(limite)
    {
        charge_.assign(cap_.size(), 0);
        bar_.assign(poids_.size(), -1);
        resteApres_.assign(poids_.size() + 1, 0);
        for (std::size_t j = poids_.size(); j-- > 0;) resteApres_[j] = resteApres_[j + 1] + poids_[j];
    }
    bool chercher() { return placer(0); }
    const std::vector<int>& bar() const { return bar_; }

private:
    bool placer(std::size_t j)
    {
        if (j == poids_.size()) return true;
        if (++noeuds_ > limite_) return false;
        // The shortest piece left is the last one: room below it is lost.
        const int plusPetit = poids_.back();
        long utile = 0;
        for (std::size_t b = 0; b < cap_.size(); ++b)
            if (cap_[b] - charge_[b] >= plusPetit) utile += cap_[b] - charge_[b];
        if (utile < resteApres_[j]) return false;
        const std::size_t debut = j > 0 && poids_[j] == poids_[j - 1] ? static_cast<std::size_t>(bar_[j - 1]) : 0;
        for (std::size_t b = debut; b < cap_.size(); ++b) {
            if (cap_[b] - charge_[b] < poids_[j]) continue;
            bool vu = false;
            for (std::size_t c = debut; c < b && !vu; ++c) vu = cap_[c] == cap_[b] && charge_[c] == charge_[b];
            if (vu) continue;
            charge_[b] += poids_[j];
            bar_[j] = static_cast<int>(b);
            if (placer(j + 1)) return true;
            charge_[b] -= poids_[j];
            if (noeuds_ > limite_) return false;
        }
        bar_[j] = -1;
        return false;
    }

    const std::vector<int>& poids_;
    const std::vector<int>& cap_;
    long& noeuds_;
    long limite_;
    std::vector<int> charge_, bar_;
    std::vector<long> resteApres_;
};

// Groups of a few bars cut again exactly: the pieces of up to six bars,
// those with the most room left first, are packed anew into the cheapest
// set of stock lengths that holds them, with the offcuts of the group and
// those still in stock (free), when it buys less than the bars they came
// from. Each set of lengths is tried by exact search, cheapest first; the
// first that holds the pieces replaces the group. The small waste a plan
// leaves spread over several bars is gathered so that one bar can be
// shorter or left out. Stops once `cible` is reached, or after a fixed count
// of search nodes.
void ameliorerParGroupes(const Probleme& p, Etape& e, std::int64_t cible)
{
    constexpr int MaxBarresGroupe = 6;
    constexpr long NoeudsParEssai = 2'000;
    constexpr long Budget = 100'000;
    constexpr std::size_t MaxEnsembles = 2'000;
    std::vector<int> neufs;  // new kinds of bars, shortest first
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute) neufs.push_back(t);
    if (neufs.empty()) return;
    auto achete = [&] {
        std::int64_t s = 0;
        for (const Barre& b : e.barres)
            if (!p.types[b.type].chute) s += p.types[b.type].longueur;
        return s;
    };

    long noeuds = 0;  // search nodes and sets of lengths, against the budget
    // Every set of at most `k` new stock lengths cheaper than `cout`
    // whose capacity with `libre` (the offcuts') holds `poids`, cheapest
    // first (then fewest bars).
    auto ensembles = [&](int k, std::int64_t cout, long poids, long libre) {
        std::vector<std::pair<std::int64_t, std::vector<int>>> r;
        std::vector<int> choix;
        std::function<void(std::size_t, std::int64_t, long)> suivre = [&](std::size_t depuis, std::int64_t c, long cap) {
            if (cap >= poids) r.push_back({c, choix});
            const int place = k - static_cast<int>(choix.size());
            // Even the longest bars in every place left would not hold
            // the pieces; and with many stock lengths, the sets stop at a
            // fixed count.
            if (place == 0 || cap + static_cast<long>(place) * p.capaciteNeuveMax < poids ||
                r.size() >= MaxEnsembles)
                return;
            for (std::size_t u = depuis; u < neufs.size(); ++u) {
                const int t = neufs[u];
                if (c + p.types[t].longueur >= cout) break;
                choix.push_back(t);
                suivre(u, c + p.types[t].longueur, cap + p.types[t].capacite);
                choix.pop_back();
            }
        };
        suivre(0, 0, libre);
        noeuds += static_cast<long>(r.size());
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.first, a.second.size()) < std::make_pair(b.first, b.second.size());
        });
        return r;
    };

    // Replaces the bars `groupe` (indexes into e.barres) when a cheaper
    // set of lengths holds their pieces.
    auto essayer = [&](const std::vector<int>& groupe) {
        std::vector<int> pieces;
        std::int64_t cout = 0;
        long poids = 0, libre = 0;
        std::vector<int> dispo = e.dispo;
        int nbNeufs = 0;
        for (int g : groupe) {
            const Barre& b = e.barres[g];
            if (p.types[b.type].chute) ++dispo[b.type];
            else {
                cout += p.types[b.type].longueur;
                ++nbNeufs;
            }
            for (int i : b.pieces) {
                pieces.push_back(i);
                poids += p.poids[i];
            }
        }
        if (cout == 0) return false;
        // The offcuts the pieces may go into: the group's and those in
        // stock, longest first.
        std::vector<int> chutes;
        for (int t = p.nbTypes() - 1; t >= 0; --t)
            if (p.types[t].chute)
                for (int k = 0; k < dispo[t]; ++k) {
                    chutes.push_back(t);
                    libre += p.types[t].capacite;
                }
        std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return p.poids[a] > p.poids[b]; });
        std::vector<int> w;
        for (int i : pieces) w.push_back(p.poids[i]);
        // Up to one new bar more than the group had: shorter bars may cost
        // less than fewer long ones.
        for (const auto& [c, types] : ensembles(nbNeufs + 1, cout, poids, libre)) {
            if (noeuds >= Budget) return false;
            // Longest bars first, offcuts last: the search fills them in
            // that order.
            std::vector<int> tri(types.rbegin(), types.rend());
            tri.insert(tri.end(), chutes.begin(), chutes.end());
            std::vector<int> caps;
            for (int t : tri) caps.push_back(p.types[t].capacite);
            RemplissageExact r(w, caps, noeuds, std::min(Budget, noeuds + NoeudsParEssai));
            if (!r.chercher()) continue;
            std::vector<Barre> nouvelles(tri.size());
            for (std::size_t b = 0; b < tri.size(); ++b) nouvelles[b].type = tri[b];
            for (std::size_t j = 0; j < pieces.size(); ++j) {
                Barre& b = nouvelles[static_cast<std::size_t>(r.bar()[j])];
                b.pieces.push_back(pieces[j]);
                b.charge += w[j];
            }
            std::vector<int> ordre = groupe;
            std::sort(ordre.begin(), ordre.end(), std::greater<>());
            for (int g : ordre) e.barres.erase(e.barres.begin() + g);
            e.dispo = dispo;
            for (Barre& b : nouvelles) {
                if (b.pieces.empty()) continue;
                if (p.types[b.type].chute) --e.dispo[b.type];
                e.barres.push_back(std::move(b));
            }
            return true;
        }
        return false;
    };

    for (bool ameliore = true; ameliore && noeuds < Budget && achete() > cible;) {
        ameliore = false;
        std::vector<int> ordre(e.barres.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        auto perte = [&](int b) { return p.types[e.barres[b].type].capacite - e.barres[b].charge; };
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return perte(a) > perte(b); });
        const int n = static_cast<int>(ordre.size());
        // The bars with the most room, one to six of them; then the one to
        // three with the most room with each other bar in turn.
        for (int k = 1; k <= std::min(MaxBarresGroupe, n) && !ameliore && noeuds < Budget; ++k)
            ameliore = essayer(std::vector<int>(ordre.begin(), ordre.begin() + k));
        for (int k = 1; k <= 3 && !ameliore && noeuds < Budget; ++k)
            for (int j = k; j < n && !ameliore && noeuds < Budget; ++j) {
                std::vector<int> groupe(ordre.begin(), ordre.begin() + k);
                groupe.push_back(ordre[j]);
                ameliore = essayer(groupe);
            }
    }
}

// ---------------------------------------------------------------- subset sums

// Every load (sum of piece weights) that a choice among the pieces left
// reaches, one bit per millimetre, kept after each block of pieces (counts
// split in powers of two) so that a load can be traced back to its pieces.
// A few microseconds for a bar: the rounding can finish many candidate
// plans with it.
class SommesPartielles {
public:
    // Pieces i of weight poids[i], at most nombre[i] of them, loads up to
    // capMax. The pieces met first are the ones a load is traced back to
    // when several choices reach it: the longest, or the shortest with
    // `courtesDabord`.
    void construire(const std::vector<int>& poids, const std::vector<int>& nombre, int capMax, bool courtesDabord)
    {
        capMax_ = std::max(0, capMax);
        mots_ = capMax_ / 64 + 1;
        blocs_.clear();
        for (std::size_t k = 0; k < poids.size(); ++k) {
            const std::size_t i = courtesDabord ? poids.size() - 1 - k : k;
            int reste = std::min(nombre[i], poids[i] > 0 ? capMax_ / poids[i] : 0);
            for (int m = 1; reste > 0; m *= 2) {
                const int pris = std::min(m, reste);
                blocs_.push_back({static_cast<int>(i), pris, poids[i] * pris});
                reste -= pris;
            }
        }
        couches_.assign((blocs_.size() + 1) * mots_, 0);
        couches_[0] = 1;
        for (std::size_t j = 0; j < blocs_.size(); ++j) {
            const std::uint64_t* src = &couches_[j * mots_];
            std::uint64_t* dst = &couches_[(j + 1) * mots_];
            std::copy(src, src + mots_, dst);
            const int w = blocs_[j].poids;
            if (w > capMax_) continue;
            const int q = w / 64, r = w % 64;
            for (int k = mots_ - 1; k >= q; --k) {
                std::uint64_t v = src[k - q] << r;
                if (r && k - q - 1 >= 0) v |= src[k - q - 1] >> (64 - r);
                dst[k] |= v;
            }
        }
    }
    // The largest load not above `cap` (-1 for none).
    int meilleure(int cap) const
    {
        cap = std::min(cap, capMax_);
        if (cap < 0) return -1;
        const std::uint64_t* der = &couches_[blocs_.size() * mots_];
        int k = cap / 64;
        std::uint64_t m = der[k] & (cap % 64 == 63 ? ~0ULL : ((1ULL << (cap % 64 + 1)) - 1));
        while (true) {
            if (m) return k * 64 + 63 - __builtin_clzll(m);
            if (--k < 0) return -1;
            m = der[k];
        }
    }
    // Adds to `a` the count of each piece of a choice reaching the load
    // `s` (one that is reached).
    void reconstruire(int s, std::vector<int>& a) const
    {
        for (std::size_t j = blocs_.size(); j-- > 0;) {
            const std::uint64_t* avant = &couches_[j * mots_];
            if ((avant[s / 64] >> (s % 64)) & 1) continue;
            a[blocs_[j].objet] += blocs_[j].multiple;
            s -= blocs_[j].poids;
        }
    }

private:
    struct Bloc {
        int objet, multiple, poids;
    };
    int capMax_ = 0, mots_ = 1;
    std::vector<Bloc> blocs_;
    std::vector<std::uint64_t> couches_;
};

// Minimum bin slack: bar after bar, the longest piece left with the
// choice of the others that fills the bar best, in the stock length that
// leaves the least waste (or, with `moinsDeChute` false, that holds the
// most per millimetre bought); offcuts in stock (free) are filled
// first, as full as they go. Alone it leaves the awkward pieces to the last
// bars; after the rounding of the programme, it finishes the few pieces
// left almost without waste.
Etape moindreReste(const Probleme& p, Etape e, bool courtesDabord, bool moinsDeChute)
{
    SommesPartielles ss;
    auto couperMotif = [&](int type, const std::vector<int>& a) {
        Barre b;
        b.type = type;
        for (int i = 0; i < p.nbPieces(); ++i)
            for (int k = 0; k < a[i]; ++k) {
                b.pieces.push_back(i);
                b.charge += p.poids[i];
            }
        for (int i = 0; i < p.nbPieces(); ++i) e.reste[i] -= a[i];
        if (p.types[type].chute) --e.dispo[type];
        e.barres.push_back(std::move(b));
    };
    // Offcuts first, the longest first.
    for (int t = p.nbTypes() - 1; t >= 0; --t) {
        if (!p.types[t].chute) continue;
        while (e.dispo[t] > 0 && !e.fini()) {
            ss.construire(p.poids, e.reste, p.types[t].capacite, courtesDabord);
            const int s = ss.meilleure(p.types[t].capacite);
            if (s <= 0) break;
            std::vector<int> a(p.nbPieces(), 0);
            ss.reconstruire(s, a);
            couperMotif(t, a);
        }
    }
    while (!e.fini()) {
        int i0 = 0;
        while (e.reste[i0] == 0) ++i0;
        e.reste[i0]--;
        ss.construire(p.poids, e.reste, p.capaciteNeuveMax - p.poids[i0], courtesDabord);
        int meilleurType = -1, meilleureCharge = 0;
        double meilleurScore = -std::numeric_limits<double>::infinity();
        for (int t = 0; t < p.nbTypes(); ++t) {
            if (p.types[t].chute || p.types[t].capacite < p.poids[i0]) continue;
            const int charge = p.poids[i0] + ss.meilleure(p.types[t].capacite - p.poids[i0]);
            // The least waste, the longest bar among equals; or the most
            // held per millimetre bought.
            const double score = moinsDeChute ? 1e-6 * p.types[t].longueur - (p.types[t].capacite - charge)
                                              : static_cast<double>(charge) / p.types[t].longueur;
            if (score > meilleurScore + 1e-12) {
                meilleurScore = score;
                meilleurType = t;
                meilleureCharge = charge;
            }
        }
        e.reste[i0]++;
        std::vector<int> a(p.nbPieces(), 0);
        ss.reconstruire(meilleureCharge - p.poids[i0], a);
        a[i0]++;
        couperMotif(meilleurType, a);
    }
    return e;
}

struct Evaluation {
    std::int64_t achete = 0;
    long barres = 0;
    std::vector<int> chutesUtiles;  // reusable offcuts, longest first
};

int chuteDe(const Probleme& p, const TypeBarre& t, const std::vector<int>& longueurs)
{
    const long somme = std::accumulate(longueurs.begin(), longueurs.end(), 0L);
    const long c = t.longueur - 2L * p.affranchissement - somme - static_cast<long>(longueurs.size()) * p.trait;
    return static_cast<int>(std::max(0L, c));
}

Evaluation evaluer(const Probleme& p, const Etape& e)
{
    Evaluation ev;
    for (const Barre& b : e.barres) {
        const TypeBarre& t = p.types[b.type];
        if (!t.chute) ev.achete += t.longueur;
        ++ev.barres;
        std::vector<int> l;
        for (int i : b.pieces) l.push_back(p.longueur[i]);
        const int c = chuteDe(p, t, l);
        if (c > 0 && c >= p.chuteMini) ev.chutesUtiles.push_back(c);
    }
    std::sort(ev.chutesUtiles.begin(), ev.chutesUtiles.end(), std::greater<>());
    return ev;
}

// Least length bought, then fewest bars to cut, then the longest reusable
// offcuts.
bool meilleur(const Evaluation& a, const Evaluation& b)
{
    if (a.achete != b.achete) return a.achete < b.achete;
    if (a.barres != b.barres) return a.barres < b.barres;
    return a.chutesUtiles > b.chutesUtiles;
}

// The least sum of stock lengths that reaches `minimum`: what any plan
// buying at least `minimum` mm of new bars buys at least. Counted in units
// of the lengths' greatest common divisor; the sums reached are found by
// residue modulo the shortest length (the least sum of each residue class,
// by shortest paths over the classes; every larger sum of the class adds
// shortest lengths).
std::int64_t arrondiAuxLongueurs(std::int64_t minimum, const std::vector<int>& longueurs)
{
    if (minimum <= 0 || longueurs.empty()) return std::max<std::int64_t>(0, minimum);
    int g = 0;
    for (int l : longueurs) g = std::gcd(g, l);
    if (g <= 0) return minimum;
    std::vector<int> unites;
    for (int l : longueurs) unites.push_back(l / g);
    const int court = *std::min_element(unites.begin(), unites.end());
    const std::int64_t but = (minimum + g - 1) / g;
    constexpr std::int64_t Infini = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<std::int64_t> moindre(static_cast<std::size_t>(court), Infini);
    moindre[0] = 0;
    using Etat = std::pair<std::int64_t, int>;
    std::priority_queue<Etat, std::vector<Etat>, std::greater<>> file;
    file.push({0, 0});
    while (!file.empty()) {
        const auto [d, r] = file.top();
        file.pop();
        if (d != moindre[static_cast<std::size_t>(r)]) continue;
        for (int l : unites) {
            const int s = static_cast<int>((r + l) % court);
            if (d + l < moindre[static_cast<std::size_t>(s)]) {
                moindre[static_cast<std::size_t>(s)] = d + l;
                file.push({d + l, s});
            }
        }
    }
    std::int64_t meilleur = Infini;
    for (std::int64_t s : moindre) {
        if (s >= Infini) continue;
        if (s < but) s += (but - s + court - 1) / court * court;
        meilleur = std::min(meilleur, s);
    }
    return meilleur * g;
}

// The bound from material alone: the pieces fill the offcuts' capacity and
// the room `libre` left in bars already cut, the rest needs new bars at the
// best length per mm of capacity.
std::int64_t borneMatiere(const Probleme& p, const std::vector<int>& stock, double libre)
{
    double besoin = -libre;
    for (int i = 0; i < p.nbPieces(); ++i) besoin += static_cast<double>(p.poids[i]) * p.demande[i];
    double meilleurRapport = std::numeric_limits<double>::infinity();
    for (int t = 0; t < p.nbTypes(); ++t) {
        if (p.types[t].chute) besoin -= static_cast<double>(p.types[t].capacite) * p.dispo[t];
        else meilleurRapport = std::min(meilleurRapport, static_cast<double>(p.types[t].longueur) / p.types[t].capacite);
    }
    if (besoin <= 0 || !std::isfinite(meilleurRapport)) return 0;
    return arrondiAuxLongueurs(static_cast<std::int64_t>(std::ceil(besoin * meilleurRapport - 1e-6)), stock);
}

// The bars of a plan as the result shows them.
std::vector<BarreCoupe> barresDe(const Probleme& p, const std::vector<Barre>& barres)
{
    std::vector<BarreCoupe> r;
    for (const Barre& b : barres) {
        BarreCoupe bc;
        bc.longueur = p.types[b.type].longueur;
        bc.stock = p.types[b.type].chute;
        for (int i : b.pieces) bc.pieces.push_back(p.longueur[i]);
        std::sort(bc.pieces.begin(), bc.pieces.end(), std::greater<>());
        bc.chute = chuteDe(p, p.types[b.type], bc.pieces);
        r.push_back(std::move(bc));
    }
    std::sort(r.begin(), r.end(), [](const BarreCoupe& a, const BarreCoupe& b) {
        return std::tie(b.stock, b.longueur, b.pieces, a.chute) < std::tie(a.stock, a.longueur, a.pieces, b.chute);
    });
    return r;
}

// Everything of one category before the plan: the distinct lengths, the
// kinds of bars, the pieces no bar holds, and the offcuts given to the
// pieces that only an offcut holds.
struct Preparation {
    Probleme p;
    std::vector<int> stock;  // stock lengths, ascending
    Etape depart;
    std::map<int, int, std::greater<>> nonPlacees;  // length -> count
};

Preparation preparer(const DonneesCategorie& d, int trait, int affranchissement, int chuteMini)
{
    Preparation prep;
    Probleme& p = prep.p;
    // A record read from the file has none below 0; any other is taken as 0.
    trait = std::max(0, trait);
    affranchissement = std::max(0, affranchissement);
    p.trait = trait;
    p.affranchissement = affranchissement;
    p.chuteMini = chuteMini;
    auto capacite = [&](int l) { return l - 2 * affranchissement + trait; };

    std::set<int> stock;
    for (int l : d.longueursStock)
        if (l > 0 && capacite(l) > 0) stock.insert(l);
    std::map<int, int> chutes;
    for (const LotPieces& c : d.chutes)
        if (c.longueur > 0 && c.nombre > 0 && capacite(c.longueur) > 0) chutes[c.longueur] += c.nombre;
    for (int l : stock) {
        p.types.push_back({l, capacite(l), false});
        p.dispo.push_back(0);
        p.capaciteNeuveMax = std::max(p.capaciteNeuveMax, capacite(l));
    }
    for (const auto& [l, n] : chutes) {
        p.types.push_back({l, capacite(l), true});
        p.dispo.push_back(n);
    }
    prep.stock.assign(stock.begin(), stock.end());

    std::map<int, long, std::greater<>> lots;
    for (const LotPieces& l : d.pieces)
        if (l.longueur > 0 && l.nombre > 0) lots[l.longueur] += l.nombre;

    // Pieces that no new bar holds go to the longest offcuts that hold
    // them, as far as there are some; the others are left out.
    std::vector<int> dispo = p.dispo;
    std::vector<Barre> surChutes;
    for (auto it = lots.begin(); it != lots.end();) {
        const int poids = it->first + trait;
        if (poids <= p.capaciteNeuveMax) {
            ++it;
            continue;
        }
        for (long k = 0; k < it->second; ++k) {
            bool place = false;
            for (Barre& b : surChutes) {
                if (p.types[b.type].capacite - b.charge >= poids) {
                    b.charge += poids;
                    b.pieces.push_back(it->first);  // a length for now
                    place = true;
                    break;
                }
            }
            for (int t = p.nbTypes() - 1; !place && t >= 0; --t) {
                if (p.types[t].chute && dispo[t] > 0 && p.types[t].capacite >= poids) {
                    --dispo[t];
                    surChutes.push_back({t, poids, {it->first}});
                    place = true;
                }
            }
            if (!place) prep.nonPlacees[it->first] += 1;
        }
        it = lots.erase(it);
    }
    for (const auto& [l, n] : lots) {
        p.longueur.push_back(l);
        p.poids.push_back(l + trait);
        p.demande.push_back(static_cast<int>(std::min<long>(n, std::numeric_limits<int>::max())));
    }
    // The offcut bars hold lengths not in the table: add them as items with
    // no demand, so that the bars can name them by index.
    for (Barre& b : surChutes) {
        for (int& piece : b.pieces) {
            auto pos = std::find(p.longueur.begin(), p.longueur.end(), piece);
            if (pos == p.longueur.end()) {
                p.longueur.push_back(piece);
                p.poids.push_back(piece + trait);
                p.demande.push_back(0);
                pos = p.longueur.end() - 1;
            }
            piece = static_cast<int>(pos - p.longueur.begin());
        }
    }
    p.dispo = dispo;
    prep.depart.barres = std::move(surChutes);
    prep.depart.reste = p.demande;
    prep.depart.dispo = dispo;
    return prep;
}

PlanCategorie resultat(int categorie, const Preparation& prep, const Etape& e, std::int64_t borne)
{
    PlanCategorie r;
    r.code = CategoriesBarres[categorie].code;
    r.titre = CategoriesBarres[categorie].titre;
    r.barres = barresDe(prep.p, e.barres);
    for (const auto& [l, n] : prep.nonPlacees) {
        r.nonPlacees.insert(r.nonPlacees.end(), n, l);
        r.messages.push_back("Pièce de " + std::to_string(l) + " mm plus longue que les barres de " + r.titre);
    }
    for (const BarreCoupe& b : r.barres)
        if (!b.stock) r.longueurAchetee += b.longueur;
    r.borne = std::min(borne, r.longueurAchetee);
    r.optimal = r.longueurAchetee <= borne;
    return r;
}

Etape premierAjustementSeul(const Preparation& prep)
{
    Etape e = prep.depart;
    premierAjustement(prep.p, e);
    raccourcir(prep.p, e);
    return e;
}

// Starting patterns: one per piece length on the longest stock length,
// which alone makes the programme feasible, and those of a known plan.
void ajouterColonnesDeDepart(const Probleme& p, ProgrammeLineaire& pl, const Etape& plan)
{
    int typeNeuf = 0;
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute && p.types[t].capacite >= p.types[typeNeuf].capacite) typeNeuf = t;
    for (int i = 0; i < p.nbPieces(); ++i) {
        if (p.demande[i] == 0) continue;
        std::vector<int> a(p.nbPieces(), 0);
        a[i] = std::min(p.demande[i], p.types[typeNeuf].capacite / p.poids[i]);
        pl.ajouter(typeNeuf, a);
    }
    for (const Barre& b : plan.barres) {
        std::vector<int> a(p.nbPieces(), 0);
        for (int i : b.pieces) ++a[i];
        pl.ajouter(b.type, a);
    }
}

// The four ways of minimum bin slack (longest or shortest pieces preferred
// among equal loads; the stock length leaving the least waste, or the one
// holding the most per millimetre bought), each offered; true once one
// meets the bound.
bool finirParMoindreReste(const Probleme& p, const Etape& e, const std::function<bool(Etape)>& garder)
{
    for (bool moinsDeChute : {true, false})
        for (bool courtesDabord : {false, true})
            if (garder(moindreReste(p, e, courtesDabord, moinsDeChute))) return true;
    return false;
}

// Rounding with the programme solved again: the whole part of every
// pattern of the solution is cut, the programme solved again for what is
// left (with a few new patterns), and so on; when no pattern is used once,
// one bar of the most used one is cut. After `plongees` solutions, what is
// left is finished by minimum bin slack and by first-fit decreasing, both
// offered to `garder`, which answers true once the plan meets the bound
// (the rounding then stops).
void arrondir(const Probleme& p, ProgrammeLineaire& pl, Etape e, double surcout, int plongees,
              const std::function<bool(Etape)>& garder)
{
    for (int tour = 0; !e.fini(); ++tour) {
        if (tour > 0 && !pl.resoudre(e.reste, e.dispo, false, surcout, {}, ToursArrondi)) break;
        const double* x = pl.x();
        std::vector<int> ordre(pl.colonnes().size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return x[a] > x[b]; });
        if (ordre.empty() || x[ordre[0]] <= 1e-6) break;
        bool coupe = false;
        for (int j : ordre) {
            const long n = static_cast<long>(std::floor(x[j] + 1e-6));
            if (n < 1) break;
            coupe = couper(p, e, pl.colonnes()[j].type, pl.colonnes()[j].a, n) || coupe;
        }
        // Each stage of the descent is finished both ways and offered.
        Etape ffd = e;
        premierAjustement(p, ffd);
        if (garder(std::move(ffd)) || finirParMoindreReste(p, e, garder) || tour >= plongees) return;
        if (!coupe && !couper(p, e, pl.colonnes()[ordre[0]].type, pl.colonnes()[ordre[0]].a, 1)) break;
    }
    if (finirParMoindreReste(p, e, garder)) return;
    premierAjustement(p, e);
    garder(std::move(e));
}

}  // namespace

PlanCategorie PremierAjustementDecroissant(int categorie, const DonneesCategorie& d, int traitScie,
                                           int affranchissement, int chuteMini)
{
    const Preparation prep = preparer(d, traitScie, affranchissement, chuteMini);
    return resultat(categorie, prep, premierAjustementSeul(prep), 0);
}

PlanCategorie PlanifierCategorie(int categorie, const DonneesCategorie& d, int traitScie, int affranchissement,
                                 int chuteMini)
{
    const Preparation prep = preparer(d, traitScie, affranchissement, chuteMini);
    const Probleme& p = prep.p;

    Etape plan = premierAjustementSeul(prep);
    Evaluation note = evaluer(p, plan);
    auto garder = [&](Etape e) {
        raccourcir(p, e);
        Evaluation n = evaluer(p, e);
        if (meilleur(n, note)) {
            plan = std::move(e);
            note = std::move(n);
        }
    };

    // The bound from material alone: when first-fit decreasing already
    // meets it there is nothing to improve.
    double libre = 0;
    for (const Barre& b : prep.depart.barres) libre += p.types[b.type].capacite - b.charge;
    std::int64_t borne = borneMatiere(p, prep.stock, libre);
    if (prep.depart.fini() || note.achete <= borne) return resultat(categorie, prep, plan, note.achete);

    // Minimum bin slack alone, cheap, meets the bound at times; its bars
    // are good starting patterns for the programme too.
    Etape mbs = moindreReste(p, prep.depart, false, true);
    garder(mbs);
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);

    // The programme knows nothing of the room left in offcuts already given
    // to pieces that only they hold: its value bounds the plan only without
    // them.
    const bool borneValide = prep.depart.barres.empty();
    auto arrondi = [&](double valeur) {
        return arrondiAuxLongueurs(static_cast<std::int64_t>(std::ceil(valeur - 1e-4)), prep.stock);
    };
    // The generation goes on only while it may still raise the bound.
    auto assez = [&](double minorant, double valeur) {
        if (arrondi(valeur) <= borne) return true;  // the programme cannot raise the bound
        if (!std::isfinite(minorant)) return false;
        const std::int64_t b = arrondi(minorant);
        return b >= arrondi(valeur) || b >= note.achete;
    };

    ProgrammeLineaire pl(p, false);
    ajouterColonnesDeDepart(p, pl, plan);
    ajouterColonnesDeDepart(p, pl, mbs);
    if (!pl.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.achete), assez))
        return resultat(categorie, prep, plan, borne);
    if (borneValide && std::isfinite(pl.borne())) borne = std::max(borne, arrondi(pl.borne()));
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);

    // The rounding starts from a solution generated a little further than
    // the bound needed, and offers every stage of its descent.
    pl.resoudre(prep.depart.reste, prep.depart.dispo, false, static_cast<double>(note.achete), {}, ToursRacine);
    arrondir(p, pl, prep.depart, static_cast<double>(note.achete), Plongees, [&](Etape e) {
        garder(std::move(e));
        return note.achete <= borne;
    });
    if (note.achete <= borne) return resultat(categorie, prep, plan, borne);

    // The least number of bars raises the bound where the programme mixes
    // fractions of bars that no whole plan can.
    long nbPieces = 0;
    for (int r : prep.depart.reste) nbPieces += r;
    if (borneValide && nbPieces <= MaxPiecesCompte) {
        ProgrammeLineaire compte(p, true);
        ajouterColonnesDeDepart(p, compte, plan);
        auto assezCompte = [](double minorant, double valeur) {
            return std::isfinite(minorant) && std::ceil(minorant - 1e-4) >= std::ceil(valeur - 1e-4);
        };
        if (compte.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.barres), assezCompte) &&
            std::isfinite(compte.borne())) {
            pl.fixerMinBarres(std::ceil(compte.borne() - 1e-4));
            if (pl.resoudre(prep.depart.reste, prep.depart.dispo, true, static_cast<double>(note.achete), assez) &&
                std::isfinite(pl.borne()))
                borne = std::max(borne, arrondi(pl.borne()));
            if (note.achete <= borne) return resultat(categorie, prep, plan, borne);
        }
    }

    Etape ameliore = plan;
    ameliorerParPaires(p, ameliore);
    garder(ameliore);
    if (note.achete > borne) {
        ameliore = plan;
        ameliorerParGroupes(p, ameliore, borne);
        garder(std::move(ameliore));
    }
    return resultat(categorie, prep, plan, borne);
}

std::array<std::vector<LotPieces>, NbCategoriesBarres> piecesDuDebit(const Etat& etat)
{
    std::array<std::vector<LotPieces>, NbCategoriesBarres> r;
    const int n = std::clamp<int>(etat.fiche.NbLignes, 0, MaxLignes);
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        // Longest first, as the cutting sheet lists them.
        const ListeDebit& l = etat.debit.categories[c];
        for (int i = n; i >= 1; --i)
            if (l.compagnon[i] > 0 && l.cle[i] > 0) r[c].push_back({l.cle[i] * 10, l.compagnon[i]});
    }
    return r;
}

PlanCoupe CalculPlanCoupe(const std::array<std::vector<LotPieces>, NbCategoriesBarres>& pieces,
                          const ParamBarres& barres)
{
    PlanCoupe plan;
    plan.TraitScie = barres.TraitScie;
    plan.Affranchissement = barres.Affranchissement;
    plan.ChuteMini = barres.ChuteMini;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        DonneesCategorie d;
        d.pieces = pieces[c];
        d.longueursStock.assign(barres.Longueurs[c].begin(), barres.Longueurs[c].end());
        for (const ChuteStock& ch : barres.Chutes)
            if (ch.Code == CategoriesBarres[c].code) d.chutes.push_back({ch.Longueur, ch.Nombre});
        plan.categories[c] = PlanifierCategorie(c, d, barres.TraitScie, barres.Affranchissement, barres.ChuteMini);
    }
    return plan;
}

PlanCoupe CalculPlanCoupe(const Etat& etat, const ParamBarres& barres)
{
    return CalculPlanCoupe(piecesDuDebit(etat), barres);
}

}  // namespace cadraxis
