// The program's command line:
//   cadraxis [--dossier DOSSIER] [FICHE.FIC]
//   cadraxis --help | --version
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

struct LigneCommande {
    enum class Action { Lancer, Aide, Version, Erreur };
    Action action = Action::Lancer;
    std::optional<std::filesystem::path> dossier;  // --dossier
    std::optional<std::filesystem::path> fichier;  // the sheet to open, made absolute
    std::string erreur;                            // Action::Erreur: what is wrong, in French
};

// The arguments after the program's name.
LigneCommande lireLigneCommande(const std::vector<std::string>& arguments);

// "CADRAXIS 6.5.0" and the help text, each ending with a line end.
std::string texteVersion();
std::string texteAide();

}  // namespace cadraxis
