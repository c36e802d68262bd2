// The cutting-list grouping: merge by equal length, then the exact
// diminishing-gap insertion sort over positions 0..NbLignes, into lists of
// its own; the per-line results stay as they are.
#include "calc/calcul_debit.h"

#include "calc/calcul_fabrication.h"
#include "calcul_commun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <map>
#include <random>
#include <vector>

using namespace cadraxis;
using namespace cadraxis::essai;

namespace {

using Champ = std::int16_t ResultatLigne::*;

// A state holding n lines (their content does not matter to the grouping)
// and the given column values in rows 1..n.
Etat etatAvec(Champ cle, const std::vector<int>& cles, Champ compagnon, const std::vector<int>& compagnons)
{
    Etat etat;
    etat.fiche.NbLignes = static_cast<std::int16_t>(cles.size());
    for (std::size_t i = 0; i < cles.size(); ++i) {
        etat.fabrication.lignes[i + 1].*cle = static_cast<std::int16_t>(cles[i]);
        etat.fabrication.lignes[i + 1].*compagnon = static_cast<std::int16_t>(compagnons[i]);
    }
    return etat;
}

// The grouped list made from a field of the per-line results: its keys, or
// its companions when `champ` is a companion.
std::vector<int> colonne(const Etat& etat, Champ champ)
{
    const ResultatsDebit& d = etat.debit;
    const std::pair<const ListeDebit*, std::array<Champ, 2>> listes[] = {
        {&d.panneaux, {&ResultatLigne::DebPAN, &ResultatLigne::NbPAN}},
        {&d.cremones, {&ResultatLigne::Crem, &ResultatLigne::NbCrem}},
        {&d.prolongateurs, {&ResultatLigne::Prol, &ResultatLigne::NbProl}},
        {&d.hauteurs, {&ResultatLigne::HtOuvrant, &ResultatLigne::LongMD}},
    };
    const ListeDebit* liste = nullptr;
    bool cle = true;
    for (const auto& [l, champs] : listes)
        if (champs[0] == champ || champs[1] == champ) liste = l, cle = champs[0] == champ;
    for (int c = 0; c < NbCategoriesBarres; ++c)
        if (CategoriesBarres[c].longueur == champ || CategoriesBarres[c].nombre == champ)
            liste = &d.categories[c], cle = CategoriesBarres[c].longueur == champ;
    if (!liste) ADD_FAILURE() << "no grouped list holds this field";
    std::vector<int> v;
    for (int i = 0; i <= etat.fiche.NbLignes; ++i) v.push_back(liste ? (cle ? liste->cle[i] : liste->compagnon[i]) : 0);
    return v;
}

using V = std::vector<int>;

}  // namespace

TEST(Debit, ListesDeReference)
{
    Etat etat = etatAvec(&ResultatLigne::DebMD, {127, 217, 137, 127, 62}, &ResultatLigne::NbMD, {4, 2, 2, 2, 2});
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebMD), (V{0, 0, 62, 127, 137, 217}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbMD), (V{0, 0, 2, 6, 2, 2}));

    // Extension rods: a fixed frame's size 0 keeps its count in a row.
    etat = etatAvec(&ResultatLigne::Prol, {620, 0, 370}, &ResultatLigne::NbProl, {1, 2, 1});
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::Prol), (V{0, 0, 370, 620}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbProl), (V{0, 2, 1, 1}));
}

TEST(Debit, ClesEgalesDansLOrdreDuTriExact)
{
    // Leaf heights are sorted, not merged. Three fixed frames (height 0)
    // keep the order this sort gives them, which is not the order of a
    // stable sort: overall heights 600, 800, 700.
    Etat etat = etatAvec(&ResultatLigne::HtOuvrant, {0, 1174, 0, 936, 0}, &ResultatLigne::LongMD,
                         {600, 1250, 700, 1000, 800});
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::HtOuvrant), (V{0, 0, 0, 0, 936, 1174}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::LongMD), (V{0, 600, 800, 700, 1000, 1250}));
}

TEST(Debit, LaPositionZeroPrendPartAuTri)
{
    // One line compares with position 0 only; a negative length (absurd
    // dimensions) goes there and is no longer listed. The next grouping
    // starts from an empty position 0, not from what the last one left.
    Etat etat = etatAvec(&ResultatLigne::DebTO, {-5}, &ResultatLigne::NbTO, {3});
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebTO), (V{-5, 0}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbTO), (V{3, 0}));

    etat.fabrication.lignes[1].DebTO = 58;
    etat.fabrication.lignes[1].NbTO = 8;
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebTO), (V{0, 58}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbTO), (V{0, 8}));
}

TEST(Debit, MemeLongueurPartout)
{
    Etat etat = etatAvec(&ResultatLigne::DebBAT, {119, 119, 119, 119}, &ResultatLigne::NbBAT, {8, 4, 4, 2});
    ASSERT_TRUE(CalculDebit(etat));
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebBAT), (V{0, 0, 0, 0, 119}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbBAT), (V{0, 0, 0, 0, 18}));
}

TEST(Debit, CinquanteLignesGroupeesEtTriees)
{
    // Every list ends ascending, with one entry per distinct non-zero length
    // carrying the sum of its counts; companions move with their keys.
    const Champ paires[][2] = {
        {&ResultatLigne::DebMD, &ResultatLigne::NbMD},       {&ResultatLigne::DebTD, &ResultatLigne::NbTD},
        {&ResultatLigne::DebBAT, &ResultatLigne::NbBAT},     {&ResultatLigne::DebEMB, &ResultatLigne::NbEMB},
        {&ResultatLigne::DebPA, &ResultatLigne::NbPA},       {&ResultatLigne::DebTO, &ResultatLigne::NbTO},
        {&ResultatLigne::DebFM, &ResultatLigne::NbFM},       {&ResultatLigne::DebFH, &ResultatLigne::NbFH},
        {&ResultatLigne::DebFB, &ResultatLigne::NbFB},       {&ResultatLigne::Crem, &ResultatLigne::NbCrem},
        {&ResultatLigne::Prol, &ResultatLigne::NbProl}, {&ResultatLigne::DebPIL, &ResultatLigne::NbPIL},
        {&ResultatLigne::DebPAN, &ResultatLigne::NbPAN},
    };
    std::mt19937 alea(7);
    Etat etat;
    etat.fiche.NbLignes = MaxLignes;
    for (int i = 1; i <= MaxLignes; ++i)
        for (const auto& p : paires) {
            etat.fabrication.lignes[i].*p[0] = static_cast<std::int16_t>(alea() % 12 * 10);
            etat.fabrication.lignes[i].*p[1] = static_cast<std::int16_t>(1 + alea() % 9);
        }
    const Etat avant = etat;
    ASSERT_TRUE(CalculDebit(etat));

    for (const auto& p : paires) {
        std::map<int, int> attendu, obtenu;
        for (int i = 1; i <= MaxLignes; ++i)
            if (avant.fabrication.lignes[i].*p[0] != 0) attendu[avant.fabrication.lignes[i].*p[0]] += avant.fabrication.lignes[i].*p[1];
        const V cles = colonne(etat, p[0]);
        const V nombres = colonne(etat, p[1]);
        EXPECT_TRUE(std::is_sorted(cles.begin(), cles.end()));
        for (int i = 0; i <= MaxLignes; ++i)
            if (cles[i] != 0) {
                EXPECT_EQ(obtenu.count(cles[i]), 0u);
                obtenu[cles[i]] = nombres[i];
            }
        EXPECT_EQ(obtenu, attendu);
        // The per-line values are only read.
        for (int i = 1; i <= MaxLignes; ++i) {
            EXPECT_EQ(etat.fabrication.lignes[i].*p[0], avant.fabrication.lignes[i].*p[0]);
            EXPECT_EQ(etat.fabrication.lignes[i].*p[1], avant.fabrication.lignes[i].*p[1]);
        }
    }
}

TEST(Debit, ResultatsParLigneIntacts)
{
    RepertoireApp app;
    app.ecrire(paramFabReference(), paramPrixReference());
    Etat etat;
    etat.dossierUtilisateur = app.chemin();
    remplir(etat.fiche, {ligne("CR2V", 2, 1250, 1200), ligne("PF2V", 1, 2150, 1400, 1), ligne("CR2V", 1, 1250, 1200)});
    ASSERT_TRUE(lireEtCalculer(etat));
    const TableResultats avant = etat.fabrication.lignes;
    ASSERT_TRUE(CalculDebit(etat));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const ResultatLigne& a = avant[i];
        const ResultatLigne& r = etat.fabrication.lignes[i];
        EXPECT_EQ(r.DebBAT, a.DebBAT);
        EXPECT_EQ(r.NbBAT, a.NbBAT);
        EXPECT_EQ(r.HtOuvrant, a.HtOuvrant);
        EXPECT_EQ(r.LongMD, a.LongMD);
        EXPECT_EQ(r.NbCrem, a.NbCrem);
        EXPECT_EQ(r.Crem, a.Crem);
        EXPECT_EQ(r.ArasTO, a.ArasTO);
    }
    // The two windows merged: 6 battants of 119 cm, longest last.
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebBAT), (V{0, 0, 119, 211}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbBAT), (V{0, 0, 12, 4}));
}

TEST(Debit, CompteFusionneHorsLimitesRefuse)
{
    Etat etat = etatAvec(&ResultatLigne::DebMD, {127, 62, 127}, &ResultatLigne::NbMD, {20000, 2, 20000});
    const Statut s = CalculDebit(etat);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.erreur().message, std::string(MessageErreurCalcul) +
                                      "\nUn nombre de pièces de même longueur sort des limites (-32768 à 32767).");
    // Nothing half grouped: the lists stay as the last grouping left them
    // (none here), and so do the per-line values.
    EXPECT_EQ(colonne(etat, &ResultatLigne::DebMD), (V{0, 0, 0, 0}));
    EXPECT_EQ(colonne(etat, &ResultatLigne::NbMD), (V{0, 0, 0, 0}));
    EXPECT_EQ(etat.fabrication.lignes[3].NbMD, 20000);
}
