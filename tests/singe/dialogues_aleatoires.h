// Dialogs answered at random, for the monkey: every answer is drawn from
// the generator of the step under way, so that a seed and a step count
// replay the same answers. Files are chosen only inside the monkey's own
// folder; a dialog that asks for a folder outside it is a fault, recorded.
#pragma once

#include "platform/dialogues.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace cadraxis::singe {

// A text a user might type in a box or an input box: numbers of every
// size and form, letters, quotes, separators, accents, characters the
// files cannot hold, very long texts, nothing at all.
std::string texteAleatoire(std::mt19937& alea);

class DialoguesAleatoires : public Dialogues {
public:
    // `dossier`: the only folder files may be chosen in.
    explicit DialoguesAleatoires(std::filesystem::path dossier);

    // The generator of the step under way; it must outlive the step.
    void setAlea(std::mt19937& alea) { alea_ = &alea; }

    // What was asked and answered, one line each (paths relative to the
    // folder), and the faults seen: both taken and emptied by the caller.
    std::vector<std::string> journal;
    std::vector<std::string> anomalies;
    // The print jobs that reached their end.
    int documentsImprimes = 0;

    void message(const std::string& texte, const std::string& titre) override;
    Reponse question(const std::string& texte, const std::string& titre) override;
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
    std::unique_ptr<SurfaceDessin> choisirImprimante(const std::string& nomTravail,
                                                     const Papier& papier = PapierFeuilles) override;

private:
    int tirage(int n);  // uniform in 0..n-1
    // The folder a file dialog lists: `repertoireInitial` when it lies in
    // the monkey's folder, else that folder's "Fiches" (and a fault).
    std::filesystem::path repertoire(const std::string& repertoireInitial, const std::string& titre);
    std::string relatif(const std::filesystem::path& p) const;

    std::filesystem::path dossier_;
    std::mt19937* alea_ = nullptr;
};

}  // namespace cadraxis::singe
