// The cost calculation: wood volumes per category over the whole sheet, and
// per line the cost of one opening (wood, glass, hardware, seals, labour,
// sale price, and the two extras: furring and 44/2/6/4 glazing).
//
// Amounts are currency (Montant): every conversion from a double is to the
// nearest ten-thousandth, ties to even, and sums of amounts are exact. In each
// formula the bracketed quotients are computed first and the products are
// then taken from left to right, as the workshop's figures were established.
//
// Limits. The figures of a line divide by its quantity, so a line whose
// quantity is below 1 cannot be priced: the calculation refuses the sheet
// with a message naming the line, and changes nothing. The integer products
// and sums (count x length, the outline of an opening, the seal and furring
// lengths) are taken in 64 bits rather than 16: within the 16-bit range the
// results are the same, and beyond it (a three-leaf French door 2250 x 2600)
// they are right instead of failing. An amount too large for the currency
// type (absurd prices) also refuses the sheet. A refusal returns its error
// and no results.
#include "calc/calcul_prix.h"

#include "model/categories_barres.h"
#include "model/nombres.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cadraxis {

namespace {

using I = std::int64_t;

// Price and loss (%) of the sheet's wood species; false for a text that
// names none of the six species (the empty text prices as NIANGON).
struct PrixEssence {
    double px, pe;
};
bool prixEssence(const std::string& essence, const ParamPrix& p, PrixEssence& r)
{
    // The price parameters of each species, in the order of Essences.
    using Champ = double ParamPrix::*;
    static constexpr std::array<std::pair<Champ, Champ>, Essences.size()> Parametres{{
        {&ParamPrix::PXniangonw, &ParamPrix::PEniangonw},
        {&ParamPrix::PXsipow, &ParamPrix::PEsipow},
        {&ParamPrix::PXpincarolw, &ParamPrix::PEpincarolw},
        {&ParamPrix::PXchenew, &ParamPrix::PEchenew},
        {&ParamPrix::PXmerantiw, &ParamPrix::PEmerantiw},
        {&ParamPrix::PXautrew, &ParamPrix::PEautrew},
    }};
    const std::string_view nom = essence.empty() ? Essences[0] : std::string_view(essence);
    for (std::size_t i = 0; i < Essences.size(); ++i)
        if (Essences[i] == nom) {
            r = {p.*Parametres[i].first, p.*Parametres[i].second};
            return true;
        }
    return false;
}

// Volume of `nb` pieces of `deb` cm, `largeur` mm wide (plus the cutting
// oversize), `epaisseur` mm thick, in m³.
double volume(std::int16_t nb, std::int16_t deb, std::int16_t largeur, std::int16_t surcote, std::int16_t epaisseur)
{
    return (I{nb} * deb / 100.0) * ((I{largeur} + surcote) / 1000.0) * (epaisseur / 1000.0);
}

Montant prixCremone(std::int16_t crem, const ParamPrix& p)
{
    switch (crem) {
    case 200: return cur(p.PXcr20w);
    case 250: return cur(p.PXcr25w);
    case 400: return cur(p.PXcr40w);
    case 500: return cur(p.PXcr50w);
    case 600: return cur(p.PXcr60w);
    case 980: return cur(p.PXcr98w);
    default: return {};  // code 1 (small leaf) and 0: no cremone
    }
}

Montant prixProlongateur(std::int16_t prol, const ParamPrix& p)
{
    switch (prol) {
    case 370: return cur(p.PXpr37w);
    case 620: return cur(p.PXpr62w);
    case 870: return cur(p.PXpr87w);
    case 1120: return cur(p.PXpr112w);
    case 1370: return cur(p.PXpr137w);
    default: return {};
    }
}

// Hinges (fiches) per leaf by the leaf height, mm.
// Outline factors of one opening: A x Haut + B x Larg is roughly the length
// of its pieces; n is its number of lower panels.
struct Contour {
    int a, b, panneaux;
};
Contour contour(const ProprietesType& t)
{
    if (!t.famille) return {0, 0, 0};
    return {t.famille->contourHaut, t.famille->contourLarg, t.famille->panneaux};
}

// Labour hours of one opening.
int heures(const ProprietesType& t) { return t.famille ? t.famille->heuresFabrication : 0; }

// Seal length of one opening, mm.
I longueurJoints(const LigneFiche& l, const ProprietesType& t)
{
    if (t.troisVantaux) return 5 * I{l.Haut} + 2 * I{l.Larg};
    if (t.finit2V) return 3 * I{l.Haut} + 2 * I{l.Larg};
    if (t.unVantail) return 2 * I{l.Haut} + 2 * I{l.Larg};
    return 0;
}

// Adds the line's pieces to the category volumes.
void ajouterVolumes(const LigneFiche& l, const ResultatLigne& r, const ParamFab& f, TotauxPrix& t)
{
    // Rough sections: the line's own width where it has one, else the
    // parameters'.
    for (int k = 0; k < NbCategoriesBarres; ++k) {
        const CategorieBarres& c = CategoriesBarres[k];
        const std::int16_t nb = r.*c.nombre;
        if (nb == 0) continue;
        const std::int16_t largeur = c.largeurLigne ? l.*c.largeurLigne : sectionCategorie(f, k).largeur;
        t.*c.cube += volume(nb, r.*c.longueur, largeur, f.SLw, c.fourrure ? f.EPBfw : f.EPBw);
    }
    // Lower panels: DebPAN is in mm, with 50 mm added for the tenons.
    if (r.NbPAN != 0)
        t.CubePAN += (I{r.NbPAN} * (I{r.DebPAN} + 50) / 1000.0) * ((I{f.lppfw} + f.SLw) / 1000.0) *
                     (f.EPBpanw / 1000.0);
}

void calculeCouts(const LigneFiche& l, const ResultatLigne& fab, const ParamFab& f, const ParamPrix& p,
                  double prixBois, double perteBois, CoutLigne& r)
{
    const ProprietesType t = proprietesType(l.TypeOuv);
    const bool pf = t.porteFenetre;
    const bool fixe = t.fixe;
    const double miseAJour = 1 + p.MjTarifw / 100;

    const Contour c = contour(t);
    const double panneaux = (I{c.panneaux} * (I{fab.DebPAN} + 50) / 1000.0) * (f.EPBpanw / 1000.0) *
                            ((I{f.lppfw} + f.SLw) / 1000.0);
    r.VolBois = ((c.a * I{l.Haut} + c.b * I{l.Larg}) / 1000.0) * 0.08 * (f.EPBw / 1000.0) + panneaux;

    r.PxBois = cur(r.VolBois * (prixBois + perteBois) * ((100 + p.PEboisw) / 100) * miseAJour);

    const double surfaceParOuverture = fab.SurfVitrage / l.Qu;
    r.PxVitre = cur(surfaceParOuverture * p.PXvit484w * ((100 + p.PEvitrw) / 100) * miseAJour);

    r.PxCrem = prixCremone(fab.Crem, p);
    r.PxProl = prixProlongateur(fab.Prol, p);
    if (t.oscilloBattant) {
        // Tilt-and-turn hardware: a fixed price, not a parameter.
        r.PxCrem = cur(310);
        r.PxProl = Montant{};
    }

    if (!fixe) {
        r.FichesVantail = static_cast<std::int16_t>(fichesParVantail(fab.HtOuvrant));
        r.PxFiches = cur(r.FichesVantail * (static_cast<double>(fab.NbVitrages) / l.Qu) * p.PXfic30w);
    }

    if (pf) r.PxSeuil = cur((l.Larg / 1000.0) * p.PXseuilw * 1.3);

    // Every opening also carries two 319 keepers and one 322 keeper.
    const Montant s = r.PxCrem + r.PxProl + r.PxFiches + r.PxSeuil + cur(2 * p.PXg319w) + cur(p.PXg322w);
    r.PxQuinc = cur(s.reel() * ((100 + p.PEquincw) / 100) * miseAJour);

    // The seals take the hardware margin.
    r.PxJoints = cur((longueurJoints(l, t) / 1000.0) * p.PXjointsw * ((100 + p.PEquincw) / 100) * miseAJour);

    if (fixe) {
        r.PxJoints = Montant{};
        r.PxQuinc = Montant{};
    }

    // Labour at the workshop's fixed rate of 9 per hour.
    r.PxFabr = cur(9 * heures(t) * miseAJour);

    r.PxTotMP = r.PxBois + r.PxVitre + r.PxQuinc + r.PxJoints;
    r.PxVente = r.PxTotMP + r.PxFabr;

    const I fourrure = pf ? 2 * I{l.Haut} + l.Larg : 2 * I{l.Haut} + 2 * I{l.Larg};
    r.PxPVFour = cur((fourrure / 1000.0) * p.PXfourmlw);

    // The glass margin applies to the 44/2/6/4 extra, the general update
    // does not.
    r.PxPVStad = cur(surfaceParOuverture * (p.PXvit44w - p.PXvit484w) * ((100 + p.PEvitrw) / 100));
}

}  // namespace

Resultat<ResultatsPrix> CalculPrix(const Fiche& fiche, const ResultatsFabrication& fabrication,
                                   const ParamFab& paramFab, const ParamPrix& paramPrix,
                                   const TotauxPrix& precedents)
{
    const int n = fiche.NbLignes;
    if (n < 0 || n > MaxLignes)
        return Erreur{TypeErreur::FicheInvalide, "Fiche non valide : les prix ne peuvent pas être calculés."};

    for (int i = 1; i <= n; ++i)
        if (fiche.Lignes[i].Qu < 1)
            return Erreur{TypeErreur::FicheInvalide, "Quantité nulle ou négative à la ligne " + std::to_string(i) +
                                                     " : les prix ne peuvent pas être calculés."};

    ResultatsPrix resultats;
    TotauxPrix& totaux = resultats.totaux;
    totaux.PrixBois = precedents.PrixBois;
    totaux.PerteBois = precedents.PerteBois;

    PrixEssence bois;
    if (prixEssence(fiche.Essence, paramPrix, bois)) {
        totaux.PrixBois = bois.px;
        totaux.PerteBois = bois.px * bois.pe / 100;
    }
    // Any other species text keeps the previous price and loss.

    int i = 1;
    try {
        for (; i <= n; ++i) {
            const ResultatLigne& r = fabrication.lignes[i];
            ajouterVolumes(fiche.Lignes[i], r, paramFab, totaux);
            calculeCouts(fiche.Lignes[i], r, paramFab, paramPrix, totaux.PrixBois, totaux.PerteBois,
                         resultats.lignes[i]);
        }
    } catch (const std::range_error&) {
        return Erreur{TypeErreur::Depassement16, "Prix hors limites à la ligne " + std::to_string(i) +
                                                 " : vérifiez les paramètres de prix."};
    }

    // The sums by thickness: the furrings' and the others', taken in the
    // historical order.
    static constexpr auto ordre = indexHistoriques(OrdreHistoriqueVolumes);
    double total = 0, dormOuv = 0, fourrures = 0;
    for (int k : ordre) {
        const CategorieBarres& c = CategoriesBarres[k];
        total += totaux.*c.cube;
        (c.fourrure ? fourrures : dormOuv) += totaux.*c.cube;
    }
    totaux.CubeTotal = arrondi3(total + totaux.CubePAN);
    totaux.CubeDormOuv = arrondi3(dormOuv);
    totaux.CubePanneaux = arrondi3(totaux.CubePAN);
    totaux.CubeFourrures = arrondi3(fourrures);

    return resultats;
}

Statut CalculPrix(Etat& etat)
{
    if (etat.fiche.NbLignes == 0) return {};
    Resultat<ResultatsPrix> r =
        CalculPrix(etat.fiche, etat.fabrication, etat.paramFab, etat.paramPrix, etat.prix.totaux);
    if (!r) return r.erreur();
    etat.prix = std::move(*r);
    return {};
}

}  // namespace cadraxis
