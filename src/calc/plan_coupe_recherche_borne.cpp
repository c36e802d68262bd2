// The search at the bound.
#include "plan_coupe_recherche_borne.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace cadraxis::coupe {

namespace {

// Steps a piece that left a bar may not go back into it: at least this
// many, and up to as many again at random.
constexpr long Tenure = 7;
// Reductions (a bar left out or shortened) tried from one plan.
constexpr std::size_t MaxReductions = 4;
// The tabu list holds a step for each length of piece and bar: past this
// many (a list far beyond a thousand pieces), the search is not run.
constexpr std::size_t MaxTabous = 2'000'000;

// A bar of the plan being searched: its kind, the capacity its movable
// pieces may fill (less the pieces that stay, those no new bar holds) and
// those pieces.
struct Sac {
    int type = 0;
    int cap = 0;
    int charge = 0;
    std::vector<int> pieces;  // movable, indexes into the lengths
    std::vector<int> fixes;   // pieces that stay
};

// The tabu search on the overload: every piece is in a bar, some bars hold
// more than their capacity, and each step takes the move that lowers the
// total overload most (or raises it least): one piece of an overloaded bar
// into another bar, or one or two of its pieces swapped with one or two of
// another bar. A piece may not go back into the bar it left for a few
// steps, unless the move reaches an overload never reached.
class Recherche {
public:
    Recherche(const Probleme& p, std::vector<Sac>& sacs, long& travail, long limite, std::mt19937& alea)
        : p_(p), sacs_(sacs), travail_(travail), limite_(limite), alea_(alea)
    {
        tabou_.assign(static_cast<std::size_t>(p.nbPieces()) * sacs.size(), 0);
    }

    // Places the pieces `s`, longest first, each in the bar with the most
    // room (overloading it when none has room).
    void placer(std::vector<int> s)
    {
        std::sort(s.begin(), s.end(), [&](int a, int b) { return w(a) > w(b); });
        for (int i : s) {
            std::size_t meilleur = 0;
            for (std::size_t b = 1; b < sacs_.size(); ++b)
                if (place(b) > place(meilleur)) meilleur = b;
            sacs_[meilleur].pieces.push_back(i);
            sacs_[meilleur].charge += w(i);
        }
    }

    // True once no bar is overloaded.
    bool resoudre()
    {
        long total = 0;
        for (std::size_t b = 0; b < sacs_.size(); ++b) total += exces(b, 0);
        long record = total;
        for (pas_ = 1; total > 0 && travail_ < limite_; ++pas_) {
            Coup c = meilleurCoup(total, record);
            if (c.a == sacs_.size()) return false;
            appliquer(c);
            total += c.delta;
            record = std::min(record, total);
        }
        return total == 0;
    }

private:
    struct Coup {
        long delta = 0;
        int pleins = 0;  // bars of the two left exactly full
        std::size_t a, b;
        int i1 = -1, i2 = -1;  // positions in bar a
        int j1 = -1, j2 = -1;  // positions in bar b
    };

    int w(int i) const { return p_.poids[static_cast<std::size_t>(i)]; }
    int place(std::size_t b) const { return sacs_[b].cap - sacs_[b].charge; }
    long exces(std::size_t b, int ajout) const { return std::max(0, sacs_[b].charge + ajout - sacs_[b].cap); }
    // Bars a and b left exactly full when a's load changes by `d` and b's
    // by −d.
    int pleins(std::size_t a, std::size_t b, int d) const
    {
        return (sacs_[a].charge + d == sacs_[a].cap) + (sacs_[b].charge - d == sacs_[b].cap);
    }
    bool interdit(int i, std::size_t b) const
    {
        return tabou_[static_cast<std::size_t>(i) * sacs_.size() + b] > pas_;
    }

    Coup meilleurCoup(long total, long record)
    {
        Coup meilleur;
        meilleur.a = sacs_.size();
        // Equal best moves seen so far: each of them is kept with the same
        // chance (one draw per tie, none for the others).
        std::uint32_t egaux = 0;
        auto proposer = [&](const Coup& c, bool tabou) {
            if (tabou && total + c.delta >= record) return;
            if (meilleur.a != sacs_.size()) {
                if (c.delta > meilleur.delta || (c.delta == meilleur.delta && c.pleins < meilleur.pleins)) return;
                if (c.delta == meilleur.delta && c.pleins == meilleur.pleins) {
                    if (alea_() % ++egaux == 0) meilleur = c;
                    return;
                }
            }
            meilleur = c;
            egaux = 1;
        };
        for (std::size_t a = 0; a < sacs_.size(); ++a) {
            if (exces(a, 0) == 0) continue;
            const std::vector<int>& pa = sacs_[a].pieces;
            const int na = static_cast<int>(pa.size());
            for (std::size_t b = 0; b < sacs_.size(); ++b) {
                if (b == a) continue;
                const std::vector<int>& pb = sacs_[b].pieces;
                const int nb = static_cast<int>(pb.size());
                const long avant = exces(a, 0) + exces(b, 0);
                // Every move between a and b is looked at: one or two
                // pieces of a, into b or for one or two pieces of b.
                travail_ += static_cast<long>(na) * (na + 1) / 2 * (static_cast<long>(nb) * (nb + 1) / 2 + 1);
                // One or two pieces of a (i2 = na: one alone) ...
                for (int i1 = 0; i1 < na; ++i1)
                    for (int i2 = i1 + 1; i2 <= na; ++i2) {
                        const int wa = w(pa[i1]) + (i2 < na ? w(pa[i2]) : 0);
                        const bool ta = interdit(pa[i1], b) || (i2 < na && interdit(pa[i2], b));
                        // ... into b, or for one or two pieces of b.
                        proposer({exces(a, -wa) + exces(b, wa) - avant, pleins(a, b, -wa), a, b, i1,
                                  i2 < na ? i2 : -1, -1, -1},
                                 ta);
                        for (int j1 = 0; j1 < nb; ++j1)
                            for (int j2 = j1 + 1; j2 <= nb; ++j2) {
                                const int wb = w(pb[j1]) + (j2 < nb ? w(pb[j2]) : 0);
                                if (wb >= wa) continue;
                                const bool tb = interdit(pb[j1], a) || (j2 < nb && interdit(pb[j2], a));
                                proposer({exces(a, wb - wa) + exces(b, wa - wb) - avant, pleins(a, b, wb - wa), a,
                                          b, i1, i2 < na ? i2 : -1, j1, j2 < nb ? j2 : -1},
                                         ta || tb);
                            }
                    }
            }
        }
        return meilleur;
    }

    void appliquer(const Coup& c)
    {
        auto sortir = [&](std::size_t s, int k1, int k2) {
            std::vector<int> r;
            std::vector<int> pos{k1};
            if (k2 >= 0) pos.push_back(k2);
            std::sort(pos.rbegin(), pos.rend());
            for (int k : pos) {
                if (k < 0) continue;
                const int i = sacs_[s].pieces[static_cast<std::size_t>(k)];
                r.push_back(i);
                sacs_[s].charge -= w(i);
                sacs_[s].pieces.erase(sacs_[s].pieces.begin() + k);
                tabou_[static_cast<std::size_t>(i) * sacs_.size() + s] =
                    pas_ + Tenure + static_cast<long>(alea_() % Tenure);
            }
            return r;
        };
        auto entrer = [&](std::size_t s, const std::vector<int>& r) {
            for (int i : r) {
                sacs_[s].pieces.push_back(i);
                sacs_[s].charge += w(i);
            }
        };
        const std::vector<int> deA = sortir(c.a, c.i1, c.i2);
        const std::vector<int> deB = c.j1 >= 0 ? sortir(c.b, c.j1, c.j2) : std::vector<int>{};
        entrer(c.b, deA);
        entrer(c.a, deB);
    }

    const Probleme& p_;
    std::vector<Sac>& sacs_;
    long& travail_;
    long limite_;
    std::mt19937& alea_;
    std::vector<long> tabou_;
    long pas_ = 0;
};

std::int64_t coutDe(const Probleme& p, const std::vector<Sac>& sacs)
{
    std::int64_t c = 0;
    for (const Sac& s : sacs)
        if (!p.types[s.type].chute && !(s.pieces.empty() && s.fixes.empty())) c += p.types[s.type].longueur;
    return c;
}

Etape etapeDe(const Probleme& p, const Etape& depart, const std::vector<Sac>& sacs)
{
    Etape e;
    e.reste.assign(depart.reste.size(), 0);
    e.dispo = depart.dispo;
    for (const Sac& s : sacs) {
        if (s.pieces.empty() && s.fixes.empty()) continue;
        Barre b{s.type, 0, s.fixes};
        b.pieces.insert(b.pieces.end(), s.pieces.begin(), s.pieces.end());
        for (int i : b.pieces) b.charge += p.poids[static_cast<std::size_t>(i)];
        if (p.types[s.type].chute && s.fixes.empty()) --e.dispo[s.type];
        e.barres.push_back(std::move(b));
    }
    return e;
}

}  // namespace

long chercherALaBorne(const Probleme& p, const Etape& depart, const Etape& plan, std::int64_t cible, long budget,
                      const std::function<bool(Etape)>& garder)
{
    // The plan's bars: those cut before it keep their pieces and offer
    // their room; every offcut in stock is a bar, empty or not.
    std::vector<Sac> sacs;
    std::vector<int> offcuts(static_cast<std::size_t>(p.nbTypes()), 0);
    long poidsTotal = 0;
    for (const Barre& b : plan.barres) {
        Sac s;
        s.type = b.type;
        s.cap = p.types[b.type].capacite;
        // Pieces that no new bar holds stay in the offcut given to them.
        for (int i : b.pieces) {
            if (p.poids[i] > p.capaciteNeuveMax) {
                s.fixes.push_back(i);
                s.cap -= p.poids[i];
            } else {
                s.pieces.push_back(i);
                s.charge += p.poids[i];
            }
        }
        if (p.types[b.type].chute && s.fixes.empty()) ++offcuts[b.type];
        poidsTotal += s.charge;
        sacs.push_back(std::move(s));
    }
    for (int t = 0; t < p.nbTypes(); ++t)
        for (int k = offcuts[t]; k < depart.dispo[t]; ++k) sacs.push_back({t, p.types[t].capacite, 0, {}, {}});

    if (static_cast<std::size_t>(p.nbPieces()) * sacs.size() > MaxTabous) return 0;
    std::mt19937 alea(static_cast<std::uint32_t>(poidsTotal));
    long travail = 0;
    std::int64_t cout = coutDe(p, sacs);
    while (cout > cible && travail < budget) {
        // The reductions of one bar each that keep the cost at the bound or
        // above, the smallest first, on the least loaded bar of its kind.
        struct Reduction {
            std::int64_t cout;
            std::size_t sac;
            int type;  // its new kind, -1 when left out
        };
        std::vector<Reduction> reductions;
        long capaciteTotale = 0;
        for (const Sac& s : sacs) capaciteTotale += s.cap;
        for (std::size_t b = 0; b < sacs.size(); ++b) {
            const Sac& s = sacs[b];
            if (p.types[s.type].chute || !s.fixes.empty() || s.pieces.empty()) continue;
            const std::int64_t sans = cout - p.types[s.type].longueur;
            for (int t = -1; t < p.nbTypes(); ++t) {
                if (t >= 0 && (p.types[t].chute || p.types[t].longueur >= p.types[s.type].longueur)) continue;
                const std::int64_t c = sans + (t >= 0 ? p.types[t].longueur : 0);
                const long cap = capaciteTotale - s.cap + (t >= 0 ? p.types[t].capacite : 0);
                if (c < cible || cap < poidsTotal) continue;
                auto meme = std::find_if(reductions.begin(), reductions.end(), [&](const Reduction& r) {
                    return r.type == t && sacs[r.sac].type == s.type;
                });
                if (meme == reductions.end()) reductions.push_back({c, b, t});
                else if (s.charge < sacs[meme->sac].charge) meme->sac = b;
            }
        }
        std::stable_sort(reductions.begin(), reductions.end(),
                         [](const Reduction& a, const Reduction& b) { return a.cout > b.cout; });
        if (reductions.size() > MaxReductions) reductions.resize(MaxReductions);
        bool reduit = false;
        for (std::size_t k = 0; k < reductions.size() && !reduit && travail < budget; ++k) {
            const Reduction& r = reductions[k];
            std::vector<Sac> essai = sacs;
            const std::vector<int> s = essai[r.sac].pieces;
            if (r.type < 0) {
                essai.erase(essai.begin() + static_cast<long>(r.sac));
            } else {
                essai[r.sac] = {r.type, p.types[r.type].capacite, 0, {}, {}};
            }
            const long part = (budget - travail) / static_cast<long>(reductions.size() - k);
            Recherche recherche(p, essai, travail, travail + part, alea);
            recherche.placer(s);
            if (!recherche.resoudre()) continue;
            sacs = std::move(essai);
            cout = coutDe(p, sacs);
            reduit = true;
            if (garder(etapeDe(p, depart, sacs))) return travail;
        }
        if (!reduit) return travail;
    }
    return travail;
}

}  // namespace cadraxis::coupe
