// The home window's look, pixel for pixel: rendered offscreen on two screens
// and compared with reference pictures taken from the window as it has always
// looked (tests/data/accueil_*.png). Captions, colours and places must be
// identical; only the pictures of openings may differ, and only where an edge
// falls between two pixels (each pixel within the range of its neighbours in
// the reference). A button's hover, pressed and focused faces are compared
// the same way, and so are the button panel of a sheet window and the faces
// of its buttons (a command button, a view button with its picture, a
// disabled one).
//
// CADRAXIS_ECRIRE_REFERENCES=1 rewrites the reference pictures from the
// current window instead of comparing; CADRAXIS_CAPTURES=<dir> saves each
// rendering and, on a mismatch, a picture of the differing pixels.
#include "banc_fenetres.h"
#include "support/dialogues_scriptes.h"
#include "support/fiche_longue.h"
#include "platform/qt_ecran.h"
#include "ui/accueil.h"
#include "ui/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// The metrics of a screen of largeur x hauteur pixels at 96 dots per inch
// with a 30-pixel task bar along its bottom edge.
MetriquesEcran ecran(int largeur, int hauteur)
{
    const RectanglePixels barre{-2, hauteur - 30, largeur + 2, hauteur + 2};
    return calculerMetriques(zoneAuDessusDeLaBarre(barre), {0, 0, largeur, hauteur}, 15, 15);
}

using Banc = BancFenetres;

QImage enRGB(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

QString fichierReference(const QString& nom)
{
    return QDir(CADRAXIS_TEST_DATA_DIR).filePath(nom + ".png");
}

void garder(const QImage& image, const QString& nom)
{
    const QString dossier = qEnvironmentVariable("CADRAXIS_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    image.save(QDir(dossier).filePath(nom + ".png"));
}

// Whether a pixel of a picture is acceptable: where the reference is flat
// (its 3 x 3 neighbourhood spans no more than a few levels) the colour is the
// same to rounding; on an edge (the neighbourhood spans more) every channel
// lies within the neighbourhood's range, widened by what separates a line
// drawn at its size from the same line smoothed by a rescale. So an edge may
// move by less than a pixel and be sharper, and no colour may change.
bool dansLeVoisinage(const QImage& reference, int x, int y, QRgb c)
{
    int bas[3] = {255, 255, 255}, haut[3] = {0, 0, 0};
    for (int j = std::max(0, y - 1); j <= std::min(reference.height() - 1, y + 1); ++j)
        for (int i = std::max(0, x - 1); i <= std::min(reference.width() - 1, x + 1); ++i) {
            const QRgb r = reference.pixel(i, j);
            const int v[3] = {qRed(r), qGreen(r), qBlue(r)};
            for (int k = 0; k < 3; ++k) {
                bas[k] = std::min(bas[k], v[k]);
                haut[k] = std::max(haut[k], v[k]);
            }
        }
    bool bord = false;
    for (int k = 0; k < 3; ++k) bord = bord || haut[k] - bas[k] > 8;
    const int marge = bord ? 48 : 1;
    const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
    for (int k = 0; k < 3; ++k)
        if (v[k] < bas[k] - marge || v[k] > haut[k] + marge) return false;
    return true;
}

// Compares a rendering with its reference picture (or writes the reference).
// `images` are the rectangles of the pictures of openings, where an edge may
// fall a fraction of a pixel apart; everywhere else every pixel is equal.
void comparer(const QImage& rendu, const QString& nom, const std::vector<QRect>& images = {})
{
    const QImage image = enRGB(rendu);
    garder(image, nom);
    if (qEnvironmentVariableIntValue("CADRAXIS_ECRIRE_REFERENCES") == 1) {
        ASSERT_TRUE(image.save(fichierReference(nom))) << nom.toStdString();
        return;
    }
    QImage reference;
    ASSERT_TRUE(reference.load(fichierReference(nom))) << nom.toStdString();
    reference = enRGB(reference);
    ASSERT_EQ(image.size(), reference.size()) << nom.toStdString();

    QImage ecarts(image.size(), QImage::Format_RGB32);
    ecarts.fill(Qt::white);
    int horsImages = 0, dansImages = 0;
    QPoint premier(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == reference.pixel(x, y)) continue;
            const bool image_ = std::any_of(images.begin(), images.end(), [&](const QRect& r) { return r.contains(x, y); });
            if (image_ && dansLeVoisinage(reference, x, y, c)) continue;
            (image_ ? dansImages : horsImages)++;
            if (premier.x() < 0) premier = QPoint(x, y);
            ecarts.setPixel(x, y, qRgb(255, 0, 0));
        }
    if (horsImages + dansImages > 0) garder(ecarts, nom + "_ecarts");
    EXPECT_EQ(horsImages, 0) << nom.toStdString() << ": pixels differing outside the pictures, first at ("
                             << premier.x() << ", " << premier.y() << ")";
    EXPECT_EQ(dansImages, 0) << nom.toStdString() << ": pixels of the pictures beyond their edges' antialiasing";
}

// The four pictures of openings, in the window's coordinates.
std::vector<QRect> zonesImages(Accueil& accueil)
{
    std::vector<QRect> zones;
    for (const char* nom : {"ImgPF2V", "ImgCR2V", "ImgPF3V", "ImgCH1V"}) {
        auto* w = accueil.findChild<QWidget*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        if (w != nullptr) zones.emplace_back(w->mapTo(&accueil, QPoint(0, 0)), w->size());
    }
    return zones;
}

class ApparenceAccueil : public testing::TestWithParam<QSize> {};

TEST_P(ApparenceAccueil, ConformeASaReference)
{
    const QSize taille = GetParam();
    Banc banc(ecran(taille.width(), taille.height()));
    Accueil& accueil = banc.accueil();
    const QString nom = QString("accueil_%1x%2").arg(taille.width()).arg(taille.height());
    // As shown: the client area has taken the window's size.
    QCoreApplication::processEvents();
    comparer(accueil.grab().toImage(), nom, zonesImages(accueil));

    // The same window after a sheet was opened: the summary's values.
    banc.etat.ouvrirDemo = true;
    accueil.findChild<QPushButton*>("CmdOuvrirfiche")->click();
    banc.application->fermer(Fenetre::Fabrication);
    QCoreApplication::processEvents();
    comparer(accueil.grab().toImage(), nom + "_demo", zonesImages(accueil));
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ApparenceAccueil, testing::Values(QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

// A button's faces: at rest, under the mouse, pressed, with the keyboard focus.
TEST(ApparenceBouton, FacesConformesALeursReferences)
{
    Banc banc(ecran(1024, 768));
    Accueil& accueil = banc.accueil();
    QWidget* fond = accueil.centralWidget();
    auto* b = accueil.findChild<QPushButton*>("CmdParamFabric");
    ASSERT_NE(b, nullptr);
    const QRect autour = b->geometry().adjusted(-3, -3, 3, 3);
    auto face = [&] { return fond->grab(autour).toImage(); };

    b->clearFocus();
    comparer(face(), "bouton_repos");
    b->setDown(true);  // pressed from the keyboard
    comparer(face(), "bouton_enfonce");
    b->setDown(false);

    // Reached with the Tab key: the focus is shown once the keyboard moved it.
    QApplication::setActiveWindow(&accueil);
    b->setFocus(Qt::TabFocusReason);
    accueil.setAttribute(Qt::WA_KeyboardFocusChange, true);
    ASSERT_TRUE(QTest::qWaitFor([b] { return b->hasFocus(); }));
    comparer(face(), "bouton_focus");
    b->clearFocus();
    accueil.setAttribute(Qt::WA_KeyboardFocusChange, false);

    QTest::mouseMove(b);
    ASSERT_TRUE(QTest::qWaitFor([b] { return b->underMouse(); }));
    comparer(face(), "bouton_survol");
    b->setDown(true);  // pressed with the mouse
    comparer(face(), "bouton_survol_enfonce");
    b->setDown(false);
}

// The button panel of a sheet window of several pages, on the first page
// (the previous-page button disabled), then a command button's and a view
// button's faces pressed and with the keyboard focus. (The offscreen
// platform brings the mouse into the home window only: the face under the
// mouse is the home window's test.)
TEST(ApparenceFeuille, PanneauEtBoutonsConformesALeursReferences)
{
    Banc banc(ecran(1024, 768));
    // Forty French doors and windows: a fabrication sheet of several pages.
    remplirFicheLongue(banc.etat.fiche, 40);
    banc.application->document().charger(banc.etat.fiche, banc.etat.fichierEnCours, {});
    QWidget* feuille = banc.application->afficher(Fenetre::Fabrication);
    ASSERT_NE(feuille, nullptr);
    QWidget* panneau = feuille->findChild<QWidget*>("Shape2");
    ASSERT_NE(panneau, nullptr);
    QWidget* fond = panneau->parentWidget();
    // As maximised on the screen (the offscreen platform leaves the window
    // at its restored size).
    feuille->setWindowState(Qt::WindowNoState);
    feuille->setGeometry(0, 0, 1024, 738);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(feuille));
    auto* precedente = feuille->findChild<QPushButton*>("CmdPagePrecedente");
    ASSERT_TRUE(precedente != nullptr && precedente->isVisible() && !precedente->isEnabled());
    comparer(fond->grab(panneau->geometry()).toImage(), "feuille_panneau");

    QApplication::setActiveWindow(feuille);
    for (const char* nom : {"CmdRetourMenu", "CmdVuePlus"}) {
        auto* b = feuille->findChild<QPushButton*>(nom);
        ASSERT_NE(b, nullptr) << nom;
        const QRect autour = b->geometry().adjusted(-3, -3, 3, 3);
        const QString prefixe = QString("feuille_%1_").arg(nom);
        auto face = [&] { return fond->grab(autour).toImage(); };

        b->setDown(true);
        comparer(face(), prefixe + "enfonce");
        b->setDown(false);

        b->setFocus(Qt::TabFocusReason);
        feuille->setAttribute(Qt::WA_KeyboardFocusChange, true);
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->hasFocus(); }));
        comparer(face(), prefixe + "focus");
        b->clearFocus();
        feuille->setAttribute(Qt::WA_KeyboardFocusChange, false);

    }
}

}  // namespace
}  // namespace cadraxis
