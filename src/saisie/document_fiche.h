// The sheet being typed, as one document the program owns: its header
// (customers, date, species) and its lines, each box's text exactly as typed
// (a box that does not yet hold a valid number included) with the line's
// type code and its row's grey marking; the file it came from and whether
// it is saved. The entry window only binds its boxes to it.
//
// Every change is an Operation given to DocumentFiche::appliquer, the one
// place where the sheet changes; header and lines share one history (undo,
// redo, saved point). The sheet that everything computes, prints and saves
// is read from it by versFiche, which applies the save's checks.
#pragma once

#include "model/fiche.h"
#include "model/resultat.h"
#include "saisie/saisie_lignes.h"

#include <cstdint>
#include <functional>
#include <memory>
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
// The header's fields, as the entry window names its boxes.
enum class ChampEntete { Clients, Date, Essence };
// A header box's text, as typed; it joins the open typing step.
struct SaisirEntete {
    ChampEntete champ;
    std::string texte;
};
// Every line replaced: a sheet shown anew, its rows made afresh (marked
// grey where `grisees` says, by line). The history starts again from it.
struct RemplacerLignes {
    std::vector<RangeeSaisie> rangees;
    std::vector<bool> grisees{};
};

using Operation =
    std::variant<AjouterLigne, ChangerType, SupprimerLigne, SaisirTexte, SaisirEntete, ClasserLignes, RemplacerLignes>;

// The header of a sheet as typed.
struct Entete {
    std::string clients, date, essence;
    bool operator==(const Entete&) const = default;
};
// The text a user reads above a header box ("NOM DU OU DES CLIENTS"...).
std::string_view nomChampEntete(ChampEntete champ);

// The steps a history keeps at least; older ones are forgotten.
inline constexpr std::size_t PasHistorique = 200;

class DocumentFiche {
public:
    // The one change point. A refused operation (no such line, a 51st
    // line, a box that cannot be read when classing) changes nothing.
    // Adding, changing a type, deleting and classing are each one step of
    // the history; the texts typed (SaisirTexte, SaisirEntete) gather into
    // one open step that terminerSaisie closes, when the box is left.
    Statut appliquer(const Operation& operation);
    // A change that is no step of its own: it joins the typing step still
    // open, or else the last step (undoing that step undoes it too), and
    // leaves the saved point where it is.
    Statut completer(const Operation& operation);

    // History, as an editor's: a new step drops what could be redone.
    // Both close the open typing step first and drop a pending type
    // change. False when there is nothing to undo or redo; nothing changes
    // then.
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

    // The whole document replaced by a sheet read from its file: header,
    // lines, the file (its name as shown and its full path, empty for a
    // sheet that is no file of the user's); saved, its history begun again.
    void charger(const Fiche& fiche, std::string fichierEnCours, std::string cheminFichier);
    // An empty sheet, no file, saved.
    void reinitialiser();
    // A sheet brought back exactly as typed, from no step: it counts as not
    // saved until it is.
    void recuperer(std::vector<RangeeSaisie> rangees, std::vector<bool> grisees, Entete entete,
                   std::string fichierEnCours, std::string cheminFichier);
    // The date a sheet shows when its entry window opens: no step, no
    // change to the saved state, and what undoing brings back keeps it.
    void fixerDate(const std::string& date);

    // The document as it is now is that of the file `chemin` (shown as
    // `fichierEnCours`): undoing back to it is no change.
    void marquerEnregistree(std::string fichierEnCours, std::string cheminFichier);
    // The sheet differs from its file through something outside the
    // history (the sheet's species changed from the parameters).
    void marquerModifiee();
    // Changes not in the file: a step done or undone since the save,
    // typing open, or a sheet that was not saved when it came.
    bool modifiee() const;

    // Line `ligne` is chosen for a new type: its designation shows "A
    // MODIFIER" (the open typing step) until a type comes. A second choice
    // moves the choice; undoing, redoing or replacing the sheet drops it.
    Statut choisirLigneAModifier(int ligne);
    // The line waiting for its type, as chosen (deletions do not renumber
    // it); nullopt when none.
    std::optional<int> ligneAModifier() const { return ligneAModifier_; }
    // The type comes: the chosen line takes it, if it still exists, and
    // the choice ends.
    Statut changerTypeEnAttente(const std::string& designation, const std::string& typeOuv);

    // The furring boxes left empty show the 0 they are read as; no step of
    // its own. True when one changed.
    bool montrerFourruresLues();

    // Whether grid row `rangee` (1..) is marked grey: the BA and TO boxes of
    // an oscillo-battant line. The marking stays with its row when lines
    // move up after a deletion; rows beyond the lines keep theirs hidden.
    bool grisee(int rangee) const;

    int nombre() const { return static_cast<int>(rangees_.size()); }
    // Line `ligne`, 1..nombre().
    const RangeeSaisie& rangee(int ligne) const { return rangees_.at(static_cast<std::size_t>(ligne - 1)); }
    const std::string& texte(int ligne, Colonne colonne) const { return rangee(ligne).textes[indice(colonne)]; }
    std::vector<TextesLigne> textes() const;
    std::vector<std::string> types() const;
    const Entete& entete() const { return entete_; }
    const std::string& texteEntete(ChampEntete champ) const;
    const std::string& fichierEnCours() const { return fichierEnCours_; }
    const std::string& cheminFichier() const { return cheminFichier_; }
    // Counts every change of what the document holds: a sheet computed
    // from version v is the sheet as typed while version() is v.
    std::uint64_t version() const { return version_; }

    // Called after every change, whoever made it, so that a window showing
    // the document follows it. One observer at a time, held by its owner:
    // the document keeps only a weak reference, so an owner that goes
    // away (even after the document) is simply told nothing more.
    using Observateur = std::function<void()>;
    void setObservateur(std::weak_ptr<const Observateur> observateur) { observateur_ = std::move(observateur); }

    // The rows that show lines 1..NbLignes of a sheet.
    static std::vector<RangeeSaisie> depuisFiche(const Fiche& fiche);

    // The sheet as typed, with the save's checks: the header's texts must be
    // texts the sheet file gives back unchanged, and every box of the lines
    // must read (LitGrille). Then NbLignes, the lines with their type codes
    // and the header are written; a check that fails writes nothing and its
    // error names the box (and the line).
    Statut versFiche(Fiche& fiche, char separateur) const;
    // The first header box whose text the sheet file could not give back
    // unchanged; nullopt when none.
    std::optional<ChampEntete> champEnteteIllisible() const;

private:
    // What a step restores.
    struct Instantane {
        std::vector<RangeeSaisie> rangees;
        std::vector<bool> grisees;
        Entete entete;
        bool operator==(const Instantane&) const = default;
    };
    struct Pas {
        Instantane etat;  // the document on the other side of the step
        std::uint64_t id;  // the position that state is
    };

    Statut appliquerAvecHistorique(const Operation& operation);
    Statut appliquerSansHistorique(const Operation& operation);
    Statut verifierLigne(int ligne) const;
    void renumeroter();
    Instantane instantane() const { return {rangees_, grisees_, entete_}; }
    void restaurer(Instantane etat);
    // A step from `avant` to the document now, when they differ.
    void enregistrerPas(Instantane avant);
    void effacerHistorique();
    std::string& champ(ChampEntete c);
    // After every change: a new version, the observer told.
    void changement();

    std::vector<RangeeSaisie> rangees_;
    std::vector<bool> grisees_;  // by grid row; may run beyond the lines
    Entete entete_;
    std::string fichierEnCours_;
    std::string cheminFichier_;
    std::vector<Pas> annulables_;  // oldest first
    std::vector<Pas> retablissables_;  // next to redo last
    std::optional<Instantane> saisie_;  // the open typing step: the document before it
    std::uint64_t position_ = 0;  // identifies the document's state in the history
    std::uint64_t dernierePosition_ = 0;
    std::uint64_t enregistree_ = 0;  // the position saved
    bool nonEnregistree_ = false;  // unsaved whatever the history says
    std::optional<int> ligneAModifier_;
    std::uint64_t version_ = 0;
    std::weak_ptr<const Observateur> observateur_;
};

}  // namespace cadraxis
