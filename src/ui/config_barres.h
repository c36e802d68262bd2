// The window "Barres et chutes" (BARRES): the saw kerf, the trim at each bar
// end and the shortest offcut kept, the stock lengths of each category of
// the cutting sheet and of the sections bought in lengths of their own, and
// the offcuts in stock with their section and species, saved to
// Config/Barres.cfg.
#pragma once

#include "params/param_barres.h"
#include "ui/fenetre_parametres.h"

#include <array>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace cadraxis {

inline constexpr const char* TitreBarres = "Barres et chutes";

class ConfigBarres : public FenetreParametres {
    Q_OBJECT
public:
    // Builds the window, reads Config/Barres.cfg (saying so when it cannot:
    // the boxes then stay empty) and fits the window to the screen.
    explicit ConfigBarres(Navigation& navigation, QWidget* parent = nullptr);

    // The record the boxes hold, or the French reason they hold none. An
    // offcut's or a section's category is its code or its title; an offcut
    // without a section is of its category's default section, and without
    // a species of any.
    Resultat<ParamBarres> lireBoites() const;

    // "Ajouter la chute": the category chosen by its title in the list of
    // the ten, the length and the count typed beside it, added as a line of
    // the offcuts. A length or count that is not a whole number above 0 is
    // refused. True when added.
    bool ajouterChute();

    // Shows the file as it is now, after another window changed it: the
    // boxes refilled and taken as unchanged. Only for a window without
    // unsaved edits, which this would lose.
    void relire();

protected:
    // "&Sauvegarde des barres": reads every box; the first fault (a box that
    // is not a whole number, a check of the record) is told in a message and
    // stops it before the file is opened. True when saved.
    bool ecrireParametres() override;

private:
    void ouvrir();
    void remplir(const ParamBarres& p);

    QLineEdit* traitScie_ = nullptr;
    QLineEdit* affranchissement_ = nullptr;
    QLineEdit* chuteMini_ = nullptr;
    std::array<QLineEdit*, NbCategoriesBarres> longueurs_{};
    QPlainTextEdit* chutes_ = nullptr;
    QComboBox* categorieChute_ = nullptr;
    QLineEdit* longueurChute_ = nullptr;
    QLineEdit* nombreChute_ = nullptr;
    QPlainTextEdit* sections_ = nullptr;
};

}  // namespace cadraxis
