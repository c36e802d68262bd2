/*
 * Builds the labels of a cutting plan. etiquettesEtat gathers where the pieces come from (the
 * current file's name, the sheet's species, each line's designation) and passes the plan's content
 * to etiquettesPlan. That function walks each block bar by bar and builds each label's shown texts
 * and its code text from the same reference, repère, length and bar rank. Offcut labels are
 * collected apart and appended after every piece label.
 */
#include "sheets/etiquettes.h"

#include "calc/plan_liste.h"
#include "model/liste_pieces.h"
#include "model/nombres.h"

#include <algorithm>

namespace cadraxis {

namespace {

// Replacing each ";" with "," keeps a field from adding a field to the code's ";"-separated text.
std::string champ(std::string texte)
{
    std::replace(texte.begin(), texte.end(), ';', ',');
    return texte;
}

// Example: a section 58 wide and 45 thick with species CHENE gives "58 x 45 · CHENE". With no
// section it is the species alone, and with neither it is empty.
std::string matiere(const std::optional<SectionBarres>& section, const std::string& essence)
{
    std::string t;
    if (section) t = formaterEntier(section->largeur) + " x " + formaterEntier(section->epaisseur);
    if (!essence.empty()) t += (t.empty() ? "" : " · ") + essence;
    return t;
}

// A piece's sheet: the one sheet's name, or, when several sheets are
// planned together, the file name its repère « H8.FIC L3 » begins with.
std::string referencePiece(const ContenuPlanCoupe& contenu, const OrigineEtiquettes& origine, const std::string& repere,
                           bool chute)
{
    // An offcut, or a plan of a single sheet, keeps the origin's reference. Otherwise the
    // reference is the text before the last " L", so "H8.FIC L3" gives "H8.FIC". A repère without
    // " L" falls back to the origin's reference.
    if (contenu.fiches.empty() || chute) return origine.reference;
    const std::size_t espace = repere.rfind(" L");
    return espace == std::string::npos ? origine.reference : repere.substr(0, espace);
}

}  // namespace

std::string texteCodeEtiquette(const std::string& reference, const std::string& repere, const std::string& code,
                               const std::optional<SectionBarres>& section, int longueur, int barre, int barres)
{
    // Here the section has no spaces around "x", unlike the label's matiere text. With no section
    // its field stays empty between its separators.
    const std::string s =
        section ? formaterEntier(section->largeur) + "x" + formaterEntier(section->epaisseur) : std::string();
    return "CADRAXIS;" + champ(reference) + ";" + champ(repere) + ";" + champ(code) + ";" + s + ";" +
           formaterEntier(longueur) + ";" + formaterEntier(barre) + "/" + formaterEntier(barres);
}

std::vector<Etiquette> etiquettesPlan(const ContenuPlanCoupe& contenu, const OrigineEtiquettes& origine)
{
    std::vector<Etiquette> pieces, chutes;
    for (const CategoriePlan& cat : contenu.categories) {
        const PlanCategorie& plan = *cat.plan;
        const bool liste = cat.code == CodeListe;
        // A list's title is its name, already the label's reference.
        const std::string categorie = liste ? std::string() : cat.titre;
        // A list has no species, and a block's own species takes precedence over the sheet's.
        const std::string essence = liste ? std::string() : !cat.essence.empty() ? cat.essence : origine.essence;
        // The block's bar count, the n of every "b/n" on its labels.
        const int barres = static_cast<int>(plan.barres.size());
        auto etiquette = [&](const std::string& repere, std::string piece, int longueur, int barre, bool chute) {
            const std::string reference = referencePiece(contenu, origine, repere, chute);
            Etiquette e;
            e.repere = repere;
            e.longueur = longueur;
            e.chute = chute;
            e.textes = {reference,
                        std::move(piece),
                        categorie,
                        matiere(cat.section, essence),
                        formaterEntier(longueur) + " mm",
                        "Barre " + formaterEntier(barre) + "/" + formaterEntier(barres)};
            e.code = texteCodeEtiquette(reference, repere, cat.code, cat.section, longueur, barre, barres);
            return e;
        };
        for (int i = 0; i < barres; ++i) {
            const BarreCoupe& b = plan.barres[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < b.pieces.size(); ++k) {
                // A piece past the end of the plan's label lists gets an empty repère.
                const std::string repere = static_cast<std::size_t>(i) < plan.reperes.size() &&
                                                   k < plan.reperes[static_cast<std::size_t>(i)].size()
                                               ? plan.reperes[static_cast<std::size_t>(i)][k]
                                               : std::string();
                std::string piece = repere;
                // The designation is added only when the repère is in the map and its designation
                // is not empty. Example: "L3" with "FENETRE 2 VTX" shows "L3 · FENETRE 2 VTX".
                if (const auto d = origine.designations.find(repere);
                    d != origine.designations.end() && !d->second.empty())
                    piece += " · " + d->second;
                // Bars are numbered from 1 within their block.
                pieces.push_back(etiquette(repere, std::move(piece), b.pieces[k], i + 1, false));
            }
            // An offcut gets a label only when chuteGardee keeps it at the plan's minimum offcut
            // length.
            if (chuteGardee(b.chute, contenu.chuteMini))
                chutes.push_back(etiquette(RepereChute, "CHUTE réutilisable", b.chute, i + 1, true));
        }
    }
    pieces.insert(pieces.end(), std::make_move_iterator(chutes.begin()), std::make_move_iterator(chutes.end()));
    return pieces;
}

std::vector<Etiquette> etiquettesEtat(const Etat& etat)
{
    const PlanCoupe& plan = etat.planCoupe;
    OrigineEtiquettes origine;
    origine.reference = etat.fichierEnCours;
    origine.essence = etat.fiche.Essence;
    if (!plan.fiches.empty()) {
        origine.designations = etat.designationsFiches;
    } else {
        const int n = std::clamp<int>(etat.fiche.NbLignes, 0, MaxLignes);
        for (int i = 1; i <= n; ++i)
            origine.designations["L" + formaterEntier(i)] = etat.fiche.Lignes[static_cast<std::size_t>(i)].Desig;
    }
    return etiquettesPlan(contenuPlanCoupe(plan), origine);
}

}  // namespace cadraxis
