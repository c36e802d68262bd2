// The standard dialogs on Qt: message box, input box, file dialogs and the
// print dialog.
#pragma once

#include "platform/dialogues.h"

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

namespace cadraxis {

class DialoguesQt : public Dialogues {
public:
    // Twips per pixel of the screen, to place the input box.
    DialoguesQt(double twipsParPixelX = 15, double twipsParPixelY = 15);
    ~DialoguesQt() override;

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

    // "description|pattern|description|pattern|..." as Qt name filters,
    // "description (patterns)"; empty items at the end are ignored.
    static QStringList filtresQt(const std::string& filtre);
    // The file dialog as the open (or save) commands show it; names are
    // matched without regard to case. The save dialog asks before replacing
    // a file and gives a name typed without extension the first filter's.
    static std::unique_ptr<QFileDialog> preparerDialogueFichier(const std::string& titre, const std::string& filtre,
                                                               const std::string& repertoireInitial,
                                                               bool enregistrement);

private:
    double twipsParPixelX_, twipsParPixelY_;
    // The printer chosen last: proposed first the next time.
    QString imprimante_;
};

}  // namespace cadraxis
