// Writes the files delivered with the program, with the program's own
// writers so that they are byte-exact:
//   cadraxis-donnees DIR  ->  DIR/Fiches/Demo01.fic, DIR/Config/ParamQVM.cfg,
//                             DIR/Config/PrixQVM.cfg, DIR/Config/Barres.cfg
#include "model/categories_barres.h"
#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include <filesystem>
#include <iostream>
#include <vector>

using namespace cadraxis;

namespace {

// Builds the fabrication parameters. They are written to ParamQVM.cfg and also read by ficheDemo,
// so the demo sheet's bar lengths match the delivered configuration.
ParamFab paramFabAtelier()
{
    ParamFab p;
    p.sw0 = 58; p.sw1 = 58; p.sw2 = 58; p.sw3 = 58; p.sw4 = 58; p.sw5 = 40; p.sw6 = 20; p.sw7 = 400; p.sw8 = 80;
    p.rw1 = 12; p.rw2 = 12; p.rw3 = 4; p.rw4 = 4; p.rw5 = 4; p.rw6 = 4; p.rw7 = 16; p.rw8 = 4;
    p.jw1 = 30; p.jw2 = 20; p.mw1 = 20; p.mw2 = 20; p.mw3 = 20; p.mw4 = 20; p.mw5 = 20;
    p.Entreprisew = "MENUISERIE DUPONT & FILS";
    p.Telw = "03 85 41 22 17";
    p.Faxw = "03 85 41 22 18";
    p.epaisw = 58;
    p.lpaw = 100; p.lfdw = 45; p.lppfw = 400;
    p.SLw = 5; p.EPpanw = 24; p.EPBpanw = 27; p.EPfw = 18; p.EPBfw = 22; p.EPBw = 68;
    p.essencew = "NIANGON";
    p.NbTOpfw = 1; p.FeuilOuvOBw = 18; p.CorrectVitrw = -2; p.CorrectVitrLgw = -2;
    p.Bat_TrO_OBw = 68; p.Bat_TrO_serrurew = 78;
    return p;
}

// Builds the pricing parameters. They are used only for PrixQVM.cfg, so changing them affects
// nothing else written here.
ParamPrix paramPrixAtelier()
{
    ParamPrix p;
    p.PXniangonw = 900; p.PEniangonw = 10; p.PXsipow = 1100; p.PEsipow = 10;
    p.PXmerantiw = 700; p.PEmerantiw = 12; p.PXpincarolw = 650; p.PEpincarolw = 15;
    p.PXchenew = 1500; p.PEchenew = 15; p.PXautrew = 800; p.PEautrew = 12;
    p.PXjew = 2.5; p.PXjointsw = 1.2; p.PXconsommablew = 8; p.PXheurew = 35; p.PXtempsfenw = 6;
    p.PXfourmlw = 4; p.PXposew = 120; p.PXposepierrew = 180;
    p.PXvit484w = 40; p.PEvit484w = 0.3; p.PXvit33w = 55; p.PEvit33w = 0.3; p.PXvit44w = 70; p.PEvit44w = 0.3;
    p.PXseuilw = 20;
    p.PXcr98w = 30; p.PXcr98serw = 45; p.PXcr60w = 22; p.PXcr50w = 18; p.PXcr40w = 16; p.PXcr25w = 14;
    p.PXcr20w = 12; p.PXbatteusew = 6.5;
    p.PXpr137w = 11; p.PXpr112w = 9.5; p.PXpr87w = 8.5; p.PXpr62w = 7; p.PXpr37w = 5.5;
    p.PXg322w = 2; p.PXg319w = 1.5; p.PXfic20w = 2.2; p.PXfic30w = 3;
    p.PEquincw = 20; p.PEvitrw = 10; p.PEboisw = 20; p.MjTarifw = 4;
    return p;
}

// Kerf of a 4 mm blade, 20 mm trimmed at each end, offcuts kept from 300 mm;
// sections bought in the lengths the timber merchant stocks, furring and
// sill pieces in shorter ones, and a few offcuts left from earlier jobs.
ParamBarres paramBarresAtelier()
{
    ParamBarres p;
    p.TraitScie = 4;
    p.Affranchissement = 20;
    p.ChuteMini = 300;
    // Each bar category gets its own list of stock lengths. Categories flagged fourrure get 2400
    // and 3000, the one coded "PA" gets four lengths from 2400 to 4800, and every other gets 4200
    // to 6000. The fourrure test comes first, so a fourrure category coded "PA" would get the
    // short list.
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        if (CategoriesBarres[c].fourrure)
            p.Longueurs[c] = {2400, 3000};
        else if (CategoriesBarres[c].code == "PA")
            p.Longueurs[c] = {2400, 3000, 3600, 4800};
        else
            p.Longueurs[c] = {4200, 4800, 5400, 6000};
    }
    p.Chutes = {
        {"MD", 2250, 2}, {"MD", 1480, 1}, {"BAT", 1960, 1}, {"TD", 1320, 2},
        {"TO", 880, 3},  {"PA", 1150, 1}, {"FM", 1240, 2},
    };
    return p;
}

// Builds the demonstration job sheet of eleven lines, taking each line's bar lengths from
// paramFabAtelier.
Fiche ficheDemo()
{
    Fiche f;
    f.Clients = "M. et Mme LEFÈVRE, Mâcon";
    f.Essence = "NIANGON";
    f.DateFab = "12/11/2026";
    // The table uses plain ints and narrows them to int16 when copying. Every value shown, at most
    // 2250, fits that range.
    struct L { const char* desig; const char* code; int qu, haut, larg, four; const char* rem; };
    const L lignes[] = {
        {"PF-1V D", "PF1V", 1, 2150, 900, 1, "Cuisine"},
        {"PF - 2V", "PF2V", 2, 2150, 1400, 0, "Séjour"},
        {"PF3V 1G", "PF3V", 1, 2250, 2100, 0, "Salon"},
        {"PF3V F D", "PF3F", 1, 2150, 1900, 0, "Véranda"},
        {"CR - 2V", "CR2V", 3, 1250, 1200, 3, "Chambres"},
        {"CR3V 1D", "CR3V", 1, 1350, 1800, 0, "Bureau"},
        {"CR3V F G", "CR3F", 1, 1350, 1750, 0, "Salle à manger"},
        {"CH 1V G", "CH1V", 2, 600, 500, 0, "WC, salle de bains"},
        {"CH1VOB D", "CH1B", 1, 1000, 700, 0, "Oscillo-battant"},
        {"ABATTANT", "CH1V", 1, 450, 800, 0, "Cellier"},
        {"CH-FIXE", "FIXE", 1, 600, 500, 0, "Imposte"},
    };
    const ParamFab p = paramFabAtelier();
    for (const L& l : lignes) {
        // NbLignes is incremented before indexing, so the first line lands at index 1 and index 0
        // is left untouched. After the loop NbLignes is 11.
        LigneFiche& ligne = f.Lignes[++f.NbLignes];
        ligne.Desig = l.desig;
        ligne.TypeOuv = l.code;
        ligne.Qu = static_cast<std::int16_t>(l.qu);
        ligne.Haut = static_cast<std::int16_t>(l.haut);
        ligne.Larg = static_cast<std::int16_t>(l.larg);
        ligne.Four = static_cast<std::int16_t>(l.four);
        ligne.Rem = l.rem;
        // Only lines coded "CH1B" take Bat_TrO_OBw (68) for both LgBAT and LgTO, while every other
        // line takes sw3 and sw4 (both 58). The "ABATTANT" line is coded "CH1V", so it takes the
        // ordinary values.
        const bool ob = ligne.TypeOuv == "CH1B";
        ligne.LgBAT = ob ? p.Bat_TrO_OBw : p.sw3;
        ligne.LgMD = p.sw2;
        ligne.LgTDH = p.sw1;
        ligne.LgTDB = p.sw0;
        ligne.LgTO = ob ? p.Bat_TrO_OBw : p.sw4;
        ligne.LgEMB = p.sw5;
    }
    return f;
}

// Reports a failed write on stderr as the path followed by the error message. It returns the
// status's ok flag so main can combine the results.
bool verifier(const Statut& s, const std::filesystem::path& chemin)
{
    if (!s) std::cerr << chemin.string() << " : " << s.erreur().message << '\n';
    return s.ok();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Exactly one argument, the target directory, is required. A wrong count exits with 2, which
    // keeps it distinct from 1 for a failed write.
    if (argc != 2) {
        std::cerr << "usage : cadraxis-donnees REPERTOIRE\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Both subdirectories are created first, because each writer below expects its folder to
    // exist. Directories that are already present are left as they are.
    std::filesystem::create_directories(dir / "Fiches");
    std::filesystem::create_directories(dir / "Config");
    bool ok = verifier(EcritFiche(dir / "Fiches" / "Demo01.fic", ficheDemo()), dir / "Fiches" / "Demo01.fic");
    // The call comes before "&& ok", so every file is still written after an earlier failure.
    // Swapping the operands would short-circuit and skip the remaining writes.
    ok = verifier(EcritParamFab(dir / "Config" / "ParamQVM.cfg", paramFabAtelier()), dir / "Config" / "ParamQVM.cfg") && ok;
    ok = verifier(EcritParamPrix(dir / "Config" / "PrixQVM.cfg", paramPrixAtelier()), dir / "Config" / "PrixQVM.cfg") && ok;
    ok = verifier(EcritParamBarres(dir / "Config" / "Barres.cfg", paramBarresAtelier()), dir / "Config" / "Barres.cfg") && ok;
    // Returns 0 only when all four writes succeed.
    return ok ? 0 : 1;
}
