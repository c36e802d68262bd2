// A sheet of many lines, for the windows and pictures of sheets of several
// pages: French doors and windows in turn, one opening each.
#pragma once

#include "model/fiche.h"

#include <cstdint>
#include <string>

namespace cadraxis {

inline void remplirFicheLongue(Fiche& fiche, int lignes)
{
    fiche.NbLignes = lignes;
    for (int i = 1; i <= lignes; ++i) {
        const bool pf = i % 2 == 0;
        fiche.Lignes[i] = LigneFiche{"L" + std::to_string(i), pf ? "PF2V" : "CR2V", 1,
                                     static_cast<std::int16_t>(pf ? 2150 : 1250), 1000, 0, "", 58, 58, 58, 58, 58, 40};
    }
}

}  // namespace cadraxis
