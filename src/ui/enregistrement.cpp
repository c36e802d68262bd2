#include "ui/enregistrement.h"

#include "calc/calcul_fabrication.h"
#include "model/fichier_fiche.h"
#include "saisie/recuperation.h"
#include "ui/creer_fiche.h"
#include "ui/ouverture.h"

#include <QWidget>

#include <filesystem>

namespace cadraxis {

bool enregistrerFiche(Navigation& nav, Destination destination)
{
    Etat& e = nav.etat();
    Dialogues& dialogues = nav.dialogues();

    std::string chemin;
    std::string nom;
    if (destination == Destination::FichierConnu && !e.fiche.CheminFichier.empty()) {
        chemin = e.fiche.CheminFichier;
        nom = e.fiche.FichierEnCours;
    } else {
        const auto choix = dialogues.enregistrerFichier(TitreEnregistrerFiche, FiltreFiches,
                                                        repertoireFiches(e.dossierUtilisateur).string());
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
    e.fiche.FichierEnCours = nom;
    e.fiche.CheminFichier = chemin;
    e.fiche.Modifiee = false;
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
    if (!nav.etat().fiche.Modifiee) return true;
    const bool suite = demanderAvantAbandon(nav, QuestionFicheModifiee, TitreQuestionFiche, [&nav] {
        if (auto* saisie = qobject_cast<CreerFiche*>(nav.fenetre(Fenetre::CreerFiche)))
            return saisie->enregistrer(Destination::FichierConnu);
        return enregistrerFiche(nav, Destination::FichierConnu);
    });
    // Saved, or dropped at the user's word ("Non"): nothing to recover.
    if (suite && !nav.etat().dossierUtilisateur.empty())
        supprimerRecuperation(cheminRecuperation(nav.etat().dossierUtilisateur));
    return suite;
}

}  // namespace cadraxis
