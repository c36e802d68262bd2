#include "sheets/preparation.h"

#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "calc/calcul_plan_coupe.h"
#include "calc/calcul_prix.h"

#include <string>

namespace cadraxis {

Statut preparerFeuille(Feuille feuille, Etat& etat, char separateurDecimal)
{
    // The parameter files are read afresh for every sheet that has lines; an
    // empty sheet computes nothing and needs none.
    if (etat.fiche.NbLignes != 0)
        if (Statut s = lireParametres(etat); !s) return s;
    if (Statut s = CalculFabrication(etat); !s) return s;
    switch (feuille) {
    case Feuille::Fabrication:
        preparerFicheFabrication(etat, separateurDecimal);
        return {};
    case Feuille::Debit:
    case Feuille::Quincaillerie:
        return CalculDebit(etat);
    case Feuille::Prix:
        if (Statut s = CalculPrix(etat); !s) return s;
        etat.paramPrix.Monnaie = std::string(MonnaieParDefaut);
        return {};
    case Feuille::PlanCoupe: {
        // The plan is made from the grouped cutting list with the stock
        // bars read afresh; a calculation that fails is told first.
        if (Statut s = CalculDebit(etat); !s) return s;
        ParamBarres barres;
        if (!LitParamBarres(cheminParamBarres(etat.dossierUtilisateur), barres))
            return Erreur{TypeErreur::BarresInvalides, MessageBarresInvalide};
        etat.paramBarres = std::move(barres);
        etat.planCoupe = CalculPlanCoupe(etat, etat.paramBarres);
        return {};
    }
    }
    return {};
}

Statut preparerEtDessiner(const std::vector<Feuille>& feuilles, Etat& etat, SurfaceDessin& surface,
                          char separateurDecimal)
{
    bool premiere = true;
    for (Feuille f : feuilles) {
        if (Statut s = preparerFeuille(f, etat, separateurDecimal); !s) return s;
        if (!premiere) surface.nouvellePage();
        premiere = false;
        dessinerFeuille(f, etat, Sortie{surface, 0, 1, separateurDecimal});
    }
    return {};
}

}  // namespace cadraxis
