// « Étiquettes des pièces » of a plan window: the window of the label pages,
// its format, roll size and first position, printing on the labels' paper
// and the PDF.
#include "test_parametres_outils.h"

#include "sheets/etiquettes.h"
#include "support/fiche_longue.h"
#include "ui/fenetre_etiquettes.h"
#include "ui/fenetre_feuille.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <filesystem>

using namespace cadraxis;
using namespace cadraxis::essai;
namespace fs = std::filesystem;

TEST(FenetreEtiquettes, PlanDeLaFicheImprimeEtEnregistreSesEtiquettes)
{
    BancFenetres banc{Operations::Essai};
    NavigationEssai& nav = *banc.essai;
    remplirFicheLongue(banc.etat.fiche, 10);
    banc.etat.fichierEnCours = "LONGUE.FIC";
    nav.document().charger(banc.etat.fiche, banc.etat.fichierEnCours, {});
    std::unique_ptr<FenetreFeuille> plan = FenetreFeuille::ouvrir(nav, Feuille::PlanCoupe);
    ASSERT_NE(plan, nullptr);
    declencher(plan.get(), "Mnu_Etiquettes");
    auto* f = plan->findChild<FenetreEtiquettes*>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Étiquettes des pièces - LONGUE.FIC");
    // Asked again: the same window.
    EXPECT_EQ(plan->ouvrirEtiquettes(), f);
    EXPECT_EQ(plan->findChildren<FenetreEtiquettes*>().size(), 1);

    // The plan's labels on sheets of 3 x 8 from the first position.
    const std::vector<Etiquette> attendues = etiquettesEtat(plan->etat());
    ASSERT_TRUE(f->pages());
    ASSERT_EQ(f->pages()->etiquettes().size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i) EXPECT_EQ(f->pages()->etiquettes()[i].code, attendues[i].code);
    const int n = static_cast<int>(attendues.size());
    EXPECT_EQ(f->pages()->nombrePages(), (n + 23) / 24);
    EXPECT_FALSE(f->image().isNull());

    // From position 24 of a sheet already used: one label on the first page.
    controle<QSpinBox>(f, "TxtPremiere")->setValue(24);
    EXPECT_EQ(f->pages()->nombrePages(), 1 + (n - 1 + 23) / 24);
    controle<QPushButton>(f, "CmdPageSuivante")->click();
    EXPECT_EQ(f->page(), 2);

    // Printed: every page on A4 from the paper's corner, one length per label.
    banc.dialogues.reponsesImprimer.push_back(true);
    controle<QPushButton>(f, "CmdImprimer")->click();
    ASSERT_EQ(banc.dialogues.impressions.size(), 1u);
    EXPECT_EQ(banc.dialogues.papiers.back(), (Papier{210, 297, 0}));
    const SurfaceEnregistree& imprime = *banc.dialogues.impressions.back();
    EXPECT_EQ(imprime.pages, f->pages()->nombrePages());
    EXPECT_EQ(imprime.documentsTermines, 1);
    int longueurs = 0;
    for (const auto& t : imprime.textes) longueurs += t.texte.ends_with(" mm");
    EXPECT_EQ(longueurs, n);

    // A roll too narrow is refused with its reason; a real one, one label a page.
    auto* format = controle<QComboBox>(f, "CboFormat");
    format->setCurrentIndex(format->count() - 1);
    controle<QDoubleSpinBox>(f, "TxtLargeur")->setValue(30);
    EXPECT_FALSE(f->pages());
    EXPECT_FALSE(controle<QPushButton>(f, "CmdImprimer")->isEnabled());
    EXPECT_EQ(controle<QLabel>(f, "LblMessage")->text().toStdString(),
              "Étiquette en rouleau de 30x29 mm hors des limites : de 40 x 25 à 300 x 300 mm.");
    controle<QDoubleSpinBox>(f, "TxtLargeur")->setValue(62);
    ASSERT_TRUE(f->pages());
    EXPECT_EQ(f->pages()->nombrePages(), n);
    EXPECT_FALSE(controle<QSpinBox>(f, "TxtPremiere")->isEnabled());

    // The PDF: one page per label, on the roll's paper.
    const fs::path pdf = banc.dossier() / "etiquettes.pdf";
    banc.dialogues.reponsesEnregistrer.push_back(Dialogues::FichierChoisi{pdf.string(), "etiquettes.pdf"});
    controle<QPushButton>(f, "CmdPdf")->click();
    EXPECT_TRUE(banc.dialogues.messages.empty()) << banc.dialogues.messages.back().texte;
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(octets(pdf).rfind("%PDF", 0), 0u);
}

TEST(FenetreEtiquettes, PlanSansPieceLeDit)
{
    BancFenetres banc{Operations::Essai};
    NavigationEssai& nav = *banc.essai;
    banc.etat.fiche.NbLignes = 0;
    std::unique_ptr<FenetreFeuille> plan = FenetreFeuille::ouvrir(nav, Feuille::PlanCoupe);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->ouvrirEtiquettes(), nullptr);
    ASSERT_EQ(banc.dialogues.messages.size(), 1u);
    EXPECT_EQ(banc.dialogues.messages[0].texte, "Ce plan n'a aucune pièce à étiqueter.");
}
