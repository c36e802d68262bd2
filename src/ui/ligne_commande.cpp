/*
 * Reads the program's arguments into a LigneCommande and supplies the version and help texts. The
 * arguments are read left to right. "--help"/"-h" or "--version"/"-v" returns at once. The first
 * error returns at once with its French message. A lone "--" ends option parsing, after which
 * every argument counts as a sheet path.
 */
#include "ui/ligne_commande.h"

#include "etat/dossier_utilisateur.h"
#include "model/version.h"

namespace cadraxis {

LigneCommande lireLigneCommande(const std::vector<std::string>& arguments)
{
    LigneCommande l;
    // Sets the error state and returns a copy of l, so every error path can be written as `return
    // erreur(...)`.
    auto erreur = [&l](std::string texte) {
        l.action = LigneCommande::Action::Erreur;
        l.erreur = std::move(texte);
        return l;
    };
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (options && (a == "--help" || a == "-h")) {
            l.action = LigneCommande::Action::Aide;
            return l;
        }
        if (options && (a == "--version" || a == "-v")) {
            l.action = LigneCommande::Action::Version;
            return l;
        }
        // Example: for `-- -h`, "-h" is not taken as help but as a sheet path, since options are
        // now off.
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--dossier" || a.rfind("--dossier=", 0) == 0)) {
            std::string valeur;
            if (a == "--dossier") {
                if (i + 1 == arguments.size()) return erreur("L'option --dossier attend un dossier.");
                // The next argument is taken as the value even if it looks like an option:
                // `--dossier --help` names a folder "--help".
                valeur = arguments[++i];
            } else {
                // Skips the 10 characters of "--dossier=", so "--dossier=/tmp/x" gives "/tmp/x".
                valeur = a.substr(10);
            }
            if (valeur.empty()) return erreur("L'option --dossier attend un dossier.");
            l.dossier = valeur;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return erreur("Option inconnue : " + a);
        } else {
            if (l.fichier) return erreur("Une seule fiche peut être ouverte à la fois.");
            std::error_code ec;
            // Uses the error_code overload, so a path that cannot be made absolute produces a
            // message instead of an exception.
            l.fichier = std::filesystem::absolute(a, ec);
            if (ec) return erreur("Chemin de fiche non valide : " + a);
        }
    }
    return l;
}

// Ends with a line end, like the help text.
std::string texteVersion() { return "CADRAXIS " + numeroVersion() + "\n"; }

std::string texteAide()
{
    return std::string(
               "Usage : cadraxis [--dossier DOSSIER] [FICHE.FIC]\n"
               "Calcule et imprime les fiches de fabrication, de débit, de quincaillerie et de prix\n"
               "des fenêtres isolantes et portes-fenêtres, le plan de coupe des barres du stock,\n"
               "et le plan de coupe d'une liste de pièces quelconque.\n"
               "\n"
               "  FICHE.FIC          ouvre cette fiche au démarrage, comme « Ouvrir une fiche »\n"
               "  --dossier DOSSIER  garde les fiches et les paramètres dans DOSSIER (copie portable)\n"
               "  --help             affiche cette aide et quitte\n"
               "  --version          affiche la version et quitte\n"
               "\n"
               "Les fiches et les paramètres sont dans ~/.local/share/cadraxis (ou $XDG_DATA_HOME/cadraxis),\n"
               "sauf si l'option --dossier ou la variable ") +
           VariableDossier +
           " en nomme un autre.\n"
           "Si CADRAXIS est déjà ouvert sur le même dossier, la fiche lui est confiée et ce\n"
           "lancement se termine aussitôt.\n";
}

}  // namespace cadraxis
