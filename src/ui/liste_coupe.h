// The window « Plan de coupe d'une liste » (LISTECOUPE): a free list of
// pieces to cut, apart from any sheet. The saw kerf, trim and shortest
// reusable offcut have a box each; the stock lengths are typed in one box,
// separated by blanks; the offcuts in stock one per line (length, count:
// "2250 2") and the pieces one per line (length, count, then the label:
// "2170 2 MONTANT G"). The list is saved to and opened from a list file
// (sheets/fichier_liste.h); its plan opens in the plan window PLANLISTE.
#pragma once

#include "calc/stock_chutes.h"
#include "model/liste_pieces.h"
#include "ui/fenetre_parametres.h"

#include <filesystem>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QLabel;

namespace cadraxis {

inline constexpr const char* TitreListe = "Plan de coupe d'une liste";
inline constexpr const char* QuestionListeModifiee = "La liste a été modifiée. Voulez-vous l'enregistrer ?";
inline constexpr const char* FiltreListe = "Liste de pièces (*.csv)|*.csv| Tous (*.*)|*.*|";

class FenetreListe : public FenetreParametres {
    Q_OBJECT
public:
    // Builds the window with a new list: its kerf, trim and shortest
    // reusable offcut from Config/Barres.cfg (0 when that file does not
    // read), no stock length, no piece.
    explicit FenetreListe(Navigation& navigation, QWidget* parent = nullptr);

    // The list the boxes hold, named after its file, or the French reason
    // they hold none: the first box at fault, then the checks of a list.
    Resultat<ListePieces> lireBoites() const;

    // The boxes show `liste`, which counts as loaded from `fichier` (none
    // for a new list).
    void afficherListe(const ListePieces& liste, std::optional<std::filesystem::path> fichier);

    // « Nouvelle liste », « Ouvrir une liste » and « Enregistrer sous »,
    // after the question about unsaved changes where one is dropped.
    void nouvelleListe();
    void ouvrirListe();
    bool enregistrerSous();
    // Opens the plan window of the list the boxes hold (a box at fault is
    // told and nothing opens).
    void voirPlan();

    // The offcuts box with a plan's changes applied; the list then holds an
    // unsaved change.
    Statut appliquerChutes(const std::vector<ChangementChutes>& changements);

    const std::optional<std::filesystem::path>& fichier() const { return fichier_; }

protected:
    // Saves to the list's file, or through the save dialog for a new list.
    bool ecrireParametres() override;

private:
    bool ecrire(const std::filesystem::path& chemin);
    std::string nom() const;
    std::filesystem::path repertoireInitial() const;

    QLineEdit* traitScie_ = nullptr;
    QLineEdit* affranchissement_ = nullptr;
    QLineEdit* chuteMini_ = nullptr;
    QLineEdit* barres_ = nullptr;
    QPlainTextEdit* chutes_ = nullptr;
    QPlainTextEdit* pieces_ = nullptr;
    QLabel* lbNom_ = nullptr;
    std::optional<std::filesystem::path> fichier_;
};

}  // namespace cadraxis
