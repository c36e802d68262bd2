// One place that readies a sheet for drawing. The sheet windows, printing,
// the PDF and JSON exports, the fuzz target, the benchmarks and the tests all
// call it, so they all see the values the window would draw.
#pragma once

#include "etat/etat.h"
#include "model/liste_pieces.h"
#include "model/resultat.h"
#include "sheets/feuilles.h"
#include "sheets/surface_dessin.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace cadraxis {

// Runs, in the order the sheet's window runs them, the calculations the
// sheet needs (CalculFabrication; then CalculDebit for the cutting and
// hardware sheets, CalculPrix for the cost sheet; CalculDebit, then the
// bars file (Config/Barres.cfg, MessageBarresInvalide when it does not read)
// and CalculPlanCoupe for the cutting plan), then the sheet's own
// preparation (the currency label of the cost sheet). The first failure ends
// it and is returned; the results then hold whatever the failed calculation
// left and must not be drawn. Each sheet writes its numbers as it is drawn,
// with its output's decimal separator.
Statut preparerFeuille(Feuille feuille, Etat& etat);

// The stock bars of the user's folder (Config/Barres.cfg), or the error
// that names that file (MessageBarresInvalide, TypeErreur::BarresInvalides).
Resultat<ParamBarres> lireBarres(const Etat& etat);

// The state from which a free list's plan is drawn and exported as the
// plan sheet: the list checked (VerifieListe) and planned (PlanifierListe)
// into Etat::planCoupe, and a blank sheet whose reference is the list's
// name, and the list's own information block (Etat::liste: its name, its
// pieces and bars, and `date`, the day of the plan). The workshop's name
// and telephone come from Etat::paramFab, the caller's to fill. The check's
// error when it fails.
Resultat<Etat> preparerPlanListe(const ListePieces& liste, std::string date = {});

// The state from which the plan of several sheets planned together is drawn
// and exported: each sheet file read and calculated with the parameter files
// of `dossierUtilisateur`, their pieces planned together by species,
// category and section with its stock bars (each piece labelled with its
// sheet's file name and its line, « H8.FIC L3 »), and a blank sheet for the
// information block (its reference « 3 fiches », the species when they
// share one, the openings and leaves of all the sheets). The first failure is returned: a sheet that does not read
// names its file, a calculation that fails says its message after the
// sheet's name, a bars file that does not read MessageBarresInvalide.
Resultat<Etat> preparerPlanFiches(const std::filesystem::path& dossierUtilisateur,
                                  const std::vector<std::filesystem::path>& fichiers);

// What an export of the sheets holds: the one sheet asked, or all four
// followed by the cutting plan. Without a readable bars file an export of
// every sheet leaves the plan out and `planOmis` says why, for the caller to
// tell the user once the other sheets are computed; the plan asked alone
// fails at its preparation instead.
struct FeuillesExportees {
    std::vector<Feuille> feuilles;
    std::optional<Erreur> planOmis;
};
FeuillesExportees feuillesExportees(const Etat& etat, std::optional<Feuille> seule);

// Readies and draws each of `feuilles` in turn on a printer's or a PDF's
// surface (paper scale, no font reduction), every page of each, a new page
// between two sheets, as printing the sheets one after the other would. The
// first failed preparation ends it and is returned.
Statut preparerEtDessiner(const std::vector<Feuille>& feuilles, Etat& etat, SurfaceDessin& surface,
                          char separateurDecimal);

}  // namespace cadraxis
