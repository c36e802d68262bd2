// The label pages: labels laid out on the common A4 sheets of labels, or one
// per page on a roll. A label shows its texts on the right of its QR code;
// each text is measured with the surface's font and fits its label (the
// font shrinks down to TaillePoliceMiniEtiquette, then the text is cut
// short with « … »). The code keeps its quiet zone and modules of at least
// ModuleMiniEtiquette. The pages have no frame and no margin of their own:
// they are drawn from the paper's corner.
#pragma once

#include "model/resultat.h"
#include "sheets/code_qr.h"
#include "sheets/etiquettes.h"
#include "sheets/surface_dessin.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

inline constexpr double TaillePoliceMiniEtiquette = 7;  // points
inline constexpr double ModuleMiniEtiquette = 0.4;      // mm
inline constexpr const char* PoliceEtiquette = "Liberation Sans";

// A sheet of labels, or a roll's label. Lengths in mm.
struct FormatEtiquettes {
    std::string nom;               // « 3x8 », or « 62x29 » for a roll
    int colonnes = 1, lignes = 1;  // labels across and down a page
    double largeur = 0, hauteur = 0;        // a label
    double pasX = 0, pasY = 0;              // from a label to the next across, down
    double margeGauche = 0, margeHaut = 0;  // the first label's corner from the paper's
    Papier papier{210, 297, 0};

    int positions() const { return colonnes * lignes; }
    friend bool operator==(const FormatEtiquettes&, const FormatEtiquettes&) = default;
};

// The A4 sheets of labels, the first the default.
extern const std::array<FormatEtiquettes, 3> PlanchesEtiquettes;

// A roll's label, one per page: its bounds in mm.
inline constexpr double LargeurRouleauMini = 40, HauteurRouleauMini = 25;
inline constexpr double CoteRouleauMaxi = 300;

// « 3x8 », « 2x7 », « 3x7 », or a roll's label « LxH » in mm (« 62x29 »,
// « 62x29,5 »); an error (TypeErreur::Donnee) that says what is accepted.
Resultat<FormatEtiquettes> formatEtiquettes(std::string_view texte);

// The labels of a plan laid out from position `premiere` (1 = top left,
// across then down) of the first page: each label's code made once, checked
// to keep modules of ModuleMiniEtiquette with its quiet zone.
class PagesEtiquettes {
public:
    // An error (TypeErreur::Donnee) when there is nothing to label, when
    // `premiere` is not a position of the page, or when a code does not fit
    // its label.
    static Resultat<PagesEtiquettes> preparer(std::vector<Etiquette> etiquettes, const FormatEtiquettes& format,
                                              int premiere = 1);

    const FormatEtiquettes& format() const { return format_; }
    const std::vector<Etiquette>& etiquettes() const { return etiquettes_; }
    int premiere() const { return premiere_; }
    int nombrePages() const;

    // Page `page` (from 1) on `surface`, whose origin is the paper's corner.
    void dessinerPage(SurfaceDessin& surface, int page) const;
    // Every page, a new page between two.
    void dessiner(SurfaceDessin& surface) const;

    // The corner of position `position` (0 = first of the page), sheet units.
    double xPosition(int position) const;
    double yPosition(int position) const;

private:
    void dessinerEtiquette(SurfaceDessin& surface, std::size_t i, double x, double y) const;

    std::vector<Etiquette> etiquettes_;
    std::vector<CodeQR> codes_;
    FormatEtiquettes format_;
    int premiere_ = 1;
};

// Sheet units (twips) per millimetre.
inline constexpr double UnitesParMm = 1440 / 25.4;

}  // namespace cadraxis
