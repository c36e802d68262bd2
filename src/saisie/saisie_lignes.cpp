/*
 * Turns the texts of entry-grid rows into sheet lines and back, and orders a sheet's lines.
 * InfosColonnes, indexed by Colonne, gives each column its name, head, limits and, for numeric
 * columns, a pointer to the LigneFiche field, so one loop handles all of them. lireLigne checks
 * the two texts first, then each numeric box in column order, and stops at the first bad box.
 * LitGrille reads every row before it writes anything into the sheet. CleTri computes the keys
 * that ReordonneLignes sorts on, and it swaps each line together with its key.
 */
#include "saisie/saisie_lignes.h"

#include "model/enregistrements.h"
#include "model/nombres.h"

#include <cstdint>
#include <utility>

namespace cadraxis {

namespace {

// One column of the grid. Numeric columns are read and written through `champ`; a null `champ`
// marks a column the loops skip.
struct InfoColonne {
    std::string_view nom;
    std::string_view entete;
    std::int16_t LigneFiche::*champ;  // nullptr for the number and the two texts
    // The least value that makes sense: no opening is made zero times, nor
    // with a size or a section width of zero.
    std::int16_t minimum = -32768;
    int longueurMax = 0;  // 0: none
    std::string_view infobulle = {};
};

// Entries must stay in Colonne order, because every accessor indexes this table with indice(c). A
// minimum of -32768 means any 16-bit value is accepted, as for FOUR.
const std::array<InfoColonne, NbColonnes> InfosColonnes = {{
    {"NumTxt", "N°", nullptr},
    {"DesigTxt", "DESIG", nullptr},
    {"Qu", "QU", &LigneFiche::Qu, 1, 2},
    {"HautTxt", "HAUTEUR", &LigneFiche::Haut, 1, 4},
    {"LargTxt", "LARGEUR", &LigneFiche::Larg, 1, 4},
    {"FourTxt", "FOUR", &LigneFiche::Four, -32768, 2},
    {"RemTxt", "REMARQUES", nullptr, -32768, 20},
    {"LgBATtxt", "BA", &LigneFiche::LgBAT, 1, 0, "Section des battants"},
    {"LgMDtxt", "MD", &LigneFiche::LgMD, 1, 0, "Section des montants dormants"},
    {"LgTDHtxt", "TH", &LigneFiche::LgTDH, 1, 0, "Section des traverses dormantes hautes"},
    {"LgTDBtxt", "TB", &LigneFiche::LgTDB, 1, 0, "Section des traverses dormantes basses"},
    {"LgTOtxt", "TO", &LigneFiche::LgTO, 1, 0, "Section des traverses ouvrantes"},
    {"LgEMBtxt", "EM", &LigneFiche::LgEMB, 1, 0, "Section des embrevés ou côtes."},
}};

// For example "Ligne 3, colonne HAUTEUR : ", which each error message of lireLigne begins with.
std::string prefixeErreur(int numero, Colonne c)
{
    return "Ligne " + formaterEntier(numero) + ", colonne " + std::string(enteteColonne(c)) + " : ";
}

}  // namespace

std::string_view nomColonne(Colonne c) { return InfosColonnes[indice(c)].nom; }
std::string_view enteteColonne(Colonne c) { return InfosColonnes[indice(c)].entete; }
std::string_view infobulleColonne(Colonne c) { return InfosColonnes[indice(c)].infobulle; }
int longueurMaxColonne(Colonne c) { return InfosColonnes[indice(c)].longueurMax; }

// Only spaces and tabs count as blanks, and "" is empty too, since find_first_not_of then finds
// nothing.
bool caseVide(std::string_view texte) { return texte.find_first_not_of(" \t") == std::string_view::npos; }

std::optional<int> lireNumeroLigne(std::string_view reponse, int nbLignes, char separateur, RegleNumero regle)
{
    const auto x = lireReelLocal(reponse, separateur);
    if (!x) return std::nullopt;
    const double k = arrondiPair(*x);
    // Deleting compares the answer as typed: 3,4 is beyond a third line.
    const double haut = regle == RegleNumero::Supprimer ? *x : k;
    if (k < 1 || haut > nbLignes) return std::nullopt;
    return static_cast<int>(k);
}

TextesLigne textesLigne(const LigneFiche& ligne, int numero)
{
    TextesLigne t;
    // The number comes from the caller's `numero` and is not stored in the line; TypeOuv has no
    // box.
    t[indice(Colonne::Num)] = formaterEntier(numero);
    t[indice(Colonne::Desig)] = ligne.Desig;
    t[indice(Colonne::Rem)] = ligne.Rem;
    for (std::size_t i = 0; i < NbColonnes; ++i)
        if (InfosColonnes[i].champ) t[i] = formaterEntier(ligne.*InfosColonnes[i].champ);
    return t;
}

void sectionsParDefaut(TextesLigne& t, const ParamFab& p, bool oscilloBattant)
{
    t[indice(Colonne::LgBAT)] = formaterEntier(p.sw3);
    t[indice(Colonne::LgMD)] = formaterEntier(p.sw2);
    t[indice(Colonne::LgTDH)] = formaterEntier(p.sw1);
    t[indice(Colonne::LgTDB)] = formaterEntier(p.sw0);
    t[indice(Colonne::LgTO)] = formaterEntier(p.sw4);
    t[indice(Colonne::LgEMB)] = formaterEntier(p.sw5);
    // This overrides two of the six values written above, so it must come after them; the other
    // four keep their sw values.
    if (oscilloBattant) {
        t[indice(Colonne::LgBAT)] = formaterEntier(p.Bat_TrO_OBw);
        t[indice(Colonne::LgTO)] = formaterEntier(p.Bat_TrO_OBw);
    }
}

namespace {

// Whether a line of type `code` has no piece cut to the section of column
// c: the leaf stiles and rails of a fixed light, which has no leaf.
bool sansPiece(Colonne c, std::string_view code)
{
    return estFixe(code) && (c == Colonne::LgBAT || c == Colonne::LgTO);
}

// A row past the end of `types` gets an empty code, so `types` may be shorter than the rows or
// empty.
std::string_view typeDe(std::span<const std::string> types, std::size_t i)
{
    return i < types.size() ? std::string_view(types[i]) : std::string_view();
}

// lireLigneGrille, also telling which column stopped it.
Resultat<LigneFiche> lireLigne(const TextesLigne& t, int numero, char separateur, Colonne* fautive,
                               std::string_view typeOuv)
{
    LigneFiche l;
    // The two texts are stored as typed, so they must be texts the sheet
    // file gives back unchanged.
    for (Colonne c : {Colonne::Desig, Colonne::Rem}) {
        if (Statut st = texteEnregistrable(t[indice(c)]); !st) {
            if (fautive) *fautive = c;
            return Erreur{TypeErreur::Donnee, prefixeErreur(numero, c) + "le texte " + st.erreur().message + "."};
        }
    }
    l.Desig = t[indice(Colonne::Desig)];
    l.Rem = t[indice(Colonne::Rem)];
    // Boxes are checked in Colonne order, not in OrdreSaisie, and the first failure ends the read.
    for (std::size_t i = 0; i < NbColonnes; ++i) {
        const auto& info = InfosColonnes[i];
        if (!info.champ) continue;
        const auto c = static_cast<Colonne>(i);
        std::string_view texte = t[i];
        // The furring box may be left empty.
        if (caseVide(texte)) {
            if (c == Colonne::Four) {
                l.*info.champ = 0;
                continue;
            }
            if (fautive) *fautive = c;
            return Erreur{TypeErreur::Donnee, prefixeErreur(numero, c) + "la case est vide."};
        }
        const auto reel = lireReelLocal(texte, separateur);
        if (!reel) {
            if (fautive) *fautive = c;
            return Erreur{TypeErreur::Donnee,
                          prefixeErreur(numero, c) + "« " + std::string(texte) + " » n'est pas un nombre."};
        }
        const auto entier = versEntier16(*reel);
        // A height of "0" is refused as out of the limits 1 to 32767. A BA or TO box of 0 passes
        // when sansPiece holds for the line's type.
        if (!entier || (*entier < info.minimum && !sansPiece(c, typeOuv))) {
            if (fautive) *fautive = c;
            return Erreur{TypeErreur::Donnee, prefixeErreur(numero, c) + "« " + std::string(texte) +
                                                  " » est en dehors des limites " + formaterEntier(info.minimum) +
                                                  " à 32767."};
        }
        l.*info.champ = *entier;
    }
    return l;
}

}  // namespace

Resultat<LigneFiche> lireLigneGrille(const TextesLigne& t, int numero, char separateur, std::string_view typeOuv)
{
    return lireLigne(t, numero, separateur, nullptr, typeOuv);
}

std::optional<CaseGrille> premiereCaseIllisible(std::span<const TextesLigne> rangees, char separateur,
                                                std::span<const std::string> types)
{
    for (std::size_t i = 0; i < rangees.size(); ++i) {
        // Every failure path of lireLigne sets the column, so the Num start value is never
        // returned.
        Colonne c = Colonne::Num;
        if (!lireLigne(rangees[i], static_cast<int>(i) + 1, separateur, &c, typeDe(types, i)))
            return CaseGrille{static_cast<int>(i) + 1, c};
    }
    return std::nullopt;
}

Statut LitGrille(std::span<const TextesLigne> rangees, Fiche& fiche, char separateur,
                 std::span<const std::string> types)
{
    if (rangees.size() > static_cast<std::size_t>(MaxLignes))
        return Erreur{TypeErreur::Donnee, "La fiche ne peut pas dépasser " + formaterEntier(MaxLignes) + " lignes."};
    std::vector<LigneFiche> lues;
    lues.reserve(rangees.size());
    // First pass: only the vector `lues` is filled, so any error returns before fiche is touched.
    for (std::size_t i = 0; i < rangees.size(); ++i) {
        auto l = lireLigneGrille(rangees[i], static_cast<int>(i) + 1, separateur, typeDe(types, i));
        if (!l) return l.erreur();
        lues.push_back(std::move(*l));
    }
    for (std::size_t i = 0; i < lues.size(); ++i) {
        LigneFiche& cible = fiche.Lignes[i + 1];
        // The line's existing type is moved into the new value before that value replaces the
        // line, so the type survives.
        lues[i].TypeOuv = std::move(cible.TypeOuv);
        cible = std::move(lues[i]);
    }
    return {};
}

std::optional<double> PoidsType(std::string_view code)
{
    const ProprietesType t = proprietesType(code);
    if (!t.famille) return std::nullopt;
    return t.famille->cleTri;
}

std::vector<double> CleTri(const Fiche& fiche)
{
    const int n = fiche.NbLignes;
    std::vector<double> cles(static_cast<std::size_t>(n) + 1, 0.0);
    double poids = 0;
    for (int i = 1; i <= n; ++i) {
        const LigneFiche& l = fiche.Lignes[i];
        // The weight is updated before the skip below, so even a skipped line passes its family
        // weight on; it starts at 0.
        if (const auto p = PoidsType(l.TypeOuv)) poids = *p;
        if (l.TypeOuv.empty() || l.Haut == 0 || l.Larg == 0) continue;
        // The product of two 16-bit values always fits 32 bits exactly.
        const std::int32_t surface = std::int32_t{l.Haut} * std::int32_t{l.Larg};
        // With weight 2, height 1200 and width 800, the key is 2 + 960000 / 100 = 9602. A line
        // without type, height or width keeps key 0.
        cles[i] = poids + static_cast<double>(surface) / 100.0;
    }
    return cles;
}

void ReordonneLignes(Fiche& fiche)
{
    const int n = fiche.NbLignes;
    // The keys are computed once, from the original order of the lines, so moving lines does not
    // change them.
    auto cles = CleTri(fiche);
    auto echanger = [&](int a, int b) {
        std::swap(cles[a], cles[b]);
        std::swap(fiche.Lignes[a], fiche.Lignes[b]);
    };
    int g = n;
    // Gaps for n = 10 are 5, 2, 1; for n = 5 they are 3, 1. The last pass always uses a gap of 1,
    // so the keys end ascending. With n = 0 nothing runs.
    while (g > 0) {
        g = (g + 1) / 2;
        for (int p = g + 1; p <= n; ++p)
            for (int j = p - g; j >= 1 && cles[j] > cles[j + g]; j -= g) echanger(j, j + g);
        --g;
    }
    // Swaps 1 with n, 2 with n-1, and so on; an odd middle line stays where it is.
    for (int i = 1; i <= n / 2; ++i) echanger(i, n + 1 - i);
}

}  // namespace cadraxis
