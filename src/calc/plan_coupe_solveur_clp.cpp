// The linear programme of the cutting plan solved by COIN-OR CLP: the
// primal simplex after new columns, the dual simplex after changed row
// bounds, each from the last basis. In whole numbers, COIN-OR CBC's branch
// and cut on a copy of the programme, with CLP for its relaxations.
#include "plan_coupe_solveur_lineaire.h"

#include "CbcHeuristic.hpp"
#include "CbcModel.hpp"
#include "ClpSimplex.hpp"
#include "CoinFinite.hpp"
#include "OsiClpSolverInterface.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cadraxis::coupe {

namespace {

// Simplex iterations allowed per node of the branch and cut's tree.
constexpr long IterationsParNoeud = 40;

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
        entier_.clear();
        modele_.resize(n, 0);
        for (int i = 0; i < n; ++i) {
            modele_.setRowLower(i, 0);
            modele_.setRowUpper(i, COIN_DBL_MAX);
        }
        resolu_ = false;
    }

    void bornesLigne(int ligne, double bas, double haut) override
    {
        entier_.clear();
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
        entier_.clear();
        modele_.addColumn(static_cast<int>(lignes.size()), lignes.data(), coefs.data(), 0.0, COIN_DBL_MAX, cout);
        aResoudre_ = true;
    }

    bool resoudre() override
    {
        entier_.clear();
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

    double valeur() const override { return entier_.empty() ? modele_.objectiveValue() : valeurEntiere_; }
    const double* x() const override { return entier_.empty() ? modele_.primalColumnSolution() : entier_.data(); }
    const double* duales() const override { return modele_.dualRowSolution(); }

    Entier resoudreEnEntiers(long noeuds) override
    {
        entier_.clear();
        OsiClpSolverInterface osi;
        osi.loadProblem(*modele_.matrix(), modele_.getColLower(), modele_.getColUpper(), modele_.getObjCoefficients(),
                        modele_.getRowLower(), modele_.getRowUpper());
        for (int j = 0; j < modele_.getNumCols(); ++j) osi.setInteger(j);
        osi.messageHandler()->setLogLevel(0);
        osi.getModelPtr()->scaling(0);
        CbcModel cbc(osi);
        cbc.setLogLevel(0);
        cbc.messageHandler()->setLogLevel(0);
        cbc.solver()->messageHandler()->setLogLevel(0);
        // Both limits count work: the nodes of the tree and the simplex
        // iterations of all their relaxations.
        cbc.setMaximumNodes(static_cast<int>(std::min<long>(noeuds, 1'000'000)));
        cbc.setMaximumNumberIterations(static_cast<int>(std::min<long>(noeuds * IterationsParNoeud, 1'000'000'000)));
        // Strong branching costs more relaxations than it saves here.
        cbc.setNumberStrong(0);
        CbcRounding arrondi(cbc);
        cbc.addHeuristic(&arrondi);
        cbc.branchAndBound();
        const double* meilleure = cbc.bestSolution();
        if (cbc.isProvenInfeasible() || (cbc.isProvenOptimal() && !meilleure)) return Entier::Impossible;
        if (!meilleure) return Entier::Abandon;
        entier_.assign(meilleure, meilleure + modele_.getNumCols());
        valeurEntiere_ = cbc.getObjValue();
        return cbc.isProvenOptimal() ? Entier::Optimal : Entier::Realisable;
    }

private:
    ClpSimplex modele_;
    std::vector<double> entier_;  // the whole solution, after resoudreEnEntiers
    double valeurEntiere_ = 0;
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
