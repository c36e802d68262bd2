// One place that readies a sheet for drawing. The sheet windows, printing,
// the PDF and JSON exports, the fuzz target, the benchmarks and the tests all
// call it, so they all see the values the window would draw.
#pragma once

#include "etat/etat.h"
#include "model/plan_coupe.h"
#include "model/resultat.h"
#include "params/param_barres.h"
#include "sheets/feuilles.h"
#include "sheets/surface_dessin.h"

#include <functional>
#include <vector>

namespace cadraxis {

// How the cutting plan is computed from the state and the stock bars:
// CalculPlanCoupe itself (the overloads below that take none, defined in
// preparation_directe.cpp with the solver), or, in the program, the loader
// of the module that holds the plan's calculation and its solver, which then
// stay out of the program and of its start. A failure's message is the
// user's.
using CalculateurPlanCoupe = std::function<Resultat<PlanCoupe>(const Etat&, const ParamBarres&)>;

// When no plan can be computed: the module holding it is missing (or no
// calculator was given).
inline constexpr const char* MessagePlanIndisponible =
    "Plan de coupe impossible : le module de calcul du plan est introuvable à côté du programme.";
inline constexpr const char* TitrePlanIndisponible = "PLAN DE COUPE";

// Runs, in the order the sheet's window runs them, the calculations the
// sheet needs (CalculFabrication; then CalculDebit for the cutting and
// hardware sheets, CalculPrix for the cost sheet; CalculDebit, then the
// bars file (Config/Barres.cfg, MessageBarresInvalide when it does not read)
// and CalculPlanCoupe for the cutting plan), then the sheet's own
// preparation (the fabrication cell texts; the currency label of the cost
// sheet). The first failure ends it and is returned; the results then hold
// whatever the failed calculation left and must not be drawn. The plan is
// computed by `plan`.
Statut preparerFeuille(Feuille feuille, Etat& etat, char separateurDecimal, const CalculateurPlanCoupe& plan);

// The same with CalculPlanCoupe (the tools, the tests, the benchmarks).
Statut preparerFeuille(Feuille feuille, Etat& etat, char separateurDecimal);

// Readies and draws each of `feuilles` in turn on a printer's or a PDF's
// surface (paper scale, no font reduction), every page of each, a new page
// between two sheets, as printing the sheets one after the other would. The
// first failed preparation ends it and is returned. The plan is computed by
// CalculPlanCoupe.
Statut preparerEtDessiner(const std::vector<Feuille>& feuilles, Etat& etat, SurfaceDessin& surface,
                          char separateurDecimal);

}  // namespace cadraxis
