// The entry window's 19 type buttons: each one's control name, the
// designation and the type code it writes into a new line, its place on
// the window and the drawing on its face. What a code means for the
// calculations and the files is the model's (model/types_ouverture.h).
#pragma once

#include <array>
#include <string_view>

namespace cadraxis {

struct BoutonType {
    std::string_view bouton;       // control name, e.g. "Cmd_PF1Vdr"
    std::string_view designation;  // written to Desig; empty for the inactive button
    std::string_view code;         // written to TypeOuv; empty for the inactive button
    double x, y;                   // design place of its top-left corner, twips
    // Its drawing: a French door (taller, with lower panels) or not, and
    // each leaf left to right: 'G' hinged on the left, 'D' on the right,
    // 'F' fixed leaf, 'A' hopper (hinged at the bottom), 'g'/'d' tilt and
    // turn hinged left/right, 'C' sliding, 'X' fixed frame without leaf.
    bool pictoPorte;
    std::string_view pictoVantaux;
    // The key that chooses it from anywhere in the entry window, shown on
    // its face ("F6", "Shift+F2"; function keys, the same on every keyboard
    // layout); empty for the inactive button.
    std::string_view touche;
};

// The 19 buttons, in their order on the window: French doors in the left
// column, windows and frames in the right one.
extern const std::array<BoutonType, 19> BoutonsTypes;

// The type button named `bouton`, or nullptr.
const BoutonType* boutonType(std::string_view bouton);

}  // namespace cadraxis
