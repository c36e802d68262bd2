// Placeholder until the window is built: an empty window with its name.
#include "ui/fenetres.h"

#include <QMainWindow>

namespace cadraxis {

std::unique_ptr<QWidget> creerFenetreCreerFiche(Navigation&)
{
    auto f = std::make_unique<QMainWindow>();
    f->setObjectName("creerfiche");
    f->setWindowTitle(QString::fromUtf8("Entrée des données"));
    return f;
}

}  // namespace cadraxis
