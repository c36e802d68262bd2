// The cutting-list grouping. For each category the pieces of equal cutting
// length are counted under one entry, then every list is sorted by
// ascending key with the workshop's diminishing-gap insertion sort.
// Position 0 belongs to no line: it starts at 0 and takes part in the sort
// only. The per-line results are only read.
#include "calc/calcul_debit.h"

#include "model/nombres.h"

#include <array>
#include <string>
#include <utility>

namespace cadraxis {

namespace {

using Champ = std::int16_t ResultatLigne::*;

// One list to make: the fields of the per-line results it is taken from,
// whether equal keys are merged, and where it goes.
struct Source {
    Champ cle;
    Champ compagnon;
    bool fusionnee;
    ListeDebit ResultatsDebit::*liste;  // null for a category
    int categorie;                      // index in CategoriesBarres, or -1
};

ListeDebit& destination(ResultatsDebit& d, const Source& s)
{
    return s.liste ? d.*s.liste : d.categories[static_cast<std::size_t>(s.categorie)];
}

std::array<Source, NbListesDebit> sources()
{
    std::array<Source, NbListesDebit> r{};
    for (int c = 0; c < NbCategoriesBarres; ++c)
        r[c] = {CategoriesBarres[c].longueur, CategoriesBarres[c].nombre, true, nullptr, c};
    r[NbCategoriesBarres] = {&ResultatLigne::DebPAN, &ResultatLigne::NbPAN, true, &ResultatsDebit::panneaux, -1};
    r[NbCategoriesBarres + 1] = {&ResultatLigne::Crem, &ResultatLigne::NbCrem, true, &ResultatsDebit::cremones, -1};
    r[NbCategoriesBarres + 2] = {&ResultatLigne::Prol, &ResultatLigne::NbProl, true, &ResultatsDebit::prolongateurs,
                                 -1};
    // The leaf heights of the hinge table are sorted (with each line's
    // overall height) but not merged.
    r[NbCategoriesBarres + 3] = {&ResultatLigne::HtOuvrant, &ResultatLigne::LongMD, false, &ResultatsDebit::hauteurs,
                                 -1};
    return r;
}

// One list: rows 1..n of the results, position 0 empty.
ListeDebit extraire(const TableResultats& t, int n, const Source& s)
{
    ListeDebit l;
    for (int i = 1; i <= n; ++i) {
        l.cle[i] = t[i].*s.cle;
        l.compagnon[i] = t[i].*s.compagnon;
    }
    return l;
}

// Rows 1..n only: equal lengths (zero included) gather their counts in the
// first row that holds them; the rows emptied get length 0 and count 0.
// Throws Depassement16 when a merged count leaves 16 bits.
//
// Done in one pass: each row is added to the first row of its length as it
// is met, which adds the counts of each length in the same order (by row) as
// gathering them from the first row would. A row emptied this way has length
// 0 from then on; the rows of length 0 gather into the first row found with
// length 0, whether it had it from the start or was emptied.
void fusionner(ListeDebit& l, int n)
{
    // First row of each non-zero length, by open addressing.
    constexpr unsigned Cases = 128;  // more than twice MaxLignes
    std::array<std::int16_t, Cases> longueurs;
    std::array<std::int8_t, Cases> premieres{};  // 0: free
    int premiereZero = 0;
    for (int i = 1; i <= n; ++i) {
        const std::int16_t v = l.cle[i];
        int premiere = 0;  // the row that gathers row i; 0 when row i is the first
        if (v == 0) {
            premiere = premiereZero;
        } else {
            unsigned c = (static_cast<std::uint16_t>(v) * 40503u >> 7) & (Cases - 1);
            while (premieres[c] != 0 && longueurs[c] != v) c = (c + 1) & (Cases - 1);
            if (premieres[c] == 0) {
                premieres[c] = static_cast<std::int8_t>(i);
                longueurs[c] = v;
            } else {
                premiere = premieres[c];
            }
        }
        if (premiere != 0) {
            l.compagnon[premiere] = Entier16(l.compagnon[premiere]) + Entier16(l.compagnon[i]);
            l.compagnon[i] = 0;
            l.cle[i] = 0;
        }
        if (premiereZero == 0 && l.cle[i] == 0) premiereZero = i;
    }
}

// Insertion sort with gaps ceil(n / 2), then ceil of half of (gap - 1), down
// to 1, over positions 0..n. Rows are exchanged only when strictly out of
// order, which fixes where entries of equal key end up.
void trier(ListeDebit& l, int n)
{
    int g = n;
    while (g >= 1) {
        const int gap = (g + 1) / 2;
        for (int k = 0; k <= n - gap; ++k) {
            int m = k;
            while (m >= 0 && l.cle[m + gap] < l.cle[m]) {
                std::swap(l.cle[m], l.cle[m + gap]);
                std::swap(l.compagnon[m], l.compagnon[m + gap]);
                m -= gap;
            }
        }
        g = gap - 1;
    }
}

}  // namespace

Resultat<ResultatsDebit> CalculDebit(const ResultatsFabrication& fabrication, int n)
{
    if (n < 0 || n > MaxLignes)
        return erreurCalcul(TypeErreur::FicheInvalide, MessageFicheNonCalculable,
                            "Nombre de lignes non valide : " + std::to_string(n) + ".");

    ResultatsDebit d;
    try {
        for (const Source& s : sources()) {
            ListeDebit& l = destination(d, s);
            l = extraire(fabrication.lignes, n, s);
            if (s.fusionnee) fusionner(l, n);
            trier(l, n);
        }
    } catch (const Depassement16&) {
        return erreurCalcul(TypeErreur::Depassement16, MessageErreurCalcul,
                            "Un nombre de pièces de même longueur sort des limites (-32768 à 32767).");
    }
    return d;
}

Statut CalculDebit(Etat& etat)
{
    if (etat.fiche.NbLignes == 0) return {};
    Resultat<ResultatsDebit> d = CalculDebit(etat.fabrication, etat.fiche.NbLignes);
    if (!d) return d.erreur();
    etat.debit = std::move(*d);
    return {};
}

}  // namespace cadraxis
