// The cutting plan sheet. Each block that has pieces gets a heading row
// (its category's name, its section and its species), one row per distinct bar
// pattern (count and length, the bar drawn to scale with each piece as a box
// holding its length, and its label when it has one, cut short with « … »
// to its box; a piece too short for its length has both listed under the
// bar), the offcut written apart, reusable or
// waste, the pieces no bar holds with their counts, and a totals row that
// says what is left out. Rows that would reach the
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
// A row whose pieces carry labels: room for the length and the label in
// each box.
constexpr double HauteurRangeeReperes = 600;
// A line of the pieces whose length (or label) does not fit in their box.
constexpr double HauteurLigneCourtes = 210;
constexpr double HauteurTotaux = 560;
// The bar drawing: from x 1840 to 8740 for the longest bar of the category.
constexpr double DebutBarre = 1840;
constexpr double LargeurBarre = 6900;
constexpr double XChute = 8840;
// Texts in the boxes: 8 points, legible at the default view of the window.
constexpr double PointsCases = 8;
// Room left in a box around its text, in sheet units.
constexpr double MargeCase = 40;
// The list of short pieces under a bar breaks before this many characters.
constexpr std::size_t CaracteresParLigne = 80;
constexpr std::size_t MaxLignesCourtes = 6;

std::string section(const SectionBarres& s)
{
    return formaterEntier(s.largeur) + " * " + formaterEntier(s.epaisseur);
}

// "150" or "150 (A3)".
std::string pieceEtRepere(int longueur, const std::string& repere)
{
    return repere.empty() ? formaterEntier(longueur) : formaterEntier(longueur) + " (" + repere + ")";
}

// A list of items cut into lines of at most CaracteresParLigne characters
// (an item longer than that makes a line of its own).
std::vector<std::string> lignesDeListe(const std::string& debut, const std::vector<std::string>& items)
{
    std::vector<std::string> lignes{debut};
    bool premier = true;
    for (const std::string& i : items) {
        const std::string ajout = (premier ? "" : ", ") + i;
        if (!premier && lignes.back().size() + ajout.size() > CaracteresParLigne) {
            lignes.back() += ",";
            lignes.push_back(i);
        } else {
            lignes.back() += ajout;
        }
        premier = false;
    }
    return lignes;
}

class Dessin {
public:
    Dessin(const Etat& etat, const ContenuPlanCoupe& contenu, const Sortie& sortie, int total)
        : contenu_(contenu), c_(sortie), pages_(sortie, etat, TitrePlanCoupe, 3000, total)
    {
    }

    int dessiner()
    {
        c_.police(9, false, true);
        c_.texte(240, y_, "Trait de scie " + formaterEntier(contenu_.traitScie) + " mm, affranchissement " +
                              formaterEntier(contenu_.affranchissement) + " mm à chaque bout, chutes gardées dès " +
                              formaterEntier(contenu_.chuteMini) + " mm.");
        y_ += 400;
        if (!contenu_.fiches.empty()) {
            for (const std::string& l : lignesDeListe("Fiches planifiées ensemble : ", contenu_.fiches)) {
                c_.texte(240, y_, l);
                y_ += 250;
            }
            y_ += 150;
        }
        bool vide = true;
        for (const CategoriePlan& cat : contenu_.categories) {
            if (cat.vide()) continue;
            vide = false;
            categorie(cat);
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
    void place(double hauteur, const CategoriePlan& cat)
    {
        if (tientSurLaPage(y_, hauteur)) return;
        pages_.suivante();
        y_ = Haut;
        entete(cat);
    }

    void entete(const CategoriePlan& cat)
    {
        c_.police(8, true, false);
        c_.boite(240, y_, 10240, y_ + HauteurEntete);
        c_.texte(340, y_ + 40, cat.titre);
        std::string sousTitre = cat.section ? section(*cat.section) : std::string();
        if (!cat.essence.empty()) sousTitre += (sousTitre.empty() ? "" : "   ") + cat.essence;
        if (!sousTitre.empty()) c_.texte(340, y_ + 210, sousTitre);
        // The column heads on the section's line: the longer category titles
        // ("TRAVERSES DORM") reach past the first column.
        c_.texte(DebutBarre, y_ + 210, cat.reperes ? "BARRE ET PIECES (mm, repère)" : "BARRE ET PIECES (mm)");
        c_.texte(XChute, y_ + 210, "CHUTE (mm)");
        y_ += HauteurEntete;
    }

    void categorie(const CategoriePlan& cat)
    {
        const double hauteur = cat.reperes ? HauteurRangeeReperes : HauteurRangee;
        // Heading with at least one row below it.
        if (!tientSurLaPage(y_, HauteurEntete + hauteur)) {
            pages_.suivante();
            y_ = Haut;
        }
        entete(cat);
        int plusLongue = 1;
        for (const BarreCoupe& b : cat.plan->barres) plusLongue = std::max(plusLongue, b.longueur);
        const double echelle = LargeurBarre / plusLongue;
        for (const RangeePlan& r : cat.rangees) {
            const std::vector<std::string> courtes = piecesHorsCases(r, echelle);
            place(hauteur + HauteurLigneCourtes * static_cast<double>(courtes.size()), cat);
            rangee(r, echelle, hauteur, courtes);
        }
        for (const std::string& message : cat.plan->messages) ligneItalique(message, cat);
        if (!cat.nonPlacees.empty()) {
            std::vector<std::string> lots;
            for (const LotNonPlace& l : cat.nonPlacees) {
                std::string t = formaterEntier(l.nombre) + " x " + formaterEntier(l.longueur);
                std::string reperes;
                for (const std::string& e : l.reperes)
                    if (!e.empty()) reperes += (reperes.empty() ? "" : ", ") + e;
                if (!reperes.empty()) t += " (" + reperes + ")";
                lots.push_back(t);
            }
            for (const std::string& l : lignesDeListe("Pièces non placées : ", lots)) ligneItalique(l, cat);
        }
        place(HauteurTotaux, cat);
        totaux(cat);
        y_ += 250;
    }

    void ligneItalique(const std::string& texte, const CategoriePlan& cat)
    {
        place(300, cat);
        c_.police(9, false, true);
        c_.boite(240, y_, 10240, y_ + 300);
        c_.texte(340, y_ + 50, texte);
        y_ += 300;
    }

    // Width of a text of a box, measured by the surface at the boxes' size
    // as printed (a window that reduces its fonts draws it smaller still), so
    // that the window, the paper and the page count decide alike.
    double largeurCase(const std::string& texte) const
    {
        SurfaceDessin& s = c_.sortie().cible;
        s.choisirPolice(PoliceTexte);
        s.choisirTaille(PointsCases);
        s.choisirGras(false);
        s.choisirItalique(false);
        return s.largeurTexte(texte);
    }

    // What the box of a piece `largeur` wide shows: its length when the
    // digits fit, and then its label, whole or cut short with « … » (never
    // to nothing: a label that cannot show a character and « … » sends the
    // piece under the bar). A piece whose box shows nothing is listed under
    // the bar. Each text with its measured width, for centring.
    struct TextesCase {
        bool dedans = false;
        std::string longueur, repere;
        double largeurLongueur = 0, largeurRepere = 0;
    };
    TextesCase textesCase(int piece, const std::string& repere, double largeur) const
    {
        TextesCase t;
        t.longueur = formaterEntier(piece);
        t.largeurLongueur = largeurCase(t.longueur);
        const double place = largeur - MargeCase;
        if (t.largeurLongueur > place) return {};
        t.dedans = true;
        if (repere.empty()) return t;
        t.largeurRepere = largeurCase(repere);
        if (t.largeurRepere <= place) {
            t.repere = repere;
            return t;
        }
        // The longest start of the label that fits with « … ».
        t.repere = debutAvecPoints(repere, place, [this](const std::string& x) { return largeurCase(x); });
        if (t.repere.empty()) return {};
        t.largeurRepere = largeurCase(t.repere);
        return t;
    }

    // The pieces of a bar whose box shows nothing (too narrow for their
    // length, or for a character of their label), as lines to write under
    // the bar, in cutting order; a run of equal pieces is written once with
    // its count ("12 x 150"). A bar of countless short pieces keeps to
    // MaxLignesCourtes lines, the last saying how many more its CSV table
    // lists.
    std::vector<std::string> piecesHorsCases(const RangeePlan& r, double echelle) const
    {
        const BarreCoupe& b = *r.barre;
        std::vector<std::pair<std::string, int>> suites;
        for (std::size_t i = 0; i < b.pieces.size(); ++i) {
            const std::string repere = i < r.reperes.size() ? r.reperes[i] : std::string();
            if (textesCase(b.pieces[i], repere, b.pieces[i] * echelle).dedans) continue;
            std::string item = pieceEtRepere(b.pieces[i], repere);
            if (!suites.empty() && suites.back().first == item) ++suites.back().second;
            else suites.emplace_back(std::move(item), 1);
        }
        if (suites.empty()) return {};
        std::vector<std::string> items;
        for (const auto& [item, n] : suites) items.push_back(n > 1 ? formaterEntier(n) + " x " + item : item);
        std::vector<std::string> lignes = lignesDeListe("Hors des cases : ", items);
        if (lignes.size() > MaxLignesCourtes) {
            lignes.resize(MaxLignesCourtes);
            lignes.back() = "… et d'autres pièces courtes : voir le tableau CSV du plan.";
        }
        return lignes;
    }

    void rangee(const RangeePlan& r, double echelle, double hauteur, const std::vector<std::string>& courtes)
    {
        const BarreCoupe& b = *r.barre;
        const double total = hauteur + HauteurLigneCourtes * static_cast<double>(courtes.size());
        c_.police(9, false, false);
        c_.boite(240, y_, 10240, y_ + total);
        c_.separateurs({1740, XChute - 100}, y_, y_ + total);
        c_.texte(340, y_ + 50, formaterEntier(r.nombre) + " x " + formaterEntier(b.longueur));
        c_.police(7, false, true);
        c_.texte(340, y_ + 230, b.stock ? "chute du stock" : "barre neuve");

        // The bar to scale: trimmed ends, each piece a box with its length
        // (and its label below it), kerfs as gaps between the boxes.
        const double haut = y_ + 70, bas = y_ + hauteur - 70;
        c_.boite(DebutBarre, haut, DebutBarre + b.longueur * echelle, bas);
        double x = DebutBarre + contenu_.affranchissement * echelle;
        for (std::size_t i = 0; i < b.pieces.size(); ++i) {
            const int p = b.pieces[i];
            const double l = p * echelle;
            c_.boite(x, haut + 40, x + l, bas - 40);
            const std::string repere = i < r.reperes.size() ? r.reperes[i] : std::string();
            // Centred, each text narrower than its box: none reaches a
            // neighbour. A piece whose box shows nothing is listed under the bar.
            const TextesCase t = textesCase(p, repere, l);
            c_.police(PointsCases, false, false);
            if (t.dedans) {
                c_.texte(x + (l - t.largeurLongueur) / 2, haut + 60, t.longueur);
                c_.texte(x + (l - t.largeurRepere) / 2, haut + 240, t.repere);
            }
            x += l + contenu_.traitScie * echelle;
        }
        c_.police(8, false, true);
        double yc = y_ + hauteur - 20;
        for (const std::string& ligne : courtes) {
            c_.texte(DebutBarre, yc, ligne);
            yc += HauteurLigneCourtes;
        }

        c_.police(9, false, false);
        if (b.chute > 0) {
            c_.texte(XChute, y_ + 50, formaterEntier(b.chute));
            c_.police(7, false, true);
            c_.texte(XChute, y_ + 230, r.chuteReutilisable ? "réutilisable" : "perte");
        } else {
            c_.texte(XChute, y_ + 50, "0");
        }
        y_ += total;
    }

    void totaux(const CategoriePlan& cat)
    {
        const char sep = c_.separateur();
        std::string aAcheter;
        for (const auto& [l, n] : cat.achats)
            aAcheter += (aAcheter.empty() ? "" : ", ") + formaterEntier(n) + " x " + formaterEntier(l);
        if (aAcheter.empty()) aAcheter = "aucune";
        // What is left out is said beside the purchase, and the verdict
        // holds for the pieces placed only.
        std::string horsPlan;
        if (cat.piecesNonPlacees == 1) horsPlan = ", sans la pièce non placée";
        else if (cat.piecesNonPlacees > 1)
            horsPlan = ", sans les " + formaterEntier(cat.piecesNonPlacees) + " pièces non placées";

        c_.police(9, false, true);
        c_.boite(240, y_, 10240, y_ + HauteurTotaux);
        c_.texte(340, y_ + 50, "Barres à acheter : " + aAcheter + horsPlan);
        c_.texte(340, y_ + 290, "Achat : " + texteMetres(cat.achete, sep) + "    Pièces : " +
                                    texteMetres(cat.pieces, sep) + "    Perte : " + formaterFixe(cat.perte, 1, sep) + " %");
        c_.gras(true);
        const std::string optimal = horsPlan.empty() ? "optimal" : "optimal pour les pièces placées";
        c_.texte(7240, y_ + 290,
                 cat.optimal ? optimal : "écart à la borne : " + texteMetres(cat.achete - cat.borne, sep));
        c_.gras(false);
        y_ += HauteurTotaux;
    }

    const ContenuPlanCoupe& contenu_;
    Crayon c_;
    Pagination pages_;
    double y_ = Haut;
};

}  // namespace

std::string texteMetres(std::int64_t millimetres, char separateur)
{
    return formaterFixe(static_cast<double>(millimetres) / 1000.0, 2, separateur) + " m";
}

int dessinerFichePlanCoupe(const Etat& etat, const ContenuPlanCoupe& contenu, const Sortie& sortie, int total)
{
    return Dessin(etat, contenu, sortie, total).dessiner();
}

}  // namespace cadraxis
