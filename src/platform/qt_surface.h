// The drawing surface on a Qt paint device: a sheet window's retained image
// seen through its view, or a page (printer, PDF, an image of a page) at the
// device's own resolution. Font sizes are true points on every device: they
// come from the device's logical dots per inch, never from the view's scale,
// so zooming a window spreads the rows but keeps the letters.
#pragma once

#include "sheets/surface_dessin.h"

#include <QFont>
#include <QPainter>

#include <string>

class QPaintDevice;

namespace cadraxis {

// The part of the page a sheet window shows: the sheet coordinates at the
// left and top edges of the image and the sheet extents its width and
// height span. The left edge is at x 0 unless the window is scrolled
// sideways (a screen too narrow for the page beside the button panel).
struct VueFeuille {
    double ScaleTop = 0;
    double ScaleWidth = 10000;
    double ScaleHeight = 12000;
    double ScaleLeft = 0;
};

// Installed faces standing in for the sheets' fonts when they are missing:
// "Times New Roman" by Liberation Serif (then Tinos, DejaVu Serif), the
// title face "Swis721 BlkOul BT" by Liberation Sans (then Arimo, DejaVu
// Sans), always drawn bold by the sheets. Called by every SurfaceQt; safe to
// call again.
void installerPolicesDeRemplacement();

class SurfaceQt : public SurfaceDessin {
public:
    // A page: one sheet unit is one twip of the device (logical dots per inch
    // / 1440 pixels), origin at the device's top-left corner (the top-left
    // of the printable area on a printer). Pens are widened by dpi / 96 so
    // that a printed page looks like the page on a 96-dpi screen.
    explicit SurfaceQt(QPaintDevice& appareil);
    // A sheet window's image: sheet units mapped to the whole image through
    // the view; pens are device pixels; effacer fills the image white.
    SurfaceQt(QPaintDevice& appareil, const VueFeuille& vue);
    // Ends the painting if finDocument was not called; a print job left
    // unfinished that way is aborted, never sent.
    ~SurfaceQt() override;

    SurfaceQt(const SurfaceQt&) = delete;
    SurfaceQt& operator=(const SurfaceQt&) = delete;

    double positionX() const override { return x_; }
    double positionY() const override { return y_; }
    void placerX(double x) override { x_ = x; }
    void placerY(double y) override { y_ = y; }
    void ecrire(const std::string& texte) override;
    void choisirPolice(const std::string& nom) override;
    // Sizes are obtained in whole device pixels; taillePolice() gives the size
    // obtained, in points (10 points on a 96-dpi device read back 9.75).
    void choisirTaille(double points) override;
    double taillePolice() const override;
    void choisirGras(bool gras) override;
    void choisirItalique(bool italique) override;
    // Measured at the size asked, in points, not the size obtained in device
    // pixels: the same on the window, the printer and the PDF.
    double largeurTexte(const std::string& texte) const override;
    void choisirEpaisseur(int largeur) override;
    void ligne(double x1, double y1, double x2, double y2) override;
    void boite(double x1, double y1, double x2, double y2) override;
    void rectanglePlein(double x1, double y1, double x2, double y2) override;
    // Window: fills the image white. Page: nothing.
    void effacer() override;
    // Page: the device's next page (printer, PDF). Window: nothing.
    void nouvellePage() override;
    // Ends the painting: on a printer or a PDF writer this ends the document.
    void finDocument() override;

    // The font as set on the device (pixel size from its logical dpi).
    const QFont& policeAppareil() const { return police_; }
    // Width in device pixels of the pen in force.
    double largeurTraitPixels() const;
    bool actif() const { return peintre_.isActive(); }

private:
    void commencer();
    void appliquerPolice();
    void appliquerStylo();
    QPointF versAppareil(double x, double y) const;

    QPaintDevice& appareil_;
    QPainter peintre_;
    bool fenetre_ = false;
    double gauche_ = 0;      // sheet x at the left edge
    double haut_ = 0;        // sheet y at the top edge
    double sx_ = 1, sy_ = 1;  // device pixels per sheet unit
    double echelleTraits_ = 1;
    double x_ = 0, y_ = 0;
    QFont police_;
    double points_ = 8;  // the size asked
    int largeur_ = 1;
};

}  // namespace cadraxis
