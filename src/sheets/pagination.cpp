#include "sheets/pagination.h"

#include "sheets/cadre.h"

#include <utility>

namespace cadraxis {

namespace {

// Keeps the state a sheet reads back (position, font size) and draws nothing.
// Texts are measured by `mesure`, the surface the sheet is then drawn on, so
// the pages counted are the pages drawn; the fonts set pass to it for that
// (every sheet sets its fonts before it writes). Without one, texts take
// their estimated width.
class SurfaceMuette : public SurfaceDessin {
public:
    explicit SurfaceMuette(SurfaceDessin* mesure = nullptr) : mesure_(mesure) {}

    double positionX() const override { return x_; }
    double positionY() const override { return y_; }
    void placerX(double x) override { x_ = x; }
    void placerY(double y) override { y_ = y; }
    void ecrire(const std::string&) override {}
    void choisirPolice(const std::string& nom) override
    {
        if (mesure_) mesure_->choisirPolice(nom);
    }
    void choisirTaille(double points) override
    {
        taille_ = points;
        if (mesure_) mesure_->choisirTaille(points);
    }
    double taillePolice() const override { return mesure_ ? mesure_->taillePolice() : taille_; }
    void choisirGras(bool gras) override
    {
        if (mesure_) mesure_->choisirGras(gras);
    }
    void choisirItalique(bool italique) override
    {
        if (mesure_) mesure_->choisirItalique(italique);
    }
    double largeurTexte(const std::string& texte) const override
    {
        return mesure_ ? mesure_->largeurTexte(texte) : largeurTexteEstimee(texte, taille_);
    }
    void choisirEpaisseur(int) override {}
    void ligne(double, double, double, double) override {}
    void boite(double, double, double, double) override {}
    void rectanglePlein(double, double, double, double) override {}
    void effacer() override {}
    void nouvellePage() override {}
    void finDocument() override {}

private:
    SurfaceDessin* mesure_;
    double x_ = 0, y_ = 0, taille_ = 0;
};

}  // namespace

int compterPages(const std::function<int(const Sortie& sortie)>& dessiner, SurfaceDessin* mesure)
{
    SurfaceMuette muette(mesure);
    return dessiner(Sortie{muette, Support::Papier, 1, ','});
}

Pagination::Pagination(const Sortie& sortie, const Etat& etat, std::string titre, double decalageTitre, int total)
    : sortie_(sortie), etat_(etat), titre_(std::move(titre)), decalageTitre_(decalageTitre), total_(total)
{
    cadre();
}

void Pagination::suivante()
{
    sortie_.cible.nouvellePage();
    ++page_;
    cadre();
}

void Pagination::cadre()
{
    dessinerCadre(sortie_, etat_, titre_, decalageTitre_, total_ > 1 ? NumeroPage{page_, total_} : NumeroPage{});
}

}  // namespace cadraxis
