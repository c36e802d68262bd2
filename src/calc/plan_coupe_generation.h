// Column generation (Gilmore and Gomory, 1961 and 1963) over cutting
// patterns: the restricted master programme solved by the linear solver,
// new patterns priced by the knapsack search, and the Lagrangian bound that
// lets the generation stop before its end (Farley, 1990; Vanderbeck, 1999),
// computed at every round; patterns are priced first at duals smoothed
// toward those of the best bound so far (Wentges, 1997), which shortens the
// tail of the generation.
#pragma once

#include "plan_coupe_probleme.h"
#include "plan_coupe_solveur_lineaire.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace cadraxis::coupe {

// A cutting pattern on one kind of bar: how many pieces of each length.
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
    ProgrammeLineaire(const Probleme& p, bool compterBarres);

    const std::vector<Colonne>& colonnes() const { return colonnes_; }
    const double* x() const { return solveur_->x(); }
    double valeur() const { return solveur_->valeur(); }
    // A lower bound of the programme's optimum over every pattern, valid
    // after a resolution asked with a bound (-infinity otherwise).
    double borne() const { return borne_; }
    // The work done so far: rounds of generation, and the dynamic
    // programme's cells counted in units of about a round. A count, not a
    // time, so that a budget stops every machine at the same point.
    long travail() const { return travail_; }

    // What a bar of kind `type` costs in the objective.
    double cout(int type) const;
    // Adds the pattern `a` on bars of kind `type` (once).
    void ajouter(int type, const std::vector<int>& a);
    // At least `n` bars in all (0 for no such row).
    void fixerMinBarres(double n);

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
                  const std::function<bool(double, double)>& assez, int tours = 400);

private:
    const Probleme& p_;
    bool compter_;
    std::unique_ptr<SolveurLineaire> solveur_;
    std::vector<Colonne> colonnes_;
    std::set<std::pair<int, std::vector<int>>> connues_;
    double borne_;
    long travail_ = 0;
};

// Starting patterns: one per piece length on the longest stock length,
// which alone makes the programme feasible, and those of a known plan.
void ajouterColonnesDeDepart(const Probleme& p, ProgrammeLineaire& pl, const Etape& plan);

}  // namespace cadraxis::coupe
