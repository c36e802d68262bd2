#include "etat/dossier_utilisateur.h"

#include "etat/etat.h"
#include "model/enregistrements.h"

#include <cstdlib>
#include <system_error>

namespace cadraxis {

namespace fs = std::filesystem;

namespace {

// A staging folder inside the user's folder, renamed into place once full:
// a start that stops half-way through the copy of the older layout leaves
// no half-copied `Config/` or `Fiches/` behind.
constexpr const char* DossierTransit = ".copie-en-cours";

Erreur erreurDossier(const fs::path& chemin, const std::error_code& ec)
{
    return Erreur{TypeErreur::Ecriture,
                  "Le dossier « " + chemin.string() + " » ne peut pas être préparé : " + ec.message() + "."};
}

// True when the folder holds nothing but, possibly, the staging folder of an
// interrupted start.
bool vide(const fs::path& dossier)
{
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().filename() != DossierTransit) return false;
    return true;
}

bool estRepertoire(const fs::path& chemin)
{
    std::error_code ec;
    return fs::is_directory(chemin, ec);
}

// Copies the regular files of `source` into `cible` (created), and the
// folders below it, the same way.
Statut copierArbre(const fs::path& source, const fs::path& cible)
{
    std::error_code ec;
    fs::create_directories(cible, ec);
    if (ec) return erreurDossier(cible, ec);
    for (fs::directory_iterator it(source, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path vers = cible / it->path().filename();
        if (it->is_directory(ec)) {
            if (Statut s = copierArbre(it->path(), vers); !s) return s;
        } else if (it->is_regular_file(ec)) {
            auto octets = lireFichier(it->path());
            if (!octets)
                return Erreur{TypeErreur::Lecture, "Le fichier « " + it->path().string() + " » ne peut pas être lu."};
            if (Statut s = ecrireFichierAtomique(vers, *octets); !s) return s;
        }
    }
    if (ec) return erreurDossier(source, ec);
    return {};
}

// The older layout's folders, copied through the staging folder and then
// renamed into place.
Statut copierAncienneDisposition(const fs::path& dossier, const fs::path& ancienne, bool& copiee)
{
    const fs::path transit = dossier / DossierTransit;
    std::error_code ec;
    fs::remove_all(transit, ec);
    for (const fs::path& source : {repertoireConfig(ancienne), repertoireFiches(ancienne)}) {
        if (!estRepertoire(source)) continue;
        if (Statut s = copierArbre(source, transit / source.filename()); !s) return s;
    }
    if (!estRepertoire(transit)) return {};
    for (fs::directory_iterator it(transit, ec), fin; !ec && it != fin; it.increment(ec)) {
        // The folder was empty: nothing stands at the names renamed to.
        fs::rename(it->path(), dossier / it->path().filename(), ec);
        if (ec) return erreurDossier(dossier, ec);
    }
    fs::remove_all(transit, ec);
    copiee = true;
    return {};
}

}  // namespace

fs::path choisirDossierUtilisateur(const std::optional<fs::path>& option, const std::string& variable,
                                   const fs::path& defaut)
{
    if (option && !option->empty()) return *option;
    if (!variable.empty()) return variable;
    return defaut;
}

DossiersProgramme dossiersDuProgramme(const std::optional<fs::path>& option, const fs::path& donnees,
                                      const fs::path& repertoireExecutable)
{
    const char* variable = std::getenv(VariableDossier);
    DossiersProgramme d;
    std::error_code ec;
    d.utilisateur = fs::absolute(choisirDossierUtilisateur(option, variable ? variable : "", donnees / "cadraxis"), ec);
    d.defauts = dossierDefautsPour(repertoireExecutable);
    d.ancienneDisposition = repertoireExecutable;
    return d;
}

fs::path dossierDefautsPour(const fs::path& repertoireExecutable)
{
    return (repertoireExecutable / ".." / "share" / "cadraxis").lexically_normal();
}

const std::vector<std::string>& fichiersParametresLivres()
{
    static const std::vector<std::string> noms{"ParamQVM.cfg", "PrixQVM.cfg", "Barres.cfg"};
    return noms;
}

Resultat<PreparationDossier> preparerDossierUtilisateur(const fs::path& dossier, const fs::path& defauts,
                                                        const fs::path& ancienneDisposition)
{
    PreparationDossier faite;
    std::error_code ec;
    fs::create_directories(dossier, ec);
    if (ec) return erreurDossier(dossier, ec);

    if (vide(dossier) && !ancienneDisposition.empty() &&
        !fs::equivalent(ancienneDisposition, dossier, ec)) {
        if (Statut s = copierAncienneDisposition(dossier, ancienneDisposition, faite.ancienneDispositionCopiee); !s)
            return s.erreur();
    }

    for (const fs::path& sous : {repertoireConfig(dossier), repertoireFiches(dossier)}) {
        fs::create_directories(sous, ec);
        if (ec) return erreurDossier(sous, ec);
    }

    const fs::path config = repertoireConfig(dossier);
    for (const std::string& nom : fichiersParametresLivres()) {
        if (fs::exists(trouverSansCasse(config, nom), ec)) continue;
        const fs::path source = trouverSansCasse(repertoireConfig(defauts), nom);
        auto octets = lireFichier(source);
        // A default missing from the install is the calculations' to report,
        // as a missing parameter file always was.
        if (!octets) continue;
        if (Statut s = ecrireFichierAtomique(config / nom, *octets); !s) return s.erreur();
        faite.defautsCopies.push_back(nom);
    }
    return faite;
}

}  // namespace cadraxis
