/*
 * Builds the About window: the product name in bold at twice the label's point size, the version,
 * a wrapped description and an OK button, stacked in a vertical layout. OK and Escape ask the
 * navigation to close the window, and Ctrl+Q asks it to end the program. The window takes its
 * content's size, at least 420 pixels wide, and is then centred.
 */
#include "ui/apropos.h"

#include "model/version.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadraxis {

APropos::APropos(Navigation& navigation)
{
    setObjectName("APropos");
    setWindowTitle(QString::fromUtf8("À propos de CADRAXIS"));
    setWindowFlag(Qt::Dialog);

    auto* nom = new QLabel("CADRAXIS", this);
    nom->setObjectName("LbProduit");
    QFont police = nom->font();
    police.setPointSize(police.pointSize() * 2);
    police.setBold(true);
    nom->setFont(police);
    nom->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel("Version " + QString::fromStdString(numeroVersion()), this);
    version->setObjectName("LbVersion");
    version->setAlignment(Qt::AlignCenter);

    auto* description = new QLabel(
        "Fiches de fabrication des fenêtres et portes-fenêtres isolantes en bois.\n\n"
        "À partir de la fiche de débit (une ligne par type d'ouverture) et des paramètres de l'atelier, "
        "CADRAXIS calcule et imprime la fiche de fabrication, la fiche de débit groupé des pièces, "
        "la fiche des quincailleries, la fiche des coûts de matières premières et le plan de coupe "
        "des barres du stock.\n\n"
        "Il fait aussi le plan de coupe d'une liste de pièces quelconque, tapée ou lue d'un fichier CSV.",
        this);
    description->setObjectName("LbDescription");
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CmdOK");
    ok->setDefault(true);
    // The lambdas keep a reference to `navigation`, which must outlive this window; the
    // Application that creates it destroys its windows in its destructor.
    connect(ok, &QPushButton::clicked, this, [&navigation] { navigation.fermer(Fenetre::APropos); });
    // Escape closes it as OK does; Ctrl+Q quits, as from every window.
    auto* fermer = new QAction(this);
    fermer->setObjectName("RaccourciFermer");
    fermer->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(fermer);
    // Closing goes through the navigation rather than `close()`, so that the navigation both hides
    // the window and releases it.
    connect(fermer, &QAction::triggered, this, [&navigation] { navigation.fermer(Fenetre::APropos); });
    auto* quitter = new QAction(QStringLiteral("Quitter"), this);
    quitter->setObjectName("RaccourciQuitter");
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quitter);
    connect(quitter, &QAction::triggered, this, [&navigation] { navigation.fin(); });

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(nom);
    disposition->addWidget(version);
    disposition->addSpacing(8);
    disposition->addWidget(description);
    disposition->addSpacing(8);
    disposition->addWidget(ok, 0, Qt::AlignCenter);
    setMinimumWidth(420);
    // The size is settled here, before the centring below reads `size()`.
    adjustSize();

    // Opens centred on the home window (on the screen when it is closed).
    QRect autour;
    if (const QWidget* accueil = navigation.fenetre(Fenetre::Accueil)) autour = accueil->frameGeometry();
    else if (const QScreen* ecran = QGuiApplication::primaryScreen()) autour = ecran->availableGeometry();
    // With neither a home window nor a screen, `autour` stays invalid and the window keeps its
    // default position.
    if (autour.isValid()) {
        QRect cadre(QPoint(0, 0), size());
        cadre.moveCenter(autour.center());
        // For example, a 420 x 300 window on a home window framed at (0, 0) and sized 1000 x 800
        // moves to about (290, 250).
        move(cadre.topLeft());
    }
}

}  // namespace cadraxis
