// The price parameter window CONFIGPRIX: one box per field of ParamPrix with
// its caption, the currency box, and the save to Config/PrixQVM.cfg.
#pragma once

#include "ui/fenetre_parametres.h"

class QLineEdit;

namespace cadraxis {

// The one message of every failed save of the prices, blanks as they are.
inline constexpr const char* MessageDecimales =
    "Il faut rentrer les décimales avec le signe { , }   et non avec le signe  { . }       !";
// Title of that message: the application's.
inline constexpr const char* TitreApplication = "CADRAXIS";

class ConfigPrix : public FenetreParametres {
    Q_OBJECT
public:
    // Builds the window and runs its opening steps: reads the price file
    // (saying so when it cannot: the boxes then show what could be read),
    // sets the currency, fills the 48 boxes, fits the window to the screen.
    explicit ConfigPrix(Navigation& navigation, QWidget* parent = nullptr);

protected:
    // "&Sauvegarde des prix": converts the boxes in file order, each stored in
    // ParamPrix at once, then writes the file. The first box that is not a
    // number stops it before the file is opened. True when saved.
    bool ecrireParametres() override;

private:
    void ouvrir();

    QLineEdit* monnaie_ = nullptr;
};

}  // namespace cadraxis
