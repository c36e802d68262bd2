// A strict CSV reader for the tests (RFC 4180): the byte-order mark, fields
// separated by one character, quoted fields with doubled quotes, records
// ended by CR LF. Anything else (a bare CR or LF outside quotes, a quote
// inside an unquoted field, text after a closing quote) is an error, so a
// test fails on a file a spreadsheet might misread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadraxis::essai {

struct Champ {
    std::string texte;
    bool entreGuillemets = false;
};
using Enregistrement = std::vector<Champ>;

inline constexpr std::string_view Bom = "\xEF\xBB\xBF";

// nullopt when `t` is not well-formed: no BOM, or a rule above broken.
inline std::optional<std::vector<Enregistrement>> lireCsv(std::string_view t, char sep)
{
    if (t.substr(0, Bom.size()) != Bom) return std::nullopt;
    t.remove_prefix(Bom.size());
    std::vector<Enregistrement> lignes;
    std::size_t i = 0;
    while (i < t.size()) {
        Enregistrement e;
        for (;;) {
            Champ c;
            if (i < t.size() && t[i] == '"') {
                c.entreGuillemets = true;
                for (++i;; ++i) {
                    if (i >= t.size()) return std::nullopt;
                    if (t[i] == '"') {
                        if (i + 1 < t.size() && t[i + 1] == '"') {
                            c.texte += '"';
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    } else {
                        c.texte += t[i];
                    }
                }
            } else {
                while (i < t.size() && t[i] != sep && t[i] != '\r' && t[i] != '\n') {
                    if (t[i] == '"') return std::nullopt;
                    c.texte += t[i++];
                }
            }
            e.push_back(std::move(c));
            if (i < t.size() && t[i] == sep) {
                ++i;
                continue;
            }
            if (t.substr(i, 2) == "\r\n") {
                i += 2;
                break;
            }
            return std::nullopt;  // end of file without CR LF, bare CR or LF, text after a quote
        }
        lignes.push_back(std::move(e));
    }
    return lignes;
}

// The tables of an exported file: records grouped by their first field,
// each table's header (the record starting with "TABLEAU" before them)
// giving the column names.
struct TableCsv {
    std::vector<std::string> colonnes;
    std::vector<Enregistrement> lignes;  // without the table's name

    // Index of a column; -1 when absent.
    int colonne(std::string_view nom) const
    {
        for (std::size_t k = 0; k < colonnes.size(); ++k)
            if (colonnes[k] == nom) return static_cast<int>(k);
        return -1;
    }
    const Champ& cellule(std::size_t ligne, std::string_view nom) const { return lignes.at(ligne).at(colonne(nom)); }
};

// nullopt when a record names no table announced by a header, or has not
// as many fields as its header.
inline std::optional<std::map<std::string, TableCsv>> tablesCsv(const std::vector<Enregistrement>& lignes)
{
    std::map<std::string, TableCsv> tables;
    std::vector<std::string> entete;
    for (const Enregistrement& e : lignes) {
        if (e.empty()) return std::nullopt;
        if (e[0].texte == "TABLEAU") {
            entete.clear();
            for (std::size_t k = 1; k < e.size(); ++k) entete.push_back(e[k].texte);
            continue;
        }
        if (e.size() != entete.size() + 1) return std::nullopt;
        TableCsv& t = tables[e[0].texte];
        if (t.colonnes.empty()) t.colonnes = entete;
        if (t.colonnes != entete) return std::nullopt;
        t.lignes.emplace_back(e.begin() + 1, e.end());
    }
    return tables;
}

}  // namespace cadraxis::essai
