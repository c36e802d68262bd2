// The linear programme of the cutting plan solved by COIN-OR CLP: the
// primal simplex after new columns, the dual simplex after changed row
// bounds, each from the last basis.
#include "plan_coupe_solveur_lineaire.h"

#include "ClpSimplex.hpp"
#include "CoinFinite.hpp"

#include <cmath>
#include <utility>

namespace cadraxis::coupe {

namespace {

double versClp(double v)
{
    if (std::isinf(v)) return v > 0 ? COIN_DBL_MAX : -COIN_DBL_MAX;
    return v;
}

class SolveurClp final : public SolveurLineaire {
public:
    SolveurClp()
    {
        modele_.setLogLevel(0);
        // Small whole coefficients: scaling costs more than it helps.
        modele_.scaling(0);
    }

    void lignes(int n) override
    {
        modele_.resize(n, 0);
        for (int i = 0; i < n; ++i) {
            modele_.setRowLower(i, 0);
            modele_.setRowUpper(i, COIN_DBL_MAX);
        }
        resolu_ = false;
    }

    void bornesLigne(int ligne, double bas, double haut) override
    {
        bas = versClp(bas);
        haut = versClp(haut);
        if (modele_.getRowLower()[ligne] == bas && modele_.getRowUpper()[ligne] == haut) return;
        modele_.setRowLower(ligne, bas);
        modele_.setRowUpper(ligne, haut);
        bornesChangees_ = true;
    }

    double basLigne(int ligne) const override
    {
        const double b = modele_.getRowLower()[ligne];
        return b <= -COIN_DBL_MAX ? -HUGE_VAL : b;
    }

    void ajouterColonne(const std::vector<int>& lignes, const std::vector<double>& coefs, double cout) override
    {
        modele_.addColumn(static_cast<int>(lignes.size()), lignes.data(), coefs.data(), 0.0, COIN_DBL_MAX, cout);
        aResoudre_ = true;
    }

    bool resoudre() override
    {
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
        return true;
    }

    double valeur() const override { return modele_.objectiveValue(); }
    const double* x() const override { return modele_.primalColumnSolution(); }
    const double* duales() const override { return modele_.dualRowSolution(); }

private:
    ClpSimplex modele_;
    bool resolu_ = false, aResoudre_ = true, bornesChangees_ = false;
};

}  // namespace

std::unique_ptr<SolveurLineaire> solveurClp() { return std::make_unique<SolveurClp>(); }

namespace {
thread_local std::function<std::unique_ptr<SolveurLineaire>()> substitution;
}  // namespace

std::unique_ptr<SolveurLineaire> nouveauSolveur() { return substitution ? substitution() : solveurClp(); }

SolveurDeSubstitution::SolveurDeSubstitution(std::function<std::unique_ptr<SolveurLineaire>()> fabrique)
    : precedente_(std::exchange(substitution, std::move(fabrique)))
{
}

SolveurDeSubstitution::~SolveurDeSubstitution() { substitution = std::move(precedente_); }

}  // namespace cadraxis::coupe
