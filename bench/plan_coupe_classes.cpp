// The cutting plan on the classic one-dimensional cutting-stock classes,
// generated here by their published rules with fixed seeds (20 instances
// per class), no kerf and no trim:
//   u120..u1000  Falkenauer's uniform class: pieces of 20 to 100, bars of 150;
//   t60..t501    Falkenauer's triplets: three pieces of 250 to 500 fill a bar
//                of 1000 exactly;
//   h            100 to 120 pieces of 150 to 200, bars of 1000;
//   d            200 pieces of 20 000 to 35 000, bars of 100 000;
//   NnCcWw       Scholl, Klein and Jürgens' first set: n = 50, 100, 200, 500
//                pieces in [1,100], [20,100] or [30,100] of bars of 100, 120
//                or 150;
//   NnWwBb       their second set: bars of 1000, pieces averaging 1000/3,
//                /5, /7 or /9, spread ±20 %, ±50 % or ±90 % of that.
// Prints, per class and in all: the share proven optimal (target 99.5 %),
// the worst time (target 700 ms), and the bars saved against first-fit
// decreasing; and the instances left unproven. Every plan is checked (each
// bar holds its pieces, every piece is cut once); exit status 1 on a wrong
// plan, 2 when a goal is missed.
//
//   plan_coupe_classes [filtre] [--instances N] [--serie S]
// runs only the classes whose name contains `filtre`; series 2 draws other
// instances by the same rules from other seeds (kept for checking, never
// for tuning).
#include "calc/calcul_plan_coupe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using cadraxis::DonneesCategorie;
using cadraxis::LotPieces;
using cadraxis::PlanCategorie;

struct Instance {
    int capacite = 0;
    std::vector<int> pieces;
};

struct Classe {
    std::string nom;
    // Instance k of the class, from its own seed.
    std::function<Instance(std::mt19937&)> generer;
};

int tirage(std::mt19937& alea, int de, int a)
{
    return de + static_cast<int>(alea() % static_cast<std::uint32_t>(a - de + 1));
}

Instance uniforme(std::mt19937& alea, int n, int capacite, int de, int a)
{
    Instance i{capacite, {}};
    for (int k = 0; k < n; ++k) i.pieces.push_back(tirage(alea, de, a));
    return i;
}

// Triplets: the first piece in [380, 490], the second in [250, rest/2], the
// third fills the bar.
Instance triplets(std::mt19937& alea, int n)
{
    Instance i{1000, {}};
    for (int k = 0; k < n / 3; ++k) {
        const int a = tirage(alea, 380, 490);
        const int b = tirage(alea, 250, (1000 - a) / 2);
        i.pieces.insert(i.pieces.end(), {a, b, 1000 - a - b});
    }
    return i;
}

std::vector<Classe> classes()
{
    std::vector<Classe> r;
    for (int n : {120, 250, 500, 1000})
        r.push_back({"u" + std::to_string(n), [n](std::mt19937& a) { return uniforme(a, n, 150, 20, 100); }});
    for (int n : {60, 120, 249, 501})
        r.push_back({"t" + std::to_string(n), [n](std::mt19937& a) { return triplets(a, n); }});
    r.push_back({"h", [](std::mt19937& a) { return uniforme(a, tirage(a, 100, 120), 1000, 150, 200); }});
    r.push_back({"d", [](std::mt19937& a) { return uniforme(a, 200, 100000, 20000, 35000); }});
    const int ns[] = {50, 100, 200, 500};
    const int cs[] = {100, 120, 150};
    const int ws[] = {1, 20, 30};
    const char* wn[] = {"1", "2", "4"};
    for (int in = 0; in < 4; ++in)
        for (int ic = 0; ic < 3; ++ic)
            for (int iw = 0; iw < 3; ++iw) {
                const int n = ns[in], c = cs[ic], w = ws[iw];
                r.push_back({"N" + std::to_string(in + 1) + "C" + std::to_string(ic + 1) + "W" + wn[iw],
                             [n, c, w](std::mt19937& a) { return uniforme(a, n, c, w, 100); }});
            }
    const int moyennes[] = {3, 5, 7, 9};
    const int ecarts[] = {20, 50, 90};
    for (int in = 0; in < 4; ++in)
        for (int iw = 0; iw < 4; ++iw)
            for (int ib = 0; ib < 3; ++ib) {
                const int n = ns[in];
                const double moyenne = 1000.0 / moyennes[iw];
                const int de = std::max(1, static_cast<int>(moyenne * (100 - ecarts[ib]) / 100 + 0.5));
                const int a = static_cast<int>(moyenne * (100 + ecarts[ib]) / 100 + 0.5);
                r.push_back({"N" + std::to_string(in + 1) + "W" + std::to_string(iw + 1) + "B" + std::to_string(ib + 1),
                             [n, de, a](std::mt19937& g) { return uniforme(g, n, 1000, de, a); }});
            }
    return r;
}

// A seed of its own for every instance, from the class's name.
std::uint32_t graine(const std::string& nom, int k, int serie)
{
    std::uint32_t h = 2166136261u;
    for (char c : nom) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    if (serie > 1) h = (h ^ static_cast<std::uint32_t>(serie)) * 16777619u;
    return h ^ (static_cast<std::uint32_t>(k) * 2654435761u);
}

constexpr double PartVisee = 99.5;      // % proven optimal
constexpr double TempsVise = 0.700;     // s, the worst plan

DonneesCategorie donnees(const Instance& inst)
{
    std::map<int, int, std::greater<>> lots;
    for (int p : inst.pieces) ++lots[p];
    DonneesCategorie d;
    for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
    d.longueursStock = {inst.capacite};
    return d;
}

bool planJuste(const Instance& inst, const PlanCategorie& plan)
{
    std::vector<int> coupees;
    for (const auto& b : plan.barres) {
        long s = 0;
        for (int p : b.pieces) s += p;
        if (b.stock || b.longueur != inst.capacite || s > b.longueur || b.chute != b.longueur - s) return false;
        coupees.insert(coupees.end(), b.pieces.begin(), b.pieces.end());
    }
    std::vector<int> demandees = inst.pieces;
    std::sort(coupees.begin(), coupees.end());
    std::sort(demandees.begin(), demandees.end());
    return coupees == demandees && plan.nonPlacees.empty() &&
           plan.longueurAchetee == static_cast<std::int64_t>(plan.barres.size()) * inst.capacite;
}

}  // namespace

int main(int argc, char* argv[])
{
    std::string filtre;
    int parClasse = 20, serie = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instances") == 0 && i + 1 < argc) parClasse = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--serie") == 0 && i + 1 < argc) serie = std::atoi(argv[++i]);
        else filtre = argv[i];
    }
    long total = 0, prouvees = 0, economisees = 0;
    double pire = 0;
    std::string pireNom;
    std::vector<std::string> nonProuvees;
    bool faux = false;
    std::printf("%-10s %9s %12s %10s\n", "classe", "prouvées", "pire temps", "barres éco.");
    for (const Classe& c : classes()) {
        if (!filtre.empty() && c.nom.find(filtre) == std::string::npos) continue;
        long prouveesClasse = 0, ecoClasse = 0;
        double pireClasse = 0;
        for (int k = 0; k < parClasse; ++k) {
            std::mt19937 alea(graine(c.nom, k, serie));
            const Instance inst = c.generer(alea);
            const DonneesCategorie d = donnees(inst);
            const auto debut = std::chrono::steady_clock::now();
            const PlanCategorie plan = cadraxis::PlanifierBloc(d, 0, 0, 0);
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            const PlanCategorie ffd = cadraxis::PremierAjustementDecroissant(d, 0, 0, 0);
            if (!planJuste(inst, plan)) {
                std::printf("PLAN FAUX : %s #%d\n", c.nom.c_str(), k);
                faux = true;
            }
            const long barres = static_cast<long>(plan.barres.size());
            ecoClasse += static_cast<long>(ffd.barres.size()) - barres;
            if (plan.optimal) ++prouveesClasse;
            else
                nonProuvees.push_back(c.nom + " #" + std::to_string(k) + " : " + std::to_string(barres) +
                                      " barres, borne " + std::to_string(plan.borne / inst.capacite));
            if (t > pireClasse) pireClasse = t;
            if (t > pire) {
                pire = t;
                pireNom = c.nom + " #" + std::to_string(k);
            }
        }
        std::printf("%-10s %6ld/%-2d %9.1f ms %10ld\n", c.nom.c_str(), prouveesClasse, parClasse, 1000 * pireClasse,
                    ecoClasse);
        std::fflush(stdout);
        total += parClasse;
        prouvees += prouveesClasse;
        economisees += ecoClasse;
    }
    for (const std::string& s : nonProuvees) std::printf("non prouvée : %s\n", s.c_str());
    const double part = total > 0 ? 100.0 * static_cast<double>(prouvees) / static_cast<double>(total) : 0;
    const bool partAtteinte = part >= PartVisee, tempsAtteint = pire <= TempsVise;
    std::printf("\nplan de coupe, classes de la littérature (série %d) : %ld instances, %ld prouvées optimales "
                "(%.1f %%, objectif >= %.1f %%) %s\n",
                serie, total, prouvees, part, PartVisee, partAtteinte ? "atteint" : "MANQUÉ");
    std::printf("pire temps : %.1f ms (%s), objectif <= %.0f ms %s\n", 1000 * pire, pireNom.c_str(), 1000 * TempsVise,
                tempsAtteint ? "atteint" : "MANQUÉ");
    std::printf("barres neuves économisées contre le premier ajustement décroissant : %ld\n", economisees);
    if (faux) return 1;
    return partAtteinte && tempsAtteint ? 0 : 2;
}
