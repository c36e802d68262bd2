// The main() of every test program that needs Qt: a QApplication alive
// around all the tests, on the offscreen platform unless another is asked
// for (so that the programs also run, and list their tests, without a
// display), in a home of its own.
#include "dossiers_personnels_essai.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // Listing the tests (as ctest does before running them) needs no
    // application, and none is started then.
    cadraxis::essai::isolerDossiersPersonnels();
    bool liste = false;
    for (int i = 1; i < argc; ++i) liste = liste || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    // CADRAXIS_ECRAN_ESSAI="<screen file>,<scale>": the offscreen platform
    // with that screen, at that scale, for a French user. One variable, so
    // that a test's environment holds it whole.
    if (const QByteArray ecran = qgetenv("CADRAXIS_ECRAN_ESSAI"); !ecran.isEmpty()) {
        const QList<QByteArray> parts = ecran.split(',');
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + parts.value(0));
        qputenv("QT_SCALE_FACTOR", parts.value(1, "1"));
        qputenv("LANG", "fr_FR.UTF-8");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    if (!liste) app = std::make_unique<QApplication>(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
