// The JSON export of a sheet: every figure its calculations give, as one
// indented UTF-8 document (keys fiche, fabrication, debit, prix and, when
// the stock bars file reads, plan_coupe). The export tool writes it; the
// tests compare it with the sheets.
#pragma once

#include "etat/etat.h"
#include "model/liste_pieces.h"
#include "model/resultat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

// Builds an indented JSON text; the caller opens and closes the containers
// in order, and commas and indentation follow.
class Json {
public:
    void debutObjet() { ouvrir('{'); }
    void finObjet() { fermer('}'); }
    void debutTableau() { ouvrir('['); }
    void finTableau() { fermer(']'); }

    void cle(std::string_view nom);
    void texte(std::string_view s);
    void entier(std::int64_t v);
    void booleen(bool b);
    void nul();
    void reel(double x);
    // A list of integers on one line.
    void entiers(const std::vector<std::int64_t>& v);

    // The text, ended by a line feed.
    std::string fin() const { return texte_ + "\n"; }

    // Shortest text that reads back as the same double; JSON has no NaN
    // nor infinity: null.
    static std::string nombre(double x);

private:
    void element();
    void ouvrir(char c);
    void fermer(char c);
    void chaine(std::string_view s);

    std::string texte_;
    std::vector<bool> premiers_;  // per open container: nothing written in it yet
    bool cleEnCours_ = false;
};

// Prepares the sheets as their windows do (each one after a fresh
// fabrication calculation) and gathers their figures. Without a readable
// bars file the plan is left out (no plan_coupe key): `avertir` is told why
// when the plan would have been made, and every other figure still goes
// out. The first failed calculation ends it and is returned.
Resultat<std::string> documentJson(Etat& etat, const std::function<void(const Erreur&)>& avertir);

// The JSON export of a free list: the list (key liste: nom, barres, chutes,
// pieces) and its plan (key plan_coupe, as a sheet's, its one category of
// code "LISTE" with its title, each bar's labels in `reperes` beside
// `pieces`).
std::string documentJsonListe(const ListePieces& liste, const PlanCoupe& plan);

// The JSON export of several sheets planned together: their plan alone
// (key plan_coupe, its `fiches` naming the sheets, each piece's label
// « H8.FIC L3 »).
std::string documentJsonPlan(const PlanCoupe& plan);

}  // namespace cadraxis
