// CSV text as spreadsheets read it (RFC 4180): fields separated by ";" (or
// ","), texts between double quotes with a quote doubled inside, records
// ended by CR LF, UTF-8 with a byte-order mark so that accents and the euro
// sign come out right. A text that a spreadsheet would run as a formula
// (beginning with "=", "+", "-", "@", a tab or a carriage return) gets a
// single quote in front, so it shows as the text typed; numbers stay numbers.
#pragma once

#include "model/nombres.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cadraxis {

struct FormatCsv {
    char separateur = ';';  // between fields
    char decimal = ',';     // decimal separator of numbers

    // The French spreadsheet's default: ";" and a decimal comma.
    static constexpr FormatCsv francais() { return {';', ','}; }
    // ",", and "." as decimal point.
    static constexpr FormatCsv anglais() { return {',', '.'}; }
};

// The byte-order mark that starts every file.
inline constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

// True when a spreadsheet would take `texte` as a formula.
bool ressembleAUneFormule(std::string_view texte);

// Builds a CSV text field by field; the text starts with the byte-order mark.
class EcrivainCsv {
public:
    explicit EcrivainCsv(FormatCsv format);

    // A text, always quoted, with the formula guard.
    void texte(std::string_view utf8);
    // Plain digits, "-" when negative.
    void entier(std::int64_t v);
    // Shortest form with at most 15 significant digits; a value that is not
    // a number (NaN, infinity) leaves the cell empty.
    void reel(double x);
    // Exactly four decimals.
    void montant(Montant m);
    void vide();
    // Ends the record with CR LF.
    void finLigne();

    const std::string& resultat() const { return texte_; }

private:
    void separer();

    FormatCsv format_;
    std::string texte_;
    bool debutLigne_ = true;
};

}  // namespace cadraxis
