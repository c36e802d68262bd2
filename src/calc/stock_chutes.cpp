/*
 * Turns a cut plan into per-category stock changes, renders them as a question, and applies them
 * either to the stock bars file or to a free list's own offcuts. changementsChutes produces the
 * ChangementChutes vector that the other functions consume. Both appliquerChutes overloads share
 * the helper appliquer, which merges one category's entries into a Lots map, takes out the used
 * offcuts and adds the kept ones. Each overload works on a copy and returns it only when every
 * count fits and the result passes verification, so the input is unchanged on failure.
 */
#include "calc/stock_chutes.h"

#include <algorithm>

namespace cadraxis {

std::vector<ChangementChutes> changementsChutes(const PlanCoupe& plan)
{
    std::vector<ChangementChutes> r;
    for (const PlanCategorie& c : plan.categories) {
        // A category without a code yields no change.
        if (c.code.empty()) continue;
        ChangementChutes ch;
        ch.code = c.code;
        ch.titre = c.titre;
        for (const BarreCoupe& b : c.barres) {
            // A bar taken from stock counts one removal of its length. Its leftover counts one
            // addition only when chuteGardee accepts it against the plan's ChuteMini.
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
        // An empty side reads « aucune » rather than nothing.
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
        // Removing a length the stock does not hold is ignored. When a count falls to 0 or below,
        // the entry is dropped: with 2 held and 3 removed, none is left.
        if (it == lots.end()) continue;
        it->second -= n;
        if (it->second <= 0) lots.erase(it);
    }
    for (const auto& [l, n] : c.ajoutees) lots[l] += n;
}

}  // namespace

Resultat<ParamBarres> appliquerChutes(const ParamBarres& barres, const std::vector<ChangementChutes>& changements)
{
    ParamBarres r = barres;
    for (const ChangementChutes& c : changements) {
        // Codes outside the ten bar categories, such as the free list's, leave the stock bars
        // unchanged.
        if (!indexCategorieBarres(c.code)) continue;
        // The category's entries, in the order they were, then the new
        // lengths; other categories' entries keep their place.
        Lots lots;
        std::vector<int> ordre;
        for (const ChuteStock& e : r.Chutes)
            if (e.Code == c.code) {
                // ordre keeps only the first position of each length, so several entries of one
                // length merge into a single entry at the first one's place.
                if (lots.find(e.Longueur) == lots.end()) ordre.push_back(e.Longueur);
                lots[e.Longueur] += e.Nombre;
            }
        appliquer(lots, c);
        for (const auto& [l, n] : c.ajoutees)
            if (std::find(ordre.begin(), ordre.end(), l) == ordre.end()) ordre.push_back(l);
        std::vector<ChuteStock> chutes;
        for (const ChuteStock& e : r.Chutes)
            if (e.Code != c.code) chutes.push_back(e);
        for (int l : ordre) {
            auto it = lots.find(l);
            // A length that appliquer used up is left out of the result.
            if (it == lots.end()) continue;
            // Lengths and counts are stored as int16, so 32767 is the ceiling. Returning here
            // discards r, and `barres` stays as given.
            if (it->second > 32767 || l > 32767)
                return Erreur{TypeErreur::BarresInvalides, "Trop de chutes de " + std::to_string(l) + " mm pour " +
                                                               c.titre + " : le stock n'est pas changé."};
            chutes.push_back({c.code, static_cast<std::int16_t>(l), static_cast<std::int16_t>(it->second)});
        }
        r.Chutes = std::move(chutes);
    }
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
            // Counts beyond MaxPiecesListe stop the change before VerifieListe is reached.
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
