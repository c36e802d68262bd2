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

#include <cstdint>
#include <optional>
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
// holds what the new row proposes (the default section widths). An
// oscillo-battant line marks its row grey; otherwise the row keeps the
// marking it had (a row hidden by a deletion and now reused).
struct AjouterLigne {
    std::string designation;
    std::string typeOuv;
    TextesLigne textes{};
    bool oscilloBattant = false;
};
// Line `ligne` (1..) takes another type: its designation and code, and its
// number shows again. In the history it closes one step with the typing
// still open, which holds the "A MODIFIER" written when the line was chosen.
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
// showing its line as read, rebuilt without marking; refused, nothing
// moved, when a box cannot be read.
struct ClasserLignes {
    char separateur;
};
// Every line replaced: a sheet shown anew, its rows made afresh (marked
// grey where `grisees` says, by line). The history starts again from it.
struct RemplacerLignes {
    std::vector<RangeeSaisie> rangees;
    std::vector<bool> grisees{};
};

using Operation = std::variant<AjouterLigne, ChangerType, SupprimerLigne, SaisirTexte, ClasserLignes, RemplacerLignes>;

// The steps a history keeps at least; older ones are forgotten.
inline constexpr std::size_t PasHistorique = 200;

class LignesSaisies {
public:
    // The one change point. A refused operation (no such line, a 51st
    // line, a box that cannot be read when classing) changes nothing.
    // Adding, changing a type, deleting and classing are each one step of
    // the history; the texts typed (SaisirTexte) gather into one open step
    // that terminerSaisie closes, when the box is left.
    Statut appliquer(const Operation& operation);
    // A change that is no step of its own: it joins the typing step still
    // open, or else the last step (undoing that step undoes it too), and
    // leaves the saved point where it is. For what a save itself writes in
    // the boxes: an empty furring box then shows the 0 it was read as.
    Statut completer(const Operation& operation) { return appliquerSansHistorique(operation); }

    // History, as an editor's: a new step drops what could be redone.
    // Both close the open typing step first. False when there is nothing
    // to undo or redo; nothing changes then.
    bool annuler();
    bool retablir();
    bool peutAnnuler() const;
    bool peutRetablir() const;
    // Closes the open typing step; it is a step only when it changed
    // something.
    void terminerSaisie();
    // True while typed texts not yet closed into a step differ from what
    // the step began with.
    bool saisieOuverte() const;
    // The lines as they are now are those of the sheet's file...
    void marquerEnregistrees();
    // ...and these differ from them: a step done or undone since, or
    // typing open. Undoing back to the saved lines is no change.
    bool modifiees() const;

    // Whether grid row `rangee` (1..) is marked grey: the BA and TO boxes of
    // an oscillo-battant line. The marking stays with its row when lines
    // move up after a deletion; rows beyond the lines keep theirs hidden.
    bool grisee(int rangee) const;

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
    // What a step restores.
    struct Instantane {
        std::vector<RangeeSaisie> rangees;
        std::vector<bool> grisees;
        bool operator==(const Instantane&) const = default;
    };
    struct Pas {
        Instantane etat;  // the lines on the other side of the step
        std::uint64_t id;  // the position that state is
    };

    Statut appliquerSansHistorique(const Operation& operation);
    Statut verifierLigne(int ligne) const;
    void renumeroter();
    Instantane instantane() const { return {rangees_, grisees_}; }
    void restaurer(Instantane etat);
    // A step from `avant` to the lines now, when they differ.
    void enregistrerPas(Instantane avant);
    void effacerHistorique();

    std::vector<RangeeSaisie> rangees_;
    std::vector<bool> grisees_;  // by grid row; may run beyond the lines
    std::vector<Pas> annulables_;  // oldest first
    std::vector<Pas> retablissables_;  // next to redo last
    std::optional<Instantane> saisie_;  // the open typing step: the lines before it
    std::uint64_t position_ = 0;  // identifies the lines' state in the history
    std::uint64_t dernierePosition_ = 0;
    std::uint64_t enregistree_ = 0;  // the position saved
};

}  // namespace cadraxis
