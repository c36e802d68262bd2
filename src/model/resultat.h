// Result of an operation that can fail: a value, or an error carrying its
// kind and the French text the caller shows the user. Code decides on the
// kind, never on the text. No exception leaves a procedure that returns one
// of these.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace cadraxis {

enum class TypeErreur {
    Donnee,               // a value typed or given that is refused
    Lecture,              // a file that cannot be read, or a record out of place
    FicheInvalide,        // a sheet (.FIC) that does not read or cannot be computed
    DimensionsImpossibles,  // a line whose values give no piece: a quantity or size below 1,
                            // or dimensions too small for its type (a length of 0 or less)
    ParametresInvalides,  // a parameter file (fabrication or prices) missing or bad
    BarresInvalides,      // the stock bars file missing or bad, or bars refused
    Depassement16,        // a computed value leaves 16 bits
    Ecriture,             // a file that cannot be written
    Impression,           // a printer or a PDF that refuses its pages
};

struct Erreur {
    TypeErreur type;
    std::string message;
};

// The same failure told as one of `type`: a file's reader reports what the
// record reader found as a failure of its own file.
inline Erreur commeErreur(TypeErreur type, Erreur erreur)
{
    erreur.type = type;
    return erreur;
}

// A parameter file's item that does not read, named after what its reader
// found: "Nombre attendu au lieu de « x » (élément « sw5 »).".
inline Erreur erreurElement(std::string_view element, Erreur erreur)
{
    erreur.type = TypeErreur::ParametresInvalides;
    if (!erreur.message.empty() && erreur.message.back() == '.') erreur.message.pop_back();
    erreur.message += " (élément « " + std::string(element) + " »).";
    return erreur;
}

template <class T>
class Resultat {
public:
    Resultat(T valeur) : contenu_(std::move(valeur)) {}
    Resultat(Erreur erreur) : contenu_(std::move(erreur)) {}

    bool ok() const { return contenu_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& valeur() const { return std::get<0>(contenu_); }
    T& valeur() { return std::get<0>(contenu_); }
    const T& operator*() const { return valeur(); }
    T& operator*() { return valeur(); }
    const T* operator->() const { return &valeur(); }

    const Erreur& erreur() const { return std::get<1>(contenu_); }

private:
    std::variant<T, Erreur> contenu_;
};

// A result with no value: success, or an error.
template <>
class Resultat<void> {
public:
    Resultat() = default;
    Resultat(Erreur erreur) : erreur_(std::move(erreur)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Erreur& erreur() const { return erreur_; }

private:
    Erreur erreur_{};
    bool ok_ = true;
};

using Statut = Resultat<void>;

}  // namespace cadraxis
