#include "ui/ouverture.h"

#include "model/fichier_fiche.h"

#include <filesystem>
#include <optional>

namespace cadraxis {

namespace {

enum class Commande { Ouvrir, Modifier };

// Reads the sheet; true on success. The file is read into a copy and the
// sheet in memory replaced only when the whole file has been read: a
// cancelled dialog or a bad file shows the box and leaves the sheet, typed
// or read, and the windows showing it, exactly as they were.
bool lire(Navigation& nav, Commande commande)
{
    Etat& etat = nav.etat();
    Fiche& fiche = etat.fiche;
    const std::string titre = commande == Commande::Ouvrir ? TitreOuvrirFiche : TitreOuvrirModification;

    std::filesystem::path chemin;
    std::string nom;
    if (commande == Commande::Ouvrir && fiche.OuvrirDemo == 1) {
        chemin = cheminDemo(etat.repertoireApplication);
        nom = chemin.filename().string();
    } else {
        const auto choisi = nav.dialogues().ouvrirFichier(titre, FiltreFiches,
                                                          repertoireFiches(etat.repertoireApplication).string());
        if (choisi) {
            chemin = choisi->chemin;
            nom = choisi->titre;
        }
    }

    if (!chemin.empty()) {
        Fiche lue = fiche;
        if (LitFiche(chemin, lue)) {
            lue.FicheChargee = 1;
            lue.FichierEnCours = nom;
            fiche = std::move(lue);
            fermerFenetresDeLaFiche(nav);
            return true;
        }
    }

    nav.dialogues().message(MessageFicheInvalide, TitreFicheInvalide);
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
