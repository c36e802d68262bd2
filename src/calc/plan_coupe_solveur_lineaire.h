// The linear programme as the cutting plan needs it, behind a small
// interface: rows with bounds, columns added one at a time, reoptimisation
// from the last basis, the primal and dual solutions, and the same programme
// solved in whole numbers. COIN-OR CLP (and CBC, its branch-and-cut, for the
// whole numbers) is its one implementation (plan_coupe_solveur_clp.cpp), the
// only file that sees the solvers' headers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace cadraxis::coupe {

class SolveurLineaire {
public:
    virtual ~SolveurLineaire() = default;

    // `n` rows, each 0 ≤ row < +infinity, and no column; minimisation.
    virtual void lignes(int n) = 0;
    // Bounds of a row (±infinity for none). A change is noted, and the next
    // resolution starts from the last basis with the dual simplex.
    virtual void bornesLigne(int ligne, double bas, double haut) = 0;
    virtual double basLigne(int ligne) const = 0;
    // A column x ≥ 0 of cost `cout` with the coefficients `coefs` in the
    // rows `lignes`. The next resolution goes on with the primal simplex.
    virtual void ajouterColonne(const std::vector<int>& lignes, const std::vector<double>& coefs, double cout) = 0;
    // Optimises again after the changes since the last resolution (from
    // scratch the first time, or when reoptimising fails). False when no
    // optimum is found.
    virtual bool resoudre() = 0;

    virtual double valeur() const = 0;
    virtual const double* x() const = 0;       // one value per column
    virtual const double* duales() const = 0;  // one value per row

    // The programme as it stands with every column a whole number, by
    // branch and cut within `noeuds` nodes of its tree (a count, so that
    // every machine stops at the same point). Optimal and Realisable come
    // with the solution in x() and its value in valeur(); Impossible is a
    // proof that no whole solution exists; Abandon when the budget ran out
    // first or the solver failed (nothing is known).
    enum class Entier { Optimal, Realisable, Impossible, Abandon };
    virtual Entier resoudreEnEntiers(long noeuds) = 0;
};

// The implementation by COIN-OR CLP's simplex.
std::unique_ptr<SolveurLineaire> solveurClp();

// The solver the programmes are built with: CLP, unless a
// SolveurDeSubstitution is in place in this thread.
std::unique_ptr<SolveurLineaire> nouveauSolveur();

// For its lifetime, the programmes of this thread get their solver from
// `fabrique` (a test's double: a solver that fails, to check what the plan
// falls back on).
class SolveurDeSubstitution {
public:
    explicit SolveurDeSubstitution(std::function<std::unique_ptr<SolveurLineaire>()> fabrique);
    ~SolveurDeSubstitution();
    SolveurDeSubstitution(const SolveurDeSubstitution&) = delete;
    SolveurDeSubstitution& operator=(const SolveurDeSubstitution&) = delete;

private:
    std::function<std::unique_ptr<SolveurLineaire>()> precedente_;
};

}  // namespace cadraxis::coupe
