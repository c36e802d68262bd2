#include "ui/export_csv_fenetre.h"

#include "model/enregistrements.h"
#include "sheets/tableaux_csv.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace cadraxis {

namespace {

constexpr const char* FiltreCsv = "Fichier CSV (*.csv)|*.csv| Tous (*.*)|*.*|";
constexpr const char* TitreErreurExport = "ERREUR EXPORT CSV !";

}  // namespace

std::string avecExtensionCsv(const std::string& chemin)
{
    std::string fin = chemin.size() >= 4 ? chemin.substr(chemin.size() - 4) : std::string();
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return std::tolower(c); });
    return fin == ".csv" ? chemin : chemin + ".csv";
}

void exporterCsvFenetre(Feuille feuille, const Etat& etat, Dialogues& dialogues, char separateurDecimal)
{
    const auto choix =
        dialogues.enregistrerFichier(TitreExportCsv, FiltreCsv, repertoireFiches(etat.repertoireApplication).string());
    if (!choix) return;

    const std::filesystem::path chemin = avecExtensionCsv(choix->chemin);
    std::error_code ec;
    if (std::filesystem::exists(chemin, ec) &&
        !dialogues.question("Le fichier « " + chemin.filename().string() + " » existe déjà.\nVoulez-vous le remplacer ?",
                            TitreExportCsv))
        return;

    const FormatCsv format = separateurDecimal == ',' ? FormatCsv::francais() : FormatCsv::anglais();
    const Resultat<std::string> texte = tableauxCsv(feuille, etat, format);
    if (!texte) {
        dialogues.message(texte.erreur().message, TitreErreurExport);
        return;
    }
    if (Statut s = ecrireFichierAtomique(chemin, *texte); !s) dialogues.message(s.erreur().message, TitreErreurExport);
}

}  // namespace cadraxis
