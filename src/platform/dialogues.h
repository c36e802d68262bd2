// The standard dialogs the windows use: message box, input box, open and
// save file dialogs, print dialog. Windows reach them only through this
// interface, so tests script the answers (DialoguesScriptes).
#pragma once

#include "sheets/surface_dessin.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

class Dialogues {
public:
    virtual ~Dialogues() = default;

    // Modal message box with one OK button and the exclamation icon.
    virtual void message(const std::string& texte, const std::string& titre) = 0;

    // Question with three buttons, "Oui", "Non" and "Annuler"; closing the
    // box or pressing Escape answers Annuler.
    enum class Reponse { Oui, Non, Annuler };
    virtual Reponse question(const std::string& texte, const std::string& titre) = 0;

    // Question with two buttons, "Oui" and "Non"; true for "Oui". Closing
    // the box or pressing Escape answers "Oui": it is asked where "Non"
    // drops something for good.
    virtual bool questionOuiNon(const std::string& texte, const std::string& titre) = 0;

    // Input box at (x, y) in screen twips; the empty text when cancelled.
    virtual std::string saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                               int xTwips, int yTwips) = 0;

    struct FichierChoisi {
        std::string chemin;  // full path
        std::string titre;   // file name without directory
    };
    // `filtre` is a list "description|pattern|description|pattern|...",
    // the first choice preselected. nullopt when cancelled. The save dialog
    // proposes `nomInitial` in the initial folder; it asks before replacing
    // an existing file (but the proposed one when `initialSansQuestion`: the
    // file being saved again), and a name typed without extension takes the
    // first choice's (".FIC").
    virtual std::optional<FichierChoisi> ouvrirFichier(const std::string& titre, const std::string& filtre,
                                                       const std::string& repertoireInitial) = 0;
    virtual std::optional<FichierChoisi> enregistrerFichier(const std::string& titre, const std::string& filtre,
                                                            const std::string& repertoireInitial,
                                                            const std::string& nomInitial = {},
                                                            bool initialSansQuestion = false) = 0;
    // The open dialog where several files may be chosen, in the order the
    // dialog gives them; empty when cancelled.
    virtual std::vector<FichierChoisi> ouvrirFichiers(const std::string& titre, const std::string& filtre,
                                                      const std::string& repertoireInitial) = 0;

    // Print dialog with one copy proposed; the surface of the chosen printer
    // (300 dots per inch, on `papier`: A4 from the printable area for the
    // sheets), or nullptr when cancelled or when the printer cannot be opened
    // (then told with TitreErreurImpression). `nomTravail` names the job in
    // the printer's queue.
    virtual std::unique_ptr<SurfaceDessin> choisirImprimante(const std::string& nomTravail,
                                                             const Papier& papier = PapierFeuilles) = 0;
};

// Told when a printer refuses a page or the document, followed by why.
inline constexpr const char* MessageImpressionEchouee = "L'impression n'a pas abouti : le document n'a pas été envoyé.";
inline constexpr const char* CauseImpressionInconnue = "Erreur inattendue pendant le dessin des pages.";
inline constexpr const char* TitreErreurImpression = "ERREUR IMPRESSION !";

}  // namespace cadraxis
