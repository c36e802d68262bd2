/*
 * Reads, writes and checks the price parameters through one table of the 48 double members of
 * ParamPrix, each with a flag closing its record. The flags give the file's seven records. The
 * reader repeats the table until the bytes run out, and the writer emits every field as a real
 * number. EcritParamPrix writes through ecrireFichierRelu, which accepts the bytes only if every
 * price reads back to the same double. `Monnaie` is not in the table, so it is never read, written
 * or compared.
 */
#include "params/param_prix.h"

#include "model/enregistrements.h"
#include "model/nombres.h"

#include <charconv>

namespace cadraxis {

// The stored name is the member's own name, so an error names the member exactly.
#define CHAMP(n, fin) ChampParamPrix{#n, &ParamPrix::n, fin}
// Seven true flags close the seven records; the order here is the file's order.
const std::array<ChampParamPrix, 48> ChampsParamPrix = {{
    CHAMP(PXniangonw, false), CHAMP(PEniangonw, false), CHAMP(PXsipow, false), CHAMP(PEsipow, false),
    CHAMP(PXmerantiw, false), CHAMP(PEmerantiw, false), CHAMP(PXpincarolw, false), CHAMP(PEpincarolw, true),
    CHAMP(PXchenew, false), CHAMP(PEchenew, false), CHAMP(PXautrew, false), CHAMP(PEautrew, true),
    CHAMP(PXjew, false), CHAMP(PXjointsw, false), CHAMP(PXconsommablew, false), CHAMP(PXheurew, false),
    CHAMP(PXtempsfenw, false), CHAMP(PXfourmlw, false), CHAMP(PXposew, false), CHAMP(PXposepierrew, true),
    CHAMP(PXvit484w, false), CHAMP(PEvit484w, false), CHAMP(PXvit33w, false), CHAMP(PEvit33w, false),
    CHAMP(PXvit44w, false), CHAMP(PEvit44w, false), CHAMP(PXseuilw, true),
    CHAMP(PXcr98w, false), CHAMP(PXcr98serw, false), CHAMP(PXcr60w, false), CHAMP(PXcr50w, false),
    CHAMP(PXcr40w, false), CHAMP(PXcr25w, false), CHAMP(PXcr20w, false), CHAMP(PXbatteusew, true),
    CHAMP(PXpr137w, false), CHAMP(PXpr112w, false), CHAMP(PXpr87w, false), CHAMP(PXpr62w, false),
    CHAMP(PXpr37w, false), CHAMP(PXg322w, false), CHAMP(PXg319w, false), CHAMP(PXfic20w, false),
    CHAMP(PXfic30w, true),
    CHAMP(PEquincw, false), CHAMP(PEvitrw, false), CHAMP(PEboisw, false), CHAMP(MjTarifw, true),
}};
#undef CHAMP

// Same pattern as the fabrication parameters: an empty input fails, and then whole sets are read
// until the end, the last set overwriting the earlier ones.
Statut LitParamPrixOctets(const std::string& octets, ParamPrix& p)
{
    LecteurEnregistrements lecteur(octets);
    if (lecteur.fin()) return Erreur{TypeErreur::ParametresInvalides, "Fichier des tarifs vide."};
    while (!lecteur.fin()) {
        for (const auto& c : ChampsParamPrix) {
            // Every field is a double, so no dispatch on type is needed.
            auto r = lecteur.lireReel();
            if (!r) return erreurElement(c.nom, r.erreur());
            p.*c.champ = *r;
        }
    }
    return {};
}

Statut LitParamPrix(const std::filesystem::path& fichier, ParamPrix& p)
{
    auto octets = lireFichier(fichier);
    if (!octets) return commeErreur(TypeErreur::ParametresInvalides, octets.erreur());
    return LitParamPrixOctets(*octets, p);
}

Resultat<std::string> octetsParamPrix(const ParamPrix& p)
{
    EcrivainEnregistrements e;
    for (const auto& c : ChampsParamPrix) {
        e.reel(p.*c.champ);
        // After a flagged field the record is closed, giving the seven records the reader expects.
        if (c.finEnregistrement) e.finEnregistrement();
    }
    return e.octets();
}

Statut EcritParamPrix(const std::filesystem::path& fichier, const ParamPrix& p)
{
    auto octets = octetsParamPrix(p);
    if (!octets) return octets.erreur();
    // Read back, each price must come back to the same double: one that
    // needs more than 15 digits, or is not a number, would not.
    return ecrireFichierRelu(fichier, *octets, [&p](const std::string& o) -> Statut {
        // A fresh record; its `Monnaie` stays empty, but only table fields are compared.
        ParamPrix relu;
        if (Statut lu = LitParamPrixOctets(o, relu); !lu) return lu;
        for (const auto& c : ChampsParamPrix) {
            // Exact equality, with no tolerance: any change in the text round trip is reported.
            if (relu.*c.champ == p.*c.champ) continue;
            // Every digit of the value meant, so that it shows how it differs.
            char chiffres[32];
            // std::to_chars without a precision gives the shortest text that reads back to the
            // same double. That text is at most 24 characters, so the 32-character buffer always
            // holds it.
            const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, p.*c.champ).ptr;
            return differenceRelue(std::string(c.nom), std::string(chiffres, fin), formaterReel(relu.*c.champ));
        }
        return {};
    });
}

}  // namespace cadraxis
