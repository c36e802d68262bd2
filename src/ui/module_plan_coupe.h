// The program computes the cutting plan through a module beside it,
// libcadraxis-plan.so (CalculPlanCoupe with the solver and the libraries it
// calls, as shared libraries), loaded the first time a plan is asked for:
// they are not loaded at every start, when most runs compute no plan.
#pragma once

#include "sheets/preparation.h"

#include <QString>

namespace cadraxis {

// The module's name for chargerModule (platform/qt_module.h), and its entry
// point: void cadraxis_calcul_plan_coupe(const Etat*, const ParamBarres*,
// PlanCoupe*).
inline constexpr const char* NomModulePlanCoupe = "cadraxis-plan";
inline constexpr const char* EntreeModulePlanCoupe = "cadraxis_calcul_plan_coupe";

// The calculator that loads the module from `dossier` (the program's
// directory, never the current one) at its first call and keeps it loaded;
// without the module, every call gives MessagePlanIndisponible.
CalculateurPlanCoupe calculateurParModule(const QString& dossier);

}  // namespace cadraxis
