/*
 * Asks where to save in the Fiches folder, builds the sheet's tables as CSV text and writes it
 * atomically; a table or file that fails is reported by a message.
 */
#include "ui/export_csv_fenetre.h"

#include "model/enregistrements.h"
#include "sheets/tableaux_csv.h"

#include <string>

namespace cadraxis {

void exporterCsvFenetre(Feuille feuille, const Etat& etat, Dialogues& dialogues, char separateurDecimal)
{
    const auto choix =
        dialogues.enregistrerFichier(TitreExportCsv, FiltreCsv, repertoireFiches(etat.dossierUtilisateur).string());
    if (!choix) return;

    // A comma as decimal separator selects the French format, any other character the English one.
    const FormatCsv format = separateurDecimal == ',' ? FormatCsv::francais() : FormatCsv::anglais();
    const Resultat<std::string> texte = tableauxCsv(feuille, etat, format);
    if (!texte) {
        dialogues.message(texte.erreur().message, TitreErreurExportCsv);
        return;
    }
    if (Statut s = ecrireFichierAtomique(choix->chemin, *texte); !s)
        dialogues.message("Le fichier CSV n'a pas été écrit.\n\n" + s.erreur().message, TitreErreurExportCsv);
}

}  // namespace cadraxis
