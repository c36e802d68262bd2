// The user's locale for numbers typed and shown.
#pragma once

namespace cadraxis {

// Makes the user's locale the default one, or French (France) when the
// system has none (C or POSIX), and returns its decimal separator. The
// toolkit's own texts (dialog buttons, file dialog) are shown in French, as
// every text of the program is. Needs a QCoreApplication.
char appliquerLocaleUtilisateur();

}  // namespace cadraxis
