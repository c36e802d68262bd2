// The fabrication sheet: table 1 repeats each line as entered, with its six
// section widths on the left (bold when they differ from the workshop's
// defaults); table 2 says what to make for each line.
#include "sheets/cadre.h"
#include "sheets/pagination.h"

namespace cadraxis {

namespace {

// "<count> DE <length> "
std::string compteDe(std::int64_t n, const std::string& longueur)
{
    return formaterEntier(n) + " DE " + longueur + " ";
}

}  // namespace

void preparerFicheFabrication(Etat& etat, char separateurDecimal)
{
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        ResultatLigne& r = etat.resultats[i];

        r.TxtBAT = compteDe(r.NbBATFab, formaterEntier(r.LongBAT));
        if (r.LongBAT == 0) r.TxtBAT.clear();

        r.TxtMD = compteDe(r.NbMDFab, formaterEntier(r.ArasMD));

        r.TxtEMB = compteDe(l.Qu, formaterEntier(r.LongEMB));
        if (r.LongEMB == 0) r.TxtEMB.clear();

        r.TxtArasTO = compteDe(r.NbTOFab, formaterReel(r.ArasTO + 2.0 * pf.rw7, separateurDecimal));
        if (r.ArasTO == 0) r.TxtArasTO.clear();

        r.TxtPIL = formaterEntier(r.NbPILFab) + " ";
        if (r.NbPIL == 0) r.TxtPIL.clear();

        r.TxtVitrage = formaterEntier(r.NbVitrages) + " DE " +
                       formaterReel(r.HtVitrage + pf.CorrectVitrw, separateurDecimal) + " X " +
                       formaterReel(r.LgVitrage + pf.CorrectVitrLgw, separateurDecimal) + " ";
    }
}

int dessinerFicheFabrication(const Etat& etat, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE FABRICATION DES FENETRES ISOLANTES", 1160, total);

    Crayon c(sortie);
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    // Top of the first table of every page.
    constexpr double Haut = 1270;

    // Table 1: headings, then the font of its rows.
    auto grilleTable1 = [&](double y1, double y2) {
        c.boite(2640, y1, 10390, y2);
        c.separateurs({3740, 4240, 5140, 6040, 6640, 7240, 7840, 8340}, y1, y2);
        c.boite(90, y1, 2490, y2);
        c.separateurs({490, 890, 1290, 1690, 2090}, y1, y2);
    };
    auto enteteTable1 = [&](double h) {
        c.police(8, true, false);
        grilleTable1(h, h + 340);
        const double yh = h + 60;
        c.texte(2975, yh, "TYPE");
        c.texte(3860, yh, "QU");
        c.texte(4275, yh, "HAUTEUR");
        c.texte(5175, yh, "LARGEUR");
        c.texte(6085, yh, "AR TO");
        c.texte(6710, yh, "CREM");
        c.texte(7330, yh, "PROL");
        c.texte(7875, yh, "FOUR");
        c.texte(8840, yh, "REMARQUES");
        c.texte(115, yh, "BAT");
        c.texte(515, yh, "M-D");
        c.texte(915, yh, "TDH");
        c.texte(1315, yh, "TDB");
        c.texte(1715, yh, "T-O");
        c.texte(2115, yh, "EMB");
        c.police(10, false, false);
    };

    // Table 1 rows: the line as entered.
    enteteTable1(Haut);
    double y = Haut + 420;
    for (int i = 1; i <= n; ++i) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            enteteTable1(Haut);
            y = Haut + 420;
        }
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        const double yt = y + 50;
        grilleTable1(y, y + 300);

        c.taille(8);
        c.texte(2755, yt, l.Desig);
        c.taille(10);
        c.entier(3840 + decale(l.Qu <= 9), yt, l.Qu);
        c.entier(4440 + decale(l.Haut <= 999), yt, l.Haut);
        c.entier(5340 + decale(l.Larg <= 999), yt, l.Larg);
        c.reel(6220, yt, r.ArasTO);
        c.entier(6820, yt, r.Crem);
        c.entier(7420, yt, r.Prol);
        c.entier(7940 + decale(l.Four <= 9), yt, l.Four);
        c.texte(8460, yt, l.Rem);

        // Section widths, bold where the line departs from the default.
        c.gras(l.LgBAT != pf.sw3);
        c.entier(140, yt, l.LgBAT);
        c.gras(l.LgMD != pf.sw2);
        c.entier(540, yt, l.LgMD);
        c.gras(l.LgTDH != pf.sw1);
        c.entier(940, yt, l.LgTDH);
        c.gras(l.LgTDB != pf.sw0);
        const ProprietesType type = proprietesType(l.TypeOuv);
        if (!type.porteFenetre) c.entier(1340, yt, l.LgTDB);
        c.gras(l.LgTO != pf.sw4);
        c.entier(1740, yt, l.LgTO);
        c.gras(l.LgEMB != pf.sw5);
        if (type.aUnEmbreve()) c.entier(2140, yt, l.LgEMB);
        c.gras(false);
        y += 300;
    }

    // Separating line, closer spacing when the sheet is long; table 2 goes
    // to a new page, without the line, when its heading and first row do
    // not fit below table 1.
    double t = n <= 16 ? y + 1000 : y + 320;
    if (tientSurLaPage(t, n > 0 ? 720 : 340)) {
        const double yLigne = n <= 16 ? t - 500 : t - 160;
        c.traitEpais();
        c.ligne(0, yLigne, 10480, yLigne);
        c.traitFin();
    } else {
        pages.suivante();
        t = Haut;
    }

    // Table 2: headings, then the font of its rows.
    auto grilleTable2 = [&](double y1, double y2) {
        c.boite(90, y1, 10390, y2);
        c.separateurs({590, 1690, 2490, 3290, 4490, 5690, 6890, 8090, 8590}, y1, y2);
    };
    auto enteteTable2 = [&](double h) {
        c.police(8, true, false);
        grilleTable2(h, h + 340);
        const double yh = h + 70;
        c.texte(217, yh, "QU");
        c.texte(925, yh, "TYPE");
        c.texte(1860, yh, "HAUT");
        c.texte(2660, yh, "LARG");
        c.texte(3500, yh, "BATTANT");
        c.texte(4770, yh, "AR - MD");
        c.texte(5890, yh, "EMBREVE");
        c.texte(7100, yh, "AR-TO-FP");
        c.texte(8200, yh, "PIL");
        c.texte(9100, yh, "VITRAGE");
        c.police(10, false, false);
    };

    // Table 2 rows: what to make. Shifts test the uncorrected values.
    enteteTable2(t);
    y = t + 420;
    for (int i = 1; i <= n; ++i) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            enteteTable2(Haut);
            y = Haut + 420;
        }
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        const double yt = y + 50;
        grilleTable2(y, y + 300);

        c.entier(240 + decale(l.Qu <= 9), yt, l.Qu);
        c.taille(8);
        c.texte(760, yt, l.Desig);
        c.taille(10);
        c.entier(1890 + decale(l.Haut <= 999), yt, l.Haut);
        c.entier(2690 + decale(l.Larg <= 999), yt, l.Larg);

        c.gras(l.LgBAT != pf.sw3);
        c.texte(3390 + decale(r.NbBAT <= 9) + decale(r.LongBAT <= 999), yt, r.TxtBAT);
        c.gras(l.LgMD != pf.sw2);
        c.texte(4590 + decale(r.NbMD <= 9) + decale(r.ArasMD <= 999), yt, r.TxtMD);
        c.gras(l.LgEMB != pf.sw5);
        c.texte(5790 + decale(l.Qu <= 9) + decale(r.LongEMB <= 999), yt, r.TxtEMB);
        c.gras(l.LgTO != pf.sw4);
        c.texte(7035 + decale(r.NbTO <= 9) + decale(r.ArasTO < 1000), yt, r.TxtArasTO);
        c.gras(false);
        c.texte(8240 + decale(r.NbPIL <= 9), yt, r.TxtPIL);
        c.texte(8610 + decale(r.NbVitrages <= 9) + decale(r.HtVitrage < 1000) + decale(r.LgVitrage < 1000), yt,
                r.TxtVitrage);
        y += 300;
    }
    return pages.page();
}

}  // namespace cadraxis
