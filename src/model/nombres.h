// The numeric rules of the workshop's calculations, in one place: 16-bit
// integers whose arithmetic reports overflow, rounding to nearest with ties
// to even, the fixed-point currency of four decimals, and the text forms of
// numbers (files always use ".", screens and sheets the locale's separator).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace cadraxis {

// Thrown by the checked 16-bit arithmetic; caught by the procedure that runs
// the calculation, never by a window.
class Depassement16 : public std::range_error {
public:
    Depassement16() : std::range_error("dépassement de capacité 16 bits") {}
};

[[noreturn]] void lanceDepassement16();

// Narrows a wide integer to 16 bits, throwing Depassement16 outside
// -32768..32767. Inline: every 16-bit operation of the calculations goes
// through it.
inline std::int16_t verifie16(std::int64_t v)
{
    if (v < -32768 || v > 32767) [[unlikely]]
        lanceDepassement16();
    return static_cast<std::int16_t>(v);
}

// A signed 16-bit integer whose + - * are computed exactly and then checked,
// so a result outside -32768..32767 is an error, never a wrap-around.
class Entier16 {
public:
    constexpr Entier16() = default;
    constexpr Entier16(std::int16_t v) : v_(v) {}
    // From a literal or another integer type; checked.
    template <class I, class = std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, std::int16_t>>>
    Entier16(I v) : v_(verifie16(static_cast<std::int64_t>(v))) {}

    // A real never becomes a 16-bit integer silently: convert it with
    // arrondi16 (nearest, ties to even) where a rule says so.
    template <class F, class = std::enable_if_t<std::is_floating_point_v<F>>, class = void>
    Entier16(F) = delete;

    constexpr std::int16_t valeur() const { return v_; }
    constexpr operator std::int16_t() const { return v_; }

    friend Entier16 operator+(Entier16 a, Entier16 b) { return Entier16(verifie16(std::int64_t{a.v_} + b.v_)); }
    friend Entier16 operator-(Entier16 a, Entier16 b) { return Entier16(verifie16(std::int64_t{a.v_} - b.v_)); }
    friend Entier16 operator*(Entier16 a, Entier16 b) { return Entier16(verifie16(std::int64_t{a.v_} * b.v_)); }
    Entier16 operator-() const { return Entier16(verifie16(-std::int64_t{v_})); }
    Entier16& operator+=(Entier16 b) { return *this = *this + b; }
    Entier16& operator-=(Entier16 b) { return *this = *this - b; }

private:
    std::int16_t v_ = 0;
};

// Nearest integer, ties to even (127.5 -> 128, 126.5 -> 126), as a double.
double arrondiPair(double x);

// round(x) of the calculations: nearest, ties to even, as a 16-bit integer;
// throws Depassement16 when out of range (NaN included).
std::int16_t arrondi16(double x);

// Round3: three decimals, ties to even.
double arrondi3(double x);

// Fixed-point currency: a signed 64-bit count of ten-thousandths.
class Montant {
public:
    constexpr Montant() = default;
    static constexpr Montant depuisDixMilliemes(std::int64_t n) { Montant m; m.n_ = n; return m; }
    // cur(x): nearest ten-thousandth, ties to even.
    static Montant depuisReel(double x);

    constexpr std::int64_t dixMilliemes() const { return n_; }
    double reel() const { return static_cast<double>(n_) / 10000.0; }

    friend constexpr Montant operator+(Montant a, Montant b) { return depuisDixMilliemes(a.n_ + b.n_); }
    friend constexpr Montant operator-(Montant a, Montant b) { return depuisDixMilliemes(a.n_ - b.n_); }
    Montant& operator+=(Montant b) { n_ += b.n_; return *this; }
    friend constexpr bool operator==(Montant a, Montant b) { return a.n_ == b.n_; }
    friend constexpr bool operator<(Montant a, Montant b) { return a.n_ < b.n_; }

    // Exactly four decimals with "." ("59.9040", "-0.5000").
    std::string texteQuatreDecimales() const;
    // Shortest form, no trailing zeros ("59.904", "0"), with the given separator.
    std::string texte(char separateur = '.') const;

private:
    std::int64_t n_ = 0;
};

inline Montant cur(double x) { return Montant::depuisReel(x); }

// Shortest decimal form of a double with at most 15 significant digits and no
// trailing zeros, with the given decimal separator ("444.5", "0.08024", "-3").
std::string formaterReel(double x, char separateur = '.');

// Plain digits, "-" when negative.
std::string formaterEntier(std::int64_t v);

// Parses a whole text as a number written with "." (sign allowed, ".5"
// accepted, no blanks, no thousands separators). Empty or anything else:
// nullopt.
std::optional<double> lireReelPoint(std::string_view texte);

// Parses a number typed by the user with the locale's decimal separator;
// leading and trailing blanks are ignored.
std::optional<double> lireReelLocal(std::string_view texte, char separateur);

// A double converted to a 16-bit integer as a typed box is: nearest, ties to
// even; nullopt outside -32768..32767.
std::optional<std::int16_t> versEntier16(double x);

}  // namespace cadraxis
