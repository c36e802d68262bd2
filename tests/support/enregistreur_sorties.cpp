// Records, as plain text files in one folder, every output the program makes
// for a fixed set of inputs, so that a change meant to leave every output as
// it was can be checked with `diff -r` between a tree written before it and
// one written after:
//   - what each sheet draws: the whole sheet as printed, and each page alone
//     as its window draws it at a reduced scale (where the fonts shrink);
//     every text with its page, position, font, size, bold, italic, every
//     line and box with its ends and pen width, every filled rectangle, in
//     the order drawn, on the tests' recording surface;
//   - the sheets printed one after the other as the export tool does;
//   - the CSV tables in both formats, the JSON document, the label pages;
//   - the message of every preparation that fails, a failure being an
//     output too.
// The inputs: the shipped sheet and parameter files, the test sheets, the
// fuzz corpora, long sheets, a sheet of several sections, free lists and
// several sheets planned together. Everything runs in a temporary folder
// with a fixed date, so two runs write the same bytes.
//
//   enregistreur-sorties DOSSIER_SORTIE
#include "cibles.h"
#include "dossiers_personnels_essai.h"
#include "model/enregistrements.h"
#include "model/fichier_fiche.h"
#include "sheets/etiquettes.h"
#include "sheets/export_json.h"
#include "sheets/fichier_liste.h"
#include "sheets/pages_etiquettes.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"
#include "support/fiche_longue.h"
#include "support/surface_enregistree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace cadraxis;
namespace fs = std::filesystem;

namespace {

// The day the free lists' plans are made, in place of today.
constexpr const char* DateFixe = "01/02/2026";

// The recording surface that also keeps one line per operation, in order.
class SurfaceJournal : public SurfaceEnregistree {
public:
    std::string journal;

    void ecrire(const std::string& texte) override
    {
        SurfaceEnregistree::ecrire(texte);
        const Texte& t = textes.back();
        ajouter("T", t.page, {t.x, t.y});
        journal += " " + t.police.nom + " " + nombre(t.police.taille) + (t.police.gras ? " gras" : "") +
                   (t.police.italique ? " italique" : "") + " |" + t.texte + "\n";
    }
    void ligne(double x1, double y1, double x2, double y2) override
    {
        SurfaceEnregistree::ligne(x1, y1, x2, y2);
        ajouter("L", traits.back().page, {x1, y1, x2, y2});
        journal += " plume " + std::to_string(traits.back().largeur) + "\n";
    }
    void boite(double x1, double y1, double x2, double y2) override
    {
        SurfaceEnregistree::boite(x1, y1, x2, y2);
        ajouter("B", traits.back().page, {x1, y1, x2, y2});
        journal += " plume " + std::to_string(traits.back().largeur) + "\n";
    }
    void rectanglePlein(double x1, double y1, double x2, double y2) override
    {
        SurfaceEnregistree::rectanglePlein(x1, y1, x2, y2);
        ajouter("R", rectangles.back().page, {x1, y1, x2, y2});
        journal += "\n";
    }
    void effacer() override
    {
        SurfaceEnregistree::effacer();
        journal += "EFFACER\n";
    }
    void nouvellePage() override
    {
        SurfaceEnregistree::nouvellePage();
        journal += "NOUVELLE PAGE\n";
    }
    void finDocument() override
    {
        SurfaceEnregistree::finDocument();
        journal += "FIN DU DOCUMENT\n";
    }

private:
    // Nine significant digits: a text moved by a fraction of a twip shows,
    // the last bits of a computation do not.
    static std::string nombre(double x)
    {
        char t[32];
        std::snprintf(t, sizeof t, "%.9g", x);
        return t;
    }
    void ajouter(const char* quoi, int page, std::initializer_list<double> valeurs)
    {
        journal += std::string(quoi) + " p" + std::to_string(page);
        for (double v : valeurs) journal += " " + nombre(v);
    }
};

void ecrire(const fs::path& chemin, const std::string& octets)
{
    fs::create_directories(chemin.parent_path());
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string lire(const fs::path& chemin)
{
    Resultat<std::string> octets = lireFichier(chemin);
    return octets ? *octets : std::string();
}

std::vector<fs::path> fichiers(const fs::path& dossier, const std::string& extension)
{
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().extension() == extension) r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
}

// The folder of one case's files: Config with its three parameter files
// (the shipped ones unless given) and Fiches.
struct Dossier {
    fs::path chemin;
    std::string paramFab, paramPrix, barres;

    Dossier(const fs::path& racine, const std::string& nom)
        : chemin(racine / nom),
          paramFab(lire(fs::path(CADRAXIS_DATA_DIR) / "Config" / "ParamQVM.cfg")),
          paramPrix(lire(fs::path(CADRAXIS_DATA_DIR) / "Config" / "PrixQVM.cfg")),
          barres(lire(fs::path(CADRAXIS_DATA_DIR) / "Config" / "Barres.cfg"))
    {
    }
    void installer() const
    {
        ecrire(cheminParamFab(chemin), paramFab);
        ecrire(cheminParamPrix(chemin), paramPrix);
        ecrire(cheminParamBarres(chemin), barres);
        fs::create_directories(repertoireFiches(chemin));
    }
    fs::path fiche(const std::string& nom, const std::string& octets) const
    {
        const fs::path p = repertoireFiches(chemin) / nom;
        ecrire(p, octets);
        return p;
    }
};

std::string texteCsv(const Resultat<std::string>& csv)
{
    return csv ? *csv : "ERREUR " + csv.erreur().message + "\n";
}

// The label pages of a plan: on the first A4 sheet of labels from its first
// position and from another, and on a roll. Their codes are many filled
// squares, so only a few plans record them.
void enregistrerEtiquettes(const Etat& etat, const fs::path& sortie)
{
    const std::pair<const char*, int> mises[] = {{"3x8", 1}, {"3x8", 5}, {"62x29", 1}};
    for (const auto& [nom, premiere] : mises) {
        const fs::path fichier = sortie / ("etiquettes-" + std::string(nom) + "-" + std::to_string(premiere) + ".txt");
        Resultat<PagesEtiquettes> pages =
            PagesEtiquettes::preparer(etiquettesEtat(etat), *formatEtiquettes(nom), premiere);
        if (!pages) {
            ecrire(fichier, "ERREUR " + pages.erreur().message + "\n");
            continue;
        }
        SurfaceJournal s;
        pages->dessiner(s);
        ecrire(fichier, s.journal);
    }
}

// A plan drawn from its own state (a free list's, several sheets'): the plan
// sheet, its pages, its CSV table, its labels.
void enregistrerPlan(const Etat& etat, const std::string& json, const fs::path& sortie, bool etiquettes)
{
    ecrire(sortie / "document.json", json);
    SurfaceJournal papier;
    const int pages = dessinerFeuille(Feuille::PlanCoupe, etat, Sortie{papier, Support::Papier, 1, ','});
    ecrire(sortie / "coupe" / "papier.txt", papier.journal);
    for (int p = 1; p <= pages; ++p) {
        SurfaceJournal ecran;
        dessinerPage(Feuille::PlanCoupe, etat, Sortie{ecran, Support::Fenetre, 0.6, ','}, p);
        ecrire(sortie / "coupe" / ("page-" + std::to_string(p) + ".txt"), ecran.journal);
    }
    ecrire(sortie / "coupe" / "fr.csv", texteCsv(tableauxCsv(Feuille::PlanCoupe, etat, FormatCsv::francais())));
    ecrire(sortie / "coupe" / "en.csv", texteCsv(tableauxCsv(Feuille::PlanCoupe, etat, FormatCsv::anglais())));
    if (etiquettes) enregistrerEtiquettes(etat, sortie);
}

constexpr std::pair<Feuille, const char*> Feuilles[] = {
    {Feuille::Fabrication, "fabrication"}, {Feuille::Debit, "debit"},     {Feuille::Quincaillerie, "quincaillerie"},
    {Feuille::Prix, "prix"},               {Feuille::PlanCoupe, "coupe"},
};

// Every output of one sheet file with the parameter files of `dossier`.
void enregistrerFiche(const Dossier& dossier, const fs::path& fiche, const fs::path& sortie, bool etiquettes = false)
{
    dossier.installer();
    Etat lu;
    lu.dossierUtilisateur = dossier.chemin;
    if (Statut s = LitFiche(fiche, lu.fiche); !s) {
        ecrire(sortie / "lecture.txt", "ERREUR " + s.erreur().message + "\n");
        return;
    }
    lu.fichierEnCours = fiche.filename().string();

    // Each sheet as its window prepares and draws it.
    for (const auto& [feuille, nom] : Feuilles) {
        const fs::path dir = sortie / nom;
        Etat etat = lu;
        if (Statut s = preparerFeuille(feuille, etat); !s) {
            ecrire(dir / "preparation.txt", "ERREUR " + s.erreur().message + "\n");
            continue;
        }
        SurfaceJournal papier;
        const int pages = dessinerFeuille(feuille, etat, Sortie{papier, Support::Papier, 1, ','});
        ecrire(dir / "papier.txt", "PAGES " + std::to_string(pages) + "\n" + papier.journal);
        for (int p = 1; p <= pages; ++p) {
            SurfaceJournal ecran;
            dessinerPage(feuille, etat, Sortie{ecran, Support::Fenetre, 0.6, ','}, p);
            ecrire(dir / ("page-" + std::to_string(p) + ".txt"), ecran.journal);
        }
        ecrire(dir / "fr.csv", texteCsv(tableauxCsv(feuille, etat, FormatCsv::francais())));
        ecrire(dir / "en.csv", texteCsv(tableauxCsv(feuille, etat, FormatCsv::anglais())));
        if (feuille == Feuille::PlanCoupe && etiquettes) enregistrerEtiquettes(etat, sortie);
    }

    // As the export tool writes them: the JSON document, the CSV files and
    // the sheets printed one after the other.
    {
        Etat etat = lu;
        std::string avertissements;
        const Resultat<std::string> json =
            documentJson(etat, [&](const Erreur& e) { avertissements += "AVERTISSEMENT " + e.message + "\n"; });
        ecrire(sortie / "document.json", (json ? *json : "ERREUR " + json.erreur().message + "\n") + avertissements);
    }
    for (const FormatCsv& format : {FormatCsv::francais(), FormatCsv::anglais()}) {
        Etat etat = lu;
        const FeuillesExportees exportees = feuillesExportees(etat, std::nullopt);
        const fs::path dir = sortie / (format.separateur == ';' ? "export-csv-fr" : "export-csv-en");
        for (Feuille f : exportees.feuilles)
            ecrire(dir / nomFichierCsv(f), texteCsv(calculerTableauxCsv(f, etat, format)));
        if (exportees.planOmis) ecrire(dir / "plan-omis.txt", exportees.planOmis->message + "\n");
    }
    {
        Etat etat = lu;
        SurfaceJournal impression;
        const Statut s = preparerEtDessiner(feuillesExportees(etat, std::nullopt).feuilles, etat, impression, ',');
        ecrire(sortie / "impression.txt", impression.journal + (s ? "" : "ERREUR " + s.erreur().message + "\n"));
    }
}

// A sheet of `lignes` lines with its species.
std::string ficheLongue(int lignes, const std::string& essence)
{
    Fiche f;
    remplirFicheLongue(f, lignes);
    f.Clients = "CLIENT " + std::to_string(lignes);
    f.Essence = essence;
    f.DateFab = DateFixe;
    return *octetsFiche(f);
}

// Lines of the four section widths in turn, so the plan has several blocks
// per category.
std::string ficheSections()
{
    Fiche f;
    remplirFicheLongue(f, 12);
    f.Clients = "SECTIONS";
    f.Essence = "CHENE";
    const std::int16_t largeurs[] = {58, 62, 68, 78};
    for (int i = 1; i <= f.NbLignes; ++i) {
        LigneFiche& l = f.Lignes[i];
        l.LgBAT = l.LgMD = l.LgTDH = l.LgTDB = l.LgTO = largeurs[i % 4];
        l.LgEMB = static_cast<std::int16_t>(largeurs[(i + 1) % 4] - 18);
    }
    return *octetsFiche(f);
}

ListePieces listeEssai()
{
    ListePieces l;
    l.nom = "TASSEAUX";
    l.traitScie = 4;
    l.affranchissement = 10;
    l.chuteMini = 300;
    l.barres = {2400, 3000};
    l.chutes = {{1200, 2}};
    l.pieces = {{850, 7, "MONTANT"}, {620, 5, "TRAVERSE"}, {1450, 3, ""}, {2390, 1, "LONGUE"}};
    return l;
}

void enregistrerListe(const ListePieces& liste, const Dossier& dossier, const fs::path& sortie,
                      bool etiquettes = false)
{
    dossier.installer();
    Resultat<Etat> etat = preparerPlanListe(liste, DateFixe);
    if (!etat) {
        ecrire(sortie / "preparation.txt", "ERREUR " + etat.erreur().message + "\n");
        return;
    }
    // The workshop's name and telephone, as the printed plan has them.
    Etat& e = *etat;
    e.dossierUtilisateur = dossier.chemin;
    (void)lireParamFab(e);
    enregistrerPlan(e, documentJsonListe(liste, e.planCoupe), sortie, etiquettes);
}

void enregistrerPlanFiches(const Dossier& dossier, const std::vector<fs::path>& fiches, const fs::path& sortie,
                           bool etiquettes = false)
{
    dossier.installer();
    Resultat<Etat> etat = preparerPlanFiches(dossier.chemin, fiches);
    if (!etat) {
        ecrire(sortie / "preparation.txt", "ERREUR " + etat.erreur().message + "\n");
        return;
    }
    enregistrerPlan(*etat, documentJsonPlan(etat->planCoupe), sortie, etiquettes);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage : enregistreur-sorties DOSSIER_SORTIE\n";
        return 2;
    }
    const fs::path sortie = fs::absolute(argv[1]);
    essai::isolerDossiersPersonnels();
    const fs::path travail = fs::path(essai::racinePersonnelle()) / "cas";
    const fs::path data = CADRAXIS_DATA_DIR, corpus = fs::path(CADRAXIS_SOURCE_DIR) / "fuzz" / "corpus";

    // The whole-path corpus: a sheet and up to three parameter files, the
    // first part read as a free list as well.
    for (const fs::path& bin : fichiers(corpus / "chemin_complet", ".bin")) {
        std::string octets = lire(bin);
        std::vector<std::string> parties;
        while (parties.size() < 4) {
            const auto sep = parties.size() < 3 ? octets.find(fuzz::SeparateurParties) : std::string::npos;
            parties.push_back(octets.substr(0, sep));
            if (sep == std::string::npos) break;
            octets.erase(0, sep + fuzz::SeparateurParties.size());
        }
        const std::string nom = "chemin_complet-" + bin.stem().string();
        Dossier d(travail, nom);
        if (parties.size() > 1) d.paramFab = parties[1];
        if (parties.size() > 2) d.paramPrix = parties[2];
        if (parties.size() > 3) d.barres = parties[3];
        d.installer();
        enregistrerFiche(d, d.fiche("ESSAI.FIC", parties[0]), sortie / nom);
        if (Resultat<ListePieces> liste = lireListeOctets(parties[0]); liste) {
            (*liste).nom = bin.stem().string();
            enregistrerListe(*liste, d, sortie / (nom + "-liste"));
        }
    }

    // Sheets with the shipped parameter files.
    std::vector<std::pair<std::string, fs::path>> fiches;
    for (const fs::path& f : fichiers(data / "Fiches", ".fic")) fiches.emplace_back("livree-" + f.stem().string(), f);
    for (const fs::path& f : fichiers(CADRAXIS_TEST_DATA_DIR, ".FIC")) fiches.emplace_back("essai-" + f.stem().string(), f);
    for (const fs::path& f : fichiers(corpus / "fiche", ".fic")) fiches.emplace_back("fiche-" + f.stem().string(), f);
    for (const auto& [nom, f] : fiches) {
        Dossier d(travail, nom);
        d.installer();
        enregistrerFiche(d, d.fiche(f.filename().string(), lire(f)), sortie / nom, nom == "livree-Demo01");
    }
    {
        Dossier d(travail, "longues");
        d.installer();
        for (int n : {1, 16, 17, 30, MaxLignes}) {
            const std::string nom = "LONGUE" + std::to_string(n) + ".FIC";
            enregistrerFiche(d, d.fiche(nom, ficheLongue(n, "CHENE")), sortie / ("longue-" + std::to_string(n)));
        }
        enregistrerFiche(d, d.fiche("SECTIONS.FIC", ficheSections()), sortie / "sections");
    }

    // The demonstration sheet with each parameter file of the readers'
    // corpora in place of the shipped one, and with an empty bars file.
    const std::string demo = lire(data / "Fiches" / "Demo01.fic");
    const std::pair<const char*, std::string Dossier::*> params[] = {
        {"param_fab", &Dossier::paramFab}, {"param_prix", &Dossier::paramPrix}, {"param_barres", &Dossier::barres}};
    for (const auto& [corpusParam, membre] : params)
        for (const fs::path& cfg : fichiers(corpus / corpusParam, ".cfg")) {
            const std::string nom = std::string(corpusParam) + "-" + cfg.stem().string();
            Dossier d(travail, nom);
            d.*membre = lire(cfg);
            d.installer();
            enregistrerFiche(d, d.fiche("DEMO01.FIC", demo), sortie / nom);
        }
    {
        Dossier d(travail, "barres-vides");
        d.barres.clear();
        d.installer();
        enregistrerFiche(d, d.fiche("DEMO01.FIC", demo), sortie / "barres-vides");
    }

    // Free lists and several sheets planned together.
    {
        Dossier d(travail, "listes");
        enregistrerListe(listeEssai(), d, sortie / "liste-tasseaux", true);
        ListePieces vide = listeEssai();
        vide.pieces.clear();
        enregistrerListe(vide, d, sortie / "liste-vide");
    }
    {
        Dossier d(travail, "plans");
        d.installer();
        const fs::path a = d.fiche("DEMO01.FIC", demo), b = d.fiche("PIN30.FIC", ficheLongue(30, "PIN")),
                       c = d.fiche("CHENE17.FIC", ficheLongue(17, "CHENE")),
                       s = d.fiche("SECTIONS.FIC", ficheSections());
        enregistrerPlanFiches(d, {a, b, c}, sortie / "plan-fiches-essences", true);
        enregistrerPlanFiches(d, {c, s}, sortie / "plan-fiches-chene");
        enregistrerPlanFiches(d, {a, d.fiche("ILLISIBLE.FIC", "rien")}, sortie / "plan-fiches-illisible");
        Dossier sansBarres(travail, "plans-sans-barres");
        sansBarres.barres.clear();
        sansBarres.installer();
        enregistrerPlanFiches(sansBarres, {a, c}, sortie / "plan-fiches-sans-barres");
    }
    return 0;
}
