// Stock bars of the workshop: saw kerf, trimmed ends, shortest reusable
// offcut, the stock lengths bought for each category of the cutting sheet
// (and, where a section is bought in other lengths, for that section) and
// the offcuts kept in stock with their section and species. Stored in
// Config/Barres.cfg:
//   "BARRES",2                     the version record
//   kerf,trim,shortest offcut
//   ten statements of stock lengths: "MD",n,l1,...,ln (the cutting sheet's order)
//   the number of offcuts, then one statement per offcut:
//     "MD",length,count,width,thickness,"species"
//   the number of sections with lengths of their own, then one statement each:
//     "MD",width,thickness,n,l1,...,ln
// A file of the older form has no version record and its offcut statements
// stop at the count; it may repeat whole sets (the last one wins).
#pragma once

#include "model/categories_barres.h"
#include "model/resultat.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis {

inline constexpr const char* MessageBarresInvalide = "Fichier des barres non valide !";
inline constexpr const char* TitreErreurBarres = "ERREUR FICHIER DES BARRES !";

inline constexpr int MaxLongueursStock = 20;
inline constexpr int MaxChutesStock = 500;

inline constexpr int VersionBarres = 2;
inline constexpr const char* EnregistrementVersionBarres = "BARRES";
inline constexpr int MaxSectionsStock = 200;

// Offcuts of one length kept in stock for one category.
struct ChuteStock {
    std::string Code;             // category code ("MD"...)
    std::int16_t Longueur = 0;    // mm
    std::int16_t Nombre = 0;
    // Their section, mm; 0 x 0 is the category's default section (offcuts
    // of a file of the older form).
    std::int16_t Largeur = 0, Epaisseur = 0;
    std::string Essence;  // empty: of any species

    friend bool operator==(const ChuteStock&, const ChuteStock&) = default;
};

// Stock lengths of one section of a category, in place of the category's.
struct LongueursSection {
    std::string Code;
    std::int16_t Largeur = 0, Epaisseur = 0;
    std::vector<std::int16_t> Longueurs;

    friend bool operator==(const LongueursSection&, const LongueursSection&) = default;
};

struct ParamBarres {
    std::int16_t TraitScie = 0;         // saw kerf, mm
    std::int16_t Affranchissement = 0;  // trimmed at each end of a bar, mm
    std::int16_t ChuteMini = 0;         // shortest offcut worth keeping, mm
    // Stock lengths (mm) of each category, in the order of CategoriesBarres.
    std::array<std::vector<std::int16_t>, NbCategoriesBarres> Longueurs;
    std::vector<ChuteStock> Chutes;
    // Sections bought in lengths of their own; every other section of a
    // category is bought in the category's lengths.
    std::vector<LongueursSection> Sections;

    friend bool operator==(const ParamBarres&, const ParamBarres&) = default;

    // The stock lengths of the pieces of category `categorie` and section `s`.
    const std::vector<std::int16_t>& longueurs(int categorie, SectionBarres s) const;
};

// The checks a record passes before it is written and after it is read:
// widths not negative, 1 to 20 stock lengths per category, every length
// above 0, at most 500 offcut entries with a known code and a count not
// negative, at most 200 sections of their own, each with a known code, a
// width and thickness above 0, found once, and 1 to 20 lengths above 0;
// an offcut's section both 0 or both above 0. The error says what is wrong,
// in French.
Statut VerifieParamBarres(const ParamBarres& p);

// Reads the file of either form: one set after the version record, or
// whole sets of the older form until the end of the file (the last set
// wins; its offcuts are of the default section and of any species). The
// writer writes the current form only. Any failure (file missing, item missing or not a number, a count or
// a code out of place, a check above) gives MessageBarresInvalide; `p` is
// then left as it was.
Statut LitParamBarres(const std::filesystem::path& fichier, ParamBarres& p);
Statut LitParamBarresOctets(const std::string& octets, ParamBarres& p);

// Fails with the message of VerifieParamBarres on a record that could not
// be read back.
Resultat<std::string> octetsParamBarres(const ParamBarres& p);
// Replaces the file once its bytes have been read back and give `p` again;
// on failure the previous file stays as it was.
Statut EcritParamBarres(const std::filesystem::path& fichier, const ParamBarres& p);

}  // namespace cadraxis
