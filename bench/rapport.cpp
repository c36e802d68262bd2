/*
 * Collects each benchmark repetition's real time per iteration and user counters as Google
 * Benchmark reports them, then turns them into a fixed-width table. Rapporteur::ReportRuns fills
 * valeurs_ while the console output goes on unchanged, and compteur reduces a list to its lowest
 * or median value. imprimerFigures reads those values, so it gives results only after the
 * benchmarks have run with this reporter. Numbers are written with to_chars so the C locale does
 * not change the decimal mark.
 */
#include "rapport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace cadraxis::mesure {

void Rapporteur::ReportRuns(const std::vector<Run>& runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows, failed runs and zero-iteration runs are skipped, so only real
        // repetitions are kept and the division below never divides by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
        const std::string nom = run.run_name.function_name;
        auto& valeurs = valeurs_[nom];
        // The empty key holds the time, so temps is compteur with "" as the counter.
        valeurs[""].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        for (const auto& [cle, valeur] : run.counters) valeurs[cle].push_back(valeur.value);
    }
}

double Rapporteur::compteur(const std::string& nom, const std::string& compteur, bool mediane) const
{
    const auto it = valeurs_.find(nom);
    // -1 means the benchmark or counter never ran; the printers show it as "-".
    if (it == valeurs_.end()) return -1;
    const auto c = it->second.find(compteur);
    if (c == it->second.end() || c->second.empty()) return -1;
    std::vector<double> v = c->second;
    std::sort(v.begin(), v.end());
    if (!mediane) return v.front();
    const std::size_t n = v.size();
    // Example: {3, 1, 2, 4} sorts to {1, 2, 3, 4}, and the median is (2 + 3) / 2 = 2.5.
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Rapporteur::temps(const std::string& nom, bool mediane) const { return compteur(nom, "", mediane); }

namespace {

// Fixed-point text of a number, independent of the C locale (which a Qt
// program takes from the environment).
std::string fixe(double v, int decimales)
{
    char texte[64];
    const auto fin = std::to_chars(texte, texte + sizeof texte, v, std::chars_format::fixed, decimales).ptr;
    return std::string(texte, fin);
}

// A duration with a readable unit.
std::string duree(double secondes)
{
    if (secondes < 0) return "-";
    if (secondes < 1e-3) return fixe(secondes * 1e6, 1) + " us";
    return fixe(secondes * 1e3, 2) + " ms";
}

std::string valeur(const Figure& f, double v)
{
    if (v < 0) return "-";
    if (f.compteur.empty()) return duree(v);
    return fixe(v / 1024.0, 1) + " Mio";  // counters are in KiB
}

std::string aGauche(std::string t, std::size_t largeur)
{
    // Widths count characters, not the bytes of accented letters.
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are not counted, so "é" counts as one column.
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    if (n < largeur) t.append(largeur - n, ' ');
    return t;
}

std::string aDroite(const std::string& t, std::size_t largeur)
{
    // Counts bytes, so it is meant for ASCII values and numbers.
    return t.size() < largeur ? std::string(largeur - t.size(), ' ') + t : t;
}

void ligne(const std::string& libelle, const std::string& m, const std::string& p, const std::string& rapport,
           const std::string& objectif, const std::string& verdict)
{
    const std::string l = aGauche(libelle, 48) + aDroite(m, 12) + aDroite(p, 12) + aDroite(rapport, 9) +
                          aDroite(objectif, 12) + "  " + verdict + "\n";
    std::fputs(l.c_str(), stdout);
}

}  // namespace

int imprimerFigures(const Rapporteur& r, const std::vector<Figure>& figures)
{
    int manques = 0;
    std::fputs("\n", stdout);
    ligne("figure", "mesure", "plancher", "rapport", "objectif", "");
    for (const Figure& f : figures) {
        const double m = r.compteur(f.mesure, f.compteur, f.mediane);
        double p = -1;
        if (!f.plancher.empty()) p = r.compteur(f.plancher, f.compteur, f.mediane);
        std::string rapport = "-", objectif = "-", verdict;
        if (!f.plancher.empty() && m > 0 && p > 0) rapport = fixe(m / p, 2);
        // A ratio target takes precedence over a fixed limit when both are set, and a figure with
        // neither has no verdict and is never counted as missed.
        if (f.rapportMax > 0) {
            objectif = "<= " + fixe(f.rapportMax, 2);
            // A missing or zero measurement or floor fails the target. For example, m = 1.2 ms and
            // p = 1.0 ms give 1.20, which meets a target of 1.25.
            const bool atteint = m > 0 && p > 0 && m / p <= f.rapportMax;
            verdict = atteint ? "atteint" : "MANQUE";
            manques += !atteint;
        } else if (f.limite > 0) {
            objectif = "< " + duree(f.limite);
            const bool atteint = m > 0 && m < f.limite;
            verdict = atteint ? "atteint" : "MANQUE";
            manques += !atteint;
        }
        ligne(f.libelle, valeur(f, m), valeur(f, p), rapport, objectif, verdict);
    }
    std::fflush(stdout);
    return manques;
}

}  // namespace cadraxis::mesure
