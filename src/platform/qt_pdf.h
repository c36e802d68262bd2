// PDF files of the sheets (A4 pages as on the printer) and of the label
// pages (their own paper), at 300 dots per inch.
// What goes on the pages is the caller's: this file knows the PDF writer,
// not the sheets.
#pragma once

#include "model/resultat.h"
#include "sheets/surface_dessin.h"

#include <functional>
#include <string>

namespace cadraxis {

// Writes the PDF file `chemin` (UTF-8) titled `titre`, whose pages
// `dessiner` draws on the surface it is given (a new page with
// nouvellePage). The file is written beside its final name and renamed when
// complete: when `dessiner` fails or the file cannot be written, any
// previous file stays as it was and the error is returned. The pages are
// `papier`, drawn from its margin. Needs a QGuiApplication (for the fonts).
Statut ecrirePdf(const std::string& chemin, const std::string& titre,
                 const std::function<Statut(SurfaceDessin&)>& dessiner, const Papier& papier = PapierFeuilles);

}  // namespace cadraxis
