// A drawing surface in sheet units (twips of the printed page, 1440 per inch,
// x to the right, y downwards). The sheet window, the printer, a PDF file and
// the tests' recording surface offer the same operations, so one drawing
// routine per sheet serves them all. No toolkit type appears here.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace cadraxis {

// A printer or a PDF writer that refuses a page or the document; what()
// says so in French, for the user.
class ErreurImpression : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The paper a printed surface draws on, in millimetres: its size, and the
// margin of the page's origin from the paper's top-left corner. The sheets
// go on A4 with the unprintable margin of a common laser printer (1/4
// inch); label pages go on their own paper from its very corner.
struct Papier {
    double largeur = 210;
    double hauteur = 297;
    double marge = 6.35;

    friend bool operator==(const Papier&, const Papier&) = default;
};
inline constexpr Papier PapierFeuilles{};

class SurfaceDessin {
public:
    virtual ~SurfaceDessin() = default;

    // Current position: a text is written with the top-left corner of its
    // first character cell there; afterwards the position moves to the start
    // of the next text line.
    virtual double positionX() const = 0;
    virtual double positionY() const = 0;
    virtual void placerX(double x) = 0;
    virtual void placerY(double y) = 0;

    // Writes a text (UTF-8) at the current position in the current font.
    virtual void ecrire(const std::string& texte) = 0;

    virtual void choisirPolice(const std::string& nom) = 0;
    // Size in points; taillePolice() gives the size actually obtained.
    virtual void choisirTaille(double points) = 0;
    virtual double taillePolice() const = 0;
    virtual void choisirGras(bool gras) = 0;
    virtual void choisirItalique(bool italique) = 0;
    // Width in sheet units of `texte` in the current font at its size as
    // printed, whatever the device or the view: what fits in a box on the
    // page fits in it on the screen too.
    virtual double largeurTexte(const std::string& texte) const = 0;
    // Pen width in device pixels: 1 thin, 3 thick.
    virtual void choisirEpaisseur(int largeur) = 0;

    // Segment with both ends drawn, in black.
    virtual void ligne(double x1, double y1, double x2, double y2) = 0;
    // Rectangle outline with opposite corners, in black, never filled.
    virtual void boite(double x1, double y1, double x2, double y2) = 0;
    // Rectangle with opposite corners filled in black, with no outline: its
    // edges are exactly those given (the modules of a printed code).
    virtual void rectanglePlein(double x1, double y1, double x2, double y2) = 0;

    // Erases the drawing (window surfaces); nothing on a printer.
    virtual void effacer() = 0;
    // Ends the page and begins the next one (printer and PDF); a window
    // shows one page at a time and ignores it. Throws ErreurImpression when
    // the device refuses the page.
    virtual void nouvellePage() = 0;
    // Ends the document and sends it (printer and PDF); nothing on a window.
    // Throws ErreurImpression when the device does not take the document.
    virtual void finDocument() = 0;
};

// A width for surfaces without font metrics (layout counted without a
// device, the tests' recording): half an em per character, the width of a
// digit in the sheets' serif face, a point being 20 sheet units.
inline double largeurTexteEstimee(const std::string& texte, double points)
{
    std::size_t caracteres = 0;
    for (unsigned char c : texte)
        if ((c & 0xC0) != 0x80) ++caracteres;
    return static_cast<double>(caracteres) * points * 10;
}

// The longest start of `texte` shorter than `texte` (whole characters,
// blanks at its end dropped) that, followed by « … », is at most `largeur`
// wide as `mesure` measures it: the text cut to fit its place. Empty when
// not even one character fits.
template <class Mesure>
std::string debutAvecPoints(std::string texte, double largeur, Mesure mesure)
{
    while (!texte.empty()) {
        std::size_t fin = texte.size() - 1;
        while (fin > 0 && (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80) --fin;
        texte.erase(fin);
        while (!texte.empty() && texte.back() == ' ') texte.pop_back();
        if (!texte.empty() && mesure(texte + "…") <= largeur) return texte + "…";
    }
    return {};
}

}  // namespace cadraxis
