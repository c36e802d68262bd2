// Where the system keeps a user's data, as the toolkit finds it (it follows
// XDG_DATA_HOME), and the folder of the running executable. Neither needs an
// application object.
#pragma once

#include <filesystem>

namespace cadraxis {

std::filesystem::path emplacementDonneesUtilisateur();
std::filesystem::path repertoireExecutable();

}  // namespace cadraxis
