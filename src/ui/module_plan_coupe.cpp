/*
 * Wraps the plan module as a CalculateurPlanCoupe: the returned lambda resolves the module's C
 * entry point and has it fill a default-built PlanCoupe from the given Etat and ParamBarres.
 */
#include "ui/module_plan_coupe.h"

#include "platform/qt_module.h"

#include <QLibrary>

#include <memory>

namespace cadraxis {

namespace {

using EntreePlanCoupe = void (*)(const Etat*, const ParamBarres*, PlanCoupe*);

}  // namespace

CalculateurPlanCoupe calculateurParModule(const QString& dossier)
{
    // Shared by the copies of the calculator: the module is loaded once.
    auto module = std::make_shared<QLibrary>();
    return [module, dossier](const Etat& etat, const ParamBarres& barres) -> Resultat<PlanCoupe> {
        // The entry is looked up at every call; a null one gives the French message instead of a
        // plan.
        const auto entree = reinterpret_cast<EntreePlanCoupe>(
            chargerModule(*module, dossier, NomModulePlanCoupe, EntreeModulePlanCoupe));
        if (entree == nullptr) return Erreur{MessagePlanIndisponible};
        PlanCoupe plan;
        entree(&etat, &barres, &plan);
        return plan;
    };
}

}  // namespace cadraxis
