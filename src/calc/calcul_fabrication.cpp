// The fabrication calculation. Three passes over the lines of the sheet:
// the deductions of every line (first pass), then per line the dimensions
// and the bill of materials (second pass), then the sheet totals (third
// pass).
//
// Integer arithmetic is the workshop's 16-bit arithmetic (Entier16): a
// result out of range stops the run. Divisions are taken in doubles, round()
// is to nearest with ties to even, floor() only where the rules ask for it.
// The results are built aside: a failure returns its error and no results.
#include "calc/calcul_fabrication.h"

#include "model/categories_barres.h"
#include "model/nombres.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace cadraxis {

namespace {

Entier16 operator""_e(unsigned long long v) { return Entier16(static_cast<std::int64_t>(v)); }

// One line's inputs and the parameters it uses, as checked 16-bit values.
struct Valeurs {
    Entier16 Qu, Haut, Larg, Four, LgBAT, LgMD, LgTDH, LgTDB, LgTO, LgEMB;
    Entier16 sw5, sw6, sw8, rw1, rw2, rw3, rw4, rw5, rw6, rw7, rw8;
    Entier16 mw1, mw2, mw3, mw4, mw5, lppfw, NbTOpfw, FeuilOuvOBw;
};

Valeurs valeurs(const LigneFiche& l, const ParamFab& p)
{
    return Valeurs{l.Qu,    l.Haut,  l.Larg,  l.Four,  l.LgBAT, l.LgMD,  l.LgTDH,   l.LgTDB,   l.LgTO,
                   l.LgEMB, p.sw5,   p.sw6,   p.sw8,   p.rw1,   p.rw2,   p.rw3,     p.rw4,     p.rw5,
                   p.rw6,   p.rw7,   p.rw8,   p.mw1,   p.mw2,   p.mw3,   p.mw4,     p.mw5,     p.lppfw,
                   p.NbTOpfw, p.FeuilOuvOBw};
}

// What each line's width, height and hardware lose to the frame, the plays
// and the rebates (mm).
struct Deductions {
    Entier16 DedHaut, DedBas, DedCote, DedMDPF, DedMD, DedVitrFixe, DedCremPF, DedCrem;
    Entier16 DedPilette, DedPilF, Ded3V, Ded3F, Ded2V, Ded1V;
};

// All fourteen, in this order, for every line: an overflow in any of them is
// an error even when the line's code does not use it.
Deductions deductions(const Valeurs& v)
{
    Deductions d;
    d.DedHaut = v.LgTDH + v.rw5 - v.rw1 - v.rw2;
    d.DedBas = v.LgTDB + v.rw6 - v.rw1 - v.rw2;
    d.DedCote = v.LgMD + v.rw3 - v.rw1 - v.rw2;
    d.DedMDPF = v.sw6 + v.rw2 + v.LgTDH - v.rw6 - v.rw1;
    d.DedMD = v.LgTDB + v.LgTDH - 2_e * v.rw1;
    d.DedVitrFixe = 2_e * (v.LgMD - v.rw1);
    d.DedCremPF = d.DedHaut + v.sw6 + 2_e * v.rw2;
    d.DedCrem = d.DedHaut + d.DedBas + 2_e * v.rw2;
    // Pilette: the intermediate jamb of three-leaf units.
    d.DedPilette = v.sw8 + v.rw8 + v.rw3 - 2_e * v.rw1 - 2_e * v.rw2;
    d.DedPilF = d.DedPilette - v.rw8;
    d.Ded3V = 2_e * d.DedCote + d.DedPilette + v.rw4 + v.LgEMB + 6_e * v.LgBAT - v.sw5;
    d.Ded3F = 2_e * d.DedCote + d.DedPilF + v.rw4 + v.LgEMB + 6_e * v.LgBAT - v.rw3 - v.sw5;
    d.Ded2V = 2_e * d.DedCote + v.rw4 + v.LgEMB + 4_e * v.LgBAT - v.sw5;
    d.Ded1V = 2_e * d.DedCote + v.rw8 + 2_e * v.LgBAT - v.rw3;
    return d;
}

// Cremone size and extension-rod size chosen by the cremone height (mm).
struct Quincaillerie {
    std::int16_t crem, prol;
};
Quincaillerie parHauteurCremone(std::int16_t htCrem)
{
    struct Bande {
        int jusqua;
        Quincaillerie q;
    };
    static constexpr Bande bandes[] = {
        {450, {1, 0}},       {600, {200, 370}},   {850, {250, 370}},   {1100, {400, 370}},
        {1350, {500, 620}},  {1600, {600, 620}},  {1850, {600, 870}},  {2100, {980, 620}},
        {2350, {980, 870}},  {2600, {980, 1120}}, {3000, {980, 1370}},
    };
    for (const Bande& b : bandes)
        if (htCrem <= b.jusqua) return b.q;
    return {0, 0};
}

// Dimensions and bill of materials of one line, written field by field into
// its row (fresh), in the order the rules depend on each other.
void calculeLigne(const LigneFiche& ligne, const Valeurs& v, const Deductions& d, const ParamPrix& prix,
                  ResultatLigne& r)
{
    const ProprietesType t = proprietesType(ligne.TypeOuv);
    const bool pf = t.porteFenetre;
    const bool unVantail = t.unVantail;
    const bool troisVantaux = t.troisVantaux;
    const bool fixe = t.fixe;
    const bool ob = t.oscilloBattant;

    // Shoulder length of the leaf rails (arasement).
    if (t.finit2V)
        r.ArasTO = (v.Larg - d.Ded2V) / 2.0;
    else if (t.finit3V)
        r.ArasTO = std::floor((v.Larg - d.Ded3V) / 3.0);
    else if (t.finit3F)
        r.ArasTO = std::floor((v.Larg - d.Ded3F) / 3.0);
    else if (t.finit1V)
        r.ArasTO = Entier16(v.Larg - d.Ded1V);
    else if (ob)
        // The tilt-and-turn leaf is wider by its own rebate instead of the
        // ordinary sash rebate, on each side.
        r.ArasTO = Entier16(v.Larg + 2_e * v.FeuilOuvOBw - d.Ded1V - 2_e * v.rw2);
    // FIXE, and any code outside the ten: 0.

    // Leaf height, glass height, frame-jamb shoulder.
    if (pf) {
        r.HtOuvrant = v.Haut - d.DedHaut - v.sw6;
        r.HtVitrage = v.Haut + 4_e * v.rw7 - d.DedHaut - v.sw6 - 3_e * v.LgTO - v.lppfw;
        r.ArasMD = v.Haut - d.DedMDPF;
    } else {
        r.HtOuvrant = v.Haut - d.DedHaut - d.DedBas;
        r.HtVitrage = v.Haut + 2_e * v.rw7 - d.DedHaut - d.DedBas - 2_e * v.LgTO;
        r.ArasMD = v.Haut - d.DedMD;
    }
    if (ob) {
        r.HtOuvrant = Entier16(r.HtOuvrant) + 2_e * v.FeuilOuvOBw - 2_e * v.rw2;
        r.HtVitrage =
            v.Haut + 2_e * v.rw7 + 2_e * v.FeuilOuvOBw - d.DedHaut - d.DedBas - 2_e * v.LgTO - 2_e * v.rw2;
    }
    if (fixe) {
        r.HtOuvrant = 0;
        r.HtVitrage = v.Haut - d.DedMD;
    }

    r.LongMD = v.Haut;
    r.LongBAT = r.HtOuvrant;

    r.LgVitrage = fixe ? static_cast<double>(v.Larg - d.DedVitrFixe) : r.ArasTO + (2_e * v.rw7).valeur() - 1;

    if (t.aUnEmbreve()) r.LongEMB = Entier16(r.LongBAT) - 2_e * v.rw2;

    // Pieces: counts, and cutting lengths in cm (each half divided on its
    // own, the sum rounded once).
    r.NbMD = 2_e * v.Qu;
    r.DebMD = arrondi16(v.Haut / 10.0 + v.mw1 / 10.0);

    r.NbTD = pf ? v.Qu : 2_e * v.Qu;  // a French door has no bottom frame rail
    r.DebTD = arrondi16(v.Larg / 10.0 + v.mw2 / 10.0);

    if (troisVantaux)
        r.NbBAT = 6_e * v.Qu;
    else if (t.finit2V)
        r.NbBAT = 4_e * v.Qu;
    else if (unVantail)
        r.NbBAT = 2_e * v.Qu;
    r.DebBAT = arrondi16(r.LongBAT / 10.0 + v.mw3 / 10.0);

    if (troisVantaux) {
        r.NbPIL = v.Qu;
        r.DebPIL = r.DebMD;
    }

    if (t.aUnEmbreve()) {
        r.NbEMB = v.Qu;
        r.DebEMB = arrondi16(r.LongEMB / 10.0 + v.mw5 / 10.0);
    }

    if (!pf) {  // sill piece (pièce d'appui)
        r.NbPA = v.Qu;
        r.DebPA = arrondi16(v.Larg / 10.0 + v.mw2 / 10.0);
    }

    // Leaf rails: the fixed ones of the family and, on French doors, the
    // panel rails of each leaf.
    if (t.famille) {
        const ProprietesFamille& f = *t.famille;
        if (f.traversesPanneau > 0)
            r.NbTO = v.Qu * (Entier16(static_cast<std::int16_t>(f.traversesPanneau)) * v.NbTOpfw + Entier16(static_cast<std::int16_t>(f.traversesFixes)));
        else if (f.traversesFixes > 0)
            r.NbTO = Entier16(static_cast<std::int16_t>(f.traversesFixes)) * v.Qu;
    }
    if (!fixe) r.DebTO = arrondi16(r.ArasTO / 10.0 + (2_e * v.LgBAT + v.mw4) / 10.0);

    // Lower panels of French doors, in mm.
    if (t.famille && t.famille->panneaux > 0) r.NbPAN = Entier16(static_cast<std::int16_t>(t.famille->panneaux)) * v.Qu;
    if (pf) r.DebPAN = verifie16(static_cast<std::int64_t>(std::floor(r.ArasTO + (2_e * v.rw7).valeur())));

    // Furring sets count for the whole line, not per opening.
    if (v.Four != 0) {
        r.NbFM = 2_e * v.Four;
        r.DebFM = arrondi16(v.Haut / 10.0 + (pf ? 10 : 4));
        r.NbFH = v.Four;
        r.DebFH = arrondi16(v.Larg / 10.0 + 8);
        if (!pf) {
            r.NbFB = v.Four;
            r.DebFB = arrondi16(v.Larg / 10.0 + 12);
        }
    }

    // Glazing: one pane per leaf, billed at least at the minimum area.
    if (troisVantaux)
        r.NbVitrages = 3_e * v.Qu;
    else if (t.finit2V)
        r.NbVitrages = 2_e * v.Qu;
    else if (unVantail || fixe)
        r.NbVitrages = v.Qu;
    const double minimum = prix.PEvit484w;
    if (minimum > r.HtVitrage * r.LgVitrage / 1000000.0)
        r.SurfVitrage = r.NbVitrages * minimum;
    else
        r.SurfVitrage = r.NbVitrages * r.HtVitrage * r.LgVitrage / 1000000.0;

    // Cremone (espagnolette bolt) and extension rods.
    if (t.finit3V) {
        r.NbCrem = 2_e * v.Qu;
        r.NbProl = 2_e * v.Qu;
    } else {
        r.NbCrem = v.Qu;
        r.NbProl = v.Qu;
    }
    r.HtCrem = pf ? v.Haut - d.DedCremPF : v.Haut - d.DedCrem;
    if (fixe) {
        r.HtCrem = 0;
        r.Crem = 0;
        r.Prol = 0;
        r.NbCrem = 0;
    } else {
        const Quincaillerie q = parHauteurCremone(r.HtCrem);
        r.Crem = q.crem;
        r.Prol = q.prol;
    }

    // Horizontal glazing beads (parcloses): two per pane, and two more per
    // pane for each extra rail of a French door.
    r.NbTravParc = pf ? Entier16(r.NbVitrages) * (2_e * v.NbTOpfw + 2_e) : 2_e * Entier16(r.NbVitrages);
}

// The line as a message names it: "Ligne 3 (CR3V 1D, 700 × 400)".
std::string nomLigne(int i, const LigneFiche& l)
{
    return "Ligne " + std::to_string(i) + " (" + (l.Desig.empty() ? l.TypeOuv : l.Desig) + ", " +
           std::to_string(l.Haut) + " × " + std::to_string(l.Larg) + ")";
}

// A value of the line below 1, which a file may hold though the entry
// window refuses it: first the quantity or the size, then, once the line's
// pieces are counted, the section of one of them.
const auto auMoins1 = [](const std::string& quoi, std::int16_t v, const char* unite) {
    return quoi + " est de " + std::to_string(v) + unite + " ; elle doit être d'au moins 1" + unite + ".";
};

std::optional<std::string> tailleRefusee(const LigneFiche& l)
{
    if (l.Qu < 1) return auMoins1("la quantité", l.Qu, "");
    if (l.Haut < 1) return auMoins1("la hauteur", l.Haut, " mm");
    if (l.Larg < 1) return auMoins1("la largeur", l.Larg, " mm");
    return std::nullopt;
}

std::optional<std::string> sectionRefusee(const LigneFiche& l, const ResultatLigne& r)
{
    for (const CategorieBarres& c : CategoriesBarres)
        if (c.largeurLigne && r.*c.nombre > 0 && l.*c.largeurLigne < 1)
            return auMoins1("la section des " + std::string(c.nom), l.*c.largeurLigne, " mm");
    // The bottom frame rail, which French doors do not have.
    if (r.NbPA > 0 && l.LgTDB < 1) return auMoins1("la section de la traverse dormante basse", l.LgTDB, " mm");
    return std::nullopt;
}

// A length of zero or less given to a piece the line has: its dimensions
// are too small for its type. A fixed frame has no leaf, so its leaf
// lengths, 0 by design, are not looked at. Every line of every run passes
// here: the lengths are plain values, and a message is written only for the
// one that fails.
std::optional<std::string> longueurImpossible(const ResultatLigne& r)
{
    const auto tropPetite = [](std::string quoi, double valeur, const char* unite) {
        return quoi + " serait de " + formaterReel(valeur, ',') + " " + unite +
               " : les dimensions sont trop petites pour ce type d'ouverture.";
    };
    struct Longueur {
        const char* quoi;
        bool presente;
        double valeur;  // mm
    };
    const Longueur longueurs[] = {
        {"l'arasement des traverses ouvrantes", r.NbBAT > 0 || r.NbTO > 0, r.ArasTO},
        {"la longueur des battants", r.NbBAT > 0, static_cast<double>(r.LongBAT)},
        {"l'arasement des montants dormants", r.NbMD > 0, static_cast<double>(r.ArasMD)},
        {"la longueur des embrevés", r.NbEMB > 0, static_cast<double>(r.LongEMB)},
        {"la hauteur du vitrage", r.NbVitrages > 0, r.HtVitrage},
        {"la largeur du vitrage", r.NbVitrages > 0, r.LgVitrage},
        {"la largeur des panneaux", r.NbPAN > 0, static_cast<double>(r.DebPAN)},
    };
    for (const Longueur& g : longueurs)
        if (g.presente && g.valeur <= 0) return tropPetite(g.quoi, g.valeur, "mm");
    // The cutting lengths of the bars, in cm.
    for (const CategorieBarres& c : CategoriesBarres)
        if (r.*c.nombre > 0 && r.*c.longueur <= 0)
            return tropPetite("le débit des " + std::string(c.nom), r.*c.longueur, "cm");
    return std::nullopt;
}

}  // namespace

Resultat<ResultatsFabrication> CalculFabrication(const Fiche& fiche, const ParamFab& paramFab,
                                                 const ParamPrix& paramPrix)
{
    const int n = fiche.NbLignes;
    if (n < 0 || n > MaxLignes)
        return erreurCalcul(TypeErreur::FicheInvalide, MessageFicheNonCalculable,
                            "Nombre de lignes non valide : " + std::to_string(n) + " (au plus " +
                                std::to_string(MaxLignes) + ").");

    ResultatsFabrication resultats;
    // The line being worked on, for the message of an overflow.
    int i = 1;
    try {
        std::array<Deductions, MaxLignes + 1> ded{};
        for (i = 1; i <= n; ++i) ded[i] = deductions(valeurs(fiche.Lignes[i], paramFab));

        for (i = 1; i <= n; ++i) {
            const LigneFiche& ligne = fiche.Lignes[i];
            ResultatLigne& r = resultats.lignes[i];
            // No sheet is drawn with a quantity of 0 or a piece of negative
            // length.
            std::optional<std::string> cause = tailleRefusee(ligne);
            if (!cause) {
                calculeLigne(ligne, valeurs(ligne, paramFab), ded[i], paramPrix, r);
                cause = sectionRefusee(ligne, r);
            }
            if (!cause) cause = longueurImpossible(r);
            if (cause)
                return erreurCalcul(TypeErreur::DimensionsImpossibles, MessageFicheNonCalculable,
                                    nomLigne(i, ligne) + " : " + *cause);
        }
        i = 0;

        Entier16 ouvertures = 0_e, vantaux = 0_e;
        for (int k = 1; k <= n; ++k) {
            const ResultatLigne& r = resultats.lignes[k];
            if (!proprietesType(fiche.Lignes[k].TypeOuv).fixe) vantaux += Entier16(r.NbVitrages);
            ouvertures += Entier16(fiche.Lignes[k].Qu);
        }
        resultats.NbOuvertures = ouvertures;
        resultats.NbVantaux = vantaux;
    } catch (const Depassement16&) {
        const std::string ou = i >= 1 && i <= n ? nomLigne(i, fiche.Lignes[i]) + " : une valeur calculée"
                                                : "Le total des ouvertures ou des vantaux";
        return erreurCalcul(TypeErreur::Depassement16, MessageErreurCalcul,
                            ou + " sort des limites (-32768 à 32767).");
    }
    return resultats;
}

Statut CalculFabrication(Etat& etat)
{
    if (etat.fiche.NbLignes == 0) return {};
    Resultat<ResultatsFabrication> r = CalculFabrication(etat.fiche, etat.paramFab, etat.paramPrix);
    if (!r) return r.erreur();
    etat.fabrication = std::move(*r);
    return {};
}

}  // namespace cadraxis
