// The cost sheet: the wood parameters, the wood volumes per category and,
// per line, the cost of one opening (wood, glass, hardware, seals, raw
// materials, labour, sale price and the two extras).
#include "sheets/feuille_prix.h"

#include "sheets/cadre.h"
#include "sheets/pagination.h"

#include <array>

namespace cadraxis {

namespace {

constexpr double Gauche = 240;
// Top of the body of every page.
constexpr double Haut = 1040;
constexpr double Droite = 10140;

void grilleVolumes(Crayon& c, double y)
{
    c.boite(Gauche, y, Droite, y + 340);
    c.separateurs({1140, 2040, 2940, 3840, 4740, 5640, 6540, 7440, 8340, 9240}, y, y + 340);
}

void grillePrix(Crayon& c, double y, double hauteur)
{
    c.boite(Gauche, y, Droite, y + hauteur);
    c.separateurs({1340, 2670, 3500, 4330, 5160, 5990, 6820, 7650, 8480, 9310}, y, y + hauteur);
}

Montant unites(std::int64_t n) { return Montant::depuisDixMilliemes(n * 10000); }

// Shift of an amount by its size: 100 for each threshold it stays below,
// compared on the exact four decimals.
double decaleMontant(Montant m, std::initializer_list<std::int64_t> seuils)
{
    double d = 0;
    for (std::int64_t s : seuils) d += decale(m < unites(s));
    return d;
}

}  // namespace

ContenuPrix contenuPrix(const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const TotauxPrix& tp = etat.prix.totaux;
    const int n = lignesDessinables(etat.fiche);
    ContenuPrix c;
    c.essence = etat.fiche.Essence;
    c.prixBois = tp.PrixBois;
    c.epaisseurs = {pf.EPBw, pf.EPBpanw, pf.EPBfw};
    if (n == 0) return c;

    DetailPrix& d = c.detail.emplace();
    if (tp.PrixBois != 0) d.perte = tp.PerteBois / tp.PrixBois * 100;
    d.marge = etat.paramPrix.PEboisw;
    // The currency label is always the same, whatever the price file holds.
    d.monnaie = MonnaieParDefaut;
    for (int k = 0; k < NbCategoriesBarres; ++k) d.volumes[k] = tp.*CategoriesBarres[k].cube;
    d.volumes[NbCategoriesBarres] = tp.CubePAN;
    d.cubeTotal = tp.CubeTotal;
    d.cubes = {tp.CubeDormOuv, tp.CubePanneaux, tp.CubeFourrures};
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const CoutLigne& r = etat.prix.lignes[i];
        d.lignes.push_back({l.Desig, l.Haut, l.Larg,
                            {r.PxBois, r.PxVitre, r.PxQuinc, r.PxJoints, r.PxTotMP, r.PxFabr, r.PxVente, r.PxPVFour,
                             r.PxPVStad}});
    }
    return c;
}

int dessinerFichePrix(const Etat& etat, const ContenuPrix& contenu, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES", 765, total);

    Crayon c(sortie);
    const char sep = c.separateur();

    // Parameter box.
    c.boite(Gauche, 1040, Droite, 1380);
    c.separateurs({3240, 4740, 6240, 7740}, 1040, 1380);
    c.police(8, true, false);
    c.texte(540, 1110, "ESSENCE : " + contenu.essence);
    c.texte(3570, 1110, "PRIX : " + formaterReel(contenu.prixBois, sep));
    if (!contenu.detail) return pages.page();
    const DetailPrix& d = *contenu.detail;
    // A wood price of 0 has no loss percentage: the label stands alone.
    c.texte(5080, 1110, "PERTE : " + (d.perte ? formaterReel(*d.perte, sep) : std::string()));
    c.texte(6550, 1110, "MARGE : " + formaterReel(d.marge, sep));
    c.texte(7980, 1110, "MONNAIE : " + d.monnaie);

    // Volume table: the headings, then the volumes below them.
    grilleVolumes(c, 1460);
    c.police(8, true, false);
    constexpr std::array<double, LibellesVolumes.size()> XLibelles{520,  1420, 2320, 3250, 4150, 5050,
                                                                   5950, 6850, 7750, 8650, 9380};
    for (std::size_t k = 0; k < LibellesVolumes.size(); ++k) c.texte(XLibelles[k], 1530, std::string(LibellesVolumes[k]));
    c.gras(false);

    grilleVolumes(c, 1880);
    c.police(8, false, false);
    for (std::size_t k = 0; k < d.volumes.size(); ++k)
        c.texte(480 + 900.0 * static_cast<double>(k), 1950, formaterFixe(d.volumes[k], 3, sep));

    c.boite(Gauche, 2300, Droite, 2640);
    c.separateurs({2715, 5190, 7665}, 2300, 2640);
    c.police(8, true, false);
    c.texte(590, 2370, "CUBE TOTAL: " + formaterFixe(d.cubeTotal, 3, sep) + " M3");
    constexpr std::array<double, 3> XCubes{3110, 5585, 8060};
    for (std::size_t k = 0; k < d.cubes.size(); ++k)
        c.texte(XCubes[k], 2370,
                "CUBE " + formaterEntier(contenu.epaisseurs[k]) + " mm: " + formaterFixe(d.cubes[k], 3, sep) + " M3");

    // Price table header, repeated at the top of every further page, then
    // the font of its rows.
    auto entetePrix = [&](double h) {
        c.police(8, true, false);
        grillePrix(c, h, 340);
        constexpr std::array<double, ColonnesPrix.size()> X{570, 1835, 2905, 3665, 4495, 5270,
                                                            6065, 7015, 7785, 8555, 9385};
        for (std::size_t k = 0; k < X.size(); ++k) c.texte(X[k], h + 70, ColonnesPrix[k].texte());
        c.police(8, false, false);
    };
    entetePrix(2720);

    // Price rows: the cost of one opening of each line.
    double y = 3140;
    for (const LignePrix& l : d.lignes) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            entetePrix(Haut);
            y = Haut + 420;
        }
        grillePrix(c, y, 300);

        c.taille(8);
        c.texte(350, y + 50, l.type);
        c.taille(10);
        c.texte(1500 + decale(l.haut <= 999) + decale(l.larg <= 999), y + 50,
                formaterEntier(l.haut) + " * " + formaterEntier(l.larg));

        const double ym = y + 20;
        auto montant = [&](double x, Montant m, std::initializer_list<std::int64_t> seuils) {
            c.texte(x + decaleMontant(m, seuils), ym, formaterMontant(m, sep));
        };
        const std::array<Montant, 9>& m = l.montants;
        montant(2810, m[0], {100, 1000});
        montant(3640, m[1], {100});
        montant(4470, m[2], {10, 100});
        montant(5400, m[3], {10});
        montant(6130, m[4], {1000});
        montant(6960, m[5], {1000});
        montant(7790, m[6], {1000});
        montant(8620, m[7], {100});
        montant(9450, m[8], {100});
        y += 300;
    }
    return pages.page();
}

}  // namespace cadraxis
