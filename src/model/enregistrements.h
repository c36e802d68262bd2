// The text-record format shared by the sheet files and both parameter files:
// records ended by CR LF, items separated by a comma, texts between double
// quotes written unchanged, numbers with "." as decimal point, Windows-1252
// on disk and UTF-8 in memory.
#pragma once

#include "model/resultat.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace cadraxis {

// Windows-1252 bytes to UTF-8. Every byte has a meaning (the five unassigned
// ones map to the control characters of the same number), so this never fails.
std::string depuisWindows1252(std::string_view octets);

// UTF-8 to Windows-1252; fails on a character the code page cannot hold or
// on invalid UTF-8.
Resultat<std::string> versWindows1252(std::string_view utf8);

// Whether `utf8` can be stored as a text item and read back unchanged: a
// double quote would end the item early, a line end would split its record
// and a character outside Windows-1252 has no byte. The error ends a
// sentence that names the text: "contient un guillemet (\"), qui ne peut
// pas être enregistré".
Statut texteEnregistrable(std::string_view utf8);

// Reads items one after the other, whatever their spread over lines. Each
// read fails (returns an error) on a missing item, on a non-number where a
// number is due and on a number that does not fit its field.
class LecteurEnregistrements {
public:
    // `octets` is the file content in Windows-1252.
    explicit LecteurEnregistrements(std::string octets);

    Resultat<std::string> lireTexte();
    Resultat<std::int16_t> lireEntier16();
    Resultat<double> lireReel();

    // True when nothing but blanks and line ends is left: the "while not at
    // end of file" test of the readers, tolerant of blank lines at the end.
    bool fin() const;

private:
    void sauterBlancs();
    void consommerSeparateur();
    Resultat<std::string> lireNombreBrut();

    std::string octets_;
    std::size_t pos_ = 0;
};

// Builds the bytes of a file record by record.
class EcrivainEnregistrements {
public:
    void texte(std::string_view utf8);
    void entier(std::int64_t v);
    void reel(double v);
    // Ends the current record with CR LF.
    void finEnregistrement();

    // The file's bytes, or the first error met (a text that Windows-1252
    // cannot hold).
    Resultat<std::string> octets() const;

private:
    void separer();

    std::string octets_;
    bool debutEnregistrement_ = true;
    std::string erreur_;
};

// Whole file as bytes; an error when it cannot be opened or read.
Resultat<std::string> lireFichier(const std::filesystem::path& chemin);

// Writes `octets` to a temporary file in the target's directory, flushes it
// and only then renames it over the target: a failure at any step leaves the
// previous file as it was.
Statut ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view octets);

// Replaces `chemin` with `octets`, as ecrireFichierAtomique does, only once
// `relire` has read them back with the file's own reader and found what is
// meant to be stored. Its error (the reading's, or the first field that
// would come back different, see differenceRelue) stops the save before
// the file is touched.
Statut ecrireFichierRelu(const std::filesystem::path& chemin, const std::string& octets,
                         const std::function<Statut(const std::string&)>& relire);

// The error of a field that would be read back other than it is meant to
// be stored: its name, the value meant, the value read.
Erreur differenceRelue(const std::string& champ, const std::string& voulu, const std::string& relu);

// The entry of `repertoire` whose name equals `nom` without regard to case
// (the name exactly as written when it exists), or `repertoire / nom` when
// none does.
std::filesystem::path trouverSansCasse(const std::filesystem::path& repertoire, const std::string& nom);

}  // namespace cadraxis
