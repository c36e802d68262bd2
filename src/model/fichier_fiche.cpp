/*
 * Reads and writes sheet files: one record holding the line count and three header texts, then one
 * record per line field in ChampsLigneFiche order. visiterLigne walks that table for reading and
 * for writing, so both follow the same order. Saving builds the bytes, reads them back with the
 * same reader and compares every field before the file is replaced.
 */
#include "model/fichier_fiche.h"

#include "model/enregistrements.h"
#include "model/nombres.h"

namespace cadraxis {

namespace {

// Reads one item into a field; stops at the first error.
struct Lecture {
    LecteurEnregistrements& lecteur;
    Statut statut;

    // Once statut holds an error later calls do nothing, so a whole line can be visited without a
    // test after each item.
    void texte(std::string& champ)
    {
        if (!statut) return;
        auto r = lecteur.lireTexte();
        if (r) champ = *r;
        else statut = r.erreur();
    }
    void entier(std::int16_t& champ)
    {
        if (!statut) return;
        auto r = lecteur.lireEntier16();
        if (r) champ = *r;
        else statut = r.erreur();
    }
};

// Visits the 13 items of a line in file order, one record each.
template <class Visiteur, class Ligne>
void visiterLigne(Visiteur& v, Ligne& l)
{
    for (const auto& c : ChampsLigneFiche) {
        if (auto entier = std::get_if<std::int16_t LigneFiche::*>(&c.champ)) v.entier(l.*(*entier));
        else v.texte(l.*std::get<std::string LigneFiche::*>(c.champ));
    }
}

}  // namespace

Statut LitFicheOctets(const std::string& octets, Fiche& fiche)
{
    LecteurEnregistrements lecteur(octets);
    // A file that is empty or holds only blanks and line ends is refused here; the loop below
    // would otherwise accept it with nothing read.
    if (lecteur.fin()) return Erreur{TypeErreur::FicheInvalide, "Fichier de fiche vide."};
    // Each pass reads one complete sheet into the same Fiche, overwriting what the previous pass
    // stored.
    while (!lecteur.fin()) {
        auto nb = lecteur.lireEntier16();
        if (!nb) return commeErreur(TypeErreur::FicheInvalide, nb.erreur());
        // The count is checked before it is stored because it bounds the loop over Lignes, which
        // has MaxLignes + 1 slots.
        if (*nb < 0 || *nb > MaxLignes)
            return Erreur{TypeErreur::FicheInvalide,
                          "Nombre de lignes hors limites (0 à " + std::to_string(MaxLignes) + ") : " +
                          std::to_string(*nb) + "."};
        fiche.NbLignes = *nb;
        Lecture lecture{lecteur, {}};
        lecture.texte(fiche.Clients);
        lecture.texte(fiche.Essence);
        lecture.texte(fiche.DateFab);
        // Stops at the first failing line instead of visiting the rest.
        for (int i = 1; i <= fiche.NbLignes && lecture.statut; ++i) visiterLigne(lecture, fiche.Lignes[i]);
        if (!lecture.statut) return commeErreur(TypeErreur::FicheInvalide, lecture.statut.erreur());
    }
    return {};
}

Statut LitFiche(const std::filesystem::path& chemin, Fiche& fiche)
{
    auto octets = lireFichier(chemin);
    if (!octets) return commeErreur(TypeErreur::FicheInvalide, octets.erreur());
    return LitFicheOctets(*octets, fiche);
}

Resultat<std::string> octetsFiche(const Fiche& fiche)
{
    struct Ecriture {
        EcrivainEnregistrements& e;
        void texte(const std::string& s) { e.texte(s); e.finEnregistrement(); }
        void entier(std::int16_t v) { e.entier(v); e.finEnregistrement(); }
    };
    EcrivainEnregistrements e;
    // The count and the three header texts share one record, separated by commas; each line field
    // then forms a record of its own.
    e.entier(fiche.NbLignes);
    e.texte(fiche.Clients);
    e.texte(fiche.Essence);
    e.texte(fiche.DateFab);
    e.finEnregistrement();
    Ecriture ecriture{e};
    // The i <= MaxLignes bound keeps the loop inside Lignes even when NbLignes is out of range.
    for (int i = 1; i <= fiche.NbLignes && i <= MaxLignes; ++i) visiterLigne(ecriture, fiche.Lignes[i]);
    return e.octets();
}

namespace {

// Reads `octets` back and names the first item, in file order, that does
// not give `fiche` again.
Statut relireFiche(const std::string& octets, const Fiche& fiche)
{
    Fiche relue;
    if (Statut lu = LitFicheOctets(octets, relue); !lu) return lu;
    if (relue.NbLignes != fiche.NbLignes)
        return differenceRelue("Nombre de lignes", formaterEntier(fiche.NbLignes), formaterEntier(relue.NbLignes));
    // The header is compared after the count, then each line's fields in table order, so the first
    // difference reported is the first one in the file.
    const std::pair<const char*, std::string Fiche::*> entete[] = {
        {"Clients", &Fiche::Clients}, {"Essence", &Fiche::Essence}, {"DateFab", &Fiche::DateFab}};
    for (const auto& [nom, champ] : entete)
        if (relue.*champ != fiche.*champ) return differenceRelue(nom, fiche.*champ, relue.*champ);
    for (int i = 1; i <= fiche.NbLignes; ++i) {
        for (const auto& c : ChampsLigneFiche) {
            // The field is named with its line, such as "Haut de la ligne 3".
            const std::string nom = std::string(c.nom) + " de la ligne " + formaterEntier(i);
            if (auto entier = std::get_if<std::int16_t LigneFiche::*>(&c.champ)) {
                const std::int16_t voulu = fiche.Lignes[i].*(*entier), lu = relue.Lignes[i].*(*entier);
                if (lu != voulu) return differenceRelue(nom, formaterEntier(voulu), formaterEntier(lu));
            } else {
                const auto texte = std::get<std::string LigneFiche::*>(c.champ);
                if (relue.Lignes[i].*texte != fiche.Lignes[i].*texte)
                    return differenceRelue(nom, fiche.Lignes[i].*texte, relue.Lignes[i].*texte);
            }
        }
    }
    return {};
}

}  // namespace

Statut EcritFiche(const std::filesystem::path& chemin, const Fiche& fiche)
{
    auto octets = octetsFiche(fiche);
    if (!octets) return octets.erreur();
    // The lambda holds fiche by reference; ecrireFichierRelu calls it before this function
    // returns.
    return ecrireFichierRelu(chemin, *octets, [&](const std::string& o) { return relireFiche(o, fiche); });
}

}  // namespace cadraxis
