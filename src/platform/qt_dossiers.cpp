/*
 * Finds the user's writable data folder through Qt and the executable's folder through the
 * /proc/self/exe link.
 */
#include "platform/qt_dossiers.h"

#include <QStandardPaths>

namespace cadraxis {

namespace fs = std::filesystem;

fs::path emplacementDonneesUtilisateur()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

fs::path repertoireExecutable()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If that link cannot be read, the working directory is returned instead.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace cadraxis
