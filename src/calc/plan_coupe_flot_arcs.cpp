// The exact finish by arc flow: the graph of the positions, its linear
// relaxation, reduced-cost fixing, then the whole numbers; a whole flow is
// cut into bars path by path.
#include "plan_coupe_flot_arcs.h"

#include "plan_coupe_solveur_lineaire.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace cadraxis::coupe {

namespace {

// Beyond these the graph is too large to finish within the budget: the
// positions of the longest bar, in units of the lengths' common divisor,
// and the arcs of the graph before fixing.
constexpr int MaxPositions = 3000;
constexpr long MaxArcs = 40'000;
// Arcs left after fixing, at most, for the branch and cut.
constexpr std::size_t MaxArcsEntiers = 1500;
// Sums of stock lengths looked at (in units of their common divisor) for
// the dearest plan that still costs less than the one known.
constexpr std::int64_t MaxSommes = 1'000'000;

constexpr double Infini = std::numeric_limits<double>::infinity();
// Rounds of the column generation, at most, and the gain (mm) below which
// no pattern is worth adding.
constexpr int ToursRelaxation = 150;
constexpr double SeuilGain = 1e-4;

// The duals of the pattern programme: v_i ≥ 0 per length, σ_t ≤ 0 per
// offcut length, and the bound they prove.
struct Duales {
    std::vector<double> v, sigma;
    double borne = 0;
};


// An arc of the graph: a piece of length `piece` cut at position `de`, or
// (piece < 0) the end of a bar of kind `type` at position `de`.
struct Arc {
    int de = 0, vers = 0;
    int piece = -1, type = -1;
};

// The dearest sum of stock lengths below `achete` (0 for nothing bought),
// or -1 when the sums are too many to look at.
std::int64_t sommeJusteDessous(const Probleme& p, std::int64_t achete)
{
    std::int64_t g = 0;
    for (const TypeBarre& t : p.types)
        if (!t.chute) g = std::gcd(g, static_cast<std::int64_t>(t.longueur));
    if (g == 0) return 0;
    const std::int64_t n = (achete - 1) / g;
    if (n > MaxSommes) return -1;
    std::vector<char> atteint(static_cast<std::size_t>(n) + 1, 0);
    atteint[0] = 1;
    for (std::int64_t s = 1; s <= n; ++s)
        for (const TypeBarre& t : p.types)
            if (!t.chute && t.longueur / g <= s && atteint[static_cast<std::size_t>(s - t.longueur / g)]) {
                atteint[static_cast<std::size_t>(s)] = 1;
                break;
            }
    for (std::int64_t s = n; s > 0; --s)
        if (atteint[static_cast<std::size_t>(s)]) return s * g;
    return 0;
}

// The graph, its rows, and the programme over a subset of its arcs.
class Graphe {
public:
    Graphe(const Probleme& p, const Etape& depart) : p_(p), depart_(depart) {}

    // False when the graph would be too large.
    bool construire()
    {
        int g = 0;
        for (int i = 0; i < p_.nbPieces(); ++i)
            if (depart_.reste[i] > 0) g = std::gcd(g, p_.poids[i]);
        if (g == 0) return false;
        unite_ = g;
        for (int t = 0; t < p_.nbTypes(); ++t)
            if (utile(t)) positions_ = std::max(positions_, p_.types[t].capacite / g);
        if (positions_ <= 0 || positions_ > MaxPositions) return false;

        // Pieces taken longest first (the lengths come so), each length at
        // most its demand in a row, from every position reached so far.
        constexpr int Jamais = std::numeric_limits<int>::max();
        std::vector<int> suite(positions_ + 1, Jamais);
        suite[0] = 0;
        for (int i = 0; i < p_.nbPieces(); ++i) {
            const int d = depart_.reste[i];
            if (d <= 0) continue;
            const int w = p_.poids[i] / g;
            for (int a = 0; a <= positions_; ++a)
                if (suite[a] != Jamais) suite[a] = 0;
            for (int a = 0; a + w <= positions_; ++a) {
                if (suite[a] >= d) continue;
                arcs_.push_back({a, a + w, i, -1});
                suite[a + w] = std::min(suite[a + w], suite[a] + 1);
                if (static_cast<long>(arcs_.size()) > MaxArcs) return false;
            }
        }
        atteinte_.assign(positions_ + 1, 0);
        for (const Arc& a : arcs_) atteinte_[a.vers] = 1;
        for (int t = 0; t < p_.nbTypes(); ++t) {
            if (!utile(t)) continue;
            const int c = p_.types[t].capacite / g;
            for (int a = 1; a <= std::min(c, positions_); ++a)
                if (atteinte_[a]) arcs_.push_back({a, -1, -1, t});
        }

        // Rows: one per position reached (what comes in goes out), one per
        // length still to cut, one per offcut length in stock, and the cost.
        ligne_.assign(positions_ + 1, -1);
        int n = 0;
        for (int a = 1; a <= positions_; ++a)
            if (atteinte_[a]) ligne_[a] = n++;
        lignePiece_.assign(p_.nbPieces(), -1);
        for (int i = 0; i < p_.nbPieces(); ++i)
            if (depart_.reste[i] > 0) lignePiece_[i] = n++;
        ligneChute_.assign(p_.nbTypes(), -1);
        for (int t = 0; t < p_.nbTypes(); ++t)
            if (utile(t) && p_.types[t].chute) ligneChute_[t] = n++;
        ligneCout_ = n++;
        lignes_ = n;

        debut_.assign(positions_ + 2, 0);
        for (const Arc& a : arcs_) ++debut_[a.de + 1];
        std::partial_sum(debut_.begin(), debut_.end(), debut_.begin());
        parDepart_.resize(arcs_.size());
        std::vector<int> place(debut_.begin(), debut_.end() - 1);
        for (std::size_t k = 0; k < arcs_.size(); ++k) parDepart_[place[arcs_[k].de]++] = static_cast<int>(k);
        return true;
    }

    const std::vector<Arc>& arcs() const { return arcs_; }

    double cout(const Arc& a) const
    {
        return a.piece >= 0 || p_.types[a.type].chute ? 0.0 : p_.types[a.type].longueur;
    }

    // The programme over the arcs `garde` (their indexes), the cost at most
    // `plafond`.
    void programme(SolveurLineaire& s, const std::vector<int>& garde, double plafond) const
    {
        s.lignes(lignes_);
        for (int a = 1; a <= positions_; ++a)
            if (ligne_[a] >= 0) s.bornesLigne(ligne_[a], 0, 0);
        for (int i = 0; i < p_.nbPieces(); ++i)
            if (lignePiece_[i] >= 0) s.bornesLigne(lignePiece_[i], depart_.reste[i], Infini);
        for (int t = 0; t < p_.nbTypes(); ++t)
            if (ligneChute_[t] >= 0) s.bornesLigne(ligneChute_[t], -Infini, depart_.dispo[t]);
        s.bornesLigne(ligneCout_, -Infini, plafond);
        std::vector<int> lignes;
        std::vector<double> coefs;
        for (int k : garde) {
            lignes.clear();
            coefs.clear();
            coefficients(arcs_[k], lignes, coefs);
            s.ajouterColonne(lignes, coefs, cout(arcs_[k]));
        }
    }

    // The rows of arc `a` and its coefficients.
    void coefficients(const Arc& a, std::vector<int>& lignes, std::vector<double>& coefs) const
    {
        if (a.de > 0) {
            lignes.push_back(ligne_[a.de]);
            coefs.push_back(-1);
        }
        if (a.piece >= 0) {
            lignes.push_back(ligne_[a.vers]);
            coefs.push_back(1);
            lignes.push_back(lignePiece_[a.piece]);
            coefs.push_back(1);
        } else {
            if (ligneChute_[a.type] >= 0) {
                lignes.push_back(ligneChute_[a.type]);
                coefs.push_back(1);
            }
            if (cout(a) > 0) {
                lignes.push_back(ligneCout_);
                coefs.push_back(cout(a));
            }
        }
    }

    // The arcs of `garde` that a path from 0 to an end still passes.
    std::vector<int> elaguer(const std::vector<int>& garde) const
    {
        std::vector<char> avant(positions_ + 1, 0), apres(positions_ + 1, 0);
        avant[0] = 1;
        // Arcs of pieces go up the positions: forward in order of their
        // start, backward in the reverse order.
        std::vector<int> tries = garde;
        std::sort(tries.begin(), tries.end(), [&](int x, int y) { return arcs_[x].de < arcs_[y].de; });
        for (int k : tries)
            if (arcs_[k].piece >= 0 && avant[arcs_[k].de]) avant[arcs_[k].vers] = 1;
        for (int k : garde)
            if (arcs_[k].piece < 0) apres[arcs_[k].de] = 1;
        for (auto it = tries.rbegin(); it != tries.rend(); ++it)
            if (arcs_[*it].piece >= 0 && apres[arcs_[*it].vers]) apres[arcs_[*it].de] = 1;
        std::vector<int> r;
        for (int k : garde) {
            const Arc& a = arcs_[k];
            if (avant[a.de] && (a.piece < 0 || apres[a.vers])) r.push_back(k);
        }
        return r;
    }

    // The plan of the whole flow `x` over the arcs `garde`: one bar per
    // path from 0 to an end. False when the flow is not one.
    bool plan(const std::vector<int>& garde, const double* x, Etape& e) const
    {
        std::vector<std::vector<std::pair<int, long>>> sortants(positions_ + 1);
        for (std::size_t j = 0; j < garde.size(); ++j) {
            const long f = std::lround(x[j]);
            if (f > 0) sortants[arcs_[garde[j]].de].push_back({garde[j], f});
        }
        std::vector<std::size_t> premier(positions_ + 1, 0);
        auto suivant = [&](int a) -> const Arc* {
            auto& s = sortants[a];
            std::size_t& k = premier[a];
            while (k < s.size() && s[k].second == 0) ++k;
            if (k == s.size()) return nullptr;
            --s[k].second;
            return &arcs_[s[k].first];
        };
        e = depart_;
        while (true) {
            const Arc* arc = suivant(0);
            if (!arc) break;
            std::vector<int> a(p_.nbPieces(), 0);
            while (arc->piece >= 0) {
                ++a[arc->piece];
                arc = suivant(arc->vers);
                if (!arc) return false;
            }
            couper(p_, e, arc->type, a, 1);
        }
        return e.fini();
    }

    // The most Σ v a path from 0 reaches at each position (−infinity where
    // none does).
    std::vector<double> avant(const std::vector<double>& v) const
    {
        std::vector<double> f(positions_ + 1, -Infini);
        f[0] = 0;
        for (int a = 0; a <= positions_; ++a) {
            if (f[a] == -Infini) continue;
            for (int k = debut_[a]; k < debut_[a + 1]; ++k) {
                const Arc& arc = arcs_[parDepart_[k]];
                if (arc.piece >= 0) f[arc.vers] = std::max(f[arc.vers], f[a] + v[arc.piece]);
            }
        }
        return f;
    }

    // From each position to the end of a bar, the most Σ v less the bar's
    // reduced price (c_t − σ_t); `choix` the arc taken.
    std::vector<double> apres(const Duales& d, std::vector<int>* choix = nullptr) const
    {
        std::vector<double> h(positions_ + 1, -Infini);
        if (choix) choix->assign(positions_ + 1, -1);
        for (int a = positions_; a >= 0; --a) {
            for (int k = debut_[a]; k < debut_[a + 1]; ++k) {
                const Arc& arc = arcs_[parDepart_[k]];
                const double g = arc.piece >= 0 ? d.v[arc.piece] + h[arc.vers] : d.sigma[arc.type] - cout(arc);
                if (g > h[a]) {
                    h[a] = g;
                    if (choix) (*choix)[a] = parDepart_[k];
                }
            }
        }
        return h;
    }

    // The pattern of greatest Σ v − (c_t − σ_t) (its kind in `type`, its
    // pieces in `a`) and that gain.
    double meilleurMotif(const Duales& d, int& type, std::vector<int>& a) const
    {
        std::vector<int> choix;
        const std::vector<double> h = apres(d, &choix);
        a.assign(p_.nbPieces(), 0);
        int pos = 0;
        while (choix[pos] >= 0) {
            const Arc& arc = arcs_[choix[pos]];
            if (arc.piece < 0) {
                type = arc.type;
                break;
            }
            ++a[arc.piece];
            pos = arc.vers;
        }
        return h[0];
    }

private:
    bool utile(int t) const { return !p_.types[t].chute || depart_.dispo[t] > 0; }

    const Probleme& p_;
    const Etape& depart_;
    int unite_ = 0, positions_ = 0;
    std::vector<Arc> arcs_;
    std::vector<char> atteinte_;
    std::vector<int> ligne_, lignePiece_, ligneChute_;
    int ligneCout_ = 0, lignes_ = 0;
    std::vector<int> debut_, parDepart_;  // the arcs by their start
};

// The pattern programme (Gilmore and Gomory) solved by column generation,
// each round's best pattern the longest path of the graph under the duals.
// Whatever duals it ends with, the bound is valid: their value less, for
// each piece (no plan cuts more bars), what the best pattern still gains.
bool relaxer(const Probleme& p, const Etape& depart, const Etape& plan, const Graphe& graphe, Duales& d)
{
    std::unique_ptr<SolveurLineaire> s = nouveauSolveur();
    const int n = p.nbPieces();
    s->lignes(n + p.nbTypes());
    long pieces = 0;
    for (int i = 0; i < n; ++i) {
        s->bornesLigne(i, depart.reste[i], Infini);
        pieces += depart.reste[i];
    }
    for (int t = 0; t < p.nbTypes(); ++t) s->bornesLigne(n + t, -Infini, p.types[t].chute ? depart.dispo[t] : Infini);
    auto ajouter = [&](int t, const std::vector<int>& a) {
        std::vector<int> lignes;
        std::vector<double> coefs;
        for (int i = 0; i < n; ++i)
            if (a[i] > 0) {
                lignes.push_back(i);
                coefs.push_back(a[i]);
            }
        if (p.types[t].chute) {
            lignes.push_back(n + t);
            coefs.push_back(1);
        }
        s->ajouterColonne(lignes, coefs, p.types[t].chute ? 0.0 : p.types[t].longueur);
    };
    int neuve = -1;
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute && (neuve < 0 || p.types[t].capacite > p.types[neuve].capacite)) neuve = t;
    if (neuve < 0) return false;
    for (int i = 0; i < n; ++i) {
        if (depart.reste[i] == 0) continue;
        std::vector<int> a(n, 0);
        a[i] = std::min(depart.reste[i], p.types[neuve].capacite / p.poids[i]);
        if (a[i] > 0) ajouter(neuve, a);
    }
    for (const Barre& b : plan.barres) {
        std::vector<int> a(n, 0);
        for (int i : b.pieces) ++a[i];
        ajouter(b.type, a);
    }
    d.v.assign(n, 0);
    d.sigma.assign(p.nbTypes(), 0);
    double gain = 0;
    for (int tour = 0; tour < ToursRelaxation; ++tour) {
        if (!s->resoudre()) return false;
        const double* y = s->duales();
        for (int i = 0; i < n; ++i) d.v[i] = depart.reste[i] > 0 ? std::max(0.0, y[i]) : 0.0;
        for (int t = 0; t < p.nbTypes(); ++t) d.sigma[t] = p.types[t].chute ? std::min(0.0, y[n + t]) : 0.0;
        int type = -1;
        std::vector<int> a;
        gain = graphe.meilleurMotif(d, type, a);
        if (gain <= SeuilGain) break;
        ajouter(type, a);
    }
    d.borne = -static_cast<double>(pieces) * std::max(0.0, gain);
    for (int i = 0; i < n; ++i) d.borne += d.v[i] * depart.reste[i];
    for (int t = 0; t < p.nbTypes(); ++t)
        if (p.types[t].chute) d.borne += d.sigma[t] * depart.dispo[t];
    return true;
}

}  // namespace

std::int64_t finirParFlotArcs(const Probleme& p, const Etape& depart, const Etape& plan,
                              const std::function<void(Etape)>& garder, long noeuds)
{
    const std::int64_t achete = evaluer(p, plan).achete;
    // Offcuts already given to pieces only they hold leave room the graph
    // does not know.
    if (!depart.barres.empty() || depart.fini()) return 0;
    const std::int64_t plafond = sommeJusteDessous(p, achete);
    if (plafond < 0) return 0;
    Graphe graphe(p, depart);
    if (!graphe.construire()) return 0;

    // The relaxation, and the reduced cost of the best path through each
    // arc: a plan of cost at most `plafond` passes no arc whose reduced cost
    // exceeds the gap.
    Duales d;
    if (!relaxer(p, depart, plan, graphe, d)) return 0;
    const double tolerance = 1e-6 * std::max<double>(1.0, static_cast<double>(achete));
    if (d.borne > static_cast<double>(plafond) + tolerance) return achete;
    const double ecart = static_cast<double>(plafond) - d.borne + tolerance;
    std::vector<double> avant = graphe.avant(d.v);
    std::vector<double> apres = graphe.apres(d);
    std::vector<int> garde;
    for (std::size_t k = 0; k < graphe.arcs().size(); ++k) {
        const Arc& a = graphe.arcs()[k];
        const double reduit = a.piece >= 0 ? -(avant[a.de] + d.v[a.piece] + apres[a.vers])
                                           : graphe.cout(a) - d.sigma[a.type] - avant[a.de];
        if (reduit <= ecart) garde.push_back(static_cast<int>(k));
    }
    garde = graphe.elaguer(garde);
    if (garde.size() > MaxArcsEntiers) return 0;

    std::unique_ptr<SolveurLineaire> entiers = nouveauSolveur();
    graphe.programme(*entiers, garde, static_cast<double>(plafond));
    const SolveurLineaire::Entier r = entiers->resoudreEnEntiers(noeuds);
    if (r == SolveurLineaire::Entier::Impossible) return achete;
    if (r == SolveurLineaire::Entier::Abandon) return 0;
    Etape e;
    if (graphe.plan(garde, entiers->x(), e)) garder(std::move(e));
    // The optimum of the programme is the cost of the best plan: it may
    // leave out surplus pieces, never a whole bar.
    if (r == SolveurLineaire::Entier::Optimal) return std::llround(entiers->valeur());
    return 0;
}

}  // namespace cadraxis::coupe
