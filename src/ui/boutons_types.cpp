/*
 * Holds the table of the 19 type buttons and a lookup by control name. The table is a constant
 * array in window order. boutonType walks it and returns a pointer into the array itself, so the
 * pointer stays valid for as long as the program runs.
 */
#include "ui/boutons_types.h"

namespace cadraxis {

const std::array<BoutonType, 19> BoutonsTypes = {{
    {"Cmd_PF3VouvD", "PF3V 1D", "PF3V", 360, 1540, true, "GDD", "F1"},
    {"Cmd_PF3VouvG", "PF3V 1G", "PF3V", 360, 2040, true, "GGD", "F2"},
    {"Cmd_PF3VfixeD", "PF3V F D", "PF3F", 360, 2620, true, "GDF", "F3"},
    {"Cmd_PF3VfixeGa", "PF3V F G", "PF3F", 360, 3120, true, "FGD", "F4"},
    {"Cmd_PF2V", "PF - 2V", "PF2V", 360, 3720, true, "GD", "F5"},
    {"Cmd_PF1Vdr", "PF-1V D", "PF1V", 360, 4300, true, "D", "F6"},
    {"Cmd_PF1Vga", "PF-1V G", "PF1V", 360, 4800, true, "G", "F7"},
    {"Cmd_Coulissant", "", "", 360, 5400, true, "CC", ""},
    {"Cmd_CR3VouvDr", "CR3V 1D", "CR3V", 3000, 1540, false, "GDD", "F8"},
    {"Cmd_CR3VouvGa", "CR3V 1G", "CR3V", 3000, 2040, false, "GGD", "F9"},
    {"Cmd_CR3VfixeDr", "CR3V F D", "CR3F", 3000, 2620, false, "GDF", "F10"},
    {"Cmd_CR3VfixeGa", "CR3V F G", "CR3F", 3000, 3120, false, "FGD", "F11"},
    {"Cmd_CR2V", "CR - 2V", "CR2V", 3000, 3720, false, "GD", "F12"},
    {"Cmd_CH1Vdr", "CH 1V D", "CH1V", 3000, 4300, false, "D", "Shift+F1"},
    {"Cmd_CH1Vga", "CH 1V G", "CH1V", 3000, 4800, false, "G", "Shift+F2"},
    {"Cmd_CH1V_OBdr", "CH1VOB D", "CH1B", 3000, 5380, false, "d", "Shift+F3"},
    {"Cmd_CH1V_OBga", "CH1VOB G", "CH1B", 3000, 5880, false, "g", "Shift+F4"},
    {"Cmd_CH1V_Abattant", "ABATTANT", "CH1V", 3000, 6480, false, "A", "Shift+F5"},
    {"Cmd_ChassisFixe", "CH-FIXE", "FIXE", 3000, 7080, false, "X", "Shift+F6"},
}};

// Compares exact control names, case included. The first match wins. An unknown or empty name
// gives nullptr, which callers must check before using the entry.
const BoutonType* boutonType(std::string_view bouton)
{
    for (const auto& t : BoutonsTypes)
        if (t.bouton == bouton) return &t;
    return nullptr;
}

}  // namespace cadraxis
