// The linear programme as the cutting plan needs it, behind a small
// interface: rows with bounds, columns added one at a time, reoptimisation
// from the last basis, and the primal and dual solutions. COIN-OR CLP is its
// one implementation (plan_coupe_solveur_clp.cpp), the only file that sees
// the solver's headers.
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
