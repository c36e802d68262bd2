// The about window: product name, version and what the program does.
#pragma once

#include "ui/navigation.h"

#include <QWidget>

namespace cadraxis {

class APropos : public QWidget {
    Q_OBJECT
public:
    explicit APropos(Navigation& navigation);
};

}  // namespace cadraxis
