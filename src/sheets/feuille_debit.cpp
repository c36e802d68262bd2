// The cutting sheet: for each of ten categories of pieces, the pieces
// grouped by cutting length (cm), longest first, and the category's total;
// then the French-door panels (mm).
#include "sheets/cadre.h"
#include "sheets/pagination.h"

#include <array>
#include <string>
#include <vector>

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

// Top of the first block of every page.
constexpr double Haut = 1270;
// Height from a block's heading to the end of its first row: the first
// entry row, or the total row when the block has no entry.
constexpr double DebutAvecLigne = 770;
constexpr double DebutSansLigne = 850;

bool occupee(const ResultatLigne& r, const std::array<Categorie, 5>& cats)
{
    for (const Categorie& cat : cats)
        if (r.*cat.nombre != 0) return true;
    return false;
}

// Height a block needs on the page where it starts: its heading with its
// first row.
double debutBloc(const Etat& etat, const std::array<Categorie, 5>& cats)
{
    const int n = lignesDessinables(etat.fiche);
    for (int i = 1; i <= n; ++i)
        if (occupee(etat.resultats[i], cats)) return DebutAvecLigne;
    return DebutSansLigne;
}

// Draws one block of five categories from its heading row at `h`, going on
// to further pages with its heading repeated; returns the top of its total
// row.
double dessinerBloc(Crayon& c, Pagination& pages, const Etat& etat, const std::array<Categorie, 5>& cats, double h)
{
    const int n = lignesDessinables(etat.fiche);
    auto grille = [&](double y1, double y2) {
        c.boite(240, y1, 10240, y2);
        c.separateurs({2240, 4240, 6240, 8240}, y1, y2);
    };
    auto entete = [&](double haut) {
        c.police(8, true, false);
        grille(haut, haut + 390);
        for (const Categorie& cat : cats) {
            c.texte(cat.xTitre, haut + 40, cat.titre);
            c.texte(cat.xSection, haut + 210, formaterEntier(cat.largeur) + " * " + formaterEntier(cat.epaisseur));
        }
        c.police(10, false, false);
    };

    // Row i gathers the i-th entries of the five categories; the grouping
    // leaves each category in ascending length, so walking down lists the
    // longest pieces first.
    entete(h);
    double y = h + 470;
    for (int i = n; i >= 1; --i) {
        const ResultatLigne& r = etat.resultats[i];
        if (!occupee(r, cats)) continue;
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            entete(Haut);
            y = Haut + 470;
        }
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
    if (!tientSurLaPage(y, 300)) {
        pages.suivante();
        entete(Haut);
        y = Haut + 470 + 80;
    }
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

// Panel entries on one row of the panel box: the label takes the left of
// the row, the entries follow 1000 apart inside the box.
constexpr std::size_t PanneauxParRangee = 7;

}  // namespace

int dessinerFicheDebit(const Etat& etat, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE DEBIT DES FENETRES ISOLANTES", 1920, total);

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

    const double total1 = dessinerBloc(c, pages, etat, bloc1, Haut);

    // Block 2 below a separating line, or at the top of a new page (without
    // the line) when its heading and first row do not fit.
    double h2 = n <= 16 ? total1 + 1500 : total1 + 820;
    if (tientSurLaPage(h2, debutBloc(etat, bloc2))) {
        const double yLigne = n <= 16 ? h2 - 600 : h2 - 260;
        c.traitEpais();
        c.ligne(0, yLigne, 10480, yLigne);
        c.traitFin();
    } else {
        pages.suivante();
        h2 = Haut;
    }

    const double total2 = dessinerBloc(c, pages, etat, bloc2, h2);

    // French-door panels, in index order, seven to a row; the label opens
    // the first row of each page.
    std::vector<std::string> panneaux;
    for (int i = 1; i <= n; ++i) {
        const ResultatLigne& r = etat.resultats[i];
        if (r.NbPAN >= 1) panneaux.push_back(formaterEntier(r.NbPAN) + " de " + formaterEntier(r.DebPAN));
    }
    double p = total2 + 1000;
    bool libelle = true;
    std::size_t suivant = 0;
    do {
        if (!tientSurLaPage(p, 300)) {
            pages.suivante();
            p = Haut;
            libelle = true;
        }
        c.police(10, false, false);
        c.boite(240, p, 10240, p + 300);
        if (libelle) c.texte(740, p + 50, "PANNEAUX PF " + formaterEntier(pf.lppfw) + " mm =>");
        libelle = false;
        for (std::size_t k = 0; k < PanneauxParRangee && suivant < panneaux.size(); ++k, ++suivant)
            c.texte(3240 + 1000.0 * static_cast<double>(k), p + 50, panneaux[suivant]);
        p += 300;
    } while (suivant < panneaux.size());
    return pages.page();
}

}  // namespace cadraxis
