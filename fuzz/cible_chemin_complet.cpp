#include "cibles.h"

#include "model/enregistrements.h"
#include "etat/etat.h"
#include "model/fichier_fiche.h"
#include "calc/calcul_plan_coupe.h"
#include "params/param_barres.h"
#include "sheets/feuille_plan_coupe.h"
#include "support/surface_enregistree.h"
#include "sheets/feuilles.h"
#include "sheets/fichier_liste.h"
#include "sheets/pagination.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <unistd.h>

namespace cadraxis::fuzz {

namespace {

namespace fs = std::filesystem;

// The application directory of this process: Fiches and Config, with the
// parameter files rewritten for every input. /dev/shm keeps it in memory.
// It is removed when the process ends.
struct RepertoireTemporaire {
    fs::path chemin;
    RepertoireTemporaire()
    {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        chemin = base / ("cadraxis_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(chemin / "Config");
        fs::create_directories(chemin / "Fiches");
    }
    ~RepertoireTemporaire()
    {
        std::error_code ec;
        fs::remove_all(chemin, ec);
    }
};

const fs::path& dossierUtilisateur()
{
    static const RepertoireTemporaire rep;
    return rep.chemin;
}

const std::string& fichierLivre(const char* nom)
{
    // The shipped files, read once; the build gives their directory.
    static std::string fab = *lireFichier(fs::path(CADRAXIS_DATA_DIR) / "Config" / "ParamQVM.cfg");
    static std::string prix = *lireFichier(fs::path(CADRAXIS_DATA_DIR) / "Config" / "PrixQVM.cfg");
    static std::string barres = *lireFichier(fs::path(CADRAXIS_DATA_DIR) / "Config" / "Barres.cfg");
    const std::string_view n = nom;
    return n == "ParamQVM.cfg" ? fab : n == "PrixQVM.cfg" ? prix : barres;
}

void ecrireSimplement(const fs::path& chemin, std::string_view octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// Positions handed to a painter must be numbers, and every row must stay on
// its page: an infinite or NaN coordinate, or one below the page frame, is a
// fault of the sheet, whatever the toolkit does with it.
std::string verifierPage(const SurfaceEnregistree& s, const char* feuille)
{
    constexpr double BasCadre = 15800;
    for (const auto& t : s.textes)
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.police.taille) ||
            (!t.texte.empty() && t.police.taille <= 0) || t.y < 0 || t.y > BasCadre)
            return std::string("position ou taille de texte invalide sur la feuille ") + feuille + " : " + t.texte;
    for (const auto& t : s.traits)
        if (!std::isfinite(t.x1) || !std::isfinite(t.y1) || !std::isfinite(t.x2) || !std::isfinite(t.y2) ||
            std::max(t.y1, t.y2) > BasCadre || std::min(t.y1, t.y2) < 0)
            return std::string("trait invalide sur la feuille ") + feuille;
    return {};
}

// The plan of one category holds its rules: every bar holds its pieces by
// the workshop's rule with the offcut the rule leaves, every piece of the
// list is cut once or left out, the length bought is that of the new bars
// and the bound never exceeds it.
std::string verifierPlan(const PlanCoupe& plan, const std::vector<DemandeBloc>& blocs, const Etat& etat,
                         const ParamBarres& b)
{
    const long trait = std::max<int>(0, b.TraitScie), affr = std::max<int>(0, b.Affranchissement);
    if (plan.categories.size() != blocs.size()) return "nombre de blocs du plan faux";
    // The blocks of a category hold together the cutting sheet's pieces.
    std::array<std::map<int, long>, NbCategoriesBarres> parCategorie, debit;
    const int n = std::clamp<int>(etat.fiche.NbLignes, 0, MaxLignes);
    for (int c = 0; c < NbCategoriesBarres; ++c)
        for (int i = 1; i <= n; ++i) {
            const ListeDebit& l = etat.debit.categories[c];
            if (l.compagnon[i] > 0 && l.cle[i] > 0) debit[c][l.cle[i] * 10] += l.compagnon[i];
        }
    for (std::size_t k = 0; k < blocs.size(); ++k) {
        const PlanCategorie& cat = plan.categories[k];
        if (cat.code != blocs[k].code || cat.section != blocs[k].section) return "bloc du plan mal nommé";
        const int c = *indexCategorieBarres(cat.code);
        std::map<int, long> demande, coupe;
        for (const PieceListe& l : blocs[k].pieces) {
            demande[l.longueur] += l.nombre;
            parCategorie[c][l.longueur] += l.nombre;
        }
        for (int l : cat.nonPlacees) coupe[l] += 1;
        std::int64_t achete = 0;
        for (const BarreCoupe& barre : cat.barres) {
            const long somme = std::accumulate(barre.pieces.begin(), barre.pieces.end(), 0L);
            const long k2 = static_cast<long>(barre.pieces.size());
            if (k2 == 0 || 2 * affr + somme + (k2 - 1) * trait > barre.longueur)
                return "barre du plan qui ne tient pas, catégorie " + cat.code;
            if (barre.chute != std::max(0L, barre.longueur - 2 * affr - somme - k2 * trait))
                return "chute fausse, catégorie " + cat.code;
            for (int p : barre.pieces) coupe[p] += 1;
            if (!barre.stock) achete += barre.longueur;
        }
        if (coupe != demande) return "pièces du plan différentes du débit, catégorie " + cat.code;
        if (achete != cat.longueurAchetee || cat.borne > achete || cat.optimal != (cat.borne == achete))
            return "longueur achetée ou borne fausse, catégorie " + cat.code;
    }
    if (parCategorie != debit) return "pièces des blocs différentes de la fiche de débit";
    return {};
}

// The sheet's tables as CSV, from the same values: built without error,
// starting with the byte-order mark, every quote closed and every line end
// outside quotes a CR LF, so a spreadsheet reads as many records as written.
std::string verifierCsv(Feuille f, const Etat& etat, const char* feuille)
{
    const Resultat<std::string> csv = tableauxCsv(f, etat, FormatCsv::francais());
    if (!csv) return std::string("CSV impossible pour la feuille ") + feuille;
    const std::string& t = *csv;
    if (t.rfind(MarqueUtf8, 0) != 0 || t.size() < 5 || t.compare(t.size() - 2, 2, "\r\n") != 0)
        return std::string("CSV mal terminé pour la feuille ") + feuille;
    bool guillemets = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '"') guillemets = !guillemets;
        else if (!guillemets && t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n'))
            return std::string("retour chariot isolé dans le CSV de la feuille ") + feuille;
        else if (!guillemets && t[i] == '\n' && (i == 0 || t[i - 1] != '\r'))
            return std::string("saut de ligne isolé dans le CSV de la feuille ") + feuille;
    }
    if (guillemets) return std::string("guillemet non fermé dans le CSV de la feuille ") + feuille;
    return {};
}

// A free list of pieces read from `octets` (when they read as one) goes
// through its whole path: written back and read again the same, planned
// with each piece cut once or left out under its own label, drawn as the
// plan sheet and written as its CSV table.
std::string verifierListe(std::string_view octets)
{
    const Resultat<ListePieces> lue = lireListeOctets(octets);
    if (!lue) return lue.erreur().message.empty() ? "liste refusée sans message" : "";
    const Resultat<std::string> ecrite = octetsListe(*lue);
    if (!ecrite) return "liste lue qui ne peut pas être écrite : " + ecrite.erreur().message;
    const Resultat<ListePieces> relue = lireListeOctets(*ecrite);
    if (!relue || !(*relue == *lue) || relue->pieces != lue->pieces) return "liste écrite puis relue différente";
    Resultat<Etat> etat = preparerPlanListe(*lue);
    if (!etat) return "liste lue refusée par ses contrôles : " + etat.erreur().message;
    if (!(preparerPlanListe(*relue)->planCoupe == etat->planCoupe)) return "plan de la liste relue différent";

    const PlanCategorie& cat = etat->planCoupe.categories[0];
    std::map<int, std::multiset<std::string>> demande, coupe;
    for (const PieceListe& p : lue->pieces)
        for (int i = 0; i < p.nombre; ++i) demande[p.longueur].insert(p.repere);
    if (cat.reperes.size() != cat.barres.size()) return "repères des barres de la liste mal comptés";
    for (std::size_t k = 0; k < cat.barres.size(); ++k) {
        const BarreCoupe& b = cat.barres[k];
        if (cat.reperes[k].size() != b.pieces.size()) return "repères d'une barre de la liste mal comptés";
        for (std::size_t i = 0; i < b.pieces.size(); ++i) coupe[b.pieces[i]].insert(cat.reperes[k][i]);
    }
    if (cat.reperesNonPlacees.size() != cat.nonPlacees.size()) return "repères des pièces non placées mal comptés";
    for (std::size_t i = 0; i < cat.nonPlacees.size(); ++i) coupe[cat.nonPlacees[i]].insert(cat.reperesNonPlacees[i]);
    if (coupe != demande) return "pièces ou repères du plan différents de la liste";

    SurfaceEnregistree surface;
    const int pages = dessinerFeuille(Feuille::PlanCoupe, *etat, Sortie{surface, Support::Fenetre, 1.0, ','});
    if (pages != surface.pages) return "nombre de pages faux sur le plan de la liste";
    if (auto faute = verifierPage(surface, "du plan de la liste"); !faute.empty()) return faute;
    return verifierCsv(Feuille::PlanCoupe, *etat, "du plan de la liste");
}

}  // namespace

std::string verifierCheminComplet(std::string_view octets)
{
    // Up to four parts: sheet, fabrication parameters, prices, stock bars.
    std::string_view parties[4];
    int nbParties = 0;
    while (nbParties < 4) {
        auto sep = nbParties < 3 ? octets.find(SeparateurParties) : std::string_view::npos;
        parties[nbParties++] = octets.substr(0, sep);
        if (sep == std::string_view::npos) break;
        octets.remove_prefix(sep + SeparateurParties.size());
    }
    const fs::path& app = dossierUtilisateur();
    ecrireSimplement(app / "Config" / "ParamQVM.cfg", nbParties > 1 ? parties[1] : fichierLivre("ParamQVM.cfg"));
    ecrireSimplement(app / "Config" / "PrixQVM.cfg", nbParties > 2 ? parties[2] : fichierLivre("PrixQVM.cfg"));
    ecrireSimplement(app / "Config" / "Barres.cfg", nbParties > 3 ? parties[3] : fichierLivre("Barres.cfg"));

    // The first part is also tried as a free list of pieces, whose path needs
    // no parameter file.
    if (auto faute = verifierListe(parties[0]); !faute.empty()) return faute;

    Etat etat;
    etat.dossierUtilisateur = app;
    // A sheet that does not read is refused by the open command: nothing is
    // computed or drawn.
    if (!LitFicheOctets(std::string(parties[0]), etat.fiche)) return {};
    etat.ficheChargee = true;
    etat.fichierEnCours = "ESSAI.FIC";

    // Each sheet window prepares its sheet at load and draws it only when
    // the preparation succeeded; a failure is told to the user instead.
    SurfaceEnregistree surface;
    Sortie sortie{surface, Support::Fenetre, 1.0, ','};
    auto dessiner = [&](Feuille f, const char* nom) -> std::string {
        const Statut s = preparerFeuille(f, etat);
        if (!s) return s.erreur().message.empty() ? std::string("échec sans message, feuille ") + nom : "";
        surface.effacer();
        const int pages = dessinerFeuille(f, etat, sortie);
        if (pages != surface.pages) return std::string("nombre de pages faux sur la feuille ") + nom;
        if (auto faute = verifierPage(surface, nom); !faute.empty()) return faute;
        return verifierCsv(f, etat, nom);
    };

    if (auto faute = dessiner(Feuille::Fabrication, "de fabrication"); !faute.empty()) return faute;
    if (auto faute = dessiner(Feuille::Debit, "de débit"); !faute.empty()) return faute;
    if (auto faute = dessiner(Feuille::Quincaillerie, "de quincailleries"); !faute.empty()) return faute;
    if (auto faute = dessiner(Feuille::Prix, "des prix"); !faute.empty()) return faute;

    // The cutting plan, made from the sheet's pieces with the bars read from
    // their file; a file refused is told to the user and nothing is drawn.
    ParamBarres barres;
    if (preparerFeuille(Feuille::Debit, etat) &&
        LitParamBarres(cheminParamBarres(app), barres)) {
        const std::vector<DemandeBloc> blocs = blocsDesFiches({{&etat, {}}});
        const PlanCoupe plan = CalculPlanCoupe(blocs, barres, etat.paramFab);
        if (auto faute = verifierPlan(plan, blocs, etat, barres); !faute.empty()) return faute;
        if (!(CalculPlanCoupe(blocs, barres, etat.paramFab) == plan))
            return "deux plans de coupe différents sur les mêmes pièces";
        surface.effacer();
        const ContenuPlanCoupe contenu = contenuPlanCoupe(plan);
        const int total =
            compterPages([&](const Sortie& muette) { return dessinerFichePlanCoupe(etat, contenu, muette, 0); });
        if (dessinerFichePlanCoupe(etat, contenu, sortie, total) != total || surface.pages != total)
            return "nombre de pages faux sur le plan de coupe";
        if (auto faute = verifierPage(surface, "du plan de coupe"); !faute.empty()) return faute;
        // The plan's window prepares the same plan through the shared
        // preparation and draws the same pages.
        if (!preparerFeuille(Feuille::PlanCoupe, etat) || !(etat.planCoupe == plan))
            return "plan de coupe de la fenêtre différent du plan calculé";
        if (nombrePages(Feuille::PlanCoupe, etat) != total) return "nombre de pages faux sur le plan de coupe";
        if (auto faute = verifierCsv(Feuille::PlanCoupe, etat, "du plan de coupe"); !faute.empty()) return faute;
    }

    // Computing and drawing write no file: the parameter files are as they
    // were and nothing appeared in the directories.
    auto inchange = [](const fs::path& p, std::string_view attendu) {
        auto o = lireFichier(p);
        return o && *o == attendu;
    };
    if (!inchange(app / "Config" / "ParamQVM.cfg", nbParties > 1 ? parties[1] : fichierLivre("ParamQVM.cfg")) ||
        !inchange(app / "Config" / "PrixQVM.cfg", nbParties > 2 ? parties[2] : fichierLivre("PrixQVM.cfg")) ||
        !inchange(app / "Config" / "Barres.cfg", nbParties > 3 ? parties[3] : fichierLivre("Barres.cfg")))
        return "un fichier de paramètres a été modifié par le calcul ou le dessin";
    auto nombre = [](const fs::path& d) {
        return std::distance(fs::directory_iterator(d), fs::directory_iterator());
    };
    if (nombre(app / "Config") != 3 || nombre(app / "Fiches") != 0)
        return "un fichier a été créé par le calcul ou le dessin";
    return {};
}

}  // namespace cadraxis::fuzz
