/*
 * Turns the primary screen's usable area into twip sizes and scales: mesurerEcran reads the
 * rectangles and DPI from Qt, and calculerMetriques picks the usable or full area and converts it.
 */
#include "platform/qt_ecran.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cadraxis {

namespace {

// Rounded to the nearest integer, ties to even.
long entierPair(double x) { return std::lrint(std::nearbyint(x)); }

// Clamped to 0..INT32_MAX, so a negative size gives 0 rather than wrapping.
std::int32_t twips(long pixels, long twipsParPixel)
{
    return static_cast<std::int32_t>(std::clamp<long>(pixels * twipsParPixel, 0, INT32_MAX));
}

}  // namespace

RectanglePixels zoneAuDessusDeLaBarre(const RectanglePixels& barre)
{
    // A bar of {-2, 1040, 1922, 1082} gives {0, 0, 1920, 1040}.
    return {0, 0, barre.droite - std::abs(barre.gauche), barre.haut};
}

MetriquesEcran calculerMetriques(const RectanglePixels& zoneUtile, const RectanglePixels& ecranComplet,
                                 double twipsParPixelX, double twipsParPixelY)
{
    long largeur = zoneUtile.droite - zoneUtile.gauche;
    long hauteur = zoneUtile.bas - zoneUtile.haut;
    const long largeurEcran = ecranComplet.droite - ecranComplet.gauche;
    const long hauteurEcran = ecranComplet.bas - ecranComplet.haut;
    // For example, 900 usable pixels of 1920 makes 1800 < 1920, so the full screen is used.
    if (2 * largeur < largeurEcran || 2 * hauteur < hauteurEcran) {
        largeur = largeurEcran;
        hauteur = hauteurEcran;
    }

    MetriquesEcran m;
    m.twipsParPixelX = twipsParPixelX;
    m.twipsParPixelY = twipsParPixelY;
    m.LargeurEcran = twips(largeur, entierPair(twipsParPixelX));
    m.HauteurEcran = twips(hauteur, entierPair(twipsParPixelY));
    // At 15 twips per pixel, 1920 pixels give 28800 twips and EchelleX 28800 / 15300, about 1.88.
    m.EchelleX = m.LargeurEcran / 15300.0;
    m.EchelleY = m.HauteurEcran / 11000.0;
    return m;
}

MetriquesEcran mesurerEcran()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return MetriquesEcran{};
    const QRect d = ecran->availableGeometry();
    const QRect c = ecran->geometry();
    // A DPI of zero or less falls back to 96, which is 15 twips per pixel.
    const double dpiX = ecran->logicalDotsPerInchX() > 0 ? ecran->logicalDotsPerInchX() : 96;
    const double dpiY = ecran->logicalDotsPerInchY() > 0 ? ecran->logicalDotsPerInchY() : 96;
    // Right and bottom are built as left + width and top + height, so the subtractions give the
    // sizes.
    return calculerMetriques({d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
                             {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()}, 1440 / dpiX,
                             1440 / dpiY);
}

}  // namespace cadraxis
