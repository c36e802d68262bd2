// The tables computed first, with the plan's calculation linked in (the
// export tool): a file of its own, so that the program, which computes the
// plan through its module, does not link the solver with tableaux_csv.cpp.
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

namespace cadraxis {

Resultat<std::string> calculerTableauxCsv(Feuille feuille, Etat& etat, FormatCsv format)
{
    if (Statut s = preparerFeuille(feuille, etat, format.decimal); !s) return s.erreur();
    return tableauxCsv(feuille, etat, format);
}

}  // namespace cadraxis
