// Smoke test of the windows as drawn: the home window and the four sheet
// windows render their colours and their page. When CADRAXIS_CAPTURES names
// a directory, the renderings are saved there as PNG files for looking.
#include "support/dialogues_scriptes.h"
#include "ui/accueil.h"
#include "ui/application.h"
#include "ui/fenetre_feuille.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

void garder(QWidget& fenetre, const QString& nom)
{
    const QString dossier = qEnvironmentVariable("CADRAXIS_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    fenetre.grab().save(QDir(dossier).filePath(nom + ".png"));
}

int pixelsNoirs(const QImage& image, const QRect& zone)
{
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80) ++n;
    return n;
}

TEST(Apercu, WindowsRenderTheirColoursAndPages)
{
    QTemporaryDir repertoire;
    const fs::path app = repertoire.path().toStdString();
    fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Fiches", app / "Fiches", fs::copy_options::recursive);
    fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Config", app / "Config", fs::copy_options::recursive);
    Etat etat;
    etat.dossierUtilisateur = app;
    DialoguesScriptes dialogues;
    MetriquesEcran m;
    m.LargeurEcran = 15360;
    m.HauteurEcran = 11070;
    m.EchelleX = 15360 / 15300.0;
    m.EchelleY = 11070 / 11000.0;
    {
        Application application(etat, dialogues, m, ',');
        application.setActionFin([] {});
        Accueil& accueil = *static_cast<Accueil*>(application.afficher(Fenetre::Accueil));
        garder(accueil, "accueil");
        const QImage imageAccueil = accueil.grab().toImage();
        // The home window's blue, below the summary, left of the pictures.
        EXPECT_EQ(imageAccueil.pixelColor(120, 420), QColor(60, 120, 255));

        etat.fiche.OuvrirDemo = 1;
        accueil.findChild<QPushButton*>("CmdOuvrirfiche")->click();
        garder(accueil, "accueil_demo");
        for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix}) {
            auto* feuille = static_cast<FenetreFeuille*>(application.afficher(f));
            // As maximised over the usable area (no window manager here to do it).
            feuille->resize(1024, 738);
            QCoreApplication::processEvents();
            garder(*feuille, feuille->objectName());
            // The page frame and texts are drawn left of the button panel.
            const QImage& page = feuille->image();
            EXPECT_GT(pixelsNoirs(page, QRect(0, 0, 700, 500)), 1000) << feuille->objectName().toStdString();
            application.fermer(f);
        }
        garder(*application.afficher(Fenetre::APropos), "apropos");

        // A long sheet: each window shows one page at a time, the panel
        // turns them.
        etat.fiche.NbLignes = 50;
        for (int i = 1; i <= 50; ++i)
            etat.fiche.Lignes[i] = LigneFiche{"LIGNE " + std::to_string(i), i % 3 ? "CR2V" : "PF2V", 1,
                                              static_cast<std::int16_t>(1100 + 10 * i),
                                              static_cast<std::int16_t>(600 + 10 * i), 0, "", 58, 58, 58, 58, 58, 40};
        for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix}) {
            auto* feuille = static_cast<FenetreFeuille*>(application.afficher(f));
            ASSERT_NE(feuille, nullptr);
            feuille->resize(1024, 738);
            EXPECT_GT(feuille->nombrePages(), 1) << feuille->objectName().toStdString();
            for (int k = 1; k <= feuille->nombrePages(); ++k) {
                feuille->allerPage(k);
                QCoreApplication::processEvents();
                garder(*feuille, feuille->objectName() + "_50_page" + QString::number(k));
            }
            application.fermer(f);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace cadraxis
