// The program's shared state: one plain value owned by the application and
// passed by reference to every procedure and window that needs it.
#pragma once

#include "model/fiche.h"
#include "model/plan_coupe.h"
#include "model/resultats.h"
#include "model/resultats_debit.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"

#include "model/resultat.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace cadraxis {

// What the information block of a free list's plan shows in place of a
// sheet's fields.
struct PiedListe {
    std::string nom;   // the list's name
    int pieces = 0;    // pieces in the list
    int barres = 0;    // bars the plan cuts, new ones and offcuts from stock
    std::string date;  // the day the plan was made, as the user writes dates
};

struct Etat {
    std::filesystem::path dossierUtilisateur;  // the user's files: Fiches and Config
    std::filesystem::path dossierDefauts;      // the shipped defaults, read only: the demonstration sheet
    Fiche fiche;
    // The sheet's working state, which is not in its file. Its full path
    // and whether it is saved are the document's (DocumentFiche).
    std::string fichierEnCours;  // file name (no directory) of the last sheet opened or saved
    bool ficheChargee = false;   // the lines came from a file; the entry grid shows them
    bool ouvrirDemo = false;     // every open command reads the demonstration sheet
    ParamFab paramFab;
    ParamPrix paramPrix;
    // The results of the last calculations that succeeded on the sheet.
    ResultatsFabrication fabrication;  // of CalculFabrication
    ResultatsDebit debit;              // the grouped lists of CalculDebit
    ResultatsPrix prix;                // of CalculPrix
    ParamBarres paramBarres;  // read for the cutting plan only
    PlanCoupe planCoupe;      // the cutting plan of the stock bars
    std::optional<PiedListe> liste;  // a free list's plan: its own information block
    // Several sheets planned together: the designation of each of their
    // lines by its repère « H8.FIC L3 », for the pieces' labels.
    std::map<std::string, std::string> designationsFiches;
};

// The first line of a failed calculation's message, and its message box's
// title: a parameter file missing or bad, or a computed value out of
// 16-bit range...
inline constexpr const char* MessageErreurCalcul = "Fichiers paramètres configuration non valide !";
inline constexpr const char* TitreErreurCalcul = "ERREUR CONFIGURATIONS FABRICATIONS OU PRIX !";
// ...or a sheet whose values cannot be computed (a quantity of 0, a
// section of -58, dimensions too small for the type). The second line of
// the message names the cause: the file and its item, or the line and its
// value.
inline constexpr const char* MessageFicheNonCalculable = "Fiche non calculable !";
inline constexpr const char* TitreErreurFiche = "ERREUR VALEURS DE LA FICHE !";

// A failed calculation's message: its first line, then its cause.
inline Erreur erreurCalcul(TypeErreur type, const char* premiereLigne, const std::string& cause)
{
    return Erreur{type, std::string(premiereLigne) + "\n" + cause};
}

// The title of the message box that shows a failed calculation, by its kind.
inline const char* titreErreurCalcul(TypeErreur type)
{
    switch (type) {
    case TypeErreur::FicheInvalide:
    case TypeErreur::DimensionsImpossibles:
        return TitreErreurFiche;
    case TypeErreur::BarresInvalides:
        return TitreErreurBarres;
    default:
        return TitreErreurCalcul;
    }
}

// A new sheet: the sheet and its working state reset (Nouveau of the
// sheet, no file, not read from one, the open command back to the user's
// files), and the totals of its fabrication at 0.
void Nouveau(Etat& etat);

// Reads both parameter files of the user's folder into the state,
// as every calculation of a sheet needs them afresh. On failure the error
// carries MessageErreurCalcul, then the file and what its reader found; the
// items read before the bad one keep their new values.
Statut lireParametres(Etat& etat);
// The fabrication parameters alone (Config/ParamQVM.cfg), with the same
// message; a file that cannot be read leaves them as they were.
Statut lireParamFab(Etat& etat);

// Paths under the user's folder (or the defaults' folder, which has the same
// layout); names are matched without regard to case, so "Demo01.fic" is
// found as "DEMO01.FIC" too.
std::filesystem::path repertoireFiches(const std::filesystem::path& app);
std::filesystem::path repertoireConfig(const std::filesystem::path& app);
std::filesystem::path cheminDemo(const std::filesystem::path& app);
std::filesystem::path cheminParamFab(const std::filesystem::path& app);
std::filesystem::path cheminParamPrix(const std::filesystem::path& app);
std::filesystem::path cheminParamBarres(const std::filesystem::path& app);

}  // namespace cadraxis
