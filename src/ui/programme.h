// The program's start, shared by the program and by the start-up benchmark:
// the locale, the shared state, the screen measured once, the dialogs and the
// application with its windows.
#pragma once

#include "etat/etat.h"
#include "platform/ecran.h"

#include <memory>

class QWidget;

namespace cadraxis {

class Application;
class DialoguesQt;

class Programme {
public:
    // Needs a QApplication.
    Programme();
    ~Programme();

    // Shows the home window, the first window of the run.
    QWidget* afficherAccueil();

private:
    Etat etat_;
    MetriquesEcran metriques_;
    std::unique_ptr<DialoguesQt> dialogues_;
    std::unique_ptr<Application> application_;
};

}  // namespace cadraxis
