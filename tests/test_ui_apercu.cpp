// Smoke test of the windows as drawn: the home window and the four sheet
// windows render their colours and their page, and each page of a long
// sheet renders a page of its own. When CADRAXIS_CAPTURES names a
// directory, the renderings are saved there as PNG files for looking.
#include "banc_fenetres.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <string>

namespace cadraxis {
namespace {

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

// The page area of a sheet window's image, left of its button panel.
const QRect ZonePage(0, 0, 700, 500);

// As maximised over the usable area (no window manager here to do it).
void agrandir(QWidget& fenetre)
{
    fenetre.resize(1024, 738);
    QCoreApplication::processEvents();
}

MetriquesEcran ecranApercu()
{
    MetriquesEcran m;
    m.LargeurEcran = 15360;
    m.HauteurEcran = 11070;
    m.EchelleX = 15360 / 15300.0;
    m.EchelleY = 11070 / 11000.0;
    return m;
}

TEST(Apercu, LesFenetresRendentLeursCouleursEtLeursPages)
{
    BancFenetres banc(ecranApercu());
    Accueil& accueil = banc.accueil();
    garder(accueil, "accueil");
    const QImage imageAccueil = accueil.grab().toImage();
    // The home window's blue, below the summary, left of the pictures.
    EXPECT_EQ(imageAccueil.pixelColor(120, 420), QColor(60, 120, 255));

    banc.etat.ouvrirDemo = true;
    accueil.findChild<QPushButton*>("CmdOuvrirfiche")->click();
    garder(accueil, "accueil_demo");
    for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix}) {
        auto* feuille = static_cast<FenetreFeuille*>(banc.application->afficher(f));
        agrandir(*feuille);
        garder(*feuille, feuille->objectName());
        // The page frame and texts are drawn left of the button panel.
        EXPECT_GT(pixelsNoirs(feuille->image(), ZonePage), 1000) << feuille->objectName().toStdString();
        banc.application->fermer(f);
    }
    garder(*banc.application->afficher(Fenetre::APropos), "apropos");
}

// A long sheet: each window shows one page at a time, and every page turned
// to renders a page of its own, inked, unlike the page before it.
TEST(Apercu, ChaquePageDUneFeuilleLongueRendSaProprePage)
{
    BancFenetres banc(ecranApercu());
    // Heights and widths all different: the cutting lists group nothing.
    Fiche& fiche = banc.etat.fiche;
    fiche.NbLignes = 50;
    for (int i = 1; i <= 50; ++i)
        fiche.Lignes[i] = LigneFiche{"LIGNE " + std::to_string(i), i % 3 ? "CR2V" : "PF2V", 1,
                                     static_cast<std::int16_t>(1100 + 10 * i), static_cast<std::int16_t>(600 + 10 * i),
                                     0, "", 58, 58, 58, 58, 58, 40};
    banc.application->document().charger(fiche, {}, {});
    for (Fenetre f : {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix}) {
        auto* feuille = static_cast<FenetreFeuille*>(banc.application->afficher(f));
        ASSERT_NE(feuille, nullptr);
        const std::string nom = feuille->objectName().toStdString();
        agrandir(*feuille);
        EXPECT_GT(feuille->nombrePages(), 1) << nom;
        QImage precedente;
        for (int k = 1; k <= feuille->nombrePages(); ++k) {
            feuille->allerPage(k);
            QCoreApplication::processEvents();
            garder(*feuille, feuille->objectName() + "_50_page" + QString::number(k));
            const QImage page = feuille->image().copy(ZonePage);
            EXPECT_GT(pixelsNoirs(page, page.rect()), 1000) << nom << ", page " << k;
            if (k > 1) {
                EXPECT_NE(page, precedente) << nom << ": page " << k << " shows page " << k - 1 << " again";
            }
            precedente = page;
        }
        banc.application->fermer(f);
    }
}

}  // namespace
}  // namespace cadraxis
