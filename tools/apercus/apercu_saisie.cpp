// Walks through the entry window as a user would, on a real display (run
// under xvfb-run), and saves a picture of the screen at each step:
//   apercu_saisie <directory for the PNG files>
// Not a test: the pictures are for looking at.
#include "ui/creer_fiche.h"
#include "apercu_commun.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <iostream>

using namespace cadraxis;
using namespace cadraxis::apercu;
namespace fs = std::filesystem;

namespace {

void saisirReponse(QWidget* m, const char* texte)
{
    if (auto* b = m->findChild<QLineEdit*>()) b->setText(texte);
    if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
}

void cliquer(QWidget* f, const char* bouton) { QTest::mouseClick(f->findChild<QPushButton*>(bouton), Qt::LeftButton); }

void ligne(CreerFiche* w, const char* bouton, const char* qu, const char* haut, const char* larg, const char* rem = "")
{
    cliquer(w, bouton);
    const int n = w->nbRangees() - w->LignesMasquees();
    w->boite(n, Colonne::Qu)->setText(qu);
    w->boite(n, Colonne::Haut)->setText(haut);
    w->boite(n, Colonne::Larg)->setText(larg);
    w->boite(n, Colonne::Rem)->setText(QString::fromUtf8(rem));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Banc banc("cadraxis_apercu_saisie", argc, argv);
    Application& application = banc.application;
    const fs::path appli = banc.etat.dossierUtilisateur;
    application.afficher(Fenetre::Accueil);

    auto* w = qobject_cast<CreerFiche*>(application.afficher(Fenetre::CreerFiche));
    photo("01_saisie_vide");

    ligne(w, "Cmd_ChassisFixe", "1", "1000", "1000");
    ligne(w, "Cmd_CH1V_OBdr", "2", "1350", "800", "salle de bains");
    ligne(w, "Cmd_PF1Vdr", "1", "2150", "800", "séjour");
    ligne(w, "Cmd_CR2V", "3", "1250", "1200");
    ligne(w, "Cmd_PF3VfixeD", "1", "2150", "2400");
    photo("02_saisie_lignes");

    photoDuDialogue("03_question_modification", [](QWidget* m) { saisirReponse(m, "3,4"); });
    cliquer(w, "Command1");
    photo("04_ligne_a_modifier");
    cliquer(w, "Cmd_PF1Vga");

    cliquer(w, "Command5");
    photo("05_apres_reclassement");

    w->boite(2, Colonne::Haut)->setText("21x0");
    photoDuDialogue("06_case_fautive", fermerDialogue);
    cliquer(w, "Command4");
    w->boite(2, Colonne::Haut)->setText("2150");

    for (int i = 0; i < 40; ++i) ligne(w, i % 2 ? "Cmd_CH1Vga" : "Cmd_CR2V", "1", "1000", "900");
    photo("07_grille_defilee");

    photoDuDialogue("08_dialogue_enregistrement", [](QWidget* m) {
        // The name typed in the dialog's own box, then Enter.
        if (auto* nom = m->findChild<QLineEdit*>("fileNameEdit")) {
            nom->setText("APERCU.FIC");
            QTest::keyClick(nom, Qt::Key_Return);
        } else {
            m->close();
        }
    });
    // Any message after the dialog (a failure) is pictured and closed too.
    QTimer::singleShot(1500, [] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            photo("09_message_apres_dialogue");
            m->close();
        }
    });
    cliquer(w, "Command4");
    photo("10_apres_enregistrement");
    std::cout << "APERCU.FIC écrit : " << fs::exists(appli / "Fiches" / "APERCU.FIC") << "\n";

    // Saved again under the same name: the dialog asks before replacing.
    QTest::qWait(1500);  // the watch for a message after the first save is over
    photoDuDialogue("11_dialogue_enregistrement_meme_nom", [](QWidget* m) {
        if (auto* nom = m->findChild<QLineEdit*>("fileNameEdit")) {
            m->activateWindow();
            nom->setFocus();
            nom->setText("APERCU");
            // The replace question, pictured, answered "Non"; then the dialog
            // itself is cancelled.
            QTimer::singleShot(800, [dialogue = QPointer<QWidget>(m)] {
                photo("12_remplacer");
                if (auto* q = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    q->button(QMessageBox::No) ? q->button(QMessageBox::No)->click() : q->reject();
                    QTimer::singleShot(300, [dialogue] {
                        if (dialogue) dialogue->close();
                    });
                }
            });
            QTest::keyClick(nom, Qt::Key_Return);
        } else {
            m->close();
        }
    });
    cliquer(w, "Command4");

    // A change, then quit: the question about unsaved changes, answered "Non".
    ligne(w, "Cmd_CR2V", "1", "1250", "1200");
    photoDuDialogue("13_question_fiche_modifiee", [](QWidget* m) {
        if (auto* q = qobject_cast<QMessageBox*>(m)) {
            for (QAbstractButton* b : q->buttons())
                if (b->text().remove('&') == "Non") b->click();
        } else {
            m->close();
        }
    });
    application.fin();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
