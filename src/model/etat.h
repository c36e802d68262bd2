// The program's shared state: one plain value owned by the application and
// passed by reference to every procedure and window that needs it.
#pragma once

#include "model/fiche.h"
#include "model/resultats.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <filesystem>
#include <string>

namespace cadraxis {

struct Etat {
    std::filesystem::path repertoireApplication;  // holds Fiches and Config
    Fiche fiche;
    ParamFab paramFab;
    ParamPrix paramPrix;
    TableResultats resultats{};
    TotauxPrix totaux;
};

// Paths under the application directory; names are matched without regard to
// case, so "Demo01.fic" is found as "DEMO01.FIC" too.
std::filesystem::path repertoireFiches(const std::filesystem::path& app);
std::filesystem::path repertoireConfig(const std::filesystem::path& app);
std::filesystem::path cheminDemo(const std::filesystem::path& app);
std::filesystem::path cheminParamFab(const std::filesystem::path& app);
std::filesystem::path cheminParamPrix(const std::filesystem::path& app);
std::filesystem::path cheminParamBarres(const std::filesystem::path& app);

}  // namespace cadraxis
