#include "platform/qt_module_impression.h"

#include <QDir>
#include <QLibrary>

namespace cadraxis {

ChoisirImprimante chargerModuleImpression(QLibrary& module, const QString& dossier)
{
    if (!module.isLoaded()) {
        // Only the program's own directory is searched: never the current
        // directory or the library path.
        module.setFileName(QDir(dossier).filePath(QString::fromLatin1(NomModuleImpression)));
        if (!module.load()) return nullptr;
    }
    return reinterpret_cast<ChoisirImprimante>(module.resolve(EntreeModuleImpression));
}

}  // namespace cadraxis
