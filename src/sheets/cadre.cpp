// The page frame, title line and information block of every sheet, and the
// helpers the five sheets draw with.
#include "sheets/cadre.h"

#include "model/version.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cadraxis {

std::string formeNumerique(std::int64_t v)
{
    // A blank where the sign would go gives a positive value the same width as a negative one with
    // the same digits.
    return (v < 0 ? "" : " ") + formaterEntier(v) + " ";
}

std::string formeNumerique(double v, char separateur)
{
    std::string t = formaterReel(v, separateur);
    return (t.front() == '-' ? "" : " ") + t + " ";
}

std::string formaterFixe(double x, int decimales, char separateur)
{
    if (!std::isfinite(x)) return formaterReel(x, separateur);
    const bool negatif = x < 0;

    // The 15 significant digits of |x| and the place of the decimal point
    // among them.
    char buf[64];
    // Fifteen significant digits, so 2.675 reads "2.67500000000000e+00", not its binary value just
    // below.
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    const std::string s(buf, fin);
    const std::size_t e = s.find('e');
    int exposant = 0;
    // from_chars rejects a leading '+', so it is skipped here.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exposant);
    std::string chiffres;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') chiffres += s[i];
    int entiers = exposant + 1;
    // For 0.004, the exponent is -3, so three zeros are put in front, giving "0004…" with one
    // integer digit.
    if (entiers <= 0) {
        chiffres.insert(0, static_cast<std::size_t>(1 - entiers), '0');
        entiers = 1;
    }
    const std::size_t garde = static_cast<std::size_t>(entiers + decimales);
    if (chiffres.size() < garde) chiffres.append(garde - chiffres.size(), '0');

    // Halves away from zero.
    const bool arrondiHaut = chiffres.size() > garde && chiffres[garde] >= '5';
    chiffres.resize(garde);
    if (arrondiHaut) {
        std::size_t i = garde;
        while (i > 0 && chiffres[i - 1] == '9') chiffres[--i] = '0';
        // Carry through nines: 9.995 gives "999", then "000" and a leading '1', so two integer
        // digits remain and the text is "10,00".
        if (i == 0) {
            chiffres.insert(0, 1, '1');
            ++entiers;
        } else {
            ++chiffres[i - 1];
        }
    }

    std::string entier = chiffres.substr(0, static_cast<std::size_t>(entiers));
    // Leading zeros are removed, but the last digit is always kept, so "000" becomes "0".
    entier.erase(0, std::min(entier.find_first_not_of('0'), entier.size() - 1));
    std::string r = entier;
    if (decimales > 0) r += separateur + chiffres.substr(static_cast<std::size_t>(entiers));
    // A negative value that rounds to all zeros loses its sign: -0.004 gives "0,00".
    const bool nul = chiffres.find_first_not_of('0') == std::string::npos;
    return negatif && !nul ? "-" + r : r;
}

std::string formaterMontant(Montant m, char separateur)
{
    const std::int64_t n = m.dixMilliemes();
    // Rounds the magnitude to cents, so halves go away from zero: 123450 ten-thousandths give
    // (123450 + 50) / 100 = 1235 cents, which is "12,35".
    const std::int64_t centimes = (std::abs(n) + 50) / 100;
    std::string dec = formaterEntier(centimes % 100);
    if (dec.size() < 2) dec.insert(0, "0");
    const std::string r = formaterEntier(centimes / 100) + separateur + dec;
    return n < 0 && centimes != 0 ? "-" + r : r;
}

void Crayon::police(double points, bool gras, bool italique)
{
    s_.cible.choisirPolice(PoliceTexte);
    taille(points);
    s_.cible.choisirGras(gras);
    s_.cible.choisirItalique(italique);
}

void Crayon::taille(double points, double reduction)
{
    s_.cible.choisirTaille(points);
    // With reduction 4, a 14-point title becomes 10 points below scale 0.9.
    if (s_.EchelleSortie < SeuilReductionPolices) s_.cible.choisirTaille(s_.cible.taillePolice() - reduction);
}

void Crayon::texte(double x, double y, const std::string& t)
{
    // Returns before moving the position, so an empty text leaves the current point unchanged.
    if (t.empty()) return;
    s_.cible.placerX(OrigineCorpsX + x);
    s_.cible.placerY(OrigineCorpsY + y);
    s_.cible.ecrire(t);
}

void Crayon::boite(double x1, double y1, double x2, double y2)
{
    s_.cible.boite(OrigineCorpsX + x1, OrigineCorpsY + y1, OrigineCorpsX + x2, OrigineCorpsY + y2);
}

void Crayon::ligne(double x1, double y1, double x2, double y2)
{
    s_.cible.ligne(OrigineCorpsX + x1, OrigineCorpsY + y1, OrigineCorpsX + x2, OrigineCorpsY + y2);
}

void Crayon::separateurs(std::initializer_list<double> xs, double y1, double y2)
{
    for (double x : xs) ligne(x, y1, x, y2);
}

int lignesDessinables(const Fiche& fiche)
{
    // A negative count gives 0; a count above MaxLignes gives MaxLignes.
    return std::clamp<int>(fiche.NbLignes, 0, MaxLignes);
}

void dessinerCadre(const Sortie& sortie, const Etat& etat, const std::string& titre, double decalageTitre,
                   NumeroPage numero)
{
    SurfaceDessin& c = sortie.cible;
    Crayon crayon(sortie);

    c.placerX(OriginePageX);
    c.placerY(OriginePageY);
    // Frame coordinates are offsets from the position read back here, not from the body origin
    // that Crayon uses.
    const double ox = c.positionX();
    const double oy = c.positionY();
    c.ecrire("");

    c.choisirPolice(PoliceTexte);
    c.choisirGras(true);

    auto boite = [&](double x1, double y1, double x2, double y2) { c.boite(ox + x1, oy + y1, ox + x2, oy + y2); };
    auto ligne = [&](double x1, double y1, double x2, double y2) { c.ligne(ox + x1, oy + y1, ox + x2, oy + y2); };
    auto texte = [&](double x, double y, const std::string& t) {
        c.placerX(ox + x);
        c.placerY(oy + y);
        c.ecrire(t);
    };
    // Goes through crayon.taille, so frame texts get the same small-screen reduction as sheet
    // bodies.
    auto police = [&](double points, bool gras, bool italique) {
        c.choisirPolice(PoliceTexte);
        crayon.taille(points);
        c.choisirGras(gras);
        c.choisirItalique(italique);
    };

    c.choisirEpaisseur(TraitEpais);
    boite(0, 0, 10600, 15300);
    c.choisirEpaisseur(TraitFin);
    boite(60, 60, 10540, 15240);
    c.choisirEpaisseur(TraitEpais);
    ligne(60, 840, 10540, 840);

    c.choisirPolice(PoliceTitre);
    // The title is reduced by 4 points on small screens, more than the default 2.
    crayon.taille(14, 4);
    c.choisirGras(true);
    c.choisirItalique(false);
    texte(decalageTitre, 290, titre);

    // Information block: three rows at the foot of the frame.
    c.choisirEpaisseur(TraitFin);
    ligne(60, 14850, 10540, 14850);
    for (double x : {4790, 7250}) ligne(x, 14850, x, 15240);
    ligne(60, 14460, 10540, 14460);
    c.choisirEpaisseur(TraitEpais);
    ligne(60, 14070, 10540, 14070);
    c.choisirEpaisseur(TraitFin);
    for (double x : {4790, 7250}) ligne(x, 14460, x, 14850);
    for (double x : {2420, 4790, 7250}) ligne(x, 14070, x, 14460);

    const ParamFab& pf = etat.paramFab;
    const Fiche& f = etat.fiche;
    police(10, false, false);
    texte(170, 14940, pf.Entreprisew);
    police(10, false, true);
    texte(4900, 14940, "TEL : " + pf.Telw);
    police(8, true, false);
    texte(7360, 14980, "CADRAXIS Version " + numeroVersion());
    police(10, false, true);
    if (const auto& l = etat.liste) {
        // A free list's plan: what the list is, not a sheet's fields.
        texte(170, 14155, "Pièces : " + formaterEntier(l->pieces));
        texte(2520, 14155, "Barres : " + formaterEntier(l->barres));
        texte(170, 14545, "LISTE : " + l->nom);
        if (!l->date.empty()) texte(7360, 14155, "PLAN DU : " + l->date);
    } else {
        texte(170, 14155, "Nombre d'ouvertures : " + formaterEntier(etat.fabrication.NbOuvertures));
        texte(2520, 14155, "Nombre de vantaux : " + formaterEntier(etat.fabrication.NbVantaux));
        texte(170, 14545, "CLIENT : " + f.Clients);
        texte(4900, 14545, "ESSENCE : " + f.Essence);
        texte(7360, 14155, "LE : " + f.DateFab);
        texte(7360, 14545, "Réf : " + etat.fichierEnCours);
    }
    // Written in the top row's cell from 4790 to 7250, which neither branch above fills.
    if (numero.k > 0) {
        police(10, false, true);
        texte(4900, 14155, "Page " + formaterEntier(numero.k) + " / " + formaterEntier(numero.n));
    }

    police(8, true, false);
    c.choisirEpaisseur(TraitFin);
}

}  // namespace cadraxis
