// The cutting plan of a free list of pieces: the list planned as one block
// of its own (code "LISTE", titled with the list's name, no section) by the
// same engine as a sheet's blocks, each piece given its label.
#pragma once

#include "model/liste_pieces.h"
#include "model/plan_coupe.h"

namespace cadraxis {

// The plan of `liste` (which VerifieListe accepts): one block. Pieces of one
// length are interchangeable for the saw, so each bar's pieces take the
// labels of their length in the order the list gives them; the pieces no
// bar holds take the labels left.
PlanCoupe PlanifierListe(const ListePieces& liste);

}  // namespace cadraxis
