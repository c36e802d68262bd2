// Replays every input kept in the fuzz corpora (seeds, and the inputs that
// once broke a rule) through the same checks as the fuzz programs, so that
// each fixed fault stays fixed in the ordinary and the sanitizer builds.
#include "cibles.h"

#include "model/enregistrements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

void rejouer(const std::string& corpus, const std::function<std::string(std::string_view)>& verifier)
{
    const fs::path rep = fs::path(CADRAXIS_CORPUS_DIR) / corpus;
    ASSERT_TRUE(fs::is_directory(rep)) << rep;
    int nombre = 0;
    for (const auto& entree : fs::directory_iterator(rep)) {
        auto octets = cadraxis::lireFichier(entree.path());
        ASSERT_TRUE(octets) << entree.path();
        std::string faute;
        try {
            faute = verifier(*octets);
        } catch (const std::exception& ex) {
            faute = std::string("exception : ") + ex.what();
        }
        EXPECT_EQ(faute, "") << entree.path();
        ++nombre;
    }
    EXPECT_GT(nombre, 0) << rep;
}

}  // namespace

// The readers' corpora in the core tests; the whole path in the tests that
// link the calculations and the sheets.
#ifndef CADRAXIS_CHEMIN_COMPLET
TEST(CorpusFuzz, Fiche) { rejouer("fiche", cadraxis::fuzz::verifierLectureFiche); }
TEST(CorpusFuzz, ParamFab) { rejouer("param_fab", cadraxis::fuzz::verifierLectureParamFab); }
TEST(CorpusFuzz, ParamPrix) { rejouer("param_prix", cadraxis::fuzz::verifierLectureParamPrix); }
TEST(CorpusFuzz, ParamBarres) { rejouer("param_barres", cadraxis::fuzz::verifierLectureParamBarres); }
#else
TEST(CorpusFuzz, CheminComplet) { rejouer("chemin_complet", cadraxis::fuzz::verifierCheminComplet); }
#endif
