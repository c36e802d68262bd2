// libFuzzer entry point; CIBLE names the function of cibles.h under test.
#include "cibles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    std::string faute = cadraxis::fuzz::CIBLE(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!faute.empty()) {
        std::fprintf(stderr, "Règle enfreinte : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
