// The cutting plan of a free list of pieces: the list planned as one
// category of its own (code "LISTE", titled with the list's name) by the
// same engine as the sheet's categories, each piece then given its label.
#pragma once

#include "model/liste_pieces.h"
#include "model/plan_coupe.h"

namespace cadraxis {

// The plan of `liste` (which VerifieListe accepts): categories[0] holds the
// list, the nine others are empty with no code. Pieces of one length are
// interchangeable for the saw, so each bar's pieces take the labels of
// their length in the order the list gives them; the pieces no bar holds
// take the labels left.
PlanCoupe PlanifierListe(const ListePieces& liste);

// Gives the pieces of `cat` (bars first, in order, then those no bar holds)
// the labels of `pieces`, length by length in the list's order.
void attribuerReperes(PlanCategorie& cat, const std::vector<PieceListe>& pieces);

}  // namespace cadraxis
