/*
 * Reads, writes and checks the fabrication parameters by walking one table of 44 fields. Each
 * field holds a member pointer, either integer or text, and a flag marking the end of its record.
 * The reader, the writer and the read-back check all follow this table's order, so the file layout
 * lives only here. A compile-time table also maps each category of bars to the ParamFab member
 * holding its default width, which sectionCategorie uses.
 */
#include "params/param_fab.h"

#include "model/categories_barres.h"
#include "model/enregistrements.h"
#include "model/nombres.h"

namespace cadraxis {

// The field's name is the member's own name spelled out, so the name in an error always matches
// the member.
#define CHAMP(n, fin) ChampParamFab{#n, &ParamFab::n, fin}
// The nine true flags split the 44 fields into the file's nine records; moving a field here moves
// it in the file, in the reader and in the check alike.
const std::array<ChampParamFab, 44> ChampsParamFab = {{
    CHAMP(sw0, false), CHAMP(sw1, false), CHAMP(sw2, false), CHAMP(sw3, false), CHAMP(sw4, false),
    CHAMP(sw5, false), CHAMP(sw6, false), CHAMP(sw7, false), CHAMP(sw8, true),
    CHAMP(rw1, false), CHAMP(rw2, false), CHAMP(rw3, false), CHAMP(rw4, false), CHAMP(rw5, false),
    CHAMP(rw6, false), CHAMP(rw7, false), CHAMP(rw8, true),
    CHAMP(jw1, false), CHAMP(jw2, false), CHAMP(mw1, false), CHAMP(mw2, false), CHAMP(mw3, false),
    CHAMP(mw4, false), CHAMP(mw5, true),
    CHAMP(Entreprisew, false), CHAMP(Telw, false), CHAMP(Faxw, true),
    CHAMP(epaisw, true),
    CHAMP(lpaw, false), CHAMP(lfdw, false), CHAMP(lppfw, true),
    CHAMP(SLw, false), CHAMP(EPpanw, false), CHAMP(EPBpanw, false), CHAMP(EPfw, false), CHAMP(EPBfw, false),
    CHAMP(EPBw, false), CHAMP(essencew, true),
    CHAMP(NbTOpfw, false), CHAMP(FeuilOuvOBw, false), CHAMP(CorrectVitrw, false), CHAMP(CorrectVitrLgw, true),
    CHAMP(Bat_TrO_OBw, false), CHAMP(Bat_TrO_serrurew, true),
}};
#undef CHAMP

// An empty input fails at once. Otherwise the whole table is read again and again until the reader
// is at the end, so with two sets the second overwrites the first. The end is only tested between
// full passes, so bytes stopping inside a set fail at the first missing field.
Statut LitParamFabOctets(const std::string& octets, ParamFab& p)
{
    LecteurEnregistrements lecteur(octets);
    if (lecteur.fin()) return Erreur{TypeErreur::ParametresInvalides, "Fichier des paramètres de fabrication vide."};
    while (!lecteur.fin()) {
        for (const auto& c : ChampsParamFab) {
            // The variant holds one of two pointer types; when it is not the integer one it is the
            // text one, so the std::get below cannot throw.
            if (auto entier = std::get_if<std::int16_t ParamFab::*>(&c.champ)) {
                auto r = lecteur.lireEntier16();
                // The error carries the field's name; the fields already stored in `p` by this and
                // earlier passes are not undone.
                if (!r) return erreurElement(c.nom, r.erreur());
                p.*(*entier) = *r;
            } else {
                auto r = lecteur.lireTexte();
                if (!r) return erreurElement(c.nom, r.erreur());
                p.*std::get<std::string ParamFab::*>(c.champ) = *r;
            }
        }
    }
    return {};
}

Statut LitParamFab(const std::filesystem::path& fichier, ParamFab& p)
{
    auto octets = lireFichier(fichier);
    // A file that cannot be read is reported under ParametresInvalides, like a bad content.
    if (!octets) return commeErreur(TypeErreur::ParametresInvalides, octets.erreur());
    return LitParamFabOctets(*octets, p);
}

Resultat<std::string> octetsParamFab(const ParamFab& p)
{
    EcrivainEnregistrements e;
    // Each field is written with its own type, and a record is closed after each flagged field,
    // giving the nine records the reader expects.
    for (const auto& c : ChampsParamFab) {
        if (auto entier = std::get_if<std::int16_t ParamFab::*>(&c.champ)) e.entier(p.*(*entier));
        else e.texte(p.*std::get<std::string ParamFab::*>(c.champ));
        if (c.finEnregistrement) e.finEnregistrement();
    }
    return e.octets();
}

Statut EcritParamFab(const std::filesystem::path& fichier, const ParamFab& p)
{
    auto octets = octetsParamFab(p);
    // A failure to build the bytes returns before the file is touched.
    if (!octets) return octets.erreur();
    // Read back, each field must come back as it is meant to be stored.
    return ecrireFichierRelu(fichier, *octets, [&p](const std::string& o) -> Statut {
        // A fresh ParamFab, so nothing of `p` can show up as if it had been read back.
        ParamFab relu;
        if (Statut lu = LitParamFabOctets(o, relu); !lu) return lu;
        // Compared field by field rather than with operator==, so the error names the first field
        // that differs, with the value meant and the value read.
        for (const auto& c : ChampsParamFab) {
            const std::string nom(c.nom);
            if (auto entier = std::get_if<std::int16_t ParamFab::*>(&c.champ)) {
                if (relu.*(*entier) != p.*(*entier))
                    return differenceRelue(nom, formaterEntier(p.*(*entier)), formaterEntier(relu.*(*entier)));
            } else if (auto texte = std::get<std::string ParamFab::*>(c.champ); relu.*texte != p.*texte) {
                return differenceRelue(nom, p.*texte, relu.*texte);
            }
        }
        return {};
    });
}

namespace {
// The default width of each category's pieces, by its code; the furrings
// all have theirs (lfdw).
struct LargeurParDefaut {
    std::string_view code;
    std::int16_t ParamFab::*largeur;
};
constexpr LargeurParDefaut LargeursParDefaut[] = {
    {"MD", &ParamFab::sw2}, {"BAT", &ParamFab::sw3}, {"EMB", &ParamFab::sw5}, {"TD", &ParamFab::sw1},
    {"PA", &ParamFab::lpaw}, {"TO", &ParamFab::sw4}, {"PIL", &ParamFab::sw8},
};
// A furring category gets lfdw whatever its code, since the flag is tested first; an unknown code
// gives nullptr.
constexpr std::int16_t ParamFab::*largeurParDefaut(const CategorieBarres& c)
{
    if (c.fourrure) return &ParamFab::lfdw;
    for (const LargeurParDefaut& l : LargeursParDefaut)
        if (l.code == c.code) return l.largeur;
    return nullptr;
}
// In the order of CategoriesBarres; a category without one stops the build.
constexpr auto Largeurs = [] {
    std::array<std::int16_t ParamFab::*, NbCategoriesBarres> r{};
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        r[c] = largeurParDefaut(CategoriesBarres[c]);
        // Throwing during constant evaluation makes this initializer fail to compile, so a
        // category missing from the table is caught at build time, not when run.
        if (!r[c]) throw "catégorie sans largeur par défaut";
    }
    return r;
}();
}  // namespace

// `categorie` must be an index into CategoriesBarres; it is not checked. For example, a furring
// category with lfdw 40 and EPfw 18 gives the section {40, 18}.
SectionBarres sectionCategorie(const ParamFab& p, int categorie)
{
    // Frame and leaf pieces are of the frames' thickness, the furrings of
    // their own.
    return {p.*Largeurs[categorie], CategoriesBarres[categorie].fourrure ? p.EPfw : p.epaisw};
}

}  // namespace cadraxis
