// Every failure says what kind it is, so that code decides on the kind and
// never on the French text: the readers of each file, the calculations, the
// preparation of a sheet and the writing of a file.
#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "model/enregistrements.h"
#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"
#include "sheets/preparation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

namespace cadraxis {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary directory, removed at the end.
struct Dossier {
    fs::path chemin;
    Dossier()
    {
        std::random_device alea;
        // A random number in the name keeps runs apart; the destructor removes the folder even
        // when an assertion ends the test early.
        chemin = fs::temp_directory_path() / ("cadraxis-erreurs-" + std::to_string(alea()));
        fs::create_directories(chemin / "Config");
    }
    ~Dossier() { fs::remove_all(chemin); }
};

// Two lines of the delivered sheet's kind, read from the shipped files.
Etat etatDeuxLignes(const fs::path& dossier)
{
    Etat e;
    e.dossierUtilisateur = dossier;
    // Lines are set at indices 1 and 2, matching NbLignes.
    e.fiche.NbLignes = 2;
    e.fiche.Lignes[1] = LigneFiche{"A", "CR2V", 1, 1250, 1200, 0, "", 58, 58, 58, 58, 58, 40};
    e.fiche.Lignes[2] = LigneFiche{"B", "PF2V", 1, 2150, 1400, 1, "", 58, 58, 58, 58, 58, 40};
    return e;
}

TEST(Erreurs, ChaqueEchecDitSonType)
{
    Dossier d;
    // The parameter files only: no bars file.
    const fs::path livres = fs::path(CADRAXIS_DATA_DIR) / "Config";
    fs::copy_file(livres / "ParamQVM.cfg", cheminParamFab(d.chemin));
    fs::copy_file(livres / "PrixQVM.cfg", cheminParamPrix(d.chemin));

    struct Cas {
        const char* nom;
        std::function<Statut()> echec;
        TypeErreur type;
    };
    Fiche fiche;
    ParamFab fab;
    ParamPrix prix;
    ParamBarres barres;
    // Each case's lambda captures the folder and the shared records by reference and is run only
    // in the loop below.
    const Cas cas[] = {
        {"fiche vide", [&] { return LitFicheOctets("", fiche); }, TypeErreur::FicheInvalide},
        {"fiche : texte au lieu du nombre de lignes", [&] { return LitFicheOctets("deux\r\n", fiche); },
         TypeErreur::FicheInvalide},
        {"fiche absente", [&] { return LitFiche(d.chemin / "absente.fic", fiche); }, TypeErreur::FicheInvalide},
        {"paramètres de fabrication absents", [&] { return LitParamFab(d.chemin / "absent.cfg", fab); },
         TypeErreur::ParametresInvalides},
        {"tarifs : texte au lieu d'un prix", [&] { return LitParamPrixOctets("cher\r\n", prix); },
         TypeErreur::ParametresInvalides},
        {"barres illisibles", [&] { return LitParamBarresOctets("4,20\r\n", barres); }, TypeErreur::BarresInvalides},
        {"barres refusées", [&] { return VerifieParamBarres(ParamBarres{}); }, TypeErreur::BarresInvalides},
        {"dossier sans paramètres",
         [&] {
             // The vide subfolder was never made, so no parameter file is found there.
             Etat e = etatDeuxLignes(d.chemin / "vide");
             return preparerFeuille(Feuille::Debit, e);
         },
         TypeErreur::ParametresInvalides},
        {"plan sans fichier des barres",
         [&] {
             // The parameters are present but the bars file is not, so preparing the cutting plan
             // fails on the bars.
             Etat e = etatDeuxLignes(d.chemin);
             return preparerFeuille(Feuille::PlanCoupe, e);
         },
         TypeErreur::BarresInvalides},
        {"fiche de 51 lignes",
         [&] {
             Etat e = etatDeuxLignes(d.chemin);
             e.fiche.NbLignes = MaxLignes + 1;
             // One line over MaxLignes is classed as a sheet fault, not as a parameter one.
             return CalculFabrication(e);
         },
         TypeErreur::FicheInvalide},
        {"compte groupé au-delà de 16 bits",
         [&] {
             Etat e = etatDeuxLignes(d.chemin);
             for (int i = 1; i <= 2; ++i) {
                 // Each line holds 20000, so the two counts grouped together reach 40000, above
                 // 32767, the largest 16-bit value.
                 e.fabrication.lignes[i].DebMD = 127;
                 e.fabrication.lignes[i].NbMD = 20000;
             }
             return CalculDebit(e);
         },
         TypeErreur::Depassement16},
        {"écriture dans un dossier absent",
         [&] { return ecrireFichierAtomique(d.chemin / "absent" / "x.cfg", "1\r\n"); }, TypeErreur::Ecriture},
    };
    for (const Cas& c : cas) {
        // SCOPED_TRACE names the case in every failure message, and ASSERT_FALSE stops the loop at
        // the first case that succeeds.
        SCOPED_TRACE(c.nom);
        const Statut s = c.echec();
        ASSERT_FALSE(s);
        // The kind is compared, not the text, which is only checked to be non-empty.
        EXPECT_EQ(s.erreur().type, c.type);
        EXPECT_FALSE(s.erreur().message.empty());
    }
}

}  // namespace
}  // namespace cadraxis
