// The sheets on Qt devices: true point sizes whatever the view, pens, text
// placed by the top of its cell, every sheet drawn into an image, and the
// PDF export (every page of the four sheets, written atomically).
#include "model/fichier_fiche.h"
#include "platform/qt_impression.h"
#include "platform/qt_pdf.h"
#include "platform/qt_surface.h"
#include "sheets/feuilles.h"
#include "sheets/preparation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

constexpr int PointsParMetre300 = 11811;  // 300 dpi

QImage image(int largeur, int hauteur, int pointsParMetre = 3780)
{
    QImage img(largeur, hauteur, QImage::Format_RGB32);
    img.setDotsPerMeterX(pointsParMetre);
    img.setDotsPerMeterY(pointsParMetre);
    img.fill(Qt::white);
    return img;
}

// Bounding box of the non-white pixels.
QRect encre(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}

int pixelsNoirs(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// The PDF of `feuilles` (the four sheets when none is named), as the export
// tool writes it.
Statut exporterPdf(Etat& etat, const std::string& chemin, std::optional<Feuille> seule, char separateur)
{
    const std::vector<Feuille> feuilles =
        seule ? std::vector<Feuille>{*seule}
              : std::vector<Feuille>{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};
    return ecrirePdf(chemin, "CADRAXIS " + etat.fichierEnCours,
                     [&](SurfaceDessin& surface) { return preparerEtDessiner(feuilles, etat, surface, separateur); });
}

Etat etatDemo()
{
    Etat e;
    e.dossierUtilisateur = CADRAXIS_DATA_DIR;
    EXPECT_TRUE(LitFiche(std::filesystem::path(CADRAXIS_DATA_DIR) / "Fiches" / "Demo01.fic", e.fiche).ok());
    e.fichierEnCours = "Demo01.fic";
    return e;
}

int pagesPdf(const QByteArray& pdf)
{
    int n = 0;
    for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
        if (pdf.mid(i + 11, 1) != "s") ++n;
    return n;
}

TEST(SurfaceQt, TaillesEnPointsVraiesQuelleQueSoitLaVue)
{
    // A 96-dpi window image, shown at two vertical zooms: same letters.
    QImage fenetre = image(800, 600);
    for (double hauteurVue : {12000.0, 6000.0}) {
        SurfaceQt s(fenetre, VueFeuille{0, 10000, hauteurVue});
        s.choisirTaille(10);
        EXPECT_EQ(s.policeAppareil().pixelSize(), 13) << hauteurVue;
        EXPECT_DOUBLE_EQ(s.taillePolice(), 9.75);  // the size obtained, read back
        s.choisirTaille(8);
        EXPECT_EQ(s.policeAppareil().pixelSize(), 11);
    }
    // A 300-dpi page.
    QImage page = image(100, 100, PointsParMetre300);
    SurfaceQt s(page);
    s.choisirTaille(10);
    EXPECT_EQ(s.policeAppareil().pixelSize(), 42);
    s.choisirTaille(14);
    EXPECT_EQ(s.policeAppareil().pixelSize(), 58);
}

TEST(SurfaceQt, PolicesDeRemplacementInstallees)
{
    QImage img = image(100, 100);
    SurfaceQt s(img);
    s.choisirPolice("Times New Roman");
    EXPECT_EQ(QFontInfo(s.policeAppareil()).family(), "Liberation Serif");
    s.choisirPolice("Swis721 BlkOul BT");
    s.choisirGras(true);
    EXPECT_EQ(QFontInfo(s.policeAppareil()).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(s.policeAppareil()).bold());
}

TEST(SurfaceQt, TraitsFinEtEpais)
{
    QImage fenetre = image(100, 100);
    SurfaceQt ecran(fenetre, VueFeuille{});
    ecran.choisirEpaisseur(1);
    EXPECT_EQ(ecran.largeurTraitPixels(), 1);
    ecran.choisirEpaisseur(3);
    EXPECT_EQ(ecran.largeurTraitPixels(), 3);

    // At 300 dpi the pens keep the width they have on a 96-dpi screen.
    QImage page = image(100, 100, PointsParMetre300);
    SurfaceQt papier(page);
    papier.choisirEpaisseur(1);
    EXPECT_DOUBLE_EQ(papier.largeurTraitPixels(), 300.0 / 96);
    papier.choisirEpaisseur(3);
    EXPECT_DOUBLE_EQ(papier.largeurTraitPixels(), 900.0 / 96);
}

TEST(SurfaceQt, TexteParLeHautDeSaCelluleEtLigneSuivante)
{
    // One inch is 96 pixels on this page: (1440, 1440) is pixel (96, 96).
    QImage img = image(400, 300);
    SurfaceQt s(img);
    s.choisirPolice("Times New Roman");
    s.choisirTaille(20);
    s.placerX(1440);
    s.placerY(1440);
    s.ecrire("H");
    EXPECT_EQ(s.positionX(), 0);
    EXPECT_GT(s.positionY(), 1440 + 20 * 20);  // a line is more than the size
    s.finDocument();
    const QRect r = encre(img);
    ASSERT_FALSE(r.isNull());
    EXPECT_GE(r.left(), 96);
    EXPECT_LE(r.left(), 100);
    EXPECT_GE(r.top(), 96);  // below the cell top: the cap height is less than the ascent
    EXPECT_LE(r.top(), 96 + 8);
    EXPECT_LE(r.bottom(), 96 + 27 + 1);  // a 20-point H stands on the baseline
}

TEST(SurfaceQt, EffacerRemetLaFenetreEnBlanc)
{
    QImage fenetre = image(200, 200);
    SurfaceQt s(fenetre, VueFeuille{0, 1000, 1000});
    s.boite(100, 100, 900, 900);
    s.effacer();
    s.finDocument();
    EXPECT_EQ(pixelsNoirs(fenetre), 0);
}

TEST(SurfaceQt, VueDecaleeParScaleTop)
{
    // ScaleTop 500: a line at sheet y 1000 lands halfway down a 1000-unit view.
    QImage fenetre = image(100, 100);
    SurfaceQt s(fenetre, VueFeuille{500, 1000, 1000});
    s.ligne(0, 1000, 1000, 1000);
    s.finDocument();
    const QRect r = encre(fenetre);
    EXPECT_EQ(r.top(), 50);
    EXPECT_EQ(r.bottom(), 50);
}

TEST(FeuillesQt, ChaqueFeuilleDessineUnePage)
{
    Etat e = etatDemo();
    ASSERT_GT(e.fiche.NbLignes, 0);
    const std::vector<std::pair<Feuille, const char*>> feuilles{{Feuille::Fabrication, "fabrication"},
                                                                {Feuille::Debit, "debit"},
                                                                {Feuille::Quincaillerie, "quincaillerie"},
                                                                {Feuille::Prix, "prix"}};
    for (const auto& [f, nom] : feuilles) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(preparerFeuille(f, e));
        // The whole page at about one screen pixel per 15 twips.
        QImage img = image(760, 1100);
        {
            SurfaceQt s(img, VueFeuille{0, 11400, 16500});
            dessinerFeuille(f, e, Sortie{s, Support::Fenetre, 1, ','});
        }
        // The frame spans the page: ink from about x 20 to 727 and y 33 to 1053.
        const QRect r = encre(img);
        EXPECT_NEAR(r.left(), 20, 2);
        EXPECT_NEAR(r.top(), 33, 2);
        EXPECT_NEAR(r.right(), 727, 3);
        EXPECT_NEAR(r.bottom(), 1053, 3);
        EXPECT_GT(pixelsNoirs(img), 20000);
        img.save(QString(CADRAXIS_BIN_DIR) + "/feuille_" + nom + ".png");
    }
}

TEST(ExportPdf, QuatrePagesA4)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string chemin = (dossier.path() + "/fiche.pdf").toStdString();
    Etat e = etatDemo();
    auto r = exporterPdf(e, chemin, std::nullopt, ',');
    ASSERT_TRUE(r.ok()) << r.erreur().message;

    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pagesPdf(pdf), 4);
    // A4 in points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << pdf.left(2000).toStdString();
    // Nothing left beside the file.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"fiche.pdf"});
    QFile::copy(QString::fromStdString(chemin), QString(CADRAXIS_BIN_DIR) + "/feuilles.pdf");

    auto seule = exporterPdf(e, chemin, Feuille::Prix, ',');
    ASSERT_TRUE(seule.ok());
    QFile f1(QString::fromStdString(chemin));
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesPdf(f1.readAll()), 1);
}

// A 50-line sheet: every page of every sheet, in order, on A4.
TEST(ExportPdf, CinquanteLignesToutesLesPages)
{
    Etat e;
    e.dossierUtilisateur = CADRAXIS_DATA_DIR;
    e.fiche.NbLignes = 50;
    e.fichierEnCours = "LONGUE.FIC";
    for (int i = 1; i <= 50; ++i)
        e.fiche.Lignes[i] = LigneFiche{"L" + std::to_string(i), i % 2 ? "CR2V" : "PF2V", 1,
                                       static_cast<std::int16_t>(1200 + 10 * i), static_cast<std::int16_t>(700 + 10 * i),
                                       0, "", 58, 58, 58, 58, 58, 40};
    int attendues = 0;
    for (Feuille f : {Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix}) {
        Etat copie = e;
        ASSERT_TRUE(preparerFeuille(f, copie));
        attendues += nombrePages(f, copie);
    }
    EXPECT_GE(attendues, 9);

    QTemporaryDir dossier;
    const std::string chemin = (dossier.path() + "/longue.pdf").toStdString();
    ASSERT_TRUE(exporterPdf(e, chemin, std::nullopt, ','));
    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_EQ(pagesPdf(pdf), attendues);
    EXPECT_EQ(pdf.count("/MediaBox [0 0 595"), attendues);
    QFile::copy(QString::fromStdString(chemin), QString(CADRAXIS_BIN_DIR) + "/feuilles_longues.pdf");

    // One sheet alone: all its pages.
    Etat copie = e;
    ASSERT_TRUE(preparerFeuille(Feuille::Fabrication, copie));
    const int fabrication = nombrePages(Feuille::Fabrication, copie);
    EXPECT_EQ(fabrication, 3);
    ASSERT_TRUE(exporterPdf(e, chemin, Feuille::Fabrication, ','));
    QFile seule(QString::fromStdString(chemin));
    ASSERT_TRUE(seule.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesPdf(seule.readAll()), fabrication);
}

TEST(ExportPdf, UnEchecLaisseLAncienFichier)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + "/fiche.pdf";
    {
        QFile ancien(chemin);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien");
    }
    // The parameter files are missing: the calculation fails, nothing is written.
    Etat e = etatDemo();
    e.dossierUtilisateur = dossier.path().toStdString();
    auto r = exporterPdf(e, chemin.toStdString(), std::nullopt, ',');
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erreur().type, TypeErreur::ParametresInvalides);
    auto inchange = [&] {
        QFile relu(chemin);
        EXPECT_TRUE(relu.open(QIODevice::ReadOnly));
        EXPECT_EQ(relu.readAll(), "ancien");
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"fiche.pdf"});
    };
    inchange();

    // A folder that does not exist: an error with the path in it.
    Etat demo = etatDemo();
    const std::string impossible = (dossier.path() + "/absent/fiche.pdf").toStdString();
    auto r2 = exporterPdf(demo, impossible, std::nullopt, ',');
    ASSERT_FALSE(r2.ok());
    EXPECT_EQ(r2.erreur().type, TypeErreur::Ecriture);
    EXPECT_NE(r2.erreur().message.find(impossible), std::string::npos);

    // A page refused while drawing: told with the file and the reason, and
    // the old file stays.
    auto r3 = ecrirePdf(chemin.toStdString(), "CADRAXIS", [](SurfaceDessin&) -> Statut {
        throw ErreurImpression("Page refusée.");
    });
    ASSERT_FALSE(r3.ok());
    EXPECT_EQ(r3.erreur().type, TypeErreur::Impression);
    EXPECT_EQ(r3.erreur().message,
              "Impossible d'écrire le fichier PDF « " + chemin.toStdString() + " ». Page refusée.");
    inchange();
}

// The path of the sheet windows' print item once the dialog is accepted:
// every page of the sheet, in one job, on A4 at 300 dpi.
TEST(Impression, ToutesLesPagesEnUnTravail)
{
    // A printer writing to a file stands in for the one chosen in the dialog.
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + "/imprime.pdf";
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    QPrinter& reglages = *imprimante;

    Etat e = etatDemo();
    const int lignes = e.fiche.NbLignes;
    e.fiche.NbLignes = 40;  // the demonstration's lines, over again
    for (int i = lignes + 1; i <= 40; ++i) e.fiche.Lignes[i] = e.fiche.Lignes[1 + (i - 1) % lignes];
    ASSERT_TRUE(preparerFeuille(Feuille::Prix, e));
    const int pages = nombrePages(Feuille::Prix, e);
    ASSERT_EQ(pages, 2);

    std::unique_ptr<SurfaceDessin> surface = ouvrirImprimante(std::move(imprimante));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(reglages.resolution(), 300);
    EXPECT_EQ(reglages.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(dessinerFeuille(Feuille::Prix, e, Sortie{*surface, Support::Papier, 1, ','}), pages);
    surface->finDocument();
    surface.reset();
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesPdf(f.readAll()), pages);
}

}  // namespace
}  // namespace cadraxis
