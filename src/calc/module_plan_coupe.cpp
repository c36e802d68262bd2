// The cutting plan's module: CalculPlanCoupe and its solver built into a
// library of their own, which the program loads the first time it computes
// a plan (the solver and the libraries it calls then stay out of every
// start). Its one entry point; see ui/module_plan_coupe.h.
#include "calc/calcul_plan_coupe.h"

extern "C" __attribute__((visibility("default"))) void cadraxis_calcul_plan_coupe(const cadraxis::Etat* etat,
                                                                                  const cadraxis::ParamBarres* barres,
                                                                                  cadraxis::PlanCoupe* plan)
{
    *plan = cadraxis::CalculPlanCoupe(*etat, *barres);
}
