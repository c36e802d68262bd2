// The user's locale for numbers typed and shown.
#pragma once

#include <string>

namespace cadraxis {

// Makes the user's locale the default one, or French (France) when the
// system has none (C or POSIX), and returns its decimal separator. The
// toolkit's own texts (dialog buttons, file dialog) are shown in French, as
// every text of the program is. Needs a QCoreApplication.
char appliquerLocaleUtilisateur();

// Today's date in the default locale's short form ("14/12/2026").
std::string dateDuJour();

}  // namespace cadraxis
