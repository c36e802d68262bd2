// A free list of pieces to cut from stock bars, apart from any sheet: the
// pieces (length, count, label), the stock lengths bars are bought in, the
// offcuts in stock, and the saw kerf, trim and shortest reusable offcut.
// Its file is a CSV list of records (sheets/fichier_liste.h).
#pragma once

#include "model/resultat.h"

#include <string>
#include <vector>

namespace cadraxis {

// Bounds of a list: every length in mm, pieces counted one by one.
inline constexpr int LongueurListeMini = 1;
inline constexpr int LongueurListeMaxi = 100000;
inline constexpr int MaxPiecesListe = 10000;
inline constexpr int MaxBarresListe = 20;
inline constexpr int MaxChutesListe = 500;
// Kerf, trim and shortest reusable offcut: 0 to this, mm.
inline constexpr int LargeurListeMaxi = 10000;

// The category code of a list's plan, beside the ten of the cutting sheet.
inline constexpr const char* CodeListe = "LISTE";
// The name of a list not yet saved.
inline constexpr const char* NomListeSansNom = "LISTE SANS NOM";

struct PieceListe {
    int longueur = 0;    // mm
    int nombre = 0;
    std::string repere;  // label, may be empty

    friend bool operator==(const PieceListe&, const PieceListe&) = default;
};

struct ChuteListe {
    int longueur = 0;  // mm
    int nombre = 0;

    friend bool operator==(const ChuteListe&, const ChuteListe&) = default;
};

struct ListePieces {
    std::string nom;  // the title of its plan: the file's name without extension
    int traitScie = 0, affranchissement = 0, chuteMini = 0;  // mm
    std::vector<int> barres;  // stock lengths, mm
    std::vector<ChuteListe> chutes;
    std::vector<PieceListe> pieces;

    // Equal contents; the name is not part of what a file holds.
    friend bool operator==(const ListePieces& a, const ListePieces& b)
    {
        return a.traitScie == b.traitScie && a.affranchissement == b.affranchissement &&
               a.chuteMini == b.chuteMini && a.barres == b.barres && a.chutes == b.chutes && a.pieces == b.pieces;
    }
};

// The checks a list passes before it is planned or written: every length
// within 1..100 000 mm, every count at least 1, at most 10 000 pieces in
// all, 1 to 20 stock lengths, at most 500 offcut records, the three widths
// within 0..10 000 mm. The error (TypeErreur::Donnee) says what is wrong.
Statut VerifieListe(const ListePieces& liste);

}  // namespace cadraxis
