#include "params/param_barres.h"

#include "model/enregistrements.h"

namespace cadraxis {

namespace {

// Every failure of the bars file, or of bars typed in its window.
Erreur refus(std::string message) { return Erreur{TypeErreur::BarresInvalides, std::move(message)}; }

}  // namespace

Statut VerifieParamBarres(const ParamBarres& p)
{
    if (p.TraitScie < 0) return refus("Le trait de scie ne peut pas être négatif.");
    if (p.Affranchissement < 0) return refus("L'affranchissement ne peut pas être négatif.");
    if (p.ChuteMini < 0) return refus("La chute minimale ne peut pas être négative.");
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        const auto& l = p.Longueurs[c];
        const std::string titre(CategoriesBarres[c].titre);
        if (l.empty() || l.size() > MaxLongueursStock)
            return refus("Il faut de 1 à 20 longueurs de barres pour " + titre + ".");
        for (std::int16_t v : l)
            if (v <= 0) return refus("Longueur de barre nulle ou négative pour " + titre + ".");
    }
    if (p.Chutes.size() > MaxChutesStock) return refus("Pas plus de 500 chutes en stock.");
    for (const ChuteStock& ch : p.Chutes) {
        if (!indexCategorieBarres(ch.Code)) return refus("Catégorie de chute inconnue : « " + ch.Code + " ».");
        if (ch.Longueur <= 0) return refus("Longueur de chute nulle ou négative.");
        if (ch.Nombre < 0) return refus("Nombre de chutes négatif.");
    }
    return {};
}

namespace {

// One whole set of statements, or an error at the first item out of place.
Statut lireJeu(LecteurEnregistrements& lecteur, ParamBarres& p)
{
    auto entier = [&](std::int16_t& v) -> Statut {
        auto r = lecteur.lireEntier16();
        if (!r) return r.erreur();
        v = *r;
        return {};
    };
    Statut s;
    if (!(s = entier(p.TraitScie)) || !(s = entier(p.Affranchissement)) || !(s = entier(p.ChuteMini))) return s;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        auto code = lecteur.lireTexte();
        if (!code) return code.erreur();
        if (*code != CategoriesBarres[c].code) return refus("Catégorie inattendue.");
        std::int16_t n = 0;
        if (!(s = entier(n))) return s;
        if (n < 1 || n > MaxLongueursStock) return refus("Nombre de longueurs hors limites.");
        p.Longueurs[c].assign(n, 0);
        for (auto& v : p.Longueurs[c])
            if (!(s = entier(v))) return s;
    }
    std::int16_t m = 0;
    if (!(s = entier(m))) return s;
    if (m < 0 || m > MaxChutesStock) return refus("Nombre de chutes hors limites.");
    p.Chutes.assign(m, {});
    for (ChuteStock& ch : p.Chutes) {
        auto code = lecteur.lireTexte();
        if (!code) return code.erreur();
        ch.Code = *code;
        if (!(s = entier(ch.Longueur)) || !(s = entier(ch.Nombre))) return s;
    }
    return VerifieParamBarres(p);
}

}  // namespace

Statut LitParamBarresOctets(const std::string& octets, ParamBarres& p)
{
    LecteurEnregistrements lecteur(octets);
    if (lecteur.fin()) return refus(MessageBarresInvalide);
    ParamBarres lu;
    while (!lecteur.fin())
        if (!lireJeu(lecteur, lu)) return refus(MessageBarresInvalide);
    p = std::move(lu);
    return {};
}

Statut LitParamBarres(const std::filesystem::path& fichier, ParamBarres& p)
{
    auto octets = lireFichier(fichier);
    if (!octets) return refus(MessageBarresInvalide);
    return LitParamBarresOctets(*octets, p);
}

Resultat<std::string> octetsParamBarres(const ParamBarres& p)
{
    if (auto s = VerifieParamBarres(p); !s) return s.erreur();
    EcrivainEnregistrements e;
    e.entier(p.TraitScie);
    e.entier(p.Affranchissement);
    e.entier(p.ChuteMini);
    e.finEnregistrement();
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        e.texte(CategoriesBarres[c].code);
        e.entier(static_cast<std::int64_t>(p.Longueurs[c].size()));
        for (std::int16_t v : p.Longueurs[c]) e.entier(v);
        e.finEnregistrement();
    }
    e.entier(static_cast<std::int64_t>(p.Chutes.size()));
    e.finEnregistrement();
    for (const ChuteStock& ch : p.Chutes) {
        e.texte(ch.Code);
        e.entier(ch.Longueur);
        e.entier(ch.Nombre);
        e.finEnregistrement();
    }
    return e.octets();
}

Statut EcritParamBarres(const std::filesystem::path& fichier, const ParamBarres& p)
{
    auto octets = octetsParamBarres(p);
    if (!octets) return octets.erreur();
    // Read back, the record must come back whole.
    return ecrireFichierRelu(fichier, *octets, [&p](const std::string& o) -> Statut {
        ParamBarres relu;
        if (Statut lu = LitParamBarresOctets(o, relu); !lu) return lu;
        if (!(relu == p)) return Erreur{TypeErreur::Ecriture, "les barres relues ne sont pas celles à enregistrer."};
        return {};
    });
}

}  // namespace cadraxis
