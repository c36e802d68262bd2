// One entry point for the four sheets: the window, the printer and the PDF
// export all draw through it. The number of pages is known before the first
// page is drawn (every page shows "Page k / n"): the sheet is laid out once
// on a surface that draws nothing, then drawn.
#include "sheets/feuilles.h"

#include "sheets/cadre.h"
#include "sheets/feuille_plan_coupe.h"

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

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    void ecrire(const std::string&) override {}
    void setFont(const std::string& nom) override
    {
        if (mesure_) mesure_->setFont(nom);
    }
    void setFontSize(double points) override
    {
        taille_ = points;
        if (mesure_) mesure_->setFontSize(points);
    }
    double FontSize() const override { return mesure_ ? mesure_->FontSize() : taille_; }
    void setFontBold(bool gras) override
    {
        if (mesure_) mesure_->setFontBold(gras);
    }
    void setFontItalic(bool italique) override
    {
        if (mesure_) mesure_->setFontItalic(italique);
    }
    double largeurTexte(const std::string& texte) const override
    {
        return mesure_ ? mesure_->largeurTexte(texte) : largeurTexteEstimee(texte, taille_);
    }
    void setDrawWidth(int) override {}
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

// Passes to `cible` the drawing of one page only; the settings (position,
// font, pen) always pass, so the chosen page is drawn in the state the pages
// before it leave.
class SurfaceUnePage : public SurfaceDessin {
public:
    SurfaceUnePage(SurfaceDessin& cible, int page) : cible_(cible), choisie_(page) {}

    double CurrentX() const override { return cible_.CurrentX(); }
    double CurrentY() const override { return cible_.CurrentY(); }
    void setCurrentX(double x) override { cible_.setCurrentX(x); }
    void setCurrentY(double y) override { cible_.setCurrentY(y); }
    void ecrire(const std::string& t) override
    {
        if (visible()) cible_.ecrire(t);
    }
    void setFont(const std::string& nom) override { cible_.setFont(nom); }
    void setFontSize(double points) override { cible_.setFontSize(points); }
    double FontSize() const override { return cible_.FontSize(); }
    void setFontBold(bool gras) override { cible_.setFontBold(gras); }
    void setFontItalic(bool italique) override { cible_.setFontItalic(italique); }
    double largeurTexte(const std::string& texte) const override { return cible_.largeurTexte(texte); }
    void setDrawWidth(int largeur) override { cible_.setDrawWidth(largeur); }
    void ligne(double x1, double y1, double x2, double y2) override
    {
        if (visible()) cible_.ligne(x1, y1, x2, y2);
    }
    void boite(double x1, double y1, double x2, double y2) override
    {
        if (visible()) cible_.boite(x1, y1, x2, y2);
    }
    void rectanglePlein(double x1, double y1, double x2, double y2) override
    {
        if (visible()) cible_.rectanglePlein(x1, y1, x2, y2);
    }
    void effacer() override { cible_.effacer(); }
    void nouvellePage() override { ++courante_; }
    void finDocument() override { cible_.finDocument(); }

private:
    bool visible() const { return courante_ == choisie_; }

    SurfaceDessin& cible_;
    int choisie_;
    int courante_ = 1;
};

int dessiner(Feuille feuille, const Etat& etat, const Sortie& sortie, int total)
{
    switch (feuille) {
    case Feuille::Fabrication: return dessinerFicheFabrication(etat, sortie, total);
    case Feuille::Debit: return dessinerFicheDebit(etat, sortie, total);
    case Feuille::Quincaillerie: return dessinerFicheQuincaillerie(etat, sortie, total);
    case Feuille::Prix: return dessinerFichePrix(etat, sortie, total);
    case Feuille::PlanCoupe: return dessinerFichePlanCoupe(etat, etat.planCoupe, sortie, total);
    }
    return 1;
}

}  // namespace

int nombrePagesPlanCoupe(const Etat& etat, const PlanCoupe& plan)
{
    SurfaceMuette muette;
    return dessinerFichePlanCoupe(etat, plan, Sortie{muette, 0, 1, ','}, 0);
}

int nombrePages(Feuille feuille, const Etat& etat, SurfaceDessin* mesure)
{
    SurfaceMuette muette(mesure);
    return dessiner(feuille, etat, Sortie{muette, 0, 1, ','}, 0);
}

int dessinerFeuille(Feuille feuille, const Etat& etat, const Sortie& sortie)
{
    const int total = nombrePages(feuille, etat, &sortie.cible);
    dessiner(feuille, etat, sortie, total);
    return total;
}

int dessinerPage(Feuille feuille, const Etat& etat, const Sortie& sortie, int page)
{
    const int total = nombrePages(feuille, etat, &sortie.cible);
    SurfaceUnePage une(sortie.cible, page);
    dessiner(feuille, etat, Sortie{une, sortie.SortieEcran, sortie.EchelleSortie, sortie.separateurDecimal}, total);
    return total;
}

}  // namespace cadraxis
