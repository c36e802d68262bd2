// The entry window "creerfiche" ("Entrée des données"): type buttons add
// lines, a grid of text boxes holds what the user types, and five commands
// change the type of a line, delete a line, undo the last one, save the sheet
// and put the lines in category and size order.
//
// The grid is the working copy of the lines: only the type codes go straight
// into the sheet; the rest reaches it through LitGrille when the sheet is
// saved or reordered.
#pragma once

#include "etat/etat.h"
#include "model/fiche.h"
#include "model/resultat.h"
#include "ui/enregistrement.h"
#include "saisie/saisie_lignes.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;

namespace cadraxis {

class Navigation;

class CreerFiche : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls and runs the opening steps: parameters re-read,
    // species list, grid filled from a sheet read from a file, today's date,
    // file label, fitting to the screen.
    explicit CreerFiche(Navigation& navigation, QWidget* parent = nullptr);

    // Shows row NbLignes (already raised) with empty values and the default
    // section widths; a hidden row left by a deletion is reused.
    void AjoutLigne();
    // Builds rows 1..NbLignes and the header fields from the sheet.
    void RemplitGrille();
    // Copies rows 1..NbLignes into the sheet's lines. A box that cannot be
    // read stops it before anything is copied; the error names the box.
    Statut LitGrille();
    // Deletes line k (1..NbLignes) from the grid and the type codes; its row
    // is hidden and kept for the next new line.
    void SupprimeLigne(int k);

    // The commands, as their buttons run them.
    void Command1_Click();  // choose a line whose type is to change
    void Command2_Click();  // delete a chosen line
    void Command3_Click();  // delete the last line
    void Command4_Click();  // save the sheet, then the home window to the front
    void Command5_Click();  // reorder the lines
    // Copies the grid and the header into the sheet and saves it (to the
    // sheet's own file or through the save dialog, as `destination` says);
    // the file label then names the file. False when a box cannot be read
    // (it is named and gets the focus), the dialog was cancelled or the file
    // could not be written.
    bool enregistrer(Destination destination);
    // A click on one of the type buttons.
    void cliqueType(const TypeOuverture& type);
    // "&Sortir sans sauvegarder la fiche": reset, home window, close. (A
    // close from the title bar does the same, through the application.)
    void sortirSansSauvegarder();

    // Window state.
    std::int16_t ModifEnCours() const { return ModifEnCours_; }
    std::int16_t LigneAModifier() const { return LigneAModifier_; }
    std::int16_t OuvrantOB() const { return OuvrantOB_; }
    std::int16_t LignesMasquees() const { return LignesMasquees_; }

    // The box of `colonne` in grid row `rangee` (0: the hidden model row);
    // nullptr when the row does not exist.
    QLineEdit* boite(int rangee, Colonne colonne) const;
    // Rows of the grid, the model row excluded.
    int nbRangees() const { return static_cast<int>(rangees_.size()) - 1; }
    QScrollArea* grille() const { return grille_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Rangee = std::array<QLineEdit*, NbColonnes>;

    void construire();
    void construireGrille();
    void ouvrir();

    Etat& etat();
    Rangee creerRangee(int index);
    void detruireRangee(Rangee& rangee);
    // Puts row i at the line's place; before fitting at its design place,
    // afterwards at 240 + i x 300 x EchelleY twips.
    void placerRangee(Rangee& rangee, int i);
    void remplirRangee(Rangee& rangee, const TextesLigne& textes);
    void afficherRangee(Rangee& rangee, bool visible);
    TextesLigne textesRangee(int i) const;
    // The header's texts checked, then LitGrille, telling the user which box
    // is wrong and what did not happen; that box gets the focus.
    bool lireGrilleOuSignaler(const std::string& consequence);
    // The sheet in memory now differs from its file.
    void marquerModifiee();
    void afficherFichier();
    // An answer to the modify or delete question that names no line.
    void signalerAucuneLigne(const std::string& reponse, const char* titre);
    void reconstruireRangee(int i);
    // Sizes the scrolled grid to its visible rows.
    void ajusterContenu();
    // Scrolls the grid so that row i shows whole.
    void montrerRangee(int i);
    void etirerGrille();

    Navigation& navigation_;
    std::int16_t ModifEnCours_ = 0;
    std::int16_t LigneAModifier_ = 0;
    std::int16_t OuvrantOB_ = 0;
    std::int16_t LignesMasquees_ = 0;
    bool ajustee_ = false;

    QScrollArea* grille_ = nullptr;
    QWidget* contenu_ = nullptr;
    std::vector<Rangee> rangees_;  // [0] is the hidden model row
    QLineEdit* ClientsTxt_ = nullptr;
    QLineEdit* DateTxt_ = nullptr;
    QLineEdit* BoisTxt_ = nullptr;
    QListWidget* ListBois_ = nullptr;
    QLabel* LbFichier_ = nullptr;
};

}  // namespace cadraxis
