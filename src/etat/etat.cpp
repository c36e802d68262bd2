#include "etat/etat.h"

#include "model/enregistrements.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

namespace cadraxis {

std::filesystem::path repertoireFiches(const std::filesystem::path& app) { return trouverSansCasse(app, "Fiches"); }
std::filesystem::path repertoireConfig(const std::filesystem::path& app) { return trouverSansCasse(app, "Config"); }
std::filesystem::path cheminDemo(const std::filesystem::path& app)
{
    return trouverSansCasse(repertoireFiches(app), "Demo01.fic");
}
std::filesystem::path cheminParamFab(const std::filesystem::path& app)
{
    return trouverSansCasse(repertoireConfig(app), "ParamQVM.cfg");
}
std::filesystem::path cheminParamPrix(const std::filesystem::path& app)
{
    return trouverSansCasse(repertoireConfig(app), "PrixQVM.cfg");
}
std::filesystem::path cheminParamBarres(const std::filesystem::path& app)
{
    return trouverSansCasse(repertoireConfig(app), "Barres.cfg");
}

Statut lireParametres(Etat& etat)
{
    const Erreur invalides{TypeErreur::ParametresInvalides, MessageErreurCalcul};
    if (!LitParamFab(cheminParamFab(etat.dossierUtilisateur), etat.paramFab)) return invalides;
    if (!LitParamPrix(cheminParamPrix(etat.dossierUtilisateur), etat.paramPrix)) return invalides;
    return {};
}

}  // namespace cadraxis
