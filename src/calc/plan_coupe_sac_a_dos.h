// The pricing of column generation: the bounded knapsack problem, max Σ v·a
// subject to Σ w·a ≤ capacity and 0 ≤ a ≤ demand, by depth-first branch and
// bound bounded by the fractional relaxation (Horowitz and Sahni, 1974;
// Martello and Toth, 1990), and, when the search stops short, exactly by
// dynamic programming over the capacity with counts split in powers of two.
#pragma once

#include <algorithm>
#include <vector>

namespace cadraxis::coupe {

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
    // The fractional relaxation for one capacity: no pattern is worth more.
    double majorant(int capacite) const { return majorant(0, capacite); }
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
                                        const std::vector<int>& borne, const std::vector<int>& capacites);

}  // namespace cadraxis::coupe
