// Sheets of any length: a sheet's rows are laid out on as many A4 pages as
// they need. Every page carries the whole frame (page frame, title line and
// information block); a row that would reach the information block goes to
// the next page, where the table it belongs to repeats its heading row.
// The number of pages is known before the first page is drawn (every page
// shows "Page k / n"): the sheet is laid out once on a surface that draws
// nothing, then drawn.
#pragma once

#include "etat/etat.h"
#include "sheets/sortie.h"

#include <functional>
#include <string>

namespace cadraxis {

// Top of the information block in body offsets (page y 14570): every row of
// a body ends above it.
inline constexpr double FinCorps = 14010;

// Whether a band of `hauteur` starting at body offset `y` ends above the
// information block.
inline bool tientSurLaPage(double y, double hauteur) { return y + hauteur < FinCorps; }

// A sheet of up to 16 lines leaves the wide gap between its tables (and
// from the table to the rule that parts them); a longer one the narrow gap,
// so that its rows need fewer pages.
inline double ecartEntreTables(int lignes, double large, double serre) { return lignes <= 16 ? large : serre; }

// The number of pages `dessiner` draws (at least what it returns), laid
// out on a surface that keeps the state a sheet reads back (position, font
// size) and draws nothing; `dessiner` is given that surface's output with
// `total` 0. Texts are measured by `mesure`, the surface the sheet is then
// drawn on, so the pages counted are the pages drawn; without one, texts
// take their estimated width.
int compterPages(const std::function<int(const Sortie& sortie)>& dessiner, SurfaceDessin* mesure = nullptr);

// The pages of one sheet as they are drawn: begins with the frame of page 1
// and begins each further page with its own frame. `total` is the number of
// pages of the whole sheet, written as "Page k / n" on every page when above
// 1 (0 while the pages are being counted: no mark).
class Pagination {
public:
    Pagination(const Sortie& sortie, const Etat& etat, std::string titre, double decalageTitre, int total);

    // Ends the page and begins the next one with its frame; the body then
    // starts again in the state the frame leaves ("Times New Roman" 8 bold,
    // thin pen).
    void suivante();
    int page() const { return page_; }

private:
    void cadre();

    Sortie sortie_;
    const Etat& etat_;
    std::string titre_;
    double decalageTitre_;
    int total_;
    int page_ = 1;
};

}  // namespace cadraxis
