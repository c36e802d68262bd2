// The results of the fabrication and cost calculations, each a value of its
// own that its calculation returns: the fabrication rows and the sheet's
// totals (ResultatsFabrication), the cost of each line and the wood volumes
// (ResultatsPrix). Row i of a table belongs to line i of the sheet; row 0
// belongs to no line. The grouped lists of the cutting list are a value of
// their own too (resultats_debit.h).
#pragma once

#include "model/fiche.h"
#include "model/nombres.h"

#include <array>
#include <cstdint>

namespace cadraxis {

struct ResultatLigne {
    // Dimensions (mm).
    double ArasTO = 0;          // shoulder length (arasement) of the leaf rails
    std::int16_t HtOuvrant = 0;  // leaf (sash) height
    std::int16_t LongBAT = 0;    // battant length
    std::int16_t LongMD = 0;     // frame jamb length
    std::int16_t ArasMD = 0;     // shoulder length of the frame jambs
    std::int16_t LongEMB = 0;    // embrevé length
    double HtVitrage = 0;        // glass height
    double LgVitrage = 0;        // glass width

    // Pieces: counts, and cutting lengths in cm (DebPAN in mm).
    std::int16_t NbMD = 0, NbTD = 0, NbBAT = 0, NbPIL = 0, NbEMB = 0, NbPA = 0, NbTO = 0, NbPAN = 0;
    std::int16_t NbFM = 0, NbFH = 0, NbFB = 0;
    std::int16_t DebMD = 0, DebTD = 0, DebBAT = 0, DebPIL = 0, DebEMB = 0, DebPA = 0, DebTO = 0;
    std::int16_t DebFM = 0, DebFH = 0, DebFB = 0, DebPAN = 0;

    // Glazing.
    std::int16_t NbVitrages = 0;
    double SurfVitrage = 0;  // billed area of the whole line, m²

    // Hardware.
    std::int16_t HtCrem = 0;      // cremone height, mm
    std::int16_t Crem = 0;        // cremone size code
    std::int16_t Prol = 0;        // extension-rod size, mm
    std::int16_t NbCrem = 0, NbProl = 0;
    std::int16_t NbTravParc = 0;  // horizontal glazing beads
};

using TableResultats = std::array<ResultatLigne, MaxLignes + 1>;

// What CalculFabrication returns: a row per line and the sheet's totals.
struct ResultatsFabrication {
    TableResultats lignes{};
    std::int16_t NbOuvertures = 0;  // openings of the sheet
    std::int16_t NbVantaux = 0;     // leaves of the sheet
};

// Costs of one opening of a line.
struct CoutLigne {
    double VolBois = 0;  // m³
    Montant PxBois, PxVitre, PxCrem, PxProl;
    std::int16_t FichesVantail = 0;  // hinges per leaf
    Montant PxFiches, PxSeuil, PxQuinc, PxJoints, PxTotMP, PxFabr, PxVente, PxPVFour, PxPVStad;
};

// Wood volumes of the cost calculation (m³) and the price of the sheet's wood.
struct TotauxPrix {
    double CubeMD = 0, CubeTD = 0, CubePIL = 0, CubePA = 0, CubeBAT = 0, CubeEMB = 0, CubeTO = 0;
    double CubeFM = 0, CubeFH = 0, CubeFB = 0, CubePAN = 0;
    double CubeTotal = 0, CubeDormOuv = 0, CubePanneaux = 0, CubeFourrures = 0;
    double PrixBois = 0;   // price per m³ of the sheet's species
    double PerteBois = 0;  // loss on it, as an amount per m³
};

// What CalculPrix returns: the cost of one opening of each line, and the
// volumes and wood price of the sheet.
struct ResultatsPrix {
    std::array<CoutLigne, MaxLignes + 1> lignes{};
    TotauxPrix totaux;
};

}  // namespace cadraxis
