#include "model/fiche.h"

namespace cadraxis {

void Nouveau(Fiche& fiche)
{
    fiche.NbLignes = 0;
    fiche.Essence = "PPPP";
    fiche.Clients.clear();
    fiche.DateFab.clear();
    fiche.FichierEnCours.clear();
    fiche.CheminFichier.clear();
    fiche.Modifiee = false;
    fiche.NbOuvertures = 0;
    fiche.NbVantaux = 0;
    fiche.FicheChargee = 0;
    fiche.OuvrirDemo = 0;
}

#define CHAMP(n) ChampLigneFiche{#n, &LigneFiche::n}
const std::array<ChampLigneFiche, 13> ChampsLigneFiche = {{
    CHAMP(Desig), CHAMP(TypeOuv), CHAMP(Qu), CHAMP(Haut), CHAMP(Larg), CHAMP(Four), CHAMP(Rem),
    CHAMP(LgBAT), CHAMP(LgMD), CHAMP(LgTDH), CHAMP(LgTDB), CHAMP(LgTO), CHAMP(LgEMB),
}};
#undef CHAMP

const std::array<TypeOuverture, 19> TypesOuverture = {{
    {"Cmd_PF3VouvD", "PF3V 1D", "PF3V", false},
    {"Cmd_PF3VouvG", "PF3V 1G", "PF3V", false},
    {"Cmd_PF3VfixeD", "PF3V F D", "PF3F", false},
    {"Cmd_PF3VfixeGa", "PF3V F G", "PF3F", false},
    {"Cmd_PF2V", "PF - 2V", "PF2V", false},
    {"Cmd_PF1Vdr", "PF-1V D", "PF1V", false},
    {"Cmd_PF1Vga", "PF-1V G", "PF1V", false},
    {"Cmd_Coulissant", "", "", false},
    {"Cmd_CR3VouvDr", "CR3V 1D", "CR3V", false},
    {"Cmd_CR3VouvGa", "CR3V 1G", "CR3V", false},
    {"Cmd_CR3VfixeDr", "CR3V F D", "CR3F", false},
    {"Cmd_CR3VfixeGa", "CR3V F G", "CR3F", false},
    {"Cmd_CR2V", "CR - 2V", "CR2V", false},
    {"Cmd_CH1Vdr", "CH 1V D", "CH1V", false},
    {"Cmd_CH1Vga", "CH 1V G", "CH1V", false},
    {"Cmd_CH1V_OBdr", "CH1VOB D", "CH1B", true},
    {"Cmd_CH1V_OBga", "CH1VOB G", "CH1B", true},
    {"Cmd_CH1V_Abattant", "ABATTANT", "CH1V", false},
    {"Cmd_ChassisFixe", "CH-FIXE", "FIXE", false},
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
