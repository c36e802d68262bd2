// The problem of one category and its data: the distinct piece lengths and
// kinds of bars (stock lengths bought new, offcuts kept in stock, each with
// its capacity once the kerf and trim are counted), a plan under
// construction, how two plans compare, and the turning of a plan into the
// result the sheet shows. Words: an offcut ("chute" of stock) is a piece of
// bar kept in stock; what a bar has left after its last cut is its rest
// (BarreCoupe::chute); waste is the part of a bar's capacity no piece uses.
#pragma once

#include "calc/donnees_plan_coupe.h"
#include "model/plan_coupe.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace cadraxis::coupe {

// A kind of bar: a stock length bought new, or an offcut length in stock.
struct TypeBarre {
    int longueur = 0;
    int capacite = 0;  // longueur − 2·trim + kerf
    bool chute = false;
};

// One category reduced to distinct piece lengths and kinds of bars.
struct Probleme {
    int trait = 0, affranchissement = 0, chuteMini = 0;
    std::vector<int> longueur;  // distinct piece lengths, longest first
    std::vector<int> poids;     // longueur + kerf
    std::vector<int> demande;   // pieces of each length
    std::vector<TypeBarre> types;  // new stock lengths (ascending), then offcuts (ascending)
    std::vector<int> dispo;        // offcuts available per type (0 for new bars)
    int capaciteNeuveMax = 0;

    int nbPieces() const { return static_cast<int>(longueur.size()); }
    int nbTypes() const { return static_cast<int>(types.size()); }
};

// A bar being filled: its kind and the pieces (indexes into the lengths).
struct Barre {
    int type = 0;
    int charge = 0;  // Σ poids
    std::vector<int> pieces;
};

// A plan under construction: the bars cut so far, the pieces still to place
// and the offcuts still in stock.
struct Etape {
    std::vector<Barre> barres;
    std::vector<int> reste;
    std::vector<int> dispo;

    bool fini() const
    {
        return std::all_of(reste.begin(), reste.end(), [](int r) { return r == 0; });
    }
};

// Cuts up to `n` bars of pattern `a` on bars of kind `type`, each holding
// only pieces still needed. False when not one bar was cut.
bool couper(const Probleme& p, Etape& e, int type, const std::vector<int>& a, long n);

struct Evaluation {
    std::int64_t achete = 0;
    long barres = 0;
    std::vector<int> restesUtiles;  // rests of bars long enough to keep, longest first
};


int resteDeBarre(const Probleme& p, const TypeBarre& t, const std::vector<int>& longueurs);


Evaluation evaluer(const Probleme& p, const Etape& e);

// Least length bought, then fewest bars to cut, then the longest reusable
// offcuts.
bool meilleur(const Evaluation& a, const Evaluation& b);

// The bars of a plan as the result shows them.
std::vector<BarreCoupe> barresDe(const Probleme& p, const std::vector<Barre>& barres);

// Everything of one category before the plan: the distinct lengths, the
// kinds of bars, the pieces no bar holds, and the offcuts given to the
// pieces that only an offcut holds.
struct Preparation {
    Probleme p;
    std::vector<int> stock;  // stock lengths, ascending
    Etape depart;
    std::map<int, int, std::greater<>> nonPlacees;  // length -> count
};


Preparation preparer(const DonneesCategorie& d, int trait, int affranchissement, int chuteMini);


PlanCategorie resultat(int categorie, const Preparation& prep, const Etape& e, std::int64_t borne);

}  // namespace cadraxis::coupe
