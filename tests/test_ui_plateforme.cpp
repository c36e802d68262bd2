// Screen measurement and the Qt file dialog set up for the open commands.
#include "platform/qt_dialogues.h"
#include "platform/qt_ecran.h"
#include "platform/qt_locale.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace cadraxis {
namespace {

const RectanglePixels Ecran1024{0, 0, 1024, 768};

TEST(MesureEcran, BarreDesTachesEnBasDu1024x768)
{
    const RectanglePixels zone = zoneAuDessusDeLaBarre({-2, 738, 1026, 770});
    const MetriquesEcran m = calculerMetriques(zone, Ecran1024, 15, 15);
    EXPECT_EQ(m.LargeurEcran, 15360);
    EXPECT_EQ(m.HauteurEcran, 11070);
    EXPECT_NEAR(m.EchelleX, 1.00392, 5e-6);
    EXPECT_NEAR(m.EchelleY, 1.00636, 5e-6);
    EXPECT_DOUBLE_EQ(m.EchelleX, 15360.0 / 15300);

    // A bar starting at the left edge gives the same width.
    const RectanglePixels zone0 = zoneAuDessusDeLaBarre({0, 738, 1024, 770});
    EXPECT_EQ(calculerMetriques(zone0, Ecran1024, 15, 15).LargeurEcran, 15360);
}

TEST(MesureEcran, LesTaillesPrennentLesTwipsParPixelArrondisEtGardentCellesDeLaPlateforme)
{
    // 120 dots per inch: 12 twips per pixel; 1440/144 = 10; 1440/100 = 14.4 -> 14.
    const MetriquesEcran m = calculerMetriques({0, 0, 1000, 700}, {0, 0, 1000, 750}, 14.4, 12);
    EXPECT_EQ(m.LargeurEcran, 14000);
    EXPECT_EQ(m.HauteurEcran, 8400);
    EXPECT_DOUBLE_EQ(m.twipsParPixelX, 14.4);
}

// 3840 pixels are 57600 twips, beyond 16 bits: the screen keeps its whole width.
TEST(MesureEcran, LesEcransPlusLargesQue16BitsDeTwipsGardentTouteLeurLargeur)
{
    const MetriquesEcran m = calculerMetriques({0, 0, 3840, 2100}, {0, 0, 3840, 2160}, 15, 15);
    EXPECT_EQ(m.LargeurEcran, 57600);
    EXPECT_EQ(m.HauteurEcran, 31500);
    EXPECT_DOUBLE_EQ(m.EchelleX, 57600 / 15300.0);
}

TEST(MesureEcran, UneSurfaceUtileVideOuMinusculeRevientALEcranEntier)
{
    // A task bar on the top edge measured as a bottom one gives a height of 0.
    for (const RectanglePixels& zone : {zoneAuDessusDeLaBarre({0, 0, 1024, 30}), RectanglePixels{0, 0, 1024, 200}}) {
        const MetriquesEcran m = calculerMetriques(zone, Ecran1024, 15, 15);
        EXPECT_EQ(m.HauteurEcran, 768 * 15);
        EXPECT_GT(m.EchelleY, 1);
    }
}

TEST(MesureEcran, LEcranPrincipalDonneDesEchellesUtilisables)
{
    const MetriquesEcran m = mesurerEcran();
    EXPECT_GT(m.EchelleX, 0);
    EXPECT_GT(m.EchelleY, 0);
    EXPECT_GT(m.twipsParPixelX, 0);
}

TEST(DialoguesQt, LaListeDeFiltresDevientDesFiltresDeNomsQt)
{
    EXPECT_EQ(DialoguesQt::filtresQt("Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|"),
              QStringList({QString::fromUtf8("Fiche Fenêtres (*.FIC)"), " Document texte (*.TXT)", " Tous (*.*)"}));
    // Patterns come from the pattern item; a description without them gets them.
    EXPECT_EQ(DialoguesQt::filtresQt("Fiches|*.FIC;*.TXT|"), QStringList({"Fiches (*.FIC *.TXT)"}));
}

// Names the dialog lists in its directory, once the file system model is loaded.
QSet<QString> nomsListes(QFileDialog& dialogue)
{
    QListView* vue = dialogue.findChild<QListView*>("listView");
    if (!vue) return {};
    QSet<QString> noms;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        noms.clear();
        QAbstractItemModel* modele = vue->model();
        const QModelIndex racine = vue->rootIndex();
        for (int i = 0; i < modele->rowCount(racine); ++i) noms.insert(modele->index(i, 0, racine).data().toString());
        if (noms.size() >= 2) break;
    }
    return noms;
}

TEST(DialoguesQt, LeDialogueOuvrirListeLesFichesQuelleQueSoitLaCasse)
{
    QTemporaryDir rep;
    for (const char* nom : {"Demo01.fic", "x.fic", "GRAND.FIC", "notes.txt"}) {
        QFile f(rep.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto dialogue = DialoguesQt::preparerDialogueFichier(
        "Ouvrir une fiche de débit", "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|",
        rep.path().toStdString(), false);
    EXPECT_EQ(dialogue->windowTitle(), QString::fromUtf8("Ouvrir une fiche de débit"));
    EXPECT_EQ(dialogue->directory().absolutePath(), QDir(rep.path()).absolutePath());
    EXPECT_EQ(dialogue->selectedNameFilter(), QString::fromUtf8("Fiche Fenêtres (*.FIC)"));
    EXPECT_EQ(nomsListes(*dialogue), QSet<QString>({"Demo01.fic", "x.fic", "GRAND.FIC"}));
}

// Runs `action` on the modal dialog on top once `convient` accepts it, from
// a timer of its own: the test goes on inside the dialog's event loop. The
// timer is returned, for a caller whose dialog may never come to delete it.
QPointer<QTimer> quandModal(std::function<bool(QWidget*)> convient, std::function<void(QWidget*)> action)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !convient(m)) return;
        minuterie->stop();
        minuterie->deleteLater();
        action(m);
    });
    minuterie->start();
    return minuterie;
}

bool estBoiteMessage(QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; }
bool estDialogueFichier(QWidget* m) { return qobject_cast<QFileDialog*>(m) != nullptr; }

QAbstractButton* boutonNomme(QMessageBox& boite, const QString& texte)
{
    for (QAbstractButton* b : boite.buttons())
        if (b->text().remove('&') == texte) return b;
    return nullptr;
}

TEST(DialoguesQt, QuestionAvecReponseOuiNonOuAnnuler)
{
    // The toolkit's texts in French, as the program sets them at start.
    appliquerLocaleUtilisateur();
    using R = Dialogues::Reponse;
    struct Cas {
        const char* geste;
        R attendue;
    };
    const Cas cas[] = {{"Oui", R::Oui}, {"Non", R::Non}, {"Annuler", R::Annuler}, {"Echap", R::Annuler},
                       {"fermeture", R::Annuler}};
    DialoguesQt dialogues;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.geste);
        QStringList boutons;
        QString texte, titre;
        quandModal(estBoiteMessage, [&](QWidget* m) {
            auto& boite = *static_cast<QMessageBox*>(m);
            for (QAbstractButton* b : boite.buttons()) boutons << b->text().remove('&');
            texte = boite.text();
            titre = boite.windowTitle();
            if (QString(c.geste) == "Echap") QTest::keyClick(&boite, Qt::Key_Escape);
            else if (QString(c.geste) == "fermeture") boite.close();
            else if (QAbstractButton* b = boutonNomme(boite, c.geste)) QTest::mouseClick(b, Qt::LeftButton);
            else boite.reject();
        });
        EXPECT_EQ(dialogues.question("La fiche a été modifiée. Voulez-vous l'enregistrer ?", "CADRAXIS"), c.attendue);
        boutons.sort();
        EXPECT_EQ(boutons, QStringList({"Annuler", "Non", "Oui"}));
        EXPECT_EQ(texte, QString::fromUtf8("La fiche a été modifiée. Voulez-vous l'enregistrer ?"));
        EXPECT_EQ(titre, "CADRAXIS");
    }
}

// A name typed without extension takes ".FIC"; an existing file is replaced
// only after the toolkit's question, and "Non" leaves it untouched and the
// dialog open for another name.
TEST(DialoguesQt, LeDialogueEnregistrerAjouteLExtensionEtDemandeAvantDeRemplacer)
{
    appliquerLocaleUtilisateur();
    QTemporaryDir rep;
    const QString existant = rep.filePath("ESSAI.FIC");
    {
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,\"\",\"CHENE\",\"\"\r\n");
    }
    auto contenu = [&] {
        QFile f(existant);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = contenu();
    // As the user does: the dialog active, the name in its box, then Enter.
    // (The box must have the focus: the dialog then forgets the file it
    // selected for the previous name.)
    auto taperNom = [](QWidget* dialogue, const char* nom) {
        auto* edit = dialogue->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        dialogue->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogue));
        edit->setFocus();
        edit->setText(nom);
        QTest::keyClick(edit, Qt::Key_Return);
    };

    QString question;
    bool rouvert = false;
    QByteArray pendant;
    quandModal(estDialogueFichier, [&](QWidget* dialogue) {
        quandModal(estBoiteMessage, [&, dialogue](QWidget* m) {
            auto& boite = *static_cast<QMessageBox*>(m);
            question = boite.text();
            // After "Non": the same dialog, still open, takes another name.
            quandModal(estDialogueFichier, [&, dialogue](QWidget* encore) {
                rouvert = encore == dialogue && encore->isVisible();
                pendant = contenu();
                taperNom(encore, "Nouvelle");
            });
            QAbstractButton* non = boutonNomme(boite, "Non");
            if (non) QTest::mouseClick(non, Qt::LeftButton);
            else boite.reject();
        });
        taperNom(dialogue, "ESSAI");
    });
    const auto choisi = DialoguesQt().enregistrerFichier(
        "Enregistrer une fiche de débit", "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|",
        rep.path().toStdString(), "", false);
    ASSERT_TRUE(choisi.has_value());
    EXPECT_EQ(choisi->titre, "Nouvelle.FIC");
    EXPECT_EQ(QFileInfo(QString::fromStdString(choisi->chemin)).absoluteFilePath(),
              QFileInfo(rep.filePath("Nouvelle.FIC")).absoluteFilePath());
    EXPECT_TRUE(question.contains("ESSAI.FIC")) << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromUtf8("existe déjà"))) << question.toStdString();
    EXPECT_TRUE(rouvert);
    EXPECT_EQ(pendant, avant);
    EXPECT_EQ(contenu(), avant);
}

// The sheet saved again: its own file, proposed, is replaced without a
// question; another existing file still asks.
TEST(DialoguesQt, LeDialogueEnregistrerProposeLeFichierDeLaFicheEtLeRemplaceSansQuestion)
{
    appliquerLocaleUtilisateur();
    QTemporaryDir rep;
    for (const char* nom : {"CHANTIER.FIC", "AUTRE.FIC"}) {
        QFile f(rep.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0,\"\",\"CHENE\",\"\"\r\n");
    }
    const std::string filtre = "Fiche Fenêtres (*.FIC)|*.FIC| Document texte (*.TXT)|*.TXT| Tous (*.*)|*.*|";
    struct Cas {
        const char* tape;  // nullptr: the proposed name as it is
        bool question;
    };
    for (const Cas& c : {Cas{nullptr, false}, Cas{"AUTRE.FIC", true}}) {
        SCOPED_TRACE(c.tape ? c.tape : "proposé");
        QString propose;
        bool question = false;
        QPointer<QTimer> attenteQuestion;  // still waiting when no question comes
        quandModal(estDialogueFichier, [&](QWidget* dialogue) {
            auto* edit = dialogue->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            propose = edit->text();
            attenteQuestion = quandModal(estBoiteMessage, [&](QWidget* m) {
                question = true;
                QAbstractButton* oui = boutonNomme(*static_cast<QMessageBox*>(m), "Oui");
                if (oui) QTest::mouseClick(oui, Qt::LeftButton);
                else static_cast<QMessageBox*>(m)->reject();
            });
            dialogue->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialogue));
            edit->setFocus();
            if (c.tape) edit->setText(c.tape);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto choisi = DialoguesQt().enregistrerFichier("Enregistrer une fiche de débit", filtre,
                                                             rep.path().toStdString(), "CHANTIER.FIC", true);
        delete attenteQuestion.data();
        EXPECT_EQ(propose, "CHANTIER.FIC");
        ASSERT_TRUE(choisi.has_value());
        EXPECT_EQ(question, c.question);
        EXPECT_EQ(choisi->titre, c.tape ? c.tape : "CHANTIER.FIC");
    }
}

}  // namespace
}  // namespace cadraxis

TEST(LocaleUtilisateur, LesTextesDeQtSontEnFrancaisEtLeSeparateurEstCeluiDeLaLangue)
{
    // The tests run with LANG=fr_FR.UTF-8: a decimal comma.
    EXPECT_EQ(cadraxis::appliquerLocaleUtilisateur(), ',');
    QInputDialog boite;
    boite.setInputMode(QInputDialog::TextInput);
    boite.show();  // the dialog builds its buttons when first shown
    auto* boutons = boite.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    ASSERT_NE(boutons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Annuler"));
}
