// The entry window "creerfiche" ("Entrée des données"): type buttons add
// lines, a grid of text boxes holds what the user types, and five commands
// change the type of a line, delete a line, undo the last one, save the sheet
// and put the lines in category and size order.
//
// The window shows the program's document (DocumentFiche, owned by the
// navigation, outliving the window): every change goes through it, the
// boxes show its header and rows and write what is typed back into it, and
// a change made elsewhere (a save, the parameters' species) shows at once.
// The sheet in memory is never written from here: whatever computes, prints
// or saves reads the sheet as typed (lireFicheSaisie). The document's
// history is the window's "Édition" menu (Annuler, Rétablir); the keys undo
// a box's own typing first.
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
#include "saisie/document_fiche.h"
#include "saisie/recuperation.h"
#include "saisie/saisie_lignes.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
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
    // species list, grid and header filled from the document, today's date,
    // file label, fitting to the screen.
    explicit CreerFiche(Navigation& navigation, QWidget* parent = nullptr);
    // Removes the recovery file: a window closed leaves nothing to recover.
    ~CreerFiche() override;

    // Builds the rows and the header fields from the document.
    void remplirGrille();
    // The sheet as typed into the sheet in memory (lireFicheSaisie), empty
    // furring boxes then showing 0. A box that cannot be read stops it
    // before anything is copied; the error names the box.
    Statut lireGrille();
    // The first box that cannot be read, header or grid, gets the focus,
    // scrolled into view, its text selected.
    void montrerCaseIllisible();
    // Deletes line k (1..number of lines); its row is hidden and kept for
    // the next new line.
    void supprimerLigne(int k);

    // The commands, as their buttons run them.
    void choisirLigneAModifier();  // Command1: the next type button gives this line its type
    void supprimerLigneChoisie();  // Command2: asks which line to delete
    void supprimerDerniereLigne(); // Command3
    void enregistrerEtRevenir();   // Command4: saves the sheet, then the home window to the front
    void classerLignes();          // Command5: category and size order
    // Saves the sheet as typed (enregistrerFiche: to the sheet's own file or
    // through the save dialog, as `destination` says); the file label then
    // names the file. False when a box cannot be read (it is named and gets
    // the focus), the dialog was cancelled or the file could not be written.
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

    // Window state; the line waiting for a new type is the document's.
    std::int16_t ModifEnCours() const;
    std::int16_t LigneAModifier() const;
    std::int16_t OuvrantOB() const { return OuvrantOB_; }
    std::int16_t LignesMasquees() const { return LignesMasquees_; }

    // The box of `colonne` in grid row `rangee` (0: the hidden model row);
    // nullptr when the row does not exist.
    QLineEdit* boite(int rangee, Colonne colonne) const;
    // The document the window shows.
    const DocumentFiche& lignes() const { return navigation_.document(); }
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
    // The boxes after the history moved a step (`deplace`), or not.
    void parcourirHistorique(bool deplace);
    // The whole window shown anew from the document, changed from outside.
    void suivreDocument();
    DocumentFiche& document() { return navigation_.document(); }
    const DocumentFiche& document() const { return navigation_.document(); }

    // The one change to the document from this window; the boxes follow.
    Statut appliquer(const Operation& operation);
    // The boxes of the existing rows show the typed lines and the rows'
    // marking; the header boxes show the header.
    void afficherLignes();
    void afficherEntete();
    void colorerRangee(int i);
    // After the history moved the lines: rows shown for every line, hidden
    // beyond.
    void synchroniserRangees();
    // After any change: the menu's items, the recovery file's next write.
    void apresChangement();
    // Rows made anew for the document's lines (remplirGrille, a recovery).
    void remplacerRangees();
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
    // What the user typed in a header box.
    void enteteTape(ChampEntete champ, const QString& texte);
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
    std::int16_t OuvrantOB_ = 0;
    std::int16_t LignesMasquees_ = 0;
    bool ajustee_ = false;
    bool affichage_ = false;  // the boxes are being set from the document
    bool changementPropre_ = false;  // this window is changing the document
    // The grid box typed into since it was last left: the keys undo its
    // own typing first.
    QPointer<QLineEdit> boiteTapee_;
    QAction* annuler_ = nullptr;
    QAction* retablir_ = nullptr;
    QTimer minuterieRecuperation_;
    // What the document calls after a change made elsewhere; the document
    // holds it weakly, so this window may go after the document does.
    std::shared_ptr<const DocumentFiche::Observateur> observateur_;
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
