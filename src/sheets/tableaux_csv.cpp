#include "sheets/tableaux_csv.h"

#include "model/types_ouverture.h"
#include "sheets/cadre.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/contenu_quincaillerie.h"
#include "sheets/feuille_plan_coupe.h"
#include "sheets/preparation.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

namespace cadraxis {

namespace {

// One table of a file: its header record at construction, then records that
// start with the table's name.
class Tableau {
public:
    Tableau(EcrivainCsv& e, std::string nom, const std::vector<std::string>& colonnes) : e_(e), nom_(std::move(nom))
    {
        e_.texte("TABLEAU");
        for (const std::string& c : colonnes) e_.texte(c);
        e_.finLigne();
    }
    // Starts a record; the caller writes its fields and ends it.
    EcrivainCsv& ligne()
    {
        e_.texte(nom_);
        return e_;
    }

private:
    EcrivainCsv& e_;
    std::string nom_;
};

// The information block at the foot of every sheet.
void informations(EcrivainCsv& e, const Etat& etat)
{
    const Fiche& f = etat.fiche;
    Tableau t(e, "INFORMATIONS",
              {"CLIENT", "ESSENCE", "LE", "Réf", "Nombre d'ouvertures", "Nombre de vantaux", "ENTREPRISE", "TEL"});
    t.ligne();
    e.texte(f.Clients);
    e.texte(f.Essence);
    e.texte(f.DateFab);
    e.texte(f.FichierEnCours);
    e.entier(f.NbOuvertures);
    e.entier(f.NbVantaux);
    e.texte(etat.paramFab.Entreprisew);
    e.texte(etat.paramFab.Telw);
    e.finLigne();
}

// ------------------------------------------------------------ fabrication

void fabrication(EcrivainCsv& e, const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);

    // Table 1: the line as entered; TDB is not shown for French doors, EMB
    // not for fixed lights and one-leaf types.
    Tableau t1(e, "TABLEAU 1",
               {"TYPE", "QU", "HAUTEUR", "LARGEUR", "AR TO", "CREM", "PROL", "FOUR", "REMARQUES", "BAT", "M-D", "TDH",
                "TDB", "T-O", "EMB"});
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        t1.ligne();
        e.texte(l.Desig);
        e.entier(l.Qu);
        e.entier(l.Haut);
        e.entier(l.Larg);
        e.reel(r.ArasTO);
        e.entier(r.Crem);
        e.entier(r.Prol);
        e.entier(l.Four);
        e.texte(l.Rem);
        e.entier(l.LgBAT);
        e.entier(l.LgMD);
        e.entier(l.LgTDH);
        const ProprietesType type = proprietesType(l.TypeOuv);
        if (type.porteFenetre) e.vide();
        else e.entier(l.LgTDB);
        e.entier(l.LgTO);
        if (type.aUnEmbreve()) e.entier(l.LgEMB);
        else e.vide();
        e.finLigne();
    }

    // Table 2: what to make. A cell the sheet empties stays empty, count
    // and length alike.
    Tableau t2(e, "TABLEAU 2",
               {"QU", "TYPE", "HAUT", "LARG", "BATTANT NOMBRE", "BATTANT LONGUEUR", "AR - MD NOMBRE",
                "AR - MD LONGUEUR", "EMBREVE NOMBRE", "EMBREVE LONGUEUR", "AR-TO-FP NOMBRE", "AR-TO-FP LONGUEUR",
                "PIL", "VITRAGE NOMBRE", "VITRAGE HAUTEUR", "VITRAGE LARGEUR"});
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        t2.ligne();
        e.entier(l.Qu);
        e.texte(l.Desig);
        e.entier(l.Haut);
        e.entier(l.Larg);
        if (r.LongBAT == 0) {
            e.vide();
            e.vide();
        } else {
            e.entier(r.NbBATFab);
            e.entier(r.LongBAT);
        }
        e.entier(r.NbMDFab);
        e.entier(r.ArasMD);
        if (r.LongEMB == 0) {
            e.vide();
            e.vide();
        } else {
            e.entier(l.Qu);
            e.entier(r.LongEMB);
        }
        if (r.ArasTO == 0) {
            e.vide();
            e.vide();
        } else {
            e.entier(r.NbTOFab);
            e.reel(r.ArasTO + 2.0 * pf.rw7);
        }
        if (r.NbPIL == 0) e.vide();
        else e.entier(r.NbPILFab);
        e.entier(r.NbVitrages);
        e.reel(r.HtVitrage + pf.CorrectVitrw);
        e.reel(r.LgVitrage + pf.CorrectVitrLgw);
        e.finLigne();
    }
}

// ------------------------------------------------------------ cutting list

void debit(EcrivainCsv& e, const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const int n = lignesDessinables(etat.fiche);
    const ResultatsDebit& d = etat.debit;

    // The grouping leaves each category in ascending length: walking down
    // lists the longest pieces first, as the sheet does. The categories
    // come in the sheet's order, block 1 then block 2.
    Tableau t(e, "DEBIT",
              {"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)", "NOMBRE", "LONGUEUR (cm)",
               "LONGUEUR (mm)"});
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        const ListeDebit& l = d.categories[c];
        const SectionBarres sec = sectionCategorie(pf, c);
        for (int i = n; i >= 1; --i) {
            if (l.compagnon[i] <= 0) continue;
            t.ligne();
            e.texte(std::string(CategoriesBarres[c].titre));
            e.entier(sec.largeur);
            e.entier(sec.epaisseur);
            e.entier(l.compagnon[i]);
            e.entier(l.cle[i]);
            e.vide();
            e.finLigne();
        }
    }
    // French-door panels, in index order; their length is in millimetres.
    for (int i = 1; i <= n; ++i) {
        if (d.panneaux.compagnon[i] < 1) continue;
        t.ligne();
        e.texte("PANNEAUX PF");
        e.entier(pf.lppfw);
        e.vide();
        e.entier(d.panneaux.compagnon[i]);
        e.vide();
        e.entier(d.panneaux.cle[i]);
        e.finLigne();
    }

    // The sheet's "TOTAL:" of each category, over every index.
    Tableau totaux(e, "TOTAUX", {"CATEGORIE", "TOTAL"});
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        std::int64_t total = 0;
        for (int i = 1; i <= n; ++i) total += d.categories[c].compagnon[i];
        totaux.ligne();
        e.texte(std::string(CategoriesBarres[c].titre));
        e.entier(total);
        e.finLigne();
    }
}

// ------------------------------------------------------------ hardware

void quincaillerie(EcrivainCsv& e, const Etat& etat)
{
    const ContenuQuincaillerie contenu = contenuQuincaillerie(etat);

    // One record per distinct positive leaf height, largest first.
    Tableau fiches(e, "FICHES ANUBA", {"HAUTEUR", "BATTANT", "FICHE 2", "FICHE 3", "FICHE 4", "FICHE 5"});
    for (const RangeeFiches& f : contenu.fiches) {
        fiches.ligne();
        e.entier(f.hauteur);
        e.entier(f.battant);
        for (std::int16_t v : f.fiches) e.entier(v);
        e.finLigne();
    }

    Tableau lignes(e, "JETS D'EAU ET PARCLOSES",
                   {"TYPE", "HAUT", "LARG", "QU", "CREM", "EMBE", "SCIE", "MONT PARC NOMBRE", "MONT PARC LONGUEUR",
                    "TRAV PARC NOMBRE", "TRAV PARC LONGUEUR"});
    auto coupe = [&](const std::optional<double>& v) {
        if (v) e.reel(*v);
        else e.vide();
    };
    for (const LigneQuincaillerie& l : contenu.lignes) {
        lignes.ligne();
        e.texte(l.type);
        e.entier(l.haut);
        e.entier(l.larg);
        e.entier(l.qu);
        coupe(l.coupeCremone);
        coupe(l.coupeEmbreve);
        coupe(l.coupeScie);
        e.entier(l.nbMontParc);
        e.reel(l.montParc);
        e.entier(l.nbTravParc);
        e.reel(l.travParc);
        e.finLigne();
    }

    // Grouped cremones and extension rods, largest size first; a row the
    // sheet leaves blank gives no record.
    Tableau groupes(e, "CREMONES ET PROLONGS",
                    {"CREMONES NOMBRE", "CREMONES TAILLE", "PROLONGS NOMBRE", "PROLONGS TAILLE"});
    auto groupe = [&](const std::optional<GroupeQuincaillerie>& g) {
        if (g) {
            e.entier(g->nombre);
            e.entier(g->taille);
        } else {
            e.vide();
            e.vide();
        }
    };
    for (const RangeeGroupes& g : contenu.groupes) {
        if (!g.cremone && !g.prolongateur) continue;
        groupes.ligne();
        groupe(g.cremone);
        groupe(g.prolongateur);
        e.finLigne();
    }
}

// ------------------------------------------------------------ costs

void prix(EcrivainCsv& e, const Etat& etat)
{
    const ParamFab& pf = etat.paramFab;
    const TotauxPrix& tp = etat.totaux;
    const int n = lignesDessinables(etat.fiche);

    // The sheet stops after the price when the sheet has no line; a wood
    // price of 0 has no loss percentage.
    Tableau parametres(e, "PARAMETRES", {"ESSENCE", "PRIX", "PERTE", "MARGE", "MONNAIE"});
    parametres.ligne();
    e.texte(etat.fiche.Essence);
    e.reel(tp.PrixBois);
    if (n == 0 || tp.PrixBois == 0) e.vide();
    else e.reel(tp.PerteBois / tp.PrixBois * 100);
    if (n == 0) {
        e.vide();
        e.vide();
    } else {
        e.reel(etat.paramPrix.PEboisw);
        e.texte(MonnaieParDefaut);
    }
    e.finLigne();

    auto cube = [](std::int16_t epaisseur) { return "CUBE " + formaterEntier(epaisseur) + " mm"; };
    Tableau volumes(e, "VOLUMES",
                    {"M-D", "BAT", "EMB", "T-D", "P-A", "T-O", "PIL", "F-M", "F-H", "F-B", "PAN-PF", "CUBE TOTAL",
                     cube(pf.EPBw), cube(pf.EPBpanw), cube(pf.EPBfw)});
    if (n > 0) {
        volumes.ligne();
        for (double v : {tp.CubeMD, tp.CubeBAT, tp.CubeEMB, tp.CubeTD, tp.CubePA, tp.CubeTO, tp.CubePIL, tp.CubeFM,
                         tp.CubeFH, tp.CubeFB, tp.CubePAN, tp.CubeTotal, tp.CubeDormOuv, tp.CubePanneaux,
                         tp.CubeFourrures})
            e.reel(v);
        e.finLigne();
    }

    // The cost of one opening of each line.
    Tableau lignes(e, "PRIX",
                   {"TYPE", "DIM HAUT", "DIM LARG", "BOIS", "VITRE", "QUINC", "JOINTS", "TOT M-P", "FABR", "VENTE",
                    "PV FOUR", "PV STAD"});
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = etat.fiche.Lignes[i];
        const ResultatLigne& r = etat.resultats[i];
        lignes.ligne();
        e.texte(l.Desig);
        e.entier(l.Haut);
        e.entier(l.Larg);
        for (Montant m : {r.PxBois, r.PxVitre, r.PxQuinc, r.PxJoints, r.PxTotMP, r.PxFabr, r.PxVente, r.PxPVFour,
                          r.PxPVStad})
            e.montant(m);
        e.finLigne();
    }
}

// ------------------------------------------------------------ cutting plan

// Lengths in mm as integers; metres (mm / 1000) where the sheet writes
// metres. Everything comes from the plan's content, as the sheet draws it.
void planCoupe(EcrivainCsv& e, const Etat& etat)
{
    const ContenuPlanCoupe contenu = contenuPlanCoupe(etat.planCoupe, etat.paramFab);
    auto metres = [&](std::int64_t mm) { e.reel(static_cast<double>(mm) / 1000.0); };
    bool reperes = false;
    for (const CategoriePlan& c : contenu.categories) reperes = reperes || c.reperes;

    Tableau parametres(e, "PARAMETRES", {"TRAIT DE SCIE (mm)", "AFFRANCHISSEMENT (mm)", "CHUTE MINI (mm)"});
    parametres.ligne();
    e.entier(contenu.traitScie);
    e.entier(contenu.affranchissement);
    e.entier(contenu.chuteMini);
    e.finLigne();

    // One record per row of the sheet: identical bars gathered, their
    // pieces in cutting order, one column each (as many columns as the
    // fullest bar of the plan has pieces); with labels, each piece's label
    // in the column after its length.
    std::size_t plusDePieces = 1;
    for (const CategoriePlan& c : contenu.categories)
        for (const RangeePlan& r : c.rangees) plusDePieces = std::max(plusDePieces, r.barre->pieces.size());
    std::vector<std::string> colonnes{"CATEGORIE",    "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)",
                                      "NOMBRE",       "LONGUEUR (mm)",        "ORIGINE",
                                      "CHUTE (mm)",   "TYPE DE CHUTE"};
    for (std::size_t k = 1; k <= plusDePieces; ++k) {
        colonnes.push_back("PIECE " + std::to_string(k) + " (mm)");
        if (reperes) colonnes.push_back("REPERE " + std::to_string(k));
    }
    Tableau barres(e, "BARRES", colonnes);
    for (const CategoriePlan& c : contenu.categories) {
        for (const RangeePlan& r : c.rangees) {
            const BarreCoupe& b = *r.barre;
            barres.ligne();
            e.texte(c.titre);
            if (c.section) {
                e.entier(c.section->largeur);
                e.entier(c.section->epaisseur);
            } else {
                e.vide();
                e.vide();
            }
            e.entier(r.nombre);
            e.entier(b.longueur);
            e.texte(b.stock ? "chute du stock" : "barre neuve");
            e.entier(b.chute);
            if (b.chute > 0) e.texte(r.chuteReutilisable ? "réutilisable" : "perte");
            else e.vide();
            for (std::size_t i = 0; i < plusDePieces; ++i) {
                if (i < b.pieces.size()) e.entier(b.pieces[i]);
                else e.vide();
                if (!reperes) continue;
                if (i < r.reperes.size()) e.texte(r.reperes[i]);
                else e.vide();
            }
            e.finLigne();
        }
    }

    // Pieces no bar holds, longest first.
    std::vector<std::string> colonnesNonPlacees{"CATEGORIE", "NOMBRE", "LONGUEUR (mm)"};
    if (reperes) colonnesNonPlacees.push_back("REPERES");
    Tableau nonPlacees(e, "PIECES NON PLACEES", colonnesNonPlacees);
    for (const CategoriePlan& c : contenu.categories) {
        for (const LotNonPlace& l : c.nonPlacees) {
            nonPlacees.ligne();
            e.texte(c.titre);
            e.entier(l.nombre);
            e.entier(l.longueur);
            if (reperes) {
                std::string t;
                for (const std::string& r : l.reperes)
                    if (!r.empty()) t += (t.empty() ? "" : ", ") + r;
                e.texte(t);
            }
            e.finLigne();
        }
    }

    // The new bars to buy of each stock length, longest first.
    Tableau achats(e, "BARRES A ACHETER", {"CATEGORIE", "NOMBRE", "LONGUEUR (mm)"});
    for (const CategoriePlan& c : contenu.categories) {
        for (const auto& [l, n] : c.achats) {
            achats.ligne();
            e.texte(c.titre);
            e.entier(n);
            e.entier(l);
            e.finLigne();
        }
    }

    // The totals row of every category, those without pieces included.
    Tableau t(e, "TOTAUX",
              {"CATEGORIE", "ACHAT (m)", "PIECES (m)", "PERTE (%)", "BORNE (m)", "ECART A LA BORNE (m)", "OPTIMAL",
               "PIECES NON PLACEES"});
    for (const CategoriePlan& c : contenu.categories) {
        t.ligne();
        e.texte(c.titre);
        metres(c.achete);
        metres(c.pieces);
        e.reel(c.perte);
        metres(c.borne);
        metres(c.achete - c.borne);
        e.texte(c.optimal ? "oui" : "non");
        e.entier(c.piecesNonPlacees);
        e.finLigne();
    }
}

}  // namespace

std::string nomFichierCsv(Feuille feuille)
{
    switch (feuille) {
    case Feuille::Fabrication: return "fabrication.csv";
    case Feuille::Debit: return "debit.csv";
    case Feuille::Quincaillerie: return "quincaillerie.csv";
    case Feuille::Prix: return "prix.csv";
    case Feuille::PlanCoupe: return "coupe.csv";
    }
    return "fiche.csv";
}

Resultat<std::string> tableauxCsv(Feuille feuille, const Etat& etat, FormatCsv format)
{
    EcrivainCsv e(format);
    try {
        informations(e, etat);
        switch (feuille) {
        case Feuille::Fabrication: fabrication(e, etat); break;
        case Feuille::Debit: debit(e, etat); break;
        case Feuille::Quincaillerie: quincaillerie(e, etat); break;
        case Feuille::Prix: prix(e, etat); break;
        case Feuille::PlanCoupe: planCoupe(e, etat); break;
        }
    } catch (const Depassement16&) {
        // Hinge positions of a leaf height beyond what 16 bits hold: the
        // sheet cannot draw them either.
        return Erreur{TypeErreur::Depassement16, "Valeurs hors limites : la fiche ne peut pas être exportée."};
    }
    return e.resultat();
}

Resultat<std::string> calculerTableauxCsv(Feuille feuille, Etat& etat, FormatCsv format)
{
    if (Statut s = preparerFeuille(feuille, etat, format.decimal); !s) return s.erreur();
    return tableauxCsv(feuille, etat, format);
}

}  // namespace cadraxis
