// Every test program runs in a home of its own: HOME and the XDG folders
// point into a new temporary folder, removed at the end, so that nothing a
// test runs (the program, the toolkit's standard paths, the font cache)
// reads or writes the real user's files. The toolkit's test mode for
// standard paths is not enough: it still writes under the real home.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace cadraxis::essai {

inline std::string& racinePersonnelle()
{
    static std::string racine;
    return racine;
}

inline void isolerDossiersPersonnels()
{
    namespace fs = std::filesystem;
    std::string modele = (fs::temp_directory_path() / "cadraxis-essai-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) std::abort();
    racinePersonnelle() = modele;
    const fs::path racine = modele;
    const std::pair<const char*, const char*> dossiers[] = {
        {"HOME", "maison"},
        {"XDG_DATA_HOME", "maison/.local/share"},
        {"XDG_CONFIG_HOME", "maison/.config"},
        {"XDG_CACHE_HOME", "maison/.cache"},
        {"XDG_STATE_HOME", "maison/.local/state"},
        {"XDG_RUNTIME_DIR", "execution"},
    };
    for (const auto& [variable, sous] : dossiers) {
        fs::create_directories(racine / sous);
        ::setenv(variable, (racine / sous).c_str(), 1);
    }
    ::chmod((racine / "execution").c_str(), 0700);
    ::unsetenv("CADRAXIS_DOSSIER");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(racinePersonnelle(), ec);
    });
}

}  // namespace cadraxis::essai
