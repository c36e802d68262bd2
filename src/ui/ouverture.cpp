#include "ui/ouverture.h"

#include "model/fichier_fiche.h"

#include <filesystem>
#include <optional>

namespace cadraxis {

namespace {

enum class Commande { Ouvrir, Modifier };

// Reads the sheet; true on success. On failure the box is shown and the
// state left as the failure step says.
bool lire(Navigation& nav, Commande commande)
{
    Etat& etat = nav.etat();
    Fiche& fiche = etat.fiche;
    const std::string titre = commande == Commande::Ouvrir ? TitreOuvrirFiche : TitreOuvrirModification;

    std::filesystem::path chemin;
    std::string nom;
    bool lu = false;
    if (commande == Commande::Ouvrir && fiche.OuvrirDemo == 1) {
        fiche.FicheChargee = 0;
        chemin = cheminDemo(etat.repertoireApplication);
        nom = chemin.filename().string();
        lu = LitFiche(chemin, fiche).ok();
    } else {
        const auto choisi = nav.dialogues().ouvrirFichier(titre, FiltreFiches,
                                                          repertoireFiches(etat.repertoireApplication).string());
        if (choisi) {
            fiche.FicheChargee = 0;
            chemin = choisi->chemin;
            nom = choisi->titre;
            lu = LitFiche(chemin, fiche).ok();
        }
    }

    if (lu) {
        fiche.FicheChargee = 1;
        fiche.FichierEnCours = nom;
        fermerFenetresDeLaFiche(nav);
        return true;
    }

    nav.dialogues().message(MessageFicheInvalide, TitreFicheInvalide);
    // A cancelled dialog keeps a sheet read from a file; everything else
    // leaves no sheet.
    if (fiche.FicheChargee == 0) {
        fiche.NbLignes = 0;
        fermerFenetresDeLaFiche(nav);
    }
    return false;
}

}  // namespace

void ouvrirFiche(Navigation& nav)
{
    if (lire(nav, Commande::Ouvrir)) nav.afficher(Fenetre::Fabrication);
}

void ouvrirFicheDemo(Navigation& nav)
{
    nav.etat().fiche.OuvrirDemo = 1;
    ouvrirFiche(nav);
}

void ouvrirFichePourModification(Navigation& nav)
{
    if (lire(nav, Commande::Modifier)) nav.afficher(Fenetre::CreerFiche);
}

void fermerFenetresDeLaFiche(Navigation& nav)
{
    for (Fenetre f : {Fenetre::CreerFiche, Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix})
        nav.fermer(f);
}

}  // namespace cadraxis
