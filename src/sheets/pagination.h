// Sheets of any length: a sheet's rows are laid out on as many A4 pages as
// they need. Every page carries the whole frame (page frame, title line and
// information block); a row that would reach the information block goes to
// the next page, where the table it belongs to repeats its heading row.
#pragma once

#include "etat/etat.h"
#include "sheets/feuilles.h"

#include <string>

namespace cadraxis {

// Top of the information block in body offsets (page y 14570): every row of
// a body ends above it.
inline constexpr double FinCorps = 14010;

// Whether a band of `hauteur` starting at body offset `y` ends above the
// information block.
inline bool tientSurLaPage(double y, double hauteur) { return y + hauteur < FinCorps; }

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
