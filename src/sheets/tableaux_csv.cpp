#include "sheets/tableaux_csv.h"

#include "sheets/cadre.h"
#include "sheets/contenu_debit.h"
#include "sheets/contenu_fabrication.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/contenu_prix.h"
#include "sheets/contenu_quincaillerie.h"
#include "sheets/feuille_plan_coupe.h"
#include "sheets/preparation.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <type_traits>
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
    e.texte(etat.fichierEnCours);
    e.entier(etat.fabrication.NbOuvertures);
    e.entier(etat.fabrication.NbVantaux);
    e.texte(etat.paramFab.Entreprisew);
    e.texte(etat.paramFab.Telw);
    e.finLigne();
}

// ------------------------------------------------------------ fabrication

// A count and its length, or two empty fields.
template <class Compte>
void compte(EcrivainCsv& e, const std::optional<Compte>& c)
{
    if (!c) {
        e.vide();
        e.vide();
        return;
    }
    e.entier(c->nombre);
    if constexpr (std::is_floating_point_v<decltype(c->longueur)>) e.reel(c->longueur);
    else e.entier(c->longueur);
}

void fabrication(EcrivainCsv& e, const Etat& etat)
{
    const ContenuFabrication contenu = contenuFabrication(etat);

    // Table 1: the line as entered, with its six section widths.
    Tableau t1(e, "TABLEAU 1", champsCsv(ColonnesTable1));
    for (const LigneFabrication& l : contenu.lignes) {
        t1.ligne();
        e.texte(l.type);
        e.entier(l.qu);
        e.entier(l.haut);
        e.entier(l.larg);
        e.reel(l.arasTO);
        e.entier(l.crem);
        e.entier(l.prol);
        e.entier(l.four);
        e.texte(l.remarques);
        for (const LargeurSection* s : l.sections()) {
            if (s->largeur) e.entier(*s->largeur);
            else e.vide();
        }
        e.finLigne();
    }

    // Table 2: what to make. A cell the sheet empties stays empty, count
    // and length alike.
    Tableau t2(e, "TABLEAU 2", champsCsv(ColonnesTable2));
    for (const LigneFabrication& l : contenu.lignes) {
        t2.ligne();
        e.entier(l.qu);
        e.texte(l.type);
        e.entier(l.haut);
        e.entier(l.larg);
        compte(e, l.battant);
        e.entier(l.montantDormant.nombre);
        e.entier(l.montantDormant.longueur);
        compte(e, l.embreve);
        compte(e, l.traverseOuvrant);
        if (l.pil) e.entier(*l.pil);
        else e.vide();
        e.entier(l.vitrage.nombre);
        e.reel(l.vitrage.hauteur);
        e.reel(l.vitrage.largeur);
        e.finLigne();
    }
}

// ------------------------------------------------------------ cutting list

void debit(EcrivainCsv& e, const Etat& etat)
{
    const ContenuDebit contenu = contenuDebit(etat);

    // One record per category and length, longest first, the categories in
    // the sheet's order, block 1 then block 2; then the French-door panels
    // in index order, their length in millimetres.
    Tableau t(e, "DEBIT",
              {"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)", "NOMBRE", "LONGUEUR (cm)",
               "LONGUEUR (mm)"});
    for (const BlocDebit& bloc : contenu.blocs)
        for (std::size_t k = 0; k < bloc.categories.size(); ++k) {
            const CategorieDebit& cat = bloc.categories[k];
            for (const RangeeDebit& r : bloc.rangees) {
                if (!r.pieces[k]) continue;
                t.ligne();
                e.texte(std::string(CategoriesBarres[cat.index].titre));
                e.entier(cat.section.largeur);
                e.entier(cat.section.epaisseur);
                e.entier(r.pieces[k]->nombre);
                e.entier(r.pieces[k]->longueur);
                e.vide();
                e.finLigne();
            }
        }
    for (const PiecesDebit& p : contenu.panneaux) {
        t.ligne();
        e.texte("PANNEAUX PF");
        e.entier(contenu.largeurPanneaux);
        e.vide();
        e.entier(p.nombre);
        e.vide();
        e.entier(p.longueur);
        e.finLigne();
    }

    // The sheet's "TOTAL:" of each category.
    Tableau totaux(e, "TOTAUX", {"CATEGORIE", "TOTAL"});
    for (const BlocDebit& bloc : contenu.blocs)
        for (const CategorieDebit& cat : bloc.categories) {
            totaux.ligne();
            e.texte(std::string(CategoriesBarres[cat.index].titre));
            e.entier(cat.total);
            e.finLigne();
        }
}

// ------------------------------------------------------------ hardware

void quincaillerie(EcrivainCsv& e, const Etat& etat)
{
    const ContenuQuincaillerie contenu = contenuQuincaillerie(etat);

    // One record per distinct positive leaf height, largest first.
    Tableau fiches(e, "FICHES ANUBA", champsCsv(ColonnesFiches));
    for (const RangeeFiches& f : contenu.fiches) {
        fiches.ligne();
        e.entier(f.hauteur);
        e.entier(f.battant);
        for (std::int16_t v : f.fiches) e.entier(v);
        e.finLigne();
    }

    Tableau lignes(e, "JETS D'EAU ET PARCLOSES", champsCsv(ColonnesJetsDEau));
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
    Tableau groupes(e, "CREMONES ET PROLONGS", champsCsv(ColonnesGroupes));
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
    const ContenuPrix contenu = contenuPrix(etat);
    const DetailPrix* d = contenu.detail ? &*contenu.detail : nullptr;

    // A sheet without lines shows the species and the price alone; a wood
    // price of 0 has no loss percentage.
    Tableau parametres(e, "PARAMETRES", {"ESSENCE", "PRIX", "PERTE", "MARGE", "MONNAIE"});
    parametres.ligne();
    e.texte(contenu.essence);
    e.reel(contenu.prixBois);
    if (d && d->perte) e.reel(*d->perte);
    else e.vide();
    if (d) {
        e.reel(d->marge);
        e.texte(d->monnaie);
    } else {
        e.vide();
        e.vide();
    }
    e.finLigne();

    // The thicknesses name their columns even on a sheet without lines.
    std::vector<std::string> colonnes(LibellesVolumes.begin(), LibellesVolumes.end());
    colonnes.push_back("CUBE TOTAL");
    for (std::int16_t epaisseur : contenu.epaisseurs) colonnes.push_back("CUBE " + formaterEntier(epaisseur) + " mm");
    Tableau volumes(e, "VOLUMES", colonnes);
    if (d) {
        volumes.ligne();
        for (double v : d->volumes) e.reel(v);
        e.reel(d->cubeTotal);
        for (double v : d->cubes) e.reel(v);
        e.finLigne();
    }

    // The cost of one opening of each line.
    Tableau lignes(e, "PRIX", champsCsv(ColonnesPrix));
    if (!d) return;
    for (const LignePrix& l : d->lignes) {
        lignes.ligne();
        e.texte(l.type);
        e.entier(l.haut);
        e.entier(l.larg);
        for (Montant m : l.montants) e.montant(m);
        e.finLigne();
    }
}

// ------------------------------------------------------------ cutting plan

// Lengths in mm as integers; metres (mm / 1000) where the sheet writes
// metres. Everything comes from the plan's content, as the sheet draws it.
void planCoupe(EcrivainCsv& e, const Etat& etat)
{
    const ContenuPlanCoupe contenu = contenuPlanCoupe(etat.planCoupe);
    auto metres = [&](std::int64_t mm) { e.reel(static_cast<double>(mm) / 1000.0); };
    // Every record names its block: category, section (empty for a free
    // list) and species.
    auto bloc = [&](const CategoriePlan& c) {
        e.texte(c.titre);
        if (c.section) {
            e.entier(c.section->largeur);
            e.entier(c.section->epaisseur);
        } else {
            e.vide();
            e.vide();
        }
        if (c.essence.empty()) e.vide();
        else e.texte(c.essence);
    };
    const std::vector<std::string> colonnesBloc{"CATEGORIE", "SECTION LARGEUR (mm)", "SECTION EPAISSEUR (mm)",
                                                "ESSENCE"};
    auto avecBloc = [&](std::vector<std::string> autres) {
        autres.insert(autres.begin(), colonnesBloc.begin(), colonnesBloc.end());
        return autres;
    };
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
    std::vector<std::string> colonnes =
        avecBloc({"NOMBRE", "LONGUEUR (mm)", "ORIGINE", "CHUTE (mm)", "TYPE DE CHUTE"});
    for (std::size_t k = 1; k <= plusDePieces; ++k) {
        colonnes.push_back("PIECE " + std::to_string(k) + " (mm)");
        if (reperes) colonnes.push_back("REPERE " + std::to_string(k));
    }
    Tableau barres(e, "BARRES", colonnes);
    for (const CategoriePlan& c : contenu.categories) {
        for (const RangeePlan& r : c.rangees) {
            const BarreCoupe& b = *r.barre;
            barres.ligne();
            bloc(c);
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
    std::vector<std::string> colonnesNonPlacees = avecBloc({"NOMBRE", "LONGUEUR (mm)"});
    if (reperes) colonnesNonPlacees.push_back("REPERES");
    Tableau nonPlacees(e, "PIECES NON PLACEES", colonnesNonPlacees);
    for (const CategoriePlan& c : contenu.categories) {
        for (const LotNonPlace& l : c.nonPlacees) {
            nonPlacees.ligne();
            bloc(c);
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
    Tableau achats(e, "BARRES A ACHETER", avecBloc({"NOMBRE", "LONGUEUR (mm)"}));
    for (const CategoriePlan& c : contenu.categories) {
        for (const auto& [l, n] : c.achats) {
            achats.ligne();
            bloc(c);
            e.entier(n);
            e.entier(l);
            e.finLigne();
        }
    }

    // The totals row of every block, those without pieces included.
    Tableau t(e, "TOTAUX",
              avecBloc({"ACHAT (m)", "PIECES (m)", "PERTE (%)", "BORNE (m)", "ECART A LA BORNE (m)", "OPTIMAL",
                        "PIECES NON PLACEES"}));
    for (const CategoriePlan& c : contenu.categories) {
        t.ligne();
        bloc(c);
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
    if (Statut s = preparerFeuille(feuille, etat); !s) return s.erreur();
    return tableauxCsv(feuille, etat, format);
}

}  // namespace cadraxis
