// What the three parameter windows (fabrication, prices, bars) share: the
// blue background whose boxes are found by name, the return button and the
// "&Fichier" and "&Enregistrement" menus, Ctrl+S and Ctrl+Q, the question
// asked before edits not saved are dropped, the line that tells a save
// happened, and the messages on a file read in part, on a refused box and
// on a file that cannot be written.
#pragma once

#include "model/resultat.h"
#include "ui/navigation.h"

#include <QMainWindow>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;

namespace cadraxis {

inline constexpr const char* QuestionParametresModifies =
    "Les paramètres ont été modifiés. Voulez-vous les enregistrer ?";
inline constexpr const char* TexteParametresEnregistres = "Paramètres enregistrés";

class FenetreParametres : public QMainWindow {
    Q_OBJECT
public:
    // Reads the boxes and, when they all hold valid values, writes the file;
    // the window then shows « Paramètres enregistrés » until the next edit.
    // A fault is told in a message. True when saved.
    bool sauvegarder();

    // True when a box's text differs from what the window loaded or last
    // saved (typing a value over with the same one is no change).
    bool modifiee() const;

    // Asked before the window is left: when it holds edits not saved,
    // « Les paramètres ont été modifiés. Voulez-vous les enregistrer ? ».
    // "Oui" saves them (false when the save is refused: the window stays),
    // "Non" drops them, "Annuler" stays. True when the window may be left.
    bool confirmerAbandon();

    // After confirmerAbandon: shows the home window and closes this one.
    void retourMenu();

protected:
    struct Description {
        Fenetre fenetre;              // this window, for the navigation
        const char* nom;              // objectName ("CONFIG"); its background is "fond" + nom
        const char* titre;            // window title
        const char* texteRetour;      // the return button's caption
        const char* menuRetour;       // its item in "&Fichier", and the item's objectName
        const char* nomMenuRetour;
        double xRetour, yRetour, largeurRetour;  // the button's place, in twips
        const char* menuSauvegarde;   // the save item in "&Enregistrement", and its objectName
        const char* nomMenuSauvegarde;
        // Asked before edits not saved are dropped.
        const char* question = QuestionParametresModifies;
    };

    FenetreParametres(Navigation& navigation, const Description& description, QWidget* parent);

    // The window's own save, run by sauvegarder(): converts and checks every
    // box, writes the file. True when written.
    virtual bool ecrireParametres() = 0;

    QWidget& fond() const { return *centralWidget(); }

    // A box of the parameter look, named `nom` (a name that lives as long as
    // the program) and found again by boite(); its edits are followed.
    QLineEdit* ajouterBoite(std::string_view nom, double x, double y, double largeur, double hauteur);
    QLineEdit* boite(std::string_view nom) const;
    // Another box whose edits count (a QLineEdit or a QPlainTextEdit).
    void suivre(QWidget* boite);
    // What the boxes hold now counts as loaded: the end of each opening.
    void retenirTextes();

    // The return button and the menus, made after the boxes so that the tab
    // key reaches the boxes first.
    void ajouterCommandes();

    // The file `chemin` (« ... des prix ») did not read in full: says whether
    // it could be opened, what was wrong, and that it is written only when
    // the user saves `quoi` (« les prix »).
    void signalerLecture(const std::string& fichier, const std::filesystem::path& chemin, bool ouvert,
                         const Statut& statut, const std::string& quoi, const std::string& titre);
    // A box stops the save: the message, then the box has the focus with its
    // text selected, ready to be typed over.
    void refuser(QLineEdit* boite, const std::string& message, const std::string& titre);
    // The file could not be written (`quoi`: « Les tarifs n'ont pas pu être
    // enregistrés »): the reason, and that the previous file is unchanged.
    void signalerEcriture(const std::string& quoi, const Statut& statut, const std::string& titre);

    Navigation& navigation_;

private:
    QStringList textes() const;

    Description description_;
    std::vector<std::pair<std::string_view, QLineEdit*>> boites_;
    std::vector<QWidget*> suivies_;  // every box whose edits count, in order
    QStringList retenus_;            // their texts as loaded or last saved
    QLabel* enregistre_ = nullptr;   // « Paramètres enregistrés », or empty
};

}  // namespace cadraxis
