// What the cutting-plan engine takes for one block: its pieces by length,
// the stock lengths they are bought in and the offcuts in stock that may
// hold them. The engine's parts and its façade (calcul_plan_coupe.h) both
// read these types from here, below every part.
#pragma once

#include <vector>

namespace cadraxis {

// Pieces of one length (mm) to cut.
struct LotPieces {
    int longueur = 0;
    int nombre = 0;
};

// What the engine is given for one block: its pieces, the stock lengths
// they are bought in and the offcuts in stock that may hold them (mm). It
// knows nothing else of the block.
struct DonneesCategorie {
    std::vector<LotPieces> pieces;
    std::vector<int> longueursStock;
    std::vector<LotPieces> chutes;
};

}  // namespace cadraxis
