// Fixtures shared by the calculation tests: an application directory in the
// temporary folder with its Config files written by the program's own
// writers, the workshop parameters of the reference figures, and lines with
// the ordinary section widths.
#pragma once

#include "calc/calcul_fabrication.h"
#include "etat/etat.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace cadraxis::essai {

// The fabrication calculation as a sheet window runs it: both parameter
// files of the state's application directory read first.
inline Statut lireEtCalculer(Etat& etat);

// A fresh application directory holding an empty Config folder; removed at
// the end of the test.
class RepertoireApp {
public:
    RepertoireApp()
    {
        static std::atomic<int> compteur{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("cadraxis_calc_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Config");
    }
    ~RepertoireApp() { std::filesystem::remove_all(dir_); }
    RepertoireApp(const RepertoireApp&) = delete;
    RepertoireApp& operator=(const RepertoireApp&) = delete;

    const std::filesystem::path& chemin() const { return dir_; }
    std::filesystem::path paramFab() const { return dir_ / "Config" / "ParamQVM.cfg"; }
    std::filesystem::path paramPrix() const { return dir_ / "Config" / "PrixQVM.cfg"; }

    void ecrire(const ParamFab& f, const ParamPrix& p) const
    {
        ASSERT_TRUE(EcritParamFab(paramFab(), f));
        ASSERT_TRUE(EcritParamPrix(paramPrix(), p));
    }

private:
    std::filesystem::path dir_;
};

// The fabrication parameters of the reference figures; every other field 0.
inline ParamFab paramFabReference()
{
    ParamFab p;
    p.sw5 = 40; p.sw6 = 20; p.sw8 = 80;
    p.rw1 = 12; p.rw2 = 12; p.rw3 = 4; p.rw4 = 4; p.rw5 = 4; p.rw6 = 4; p.rw7 = 16; p.rw8 = 4;
    p.FeuilOuvOBw = 18; p.lppfw = 400;
    p.mw1 = 20; p.mw2 = 20; p.mw3 = 20; p.mw4 = 20; p.mw5 = 20;
    p.NbTOpfw = 1;
    p.SLw = 5; p.EPBw = 68; p.EPBpanw = 27; p.lpaw = 100;
    return p;
}

// The price parameters of the reference figures; every other field 0.
inline ParamPrix paramPrixReference()
{
    ParamPrix p;
    p.PXniangonw = 900; p.PEniangonw = 10;
    p.PXvit484w = 40; p.PXvit44w = 70; p.PEvit484w = 0.3;
    p.PXseuilw = 20;
    p.PXcr50w = 18; p.PXcr98w = 30; p.PXpr62w = 7;
    p.PXg319w = 1.5; p.PXg322w = 2; p.PXfic30w = 3;
    p.PXjointsw = 1.2; p.PXfourmlw = 4;
    p.PEboisw = 20; p.PEvitrw = 10; p.PEquincw = 20; p.MjTarifw = 4;
    return p;
}

// A line with every section width 58 and the embrevé 40.
inline LigneFiche ligne(const std::string& code, int qu, int haut, int larg, int four = 0)
{
    LigneFiche l;
    l.Desig = code;
    l.TypeOuv = code;
    l.Qu = static_cast<std::int16_t>(qu);
    l.Haut = static_cast<std::int16_t>(haut);
    l.Larg = static_cast<std::int16_t>(larg);
    l.Four = static_cast<std::int16_t>(four);
    l.LgBAT = l.LgMD = l.LgTDH = l.LgTDB = l.LgTO = 58;
    l.LgEMB = 40;
    return l;
}

inline void remplir(Fiche& f, std::initializer_list<LigneFiche> lignes)
{
    f.NbLignes = 0;
    for (const LigneFiche& l : lignes) f.Lignes[++f.NbLignes] = l;
}

inline Statut lireEtCalculer(Etat& etat)
{
    if (Statut s = lireParametres(etat); !s) return s;
    return CalculFabrication(etat);
}

}  // namespace cadraxis::essai
