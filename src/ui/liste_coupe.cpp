/*
 * Provides the window that edits a cutting list: kerf, trim, shortest kept offcut, bar lengths,
 * pieces and stock offcuts, built on the shared parameter window. afficherListe writes a
 * ListePieces into the boxes and makes that the reference. lireBoites parses the boxes back, using
 * entier and couper, and checks the result with VerifieListe. Saving goes through ecrireParametres
 * or enregistrerSous into ecrire. creerFenetrePlanListe builds the plan sheet from the list
 * window's current boxes. That sheet's callback looks the list window up again and rewrites its
 * offcuts through appliquerChutes.
 */
#include "ui/liste_coupe.h"

#include "etat/etat.h"
#include "platform/qt_locale.h"
#include "sheets/fichier_liste.h"
#include "sheets/preparation.h"
#include "ui/ajustement.h"
#include "ui/apparence.h"
#include "ui/enregistrement.h"
#include "ui/fenetre_feuille.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"
#include "ui/style_parametres.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <charconv>
#include <sstream>

namespace cadraxis {

namespace {

// A new list, with the kerf, trim and shortest reusable offcut of the stock
// bars file when it reads (none otherwise).
ListePieces listeNouvelle(const Etat& etat)
{
    ListePieces nouvelle;
    nouvelle.nom = NomListeSansNom;
    // When the bars file cannot be read, the ListePieces defaults stay.
    if (const Resultat<ParamBarres> barres = lireBarres(etat)) {
        nouvelle.traitScie = barres.valeur().TraitScie;
        nouvelle.affranchissement = barres.valeur().Affranchissement;
        nouvelle.chuteMini = barres.valeur().ChuteMini;
    }
    return nouvelle;
}

// QString::fromStdString reads the bytes as UTF-8.
QString texte(const std::string& s) { return QString::fromStdString(s); }

// A whole number within [mini, maxi], blanks around it allowed.
std::optional<int> entier(const std::string& s, int mini, int maxi)
{
    // Only spaces and tabs are trimmed; text made only of them has no number.
    const std::size_t debut = s.find_first_not_of(" \t");
    if (debut == std::string::npos) return std::nullopt;
    const std::size_t fin = s.find_last_not_of(" \t");
    int v = 0;
    const char* d = s.data() + debut;
    const char* f = s.data() + fin + 1;
    // std::from_chars must consume the whole trimmed text: "  42 " gives 42, while "4 2" stops at
    // the space and is refused. A leading '+' is refused too.
    auto [p, ec] = std::from_chars(d, f, v);
    if (ec != std::errc() || p != f || v < mini || v > maxi) return std::nullopt;
    return v;
}

// The first words of a line and what follows them (the label, blanks inside
// kept).
struct Mots {
    std::vector<std::string> mots;
    std::string reste;
};
Mots couper(const std::string& ligne, int combien)
{
    Mots r;
    std::size_t i = 0;
    for (int k = 0; k < combien; ++k) {
        // Words are separated by spaces and tabs; for "2170 2 MONTANT G" with combien 2, mots is
        // {"2170","2"} and reste is "MONTANT G".
        i = ligne.find_first_not_of(" \t", i);
        // A line with fewer words returns those found with an empty reste; "2250" gives just
        // {"2250"}.
        if (i == std::string::npos) return r;
        // std::min turns npos into the line's end when the word closes the line.
        const std::size_t fin = std::min(ligne.find_first_of(" \t", i), ligne.size());
        r.mots.push_back(ligne.substr(i, fin - i));
        i = fin;
    }
    i = ligne.find_first_not_of(" \t", i);
    if (i != std::string::npos) {
        r.reste = ligne.substr(i);
        // Removes trailing blanks and a carriage return from the label, so "MONTANT G \r" becomes
        // "MONTANT G".
        r.reste.erase(r.reste.find_last_not_of(" \t\r") + 1);
    }
    return r;
}

// The Erreur converts into the Resultat or Statut that the calling function returns.
Erreur refus(std::string message) { return Erreur{TypeErreur::Donnee, std::move(message)}; }

}  // namespace

FenetreListe::FenetreListe(Navigation& navigation, QWidget* parent)
    : FenetreParametres(navigation,
                        {Fenetre::Liste, "LISTECOUPE", TitreListe, "Menu général", "&Menu général", "Mnuaccueil", 5160,
                         300, 2880, "&Enregistrer la liste", "Mnu_EnregistrerListe", QuestionListeModifiee},
                        parent)
{
    QWidget* fond = &this->fond();
    lbNom_ = creerLibelle(*fond, "LbNomListe", QString(), 240, 0, 4620, 270);
    lbNom_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    creerLibelle(*fond, "LbTraitScie", "TRAIT DE SCIE (mm) :", 240, 300, 3600, 300);
    traitScie_ = ajouterBoite("TraitScie", 3960, 300, 900, 300);
    auto* lbAffranchissement = creerLibelle(*fond, "LbAffranchissement", QString::fromUtf8("AFFRANCHISSEMENT (mm) :"),
                                           240, 660, 3600, 300);
    lbAffranchissement->setToolTip(QString::fromUtf8("Longueur retirée à chaque bout de barre"));
    affranchissement_ = ajouterBoite("Affranchissement", 3960, 660, 900, 300);
    creerLibelle(*fond, "LbChuteMini", QString::fromUtf8("CHUTE GARDÉE À PARTIR DE (mm) :"), 240, 1020, 3600, 300);
    chuteMini_ = ajouterBoite("ChuteMini", 3960, 1020, 900, 300);

    creerLibelle(*fond, "LbBarres", QString::fromUtf8("LONGUEURS DES BARRES (mm), séparées par des blancs :"), 240,
                 1500, 7800, 300);
    // Made with creerBoite rather than ajouterBoite, so boite() does not find it; suivre still
    // makes its edits count.
    barres_ = creerBoite(*fond, "Barres", 240, 1860, 7800, 300);
    suivre(barres_);

    creerLibelle(*fond, "LbPieces",
                 QString::fromUtf8("PIÈCES : une par ligne, longueur (mm), nombre, repère (2170 2 MONTANT G)"), 240,
                 2340, 7800, 300);
    pieces_ = new QPlainTextEdit(fond);
    pieces_->setObjectName("Pieces");
    pieces_->setFont(policeParametres());
    placerTwips(*pieces_, 240, 2700, 7800, 3000);
    suivre(pieces_);

    creerLibelle(*fond, "LbChutes",
                 QString::fromUtf8("CHUTES EN STOCK : une par ligne, longueur (mm), nombre (2250 2)"), 240, 5880, 7800,
                 300);
    chutes_ = new QPlainTextEdit(fond);
    chutes_->setObjectName("Chutes");
    chutes_->setFont(policeParametres());
    placerTwips(*chutes_, 240, 6240, 7800, 1500);
    suivre(chutes_);

    // The list's own commands, under the return button.
    struct Commande {
        const char* nom;
        const char* legende;
        double y;
        void (FenetreListe::*action)();
    };
    // The buttons are placed 720 twips apart (1560, 2280, 3000); "Enregistrer sous" continues the
    // spacing at 3720.
    const Commande commandes[] = {
        {"CmdPlanListe", "Plan de coupe", 1560, &FenetreListe::voirPlan},
        {"CmdNouvelleListe", "Nouvelle liste", 2280, &FenetreListe::nouvelleListe},
        {"CmdOuvrirListe", "Ouvrir une liste", 3000, &FenetreListe::ouvrirListe},
    };
    for (const Commande& c : commandes) {
        auto* b = new QPushButton(QString::fromUtf8(c.legende), fond);
        b->setObjectName(c.nom);
        b->setToolTip(QString::fromUtf8(c.legende));
        placerTwips(*b, 8400, c.y, 2880, 480);
        // The member pointer is copied, because c only lives for one pass of the loop.
        auto action = c.action;
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    }
    auto* enregistrerSousBouton = new QPushButton(QString::fromUtf8("Enregistrer sous"), fond);
    enregistrerSousBouton->setObjectName("CmdEnregistrerSous");
    placerTwips(*enregistrerSousBouton, 8400, 3720, 2880, 480);
    connect(enregistrerSousBouton, &QPushButton::clicked, this, [this] { enregistrerSous(); });

    // Must run before the lookup below, since it creates the "&Fichier" menu.
    ajouterCommandes();
    // The "&Fichier" menu is the menu bar's first.
    QMenu* menuFichier = menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().first()->menu();
    if (menuFichier) {
        menuFichier->addSeparator();
        const std::pair<const char*, const char*> items[] = {{"Mnu_NouvelleListe", "&Nouvelle liste"},
                                                             {"Mnu_OuvrirListe", "&Ouvrir une liste…"},
                                                             {"Mnu_EnregistrerSous", "Enregistrer &sous…"},
                                                             {"Mnu_PlanListe", "&Plan de coupe"}};
        for (const auto& [nom, legende] : items) {
            QAction* a = menuFichier->addAction(QString::fromUtf8(legende));
            a->setObjectName(nom);
        }
        // findChild finds the items just added, which QMenu::addAction makes children of the menu.
        connect(menuFichier->findChild<QAction*>("Mnu_NouvelleListe"), &QAction::triggered, this,
                [this] { nouvelleListe(); });
        connect(menuFichier->findChild<QAction*>("Mnu_OuvrirListe"), &QAction::triggered, this,
                [this] { ouvrirListe(); });
        connect(menuFichier->findChild<QAction*>("Mnu_EnregistrerSous"), &QAction::triggered, this,
                [this] { enregistrerSous(); });
        connect(menuFichier->findChild<QAction*>("Mnu_PlanListe"), &QAction::triggered, this, [this] { voirPlan(); });
    }

    colorerFond(*centralWidget());
    // Starts on a new, unnamed list; afficherListe also makes it the reference, so an untouched
    // window is not "modified".
    const ListePieces nouvelle = listeNouvelle(navigation_.etat());
    afficherListe(nouvelle, std::nullopt);
    ajusterFenetre(*this, metriquesAjustees(navigation_.metriques(), GenreFenetre::Parametres), GenreFenetre::Parametres);
}

// Uses the file's stem, so "/ateliers/cuisine.lst" gives "cuisine"; with no file it gives
// NomListeSansNom.
std::string FenetreListe::nom() const { return fichier_ ? fichier_->stem().string() : std::string(NomListeSansNom); }

// Writes the boxes in exactly the format lireBoites reads back: bars separated by blanks, one
// "length count" offcut per line, and pieces as "length count label".
void FenetreListe::afficherListe(const ListePieces& liste, std::optional<std::filesystem::path> fichier)
{
    // Set first, because nom() below depends on it.
    fichier_ = std::move(fichier);
    traitScie_->setText(QString::number(liste.traitScie));
    affranchissement_->setText(QString::number(liste.affranchissement));
    chuteMini_->setText(QString::number(liste.chuteMini));
    QStringList barres;
    for (int l : liste.barres) barres << QString::number(l);
    barres_->setText(barres.join(' '));
    QStringList chutes;
    for (const ChuteListe& c : liste.chutes) chutes << QString::number(c.longueur) + ' ' + QString::number(c.nombre);
    chutes_->setPlainText(chutes.join('\n'));
    QStringList pieces;
    for (const PieceListe& p : liste.pieces) {
        QString ligne = QString::number(p.longueur) + ' ' + QString::number(p.nombre);
        // An empty label is left out, so the line has just two words.
        if (!p.repere.empty()) ligne += ' ' + texte(p.repere);
        pieces << ligne;
    }
    pieces_->setPlainText(pieces.join('\n'));
    lbNom_->setText(texte(nom()));
    setWindowTitle(QString::fromUtf8(TitreListe) + " - " + texte(nom()));
    retenirTextes();
}

// Returns at the first fault, checking in order: the three widths, the bars, the offcuts, the
// pieces, and finally the whole list.
Resultat<ListePieces> FenetreListe::lireBoites() const
{
    ListePieces l;
    l.nom = nom();
    // Each box is paired with the field it fills; noms gives the wording of the message at the
    // same index.
    const std::pair<QLineEdit*, int ListePieces::*> largeurs[] = {
        {traitScie_, &ListePieces::traitScie},
        {affranchissement_, &ListePieces::affranchissement},
        {chuteMini_, &ListePieces::chuteMini},
    };
    const char* noms[] = {"Le trait de scie", "L'affranchissement", "La chute minimale"};
    for (std::size_t i = 0; i < std::size(largeurs); ++i) {
        auto v = entier(largeurs[i].first->text().toStdString(), 0, LargeurListeMaxi);
        if (!v) return refus(std::string(noms[i]) + " doit être un nombre entier de 0 à 10000 millimètres.");
        l.*largeurs[i].second = *v;
    }
    // The bars are split on any whitespace; an empty box gives a list with no bars.
    std::istringstream flux(barres_->text().toStdString());
    for (std::string m; flux >> m;) {
        auto v = entier(m, LongueurListeMini, LongueurListeMaxi);
        if (!v) return refus("Longueur de barre « " + m + " » non valide : de 1 à 100000 mm.");
        l.barres.push_back(*v);
    }
    int numero = 0;
    // Every line is counted, blank ones included, so the number in a message matches the line in
    // the box.
    for (const QString& q : chutes_->toPlainText().split('\n')) {
        ++numero;
        const Mots m = couper(q.toStdString(), 2);
        if (m.mots.empty()) continue;
        // An offcut needs exactly two words: "2250 2" is accepted, while "2250" and "2250 2 x" are
        // both refused.
        auto longueur = m.mots.size() == 2 ? entier(m.mots[0], LongueurListeMini, LongueurListeMaxi) : std::nullopt;
        auto nombre = m.mots.size() == 2 ? entier(m.mots[1], 1, MaxPiecesListe) : std::nullopt;
        if (!longueur || !nombre || !m.reste.empty())
            return refus("Chute de la ligne " + std::to_string(numero) +
                         " : il faut la longueur (1 à 100000 mm) et le nombre (2250 2).");
        l.chutes.push_back({*longueur, *nombre});
    }
    numero = 0;
    for (const QString& q : pieces_->toPlainText().split('\n')) {
        ++numero;
        const Mots m = couper(q.toStdString(), 2);
        if (m.mots.empty()) continue;
        // Anything after the first two words becomes the label: "2170 2 MONTANT G" gives length
        // 2170, count 2, label "MONTANT G". A line with a length alone is refused.
        auto longueur = entier(m.mots[0], LongueurListeMini, LongueurListeMaxi);
        if (!longueur)
            return refus("Pièce de la ligne " + std::to_string(numero) + " : longueur « " + m.mots[0] +
                         " » non valide (1 à 100000 mm).");
        auto nombre = m.mots.size() == 2 ? entier(m.mots[1], 1, MaxPiecesListe) : std::nullopt;
        if (!nombre)
            return refus("Pièce de la ligne " + std::to_string(numero) + " : il faut le nombre après la longueur.");
        l.pieces.push_back({*longueur, *nombre, m.reste});
    }
    // The check over the whole list returns its own error unchanged.
    if (Statut s = VerifieListe(l); !s) return s.erreur();
    return l;
}

// The dialogs open in the folder of the list's file, or in the sheets folder of the user folder
// for a list not yet saved.
std::filesystem::path FenetreListe::repertoireInitial() const
{
    if (fichier_) return fichier_->parent_path();
    return repertoireFiches(navigation_.etat().dossierUtilisateur);
}

// Only on a successful write does the path become the list's file, updating the name label and the
// title. Refreshing the reference is left to the callers.
bool FenetreListe::ecrire(const std::filesystem::path& chemin)
{
    Resultat<ListePieces> l = lireBoites();
    if (!l) {
        navigation_.dialogues().message(l.erreur().message, TitreListe);
        return false;
    }
    if (Statut s = ecrireListe(chemin, *l); !s) {
        signalerEcriture("La liste n'a pas pu être enregistrée", s, TitreListe);
        return false;
    }
    l.valeur().nom = chemin.stem().string();
    // From here on, a plain save writes to this file without asking for a name.
    fichier_ = chemin;
    lbNom_->setText(texte(nom()));
    setWindowTitle(QString::fromUtf8(TitreListe) + " - " + texte(nom()));
    return true;
}

bool FenetreListe::ecrireParametres()
{
    // A list that already has a file is written in place, without a dialog.
    if (fichier_) return ecrire(*fichier_);
    // A new list: its name first. Its boxes are checked before the dialog.
    if (Resultat<ListePieces> l = lireBoites(); !l) {
        navigation_.dialogues().message(l.erreur().message, TitreListe);
        return false;
    }
    auto choix = navigation_.dialogues().enregistrerFichier("Enregistrer une liste de pièces", FiltreListe,
                                                           repertoireInitial().string());
    // A cancelled dialog returns false, so sauvegarder keeps the old reference.
    if (!choix) return false;
    return ecrire(choix->chemin);
}

bool FenetreListe::enregistrerSous()
{
    // Always asks for a name. Because it does not go through sauvegarder, it calls retenirTextes
    // itself and does not show the "saved" line.
    if (Resultat<ListePieces> l = lireBoites(); !l) {
        navigation_.dialogues().message(l.erreur().message, TitreListe);
        return false;
    }
    auto choix = navigation_.dialogues().enregistrerFichier("Enregistrer une liste de pièces", FiltreListe,
                                                           repertoireInitial().string());
    if (!choix) return false;
    if (!ecrire(choix->chemin)) return false;
    retenirTextes();
    return true;
}

void FenetreListe::nouvelleListe()
{
    if (!confirmerAbandon()) return;
    const ListePieces nouvelle = listeNouvelle(navigation_.etat());
    // Any plan shown belongs to the list being dropped, so it is closed.
    navigation_.fermer(Fenetre::PlanListe);
    afficherListe(nouvelle, std::nullopt);
}

void FenetreListe::ouvrirListe()
{
    if (!confirmerAbandon()) return;
    auto choix = navigation_.dialogues().ouvrirFichier("Ouvrir une liste de pièces", FiltreListe,
                                                      repertoireInitial().string());
    if (!choix) return;
    // A list that cannot be read leaves the shown list and its file unchanged.
    Resultat<ListePieces> l = lireListe(choix->chemin);
    if (!l) {
        // The list in the window stays as it was.
        navigation_.dialogues().message("La liste « " + choix->titre + " » n'a pas pu être lue :\n" +
                                            l.erreur().message,
                                        TitreListe);
        return;
    }
    navigation_.fermer(Fenetre::PlanListe);
    afficherListe(*l, std::filesystem::path(choix->chemin));
}

void FenetreListe::voirPlan()
{
    // A plan shown is of the list as it was: it is made again.
    navigation_.fermer(Fenetre::PlanListe);
    navigation_.afficher(Fenetre::PlanListe);
}

// Reads the current boxes, applies the changes, and rewrites only the offcuts box. That edit
// clears the "saved" line and makes the window count as modified. On any failure the boxes are
// left as they were.
Statut FenetreListe::appliquerChutes(const std::vector<ChangementChutes>& changements)
{
    Resultat<ListePieces> l = lireBoites();
    if (!l) return l.erreur();
    // Qualified so that it calls the free function rather than this member.
    Resultat<ListePieces> nouvelle = cadraxis::appliquerChutes(*l, changements);
    if (!nouvelle) return nouvelle.erreur();
    QStringList chutes;
    for (const ChuteListe& c : nouvelle->chutes) chutes << QString::number(c.longueur) + ' ' + QString::number(c.nombre);
    chutes_->setPlainText(chutes.join('\n'));
    return {};
}

std::unique_ptr<QWidget> creerFenetreListe(Navigation& navigation)
{
    return std::make_unique<FenetreListe>(navigation);
}

std::unique_ptr<QWidget> creerFenetrePlanListe(Navigation& navigation)
{
    // Without an open list window, there is no plan to make.
    auto* liste = qobject_cast<FenetreListe*>(navigation.fenetre(Fenetre::Liste));
    if (!liste) return nullptr;
    Resultat<ListePieces> l = liste->lireBoites();
    if (!l) {
        navigation.dialogues().message(l.erreur().message, TitreListe);
        return nullptr;
    }
    // Builds the plan sheet's state from the list and today's date; its error is shown and no
    // window is made.
    Resultat<Etat> etat = preparerPlanListe(*l, dateDuJour());
    if (!etat) {
        navigation.dialogues().message(etat.erreur().message, TitreListe);
        return nullptr;
    }
    // The workshop's name and telephone in the information block, as its
    // parameter file holds them now (those in memory when it does not read).
    etat.valeur().paramFab = navigation.etat().paramFab;
    // Only a successful read replaces the parameters copied from memory on the line above.
    if (ParamFab lus; LitParamFab(cheminParamFab(navigation.etat().dossierUtilisateur), lus))
        etat.valeur().paramFab = lus;
    return std::make_unique<FenetreFeuille>(navigation, Fenetre::PlanListe, std::move(*etat), [&navigation](const auto& changements) {
        // The list window is looked up again on each call, because it may have been closed after
        // the plan opened.
        auto* fenetre = qobject_cast<FenetreListe*>(navigation.fenetre(Fenetre::Liste));
        if (!fenetre) return Statut(Erreur{TypeErreur::Donnee, "La fenêtre de la liste est fermée."});
        return fenetre->appliquerChutes(changements);
    });
}

}  // namespace cadraxis
