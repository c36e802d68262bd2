// The fabrication sheet: table 1 repeats each line as entered, with its six
// section widths on the left (bold when they differ from the workshop's
// defaults); table 2 says what to make for each line.
#include "sheets/feuille_fabrication.h"

#include "sheets/cadre.h"
#include "sheets/pagination.h"

namespace cadraxis {

namespace {

// "<count> DE <length> "
std::string compteDe(const CompteEntier& c)
{
    // Formats a count and an integer length with a trailing space, e.g. nombre 4 and longueur 1250
    // give "4 DE 1250 ".
    return formaterEntier(c.nombre) + " DE " + formaterEntier(c.longueur) + " ";
}
// Same layout for a real length, written with the decimal separator the caller passes (the
// drawing's own, in table 2).
std::string compteDe(const CompteReel& c, char separateur)
{
    return formaterEntier(c.nombre) + " DE " + formaterReel(c.longueur, separateur) + " ";
}

}  // namespace

// Builds one LigneFabrication per drawable line; the sheet's lines are read from index 1 to n, but
// pushed into a vector from 0, so the drawing reads line i at lignes[i - 1].
ContenuFabrication contenuFabrication(const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    ContenuFabrication c;
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.fabrication.lignes[i];
        const ProprietesType type = proprietesType(l.TypeOuv);
        LigneFabrication f;
        f.type = l.Desig;
        f.qu = l.Qu;
        f.haut = l.Haut;
        f.larg = l.Larg;
        f.arasTO = r.ArasTO;
        f.crem = r.Crem;
        f.prol = r.Prol;
        f.four = l.Four;
        f.remarques = l.Rem;
        // Each width is marked out of default against its own workshop setting: BAT against sw3,
        // MD sw2, TDH sw1, TDB sw0, TO sw4, EMB sw5.
        f.bat = {l.LgBAT, l.LgBAT != pf.sw3};
        f.md = {l.LgMD, l.LgMD != pf.sw2};
        f.tdh = {l.LgTDH, l.LgTDH != pf.sw1};
        // A French door shows no TDB width and a type without an embreve no EMB width, yet the
        // out-of-default flag is still computed from the entered value.
        f.tdb = {type.porteFenetre ? std::nullopt : std::optional(l.LgTDB), l.LgTDB != pf.sw0};
        f.to = {l.LgTO, l.LgTO != pf.sw4};
        f.emb = {type.aUnEmbreve() ? std::optional(l.LgEMB) : std::nullopt, l.LgEMB != pf.sw5};

        // A zero length leaves the optional empty, so table 2 leaves that cell blank; the same
        // holds for the embreve, the opening rail and a zero PIL count.
        if (r.LongBAT != 0) f.battant = CompteEntier{r.NbBAT, r.LongBAT};
        f.montantDormant = {r.NbMD, r.ArasMD};
        if (r.LongEMB != 0) f.embreve = CompteEntier{l.Qu, r.LongEMB};
        // The written rail length adds twice rw7 to ArasTO, e.g. ArasTO 500.5 and rw7 10 give
        // 520.5.
        if (r.ArasTO != 0) f.traverseOuvrant = CompteReel{r.NbTO, r.ArasTO + 2.0 * pf.rw7};
        if (r.NbPIL != 0) f.pil = r.NbPIL;
        f.vitrage = {r.NbVitrages, r.HtVitrage + pf.CorrectVitrw, r.LgVitrage + pf.CorrectVitrLgw};
        // Shifts test the uncorrected values so that short numbers line up with long ones: NbBAT 3
        // and LongBAT 850 add two shifts to the battant text.
        f.decalages = {decale(r.NbBAT <= 9) + decale(r.LongBAT <= 999), decale(r.NbMD <= 9) + decale(r.ArasMD <= 999),
                       decale(l.Qu <= 9) + decale(r.LongEMB <= 999), decale(r.NbTO <= 9) + decale(r.ArasTO < 1000),
                       decale(r.NbPIL <= 9),
                       decale(r.NbVitrages <= 9) + decale(r.HtVitrage < 1000) + decale(r.LgVitrage < 1000)};
        c.lignes.push_back(std::move(f));
    }
    return c;
}

int dessinerFicheFabrication(const Etat& etat, const ContenuFabrication& contenu, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE FABRICATION DES FENETRES ISOLANTES", 1160, total);

    Crayon c(sortie);
    // One separator for the whole sheet, used by every real number of table 2.
    const char sep = c.separateur();
    const int n = static_cast<int>(contenu.lignes.size());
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
        constexpr std::array<double, ColonnesTable1.size()> X{2975, 3860, 4275, 5175, 6085, 6710, 7330, 7875,
                                                              8840, 115,  515,  915,  1315, 1715, 2115};
        for (std::size_t k = 0; k < X.size(); ++k) c.texte(X[k], h + 60, ColonnesTable1[k].texte());
        c.police(10, false, false);
    };

    // Table 1 rows: the line as entered.
    enteteTable1(Haut);
    // The first row starts 420 below the heading's top: the 340 heading plus an 80 gap.
    double y = Haut + 420;
    for (int i = 1; i <= n; ++i) {
        // A row that would not fit moves to a new page under a repeated heading, so every page of
        // table 1 opens with its headings.
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            enteteTable1(Haut);
            y = Haut + 420;
        }
        const LigneFabrication& l = contenu.lignes[i - 1];
        const double yt = y + 50;
        grilleTable1(y, y + 300);

        c.taille(8);
        c.texte(2755, yt, l.type);
        c.taille(10);
        c.entier(3840 + decale(l.qu <= 9), yt, l.qu);
        c.entier(4440 + decale(l.haut <= 999), yt, l.haut);
        c.entier(5340 + decale(l.larg <= 999), yt, l.larg);
        c.reel(6220, yt, l.arasTO);
        c.entier(6820, yt, l.crem);
        c.entier(7420, yt, l.prol);
        c.entier(7940 + decale(l.four <= 9), yt, l.four);
        c.texte(8460, yt, l.remarques);

        // Section widths, bold where the line departs from the default.
        double x = 140;
        // Six columns 400 apart, starting at 140 inside the left box; an absent width leaves its
        // column empty.
        for (const LargeurSection* s : l.sections()) {
            c.gras(s->horsDefaut);
            if (s->largeur) c.entier(x, yt, *s->largeur);
            x += 400;
        }
        // Reset so that the next row's first texts are not drawn bold.
        c.gras(false);
        y += 300;
    }

    // Separating line, closer spacing when the sheet is long; table 2 goes
    // to a new page, without the line, when its heading and first row do
    // not fit below table 1.
    double t = y + ecartEntreTables(n, 1000, 320);
    // With no line only the 340 heading must fit; otherwise 720 covers the heading, the gap and
    // one 300 row.
    if (tientSurLaPage(t, n > 0 ? 720 : 340)) {
        // The separating line sits between the two tables, nearer to table 2's heading when the
        // sheet is long.
        const double yLigne = t - ecartEntreTables(n, 500, 160);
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
        constexpr std::array<double, ColonnesTable2.size()> X{217, 925, 1860, 2660, 3500, 4770, 5890, 7100, 8200, 9100};
        for (std::size_t k = 0; k < X.size(); ++k) c.texte(X[k], h + 70, ColonnesTable2[k].texte());
        c.police(10, false, false);
    };

    // Table 2 rows: what to make. Shifts test the uncorrected values.
    enteteTable2(t);
    // Table 2 starts at t, which is either below table 1 or at the top of a fresh page.
    y = t + 420;
    for (int i = 1; i <= n; ++i) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            enteteTable2(Haut);
            y = Haut + 420;
        }
        const LigneFabrication& l = contenu.lignes[i - 1];
        const DecalagesFabrication& d = l.decalages;
        const double yt = y + 50;
        grilleTable2(y, y + 300);

        c.entier(240 + decale(l.qu <= 9), yt, l.qu);
        c.taille(8);
        c.texte(760, yt, l.type);
        c.taille(10);
        c.entier(1890 + decale(l.haut <= 999), yt, l.haut);
        c.entier(2690 + decale(l.larg <= 999), yt, l.larg);

        // Each count is bold when its section width departs from the default, following the flags
        // set in contenuFabrication.
        c.gras(l.bat.horsDefaut);
        if (l.battant) c.texte(3390 + d.battant, yt, compteDe(*l.battant));
        c.gras(l.md.horsDefaut);
        c.texte(4590 + d.montantDormant, yt, compteDe(l.montantDormant));
        c.gras(l.emb.horsDefaut);
        if (l.embreve) c.texte(5790 + d.embreve, yt, compteDe(*l.embreve));
        c.gras(l.to.horsDefaut);
        if (l.traverseOuvrant) c.texte(7035 + d.traverseOuvrant, yt, compteDe(*l.traverseOuvrant, sep));
        c.gras(false);
        // The PIL count is written only when nonzero.
        if (l.pil) c.texte(8240 + d.pil, yt, formaterEntier(*l.pil) + " ");
        c.texte(8610 + d.vitrage, yt,
                formaterEntier(l.vitrage.nombre) + " DE " + formaterReel(l.vitrage.hauteur, sep) + " X " +
                    formaterReel(l.vitrage.largeur, sep) + " ");
        y += 300;
    }
    // The page number reached is the count of pages drawn, which the caller passes back as total
    // on the drawing pass.
    return pages.page();
}

}  // namespace cadraxis
