/*
 * Writes the state's results as one indented JSON document. Json appends text as each call
 * arrives, and each ecrire… function writes one keyed object from the fiche, the fabrication
 * results, the grouped lists, the prices or a cutting plan. documentJson prepares each sheet just
 * before writing its part (fabrication, cutting, plan, prices), so each part reads results freshly
 * computed; the plan is copied once prepared and written last. documentJsonListe and
 * documentJsonPlan write a piece list with its plan, or a plan alone.
 */
#include "sheets/export_json.h"

#include "model/categories_barres.h"
#include "model/liste_pieces.h"
#include "sheets/contenu_plan_coupe.h"
#include "sheets/preparation.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace cadraxis {

// A key writes its name and ": " and sets cleEnCours_, so the value that follows skips the comma
// and new line that element would otherwise write.
void Json::cle(std::string_view nom)
{
    element();
    chaine(nom);
    texte_ += ": ";
    cleEnCours_ = true;
}

void Json::texte(std::string_view s)
{
    element();
    chaine(s);
}

void Json::entier(std::int64_t v)
{
    element();
    texte_ += std::to_string(v);
}

void Json::booleen(bool b)
{
    element();
    texte_ += b ? "true" : "false";
}

void Json::nul()
{
    element();
    texte_ += "null";
}

void Json::reel(double x)
{
    element();
    texte_ += nombre(x);
}

void Json::entiers(const std::vector<std::int64_t>& v)
{
    element();
    texte_ += '[';
    // An integer array stays on one line, its values separated by ", ".
    for (std::size_t i = 0; i < v.size(); ++i) texte_ += (i ? ", " : "") + std::to_string(v[i]);
    texte_ += ']';
}

// NaN and infinity become null, as JSON has no such numbers. Without a precision, to_chars gives
// the shortest text that reads back to the same double.
std::string Json::nombre(double x)
{
    if (!std::isfinite(x)) return "null";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, p);
}

// Unless a key has just been written, a value in a container is preceded by a comma when that
// container already holds a value, then a new line indented two spaces per open level. Example:
// the second value at depth 2 gets ",", a new line and four spaces.
void Json::element()
{
    if (cleEnCours_) {
        cleEnCours_ = false;
        return;
    }
    if (!premiers_.empty()) {
        if (!premiers_.back()) texte_ += ',';
        premiers_.back() = false;
        texte_ += '\n';
        texte_.append(2 * premiers_.size(), ' ');
    }
}

// The pushed true records that the new container has no value yet; each fermer must match an
// earlier ouvrir.
void Json::ouvrir(char c)
{
    element();
    texte_ += c;
    premiers_.push_back(true);
}

// An empty container closes on its own line, as "{}" or "[]". Otherwise the closing sign goes on a
// new line at the parent's indentation.
void Json::fermer(char c)
{
    const bool vide = premiers_.back();
    premiers_.pop_back();
    if (!vide) {
        texte_ += '\n';
        texte_.append(2 * premiers_.size(), ' ');
    }
    texte_ += c;
}

void Json::chaine(std::string_view s)
{
    texte_ += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': texte_ += "\\\""; break;
        case '\\': texte_ += "\\\\"; break;
        case '\b': texte_ += "\\b"; break;
        case '\f': texte_ += "\\f"; break;
        case '\n': texte_ += "\\n"; break;
        case '\r': texte_ += "\\r"; break;
        case '\t': texte_ += "\\t"; break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                texte_ += "\\u00";
                texte_ += hex[c >> 4];
                texte_ += hex[c & 0xF];
            } else {
                texte_ += static_cast<char>(c);  // UTF-8 passes through
            }
        }
    }
    texte_ += '"';
}

namespace {

// Each macro pairs the member's name, as a string, with its member pointer, so the JSON key is
// exactly the member's name.
#define ENTIER(n) ChampEntier{#n, &ResultatLigne::n}
#define REEL(n) ChampReel{#n, &ResultatLigne::n}
#define MONTANT(n) ChampMontant{#n, &CoutLigne::n}

struct ChampEntier {
    const char* nom;
    std::int16_t ResultatLigne::*champ;
};
struct ChampReel {
    const char* nom;
    double ResultatLigne::*champ;
};
struct ChampMontant {
    const char* nom;
    Montant CoutLigne::*champ;
};

// Every field of the fabrication calculation, in the order of the row,
// under the names the documents have always used.
constexpr ChampReel FabReelsDimensions[] = {REEL(ArasTO)};
constexpr ChampEntier FabEntiersDimensions[] = {ENTIER(HtOuvrant), ENTIER(LongBAT), ENTIER(LongMD), ENTIER(ArasMD),
                                                ENTIER(LongEMB)};
constexpr ChampReel FabReelsVitrage[] = {REEL(HtVitrage), REEL(LgVitrage)};
constexpr ChampReel FabReelsSurface[] = {REEL(SurfVitrage)};
// After the cremone and the rod sizes, the documents repeat them as
// "CremGroupe" and "ProlGroupe", and after the glazing beads the counts of
// four categories as "NbBATFab", "NbMDFab", "NbTOFab" and "NbPILFab".
constexpr ChampEntier FabEntiersQuincaillerie[] = {
    ENTIER(HtCrem), ENTIER(Crem), ENTIER(Prol), {"CremGroupe", &ResultatLigne::Crem},
    {"ProlGroupe", &ResultatLigne::Prol}, ENTIER(NbCrem), ENTIER(NbProl), ENTIER(NbTravParc),
    {"NbBATFab", &ResultatLigne::NbBAT}, {"NbMDFab", &ResultatLigne::NbMD}, {"NbTOFab", &ResultatLigne::NbTO},
    {"NbPILFab", &ResultatLigne::NbPIL}};

// The pieces of a row in the historical order: the counts "Nb…", then the
// cutting lengths "Deb…" (each with the panels' where that order puts
// them), then "NbVitrages".
struct ChampPiece {
    std::string nom;
    std::int16_t ResultatLigne::*champ;
};
// Built once, on first use. For each code in historical order it adds the count field, with NbPAN
// inserted just before the first category marked fourrure; then each code's length field, then
// DebPAN and NbVitrages. Dereferencing indexCategorieBarres requires every code of
// OrdreHistoriquePieces to be a known category.
const std::vector<ChampPiece>& fabEntiersPieces()
{
    static const std::vector<ChampPiece> champs = [] {
        std::vector<ChampPiece> r;
        bool panneaux = false;
        for (std::string_view code : OrdreHistoriquePieces) {
            const CategorieBarres& c = CategoriesBarres[*indexCategorieBarres(code)];
            if (c.fourrure && !panneaux) {
                r.push_back({"NbPAN", &ResultatLigne::NbPAN});
                panneaux = true;
            }
            r.push_back({"Nb" + std::string(code), c.nombre});
        }
        for (std::string_view code : OrdreHistoriquePieces)
            r.push_back({"Deb" + std::string(code), CategoriesBarres[*indexCategorieBarres(code)].longueur});
        r.push_back({"DebPAN", &ResultatLigne::DebPAN});
        r.push_back({"NbVitrages", &ResultatLigne::NbVitrages});
        return r;
    }();
    return champs;
}

constexpr ChampMontant PrixMontants[] = {
    MONTANT(PxBois),  MONTANT(PxVitre), MONTANT(PxCrem),  MONTANT(PxProl),  MONTANT(PxFiches),
    MONTANT(PxSeuil), MONTANT(PxQuinc), MONTANT(PxJoints), MONTANT(PxTotMP), MONTANT(PxFabr),
    MONTANT(PxVente), MONTANT(PxPVFour), MONTANT(PxPVStad)};

#undef ENTIER
#undef REEL
#undef MONTANT

// Written with auto so that it takes both the constexpr arrays and the vector of ChampPiece, whose
// names are std::string.
template <class Champs>
void ecrireEntiers(Json& j, const ResultatLigne& r, const Champs& champs)
{
    for (const auto& c : champs) {
        j.cle(c.nom);
        j.entier(r.*c.champ);
    }
}
template <class Champs>
void ecrireReels(Json& j, const ResultatLigne& r, const Champs& champs)
{
    for (const ChampReel& c : champs) {
        j.cle(c.nom);
        j.reel(r.*c.champ);
    }
}

void ecrireFiche(Json& j, const Fiche& f)
{
    j.cle("fiche");
    j.debutObjet();
    j.cle("NbLignes"); j.entier(f.NbLignes);
    j.cle("Clients"); j.texte(f.Clients);
    j.cle("Essence"); j.texte(f.Essence);
    j.cle("DateFab"); j.texte(f.DateFab);
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= f.NbLignes; ++i) {
        const LigneFiche& l = f.Lignes[i];
        j.debutObjet();
        // Each field of ChampsLigneFiche points to either an int16 member or a string member;
        // get_if picks which one to write.
        for (const auto& c : ChampsLigneFiche) {
            j.cle(c.nom);
            if (auto entier = std::get_if<std::int16_t LigneFiche::*>(&c.champ)) j.entier(l.*(*entier));
            else j.texte(l.*std::get<std::string LigneFiche::*>(c.champ));
        }
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

void ecrireFabrication(Json& j, const Etat& etat)
{
    j.cle("fabrication");
    j.debutObjet();
    j.cle("NbOuvertures"); j.entier(etat.fabrication.NbOuvertures);
    j.cle("NbVantaux"); j.entier(etat.fabrication.NbVantaux);
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const ResultatLigne& r = etat.fabrication.lignes[i];
        j.debutObjet();
        // The order of these calls is the order of the row's keys.
        ecrireReels(j, r, FabReelsDimensions);
        ecrireEntiers(j, r, FabEntiersDimensions);
        ecrireReels(j, r, FabReelsVitrage);
        ecrireEntiers(j, r, fabEntiersPieces());
        ecrireReels(j, r, FabReelsSurface);
        ecrireEntiers(j, r, FabEntiersQuincaillerie);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

// Each grouped list over positions 0..NbLignes, position 0 included, in
// the lists' order; a category's keys are named after its code.
void ecrireDebit(Json& j, const Etat& etat)
{
    // Each grouped list gives two arrays under two keys: its values (cle) and their companion
    // counts (compagnon).
    struct Liste {
        std::string cle, compagnon;
        const ListeDebit* valeurs;
    };
    const ResultatsDebit& d = etat.debit;
    std::array<Liste, NbListesDebit> listes;
    // Each category fills its rangListe slot under "Deb<code>" and "Nb<code>". The heights,
    // cremones, rods and panels take their fixed slots, and the lists are written in slot order.
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        const std::string code(CategoriesBarres[c].code);
        listes[CategoriesBarres[c].rangListe] = {"Deb" + code, "Nb" + code, &d.categories[c]};
    }
    listes[RangListeHauteurs] = {"HtOuvrant", "LongMD", &d.hauteurs};
    listes[RangListeCremones] = {"CremGroupe", "NbCrem", &d.cremones};
    listes[RangListeProlongateurs] = {"ProlGroupe", "NbProl", &d.prolongateurs};
    listes[RangListePanneaux] = {"DebPAN", "NbPAN", &d.panneaux};

    j.cle("debit");
    j.debutObjet();
    for (const Liste& l : listes) {
        std::vector<std::int64_t> cles, compagnons;
        // Position 0 is included, so each array holds NbLignes + 1 values.
        for (int i = 0; i <= etat.fiche.NbLignes; ++i) {
            cles.push_back(l.valeurs->cle[i]);
            compagnons.push_back(l.valeurs->compagnon[i]);
        }
        j.cle(l.cle);
        j.entiers(cles);
        j.cle(l.compagnon);
        j.entiers(compagnons);
    }
    j.finObjet();
}

void ecrirePrix(Json& j, const Etat& etat)
{
    const TotauxPrix& t = etat.prix.totaux;
    j.cle("prix");
    j.debutObjet();
    // Totals in order: PrixBois, PerteBois, each category's cube in historical order, then CubePAN
    // and the aggregate cubes.
    std::vector<std::pair<std::string, double>> totaux = {{"PrixBois", t.PrixBois}, {"PerteBois", t.PerteBois}};
    for (std::string_view code : OrdreHistoriqueVolumes)
        totaux.push_back({"Cube" + std::string(code), t.*CategoriesBarres[*indexCategorieBarres(code)].cube});
    totaux.insert(totaux.end(), {{"CubePAN", t.CubePAN},
                                 {"CubeTotal", t.CubeTotal},
                                 {"CubeDormOuv", t.CubeDormOuv},
                                 {"CubePanneaux", t.CubePanneaux},
                                 {"CubeFourrures", t.CubeFourrures}});
    for (const auto& [nom, valeur] : totaux) {
        j.cle(nom);
        j.reel(valeur);
    }
    j.cle("Lignes");
    j.debutTableau();
    for (int i = 1; i <= etat.fiche.NbLignes; ++i) {
        const CoutLigne& r = etat.prix.lignes[i];
        j.debutObjet();
        j.cle("VolBois"); j.reel(r.VolBois);
        j.cle("FichesVantail"); j.entier(r.FichesVantail);
        for (const ChampMontant& c : PrixMontants) {
            j.cle(c.nom);
            // Amounts are written as strings with exactly four decimals, not as JSON numbers.
            j.texte((r.*c.champ).texteQuatreDecimales());
        }
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

// The plan, block by block (category or list, section, species); lengths in
// mm. Each piece's label goes in `reperes`, beside `pieces`.
void ecrirePlanCoupe(Json& j, const PlanCoupe& plan)
{
    // The content points into plan, which the caller keeps alive for this call.
    const ContenuPlanCoupe contenu = contenuPlanCoupe(plan);
    auto textes = [&](const std::vector<std::string>& v) {
        j.debutTableau();
        for (const std::string& t : v) j.texte(t);
        j.finTableau();
    };
    j.cle("plan_coupe");
    j.debutObjet();
    j.cle("TraitScie"); j.entier(contenu.traitScie);
    j.cle("Affranchissement"); j.entier(contenu.affranchissement);
    j.cle("ChuteMini"); j.entier(contenu.chuteMini);
    // The "fiches" key is written only when the plan lists sheets planned together.
    if (!contenu.fiches.empty()) {
        j.cle("fiches"); textes(contenu.fiches);
    }
    j.cle("categories");
    j.debutTableau();
    for (const CategoriePlan& c : contenu.categories) {
        j.debutObjet();
        j.cle("code"); j.texte(c.code);
        j.cle("titre"); j.texte(c.titre);
        j.cle("section");
        // The section is written as [width, thickness], or null for a block with no section.
        if (c.section) j.entiers({c.section->largeur, c.section->epaisseur});
        else j.nul();
        j.cle("essence"); j.texte(c.essence);
        j.cle("barres");
        j.debutTableau();
        // The plan's raw bars are written one by one, not the grouped rows. A bar past the end of
        // the label lists gets an empty "reperes" array.
        for (std::size_t i = 0; i < c.plan->barres.size(); ++i) {
            const BarreCoupe& b = c.plan->barres[i];
            j.debutObjet();
            j.cle("longueur"); j.entier(b.longueur);
            j.cle("stock"); j.booleen(b.stock);
            j.cle("pieces"); j.entiers(std::vector<std::int64_t>(b.pieces.begin(), b.pieces.end()));
            j.cle("reperes"); textes(i < c.plan->reperes.size() ? c.plan->reperes[i] : std::vector<std::string>{});
            j.cle("chute"); j.entier(b.chute);
            j.finObjet();
        }
        j.finTableau();
        j.cle("non_placees");
        j.entiers(std::vector<std::int64_t>(c.plan->nonPlacees.begin(), c.plan->nonPlacees.end()));
        j.cle("reperes_non_placees"); textes(c.plan->reperesNonPlacees);
        j.cle("longueur_achetee"); j.entier(c.achete);
        j.cle("borne"); j.entier(c.borne);
        j.cle("optimal"); j.booleen(c.optimal);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

}  // namespace

Resultat<std::string> documentJson(Etat& etat, const std::function<void(const Erreur&)>& avertir)
{
    Json j;
    j.debutObjet();
    ecrireFiche(j, etat.fiche);

    // A failure to prepare the fabrication, cutting or price sheet abandons the document and
    // returns that error.
    if (Statut s = preparerFeuille(Feuille::Fabrication, etat); !s) return s.erreur();
    ecrireFabrication(j, etat);

    if (Statut s = preparerFeuille(Feuille::Debit, etat); !s) return s.erreur();
    ecrireDebit(j, etat);
    // The plan is prepared as its sheet is, from the pieces of the cutting
    // sheet; a bars file that does not read leaves it out, and is told. It
    // is written at the end of the document.
    std::optional<PlanCoupe> plan;
    // A plan that fails to prepare only triggers the warning; the document goes on without
    // "plan_coupe".
    if (Statut s = preparerFeuille(Feuille::PlanCoupe, etat); !s) avertir(s.erreur());
    else plan = etat.planCoupe;

    if (Statut s = preparerFeuille(Feuille::Prix, etat); !s) return s.erreur();
    ecrirePrix(j, etat);
    if (plan) ecrirePlanCoupe(j, *plan);

    j.finObjet();
    return j.fin();
}

}  // namespace cadraxis

namespace cadraxis {

// The list object holds the name, the bar lengths, the offcuts with their counts and the pieces
// with their repères. "plan_coupe" follows beside it in the same top-level object.
std::string documentJsonListe(const ListePieces& liste, const PlanCoupe& plan)
{
    Json j;
    j.debutObjet();
    j.cle("liste");
    j.debutObjet();
    j.cle("nom"); j.texte(liste.nom);
    j.cle("barres"); j.entiers(std::vector<std::int64_t>(liste.barres.begin(), liste.barres.end()));
    j.cle("chutes");
    j.debutTableau();
    for (const ChuteListe& c : liste.chutes) {
        j.debutObjet();
        j.cle("longueur"); j.entier(c.longueur);
        j.cle("nombre"); j.entier(c.nombre);
        j.finObjet();
    }
    j.finTableau();
    j.cle("pieces");
    j.debutTableau();
    for (const PieceListe& p : liste.pieces) {
        j.debutObjet();
        j.cle("longueur"); j.entier(p.longueur);
        j.cle("nombre"); j.entier(p.nombre);
        j.cle("repere"); j.texte(p.repere);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
    ecrirePlanCoupe(j, plan);
    j.finObjet();
    return j.fin();
}

// A plan alone, as the single key of one object.
std::string documentJsonPlan(const PlanCoupe& plan)
{
    Json j;
    j.debutObjet();
    ecrirePlanCoupe(j, plan);
    j.finObjet();
    return j.fin();
}

}  // namespace cadraxis
