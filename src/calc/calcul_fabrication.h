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
// later rows their previous ones; the error carries MessageErreurCalcul.
Statut CalculFabrication(Etat& etat);

}  // namespace cadraxis
