// Command-line companion of the program: reads a sheet file, runs the
// calculations with the parameter files of a user's folder (chosen as the
// program chooses it: --dir, else CADRAXIS_DOSSIER, else the user's data
// folder), and
// writes every computed figure as one JSON document.
//
//   cadraxis-export [--dir USERDIR] SHEET.FIC --json OUT.json   (OUT "-": stdout)
//   cadraxis-export [--dir USERDIR] SHEET.FIC --pdf OUT.pdf
//                   [--sheet fabrication|debit|quincaillerie|prix|coupe]
//   cadraxis-export [--dir USERDIR] SHEET.FIC --csv DIR [--csv-format fr|en]
//                   [--sheet fabrication|debit|quincaillerie|prix|coupe]
//
// The PDF holds the sheets as printed, on as many A4 pages as each needs:
// all four in that order followed by the cutting plan of the stock bars, or
// the one asked ("coupe": the cutting plan). The CSV files (fabrication.csv,
// debit.csv, quincaillerie.csv, prix.csv and coupe.csv, or the one asked)
// hold each sheet's tables for a spreadsheet, French by default (";" and a
// decimal comma).
//
// The JSON document ends with the cutting plan of the stock bars (plan_coupe).
// Without a valid Config/Barres.cfg the JSON document, the PDF and the CSV
// files of every sheet leave the plan out (no plan_coupe key, no coupe.csv)
// and say why on standard error; only the plan alone (--sheet coupe) fails.
//
// USERDIR holds Config/ParamQVM.cfg, Config/PrixQVM.cfg and Config/Barres.cfg
// (the bars file for the cutting plan only); by default it is the user's
// folder, as for the program. The document is built
// whole in memory and written at the end (a file atomically), so a failure
// never leaves half a document.
#include "model/enregistrements.h"
#include "etat/dossier_utilisateur.h"
#include "etat/etat.h"
#include "calc/calcul_plan_coupe.h"
#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "platform/qt_dossiers.h"
#include "platform/qt_locale.h"
#include "platform/qt_pdf.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <QGuiApplication>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace cadraxis;

namespace {

// A command line the tool cannot follow.
Erreur refus(std::string message) { return Erreur{TypeErreur::Donnee, std::move(message)}; }

// ---------------------------------------------------------------- arguments

struct Options {
    std::optional<std::filesystem::path> repertoireApp;  // --dir: the user's folder
    std::filesystem::path fiche;
    std::optional<std::string> sortieJson;  // --json; "-" is the standard output
    std::optional<std::string> sortiePdf;   // --pdf
    std::optional<std::filesystem::path> repertoireCsv;  // --csv
    FormatCsv formatCsv = FormatCsv::francais();          // --csv-format
    bool formatCsvDonne = false;
    std::optional<Feuille> feuille;         // --sheet: only this one in the PDF or the CSV files ("coupe": the plan)
};

constexpr const char* Usage =
    "usage : cadraxis-export [--dir DOSSIER] FICHE.FIC --json SORTIE.json\n"
    "        SORTIE « - » : le document est écrit sur la sortie standard.\n"
    "        cadraxis-export [--dir DOSSIER] FICHE.FIC --pdf SORTIE.pdf\n"
    "                        [--sheet fabrication|debit|quincaillerie|prix|coupe]\n"
    "        cadraxis-export [--dir DOSSIER] FICHE.FIC --csv REPERTOIRE_CSV\n"
    "                        [--csv-format fr|en] [--sheet fabrication|debit|quincaillerie|prix|coupe]\n"
    "        DOSSIER : le dossier des fiches et des paramètres (Config/) ; par défaut la variable\n"
    "        CADRAXIS_DOSSIER, sinon ~/.local/share/cadraxis, comme pour le programme.\n";

std::optional<Feuille> feuilleNommee(std::string_view nom)
{
    if (nom == "fabrication") return Feuille::Fabrication;
    if (nom == "debit") return Feuille::Debit;
    if (nom == "quincaillerie") return Feuille::Quincaillerie;
    if (nom == "prix") return Feuille::Prix;
    if (nom == "coupe") return Feuille::PlanCoupe;
    return std::nullopt;
}

// Every option is read here; an error carries the French reason.
Resultat<Options> lireArguments(int argc, char* argv[])
{
    Options o;
    bool ficheDonnee = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto valeur = [&](std::string_view option) -> Resultat<std::string> {
            if (i + 1 >= argc) return refus("L'option " + std::string(option) + " attend une valeur.");
            return std::string(argv[++i]);
        };
        if (a == "--dir") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.repertoireApp = *v;
        } else if (a == "--json") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.sortieJson = *v;
        } else if (a == "--pdf") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.sortiePdf = *v;
        } else if (a == "--csv") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.repertoireCsv = *v;
        } else if (a == "--csv-format") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            if (*v == "fr") o.formatCsv = FormatCsv::francais();
            else if (*v == "en") o.formatCsv = FormatCsv::anglais();
            else return refus("Format CSV inconnu : " + *v + " (fr ou en).");
            o.formatCsvDonne = true;
        } else if (a == "--sheet") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.feuille = feuilleNommee(*v);
            if (!o.feuille)
                return refus("Fiche inconnue : " + *v + " (fabrication, debit, quincaillerie, prix ou coupe).");
        } else if (a.size() > 1 && a[0] == '-') {
            return refus("Option inconnue : " + std::string(a));
        } else if (ficheDonnee) {
            return refus("Une seule fiche à la fois : " + std::string(a));
        } else {
            o.fiche = std::string(a);
            ficheDonnee = true;
        }
    }
    if (!ficheDonnee) return refus("Aucune fiche indiquée.");
    if (!o.sortieJson && !o.sortiePdf && !o.repertoireCsv)
        return refus("Aucune sortie demandée (--json, --pdf ou --csv).");
    if (o.feuille && !o.sortiePdf && !o.repertoireCsv) return refus("L'option --sheet va avec --pdf ou --csv.");
    if (o.formatCsvDonne && !o.repertoireCsv) return refus("L'option --csv-format va avec --csv.");
    if (o.sortiePdf && *o.sortiePdf == "-") return refus("Le PDF s'écrit dans un fichier, pas sur la sortie standard.");
    return o;
}

// ---------------------------------------------------------------- JSON text

// Builds an indented JSON text; the caller opens and closes the containers
// in order, and commas and indentation follow.
class Json {
public:
    void debutObjet() { ouvrir('{'); }
    void finObjet() { fermer('}'); }
    void debutTableau() { ouvrir('['); }
    void finTableau() { fermer(']'); }

    void cle(std::string_view nom)
    {
        element();
        chaine(nom);
        texte_ += ": ";
        cleEnCours_ = true;
    }
    void texte(std::string_view s)
    {
        element();
        chaine(s);
    }
    void entier(std::int64_t v)
    {
        element();
        texte_ += std::to_string(v);
    }
    void booleen(bool b)
    {
        element();
        texte_ += b ? "true" : "false";
    }
    void reel(double x)
    {
        element();
        texte_ += nombre(x);
    }
    // A list of integers on one line.
    void entiers(const std::vector<std::int64_t>& v)
    {
        element();
        texte_ += '[';
        for (std::size_t i = 0; i < v.size(); ++i) texte_ += (i ? ", " : "") + std::to_string(v[i]);
        texte_ += ']';
    }

    std::string fin() { return texte_ + "\n"; }

    // Shortest text that reads back as the same double; JSON has no NaN
    // nor infinity.
    static std::string nombre(double x)
    {
        if (!std::isfinite(x)) return "null";
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
        return std::string(buf, p);
    }

private:
    void element()
    {
        if (cleEnCours_) {
            cleEnCours_ = false;
            return;
        }
        if (!premiers_.empty()) {
            if (!premiers_.back()) texte_ += ',';
            premiers_.back() = false;
            texte_ += '\n';
            texte_.append(2 * premiers_.size(), ' ');
        }
    }
    void ouvrir(char c)
    {
        element();
        texte_ += c;
        premiers_.push_back(true);
    }
    void fermer(char c)
    {
        const bool vide = premiers_.back();
        premiers_.pop_back();
        if (!vide) {
            texte_ += '\n';
            texte_.append(2 * premiers_.size(), ' ');
        }
        texte_ += c;
    }
    void chaine(std::string_view s)
    {
        texte_ += '"';
        for (unsigned char c : s) {
            switch (c) {
            case '"': texte_ += "\\\""; break;
            case '\\': texte_ += "\\\\"; break;
            case '\b': texte_ += "\\b"; break;
            case '\f': texte_ += "\\f"; break;
            case '\n': texte_ += "\\n"; break;
            case '\r': texte_ += "\\r"; break;
            case '\t': texte_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    texte_ += "\\u00";
                    texte_ += hex[c >> 4];
                    texte_ += hex[c & 0xF];
                } else {
                    texte_ += static_cast<char>(c);  // UTF-8 passes through
                }
            }
        }
        texte_ += '"';
    }

    std::string texte_;
    std::vector<bool> premiers_;  // per open container: nothing written in it yet
    bool cleEnCours_ = false;
};

// ---------------------------------------------------------------- fields

#define ENTIER(n) ChampEntier{#n, &ResultatLigne::n}
#define REEL(n) ChampReel{#n, &ResultatLigne::n}
#define MONTANT(n) ChampMontant{#n, &ResultatLigne::n}

struct ChampEntier {
    const char* nom;
    std::int16_t ResultatLigne::*champ;
};
struct ChampReel {
    const char* nom;
    double ResultatLigne::*champ;
};
struct ChampMontant {
    const char* nom;
    Montant ResultatLigne::*champ;
};

// Every field of the fabrication calculation, in the order of the row.
constexpr ChampReel FabReelsDimensions[] = {REEL(ArasTO)};
constexpr ChampEntier FabEntiersDimensions[] = {ENTIER(HtOuvrant), ENTIER(LongBAT), ENTIER(LongMD), ENTIER(ArasMD),
                                                ENTIER(LongEMB)};
constexpr ChampReel FabReelsVitrage[] = {REEL(HtVitrage), REEL(LgVitrage)};
constexpr ChampEntier FabEntiersPieces[] = {
    ENTIER(NbMD),  ENTIER(NbTD),   ENTIER(NbBAT),  ENTIER(NbPIL), ENTIER(NbEMB), ENTIER(NbPA),  ENTIER(NbTO),
    ENTIER(NbPAN), ENTIER(NbFM),   ENTIER(NbFH),   ENTIER(NbFB),  ENTIER(DebMD), ENTIER(DebTD), ENTIER(DebBAT),
    ENTIER(DebPIL), ENTIER(DebEMB), ENTIER(DebPA), ENTIER(DebTO), ENTIER(DebFM), ENTIER(DebFH), ENTIER(DebFB),
    ENTIER(DebPAN), ENTIER(NbVitrages)};
constexpr ChampReel FabReelsSurface[] = {REEL(SurfVitrage)};
constexpr ChampEntier FabEntiersQuincaillerie[] = {
    ENTIER(HtCrem), ENTIER(Crem),       ENTIER(Prol),     ENTIER(CremGroupe), ENTIER(ProlGroupe), ENTIER(NbCrem),
    ENTIER(NbProl), ENTIER(NbTravParc), ENTIER(NbBATFab), ENTIER(NbMDFab),    ENTIER(NbTOFab),    ENTIER(NbPILFab)};

constexpr ChampMontant PrixMontants[] = {
    MONTANT(PxBois),  MONTANT(PxVitre), MONTANT(PxCrem),  MONTANT(PxProl),  MONTANT(PxFiches),
    MONTANT(PxSeuil), MONTANT(PxQuinc), MONTANT(PxJoints), MONTANT(PxTotMP), MONTANT(PxFabr),
    MONTANT(PxVente), MONTANT(PxPVFour), MONTANT(PxPVStad)};

#undef ENTIER
#undef REEL
#undef MONTANT

template <class Champs>
void ecrireEntiers(Json& j, const ResultatLigne& r, const Champs& champs)
{
    for (const ChampEntier& c : champs) {
        j.cle(c.nom);
        j.entier(r.*c.champ);
    }
}
template <class Champs>
void ecrireReels(Json& j, const ResultatLigne& r, const Champs& champs)
{
    for (const ChampReel& c : champs) {
        j.cle(c.nom);
        j.reel(r.*c.champ);
    }
}

void ecrireFiche(Json& j, const Fiche& f)
{
    j.cle("fiche");
    j.debutObjet();
    j.cle("NbLignes"); j.entier(f.NbLignes);
    j.cle("Clients"); j.texte(f.Clients);
    j.cle("Essence"); j.texte(f.Essence);
    j.cle("DateFab"); j.texte(f.DateFab);
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= f.NbLignes; ++i) {
        const LigneFiche& l = f.Lignes[i];
        j.debutObjet();
        for (const auto& c : ChampsLigneFiche) {
            j.cle(c.nom);
            if (auto entier = std::get_if<std::int16_t LigneFiche::*>(&c.champ)) j.entier(l.*(*entier));
            else j.texte(l.*std::get<std::string LigneFiche::*>(c.champ));
        }
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

void ecrireFabrication(Json& j, const Etat& etat)
{
    j.cle("fabrication");
    j.debutObjet();
    j.cle("NbOuvertures"); j.entier(etat.fiche.NbOuvertures);
    j.cle("NbVantaux"); j.entier(etat.fiche.NbVantaux);
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const ResultatLigne& r = etat.resultats[i];
        j.debutObjet();
        ecrireReels(j, r, FabReelsDimensions);
        ecrireEntiers(j, r, FabEntiersDimensions);
        ecrireReels(j, r, FabReelsVitrage);
        ecrireEntiers(j, r, FabEntiersPieces);
        ecrireReels(j, r, FabReelsSurface);
        ecrireEntiers(j, r, FabEntiersQuincaillerie);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

// Each grouped list over positions 0..NbLignes, position 0 included, in
// the lists' order; a category's keys are named after its code.
void ecrireDebit(Json& j, const Etat& etat)
{
    struct Liste {
        std::string cle, compagnon;
        const ListeDebit* valeurs;
    };
    const ResultatsDebit& d = etat.debit;
    std::array<Liste, NbListesDebit> listes;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        const std::string code(CategoriesBarres[c].code);
        listes[CategoriesBarres[c].rangListe] = {"Deb" + code, "Nb" + code, &d.categories[c]};
    }
    listes[RangListeHauteurs] = {"HtOuvrant", "LongMD", &d.hauteurs};
    listes[RangListeCremones] = {"CremGroupe", "NbCrem", &d.cremones};
    listes[RangListeProlongateurs] = {"ProlGroupe", "NbProl", &d.prolongateurs};
    listes[RangListePanneaux] = {"DebPAN", "NbPAN", &d.panneaux};

    j.cle("debit");
    j.debutObjet();
    for (const Liste& l : listes) {
        std::vector<std::int64_t> cles, compagnons;
        for (int i = 0; i <= etat.fiche.NbLignes; ++i) {
            cles.push_back(l.valeurs->cle[i]);
            compagnons.push_back(l.valeurs->compagnon[i]);
        }
        j.cle(l.cle);
        j.entiers(cles);
        j.cle(l.compagnon);
        j.entiers(compagnons);
    }
    j.finObjet();
}

void ecrirePrix(Json& j, const Etat& etat)
{
    const TotauxPrix& t = etat.totaux;
    j.cle("prix");
    j.debutObjet();
    const std::pair<const char*, double> totaux[] = {
        {"PrixBois", t.PrixBois},   {"PerteBois", t.PerteBois},     {"CubeMD", t.CubeMD},
        {"CubeTD", t.CubeTD},       {"CubePIL", t.CubePIL},         {"CubePA", t.CubePA},
        {"CubeBAT", t.CubeBAT},     {"CubeEMB", t.CubeEMB},         {"CubeTO", t.CubeTO},
        {"CubeFM", t.CubeFM},       {"CubeFH", t.CubeFH},           {"CubeFB", t.CubeFB},
        {"CubePAN", t.CubePAN},     {"CubeTotal", t.CubeTotal},     {"CubeDormOuv", t.CubeDormOuv},
        {"CubePanneaux", t.CubePanneaux}, {"CubeFourrures", t.CubeFourrures}};
    for (const auto& [nom, valeur] : totaux) {
        j.cle(nom);
        j.reel(valeur);
    }
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const ResultatLigne& r = etat.resultats[i];
        j.debutObjet();
        j.cle("VolBois"); j.reel(r.VolBois);
        j.cle("FichesVantail"); j.entier(r.FichesVantail);
        for (const ChampMontant& c : PrixMontants) {
            j.cle(c.nom);
            j.texte((r.*c.champ).texteQuatreDecimales());
        }
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

// The plan of every category, in the order of the cutting sheet; lengths
// in mm.
void ecrirePlanCoupe(Json& j, const PlanCoupe& plan)
{
    j.cle("plan_coupe");
    j.debutObjet();
    j.cle("TraitScie"); j.entier(plan.TraitScie);
    j.cle("Affranchissement"); j.entier(plan.Affranchissement);
    j.cle("ChuteMini"); j.entier(plan.ChuteMini);
    j.cle("categories");
    j.debutTableau();
    for (const PlanCategorie& c : plan.categories) {
        j.debutObjet();
        j.cle("code"); j.texte(c.code);
        j.cle("barres");
        j.debutTableau();
        for (const BarreCoupe& b : c.barres) {
            j.debutObjet();
            j.cle("longueur"); j.entier(b.longueur);
            j.cle("stock"); j.booleen(b.stock);
            j.cle("pieces"); j.entiers(std::vector<std::int64_t>(b.pieces.begin(), b.pieces.end()));
            j.cle("chute"); j.entier(b.chute);
            j.finObjet();
        }
        j.finTableau();
        j.cle("non_placees"); j.entiers(std::vector<std::int64_t>(c.nonPlacees.begin(), c.nonPlacees.end()));
        j.cle("longueur_achetee"); j.entier(c.longueurAchetee);
        j.cle("borne"); j.entier(c.borne);
        j.cle("optimal"); j.booleen(c.optimal);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

// Prepares the sheets as their windows do (each one after a fresh
// fabrication calculation) and gathers their figures.
Resultat<std::string> documentJson(Etat& etat)
{
    Json j;
    j.debutObjet();
    ecrireFiche(j, etat.fiche);

    if (Statut s = preparerFeuille(Feuille::Fabrication, etat, '.'); !s) return s.erreur();
    ecrireFabrication(j, etat);

    if (Statut s = preparerFeuille(Feuille::Debit, etat, '.'); !s) return s.erreur();
    ecrireDebit(j, etat);
    // The plan is made from the grouped list, before the next calculation
    // refills the rows; it is written at the end of the document. A
    // workshop without a valid bars file still gets every other figure: the
    // plan is left out (no plan_coupe key) and the reason told on standard
    // error.
    ParamBarres barres;
    std::optional<PlanCoupe> plan;
    if (LitParamBarres(cheminParamBarres(etat.dossierUtilisateur), barres))
        plan = CalculPlanCoupe(etat, barres);
    else
        std::cerr << MessageBarresInvalide << '\n';

    if (Statut s = preparerFeuille(Feuille::Prix, etat, '.'); !s) return s.erreur();
    ecrirePrix(j, etat);
    if (plan) ecrirePlanCoupe(j, *plan);

    j.finObjet();
    return j.fin();
}

Statut ecrireSortie(const std::string& sortie, const std::string& texte)
{
    if (sortie == "-") {
        std::cout << texte << std::flush;
        if (!std::cout) return Erreur{TypeErreur::Ecriture, "Écriture sur la sortie standard impossible."};
        return {};
    }
    return ecrireFichierAtomique(sortie, texte);
}

// Builds every file asked first, each after its sheet's calculations, and
// writes them only then, each replacing its file atomically: a failed
// calculation writes none. Without a valid bars file the four sheets still
// go out, without the plan, and the reason is told on standard error once
// they are built (a failed calculation is told instead); the plan asked
// alone fails with the file's message.
Statut exporterCsv(Etat& etat, const Options& o)
{
    std::vector<Feuille> feuilles =
        o.feuille ? std::vector<Feuille>{*o.feuille}
                  : std::vector<Feuille>{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix,
                                         Feuille::PlanCoupe};
    ParamBarres barres;
    const bool sansPlan = !o.feuille && !LitParamBarres(cheminParamBarres(etat.dossierUtilisateur), barres);
    if (sansPlan) feuilles.pop_back();
    std::vector<std::pair<std::filesystem::path, std::string>> fichiers;
    for (Feuille f : feuilles) {
        Resultat<std::string> texte = calculerTableauxCsv(f, etat, o.formatCsv);
        if (!texte) return texte.erreur();
        fichiers.emplace_back(*o.repertoireCsv / nomFichierCsv(f), std::move(*texte));
    }
    if (sansPlan) std::cerr << MessageBarresInvalide << '\n';
    std::error_code ec;
    std::filesystem::create_directories(*o.repertoireCsv, ec);
    for (const auto& [chemin, texte] : fichiers)
        if (Statut s = ecrireFichierAtomique(chemin, texte); !s) return s;
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    const Resultat<Options> options = lireArguments(argc, argv);
    if (!options) {
        std::cerr << options.erreur().message << '\n' << Usage;
        return 2;
    }

    Etat etat;
    etat.dossierUtilisateur =
        dossiersDuProgramme(options->repertoireApp, emplacementDonneesUtilisateur(), repertoireExecutable()).utilisateur;
    if (!LitFiche(options->fiche, etat.fiche)) {
        std::cerr << "Format de fiche non valide !\n";
        return 1;
    }

    if (options->sortieJson) {
        const Resultat<std::string> document = documentJson(etat);
        if (!document) {
            std::cerr << document.erreur().message << '\n';
            return 1;
        }
        if (Statut s = ecrireSortie(*options->sortieJson, *document); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }

    if (options->repertoireCsv) {
        etat.fiche.FichierEnCours = options->fiche.filename().string();
        if (Statut s = exporterCsv(etat, *options); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }

    if (options->sortiePdf) {
        // The fonts need a GUI application; the tool draws without a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the tool's own messages only, not the
        // toolkit's notes about its environment.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
        });
        QGuiApplication app(argc, argv);
        // Numbers as the user reads them; French when no locale is set.
        const char separateur = appliquerLocaleUtilisateur();
        etat.fiche.FichierEnCours = options->fiche.filename().string();
        std::vector<Feuille> feuilles;
        if (options->feuille) feuilles = {*options->feuille};
        else feuilles = {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix, Feuille::PlanCoupe};
        // Without a valid bars file the four sheets still go out, without the
        // plan; the plan asked alone fails with the file's message.
        ParamBarres barres;
        if (!options->feuille && !LitParamBarres(cheminParamBarres(etat.dossierUtilisateur), barres)) {
            // A calculation that fails is reported first, as the sheets come
            // before the plan.
            Etat essai = etat;
            if (const Statut calcul = preparerFeuille(Feuille::Fabrication, essai, separateur); !calcul) {
                std::cerr << calcul.erreur().message << '\n';
                return 1;
            }
            std::cerr << MessageBarresInvalide << '\n';
            feuilles.pop_back();
        }
        const auto dessiner = [&](SurfaceDessin& surface) {
            return preparerEtDessiner(feuilles, etat, surface, separateur);
        };
        if (Statut s = ecrirePdf(*options->sortiePdf, "CADRAXIS " + etat.fiche.FichierEnCours, dessiner); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    return 0;
}
