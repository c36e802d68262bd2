#include "sheets/pages_etiquettes.h"

#include "model/nombres.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace cadraxis {

// Pitch and margins of the common A4 sheets of labels: 3 x 8 of 70 x 37 mm
// and 3 x 7 of 70 x 42,3 mm run edge to edge across the page; 2 x 7 of
// 99,1 x 38,1 mm keep 4,65 mm at the sides, 2,5 mm between the columns and
// 15,15 mm at the top and bottom.
const std::array<FormatEtiquettes, 3> PlanchesEtiquettes = {{
    {"3x8", 3, 8, 70, 37, 70, 37, 0, 0.5},
    {"2x7", 2, 7, 99.1, 38.1, 101.6, 38.1, 4.65, 15.15},
    {"3x7", 3, 7, 70, 42.3, 70, 42.3, 0, 0.45},
}};

namespace {

// Kept blank inside a label's edges: labels are cut, and printers place
// them, within a millimetre or so.
constexpr double BordMm = 2;
// The code's side: at most this share of the label's width, the texts
// having the rest.
constexpr double PartCode = 0.45;
// Sheet units per point; lines are 1.2 times their size apart.
constexpr double UnitesParPoint = 20;
constexpr double Interligne = 1.2;
constexpr double EcartMaxiMm = 1.5;

struct Ligne {
    std::string TextesEtiquette::*texte;
    double taille;  // points
    bool gras;
};
constexpr Ligne Lignes[] = {
    {&TextesEtiquette::reference, 8, true},  {&TextesEtiquette::piece, 10, true},
    {&TextesEtiquette::categorie, 8, false}, {&TextesEtiquette::matiere, 8, false},
    {&TextesEtiquette::longueur, 18, true},  {&TextesEtiquette::barre, 9, false},
};

double cote(const FormatEtiquettes& f)
{
    return std::min(f.hauteur - 2 * BordMm, PartCode * (f.largeur - 2 * BordMm));
}

Erreur formatRefuse(std::string_view texte)
{
    return Erreur{TypeErreur::Donnee, "Format d'étiquettes « " + std::string(texte) +
                                          " » non reconnu : 3x8, 2x7, 3x7, ou la taille d'une étiquette en "
                                          "rouleau en millimètres (largeur x hauteur, par exemple 62x29)."};
}

std::optional<double> nombre(std::string t)
{
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return v;
}

// `texte` shortened by whole characters, « … » added, until it fits; « … »
// alone when not even one character does.
void raccourcir(SurfaceDessin& s, std::string& texte, double largeur)
{
    texte = debutAvecPoints(std::move(texte), largeur, [&s](const std::string& t) { return s.largeurTexte(t); });
    if (texte.empty()) texte = "…";
}

// Writes `texte` at (x, y) in at most `largeur`: the font shrinks from
// `taille` by half points down to the smallest, then the text is cut short.
void ecrireAjuste(SurfaceDessin& s, std::string texte, double x, double y, double taille, double largeur)
{
    double t = taille;
    s.choisirTaille(t);
    while (s.largeurTexte(texte) > largeur && t > TaillePoliceMiniEtiquette) {
        t = std::max(TaillePoliceMiniEtiquette, t - 0.5);
        s.choisirTaille(t);
    }
    if (s.largeurTexte(texte) > largeur) raccourcir(s, texte, largeur);
    s.placerX(x);
    s.placerY(y);
    s.ecrire(texte);
}

}  // namespace

Resultat<FormatEtiquettes> formatEtiquettes(std::string_view texte)
{
    std::string t(texte);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const FormatEtiquettes& f : PlanchesEtiquettes)
        if (f.nom == t) return f;
    const std::size_t x = t.find('x');
    if (x == std::string::npos) return formatRefuse(texte);
    const std::optional<double> l = nombre(t.substr(0, x)), h = nombre(t.substr(x + 1));
    if (!l || !h) return formatRefuse(texte);
    if (*l < LargeurRouleauMini || *h < HauteurRouleauMini || *l > CoteRouleauMaxi || *h > CoteRouleauMaxi)
        return Erreur{TypeErreur::Donnee,
                      "Étiquette en rouleau de " + std::string(texte) + " mm hors des limites : de " +
                          formaterEntier(static_cast<int>(LargeurRouleauMini)) + " x " +
                          formaterEntier(static_cast<int>(HauteurRouleauMini)) + " à " +
                          formaterEntier(static_cast<int>(CoteRouleauMaxi)) + " x " +
                          formaterEntier(static_cast<int>(CoteRouleauMaxi)) + " mm."};
    FormatEtiquettes f;
    f.nom = t;
    f.largeur = f.pasX = *l;
    f.hauteur = f.pasY = *h;
    f.papier = Papier{*l, *h, 0};
    return f;
}

Resultat<PagesEtiquettes> PagesEtiquettes::preparer(std::vector<Etiquette> etiquettes,
                                                     const FormatEtiquettes& format, int premiere)
{
    if (etiquettes.empty()) return Erreur{TypeErreur::Donnee, "Ce plan n'a aucune pièce à étiqueter."};
    if (premiere < 1 || premiere > format.positions())
        return Erreur{TypeErreur::Donnee, "La première position doit être comprise entre 1 et " +
                                              formaterEntier(format.positions()) + " sur une planche " +
                                              format.nom + "."};
    PagesEtiquettes p;
    p.format_ = format;
    p.premiere_ = premiere;
    for (const Etiquette& e : etiquettes) {
        Resultat<CodeQR> code = codeQR(e.code);
        if (!code) return Erreur{TypeErreur::Donnee, "Le code de l'étiquette « " + e.code + " » est trop long."};
        const double module = cote(format) / (code->cote + 2 * ZoneCalmeQR);
        if (module < ModuleMiniEtiquette)
            return Erreur{TypeErreur::Donnee, "Étiquettes de " + format.nom + " trop petites pour le code « " +
                                                  e.code + " » : choisissez un format plus grand."};
        p.codes_.push_back(std::move(*code));
    }
    p.etiquettes_ = std::move(etiquettes);
    return p;
}

int PagesEtiquettes::nombrePages() const
{
    const int n = premiere_ - 1 + static_cast<int>(etiquettes_.size());
    return (n + format_.positions() - 1) / format_.positions();
}

double PagesEtiquettes::xPosition(int position) const
{
    return (format_.margeGauche + (position % format_.colonnes) * format_.pasX) * UnitesParMm;
}

double PagesEtiquettes::yPosition(int position) const
{
    return (format_.margeHaut + (position / format_.colonnes) * format_.pasY) * UnitesParMm;
}

void PagesEtiquettes::dessinerPage(SurfaceDessin& surface, int page) const
{
    const int positions = format_.positions();
    for (int p = 0; p < positions; ++p) {
        const long i = static_cast<long>(page - 1) * positions + p - (premiere_ - 1);
        if (i < 0 || i >= static_cast<long>(etiquettes_.size())) continue;
        dessinerEtiquette(surface, static_cast<std::size_t>(i), xPosition(p), yPosition(p));
    }
}

void PagesEtiquettes::dessiner(SurfaceDessin& surface) const
{
    for (int page = 1; page <= nombrePages(); ++page) {
        if (page > 1) surface.nouvellePage();
        dessinerPage(surface, page);
    }
}

void PagesEtiquettes::dessinerEtiquette(SurfaceDessin& s, std::size_t i, double x, double y) const
{
    const double bord = BordMm * UnitesParMm;
    const double largeur = format_.largeur * UnitesParMm, hauteur = format_.hauteur * UnitesParMm;

    // The code on the left, centred down the label, its quiet zone inside
    // its side. Each run of dark modules across a row is one rectangle, and
    // each run of two or more down a column another: abutting rectangles
    // leave hairline seams on a rasterised page, which these overlaps cover
    // without moving any edge of the symbol.
    const CodeQR& code = codes_[i];
    const double c = cote(format_) * UnitesParMm;
    const double module = c / (code.cote + 2 * ZoneCalmeQR);
    const double qx = x + bord + ZoneCalmeQR * module, qy = y + (hauteur - c) / 2 + ZoneCalmeQR * module;
    for (bool ligne : {true, false}) {
        for (int a = 0; a < code.cote; ++a) {
            auto sombre = [&](int b) { return ligne ? code.sombre(a, b) : code.sombre(b, a); };
            for (int b = 0; b < code.cote;) {
                if (!sombre(b)) {
                    ++b;
                    continue;
                }
                int fin = b;
                while (fin < code.cote && sombre(fin)) ++fin;
                if (ligne)
                    s.rectanglePlein(qx + b * module, qy + a * module, qx + fin * module, qy + (a + 1) * module);
                else if (fin - b >= 2)
                    s.rectanglePlein(qx + a * module, qy + b * module, qx + (a + 1) * module, qy + fin * module);
                b = fin;
            }
        }
    }

    // The texts on the right, top to bottom, their sizes scaled down
    // together when the label is too low for them.
    const TextesEtiquette& t = etiquettes_[i].textes;
    const double tx = x + bord + c, largeurTextes = x + largeur - bord - tx;
    const double haut = hauteur - 2 * bord;
    double nominale = 0;
    int nombre = 0;
    for (const Ligne& ligne : Lignes) {
        if ((t.*ligne.texte).empty()) continue;
        nominale += ligne.taille * UnitesParPoint * Interligne;
        ++nombre;
    }
    const double facteur = std::min(1.0, haut / nominale);
    double total = 0;
    for (const Ligne& ligne : Lignes)
        if (!(t.*ligne.texte).empty())
            total += std::max(TaillePoliceMiniEtiquette, ligne.taille * facteur) * UnitesParPoint * Interligne;
    const double ecart =
        nombre > 1 ? std::clamp((haut - total) / (nombre - 1), 0.0, EcartMaxiMm * UnitesParMm) : 0.0;
    double ty = y + bord + std::max(0.0, (haut - total - ecart * (nombre - 1)) / 2);
    s.choisirPolice(PoliceEtiquette);
    s.choisirItalique(false);
    for (const Ligne& ligne : Lignes) {
        const std::string& texte = t.*ligne.texte;
        if (texte.empty()) continue;
        const double taille = std::max(TaillePoliceMiniEtiquette, ligne.taille * facteur);
        s.choisirGras(ligne.gras);
        ecrireAjuste(s, texte, tx, ty, taille, largeurTextes);
        ty += taille * UnitesParPoint * Interligne + ecart;
    }
    s.choisirGras(false);
}

}  // namespace cadraxis
