#include "calc/plan_liste.h"

#include "calc/calcul_plan_coupe.h"

#include <deque>
#include <map>

namespace cadraxis {

void attribuerReperes(PlanCategorie& cat, const std::vector<PieceListe>& pieces)
{
    std::map<int, std::deque<std::string>> parLongueur;
    for (const PieceListe& p : pieces)
        for (int i = 0; i < p.nombre; ++i) parLongueur[p.longueur].push_back(p.repere);
    auto suivant = [&](int longueur) {
        std::deque<std::string>& file = parLongueur[longueur];
        if (file.empty()) return std::string();
        std::string r = std::move(file.front());
        file.pop_front();
        return r;
    };
    cat.reperes.clear();
    for (const BarreCoupe& b : cat.barres) {
        std::vector<std::string>& r = cat.reperes.emplace_back();
        for (int l : b.pieces) r.push_back(suivant(l));
    }
    cat.reperesNonPlacees.clear();
    for (int l : cat.nonPlacees) cat.reperesNonPlacees.push_back(suivant(l));
}

PlanCoupe PlanifierListe(const ListePieces& liste)
{
    // Pieces of one length gathered, longest first, as the engine takes them.
    std::map<int, int, std::greater<>> lots;
    for (const PieceListe& p : liste.pieces) lots[p.longueur] += p.nombre;
    DonneesCategorie d;
    for (const auto& [l, n] : lots) d.pieces.push_back({l, n});
    d.longueursStock = liste.barres;
    for (const ChuteListe& c : liste.chutes) d.chutes.push_back({c.longueur, c.nombre});

    PlanCoupe plan;
    plan.TraitScie = liste.traitScie;
    plan.Affranchissement = liste.affranchissement;
    plan.ChuteMini = liste.chuteMini;
    for (PlanCategorie& c : plan.categories) c = PlanCategorie{};
    PlanCategorie cat = PlanifierCategorie(0, d, liste.traitScie, liste.affranchissement, liste.chuteMini);
    cat.code = CodeListe;
    cat.titre = liste.nom;
    // The engine names the first category of the sheet in its messages:
    // they are written again with the list's name.
    cat.messages.clear();
    std::map<int, int, std::greater<>> horsBarres;
    for (int l : cat.nonPlacees) ++horsBarres[l];
    for (const auto& [l, n] : horsBarres)
        cat.messages.push_back("Pièce de " + std::to_string(l) + " mm plus longue que les barres de " + liste.nom);
    attribuerReperes(cat, liste.pieces);
    plan.categories[0] = std::move(cat);
    return plan;
}

}  // namespace cadraxis
