// The main() of every test program that needs no Qt: the tests run in a
// home of their own.
#include "dossiers_personnels_essai.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    cadraxis::essai::isolerDossiersPersonnels();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
