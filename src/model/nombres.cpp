#include "model/nombres.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Number text is produced and parsed with <charconv>, never with printf or
// strtod: those follow the C locale, which a GUI program sets from the user's
// environment, and files must always use ".".

namespace cadraxis {

void lanceDepassement16()
{
    throw Depassement16();
}

double arrondiPair(double x)
{
    // std::nearbyint follows the current rounding mode, which is to nearest,
    // ties to even, unless someone changed it; do it by hand to be safe.
    double bas = std::floor(x);
    double reste = x - bas;
    if (reste > 0.5) return bas + 1.0;
    if (reste < 0.5) return bas;
    return std::fmod(bas, 2.0) == 0.0 ? bas : bas + 1.0;
}

std::int16_t arrondi16(double x)
{
    if (!std::isfinite(x)) throw Depassement16();
    double r = arrondiPair(x);
    if (r < -32768.0 || r > 32767.0) throw Depassement16();
    return static_cast<std::int16_t>(r);
}

double arrondi3(double x)
{
    if (!std::isfinite(x)) return x;
    return arrondiPair(x * 1000.0) / 1000.0;
}

Montant Montant::depuisReel(double x)
{
    double r = arrondiPair(x * 10000.0);
    // 2^63 ten-thousandths is far beyond any price; refuse rather than wrap.
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) throw std::range_error("montant hors limites");
    return depuisDixMilliemes(static_cast<std::int64_t>(r));
}

std::string Montant::texteQuatreDecimales() const
{
    std::uint64_t a = n_ < 0 ? static_cast<std::uint64_t>(-(n_ + 1)) + 1 : static_cast<std::uint64_t>(n_);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", n_ < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                  static_cast<unsigned long long>(a % 10000));
    return buf;
}

std::string Montant::texte(char separateur) const
{
    std::string s = texteQuatreDecimales();
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    for (char& c : s)
        if (c == '.') c = separateur;
    return s;
}

std::string formaterReel(double x, char separateur)
{
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infini" : "Infini";
    if (x == 0.0) return "0";

    // Fewest significant digits (at most 15) that give back the same double.
    char buf[64];
    auto ecrire = [&](int p) {
        auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p - 1);
        return std::string(buf, fin);
    };
    int precision = 15;
    for (int p = 1; p <= 15; ++p) {
        std::string essai = ecrire(p);
        double relu = 0;
        std::from_chars(essai.data(), essai.data() + essai.size(), relu);
        if (relu == x) {
            precision = p;
            break;
        }
    }
    std::string s = ecrire(precision);

    bool negatif = s[0] == '-';
    if (negatif) s.erase(0, 1);
    std::size_t e = s.find('e');
    int exposant = std::atoi(s.c_str() + e + 1);
    std::string chiffres;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') chiffres += s[i];
    while (chiffres.size() > 1 && chiffres.back() == '0') chiffres.pop_back();

    std::string r;
    if (exposant >= 15 || exposant < -15) {
        // Scientific form for values no sheet or file holds in practice.
        r = chiffres.substr(0, 1);
        if (chiffres.size() > 1) r += separateur + chiffres.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exposant < 0 ? '-' : '+', std::abs(exposant));
        r += ex;
    } else if (exposant < 0) {
        r = "0";
        r += separateur;
        r += std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    } else {
        std::size_t entiers = static_cast<std::size_t>(exposant) + 1;
        if (chiffres.size() <= entiers) {
            r = chiffres + std::string(entiers - chiffres.size(), '0');
        } else {
            r = chiffres.substr(0, entiers);
            r += separateur;
            r += chiffres.substr(entiers);
        }
    }
    return negatif ? "-" + r : r;
}

std::string formaterEntier(std::int64_t v)
{
    return std::to_string(v);
}

namespace {

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// Checks the shape [sign] digits [sep digits] (at least one digit) and
// converts it with "." as separator.
std::optional<double> lireForme(std::string_view t, char separateur)
{
    std::size_t i = 0;
    std::string normal;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) normal += t[i++];
    std::size_t chiffres = 0;
    while (i < t.size() && estChiffre(t[i])) { normal += t[i++]; ++chiffres; }
    if (i < t.size() && t[i] == separateur) {
        normal += '.';
        ++i;
        while (i < t.size() && estChiffre(t[i])) { normal += t[i++]; ++chiffres; }
    }
    // Exponent, as very large or very small reals are written ("1.5E+27").
    if (chiffres > 0 && i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) normal += t[i++];
        std::size_t exposant = 0;
        while (i < t.size() && estChiffre(t[i])) { normal += t[i++]; ++exposant; }
        if (exposant == 0) return std::nullopt;
    }
    if (chiffres == 0 || i != t.size()) return std::nullopt;
    const char* debut = normal.c_str();
    if (*debut == '+') ++debut;
    double v = 0;
    auto [fin, ec] = std::from_chars(debut, normal.c_str() + normal.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> lireReelPoint(std::string_view texte)
{
    return lireForme(texte, '.');
}

std::optional<double> lireReelLocal(std::string_view texte, char separateur)
{
    auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    while (!texte.empty() && blanc(texte.front())) texte.remove_prefix(1);
    while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
    return lireForme(texte, separateur);
}

std::optional<std::int16_t> versEntier16(double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    double r = arrondiPair(x);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

}  // namespace cadraxis
