#include "cibles.h"

#include "model/enregistrements.h"
#include "model/etat.h"
#include "model/fichier_fiche.h"
#include "platform/surface_enregistree.h"
#include "sheets/feuilles.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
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

const fs::path& repertoireApplication()
{
    static const RepertoireTemporaire rep;
    return rep.chemin;
}

const std::string& fichierLivre(const char* nom)
{
    // The shipped files, read once; the build gives their directory.
    static std::string fab = *lireFichier(fs::path(CADRAXIS_DATA_DIR) / "Config" / "ParamQVM.cfg");
    static std::string prix = *lireFichier(fs::path(CADRAXIS_DATA_DIR) / "Config" / "PrixQVM.cfg");
    return std::string_view(nom) == "ParamQVM.cfg" ? fab : prix;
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

}  // namespace

std::string verifierCheminComplet(std::string_view octets)
{
    // Up to three parts: sheet, fabrication parameters, prices.
    std::string_view parties[3];
    int nbParties = 0;
    while (nbParties < 3) {
        auto sep = nbParties < 2 ? octets.find(SeparateurParties) : std::string_view::npos;
        parties[nbParties++] = octets.substr(0, sep);
        if (sep == std::string_view::npos) break;
        octets.remove_prefix(sep + SeparateurParties.size());
    }
    const fs::path& app = repertoireApplication();
    ecrireSimplement(app / "Config" / "ParamQVM.cfg", nbParties > 1 ? parties[1] : fichierLivre("ParamQVM.cfg"));
    ecrireSimplement(app / "Config" / "PrixQVM.cfg", nbParties > 2 ? parties[2] : fichierLivre("PrixQVM.cfg"));

    Etat etat;
    etat.repertoireApplication = app;
    // A sheet that does not read is refused by the open command: nothing is
    // computed or drawn.
    if (!LitFicheOctets(std::string(parties[0]), etat.fiche)) return {};
    etat.fiche.FicheChargee = 1;
    etat.fiche.FichierEnCours = "ESSAI.FIC";

    // Each sheet window prepares its sheet at load and draws it only when
    // the preparation succeeded; a failure is told to the user instead.
    SurfaceEnregistree surface;
    Sortie sortie{surface, 1, 1.0, ','};
    auto dessiner = [&](Feuille f, const char* nom) -> std::string {
        const Statut s = preparerFeuille(f, etat, ',');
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

    // Computing and drawing write no file: the parameter files are as they
    // were and nothing appeared in the directories.
    auto inchange = [](const fs::path& p, std::string_view attendu) {
        auto o = lireFichier(p);
        return o && *o == attendu;
    };
    if (!inchange(app / "Config" / "ParamQVM.cfg", nbParties > 1 ? parties[1] : fichierLivre("ParamQVM.cfg")) ||
        !inchange(app / "Config" / "PrixQVM.cfg", nbParties > 2 ? parties[2] : fichierLivre("PrixQVM.cfg")))
        return "un fichier de paramètres a été modifié par le calcul ou le dessin";
    auto nombre = [](const fs::path& d) {
        return std::distance(fs::directory_iterator(d), fs::directory_iterator());
    };
    if (nombre(app / "Config") != 2 || nombre(app / "Fiches") != 0)
        return "un fichier a été créé par le calcul ou le dessin";
    return {};
}

}  // namespace cadraxis::fuzz
