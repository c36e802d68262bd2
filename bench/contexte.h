// What every benchmark of the run shares: the 50-line workshop directory and
// where the build put the programs.
#pragma once

#include "fiche_cinquante.h"

#include <filesystem>

namespace cadraxis::mesure {

struct Contexte {
    RepertoireCinquante cinquante{CADRAXIS_DATA_DIR};
    std::filesystem::path binaires{CADRAXIS_BIN_DIR};
};

// Created by main before the benchmarks run.
Contexte& contexte();

// Registration of each group of benchmarks (called by main, which needs the
// Qt application alive first for the drawing ones).
void enregistrerLectureCalcul();
void enregistrerDessin();
void enregistrerDemarrage();
void enregistrerPlanCoupe();

// The cutting plan on generated sheets: categories planned, those proven
// optimal, those whose plan is wrong (a bar that does not hold its pieces
// with the kerf and trim, a piece cut twice or not at all, an offcut taken
// that is not in stock), and the new bars bought (mm) by the plan and by
// first-fit decreasing.
struct QualitePlanCoupe {
    long categories = 0, optimales = 0, fausses = 0;
    long long achete = 0, acheteFfd = 0;
};
QualitePlanCoupe mesurerQualitePlanCoupe(int fiches);
void enregistrerCsv();

}  // namespace cadraxis::mesure
