// The fabrication parameter window CONFIG: one box per field of ParamFab with
// its caption, the species list, and the save to Config/ParamQVM.cfg.
#pragma once

#include "ui/fenetre_parametres.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace cadraxis {

class Config : public FenetreParametres {
    Q_OBJECT
public:
    // Builds the window and runs its opening steps: reads the parameter file
    // (saying so when it cannot: the boxes then show what could be read),
    // fills the boxes and the species list, fits the window to the screen.
    explicit Config(Navigation& navigation, QWidget* parent = nullptr);

protected:
    // "&Sauvegarde des paramètres de fabrication": converts every box, and
    // only when all are valid writes the file and updates ParamFab. A box at
    // fault or a file that cannot be written is reported by a message; the
    // file and ParamFab are then left as they were. True when saved.
    bool ecrireParametres() override;

private:
    void ouvrir();
    void choisirEssence(const QListWidgetItem* item);
    void refuserCase(QLineEdit* boite, const std::string& texte);

    QListWidget* listBois_ = nullptr;
    bool chargement_ = false;
};

}  // namespace cadraxis
