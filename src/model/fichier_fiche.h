// Sheet files (.FIC): a header record, then 13 one-item records per line.
#pragma once

#include "model/fiche.h"
#include "model/resultat.h"

#include <filesystem>
#include <string>

namespace cadraxis {

// Reads a sheet file into `fiche`. Blocks are read until the end of the file,
// so a file holding several leaves the last. On failure the header fields
// and line slots keep whatever was read before the failing item; a line
// count outside 0..MaxLignes is refused before it is stored.
Statut LitFiche(const std::filesystem::path& chemin, Fiche& fiche);
Statut LitFicheOctets(const std::string& octets, Fiche& fiche);

// The bytes of the header and lines 1..NbLignes.
Resultat<std::string> octetsFiche(const Fiche& fiche);

// Creates or replaces the file, once its bytes have been read back and give
// the sheet again (a text with a double quote, for one, would not); the
// previous file stays intact on failure.
Statut EcritFiche(const std::filesystem::path& chemin, const Fiche& fiche);

}  // namespace cadraxis
