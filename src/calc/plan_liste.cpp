/*
 * Wraps a free list into one block request coded CodeListe and plans it through PlanifierDemande,
 * carrying the list's saw kerf, trimming and minimum offcut into the plan.
 */
#include "calc/plan_liste.h"

#include "calc/calcul_plan_coupe.h"

namespace cadraxis {

PlanCoupe PlanifierListe(const ListePieces& liste)
{
    DemandeBloc b;
    b.code = CodeListe;
    b.titre = liste.nom;
    b.pieces = liste.pieces;
    b.longueursStock = liste.barres;
    // The list's offcuts become the block's stock offcuts, each with its count.
    for (const ChuteListe& c : liste.chutes) b.chutes.push_back({c.longueur, c.nombre});

    PlanCoupe plan;
    plan.TraitScie = liste.traitScie;
    plan.Affranchissement = liste.affranchissement;
    plan.ChuteMini = liste.chuteMini;
    plan.categories.push_back(PlanifierDemande(b, liste.traitScie, liste.affranchissement, liste.chuteMini));
    return plan;
}

}  // namespace cadraxis
