/*
 * Keeps a sheet window's vertical view as scaleTop_, scaleHeight_ and pixelsParUnite_. After every
 * change to scale or client height, scaleHeight_ equals hauteurClient_ / pixelsParUnite_. The view
 * buttons and scrolling only move or resize within that rule.
 */
#include "ui/vue_fenetre.h"

#include <algorithm>

namespace cadraxis {

VueFenetre::VueFenetre(double echelleY, double hauteurClientPixels)
    : echelleY_(echelleY), hauteurClient_(hauteurClientPixels > 1 ? hauteurClientPixels : 1)
{
    // The fallback covers an echelleY_ that is not positive, so pixelsParUnite_ is never left at
    // 0. Example: 600 px / 12000 gives 0.05 px per unit.
    if (!setScaleHeight(12000 * echelleY_)) setScaleHeight(12000);
}

bool VueFenetre::setScaleHeight(double hauteur)
{
    // The negated test also rejects NaN.
    if (!(hauteur > 0)) return false;
    scaleHeight_ = hauteur;
    pixelsParUnite_ = hauteurClient_ / hauteur;
    return true;
}

bool VueFenetre::zoomer(double facteur, double ancrePixels)
{
    if (!(facteur > 0)) return false;
    // Example: top 0, 0.05 px/unit, anchor 300 px gives y 6000. With factor 2 the scale is 0.1,
    // the height 6000 and the top 3000, so y 6000 stays at 300 px.
    const double ancre = scaleTop_ + ancrePixels / pixelsParUnite_;
    pixelsParUnite_ *= facteur;
    scaleHeight_ = hauteurClient_ / pixelsParUnite_;
    scaleTop_ = ancre - ancrePixels / pixelsParUnite_;
    return true;
}

void VueFenetre::redimensionner(double hauteurClientPixels)
{
    if (hauteurClientPixels < 1) hauteurClientPixels = 1;
    hauteurClient_ = hauteurClientPixels;
    scaleHeight_ = hauteurClient_ / pixelsParUnite_;
}

// The foot of the page in sheet units: "Tout en bas" shows it at the bottom
// of the normal view.
namespace {
constexpr double PiedDePage = 4500 + 12000;
}

// PiedDePage is 16500. With echelleY_ 1 and height 12000 this gives 4500, the same top as ToutBas.
double VueFenetre::hautDuBas() const { return std::max(0.0, PiedDePage * echelleY_ - scaleHeight_); }

void VueFenetre::defiler(double delta)
{
    // Example: top 200 and delta -500 gives max(-300, 0) = 0. A top already at -800 stays at -800.
    if (delta < 0) scaleTop_ = std::max(scaleTop_ + delta, std::min(scaleTop_, 0.0));
    else if (delta > 0) scaleTop_ = std::min(scaleTop_ + delta, std::max(scaleTop_, hautDuBas()));
}

bool VueFenetre::appliquer(BoutonVue bouton)
{
    switch (bouton) {
    case BoutonVue::Reduite:
        scaleTop_ = 0;
        return setScaleHeight(16000 * echelleY_);
    case BoutonVue::Normal:
        return setScaleHeight(12000 * echelleY_);
    case BoutonVue::ToutHaut:
        if (!setScaleHeight(12000 * echelleY_)) return false;
        scaleTop_ = 0;
        return true;
    case BoutonVue::ToutBas:
        if (!setScaleHeight(12000 * echelleY_)) return false;
        scaleTop_ = 4500 * echelleY_;
        return true;
    case BoutonVue::Moins:
        // Moins adds 500 units, showing more. Plus can be refused once the height would reach 0.
        return setScaleHeight(scaleHeight_ + 500);
    case BoutonVue::Plus:
        return setScaleHeight(scaleHeight_ - 500);
    case BoutonVue::Monter:
        // Unlike defiler, Monter and Descendre have no limit.
        scaleTop_ -= 500;
        return true;
    case BoutonVue::Descendre:
        scaleTop_ += 500;
        return true;
    }
    return false;
}

}  // namespace cadraxis
