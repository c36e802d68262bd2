/*
 * Offers back, at a start, a sheet that an earlier run left unsaved. proposerRecuperation looks
 * for the recovery file in the user's folder and reads it. If it can be read, the user is asked
 * whether to get it back; if not, it is renamed aside and the user is told why. recupererFiche
 * resets the sheet, copies the recovered header fields into the state, passes the file to the
 * entry window, then calls Menuaccueil.
 */
#include "ui/recuperation_fiche.h"

#include "model/nombres.h"
#include "ui/creer_fiche.h"

#include <QWidget>

#include <filesystem>
#include <system_error>

namespace cadraxis {

namespace {

// A name beside the damaged file that no file holds yet.
std::filesystem::path nomDeCote(const std::filesystem::path& chemin)
{
    std::error_code ec;
    // The first try has no number, so a second one is numbered from 2: "x.illisible", then
    // "x.illisible-2", "x.illisible-3".
    for (int i = 1;; ++i) {
        std::filesystem::path p = chemin;
        p += ".illisible" + (i == 1 ? std::string() : "-" + formaterEntier(i));
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

}  // namespace

std::string questionRecuperation(const Recuperation& r)
{
    const std::size_t n = r.rangees.size();
    // Only n above 1 takes the plural, so 0 and 1 both give " ligne".
    return "Une fiche non enregistrée du " + formaterHorodatage(r.moment) + " (" +
           formaterEntier(static_cast<std::int64_t>(n)) + (n > 1 ? " lignes" : " ligne") +
           ") a été retrouvée. La récupérer ?";
}

void proposerRecuperation(Navigation& nav)
{
    const std::filesystem::path& dossier = nav.etat().dossierUtilisateur;
    // An empty path means there is no user's folder to look in.
    if (dossier.empty()) return;
    const std::filesystem::path chemin = cheminRecuperation(dossier);
    std::error_code ec;
    if (!std::filesystem::exists(chemin, ec)) return;

    const Resultat<Recuperation> lue = LitRecuperation(chemin);
    if (!lue) {
        // Kept for whoever can make sense of it, out of the next run's way.
        const std::filesystem::path cote = nomDeCote(chemin);
        // A failed rename sets ec, which picks the "left as is" text below; the earlier exists
        // call's ec is overwritten here.
        std::filesystem::rename(chemin, cote, ec);
        std::string texte = "Une fiche non enregistrée a été retrouvée, mais elle ne peut pas être récupérée.\n" +
                            lue.erreur().message;
        texte += ec ? "\nLe fichier « " + chemin.string() + " » a été laissé tel quel."
                    : "\nLe fichier a été mis de côté sous le nom « " + cote.string() + " ».";
        nav.dialogues().message(texte, TitreRecuperation);
        return;
    }
    if (nav.dialogues().questionOuiNon(questionRecuperation(*lue), TitreRecuperation))
        recupererFiche(nav, *lue);
    else
        supprimerRecuperation(chemin);
}

void recupererFiche(Navigation& nav, const Recuperation& r)
{
    // Nouveau comes first, so sheet fields the recovery does not carry get fresh values and not
    // the old sheet's.
    nav.Nouveau();
    Fiche& f = nav.etat().fiche;
    nav.etat().fichierEnCours = r.fichierEnCours;
    f.Clients = r.clients;
    f.Essence = r.essence;
    f.DateFab = r.date;
    // The rows go in only if afficher returns a CreerFiche; otherwise only the header fields above
    // are restored.
    if (auto* saisie = qobject_cast<CreerFiche*>(nav.afficher(Fenetre::CreerFiche))) saisie->recuperer(r);
    nav.Menuaccueil();
}

}  // namespace cadraxis
