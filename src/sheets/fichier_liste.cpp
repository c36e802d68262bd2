/*
 * Reads and writes a list of pieces as semicolon-separated text, one record per line named by its
 * first field. Reading strips an optional byte-order mark and splits the bytes into lines. Each
 * non-blank line is split into fields by champs and handed to Lecteur::enregistrement, which
 * checks the field count and integer bounds and fills one ListePieces. The first faulty line stops
 * the reading. Writing checks the list, then emits a heading line before each kind of record, and
 * ecrireListe reads the written bytes back through the same reader before it accepts them.
 */
#include "sheets/fichier_liste.h"

#include "model/enregistrements.h"
#include "sheets/csv.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cadraxis {

namespace {

// A label the writer prefixes with an apostrophe: one a spreadsheet would
// run as a formula, or one that begins with an apostrophe itself (so that
// the reader, which takes off one apostrophe before such a text, gives it
// back whole).
bool etiquetteGardee(std::string_view t)
{
    return ressembleAUneFormule(t) || (!t.empty() && t.front() == '\'');
}

// Takes off one leading apostrophe only when the rest would itself have been guarded, so "''x"
// reads back as "'x", undoing what octetsListe adds.
std::string sansGarde(std::string t)
{
    if (!t.empty() && t.front() == '\'' && etiquetteGardee(std::string_view(t).substr(1))) t.erase(0, 1);
    return t;
}

Erreur erreurLigne(int ligne, const std::string& cause)
{
    return Erreur{TypeErreur::Lecture, "Ligne " + std::to_string(ligne) + " : " + cause};
}

// The fields of one line: ";" between them, a field in double quotes may
// hold ";" and doubled quotes. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> champs(std::string_view ligne)
{
    std::vector<std::string> r(1);
    std::size_t i = 0;
    bool debut = true;
    while (i < ligne.size()) {
        const char c = ligne[i];
        if (debut && c == '"') {
            ++i;
            bool ferme = false;
            while (i < ligne.size()) {
                if (ligne[i] == '"') {
                    if (i + 1 < ligne.size() && ligne[i + 1] == '"') {
                        r.back() += '"';
                        i += 2;
                        continue;
                    }
                    ferme = true;
                    ++i;
                    break;
                }
                r.back() += ligne[i++];
            }
            if (!ferme) return std::nullopt;
            debut = false;
            continue;
        }
        if (c == ';') {
            r.emplace_back();
            debut = true;
            ++i;
            continue;
        }
        r.back() += c;
        debut = false;
        ++i;
    }
    return r;
}

std::string sansBlancs(std::string_view t)
{
    const auto d = t.find_first_not_of(" \t");
    if (d == std::string_view::npos) return {};
    const auto f = t.find_last_not_of(" \t");
    return std::string(t.substr(d, f - d + 1));
}

// An integer of plain digits within [mini, maxi].
std::optional<int> entier(const std::string& champ, int mini, int maxi)
{
    const std::string t = sansBlancs(champ);
    // Nine digits at most keeps any value below 10^9, inside int. No sign is accepted, so "-1"
    // fails like "12a".
    if (t.empty() || t.size() > 9) return std::nullopt;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < mini || v > maxi) return std::nullopt;
    return static_cast<int>(v);
}

class Lecteur {
public:
    Resultat<ListePieces> lire(std::string_view octets)
    {
        if (octets.substr(0, MarqueUtf8.size()) == MarqueUtf8) octets.remove_prefix(MarqueUtf8.size());
        int numero = 0;
        std::size_t debut = 0;
        // A final "\n" leaves debut equal to the size, so it adds no empty last line; a last line
        // without "\n" runs to the end.
        while (debut < octets.size()) {
            std::size_t fin = octets.find('\n', debut);
            if (fin == std::string_view::npos) fin = octets.size();
            std::string_view ligne = octets.substr(debut, fin - debut);
            debut = fin + 1;
            // Counted before the blank-line test, so a message names the line as numbered in the
            // file.
            ++numero;
            // Only the CR of a CR LF end is removed; a CR elsewhere stays in the fields.
            if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
            if (sansBlancs(ligne).empty()) continue;
            if (Statut s = enregistrement(numero, ligne); !s) return s.erreur();
        }
        // A list is valid without PARAMETRES, CHUTE or PIECE records, but not without a stock
        // length.
        if (liste_.barres.empty()) return Erreur{TypeErreur::Lecture, "Aucune longueur de barre (BARRE) dans la liste"};
        return liste_;
    }

private:
    Statut enregistrement(int n, std::string_view ligne)
    {
        const auto f = champs(ligne);
        if (!f) return erreurLigne(n, "guillemet non fermé");
        // champs never returns an empty vector, so c[0] always exists.
        const std::vector<std::string>& c = *f;
        const std::string nom = sansBlancs(c[0]);
        // A heading is skipped whatever its fields.
        if (nom == "TABLEAU") return {};

        // Field `i` as an integer within [mini, maxi], named `quoi` in the message.
        std::optional<Erreur> erreur;
        // Only the first bad value is kept and later calls return 0 at once. The record is still
        // pushed with zeros, but the stored error is returned at the end and the list is dropped.
        auto valeur = [&](std::size_t i, const char* quoi, int mini, int maxi) {
            if (erreur) return 0;
            const std::string texte = i < c.size() ? c[i] : std::string();
            const std::optional<int> v = entier(texte, mini, maxi);
            if (!v) erreur = erreurLigne(n, std::string(quoi) + " « " + texte + " » non valide");
            return v.value_or(0);
        };
        auto champsAttendus = [&](std::size_t mini, std::size_t maxi) -> Statut {
            if (c.size() < mini) return erreurLigne(n, "champ manquant dans « " + nom + " »");
            if (c.size() > maxi) return erreurLigne(n, "champ en trop dans « " + nom + " »");
            return {};
        };

        if (nom == "PARAMETRES") {
            if (parametres_) return erreurLigne(n, "PARAMETRES donné deux fois");
            // The field count is checked before any value is read, so a short line reports a
            // missing field rather than an invalid value.
            if (Statut s = champsAttendus(4, 4); !s) return s;
            parametres_ = true;
            liste_.traitScie = valeur(1, "trait de scie", 0, LargeurListeMaxi);
            liste_.affranchissement = valeur(2, "affranchissement", 0, LargeurListeMaxi);
            liste_.chuteMini = valeur(3, "chute mini", 0, LargeurListeMaxi);
        } else if (nom == "BARRE") {
            if (Statut s = champsAttendus(2, 2); !s) return s;
            if (liste_.barres.size() >= static_cast<std::size_t>(MaxBarresListe))
                return erreurLigne(n, "plus de 20 longueurs de barres");
            liste_.barres.push_back(valeur(1, "longueur", LongueurListeMini, LongueurListeMaxi));
        } else if (nom == "CHUTE") {
            if (Statut s = champsAttendus(3, 3); !s) return s;
            if (liste_.chutes.size() >= static_cast<std::size_t>(MaxChutesListe))
                return erreurLigne(n, "plus de 500 chutes");
            ChuteListe ch;
            ch.longueur = valeur(1, "longueur", LongueurListeMini, LongueurListeMaxi);
            ch.nombre = valeur(2, "nombre", 1, MaxPiecesListe);
            liste_.chutes.push_back(ch);
        } else if (nom == "PIECE") {
            if (Statut s = champsAttendus(3, 4); !s) return s;
            PieceListe p;
            p.longueur = valeur(1, "longueur", LongueurListeMini, LongueurListeMaxi);
            p.nombre = valeur(2, "nombre", 1, MaxPiecesListe);
            if (c.size() > 3) p.repere = sansGarde(c[3]);
            // Lines are split on LF only, so a CR is the one line break that can remain in a
            // quoted label; a quoted LF already fails as an unclosed quote.
            if (p.repere.find('\r') != std::string::npos) return erreurLigne(n, "retour chariot dans un repère");
            // The total is added only from valid counts. Each count is at most MaxPiecesListe and
            // the sum is checked after each record, so the 64-bit total cannot overflow.
            if (!erreur) {
                pieces_ += p.nombre;
                if (pieces_ > MaxPiecesListe) return erreurLigne(n, "plus de 10000 pièces en tout");
            }
            liste_.pieces.push_back(std::move(p));
        } else {
            return erreurLigne(n, "enregistrement « " + nom + " » inconnu");
        }
        if (erreur) return *erreur;
        return {};
    }

    ListePieces liste_;
    bool parametres_ = false;
    std::int64_t pieces_ = 0;
};

}  // namespace

Resultat<ListePieces> lireListeOctets(std::string_view octets) { return Lecteur().lire(octets); }

Resultat<ListePieces> lireListe(const std::filesystem::path& fichier)
{
    Resultat<std::string> octets = lireFichier(fichier);
    if (!octets) return octets.erreur();
    Resultat<ListePieces> liste = lireListeOctets(*octets);
    // Only a successful read is named, from the file name without its extension: "coupes.csv"
    // gives "coupes".
    if (liste) liste.valeur().nom = fichier.stem().string();
    return liste;
}

Resultat<std::string> octetsListe(const ListePieces& liste)
{
    if (Statut s = VerifieListe(liste); !s) return s.erreur();
    // The reader splits lines on LF and refuses a CR in a label, so such a label could not be read
    // back.
    for (const PieceListe& p : liste.pieces)
        if (p.repere.find_first_of("\r\n") != std::string::npos)
            return Erreur{TypeErreur::Donnee, "Un repère tient sur une ligne."};
    EcrivainCsv e(FormatCsv::francais());
    auto entete = [&](std::initializer_list<const char*> colonnes) {
        e.texte("TABLEAU");
        for (const char* c : colonnes) e.texte(c);
        e.finLigne();
    };
    // Each heading is written even when no record of its kind follows. PARAMETRES is always
    // written, so a read-back list always has its parameters set.
    entete({"TRAIT DE SCIE (mm)", "AFFRANCHISSEMENT (mm)", "CHUTE MINI (mm)"});
    e.texte("PARAMETRES");
    e.entier(liste.traitScie);
    e.entier(liste.affranchissement);
    e.entier(liste.chuteMini);
    e.finLigne();
    entete({"LONGUEUR DE BARRE (mm)"});
    for (int l : liste.barres) {
        e.texte("BARRE");
        e.entier(l);
        e.finLigne();
    }
    entete({"LONGUEUR DE CHUTE (mm)", "NOMBRE"});
    for (const ChuteListe& c : liste.chutes) {
        e.texte("CHUTE");
        e.entier(c.longueur);
        e.entier(c.nombre);
        e.finLigne();
    }
    entete({"LONGUEUR DE PIECE (mm)", "NOMBRE", "REPERE"});
    for (const PieceListe& p : liste.pieces) {
        e.texte("PIECE");
        e.entier(p.longueur);
        e.entier(p.nombre);
        // The writer guards a formula itself; a label that begins with an
        // apostrophe gets one more, which the reader takes off.
        if (!p.repere.empty() && p.repere.front() == '\'') e.texte("'" + p.repere);
        else e.texte(p.repere);
        e.finLigne();
    }
    return e.resultat();
}

Statut ecrireListe(const std::filesystem::path& fichier, const ListePieces& liste)
{
    Resultat<std::string> octets = octetsListe(liste);
    if (!octets) return octets.erreur();
    // The reader is the same one lireListe uses, so a file accepted here is one that lireListe
    // gives back equal to `liste`.
    return ecrireFichierRelu(fichier, *octets, [&](const std::string& relus) -> Statut {
        Resultat<ListePieces> relue = lireListeOctets(relus);
        if (!relue) return relue.erreur();
        if (!(*relue == liste)) return Erreur{TypeErreur::Ecriture, "la liste relue diffère de la liste."};
        return {};
    });
}

}  // namespace cadraxis
