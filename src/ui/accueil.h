// The home window: the first window of the program, open for the whole run.
#pragma once

#include "model/etat.h"

#include <QMainWindow>

namespace cadraxis {

class Accueil : public QMainWindow {
    Q_OBJECT
public:
    explicit Accueil(Etat& etat, QWidget* parent = nullptr);

private:
    Etat& etat_;
};

}  // namespace cadraxis
