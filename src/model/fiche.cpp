/*
 * Resets the sheet header and builds the table of line fields that the sheet reader, writer and
 * read-back check walk in file order.
 */
#include "model/fiche.h"

namespace cadraxis {

void Nouveau(Fiche& fiche)
{
    fiche.NbLignes = 0;
    fiche.Essence = "PPPP";
    fiche.Clients.clear();
    fiche.DateFab.clear();
}

// #n turns the member name into the field's name, so each name matches its identifier.
#define CHAMP(n) ChampLigneFiche{#n, &LigneFiche::n}
const std::array<ChampLigneFiche, 13> ChampsLigneFiche = {{
    CHAMP(Desig), CHAMP(TypeOuv), CHAMP(Qu), CHAMP(Haut), CHAMP(Larg), CHAMP(Four), CHAMP(Rem),
    CHAMP(LgBAT), CHAMP(LgMD), CHAMP(LgTDH), CHAMP(LgTDB), CHAMP(LgTO), CHAMP(LgEMB),
}};
#undef CHAMP

}  // namespace cadraxis
