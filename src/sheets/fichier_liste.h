// The file of a free list of pieces: CSV in the French form of the exports
// (UTF-8 with or without a byte-order mark, ";" between fields, CR LF or LF,
// texts quoted or bare, integers in mm). One record per line, its first
// field naming it:
//   "PARAMETRES";kerf;trim;shortest reusable offcut   at most one (0;0;0 without)
//   "BARRE";length                                    one per stock length, at least one
//   "CHUTE";length;count                              an offcut in stock
//   "PIECE";length;count;"label"                      the label may be left out
//   "TABLEAU";...                                     a heading, skipped
// A label is written with the exports' guard against formulas and the
// guard's apostrophe is taken off on reading, so a label reads back as it
// was written.
#pragma once

#include "model/liste_pieces.h"
#include "model/resultat.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace cadraxis {

// The extension of a list file.
inline constexpr const char* ExtensionListe = ".csv";

// Reads a list from its bytes. Any record other than the five above, a
// field missing, a value not an integer or out of the bounds of
// VerifieListe stops the reading with a French message that names the line:
// « Ligne 7 : longueur « 12a » non valide » (TypeErreur::Lecture). The
// name is left empty.
Resultat<ListePieces> lireListeOctets(std::string_view octets);

// Reads the file; the list is named after the file (its name without the
// extension).
Resultat<ListePieces> lireListe(const std::filesystem::path& fichier);

// The file's bytes (byte-order mark, CR LF, headings before each kind of
// record). Fails with VerifieListe's message on a list that could not be
// read back.
Resultat<std::string> octetsListe(const ListePieces& liste);

// Replaces the file once its bytes have been read back and give `liste`
// again; on failure the previous file stays as it was.
Statut ecrireListe(const std::filesystem::path& fichier, const ListePieces& liste);

}  // namespace cadraxis
