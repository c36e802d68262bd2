// The fabrication parameter window CONFIG: one box per field of ParamFab with
// its caption, the species list, and the save to Config/ParamQVM.cfg.
#pragma once

#include <QMainWindow>

#include <string_view>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace cadraxis {

class Navigation;

class Config : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its opening steps: reads the parameter file
    // (saying so when it cannot: the boxes then show what could be read),
    // fills the boxes and the species list, fits the window to the screen.
    explicit Config(Navigation& navigation, QWidget* parent = nullptr);

    // "&Sauvegarde des paramètres de fabrication": converts every box, and
    // only when all are valid writes the file and updates ParamFab. A box at
    // fault or a file that cannot be written is reported by a message; the
    // file and ParamFab are then left as they were. True when saved.
    bool sauvegarder();

    // "&Retour au menu général": shows the home window and closes this one;
    // edits not saved are dropped.
    void retourMenu();

private:
    void ouvrir();
    void choisirEssence(const QListWidgetItem* item);
    void refuser(QLineEdit* boite, const std::string& texte);
    QLineEdit* boite(std::string_view nom) const;

    Navigation& navigation_;
    QListWidget* listBois_ = nullptr;
    std::vector<std::pair<std::string_view, QLineEdit*>> boites_;
    bool chargement_ = false;
};

}  // namespace cadraxis
