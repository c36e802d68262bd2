// Every window on a real X server with a window manager (bureau_xvfb.sh
// starts both): what the offscreen platform cannot show, the frames the
// manager adds and the keyboard focus moving. Each window, opened on the
// screen as measured, lies on the screen frame and all, and so do its
// scroll bars; the entry grid follows the focus to its last columns.
#include "banc_fenetres.h"
#include "platform/qt_ecran.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace cadraxis {
namespace {

// A window has its frame once the manager has drawn it; a window sized to
// the screen may move once more, to bring its frame onto the screen. Every
// wait is bounded.
bool encadree(QWidget& w)
{
    return QTest::qWaitFor([&] { return w.isVisible() && w.frameGeometry() != w.geometry(); }, 5000);
}

std::string texte(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string nom(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return (p ? p->objectName().toStdString() + "/" : std::string()) + w->objectName().toStdString();
}

// What lies off the screen: the frame, and the part of each scroll bar the
// window shows (a bar scrolled out of the window's area is not shown).
std::vector<std::string> horsDeLEcran(QWidget& w)
{
    std::vector<std::string> fautes;
    const QRect ecran = w.screen()->availableGeometry();
    if (!ecran.contains(w.frameGeometry()))
        fautes.push_back("cadre " + texte(w.frameGeometry()) + ", écran " + texte(ecran));
    for (QScrollBar* b : w.findChildren<QScrollBar*>()) {
        const QRect vu = b->visibleRegion().boundingRect();
        if (!b->isVisible() || vu.isEmpty()) continue;
        const QRect r(b->mapToGlobal(vu.topLeft()), vu.size());
        if (!ecran.contains(r)) fautes.push_back("barre de défilement " + nom(b) + " " + texte(r));
    }
    return fautes;
}

// The window once the manager has framed it and it has settled (a
// maximised window takes its size after it is shown): waited for, bounded.
void surLEcran(QWidget& w, const char* nomFenetre)
{
    SCOPED_TRACE(nomFenetre);
    ASSERT_TRUE(encadree(w)) << "pas de cadre du gestionnaire de fenêtres";
    QTest::qWaitFor([&] { return horsDeLEcran(w).empty(); }, 3000);
    for (const std::string& faute : horsDeLEcran(w)) ADD_FAILURE() << faute;
}

struct CasFenetre {
    const char* nom;
    Fenetre fenetre;
    bool feuille;  // opened on the demonstration sheet
};

TEST(Bureau, ChaqueFenetreEtSonCadreSurLEcran)
{
    BancFenetres banc(mesurerEcran());
    surLEcran(banc.accueil(), "Accueil");
    const CasFenetre cas[] = {
        {"CreerFiche", Fenetre::CreerFiche, false}, {"Config", Fenetre::Config, false},
        {"ConfigPrix", Fenetre::ConfigPrix, false}, {"Barres", Fenetre::Barres, false},
        {"Liste", Fenetre::Liste, false},           {"APropos", Fenetre::APropos, false},
        {"Fabrication", Fenetre::Fabrication, true}, {"PlanCoupe", Fenetre::PlanCoupe, true},
    };
    for (const CasFenetre& c : cas) {
        QWidget* w = c.feuille ? banc.ouvrirDemo(c.fenetre) : banc.application->afficher(c.fenetre);
        ASSERT_NE(w, nullptr) << c.nom;
        surLEcran(*w, c.nom);
        banc.application->fermer(c.fenetre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Through the grid with Enter (box after box, line after line) and with
// Tab: the box that has the focus is always whole in the part of the window
// shown, FOUR and REMARQUES included.
TEST(Bureau, LaGrilleSuitLeClavier)
{
    BancFenetres banc(mesurerEcran());
    QWidget* w = banc.application->afficher(Fenetre::CreerFiche);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(encadree(*w));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (int i = 0; i < 3; ++i) QTest::keyClick(w, Qt::Key_F6);  // three lines of PF-1V D
    for (Qt::Key touche : {Qt::Key_Up, Qt::Key_Up}) QTest::keyClick(QApplication::focusWidget(), touche);
    // From line 1's quantity, Enter to line 2's FOUR, then Tab to line 3's.
    for (const auto [touche, fois] : {std::pair{Qt::Key_Return, 16}, std::pair{Qt::Key_Tab, 12}}) {
        for (int i = 0; i < fois; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(qobject_cast<QLineEdit*>(f), nullptr);
            QTest::qWait(20);
            EXPECT_EQ(f->visibleRegion().boundingRect(), f->rect())
                << f->accessibleName().toStdString() << " vue en partie ou cachée";
            QTest::keyClick(f, touche);
        }
    }
}

}  // namespace
}  // namespace cadraxis
