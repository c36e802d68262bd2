// The heuristics of the cutting plan.
#include "plan_coupe_heuristiques.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace cadraxis::coupe {

namespace {

// Rounds of generation when the programme is solved again during the
// rounding.
constexpr int ToursArrondi = 3;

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

}  // namespace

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

Etape moindreReste(const Probleme& p, Etape e, bool courtesDabord, bool moinsDePerte)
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
            const double score = moinsDePerte ? 1e-6 * p.types[t].longueur - (p.types[t].capacite - charge)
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

bool finirParMoindreReste(const Probleme& p, const Etape& e, const std::function<bool(Etape)>& garder)
{
    for (bool moinsDePerte : {true, false})
        for (bool courtesDabord : {false, true})
            if (garder(moindreReste(p, e, courtesDabord, moinsDePerte))) return true;
    return false;
}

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

}  // namespace cadraxis::coupe
