#include "platform/qt_impression.h"

#include "platform/qt_surface.h"

#include <QPageSize>
#include <QPrinter>

namespace cadraxis {

void preparerImprimante(QPrinter& imprimante, const Papier& papier)
{
    imprimante.setResolution(300);
    if (papier == PapierFeuilles) {
        imprimante.setPageSize(QPageSize(QPageSize::A4));
    } else {
        imprimante.setPageSize(QPageSize(QSizeF(papier.largeur, papier.hauteur), QPageSize::Millimeter,
                                         QString(), QPageSize::ExactMatch));
        imprimante.setPageOrientation(papier.largeur > papier.hauteur ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    }
    // A page with no margin of its own (labels) is drawn from the paper's
    // corner, so each label sits where the sheet of labels has it.
    imprimante.setFullPage(papier.marge == 0);
}

namespace {

// The chosen printer and the surface drawing on it, alive together until the
// document is ended.
class SurfaceImprimante : public SurfaceDessin {
public:
    explicit SurfaceImprimante(std::unique_ptr<QPrinter> imprimante)
        : imprimante_(std::move(imprimante)), surface_(*imprimante_)
    {
    }
    bool active() const { return surface_.actif(); }

    double positionX() const override { return surface_.positionX(); }
    double positionY() const override { return surface_.positionY(); }
    void placerX(double x) override { surface_.placerX(x); }
    void placerY(double y) override { surface_.placerY(y); }
    void ecrire(const std::string& t) override { surface_.ecrire(t); }
    void choisirPolice(const std::string& n) override { surface_.choisirPolice(n); }
    void choisirTaille(double p) override { surface_.choisirTaille(p); }
    double taillePolice() const override { return surface_.taillePolice(); }
    void choisirGras(bool g) override { surface_.choisirGras(g); }
    void choisirItalique(bool i) override { surface_.choisirItalique(i); }
    double largeurTexte(const std::string& t) const override { return surface_.largeurTexte(t); }
    void choisirEpaisseur(int l) override { surface_.choisirEpaisseur(l); }
    void ligne(double a, double b, double c, double d) override { surface_.ligne(a, b, c, d); }
    void boite(double a, double b, double c, double d) override { surface_.boite(a, b, c, d); }
    void rectanglePlein(double a, double b, double c, double d) override { surface_.rectanglePlein(a, b, c, d); }
    void effacer() override { surface_.effacer(); }
    void nouvellePage() override { surface_.nouvellePage(); }
    void finDocument() override { surface_.finDocument(); }

private:
    std::unique_ptr<QPrinter> imprimante_;
    SurfaceQt surface_;
};

}  // namespace

std::unique_ptr<SurfaceDessin> ouvrirImprimante(std::unique_ptr<QPrinter> imprimante, const Papier& papier)
{
    // 300 dots per inch and the paper asked, whatever was chosen in the dialog.
    preparerImprimante(*imprimante, papier);
    auto surface = std::make_unique<SurfaceImprimante>(std::move(imprimante));
    if (!surface->active()) return nullptr;  // the printer could not be opened
    return surface;
}

}  // namespace cadraxis
