// The cutting plan sheet. Each category that has pieces gets a heading row
// (its name and section, as on the cutting sheet), one row per distinct bar
// pattern (count and length, the bar drawn to scale with each piece as a box
// holding its length, the offcut written apart, reusable or waste), the
// pieces no bar holds, and a totals row. Rows that would reach the
// information block go on to the next page under a repeated heading.
#include "sheets/feuille_plan_coupe.h"

#include "sheets/cadre.h"
#include "sheets/pagination.h"

#include <algorithm>
#include <map>

namespace cadraxis {

namespace {

constexpr double Haut = 1270;
constexpr double HauteurEntete = 390;
constexpr double HauteurRangee = 420;
constexpr double HauteurTotaux = 560;
// The bar drawing: from x 1840 to 8740 for the longest bar of the category.
constexpr double DebutBarre = 1840;
constexpr double LargeurBarre = 6900;
constexpr double XChute = 8840;

// Section of each category, as the cutting sheet gives it.
std::string section(const ParamFab& pf, int categorie)
{
    const SectionBarres s = sectionCategorie(pf, categorie);
    return formaterEntier(s.largeur) + " * " + formaterEntier(s.epaisseur);
}

class Dessin {
public:
    Dessin(const Etat& etat, const PlanCoupe& plan, const Sortie& sortie, int total)
        : etat_(etat), plan_(plan), c_(sortie), pages_(sortie, etat, TitrePlanCoupe, 3000, total)
    {
    }

    int dessiner()
    {
        c_.police(9, false, true);
        c_.texte(240, y_, "Trait de scie " + formaterEntier(plan_.TraitScie) + " mm, affranchissement " +
                              formaterEntier(plan_.Affranchissement) + " mm à chaque bout, chutes gardées dès " +
                              formaterEntier(plan_.ChuteMini) + " mm.");
        y_ += 400;
        bool vide = true;
        for (int k = 0; k < NbCategoriesBarres; ++k) {
            const PlanCategorie& cat = plan_.categories[k];
            if (cat.barres.empty() && cat.nonPlacees.empty()) continue;
            vide = false;
            categorie(k, cat);
        }
        if (vide) {
            c_.police(10, false, false);
            c_.texte(240, y_, "Aucune pièce à couper dans des barres.");
        }
        return pages_.page();
    }

private:
    // Room for `hauteur` below the current row, or a new page with the
    // category's heading again.
    void place(double hauteur, int k)
    {
        if (tientSurLaPage(y_, hauteur)) return;
        pages_.suivante();
        y_ = Haut;
        entete(k);
    }

    void entete(int k)
    {
        c_.police(8, true, false);
        c_.boite(240, y_, 10240, y_ + HauteurEntete);
        c_.texte(340, y_ + 40, std::string(CategoriesBarres[k].titre));
        c_.texte(340, y_ + 210, section(etat_.paramFab, k));
        // The column heads on the section's line: the longer category titles
        // ("TRAVERSES DORM") reach past the first column.
        c_.texte(DebutBarre, y_ + 210, "BARRE ET PIECES (mm)");
        c_.texte(XChute, y_ + 210, "CHUTE (mm)");
        y_ += HauteurEntete;
    }

    void categorie(int k, const PlanCategorie& cat)
    {
        // Heading with at least one row below it.
        if (!tientSurLaPage(y_, HauteurEntete + HauteurRangee)) {
            pages_.suivante();
            y_ = Haut;
        }
        entete(k);
        int plusLongue = 1;
        for (const BarreCoupe& b : cat.barres) plusLongue = std::max(plusLongue, b.longueur);
        const double echelle = LargeurBarre / plusLongue;
        for (const MotifBarres& m : motifsBarres(cat)) {
            place(HauteurRangee, k);
            rangee(m, echelle);
        }
        for (const std::string& message : cat.messages) {
            place(300, k);
            c_.police(9, false, true);
            c_.boite(240, y_, 10240, y_ + 300);
            c_.texte(340, y_ + 50, message);
            y_ += 300;
        }
        place(HauteurTotaux, k);
        totaux(cat);
        y_ += 250;
    }

    void rangee(const MotifBarres& m, double echelle)
    {
        const BarreCoupe& b = *m.barre;
        c_.police(9, false, false);
        c_.boite(240, y_, 10240, y_ + HauteurRangee);
        c_.separateurs({1740, XChute - 100}, y_, y_ + HauteurRangee);
        c_.texte(340, y_ + 50, formaterEntier(m.nombre) + " x " + formaterEntier(b.longueur));
        c_.police(7, false, true);
        c_.texte(340, y_ + 230, b.stock ? "chute du stock" : "barre neuve");

        // The bar to scale: trimmed ends, each piece a box with its length,
        // kerfs as gaps between the boxes.
        const double haut = y_ + 70, bas = y_ + HauteurRangee - 70;
        c_.boite(DebutBarre, haut, DebutBarre + b.longueur * echelle, bas);
        double x = DebutBarre + plan_.Affranchissement * echelle;
        c_.police(7, false, false);
        for (int p : b.pieces) {
            const double l = p * echelle;
            c_.boite(x, haut + 40, x + l, bas - 40);
            const std::string t = formaterEntier(p);
            // About 70 units a digit at this size: the length is written
            // only in a box wide enough to hold it.
            if (l >= 70.0 * static_cast<double>(t.size()) + 40) c_.texte(x + (l - 65.0 * static_cast<double>(t.size())) / 2, haut + 70, t);
            x += l + plan_.TraitScie * echelle;
        }

        c_.police(9, false, false);
        if (b.chute > 0) {
            const bool utile = b.chute >= plan_.ChuteMini;
            c_.texte(XChute, y_ + 50, formaterEntier(b.chute));
            c_.police(7, false, true);
            c_.texte(XChute, y_ + 230, utile ? "réutilisable" : "perte");
        } else {
            c_.texte(XChute, y_ + 50, "0");
        }
        y_ += HauteurRangee;
    }

    void totaux(const PlanCategorie& cat)
    {
        const char sep = c_.separateur();
        const TotauxPlanCategorie t = totauxPlanCategorie(cat);
        std::string aAcheter;
        for (const auto& [l, n] : t.achats)
            aAcheter += (aAcheter.empty() ? "" : ", ") + formaterEntier(n) + " x " + formaterEntier(l);
        if (aAcheter.empty()) aAcheter = "aucune";

        c_.police(9, false, true);
        c_.boite(240, y_, 10240, y_ + HauteurTotaux);
        c_.texte(340, y_ + 50, "Barres à acheter : " + aAcheter);
        c_.texte(340, y_ + 290, "Achat : " + texteMetres(cat.longueurAchetee, sep) + "    Pièces : " +
                                    texteMetres(t.pieces, sep) + "    Perte : " + formaterFixe(t.perte, 1, sep) + " %");
        c_.gras(true);
        c_.texte(7240, y_ + 290,
                 cat.optimal ? "optimal"
                             : "écart à la borne : " + texteMetres(cat.longueurAchetee - cat.borne, sep));
        c_.gras(false);
        y_ += HauteurTotaux;
    }

    const Etat& etat_;
    const PlanCoupe& plan_;
    Crayon c_;
    Pagination pages_;
    double y_ = Haut;
};

}  // namespace

std::vector<MotifBarres> motifsBarres(const PlanCategorie& cat)
{
    std::vector<MotifBarres> r;
    for (const BarreCoupe& b : cat.barres) {
        if (!r.empty() && r.back().barre->longueur == b.longueur && r.back().barre->stock == b.stock &&
            r.back().barre->pieces == b.pieces)
            ++r.back().nombre;
        else
            r.push_back({&b, 1});
    }
    return r;
}

TotauxPlanCategorie totauxPlanCategorie(const PlanCategorie& cat)
{
    TotauxPlanCategorie t;
    for (const BarreCoupe& b : cat.barres) {
        if (!b.stock) ++t.achats[b.longueur];
        t.coupe += b.longueur;
        for (int p : b.pieces) t.pieces += p;
    }
    if (t.coupe > 0) t.perte = 100.0 * static_cast<double>(t.coupe - t.pieces) / static_cast<double>(t.coupe);
    return t;
}

std::string texteMetres(std::int64_t millimetres, char separateur)
{
    return formaterFixe(static_cast<double>(millimetres) / 1000.0, 2, separateur) + " m";
}

int dessinerFichePlanCoupe(const Etat& etat, const PlanCoupe& plan, const Sortie& sortie, int total)
{
    return Dessin(etat, plan, sortie, total).dessiner();
}

}  // namespace cadraxis
