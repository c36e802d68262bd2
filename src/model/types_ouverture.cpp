/*
 * Works out what an opening type code means, from its characters and, for seven known families,
 * from one row of a constant table. `familleDe` finds a code's family by trying the tests in a
 * fixed order. `proprietesType` sets each flag from a character test and then copies in the
 * family's row. A code with no family still gets its flags, and its `famille` stays empty.
 */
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

// The tests run in order and the first match wins. Any code beginning "PF3" or "CR3" takes a
// three-leaf family, while every other family needs the whole code to match exactly, so "PF2F" has
// no family.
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
    // The table is indexed by the enum's value, so its rows must stay in the order `Famille`
    // declares them.
    if (const auto f = familleDe(code)) t.famille = Familles[static_cast<std::size_t>(*f)];
    return t;
}

int fichesParVantail(std::int16_t hauteur)
{
    // The thresholds are strict: a height of 839 gives 2, 840 gives 3, 1409 gives 3 and 1410 gives
    // 4.
    return hauteur < 840 ? 2 : hauteur < 1410 ? 3 : hauteur < 1960 ? 4 : 5;
}

// On a code shorter than the prefix, substr returns the whole code, so the comparison just fails
// rather than throwing.
bool estPorteFenetre(std::string_view code) { return code.substr(0, 2) == "PF"; }
bool estPorteFenetre3Vantaux(std::string_view code) { return code.substr(0, 3) == "PF3"; }
bool estCroisee3Vantaux(std::string_view code) { return code.substr(0, 3) == "CR3"; }
// The size test keeps the index in range; "PF" alone is not one-leaf.
bool estUnVantail(std::string_view code) { return code.size() >= 3 && code[2] == '1'; }
bool estTroisVantaux(std::string_view code) { return code.size() >= 3 && code[2] == '3'; }

bool finitPar(std::string_view code, std::string_view fin)
{
    // The size test comes first because substr throws when its start is past the end. For "PF1V"
    // and "1V", substr(2) is "1V".
    return code.size() >= fin.size() && code.substr(code.size() - fin.size()) == fin;
}

}  // namespace cadraxis
