// The lines typed in the entry window, as the window's one working copy:
// each row's texts exactly as typed (a box that does not yet hold a valid
// number included) and its type code. Every change to the lines is an
// Operation given to LignesSaisies::appliquer, the one place where they
// change, so that a history of changes can later record each of them.
// The sheet is written from these lines (versFiche) when it is saved or
// reordered; reading a row is lireLigneGrille's.
#pragma once

#include "model/fiche.h"
#include "model/resultat.h"
#include "saisie/saisie_lignes.h"

#include <string>
#include <variant>
#include <vector>

namespace cadraxis {

// One typed line: its texts, indexed by Colonne, and its type code.
struct RangeeSaisie {
    TextesLigne textes{};
    std::string typeOuv;

    bool operator==(const RangeeSaisie&) const = default;
};

// A new last line of a type; its number is given by its place. `textes`
// holds what the new row proposes (the default section widths).
struct AjouterLigne {
    std::string designation;
    std::string typeOuv;
    TextesLigne textes{};
};
// Line `ligne` (1..) takes another type: its designation and code, and its
// number shows again.
struct ChangerType {
    int ligne;
    std::string designation;
    std::string typeOuv;
};
// Line `ligne` goes; the lines after it move up and take their new numbers.
struct SupprimerLigne {
    int ligne;
};
// The text of one box of line `ligne`, as typed.
struct SaisirTexte {
    int ligne;
    Colonne colonne;
    std::string texte;
};
// The lines in category and size order (ReordonneLignes), each row then
// showing its line as read; refused, nothing moved, when a box cannot be
// read.
struct ClasserLignes {
    char separateur;
};
// Every line replaced: a sheet shown anew.
struct RemplacerLignes {
    std::vector<RangeeSaisie> rangees;
};

using Operation = std::variant<AjouterLigne, ChangerType, SupprimerLigne, SaisirTexte, ClasserLignes, RemplacerLignes>;

class LignesSaisies {
public:
    // The one change point. A refused operation (no such line, a 51st
    // line, a box that cannot be read when classing) changes nothing.
    Statut appliquer(const Operation& operation);

    int nombre() const { return static_cast<int>(rangees_.size()); }
    // Line `ligne`, 1..nombre().
    const RangeeSaisie& rangee(int ligne) const { return rangees_.at(static_cast<std::size_t>(ligne - 1)); }
    const std::string& texte(int ligne, Colonne colonne) const { return rangee(ligne).textes[indice(colonne)]; }
    std::vector<TextesLigne> textes() const;

    // The rows that show lines 1..NbLignes of a sheet.
    static std::vector<RangeeSaisie> depuisFiche(const Fiche& fiche);

    // Lines 1..nombre() of the sheet take the rows' values and type codes,
    // and NbLignes the number of rows; a box that cannot be read stops it
    // before anything is copied (LitGrille), the error naming the box.
    Statut versFiche(Fiche& fiche, char separateur) const;
    // Only the number of lines and the type codes, which the rest of the
    // program reads while the lines are being typed.
    void typesVersFiche(Fiche& fiche) const;

private:
    Statut verifierLigne(int ligne) const;
    void renumeroter();

    std::vector<RangeeSaisie> rangees_;
};

}  // namespace cadraxis
