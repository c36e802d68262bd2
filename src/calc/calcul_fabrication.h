// The fabrication calculation: from the sheet and the parameters, one row of
// results per line (dimensions, pieces and cutting lengths, glazing,
// hardware), and the sheet totals NbOuvertures and NbVantaux.
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// From the sheet and the parameters in the state (read beforehand by
// lireParametres: the calculation reads no file), fills rows 1..NbLignes of
// etat.resultats and the totals. Does nothing at all when NbLignes is 0. On
// failure nothing is rolled back: rows completed keep their new values,
// later rows their previous ones. The error's message is its first line
// (MessageErreurCalcul for an overflow, MessageFicheNonCalculable for a line
// that cannot be computed), then the line and the value at fault. A line
// with a quantity, a size or the section of one of its pieces below 1, or
// whose dimensions give one of its pieces a length of 0 or less, stops the
// run (TypeErreur::DimensionsImpossibles); a fixed frame's leaf lengths, 0
// as it has no leaf, are not at fault.
Statut CalculFabrication(Etat& etat);

}  // namespace cadraxis
