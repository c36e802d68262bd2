// The preparation with the plan's calculation linked in. A file of its own:
// the program, which computes the plan through a module loaded when a plan
// is first asked for, uses only the overload of preparation.cpp, so that
// neither this file nor the solver is linked into it.
#include "sheets/preparation.h"

#include "calc/calcul_plan_coupe.h"

namespace cadraxis {

namespace {

Resultat<PlanCoupe> planLie(const Etat& etat, const ParamBarres& barres) { return CalculPlanCoupe(etat, barres); }

}  // namespace

Statut preparerFeuille(Feuille feuille, Etat& etat, char separateurDecimal)
{
    return preparerFeuille(feuille, etat, separateurDecimal, planLie);
}

Statut preparerEtDessiner(const std::vector<Feuille>& feuilles, Etat& etat, SurfaceDessin& surface,
                          char separateurDecimal)
{
    bool premiere = true;
    for (Feuille f : feuilles) {
        if (Statut s = preparerFeuille(f, etat, separateurDecimal); !s) return s;
        if (!premiere) surface.nouvellePage();
        premiere = false;
        dessinerFeuille(f, etat, Sortie{surface, 0, 1, separateurDecimal});
    }
    return {};
}

}  // namespace cadraxis
