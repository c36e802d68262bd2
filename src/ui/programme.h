// The program's start, shared by the program and by the start-up benchmark:
// the command line, the user's folder made ready, one running program per
// folder, then the locale, the shared state, the screen measured once, the
// dialogs and the application with its windows.
#pragma once

#include "etat/dossier_utilisateur.h"
#include "etat/etat.h"
#include "platform/ecran.h"

#include <functional>
#include <memory>

class QWidget;

namespace cadraxis {

class Application;
class Dialogues;
class DialoguesQt;

class Programme {
public:
    // Needs a QApplication.
    explicit Programme(const DossiersProgramme& dossiers);
    ~Programme();

    // Shows the home window, the first window of the run.
    QWidget* afficherAccueil();

    Application& application() { return *application_; }
    Dialogues& dialogues();

private:
    Etat etat_;
    MetriquesEcran metriques_;
    std::unique_ptr<DialoguesQt> dialogues_;
    std::unique_ptr<Application> application_;
};

// Runs the program as main() does and returns its exit status: --help and
// --version print and end (no window, no display needed); a start on a
// user's folder where the program already runs hands it the sheet given and
// ends; otherwise the home window, then the sheet given, if any.
// `accueilAffiche`, when given, is called with the home window once shown.
int demarrer(int argc, char* argv[], const std::function<void(QWidget&)>& accueilAffiche = {});

// Titles and texts of the start's messages.
inline constexpr const char* TitreDossierUtilisateur = "DOSSIER DES FICHES ET DES PARAMÈTRES";
std::string messageAncienneDisposition(const DossiersProgramme& dossiers);

}  // namespace cadraxis
