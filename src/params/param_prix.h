// Price parameters: purchase prices, losses, margins and minimum glass areas.
// Stored in Config/PrixQVM.cfg as seven statements of numbers; the currency
// label is not stored.
#pragma once

#include "model/resultat.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace cadraxis {

inline constexpr std::string_view MonnaieParDefaut = "EUROS  H-T.";

struct ParamPrix {
    // Wood: price per m³ and loss in %.
    double PXniangonw = 0, PEniangonw = 0, PXsipow = 0, PEsipow = 0, PXmerantiw = 0, PEmerantiw = 0;
    double PXpincarolw = 0, PEpincarolw = 0, PXchenew = 0, PEchenew = 0, PXautrew = 0, PEautrew = 0;
    double PXjew = 0, PXjointsw = 0, PXconsommablew = 0, PXheurew = 0, PXtempsfenw = 0, PXfourmlw = 0;
    double PXposew = 0, PXposepierrew = 0;
    // Glazing: price per m² and minimum billed area per pane in m².
    double PXvit484w = 0, PEvit484w = 0, PXvit33w = 0, PEvit33w = 0, PXvit44w = 0, PEvit44w = 0;
    double PXseuilw = 0;
    // Cremones (espagnolette bolts), extension rods, keepers, hinges.
    double PXcr98w = 0, PXcr98serw = 0, PXcr60w = 0, PXcr50w = 0, PXcr40w = 0, PXcr25w = 0, PXcr20w = 0;
    double PXbatteusew = 0;
    double PXpr137w = 0, PXpr112w = 0, PXpr87w = 0, PXpr62w = 0, PXpr37w = 0, PXg322w = 0, PXg319w = 0;
    double PXfic20w = 0, PXfic30w = 0;
    // Margins and general update, in %.
    double PEquincw = 0, PEvitrw = 0, PEboisw = 0, MjTarifw = 0;
    std::string Monnaie;  // currency label, never stored

    friend bool operator==(const ParamPrix&, const ParamPrix&) = default;
};

struct ChampParamPrix {
    std::string_view nom;
    double ParamPrix::*champ;
    bool finEnregistrement;
};
// The 48 fields in file order.
extern const std::array<ChampParamPrix, 48> ChampsParamPrix;

// Reads sets of seven statements until the end of the file (the last set
// wins). On failure the fields read before the failing item keep their new
// values. `Monnaie` is left alone.
Statut LitParamPrix(const std::filesystem::path& fichier, ParamPrix& p);
Statut LitParamPrixOctets(const std::string& octets, ParamPrix& p);

Resultat<std::string> octetsParamPrix(const ParamPrix& p);
// Replaces the file once its bytes have been read back and give every
// price again (not so a value that needs more than 15 digits, or is not a
// number); on failure the previous file stays as it was.
Statut EcritParamPrix(const std::filesystem::path& fichier, const ParamPrix& p);

}  // namespace cadraxis
