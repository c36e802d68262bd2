#include "ui/enregistrement.h"

#include "calc/calcul_fabrication.h"
#include "model/fichier_fiche.h"
#include "saisie/recuperation.h"

#include <filesystem>

namespace cadraxis {

Statut lireFicheSaisie(Navigation& nav, Fiche& fiche)
{
    return nav.document().versFiche(fiche, nav.separateurDecimal());
}

bool lireFicheSaisieOuSignaler(Navigation& nav, Fiche& fiche, const std::string& consequence)
{
    const Statut st = lireFicheSaisie(nav, fiche);
    if (st) return true;
    nav.dialogues().message(st.erreur().message + "\n\n" + consequence, TitreDonneeNonValide);
    nav.montrerCaseIllisible();
    return false;
}

bool lireFicheSaisieOuSignaler(Navigation& nav, const std::string& consequence)
{
    return lireFicheSaisieOuSignaler(nav, nav.etat().fiche, consequence);
}

bool enregistrerFiche(Navigation& nav, Destination destination)
{
    Etat& e = nav.etat();
    Dialogues& dialogues = nav.dialogues();
    DocumentFiche& document = nav.document();

    // The sheet as typed reaches the sheet in memory before the dialog: a
    // cancelled save still leaves it there.
    if (!lireFicheSaisieOuSignaler(nav, "La fiche n'a pas été enregistrée.")) return false;
    // An empty furring box was read as 0, and shows it.
    document.montrerFourruresLues();

    std::string chemin;
    std::string nom;
    const std::string& sien = document.cheminFichier();
    if (destination == Destination::FichierConnu && !sien.empty()) {
        chemin = sien;
        nom = document.fichierEnCours();
    } else {
        // The sheet's own file in its folder; a sheet never saved (or the
        // demonstration, whose folder is not the user's) in Fiches/.
        const std::filesystem::path propre(sien);
        const std::string repertoire =
            sien.empty() ? repertoireFiches(e.dossierUtilisateur).string() : propre.parent_path().string();
        const std::string nomInitial = sien.empty() ? document.fichierEnCours() : propre.filename().string();
        const auto choix =
            dialogues.enregistrerFichier(TitreEnregistrerFiche, FiltreFiches, repertoire, nomInitial, !sien.empty());
        if (!choix) return false;
        chemin = choix->chemin;
        nom = choix->titre.empty() ? std::filesystem::path(choix->chemin).filename().string() : choix->titre;
    }
    if (const Statut st = EcritFiche(chemin, e.fiche); !st) {
        dialogues.message("La fiche n'a pas été enregistrée.\n\n" + st.erreur().message,
                          "ERREUR ENREGISTREMENT FICHE !");
        return false;
    }
    // The sheet is now the file's: its name shows on the home window and
    // the entry window, and the next "Oui" saves to it again.
    document.marquerEnregistree(nom, chemin);
    e.fichierEnCours = nom;
    // Nothing left to recover.
    supprimerRecuperation(cheminRecuperation(e.dossierUtilisateur));
    Statut calcul = lireParametres(e);
    if (calcul) calcul = CalculFabrication(e);
    if (!calcul) dialogues.message(calcul.erreur().message, titreErreurCalcul(calcul.erreur().type));
    nav.Menuaccueil();
    return true;
}

bool demanderAvantAbandon(Navigation& nav, const std::string& question, const std::string& titre,
                          const std::function<bool()>& enregistrer)
{
    switch (nav.dialogues().question(question, titre)) {
    case Dialogues::Reponse::Non:
        return true;
    case Dialogues::Reponse::Annuler:
        return false;
    case Dialogues::Reponse::Oui:
        break;
    }
    return enregistrer();
}

bool confirmerAbandonFiche(Navigation& nav)
{
    if (!nav.document().modifiee()) return true;
    const bool suite = demanderAvantAbandon(nav, QuestionFicheModifiee, TitreQuestionFiche,
                                            [&nav] { return enregistrerFiche(nav, Destination::FichierConnu); });
    // Saved, or dropped at the user's word ("Non"): nothing to recover.
    if (suite && !nav.etat().dossierUtilisateur.empty())
        supprimerRecuperation(cheminRecuperation(nav.etat().dossierUtilisateur));
    return suite;
}

}  // namespace cadraxis
