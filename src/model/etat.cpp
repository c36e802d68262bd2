/*
 * Locates the program's files under the application directory: the Fiches or Config directory is
 * looked up without regard to case, then each file inside the directory found, so both levels of
 * the path may differ in case from the names written here.
 */
#include "model/etat.h"

#include "model/enregistrements.h"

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

}  // namespace cadraxis
