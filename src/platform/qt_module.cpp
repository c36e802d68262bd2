/*
 * Loads a module library from a given directory the first time, then resolves the named entry
 * point in it.
 */
#include "platform/qt_module.h"

#include <QDir>
#include <QLibrary>

namespace cadraxis {

QFunctionPointer chargerModule(QLibrary& module, const QString& dossier, const char* nom, const char* entree)
{
    if (!module.isLoaded()) {
        module.setFileName(QDir(dossier).filePath(QString::fromLatin1(nom)));
        if (!module.load()) return nullptr;
    }
    return module.resolve(entree);
}

}  // namespace cadraxis
