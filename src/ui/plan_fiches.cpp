// « Plan de coupe de plusieurs fiches »: several sheet files chosen at once,
// their pieces planned together with the stock bars of the user's folder,
// shown in a plan window of its own (PLANFICHES) that prints, exports and
// updates the stock of offcuts as one sheet's plan window does.
#include "etat/etat.h"
#include "sheets/preparation.h"
#include "ui/enregistrement.h"
#include "ui/fenetre_feuille.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"

#include <filesystem>
#include <vector>

namespace cadraxis {

namespace {

constexpr const char* TitrePlanFiches = "Plan de coupe de plusieurs fiches";

}  // namespace

std::unique_ptr<QWidget> creerFenetrePlanFiches(Navigation& navigation)
{
    const Etat& partage = navigation.etat();
    const std::vector<Dialogues::FichierChoisi> choisis = navigation.dialogues().ouvrirFichiers(
        "Fiches à planifier ensemble", FiltreFiches, repertoireFiches(partage.dossierUtilisateur).string());
    // Cancelled: nothing to tell.
    if (choisis.empty()) return nullptr;
    std::vector<std::filesystem::path> fichiers;
    for (const Dialogues::FichierChoisi& f : choisis) fichiers.emplace_back(f.chemin);
    Resultat<Etat> etat = preparerPlanFiches(partage.dossierUtilisateur, fichiers);
    if (!etat) {
        navigation.dialogues().message("Le plan de coupe n'a pas pu être fait :\n" + etat.erreur().message,
                                       TitrePlanFiches);
        return nullptr;
    }
    return std::make_unique<FenetreFeuille>(navigation, Fenetre::PlanFiches, std::move(*etat));
}

}  // namespace cadraxis
