// Walks through the two parameter windows as a user would, on a real display
// (run under xvfb-run), and saves a picture of the screen at each step:
//   apercu_parametres <directory for the PNG files>
// Not a test: the pictures are for looking at.
#include "model/enregistrements.h"
#include "apercu_commun.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <iostream>

using namespace cadraxis;
using namespace cadraxis::apercu;
namespace fs = std::filesystem;

namespace {

// Selecting all first makes the typed keys replace the box's content instead of adding to it, and
// the keys pass through the box's own handling as a user's typing would.
void taper(QWidget* f, const char* boite, const char* texte)
{
    auto* b = f->findChild<QLineEdit*>(boite);
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, QString::fromUtf8(texte));
}

void cliquer(QWidget* f, const char* bouton) { QTest::mouseClick(f->findChild<QPushButton*>(bouton), Qt::LeftButton); }

// The menu command runs through its QAction, without opening the menu.
void menu(QWidget* f, const char* action) { f->findChild<QAction*>(action)->trigger(); }

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Banc banc("cadraxis_apercu_parametres", argc, argv);
    Application& application = banc.application;
    const fs::path appli = banc.etat.dossierUtilisateur;

    QWidget* accueil = application.afficher(Fenetre::Accueil);
    photo("01_accueil");

    cliquer(accueil, "CmdParamFabric");
    QWidget* config = application.fenetre(Fenetre::Config);
    photo("02_config");

    auto* liste = config->findChild<QListWidget*>("ListBois");
    QListWidgetItem* chene = liste->findItems("CHENE", Qt::MatchExactly).value(0);
    liste->scrollToItem(chene);
    // Scrolling first keeps the item's rectangle inside the viewport, so a click at its centre
    // selects it as a user's click would.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(chene).center());
    taper(config, "rw5", "1,5");
    // A letter O stands where a zero belongs; the save below brings up the message pictured as 04,
    // and the box is set to 60 afterwards.
    taper(config, "sw3", "6O");
    photo("03_config_saisie");
    // The timer is armed before the save because the modal message blocks the save call until it
    // is closed.
    photoDuDialogue("04_config_case_fautive", fermerDialogue);
    menu(config, "Mnu_SauvegardeConfig");

    taper(config, "sw3", "60");
    menu(config, "Mnu_SauvegardeConfig");
    std::cout << "ParamQVM.cfg :\n" << lireFichier(appli / "Config" / "ParamQVM.cfg").valeur() << "\n";
    std::cout << "Essence de la fiche : " << banc.etat.fiche.Essence << "\n";
    cliquer(config, "CmdRetourMenu");
    photo("05_retour_accueil");

    cliquer(accueil, "CmdParamTarif");
    QWidget* prix = application.fenetre(Fenetre::ConfigPrix);
    photo("06_configprix");
    // Banc gives the application ',' as its decimal separator, so the point is refused here and
    // the comma below is accepted.
    taper(prix, "PXchenew", "12.5");
    photoDuDialogue("07_configprix_point", fermerDialogue);
    menu(prix, "Mnu_sauvegardeprix");
    taper(prix, "PXchenew", "12,5");
    menu(prix, "Mnu_sauvegardeprix");
    std::cout << "PrixQVM.cfg :\n" << lireFichier(appli / "Config" / "PrixQVM.cfg").valeur() << "\n";
    menu(prix, "Mnuaccueil");

    // A missing price file at opening.
    fs::remove(appli / "Config" / "PrixQVM.cfg");
    // Armed before the click, as opening the window without its file shows a modal message.
    photoDuDialogue("08_configprix_fichier_manquant", fermerDialogue);
    cliquer(accueil, "CmdParamTarif");
    photo("09_configprix_cases_vides");

    application.fin();
    // Delivering the deferred deletions lets the windows go before the temporary folder they used
    // is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove_all(appli);
    return 0;
}
