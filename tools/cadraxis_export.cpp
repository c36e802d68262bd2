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
//   cadraxis-export --liste LIST.csv [--json OUT.json] [--pdf OUT.pdf] [--csv DIR [--csv-format fr|en]]
//   cadraxis-export [--dir USERDIR] --plan A.FIC B.FIC ... [--json OUT.json] [--pdf OUT.pdf]
//                   [--csv DIR [--csv-format fr|en]]
//   cadraxis-export [--dir USERDIR] SHEET.FIC --etiquettes OUT.pdf [--format 3x8|2x7|3x7|LxH] [--premiere N]
//   cadraxis-export --liste LIST.csv --etiquettes OUT.pdf [--format ...] [--premiere N]
//   cadraxis-export [--dir USERDIR] --plan A.FIC B.FIC ... --etiquettes OUT.pdf [--format ...] [--premiere N]
//
// --etiquettes writes the labels of the pieces of the cutting plan (one per
// piece, then one per offcut kept, each with its QR code: sheets/etiquettes.h)
// on A4 sheets of labels (3x8 by default) or one per page of a roll's label
// of L x H mm, from position N of the first page (1 by default).
//
// --liste takes a free list of pieces (its file: sheets/fichier_liste.h)
// instead of a sheet: the JSON document holds the list and its plan
// (plan_coupe with one category, code "LISTE"), the PDF the plan sheet, the
// CSV directory coupe.csv. A list that does not read is told with the line
// at fault.
//
// --plan plans the pieces of several sheets together (by species, category
// and section) with the stock bars of the user's folder: the JSON document
// holds the plan alone (plan_coupe, its sheets in `fiches`, each piece's
// label « H8.FIC L3 »), the PDF the plan sheet, the CSV directory coupe.csv.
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
// (the bars file for the cutting plan only; the fabrication parameters give
// a list's plan the workshop's name and telephone); by default it is the
// user's folder, as for the program, and it is made ready as the program's
// start makes it (missing parameter files copied from the shipped ones,
// nothing replaced). The document is built
// whole in memory and written at the end (a file atomically), so a failure
// never leaves half a document.
#include "model/enregistrements.h"
#include "etat/dossier_utilisateur.h"
#include "etat/etat.h"
#include "model/fichier_fiche.h"
#include "platform/qt_dossiers.h"
#include "platform/qt_locale.h"
#include "platform/qt_pdf.h"
#include "sheets/export_json.h"
#include "sheets/etiquettes.h"
#include "sheets/fichier_liste.h"
#include "sheets/pages_etiquettes.h"
#include "sheets/preparation.h"
#include "sheets/tableaux_csv.h"

#include <QGuiApplication>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace cadraxis;

namespace {

// A command line the tool cannot follow.
Erreur refus(std::string message) { return Erreur{TypeErreur::Donnee, std::move(message)}; }

// The application the PDF writer needs for its fonts, made once for every
// PDF of the run; the tool draws without a screen.
std::unique_ptr<QGuiApplication> applicationGraphique(int& argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the tool's own messages only, not the
    // toolkit's notes about its environment.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    return std::make_unique<QGuiApplication>(argc, argv);
}

// ---------------------------------------------------------------- arguments

struct Options {
    std::optional<std::filesystem::path> repertoireApp;  // --dir: the user's folder
    std::vector<std::filesystem::path> fiches;  // one, or several with --plan
    bool plan = false;                          // --plan: the sheets planned together
    std::optional<std::string> sortieJson;  // --json; "-" is the standard output
    std::optional<std::string> sortiePdf;   // --pdf
    std::optional<std::filesystem::path> repertoireCsv;  // --csv
    FormatCsv formatCsv = FormatCsv::francais();          // --csv-format
    bool formatCsvDonne = false;
    std::optional<Feuille> feuille;         // --sheet: only this one in the PDF or the CSV files ("coupe": the plan)
    std::optional<std::filesystem::path> liste;  // --liste: a free list instead of a sheet
    std::optional<std::string> sortieEtiquettes;  // --etiquettes: the labels of the plan's pieces
    FormatEtiquettes formatEtiquettes = PlanchesEtiquettes[0];  // --format
    int premiereEtiquette = 1;                                  // --premiere
    bool miseEnPageDonnee = false;                              // --format or --premiere given
};

constexpr const char* Usage =
    "usage : cadraxis-export [--dir DOSSIER] FICHE.FIC --json SORTIE.json\n"
    "        SORTIE « - » : le document est écrit sur la sortie standard.\n"
    "        cadraxis-export [--dir DOSSIER] FICHE.FIC --pdf SORTIE.pdf\n"
    "                        [--sheet fabrication|debit|quincaillerie|prix|coupe]\n"
    "        cadraxis-export [--dir DOSSIER] FICHE.FIC --csv REPERTOIRE_CSV\n"
    "                        [--csv-format fr|en] [--sheet fabrication|debit|quincaillerie|prix|coupe]\n"
    "        cadraxis-export --liste LISTE.csv [--json SORTIE.json] [--pdf SORTIE.pdf]\n"
    "                        [--csv REPERTOIRE_CSV [--csv-format fr|en]]\n"
    "        cadraxis-export [--dir DOSSIER] --plan A.FIC B.FIC ... [--json SORTIE.json] [--pdf SORTIE.pdf]\n"
    "                        [--csv REPERTOIRE_CSV [--csv-format fr|en]]\n"
    "        cadraxis-export [--dir DOSSIER] FICHE.FIC|--liste LISTE.csv|--plan A.FIC B.FIC ...\n"
    "                        --etiquettes SORTIE.pdf\n"
    "                        [--format 3x8|2x7|3x7|LxH] [--premiere N]\n"
    "        LxH : une étiquette par page, en rouleau, de L x H mm (par exemple 62x29).\n"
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
        } else if (a == "--plan") {
            o.plan = true;
        } else if (a == "--liste") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.liste = *v;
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
        } else if (a == "--etiquettes") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.sortieEtiquettes = *v;
        } else if (a == "--format") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            Resultat<FormatEtiquettes> f = formatEtiquettes(*v);
            if (!f) return f.erreur();
            o.formatEtiquettes = std::move(*f);
            o.miseEnPageDonnee = true;
        } else if (a == "--premiere") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            int n = 0;
            const auto [fin, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (v->empty() || ec != std::errc() || fin != v->data() + v->size())
                return refus("Position non valide : " + *v + " (un nombre à partir de 1).");
            o.premiereEtiquette = n;
            o.miseEnPageDonnee = true;
        } else if (a == "--sheet") {
            auto v = valeur(a);
            if (!v) return v.erreur();
            o.feuille = feuilleNommee(*v);
            if (!o.feuille)
                return refus("Fiche inconnue : " + *v + " (fabrication, debit, quincaillerie, prix ou coupe).");
        } else if (a.size() > 1 && a[0] == '-') {
            return refus("Option inconnue : " + std::string(a));
        } else {
            o.fiches.push_back(std::string(a));
        }
    }
    if (!o.plan && o.fiches.size() > 1)
        return refus("Une seule fiche à la fois : " + o.fiches[1].string() + " (--plan pour en planifier plusieurs).");
    if (o.liste && !o.fiches.empty()) return refus("Une fiche ou une liste, pas les deux : " + o.fiches[0].string());
    if (o.liste && o.plan) return refus("Une liste ou des fiches à planifier, pas les deux.");
    if (o.liste && o.feuille && *o.feuille != Feuille::PlanCoupe)
        return refus("Une liste n'a que son plan de coupe (--sheet coupe).");
    if (o.plan && o.feuille && *o.feuille != Feuille::PlanCoupe)
        return refus("Des fiches planifiées ensemble n'ont que leur plan de coupe (--sheet coupe).");
    if (o.fiches.empty() && !o.liste) return refus("Aucune fiche indiquée.");
    if (!o.sortieJson && !o.sortiePdf && !o.repertoireCsv && !o.sortieEtiquettes)
        return refus("Aucune sortie demandée (--json, --pdf, --csv ou --etiquettes).");
    if (o.miseEnPageDonnee && !o.sortieEtiquettes) return refus("Les options --format et --premiere vont avec --etiquettes.");
    if (o.sortieEtiquettes && *o.sortieEtiquettes == "-")
        return refus("Les étiquettes s'écrivent dans un fichier PDF, pas sur la sortie standard.");
    if (o.feuille && !o.sortiePdf && !o.repertoireCsv) return refus("L'option --sheet va avec --pdf ou --csv.");
    if (o.formatCsvDonne && !o.repertoireCsv) return refus("L'option --csv-format va avec --csv.");
    if (o.sortiePdf && *o.sortiePdf == "-") return refus("Le PDF s'écrit dans un fichier, pas sur la sortie standard.");
    return o;
}

// The labels of the plan `etat` holds (a sheet's, prepared for the plan, or
// a list's): every label laid out, then the PDF written on their paper. A
// plan of several sheets goes through here too once its state is made.
Statut ecrireEtiquettes(const Etat& etat, const Options& o)
{
    Resultat<PagesEtiquettes> pages =
        PagesEtiquettes::preparer(etiquettesEtat(etat), o.formatEtiquettes, o.premiereEtiquette);
    if (!pages) return pages.erreur();
    const auto dessiner = [&](SurfaceDessin& surface) -> Statut {
        pages->dessiner(surface);
        return {};
    };
    return ecrirePdf(*o.sortieEtiquettes, "CADRAXIS Étiquettes " + etat.fichierEnCours, dessiner,
                     o.formatEtiquettes.papier);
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
    const FeuillesExportees exportees = feuillesExportees(etat, o.feuille);
    std::vector<std::pair<std::filesystem::path, std::string>> fichiers;
    for (Feuille f : exportees.feuilles) {
        Resultat<std::string> texte = calculerTableauxCsv(f, etat, o.formatCsv);
        if (!texte) return texte.erreur();
        fichiers.emplace_back(*o.repertoireCsv / nomFichierCsv(f), std::move(*texte));
    }
    if (exportees.planOmis) std::cerr << exportees.planOmis->message << '\n';
    std::error_code ec;
    std::filesystem::create_directories(*o.repertoireCsv, ec);
    for (const auto& [chemin, texte] : fichiers)
        if (Statut s = ecrireFichierAtomique(chemin, texte); !s) return s;
    return {};
}

// A plan drawn from its own state (a free list's, or several sheets'): its
// JSON document, its CSV table (coupe.csv), its plan sheet as a PDF and the
// labels of its pieces, all built before any is written.
int exporterPlan(Etat etat, const std::string& json, const std::string& nomPdf, const Options& o,
                 const std::filesystem::path& dossier)
{
    std::optional<std::string> csv;
    if (o.repertoireCsv) {
        Resultat<std::string> t = tableauxCsv(Feuille::PlanCoupe, etat, o.formatCsv);
        if (!t) {
            std::cerr << t.erreur().message << '\n';
            return 1;
        }
        csv = std::move(*t);
    }
    if (o.sortieJson) {
        if (Statut s = ecrireSortie(*o.sortieJson, json); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    if (csv) {
        std::error_code ec;
        std::filesystem::create_directories(*o.repertoireCsv, ec);
        if (Statut s = ecrireFichierAtomique(*o.repertoireCsv / nomFichierCsv(Feuille::PlanCoupe), *csv); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    if (o.sortiePdf) {
        const char separateur = appliquerLocaleUtilisateur();
        // The information block: the day of the plan, and the workshop's
        // name and telephone from its parameters, as the printed plan has
        // them. Without readable parameters the plan still goes out.
        if (etat.liste) {
            etat.liste->date = dateDuJour();
            if (Statut lu = LitParamFab(cheminParamFab(dossier), etat.paramFab); !lu)
                std::cerr << cheminParamFab(dossier).filename().string() << " : " << lu.erreur().message << '\n';
        }
        const auto dessiner = [&](SurfaceDessin& surface) -> Statut {
            dessinerFeuille(Feuille::PlanCoupe, etat, Sortie{surface, Support::Papier, 1, separateur});
            return {};
        };
        if (Statut s = ecrirePdf(*o.sortiePdf, "CADRAXIS " + nomPdf, dessiner); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    if (o.sortieEtiquettes) {
        if (Statut s = ecrireEtiquettes(etat, o); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }

    return 0;
}

// A free list and its plan.
int exporterListe(const Options& o, const std::filesystem::path& dossier)
{
    Resultat<ListePieces> liste = lireListe(*o.liste);
    if (!liste) {
        std::cerr << o.liste->string() << " : " << liste.erreur().message << '\n';
        return 1;
    }
    Resultat<Etat> etat = preparerPlanListe(*liste);
    if (!etat) {
        std::cerr << etat.erreur().message << '\n';
        return 1;
    }
    const std::string json = documentJsonListe(*liste, etat->planCoupe);
    return exporterPlan(std::move(*etat), json, liste->nom, o, dossier);
}

// Several sheets planned together.
int exporterPlanFiches(const Options& o, const std::filesystem::path& dossierUtilisateur)
{
    Resultat<Etat> etat = preparerPlanFiches(dossierUtilisateur, o.fiches);
    if (!etat) {
        std::cerr << etat.erreur().message << '\n';
        return 1;
    }
    const std::string json = documentJsonPlan(etat->planCoupe);
    const std::string nom = etat->fichierEnCours;
    return exporterPlan(std::move(*etat), json, nom, o, dossierUtilisateur);
}

}  // namespace

int main(int argc, char* argv[])
{
    const Resultat<Options> options = lireArguments(argc, argv);
    if (!options) {
        std::cerr << options.erreur().message << '\n' << Usage;
        return 2;
    }
    // The user's folder made ready as the program's start makes it: the
    // shipped parameter files copied in where missing, nothing replaced. A
    // tool run on a new home then works as the program would; it never
    // copies the older layout, which is the program's to announce.
    const DossiersProgramme dossiers =
        dossiersDuProgramme(options->repertoireApp, emplacementDonneesUtilisateur(), repertoireExecutable());
    if (const Resultat<PreparationDossier> p = preparerDossierUtilisateur(dossiers.utilisateur, dossiers.defauts, {});
        !p) {
        std::cerr << p.erreur().message << '\n';
        return 1;
    }
    // Made before any PDF is drawn, ended after the last.
    std::unique_ptr<QGuiApplication> application;
    if (options->sortiePdf || options->sortieEtiquettes) application = applicationGraphique(argc, argv);
    if (options->liste) return exporterListe(*options, dossiers.utilisateur);

    Etat etat;
    etat.dossierUtilisateur = dossiers.utilisateur;
    if (options->plan) return exporterPlanFiches(*options, etat.dossierUtilisateur);
    const std::filesystem::path& fiche = options->fiches.front();
    if (!LitFiche(fiche, etat.fiche)) {
        std::cerr << "Format de fiche non valide !\n";
        return 1;
    }

    if (options->sortieJson) {
        const Resultat<std::string> document =
            documentJson(etat, [](const Erreur& e) { std::cerr << e.message << '\n'; });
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
        etat.fichierEnCours = fiche.filename().string();
        if (Statut s = exporterCsv(etat, *options); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }

    if (options->sortiePdf) {
        // Numbers as the user reads them; French when no locale is set.
        const char separateur = appliquerLocaleUtilisateur();
        etat.fichierEnCours = fiche.filename().string();
        // Without a valid bars file the four sheets still go out, without the
        // plan; the plan asked alone fails with the file's message.
        const FeuillesExportees exportees = feuillesExportees(etat, options->feuille);
        if (exportees.planOmis) {
            // A calculation that fails is reported first, as the sheets come
            // before the plan.
            Etat essai = etat;
            if (const Statut calcul = preparerFeuille(Feuille::Fabrication, essai); !calcul) {
                std::cerr << calcul.erreur().message << '\n';
                return 1;
            }
            std::cerr << exportees.planOmis->message << '\n';
        }
        const auto dessiner = [&](SurfaceDessin& surface) {
            return preparerEtDessiner(exportees.feuilles, etat, surface, separateur);
        };
        if (Statut s = ecrirePdf(*options->sortiePdf, "CADRAXIS " + etat.fichierEnCours, dessiner); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    if (options->sortieEtiquettes) {
        // The labels of the sheet's plan, with the stock bars of the user's
        // folder; a calculation or a bars file that fails is told.
        etat.fichierEnCours = fiche.filename().string();
        Etat plan = etat;
        if (Statut s = preparerFeuille(Feuille::PlanCoupe, plan); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
        if (Statut s = ecrireEtiquettes(plan, *options); !s) {
            std::cerr << s.erreur().message << '\n';
            return 1;
        }
    }
    return 0;
}
