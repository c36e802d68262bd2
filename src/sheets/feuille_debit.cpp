// The cutting sheet: for each of ten categories of pieces, the pieces
// grouped by cutting length (cm), longest first, and the category's total;
// then the French-door panels (mm).
#include "sheets/cadre.h"

#include <array>

namespace cadraxis {

namespace {

using ChampEntier = std::int16_t ResultatLigne::*;

struct Categorie {
    const char* titre;
    double xTitre;
    double xSection;
    ChampEntier nombre;
    ChampEntier longueur;
    std::int16_t largeur;   // default section width (mm)
    std::int16_t epaisseur; // finished thickness (mm)
};

constexpr std::array<double, 5> BasesColonnes{1240, 3240, 5240, 7240, 9240};
constexpr std::array<double, 5> XTotaux{720, 2720, 4720, 6720, 8720};

// Draws one block of five categories from its heading row at `h`; returns
// the top of its total row.
double dessinerBloc(Crayon& c, const Etat& etat, const std::array<Categorie, 5>& cats, double h)
{
    const int n = lignesDessinables(etat.fiche);
    auto grille = [&](double y1, double y2) {
        c.boite(240, y1, 10240, y2);
        c.separateurs({2240, 4240, 6240, 8240}, y1, y2);
    };

    c.police(8, true, false);
    grille(h, h + 390);
    for (const Categorie& cat : cats) {
        c.texte(cat.xTitre, h + 40, cat.titre);
        c.texte(cat.xSection, h + 210, formaterEntier(cat.largeur) + " * " + formaterEntier(cat.epaisseur));
    }

    // Row i gathers the i-th entries of the five categories; the grouping
    // leaves each category in ascending length, so walking down lists the
    // longest pieces first.
    c.police(10, false, false);
    double y = h + 470;
    for (int i = n; i >= 1; --i) {
        const ResultatLigne& r = etat.resultats[i];
        bool occupee = false;
        for (const Categorie& cat : cats) occupee = occupee || r.*cat.nombre != 0;
        if (!occupee) continue;
        grille(y, y + 300);
        for (std::size_t k = 0; k < cats.size(); ++k) {
            const std::int16_t nb = r.*cats[k].nombre;
            const std::int16_t lg = r.*cats[k].longueur;
            if (nb <= 0) continue;
            c.texte(BasesColonnes[k] + decale(nb <= 9) + decale(lg <= 99), y + 50,
                    formaterEntier(nb) + " DE " + formaterEntier(lg) + " ");
        }
        y += 300;
    }

    // Totals over every index, empty pairs included. Summed wide: 50 counts
    // of 16 bits cannot leave an int.
    y += 80;
    c.italique(true);
    grille(y, y + 300);
    for (std::size_t k = 0; k < cats.size(); ++k) {
        int total = 0;
        for (int i = 1; i <= n; ++i) total += etat.resultats[i].*cats[k].nombre;
        c.texte(XTotaux[k], y + 50, "TOTAL: " + formaterEntier(total));
    }
    c.italique(false);
    return y;
}

}  // namespace

void dessinerFicheDebit(Etat& etat, const Sortie& sortie)
{
    dessinerCadre(sortie, etat, "FICHE DE DEBIT DES FENETRES ISOLANTES", 1920);

    Crayon c(sortie);
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    using R = ResultatLigne;

    const std::array<Categorie, 5> bloc1{{
        {"MONTANTS DORM", 510, 990, &R::NbMD, &R::DebMD, pf.sw2, pf.epaisw},
        {"BATTANTS", 2810, 2990, &R::NbBAT, &R::DebBAT, pf.sw3, pf.epaisw},
        {"EMBREVES", 4790, 4990, &R::NbEMB, &R::DebEMB, pf.sw5, pf.epaisw},
        {"TRAVERSES DORM", 6490, 6990, &R::NbTD, &R::DebTD, pf.sw1, pf.epaisw},
        {"PIECES D'APPUI", 8610, 8990, &R::NbPA, &R::DebPA, pf.lpaw, pf.epaisw},
    }};
    const std::array<Categorie, 5> bloc2{{
        {"TRAVERSES OUV", 580, 990, &R::NbTO, &R::DebTO, pf.sw4, pf.epaisw},
        {"PILETTES", 2860, 2990, &R::NbPIL, &R::DebPIL, pf.sw8, pf.epaisw},
        {"FOURRURE MONT", 4520, 4940, &R::NbFM, &R::DebFM, pf.lfdw, pf.EPfw},
        {"FOURRURE HAUT", 6540, 6940, &R::NbFH, &R::DebFH, pf.lfdw, pf.EPfw},
        {"FOURRURE BAS", 8610, 8940, &R::NbFB, &R::DebFB, pf.lfdw, pf.EPfw},
    }};

    const double total1 = dessinerBloc(c, etat, bloc1, 1270);

    const double h2 = n <= 16 ? total1 + 1500 : total1 + 820;
    const double yLigne = n <= 16 ? h2 - 600 : h2 - 260;
    c.traitEpais();
    c.ligne(0, yLigne, 10480, yLigne);
    c.traitFin();

    const double total2 = dessinerBloc(c, etat, bloc2, h2);

    // French-door panels, in index order, at most ten.
    const double p = total2 + 1000;
    c.police(10, false, false);
    c.boite(240, p, 10240, p + 300);
    c.texte(740, p + 50, "PANNEAUX PF " + formaterEntier(pf.lppfw) + " mm =>");
    double k = 0;
    for (int i = 1; i <= n; ++i) {
        const ResultatLigne& r = etat.resultats[i];
        if (r.NbPAN >= 1 && k <= 9000) {
            c.texte(3240 + k, p + 50, formaterEntier(r.NbPAN) + " de " + formaterEntier(r.DebPAN));
            k += 1000;
        }
    }
}

}  // namespace cadraxis
