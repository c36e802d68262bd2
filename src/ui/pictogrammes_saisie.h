// The faces of the entry window's type buttons: a small elevation of the
// opening (frame, leaves, the hinge-side triangle of each opening leaf, the
// bottom panel of a French door) beside the designation the button writes.
#pragma once

#include <QPixmap>
#include <QSize>

#include <string_view>

namespace cadraxis {

// The drawing for the type button named `bouton` ("Cmd_PF1Vdr"...); an
// empty pixmap for an unknown name.
QPixmap pictogrammeOuverture(std::string_view bouton, QSize taille);

}  // namespace cadraxis
