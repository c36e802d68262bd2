// Stock bars of the workshop: saw kerf, trimmed ends, shortest reusable
// offcut, the stock lengths bought for each category of the cutting sheet
// and the offcuts kept in stock. Stored in Config/Barres.cfg: one statement
// of the three widths, ten statements of stock lengths (one per category, in
// the order of the cutting sheet), the number of offcuts and one statement
// per offcut.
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

// Offcuts of one length kept in stock for one category.
struct ChuteStock {
    std::string Code;             // category code ("MD"...)
    std::int16_t Longueur = 0;    // mm
    std::int16_t Nombre = 0;

    friend bool operator==(const ChuteStock&, const ChuteStock&) = default;
};

struct ParamBarres {
    std::int16_t TraitScie = 0;         // saw kerf, mm
    std::int16_t Affranchissement = 0;  // trimmed at each end of a bar, mm
    std::int16_t ChuteMini = 0;         // shortest offcut worth keeping, mm
    // Stock lengths (mm) of each category, in the order of CategoriesBarres.
    std::array<std::vector<std::int16_t>, NbCategoriesBarres> Longueurs;
    std::vector<ChuteStock> Chutes;

    friend bool operator==(const ParamBarres&, const ParamBarres&) = default;
};

// The checks a record passes before it is written and after it is read:
// widths not negative, 1 to 20 stock lengths per category, every length
// above 0, at most 500 offcut entries with a known code and a count not
// negative. The error says what is wrong, in French.
Statut VerifieParamBarres(const ParamBarres& p);

// Reads whole sets of statements until the end of the file (the last set
// wins). Any failure (file missing, item missing or not a number, a count or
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
