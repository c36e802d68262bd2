/*
 * Records each drawing call in the public vectors, tagged with the page count in force, so tests
 * can read back what a rendering produced; effacer starts the recording over and counts how often
 * it did.
 */
#include "support/surface_enregistree.h"

namespace cadraxis {

void SurfaceEnregistree::ecrire(const std::string& texte)
{
    textes.push_back({x_, y_, texte, police_, pages});
    // After a text the pen goes back to the left edge and drops one line of the current size: at
    // 10 points that is 10 × 20 × 1.15 = 230 units.
    x_ = 0;
    y_ += hauteurLigne();
}

void SurfaceEnregistree::ligne(double x1, double y1, double x2, double y2)
{
    traits.push_back({x1, y1, x2, y2, largeur_, false, pages});
}

void SurfaceEnregistree::boite(double x1, double y1, double x2, double y2)
{
    traits.push_back({x1, y1, x2, y2, largeur_, true, pages});
}

void SurfaceEnregistree::rectanglePlein(double x1, double y1, double x2, double y2)
{
    rectangles.push_back({x1, y1, x2, y2, pages});
}

void SurfaceEnregistree::effacer()
{
    textes.clear();
    traits.clear();
    rectangles.clear();
    // The recording restarts on page 1; the cleared count and the finished documents are kept, so
    // a test can see both.
    pages = 1;
    ++effacements;
}

const SurfaceEnregistree::Texte* SurfaceEnregistree::trouver(const std::string& texte) const
{
    for (const auto& t : textes)
        if (t.texte == texte) return &t;
    return nullptr;
}

}  // namespace cadraxis
