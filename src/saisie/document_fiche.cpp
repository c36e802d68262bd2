/*
 * Holds the sheet being typed: its rows (one text per column plus an opening type), a grey flag
 * per row, and the header, with undo and redo. Every edit is an Operation carried out by
 * appliquerSansHistorique; appliquer wraps that in appliquerAvecHistorique, which records the
 * state before the edit as a step. Consecutive typing gathers into one open step, saisie_, which
 * any other operation, undo, redo or save closes. Each step has a position id, and the document
 * counts as modified when the current id differs from the saved one. changement increments
 * version_ and calls the observer after each change.
 */
#include "saisie/document_fiche.h"

#include "model/enregistrements.h"
#include "model/nombres.h"

#include <utility>


namespace cadraxis {

namespace {
// Overload set for std::visit: it inherits every lambda given and exposes all their operator(), so
// one visitor handles each alternative of Operation.
template <class... F>
struct Cas : F... {
    using F::operator()...;
};
}  // namespace

// Lines are numbered from 1; with 3 rows, only 1 to 3 pass, and 0 or 4 give an error.
Statut DocumentFiche::verifierLigne(int ligne) const
{
    if (ligne >= 1 && ligne <= nombre()) return {};
    return Erreur{TypeErreur::Donnee, "La ligne " + formaterEntier(ligne) + " n'existe pas."};
}

void DocumentFiche::renumeroter()
{
    for (std::size_t i = 0; i < rangees_.size(); ++i)
        rangees_[i].textes[indice(Colonne::Num)] = formaterEntier(static_cast<int>(i) + 1);
}

// Returns the row texts in row order, matching types(), because LitGrille takes the two as
// parallel lists.
std::vector<TextesLigne> DocumentFiche::textes() const
{
    std::vector<TextesLigne> t;
    t.reserve(rangees_.size());
    for (const auto& r : rangees_) t.push_back(r.textes);
    return t;
}

std::vector<std::string> DocumentFiche::types() const
{
    std::vector<std::string> t;
    t.reserve(rangees_.size());
    for (const auto& r : rangees_) t.push_back(r.typeOuv);
    return t;
}

// Fiche lines are indexed from 1. The copy stops at NbLignes or MaxLignes, whichever comes first,
// so a zero or negative NbLignes gives no rows.
std::vector<RangeeSaisie> DocumentFiche::depuisFiche(const Fiche& fiche)
{
    std::vector<RangeeSaisie> r;
    for (int i = 1; i <= fiche.NbLignes && i <= MaxLignes; ++i) {
        const LigneFiche& l = fiche.Lignes[static_cast<std::size_t>(i)];
        r.push_back({textesLigne(l, i), l.TypeOuv});
    }
    return r;
}

// Gives the header field's label for error messages; a value outside the three cases gives an
// empty view.
std::string_view nomChampEntete(ChampEntete champ)
{
    switch (champ) {
    case ChampEntete::Clients: return "NOM DU OU DES CLIENTS";
    case ChampEntete::Date: return "DATE";
    case ChampEntete::Essence: return "ESSENCES DES BOIS UTILISES";
    }
    return {};
}

namespace {
constexpr ChampEntete ChampsEntete[] = {ChampEntete::Clients, ChampEntete::Date, ChampEntete::Essence};
}  // namespace

// Any value other than Clients or Date, including one outside the enumeration, selects the essence
// field.
std::string& DocumentFiche::champ(ChampEntete c)
{
    switch (c) {
    case ChampEntete::Clients: return entete_.clients;
    case ChampEntete::Date: return entete_.date;
    case ChampEntete::Essence: break;
    }
    return entete_.essence;
}

const std::string& DocumentFiche::texteEntete(ChampEntete c) const
{
    // Reuses champ's mapping through const_cast; the reference returned is only read.
    return const_cast<DocumentFiche*>(this)->champ(c);
}

// Checks the fields in the order Clients, Date, Essence and returns the first one that
// texteEnregistrable refuses.
std::optional<ChampEntete> DocumentFiche::champEnteteIllisible() const
{
    for (ChampEntete c : ChampsEntete)
        if (!texteEnregistrable(texteEntete(c))) return c;
    return std::nullopt;
}

Statut DocumentFiche::versFiche(Fiche& fiche, char separateur) const
{
    // The header first, so that a refused header leaves the sheet as it was.
    for (ChampEntete c : ChampsEntete)
        if (const Statut st = texteEnregistrable(texteEntete(c)); !st)
            return Erreur{TypeErreur::Donnee,
                          "Case " + std::string(nomChampEntete(c)) + " : le texte " + st.erreur().message + "."};
    // LitGrille fills the grid from the texts; the line count, the opening types and the header
    // are copied only after it succeeds.
    if (auto st = LitGrille(textes(), fiche, separateur, types()); !st) return st;
    fiche.NbLignes = static_cast<std::int16_t>(nombre());
    for (int i = 1; i <= nombre(); ++i) fiche.Lignes[static_cast<std::size_t>(i)].TypeOuv = rangee(i).typeOuv;
    fiche.Clients = entete_.clients;
    fiche.DateFab = entete_.date;
    fiche.Essence = entete_.essence;
    return {};
}

void DocumentFiche::changement()
{
    // The observer is held weakly. Once it has expired, only version_ changes.
    ++version_;
    if (const auto o = observateur_.lock()) (*o)();
}

// Applies the operation without recording a step, but still notifies, so it cannot be undone on
// its own.
Statut DocumentFiche::completer(const Operation& operation)
{
    Statut st = appliquerSansHistorique(operation);
    if (st) changement();
    return st;
}

void DocumentFiche::charger(const Fiche& fiche, std::string fichierEnCours, std::string cheminFichier)
{
    // Replaces everything and resets every grey flag to false; effacerHistorique then makes the
    // loaded state the saved one.
    rangees_ = depuisFiche(fiche);
    grisees_.assign(rangees_.size(), false);
    entete_ = {fiche.Clients, fiche.DateFab, fiche.Essence};
    fichierEnCours_ = std::move(fichierEnCours);
    cheminFichier_ = std::move(cheminFichier);
    effacerHistorique();
    changement();
}

// An empty Fiche loaded through charger gives no rows and an empty header.
void DocumentFiche::reinitialiser() { charger(Fiche{}, {}, {}); }

void DocumentFiche::recuperer(std::vector<RangeeSaisie> rangees, std::vector<bool> grisees, Entete entete,
                              std::string fichierEnCours, std::string cheminFichier)
{
    // Rows beyond MaxLignes are dropped. The grey flags are then cut or padded with false to match
    // the row count, and the rows are renumbered.
    if (rangees.size() > static_cast<std::size_t>(MaxLignes)) rangees.resize(static_cast<std::size_t>(MaxLignes));
    rangees_ = std::move(rangees);
    grisees_ = std::move(grisees);
    grisees_.resize(rangees_.size(), false);
    renumeroter();
    entete_ = std::move(entete);
    fichierEnCours_ = std::move(fichierEnCours);
    cheminFichier_ = std::move(cheminFichier);
    effacerHistorique();
    // Set after effacerHistorique, which clears it, so that the recovered content reads as
    // modified even with an empty history.
    nonEnregistree_ = true;
    changement();
}

void DocumentFiche::fixerDate(const std::string& date)
{
    // Not a history step. The date is also written into every undo and redo snapshot and into the
    // open typing, so undoing never brings back an older date.
    if (entete_.date == date) return;
    // Every state the history can bring back shows it too.
    entete_.date = date;
    for (auto* pile : {&annulables_, &retablissables_})
        for (Pas& p : *pile) p.etat.entete.date = date;
    if (saisie_) saisie_->entete.date = date;
    changement();
}

void DocumentFiche::marquerModifiee()
{
    nonEnregistree_ = true;
    changement();
}

Statut DocumentFiche::choisirLigneAModifier(int ligne)
{
    if (auto st = verifierLigne(ligne); !st) return st;
    // What was typed before is a step of its own; "A MODIFIER" opens the
    // step that the type closes.
    terminerSaisie();
    // SaisirTexte opens a fresh typing step here. changerTypeEnAttente later closes that step
    // together with the type change.
    if (auto st = appliquer(SaisirTexte{ligne, Colonne::Desig, "A MODIFIER"}); !st) return st;
    ligneAModifier_ = ligne;
    return {};
}

Statut DocumentFiche::changerTypeEnAttente(const std::string& designation, const std::string& typeOuv)
{
    if (!ligneAModifier_) return Erreur{TypeErreur::Donnee, "Aucune ligne n'attend de type."};
    // std::exchange clears the pending line before the change is applied, so a refused change
    // still leaves no line waiting.
    const int ligne = *std::exchange(ligneAModifier_, std::nullopt);
    return appliquer(ChangerType{ligne, designation, typeOuv});
}

bool DocumentFiche::montrerFourruresLues()
{
    bool vides = false;
    // Writes "0" into each empty Four cell directly, outside the history, and notifies only when
    // at least one cell was changed.
    for (int i = 1; i <= nombre(); ++i)
        if (caseVide(texte(i, Colonne::Four))) {
            rangees_[static_cast<std::size_t>(i - 1)].textes[indice(Colonne::Four)] = "0";
            vides = true;
        }
    if (vides) changement();
    return vides;
}

Statut DocumentFiche::appliquer(const Operation& operation)
{
    Statut st = appliquerAvecHistorique(operation);
    if (st) changement();
    return st;
}

Statut DocumentFiche::appliquerAvecHistorique(const Operation& operation)
{
    // A snapshot is taken only at the first text of an open step, and saisie_ is set only when
    // that text is accepted, so a refused first text opens no step.
    if (std::holds_alternative<SaisirTexte>(operation) || std::holds_alternative<SaisirEntete>(operation)) {
        // Typing gathers into the open step, begun at the first text.
        std::optional<Instantane> avant;
        if (!saisie_) avant = instantane();
        Statut st = appliquerSansHistorique(operation);
        if (st && avant) saisie_ = std::move(avant);
        return st;
    }
    if (std::holds_alternative<RemplacerLignes>(operation)) {
        Statut st = appliquerSansHistorique(operation);
        // Replacing all lines clears the history. effacerHistorique also marks the result as
        // saved.
        if (st) effacerHistorique();
        return st;
    }

    if (std::holds_alternative<ChangerType>(operation)) {
        // One step with the open typing: the line chosen showed "A
        // MODIFIER" until its new type came.
        Instantane avant = saisie_ ? *saisie_ : instantane();
        Statut st = appliquerSansHistorique(operation);
        if (!st) return st;
        saisie_.reset();
        enregistrerPas(std::move(avant));
        return st;
    }
    // Adding, deleting, classing: the typing before them is a step of its
    // own, then theirs.
    terminerSaisie();
    Instantane avant = instantane();
    Statut st = appliquerSansHistorique(operation);
    if (st) enregistrerPas(std::move(avant));
    return st;
}

void DocumentFiche::enregistrerPas(Instantane avant)
{
    // An operation that leaves the state unchanged records no step.
    if (avant == instantane()) return;
    annulables_.push_back({std::move(avant), position_});
    // The history keeps at most PasHistorique steps, dropping the oldest first. A new step also
    // empties the redo stack.
    if (annulables_.size() > PasHistorique) annulables_.erase(annulables_.begin());
    retablissables_.clear();
    // Each step gets a new id. For example, after a save at id 5, an edit moves to id 6; undoing
    // it restores id 5 from the step, and modifiee() becomes false again.
    position_ = ++dernierePosition_;
}

void DocumentFiche::terminerSaisie()
{
    if (!saisie_) return;
    Instantane avant = std::move(*saisie_);
    saisie_.reset();
    enregistrerPas(std::move(avant));
}

// Typing that brings the texts back to the snapshot counts as not open.
bool DocumentFiche::saisieOuverte() const { return saisie_ && !(*saisie_ == instantane()); }

bool DocumentFiche::peutAnnuler() const { return saisieOuverte() || !annulables_.empty(); }

// Redo is refused while typing is open, because retablir first closes the typing, and recording
// that step empties the redo stack.
bool DocumentFiche::peutRetablir() const { return !saisieOuverte() && !retablissables_.empty(); }

void DocumentFiche::restaurer(Instantane etat)
{
    rangees_ = std::move(etat.rangees);
    grisees_ = std::move(etat.grisees);
    entete_ = std::move(etat.entete);
}

bool DocumentFiche::annuler()
{
    // Closing the open typing first makes it the step that is undone.
    terminerSaisie();
    if (annulables_.empty()) return false;
    Pas pas = std::move(annulables_.back());
    annulables_.pop_back();
    // The current state is saved for redo under its current id, so redoing restores both the state
    // and the id.
    retablissables_.push_back({instantane(), position_});
    restaurer(std::move(pas.etat));
    position_ = pas.id;
    ligneAModifier_.reset();
    changement();
    return true;
}

bool DocumentFiche::retablir()
{
    terminerSaisie();
    if (retablissables_.empty()) return false;
    Pas pas = std::move(retablissables_.back());
    retablissables_.pop_back();
    annulables_.push_back({instantane(), position_});
    restaurer(std::move(pas.etat));
    position_ = pas.id;
    ligneAModifier_.reset();
    changement();
    return true;
}

void DocumentFiche::effacerHistorique()
{
    annulables_.clear();
    retablissables_.clear();
    saisie_.reset();
    ligneAModifier_.reset();
    nonEnregistree_ = false;
    // A new id, marked as the saved one, so no earlier step can match it by chance.
    position_ = ++dernierePosition_;
    enregistree_ = position_;
}

void DocumentFiche::marquerEnregistree(std::string fichierEnCours, std::string cheminFichier)
{
    // The open typing is closed first, so the saved id includes it.
    terminerSaisie();
    enregistree_ = position_;
    nonEnregistree_ = false;
    fichierEnCours_ = std::move(fichierEnCours);
    cheminFichier_ = std::move(cheminFichier);
    changement();
}

bool DocumentFiche::modifiee() const { return nonEnregistree_ || saisieOuverte() || position_ != enregistree_; }

bool DocumentFiche::grisee(int rangee) const
{
    // Rows are numbered from 1; a row outside the flag list reads as not grey.
    return rangee >= 1 && static_cast<std::size_t>(rangee) <= grisees_.size() &&
           grisees_[static_cast<std::size_t>(rangee - 1)];
}

Statut DocumentFiche::appliquerSansHistorique(const Operation& operation)
{
    return std::visit(
        Cas{
            [&](const AjouterLigne& o) -> Statut {
                if (nombre() >= MaxLignes)
                    return Erreur{TypeErreur::Donnee, "Une fiche de débit ne peut pas contenir plus de " +
                                                          formaterEntier(MaxLignes) + " lignes."};
                RangeeSaisie r{o.textes, o.typeOuv};
                // The new row's number is the count before it is added, plus one.
                r.textes[indice(Colonne::Num)] = formaterEntier(nombre() + 1);
                r.textes[indice(Colonne::Desig)] = o.designation;
                rangees_.push_back(std::move(r));
                // The grey flag list grows with the rows; a row added as oscilloBattant is marked
                // grey.
                if (grisees_.size() < rangees_.size()) grisees_.resize(rangees_.size(), false);
                if (o.oscilloBattant) grisees_[rangees_.size() - 1] = true;
                return {};
            },
            [&](const ChangerType& o) -> Statut {
                if (auto st = verifierLigne(o.ligne); !st) return st;
                RangeeSaisie& r = rangees_[static_cast<std::size_t>(o.ligne - 1)];
                r.textes[indice(Colonne::Num)] = formaterEntier(o.ligne);
                r.textes[indice(Colonne::Desig)] = o.designation;
                r.typeOuv = o.typeOuv;
                return {};
            },
            [&](const SupprimerLigne& o) -> Statut {
                if (auto st = verifierLigne(o.ligne); !st) return st;
                rangees_.erase(rangees_.begin() + (o.ligne - 1));
                renumeroter();
                return {};
            },
            [&](const SaisirTexte& o) -> Statut {
                if (auto st = verifierLigne(o.ligne); !st) return st;
                rangees_[static_cast<std::size_t>(o.ligne - 1)].textes[indice(o.colonne)] = o.texte;
                return {};
            },
            [&](const SaisirEntete& o) -> Statut {
                champ(o.champ) = o.texte;
                return {};
            },
            [&](const ClasserLignes& o) -> Statut {
                Fiche f;
                // Sorting goes through a Fiche: the texts are parsed, ReordonneLignes reorders the
                // lines, and the rows are rebuilt from the result. A parse error leaves the rows
                // unchanged.
                if (auto st = LitGrille(textes(), f, o.separateur, types()); !st) return st;
                f.NbLignes = static_cast<std::int16_t>(nombre());
                for (int i = 1; i <= nombre(); ++i) f.Lignes[static_cast<std::size_t>(i)].TypeOuv = rangee(i).typeOuv;
                ReordonneLignes(f);
                rangees_ = depuisFiche(f);
                // The rows are made anew from the model boxes.
                for (std::size_t i = 0; i < rangees_.size() && i < grisees_.size(); ++i) grisees_[i] = false;
                return {};
            },
            [&](const RemplacerLignes& o) -> Statut {
                if (o.rangees.size() > static_cast<std::size_t>(MaxLignes))
                    return Erreur{TypeErreur::Donnee, "Une fiche de débit ne peut pas contenir plus de " +
                                                          formaterEntier(MaxLignes) + " lignes."};
                rangees_ = o.rangees;
                grisees_ = o.grisees;
                // The flags given are cut or padded with false to match the new row count.
                grisees_.resize(rangees_.size(), false);
                return {};
            },
        },
        operation);
}

}  // namespace cadraxis
