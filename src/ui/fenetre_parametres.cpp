/*
 * Provides the common base of the parameter windows: it names the window, makes the central
 * background, and tracks the text boxes whose edits count. ajouterBoite and suivre register the
 * boxes in order. retenirTextes records their texts as the reference, and modifiee compares
 * against it. sauvegarder runs the subclass's ecrireParametres, then refreshes the reference and
 * the "saved" line. confirmerAbandon and retourMenu use modifiee to decide whether to ask before
 * leaving. The "saved" line exists only once ajouterCommandes has run, so every use of it checks
 * for null.
 */
#include "ui/fenetre_parametres.h"

#include "platform/dialogues.h"
#include "ui/ajustement.h"
#include "ui/enregistrement.h"
#include "ui/navigation.h"
#include "ui/style_parametres.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cadraxis {

FenetreParametres::FenetreParametres(Navigation& navigation, const Description& description, QWidget* parent)
    : QMainWindow(parent), navigation_(navigation), description_(description)
{
    setObjectName(description.nom);
    setWindowTitle(QString::fromUtf8(description.titre));
    auto* fond = new QWidget(this);
    // The background is named "fond" followed by the window's name; for the list window that gives
    // "fondLISTECOUPE".
    fond->setObjectName(QStringLiteral("fond") + QString::fromUtf8(description.nom));
    setCentralWidget(fond);
}

QLineEdit* FenetreParametres::ajouterBoite(std::string_view nom, double x, double y, double largeur, double hauteur)
{
    // The box is built on the background and also registered under its name; if two boxes share a
    // name, boite() returns the first one.
    QLineEdit* b = creerBoite(fond(), QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())), x, y, largeur,
                              hauteur);
    boites_.emplace_back(nom, b);
    suivre(b);
    return b;
}

void FenetreParametres::suivre(QWidget* b)
{
    // The position in this vector is the position in textes(), which modifiee compares index by
    // index with the reference.
    suivies_.push_back(b);
    // The line telling of the last save goes at the next edit.
    auto effacer = [this] {
        if (enregistre_) enregistre_->clear();
    };
    // Widgets other than QLineEdit and QPlainTextEdit are still recorded, but nothing clears the
    // line on their edits and textes() skips them.
    if (auto* ligne = qobject_cast<QLineEdit*>(b)) connect(ligne, &QLineEdit::textChanged, this, effacer);
    else if (auto* texte = qobject_cast<QPlainTextEdit*>(b)) connect(texte, &QPlainTextEdit::textChanged, this, effacer);
}

QStringList FenetreParametres::textes() const
{
    QStringList t;
    for (const QWidget* b : suivies_) {
        if (auto* ligne = qobject_cast<const QLineEdit*>(b)) t << ligne->text();
        else if (auto* texte = qobject_cast<const QPlainTextEdit*>(b)) t << texte->toPlainText();
    }
    return t;
}

void FenetreParametres::retenirTextes() { retenus_ = textes(); }

// A box edited and then typed back to its old value compares equal, so it does not count as a
// change.
bool FenetreParametres::modifiee() const { return textes() != retenus_; }

bool FenetreParametres::sauvegarder()
{
    // Cleared first, so a failed save never leaves the "saved" line showing.
    if (enregistre_) enregistre_->clear();
    // On failure the reference is kept, so modifiee stays true and the window will still ask
    // before being left.
    if (!ecrireParametres()) return false;
    // The boxes now show what the file holds: that is the new reference.
    retenirTextes();
    if (enregistre_) enregistre_->setText(QString::fromUtf8(TexteParametresEnregistres));
    return true;
}

bool FenetreParametres::confirmerAbandon()
{
    if (!modifiee()) return true;
    // Receives sauvegarder as its save action; a refused save therefore makes this return false.
    return demanderAvantAbandon(navigation_, description_.question, description_.titre,
                                [this] { return sauvegarder(); });
}

QLineEdit* FenetreParametres::boite(std::string_view nom) const
{
    // Linear search by name; returns nullptr when no box has that name.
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

    // "&Fichier" is added to the menu bar first; the list window finds it as the bar's first
    // action.
    QMenu* fichier = menuBar()->addMenu("&Fichier");
    QAction* accueil = fichier->addAction(QString::fromUtf8(d.menuRetour));
    accueil->setObjectName(d.nomMenuRetour);
    connect(accueil, &QAction::triggered, this, &FenetreParametres::retourMenu);
    QMenu* enregistrement = menuBar()->addMenu("&Enregistrement");
    QAction* sauvegarde = enregistrement->addAction(QString::fromUtf8(d.menuSauvegarde));
    sauvegarde->setObjectName(d.nomMenuSauvegarde);
    sauvegarde->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The lambda ignores sauvegarder's result; any failure has already been reported in a message.
    connect(sauvegarde, &QAction::triggered, this, [this] { sauvegarder(); });
    // Under the return button: says that the last save happened, without a
    // box to click away.
    enregistre_ = new QLabel(&fond());
    enregistre_->setObjectName("LbEnregistre");
    enregistre_->setFont(policeParametres());
    enregistre_->setAlignment(Qt::AlignCenter);
    enregistre_->setTextFormat(Qt::PlainText);
    QPalette p = enregistre_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    enregistre_->setPalette(p);
    // Below the button's 39 pixels (585 twips at the design scale).
    placerTwips(*enregistre_, d.xRetour, d.yRetour + 660, d.largeurRetour, 300);
    // Ctrl+Q quits, as from every window.
    auto* quitter = new QAction(QString::fromUtf8("Quitter"), this);
    quitter->setObjectName("RaccourciQuitter");
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Added to the window itself rather than to a menu, so the shortcut works while the window is
    // active without showing a menu item.
    addAction(quitter);
    connect(quitter, &QAction::triggered, this, [this] { navigation_.fin(); });
    // Escape leaves as the return command does, unsaved changes asked about.
    auto* echap = new QAction(QString::fromUtf8("Retour au menu général"), this);
    echap->setObjectName("RaccourciEchap");
    echap->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(echap);
    connect(echap, &QAction::triggered, this, &FenetreParametres::retourMenu);
}

void FenetreParametres::signalerLecture(const std::string& fichier, const std::filesystem::path& chemin, bool ouvert,
                                        const Statut& statut, const std::string& quoi, const std::string& titre)
{
    // A successful read produces no message.
    if (statut) return;
    const std::string debut = "Le fichier " + fichier + " « " + chemin.string() + " »";
    // Example: `ouvert` false gives "…est introuvable ou illisible", then "Les cases restent
    // vides", then the sentence about `quoi`.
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
    if (!confirmerAbandon()) return;
    // Both values are copied into locals because fermer destroys this window and its members with
    // it.
    Navigation& navigation = navigation_;
    const Fenetre moi = description_.fenetre;
    navigation.afficher(Fenetre::Accueil);
    // This window is destroyed here: nothing may follow.
    navigation.fermer(moi);
}

}  // namespace cadraxis
