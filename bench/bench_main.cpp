// The benchmarks of CADRAXIS and the table of their figures. Runs on Qt's
// offscreen platform unless another is asked for. Google Benchmark's own
// options apply (--benchmark_repetitions, --benchmark_filter...); the table
// takes the best repetition of each measurement and of its floor, or the
// median for the start-up.
#include "contexte.h"
#include "rapport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

namespace cadraxis::mesure {

namespace {
std::unique_ptr<Contexte> leContexte;
}

Contexte& contexte() { return *leContexte; }

}  // namespace cadraxis::mesure

int main(int argc, char* argv[])
{
    using namespace cadraxis::mesure;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    leContexte = std::make_unique<Contexte>();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    enregistrerLectureCalcul();
    enregistrerDessin();
    enregistrerDemarrage();
    enregistrerPlanCoupe();
    enregistrerCsv();

    Rapporteur rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);

    const double us = 1e-6;
    std::vector<Figure> figures{
        {"lecture d'une fiche de 50 lignes", "lecture_fiche", "lecture_fiche_plancher"},
        {"3 calculs, 50 lignes, paramètres relus", "calculs_avec_lecture", "", 0, 100 * us},
        {"3 calculs, 50 lignes, sans relecture", "calculs_sans_lecture", "", 0, 20 * us},
    };
    for (const char* f : {"fabrication", "debit", "quincaillerie", "prix"})
        figures.push_back({std::string("feuille ") + f + ", surface enregistrée", std::string("enregistree_") + f});
    for (const char* f : {"fabrication", "debit", "quincaillerie", "prix"})
        figures.push_back({std::string("feuille ") + f + ", image A4 96 ppp", std::string("image_") + f,
                           std::string("image_") + f + "_plancher", 1.5});
    figures.push_back({"PDF des quatre feuilles de 50 lignes, toutes pages", "pdf", "pdf_plancher", 1.5});
    figures.push_back({"CSV des quatre feuilles de 50 lignes", "csv", "", 0, 1000 * us});
    // Start-up: the median of the interleaved launches, against the same
    // contents in Qt's defaults; the ratio to an empty window is shown for
    // reference only.
    figures.push_back({"démarrage jusqu'à l'accueil (médiane)", "demarrage_cadraxis", "demarrage_equitable", 1.15, 0, "",
                       true});
    figures.push_back({"  (rapport à une fenêtre vide)", "demarrage_cadraxis", "demarrage_minimal", 0, 0, "", true});
    figures.push_back({"mémoire de pointe au démarrage (médiane)", "demarrage_cadraxis", "demarrage_equitable", 1.1, 0,
                       "memoire_kio", true});
    figures.push_back(
        {"  (rapport à une fenêtre vide)", "demarrage_cadraxis", "demarrage_minimal", 0, 0, "memoire_kio", true});

    figures.push_back({"plan de coupe, 50 lignes, 10 catégories", "plan_coupe", "", 0, 50e-3});
    figures.push_back({"plan de coupe de 10 fiches de 50 lignes ensemble", "plan_coupe_dix_fiches", "", 0, 1.0});

    int manques = imprimerFigures(rapporteur, figures);

    // Quality of the cutting plan on 200 generated sheets.
    const QualitePlanCoupe q = mesurerQualitePlanCoupe(200);
    const double part = q.categories > 0 ? 100.0 * static_cast<double>(q.optimales) / static_cast<double>(q.categories) : 0;
    const bool atteint = part >= 99;
    std::printf("\nplan de coupe, 200 fiches de 10 à 50 lignes : %ld catégories, %ld prouvées optimales (%.1f %%, "
                "objectif >= 99 %%) %s\n",
                q.categories, q.optimales, part, atteint ? "atteint" : "MANQUÉ");
    std::printf("barres neuves : %.2f m contre %.2f m au premier ajustement décroissant, %.2f m économisés (%.2f %%)\n",
                static_cast<double>(q.achete) / 1000, static_cast<double>(q.acheteFfd) / 1000,
                static_cast<double>(q.acheteFfd - q.achete) / 1000,
                q.acheteFfd > 0 ? 100.0 * static_cast<double>(q.acheteFfd - q.achete) / static_cast<double>(q.acheteFfd) : 0);
    std::printf("plans faux : %ld (avec trait de scie, affranchissement et chutes en stock)\n", q.fausses);
    if (!atteint || q.fausses > 0) ++manques;
    benchmark::Shutdown();
    leContexte.reset();
    return manques == 0 ? 0 : 2;
}
