// Placeholder until the window is built: an empty window with its name.
#include "ui/fenetres.h"

#include <QMainWindow>

namespace cadraxis {

std::unique_ptr<QWidget> creerFenetreConfig(Navigation&)
{
    auto f = std::make_unique<QMainWindow>();
    f->setObjectName("CONFIG");
    f->setWindowTitle(QString::fromUtf8("Paramètres de configurations pour la fabrication."));
    return f;
}

}  // namespace cadraxis
