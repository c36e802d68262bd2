// Shows a sheet window of several pages on a real display (run under
// xvfb-run, with a window manager for the maximised window) and saves a
// picture of the screen with its button panel at rest, a command button and
// a view button under the mouse, pressed, and reached with the Tab key:
//   apercu_feuilles <directory for the PNG files>
// Not a test: the pictures are for looking at.
#include "apercu_commun.h"
#include "support/fiche_longue.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace cadraxis;
using namespace cadraxis::apercu;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Banc banc("cadraxis_apercu_feuilles", argc, argv);
    banc.application.afficher(Fenetre::Accueil);
    // Forty French doors and windows: a fabrication sheet of several pages.
    remplirFicheLongue(banc.etat.fiche, 40);
    banc.application.document().charger(banc.etat.fiche, {}, {});
    QWidget* feuille = banc.application.afficher(Fenetre::Fabrication);
    if (feuille == nullptr || !QTest::qWaitForWindowExposed(feuille)) return 1;
    QWidget* fond = feuille->findChild<QWidget*>("Shape2")->parentWidget();
    QTest::mouseMove(fond, QPoint(5, 5));
    photo("01_feuille");

    int n = 2;
    for (const char* nom : {"CmdRetourMenu", "CmdVuePlus"}) {
        auto* bouton = feuille->findChild<QPushButton*>(nom);
        const QString prefixe = QString("%1_%2_").arg(n, 2, 10, QChar('0')).arg(nom);
        QTest::mouseMove(bouton);
        photo(prefixe + "1_survol");
        QTest::mousePress(bouton, Qt::LeftButton);
        photo(prefixe + "2_enfonce");
        // Released outside the button: nothing happens.
        QTest::mouseMove(fond, QPoint(5, 5));
        QTest::mouseRelease(fond, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(fond, QPoint(6, 5));
        photo(prefixe + "3_relache_dehors");
        // From another button, Tab brings the keyboard focus to it.
        feuille->findChild<QPushButton*>("CmdSortir")->setFocus();
        for (int i = 0; i < 30 && !bouton->hasFocus() && QApplication::focusWidget() != nullptr; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        photo(prefixe + "4_focus_clavier");
        feuille->findChild<QPushButton*>("CmdSortir")->setFocus();
        ++n;
    }
    return 0;
}
