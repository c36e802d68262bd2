// Shows the home window on a real display (run under xvfb-run) and saves a
// picture of the screen with one of its buttons at rest, under the mouse,
// pressed, and reached with the Tab key:
//   apercu_accueil <directory for the PNG files>
// Not a test: the pictures are for looking at.
#include "apercu_commun.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace cadraxis;
using namespace cadraxis::apercu;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Banc banc("cadraxis_apercu_accueil", argc, argv);
    auto* accueil = static_cast<QMainWindow*>(banc.application.afficher(Fenetre::Accueil));
    if (!QTest::qWaitForWindowExposed(accueil)) return 1;
    photo("01_accueil");

    auto* bouton = accueil->findChild<QPushButton*>("CmdParamFabric");
    QTest::mouseMove(bouton);
    photo("02_bouton_survol");
    QTest::mousePress(bouton, Qt::LeftButton);
    photo("03_bouton_enfonce");
    // Released outside the button: nothing opens.
    QWidget* fond = accueil->centralWidget();
    const QPoint coin(5, fond->height() - 5);
    QTest::mouseMove(fond, coin);
    QTest::mouseRelease(fond, Qt::LeftButton, {}, coin);
    QTest::mouseMove(fond, coin + QPoint(1, 0));
    photo("04_bouton_relache_dehors");

    // From the button before it, Tab brings the keyboard focus to it.
    accueil->findChild<QPushButton*>("CmdReinitialiser")->setFocus();
    for (int i = 0; i < 20 && !bouton->hasFocus() && QApplication::focusWidget() != nullptr; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    photo("05_bouton_focus_clavier");
    return 0;
}
