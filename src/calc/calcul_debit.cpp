// The cutting-list grouping. Works in place on rows 0..NbLignes: for each
// category the pieces of equal cutting length are counted under one entry,
// then every list is sorted by ascending key with the workshop's
// diminishing-gap insertion sort. Row 0 belongs to no line: it takes part in
// the sort only and keeps what the last sort left there. Crem, Prol and the
// copies kept for the fabrication sheet are never touched.
#include "calc/calcul_debit.h"

#include "calc/calcul_fabrication.h"
#include "model/nombres.h"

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

// Rows 1..n only: equal lengths (zero included) gather their counts in the
// first row that holds them; the rows emptied get length 0 and count 0.
// Throws Depassement16 when a merged count leaves 16 bits.
void fusionner(TableResultats& t, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k)
            for (const Paire& p : PairesFusionnees)
                if (t[i].*p.cle == t[k].*p.cle) {
                    t[i].*p.compagnon = Entier16(t[i].*p.compagnon) + Entier16(t[k].*p.compagnon);
                    t[k].*p.compagnon = 0;
                    t[k].*p.cle = 0;
                }
}

// Insertion sort with gaps ceil(n / 2), then ceil of half of (gap - 1), down
// to 1, over positions 0..n. Rows are exchanged only when strictly out of
// order, which fixes where entries of equal key end up.
void trier(TableResultats& t, int n, const Paire& p)
{
    auto echanger = [&](int a, int b) {
        std::swap(t[a].*p.cle, t[b].*p.cle);
        std::swap(t[a].*p.compagnon, t[b].*p.compagnon);
    };
    int g = n;
    while (g >= 1) {
        const int gap = (g + 1) / 2;
        for (int k = 0; k <= n - gap; ++k) {
            int m = k;
            while (m >= 0 && t[m + gap].*p.cle < t[m].*p.cle) {
                echanger(m, m + gap);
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

    // Grouped aside and stored only when every merged count fits: a failure
    // leaves the per-line values, never a half-grouped list.
    TableResultats t = etat.resultats;
    try {
        fusionner(t, n);
    } catch (const Depassement16&) {
        return Erreur{MessageErreurCalcul};
    }
    for (const Paire& p : PairesTriees) trier(t, n, p);
    etat.resultats = std::move(t);
    return {};
}

}  // namespace cadraxis
