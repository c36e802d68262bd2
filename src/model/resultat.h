// Result of an operation that can fail: a value, or an error carrying the
// French text the caller shows the user. No exception leaves a procedure
// that returns one of these.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace cadraxis {

struct Erreur {
    std::string message;
};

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
    Erreur erreur_;
    bool ok_ = true;
};

using Statut = Resultat<void>;

}  // namespace cadraxis
