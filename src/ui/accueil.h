// The home window: the first window of the program, open for the whole run.
// It starts every piece of work (create, modify or open a sheet, reset, show
// a sheet, edit the parameters, quit) and shows a summary of the sheet.
#pragma once

#include "ui/navigation.h"

#include <QMainWindow>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QLabel;
class QPushButton;

namespace cadraxis {

class Accueil : public QMainWindow {
    Q_OBJECT
public:
    // The window's load: caption, summary (Menuaccueil), fitting.
    explicit Accueil(Navigation& navigation);

    // Refreshes the summary from the sheet in memory and the "&Édition"
    // items from the sheet being typed (enabled while it has lines).
    void Menuaccueil();
    // The "&Édition" items enabled while the sheet being typed has lines;
    // run whenever the window comes to the front.
    void activerEdition();
    // Sets the six summary values as given.
    void afficherResume(const std::string& fichier, const std::string& essence, const std::string& clients,
                        const std::string& nbOuvertures, const std::string& nbVantaux, const std::string& dateFab);

protected:
    void changeEvent(QEvent* evenement) override;

private:
    QPushButton* bouton(const char* nom, const QString& legende, const QString& infobulle, double x, double y,
                        std::function<void()> commande);
    QAction* action(QMenu* menu, const char* nom, const QString& legende);
    void construireMenus();
    void construireResume();
    void construireDecor();
    // "&Réinitialiser les données": Nouveau, after the question about
    // unsaved changes.
    void reinitialiser();
    // « Plan de coupe de plusieurs fiches »: the sheets chosen in a dialog,
    // their plan in the window PLANFICHES (the one open before is closed).
    void planFiches();
    // Shows a sheet window when there is a sheet, else the guard's message.
    void afficherFeuille(Fenetre feuille);

    Navigation& nav_;
    QWidget* fond_ = nullptr;
    QLabel* lbFichier_ = nullptr;
    QLabel* lbEssence_ = nullptr;
    QLabel* lbClients_ = nullptr;
    QLabel* lbNbouv_ = nullptr;
    QLabel* lbNbvant_ = nullptr;
    QLabel* lbDatefab_ = nullptr;
    QList<QAction*> itemsEdition_;
};

}  // namespace cadraxis
