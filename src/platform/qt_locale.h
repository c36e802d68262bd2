// The user's locale for numbers typed and shown.
#pragma once

namespace cadraxis {

// Makes the user's locale the default one, or French (France) when the
// system has none (C or POSIX), and returns its decimal separator.
char appliquerLocaleUtilisateur();

}  // namespace cadraxis
