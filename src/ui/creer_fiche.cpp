#include "ui/creer_fiche.h"

#include "calc/calcul_fabrication.h"
#include "model/enregistrements.h"
#include "model/fichier_fiche.h"
#include "model/nombres.h"
#include "model/types_ouverture.h"
#include "params/param_fab.h"
#include "ui/ajustement.h"
#include "ui/boutons_types.h"
#include "ui/enregistrement.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"
#include "ui/pictogrammes_saisie.h"

#include <QAction>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace cadraxis {

namespace {

const QColor CouleurFenetre(60, 120, 255);
const QColor CouleurSection(255, 255, 128);     // the six section-width columns
const QColor CouleurNumero(255, 224, 192);      // line numbers
const QColor CouleurOscilloBattant(192, 192, 192);
const QColor CouleurEnteteSection(0, 0, 64);
const QColor CouleurEnteteLigne(192, 192, 0);
const QColor CouleurLibelleClients(64, 0, 64);
const QColor CouleurTexteFichier(0, 64, 0);


// The grid scrolls inside an area whose top-left corner is at this design
// place; the rows keep their design places relative to the window.
constexpr double OrigineX = 5580;
constexpr double OrigineY = 465;
constexpr double HauteurRangee = 300;

QFont police(double points, bool gras = false)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// What a screen reader says of a grid box's column: its heading.
QString nomAccessible(Colonne c);
std::string s(const QString& t) { return t.toStdString(); }

// Where each column's boxes and head lie; what a column is (its head, its
// tooltip, its length) is the column table of saisie_lignes.h.
struct DispositionColonne {
    Colonne colonne;
    double x, largeur;
    Qt::Alignment alignement;
    bool section;          // yellow box, white head on dark blue
};

// The line columns are designed edge to edge (each box ends where the next
// begins), so that no two boxes share a pixel.
const std::array<DispositionColonne, NbColonnes> Colonnes = {{
    {Colonne::Num, 7680, 400, Qt::AlignRight, false},
    {Colonne::Desig, 8160, 1080, Qt::AlignHCenter, false},
    {Colonne::Qu, 9240, 600, Qt::AlignRight, false},
    {Colonne::Haut, 9840, 960, Qt::AlignRight, false},
    {Colonne::Larg, 10800, 960, Qt::AlignRight, false},
    {Colonne::Four, 11760, 600, Qt::AlignRight, false},
    {Colonne::Rem, 12360, 2000, Qt::AlignRight, false},
    {Colonne::LgBAT, 5640, 330, Qt::AlignHCenter, true},
    {Colonne::LgMD, 5970, 330, Qt::AlignHCenter, true},
    {Colonne::LgTDH, 6300, 330, Qt::AlignHCenter, true},
    {Colonne::LgTDB, 6630, 330, Qt::AlignHCenter, true},
    {Colonne::LgTO, 6960, 330, Qt::AlignHCenter, true},
    {Colonne::LgEMB, 7290, 330, Qt::AlignHCenter, true},
}};

// The number column has no head over it.
bool aUneTete(Colonne c) { return c != Colonne::Num; }

QString nomAccessible(Colonne c) { return aUneTete(c) ? q(enteteColonne(c)) : QStringLiteral("NUMÉRO"); }

QLabel* libelle(QWidget* parent, const QString& nom, const QString& texte, const QColor& texteCouleur,
                const QColor& fond, const QFont& f)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, texteCouleur);
    l->setPalette(p);
    return l;
}

void colorerBoite(QLineEdit& b, const QColor& c)
{
    QPalette p = b.palette();
    p.setColor(QPalette::Base, c);
    b.setPalette(p);
}

}  // namespace

CreerFiche::CreerFiche(Navigation& navigation, QWidget* parent) : QMainWindow(parent), navigation_(navigation)
{
    // The recovery file follows the changes a moment later, so that typing
    // is not slowed by a write at each key.
    minuterieRecuperation_.setSingleShot(true);
    minuterieRecuperation_.setInterval(DelaiRecuperationMs);
    connect(&minuterieRecuperation_, &QTimer::timeout, this, [this] { mettreAJourRecuperation(); });
    if (!etat().dossierUtilisateur.empty()) fichierRecuperation_ = cheminRecuperation(etat().dossierUtilisateur);
    construire();
    ouvrir();
    // A change made elsewhere (a save, the parameters' species) shows here.
    observateur_ = std::make_shared<const DocumentFiche::Observateur>([this] {
        if (!changementPropre_) suivreDocument();
    });
    document().setObservateur(observateur_);
}

CreerFiche::~CreerFiche()
{
    // The window may outlive the application's state by a moment (it is
    // destroyed once the event loop comes back): only its own path is used.
    minuterieRecuperation_.stop();
    observateur_.reset();
    if (!fichierRecuperation_.empty()) supprimerRecuperation(fichierRecuperation_);
    // The boxes outlive this body a moment; hiding the window then takes
    // their focus, which must not reach the lines already gone.
    for (auto& r : rangees_)
        for (QLineEdit* b : r)
            if (b) b->disconnect(this);
    for (QLineEdit* b : {ClientsTxt_, DateTxt_, BoisTxt_})
        if (b) b->disconnect(this);
}

Etat& CreerFiche::etat() { return navigation_.etat(); }

void CreerFiche::construire()
{
    setObjectName("creerfiche");
    setWindowTitle(QString::fromUtf8("Entrée des données"));

    auto* fond = new QWidget(this);
    fond->setObjectName("fondCreerfiche");
    fond->setFont(police(8.25));
    fond->setAutoFillBackground(true);
    QPalette pf = fond->palette();
    pf.setColor(QPalette::Window, CouleurFenetre);
    fond->setPalette(pf);
    setCentralWidget(fond);
    setPalette(pf);

    // Menu.
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName("Mnu_Fichier");
    QAction* enregistrer = fichier->addAction(QStringLiteral("&Enregistrer la fiche en cours"));
    enregistrer->setObjectName("Mnu_EnregistreDefaut");
    enregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(enregistrer, &QAction::triggered, this, [this] { enregistrerEtRevenir(); });
    QAction* sortir = fichier->addAction(QStringLiteral("&Sortir sans sauvegarder la fiche"));
    sortir->setObjectName("Mnu_sortir");
    connect(sortir, &QAction::triggered, this, [this] { sortirSansSauvegarder(); });
    QMenu* edition = menuBar()->addMenu(QString::fromUtf8("&Édition"));
    edition->setObjectName("Mnu_Edition");
    annuler_ = edition->addAction(QStringLiteral("&Annuler"));
    annuler_->setObjectName("Mnu_Annuler");
    annuler_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(annuler_, &QAction::triggered, this, [this] { annuler(); });
    retablir_ = edition->addAction(QString::fromUtf8("&Rétablir"));
    retablir_->setObjectName("Mnu_Retablir");
    retablir_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(retablir_, &QAction::triggered, this, [this] { retablir(); });
    annuler_->setEnabled(false);
    retablir_->setEnabled(false);
    // Ctrl+Q quits, as from every window; the question about unsaved
    // changes comes first.
    auto* quitter = new QAction(QStringLiteral("Quitter"), this);
    quitter->setObjectName("RaccourciQuitter");
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quitter);
    connect(quitter, &QAction::triggered, this, [this] { navigation_.fin(); });
    // Escape brings the home window forward; the sheet stays as typed here.
    auto* echap = new QAction(QString::fromUtf8("Menu général"), this);
    echap->setObjectName("RaccourciEchap");
    echap->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(echap);
    connect(echap, &QAction::triggered, this, [this] { navigation_.afficher(Fenetre::Accueil); });

    // File label.
    LbFichier_ = libelle(fond, "LbFichier", {}, CouleurTexteFichier, CouleurSection, police(7.8, true));
    placerTwips(*LbFichier_, 120, 120, 4815, 345);

    // The two pictures heading the type buttons.
    // As wide as the room left of the grid allows, so that each heading
    // shows whole.
    auto* titrePF = libelle(fond, "ImgPortesFenetres", QString::fromUtf8("PORTES-FENÊTRES"), Qt::white,
                            CouleurEnteteSection, police(9, true));
    placerTwips(*titrePF, 360, 720, 2400, 600);
    auto* titreCR = libelle(fond, "ImgCroiseesChassis", QString::fromUtf8("CROISÉES ET CHÂSSIS"), Qt::white,
                            CouleurEnteteSection, police(9, true));
    placerTwips(*titreCR, 3000, 720, 2400, 600);

    // Type buttons: a drawing of the opening and its designation.
    for (const BoutonType& type : BoutonsTypes) {
        auto* b = new QPushButton(fond);
        b->setObjectName(q(type.bouton));
        b->setFont(police(8.25, true));
        b->setText(type.designation.empty() ? QStringLiteral("COULISSANT") : q(type.designation));
        b->setAccessibleName(b->text());
        b->setIcon(QIcon(pictogrammeOuverture(type.bouton, QSize(40, 28))));
        b->setIconSize(QSize(40, 28));
        // Reached by Tab, pressed by Enter or Space.
        b->setAutoDefault(true);
        placerTwips(*b, type.x, type.y, 2010, 495);
        if (type.code.empty()) {
            b->setToolTip(QStringLiteral("Ce bouton sera actif dans les prochaines versions du logiciel"));
            continue;  // inactive: no action
        }
        connect(b, &QPushButton::clicked, this, [this, &type] { cliqueType(type); });
        // Its key, from anywhere in the window, shown under the designation.
        const QKeySequence touche(q(type.touche));
        const QString nomTouche = touche.toString(QKeySequence::PortableText).replace("Shift+", QString::fromUtf8("Maj+"));
        b->setText(b->text() + '\n' + nomTouche);
        b->setToolTip(b->accessibleName() + QString::fromUtf8(" (touche ") + nomTouche + ')');
        auto* raccourci = new QAction(b->accessibleName(), this);
        raccourci->setObjectName("Touche" + b->objectName());
        raccourci->setShortcut(touche);
        addAction(raccourci);
        connect(raccourci, &QAction::triggered, b, &QPushButton::click);
    }

    // Command buttons: the fixed pixel size of the fitted window's buttons
    // holds no full tooltip, so they carry a short caption.
    struct Commande {
        const char* nom;
        double x, y;
        const char* legende;
        const char* infobulle;
        void (CreerFiche::*action)();
    };
    const Commande commandes[] = {
        {"Command1", 360, 6120, "Modifier une ligne", "Modification d'une ligne, à votre choix",
         &CreerFiche::choisirLigneAModifier},
        {"Command2", 360, 6720, "Supprimer une ligne", "Suppression de la dernière ligne entrée",
         &CreerFiche::supprimerLigneChoisie},
        {"Command3", 360, 7320, "Annuler la dernière", "Annulation de la dernière ligne entrée",
         &CreerFiche::supprimerDerniereLigne},
        {"Command4", 360, 7920, "Enregistrer", "Sauvegarde des données", &CreerFiche::enregistrerEtRevenir},
        {"Command5", 3000, 7800, "Classer les lignes",
         "Vous pouvez changer l'ordre d'entrée de vos lignes pour les classer par catégories et ordre de "
         "grandeur.",
         &CreerFiche::classerLignes},
    };
    for (const auto& c : commandes) {
        auto* b = new QPushButton(QString::fromUtf8(c.legende), fond);
        b->setObjectName(c.nom);
        b->setFont(police(8.25, true));
        b->setToolTip(QString::fromUtf8(c.infobulle));
        b->setAccessibleName(b->text());
        b->setAutoDefault(true);
        placerTwips(*b, c.x, c.y, 2020, 585);
        connect(b, &QPushButton::clicked, this, [this, a = c.action] { (this->*a)(); });
    }

    // Header fields.
    const QFont policeEntete = police(10.8, true);
    auto* lbClients = libelle(fond, "LbClients", QStringLiteral("NOM DU OU DES CLIENTS"), Qt::white,
                              CouleurLibelleClients, policeEntete);
    placerTwips(*lbClients, 120, 8740, 3615, 300);
    auto* lbDate = libelle(fond, "LbDate", QStringLiteral("DATE "), Qt::white, CouleurEnteteSection, policeEntete);
    placerTwips(*lbDate, 3960, 8740, 1335, 300);
    auto* lbBois = libelle(fond, "LbEssences", QStringLiteral("ESSENCES DES BOIS UTILISES"), Qt::white,
                           CouleurEnteteSection, policeEntete);
    placerTwips(*lbBois, 120, 9580, 5175, 300);

    auto boiteEntete = [fond](const char* nom, double x, double y, double l) {
        auto* b = new QLineEdit(fond);
        b->setObjectName(nom);
        b->setAlignment(Qt::AlignHCenter);
        placerTwips(*b, x, y, l, 300);
        return b;
    };
    ClientsTxt_ = boiteEntete("ClientsTxt", 120, 9070, 3615);
    DateTxt_ = boiteEntete("DateTxt", 3960, 9070, 1335);
    BoisTxt_ = boiteEntete("BoisTxt", 120, 9910, 3135);

    ListBois_ = new QListWidget(fond);
    ListBois_->setObjectName("ListBois");
    placerTwips(*ListBois_, 3480, 9910, 1815, 240);
    connect(ListBois_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choisirEssence(item); });
    // The arrows and the other keys of the list choose as a click does.
    ListBois_->installEventFilter(this);
    const std::pair<QLineEdit*, ChampEntete> entetes[] = {
        {ClientsTxt_, ChampEntete::Clients}, {DateTxt_, ChampEntete::Date}, {BoisTxt_, ChampEntete::Essence}};
    for (const auto& [b, champ] : entetes) {
        b->setAccessibleName(champ == ChampEntete::Clients ? QStringLiteral("Client")
                             : champ == ChampEntete::Date  ? QStringLiteral("Date")
                                                           : QStringLiteral("Essence"));
        // Every change of its text, typed, pasted or undone in the box,
        // reaches the document; leaving the box closes the step.
        connect(b, &QLineEdit::textEdited, this, [this, b = b] { boiteTapee_ = b; });
        connect(b, &QLineEdit::textChanged, this, [this, c = champ](const QString& t) { enteteTape(c, t); });
        connect(b, &QLineEdit::editingFinished, this, [this, b = b] { quitterBoite(b); });
        surveillerTouches(b);
    }

    construireGrille();
}

void CreerFiche::construireGrille()
{
    QWidget* fond = centralWidget();
    // Column heads.
    for (const auto& d : Colonnes) {
        if (!aUneTete(d.colonne)) continue;
        const QString entete = q(enteteColonne(d.colonne));
        // The line heads are in the system's window-text colour.
        auto* l = libelle(fond, QStringLiteral("Lb") + entete, entete,
                          d.section ? QColor(Qt::white) : QPalette().color(QPalette::WindowText),
                          d.section ? CouleurEnteteSection : CouleurEnteteLigne, police(7.8, true));
        if (!infobulleColonne(d.colonne).empty()) l->setToolTip(q(infobulleColonne(d.colonne)));
        placerTwips(*l, d.x, 120, d.largeur, 345);
    }

    // The rows scroll under the heads when they go below the window.
    grille_ = new QScrollArea(fond);
    grille_->setObjectName("grilleLignes");
    // Its boxes are the Tab stops, not the area around them.
    grille_->setFocusPolicy(Qt::NoFocus);
    grille_->setFrameShape(QFrame::NoFrame);
    grille_->setWidgetResizable(false);
    grille_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grille_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grille_->viewport()->setAutoFillBackground(false);
    grille_->setAutoFillBackground(false);
    contenu_ = new QWidget;
    contenu_->setObjectName("contenuGrille");
    contenu_->setAutoFillBackground(false);
    grille_->setWidget(contenu_);
    contenu_->setAutoFillBackground(false);
    placerTwips(*grille_, OrigineX, OrigineY, 15300 - OrigineX, 10215 - OrigineY);

    // The hidden model row: every new row copies its boxes.
    Rangee modele{};
    for (const auto& d : Colonnes) {
        auto* b = new QLineEdit(contenu_);
        b->setObjectName(q(nomColonne(d.colonne)));
        b->setProperty("Index", 0);
        b->setAlignment(d.alignement | Qt::AlignVCenter);
        if (longueurMaxColonne(d.colonne) > 0) b->setMaxLength(longueurMaxColonne(d.colonne));
        if (d.section) colorerBoite(*b, CouleurSection);
        if (d.colonne == Colonne::Num) {
            colorerBoite(*b, CouleurNumero);
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        if (d.colonne == Colonne::Desig)
            b->setToolTip(QString::fromUtf8("Cliquez sur les choix proposés à gauche"));
        placerTwips(*b, d.x - OrigineX, 540 - OrigineY, d.largeur, HauteurRangee);
        b->hide();
        modele[indice(d.colonne)] = b;
    }
    rangees_.push_back(modele);
}

void CreerFiche::ouvrir()
{
    Etat& e = etat();
    // The default section widths of new lines are the current parameters;
    // a bad file is told as a calculation tells it, and the ones in memory
    // stay.
    if (const Statut lu = lireParamFab(e); !lu)
        navigation_.dialogues().message(lu.erreur().message, titreErreurCalcul(lu.erreur().type));

    // The wood species to choose from.
    for (std::string_view essence : Essences)
        ListBois_->addItem(QString::fromUtf8(essence.data(), qsizetype(essence.size())));

    // No line hidden, no tilt-and-turn line under way.
    LignesMasquees_ = 0;
    OuvrantOB_ = 0;

    // The grid always shows the document: the lines read from a file, or
    // typed before.
    remplirGrille();
    // An empty sheet counts as not read from a file.
    if (document().nombre() == 0) e.ficheChargee = false;
    // A sheet always reopens with today's date, which changes nothing to
    // save.
    document().fixerDate(s(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    afficherEntete();
    // The sheet file's name, then the fitting to the screen.
    afficherFichier();
    ajusterFenetre(*this, metriquesAjustees(navigation_.metriques(), GenreFenetre::Saisie), GenreFenetre::Saisie);
    // The species list is one entry high: each entry fills its inside, so
    // one whole name shows at a time and the arrows scroll to the next.
    const int hauteurEssence = std::max(1, ListBois_->height() - 2 * ListBois_->frameWidth());
    for (int i = 0; i < ListBois_->count(); ++i) ListBois_->item(i)->setSizeHint(QSize(0, hauteurEssence));
    ajustee_ = true;
    etirerGrille();
    ajusterContenu();
}

CreerFiche::Rangee CreerFiche::creerRangee(int index)
{
    Rangee r{};
    for (std::size_t c = 0; c < NbColonnes; ++c) {
        const QLineEdit* m = rangees_[0][c];
        auto* b = new QLineEdit(contenu_);
        b->setObjectName(m->objectName());
        b->setProperty("Index", index);
        b->setAlignment(m->alignment());
        b->setMaxLength(m->maxLength());
        b->setReadOnly(m->isReadOnly());
        b->setFocusPolicy(m->focusPolicy());
        b->setPalette(m->palette());
        b->setFont(m->font());
        b->setToolTip(m->toolTip());
        b->setGeometry(m->geometry());
        b->hide();
        // The box typed into: the keys undo its own typing first.
        connect(b, &QLineEdit::textEdited, this, [this, b] { boiteTapee_ = b; });
        b->setProperty("Colonne", static_cast<int>(c));
        b->setAccessibleName(QStringLiteral("Ligne %1, %2").arg(index).arg(nomAccessible(static_cast<Colonne>(c))));
        // Every change of its text, typed or pasted, reaches the lines.
        connect(b, &QLineEdit::textChanged, this,
                [this, index, c](const QString& t) { texteTape(index, static_cast<Colonne>(c), t); });
        // Leaving the box makes its typing one step of the history.
        connect(b, &QLineEdit::editingFinished, this, [this, b] { quitterBoite(b); });
        surveillerTouches(b);
        r[c] = b;
    }
    return r;
}

void CreerFiche::detruireRangee(Rangee& r)
{
    for (auto*& b : r) {
        delete b;
        b = nullptr;
    }
}

void CreerFiche::placerRangee(Rangee& r, int i)
{
    const MetriquesEcran m = metriquesAjustees(navigation_.metriques(), GenreFenetre::Saisie);
    if (!ajustee_) {
        // Before fitting: design place, scaled with every control.
        for (const auto& d : Colonnes)
            placerTwips(*r[indice(d.colonne)], d.x - OrigineX, 240 + HauteurRangee * i - OrigineY, d.largeur,
                        HauteurRangee);
        return;
    }
    // After fitting: 240 + i x 300 x EchelleY twips from the window's top
    // (the 240 is not scaled), the rest of the geometry from the model row.
    // Both edges are rounded, so that a row ends where the next begins.
    const double yTwips = 240 + i * HauteurRangee * m.EchelleY - OrigineY * m.EchelleY;
    const int y = static_cast<int>(std::lround(yTwips / m.twipsParPixelY));
    const int bas = static_cast<int>(std::lround((yTwips + HauteurRangee * m.EchelleY) / m.twipsParPixelY));
    for (std::size_t c = 0; c < NbColonnes; ++c) {
        const QRect g = rangees_[0][c]->geometry();
        r[c]->setGeometry(g.x(), y, g.width(), bas - y);
    }
}

void CreerFiche::remplirRangee(Rangee& r, const TextesLigne& t)
{
    const bool avant = std::exchange(affichage_, true);
    for (std::size_t c = 0; c < NbColonnes; ++c)
        if (r[c]->text() != q(t[c])) r[c]->setText(q(t[c]));
    affichage_ = avant;
}

void CreerFiche::afficherLignes()
{
    const int n = std::min(document().nombre(), nbRangees());
    for (int i = 1; i <= n; ++i) remplirRangee(rangees_[static_cast<std::size_t>(i)], document().rangee(i).textes);
    for (int i = 1; i <= nbRangees(); ++i) colorerRangee(i);
}

void CreerFiche::colorerRangee(int i)
{
    // The grey marking of an oscillo-battant line belongs to the row.
    const QColor c = document().grisee(i) ? CouleurOscilloBattant : CouleurSection;
    Rangee& r = rangees_[static_cast<std::size_t>(i)];
    for (Colonne col : {Colonne::LgBAT, Colonne::LgTO})
        if (r[indice(col)]->palette().color(QPalette::Base) != c) colorerBoite(*r[indice(col)], c);
}

namespace {
// A row left without a line: what a deletion leaves in it before hiding it.
void viderRangee(std::array<QLineEdit*, NbColonnes>& r)
{
    r[indice(Colonne::Num)]->setText(QStringLiteral("0"));
    r[indice(Colonne::Desig)]->clear();
    for (Colonne c : {Colonne::Qu, Colonne::Haut, Colonne::Larg, Colonne::Four})
        r[indice(c)]->setText(QStringLiteral("0"));
    r[indice(Colonne::Rem)]->clear();
}
}  // namespace

void CreerFiche::synchroniserRangees()
{
    const int n = document().nombre();
    while (nbRangees() < n) rangees_.push_back(creerRangee(nbRangees() + 1));
    const bool avant = std::exchange(affichage_, true);
    for (int i = 1; i <= nbRangees(); ++i) {
        Rangee& r = rangees_[static_cast<std::size_t>(i)];
        const bool visible = i <= n;
        if (visible == !r[0]->isHidden()) continue;
        if (visible) {
            placerRangee(r, i);
        } else {
            viderRangee(r);
        }
        afficherRangee(r, visible);
    }
    affichage_ = avant;
    LignesMasquees_ = static_cast<std::int16_t>(nbRangees() - n);
    ajusterContenu();
}

void CreerFiche::apresChangement()
{
    annuler_->setEnabled(document().peutAnnuler());
    retablir_->setEnabled(document().peutRetablir());
    if (!minuterieRecuperation_.isActive()) minuterieRecuperation_.start();
}

void CreerFiche::surveillerTouches(QLineEdit* boite) { boite->installEventFilter(this); }

namespace {
enum class Touche { Aucune, Annuler, Retablir };
Touche toucheDHistorique(const QKeyEvent& k)
{
    const auto m = k.modifiers() & ~Qt::KeypadModifier;
    if (k.key() == Qt::Key_Z && m == Qt::ControlModifier) return Touche::Annuler;
    if ((k.key() == Qt::Key_Y && m == Qt::ControlModifier) ||
        (k.key() == Qt::Key_Z && m == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Touche::Retablir;
    return Touche::Aucune;
}
}  // namespace

bool CreerFiche::toucheHistorique(QObject* objet, QEvent* evenement)
{
    auto* b = qobject_cast<QLineEdit*>(objet);
    const auto type = evenement->type();
    if (!b || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
        return false;
    const Touche t = toucheDHistorique(*static_cast<QKeyEvent*>(evenement));
    if (t == Touche::Aucune) return false;
    // The key goes to the box, not to the menu's shortcut: the box decides.
    if (type == QEvent::ShortcutOverride) {
        evenement->accept();
        return true;
    }
    // A box's own typing is what was typed since it was entered, still open
    // in the document's history.
    const bool sienne = b == boiteTapee_;
    if (t == Touche::Annuler) {
        if (sienne && b->isUndoAvailable() && document().saisieOuverte())
            b->undo();
        else
            annuler();
    } else {
        if (sienne && b->isRedoAvailable())
            b->redo();
        else
            retablir();
    }
    return true;
}

void CreerFiche::annuler() { parcourirHistorique(document().annuler()); }

void CreerFiche::retablir() { parcourirHistorique(document().retablir()); }

void CreerFiche::parcourirHistorique(bool deplace)
{
    if (deplace) {
        boiteTapee_ = nullptr;
        // A line chosen for a type change was chosen in the step undone or
        // redone, or before it: the document dropped the choice.
        OuvrantOB_ = 0;
        synchroniserRangees();
        afficherLignes();
        afficherEntete();
    }
    apresChangement();
}

void CreerFiche::suivreDocument()
{
    synchroniserRangees();
    afficherLignes();
    afficherEntete();
    afficherFichier();
    apresChangement();
}

void CreerFiche::enteteTape(ChampEntete champ, const QString& texte)
{
    if (affichage_) return;
    std::string t = s(texte);
    if (t == document().texteEntete(champ)) return;
    appliquer(SaisirEntete{champ, std::move(t)});
}

void CreerFiche::afficherEntete()
{
    const bool avant = std::exchange(affichage_, true);
    const std::pair<QLineEdit*, ChampEntete> entetes[] = {
        {ClientsTxt_, ChampEntete::Clients}, {DateTxt_, ChampEntete::Date}, {BoisTxt_, ChampEntete::Essence}};
    for (const auto& [b, champ] : entetes)
        if (const QString t = q(document().texteEntete(champ)); b->text() != t) b->setText(t);
    affichage_ = avant;
}

void CreerFiche::texteTape(int rangee, Colonne colonne, const QString& texte)
{
    // A row beyond the lines is a hidden one waiting for a new line.
    if (affichage_ || rangee < 1 || rangee > document().nombre()) return;
    std::string t = s(texte);
    if (t == document().texte(rangee, colonne)) return;
    appliquer(SaisirTexte{rangee, colonne, std::move(t)});
}

Statut CreerFiche::appliquer(const Operation& operation)
{
    const bool avant = std::exchange(changementPropre_, true);
    Statut st = document().appliquer(operation);
    changementPropre_ = avant;
    if (!st) return st;
    afficherLignes();
    apresChangement();
    return st;
}

void CreerFiche::afficherRangee(Rangee& r, bool visible)
{
    for (auto* b : r) b->setVisible(visible);
}

QLineEdit* CreerFiche::boite(int rangee, Colonne colonne) const
{
    if (rangee < 0 || rangee >= static_cast<int>(rangees_.size())) return nullptr;
    return rangees_[static_cast<std::size_t>(rangee)][indice(colonne)];
}

void CreerFiche::remplirGrille()
{
    remplacerRangees();
    afficherEntete();
}

void CreerFiche::remplacerRangees()
{
    // Rows are made anew from the model, then show the lines.
    while (rangees_.size() > 1) {
        detruireRangee(rangees_.back());
        rangees_.pop_back();
    }
    LignesMasquees_ = 0;
    OuvrantOB_ = 0;
    boiteTapee_ = nullptr;
    const auto n = static_cast<std::size_t>(document().nombre());
    rangees_.resize(n + 1);
    for (int i = static_cast<int>(n); i >= 1; --i) {
        Rangee& r = rangees_[static_cast<std::size_t>(i)];
        r = creerRangee(i);
        placerRangee(r, i);
        afficherRangee(r, true);
    }
    afficherLignes();
    apresChangement();
    ajusterContenu();
}

void CreerFiche::recuperer(const Recuperation& r)
{
    // The date as it was typed, not today's; the sheet counts as not saved.
    const bool avant = std::exchange(changementPropre_, true);
    document().recuperer(r.rangees, r.grisees, Entete{r.clients, r.date, r.essence}, r.fichierEnCours,
                         r.cheminFichier);
    changementPropre_ = avant;
    remplirGrille();
    afficherFichier();
    apresChangement();
}

Recuperation CreerFiche::etatRecuperation() const
{
    const DocumentFiche& d = document();
    Recuperation r;
    r.moment = horloge_();
    r.fichierEnCours = d.fichierEnCours();
    r.cheminFichier = d.cheminFichier();
    r.clients = d.entete().clients;
    r.essence = d.entete().essence;
    r.date = d.entete().date;
    for (int i = 1; i <= document().nombre(); ++i) {
        r.rangees.push_back(document().rangee(i));
        r.grisees.push_back(document().grisee(i));
    }
    return r;
}

void CreerFiche::mettreAJourRecuperation()
{
    minuterieRecuperation_.stop();
    if (fichierRecuperation_.empty()) return;
    // Off the user's way: a recovery file that cannot be written is tried
    // again at the next change, without a message.
    if (document().modifiee())
        (void)EcritRecuperation(fichierRecuperation_, etatRecuperation());
    else
        supprimerRecuperation(fichierRecuperation_);
}

void CreerFiche::ajouterRangee()
{
    const int n = document().nombre();
    // A new hidden row at the end of the grid; when no row was hidden it is
    // row n itself, otherwise row n is a hidden row being reused.
    while (static_cast<int>(rangees_.size()) <= n + LignesMasquees_) rangees_.push_back(creerRangee(nbRangees() + 1));
    Rangee& r = rangees_[static_cast<std::size_t>(n)];
    placerRangee(r, n);
    afficherRangee(r, true);

    remplirRangee(r, document().rangee(n).textes);
    // The grey marking belongs to the row, not to the line.
    colorerRangee(n);
    OuvrantOB_ = 0;
    ajusterContenu();
    montrerRangee(n);
}

void CreerFiche::montrerRangee(int i)
{
    // The whole row, not only the text cursor of its box.
    const QRect g = boite(i, Colonne::Desig)->geometry();
    QScrollBar* barre = grille_->verticalScrollBar();
    const int vue = grille_->viewport()->height();
    if (g.top() < barre->value())
        barre->setValue(g.top());
    else if (g.bottom() + 1 > barre->value() + vue)
        barre->setValue(g.bottom() + 1 - vue);
}

Statut CreerFiche::lireGrille()
{
    if (auto st = lireFicheSaisie(navigation_, etat().fiche); !st) return st;
    // An empty furring box was read as 0, and shows it; no step of its own
    // (undoing the last change after a save does not bring the empty box
    // back alone).
    document().montrerFourruresLues();
    return {};
}

void CreerFiche::montrerCaseIllisible()
{
    QLineEdit* b = nullptr;
    if (const auto champ = document().champEnteteIllisible()) {
        b = *champ == ChampEntete::Clients ? ClientsTxt_ : *champ == ChampEntete::Date ? DateTxt_ : BoisTxt_;
    } else if (const auto c = premiereCaseIllisible(document().textes(), navigation_.separateurDecimal(),
                                                   document().types())) {
        b = boite(c->ligne, c->colonne);
        if (b) grille_->ensureWidgetVisible(b);
    }
    if (!b) return;
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
}

void CreerFiche::afficherFichier()
{
    const std::string& fichier = document().fichierEnCours();
    LbFichier_->setText(fichier.empty() ? QStringLiteral("FICHIER OUVERT : AUCUN !")
                                        : QStringLiteral("FICHIER EN COURS : ") + q(fichier));
}

void CreerFiche::cliqueType(const BoutonType& type)
{
    if (type.code.empty()) return;
    if (document().ligneAModifier()) {
        // The line chosen takes the type, if it still exists.
        const bool avant = std::exchange(changementPropre_, true);
        (void)document().changerTypeEnAttente(std::string(type.designation), std::string(type.code));
        changementPropre_ = avant;
        afficherLignes();
        apresChangement();
        OuvrantOB_ = 0;
        return;
    }
    if (document().nombre() >= MaxLignes) {
        navigation_.dialogues().message("Une fiche de débit ne peut pas contenir plus de " + formaterEntier(MaxLignes) +
                                            " lignes : la ligne n'a pas été ajoutée.",
                                        "FICHE COMPLETE !");
        return;
    }
    if (estOscilloBattant(type.code)) OuvrantOB_ = 1;
    // Empty values and the default section widths.
    AjouterLigne nouvelle{std::string(type.designation), std::string(type.code), {}, OuvrantOB_ == 1};
    sectionsParDefaut(nouvelle.textes, etat().paramFab, OuvrantOB_ == 1);
    if (!appliquer(nouvelle)) return;
    ajouterRangee();
    const int n = document().nombre();
    // The designation is set: the user goes on with the quantity.
    QLineEdit* quantite = boite(n, Colonne::Qu);
    quantite->setFocus(Qt::OtherFocusReason);
    quantite->selectAll();
}

namespace {
std::string invite(const char* phrase, int nbLignes)
{
    return std::string(phrase) + "\r\r\rValeur comprise entre 1 et " + formaterEntier(nbLignes);
}
}  // namespace

void CreerFiche::choisirLigneAModifier()
{
    const int n = document().nombre();
    const std::string reponse = navigation_.dialogues().saisie(
        invite("Entrer le numéro de la ligne à modifier", n), "Modification du type d'ouverture", "", 100, 100);
    const auto k = lireNumeroLigne(reponse, n, navigation_.separateurDecimal(), RegleNumero::Modifier);
    if (!k) {
        signalerAucuneLigne(reponse, "Modification du type d'ouverture");
        return;
    }
    const bool avant = std::exchange(changementPropre_, true);
    (void)document().choisirLigneAModifier(*k);
    changementPropre_ = avant;
    afficherLignes();
    apresChangement();
}

std::int16_t CreerFiche::ModifEnCours() const { return document().ligneAModifier() ? 1 : 0; }

std::int16_t CreerFiche::LigneAModifier() const
{
    return static_cast<std::int16_t>(document().ligneAModifier().value_or(0));
}

void CreerFiche::signalerAucuneLigne(const std::string& reponse, const char* titre)
{
    // Cancel and an empty answer mean "no line": nothing to say.
    if (QString::fromStdString(reponse).trimmed().isEmpty()) return;
    const int n = document().nombre();
    std::string texte = "« " + reponse + " » ne désigne aucune ligne de la fiche : ";
    texte += n == 0 ? std::string("la fiche ne contient encore aucune ligne.")
                    : "tapez un numéro de ligne entre 1 et " + formaterEntier(n) + ".";
    navigation_.dialogues().message(texte, titre);
}

void CreerFiche::supprimerLigneChoisie()
{
    const int n = document().nombre();
    const std::string reponse = navigation_.dialogues().saisie(
        invite("Entrer le numéro de la ligne à supprimer", n), "Suppression d'une ligne", "", 100, 100);
    const auto k = lireNumeroLigne(reponse, n, navigation_.separateurDecimal(), RegleNumero::Supprimer);
    if (!k) {
        signalerAucuneLigne(reponse, "Suppression d'une ligne");
        return;
    }
    supprimerLigne(*k);
}

void CreerFiche::supprimerDerniereLigne()
{
    const int n = document().nombre();
    if (n >= 1) supprimerLigne(n);
}

void CreerFiche::supprimerLigne(int k)
{
    const int n = document().nombre();
    // The lines after k move up; colours stay with their rows.
    if (!appliquer(SupprimerLigne{k})) return;
    // The last row is left without a line: emptied and hidden.
    Rangee& r = rangees_[static_cast<std::size_t>(n)];
    const bool avant = std::exchange(affichage_, true);
    viderRangee(r);
    affichage_ = avant;
    afficherRangee(r, false);
    LignesMasquees_ = static_cast<std::int16_t>(LignesMasquees_ + 1);
    ajusterContenu();
}

void CreerFiche::enregistrerEtRevenir()
{
    // The home window comes to the front; this window stays open behind it.
    if (enregistrer(Destination::Dialogue)) navigation_.afficher(Fenetre::Accueil);
}

bool CreerFiche::enregistrer(Destination destination)
{
    // The file label and the boxes follow the document as the save changes
    // it.
    return enregistrerFiche(navigation_, destination);
}

void CreerFiche::reconstruireRangee(int i)
{
    Rangee& r = rangees_[static_cast<std::size_t>(i)];
    detruireRangee(r);
    r = creerRangee(i);
    placerRangee(r, i);
    remplirRangee(r, document().rangee(i).textes);
    afficherRangee(r, true);
}

void CreerFiche::classerLignes()
{
    if (document().nombre() == 0) return;
    // Classing shows every line as read, an empty furring box as 0, in
    // its own step; it needs every box to read, as a save does.
    Fiche lue;
    if (!lireFicheSaisieOuSignaler(navigation_, lue, "Les lignes n'ont pas été reclassées.")) return;
    if (!appliquer(ClasserLignes{navigation_.separateurDecimal()})) return;
    for (int i = 1; i <= document().nombre(); ++i) reconstruireRangee(i);
    ajusterContenu();
}

void CreerFiche::sortirSansSauvegarder()
{
    // The reset closes this window (destroyed once this handler returns):
    // nothing of the window is used after it.
    Navigation& nav = navigation_;
    nav.Nouveau();
    nav.afficher(Fenetre::Accueil);
    nav.fermer(Fenetre::CreerFiche);
}

void CreerFiche::choisirEssence(const QListWidgetItem* item)
{
    if (!item) return;
    // One step of its own.
    document().terminerSaisie();
    BoisTxt_->setText(item->text());
    document().terminerSaisie();
    apresChangement();
}

bool CreerFiche::eventFilter(QObject* objet, QEvent* evenement)
{
    if (toucheHistorique(objet, evenement) || toucheDeplacement(objet, evenement)) return true;
    return QMainWindow::eventFilter(objet, evenement);
}

bool CreerFiche::toucheDeplacement(QObject* objet, QEvent* evenement)
{
    if (evenement->type() != QEvent::KeyPress) return false;
    auto* touche = static_cast<QKeyEvent*>(evenement);
    if (objet == ListBois_) {
        // The list moves first, then its entry fills the box; Tab leaves it
        // without choosing.
        const QListWidgetItem* avant = ListBois_->currentItem();
        if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab)
            return false;
        static_cast<QObject*>(ListBois_)->event(evenement);
        const bool choix = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter ||
                           touche->key() == Qt::Key_Space;
        if (choix || ListBois_->currentItem() != avant) choisirEssence(ListBois_->currentItem());
        return true;
    }
    auto* boite = qobject_cast<QLineEdit*>(objet);
    if (!boite || !boite->property("Colonne").isValid()) return false;
    const int rangee = boite->property("Index").toInt();
    const auto colonne = static_cast<Colonne>(boite->property("Colonne").toInt());
    switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Moving on leaves the box: what was typed in it is one step, even
        // where the focus stays (the last line).
        quitterBoite(boite);
        break;
    default:
        break;
    }
    switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        allerALaCase(rangee, colonne, touche->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
        return true;
    case Qt::Key_Up:
        allerALaCase(rangee, colonne, 0, -1);
        return true;
    case Qt::Key_Down:
        allerALaCase(rangee, colonne, 0, 1);
        return true;
    default:
        return false;
    }
}

void CreerFiche::quitterBoite(QLineEdit* boite)
{
    if (boiteTapee_ == boite) boiteTapee_ = nullptr;
    document().terminerSaisie();
    apresChangement();
}

void CreerFiche::allerALaCase(int rangee, Colonne colonne, int pas, int lignes)
{
    // The boxes a line is typed into, left to right (the line number is not
    // typed).
    const auto& Ordre = OrdreSaisie;
    constexpr int N = static_cast<int>(std::size(OrdreSaisie));
    const int n = document().nombre();
    const auto trouvee = std::find(std::begin(Ordre), std::end(Ordre), colonne);
    if (trouvee == std::end(Ordre) || rangee < 1 || rangee > n) return;
    // A place in the reading order of the grid: row by row, box by box.
    int place = (rangee - 1) * N + static_cast<int>(trouvee - std::begin(Ordre));
    place += pas + lignes * N;
    // Beyond the first or the last line: the focus stays; nothing is created.
    if (place < 0 || place >= n * N) return;
    QLineEdit* b = boite(place / N + 1, Ordre[place % N]);
    if (!b) return;
    montrerRangee(place / N + 1);
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
}

void CreerFiche::ordonnerTabulation()
{
    // Type buttons column by column, the commands, the header, then the
    // grid's lines in the order Enter follows.
    QWidget* precedent = nullptr;
    auto suivant = [&precedent](QWidget* w) {
        if (!w || w->focusPolicy() == Qt::NoFocus) return;
        if (precedent) setTabOrder(precedent, w);
        precedent = w;
    };
    for (const BoutonType& t : BoutonsTypes) suivant(findChild<QPushButton*>(q(t.bouton)));
    for (const char* nom : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        suivant(findChild<QPushButton*>(nom));
    for (QWidget* w : std::initializer_list<QWidget*>{ClientsTxt_, DateTxt_, BoisTxt_, ListBois_}) suivant(w);
    for (std::size_t i = 1; i < rangees_.size(); ++i)
        for (Colonne c : OrdreSaisie) suivant(rangees_[i][indice(c)]);
}

void CreerFiche::ajusterContenu()
{
    ordonnerTabulation();
    QRect r;
    for (std::size_t i = 1; i < rangees_.size(); ++i)
        for (auto* b : rangees_[i])
            if (!b->isHidden()) r |= b->geometry();
    const int largeur = std::max(r.right() + 4, 1);
    const int hauteur = std::max(r.bottom() + 4, 1);
    contenu_->resize(largeur, hauteur);
}

void CreerFiche::etirerGrille()
{
    if (!grille_ || !grille_->parentWidget()) return;
    const QRect g = grille_->geometry();
    const QSize zone = grille_->parentWidget()->size();
    grille_->resize(std::max(zone.width() - g.x(), 0), std::max(zone.height() - g.y(), 0));
}

void CreerFiche::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    etirerGrille();
}

std::unique_ptr<QWidget> creerFenetreCreerFiche(Navigation& navigation)
{
    return std::make_unique<CreerFiche>(navigation);
}

}  // namespace cadraxis
