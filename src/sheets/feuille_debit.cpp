// The cutting sheet: for each of ten categories of pieces, the pieces
// grouped by cutting length (cm), longest first, and the category's total;
// then the French-door panels (mm).
#include "sheets/feuille_debit.h"

#include "sheets/cadre.h"
#include "sheets/pagination.h"

#include <array>
#include <string>
#include <vector>

namespace cadraxis {

namespace {

// Where the heading of a block's column goes: its title and, below, its
// section.
struct Titre {
    double x;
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

// Draws one block of five categories from its heading row at `h`, going on
// to further pages with its heading repeated; returns the top of its total
// row.
double dessinerBloc(Crayon& c, Pagination& pages, const BlocDebit& bloc, const std::array<Titre, 5>& titres,
                    double h)
{
    auto grille = [&](double y1, double y2) {
        c.boite(240, y1, 10240, y2);
        c.separateurs({2240, 4240, 6240, 8240}, y1, y2);
    };
    auto entete = [&](double haut) {
        c.police(8, true, false);
        grille(haut, haut + 390);
        for (std::size_t k = 0; k < titres.size(); ++k) {
            const CategorieDebit& cat = bloc.categories[k];
            c.texte(titres[k].x, haut + 40, std::string(CategoriesBarres[cat.index].titre));
            c.texte(titres[k].xSection, haut + 210,
                    formaterEntier(cat.section.largeur) + " * " + formaterEntier(cat.section.epaisseur));
        }
        c.police(10, false, false);
    };

    entete(h);
    double y = h + 470;
    for (const RangeeDebit& r : bloc.rangees) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            entete(Haut);
            y = Haut + 470;
        }
        grille(y, y + 300);
        for (std::size_t k = 0; k < r.pieces.size(); ++k) {
            if (!r.pieces[k]) continue;
            const PiecesDebit& p = *r.pieces[k];
            c.texte(BasesColonnes[k] + decale(p.nombre <= 9) + decale(p.longueur <= 99), y + 50,
                    formaterEntier(p.nombre) + " DE " + formaterEntier(p.longueur) + " ");
        }
        y += 300;
    }

    y += 80;
    if (!tientSurLaPage(y, 300)) {
        pages.suivante();
        entete(Haut);
        y = Haut + 470 + 80;
    }
    c.italique(true);
    grille(y, y + 300);
    for (std::size_t k = 0; k < bloc.categories.size(); ++k)
        c.texte(XTotaux[k], y + 50, "TOTAL: " + formaterEntier(bloc.categories[k].total));
    c.italique(false);
    return y;
}

// Panel entries on one row of the panel box: the label takes the left of
// the row, the entries follow 1000 apart inside the box.
constexpr std::size_t PanneauxParRangee = 7;

}  // namespace

ContenuDebit contenuDebit(const Etat& etat)
{
    const int n = lignesDessinables(etat.fiche);
    const ResultatsDebit& d = etat.debit;
    ContenuDebit c;
    c.lignes = n;
    for (std::size_t b = 0; b < c.blocs.size(); ++b) {
        BlocDebit& bloc = c.blocs[b];
        for (int k = 0; k < CategoriesParBloc; ++k) {
            const int index = static_cast<int>(b) * CategoriesParBloc + k;
            CategorieDebit& cat = bloc.categories[k];
            cat.index = index;
            cat.section = sectionCategorie(etat.paramFab, index);
            // Over every index, empty pairs included.
            for (int i = 1; i <= n; ++i) cat.total += d.categories[index].compagnon[i];
        }
        // Row i gathers the i-th entries of the five categories; the
        // grouping leaves each category in ascending length, so walking
        // down lists the longest pieces first. An index where the block has
        // no pair gives no row.
        for (int i = n; i >= 1; --i) {
            RangeeDebit r;
            bool occupee = false;
            for (int k = 0; k < CategoriesParBloc; ++k) {
                const ListeDebit& l = d.categories[bloc.categories[k].index];
                occupee = occupee || l.compagnon[i] != 0;
                if (l.compagnon[i] > 0) r.pieces[k] = PiecesDebit{l.compagnon[i], l.cle[i]};
            }
            if (occupee) bloc.rangees.push_back(r);
        }
    }
    c.largeurPanneaux = etat.paramFab.lppfw;
    for (int i = 1; i <= n; ++i)
        if (d.panneaux.compagnon[i] >= 1) c.panneaux.push_back({d.panneaux.compagnon[i], d.panneaux.cle[i]});
    return c;
}

int dessinerFicheDebit(const Etat& etat, const ContenuDebit& contenu, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE DEBIT DES FENETRES ISOLANTES", 1920, total);

    Crayon c(sortie);

    // The first five categories make block 1, the next five block 2; each
    // heading is placed to sit centred over its column.
    static_assert(NbCategoriesBarres == 2 * CategoriesParBloc);
    constexpr std::array<std::array<Titre, CategoriesParBloc>, 2> Titres{{
        {{{510, 990}, {2810, 2990}, {4790, 4990}, {6490, 6990}, {8610, 8990}}},
        {{{580, 990}, {2860, 2990}, {4520, 4940}, {6540, 6940}, {8610, 8940}}},
    }};

    const double total1 = dessinerBloc(c, pages, contenu.blocs[0], Titres[0], Haut);

    // Block 2 below a separating line, or at the top of a new page (without
    // the line) when its heading and first row do not fit.
    const BlocDebit& bloc2 = contenu.blocs[1];
    double h2 = total1 + ecartEntreTables(contenu.lignes, 1500, 820);
    if (tientSurLaPage(h2, bloc2.rangees.empty() ? DebutSansLigne : DebutAvecLigne)) {
        const double yLigne = h2 - ecartEntreTables(contenu.lignes, 600, 260);
        c.traitEpais();
        c.ligne(0, yLigne, 10480, yLigne);
        c.traitFin();
    } else {
        pages.suivante();
        h2 = Haut;
    }

    const double total2 = dessinerBloc(c, pages, bloc2, Titres[1], h2);

    // French-door panels, in index order, seven to a row; the label opens
    // the first row of each page.
    const std::vector<PiecesDebit>& panneaux = contenu.panneaux;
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
        if (libelle) c.texte(740, p + 50, "PANNEAUX PF " + formaterEntier(contenu.largeurPanneaux) + " mm =>");
        libelle = false;
        for (std::size_t k = 0; k < PanneauxParRangee && suivant < panneaux.size(); ++k, ++suivant)
            c.texte(3240 + 1000.0 * static_cast<double>(k), p + 50,
                    formaterEntier(panneaux[suivant].nombre) + " de " + formaterEntier(panneaux[suivant].longueur));
        p += 300;
    } while (suivant < panneaux.size());
    return pages.page();
}

}  // namespace cadraxis
