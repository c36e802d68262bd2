#include "saisie/lignes_saisies.h"

#include "model/nombres.h"


namespace cadraxis {

namespace {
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
    for (int i = 1; i <= fiche.NbLignes && i <= MaxLignes; ++i) {
        const LigneFiche& l = fiche.Lignes[static_cast<std::size_t>(i)];
        r.push_back({textesLigne(l, i), l.TypeOuv});
    }
    return r;
}

Statut LignesSaisies::versFiche(Fiche& fiche, char separateur) const
{
    if (auto st = LitGrille(textes(), fiche, separateur); !st) return st;
    typesVersFiche(fiche);
    return {};
}

void LignesSaisies::typesVersFiche(Fiche& fiche) const
{
    fiche.NbLignes = static_cast<std::int16_t>(nombre());
    for (int i = 1; i <= nombre(); ++i) fiche.Lignes[static_cast<std::size_t>(i)].TypeOuv = rangee(i).typeOuv;
}

Statut LignesSaisies::appliquer(const Operation& operation)
{
    return std::visit(
        Cas{
            [&](const AjouterLigne& o) -> Statut {
                if (nombre() >= MaxLignes)
                    return Erreur{TypeErreur::Donnee, "Une fiche de débit ne peut pas contenir plus de " +
                                                          formaterEntier(MaxLignes) + " lignes."};
                RangeeSaisie r{o.textes, o.typeOuv};
                r.textes[indice(Colonne::Num)] = formaterEntier(nombre() + 1);
                r.textes[indice(Colonne::Desig)] = o.designation;
                rangees_.push_back(std::move(r));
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
            [&](const ClasserLignes& o) -> Statut {
                Fiche f;
                if (auto st = versFiche(f, o.separateur); !st) return st;
                ReordonneLignes(f);
                rangees_ = depuisFiche(f);
                return {};
            },
            [&](const RemplacerLignes& o) -> Statut {
                if (o.rangees.size() > static_cast<std::size_t>(MaxLignes))
                    return Erreur{TypeErreur::Donnee, "Une fiche de débit ne peut pas contenir plus de " +
                                                          formaterEntier(MaxLignes) + " lignes."};
                rangees_ = o.rangees;
                return {};
            },
        },
        operation);
}

}  // namespace cadraxis
