// One entry point for the five sheets: the window, the printer and the PDF
// export all draw through it. Each sheet is drawn from its content value,
// its pages counted first by the pagination.
#include "sheets/feuilles.h"

#include "sheets/contenu_plan_coupe.h"
#include "sheets/feuille_debit.h"
#include "sheets/feuille_fabrication.h"
#include "sheets/feuille_plan_coupe.h"
#include "sheets/feuille_prix.h"
#include "sheets/feuille_quincaillerie.h"
#include "sheets/pagination.h"

namespace cadraxis {

namespace {

// Passes to `cible` the drawing of one page only; the settings (position,
// font, pen) always pass, so the chosen page is drawn in the state the pages
// before it leave.
class SurfaceUnePage : public SurfaceDessin {
public:
    // Pages are numbered from 1, as the counter starts at 1. Page 1 is thus visible before any
    // nouvellePage call, and a page outside the sheet's range shows nothing.
    SurfaceUnePage(SurfaceDessin& cible, int page) : cible_(cible), choisie_(page) {}

    double positionX() const override { return cible_.positionX(); }
    double positionY() const override { return cible_.positionY(); }
    void placerX(double x) override { cible_.placerX(x); }
    void placerY(double y) override { cible_.placerY(y); }
    // Only text, lines and boxes are filtered. Moves and font or pen choices always pass, so each
    // page starts where the pages before it left the target.
    void ecrire(const std::string& t) override
    {
        if (visible()) cible_.ecrire(t);
    }
    void choisirPolice(const std::string& nom) override { cible_.choisirPolice(nom); }
    void choisirTaille(double points) override { cible_.choisirTaille(points); }
    double taillePolice() const override { return cible_.taillePolice(); }
    void choisirGras(bool gras) override { cible_.choisirGras(gras); }
    void choisirItalique(bool italique) override { cible_.choisirItalique(italique); }
    double largeurTexte(const std::string& texte) const override { return cible_.largeurTexte(texte); }
    void choisirEpaisseur(int largeur) override { cible_.choisirEpaisseur(largeur); }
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
    // The page break is never passed to the target, which receives a single page. Only the counter
    // moves. For page 3, the calls after the second break are drawn, and those after the third are
    // dropped.
    void nouvellePage() override { ++courante_; }
    void finDocument() override { cible_.finDocument(); }

private:
    bool visible() const { return courante_ == choisie_; }

    SurfaceDessin& cible_;
    int choisie_;
    int courante_ = 1;
};

// Builds the sheet's content anew on each call, so counting and drawing each build it once. A
// value outside the five cases draws nothing and gives one page.
int dessiner(Feuille feuille, const Etat& etat, const Sortie& sortie, int total)
{
    switch (feuille) {
    case Feuille::Fabrication: return dessinerFicheFabrication(etat, contenuFabrication(etat), sortie, total);
    case Feuille::Debit: return dessinerFicheDebit(etat, contenuDebit(etat), sortie, total);
    case Feuille::Quincaillerie: return dessinerFicheQuincaillerie(etat, contenuQuincaillerie(etat), sortie, total);
    case Feuille::Prix: return dessinerFichePrix(etat, contenuPrix(etat), sortie, total);
    case Feuille::PlanCoupe: return dessinerFichePlanCoupe(etat, contenuPlanCoupe(etat.planCoupe), sortie, total);
    }
    return 1;
}

}  // namespace

int nombrePages(Feuille feuille, const Etat& etat, SurfaceDessin* mesure)
{
    // Counts by drawing the whole sheet with a total of 0, the value the sheets expect while
    // counting.
    return compterPages([&](const Sortie& muette) { return dessiner(feuille, etat, muette, 0); }, mesure);
}

int dessinerFeuille(Feuille feuille, const Etat& etat, const Sortie& sortie)
{
    // The drawing needs the number of pages, so the sheet is drawn twice: once to count, then for
    // real with that total. The count is returned, not what the second drawing returns.
    const int total = nombrePages(feuille, etat, &sortie.cible);
    dessiner(feuille, etat, sortie, total);
    return total;
}

int dessinerPage(Feuille feuille, const Etat& etat, const Sortie& sortie, int page)
{
    const int total = nombrePages(feuille, etat, &sortie.cible);
    // The whole sheet is drawn through the filter, so the chosen page gets the same total and the
    // same settings as in a full drawing.
    SurfaceUnePage une(sortie.cible, page);
    // The filter replaces only the target; the medium, scale and decimal separator are those of
    // `sortie`.
    dessiner(feuille, etat, Sortie{une, sortie.support, sortie.EchelleSortie, sortie.separateurDecimal}, total);
    return total;
}

}  // namespace cadraxis
