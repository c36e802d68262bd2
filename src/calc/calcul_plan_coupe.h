// The cutting plan: from the pieces of one sheet, of several sheets planned
// together or of a free list, which stock bars to cut each piece from so
// that the workshop buys the least length of new bars. The pieces are
// gathered into blocks (category or list, section, species): pieces of
// different blocks never share a bar, and an offcut in stock serves only its
// own block. Offcuts kept in stock are used first and cost nothing. For
// each block the plan comes from a linear programme over cutting patterns
// (column generation), rounded and completed by minimum bin slack or
// first-fit decreasing, then improved a few bars at a time by exact search;
// the linear programme also gives a lower bound, and a plan that meets it is
// optimal.
#pragma once

#include "calc/donnees_plan_coupe.h"
#include "etat/etat.h"
#include "model/liste_pieces.h"
#include "model/plan_coupe.h"
#include "params/param_barres.h"
#include "params/param_fab.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// The engine: the plan of one block's pieces (bars, pieces left out,
// length bought, bound). Code, title, section, species, labels and
// messages are the caller's to give.
PlanCategorie PlanifierBloc(const DonneesCategorie& d, int traitScie, int affranchissement, int chuteMini);

// First-fit decreasing alone on the same input: the plan the optimiser is
// measured against (never worse than it).
PlanCategorie PremierAjustementDecroissant(const DonneesCategorie& d, int traitScie, int affranchissement,
                                           int chuteMini);

// One block to plan: what it is, its pieces with their labels (in the order
// their labels are given: pieces of one length take them in this order),
// and its stock.
struct DemandeBloc {
    std::string code;  // a category's code, or CodeListe
    std::string titre;
    std::optional<SectionBarres> section;  // none for a free list
    std::string essence;
    std::vector<PieceListe> pieces;
    std::vector<int> longueursStock;
    std::vector<LotPieces> chutes;
};

// The block planned: the engine's plan with the block's names, each piece
// given its label, and one message per length no bar holds.
PlanCategorie PlanifierDemande(const DemandeBloc& b, int traitScie, int affranchissement, int chuteMini);

// A sheet whose pieces are planned: its state once CalculFabrication has run
// (the per-line results are read, line by line), and the name its pieces'
// labels carry (« H8.FIC »; empty when one sheet is planned alone: « L3 »).
struct FicheAPlanifier {
    const Etat* etat = nullptr;
    std::string nom;
};

// The blocks of the sheets' pieces, without stock: per species (in the
// order the sheets first give it), per category of the cutting sheet, per
// section (narrowest first). A piece takes the width of its own part of its
// line (the frame rails: the first `Qu` of a line are heads at LgTDH, the
// others bottoms at LgTDB; sills, pilettes and furrings the parameters'
// width) and the finished thickness of the parameters. A category with no
// piece keeps one empty block of its default section, so that every
// category of the cutting sheet has a place in the plan. Panels are not cut
// from bars and have no block.
std::vector<DemandeBloc> blocsDesFiches(const std::vector<FicheAPlanifier>& fiches);

// The plan of `blocs` with the stock of `barres`: each block gets the
// lengths of its section (or of its category) and the offcuts of its
// category and section (an offcut of section 0 x 0 is of the category's
// default section in `paramFab`) and of its species or of none; an offcut
// taken by one block is no longer there for the next. The blocks share the
// searches' budget of one plan, so that a plan of many blocks takes no
// longer than one large list. Reads no file.
PlanCoupe CalculPlanCoupe(std::vector<DemandeBloc> blocs, const ParamBarres& barres, const ParamFab& paramFab);

// The plan of the sheet in `etat` (which CalculFabrication has just filled).
PlanCoupe CalculPlanCoupe(const Etat& etat, const ParamBarres& barres);

// The plan of several sheets together; PlanCoupe::fiches names them.
PlanCoupe CalculPlanCoupe(const std::vector<FicheAPlanifier>& fiches, const ParamBarres& barres);

// Whether the offcut entry `ch` of the stock may hold pieces of category
// `categorie`, section `section` and species `essence`.
bool chuteServie(const ChuteStock& ch, int categorie, SectionBarres section, const std::string& essence,
                 const ParamFab& paramFab);

}  // namespace cadraxis
