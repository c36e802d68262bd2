// The cutting-list grouping. Works in place on rows 0..NbLignes: for each
// category the pieces of equal cutting length are counted under one entry,
// then every list is sorted by ascending key with the workshop's
// diminishing-gap insertion sort. Row 0 belongs to no line: it takes part in
// the sort only and keeps what the last sort left there. Crem, Prol and the
// copies kept for the fabrication sheet are never touched.
#include "calc/calcul_debit.h"

#include "calc/calcul_fabrication.h"
#include "model/nombres.h"

#include <array>
#include <iterator>
#include <utility>

namespace cadraxis {

namespace {

using Champ = std::int16_t ResultatLigne::*;

struct Paire {
    Champ cle;
    Champ compagnon;
};

// Length and count of each category merged by equal length.
constexpr Paire PairesFusionnees[] = {
    {&ResultatLigne::DebMD, &ResultatLigne::NbMD},         {&ResultatLigne::DebTD, &ResultatLigne::NbTD},
    {&ResultatLigne::DebBAT, &ResultatLigne::NbBAT},       {&ResultatLigne::DebEMB, &ResultatLigne::NbEMB},
    {&ResultatLigne::DebPA, &ResultatLigne::NbPA},         {&ResultatLigne::DebTO, &ResultatLigne::NbTO},
    {&ResultatLigne::DebFM, &ResultatLigne::NbFM},         {&ResultatLigne::DebFH, &ResultatLigne::NbFH},
    {&ResultatLigne::DebFB, &ResultatLigne::NbFB},         {&ResultatLigne::CremGroupe, &ResultatLigne::NbCrem},
    {&ResultatLigne::ProlGroupe, &ResultatLigne::NbProl},  {&ResultatLigne::DebPIL, &ResultatLigne::NbPIL},
    {&ResultatLigne::DebPAN, &ResultatLigne::NbPAN},
};

// Lists sorted by ascending key; the leaf heights of the hinge table are
// sorted (with each line's overall height) but not merged.
constexpr Paire PairesTriees[] = {
    {&ResultatLigne::DebMD, &ResultatLigne::NbMD},         {&ResultatLigne::DebBAT, &ResultatLigne::NbBAT},
    {&ResultatLigne::DebEMB, &ResultatLigne::NbEMB},       {&ResultatLigne::DebTD, &ResultatLigne::NbTD},
    {&ResultatLigne::DebPA, &ResultatLigne::NbPA},         {&ResultatLigne::DebTO, &ResultatLigne::NbTO},
    {&ResultatLigne::DebFM, &ResultatLigne::NbFM},         {&ResultatLigne::DebFH, &ResultatLigne::NbFH},
    {&ResultatLigne::DebFB, &ResultatLigne::NbFB},         {&ResultatLigne::HtOuvrant, &ResultatLigne::LongMD},
    {&ResultatLigne::CremGroupe, &ResultatLigne::NbCrem},  {&ResultatLigne::ProlGroupe, &ResultatLigne::NbProl},
    {&ResultatLigne::DebPIL, &ResultatLigne::NbPIL},       {&ResultatLigne::DebPAN, &ResultatLigne::NbPAN},
};

// Every merged list is also a sorted one: the grouping runs on those lists.
constexpr bool fusionneesTriees()
{
    for (const Paire& f : PairesFusionnees) {
        bool trouvee = false;
        for (const Paire& t : PairesTriees) trouvee = trouvee || (f.cle == t.cle && f.compagnon == t.compagnon);
        if (!trouvee) return false;
    }
    return true;
}
static_assert(fusionneesTriees());

// One list, taken out of the table: the key and its companion at positions
// 0..n, side by side, so that the grouping and the sort run over two short
// arrays rather than across the wide rows of the table.
struct Liste {
    std::array<std::int16_t, MaxLignes + 1> cle{}, compagnon{};
};

Liste extraire(const TableResultats& t, int n, const Paire& p)
{
    Liste l;
    for (int i = 0; i <= n; ++i) {
        l.cle[i] = t[i].*p.cle;
        l.compagnon[i] = t[i].*p.compagnon;
    }
    return l;
}

void ranger(TableResultats& t, int n, const Paire& p, const Liste& l)
{
    for (int i = 0; i <= n; ++i) {
        t[i].*p.cle = l.cle[i];
        t[i].*p.compagnon = l.compagnon[i];
    }
}

bool estFusionnee(const Paire& p)
{
    for (const Paire& f : PairesFusionnees)
        if (f.cle == p.cle && f.compagnon == p.compagnon) return true;
    return false;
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
void fusionner(Liste& l, int n)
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
void trier(Liste& l, int n)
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

Statut CalculDebit(Etat& etat)
{
    const int n = etat.fiche.NbLignes;
    if (n == 0) return {};
    if (n < 0 || n > MaxLignes) return Erreur{MessageErreurCalcul};

    // Every list is a distinct pair of fields, so each is grouped and sorted
    // on its own. They are grouped aside and stored only when every merged
    // count fits: a failure leaves the per-line values, never a half-grouped
    // list.
    std::array<Liste, std::size(PairesTriees)> listes;
    try {
        for (std::size_t j = 0; j < listes.size(); ++j) {
            listes[j] = extraire(etat.resultats, n, PairesTriees[j]);
            if (estFusionnee(PairesTriees[j])) fusionner(listes[j], n);
        }
    } catch (const Depassement16&) {
        return Erreur{MessageErreurCalcul};
    }
    for (std::size_t j = 0; j < listes.size(); ++j) {
        trier(listes[j], n);
        ranger(etat.resultats, n, PairesTriees[j], listes[j]);
    }
    return {};
}

}  // namespace cadraxis
