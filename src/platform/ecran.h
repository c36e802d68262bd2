// Screen metrics: the usable area of the screen in twips and the scales that
// fit every window, designed for a usable area of 15300 x 11000 twips.
#pragma once

#include <cstdint>

namespace cadraxis {

struct MetriquesEcran {
    double twipsParPixelX = 15;  // as the platform gives them
    double twipsParPixelY = 15;
    // Usable width and height in twips. Wider than 16 bits: a 4K screen is
    // 57600 twips across and must keep its whole width.
    std::int32_t LargeurEcran = 15300;
    std::int32_t HauteurEcran = 11000;
    double EchelleX = 1;                // LargeurEcran / 15300
    double EchelleY = 1;                // HauteurEcran / 11000
};

}  // namespace cadraxis
