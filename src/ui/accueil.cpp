#include "ui/accueil.h"

#include "ui/ajustement.h"
#include "ui/apparence.h"
#include "ui/enregistrement.h"
#include "ui/fenetre_feuille.h"
#include "ui/ouverture.h"
#include "model/version.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace cadraxis {

namespace {

QString texte(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr const char* TitreAccueil = "              Menu général      ";

// A picture of an opening for the decoration of the window: a wooden frame,
// its leaves and their glass, the lower panel of a French door. Designed for
// its design size in pixels (`taille`) and shown `sx` x `sy` times that size.
// Drawn in the window's own pixels rather than on a scaled painter: the
// raster engine draws antialiased straight lines directly only when the
// painter is not scaled differently across and down, which the window's
// fitting does; otherwise every outline goes through the general path
// filler, twenty times the work at the window's first paint.
void dessinOuverture(QPainter& p, int vantaux, bool porteFenetre, QSizeF taille, double sx, double sy)
{
    const QTransform echelle = QTransform::fromScale(sx, sy);
    constexpr double Trait = 1.5;  // outline width, design pixels
    // A filled rectangle: the inside without antialiasing (its edges are
    // under the outline anyway, and a large antialiased fill is slow), then
    // the outline as its four sides, antialiased lines with square caps, as
    // thick as the scaled outline in each direction.
    const auto rectangle = [&](const QRectF& conception, const QColor& trait) {
        const QRectF r = echelle.mapRect(conception);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.drawRect(r);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(trait, Trait * sy, Qt::SolidLine, Qt::SquareCap));
        const QLineF horizontaux[] = {{r.topLeft(), r.topRight()}, {r.bottomLeft(), r.bottomRight()}};
        p.drawLines(horizontaux, 2);
        p.setPen(QPen(trait, Trait * sx, Qt::SolidLine, Qt::SquareCap));
        const QLineF verticaux[] = {{r.topLeft(), r.bottomLeft()}, {r.topRight(), r.bottomRight()}};
        p.drawLines(verticaux, 2);
    };
    const QColor bois(196, 146, 88), boisFonce(120, 80, 40), verre(205, 232, 250);
    const QRectF cadre(2, 2, taille.width() - 4, taille.height() - 4);
    const double dormant = std::max(4.0, cadre.width() * 0.06);
    p.setBrush(bois);
    rectangle(cadre, boisFonce);
    const QRectF jour = cadre.adjusted(dormant, dormant, -dormant, -dormant);
    const double largeurVantail = jour.width() / vantaux;
    for (int v = 0; v < vantaux; ++v) {
        const QRectF vantail(jour.left() + v * largeurVantail, jour.top(), largeurVantail, jour.height());
        p.setBrush(bois.lighter(110));
        rectangle(vantail, boisFonce);
        const double ouvrant = std::max(3.0, vantail.width() * 0.12);
        QRectF vitre = vantail.adjusted(ouvrant, ouvrant, -ouvrant, -ouvrant);
        if (porteFenetre) {
            const QRectF panneau(vitre.left(), vitre.bottom() - vitre.height() * 0.22, vitre.width(),
                                 vitre.height() * 0.22);
            vitre.setBottom(panneau.top() - ouvrant);
            p.setBrush(bois.darker(110));
            rectangle(panneau, boisFonce);
        }
        p.setBrush(verre);
        rectangle(vitre, boisFonce);
        // A reflection on the glass.
        p.setPen(QPen(Qt::white, 2 * std::sqrt(sx * sy)));
        p.drawLine(echelle.map(QPointF(vitre.left() + vitre.width() * 0.2, vitre.top() + vitre.height() * 0.35)),
                   echelle.map(QPointF(vitre.left() + vitre.width() * 0.5, vitre.top() + vitre.height() * 0.1)));
        // The handle of the leaf.
        const double xPoignee = (v % 2 == 0 && vantaux > 1) ? vantail.right() - ouvrant / 2 : vantail.left() + ouvrant / 2;
        p.setBrush(QColor(90, 90, 90));
        rectangle(QRectF(xPoignee - 1.5, vantail.center().y() - 6, 3, 12), boisFonce);
    }
}

// A decoration picture of the home window, painted straight on the window
// at the size it is shown at (after the window's fitting): no picture kept
// beside it, no rescale.
class ImageOuverture : public QWidget {
public:
    ImageOuverture(int vantaux, bool porteFenetre, QSizeF tailleDesign, QWidget* parent)
        : QWidget(parent), vantaux_(vantaux), porteFenetre_(porteFenetre), tailleDesign_(tailleDesign)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dessinOuverture(p, vantaux_, porteFenetre_, tailleDesign_, width() / tailleDesign_.width(),
                        height() / tailleDesign_.height());
    }

private:
    int vantaux_;
    bool porteFenetre_;
    QSizeF tailleDesign_;
};

}  // namespace

Accueil::Accueil(Navigation& navigation) : nav_(navigation)
{
    setObjectName("Accueil");
    setWindowTitle(texte(legendeFenetre(TitreAccueil)));
    fond_ = new QWidget(this);
    fond_->setObjectName("FondAccueil");
    colorerFond(*fond_);
    setCentralWidget(fond_);

    construireMenus();
    construireDecor();

    bouton("Cmdcreerfiche", "Création d'une fiche", "Créer une fiche de débit", 360, 351,
           [this] { nav_.afficher(Fenetre::CreerFiche); });
    bouton("CmdModiffiche", "Modification d'une fiche", "Ouvrir une fiche de débit pour la modifier", 360, 1080,
           [this] { ouvrirFichePourModification(nav_); });
    bouton("CmdOuvrirfiche", "Ouvrir une fiche", "Ouvrir une fiche de débit et voir sa fiche de fabrication", 360,
           1800, [this] { ouvrirFiche(nav_); });
    bouton("CmdReinitialiser", "Réinitialiser les données", "Effacer la fiche en cours", 360, 7200,
           [this] { reinitialiser(); });
    bouton("CmdSortir", "Quitter", "Quitter CADRAXIS", 360, 8040, [this] { nav_.fin(); });
    bouton("CmdParamFabric", "Paramètres de fabrication", "Paramètres de fabrication", 5640, 2160,
           [this] { nav_.afficher(Fenetre::Config); });
    bouton("CmdParamTarif", "Tarifs des matières", "Tarifs des matières consommées", 5640, 3000,
           [this] { nav_.afficher(Fenetre::ConfigPrix); });
    bouton("CmdPlanListe", "Plan de coupe d'une liste", "Plan de coupe d'une liste de pièces quelconque", 11280, 3000,
           [this] { nav_.afficher(Fenetre::Liste); });
    // Its caption on two lines: one is wider than the button.
    bouton("CmdPlanFiches", "Plan de coupe de\nplusieurs fiches",
           "Planifier ensemble la coupe des pièces de plusieurs fiches", 360, 2520, [this] { planFiches(); });
    bouton("CmdFicheFabrication", "Fiche de fabrication", "Voir la fiche de fabrication", 11280, 120,
           [this] { afficherFeuille(Fenetre::Fabrication); });
    bouton("CmdFicheDebit", "Fiche de débit", "Voir la fiche de débit", 11280, 840,
           [this] { afficherFeuille(Fenetre::Debit); });
    bouton("CmdFicheQuincail", "Fiche quincailleries", "Voir la fiche des quincailleries", 11280, 1560,
           [this] { afficherFeuille(Fenetre::Quincaillerie); });
    bouton("CmdFichePrix", "Fiche des coûts", "Voir la fiche des coûts de matières premières", 11280, 2280,
           [this] { afficherFeuille(Fenetre::Prix); });

    construireResume();

    // Load: caption (above), summary, fitting to the usable screen area.
    Menuaccueil();
    ajusterFenetre(*this, metriquesAjustees(nav_.metriques(), GenreFenetre::Accueil), GenreFenetre::Accueil);
}

QPushButton* Accueil::bouton(const char* nom, const QString& legende, const QString& infobulle, double x, double y,
                             std::function<void()> commande)
{
    auto* b = new BoutonCommande(legende, fond_);
    b->setObjectName(nom);
    b->setToolTip(infobulle);
    placerTwips(*b, x, y, 2890, 500);
    connect(b, &QPushButton::clicked, this, std::move(commande));
    return b;
}

void Accueil::planFiches()
{
    // The sheets chosen anew each time: the plan shown is of those.
    nav_.fermer(Fenetre::PlanFiches);
    nav_.afficher(Fenetre::PlanFiches);
}

QAction* Accueil::action(QMenu* menu, const char* nom, const QString& legende)
{
    QAction* a = menu->addAction(legende);
    a->setObjectName(nom);
    return a;
}

void Accueil::construireMenus()
{
    QMenu* fichier = menuBar()->addMenu("&Fichier");
    fichier->setObjectName("Mnu_Fichier");
    connect(action(fichier, "Mnu_entrer", "&Création d'une fiche de débit"), &QAction::triggered, this,
            [this] { nav_.afficher(Fenetre::CreerFiche); });
    connect(action(fichier, "Mnu_Modiffiche", "&Modification d'une fiche de débit"), &QAction::triggered, this,
            [this] { ouvrirFichePourModification(nav_); });
    connect(action(fichier, "Mnu_ouvrir", "&Ouvrir une fiche de débit"), &QAction::triggered, this,
            [this] { ouvrirFiche(nav_); });
    connect(action(fichier, "Mnu_ouvreDemo", "&Ouvrir la fiche de démonstration"), &QAction::triggered, this,
            [this] { ouvrirFicheDemo(nav_); });
    connect(action(fichier, "Mnu_PlanListe", "&Plan de coupe d'une liste"), &QAction::triggered, this,
            [this] { nav_.afficher(Fenetre::Liste); });
    connect(action(fichier, "Mnu_PlanFiches", "Plan de coupe de p&lusieurs fiches"), &QAction::triggered, this,
            [this] { planFiches(); });
    connect(action(fichier, "Mnu_Nouveau", "&Réinitialiser les données"), &QAction::triggered, this,
            [this] { reinitialiser(); });
    QAction* quitter = action(fichier, "Mnu_quitter", "&Quitter");
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, [this] { nav_.fin(); });

    QMenu* edition = menuBar()->addMenu(QString::fromUtf8("&Édition"));
    edition->setObjectName("Mnu_Edition");
    const std::pair<const char*, const char*> feuilles[] = {
        {"Mnu_TAB1fabrication", "&Fiche de fabrication"},
        {"Mnu_TAB2debit", "&Fiche de débit"},
        {"Mnu_TAB3quincail", "&Fiche quincaillerie"},
        {"mnu_TAB4prix", "&Fiche des coûts de matières premières"},
        {"Mnu_TAB5PlanCoupe", "&Plan de coupe des barres"}};
    const Fenetre cibles[] = {Fenetre::Fabrication, Fenetre::Debit, Fenetre::Quincaillerie, Fenetre::Prix,
                              Fenetre::PlanCoupe};
    for (int i = 0; i < 5; ++i) {
        QAction* a = action(edition, feuilles[i].first, QString::fromUtf8(feuilles[i].second));
        const Fenetre f = cibles[i];
        connect(a, &QAction::triggered, this, [this, f] { afficherFeuille(f); });
        itemsEdition_ << a;
    }

    QMenu* configuration = menuBar()->addMenu("&Configuration");
    configuration->setObjectName("Mnu_Configuration");
    connect(action(configuration, "Mnu_Param", "&Paramètres de fabrication"), &QAction::triggered, this,
            [this] { nav_.afficher(Fenetre::Config); });
    connect(action(configuration, "Mnu_Configprix", "&Tarifs des matières consommées"), &QAction::triggered, this,
            [this] { nav_.afficher(Fenetre::ConfigPrix); });
    connect(action(configuration, "Mnu_Barres", "&Barres et chutes"), &QAction::triggered, this,
            [this] { nav_.afficher(Fenetre::Barres); });

    // A top-level item that acts when clicked.
    QAction* apropos = menuBar()->addAction("&A propos de");
    apropos->setObjectName("Mnu_RacineApropos");
    connect(apropos, &QAction::triggered, this, [this] { nav_.afficher(Fenetre::APropos); });
}

void Accueil::construireResume()
{
    struct Ligne {
        const char* titre;
        const char* nomTitre;
        const char* nomValeur;
        QLabel** valeur;
    };
    const Ligne lignes[] = {
        {"Fichier en cours :", "LbTitreFichier", "LbFichier", &lbFichier_},
        {"Essence utilisée :", "LbTitreEssence", "LbEssence", &lbEssence_},
        {"Clients :", "LbTitreClients", "LbClients", &lbClients_},
        {"Nb d'ouvertures :", "LbTitreNbouv", "LbNbouv", &lbNbouv_},
        {"Nb de vantaux :", "LbTitreNbvant", "LbNbvant", &lbNbvant_},
        {"Date fabrication :", "LbTitreDatefab", "LbDatefab", &lbDatefab_},
    };
    double y = 3480;
    for (const Ligne& l : lignes) {
        auto* titre = creerEtiquetteResume(*fond_, l.nomTitre, QString::fromUtf8(l.titre), CouleurTitreResume);
        placerTwips(*titre, 240, y, 1575, 255);
        auto* valeur = creerEtiquetteResume(*fond_, l.nomValeur, QString(), CouleurValeurResume);
        placerTwips(*valeur, 2160, y, 1980, 255);
        // What the sheet holds, which may be longer than the label: the
        // whole text shows in the tooltip.
        valeur->setProperty("cadraxisDonnee", true);
        *l.valeur = valeur;
        y += 360;
    }
}

void Accueil::construireDecor()
{
    // The logo across the top centre.
    auto* logo = new LogoAccueil(fond_);
    logo->setObjectName("ImgLogo");
    // Clear of the left buttons' 227 pixels (3405 twips at the design scale).
    placerTwips(*logo, 3840, 240, 7080, 1560);

    // Four openings: a French door, a two-leaf window, a three-leaf French
    // door and a single frame.
    struct Image {
        const char* nom;
        int vantaux;
        bool porteFenetre;
        double x, y, l, h;
    };
    const Image images[] = {
        {"ImgPF2V", 2, true, 4200, 4200, 2400, 4800},
        {"ImgCR2V", 2, false, 7000, 4200, 2400, 3000},
        {"ImgPF3V", 3, true, 9800, 4200, 3000, 4800},
        {"ImgCH1V", 1, false, 13200, 4200, 1500, 2200},
    };
    for (const Image& i : images) {
        auto* l = new ImageOuverture(i.vantaux, i.porteFenetre, QSizeF(int(i.l / 15), int(i.h / 15)), fond_);
        l->setObjectName(i.nom);
        placerTwips(*l, i.x, i.y, i.l, i.h);
    }
}

void Accueil::Menuaccueil()
{
    const Fiche& f = nav_.etat().fiche;
    const std::string& fichier = nav_.etat().fichierEnCours;
    const ResultatsFabrication& fab = nav_.etat().fabrication;
    activerEdition();
    afficherResume(fichier.empty() ? " AUCUN" : fichier, f.Essence, f.Clients,
                   std::to_string(fab.NbOuvertures), std::to_string(fab.NbVantaux), f.DateFab);
}

void Accueil::afficherResume(const std::string& fichier, const std::string& essence, const std::string& clients,
                             const std::string& nbOuvertures, const std::string& nbVantaux, const std::string& dateFab)
{
    const std::pair<QLabel*, const std::string*> valeurs[] = {{lbFichier_, &fichier},    {lbEssence_, &essence},
                                                              {lbClients_, &clients},    {lbNbouv_, &nbOuvertures},
                                                              {lbNbvant_, &nbVantaux},   {lbDatefab_, &dateFab}};
    for (const auto& [etiquette, valeur] : valeurs) {
        etiquette->setText(texte(*valeur));
        etiquette->setToolTip(texte(*valeur).trimmed());
    }
}

void Accueil::reinitialiser()
{
    // The changes not saved are saved or dropped at the user's word first.
    if (confirmerAbandonFiche(nav_)) nav_.Nouveau();
}

void Accueil::activerEdition()
{
    for (QAction* a : itemsEdition_) a->setEnabled(nav_.document().nombre() != 0);
}

void Accueil::changeEvent(QEvent* evenement)
{
    // Lines typed in the entry window enable the sheet items once the user
    // comes back here.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) activerEdition();
    QMainWindow::changeEvent(evenement);
}

void Accueil::afficherFeuille(Fenetre feuille)
{
    if (nav_.document().nombre() == 0) {
        nav_.dialogues().message("Veuillez ouvrir une fiche !", "Aucune donnée en cours ");
        return;
    }
    // A sheet window computed from the sheet as it was typed before shows
    // it no longer: it is computed again.
    if (auto* ouverte = qobject_cast<FenetreFeuille*>(nav_.fenetre(feuille)); ouverte && ouverte->perimee())
        nav_.fermer(feuille);
    nav_.afficher(feuille);
}

}  // namespace cadraxis
