// The label pages as printed: written as PDF, turned into images
// (pdftoppm) and their codes read back by a decoder (zbarimg), one small
// fixture per format. The codes read are the labels' codes, page by page,
// and a sheet's pieces are its plan's pieces.
#include "model/fichier_fiche.h"
#include "platform/qt_pdf.h"
#include "sheets/etiquettes.h"
#include "sheets/pages_etiquettes.h"
#include "sheets/preparation.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// What a shell command writes on its standard output, and its exit code.
std::pair<std::string, int> sortie(const std::string& commande)
{
    std::string texte;
    FILE* p = ::popen(commande.c_str(), "r");
    if (!p) return {texte, -1};
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) texte.append(buf, n);
    const int statut = ::pclose(p);
    return {texte, WIFEXITED(statut) ? WEXITSTATUS(statut) : -1};
}

constexpr int Resolution = 150;  // dots per inch of the page images

// The code read on each label of each page of `pdf`, position by position
// (an empty text where none is read). Each label is cut out of its page's
// image and read alone, as a phone reads the label in front of it.
std::vector<std::vector<std::string>> codesLus(const fs::path& pdf, const FormatEtiquettes& format)
{
    const fs::path images = pdf.parent_path() / "page";
    const auto [rien, code] = sortie("pdftoppm -r " + std::to_string(Resolution) + " -png '" + pdf.string() +
                                     "' '" + images.string() + "'");
    EXPECT_EQ(code, 0) << "pdftoppm (poppler-utils) is needed";
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(pdf.parent_path()))
        if (e.path().extension() == ".png") pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    const double pixelsParMm = Resolution / 25.4;
    const fs::path etiquette = pdf.parent_path() / "etiquette.bmp";
    std::vector<std::vector<std::string>> r;
    for (const fs::path& page : pages) {
        const QImage image(QString::fromStdString(page.string()));
        EXPECT_FALSE(image.isNull()) << page;
        std::vector<std::string>& lus = r.emplace_back();
        for (int p = 0; p < format.positions(); ++p) {
            const double x = format.margeGauche + (p % format.colonnes) * format.pasX;
            const double y = format.margeHaut + (p / format.colonnes) * format.pasY;
            image
                .copy(QRect(static_cast<int>(x * pixelsParMm), static_cast<int>(y * pixelsParMm),
                            static_cast<int>(format.largeur * pixelsParMm), static_cast<int>(format.hauteur * pixelsParMm)))
                .save(QString::fromStdString(etiquette.string()));
            auto [texte, statut] = sortie("zbarimg -q --raw '" + etiquette.string() + "' 2>/dev/null");
            EXPECT_TRUE(statut == 0 || statut == 4) << "zbarimg (zbar-tools) is needed";  // 4: no code
            if (!texte.empty() && texte.back() == '\n') texte.pop_back();
            lus.push_back(texte);
        }
        fs::remove(page);
    }
    return r;
}

// The code of each position of each page, as laid out.
std::vector<std::vector<std::string>> codesAttendus(const PagesEtiquettes& p)
{
    const int positions = p.format().positions();
    std::vector<std::vector<std::string>> r(static_cast<std::size_t>(p.nombrePages()),
                                            std::vector<std::string>(static_cast<std::size_t>(positions)));
    for (std::size_t i = 0; i < p.etiquettes().size(); ++i) {
        const std::size_t k = static_cast<std::size_t>(p.premiere() - 1) + i;
        r[k / static_cast<std::size_t>(positions)][k % static_cast<std::size_t>(positions)] = p.etiquettes()[i].code;
    }
    return r;
}

std::vector<std::vector<std::string>> imprimer(const PagesEtiquettes& p, const fs::path& pdf)
{
    const Statut s = ecrirePdf(
        pdf.string(), "CADRAXIS",
        [&](SurfaceDessin& surface) -> Statut {
            p.dessiner(surface);
            return {};
        },
        p.format().papier);
    EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.erreur().message);
    return codesLus(pdf, p.format());
}

ListePieces listeAtelier()
{
    ListePieces l;
    l.nom = "ÉTABLI;NORD";
    l.traitScie = 4;
    l.affranchissement = 10;
    l.chuteMini = 200;
    l.barres = {3000};
    l.pieces = {{1400, 2, "Montant é;1"}, {900, 1, "Traverse"}, {450, 1, ""}};
    return l;
}

}  // namespace

TEST(EtiquettesImprimees, ListeSurPlanche2x7DepuisLaPosition13)
{
    QTemporaryDir dossier;
    Resultat<Etat> etat = preparerPlanListe(listeAtelier());
    ASSERT_TRUE(etat);
    Resultat<PagesEtiquettes> p = PagesEtiquettes::preparer(etiquettesEtat(*etat), PlanchesEtiquettes[1], 13);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->nombrePages(), 2);
    const auto lus = imprimer(*p, fs::path(dossier.path().toStdString()) / "e.pdf");
    EXPECT_EQ(lus, codesAttendus(*p));
    // The accented letters come back as written (UTF-8 designator).
    ASSERT_FALSE(lus.empty());
    EXPECT_EQ(lus[0][12], "CADRAXIS;ÉTABLI,NORD;Montant é,1;LISTE;;1400;1/2");
}

TEST(EtiquettesImprimees, FicheSurPlanche3x7EtRouleau)
{
    Etat etat;
    etat.dossierUtilisateur = CADRAXIS_DATA_DIR;
    ASSERT_TRUE(LitFiche(fs::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", etat.fiche).ok());
    etat.fichierEnCours = "Demo01.fic";
    // Three lines of the demonstration sheet: a small plan.
    etat.fiche.NbLignes = 3;
    ASSERT_TRUE(preparerFeuille(Feuille::PlanCoupe, etat));
    const std::vector<Etiquette> e = etiquettesEtat(etat);
    ASSERT_GT(e.size(), 21u);

    QTemporaryDir dossier;
    const fs::path d = dossier.path().toStdString();
    Resultat<PagesEtiquettes> planche = PagesEtiquettes::preparer(e, PlanchesEtiquettes[2], 1);
    ASSERT_TRUE(planche);
    fs::create_directory(d / "planche");
    EXPECT_EQ(imprimer(*planche, d / "planche" / "e.pdf"), codesAttendus(*planche));

    // A roll: one label a page, in cutting order, on pages of the label's size.
    const std::vector<Etiquette> quelques(e.begin(), e.begin() + 4);
    Resultat<PagesEtiquettes> rouleau = PagesEtiquettes::preparer(quelques, *formatEtiquettes("62x29"), 1);
    ASSERT_TRUE(rouleau);
    fs::create_directory(d / "rouleau");
    const auto lus = imprimer(*rouleau, d / "rouleau" / "e.pdf");
    ASSERT_EQ(lus.size(), quelques.size());
    for (std::size_t i = 0; i < lus.size(); ++i) EXPECT_EQ(lus[i], std::vector<std::string>{quelques[i].code}) << i;
    const auto [info, code] = sortie("pdfinfo '" + (d / "rouleau" / "e.pdf").string() + "'");
    // The PDF writer gives its pages whole points: 62 x 29 mm is 175.7 x 82.2.
    EXPECT_NE(info.find("Page size:       176 x 82 pts"), std::string::npos) << info;
}

// The tool on the demonstration sheet, on sheets of 3 x 8: one code read per
// piece of the plan and one per offcut kept, and the pieces read are the
// plan's pieces, category by category.
TEST(EtiquettesImprimees, OutilDExportSurLaFicheDeDemonstration)
{
    QTemporaryDir dossier;
    const fs::path pdf = fs::path(dossier.path().toStdString()) / "etiquettes.pdf";
    const auto [texte, code] = sortie("CADRAXIS_DOSSIER='" CADRAXIS_DATA_DIR "' '" CADRAXIS_BIN_DIR
                                      "/cadraxis-export' '" CADRAXIS_DATA_DIR "/Fiches/Demo01.fic' --etiquettes '" +
                                      pdf.string() + "' --format 3x8 2>&1");
    ASSERT_EQ(code, 0) << texte;

    Etat etat;
    etat.dossierUtilisateur = CADRAXIS_DATA_DIR;
    ASSERT_TRUE(LitFiche(fs::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", etat.fiche).ok());
    ASSERT_TRUE(preparerFeuille(Feuille::PlanCoupe, etat));
    // Pieces (category code and length) and kept offcuts of the plan.
    std::map<std::pair<std::string, int>, int> pieces, lues;
    int chutes = 0, chutesLues = 0, total = 0;
    for (const PlanCategorie& c : etat.planCoupe.categories)
        for (const BarreCoupe& b : c.barres) {
            for (int l : b.pieces) ++pieces[{c.code, l}];
            chutes += chuteGardee(b.chute, etat.planCoupe.ChuteMini);
        }
    const auto pages = codesLus(pdf, PlanchesEtiquettes[0]);
    for (const auto& page : pages) {
        for (const std::string& c : page) {
            if (c.empty()) continue;  // the last page's free positions
            ++total;
            // CADRAXIS;Demo01.fic;<repère>;<code>;<section>;<longueur>;<b>/<n>
            std::vector<std::string> champs;
            std::size_t debut = 0;
            for (std::size_t fin; (fin = c.find(';', debut)) != std::string::npos; debut = fin + 1)
                champs.push_back(c.substr(debut, fin - debut));
            champs.push_back(c.substr(debut));
            ASSERT_EQ(champs.size(), 7u) << c;
            EXPECT_EQ(champs[0], "CADRAXIS");
            EXPECT_EQ(champs[1], "Demo01.fic");
            if (champs[2] == "CHUTE") ++chutesLues;
            else ++lues[{champs[3], std::stoi(champs[5])}];
        }
    }
    EXPECT_EQ(lues, pieces);
    EXPECT_EQ(chutesLues, chutes);
    EXPECT_EQ(total, static_cast<int>(etiquettesEtat(etat).size()));
}

}  // namespace cadraxis

namespace cadraxis {

// What the tool refuses, with its status and the reason on standard error;
// nothing is written.
TEST(EtiquettesImprimees, OutilDExportRefuse)
{
    QTemporaryDir dossier;
    const std::string pdf = (fs::path(dossier.path().toStdString()) / "e.pdf").string();
    const std::string fiche = "'" CADRAXIS_DATA_DIR "/Fiches/Demo01.fic' ";
    struct Cas {
        std::string arguments;
        int statut;
        std::string message;
    };
    const Cas cas[] = {
        {fiche + "--etiquettes '" + pdf + "' --premiere 25", 1,
         "La première position doit être comprise entre 1 et 24 sur une planche 3x8."},
        {fiche + "--etiquettes '" + pdf + "' --format 10x10", 2, "Étiquette en rouleau de 10x10 mm hors des limites"},
        {fiche + "--etiquettes '" + pdf + "' --premiere deux", 2, "Position non valide : deux"},
        {fiche + "--json - --format 2x7", 2, "Les options --format et --premiere vont avec --etiquettes."},
        {fiche + "--etiquettes -", 2, "Les étiquettes s'écrivent dans un fichier PDF"},
    };
    for (const Cas& c : cas) {
        const auto [texte, statut] = sortie("CADRAXIS_DOSSIER='" CADRAXIS_DATA_DIR "' '" CADRAXIS_BIN_DIR
                                            "/cadraxis-export' " + c.arguments + " 2>&1 >/dev/null");
        EXPECT_EQ(statut, c.statut) << c.arguments;
        EXPECT_NE(texte.find(c.message), std::string::npos) << c.arguments << "\n" << texte;
        EXPECT_FALSE(fs::exists(pdf)) << c.arguments;
    }
}

}  // namespace cadraxis
