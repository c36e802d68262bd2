// Release numbers shown in every caption and on every sheet.
#pragma once

#include "model/version.h"

#include <string>

namespace cadraxis {

// "     CADRAXIS   Version 6.5.0" followed by a window's own title text.
inline std::string legendeFenetre(const std::string& titre)
{
    return "     CADRAXIS   Version " + numeroVersion() + titre;
}

}  // namespace cadraxis
