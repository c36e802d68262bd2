/*
 * Holds the lines typed in the entry window and their single undo history. Every change goes
 * through appliquer, which records a step for it, and then through appliquerSansHistorique, which
 * validates the operation and edits rangees_ and grisees_ in place. A step is an Instantane of the
 * lines before the change, tagged with a position number. Positions come from an ever-growing
 * counter, so comparing position_ with enregistree_ tells whether the lines differ from the saved
 * ones. Typed texts accumulate in saisie_ until terminerSaisie, annuler, retablir or another
 * operation closes them into one step.
 */
#include "saisie/lignes_saisies.h"

#include "model/nombres.h"


namespace cadraxis {

namespace {
// An overload set: each lambda given to Cas becomes one of its call operators, so std::visit calls
// the lambda matching the alternative held.
template <class... F>
struct Cas : F... {
    using F::operator()...;
};
}  // namespace

Statut LignesSaisies::verifierLigne(int ligne) const
{
    if (ligne >= 1 && ligne <= nombre()) return {};
    return Erreur{TypeErreur::Donnee, "La ligne " + formaterEntier(ligne) + " n'existe pas."};
}

void LignesSaisies::renumeroter()
{
    for (std::size_t i = 0; i < rangees_.size(); ++i)
        rangees_[i].textes[indice(Colonne::Num)] = formaterEntier(static_cast<int>(i) + 1);
}

std::vector<TextesLigne> LignesSaisies::textes() const
{
    std::vector<TextesLigne> t;
    t.reserve(rangees_.size());
    for (const auto& r : rangees_) t.push_back(r.textes);
    return t;
}

std::vector<RangeeSaisie> LignesSaisies::depuisFiche(const Fiche& fiche)
{
    std::vector<RangeeSaisie> r;
    // Sheet lines are indexed from 1; a NbLignes of zero or less gives no row, and rows beyond
    // MaxLignes are never built.
    for (int i = 1; i <= fiche.NbLignes && i <= MaxLignes; ++i) {
        const LigneFiche& l = fiche.Lignes[static_cast<std::size_t>(i)];
        r.push_back({textesLigne(l, i), l.TypeOuv});
    }
    return r;
}

Statut LignesSaisies::versFiche(Fiche& fiche, char separateur) const
{
    // typesVersFiche runs only when every box read, so a failed read leaves NbLignes and the type
    // codes as they were.
    if (auto st = LitGrille(textes(), fiche, separateur); !st) return st;
    typesVersFiche(fiche);
    return {};
}

void LignesSaisies::typesVersFiche(Fiche& fiche) const
{
    // The line count is at most MaxLignes, which AjouterLigne and RemplacerLignes enforce, so it
    // fits the 16-bit field.
    fiche.NbLignes = static_cast<std::int16_t>(nombre());
    for (int i = 1; i <= nombre(); ++i) fiche.Lignes[static_cast<std::size_t>(i)].TypeOuv = rangee(i).typeOuv;
}

Statut LignesSaisies::appliquer(const Operation& operation)
{
    if (std::holds_alternative<SaisirTexte>(operation)) {
        // Typing gathers into the open step, begun at the first text.
        std::optional<Instantane> avant;
        // The snapshot is taken only for the first text of a step, and kept only if that text is
        // accepted, so a refused text on a missing line opens no step.
        if (!saisie_) avant = instantane();
        Statut st = appliquerSansHistorique(operation);
        if (st && avant) saisie_ = std::move(avant);
        return st;
    }
    if (std::holds_alternative<RemplacerLignes>(operation)) {
        Statut st = appliquerSansHistorique(operation);
        // After a replacement, no step can undo or redo across it, and the new lines count as
        // saved.
        if (st) effacerHistorique();
        return st;
    }
    if (std::holds_alternative<ChangerType>(operation)) {
        // One step with the open typing: the line chosen showed "A
        // MODIFIER" until its new type came.
        Instantane avant = saisie_ ? *saisie_ : instantane();
        Statut st = appliquerSansHistorique(operation);
        // On refusal the open typing is left open and untouched.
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

void LignesSaisies::enregistrerPas(Instantane avant)
{
    // A change that leaves the lines identical (e.g. classing lines already in order) adds no step
    // and keeps the redo list.
    if (avant == instantane()) return;
    annulables_.push_back({std::move(avant), position_});
    // Only the oldest step is dropped, so the list never holds more than PasHistorique steps.
    if (annulables_.size() > PasHistorique) annulables_.erase(annulables_.begin());
    retablissables_.clear();
    // Positions are never reused. Take steps at positions 1 and 2, a save at 2, then an undo back
    // to 1: a new step gets 3, not 2, so modifiees does not mistake it for the saved lines.
    position_ = ++dernierePosition_;
}

void LignesSaisies::terminerSaisie()
{
    if (!saisie_) return;
    Instantane avant = std::move(*saisie_);
    saisie_.reset();
    enregistrerPas(std::move(avant));
}

// Typing that ends with the same texts it began with counts as no open step.
bool LignesSaisies::saisieOuverte() const { return saisie_ && !(*saisie_ == instantane()); }

bool LignesSaisies::peutAnnuler() const { return saisieOuverte() || !annulables_.empty(); }

// While typing is open, retablir would first record it as a step, which clears the redo list, so
// nothing could be redone.
bool LignesSaisies::peutRetablir() const { return !saisieOuverte() && !retablissables_.empty(); }

void LignesSaisies::restaurer(Instantane etat)
{
    rangees_ = std::move(etat.rangees);
    grisees_ = std::move(etat.grisees);
}

bool LignesSaisies::annuler()
{
    terminerSaisie();
    if (annulables_.empty()) return false;
    Pas pas = std::move(annulables_.back());
    annulables_.pop_back();
    // The state being left becomes redoable under its own position, so redoing it restores its
    // saved or unsaved status exactly.
    retablissables_.push_back({instantane(), position_});
    restaurer(std::move(pas.etat));
    position_ = pas.id;
    return true;
}

bool LignesSaisies::retablir()
{
    terminerSaisie();
    if (retablissables_.empty()) return false;
    Pas pas = std::move(retablissables_.back());
    retablissables_.pop_back();
    annulables_.push_back({instantane(), position_});
    restaurer(std::move(pas.etat));
    position_ = pas.id;
    return true;
}

void LignesSaisies::effacerHistorique()
{
    annulables_.clear();
    retablissables_.clear();
    saisie_.reset();
    position_ = ++dernierePosition_;
    enregistree_ = position_;
}

void LignesSaisies::marquerEnregistrees()
{
    // Open typing is closed first, so the saved position includes it.
    terminerSaisie();
    enregistree_ = position_;
}

bool LignesSaisies::modifiees() const { return saisieOuverte() || position_ != enregistree_; }

bool LignesSaisies::grisee(int rangee) const
{
    // Rows past the end of grisees_, or numbers below 1, are never grey.
    return rangee >= 1 && static_cast<std::size_t>(rangee) <= grisees_.size() &&
           grisees_[static_cast<std::size_t>(rangee - 1)];
}

Statut LignesSaisies::appliquerSansHistorique(const Operation& operation)
{
    return std::visit(
        Cas{
            [&](const AjouterLigne& o) -> Statut {
                if (nombre() >= MaxLignes)
                    return Erreur{TypeErreur::Donnee, "Une fiche de débit ne peut pas contenir plus de " +
                                                          formaterEntier(MaxLignes) + " lignes."};
                RangeeSaisie r{o.textes, o.typeOuv};
                // The number is computed before the push: with 3 lines, the new one shows "4".
                r.textes[indice(Colonne::Num)] = formaterEntier(nombre() + 1);
                r.textes[indice(Colonne::Desig)] = o.designation;
                rangees_.push_back(std::move(r));
                // grisees_ only grows, padded with false, so a reused row keeps the marking left
                // by a deletion; oscilloBattant can set it but never clears it.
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
                // grisees_ is not shifted, so each grid row keeps its marking while the lines move
                // up.
                rangees_.erase(rangees_.begin() + (o.ligne - 1));
                renumeroter();
                return {};
            },
            [&](const SaisirTexte& o) -> Statut {
                if (auto st = verifierLigne(o.ligne); !st) return st;
                rangees_[static_cast<std::size_t>(o.ligne - 1)].textes[indice(o.colonne)] = o.texte;
                return {};
            },
            [&](const ClasserLignes& o) -> Statut {
                Fiche f;
                // A fresh Fiche is filled and sorted, so a read error leaves the rows untouched.
                if (auto st = versFiche(f, o.separateur); !st) return st;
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
                // The markings are trimmed or padded with false to one per line.
                grisees_ = o.grisees;
                grisees_.resize(rangees_.size(), false);
                return {};
            },
        },
        operation);
}

}  // namespace cadraxis
