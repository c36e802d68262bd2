// Factories of the windows other than the home and sheet windows, each
// defined in its window's own file. The window is created and its opening
// steps run; the caller shows it.
#pragma once

#include <memory>

class QWidget;

namespace cadraxis {

class Navigation;

std::unique_ptr<QWidget> creerFenetreCreerFiche(Navigation& navigation);   // creerfiche
std::unique_ptr<QWidget> creerFenetreConfig(Navigation& navigation);       // CONFIG
std::unique_ptr<QWidget> creerFenetreConfigPrix(Navigation& navigation);   // CONFIGPRIX
std::unique_ptr<QWidget> creerFenetreBarres(Navigation& navigation);       // BARRES

}  // namespace cadraxis
