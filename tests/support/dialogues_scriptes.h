// Dialogs answered from a script, for tests: each call takes the next answer
// of its kind and records what was asked.
#pragma once

#include "platform/dialogues.h"
#include "support/surface_enregistree.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

class DialoguesScriptes : public Dialogues {
public:
    struct Message {
        std::string texte, titre;
    };
    struct Demande {
        std::string titre, filtre, repertoire;
        std::string nomInitial = {};  // the save dialog's proposed name
        bool initialSansQuestion = false;
    };
    struct Saisie {
        std::string invite, titre, defaut;
        int x = 0, y = 0;
    };

    // Answers, taken in order; when a queue is empty the dialog is cancelled.
    std::deque<std::string> reponsesSaisie;
    std::deque<Reponse> reponsesQuestion;  // empty: Annuler (Oui for questionOuiNon)
    std::deque<std::optional<FichierChoisi>> reponsesOuvrir;
    std::deque<std::optional<FichierChoisi>> reponsesEnregistrer;
    std::deque<std::vector<FichierChoisi>> reponsesOuvrirPlusieurs;
    std::deque<bool> reponsesImprimer;  // true: a printer is chosen
    // When set, the printers chosen refuse the document: their finDocument
    // throws ErreurImpression with this text.
    std::optional<std::string> panneImprimante;

    // What was asked.
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<Saisie> saisies;
    std::vector<Demande> demandesOuvrir, demandesEnregistrer, demandesOuvrirPlusieurs;
    int demandesImprimer = 0;
    std::vector<std::string> travauxImprimes;  // the job name of each print dialog
    // Every page "printed", recorded.
    std::vector<SurfaceEnregistree*> impressions;

    void message(const std::string& texte, const std::string& titre) override;
    Reponse question(const std::string& texte, const std::string& titre) override;
    // Takes its answer from reponsesQuestion too and records it in
    // `questions`; Annuler, like the box closed, is "Oui".
    bool questionOuiNon(const std::string& texte, const std::string& titre) override;
    std::string saisie(const std::string& invite, const std::string& titre, const std::string& defaut, int xTwips,
                       int yTwips) override;
    std::optional<FichierChoisi> ouvrirFichier(const std::string& titre, const std::string& filtre,
                                               const std::string& repertoireInitial) override;
    std::optional<FichierChoisi> enregistrerFichier(const std::string& titre, const std::string& filtre,
                                                    const std::string& repertoireInitial, const std::string& nomInitial,
                                                    bool initialSansQuestion) override;
    std::vector<FichierChoisi> ouvrirFichiers(const std::string& titre, const std::string& filtre,
                                              const std::string& repertoireInitial) override;
    // Records the paper asked in `papiers`.
    std::unique_ptr<SurfaceDessin> choisirImprimante(const std::string& nomTravail,
                                                     const Papier& papier = PapierFeuilles) override;
    std::vector<Papier> papiers;

private:
    // Printed surfaces outlive the print sequence so tests can inspect them.
    class SurfaceImprimee;
    std::vector<std::shared_ptr<SurfaceEnregistree>> gardees_;
};

}  // namespace cadraxis
