// Release numbers of the program, shown in every window caption and in the
// information block of every sheet.
#pragma once

#include "model/nombres.h"

#include <string>

namespace cadraxis {

inline constexpr int VersionMajeure = 6;
inline constexpr int VersionMineure = 5;
inline constexpr int VersionRevision = 0;

// "6.5.0": the three numbers as plain digits.
inline std::string numeroVersion()
{
    return formaterEntier(VersionMajeure) + "." + formaterEntier(VersionMineure) + "." +
           formaterEntier(VersionRevision);
}

// A window's caption: "     CADRAXIS   Version 6.5.0" followed by the
// window's own title text.
inline std::string legendeFenetre(const std::string& titre)
{
    return "     CADRAXIS   Version " + numeroVersion() + titre;
}

}  // namespace cadraxis
