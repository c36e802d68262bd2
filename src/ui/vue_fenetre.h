// The view of a sheet window: which region of the page (sheet units) the
// client area shows. The horizontal scale is fixed at load; the vertical one
// is set by ScaleHeight, and a change of client size keeps both scales, so
// ScaleHeight then follows the client height.
#pragma once

namespace cadraxis {

// The eight view buttons of the sheet windows.
enum class BoutonVue { Reduite, Normal, ToutHaut, ToutBas, Moins, Plus, Monter, Descendre };

class VueFenetre {
public:
    // Load: ScaleTop 0, ScaleHeight 12000 x EchelleY for a client area of
    // the given height in pixels.
    VueFenetre(double echelleY, double hauteurClientPixels);

    double ScaleTop() const { return scaleTop_; }
    double ScaleHeight() const { return scaleHeight_; }
    // Pixels of the client area per sheet unit, vertically.
    double pixelsParUnite() const { return pixelsParUnite_; }

    // Sets ScaleHeight, hence the vertical scale for the current client height.
    // Refused (false, view unchanged) when the height is not positive.
    bool setScaleHeight(double hauteur);
    void setScaleTop(double haut) { scaleTop_ = haut; }

    // Multiplies the vertical scale by `facteur` (above 1: closer), the sheet
    // y shown at client pixel row `ancrePixels` staying there. Refused (false,
    // view unchanged) for a factor that is not positive.
    bool zoomer(double facteur, double ancrePixels);

    // The client area changed size: the scale stays, ScaleHeight follows.
    void redimensionner(double hauteurClientPixels);

    // The effect of a view button. False when refused ("Zoom plus" that
    // would bring ScaleHeight to zero or below): the view is unchanged.
    bool appliquer(BoutonVue bouton);

    // Scrolls by `delta` sheet units (negative: up), as a document viewer
    // does: not above the page's top nor past its foot (a view already
    // beyond either, through the buttons, only comes back towards the page).
    void defiler(double delta);
    // The top that shows the foot of the page at the bottom of the area.
    double hautDuBas() const;

    // Client pixel row at which the sheet y is shown.
    double versPixels(double y) const { return (y - scaleTop_) * pixelsParUnite_; }

private:
    double echelleY_;
    double hauteurClient_;
    double scaleTop_ = 0;
    double scaleHeight_ = 0;
    double pixelsParUnite_ = 0;
};

}  // namespace cadraxis
