/*
 * Resolves the user's files under a folder without regard to case, and resets or reloads the parts
 * of the shared state that a new sheet or a calculation needs. Each path helper finds its folder
 * first, then the file inside it, both through trouverSansCasse. Both readers turn a reader's
 * failure into a calculation error naming the file. They differ in whether a failed read can leave
 * partial values behind.
 */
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

void Nouveau(Etat& etat)
{
    Nouveau(etat.fiche);
    etat.fichierEnCours.clear();
    etat.ficheChargee = false;
    etat.ouvrirDemo = false;
    // Of the fabrication results, only the opening and leaf counts are set to 0 here.
    etat.fabrication.NbOuvertures = 0;
    etat.fabrication.NbVantaux = 0;
}

namespace {
Erreur parametresInvalides(const std::filesystem::path& fichier, const Statut& lu)
{
    return erreurCalcul(TypeErreur::ParametresInvalides, MessageErreurCalcul,
                        fichier.filename().string() + " : " + lu.erreur().message);
}
}  // namespace

Statut lireParamFab(Etat& etat)
{
    const std::filesystem::path fab = cheminParamFab(etat.dossierUtilisateur);
    // Reading into a copy means a failed read leaves etat.paramFab untouched; the copy is moved in
    // only on success.
    ParamFab lus = etat.paramFab;
    if (Statut lu = LitParamFab(fab, lus); !lu) return parametresInvalides(fab, lu);
    etat.paramFab = std::move(lus);
    return {};
}

Statut lireParametres(Etat& etat)
{
    const auto invalide = parametresInvalides;
    const std::filesystem::path fab = cheminParamFab(etat.dossierUtilisateur);
    // Here the reader writes straight into the state, so items read before a failure keep their
    // new values.
    if (Statut lu = LitParamFab(fab, etat.paramFab); !lu) return invalide(fab, lu);
    const std::filesystem::path prix = cheminParamPrix(etat.dossierUtilisateur);
    if (Statut lu = LitParamPrix(prix, etat.paramPrix); !lu) return invalide(prix, lu);
    return {};
}

}  // namespace cadraxis
