/*
 * Checks, reads and writes the stock bars parameters: saw kerf, trim, shortest offcut kept, bar
 * lengths per category, offcuts in stock and lengths per section. Reading goes from
 * `LitParamBarres` to `LitParamBarresOctets`, then to `lireJeu` for each set, and ends in
 * `VerifieParamBarres`. Writing checks first, then builds the records in the order `lireJeu` reads
 * them, and checks the bytes by parsing them again. Every refusal is a `BarresInvalides` error.
 * Read failures are all reported with the one message `MessageBarresInvalide`.
 */
#include "params/param_barres.h"

#include "model/enregistrements.h"

namespace cadraxis {

namespace {

// Every failure of the bars file, or of bars typed in its window.
Erreur refus(std::string message) { return Erreur{TypeErreur::BarresInvalides, std::move(message)}; }

}  // namespace

// Returns the first rule broken, in this order: global values, category lengths, offcuts, then
// sections.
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
        // An offcut with width and thickness both at zero has no section of its own. Any other
        // pair must have both values positive.
        const bool defaut = ch.Largeur == 0 && ch.Epaisseur == 0;
        if (!defaut && (ch.Largeur <= 0 || ch.Epaisseur <= 0))
            return refus("Section de chute nulle ou négative.");
    }
    if (p.Sections.size() > MaxSectionsStock) return refus("Pas plus de 200 sections en stock.");
    for (std::size_t i = 0; i < p.Sections.size(); ++i) {
        const LongueursSection& s = p.Sections[i];
        const std::optional<int> c = indexCategorieBarres(s.Code);
        if (!c) return refus("Catégorie de section inconnue : « " + s.Code + " ».");
        const std::string nom =
            std::string(CategoriesBarres[*c].titre) + " " + std::to_string(s.Largeur) + " * " + std::to_string(s.Epaisseur);
        if (s.Largeur <= 0 || s.Epaisseur <= 0) return refus("Section nulle ou négative pour " + nom + ".");
        // Compares each section with every earlier one, so a second entry with the same code,
        // width and thickness is refused.
        for (std::size_t k = 0; k < i; ++k)
            if (p.Sections[k].Code == s.Code && p.Sections[k].Largeur == s.Largeur &&
                p.Sections[k].Epaisseur == s.Epaisseur)
                return refus("La section " + nom + " est donnée deux fois.");
        if (s.Longueurs.empty() || s.Longueurs.size() > MaxLongueursStock)
            return refus("Il faut de 1 à 20 longueurs de barres pour " + nom + ".");
        for (std::int16_t v : s.Longueurs)
            if (v <= 0) return refus("Longueur de barre nulle ou négative pour " + nom + ".");
    }
    return {};
}

// The first section with the same category code, width and thickness replaces the category's
// lengths. Otherwise the category's own list is used. The category must be a valid index, and the
// returned reference points into this object.
const std::vector<std::int16_t>& ParamBarres::longueurs(int categorie, SectionBarres s) const
{
    for (const LongueursSection& l : Sections)
        if (l.Code == CategoriesBarres[categorie].code && l.Largeur == s.largeur && l.Epaisseur == s.epaisseur)
            return l.Longueurs;
    return Longueurs[categorie];
}

namespace {

// One whole set of statements, or an error at the first item out of place;
// `version` 1 is the older form, without sections nor species.
Statut lireJeu(LecteurEnregistrements& lecteur, ParamBarres& p, int version)
{
    // Reads one 16-bit integer into `v` and passes on the reader's error unchanged.
    auto entier = [&](std::int16_t& v) -> Statut {
        auto r = lecteur.lireEntier16();
        if (!r) return r.erreur();
        v = *r;
        return {};
    };
    Statut s;
    // Each assignment keeps the failing status in `s`, and the short-circuit stops at the first
    // failure.
    if (!(s = entier(p.TraitScie)) || !(s = entier(p.Affranchissement)) || !(s = entier(p.ChuteMini))) return s;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        auto code = lecteur.lireTexte();
        if (!code) return code.erreur();
        // The categories must come in the order of `CategoriesBarres`.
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
    // This replaces any offcuts left by an earlier set. A version-1 offcut keeps the width,
    // thickness and species that `{}` gives it.
    p.Chutes.assign(m, {});
    for (ChuteStock& ch : p.Chutes) {
        auto code = lecteur.lireTexte();
        if (!code) return code.erreur();
        ch.Code = *code;
        if (!(s = entier(ch.Longueur)) || !(s = entier(ch.Nombre))) return s;
        if (version == 1) continue;
        if (!(s = entier(ch.Largeur)) || !(s = entier(ch.Epaisseur))) return s;
        auto essence = lecteur.lireTexte();
        if (!essence) return essence.erreur();
        ch.Essence = *essence;
    }
    // Cleared even for version 1, so a set of the older form leaves no sections and `longueurs`
    // falls back to the category lists.
    p.Sections.clear();
    if (version > 1) {
        std::int16_t k = 0;
        if (!(s = entier(k))) return s;
        if (k < 0 || k > MaxSectionsStock) return refus("Nombre de sections hors limites.");
        p.Sections.assign(k, {});
        for (LongueursSection& l : p.Sections) {
            auto code = lecteur.lireTexte();
            if (!code) return code.erreur();
            l.Code = *code;
            std::int16_t n = 0;
            if (!(s = entier(l.Largeur)) || !(s = entier(l.Epaisseur)) || !(s = entier(n))) return s;
            if (n < 1 || n > MaxLongueursStock) return refus("Nombre de longueurs hors limites.");
            l.Longueurs.assign(n, 0);
            for (auto& v : l.Longueurs)
                if (!(s = entier(v))) return s;
        }
    }
    // A set whose records all parse can still fail here, and then the whole read fails.
    return VerifieParamBarres(p);
}

}  // namespace

Statut LitParamBarresOctets(const std::string& octets, ParamBarres& p)
{
    LecteurEnregistrements lecteur(octets);
    if (lecteur.fin()) return refus(MessageBarresInvalide);
    ParamBarres lu;
    // The current form begins with its version record and holds one set.
    LecteurEnregistrements versionne = lecteur;
    if (auto nom = versionne.lireTexte(); nom && *nom == EnregistrementVersionBarres) {
        auto version = versionne.lireEntier16();
        // The versioned form must carry exactly `VersionBarres`, hold one valid set and end right
        // after it.
        if (!version || *version != VersionBarres || !lireJeu(versionne, lu, VersionBarres) || !versionne.fin())
            return refus(MessageBarresInvalide);
        // `p` changes only on success; on any failure it keeps its previous value.
        p = std::move(lu);
        return {};
    }
    // The older form repeats whole sets until the end. Each set overwrites the lists of the one
    // before, so the last set wins. A failing set's own error is replaced by the general message.
    while (!lecteur.fin())
        if (!lireJeu(lecteur, lu, 1)) return refus(MessageBarresInvalide);
    p = std::move(lu);
    return {};
}

Statut LitParamBarres(const std::filesystem::path& fichier, ParamBarres& p)
{
    auto octets = lireFichier(fichier);
    // A file that cannot be read is reported as bad bars too, not as a read error.
    if (!octets) return refus(MessageBarresInvalide);
    return LitParamBarresOctets(*octets, p);
}

Resultat<std::string> octetsParamBarres(const ParamBarres& p)
{
    // Invalid parameters are never turned into bytes.
    if (auto s = VerifieParamBarres(p); !s) return s.erreur();
    EcrivainEnregistrements e;
    // The version record comes first, then one record for kerf, trim and shortest offcut. After
    // that comes one record per category, a count record followed by one record per offcut, and a
    // count record followed by one record per section.
    e.texte(EnregistrementVersionBarres);
    e.entier(VersionBarres);
    e.finEnregistrement();
    e.entier(p.TraitScie);
    e.entier(p.Affranchissement);
    e.entier(p.ChuteMini);
    e.finEnregistrement();
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        e.texte(CategoriesBarres[c].code);
        // The sizes are within the limits checked above, so they read back as 16-bit counts.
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
        e.entier(ch.Largeur);
        e.entier(ch.Epaisseur);
        e.texte(ch.Essence);
        e.finEnregistrement();
    }
    e.entier(static_cast<std::int64_t>(p.Sections.size()));
    e.finEnregistrement();
    for (const LongueursSection& l : p.Sections) {
        e.texte(l.Code);
        e.entier(l.Largeur);
        e.entier(l.Epaisseur);
        e.entier(static_cast<std::int64_t>(l.Longueurs.size()));
        for (std::int16_t v : l.Longueurs) e.entier(v);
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
