// Sheets a file may hold that the calculation cannot turn into pieces: the
// demonstration sheet with one line changed, and the cause the message gives
// after its first line. The last one, a fixed frame without leaf sections,
// computes: its leaf lengths are 0 by design.
#pragma once

#include "model/fichier_fiche.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cadraxis::essai {

struct FicheImpossible {
    const char* nom;
    int ligne;                              // of the demonstration sheet
    std::int16_t LigneFiche::*champ;        // the value changed...
    std::int16_t valeur;                    // ...to this
    std::int16_t LigneFiche::*autreChamp;   // and a second one, or null
    std::int16_t autreValeur;
    const char* cause;  // nullptr: the sheet computes
};

inline const std::vector<FicheImpossible>& fichesImpossibles()
{
    static const std::vector<FicheImpossible> cas = {
        {"quantite nulle", 5, &LigneFiche::Qu, 0, nullptr, 0,
         "Ligne 5 (CR - 2V, 1250 × 1200) : la quantité est de 0 ; elle doit être d'au moins 1."},
        {"hauteur nulle", 1, &LigneFiche::Haut, 0, nullptr, 0,
         "Ligne 1 (PF-1V D, 0 × 900) : la hauteur est de 0 mm ; elle doit être d'au moins 1 mm."},
        {"section negative", 2, &LigneFiche::LgMD, -58, nullptr, 0,
         "Ligne 2 (PF - 2V, 2150 × 1400) : la section des montants dormants est de -58 mm ; elle doit être "
         "d'au moins 1 mm."},
        {"CR3V trop petite", 6, &LigneFiche::Haut, 700, &LigneFiche::Larg, 400,
         "Ligne 6 (CR3V 1D, 700 × 400) : l'arasement des traverses ouvrantes serait de -23 mm : les dimensions "
         "sont trop petites pour ce type d'ouverture."},
        {"fixe sans section d'ouvrant", 11, &LigneFiche::LgBAT, 0, &LigneFiche::LgTO, 0, nullptr},
    };
    return cas;
}

// The demonstration sheet shipped with the program, with the case's change.
inline Fiche ficheImpossible(const FicheImpossible& c)
{
    Fiche f;
    EXPECT_TRUE(LitFiche(std::string(CADRAXIS_DATA_DIR) + "/Fiches/Demo01.fic", f));
    f.Lignes[c.ligne].*c.champ = c.valeur;
    if (c.autreChamp) f.Lignes[c.ligne].*c.autreChamp = c.autreValeur;
    return f;
}

}  // namespace cadraxis::essai
