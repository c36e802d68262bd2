// A view button redraws the whole page of a 50-line sheet (clear, draw,
// show), and Page Down / Page Up show another page of it, within one screen
// frame, 16 ms, on a full-HD screen. The best of several tries is taken, so
// that a busy test machine does not fail it.
#include "fiche_cinquante.h"
#include "platform/dialogues_scriptes.h"
#include "ui/application.h"
#include "ui/fenetre_feuille.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

namespace cadraxis {
namespace {

// A 1920 x 1080 screen at 96 dots per inch, less a 40-pixel task bar.
MetriquesEcran pleineHD()
{
    MetriquesEcran m;
    m.LargeurEcran = 1920 * 15;
    m.HauteurEcran = 1040 * 15;
    m.EchelleX = m.LargeurEcran / 15300.0;
    m.EchelleY = m.HauteurEcran / 11000.0;
    return m;
}

struct CasRedessin {
    Fenetre fenetre;
    const char* nom;
};

class Redessin : public testing::TestWithParam<CasRedessin> {};

TEST_P(Redessin, UnBoutonDeVueRedessineEnMoinsDUneImage)
{
    mesure::RepertoireCinquante repertoire(CADRAXIS_DATA_DIR);
    Etat etat = repertoire.etat();
    DialoguesScriptes dialogues;
    auto application = std::make_unique<Application>(etat, dialogues, pleineHD(), ',');
    application->setActionFin([] {});
    application->afficher(Fenetre::Accueil);

    auto* feuille = dynamic_cast<FenetreFeuille*>(application->afficher(GetParam().fenetre));
    ASSERT_NE(feuille, nullptr);
    ASSERT_TRUE(dialogues.messages.empty()) << dialogues.messages.front().texte;
    QCoreApplication::processEvents();

    auto* descendre = feuille->findChild<QPushButton*>("CmdVueDescendre");
    auto* monter = feuille->findChild<QPushButton*>("CmdVueMonter");
    ASSERT_NE(descendre, nullptr);
    ASSERT_NE(monter, nullptr);

    using horloge = std::chrono::steady_clock;
    auto meilleur = horloge::duration::max();
    const int dessinsAvant = feuille->dessinsEcran();
    for (int i = 0; i < 12; ++i) {
        const auto debut = horloge::now();
        QTest::mouseClick(i % 2 == 0 ? descendre : monter, Qt::LeftButton);
        QCoreApplication::processEvents();
        meilleur = std::min(meilleur, horloge::now() - debut);
    }
    // Every click drew the page again: the time measured is a real redraw.
    EXPECT_EQ(feuille->dessinsEcran(), dessinsAvant + 12);

    const double ms = std::chrono::duration<double, std::milli>(meilleur).count();
#ifdef CADRAXIS_MESURE_SANS_SANITIZER
    EXPECT_LT(ms, 16.0) << GetParam().nom << " : " << ms << " ms";
#else
    // Timing means nothing in an instrumented debug build: there the test
    // only checks that every click redraws.
    std::cout << GetParam().nom << " : " << ms << " ms (non mesuré sous sanitizer)\n";
#endif

    application.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(Redessin, UnChangementDePageEnMoinsDUneImage)
{
    mesure::RepertoireCinquante repertoire(CADRAXIS_DATA_DIR);
    Etat etat = repertoire.etat();
    DialoguesScriptes dialogues;
    auto application = std::make_unique<Application>(etat, dialogues, pleineHD(), ',');
    application->setActionFin([] {});
    application->afficher(Fenetre::Accueil);

    auto* feuille = dynamic_cast<FenetreFeuille*>(application->afficher(GetParam().fenetre));
    ASSERT_NE(feuille, nullptr);
    ASSERT_GT(feuille->nombrePages(), 1) << "a 50-line sheet takes several pages";
    feuille->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(feuille));
    QCoreApplication::processEvents();

    using horloge = std::chrono::steady_clock;
    auto meilleur = horloge::duration::max();
    const int dessinsAvant = feuille->dessinsEcran();
    for (int i = 0; i < 12; ++i) {
        const auto debut = horloge::now();
        QTest::keyClick(feuille, i % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        QCoreApplication::processEvents();
        meilleur = std::min(meilleur, horloge::now() - debut);
        EXPECT_EQ(feuille->page(), i % 2 == 0 ? 2 : 1);
    }
    EXPECT_EQ(feuille->dessinsEcran(), dessinsAvant + 12);

    const double ms = std::chrono::duration<double, std::milli>(meilleur).count();
#ifdef CADRAXIS_MESURE_SANS_SANITIZER
    EXPECT_LT(ms, 16.0) << GetParam().nom << " : " << ms << " ms";
#else
    std::cout << GetParam().nom << " : " << ms << " ms (non mesuré sous sanitizer)\n";
#endif

    application.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(QuatreFeuilles, Redessin,
                         testing::Values(CasRedessin{Fenetre::Fabrication, "FABRICATION"},
                                         CasRedessin{Fenetre::Debit, "DEBIT"},
                                         CasRedessin{Fenetre::Quincaillerie, "QUINCAILLERIE"},
                                         CasRedessin{Fenetre::Prix, "PRIX"}),
                         [](const testing::TestParamInfo<CasRedessin>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace cadraxis
