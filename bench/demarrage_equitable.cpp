// The fair floor of the start-up: a Qt Widgets program that shows what the
// home window holds, in Qt's defaults, and quits once it is painted. A main
// window of the home window's size (the usable screen area) with the same
// caption and menu bar, the same twelve buttons and the same thirteen text
// labels (the summary and the logo) at their design places, no colours, no
// pictures. What the home window costs beyond this is its own look.
#include "quitter_a_l_affichage.h"
#include "model/version.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Design places are in twips, 15 to a pixel at 96 dots per inch.
QRect pixels(int x, int y, int largeur, int hauteur) { return QRect(x / 15, y / 15, largeur / 15, hauteur / 15); }

}  // namespace

int main(int argc, char* argv[])
{
    cadraxis::mesure::memoireDePointeALaFin();
    QApplication app(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QString::fromStdString(cadraxis::legendeFenetre("              Menu général      ")));

    QMenu* fichier = fenetre.menuBar()->addMenu("&Fichier");
    for (const char* t : {"&Création d'une fiche de débit", "&Modification d'une fiche de débit",
                          "&Ouvrir une fiche de débit", "&Ouvrir la fiche de démonstation",
                          "&Plan de coupe d'une liste", "&Réinitialiser les données", "&Quitter"})
        fichier->addAction(QString::fromUtf8(t));
    QMenu* edition = fenetre.menuBar()->addMenu("&Edition");
    for (const char* t : {"&Fiche de fabrication", "&Fiche de débit", "&Fiche quincaillerie",
                          "&Fiche des coûts de matières premières", "&Plan de coupe des barres"})
        edition->addAction(QString::fromUtf8(t))->setEnabled(false);
    QMenu* configuration = fenetre.menuBar()->addMenu("&Configuration");
    for (const char* t : {"&Paramètres de fabrication", "&Tarifs des matières consommées", "&Barres et chutes"})
        configuration->addAction(QString::fromUtf8(t));
    fenetre.menuBar()->addAction("&A propos de");

    auto* fond = new QWidget(&fenetre);
    fenetre.setCentralWidget(fond);
    const struct {
        const char* texte;
        int x, y;
    } boutons[] = {
        {"Création d'une fiche", 360, 351},          {"Modification d'une fiche", 360, 1080},
        {"Ouvrir une fiche", 360, 1800},             {"Réinitialiser les données", 360, 7200},
        {"Quitter", 360, 8040},                      {"Paramètres de fabrication", 5640, 2160},
        {"Tarifs des matières", 5640, 3000},         {"Plan de coupe d'une liste", 11280, 3000},
        {"Fiche de fabrication", 11280, 120},
        {"Fiche de débit", 11280, 840},              {"Fiche quincailleries", 11280, 1560},
        {"Fiche des coûts", 11280, 2280},
    };
    for (const auto& b : boutons) {
        auto* bouton = new QPushButton(QString::fromUtf8(b.texte), fond);
        bouton->setGeometry(QRect(b.x / 15, b.y / 15, 227, 39));
    }

    const char* titres[] = {"Fichier en cours :", "Essence utilisée :", "Clients :",
                            "Nb d'ouvertures :",  "Nb de vantaux :",    "Date fabrication :"};
    const char* valeurs[] = {" AUCUN", "", "", "0", "0", ""};
    for (int i = 0; i < 6; ++i) {
        const int y = 3480 + 360 * i;
        (new QLabel(QString::fromUtf8(titres[i]), fond))->setGeometry(pixels(240, y, 1575, 255));
        (new QLabel(QString::fromUtf8(valeurs[i]), fond))->setGeometry(pixels(2160, y, 1575, 255));
    }
    auto* logo = new QLabel(QString::fromUtf8("CADRAXIS\nFenêtres et portes-fenêtres isolantes"), fond);
    logo->setAlignment(Qt::AlignCenter);
    logo->setGeometry(pixels(3720, 240, 7200, 1560));

    // The home window's size: the usable area of the screen.
    fenetre.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    fenetre.show();
    new cadraxis::mesure::QuitterALAffichage(fenetre);
    return app.exec();
}
