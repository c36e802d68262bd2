// The sheet being typed (header and lines) and the operations that change it.
#include "saisie/document_fiche.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

AjouterLigne ligneDe(std::string designation, std::string code)
{
    AjouterLigne a{std::move(designation), std::move(code), {}};
    for (Colonne c : {Colonne::LgBAT, Colonne::LgMD, Colonne::LgTDH, Colonne::LgTDB, Colonne::LgTO, Colonne::LgEMB})
        a.textes[indice(c)] = "58";
    return a;
}

// Lines of three types, each with its own height typed; the height of the
// second is not a number yet.
class LignesTapees : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<const char*, const char*> types[] = {{"PF-1V D", "PF1V"}, {"CR - 2V", "CR2V"},
                                                             {"CH-FIXE", "FIXE"}};
        const char* hauteurs[] = {"2150", "12a", "900"};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(lignes.appliquer(ligneDe(types[i].first, types[i].second)));
            for (auto [c, t] : {std::pair{Colonne::Qu, "1"}, {Colonne::Haut, hauteurs[i]}, {Colonne::Larg, "800"}})
                ASSERT_TRUE(lignes.appliquer(SaisirTexte{i + 1, c, t}));
        }
    }
    std::vector<std::string> colonne(Colonne c) const
    {
        std::vector<std::string> v;
        for (int i = 1; i <= lignes.nombre(); ++i) v.push_back(lignes.texte(i, c));
        return v;
    }
    std::vector<std::string> types() const
    {
        std::vector<std::string> v;
        for (int i = 1; i <= lignes.nombre(); ++i) v.push_back(lignes.rangee(i).typeOuv);
        return v;
    }
    DocumentFiche lignes;
};

using V = std::vector<std::string>;

TEST_F(LignesTapees, UneLigneAjouteeEstNumeroteeAPlaceEtGardeCeQuiEstTape)
{
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2", "3"}));
    EXPECT_EQ(colonne(Colonne::Desig), (V{"PF-1V D", "CR - 2V", "CH-FIXE"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"2150", "12a", "900"})) << "a box not yet a number is kept as typed";
    EXPECT_EQ(colonne(Colonne::LgEMB), (V{"58", "58", "58"}));
    EXPECT_EQ(types(), (V{"PF1V", "CR2V", "FIXE"}));
}

TEST_F(LignesTapees, CinquanteLignesAuPlusUneDePlusNeChangeRien)
{
    while (lignes.nombre() < MaxLignes) ASSERT_TRUE(lignes.appliquer(ligneDe("CH-FIXE", "FIXE")));
    EXPECT_EQ(lignes.texte(MaxLignes, Colonne::Num), "50");
    const Statut st = lignes.appliquer(ligneDe("PF-1V D", "PF1V"));
    ASSERT_FALSE(st);
    EXPECT_EQ(st.erreur().type, TypeErreur::Donnee);
    EXPECT_EQ(lignes.nombre(), MaxLignes);
    EXPECT_FALSE(lignes.appliquer(RemplacerLignes{std::vector<RangeeSaisie>(MaxLignes + 1)}));
    EXPECT_EQ(lignes.nombre(), MaxLignes);
}

TEST_F(LignesTapees, UneSuppressionRemonteLesLignesSuivantesEtLesRenumerote)
{
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{1}));
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"12a", "900"}));
    EXPECT_EQ(types(), (V{"CR2V", "FIXE"}));
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{2}));
    EXPECT_EQ(types(), (V{"CR2V"}));
    // A line that is not there: nothing changes.
    for (int k : {0, 2, -1}) EXPECT_FALSE(lignes.appliquer(SupprimerLigne{k})) << k;
    EXPECT_FALSE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1"}));
    EXPECT_FALSE(lignes.appliquer(ChangerType{2, "CH-FIXE", "FIXE"}));
    EXPECT_EQ(types(), (V{"CR2V"}));
}

TEST_F(LignesTapees, UnChangementDeTypeGardeLesDimensions)
{
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Desig, "A MODIFIER"}));
    ASSERT_TRUE(lignes.appliquer(ChangerType{2, "CH1VOB D", "CH1B"}));
    EXPECT_EQ(types(), (V{"PF1V", "CH1B", "FIXE"}));
    EXPECT_EQ(lignes.texte(2, Colonne::Desig), "CH1VOB D");
    EXPECT_EQ(lignes.texte(2, Colonne::Haut), "12a");
}

TEST_F(LignesTapees, LeClassementAttendQueChaqueCaseSeLise)
{
    const auto avant = lignes.textes();
    const Statut refus = lignes.appliquer(ClasserLignes{','});
    ASSERT_FALSE(refus);
    EXPECT_NE(refus.erreur().message.find("HAUTEUR"), std::string::npos) << refus.erreur().message;
    EXPECT_EQ(lignes.textes(), avant) << "a refused reorder moves nothing";

    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1250"}));
    ASSERT_TRUE(lignes.appliquer(ClasserLignes{','}));
    // French doors first, then casements, fixed lights last; each row shows
    // its line as read, numbered at its new place.
    EXPECT_EQ(types(), (V{"PF1V", "CR2V", "FIXE"}));
    EXPECT_EQ(colonne(Colonne::Haut), (V{"2150", "1250", "900"}));
    EXPECT_EQ(colonne(Colonne::Four), (V{"0", "0", "0"})) << "an empty furring box reads as 0";
    EXPECT_EQ(colonne(Colonne::Num), (V{"1", "2", "3"}));
}

TEST_F(LignesTapees, LaFicheEstEcriteDesLignesEtRelueALIdentique)
{
    Fiche f;
    EXPECT_FALSE(lignes.versFiche(f, ','));
    EXPECT_EQ(f.NbLignes, 0) << "a box that cannot be read leaves the sheet untouched";

    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1250,5"}));
    ASSERT_TRUE(lignes.versFiche(f, ','));
    ASSERT_EQ(f.NbLignes, 3);
    EXPECT_EQ(f.Lignes[2].Haut, 1250);
    EXPECT_EQ(f.Lignes[2].TypeOuv, "CR2V");
    EXPECT_EQ(f.Lignes[3].Desig, "CH-FIXE");

    DocumentFiche relues;
    ASSERT_TRUE(relues.appliquer(RemplacerLignes{DocumentFiche::depuisFiche(f)}));
    ASSERT_EQ(relues.nombre(), 3);
    EXPECT_EQ(relues.texte(2, Colonne::Haut), "1250");
    EXPECT_EQ(relues.rangee(3).typeOuv, "FIXE");
}

// --- History ---

// The whole visible state of the lines: what an undo must give back.
struct Vue {
    std::vector<RangeeSaisie> rangees;
    std::vector<bool> grisees;
    bool operator==(const Vue&) const = default;
};
Vue vue(const DocumentFiche& l, int rangees = 4)
{
    Vue v;
    for (int i = 1; i <= l.nombre(); ++i) v.rangees.push_back(l.rangee(i));
    for (int i = 1; i <= rangees; ++i) v.grisees.push_back(l.grisee(i));
    return v;
}

TEST_F(LignesTapees, ChaqueOperationSAnnuleEtSeRetablitEnUnPas)
{
    // Each row: one operation (or the typing of one box, closed when the
    // box is left); undo gives back the lines before it exactly, marking
    // included, and redo the lines after it.
    struct Cas {
        const char* nom;
        std::function<void(DocumentFiche&)> faire;
    };
    const Cas cas[] = {
        {"ajout oscillo-battant",
         [](DocumentFiche& l) {
             AjouterLigne a = ligneDe("CH1VOB D", "CH1B");
             a.oscilloBattant = true;
             ASSERT_TRUE(l.appliquer(a));
         }},
        {"changement de type choisi puis donne",
         [](DocumentFiche& l) {
             ASSERT_TRUE(l.appliquer(SaisirTexte{2, Colonne::Desig, "A MODIFIER"}));
             ASSERT_TRUE(l.appliquer(ChangerType{2, "CH-FIXE", "FIXE"}));
         }},
        {"suppression d'une ligne du milieu", [](DocumentFiche& l) { ASSERT_TRUE(l.appliquer(SupprimerLigne{2})); }},
        {"suppression de la derniere", [](DocumentFiche& l) { ASSERT_TRUE(l.appliquer(SupprimerLigne{3})); }},
        {"classement", [](DocumentFiche& l) { ASSERT_TRUE(l.appliquer(ClasserLignes{','})); }},
        {"valeurs tapees dans une case",
         [](DocumentFiche& l) {
             for (const char* t : {"1", "12", "125"}) ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Qu, t}));
             l.terminerSaisie();
         }},
    };
    for (const auto& c : cas) {
        DocumentFiche l;
        AjouterLigne ob = ligneDe("CH1VOB G", "CH1B");
        ob.oscilloBattant = true;  // row 1 grey
        ASSERT_TRUE(l.appliquer(ob));
        ASSERT_TRUE(l.appliquer(ligneDe("PF-1V D", "PF1V")));
        AjouterLigne ob3 = ob;
        ASSERT_TRUE(l.appliquer(ob3));  // row 3 grey
        for (int i = 1; i <= 3; ++i)
            for (auto [c, t] : {std::pair{Colonne::Qu, "1"}, {Colonne::Haut, "1200"}, {Colonne::Larg, "800"}})
                ASSERT_TRUE(l.appliquer(SaisirTexte{i, c, t}));
        l.terminerSaisie();
        const Vue avant = vue(l);
        c.faire(l);
        const Vue apres = vue(l);
        ASSERT_NE(apres, avant) << c.nom;
        ASSERT_TRUE(l.annuler()) << c.nom;
        EXPECT_EQ(vue(l), avant) << c.nom;
        ASSERT_TRUE(l.retablir()) << c.nom;
        EXPECT_EQ(vue(l), apres) << c.nom;
        ASSERT_TRUE(l.annuler()) << c.nom;
        EXPECT_EQ(vue(l), avant) << c.nom;
    }
}

TEST_F(LignesTapees, LeMarquageResteASaRangeeEtRevientAvecLaLigne)
{
    DocumentFiche l;
    AjouterLigne ob = ligneDe("CH1VOB D", "CH1B");
    ob.oscilloBattant = true;
    ASSERT_TRUE(l.appliquer(ligneDe("PF-1V D", "PF1V")));
    ASSERT_TRUE(l.appliquer(ob));
    EXPECT_EQ(vue(l, 3).grisees, (std::vector<bool>{false, true, false}));
    // The last line deleted: its row stays grey, hidden, and a new line
    // reusing it is grey whatever its type.
    ASSERT_TRUE(l.appliquer(SupprimerLigne{2}));
    EXPECT_TRUE(l.grisee(2));
    ASSERT_TRUE(l.appliquer(ligneDe("CH-FIXE", "FIXE")));
    EXPECT_TRUE(l.grisee(2));
    // Undone twice: the deleted line is back on its grey row.
    ASSERT_TRUE(l.annuler());
    ASSERT_TRUE(l.annuler());
    EXPECT_EQ(l.rangee(2).typeOuv, "CH1B");
    EXPECT_TRUE(l.grisee(2));
    // Classing rebuilds the rows without marking; undone, it is back.
    for (int i = 1; i <= 2; ++i)
        for (auto [c, t] : {std::pair{Colonne::Haut, "1000"}, {Colonne::Larg, "800"}, {Colonne::Qu, "1"}})
            ASSERT_TRUE(l.appliquer(SaisirTexte{i, c, t}));
    ASSERT_TRUE(l.appliquer(ClasserLignes{','}));
    EXPECT_FALSE(l.grisee(1));
    EXPECT_FALSE(l.grisee(2));
    ASSERT_TRUE(l.annuler());
    EXPECT_TRUE(l.grisee(2));
}

TEST_F(LignesTapees, LaSaisieSeRassembleJusquACeQueLaCaseSoitQuittee)
{
    DocumentFiche l;
    ASSERT_TRUE(l.appliquer(ligneDe("PF-1V D", "PF1V")));
    for (const char* t : {"2", "21", "215", "2150"}) ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Haut, t}));
    EXPECT_TRUE(l.saisieOuverte());
    EXPECT_FALSE(l.peutRetablir());
    l.terminerSaisie();
    EXPECT_FALSE(l.saisieOuverte());
    ASSERT_TRUE(l.annuler());
    EXPECT_EQ(l.texte(1, Colonne::Haut), "") << "the four keystrokes are one step";
    EXPECT_EQ(l.nombre(), 1);

    // Typed and typed back before leaving the box: no step, the redo kept.
    ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Haut, "9"}));
    ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Haut, ""}));
    EXPECT_FALSE(l.saisieOuverte());
    l.terminerSaisie();
    ASSERT_TRUE(l.retablir());
    EXPECT_EQ(l.texte(1, Colonne::Haut), "2150");

    // Typing still open when a line is added: a step of its own.
    ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Larg, "800"}));
    ASSERT_TRUE(l.appliquer(ligneDe("CH-FIXE", "FIXE")));
    ASSERT_TRUE(l.annuler());
    EXPECT_EQ(l.nombre(), 1);
    EXPECT_EQ(l.texte(1, Colonne::Larg), "800");
    // An undo closes open typing first and undoes it.
    ASSERT_TRUE(l.appliquer(SaisirTexte{1, Colonne::Qu, "3"}));
    ASSERT_TRUE(l.annuler());
    EXPECT_EQ(l.texte(1, Colonne::Qu), "");
    EXPECT_EQ(l.texte(1, Colonne::Larg), "800");
}

TEST_F(LignesTapees, UnNouveauPasOteCeQuiPouvaitEtreRetabli)
{
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{3}));
    ASSERT_TRUE(lignes.annuler());
    EXPECT_TRUE(lignes.peutRetablir());
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{1}));
    EXPECT_FALSE(lignes.peutRetablir());
    EXPECT_FALSE(lignes.retablir());
    EXPECT_EQ(types(), (V{"CR2V", "FIXE"}));
    // A refused operation is no step.
    ASSERT_FALSE(lignes.appliquer(SupprimerLigne{9}));
    ASSERT_TRUE(lignes.annuler());
    EXPECT_EQ(types(), (V{"PF1V", "CR2V", "FIXE"}));
}

TEST_F(LignesTapees, PlusDeCentPasPuisLesPlusAnciensSontOublies)
{
    lignes.terminerSaisie();
    const auto depart = lignes.textes();
    const int pas = static_cast<int>(PasHistorique);
    ASSERT_GE(pas, 100);
    for (int i = 1; i <= pas; ++i) {
        ASSERT_TRUE(lignes.appliquer(SaisirTexte{1 + i % 3, Colonne::Rem, "r" + std::to_string(i)}));
        lignes.terminerSaisie();
    }
    for (int i = 0; i < pas; ++i) ASSERT_TRUE(lignes.annuler()) << i;
    EXPECT_EQ(lignes.textes(), depart);
    for (int i = 0; i < pas; ++i) ASSERT_TRUE(lignes.retablir()) << i;
    // One more: the oldest step is forgotten.
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{1, Colonne::Rem, "fin"}));
    lignes.terminerSaisie();
    int annules = 0;
    while (lignes.annuler()) ++annules;
    EXPECT_EQ(annules, pas);
    EXPECT_EQ(lignes.texte(2, Colonne::Rem), "r1") << "the first step is no longer undone";
}

TEST_F(LignesTapees, RevenirALEtatEnregistreNEstPasUneModification)
{
    lignes.marquerEnregistree("", "");
    EXPECT_FALSE(lignes.modifiee());
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{1, Colonne::Qu, "4"}));
    EXPECT_TRUE(lignes.modifiee()) << "typing not yet closed";
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{2}));
    EXPECT_TRUE(lignes.modifiee());
    ASSERT_TRUE(lignes.annuler());
    ASSERT_TRUE(lignes.annuler());
    EXPECT_FALSE(lignes.modifiee());
    ASSERT_TRUE(lignes.retablir());
    EXPECT_TRUE(lignes.modifiee());
    // Saved in between: the history lasts, and the saved point moves.
    lignes.marquerEnregistree("", "");
    EXPECT_TRUE(lignes.peutAnnuler());
    ASSERT_TRUE(lignes.annuler());
    EXPECT_TRUE(lignes.modifiee());
    // A new step from there: the saved lines are out of reach.
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{3}));
    EXPECT_TRUE(lignes.modifiee()) << "a new step is a state of its own, not the one undone";
    ASSERT_TRUE(lignes.annuler());
    EXPECT_TRUE(lignes.modifiee());

    // Lines shown anew (a sheet opened): no history, nothing changed.
    ASSERT_TRUE(lignes.appliquer(RemplacerLignes{DocumentFiche::depuisFiche(Fiche{})}));
    EXPECT_FALSE(lignes.peutAnnuler());
    EXPECT_FALSE(lignes.peutRetablir());
    EXPECT_FALSE(lignes.modifiee());
}

// Saved, one step undone, then another change in its place: the sheet is
// not the saved one, whether the change is to a line or to the header (a
// new step taking the identity of the step undone would pass for the saved
// state: the program would quit without asking and drop the recovery file).
TEST_F(LignesTapees, UnAutreChangementApresUneAnnulationNEstPasLEtatEnregistre)
{
    const std::vector<std::pair<const char*, Operation>> changements = {
        {"une ligne", SaisirTexte{1, Colonne::Rem, "autre"}},
        {"l'en-tête", SaisirEntete{ChampEntete::Clients, "MARTIN"}},
    };
    for (const auto& [nom, changement] : changements) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(lignes.appliquer(SaisirTexte{1, Colonne::Rem, "avant"}));
        lignes.terminerSaisie();
        lignes.marquerEnregistree("A.FIC", "/tmp/A.FIC");
        ASSERT_FALSE(lignes.modifiee());
        ASSERT_TRUE(lignes.annuler());
        EXPECT_TRUE(lignes.modifiee());
        ASSERT_TRUE(lignes.appliquer(changement));
        lignes.terminerSaisie();
        EXPECT_TRUE(lignes.modifiee());
        EXPECT_FALSE(lignes.peutRetablir());
    }
}

// The header shares the lines' history: typed into one open step, undone
// and redone with them.
TEST_F(LignesTapees, LEnTeteSAnnuleAvecLesLignes)
{
    lignes.terminerSaisie();
    lignes.marquerEnregistree("", "");
    ASSERT_TRUE(lignes.appliquer(SaisirEntete{ChampEntete::Clients, "D"}));
    ASSERT_TRUE(lignes.appliquer(SaisirEntete{ChampEntete::Clients, "DUPONT"}));
    EXPECT_TRUE(lignes.modifiee());
    lignes.terminerSaisie();
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{3}));
    ASSERT_TRUE(lignes.annuler());
    EXPECT_EQ(lignes.entete().clients, "DUPONT");
    ASSERT_TRUE(lignes.annuler()) << "the name typed is one step";
    EXPECT_EQ(lignes.entete().clients, "");
    EXPECT_FALSE(lignes.modifiee());
    ASSERT_TRUE(lignes.retablir());
    EXPECT_EQ(lignes.entete().clients, "DUPONT");
}

// The date an entry window puts in when it opens changes nothing to save,
// and undoing does not bring the file's date back.
TEST_F(LignesTapees, LaDateDuJourNEstPasUneModification)
{
    lignes.terminerSaisie();
    lignes.marquerEnregistree("", "");
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{3}));
    lignes.fixerDate("14/12/2026");
    ASSERT_TRUE(lignes.annuler());
    EXPECT_FALSE(lignes.modifiee());
    EXPECT_EQ(lignes.entete().date, "14/12/2026");
}

TEST_F(LignesTapees, LaFicheTapeeAvecEnTeteFichierEtEtat)
{
    ASSERT_TRUE(lignes.appliquer(SaisirTexte{2, Colonne::Haut, "1250"}));
    ASSERT_TRUE(lignes.appliquer(SaisirEntete{ChampEntete::Essence, "CHENE"}));
    lignes.marquerEnregistree("B.FIC", "/x/B.FIC");
    ASSERT_TRUE(lignes.appliquer(SaisirEntete{ChampEntete::Clients, "MARTIN"}));
    Fiche f;
    ASSERT_TRUE(lignes.versFiche(f, ','));
    EXPECT_EQ(f.NbLignes, 3);
    EXPECT_EQ(f.Clients, "MARTIN");
    EXPECT_EQ(f.Essence, "CHENE");
    EXPECT_EQ(lignes.fichierEnCours(), "B.FIC");
    EXPECT_EQ(lignes.cheminFichier(), "/x/B.FIC");
    EXPECT_TRUE(lignes.modifiee());

    // A header text the file could not give back stops it, naming the box.
    ASSERT_TRUE(lignes.appliquer(SaisirEntete{ChampEntete::Clients, "A \"B\""}));
    Fiche g;
    const Statut st = lignes.versFiche(g, ',');
    ASSERT_FALSE(st);
    EXPECT_EQ(st.erreur().message.rfind("Case NOM DU OU DES CLIENTS : ", 0), 0u) << st.erreur().message;
    EXPECT_EQ(g.NbLignes, 0);
    EXPECT_EQ(lignes.champEnteteIllisible(), ChampEntete::Clients);
}

// Read from a file: saved, no history, no pending choice; recovered: not
// saved.
TEST_F(LignesTapees, ChargerEtRecuperer)
{
    ASSERT_TRUE(lignes.choisirLigneAModifier(2));
    Fiche f;
    f.NbLignes = 1;
    f.Lignes[1] = {"PF-1V D", "PF1V", 1, 2150, 900, 0, "", 58, 58, 58, 58, 58, 40};
    f.Clients = "C";
    lignes.charger(f, "F.FIC", "/x/F.FIC");
    EXPECT_EQ(lignes.nombre(), 1);
    EXPECT_EQ(lignes.entete().clients, "C");
    EXPECT_EQ(lignes.fichierEnCours(), "F.FIC");
    EXPECT_FALSE(lignes.modifiee());
    EXPECT_FALSE(lignes.peutAnnuler());
    EXPECT_FALSE(lignes.ligneAModifier());

    lignes.recuperer({lignes.rangee(1)}, {true}, Entete{"R", "01/02/2026", "SIPO"}, "", "");
    EXPECT_TRUE(lignes.modifiee());
    EXPECT_TRUE(lignes.grisee(1));
    EXPECT_EQ(lignes.entete().date, "01/02/2026");
    lignes.marquerEnregistree("R.FIC", "/r/R.FIC");
    EXPECT_FALSE(lignes.modifiee());
}

// The pending type change: "A MODIFIER" until the type comes, moved by a
// second choice, kept through deletions (by number), dropped by an undo.
TEST_F(LignesTapees, ChangementDeTypeEnAttente)
{
    ASSERT_TRUE(lignes.choisirLigneAModifier(1));
    EXPECT_EQ(lignes.texte(1, Colonne::Desig), "A MODIFIER");
    ASSERT_TRUE(lignes.choisirLigneAModifier(3));
    EXPECT_EQ(lignes.texte(1, Colonne::Desig), "A MODIFIER") << "the first line keeps the text";
    ASSERT_TRUE(lignes.appliquer(SupprimerLigne{1}));
    EXPECT_EQ(lignes.ligneAModifier(), 3);
    EXPECT_FALSE(lignes.changerTypeEnAttente("CH 1V G", "CH1V")) << "no line 3 any more";
    EXPECT_FALSE(lignes.ligneAModifier());

    ASSERT_TRUE(lignes.choisirLigneAModifier(2));
    ASSERT_TRUE(lignes.changerTypeEnAttente("CH 1V G", "CH1V"));
    EXPECT_EQ(lignes.rangee(2).typeOuv, "CH1V");
    EXPECT_EQ(lignes.texte(2, Colonne::Desig), "CH 1V G");
    ASSERT_TRUE(lignes.annuler()) << "choice and type are one step";
    EXPECT_EQ(lignes.rangee(2).typeOuv, "FIXE");
    EXPECT_EQ(lignes.texte(2, Colonne::Desig), "A MODIFIER") << "as the line was before it was chosen";

    ASSERT_TRUE(lignes.choisirLigneAModifier(1));
    ASSERT_TRUE(lignes.annuler());
    EXPECT_FALSE(lignes.ligneAModifier());
    EXPECT_FALSE(lignes.choisirLigneAModifier(4));
}

}  // namespace
}  // namespace cadraxis
