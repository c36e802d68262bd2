// The program's modules: libraries of its own, built with it and set beside
// it, loaded the first time they are needed rather than at every start
// (printing: qt_module_impression.h; the cutting plan: ui/module_plan_coupe.h).
#pragma once

#include <QFunctionPointer>

class QLibrary;
class QString;

namespace cadraxis {

// Loads the module `nom` (its file name without prefix or suffix,
// "libnom.so" on this system) from `dossier` (the program's directory: never
// the current directory or the library path) into `module`, once, and keeps
// it loaded for the rest of the run; then gives its entry point `entree`.
// nullptr when the module is missing there or is not one, `module` then
// holding the reason.
QFunctionPointer chargerModule(QLibrary& module, const QString& dossier, const char* nom, const char* entree);

}  // namespace cadraxis
