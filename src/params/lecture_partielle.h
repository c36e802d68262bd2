// Reading a parameter file that may be damaged, field by field: the
// parameter windows show what could be read and leave the rest empty, so
// that saving asks for it rather than writing a value never read.
#pragma once

#include "model/enregistrements.h"
#include "model/resultat.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

namespace cadraxis {

template <class Param, std::size_t N>
struct LecturePartielle {
    bool ouvert = false;  // the file could be opened and read
    Statut statut;        // the reader's verdict
    Param valeurs;        // what the reader left, over default values
    std::array<bool, N> lu{};  // which fields the file set
};

// The file is read twice with `lire(octets, record)`: over default values,
// and over `autre`, a record that differs from the defaults in every field.
// A field the file set holds the same value after both readings
// (`memeChamp(i, a, b)` compares field i).
template <std::size_t N, class Param, class Lire, class MemeChamp>
LecturePartielle<Param, N> lirePartiellement(const std::filesystem::path& chemin, Param autre, Lire lire,
                                             MemeChamp memeChamp)
{
    LecturePartielle<Param, N> r;
    auto octets = lireFichier(chemin);
    if (!octets) {
        r.statut = octets.erreur();
        return r;
    }
    r.ouvert = true;
    r.statut = lire(*octets, r.valeurs);
    lire(*octets, autre);
    for (std::size_t i = 0; i < N; ++i) r.lu[i] = memeChamp(i, r.valeurs, autre);
    return r;
}

}  // namespace cadraxis
