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

// One column of a block: a category (its index in CategoriesBarres) and
// where its heading goes.
struct Categorie {
    int index;
    double xTitre;
    double xSection;
};

constexpr std::array<double, 5> BasesColonnes{1240, 3240, 5240, 7240, 9240};
constexpr std::array<double, 5> XTotaux{720, 2720, 4720, 6720, 8720};

// Top of the first block of every page.
constexpr double Haut = 1270;
// Height from a block's heading to the end of its first row: the first
// entry row, or the total row when the block has no entry.
constexpr double DebutAvecLigne = 770;
constexpr double DebutSansLigne = 850;

bool occupee(const ResultatsDebit& d, int i, const std::array<Categorie, 5>& cats)
{
    for (const Categorie& cat : cats)
        if (d.categories[cat.index].compagnon[i] != 0) return true;
    return false;
}

// Height a block needs on the page where it starts: its heading with its
// first row.
double debutBloc(const Etat& etat, const std::array<Categorie, 5>& cats)
{
    const int n = lignesDessinables(etat.fiche);
    for (int i = 1; i <= n; ++i)
        if (occupee(etat.debit, i, cats)) return DebutAvecLigne;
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
            const SectionBarres sec = sectionCategorie(etat.paramFab, cat.index);
            c.texte(cat.xTitre, haut + 40, std::string(CategoriesBarres[cat.index].titre));
            c.texte(cat.xSection, haut + 210, formaterEntier(sec.largeur) + " * " + formaterEntier(sec.epaisseur));
        }
        c.police(10, false, false);
    };

    // Row i gathers the i-th entries of the five categories; the grouping
    // leaves each category in ascending length, so walking down lists the
    // longest pieces first.
    entete(h);
    double y = h + 470;
    for (int i = n; i >= 1; --i) {
        if (!occupee(etat.debit, i, cats)) continue;
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            entete(Haut);
            y = Haut + 470;
        }
        grille(y, y + 300);
        for (std::size_t k = 0; k < cats.size(); ++k) {
            const ListeDebit& l = etat.debit.categories[cats[k].index];
            const std::int16_t nb = l.compagnon[i];
            const std::int16_t lg = l.cle[i];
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
        for (int i = 1; i <= n; ++i) total += etat.debit.categories[cats[k].index].compagnon[i];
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

    // The first five categories make block 1, the next five block 2; each
    // heading is placed to sit centred over its column.
    static_assert(NbCategoriesBarres == 2 * CategoriesParBloc);
    constexpr std::array<std::array<double, 2>, NbCategoriesBarres> PositionsTitres{{
        {510, 990}, {2810, 2990}, {4790, 4990}, {6490, 6990}, {8610, 8990},
        {580, 990}, {2860, 2990}, {4520, 4940}, {6540, 6940}, {8610, 8940},
    }};
    auto bloc = [&](int premiere) {
        std::array<Categorie, CategoriesParBloc> b;
        for (int k = 0; k < CategoriesParBloc; ++k)
            b[k] = {premiere + k, PositionsTitres[premiere + k][0], PositionsTitres[premiere + k][1]};
        return b;
    };
    const std::array<Categorie, 5> bloc1 = bloc(0);
    const std::array<Categorie, 5> bloc2 = bloc(CategoriesParBloc);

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
    const ListeDebit& pan = etat.debit.panneaux;
    for (int i = 1; i <= n; ++i)
        if (pan.compagnon[i] >= 1)
            panneaux.push_back(formaterEntier(pan.compagnon[i]) + " de " + formaterEntier(pan.cle[i]));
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
