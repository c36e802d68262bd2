// The pieces' labels: which labels a plan gives and in which order, the
// repères of a sheet's pieces, the code's text, and the label pages (formats,
// first position, texts fitted to the label, the code's modules).
#include "calc/plan_liste.h"
#include "sheets/etiquettes.h"
#include "sheets/pages_etiquettes.h"
#include "sheets/preparation.h"
#include "support/surface_enregistree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cadraxis;

namespace {

// Three lines: two give montants of 2170 (two each), the third one of 1270
// and a battant of 1000. The plan cuts the montants from two bars (the
// first leaves a reusable offcut, the second waste) and the battant from a
// third bar with a reusable offcut; each piece carries the line it is cut
// for, equal montants of lines 1 and 2 taking the lines in order.
Etat etatTroisLignes()
{
    Etat etat;
    etat.fiche.NbLignes = 3;
    etat.fichierEnCours = "H8.FIC";
    etat.fiche.Essence = "CHÊNE";
    etat.fiche.Lignes[1].Desig = "FENETRE 2 VTX";
    etat.fiche.Lignes[2].Desig = "PORTE-FENETRE";
    etat.fiche.Lignes[3].Desig = "OEIL;DE BOEUF";

    PlanCoupe& plan = etat.planCoupe;
    plan.TraitScie = 4;
    plan.Affranchissement = 20;
    plan.ChuteMini = 300;
    auto bloc = [](int k, std::int16_t largeur) {
        PlanCategorie c;
        c.code = CategoriesBarres[static_cast<std::size_t>(k)].code;
        c.titre = CategoriesBarres[static_cast<std::size_t>(k)].titre;
        c.section = SectionBarres{largeur, 45};
        c.essence = "CHÊNE";
        return c;
    };
    PlanCategorie montants = bloc(0, 58);
    montants.barres = {{6000, false, {2170, 2170, 1270}, 342}, {4500, false, {2170, 2170}, 116}};
    montants.reperes = {{"L1", "L1", "L3"}, {"L2", "L2"}};
    PlanCategorie battants = bloc(1, 68);
    battants.barres = {{3000, true, {1000}, 1960}};
    battants.reperes = {{"L3"}};
    plan.categories = {montants, battants};
    return etat;
}

}  // namespace

TEST(Etiquettes, UneParPieceDansLOrdreDeCoupeeSuivieDesChutesGardees)
{
    const std::vector<Etiquette> e = etiquettesEtat(etatTroisLignes());
    const std::vector<std::string> attendus = {
        "CADRAXIS;H8.FIC;L1;MD;58x45;2170;1/2", "CADRAXIS;H8.FIC;L1;MD;58x45;2170;1/2",
        "CADRAXIS;H8.FIC;L3;MD;58x45;1270;1/2", "CADRAXIS;H8.FIC;L2;MD;58x45;2170;2/2",
        "CADRAXIS;H8.FIC;L2;MD;58x45;2170;2/2", "CADRAXIS;H8.FIC;L3;BAT;68x45;1000;1/1",
        "CADRAXIS;H8.FIC;CHUTE;MD;58x45;342;1/2", "CADRAXIS;H8.FIC;CHUTE;BAT;68x45;1960;1/1",
    };
    ASSERT_EQ(e.size(), attendus.size());
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].code, attendus[i]) << i;

    // What the labels show: the line with its designation (a « ; » shown as
    // it is: only the code's fields replace it), category, section and
    // species, the length, the bar.
    EXPECT_EQ(e[2].textes, (TextesEtiquette{"H8.FIC", "L3 · OEIL;DE BOEUF", "MONTANTS DORM", "58 x 45 · CHÊNE",
                                            "1270 mm", "Barre 1/2"}));
    EXPECT_TRUE(e[7].chute);
    EXPECT_EQ(e[7].textes.piece, "CHUTE réutilisable");
    EXPECT_EQ(e[7].longueur, 1960);
}

// Several sheets planned together: each piece's label names its own sheet,
// the start of its repère, and that sheet's line; an offcut names the plan.
TEST(Etiquettes, PlusieursFichesChaquePieceNommeSaFiche)
{
    Etat etat = etatTroisLignes();
    etat.fiche.NbLignes = 0;
    etat.fichierEnCours = "2 fiches";
    etat.planCoupe.fiches = {"H8.FIC", "B2.FIC"};
    etat.planCoupe.categories.resize(1);
    etat.planCoupe.categories[0].reperes = {{"H8.FIC L1", "B2.FIC L2", "H8.FIC L3"}, {"B2.FIC L2", "B2.FIC L2"}};
    etat.designationsFiches = {{"H8.FIC L1", "FENETRE 2 VTX"}, {"B2.FIC L2", "PORTE;FENETRE"}};
    const std::vector<Etiquette> e = etiquettesEtat(etat);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[1].code, "CADRAXIS;B2.FIC;B2.FIC L2;MD;58x45;2170;1/2");
    EXPECT_EQ(e[1].textes.reference, "B2.FIC");
    EXPECT_EQ(e[1].textes.piece, "B2.FIC L2 · PORTE;FENETRE");
    EXPECT_EQ(e[2].textes.piece, "H8.FIC L3");  // a line without designation
    EXPECT_EQ(e[5].code, "CADRAXIS;2 fiches;CHUTE;MD;58x45;342;1/2");
}

TEST(Etiquettes, ListeSansSectionEtSeparateursRemplaces)
{
    ListePieces l;
    l.nom = "ATELIER;NORD";
    l.traitScie = 4;
    l.affranchissement = 10;
    l.chuteMini = 200;
    l.barres = {3000};
    l.pieces = {{1400, 1, "Montant é;1"}, {1400, 1, ""}};
    Resultat<Etat> etat = preparerPlanListe(l);
    ASSERT_TRUE(etat);
    const std::vector<Etiquette> e = etiquettesEtat(*etat);
    ASSERT_EQ(e.size(), 2u);  // 3000 - 20 - 2800 - 8 = 172: below the shortest reusable offcut
    EXPECT_EQ(e[0].code, "CADRAXIS;ATELIER,NORD;Montant é,1;LISTE;;1400;1/1");
    EXPECT_EQ(e[1].code, "CADRAXIS;ATELIER,NORD;;LISTE;;1400;1/1");
    // A list shows no category or material: its title is its name.
    EXPECT_EQ(e[0].textes, (TextesEtiquette{"ATELIER;NORD", "Montant é;1", "", "", "1400 mm", "Barre 1/1"}));
}

TEST(PagesEtiquettes, FormatsReconnusEtRefuses)
{
    struct Cas {
        const char* texte;
        bool accepte;
        double largeur, hauteur;
        int positions;
    };
    const Cas cas[] = {
        {"3x8", true, 70, 37, 24},       {"2X7", true, 99.1, 38.1, 14}, {"3x7", true, 70, 42.3, 21},
        {"62x29", true, 62, 29, 1},      {"62x29,5", true, 62, 29.5, 1}, {"100.5x50", true, 100.5, 50, 1},
        {"39x29", false, 0, 0, 0},       {"62x301", false, 0, 0, 0},    {"62x", false, 0, 0, 0},
        {"A4", false, 0, 0, 0},          {"62x29mm", false, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        const Resultat<FormatEtiquettes> f = formatEtiquettes(c.texte);
        ASSERT_EQ(f.ok(), c.accepte) << c.texte;
        if (!f) {
            EXPECT_EQ(f.erreur().type, TypeErreur::Donnee);
            continue;
        }
        EXPECT_DOUBLE_EQ(f->largeur, c.largeur) << c.texte;
        EXPECT_DOUBLE_EQ(f->hauteur, c.hauteur) << c.texte;
        EXPECT_EQ(f->positions(), c.positions) << c.texte;
    }
    // Every sheet of labels lies within its A4 paper, pitch and margins
    // included; a roll's page is its label, with no margin.
    for (const FormatEtiquettes& f : PlanchesEtiquettes) {
        EXPECT_EQ(f.papier, (Papier{210, 297, 0})) << f.nom;
        EXPECT_LE(f.margeGauche + (f.colonnes - 1) * f.pasX + f.largeur, 210.0 + 1e-9) << f.nom;
        EXPECT_LE(f.margeHaut + (f.lignes - 1) * f.pasY + f.hauteur, 297.0 + 1e-9) << f.nom;
    }
    EXPECT_EQ(formatEtiquettes("62x29")->papier, (Papier{62, 29, 0}));
}

TEST(PagesEtiquettes, PremierePositionEtPages)
{
    const std::vector<Etiquette> e = etiquettesEtat(etatTroisLignes());  // 8 labels
    const FormatEtiquettes f = PlanchesEtiquettes[1];                    // 2 x 7
    // From position 10: 5 labels on the first page, 3 on the second.
    const Resultat<PagesEtiquettes> p = PagesEtiquettes::preparer(e, f, 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nombrePages(), 2);
    SurfaceEnregistree s;
    p->dessiner(s);
    EXPECT_EQ(s.pages, 2);
    // Each label's length text, with the page and the label's corner.
    std::vector<std::tuple<int, double, double>> places;
    for (const auto& t : s.textes)
        if (t.texte.ends_with(" mm")) places.emplace_back(t.page, t.x, t.y);
    ASSERT_EQ(places.size(), e.size());
    const double mm = UnitesParMm;
    // Position 10 is the second column of the fifth row.
    EXPECT_EQ(std::get<0>(places[0]), 1);
    EXPECT_GT(std::get<1>(places[0]), (4.65 + 101.6) * mm);
    EXPECT_GT(std::get<2>(places[0]), (15.15 + 4 * 38.1) * mm);
    EXPECT_LT(std::get<2>(places[0]), (15.15 + 5 * 38.1) * mm);
    EXPECT_EQ(std::get<0>(places[5]), 2);
    EXPECT_LT(std::get<1>(places[5]), 101.6 * mm);
    EXPECT_LT(std::get<2>(places[5]), (15.15 + 38.1) * mm);

    for (int premiere : {0, 15}) {
        const Resultat<PagesEtiquettes> refuse = PagesEtiquettes::preparer(e, f, premiere);
        ASSERT_FALSE(refuse);
        EXPECT_EQ(refuse.erreur().message, "La première position doit être comprise entre 1 et 14 sur une planche 2x7.");
    }
    EXPECT_FALSE(PagesEtiquettes::preparer({}, f, 1));
}

TEST(PagesEtiquettes, TextesTenusDansLEtiquetteEtModulesDuCode)
{
    Etat etat = etatTroisLignes();
    etat.fiche.Lignes[1].Desig = "FENETRE DEUX VANTAUX AVEC IMPOSTE ET SOUBASSEMENT";
    etat.fichierEnCours = "CHANTIER DUPONT-MARTIN RUE DES ACACIAS.FIC";
    const std::vector<Etiquette> e = etiquettesEtat(etat);
    for (const char* nom : {"3x8", "62x29"}) {
        const FormatEtiquettes f = *formatEtiquettes(nom);
        const Resultat<PagesEtiquettes> p = PagesEtiquettes::preparer(e, f, 1);
        ASSERT_TRUE(p) << nom;
        SurfaceEnregistree s;
        p->dessinerPage(s, 1);
        // The first label's box; its texts end before its inner edge.
        const double x0 = f.margeGauche * UnitesParMm, y0 = f.margeHaut * UnitesParMm;
        const double x1 = x0 + f.largeur * UnitesParMm, y1 = y0 + f.hauteur * UnitesParMm;
        auto premiere = [&](double x, double y) { return x < x1 && y < y1; };
        const double droite = x1 - 2 * UnitesParMm;
        bool raccourci = false;
        for (const auto& t : s.textes) {
            if (!premiere(t.x, t.y)) continue;
            SurfaceEnregistree mesure;
            mesure.choisirTaille(t.police.taille);
            mesure.choisirGras(t.police.gras);
            EXPECT_LE(t.x + mesure.largeurTexte(t.texte), droite + 1e-6) << nom << " " << t.texte;
            EXPECT_GE(t.police.taille, TaillePoliceMiniEtiquette) << nom << " " << t.texte;
            EXPECT_LE(t.y + t.police.taille * 20, y1) << nom << " " << t.texte;
            if (t.texte.ends_with("…")) {
                raccourci = true;
                EXPECT_EQ(t.police.taille, TaillePoliceMiniEtiquette) << "shortened before shrinking: " << t.texte;
            }
        }
        EXPECT_TRUE(raccourci) << nom;
        // The length is the largest text, in bold.
        const auto longueur = std::find_if(s.textes.begin(), s.textes.end(),
                                           [](const auto& t) { return t.texte == "2170 mm"; });
        ASSERT_NE(longueur, s.textes.end());
        EXPECT_TRUE(longueur->police.gras);
        for (const auto& t : s.textes) EXPECT_LE(t.police.taille, longueur->police.taille);
        // The modules: square, at least 0.4 mm, inside the first label with
        // a quiet zone of four modules from its edges.
        ASSERT_FALSE(s.rectangles.empty());
        const auto& r0 = s.rectangles.front();
        const double module = r0.y2 - r0.y1;
        EXPECT_GE(module, ModuleMiniEtiquette * UnitesParMm);
        double gauche = 1e9, haut = 1e9, bas = 0;
        for (const auto& r : s.rectangles) {
            if (!premiere(r.x1, r.y1)) continue;
            gauche = std::min(gauche, r.x1);
            haut = std::min(haut, r.y1);
            bas = std::max(bas, r.y2);
        }
        EXPECT_GE(gauche, x0 + 4 * module - 1e-6);
        EXPECT_GE(haut, y0 + 4 * module - 1e-6);
        EXPECT_LE(bas, y1 - 4 * module + 1e-6);
    }
}

TEST(PagesEtiquettes, CodeTropGrandPourLEtiquetteRefuse)
{
    std::vector<Etiquette> e = etiquettesEtat(etatTroisLignes());
    e[0].code += std::string(300, 'A');
    const Resultat<PagesEtiquettes> p = PagesEtiquettes::preparer(e, PlanchesEtiquettes[0], 1);
    ASSERT_FALSE(p);
    EXPECT_NE(p.erreur().message.find("trop petites pour le code"), std::string::npos) << p.erreur().message;
}
