#include "ui/fenetre_parametres.h"

#include "platform/dialogues.h"
#include "ui/ajustement.h"
#include "ui/navigation.h"
#include "ui/style_parametres.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace cadraxis {

FenetreParametres::FenetreParametres(Navigation& navigation, const Description& description, QWidget* parent)
    : QMainWindow(parent), navigation_(navigation), description_(description)
{
    setObjectName(description.nom);
    setWindowTitle(QString::fromUtf8(description.titre));
    auto* fond = new QWidget(this);
    fond->setObjectName(QStringLiteral("fond") + QString::fromUtf8(description.nom));
    setCentralWidget(fond);
}

QLineEdit* FenetreParametres::ajouterBoite(std::string_view nom, double x, double y, double largeur, double hauteur)
{
    QLineEdit* b = creerBoite(fond(), QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())), x, y, largeur,
                              hauteur);
    boites_.emplace_back(nom, b);
    return b;
}

QLineEdit* FenetreParametres::boite(std::string_view nom) const
{
    for (const auto& [n, b] : boites_)
        if (n == nom) return b;
    return nullptr;
}

void FenetreParametres::ajouterCommandes()
{
    const Description& d = description_;
    auto* retour = new QPushButton(QString::fromUtf8(d.texteRetour), &fond());
    retour->setObjectName("CmdRetourMenu");
    retour->setToolTip(QString::fromUtf8("Retour au menu général"));
    placerTwips(*retour, d.xRetour, d.yRetour, d.largeurRetour, 480);
    connect(retour, &QPushButton::clicked, this, &FenetreParametres::retourMenu);

    QMenu* fichier = menuBar()->addMenu("&Fichier");
    QAction* accueil = fichier->addAction(QString::fromUtf8(d.menuRetour));
    accueil->setObjectName(d.nomMenuRetour);
    connect(accueil, &QAction::triggered, this, &FenetreParametres::retourMenu);
    QMenu* enregistrement = menuBar()->addMenu("&Enregistrement");
    QAction* sauvegarde = enregistrement->addAction(QString::fromUtf8(d.menuSauvegarde));
    sauvegarde->setObjectName(d.nomMenuSauvegarde);
    connect(sauvegarde, &QAction::triggered, this, [this] { sauvegarder(); });
    // Ctrl+Q quits, as from every window.
    auto* quitter = new QAction(QString::fromUtf8("Quitter"), this);
    quitter->setObjectName("RaccourciQuitter");
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quitter);
    connect(quitter, &QAction::triggered, this, [this] { navigation_.fin(); });
}

void FenetreParametres::signalerLecture(const std::string& fichier, const std::filesystem::path& chemin, bool ouvert,
                                        const Statut& statut, const std::string& quoi, const std::string& titre)
{
    if (statut) return;
    const std::string debut = "Le fichier " + fichier + " « " + chemin.string() + " »";
    navigation_.dialogues().message(
        (ouvert ? debut + " est incomplet ou abîmé :\n" + statut.erreur().message +
                      "\n\nLes cases montrent ce qui a pu être lu ; les cases vides n'ont pas pu l'être."
                : debut + " est introuvable ou illisible.\n\nLes cases restent vides.") +
            "\nLe fichier ne sera écrit que si vous enregistrez " + quoi + ".",
        titre);
}

void FenetreParametres::refuser(QLineEdit* b, const std::string& message, const std::string& titre)
{
    navigation_.dialogues().message(message, titre);
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
}

void FenetreParametres::signalerEcriture(const std::string& quoi, const Statut& statut, const std::string& titre)
{
    navigation_.dialogues().message(quoi + " :\n" + statut.erreur().message + "\nLe fichier précédent est inchangé.",
                                    titre);
}

void FenetreParametres::retourMenu()
{
    Navigation& navigation = navigation_;
    const Fenetre moi = description_.fenetre;
    navigation.afficher(Fenetre::Accueil);
    // This window is destroyed here: nothing may follow.
    navigation.fermer(moi);
}

}  // namespace cadraxis
