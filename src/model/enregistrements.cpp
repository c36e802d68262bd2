/*
 * Converts text between UTF-8 in memory and Windows-1252 on disk, reads and writes the comma and
 * CR LF record format item by item, and writes files so that a failed save leaves the old one in
 * place. LecteurEnregistrements keeps the whole file and a position that each read moves past the
 * item and one separator. EcrivainEnregistrements appends items, putting a comma before all but
 * the first item of a record, and holds back the first conversion error until octets() is asked
 * for. ecrireFichierRelu runs the caller's read-back on the bytes before ecrireFichierAtomique
 * replaces the file through a temporary file and a rename.
 */
#include "model/enregistrements.h"

#include "model/nombres.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace cadraxis {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; the five unassigned bytes
// keep their own value.
constexpr std::array<char32_t, 32> kHaut1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Callers pass only table entries and byte values, all below 0x10000, so one to three bytes
// suffice; for 0x20AC this gives 0xE2, then 0x80 | 0x02 = 0x82, then 0x80 | 0x2C = 0xAC.
void ajouterUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool finDeLigne(char c) { return c == '\r' || c == '\n'; }
bool blanc(char c) { return c == ' ' || c == '\t'; }

Erreur erreurFin() { return Erreur{TypeErreur::Lecture, "Fin de fichier inattendue : il manque des données."}; }

}  // namespace

// Bytes below 0x80 are copied, 0x80..0x9F go through the table and 0xA0..0xFF are their own code
// point, so the byte 0xE9 becomes the two bytes C3 A9.
std::string depuisWindows1252(std::string_view octets)
{
    std::string s;
    s.reserve(octets.size());
    for (unsigned char o : octets) {
        if (o < 0x80) s += static_cast<char>(o);
        else if (o < 0xA0) ajouterUtf8(s, kHaut1252[o - 0x80]);
        else ajouterUtf8(s, o);
    }
    return s;
}

// Decodes each sequence from its lead byte, checks that every continuation byte starts with the
// bits 10, then maps the code point back; C3 A9 gives c = 0x03, then (0x03 << 6) | 0x29 = 0xE9,
// stored as one byte, while E2 82 AC gives 0x20AC, found at index 0 of the table and stored as
// 0x80.
Resultat<std::string> versWindows1252(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char o = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        std::size_t n = 0;
        if (o < 0x80) { c = o; n = 1; }
        else if ((o & 0xE0) == 0xC0) { c = o & 0x1F; n = 2; }
        else if ((o & 0xF0) == 0xE0) { c = o & 0x0F; n = 3; }
        else if ((o & 0xF8) == 0xF0) { c = o & 0x07; n = 4; }
        else return Erreur{TypeErreur::Ecriture, "Texte mal codé (UTF-8 invalide)."};
        // A sequence cut short by the end of the text is refused before its continuation bytes are
        // read.
        if (i + n > utf8.size()) return Erreur{TypeErreur::Ecriture, "Texte mal codé (UTF-8 invalide)."};
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char suite = static_cast<unsigned char>(utf8[i + k]);
            if ((suite & 0xC0) != 0x80) return Erreur{TypeErreur::Ecriture, "Texte mal codé (UTF-8 invalide)."};
            c = (c << 6) | (suite & 0x3F);
        }
        // The raw bytes are kept so that the error message can show the character as typed.
        std::string caractere(utf8.substr(i, n));
        i += n;

        // Code points 0x80..0x9F fall through to the table search, where the five unassigned ones
        // are found as themselves, so every byte produced by depuisWindows1252 converts back
        // unchanged.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r += static_cast<char>(c);
            continue;
        }
        bool trouve = false;
        for (std::size_t k = 0; k < kHaut1252.size(); ++k) {
            if (kHaut1252[k] == c) {
                r += static_cast<char>(0x80 + k);
                trouve = true;
                break;
            }
        }
        if (!trouve)
            return Erreur{TypeErreur::Ecriture, "Le caractère « " + caractere +
                                                " » ne peut pas être enregistré (jeu de caractères Windows-1252)."};
    }
    return r;
}

// The checks run in the order quote, line end, code page, so a text holding both a quote and an
// unsupported character reports the quote.
Statut texteEnregistrable(std::string_view utf8)
{
    if (utf8.find('"') != std::string_view::npos)
        return Erreur{TypeErreur::Donnee, "contient un guillemet (\"), qui ne peut pas être enregistré"};
    if (utf8.find_first_of("\r\n") != std::string_view::npos)
        return Erreur{TypeErreur::Donnee, "contient un retour à la ligne, qui ne peut pas être enregistré"};
    // The whole text is tried first; the character-by-character pass below runs only to name the
    // first character that fails.
    if (versWindows1252(utf8)) return {};
    // Named character by character: the first one the code page lacks.
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char o = static_cast<unsigned char>(utf8[i]);
        // The step is taken from the lead byte alone; any lead byte that is not a 1-, 2- or 3-byte
        // lead counts as four.
        const std::size_t n = o < 0x80 ? 1 : (o & 0xE0) == 0xC0 ? 2 : (o & 0xF0) == 0xE0 ? 3 : 4;
        const std::string_view caractere = utf8.substr(i, n);
        if (!versWindows1252(caractere))
            return Erreur{TypeErreur::Donnee, "contient le caractère « " + std::string(caractere) +
                          " », qui ne peut pas être enregistré (il n'existe pas dans le jeu de caractères "
                          "Windows-1252)"};
        i += n;
    }
    // Reached only when every piece converts on its own although the whole text did not.
    return Erreur{TypeErreur::Donnee, "est mal codé (UTF-8 invalide)"};
}

// ---------------------------------------------------------------- reader

LecteurEnregistrements::LecteurEnregistrements(std::string octets) : octets_(std::move(octets)) {}

void LecteurEnregistrements::sauterBlancs()
{
    while (pos_ < octets_.size() && blanc(octets_[pos_])) ++pos_;
}

// Consumes at most one separator: a comma, a CR LF pair, a lone CR or a lone LF; anything else
// stays in place for the next read.
void LecteurEnregistrements::consommerSeparateur()
{
    if (pos_ >= octets_.size()) return;
    if (octets_[pos_] == ',') {
        ++pos_;
    } else if (octets_[pos_] == '\r') {
        ++pos_;
        if (pos_ < octets_.size() && octets_[pos_] == '\n') ++pos_;
    } else if (octets_[pos_] == '\n') {
        ++pos_;
    }
}

// Scans from pos_ without moving it, so it can be tested before every read.
bool LecteurEnregistrements::fin() const
{
    for (std::size_t i = pos_; i < octets_.size(); ++i)
        if (!blanc(octets_[i]) && !finDeLigne(octets_[i])) return false;
    return true;
}

Resultat<std::string> LecteurEnregistrements::lireTexte()
{
    // Since fin() was false, a byte other than a blank or a line end lies ahead, so after
    // sauterBlancs pos_ is still inside the buffer; if pos_ stops on a line end, the item is empty
    // and that line end is taken as its separator.
    if (fin()) return erreurFin();
    sauterBlancs();

    std::string brut;
    // A quoted text has no escape: it ends at the next double quote, or at the end of the file
    // when none follows.
    if (octets_[pos_] == '"') {
        std::size_t fermeture = octets_.find('"', pos_ + 1);
        if (fermeture == std::string::npos) fermeture = octets_.size();
        brut = octets_.substr(pos_ + 1, fermeture - pos_ - 1);
        // min keeps pos_ at the end of the buffer when the quote was never closed.
        pos_ = std::min(fermeture + 1, octets_.size());
        // Whatever follows the closing quote, up to the separator, is ignored.
        while (pos_ < octets_.size() && octets_[pos_] != ',' && !finDeLigne(octets_[pos_])) ++pos_;
    } else {
        std::size_t debut = pos_;
        while (pos_ < octets_.size() && octets_[pos_] != ',' && !finDeLigne(octets_[pos_])) ++pos_;
        // Unquoted text loses its trailing blanks; its leading ones were skipped above.
        brut = octets_.substr(debut, pos_ - debut);
        while (!brut.empty() && blanc(brut.back())) brut.pop_back();
    }
    consommerSeparateur();
    // Conversion comes last, so separators and quotes are found among the Windows-1252 bytes.
    return depuisWindows1252(brut);
}

Resultat<std::string> LecteurEnregistrements::lireNombreBrut()
{
    if (fin()) return erreurFin();
    sauterBlancs();
    // A number ends at a comma, a blank or a line end; for "  12 ,3" the raw item is "12", the
    // blank and the comma are then consumed, and the next read starts at "3".
    std::size_t debut = pos_;
    while (pos_ < octets_.size() && octets_[pos_] != ',' && !blanc(octets_[pos_]) && !finDeLigne(octets_[pos_]))
        ++pos_;
    std::string brut = octets_.substr(debut, pos_ - debut);
    // A blank ends the number; the separator after it belongs to the number.
    sauterBlancs();
    consommerSeparateur();
    return brut;
}

Resultat<double> LecteurEnregistrements::lireReel()
{
    auto brut = lireNombreBrut();
    if (!brut) return brut.erreur();
    auto v = lireReelPoint(*brut);
    if (!v) return Erreur{TypeErreur::Lecture, "Nombre attendu au lieu de « " + depuisWindows1252(*brut) + " »."};
    return *v;
}

Resultat<std::int16_t> LecteurEnregistrements::lireEntier16()
{
    auto brut = lireNombreBrut();
    if (!brut) return brut.erreur();
    // The integer goes through the real parser first, and versEntier16 decides whether the value
    // fits 16 bits; its refusal is reported as out of range.
    auto v = lireReelPoint(*brut);
    if (!v)
        return Erreur{TypeErreur::Lecture, "Nombre entier attendu au lieu de « " + depuisWindows1252(*brut) + " »."};
    auto e = versEntier16(*v);
    if (!e) return Erreur{TypeErreur::Lecture, "Nombre hors limites (-32768 à 32767) : " + *brut + "."};
    return *e;
}

// ---------------------------------------------------------------- writer

void EcrivainEnregistrements::separer()
{
    // Every item but the first of a record gets a comma before it: texte("a"), entier(3),
    // finEnregistrement() give the bytes "a",3 followed by CR LF.
    if (!debutEnregistrement_) octets_ += ',';
    debutEnregistrement_ = false;
}

void EcrivainEnregistrements::texte(std::string_view utf8)
{
    separer();
    auto code = versWindows1252(utf8);
    // On failure the comma is already written but no item follows; only the first error is kept,
    // and octets() then refuses the whole buffer.
    if (!code) {
        if (erreur_.empty()) erreur_ = code.erreur().message;
        return;
    }
    octets_ += '"';
    octets_ += *code;
    octets_ += '"';
}

void EcrivainEnregistrements::entier(std::int64_t v)
{
    separer();
    octets_ += formaterEntier(v);
}

void EcrivainEnregistrements::reel(double v)
{
    separer();
    octets_ += formaterReel(v, '.');
}

void EcrivainEnregistrements::finEnregistrement()
{
    octets_ += "\r\n";
    // No error is cleared here: once erreur_ is set, the writer stays failed for every later
    // record.
    debutEnregistrement_ = true;
}

Resultat<std::string> EcrivainEnregistrements::octets() const
{
    if (!erreur_.empty()) return Erreur{TypeErreur::Ecriture, erreur_};
    return octets_;
}

// ---------------------------------------------------------------- files

Resultat<std::string> lireFichier(const std::filesystem::path& chemin)
{
    std::error_code ec;
    // A status failure is swallowed into ec and only leads on to the open attempt below.
    if (std::filesystem::is_directory(chemin, ec))
        return Erreur{TypeErreur::Lecture, "« " + chemin.string() + " » est un répertoire."};
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return Erreur{TypeErreur::Lecture, "Impossible d'ouvrir le fichier « " + chemin.string() + " »."};
    std::ostringstream contenu;
    // The whole stream is copied through its buffer; only a bad state of the file stream counts as
    // a read error.
    contenu << f.rdbuf();
    if (f.bad()) return Erreur{TypeErreur::Lecture, "Impossible de lire le fichier « " + chemin.string() + " »."};
    return contenu.str();
}

Statut ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view octets)
{
    namespace fs = std::filesystem;
    const std::string nom = chemin.string();
    fs::path repertoire = chemin.parent_path();
    // A bare file name has an empty parent, so the current directory stands in for it.
    if (repertoire.empty()) repertoire = ".";

    std::error_code ec;
    auto etatRep = fs::status(repertoire, ec);
    if (ec || !fs::is_directory(etatRep))
        return Erreur{TypeErreur::Ecriture, "Le répertoire « " + repertoire.string() + " » n'existe pas."};
    // The write bits are checked by hand: a program run as administrator
    // would otherwise replace a file the user protected.
    if ((etatRep.permissions() & fs::perms::owner_write) == fs::perms::none)
        return Erreur{TypeErreur::Ecriture, "Le répertoire « " + repertoire.string() + " » est protégé en écriture."};
    // A missing target is accepted: the rename below creates it.
    auto etat = fs::status(chemin, ec);
    if (!ec && fs::exists(etat)) {
        if (fs::is_directory(etat)) return Erreur{TypeErreur::Ecriture, "« " + nom + " » est un répertoire."};
        if ((etat.permissions() & fs::perms::owner_write) == fs::perms::none)
            return Erreur{TypeErreur::Ecriture, "Le fichier « " + nom + " » est protégé en écriture."};
    }

    // The temporary file sits in the target's directory so that the final rename stays within one
    // file system, where POSIX rename replaces the target in one step; mkstemp fills in the six X.
    std::string modele = (repertoire / ("." + chemin.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(modele.data());
    if (fd < 0)
        return Erreur{TypeErreur::Ecriture, "Impossible de créer un fichier dans « " + repertoire.string() + " »."};

    // Each failure after mkstemp closes and removes the temporary file before returning the error.
    auto echec = [&](const std::string& message) {
        ::close(fd);
        ::unlink(modele.c_str());
        return Statut(Erreur{TypeErreur::Ecriture, message});
    };

    const char* p = octets.data();
    std::size_t reste = octets.size();
    // write may take fewer bytes than asked or be interrupted by a signal; the loop moves on by
    // what was written and retries on EINTR.
    while (reste > 0) {
        ssize_t n = ::write(fd, p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            return echec("Impossible d'écrire le fichier « " + nom + " » (" + std::strerror(errno) + ").");
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
    // The data are forced to disk before the rename, so the new name never points at content still
    // only in memory.
    if (::fsync(fd) != 0)
        return echec("Impossible d'écrire le fichier « " + nom + " » (" + std::strerror(errno) + ").");
    // mkstemp creates the file private to its owner; give it the usual rights.
    mode_t masque = ::umask(0);
    ::umask(masque);
    ::fchmod(fd, 0666 & ~masque);
    // The umask can only be read by changing it, hence it is set and restored just above; with a
    // mask of 022 the file gets 0666 & ~022 = 0644. A failed close can still mean lost data, so it
    // fails the save too.
    if (::close(fd) != 0) {
        ::unlink(modele.c_str());
        return Erreur{TypeErreur::Ecriture, "Impossible d'écrire le fichier « " + nom + " »."};
    }
    if (::rename(modele.c_str(), nom.c_str()) != 0) {
        // errno is saved before unlink can overwrite it.
        int e = errno;
        ::unlink(modele.c_str());
        return Erreur{TypeErreur::Ecriture,
                      "Impossible de remplacer le fichier « " + nom + " » (" + std::strerror(e) + ")."};
    }
    return {};
}

Statut ecrireFichierRelu(const std::filesystem::path& chemin, const std::string& octets,
                         const std::function<Statut(const std::string&)>& relire)
{
    // The read-back runs on the bytes in memory, before any file is created, so its refusal leaves
    // the target untouched.
    if (Statut relu = relire(octets); !relu)
        return Erreur{TypeErreur::Ecriture, "Relu, le fichier « " + chemin.string() + " » ne redonnerait pas ce qui doit être enregistré : " +
                      relu.erreur().message};
    return ecrireFichierAtomique(chemin, octets);
}

Erreur differenceRelue(const std::string& champ, const std::string& voulu, const std::string& relu)
{
    return Erreur{TypeErreur::Ecriture, champ + " : « " + voulu + " » serait relu « " + relu + " »."};
}

std::filesystem::path trouverSansCasse(const std::filesystem::path& repertoire, const std::string& nom)
{
    // Only ASCII letters are folded; other bytes must match exactly.
    auto minuscules = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    // The name as written is the usual case: one status call instead of
    // listing the directory (every calculation looks up both parameter files).
    std::error_code ec;
    const std::filesystem::path exact = repertoire / nom;
    if (std::filesystem::exists(exact, ec)) return exact;
    const std::string cherche = minuscules(nom);
    // Any listing error ends the search quietly; with several matches the first in directory order
    // wins, and with none the name as written is returned so that a caller can create it.
    for (auto it = std::filesystem::directory_iterator(repertoire, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (minuscules(it->path().filename().string()) == cherche) return it->path();
    }
    return exact;
}

}  // namespace cadraxis
