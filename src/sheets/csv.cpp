/*
 * Builds CSV text field by field in one growing string that opens with the UTF-8 mark. Every field
 * writer first calls separer, which writes the separator before each field except a record's
 * first; finLigne marks the next field as a record's first again.
 */
#include "sheets/csv.h"

#include <cmath>

namespace cadraxis {

bool ressembleAUneFormule(std::string_view texte)
{
    if (texte.empty()) return false;
    switch (texte.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
    }
}

EcrivainCsv::EcrivainCsv(FormatCsv format) : format_(format), texte_(MarqueUtf8) {}

void EcrivainCsv::separer()
{
    if (!debutLigne_) texte_ += format_.separateur;
    debutLigne_ = false;
}

void EcrivainCsv::texte(std::string_view utf8)
{
    separer();
    texte_ += '"';
    // The guard quote goes inside the opening double quote, so the cell reads as text; each double
    // quote in the text is doubled.
    if (ressembleAUneFormule(utf8)) texte_ += '\'';
    for (char c : utf8) {
        if (c == '"') texte_ += '"';
        texte_ += c;
    }
    texte_ += '"';
}

void EcrivainCsv::entier(std::int64_t v)
{
    separer();
    texte_ += formaterEntier(v);
}

void EcrivainCsv::reel(double x)
{
    separer();
    if (std::isfinite(x)) texte_ += formaterReel(x, format_.decimal);
}

void EcrivainCsv::montant(Montant m)
{
    // Each point becomes the format's decimal sign, e.g. "12.5000" gives "12,5000" in the French
    // format.
    separer();
    std::string t = m.texteQuatreDecimales();
    for (char& c : t)
        if (c == '.') c = format_.decimal;
    texte_ += t;
}

void EcrivainCsv::vide() { separer(); }

void EcrivainCsv::finLigne()
{
    texte_ += "\r\n";
    debutLigne_ = true;
}

}  // namespace cadraxis
