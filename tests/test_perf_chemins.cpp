// The lookup of a file without regard to case, as every calculation runs it
// for both parameter files: the name as written is taken directly, before
// any listing of the directory, so it wins over another spelling.
#include "model/enregistrements.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace cadraxis {
namespace {

TEST(CheminsSansCasse, LeNomTelQuEcritPasseAvantUneAutreCasse)
{
    QTemporaryDir dir;
    const std::filesystem::path d = dir.path().toStdString();
    std::ofstream(d / "PARAMQVM.CFG") << "x";
    std::ofstream(d / "ParamQVM.cfg") << "y";
    std::ofstream(d / "PRIXQVM.CFG") << "z";
    EXPECT_EQ(trouverSansCasse(d, "ParamQVM.cfg").filename(), "ParamQVM.cfg");
    EXPECT_EQ(trouverSansCasse(d, "PARAMQVM.CFG").filename(), "PARAMQVM.CFG");
    // Only another spelling on disk: still found by listing.
    EXPECT_EQ(trouverSansCasse(d, "PrixQVM.cfg").filename(), "PRIXQVM.CFG");
}

}  // namespace
}  // namespace cadraxis
