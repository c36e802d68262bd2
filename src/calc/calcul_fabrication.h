// The fabrication calculation: from the sheet and the parameters, one row of
// results per line (dimensions, pieces and cutting lengths, glazing,
// hardware), and the sheet totals NbOuvertures and NbVantaux.
#pragma once

#include "etat/etat.h"
#include "model/resultat.h"

namespace cadraxis {

// From the sheet and the parameters (read beforehand by lireParametres:
// the calculation reads no file), rows 1..NbLignes and the totals; an empty
// sheet (NbLignes 0) gives empty results. The error's message is its first
// line (MessageErreurCalcul for an overflow, MessageFicheNonCalculable for
// a line that cannot be computed), then the line and the value at fault. A
// line with a quantity, a size or the section of one of its pieces below
// 1, or whose dimensions give one of its pieces a length of 0 or less,
// stops the run (TypeErreur::DimensionsImpossibles); a fixed frame's leaf
// lengths, 0 as it has no leaf, are not at fault.
Resultat<ResultatsFabrication> CalculFabrication(const Fiche& fiche, const ParamFab& paramFab,
                                                 const ParamPrix& paramPrix);

// The same on the state's sheet and parameters: the results replace
// etat.fabrication on success; a failure leaves the state as it was. Does
// nothing at all when NbLignes is 0.
Statut CalculFabrication(Etat& etat);

}  // namespace cadraxis
