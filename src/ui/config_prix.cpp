// Placeholder until the window is built: an empty window with its name.
#include "ui/fenetres.h"

#include <QMainWindow>

namespace cadraxis {

std::unique_ptr<QWidget> creerFenetreConfigPrix(Navigation&)
{
    auto f = std::make_unique<QMainWindow>();
    f->setObjectName("CONFIGPRIX");
    f->setWindowTitle(QString::fromUtf8("Paramètres de configurations pour le calcul des prix."));
    return f;
}

}  // namespace cadraxis
