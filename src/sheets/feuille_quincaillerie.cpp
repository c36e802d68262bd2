// The hardware sheet: the setting and number of the Anuba hinges (fiches)
// per leaf height, the water-drip (jet d'eau) cuts and glazing beads
// (parcloses) of each line, and the grouped cremones and extension rods.
#include "sheets/cadre.h"

#include <array>

namespace cadraxis {

std::array<std::int16_t, 4> fichesAnuba(std::int16_t hauteur)
{
    const int nombre = hauteur < 840 ? 2 : hauteur < 1410 ? 3 : hauteur < 1960 ? 4 : 5;
    const Entier16 ecart = Entier16(hauteur) - Entier16(196);
    const std::int16_t pas = arrondi16(static_cast<double>(ecart.valeur()) / (nombre - 1));
    std::array<std::int16_t, 4> fiches{};
    for (int k = 2; k <= 5; ++k) {
        if (k < nombre)
            fiches[k - 2] = Entier16(k - 1) * Entier16(pas);
        else if (k == nombre)
            fiches[k - 2] = ecart;
    }
    return fiches;
}

void dessinerFicheQuincaillerie(Etat& etat, const Sortie& sortie)
{
    dessinerCadre(sortie, etat, "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES", 1075);

    Crayon c(sortie);
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    const auto& res = etat.resultats;

    // Hinge block.
    c.police(8, true, false);
    c.boite(3740, 1270, 9740, 1610);
    c.boite(740, 1610, 9740, 1950);
    c.separateurs({2240, 3740, 5240, 6740, 8240}, 1610, 1950);
    c.texte(4840, 1340, "REGLAGE ET NOMBRE DE FICHES ANUBA 13 mm");
    c.texte(1095, 1680, "HAUTEUR");
    c.texte(2610, 1680, "BATTANT");
    c.texte(4180, 1680, "FICHE 2");
    c.texte(5680, 1680, "FICHE 3");
    c.texte(7180, 1680, "FICHE 4");
    c.texte(8680, 1680, "FICHE 5");

    // One row per distinct positive leaf height, largest first (the
    // grouping left the heights in ascending order).
    c.police(10, false, false);
    double y = 2030;
    for (int i = n; i >= 1; --i) {
        const std::int16_t h = res[i].HtOuvrant;
        if (h <= 0) continue;
        bool dejaVue = false;
        for (int j = 1; j < i && !dejaVue; ++j) dejaVue = res[j].HtOuvrant == h;
        if (dejaVue) continue;

        const auto fiches = fichesAnuba(h);
        c.boite(740, y, 9740, y + 300);
        c.separateurs({2240, 3740, 5240, 6740, 8240}, y, y + 300);
        auto valeur = [&](double x, std::int16_t v) { c.entier(x + decale(v < 1000), y + 50, v); };
        valeur(1290, res[i].LongMD);
        valeur(2790, h);
        valeur(4290, fiches[0]);
        valeur(5790, fiches[1]);
        valeur(7290, fiches[2]);
        valeur(8790, fiches[3]);
        y += 300;
    }

    const double t = n <= 16 ? y + 1000 : y + 320;
    const double f = n <= 16 ? 500 : 160;
    c.traitEpais();
    c.ligne(0, t - f, 10480, t - f);
    c.traitFin();

    // Line table titles and headers.
    c.boite(3340, t, 7540, t + 340);
    c.ligne(5140, t, 5140, t + 340);
    c.boite(7840, t, 10240, t + 340);
    auto grilleLigne = [&](double y1, double y2) {
        c.boite(240, y1, 7540, y2);
        c.separateurs({1340, 2040, 2740, 3340, 3940, 4540, 5140, 6340}, y1, y2);
    };
    grilleLigne(t + 340, t + 680);
    c.police(8, true, false);
    c.texte(3510, t + 70, "COUPES JET D'EAU");
    c.texte(5870, t + 70, "PARCLOSES");
    c.texte(8330, t + 70, "QUINCAILLERIES");
    const double yh = t + 410;
    c.texte(580, yh, "TYPE");
    c.texte(1475, yh, "HAUT");
    c.texte(2160, yh, "LARG");
    c.texte(2925, yh, "QU");
    c.texte(3400, yh, "CREM");
    c.texte(4000, yh, "EMBE");
    c.texte(4640, yh, "SCIE");
    c.texte(5250, yh, "MONT PARC");
    c.texte(6480, yh, "TRAV PARC");

    // Line rows.
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = res[i];
        const double rh = t + 760 + 300.0 * (i - 1);
        const double yt = rh + 50;
        grilleLigne(rh, rh + 300);

        c.police(8, false, false);
        c.texte(410, yt, l.Desig);
        c.police(10, false, false);
        c.entier(1490 + decale(l.Haut <= 999), yt, l.Haut);
        c.entier(2190 + decale(l.Larg <= 999), yt, l.Larg);
        c.entier(2940 + decale(l.Qu <= 9), yt, l.Qu);

        // Water-drip cuts: the rail shoulder corrected by the line's battant
        // width against the default one.
        if (!estFixe(l.TypeOuv)) {
            const double d = r.ArasTO - 2.0 * pf.sw3 + 2.0 * l.LgBAT;
            c.reel(3360 + decale(r.ArasTO + pf.jw1 < 1000), yt, d + pf.jw1);
            if (!estUnVantail(l.TypeOuv)) {
                c.reel(3960 + decale(r.ArasTO + pf.jw2 < 1000), yt, d + pf.jw2 - pf.sw5 + l.LgEMB);
                c.reel(4560 + decale(r.ArasTO + 147 < 1000), yt, d + 147 - pf.sw5 + l.LgEMB);
            }
        }

        // Glazing beads, 110 mm longer than the glass.
        const double montParc = r.HtVitrage + 110;
        c.texte(5250 + decale(r.NbVitrages <= 4) + decale(montParc < 1000), yt,
                formaterEntier(2 * static_cast<int>(r.NbVitrages)) + " DE " + formaterReel(montParc, c.separateur()) +
                    " ");
        const double travParc = r.LgVitrage + 110;
        c.texte(6450 + decale(r.NbTravParc <= 9) + decale(travParc < 1000), yt,
                formaterEntier(r.NbTravParc) + " DE " + formaterReel(travParc, c.separateur()) + " ");
    }

    // Grouped cremones and extension rods, largest size first.
    c.boite(7840, t + 340, 10240, t + 680);
    c.ligne(9040, t + 340, 9040, t + 680);
    c.police(8, true, false);
    c.texte(7990, t + 410, "CREMONES");
    c.texte(9190, t + 410, "PROLONGS");
    c.police(10, false, false);
    double z = t + 760;
    for (int i = n; i >= 1; --i) {
        const ResultatLigne& r = res[i];
        if (r.NbCrem == 0 && r.NbProl == 0) continue;
        if (r.NbCrem != 0 && r.CremGroupe != 0) {
            c.boite(7840, z, 10240, z + 300);
            c.ligne(9040, z, 9040, z + 300);
            c.texte(8005 + decale(r.NbCrem <= 9), z + 50,
                    formaterEntier(r.NbCrem) + " DE " + formaterEntier(r.CremGroupe));
        }
        if (r.NbProl != 0 && r.ProlGroupe != 0)
            c.texte(9205 + decale(r.NbProl <= 9), z + 50,
                    formaterEntier(r.NbProl) + " DE " + formaterEntier(r.ProlGroupe));
        z += 300;
    }
}

}  // namespace cadraxis
