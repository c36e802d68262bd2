// A view button redraws the whole page of a 50-line sheet (clear, draw,
// show), and Page Down / Page Up show another page of it, within one screen
// frame, 16 ms, on a full-HD screen. The best of several tries is taken, so
// that a busy test machine does not fail it.
#include "banc_fenetres.h"
#include "fiche_cinquante.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>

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

// The sheet window of the 50-line sheet on a full-HD screen.
class Redessin : public testing::TestWithParam<CasRedessin> {
protected:
    void SetUp() override
    {
        banc_.etat.fiche = repertoire_.etat().fiche;
        banc_.application->document().charger(banc_.etat.fiche, banc_.etat.fichierEnCours, {});
        feuille_ = dynamic_cast<FenetreFeuille*>(banc_.application->afficher(GetParam().fenetre));
        ASSERT_NE(feuille_, nullptr);
        ASSERT_TRUE(banc_.dialogues.messages.empty()) << banc_.dialogues.messages.front().texte;
        QCoreApplication::processEvents();
    }

    // Runs `action(i)` twelve times and checks that each drew the page
    // again and that the best took less than a frame.
    void uneImageAuPlus(const std::function<void(int)>& action)
    {
        using horloge = std::chrono::steady_clock;
        auto meilleur = horloge::duration::max();
        const int dessinsAvant = feuille_->dessinsEcran();
        for (int i = 0; i < 12; ++i) {
            const auto debut = horloge::now();
            action(i);
            QCoreApplication::processEvents();
            meilleur = std::min(meilleur, horloge::now() - debut);
        }
        // Every action drew the page again: the time measured is a real redraw.
        EXPECT_EQ(feuille_->dessinsEcran(), dessinsAvant + 12);

        const double ms = std::chrono::duration<double, std::milli>(meilleur).count();
#ifdef CADRAXIS_MESURE_SANS_SANITIZER
        EXPECT_LT(ms, 16.0) << GetParam().nom << " : " << ms << " ms";
#else
        // Timing means nothing in an instrumented debug build: there the test
        // only checks that every action redraws.
        std::cout << GetParam().nom << " : " << ms << " ms (non mesuré sous sanitizer)\n";
#endif
    }

    mesure::RepertoireCinquante repertoire_{CADRAXIS_DATA_DIR};
    BancFenetres banc_{pleineHD()};
    FenetreFeuille* feuille_ = nullptr;
};

TEST_P(Redessin, UnBoutonDeVueRedessineEnMoinsDUneImage)
{
    auto* descendre = feuille_->findChild<QPushButton*>("CmdVueDescendre");
    auto* monter = feuille_->findChild<QPushButton*>("CmdVueMonter");
    ASSERT_NE(descendre, nullptr);
    ASSERT_NE(monter, nullptr);
    uneImageAuPlus([&](int i) { QTest::mouseClick(i % 2 == 0 ? descendre : monter, Qt::LeftButton); });
}

TEST_P(Redessin, UnChangementDePageEnMoinsDUneImage)
{
    ASSERT_GT(feuille_->nombrePages(), 1) << "a 50-line sheet takes several pages";
    feuille_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(feuille_));
    uneImageAuPlus([&](int i) {
        QTest::keyClick(feuille_, i % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        EXPECT_EQ(feuille_->page(), i % 2 == 0 ? 2 : 1);
    });
}

INSTANTIATE_TEST_SUITE_P(QuatreFeuilles, Redessin,
                         testing::Values(CasRedessin{Fenetre::Fabrication, "FABRICATION"},
                                         CasRedessin{Fenetre::Debit, "DEBIT"},
                                         CasRedessin{Fenetre::Quincaillerie, "QUINCAILLERIE"},
                                         CasRedessin{Fenetre::Prix, "PRIX"}),
                         [](const testing::TestParamInfo<CasRedessin>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace cadraxis
