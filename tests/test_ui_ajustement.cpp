// Screen fitting: controls move and size from their design twips by the
// screen's scales; command buttons take fixed pixel sizes.
#include "ui/ajustement.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace cadraxis {
namespace {

// Builds screen metrics whose screen size is the 15300 x 11000 twip design size times each scale,
// so a scale of 0.8 gives a width of 12240 twips.
MetriquesEcran metriques(double echelleX, double echelleY, double twipsParPixel = 15)
{
    MetriquesEcran m;
    m.twipsParPixelX = m.twipsParPixelY = twipsParPixel;
    m.EchelleX = echelleX;
    m.EchelleY = echelleY;
    // The cast holds here because the largest product used, 11000 x 2 = 22000, stays within
    // int16_t.
    m.LargeurEcran = static_cast<std::int16_t>(15300 * echelleX);
    m.HauteurEcran = static_cast<std::int16_t>(11000 * echelleY);
    return m;
}

TEST(Ajustement, EtiquetteMiseALEchelleEntierementDepuisLesValeursDeConception)
{
    QWidget fenetre;
    auto* label = new QLabel("Essence utilisée :", &fenetre);
    placerTwips(*label, 240, 3840, 1575, 255);

    ajusterFenetre(fenetre, metriques(0.8, 0.75), GenreFenetre::Accueil);
    // Every design value is multiplied by its axis scale, with twips kept fractional: 240 x 0.8 =
    // 192 and 255 x 0.75 = 191.25.
    EXPECT_EQ(geometrieTwips(*label), QRectF(192, 2880, 1260, 191.25));

    // A second fitting starts again from the design values.
    ajusterFenetre(fenetre, metriques(0.8, 0.75), GenreFenetre::Accueil);
    EXPECT_EQ(geometrieTwips(*label), QRectF(192, 2880, 1260, 191.25));
    // Pixels are the twips divided by 15 and rounded: 12.8 becomes 13, and 191.25 / 15 = 12.75
    // becomes 13.
    EXPECT_EQ(label->geometry(), QRect(13, 192, 84, 13));
}

TEST(Ajustement, AutresGenresEntierementMisALEchelle)
{
    QWidget fenetre;
    auto* texte = new QLineEdit(&fenetre);
    auto* coche = new QCheckBox(&fenetre);
    placerTwips(*texte, 1000, 2000, 600, 300);
    placerTwips(*coche, 1000, 2000, 600, 300);
    ajusterFenetre(fenetre, metriques(0.5, 2), GenreFenetre::Parametres);
    // Line edits and check boxes scale on both axes like labels: 1000 x 0.5 = 500 and 300 x 2 =
    // 600.
    EXPECT_EQ(geometrieTwips(*texte), QRectF(500, 4000, 300, 600));
    EXPECT_EQ(geometrieTwips(*coche), QRectF(500, 4000, 300, 600));
}

// One button case: the window kind and the button's tag choose the fixed pixel size that is
// expected.
struct CasBouton {
    const char* nom;
    GenreFenetre genre;
    const char* tag;
    QSize pixels;  // expected size; empty: design size kept
};

class AjustementBoutons : public testing::TestWithParam<CasBouton> {};

TEST_P(AjustementBoutons, DeplacesParLEchelleATailleFixeEnPixels)
{
    const CasBouton& c = GetParam();
    for (double echelle : {0.7, 1.0, 1.3}) {
        QWidget fenetre;
        auto* bouton = new QPushButton(&fenetre);
        placerTwips(*bouton, 11400, 2880, 2890, 480, c.tag);
        // Twips per pixel as the platform gives them (not an integer here).
        MetriquesEcran m = metriques(echelle, echelle * 1.1, 12.5);
        // The Y scale is 1.1 times the X scale, so a swapped axis would fail the left and top
        // checks below.
        ajusterFenetre(fenetre, m, c.genre);
        const QRectF t = geometrieTwips(*bouton);
        // Only the position follows the scales: at 0.7, left is 7980 and top is 2880 x 0.77 =
        // 2217.6.
        EXPECT_DOUBLE_EQ(t.left(), 11400 * echelle);
        EXPECT_DOUBLE_EQ(t.top(), 2880 * echelle * 1.1);
        if (c.pixels.isEmpty()) {
            EXPECT_EQ(t.size(), QSizeF(2890, 480));
        } else {
            EXPECT_EQ(bouton->size(), c.pixels);
            // The twip size comes back from the fixed pixels: 227 x 12.5 = 2837.5 wide.
            EXPECT_EQ(t.size(), QSizeF(c.pixels.width() * 12.5, c.pixels.height() * 12.5));
        }
    }
}

// On sheet windows the tag picks the size: "1" gives 227 x 39, "2" gives 30 x 30, and no tag keeps
// the design size.
INSTANTIATE_TEST_SUITE_P(
    Genres, AjustementBoutons,
    testing::Values(CasBouton{"Accueil", GenreFenetre::Accueil, "", QSize(227, 39)},
                    CasBouton{"Parametres", GenreFenetre::Parametres, "", QSize(227, 39)},
                    CasBouton{"Saisie", GenreFenetre::Saisie, "", QSize(156, 33)},
                    CasBouton{"FeuilleNavigation", GenreFenetre::Feuille, "1", QSize(227, 39)},
                    CasBouton{"FeuilleVue", GenreFenetre::Feuille, "2", QSize(30, 30)},
                    CasBouton{"FeuilleAutre", GenreFenetre::Feuille, "", QSize()}),
    [](const testing::TestParamInfo<CasBouton>& i) { return std::string(i.param.nom); });

TEST(Ajustement, EtatDeLaFenetreEtSurfaceUtile)
{
    QWidget accueil;
    MetriquesEcran m = metriques(1, 1);
    // Divided by 15 twips per pixel, the usable area is 1024 x 738 pixels, which is the home
    // window's expected size.
    m.LargeurEcran = 15360;
    m.HauteurEcran = 11070;
    ajusterFenetre(accueil, m, GenreFenetre::Accueil);
    EXPECT_FALSE(accueil.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(accueil.size(), QSize(1024, 738));

    QWidget feuille;
    ajusterFenetre(feuille, m, GenreFenetre::Feuille);
    // A sheet window is maximised, unlike the home window, which is only sized to the usable area.
    EXPECT_TRUE(feuille.windowState() & Qt::WindowMaximized);
}

}  // namespace
}  // namespace cadraxis
