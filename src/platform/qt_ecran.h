// Measuring the screen: the usable area (the screen less its task bars and
// panels) in twips, and the scales that fit every window to it.
#pragma once

#include "platform/ecran.h"

namespace cadraxis {

// A rectangle in screen pixels, edges as the platform gives them.
struct RectanglePixels {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The usable area above a task bar lying along the bottom edge: its width is
// the bar's width (right - |left|, so a bar reaching two pixels past each
// edge still gives the screen width) and its height the bar's top.
RectanglePixels zoneAuDessusDeLaBarre(const RectanglePixels& barre);

// Metrics of a usable area (pixels) at the given twips per pixel. The twips
// per pixel of the sizes are rounded to the nearest integer; sizes are not
// held to 16 bits, so a 4K screen keeps its whole width. A usable area less than
// half the screen in either direction (a task bar on the top or on a side
// measured as a bottom one, an odd panel) would leave no usable windows: the
// full screen is taken instead.
MetriquesEcran calculerMetriques(const RectanglePixels& zoneUtile, const RectanglePixels& ecranComplet,
                                 double twipsParPixelX, double twipsParPixelY);

// The primary screen's usable area and its twips per pixel (1440 / logical
// dots per inch). Needs a QGuiApplication.
MetriquesEcran mesurerEcran();

}  // namespace cadraxis
