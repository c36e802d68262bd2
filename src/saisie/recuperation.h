// The recovery file: the entry window's sheet exactly as typed (every box,
// a number not yet valid included, the header, the sheet's file name),
// written in the user's folder while it holds changes not saved, so that a
// start after a crash can bring it back. One file per user's folder, since
// one program runs per folder.
//
// Its format is the text-record format of the other files (Windows-1252,
// CR LF, quoted texts) with a header of its own, so that it is never taken
// for a sheet, and a closing record, so that a file cut short is refused.
// Texts are escaped ("%" and two hexadecimal digits for each byte of a
// double quote, a percent sign, a control character or a character
// Windows-1252 lacks), so whatever was typed is kept:
//
//   "CADRAXIS RECUPERATION",1
//   2026,12,14,5,12,33                    the time of the write
//   "<file name>","<file's path>"
//   "<customers>","<species>","<date>"
//   <n>                                   lines, 0 to 50
//   "<type code>",<0|1 grey>,"<13 boxes in grid column order>"   n times
//   "FIN"
#pragma once

#include "model/resultat.h"
#include "saisie/document_fiche.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cadraxis {

// A local date and time, to the second.
struct Horodatage {
    int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0;
    bool operator==(const Horodatage&) const = default;
};
// Where the time comes from: the system's local time, or a test's.
using Horloge = std::function<Horodatage()>;
Horodatage heureLocale();
// "14/12/2026 05:12", as the start's question shows it.
std::string formaterHorodatage(const Horodatage& h);

struct Recuperation {
    Horodatage moment;
    std::string fichierEnCours;  // the sheet's file name; empty for a sheet never saved
    std::string cheminFichier;   // its full path
    std::string clients, essence, date;  // the header boxes as typed
    std::vector<RangeeSaisie> rangees;   // the lines, every box as typed
    std::vector<bool> grisees;           // by line: its row marked grey

    bool operator==(const Recuperation&) const = default;
};

// The recovery file of a user's folder.
std::filesystem::path cheminRecuperation(const std::filesystem::path& dossierUtilisateur);

// Lossless escaping of a text for the records, and its reverse (nullopt for
// a broken escape).
std::string echapper(std::string_view utf8);
std::optional<std::string> desechapper(std::string_view texte);

std::string octetsRecuperation(const Recuperation& r);
// Refuses, with a French message and a Lecture error, anything that is not
// a whole recovery file.
Resultat<Recuperation> lireRecuperationOctets(const std::string& octets);

// Written atomically (a temporary file renamed over the previous one).
Statut EcritRecuperation(const std::filesystem::path& chemin, const Recuperation& r);
Resultat<Recuperation> LitRecuperation(const std::filesystem::path& chemin);
// Removes the file if it is there; never fails loudly (a file that cannot be
// removed is offered again at the next start).
void supprimerRecuperation(const std::filesystem::path& chemin);

}  // namespace cadraxis
