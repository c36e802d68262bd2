// Column generation over cutting patterns. Each round solves the restricted
// master programme, reads the duals v_i of the piece rows, σ_t ≤ 0 of the
// offcut rows and μ ≥ 0 of the row of bars, and prices each kind of bar t by
// the bounded knapsack max Σ v_i·a_i subject to Σ w_i·a_i ≤ capacity_t,
// a_i ≤ demand_i: the pattern's reduced cost is c_t − Σ v_i·a_i − σ_t − μ.
// Patterns of negative reduced cost join the programme; when none is left
// the programme is optimal over every pattern.
#include "plan_coupe_generation.h"

#include "plan_coupe_sac_a_dos.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cadraxis::coupe {

namespace {

// A reduced cost below this (in mm of bar) makes a pattern worth adding.
constexpr double SeuilCoutReduit = 1e-5;
// Nodes of the pattern search: short while generating, longer before the
// dynamic programme when the bound needs the best pattern exactly.
constexpr long LimiteCourte = 300;
constexpr long LimiteExacte = 20000;
// Cells of the dynamic programme counted as one unit of work.
constexpr long CellulesParUnite = 400'000;
// Weight of the duals of the best bound so far in the smoothed duals.
constexpr double Lissage = 0.5;

// Duals of the piece rows (≥ 0), of the offcut rows (≤ 0) and of the row
// of bars (≥ 0).
struct Duales {
    std::vector<double> v, sigma;
    double mu = 0;
};

}  // namespace

ProgrammeLineaire::ProgrammeLineaire(const Probleme& p, bool compterBarres)
    : p_(p), compter_(compterBarres), solveur_(nouveauSolveur()), borne_(-std::numeric_limits<double>::infinity())
{
    solveur_->lignes(p.nbPieces() + p.nbTypes() + 1);
}

double ProgrammeLineaire::cout(int type) const
{
    if (compter_) return 1.0;
    return p_.types[type].chute ? 0.0 : p_.types[type].longueur;
}

void ProgrammeLineaire::ajouter(int type, const std::vector<int>& a)
{
    if (!connues_.insert({type, a}).second) return;
    std::vector<int> lignes;
    std::vector<double> coefs;
    for (int i = 0; i < p_.nbPieces(); ++i) {
        if (a[i] > 0) {
            lignes.push_back(i);
            coefs.push_back(a[i]);
        }
    }
    if (p_.types[type].chute) {
        lignes.push_back(p_.nbPieces() + type);
        coefs.push_back(1);
    }
    lignes.push_back(p_.nbPieces() + p_.nbTypes());
    coefs.push_back(1);
    solveur_->ajouterColonne(lignes, coefs, cout(type));
    colonnes_.push_back({type, a});
}

void ProgrammeLineaire::fixerMinBarres(double n)
{
    const int ligne = p_.nbPieces() + p_.nbTypes();
    solveur_->bornesLigne(ligne, n, std::numeric_limits<double>::infinity());
}

bool ProgrammeLineaire::resoudre(const std::vector<int>& demande, const std::vector<int>& dispo, bool avecBorne,
                                 double surcout, const std::function<bool(double, double)>& assez, int tours)
{
    borne_ = -std::numeric_limits<double>::infinity();
    constexpr double Infini = std::numeric_limits<double>::infinity();
    for (int i = 0; i < p_.nbPieces(); ++i) solveur_->bornesLigne(i, demande[i], Infini);
    for (int t = 0; t < p_.nbTypes(); ++t)
        solveur_->bornesLigne(p_.nbPieces() + t, -Infini, p_.types[t].chute ? dispo[t] : Infini);
    const int ligneBarres = p_.nbPieces() + p_.nbTypes();
    // The duals of the best Lagrangian bound so far, once there is one.
    Duales centre;
    double borneCentre = -Infini;
    for (int tour = 0; tour < tours; ++tour) {
        ++travail_;
        if (!solveur_->resoudre()) return false;
        const double* duales = solveur_->duales();
        Duales d;
        d.v.resize(static_cast<std::size_t>(p_.nbPieces()));
        d.sigma.assign(static_cast<std::size_t>(p_.nbTypes()), 0.0);
        for (int i = 0; i < p_.nbPieces(); ++i) d.v[i] = demande[i] > 0 ? std::max(0.0, duales[i]) : 0.0;
        for (int t = 0; t < p_.nbTypes(); ++t)
            if (p_.types[t].chute) d.sigma[t] = std::min(0.0, duales[p_.nbPieces() + t]);
        d.mu = std::max(0.0, duales[ligneBarres]);
        auto reduit = [&](const Duales& u, int t, double valeur) { return cout(t) - valeur - u.sigma[t] - u.mu; };
        // A pattern's reduced cost at the programme's duals.
        auto reduitEnD = [&](int t, const std::vector<int>& a) {
            double valeur = 0;
            for (int i = 0; i < p_.nbPieces(); ++i) valeur += d.v[i] * a[i];
            return reduit(d, t, valeur);
        };
        std::vector<char> utiles(p_.nbTypes(), 0);
        for (int t = 0; t < p_.nbTypes(); ++t) utiles[t] = !(p_.types[t].chute && dispo[t] <= 0);

        // Lagrangian bound at the duals `u`: their value plus, for each
        // kind of bar, its least reduced cost (from the most a pattern of
        // it is worth, `vaut`) times the most bars of that kind an optimum
        // can use (the offcuts left; for new bars, what a known plan
        // costs). It holds for any duals of the right signs.
        auto lagrangien = [&](const Duales& u, const std::vector<double>& vaut) {
            double lagrange = u.mu * solveur_->basLigne(ligneBarres);
            for (int i = 0; i < p_.nbPieces(); ++i) lagrange += u.v[i] * demande[i];
            double pireNeuf = 0;
            for (int t = 0; t < p_.nbTypes(); ++t) {
                if (!utiles[t]) continue;
                const double rc = reduit(u, t, vaut[t]);
                if (p_.types[t].chute) {
                    lagrange += u.sigma[t] * dispo[t];
                    if (compter_) pireNeuf = std::min(pireNeuf, rc);
                    else lagrange += std::min(0.0, rc) * dispo[t];
                } else {
                    pireNeuf = std::min(pireNeuf, compter_ ? rc : rc / p_.types[t].longueur);
                }
            }
            return lagrange + pireNeuf * surcout;
        };
        // The short search at the duals `u`: adds the patterns it finds
        // whose reduced cost at the programme's duals is negative, and
        // raises the bound from its patterns, or, where it stopped short,
        // from the fractional relaxation (no pattern is worth more).
        // Answers whether a pattern was added; `fin` once the bound is
        // enough.
        bool fin = false;
        auto chercherEn = [&](const Duales& u, RechercheSacADos& recherche, std::vector<Motif>& motifs,
                              std::vector<char>& exacts) {
            bool ajout = false;
            for (int t = 0; t < p_.nbTypes(); ++t) {
                if (!utiles[t]) continue;
                bool exact = false;
                motifs[t] = recherche.chercher(p_.types[t].capacite, LimiteCourte, exact);
                exacts[t] = exact;
            }
            for (int t = 0; t < p_.nbTypes(); ++t)
                if (utiles[t] && reduitEnD(t, motifs[t].a) < -SeuilCoutReduit && !connues_.count({t, motifs[t].a})) {
                    ajouter(t, motifs[t].a);
                    ajout = true;
                }
            if (!avecBorne) return ajout;
            std::vector<double> vaut(p_.nbTypes(), 0.0);
            for (int t = 0; t < p_.nbTypes(); ++t)
                if (utiles[t])
                    vaut[t] = exacts[t] ? motifs[t].valeur
                                        : std::max(motifs[t].valeur, recherche.majorant(p_.types[t].capacite));
            const double b = lagrangien(u, vaut);
            if (b > borneCentre) {
                borneCentre = b;
                centre = u;
            }
            borne_ = std::max(borne_, b);
            fin = assez(borne_, valeur());
            return ajout;
        };

        // Smoothed duals first (Wentges, 1997): between those of the best
        // bound so far and the programme's, which steadies the patterns
        // and raises the bound in fewer rounds. When they give no pattern
        // for the programme, its own duals are priced.
        if (avecBorne && std::isfinite(borneCentre)) {
            Duales s = d;
            for (int i = 0; i < p_.nbPieces(); ++i) s.v[i] = Lissage * centre.v[i] + (1 - Lissage) * d.v[i];
            for (int t = 0; t < p_.nbTypes(); ++t) s.sigma[t] = Lissage * centre.sigma[t] + (1 - Lissage) * d.sigma[t];
            s.mu = Lissage * centre.mu + (1 - Lissage) * d.mu;
            RechercheSacADos rechercheLissee(s.v, p_.poids, demande);
            std::vector<Motif> motifs(p_.nbTypes());
            std::vector<char> exacts(p_.nbTypes(), 0);
            const bool ajout = chercherEn(s, rechercheLissee, motifs, exacts);
            if (fin) return true;
            if (ajout) continue;
        }

        RechercheSacADos recherche(d.v, p_.poids, demande);
        std::vector<Motif> motifs(p_.nbTypes());
        std::vector<char> exacts(p_.nbTypes(), 0);
        const bool ajout = chercherEn(d, recherche, motifs, exacts);
        if (ajout && !avecBorne) continue;
        if (!avecBorne) return true;
        if (fin) return true;
        if (ajout) continue;

        // The bound needs the best pattern of every kind exactly: the
        // dynamic programme for the kinds the search left unfinished.
        std::vector<int> restants, capacites;
        for (int t = 0; t < p_.nbTypes(); ++t) {
            if (!utiles[t] || exacts[t]) continue;
            bool exact = false;
            motifs[t] = recherche.chercher(p_.types[t].capacite, LimiteExacte, exact);
            if (exact) continue;
            restants.push_back(t);
            capacites.push_back(p_.types[t].capacite);
        }
        if (!restants.empty()) {
            auto dp = sacADosProgrammation(d.v, p_.poids, demande, capacites);
            // The dynamic programme's cells, in units of about a round.
            travail_ += static_cast<long>(*std::max_element(capacites.begin(), capacites.end())) * p_.nbPieces() /
                        CellulesParUnite;
            for (std::size_t k = 0; k < restants.size(); ++k) motifs[restants[k]] = std::move(dp[k]);
        }
        bool negatif = false;
        std::vector<double> vaut(p_.nbTypes(), 0.0);
        for (int t = 0; t < p_.nbTypes(); ++t) {
            vaut[t] = motifs[t].valeur;
            if (utiles[t] && reduit(d, t, motifs[t].valeur) < -SeuilCoutReduit) negatif = true;
        }
        const double lagrange = lagrangien(d, vaut);
        if (lagrange > borneCentre) {
            borneCentre = lagrange;
            centre = d;
        }
        borne_ = std::max(borne_, lagrange);
        if (!negatif || assez(borne_, valeur())) return true;
        for (int t = 0; t < p_.nbTypes(); ++t)
            if (utiles[t] && reduit(d, t, motifs[t].valeur) < -SeuilCoutReduit) ajouter(t, motifs[t].a);
    }
    return !avecBorne;
}

void ajouterColonnesDeDepart(const Probleme& p, ProgrammeLineaire& pl, const Etape& plan)
{
    int typeNeuf = 0;
    for (int t = 0; t < p.nbTypes(); ++t)
        if (!p.types[t].chute && p.types[t].capacite >= p.types[typeNeuf].capacite) typeNeuf = t;
    for (int i = 0; i < p.nbPieces(); ++i) {
        if (p.demande[i] == 0) continue;
        std::vector<int> a(p.nbPieces(), 0);
        a[i] = std::min(p.demande[i], p.types[typeNeuf].capacite / p.poids[i]);
        pl.ajouter(typeNeuf, a);
    }
    for (const Barre& b : plan.barres) {
        std::vector<int> a(p.nbPieces(), 0);
        for (int i : b.pieces) ++a[i];
        pl.ajouter(b.type, a);
    }
}

}  // namespace cadraxis::coupe
