/*
 * Round-trip checks for the four file readers. Each reads the raw bytes and, when the read
 * succeeds, saves the result, reads the saved bytes back and compares the two. A refused input is
 * not a fault, with two exceptions: the sheet's line count must stay in bounds, and a refused bars
 * file must leave the bars untouched. Texts holding a double quote skip the final comparison.
 */
#include "cibles.h"

#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <cmath>

namespace cadraxis::fuzz {

namespace {

// A double quote inside a text cannot survive a save: the text is written
// between quotes unchanged and reads back cut at the inner quote.
bool sansGuillemet(const std::string& s) { return s.find('"') == std::string::npos; }

bool memesLignes(const Fiche& a, const Fiche& b)
{
    if (a.NbLignes != b.NbLignes || a.Clients != b.Clients || a.Essence != b.Essence || a.DateFab != b.DateFab)
        return false;
    for (int i = 1; i <= a.NbLignes; ++i)
        if (!(a.Lignes[i] == b.Lignes[i])) return false;
    return true;
}

bool textesSansGuillemet(const Fiche& f)
{
    if (!sansGuillemet(f.Clients) || !sansGuillemet(f.Essence) || !sansGuillemet(f.DateFab)) return false;
    for (int i = 1; i <= f.NbLignes; ++i) {
        const auto& l = f.Lignes[i];
        if (!sansGuillemet(l.Desig) || !sansGuillemet(l.TypeOuv) || !sansGuillemet(l.Rem)) return false;
    }
    return true;
}

}  // namespace

std::string verifierLectureFiche(std::string_view octets)
{
    Fiche fiche;
    // The success flag is kept apart because the bound check below applies to failed reads as
    // well.
    const bool lue = static_cast<bool>(LitFicheOctets(std::string(octets), fiche));
    // Even a failed read never leaves a line count that has no slots.
    if (fiche.NbLignes < 0 || fiche.NbLignes > MaxLignes) return "nombre de lignes hors limites après lecture";
    if (!lue) return {};
    auto ecrit = octetsFiche(fiche);
    if (!ecrit) return "une fiche lue ne peut pas être enregistrée : " + ecrit.erreur().message;
    Fiche relue;
    auto r = LitFicheOctets(*ecrit, relue);
    if (!r) return "une fiche enregistrée ne se relit pas : " + r.erreur().message;
    // The comparison runs only when no text holds a quote. A quoted text reads back cut short, so
    // it would always differ.
    if (textesSansGuillemet(fiche) && !memesLignes(fiche, relue)) return "la fiche relue diffère de la fiche écrite";
    return {};
}

std::string verifierLectureParamFab(std::string_view octets)
{
    ParamFab p;
    if (!LitParamFabOctets(std::string(octets), p)) return {};
    auto ecrit = octetsParamFab(p);
    if (!ecrit) return "des paramètres lus ne peuvent pas être enregistrés : " + ecrit.erreur().message;
    ParamFab relu;
    auto r = LitParamFabOctets(*ecrit, relu);
    if (!r) return "des paramètres enregistrés ne se relisent pas : " + r.erreur().message;
    bool guillemet = !sansGuillemet(p.Entreprisew) || !sansGuillemet(p.Telw) || !sansGuillemet(p.Faxw) ||
                     !sansGuillemet(p.essencew);
    if (!guillemet && !(relu == p)) return "les paramètres relus diffèrent des paramètres écrits";
    return {};
}

std::string verifierLectureParamPrix(std::string_view octets)
{
    ParamPrix p;
    if (!LitParamPrixOctets(std::string(octets), p)) return {};
    // Every field listed in ChampsParamPrix must be finite before saving.
    for (const auto& c : ChampsParamPrix)
        if (!std::isfinite(p.*c.champ)) return std::string("valeur non finie lue pour ") + std::string(c.nom);
    auto ecrit = octetsParamPrix(p);
    if (!ecrit) return "des tarifs lus ne peuvent pas être enregistrés : " + ecrit.erreur().message;
    ParamPrix relu;
    auto r = LitParamPrixOctets(*ecrit, relu);
    if (!r) return "des tarifs enregistrés ne se relisent pas : " + r.erreur().message + "\n" + *ecrit;
    for (const auto& c : ChampsParamPrix) {
        double a = p.*c.champ, b = relu.*c.champ;
        // Files keep 15 significant digits.
        if (std::fabs(a - b) > 1e-14 * std::fabs(a) + 1e-300)
            return std::string("tarif relu trop différent pour ") + std::string(c.nom);
    }
    // Saving the reread values again must give exactly the first saved bytes. This checks that the
    // written form is stable.
    auto encore = octetsParamPrix(relu);
    if (!encore || *encore != *ecrit) return "deux enregistrements sans changement donnent des fichiers différents";
    return {};
}

std::string verifierLectureParamBarres(std::string_view octets)
{
    ParamBarres p;
    // The bars start from a known state, copied into avant, so any field a refused read wrote
    // shows up in the comparison.
    p.TraitScie = 7;
    const ParamBarres avant = p;
    if (!LitParamBarresOctets(std::string(octets), p))
        return p == avant ? std::string() : "un fichier des barres refusé a changé les barres";
    // A successful read must also pass the same checks that VerifieParamBarres applies.
    if (!VerifieParamBarres(p)) return "des barres lues ne passent pas les contrôles";
    auto ecrit = octetsParamBarres(p);
    if (!ecrit) return "des barres lues ne peuvent pas être enregistrées : " + ecrit.erreur().message;
    ParamBarres relu;
    auto r = LitParamBarresOctets(*ecrit, relu);
    if (!r) return "des barres enregistrées ne se relisent pas : " + r.erreur().message;
    if (!(relu == p)) return "les barres relues diffèrent des barres écrites";
    return {};
}

}  // namespace cadraxis::fuzz
