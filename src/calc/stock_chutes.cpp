#include "calc/stock_chutes.h"

#include "calc/calcul_plan_coupe.h"

#include <algorithm>

namespace cadraxis {

std::vector<ChangementChutes> changementsChutes(const PlanCoupe& plan)
{
    std::vector<ChangementChutes> r;
    for (const PlanCategorie& c : plan.categories) {
        if (c.code.empty()) continue;
        ChangementChutes ch;
        ch.code = c.code;
        ch.titre = c.titre;
        if (c.section)
            ch.titre += " " + std::to_string(c.section->largeur) + " * " + std::to_string(c.section->epaisseur);
        if (!c.essence.empty()) ch.titre += " (" + c.essence + ")";
        ch.section = c.section;
        ch.essence = c.essence;
        for (const BarreCoupe& b : c.barres) {
            if (b.stock) ++ch.retirees[b.longueur];
            if (chuteGardee(b.chute, plan.ChuteMini)) ++ch.ajoutees[b.chute];
        }
        if (!ch.vide()) r.push_back(std::move(ch));
    }
    return r;
}

std::string texteChangementsChutes(const std::vector<ChangementChutes>& changements)
{
    auto lots = [](const std::map<int, int, std::greater<>>& m) {
        std::string t;
        for (const auto& [l, n] : m) t += (t.empty() ? "" : ", ") + std::to_string(n) + " x " + std::to_string(l);
        return t.empty() ? std::string("aucune") : t;
    };
    std::string t;
    for (const ChangementChutes& c : changements)
        t += c.titre + "\n    retirées du stock : " + lots(c.retirees) + "\n    ajoutées au stock : " + lots(c.ajoutees) +
             "\n";
    return t;
}

namespace {

// One stock of offcuts as (length, count) pairs, whatever record holds them.
using Lots = std::map<int, long, std::greater<>>;

// `lots` with one category's change applied: the offcuts used leave it, the
// offcuts left join it.
void appliquer(Lots& lots, const ChangementChutes& c)
{
    for (const auto& [l, n] : c.retirees) {
        auto it = lots.find(l);
        if (it == lots.end()) continue;
        it->second -= n;
        if (it->second <= 0) lots.erase(it);
    }
    for (const auto& [l, n] : c.ajoutees) lots[l] += n;
}

}  // namespace

Resultat<ParamBarres> appliquerChutes(const ParamBarres& barres, const std::vector<ChangementChutes>& changements,
                                      const ParamFab& paramFab)
{
    ParamBarres r = barres;
    for (const ChangementChutes& c : changements) {
        const std::optional<int> k = indexCategorieBarres(c.code);
        if (!k || !c.section) continue;
        // The offcuts used leave the entries that served the block, in the
        // order the plan took them: of its species first, then of any.
        std::map<int, int, std::greater<>> aRetirer = c.retirees;
        for (const bool propre : {true, false})
            for (ChuteStock& e : r.Chutes) {
                if (e.Essence.empty() == propre || !chuteServie(e, *k, *c.section, c.essence, paramFab)) continue;
                auto it = aRetirer.find(e.Longueur);
                if (it == aRetirer.end()) continue;
                const int n = std::min<int>(it->second, e.Nombre);
                e.Nombre = static_cast<std::int16_t>(e.Nombre - n);
                if ((it->second -= n) == 0) aRetirer.erase(it);
            }
        // The offcuts left join the entry of their length, section and
        // species, or a new one at the end.
        for (const auto& [l, n] : c.ajoutees) {
            auto meme = std::find_if(r.Chutes.begin(), r.Chutes.end(), [&](const ChuteStock& e) {
                return e.Code == c.code && e.Longueur == l && e.Largeur == c.section->largeur &&
                       e.Epaisseur == c.section->epaisseur && e.Essence == c.essence;
            });
            const long total = (meme == r.Chutes.end() ? 0L : long{meme->Nombre}) + n;
            if (total > 32767 || l > 32767)
                return Erreur{TypeErreur::BarresInvalides, "Trop de chutes de " + std::to_string(l) + " mm pour " +
                                                               c.titre + " : le stock n'est pas changé."};
            if (meme != r.Chutes.end()) meme->Nombre = static_cast<std::int16_t>(total);
            else
                r.Chutes.push_back({c.code, static_cast<std::int16_t>(l), static_cast<std::int16_t>(n),
                                    c.section->largeur, c.section->epaisseur, c.essence});
        }
    }
    std::erase_if(r.Chutes, [](const ChuteStock& e) { return e.Nombre <= 0; });
    if (Statut s = VerifieParamBarres(r); !s) return commeErreur(TypeErreur::BarresInvalides, s.erreur());
    return r;
}

Resultat<ListePieces> appliquerChutes(const ListePieces& liste, const std::vector<ChangementChutes>& changements)
{
    ListePieces r = liste;
    for (const ChangementChutes& c : changements) {
        if (c.code != CodeListe) continue;
        Lots lots;
        std::vector<int> ordre;
        for (const ChuteListe& e : r.chutes) {
            if (lots.find(e.longueur) == lots.end()) ordre.push_back(e.longueur);
            lots[e.longueur] += e.nombre;
        }
        appliquer(lots, c);
        for (const auto& [l, n] : c.ajoutees)
            if (std::find(ordre.begin(), ordre.end(), l) == ordre.end()) ordre.push_back(l);
        r.chutes.clear();
        for (int l : ordre) {
            auto it = lots.find(l);
            if (it == lots.end()) continue;
            if (it->second > MaxPiecesListe)
                return Erreur{TypeErreur::Donnee,
                              "Trop de chutes de " + std::to_string(l) + " mm : le stock n'est pas changé."};
            r.chutes.push_back({l, static_cast<int>(it->second)});
        }
    }
    if (Statut s = VerifieListe(r); !s) return s.erreur();
    return r;
}

}  // namespace cadraxis
