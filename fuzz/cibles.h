// Entry points shared by the fuzz programs and by the test that replays their
// corpora. Each takes raw bytes, runs one path of the program on them and
// returns an empty text when every rule held, or a description of the rule
// that broke. An exception that escapes is a fault as well: the fuzz
// programs let it abort, the replay test reports it.
#pragma once

#include <string>
#include <string_view>

namespace cadraxis::fuzz {

// Sheet file reader: a sheet read can always be saved, and saving it then
// reading it back gives the same sheet (texts without a double quote).
std::string verifierLectureFiche(std::string_view octets);

// Fabrication parameter reader: same rules as the sheet.
std::string verifierLectureParamFab(std::string_view octets);

// Price parameter reader: what is written from a file read reads back, and
// saving twice without a change gives the same bytes.
std::string verifierLectureParamPrix(std::string_view octets);

// Stock bars reader: what is written from a file read reads back the same,
// and a file refused changes nothing.
std::string verifierLectureParamBarres(std::string_view octets);

// Whole path of the sheet windows: a sheet file, both parameter files and
// the stock bars file (the input holds them one after the other, separated
// by a line of SeparateurParties; a missing part takes the shipped file),
// read, computed (CalculFabrication, CalculDebit, CalculPrix) and drawn on
// the four sheets through the recording surface, in the order the windows do
// it; then the cutting plan of the grouped list, checked and drawn. The
// first part is also read as a free list of pieces: written back, planned
// with its labels, drawn and written as CSV.
inline constexpr std::string_view SeparateurParties = "\n====\n";
std::string verifierCheminComplet(std::string_view octets);

}  // namespace cadraxis::fuzz
