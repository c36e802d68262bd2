// The entry window "creerfiche" ("Entrée des données"): type buttons add
// lines, a grid of text boxes holds what the user types, and five commands
// change the type of a line, delete a line, undo the last one, save the sheet
// and put the lines in category and size order.
//
// The lines typed are a LignesSaisies, the one working copy: every change
// goes through appliquer, the boxes show its rows and write what is typed
// back into it. The sheet receives the number of lines and their type codes
// after each change, and the rest of the lines when it is saved or
// reordered. Its history is the window's "Édition" menu (Annuler,
// Rétablir); the keys undo a box's own typing first.
//
// While the window holds changes not saved, the sheet as typed goes to the
// recovery file of the user's folder (saisie/recuperation.h) a second after
// a change; it is removed once nothing is left unsaved and when the window
// closes.
#pragma once

#include "etat/etat.h"
#include "model/fiche.h"
#include "model/resultat.h"
#include "ui/enregistrement.h"
#include "saisie/lignes_saisies.h"
#include "saisie/recuperation.h"
#include "saisie/saisie_lignes.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QScrollArea;

namespace cadraxis {

class Navigation;
struct BoutonType;

class CreerFiche : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls and runs the opening steps: parameters re-read,
    // species list, grid filled from a sheet read from a file, today's date,
    // file label, fitting to the screen.
    explicit CreerFiche(Navigation& navigation, QWidget* parent = nullptr);
    // Removes the recovery file: a window closed leaves nothing to recover.
    ~CreerFiche() override;

    // Builds the rows and the header fields from the sheet.
    void remplirGrille();
    // Copies the typed lines into the sheet's lines. A box that cannot be
    // read stops it before anything is copied; the error names the box.
    Statut lireGrille();
    // Deletes line k (1..number of lines); its row is hidden and kept for
    // the next new line.
    void supprimerLigne(int k);

    // The commands, as their buttons run them.
    void choisirLigneAModifier();  // Command1: the next type button gives this line its type
    void supprimerLigneChoisie();  // Command2: asks which line to delete
    void supprimerDerniereLigne(); // Command3
    void enregistrerEtRevenir();   // Command4: saves the sheet, then the home window to the front
    void classerLignes();          // Command5: category and size order
    // Copies the grid and the header into the sheet and saves it (to the
    // sheet's own file or through the save dialog, as `destination` says);
    // the file label then names the file. False when a box cannot be read
    // (it is named and gets the focus), the dialog was cancelled or the file
    // could not be written.
    bool enregistrer(Destination destination);
    // A click on one of the type buttons.
    void cliqueType(const BoutonType& type);
    // "&Sortir sans sauvegarder la fiche": reset, home window, close. (A
    // close from the title bar does the same, through the application.)
    void sortirSansSauvegarder();

    // "Édition › Annuler" and "Rétablir": the window's history, the typing
    // of the box still open included. The rows, their marking and the
    // sheet's unsaved state follow; a type change waiting for its button is
    // dropped.
    void annuler();
    void retablir();

    // A sheet brought back from a recovery file, exactly as typed, header
    // and date included; it counts as changes not saved.
    void recuperer(const Recuperation& recuperation);
    // The sheet as typed now, as the recovery file holds it.
    Recuperation etatRecuperation() const;
    // What the recovery timer does: writes the recovery file while changes
    // are not saved, removes it otherwise.
    void mettreAJourRecuperation();
    // The time written in the recovery file; the system's by default.
    void setHorloge(Horloge horloge) { horloge_ = std::move(horloge); }
    // The delay between a change and the recovery file's write.
    static constexpr int DelaiRecuperationMs = 1000;
    bool recuperationProgrammee() const { return minuterieRecuperation_.isActive(); }

    // Window state.
    std::int16_t ModifEnCours() const { return ModifEnCours_; }
    std::int16_t LigneAModifier() const { return LigneAModifier_; }
    std::int16_t OuvrantOB() const { return OuvrantOB_; }
    std::int16_t LignesMasquees() const { return LignesMasquees_; }

    // The box of `colonne` in grid row `rangee` (0: the hidden model row);
    // nullptr when the row does not exist.
    QLineEdit* boite(int rangee, Colonne colonne) const;
    // The typed lines the grid shows.
    const LignesSaisies& lignes() const { return lignes_; }
    // Rows of the grid, the model row excluded.
    int nbRangees() const { return static_cast<int>(rangees_.size()) - 1; }
    QScrollArea* grille() const { return grille_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    using Rangee = std::array<QLineEdit*, NbColonnes>;

    // Ctrl+Z, Ctrl+Y and Ctrl+Maj+Z in a box: its own typing first, then
    // the window's history. True when the key was taken.
    bool toucheHistorique(QObject* objet, QEvent* evenement);
    // The keyboard in the grid (Enter, Shift+Enter, the arrows) and in the
    // species list. True when the key was taken.
    bool toucheDeplacement(QObject* objet, QEvent* evenement);
    // A grid box left (by the focus or by a key that moves on): what was
    // typed in it becomes one step of the history.
    void quitterBoite(QLineEdit* boite);
    // The boxes and the sheet after the history moved a step (`deplace`),
    // or not.
    void parcourirHistorique(bool deplace);

    // The one change to the lines: applied to the typed lines, then the
    // sheet's line count and type codes and the boxes follow.
    Statut appliquer(const Operation& operation);
    // The boxes of the existing rows show the typed lines and the rows'
    // marking.
    void afficherLignes();
    void colorerRangee(int i);
    // After the history moved the lines: rows shown for every line, hidden
    // beyond.
    void synchroniserRangees();
    // After any change: the sheet's unsaved state, the menu's items, the
    // recovery file's next write.
    void apresChangement();
    // Rows made anew for `rangees` (remplirGrille, a recovery).
    void remplacerRangees(const std::vector<RangeeSaisie>& rangees, const std::vector<bool>& grisees);
    void surveillerTouches(QLineEdit* boite);
    // What the user typed in box `colonne` of row `rangee`.
    void texteTape(int rangee, Colonne colonne, const QString& texte);
    // Shows a new row for the last line (already added to the lines); a
    // hidden row left by a deletion is reused.
    void ajouterRangee();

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
    // The header's texts checked, then LitGrille, telling the user which box
    // is wrong and what did not happen; that box gets the focus.
    // `montrerFourrures`: empty furring boxes then show 0 (lireGrille).
    bool lireGrilleOuSignaler(const std::string& consequence, bool montrerFourrures = true);
    // The sheet's header (or the sheet outside the lines) now differs from
    // its file.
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
    // The species chosen in the list fills its box.
    void choisirEssence(const QListWidgetItem* item);
    // Moves the focus from a box `pas` boxes on in the reading order of the
    // grid (row by row) and `lignes` lines down, within the lines shown.
    void allerALaCase(int rangee, Colonne colonne, int pas, int lignes);
    // Tab follows the type buttons, the commands, the header and the lines.
    void ordonnerTabulation();

    Navigation& navigation_;
    std::int16_t ModifEnCours_ = 0;
    std::int16_t LigneAModifier_ = 0;
    std::int16_t OuvrantOB_ = 0;
    std::int16_t LignesMasquees_ = 0;
    bool ajustee_ = false;
    bool affichage_ = false;  // the boxes are being set from the lines
    LignesSaisies lignes_;
    // Changes the history does not hold: the header typed, or a sheet that
    // was already unsaved (or recovered) when the window opened.
    bool autreModification_ = false;
    // The grid box typed into since it was last left: the keys undo its
    // own typing first.
    QPointer<QLineEdit> boiteTapee_;
    QAction* annuler_ = nullptr;
    QAction* retablir_ = nullptr;
    QTimer minuterieRecuperation_;
    std::filesystem::path fichierRecuperation_;  // empty: no user's folder, no file
    Horloge horloge_ = heureLocale;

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
