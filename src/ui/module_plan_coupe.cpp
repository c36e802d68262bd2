#include "ui/module_plan_coupe.h"

#include <QDir>
#include <QLibrary>

#include <memory>

namespace cadraxis {

namespace {

using EntreePlanCoupe = void (*)(const Etat*, const ParamBarres*, PlanCoupe*);

}  // namespace

CalculateurPlanCoupe calculateurParModule(const QString& dossier)
{
    // Shared by the copies of the calculator: the module is loaded once.
    auto module = std::make_shared<QLibrary>(QDir(dossier).filePath(QString::fromLatin1(NomModulePlanCoupe)));
    return [module](const Etat& etat, const ParamBarres& barres) -> Resultat<PlanCoupe> {
        if (!module->isLoaded() && !module->load()) return Erreur{MessagePlanIndisponible};
        const auto entree = reinterpret_cast<EntreePlanCoupe>(module->resolve(EntreeModulePlanCoupe));
        if (entree == nullptr) return Erreur{MessagePlanIndisponible};
        PlanCoupe plan;
        entree(&etat, &barres, &plan);
        return plan;
    };
}

}  // namespace cadraxis
