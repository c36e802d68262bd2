/*
 * Readies an Etat for drawing or exporting: preparerFeuille reads the parameter files and runs
 * each sheet's calculations, and the other functions build on it. They build the state of a plan
 * from a free list or from several sheet files, choose which sheets an export holds, and prepare
 * then draw a series of sheets on one surface. Every result is written into the Etat passed along,
 * so a sheet is drawn from exactly what its preparation left.
 */
#include "sheets/preparation.h"

#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "calc/calcul_plan_coupe.h"
#include "calc/calcul_prix.h"
#include "calc/plan_liste.h"
#include "model/fichier_fiche.h"

#include <algorithm>
#include <string>

namespace cadraxis {

// CalculFabrication runs for every sheet, even one without lines; the Fabrication sheet needs
// nothing beyond it.
Statut preparerFeuille(Feuille feuille, Etat& etat)
{
    // The parameter files are read afresh for every sheet that has lines; an
    // empty sheet computes nothing and needs none.
    if (etat.fiche.NbLignes != 0)
        if (Statut s = lireParametres(etat); !s) return s;
    if (Statut s = CalculFabrication(etat); !s) return s;
    switch (feuille) {
    case Feuille::Fabrication:
        return {};
    case Feuille::Debit:
    case Feuille::Quincaillerie:
        return CalculDebit(etat);
    case Feuille::Prix:
        if (Statut s = CalculPrix(etat); !s) return s;
        // Set only once CalculPrix has succeeded, so a failed cost calculation leaves the label
        // untouched.
        etat.paramPrix.Monnaie = std::string(MonnaieParDefaut);
        return {};
    case Feuille::PlanCoupe: {
        // The plan is made from the sheet's pieces, line by line, with the stock
        // bars read afresh; a calculation that fails is told first.
        if (Statut s = CalculDebit(etat); !s) return s;
        // Read only after CalculDebit succeeds, so a failed calculation is reported before a
        // missing bars file.
        Resultat<ParamBarres> barres = lireBarres(etat);
        if (!barres) return barres.erreur();
        etat.paramBarres = std::move(*barres);
        etat.planCoupe = CalculPlanCoupe(etat, etat.paramBarres);
        return {};
    }
    }
    return {};
}

Resultat<ParamBarres> lireBarres(const Etat& etat)
{
    ParamBarres barres;
    if (!LitParamBarres(cheminParamBarres(etat.dossierUtilisateur), barres))
        return Erreur{TypeErreur::BarresInvalides, MessageBarresInvalide};
    return barres;
}

Resultat<Etat> preparerPlanListe(const ListePieces& liste, std::string date)
{
    if (Statut s = VerifieListe(liste); !s) return s.erreur();
    Etat etat;
    etat.fichierEnCours = liste.nom;
    etat.planCoupe = PlanifierListe(liste);
    // Totals traced: pieces with nombre 3 and 2 give 5 pieces, and categories planned into 4 and 1
    // bars give 5 bars.
    PiedListe pied{liste.nom, 0, 0, std::move(date)};
    for (const PieceListe& p : liste.pieces) pied.pieces += p.nombre;
    for (const PlanCategorie& c : etat.planCoupe.categories) pied.barres += static_cast<int>(c.barres.size());
    etat.liste = std::move(pied);
    return etat;
}

Resultat<Etat> preparerPlanFiches(const std::filesystem::path& dossierUtilisateur,
                                  const std::vector<std::filesystem::path>& fichiers)
{
    if (fichiers.empty()) return Erreur{TypeErreur::Donnee, "Aucune fiche à planifier."};
    // Each state must outlive CalculPlanCoupe below, because aPlanifier keeps pointers into this
    // vector.
    std::vector<Etat> etats;
    etats.reserve(fichiers.size());
    for (const std::filesystem::path& f : fichiers) {
        Etat& e = etats.emplace_back();
        e.dossierUtilisateur = dossierUtilisateur;
        const std::string nom = f.filename().string();
        if (!LitFiche(f, e.fiche))
            return Erreur{TypeErreur::FicheInvalide, nom + " : Format de fiche non valide !"};
        e.fichierEnCours = nom;
        if (Statut s = preparerFeuille(Feuille::Debit, e); !s)
            return Erreur{s.erreur().type, nom + " : " + s.erreur().message};
    }
    // The bars file is read once for all the sheets, from the same user folder, after every sheet
    // has been calculated.
    Etat r;
    r.dossierUtilisateur = dossierUtilisateur;
    Resultat<ParamBarres> barres = lireBarres(r);
    if (!barres) return barres.erreur();
    std::vector<FicheAPlanifier> aPlanifier;
    for (const Etat& e : etats) aPlanifier.push_back({&e, e.fichierEnCours});
    r.planCoupe = CalculPlanCoupe(aPlanifier, *barres);
    r.paramBarres = std::move(*barres);
    // The workshop details come from the first sheet; the earlier empty check guarantees there is
    // one.
    r.paramFab = etats.front().paramFab;
    r.fichierEnCours = std::to_string(etats.size()) + (etats.size() > 1 ? " fiches" : " fiche");
    r.fiche.Essence = etats.front().fiche.Essence;
    // The information block counts the openings and leaves of all the
    // sheets, as far as 16 bits go.
    long ouvertures = 0, vantaux = 0;
    for (const Etat& e : etats) {
        // Once two species differ the field stays empty, because no later species can match it
        // again.
        if (e.fiche.Essence != r.fiche.Essence) r.fiche.Essence.clear();
        ouvertures += e.fabrication.NbOuvertures;
        vantaux += e.fabrication.NbVantaux;
    }
    // The sums are kept in long and then clamped: 30000 and 5000 openings give 35000, which is
    // written as 32767.
    r.fabrication.NbOuvertures = static_cast<std::int16_t>(std::min(ouvertures, 32767L));
    r.fabrication.NbVantaux = static_cast<std::int16_t>(std::min(vantaux, 32767L));
    // Lines are numbered from 1, up to NbLignes capped at MaxLignes; two files with the same name
    // share keys, and the later file wins.
    for (const Etat& e : etats)
        for (int i = 1; i <= std::min<int>(e.fiche.NbLignes, MaxLignes); ++i)
            r.designationsFiches[e.fichierEnCours + " L" + std::to_string(i)] =
                e.fiche.Lignes[static_cast<std::size_t>(i)].Desig;
    return r;
}

FeuillesExportees feuillesExportees(const Etat& etat, std::optional<Feuille> seule)
{
    FeuillesExportees r;
    if (seule) {
        r.feuilles = {*seule};
        return r;
    }
    r.feuilles = {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};
    // The bars are read only to test that the file is readable; the plan's own preparation reads
    // them again.
    if (Resultat<ParamBarres> barres = lireBarres(etat)) r.feuilles.push_back(Feuille::PlanCoupe);
    else r.planOmis = barres.erreur();
    return r;
}

Statut preparerEtDessiner(const std::vector<Feuille>& feuilles, Etat& etat, SurfaceDessin& surface,
                          char separateurDecimal)
{
    bool premiere = true;
    for (Feuille f : feuilles) {
        if (Statut s = preparerFeuille(f, etat); !s) return s;
        // Pages are added only between sheets; an ErreurImpression from the surface passes up to
        // the caller.
        if (!premiere) surface.nouvellePage();
        premiere = false;
        dessinerFeuille(f, etat, Sortie{surface, Support::Papier, 1, separateurDecimal});
    }
    return {};
}

}  // namespace cadraxis
