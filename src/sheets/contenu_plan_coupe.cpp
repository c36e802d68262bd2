/*
 * Turns a cutting plan into the rows and totals its sheet shows. contenuPlanCoupe walks the plan's
 * categories and hands each to categorie, which groups runs of identical bars into rows, adds up
 * bought, cut and placed millimetres and the loss, and gathers the pieces no bar holds into lots
 * by length. Rows and categories keep pointers into the plan, so the plan must outlive the content
 * built from it.
 */
#include "sheets/contenu_plan_coupe.h"

#include "model/liste_pieces.h"

namespace cadraxis {

namespace {

// A code found in CategoriesBarres gets that category's section, and also its title when the plan
// left the title empty. Any other code keeps the plan's title and gets no section.
CategoriePlan categorie(const PlanCategorie& c, std::string code, const ParamFab& pf, int chuteMini)
{
    CategoriePlan r;
    r.plan = &c;
    r.code = std::move(code);
    r.titre = c.titre;
    if (const std::optional<int> k = indexCategorieBarres(r.code)) {
        r.section = sectionCategorie(pf, *k);
        if (r.titre.empty()) r.titre = std::string(CategoriesBarres[*k].titre);
    }
    // A bar joins a row only when it matches the row just before it, so identical bars with a
    // different one between them make two rows. A bar past the end of the plan's label lists gets
    // no labels.
    for (std::size_t i = 0; i < c.barres.size(); ++i) {
        const BarreCoupe& b = c.barres[i];
        std::vector<std::string> reperes = i < c.reperes.size() ? c.reperes[i] : std::vector<std::string>{};
        for (const std::string& e : reperes)
            if (!e.empty()) r.reperes = true;
        if (!r.rangees.empty()) {
            const RangeePlan& d = r.rangees.back();
            if (d.barre->longueur == b.longueur && d.barre->stock == b.stock && d.barre->pieces == b.pieces &&
                d.reperes == reperes) {
                ++r.rangees.back().nombre;
                continue;
            }
        }
        r.rangees.push_back({1, &b, std::move(reperes), chuteGardee(b.chute, chuteMini)});
    }
    // A bar not from stock counts as bought at its full length, and every bar counts as cut.
    // Example: bars of 6000 and 4000 mm holding 5400 and 3000 mm of pieces give perte = 100 ×
    // (10000 − 8400) / 10000 = 16 %.
    for (const BarreCoupe& b : c.barres) {
        if (!b.stock) {
            ++r.achats[b.longueur];
            r.achete += b.longueur;
        }
        r.coupe += b.longueur;
        for (int p : b.pieces) r.pieces += p;
    }
    // The guard leaves perte at 0 when nothing is cut, so there is no division by zero.
    if (r.coupe > 0) r.perte = 100.0 * static_cast<double>(r.coupe - r.pieces) / static_cast<double>(r.coupe);

    // Keyed by length with std::greater, the map hands back its lots longest first. Each unplaced
    // piece adds one to its length's count and, when the plan gives it a label, appends that label
    // to the lot.
    std::map<int, LotNonPlace, std::greater<>> lots;
    for (std::size_t i = 0; i < c.nonPlacees.size(); ++i) {
        LotNonPlace& lot = lots[c.nonPlacees[i]];
        lot.longueur = c.nonPlacees[i];
        ++lot.nombre;
        if (i < c.reperesNonPlacees.size()) {
            lot.reperes.push_back(c.reperesNonPlacees[i]);
            if (!c.reperesNonPlacees[i].empty()) r.reperes = true;
        }
    }
    for (auto& [l, lot] : lots) r.nonPlacees.push_back(std::move(lot));
    r.piecesNonPlacees = static_cast<int>(c.nonPlacees.size());
    r.borne = c.borne;
    r.optimal = c.optimal;
    return r;
}

}  // namespace

ContenuPlanCoupe contenuPlanCoupe(const PlanCoupe& plan, const ParamFab& paramFab)
{
    ContenuPlanCoupe r;
    r.traitScie = plan.TraitScie;
    r.affranchissement = plan.Affranchissement;
    r.chuteMini = plan.ChuteMini;
    // A free list's plan holds its one category first; the sheet's plan
    // holds the ten in their order (a category left blank takes its place's
    // code).
    const bool liste = plan.categories[0].code == CodeListe;
    for (int k = 0; k < NbCategoriesBarres; ++k) {
        const PlanCategorie& c = plan.categories[k];
        // A free list's plan stops after its first category.
        if (liste && k > 0) break;
        std::string code = c.code.empty() ? std::string(CategoriesBarres[k].code) : c.code;
        r.categories.push_back(categorie(c, std::move(code), paramFab, plan.ChuteMini));
    }
    return r;
}

}  // namespace cadraxis
