/*
 * Saves the sheet as typed into a recovery file in the user's folder and reads it back.
 * octetsRecuperation writes records in a fixed order: signature and format version, the moment,
 * the file name and path, the header texts, the line count, and then one record per line with its
 * type code, grey flag and every box text. Texts go through echapper before writing and
 * desechapper after reading. lireRecuperationOctets reads the same order back. It refuses a wrong
 * signature or format, values out of range, and any file whose closing record is not complete and
 * last.
 */
#include "saisie/recuperation.h"

#include "model/enregistrements.h"
#include "model/nombres.h"

#include <ctime>
#include <system_error>

namespace cadraxis {

namespace {

constexpr const char* Signature = "CADRAXIS RECUPERATION";
constexpr int VersionFormat = 1;
constexpr const char* Cloture = "FIN";

const char* const Chiffres = "0123456789ABCDEF";

// The length of the UTF-8 sequence at `i` when it is well formed, else 0.
std::size_t longueurUtf8(std::string_view s, std::size_t i)
{
    const unsigned char o = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: below 0x80 is one byte, and the high bits 110, 1110 and
    // 11110 give 2, 3 and 4 bytes; anything else is malformed.
    std::size_t n = o < 0x80 ? 1 : (o & 0xE0) == 0xC0 ? 2 : (o & 0xF0) == 0xE0 ? 3 : (o & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // Every following byte must be a continuation byte of the form 10xxxxxx, or the sequence is
    // refused byte by byte.
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

int valeurHexa(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Pads to two digits: 7 gives "07", 12 stays "12".
std::string deuxChiffres(int v) { return (v < 10 ? "0" : "") + formaterEntier(v); }

Erreur endommage(const std::string& detail)
{
    return Erreur{TypeErreur::Lecture, "Le fichier de récupération est endommagé : " + detail};
}

}  // namespace

Horodatage heureLocale()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r is the POSIX form; tm_year counts from 1900 and tm_mon from 0, hence the
    // additions.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string formaterHorodatage(const Horodatage& h)
{
    // Seconds are left out of the text shown.
    return deuxChiffres(h.jour) + "/" + deuxChiffres(h.mois) + "/" + formaterEntier(h.annee) + " " +
           deuxChiffres(h.heure) + ":" + deuxChiffres(h.minute);
}

std::filesystem::path cheminRecuperation(const std::filesystem::path& dossierUtilisateur)
{
    return dossierUtilisateur / "Recuperation.rec";
}

std::string echapper(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    auto octet = [&r](unsigned char o) {
        r += '%';
        r += Chiffres[o >> 4];
        r += Chiffres[o & 0xF];
    };
    // Each whole character is escaped as a unit, so a multibyte character is either kept entirely
    // or written as one %XX per byte.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = longueurUtf8(utf8, i);
        if (n == 0) {
            // Not UTF-8: the byte itself is kept.
            octet(static_cast<unsigned char>(utf8[i++]));
            continue;
        }
        const std::string_view c = utf8.substr(i, n);
        i += n;
        const unsigned char o = static_cast<unsigned char>(c[0]);
        // A multibyte character is kept only when versWindows1252 accepts it. A single byte is
        // kept unless it is a control byte, DEL, the quote that delimits record texts, or the
        // escape sign itself, e.g. '%' becomes "%25".
        const bool sur = n > 1 ? versWindows1252(c).ok() : (o >= 0x20 && o != 0x7F && o != '"' && o != '%');
        if (sur)
            r += c;
        else
            for (char b : c) octet(static_cast<unsigned char>(b));
    }
    return r;
}

std::optional<std::string> desechapper(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '%') {
            r += texte[i];
            continue;
        }
        // An escape needs two characters after the '%'. A trailing "%4" makes the text unreadable
        // and is not taken literally.
        if (i + 2 >= texte.size()) return std::nullopt;
        const int h = valeurHexa(texte[i + 1]), l = valeurHexa(texte[i + 2]);
        if (h < 0 || l < 0) return std::nullopt;
        // Lowercase digits are accepted too, although echapper writes only uppercase.
        r += static_cast<char>(h * 16 + l);
        i += 2;
    }
    return r;
}

std::string octetsRecuperation(const Recuperation& r)
{
    EcrivainEnregistrements e;
    e.texte(Signature);
    e.entier(VersionFormat);
    e.finEnregistrement();
    for (int v : {r.moment.annee, r.moment.mois, r.moment.jour, r.moment.heure, r.moment.minute, r.moment.seconde})
        e.entier(v);
    e.finEnregistrement();
    e.texte(echapper(r.fichierEnCours));
    e.texte(echapper(r.cheminFichier));
    e.finEnregistrement();
    e.texte(echapper(r.clients));
    e.texte(echapper(r.essence));
    e.texte(echapper(r.date));
    e.finEnregistrement();
    e.entier(static_cast<std::int64_t>(r.rangees.size()));
    e.finEnregistrement();
    for (std::size_t i = 0; i < r.rangees.size(); ++i) {
        e.texte(echapper(r.rangees[i].typeOuv));
        // A row with no entry in grisees is written as not grey.
        e.entier(i < r.grisees.size() && r.grisees[i] ? 1 : 0);
        for (const std::string& t : r.rangees[i].textes) e.texte(echapper(t));
        e.finEnregistrement();
    }
    e.texte(Cloture);
    e.finEnregistrement();
    // Every text is escaped into ASCII: the code page cannot refuse it.
    return *e.octets();
}

Resultat<Recuperation> lireRecuperationOctets(const std::string& octets)
{
    LecteurEnregistrements l(octets);
    const auto signature = l.lireTexte();
    if (!signature || *signature != Signature)
        return Erreur{TypeErreur::Lecture, "Ce fichier n'est pas un fichier de récupération de CADRAXIS."};
    // The version is checked before anything else is read, so a file of another format is reported
    // as such rather than as damaged.
    const auto version = l.lireEntier16();
    if (!version) return endommage(version.erreur().message);
    if (*version != VersionFormat)
        return Erreur{TypeErreur::Lecture, "Ce fichier de récupération est d'une autre version de CADRAXIS (format " +
                                               formaterEntier(*version) + ")."};

    Recuperation r;
    for (int* champ : {&r.moment.annee, &r.moment.mois, &r.moment.jour, &r.moment.heure, &r.moment.minute,
                       &r.moment.seconde}) {
        const auto v = l.lireEntier16();
        if (!v) return endommage(v.erreur().message);
        *champ = *v;
    }
    const Horodatage& m = r.moment;
    // The year is not checked. A second of 60 is allowed, as struct tm allows it.
    if (m.mois < 1 || m.mois > 12 || m.jour < 1 || m.jour > 31 || m.heure < 0 || m.heure > 23 || m.minute < 0 ||
        m.minute > 59 || m.seconde < 0 || m.seconde > 60)
        return endommage("la date de l'enregistrement n'est pas valide.");

    std::string erreurTexte;
    // The lambda returns only a bool, so the reason for a failure is passed out through
    // erreurTexte.
    auto texte = [&](std::string& cible) {
        const auto brut = l.lireTexte();
        if (!brut) {
            erreurTexte = brut.erreur().message;
            return false;
        }
        const auto t = desechapper(*brut);
        if (!t) {
            erreurTexte = "texte mal codé « " + *brut + " ».";
            return false;
        }
        cible = *t;
        return true;
    };
    // This order must match the one octetsRecuperation writes: name, path, clients, species, date.
    for (std::string* champ : {&r.fichierEnCours, &r.cheminFichier, &r.clients, &r.essence, &r.date})
        if (!texte(*champ)) return endommage(erreurTexte);

    const auto n = l.lireEntier16();
    if (!n) return endommage(n.erreur().message);
    if (*n < 0 || *n > MaxLignes)
        return endommage("nombre de lignes " + formaterEntier(*n) + " hors de 0 à " + formaterEntier(MaxLignes) + ".");
    for (int i = 1; i <= *n; ++i) {
        RangeeSaisie rangee;
        if (!texte(rangee.typeOuv)) return endommage(erreurTexte + " (ligne " + formaterEntier(i) + ")");
        const auto gris = l.lireEntier16();
        // Only 0 or 1 is accepted, so a damaged flag is not read as true.
        if (!gris || (*gris != 0 && *gris != 1))
            return endommage("marquage de la ligne " + formaterEntier(i) + " non valide.");
        for (std::string& t : rangee.textes)
            if (!texte(t)) return endommage(erreurTexte + " (ligne " + formaterEntier(i) + ")");
        r.rangees.push_back(std::move(rangee));
        r.grisees.push_back(*gris == 1);
    }
    // The closing record whole, and nothing after it: a file cut anywhere,
    // even inside that record, is refused.
    const auto fin = l.lireTexte();
    const std::string fermeture = "\"" + std::string(Cloture) + "\"\r\n";
    // Reading "FIN" alone is not enough. The bytes must also end with exactly that quoted record
    // and its CRLF, so a file cut just after the text is still refused.
    if (!fin || *fin != Cloture || !l.fin() || !octets.ends_with(fermeture)) return endommage("il est incomplet.");
    return r;
}

Statut EcritRecuperation(const std::filesystem::path& chemin, const Recuperation& r)
{
    return ecrireFichierAtomique(chemin, octetsRecuperation(r));
}

Resultat<Recuperation> LitRecuperation(const std::filesystem::path& chemin)
{
    const auto octets = lireFichier(chemin);
    // A read failure is returned as lireFichier reported it, with no damage message added.
    if (!octets) return octets.erreur();
    return lireRecuperationOctets(*octets);
}

void supprimerRecuperation(const std::filesystem::path& chemin)
{
    std::error_code ec;
    // The error_code overload does not throw, so a missing file or a failed removal is silently
    // ignored.
    std::filesystem::remove(chemin, ec);
}

}  // namespace cadraxis
