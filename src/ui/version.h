// Release numbers shown in every caption and on every sheet.
#pragma once

#include <string>

namespace cadraxis {

inline constexpr int VersionMajeure = 6;
inline constexpr int VersionMineure = 5;
inline constexpr int VersionRevision = 0;

// "     CADRAXIS   Version 6.5.0" followed by a window's own title text.
inline std::string legendeFenetre(const std::string& titre)
{
    return "     CADRAXIS   Version " + std::to_string(VersionMajeure) + "." + std::to_string(VersionMineure) + "." +
           std::to_string(VersionRevision) + titre;
}

}  // namespace cadraxis
