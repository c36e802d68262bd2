// The QR code printed on a piece's label: the text in byte mode behind the
// UTF-8 designator (ECI 26), so a reader gives back the accented letters as
// written. Made by libqrencode, which only code_qr.cpp sees.
#pragma once

#include "model/resultat.h"

#include <string>
#include <vector>

namespace cadraxis {

// The modules of a symbol, row by row, without its quiet zone.
struct CodeQR {
    int cote = 0;               // modules on a side
    std::vector<bool> modules;  // cote * cote, true for a dark module

    bool sombre(int ligne, int colonne) const
    {
        return modules[static_cast<std::size_t>(ligne) * static_cast<std::size_t>(cote) +
                       static_cast<std::size_t>(colonne)];
    }
};

// The light modules a reader needs around a symbol, on each side.
inline constexpr int ZoneCalmeQR = 4;

// The symbol of `texte` (UTF-8) at error correction level M, in the smallest
// version that holds it; an error (TypeErreur::Donnee) when no version does.
Resultat<CodeQR> codeQR(const std::string& texte);

}  // namespace cadraxis
