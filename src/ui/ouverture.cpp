#include "ui/ouverture.h"

#include "model/fichier_fiche.h"
#include "ui/enregistrement.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace cadraxis {

namespace {

enum class Commande { Ouvrir, Modifier };

// Reads the sheet; true on success. The file is read into a copy and the
// sheet in memory replaced only when the whole file has been read: a
// cancelled dialog (silently) or a bad file (with the box) leaves the sheet,
// typed or read, and the windows showing it, exactly as they were.
bool lire(Navigation& nav, Commande commande, const std::filesystem::path& donne = {})
{
    Etat& etat = nav.etat();
    Fiche& fiche = etat.fiche;
    const std::string titre = commande == Commande::Ouvrir ? TitreOuvrirFiche : TitreOuvrirModification;

    std::filesystem::path chemin;
    std::string nom;
    const bool demo = donne.empty() && commande == Commande::Ouvrir && etat.ouvrirDemo;
    if (!donne.empty()) {
        chemin = donne;
        nom = donne.filename().string();
    } else if (demo) {
        chemin = cheminDemo(etat.dossierDefauts);
        nom = chemin.filename().string();
    } else {
        const auto choisi = nav.dialogues().ouvrirFichier(titre, FiltreFiches,
                                                          repertoireFiches(etat.dossierUtilisateur).string());
        // Cancelled: the user changed their mind, nothing to report.
        if (!choisi) return false;
        chemin = choisi->chemin;
        nom = choisi->titre;
    }

    // A file that is not there or does not open is told as such, by name.
    if (const auto cause = fichierIllisible(chemin)) {
        nav.dialogues().message(*cause, TitreFicheInvalide);
        return false;
    }
    Fiche lue = fiche;
    if (LitFiche(chemin, lue)) {
        fermerFenetresDeLaFiche(nav);
        fiche = std::move(lue);
        etat.ficheChargee = true;
        etat.fichierEnCours = nom;
        // Not computed yet: the summary names the file with no count until
        // its calculation gives them.
        etat.fabrication.NbOuvertures = 0;
        etat.fabrication.NbVantaux = 0;
        // The shipped demonstration sheet is not the user's file: saving
        // it asks where.
        nav.document().charger(fiche, nom, demo ? std::string() : chemin.string());
        nav.Menuaccueil();
        return true;
    }

    nav.dialogues().message(MessageFicheInvalide, TitreFicheInvalide);
    return false;
}

}  // namespace

std::optional<std::string> fichierIllisible(const std::filesystem::path& chemin)
{
    const std::string nom = "Le fichier « " + chemin.string() + " »";
    std::error_code ec;
    const auto statut = std::filesystem::status(chemin, ec);
    if (!std::filesystem::exists(statut)) return nom + " est introuvable.";
    if (std::filesystem::is_directory(statut)) return nom + " ne peut pas être lu : c'est un dossier.";
    if (std::FILE* f = std::fopen(chemin.c_str(), "rb")) {
        std::fclose(f);
        return std::nullopt;
    }
    const int erreur = errno;
    std::string cause;
    switch (erreur) {
    case EACCES:
    case EPERM: cause = "accès refusé"; break;
    case EIO: cause = "erreur de lecture du disque"; break;
    case EMFILE:
    case ENFILE: cause = "trop de fichiers ouverts"; break;
    default: cause = "erreur du système n° " + std::to_string(erreur); break;
    }
    return nom + " ne peut pas être lu : " + cause + ".";
}

// Every open first has the sheet's unsaved changes saved or dropped at the
// user's word; "Annuler" stops it before anything changes. After "Non" the
// changes are lost only when another sheet has actually been read.
void ouvrirFiche(Navigation& nav)
{
    if (!confirmerAbandonFiche(nav)) return;
    if (lire(nav, Commande::Ouvrir)) nav.afficher(Fenetre::Fabrication);
}

void ouvrirFicheDemo(Navigation& nav)
{
    if (!confirmerAbandonFiche(nav)) return;
    nav.etat().ouvrirDemo = true;
    if (lire(nav, Commande::Ouvrir)) nav.afficher(Fenetre::Fabrication);
}

void ouvrirFicheDonnee(Navigation& nav, const std::filesystem::path& chemin)
{
    if (!confirmerAbandonFiche(nav)) return;
    if (lire(nav, Commande::Ouvrir, chemin)) nav.afficher(Fenetre::Fabrication);
}

void ouvrirFichePourModification(Navigation& nav)
{
    if (!confirmerAbandonFiche(nav)) return;
    if (lire(nav, Commande::Modifier)) nav.afficher(Fenetre::CreerFiche);
}

void fermerFenetresDeLaFiche(Navigation& nav)
{
    for (Fenetre f : {Fenetre::CreerFiche, Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix,
                      Fenetre::PlanCoupe})
        nav.fermer(f);
}

}  // namespace cadraxis
