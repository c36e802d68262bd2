/*
 * Checks a piece list against its bounds and returns the first problem found as a data error whose
 * message quotes the offending value.
 */
#include "model/liste_pieces.h"

#include <cstdint>

namespace cadraxis {

namespace {

Erreur refus(std::string message) { return Erreur{TypeErreur::Donnee, std::move(message)}; }

bool longueurValide(int l) { return l >= LongueurListeMini && l <= LongueurListeMaxi; }

}  // namespace

Statut VerifieListe(const ListePieces& liste)
{
    // The three widths are checked first, so a bad kerf is reported before any bar, offcut or
    // piece.
    for (int l : {liste.traitScie, liste.affranchissement, liste.chuteMini})
        if (l < 0 || l > LargeurListeMaxi)
            return refus("Trait de scie, affranchissement et chute mini vont de 0 à 10000 mm.");
    if (liste.barres.empty()) return refus("Il faut au moins une longueur de barre.");
    if (liste.barres.size() > static_cast<std::size_t>(MaxBarresListe))
        return refus("Pas plus de 20 longueurs de barres.");
    for (int l : liste.barres)
        if (!longueurValide(l)) return refus("Longueur de barre " + std::to_string(l) + " hors de 1 à 100000 mm.");
    if (liste.chutes.size() > static_cast<std::size_t>(MaxChutesListe))
        return refus("Pas plus de 500 lignes de chutes.");
    for (const ChuteListe& c : liste.chutes) {
        if (!longueurValide(c.longueur))
            return refus("Longueur de chute " + std::to_string(c.longueur) + " hors de 1 à 100000 mm.");
        if (c.nombre < 1 || c.nombre > MaxPiecesListe)
            return refus("Nombre de chutes " + std::to_string(c.nombre) + " hors de 1 à 10000.");
    }
    // The running total is tested after each line, so the line that pushes the count past
    // MaxPiecesListe stops the check, and the 64-bit sum cannot overflow before the test; lines of
    // 6000 and 5000 pieces fail on the second.
    std::int64_t total = 0;
    for (const PieceListe& p : liste.pieces) {
        if (!longueurValide(p.longueur))
            return refus("Longueur de pièce " + std::to_string(p.longueur) + " hors de 1 à 100000 mm.");
        if (p.nombre < 1) return refus("Nombre de pièces " + std::to_string(p.nombre) + " inférieur à 1.");
        total += p.nombre;
        if (total > MaxPiecesListe) return refus("Pas plus de 10000 pièces en tout.");
    }
    return {};
}

}  // namespace cadraxis
