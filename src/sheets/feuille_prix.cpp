// The cost sheet: the wood parameters, the wood volumes per category and,
// per line, the cost of one opening (wood, glass, hardware, seals, raw
// materials, labour, sale price and the two extras).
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

int dessinerFichePrix(const Etat& etat, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE CALCUL DES PRIX POUR FENETRES ISOLANTES", 765, total);

    Crayon c(sortie);
    const char sep = c.separateur();
    const ParamFab& pf = etat.paramFab;
    const TotauxPrix& tp = etat.totaux;
    const int n = lignesDessinables(etat.fiche);

    // Parameter box.
    c.boite(Gauche, 1040, Droite, 1380);
    c.separateurs({3240, 4740, 6240, 7740}, 1040, 1380);
    c.police(8, true, false);
    // The currency label is always the same, whatever the price file holds.
    const std::string monnaie(MonnaieParDefaut);
    c.texte(540, 1110, "ESSENCE : " + etat.fiche.Essence);
    c.texte(3570, 1110, "PRIX : " + formaterReel(tp.PrixBois, sep));
    if (n == 0) return pages.page();
    // A wood price of 0 has no loss percentage: the label stands alone.
    c.texte(5080, 1110,
            "PERTE : " + (tp.PrixBois == 0 ? std::string() : formaterReel(tp.PerteBois / tp.PrixBois * 100, sep)));
    c.texte(6550, 1110, "MARGE : " + formaterReel(etat.paramPrix.PEboisw, sep));
    c.texte(7980, 1110, "MONNAIE : " + monnaie);

    // Volume table.
    grilleVolumes(c, 1460);
    c.police(8, true, false);
    const std::array<std::pair<const char*, double>, 11> libelles{{{"M-D", 520},
                                                                    {"BAT", 1420},
                                                                    {"EMB", 2320},
                                                                    {"T-D", 3250},
                                                                    {"P-A", 4150},
                                                                    {"T-O", 5050},
                                                                    {"PIL", 5950},
                                                                    {"F-M", 6850},
                                                                    {"F-H", 7750},
                                                                    {"F-B", 8650},
                                                                    {"PAN-PF", 9380}}};
    for (const auto& [texte, x] : libelles) c.texte(x, 1530, texte);
    c.gras(false);

    grilleVolumes(c, 1880);
    c.police(8, false, false);
    const std::array<std::pair<double, double>, 11> volumes{{{tp.CubeMD, 480},
                                                             {tp.CubeBAT, 1380},
                                                             {tp.CubeEMB, 2280},
                                                             {tp.CubeTD, 3180},
                                                             {tp.CubePA, 4080},
                                                             {tp.CubeTO, 4980},
                                                             {tp.CubePIL, 5880},
                                                             {tp.CubeFM, 6780},
                                                             {tp.CubeFH, 7680},
                                                             {tp.CubeFB, 8580},
                                                             {tp.CubePAN, 9480}}};
    for (const auto& [v, x] : volumes) c.texte(x, 1950, formaterFixe(v, 3, sep));

    c.boite(Gauche, 2300, Droite, 2640);
    c.separateurs({2715, 5190, 7665}, 2300, 2640);
    c.police(8, true, false);
    auto cube = [&](std::int16_t epaisseur, double v) {
        return "CUBE " + formaterEntier(epaisseur) + " mm: " + formaterFixe(v, 3, sep) + " M3";
    };
    c.texte(590, 2370, "CUBE TOTAL: " + formaterFixe(tp.CubeTotal, 3, sep) + " M3");
    c.texte(3110, 2370, cube(pf.EPBw, tp.CubeDormOuv));
    c.texte(5585, 2370, cube(pf.EPBpanw, tp.CubePanneaux));
    c.texte(8060, 2370, cube(pf.EPBfw, tp.CubeFourrures));

    // Price table header, repeated at the top of every further page, then
    // the font of its rows.
    auto entetePrix = [&](double h) {
        c.police(8, true, false);
        grillePrix(c, h, 340);
        const double yh = h + 70;
        c.texte(570, yh, "TYPE");
        c.texte(1835, yh, "DIM");
        c.texte(2905, yh, "BOIS");
        c.texte(3665, yh, "VITRE");
        c.texte(4495, yh, "QUINC");
        c.texte(5270, yh, "JOINTS");
        c.texte(6065, yh, "TOT M-P");
        c.texte(7015, yh, "FABR");
        c.texte(7785, yh, "VENTE");
        c.texte(8555, yh, "PV FOUR");
        c.texte(9385, yh, "PV STAD");
        c.police(8, false, false);
    };
    entetePrix(2720);

    // Price rows: the cost of one opening of each line.
    double y = 3140;
    for (int i = 1; i <= n; ++i, y += 300) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            entetePrix(Haut);
            y = Haut + 420;
        }
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        grillePrix(c, y, 300);

        c.taille(8);
        c.texte(350, y + 50, l.Desig);
        c.taille(10);
        c.texte(1500 + decale(l.Haut <= 999) + decale(l.Larg <= 999), y + 50,
                formaterEntier(l.Haut) + " * " + formaterEntier(l.Larg));

        const double ym = y + 20;
        auto montant = [&](double x, Montant m, std::initializer_list<std::int64_t> seuils) {
            c.texte(x + decaleMontant(m, seuils), ym, formaterMontant(m, sep));
        };
        montant(2810, r.PxBois, {100, 1000});
        montant(3640, r.PxVitre, {100});
        montant(4470, r.PxQuinc, {10, 100});
        montant(5400, r.PxJoints, {10});
        montant(6130, r.PxTotMP, {1000});
        montant(6960, r.PxFabr, {1000});
        montant(7790, r.PxVente, {1000});
        montant(8620, r.PxPVFour, {100});
        montant(9450, r.PxPVStad, {100});
    }
    return pages.page();
}

}  // namespace cadraxis
