#include "model/types_ouverture.h"

namespace cadraxis {

namespace {

// The families, recognised by the same text tests the calculations have
// always used: a prefix for the three-leaf families, the whole code else.
constexpr std::array<ProprietesFamille, 7> Familles{{
    {Famille::PorteFenetre3, 90000, 6, 3, 3, 10, 4, 32},
    {Famille::PorteFenetre2, 70000, 4, 2, 2, 7, 4, 24},
    {Famille::PorteFenetre1, 50000, 2, 1, 1, 4, 4, 20},
    {Famille::Croisee3, 30000, 6, 0, 0, 10, 5, 26},
    {Famille::Croisee2, 20000, 4, 0, 0, 7, 5, 16},
    {Famille::Chassis, 10000, 2, 0, 0, 4, 5, 11},
    {Famille::Fixe, 0, 0, 0, 0, 2, 2, 6},
}};

std::optional<Famille> familleDe(std::string_view code)
{
    if (estPorteFenetre3Vantaux(code)) return Famille::PorteFenetre3;
    if (code == "PF2V") return Famille::PorteFenetre2;
    if (code == "PF1V") return Famille::PorteFenetre1;
    if (estCroisee3Vantaux(code)) return Famille::Croisee3;
    if (code == "CR2V") return Famille::Croisee2;
    if (code == "CH1V" || code == "CH1B") return Famille::Chassis;
    if (code == "FIXE") return Famille::Fixe;
    return std::nullopt;
}

}  // namespace

ProprietesType proprietesType(std::string_view code)
{
    ProprietesType t;
    t.porteFenetre = estPorteFenetre(code);
    t.unVantail = estUnVantail(code);
    t.troisVantaux = estTroisVantaux(code);
    t.finit1V = finitPar(code, "1V");
    t.finit2V = finitPar(code, "2V");
    t.finit3V = finitPar(code, "3V");
    t.finit3F = finitPar(code, "3F");
    t.fixe = estFixe(code);
    t.oscilloBattant = estOscilloBattant(code);
    if (const auto f = familleDe(code)) t.famille = Familles[static_cast<std::size_t>(*f)];
    return t;
}

int fichesParVantail(std::int16_t hauteur)
{
    return hauteur < 840 ? 2 : hauteur < 1410 ? 3 : hauteur < 1960 ? 4 : 5;
}

const std::array<TypeOuverture, 19> TypesOuverture = {{
    {"Cmd_PF3VouvD", "PF3V 1D", "PF3V", false, true, "GDD"},
    {"Cmd_PF3VouvG", "PF3V 1G", "PF3V", false, true, "GGD"},
    {"Cmd_PF3VfixeD", "PF3V F D", "PF3F", false, true, "GDF"},
    {"Cmd_PF3VfixeGa", "PF3V F G", "PF3F", false, true, "FGD"},
    {"Cmd_PF2V", "PF - 2V", "PF2V", false, true, "GD"},
    {"Cmd_PF1Vdr", "PF-1V D", "PF1V", false, true, "D"},
    {"Cmd_PF1Vga", "PF-1V G", "PF1V", false, true, "G"},
    {"Cmd_Coulissant", "", "", false, true, "CC"},
    {"Cmd_CR3VouvDr", "CR3V 1D", "CR3V", false, false, "GDD"},
    {"Cmd_CR3VouvGa", "CR3V 1G", "CR3V", false, false, "GGD"},
    {"Cmd_CR3VfixeDr", "CR3V F D", "CR3F", false, false, "GDF"},
    {"Cmd_CR3VfixeGa", "CR3V F G", "CR3F", false, false, "FGD"},
    {"Cmd_CR2V", "CR - 2V", "CR2V", false, false, "GD"},
    {"Cmd_CH1Vdr", "CH 1V D", "CH1V", false, false, "D"},
    {"Cmd_CH1Vga", "CH 1V G", "CH1V", false, false, "G"},
    {"Cmd_CH1V_OBdr", "CH1VOB D", "CH1B", true, false, "d"},
    {"Cmd_CH1V_OBga", "CH1VOB G", "CH1B", true, false, "g"},
    {"Cmd_CH1V_Abattant", "ABATTANT", "CH1V", false, false, "A"},
    {"Cmd_ChassisFixe", "CH-FIXE", "FIXE", false, false, "X"},
}};

const TypeOuverture* typeParBouton(std::string_view bouton)
{
    for (const auto& t : TypesOuverture)
        if (t.bouton == bouton) return &t;
    return nullptr;
}

bool estPorteFenetre(std::string_view code) { return code.substr(0, 2) == "PF"; }
bool estPorteFenetre3Vantaux(std::string_view code) { return code.substr(0, 3) == "PF3"; }
bool estCroisee3Vantaux(std::string_view code) { return code.substr(0, 3) == "CR3"; }
bool estUnVantail(std::string_view code) { return code.size() >= 3 && code[2] == '1'; }
bool estTroisVantaux(std::string_view code) { return code.size() >= 3 && code[2] == '3'; }

bool finitPar(std::string_view code, std::string_view fin)
{
    return code.size() >= fin.size() && code.substr(code.size() - fin.size()) == fin;
}

}  // namespace cadraxis
