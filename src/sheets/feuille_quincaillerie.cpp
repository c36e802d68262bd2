// The hardware sheet: the setting and number of the Anuba hinges (fiches)
// per leaf height, the water-drip (jet d'eau) cuts and glazing beads
// (parcloses) of each line, and the grouped cremones and extension rods.
#include "sheets/feuille_quincaillerie.h"

#include "sheets/cadre.h"
#include "sheets/pagination.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace cadraxis {

std::array<std::int16_t, 4> fichesAnuba(std::int16_t hauteur)
{
    const int nombre = fichesParVantail(hauteur);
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

std::vector<int> lignesParHauteurDOuvrant(const Etat& etat)
{
    const auto& ht = etat.debit.hauteurs.cle;
    std::vector<int> lignes;
    for (int i = lignesDessinables(etat.fiche); i >= 1; --i) {
        const std::int16_t h = ht[i];
        if (h <= 0) continue;
        bool dejaVue = false;
        for (int j = 1; j < i && !dejaVue; ++j) dejaVue = ht[j] == h;
        if (!dejaVue) lignes.push_back(i);
    }
    return lignes;
}

ContenuQuincaillerie contenuQuincaillerie(const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    ContenuQuincaillerie c;

    const ListeDebit& hauteurs = etat.debit.hauteurs;
    for (int i : lignesParHauteurDOuvrant(etat))
        c.fiches.push_back({hauteurs.compagnon[i], hauteurs.cle[i], fichesAnuba(hauteurs.cle[i])});

    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.fabrication.lignes[i];
        LigneQuincaillerie q;
        q.type = l.Desig;
        q.haut = l.Haut;
        q.larg = l.Larg;
        q.qu = l.Qu;
        // The rail shoulder corrected by the line's battant width against
        // the default one.
        const ProprietesType type = proprietesType(l.TypeOuv);
        const double d = r.ArasTO - 2.0 * pf.sw3 + 2.0 * l.LgBAT;
        if (!type.fixe) {
            q.coupeCremone = d + pf.jw1;
            if (!type.unVantail) {
                q.coupeEmbreve = d + pf.jw2 - pf.sw5 + l.LgEMB;
                q.coupeScie = d + 147 - pf.sw5 + l.LgEMB;
            }
        }
        q.decaleCremone = decale(r.ArasTO + pf.jw1 < 1000);
        q.decaleEmbreve = decale(r.ArasTO + pf.jw2 < 1000);
        q.decaleScie = decale(r.ArasTO + 147 < 1000);
        q.nbMontParc = 2 * static_cast<std::int64_t>(r.NbVitrages);
        q.montParc = r.HtVitrage + 110;
        q.nbTravParc = r.NbTravParc;
        q.travParc = r.LgVitrage + 110;
        c.lignes.push_back(std::move(q));
    }

    const ListeDebit& crem = etat.debit.cremones;
    const ListeDebit& prol = etat.debit.prolongateurs;
    for (int i = n; i >= 1; --i) {
        if (crem.compagnon[i] == 0 && prol.compagnon[i] == 0) continue;
        RangeeGroupes g;
        if (crem.compagnon[i] != 0 && crem.cle[i] != 0) g.cremone = GroupeQuincaillerie{crem.compagnon[i], crem.cle[i]};
        if (prol.compagnon[i] != 0 && prol.cle[i] != 0)
            g.prolongateur = GroupeQuincaillerie{prol.compagnon[i], prol.cle[i]};
        c.groupes.push_back(g);
    }
    return c;
}

namespace {

// Top of the first table of every page.
constexpr double Haut = 1270;

}  // namespace

int dessinerFicheQuincaillerie(const Etat& etat, const ContenuQuincaillerie& contenu, const Sortie& sortie, int total)
{
    Pagination pages(sortie, etat, "FICHE DE QUINCAILLERIES DES FENETRES ISOLANTES", 1075, total);

    Crayon c(sortie);
    const int n = static_cast<int>(contenu.lignes.size());

    // Hinge block: its title and headings, then the font of its rows.
    auto enteteFiches = [&] {
        c.police(8, true, false);
        c.boite(3740, Haut, 9740, Haut + 340);
        c.boite(740, Haut + 340, 9740, Haut + 680);
        c.separateurs({2240, 3740, 5240, 6740, 8240}, Haut + 340, Haut + 680);
        c.texte(4840, Haut + 70, "REGLAGE ET NOMBRE DE FICHES ANUBA 13 mm");
        constexpr std::array<double, ColonnesFiches.size()> X{1095, 2610, 4180, 5680, 7180, 8680};
        for (std::size_t k = 0; k < X.size(); ++k) c.texte(X[k], Haut + 410, ColonnesFiches[k].texte());
        c.police(10, false, false);
    };

    // One row per distinct positive leaf height, largest first (the
    // grouping left the heights in ascending order).
    enteteFiches();
    double y = Haut + 760;
    for (const RangeeFiches& f : contenu.fiches) {
        if (!tientSurLaPage(y, 300)) {
            pages.suivante();
            enteteFiches();
            y = Haut + 760;
        }
        c.boite(740, y, 9740, y + 300);
        c.separateurs({2240, 3740, 5240, 6740, 8240}, y, y + 300);
        auto valeur = [&](double x, std::int16_t v) { c.entier(x + decale(v < 1000), y + 50, v); };
        valeur(1290, f.hauteur);
        valeur(2790, f.battant);
        valeur(4290, f.fiches[0]);
        valeur(5790, f.fiches[1]);
        valeur(7290, f.fiches[2]);
        valeur(8790, f.fiches[3]);
        y += 300;
    }

    // The line table and, on its right, the grouped list share their rows:
    // row k of a page holds line k and entry k of the list. They go below a
    // separating line, or to a new page (without the line) when their
    // headings and first row do not fit.
    double t = y + ecartEntreTables(n, 1000, 320);
    if (tientSurLaPage(t, n > 0 ? 1060 : 680)) {
        const double f = ecartEntreTables(n, 500, 160);
        c.traitEpais();
        c.ligne(0, t - f, 10480, t - f);
        c.traitFin();
    } else {
        pages.suivante();
        t = Haut;
    }

    auto grilleLigne = [&](double y1, double y2) {
        c.boite(240, y1, 7540, y2);
        c.separateurs({1340, 2040, 2740, 3340, 3940, 4540, 5140, 6340}, y1, y2);
    };
    auto enteteLignes = [&](double haut) {
        c.boite(3340, haut, 7540, haut + 340);
        c.ligne(5140, haut, 5140, haut + 340);
        c.boite(7840, haut, 10240, haut + 340);
        grilleLigne(haut + 340, haut + 680);
        c.police(8, true, false);
        c.texte(3510, haut + 70, "COUPES JET D'EAU");
        c.texte(5870, haut + 70, "PARCLOSES");
        c.texte(8330, haut + 70, "QUINCAILLERIES");
        constexpr std::array<double, ColonnesJetsDEau.size()> X{580, 1475, 2160, 2925, 3400, 4000, 4640, 5250, 6480};
        for (std::size_t k = 0; k < X.size(); ++k) c.texte(X[k], haut + 410, ColonnesJetsDEau[k].texte());
    };
    auto ligne = [&](const LigneQuincaillerie& l, double rh) {
        const double yt = rh + 50;
        grilleLigne(rh, rh + 300);

        c.police(8, false, false);
        c.texte(410, yt, l.type);
        c.police(10, false, false);
        c.entier(1490 + decale(l.haut <= 999), yt, l.haut);
        c.entier(2190 + decale(l.larg <= 999), yt, l.larg);
        c.entier(2940 + decale(l.qu <= 9), yt, l.qu);

        // Water-drip cuts, placed by the size of the shoulder.
        if (l.coupeCremone) c.reel(3360 + l.decaleCremone, yt, *l.coupeCremone);
        if (l.coupeEmbreve) c.reel(3960 + l.decaleEmbreve, yt, *l.coupeEmbreve);
        if (l.coupeScie) c.reel(4560 + l.decaleScie, yt, *l.coupeScie);

        // Glazing beads.
        c.texte(5250 + decale(l.nbMontParc <= 8) + decale(l.montParc < 1000), yt,
                formaterEntier(l.nbMontParc) + " DE " + formaterReel(l.montParc, c.separateur()) + " ");
        c.texte(6450 + decale(l.nbTravParc <= 9) + decale(l.travParc < 1000), yt,
                formaterEntier(l.nbTravParc) + " DE " + formaterReel(l.travParc, c.separateur()) + " ");
    };

    // Grouped cremones and extension rods, largest size first; an entry
    // with a count uses a row even when it writes nothing.
    const std::vector<RangeeGroupes>& groupes = contenu.groupes;
    auto enteteGroupes = [&](double haut) {
        c.boite(7840, haut + 340, 10240, haut + 680);
        c.ligne(9040, haut + 340, 9040, haut + 680);
        c.police(8, true, false);
        c.texte(7990, haut + 410, ColonnesGroupes[0].texte());
        c.texte(9190, haut + 410, ColonnesGroupes[1].texte());
        c.police(10, false, false);
    };
    auto texteGroupe = [](const GroupeQuincaillerie& g) {
        return formaterEntier(g.nombre) + " DE " + formaterEntier(g.taille);
    };
    auto groupe = [&](const RangeeGroupes& g, double z) {
        if (g.cremone) {
            c.boite(7840, z, 10240, z + 300);
            c.ligne(9040, z, 9040, z + 300);
            c.texte(8005 + decale(g.cremone->nombre <= 9), z + 50, texteGroupe(*g.cremone));
        }
        c.texte(9205 + (g.prolongateur ? decale(g.prolongateur->nombre <= 9) : 0), z + 50,
                g.prolongateur ? texteGroupe(*g.prolongateur) : std::string());
    };

    // Page after page: the headings, the line rows of the page, then the
    // list's heading and its rows of the page.
    const std::size_t rangees = std::max(static_cast<std::size_t>(n), groupes.size());
    std::size_t premiere = 0;
    while (true) {
        std::size_t derniere = premiere;
        while (derniere < rangees && tientSurLaPage(t + 760 + 300.0 * static_cast<double>(derniere - premiere), 300))
            ++derniere;
        enteteLignes(t);
        for (std::size_t k = premiere; k < derniere && k < static_cast<std::size_t>(n); ++k)
            ligne(contenu.lignes[k], t + 760 + 300.0 * static_cast<double>(k - premiere));
        enteteGroupes(t);
        for (std::size_t k = premiere; k < derniere && k < groupes.size(); ++k)
            groupe(groupes[k], t + 760 + 300.0 * static_cast<double>(k - premiere));
        if (derniere >= rangees) break;
        premiere = derniere;
        pages.suivante();
        t = Haut;
    }
    return pages.page();
}

}  // namespace cadraxis
