// The figures of a run: each measurement is paired with its floor (the same
// work done the barest way, measured in the same run) or with a fixed limit,
// and printed as one line: time, floor, ratio, target and whether it is met.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace cadraxis::mesure {

// Best (lowest) and median value of every benchmark over its repetitions:
// real time per iteration in seconds, and each user counter.
class Rapporteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Lowest (or median) time of `nom` in seconds, or a negative value when
    // it did not run.
    double temps(const std::string& nom, bool mediane = false) const;
    // Lowest (or median) value of the counter `compteur` of `nom`, or a
    // negative value.
    double compteur(const std::string& nom, const std::string& compteur, bool mediane = false) const;

private:
    // Every repetition's value, by benchmark and by counter ("" for the time).
    std::map<std::string, std::map<std::string, std::vector<double>>> valeurs_;
};

// One line of the table.
struct Figure {
    std::string libelle = {};
    std::string mesure = {};    // benchmark name
    std::string plancher = {};  // benchmark name of its floor; empty for a fixed limit
    double rapportMax = 0;      // target ratio to the floor
    double limite = 0;          // fixed limit in seconds, when there is no floor
    std::string compteur = {};  // compare this counter instead of the time
    bool mediane = false;       // the median of the repetitions instead of the best
};

// Prints the table; returns the number of figures missed (a figure whose
// measurement did not run counts as missed).
int imprimerFigures(const Rapporteur& r, const std::vector<Figure>& figures);

}  // namespace cadraxis::mesure
