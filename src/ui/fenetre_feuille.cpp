#include "ui/fenetre_feuille.h"

#include "params/param_barres.h"
#include "platform/qt_surface.h"
#include "sheets/preparation.h"
#include "ui/ajustement.h"
#include "ui/apparence.h"
#include "ui/config_barres.h"
#include "ui/enregistrement.h"
#include "ui/export_csv_fenetre.h"
#include "ui/fenetre_etiquettes.h"
#include "model/version.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace cadraxis {

namespace {

struct BoutonNavigation {
    const char* nom;
    Fenetre cible;
    const char* legende;
};

struct ItemMenu {
    const char* nom;
    Fenetre cible;
    const char* legende;
};

// What differs between the four windows.
struct Modele {
    const char* nom;
    const char* titre;  // title text of the caption, with its blanks
    Fenetre fenetre;
    // At (11400, 2160), (11400, 2880), (11400, 3600), (11400, 4320): the
    // cutting plan's button first on the four sheets, then the three others.
    std::array<BoutonNavigation, 4> boutons;
    const char* menuImpression;
    const char* itemImpression;
    const char* legendeImpression;
    const char* itemAccueil;
    std::array<ItemMenu, 4> items;
    bool modification;  // the top-level "&Modification" item
    bool stockChutes = false;  // « Mettre à jour le stock de chutes » in "&Fichier" (the plan windows)
};

constexpr BoutonNavigation BtFabrication{"CmdFicheFabrication", Fenetre::Fabrication, "Fiche de fabrication"};
constexpr BoutonNavigation BtDebit{"CmdFicheDebit", Fenetre::Debit, "Fiche de débit"};
constexpr BoutonNavigation BtQuincail{"CmdFicheQuincail", Fenetre::Quincaillerie, "Fiche quincailleries"};
constexpr BoutonNavigation BtPrix{"CmdFichePrix", Fenetre::Prix, "Fiche des coûts"};
constexpr BoutonNavigation BtPlanCoupe{"CmdPlanCoupe", Fenetre::PlanCoupe, "Plan de coupe"};
constexpr ItemMenu ItemPlanCoupe{"Mnu_PlanCoupe", Fenetre::PlanCoupe, "&Plan de coupe des barres"};

const Modele& modele(Feuille f)
{
    static const Modele fabrication{
        "FABRICATION", "              Fiche de FABRICATION      ", Fenetre::Fabrication,
        {BtPlanCoupe, BtDebit, BtQuincail, BtPrix},
        "Mnu_Imprime", "Mnu_ImprimeT1T2", "&Impression de la fiche de fabrication",
        "Mnu_Pageaccueil",
        {{{"Mnu_debit", Fenetre::Debit, "&Fiche de débit"},
          {"Mnu_Quincaill", Fenetre::Quincaillerie, "&Fiche quincailleries"},
          {"mnu_Prix", Fenetre::Prix, "&Fiche des coûts de matières premières"},
          ItemPlanCoupe}},
        true};
    static const Modele debit{
        "DEBIT", "              Débit groupé des pièces à usiner      ", Fenetre::Debit,
        {BtPlanCoupe, BtFabrication, BtQuincail, BtPrix},
        "Mnu_Impression", "Mnu_Imprimeliste", "&Impression de la fiche de débit",
        "Mnu_Accueil",
        {{{"Mnu_FAB", Fenetre::Fabrication, "&Fiche de fabrication"},
          {"Mnu_Quinc", Fenetre::Quincaillerie, "&Fiche Quincailleries"},
          {"Mnu_MatPrem", Fenetre::Prix, "&Fiche des coûts de matières premières"},
          ItemPlanCoupe}},
        false};
    static const Modele quincaillerie{
        "QUINCAILLERIE", "              Fiche de QUINCAILLERIES      ", Fenetre::Quincaillerie,
        {BtPlanCoupe, BtFabrication, BtDebit, BtPrix},
        "Mnu_Imprime", "Mnu_ImprimeQuinc", "& Impression de la fiche Quincailleries",
        "Mnu_Accueil",
        {{{"Mnu_fabric", Fenetre::Fabrication, "&Fiche de fabrication"},
          {"Mnu_debit", Fenetre::Debit, "&Fiche de débit"},
          {"Mnu_MatPrem", Fenetre::Prix, "&Fiche des coûts de matières premières"},
          ItemPlanCoupe}},
        false};
    static const Modele prix{
        "PRIX", "              Fiche des matières consommées      ", Fenetre::Prix,
        {BtPlanCoupe, BtFabrication, BtDebit, BtQuincail},
        "Mnu_IMP", "Mnu_IMPMatiere", "&Impression de la fiche des matières consommées",
        "Mnu_Accueil",
        {{{"Mnu_FABR", Fenetre::Fabrication, "&Fiche de fabrication"},
          {"Mnu_DEB", Fenetre::Debit, "&Fiche de débit"},
          {"Mnu_QUINC", Fenetre::Quincaillerie, "&Fiche de Quincailleries"},
          ItemPlanCoupe}},
        false};
    static const Modele planCoupe{
        "PLANCOUPE", "              Plan de coupe des barres      ", Fenetre::PlanCoupe,
        {BtFabrication, BtDebit, BtQuincail, BtPrix},
        "Mnu_Imprime", "Mnu_ImprimePlanCoupe", "&Impression du plan de coupe",
        "Mnu_Accueil",
        {{{"Mnu_FAB", Fenetre::Fabrication, "&Fiche de fabrication"},
          {"Mnu_debit", Fenetre::Debit, "&Fiche de débit"},
          {"Mnu_Quinc", Fenetre::Quincaillerie, "&Fiche quincailleries"},
          {"Mnu_MatPrem", Fenetre::Prix, "&Fiche des coûts de matières premières"}}},
        false, true};
    switch (f) {
    case Feuille::PlanCoupe: return planCoupe;
    case Feuille::Fabrication: return fabrication;
    case Feuille::Debit: return debit;
    case Feuille::Quincaillerie: return quincaillerie;
    case Feuille::Prix: return prix;
    }
    return fabrication;
}

// The plan of a free list: it leads back to its list and to the home
// window only. The plan of several sheets: to the home window only.
const Modele& modelePropre(Fenetre f)
{
    static const Modele planFiches{
        "PLANFICHES", "              Plan de coupe de plusieurs fiches      ", Fenetre::PlanFiches,
        {{{}, {}, {}, {}}},
        "Mnu_Imprime", "Mnu_ImprimePlanFiches", "&Impression du plan de coupe",
        "Mnu_Accueil",
        {{{}, {}, {}, {}}},
        false, true};
    if (f == Fenetre::PlanFiches) return planFiches;
    static const Modele planListe{
        "PLANLISTE", "              Plan de coupe d'une liste      ", Fenetre::PlanListe,
        {{{"CmdRetourListe", Fenetre::Liste, "Liste des pièces"}, {}, {}, {}}},
        "Mnu_Imprime", "Mnu_ImprimePlanListe", "&Impression du plan de coupe",
        "Mnu_Accueil",
        {{{"Mnu_Liste", Fenetre::Liste, "&Liste des pièces"}, {}, {}, {}}},
        false, true};
    return planListe;
}

struct BoutonDeVue {
    const char* nom;
    BoutonVue bouton;
    const char* infobulle;
    double x, y;
};

constexpr BoutonDeVue BoutonsDeVue[] = {
    {"CmdVueReduite", BoutonVue::Reduite, "Voir toute la feuille", 11400, 480},
    {"CmdVueNormal", BoutonVue::Normal, "Vue d'origine", 12240, 480},
    {"CmdVueToutHaut", BoutonVue::ToutHaut, "Vue haut de feuille", 13080, 480},
    {"CmdVueToutBas", BoutonVue::ToutBas, "Vue bas de feuille", 13920, 480},
    {"CmdVueMoins", BoutonVue::Moins, "Zoom moins", 11400, 1320},
    {"CmdVuePlus", BoutonVue::Plus, "Zoom plus", 12240, 1320},
    {"CmdVueMonter", BoutonVue::Monter, "Monter", 13080, 1320},
    {"CmdVueDescendre", BoutonVue::Descendre, "Descendre", 13920, 1320},
};

// The picture of a view button, drawn: a page, a magnifying glass, arrows.
QIcon iconeVue(BoutonVue b)
{
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen trait(QColor(20, 40, 120), 2);
    p.setPen(trait);
    auto fleche = [&](double x, double y1, double y2) {
        p.drawLine(QPointF(x, y1), QPointF(x, y2));
        const double s = y2 > y1 ? -1 : 1;
        QPainterPath pointe;
        pointe.moveTo(x, y2);
        pointe.lineTo(x - 5, y2 + s * 6);
        pointe.lineTo(x + 5, y2 + s * 6);
        pointe.closeSubpath();
        p.fillPath(pointe, trait.color());
    };
    auto loupe = [&](bool plus) {
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (plus) p.drawLine(QPointF(10, 7), QPointF(10, 13));
    };
    switch (b) {
    case BoutonVue::Reduite:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 12, 20));
        p.drawLine(QPointF(8, 7), QPointF(16, 7));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        p.drawLine(QPointF(8, 17), QPointF(16, 17));
        break;
    case BoutonVue::Normal: {
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, "1:1");
        break;
    }
    case BoutonVue::ToutHaut:
        p.drawLine(QPointF(4, 3), QPointF(20, 3));
        fleche(12, 21, 5);
        break;
    case BoutonVue::ToutBas:
        p.drawLine(QPointF(4, 21), QPointF(20, 21));
        fleche(12, 3, 19);
        break;
    case BoutonVue::Moins: loupe(false); break;
    case BoutonVue::Plus: loupe(true); break;
    case BoutonVue::Monter: fleche(12, 21, 3); break;
    case BoutonVue::Descendre: fleche(12, 3, 21); break;
    }
    return QIcon(image);
}

// "Voir toute la largeur": a page between two arrows pointing outwards.
QIcon iconeLargeur()
{
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor couleur(20, 40, 120);
    p.setPen(QPen(couleur, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 4, 10, 16));
    for (double s : {-1.0, 1.0}) {
        const double bout = 12 + s * 11, base = 12 + s * 7;
        QPainterPath pointe;
        pointe.moveTo(bout, 12);
        pointe.lineTo(base, 8);
        pointe.lineTo(base, 16);
        pointe.closeSubpath();
        p.fillPath(pointe, couleur);
    }
    return QIcon(image);
}

}  // namespace

// What a notch of the wheel or an arrow key scrolls, in sheet units.
constexpr double PasDefilement = 500;
// What a notch of the wheel with Ctrl multiplies both scales by.
constexpr double PasZoom = 1.1;
// The page's right edge (the frame ends at sheet x 10900, its thick pen a
// little further).
constexpr double BordDroitPage = 10900 + 20;

// The client area: shows the retained image of the page, white elsewhere.
class FenetreFeuille::ZoneFeuille : public QWidget {
public:
    explicit ZoneFeuille(FenetreFeuille& fenetre, QWidget* parent) : QWidget(parent), fenetre_(fenetre)
    {
        setObjectName("ZoneFeuille");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void resizeEvent(QResizeEvent* evenement) override
    {
        QWidget::resizeEvent(evenement);
        fenetre_.zoneRedimensionnee();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, fenetre_.image_);
    }
    // A notch of the wheel scrolls as the "Monter" and "Descendre" buttons
    // do; with Ctrl held it zooms, the page keeping its proportions.
    void wheelEvent(QWheelEvent* evenement) override
    {
        const int crans = evenement->angleDelta().y();
        if (crans == 0) return QWidget::wheelEvent(evenement);
        if (evenement->modifiers() & Qt::ControlModifier)
            fenetre_.zoomer(std::pow(PasZoom, crans / 120.0), evenement->position());
        else
            fenetre_.defiler(-crans / 120.0 * PasDefilement);
        evenement->accept();
    }

private:
    FenetreFeuille& fenetre_;
};

namespace {
// The sheet as typed, computed for `feuille` into `prepare`; a failure is
// told and leaves the shared state alone.
bool preparer(Navigation& navigation, Feuille feuille, Etat& prepare)
{
    if (!lireFicheSaisieOuSignaler(navigation, prepare.fiche, "La fiche n'a pas été calculée.")) return false;
    if (Statut s = preparerFeuille(feuille, prepare); !s) {
        // The message names the cause; its kind chooses the title.
        navigation.dialogues().message(s.erreur().message, titreErreurCalcul(s.erreur().type));
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<FenetreFeuille> FenetreFeuille::ouvrir(Navigation& navigation, Feuille feuille)
{
    // Prepared on a copy: a calculation that fails half way leaves the
    // shared state, and any window drawing from it, as it was.
    Etat prepare = navigation.etat();
    if (!preparer(navigation, feuille, prepare)) return nullptr;
    const std::uint64_t version = navigation.document().version();
    navigation.etat() = std::move(prepare);
    // The fabrication window shows the new counts on the home window.
    if (feuille == Feuille::Fabrication) navigation.Menuaccueil();
    auto w = std::make_unique<FenetreFeuille>(navigation, feuille);
    w->versionDocument_ = version;
    return w;
}

bool FenetreFeuille::perimee() const { return !propre_ && nav_.document().version() != versionDocument_; }

bool FenetreFeuille::actualiser()
{
    if (!perimee()) return true;
    Etat prepare = nav_.etat();
    if (!preparer(nav_, feuille_, prepare)) return false;
    versionDocument_ = nav_.document().version();
    nav_.etat() = std::move(prepare);
    if (feuille_ == Feuille::Fabrication) nav_.Menuaccueil();
    pages_ = cadraxis::nombrePages(feuille_, etat());
    page_ = std::clamp(page_, 1, pages_);
    actualiserPages();
    dessinerEcran();
    return true;
}

FenetreFeuille::FenetreFeuille(Navigation& navigation, Feuille feuille) : nav_(navigation), feuille_(feuille)
{
    charger();
}

FenetreFeuille::FenetreFeuille(Navigation& navigation, Fenetre fenetre, Etat etat, AppliquerChutes appliquer)
    : nav_(navigation),
      feuille_(Feuille::PlanCoupe),
      propre_(std::move(etat)),
      fenetrePropre_(fenetre),
      appliquerChutes_(std::move(appliquer))
{
    charger();
}

const Etat& FenetreFeuille::etat() const { return propre_ ? *propre_ : nav_.etat(); }

void FenetreFeuille::charger()
{
    const Modele& m = propre_ ? modelePropre(fenetrePropre_) : modele(feuille_);
    const MetriquesEcran& e = nav_.metriques();
    construire();

    // Caption.
    setWindowTitle(QString::fromStdString(legendeFenetre(m.titre)));
    // Fitting: maximised, controls moved and sized.
    ajusterFenetre(*this, e, GenreFenetre::Feuille);
    tenirDansLePanneau();
    // Restored geometry, from EchelleY for both sizes.
    const double largeurPx = 10005 * e.EchelleY / e.twipsParPixelX;
    const double hauteurPx = 11520 * e.EchelleY / e.twipsParPixelY;
    move(0, 0);
    resize(std::max(1, int(std::lround(largeurPx))), std::max(1, int(std::lround(hauteurPx))));
    setWindowState(windowState() | Qt::WindowMaximized);
    // The calculations ran before the window was built (ouvrir). View: 10000 x EchelleY sheet units across the restored client width,
    // 12000 x EchelleY down its height.
    const double hauteurClient = hauteurPx - menuBar()->sizeHint().height();
    pixelsParUniteX_ = e.EchelleY > 0 ? largeurPx / (10000 * e.EchelleY) : 1.0 / e.twipsParPixelX;
    pixelsParUniteXChargement_ = pixelsParUniteX_;
    vue_.emplace(e.EchelleY, hauteurClient);
    pixelsParUniteYChargement_ = vue_->pixelsParUnite();
    // The sheet's own preparation also ran in ouvrir. The first page on the
    // window.
    {
        // Counted with the texts measured as the window's surface measures them.
        QImage image(1, 1, QImage::Format_RGB32);
        SurfaceQt mesure(image);
        pages_ = cadraxis::nombrePages(feuille_, etat(), &mesure);
    }
    actualiserPages();
    actualiserDefilement();
    dessinerEcran();
}

FenetreFeuille::~FenetreFeuille() = default;

Fenetre FenetreFeuille::fenetre() const { return propre_ ? fenetrePropre_ : modele(feuille_).fenetre; }

void FenetreFeuille::construire()
{
    const Modele& m = propre_ ? modelePropre(fenetrePropre_) : modele(feuille_);
    setObjectName(m.nom);
    auto* fond = new QWidget(this);
    fond->setObjectName("FondFeuille");
    fond->setAutoFillBackground(true);
    QPalette palette = fond->palette();
    palette.setColor(QPalette::Window, Qt::white);
    fond->setPalette(palette);
    setCentralWidget(fond);

    zone_ = new ZoneFeuille(*this, fond);
    marquerFond(*zone_);
    auto* disposition = new QGridLayout(fond);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(zone_, 0, 0);

    // The button panel lies above the page: the page under it is hidden.
    auto* panneau = new QFrame(fond);
    panneau->setObjectName("Shape2");
    colorerPanneau(*panneau);
    placerTwips(*panneau, 10920, 0, 4335, 10815);

    for (const BoutonDeVue& v : BoutonsDeVue) {
        auto* b = new BoutonCommande(QString(), fond, RayonBoutonFeuille);
        b->setObjectName(v.nom);
        b->setToolTip(QString::fromUtf8(v.infobulle));
        b->setAccessibleName(QString::fromUtf8(v.infobulle));
        b->setIcon(iconeVue(v.bouton));
        b->setIconSize(QSize(22, 22));
        placerTwips(*b, v.x, v.y, 495, 495, "2");
        const BoutonVue bv = v.bouton;
        connect(b, &QPushButton::clicked, this, [this, bv] { appliquerVue(bv); });
    }
    // Beside them: the page's whole width, for a wide screen.
    auto* largeur = new BoutonCommande(QString(), fond, RayonBoutonFeuille);
    largeur->setObjectName("CmdVueLargeur");
    largeur->setToolTip(QString::fromUtf8("Voir toute la largeur"));
    largeur->setAccessibleName(QString::fromUtf8("Voir toute la largeur"));
    largeur->setIcon(iconeLargeur());
    largeur->setIconSize(QSize(22, 22));
    placerTwips(*largeur, 14640, 480, 495, 495, "2");
    connect(largeur, &QPushButton::clicked, this, [this] { voirToutLaLargeur(); });

    const double ys[] = {2160, 2880, 3600, 4320};
    for (int i = 0; i < 4; ++i) {
        const BoutonNavigation& n = m.boutons[i];
        if (n.nom == nullptr) continue;
        auto* b = new BoutonCommande(QString::fromUtf8(n.legende), fond, RayonBoutonFeuille);
        b->setObjectName(n.nom);
        b->setToolTip(QString::fromUtf8(n.legende));
        placerTwips(*b, 11400, ys[i], 2890, 480, "1");
        const Fenetre cible = n.cible;
        connect(b, &QPushButton::clicked, this, [this, cible] { aller(cible); });
    }
    auto* retour = new BoutonCommande(QString::fromUtf8("Menu général"), fond, RayonBoutonFeuille);
    retour->setObjectName("CmdRetourMenu");
    retour->setToolTip(QString::fromUtf8("Retour au menu général"));
    placerTwips(*retour, 11400, 5280, 2890, 480, "1");
    connect(retour, &QPushButton::clicked, this, [this] { retourMenu(); });
    auto* sortir = new BoutonCommande("Quitter", fond, RayonBoutonFeuille);
    sortir->setObjectName("CmdSortir");
    sortir->setToolTip("Quitter CADRAXIS");
    placerTwips(*sortir, 11400, 6000, 2890, 480, "1");
    connect(sortir, &QPushButton::clicked, this, [this] { nav_.fin(); });

    construirePages();
    construireMenus();

    // Sideways scrolling, along the bottom of the part of the page left of
    // the panel; shown only when the page is wider than that part.
    defilement_ = new QScrollBar(Qt::Horizontal, fond);
    defilement_->setObjectName("DefilementHorizontal");
    defilement_->hide();
    connect(defilement_, &QScrollBar::valueChanged, this, [this](int valeur) {
        scaleLeft_ = valeur / pixelsParUniteX_;
        dessinerEcran();
    });
}

void FenetreFeuille::tenirDansLePanneau()
{
    // On a narrow screen the panel is narrower than a navigation button of
    // 227 pixels: the buttons end a few pixels inside the panel rather than
    // run past it and the screen.
    constexpr int Marge = 4;
    const QWidget* panneau = centralWidget()->findChild<QWidget*>("Shape2");
    if (!panneau) return;
    for (QPushButton* b : centralWidget()->findChildren<QPushButton*>()) {
        if (b->property("Tag").toString() != "1") continue;
        const int largeur = std::min(b->width(), panneau->geometry().right() + 1 - Marge - b->x());
        if (largeur < b->width()) b->resize(std::max(largeur, 1), b->height());
    }
}

int FenetreFeuille::largeurVisible() const
{
    const QWidget* panneau = centralWidget()->findChild<QWidget*>("Shape2");
    return panneau ? std::min(panneau->x(), zone_->width()) : zone_->width();
}

void FenetreFeuille::actualiserDefilement()
{
    // The page's right edge must come into view left of the panel.
    const int visible = largeurVisible();
    const int depasse = int(std::ceil(BordDroitPage * pixelsParUniteX_)) - visible;
    if (depasse <= 0) {
        defilement_->hide();
        defilement_->setValue(0);
        return;
    }
    const int hauteur = defilement_->sizeHint().height();
    defilement_->setGeometry(0, zone_->height() - hauteur, visible, hauteur);
    defilement_->setRange(0, depasse);
    defilement_->setPageStep(visible);
    defilement_->setSingleStep(20);
    defilement_->show();
    defilement_->raise();
}

void FenetreFeuille::construirePages()
{
    // Below the navigation buttons, shown only for a sheet of several pages.
    QWidget* fond = centralWidget();
    pagePrecedente_ = new BoutonCommande(QString::fromUtf8("Page précédente"), fond, RayonBoutonFeuille);
    pagePrecedente_->setObjectName("CmdPagePrecedente");
    pagePrecedente_->setToolTip(QString::fromUtf8("Page précédente (Page préc.)"));
    placerTwips(*pagePrecedente_, 11400, 7200, 2890, 480, "1");
    connect(pagePrecedente_, &QPushButton::clicked, this, [this] { allerPage(page_ - 1); });

    pageSuivante_ = new BoutonCommande(QString::fromUtf8("Page suivante"), fond, RayonBoutonFeuille);
    pageSuivante_->setObjectName("CmdPageSuivante");
    pageSuivante_->setToolTip(QString::fromUtf8("Page suivante (Page suiv.)"));
    placerTwips(*pageSuivante_, 11400, 7920, 2890, 480, "1");
    connect(pageSuivante_, &QPushButton::clicked, this, [this] { allerPage(page_ + 1); });

    lbPage_ = new QLabel(fond);
    lbPage_->setObjectName("LbPage");
    lbPage_->setAlignment(Qt::AlignCenter);
    colorerTexteSurFond(*lbPage_);
    placerTwips(*lbPage_, 11400, 8640, 3400, 480);

    auto* precedente = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(precedente, &QShortcut::activated, this, [this] { allerPage(page_ - 1); });
    auto* suivante = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(suivante, &QShortcut::activated, this, [this] { allerPage(page_ + 1); });
    auto* quitter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quitter, &QShortcut::activated, this, [this] { nav_.fin(); });
    // As in a document viewer: the arrows scroll, Home and End go to the
    // top of the sheet and to its foot.
    auto* haut = new QShortcut(QKeySequence(Qt::Key_Up), this);
    connect(haut, &QShortcut::activated, this, [this] { defiler(-PasDefilement); });
    auto* bas = new QShortcut(QKeySequence(Qt::Key_Down), this);
    connect(bas, &QShortcut::activated, this, [this] { defiler(PasDefilement); });
    auto* debut = new QShortcut(QKeySequence(Qt::Key_Home), this);
    connect(debut, &QShortcut::activated, this, [this] { allerAuDebut(); });
    auto* fin = new QShortcut(QKeySequence(Qt::Key_End), this);
    connect(fin, &QShortcut::activated, this, [this] { allerALaFin(); });
}

void FenetreFeuille::defiler(double delta)
{
    const double avant = vue_->ScaleTop();
    vue_->defiler(delta);
    if (vue_->ScaleTop() != avant) dessinerEcran();
}

void FenetreFeuille::allerAuDebut()
{
    vue_->setScaleTop(0);
    if (page_ != 1) allerPage(1);
    else dessinerEcran();
}

void FenetreFeuille::allerALaFin()
{
    vue_->setScaleTop(vue_->hautDuBas());
    if (page_ != pages_) allerPage(pages_);
    else dessinerEcran();
}

void FenetreFeuille::actualiserPages()
{
    const bool plusieurs = pages_ > 1;
    pagePrecedente_->setVisible(plusieurs);
    pageSuivante_->setVisible(plusieurs);
    lbPage_->setVisible(plusieurs);
    pagePrecedente_->setEnabled(page_ > 1);
    pageSuivante_->setEnabled(page_ < pages_);
    lbPage_->setText(QStringLiteral("Page %1 / %2").arg(page_).arg(pages_));
}

void FenetreFeuille::allerPage(int page)
{
    page = std::clamp(page, 1, pages_);
    if (page == page_) return;
    page_ = page;
    actualiserPages();
    dessinerEcran();
}

void FenetreFeuille::construireMenus()
{
    const Modele& m = propre_ ? modelePropre(fenetrePropre_) : modele(feuille_);
    QMenu* fichier = menuBar()->addMenu("&Fichier");
    fichier->setObjectName("Mnu_Fichier");
    QAction* accueil = fichier->addAction(QString::fromUtf8("&Menu général"));
    accueil->setObjectName(m.itemAccueil);
    connect(accueil, &QAction::triggered, this, [this] { retourMenu(); });
    QAction* exporterCsv = fichier->addAction(QString::fromUtf8("Exporter en CSV…"));
    exporterCsv->setObjectName("Mnu_ExporterCsv");
    connect(exporterCsv, &QAction::triggered, this,
            [this] {
                if (actualiser()) exporterCsvFenetre(feuille_, etat(), nav_.dialogues(), nav_.separateurDecimal());
            });
    if (m.stockChutes) {
        QAction* stock = fichier->addAction(QString::fromUtf8("Mettre à jour le stock de chutes"));
        stock->setObjectName("Mnu_StockChutes");
        connect(stock, &QAction::triggered, this, [this] { mettreAJourStockChutes(); });
    }

    QMenu* impression = menuBar()->addMenu("&Impression");
    impression->setObjectName(m.menuImpression);
    QAction* imprimer = impression->addAction(QString::fromUtf8(m.legendeImpression));
    imprimer->setObjectName(m.itemImpression);
    imprimer->setShortcut(QKeySequence::Print);
    connect(imprimer, &QAction::triggered, this, [this] { this->imprimer(); });
    if (m.stockChutes) {
        QAction* etiquettes = impression->addAction(QString::fromUtf8("Étiquettes des pièces"));
        etiquettes->setObjectName("Mnu_Etiquettes");
        connect(etiquettes, &QAction::triggered, this, [this] { ouvrirEtiquettes(); });
    }

    // Escape leaves as the return command does: a list's plan goes back to
    // its list, a sheet to the home window.
    auto* echap = new QAction(QString::fromUtf8("Retour"), this);
    echap->setObjectName("RaccourciEchap");
    echap->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(echap);
    connect(echap, &QAction::triggered, this, [this] {
        if (propre_) aller(Fenetre::Liste);
        else retourMenu();
    });

    QMenu* edition = menuBar()->addMenu(QString::fromUtf8("&Édition"));
    edition->setObjectName("Mnu_Edition");
    for (const ItemMenu& i : m.items) {
        if (i.nom == nullptr) continue;
        QAction* a = edition->addAction(QString::fromUtf8(i.legende));
        a->setObjectName(i.nom);
        const Fenetre cible = i.cible;
        connect(a, &QAction::triggered, this, [this, cible] { aller(cible); });
    }

    if (m.modification) {
        QAction* modification = menuBar()->addAction("&Modification");
        modification->setObjectName("Mnu_Modification");
        connect(modification, &QAction::triggered, this, [this] { aller(Fenetre::CreerFiche); });
    }
}

void FenetreFeuille::dessinerEcran()
{
    // The retained image covers at least the usable screen, so that the
    // maximised window shows the page drawn while it had its restored size.
    const MetriquesEcran& e = nav_.metriques();
    // The restored window (11520 x EchelleY twips high) may be taller than
    // the usable area.
    const QSize ecran(int(std::ceil(e.LargeurEcran / e.twipsParPixelX)), int(std::ceil(e.HauteurEcran / e.twipsParPixelY)));
    const QSize restauree(int(std::ceil(10005 * e.EchelleY / e.twipsParPixelX)),
                          int(std::ceil(11520 * e.EchelleY / e.twipsParPixelY)));
    QSize taille = ecran.expandedTo(restauree).expandedTo(zone_->size()).expandedTo(QSize(1, 1));
    if (const QScreen* s = screen()) taille = taille.expandedTo(s->availableGeometry().size());
    if (image_.size() != taille) image_ = QImage(taille, QImage::Format_RGB32);
    // Font sizes in points at the screen's resolution, times the
    // proportional zoom: the letters grow with the page.
    const double pointsParMetre = 1440.0 / e.twipsParPixelY / 0.0254 * zoom_;
    image_.setDotsPerMeterX(int(std::lround(pointsParMetre)));
    image_.setDotsPerMeterY(int(std::lround(pointsParMetre)));

    // The whole image through the view: its width spans the sheet units of
    // the horizontal scale fixed at load, its height those of the vertical one.
    VueFeuille vue;
    vue.ScaleLeft = scaleLeft_;
    vue.ScaleTop = vue_->ScaleTop();
    vue.ScaleWidth = image_.width() / pixelsParUniteX_;
    vue.ScaleHeight = image_.height() / vue_->pixelsParUnite();
    {
        SurfaceQt surface(image_, vue);
        surface.effacer();
        ++dessinsEcran_;
        try {
            dessinerPage(feuille_, etat(), Sortie{surface, Support::Fenetre, nav_.metriques().EchelleY, nav_.separateurDecimal()},
                         page_);
        } catch (const std::exception&) {
            // A value beyond what the page can hold: the window keeps what was drawn.
        }
    }
    zone_->update();
}

void FenetreFeuille::appliquerVue(BoutonVue bouton)
{
    if (!vue_->appliquer(bouton)) return;  // ScaleHeight stays positive
    switch (bouton) {
    case BoutonVue::Reduite:
    case BoutonVue::Normal:
    case BoutonVue::ToutHaut:
    case BoutonVue::ToutBas:
        changerZoom(1);
        break;
    default:
        break;
    }
    dessinerEcran();
}

void FenetreFeuille::changerZoom(double zoom)
{
    zoom_ = zoom;
    pixelsParUniteX_ = pixelsParUniteXChargement_ * zoom_;
    // The sheet x at the left edge stays; the scroll bar takes its range for
    // the new width without drawing on the way.
    const double gauche = scaleLeft_;
    const QSignalBlocker bloque(defilement_);
    actualiserDefilement();
    defilement_->setValue(int(std::lround(gauche * pixelsParUniteX_)));
    scaleLeft_ = defilement_->isHidden() ? 0 : defilement_->value() / pixelsParUniteX_;
}

void FenetreFeuille::zoomer(double facteur, QPointF ancre)
{
    const double zoom = std::clamp(zoom_ * facteur, ZoomMinimum, ZoomMaximum);
    if (!(facteur > 0) || zoom == zoom_) return;
    const double f = zoom / zoom_;
    const double x = scaleLeft_ + ancre.x() / pixelsParUniteX_;
    vue_->zoomer(f, ancre.y());
    scaleLeft_ = std::max(0.0, x - ancre.x() / (pixelsParUniteX_ * f));
    changerZoom(zoom);
    dessinerEcran();
}

void FenetreFeuille::voirToutLaLargeur()
{
    const int visible = largeurVisible();
    if (visible < 1) return;
    // The vertical scale keeps the ratio it had to the horizontal one at
    // load: the page is not stretched.
    const double zoom = std::clamp(visible / BordDroitPage / pixelsParUniteXChargement_, ZoomMinimum, ZoomMaximum);
    vue_->zoomer(zoom * pixelsParUniteYChargement_ / vue_->pixelsParUnite(), 0);
    scaleLeft_ = 0;
    changerZoom(zoom);
    dessinerEcran();
}

void FenetreFeuille::imprimer()
{
    if (!actualiser()) return;
    // The job is named after the sheet and its file: « Fiche de FABRICATION - H8.FIC ».
    std::string travail = (propre_ ? modelePropre(fenetrePropre_) : modele(feuille_)).titre;
    travail.erase(0, travail.find_first_not_of(' '));
    travail.erase(travail.find_last_not_of(' ') + 1);
    if (!etat().fichierEnCours.empty()) travail += " - " + etat().fichierEnCours;
    std::unique_ptr<SurfaceDessin> imprimante = nav_.dialogues().choisirImprimante(travail);
    if (imprimante) {
        // A printer that fails is told; the window closes all the same, and
        // a document left unended is not sent.
        try {
            const Sortie sortie{*imprimante, Support::Papier, 1, nav_.separateurDecimal()};
            dessinerFeuille(feuille_, etat(), sortie);
            imprimante->finDocument();
        } catch (const ErreurImpression& e) {
            nav_.dialogues().message(std::string(MessageImpressionEchouee) + "\n\n" + e.what(), TitreErreurImpression);
        } catch (const std::exception&) {
            nav_.dialogues().message(std::string(MessageImpressionEchouee) + "\n\n" + CauseImpressionInconnue,
                                     TitreErreurImpression);
        }
    }
    nav_.fermer(fenetre());
}

FenetreEtiquettes* FenetreFeuille::ouvrirEtiquettes()
{
    std::vector<Etiquette> etiquettes = etiquettesEtat(etat());
    if (etiquettes.empty()) {
        nav_.dialogues().message("Ce plan n'a aucune pièce à étiqueter.", "Étiquettes des pièces");
        return nullptr;
    }
    // One window of labels per plan window, brought back when asked again.
    if (auto* ouverte = findChild<FenetreEtiquettes*>()) {
        ouverte->raise();
        ouverte->activateWindow();
        return ouverte;
    }
    auto* fenetre = new FenetreEtiquettes(std::move(etiquettes), etat().fichierEnCours,
                                          repertoireFiches(nav_.etat().dossierUtilisateur).string(),
                                          nav_.dialogues(), this);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
    return fenetre;
}

bool FenetreFeuille::mettreAJourStockChutes()
{
    // The plan of the sheet as typed now.
    if (!actualiser()) return false;
    const char* titre = "Stock de chutes";
    const std::vector<ChangementChutes> changements = changementsChutes(etat().planCoupe);
    if (changements.empty()) {
        nav_.dialogues().message("Ce plan n'utilise aucune chute du stock et n'en laisse aucune à garder : "
                                 "le stock ne change pas.",
                                 titre);
        return false;
    }
    if (stockMisAJour_ &&
        nav_.dialogues().question("Le stock de chutes a déjà été mis à jour avec ce plan.\n"
                                  "Le mettre à jour une seconde fois ?",
                                  titre) != Dialogues::Reponse::Oui)
        return false;
    const std::string ou = appliquerChutes_ ? "les chutes de la liste" : "le stock des barres (Barres.cfg)";
    if (nav_.dialogues().question("Mettre à jour " + ou + " avec ce plan ?\n\n" + texteChangementsChutes(changements),
                                  titre) != Dialogues::Reponse::Oui)
        return false;
    Statut fait;
    // The bars window, when open, shows the file: its unsaved edits would
    // overwrite the update at its next save, and the update would hide them.
    auto* fenetreBarres = appliquerChutes_ ? nullptr : qobject_cast<ConfigBarres*>(nav_.fenetre(Fenetre::Barres));
    if (fenetreBarres && fenetreBarres->modifiee()) {
        nav_.dialogues().message("Le stock de chutes n'a pas été mis à jour :\n"
                                 "la fenêtre « Barres et chutes » a des modifications non enregistrées. "
                                 "Enregistrez-les ou abandonnez-les, puis recommencez.",
                                 titre);
        return false;
    }
    if (appliquerChutes_) {
        fait = appliquerChutes_(changements);
    } else {
        // The sheet's plan: the bars file read afresh, changed, written back.
        Resultat<ParamBarres> barres = lireBarres(nav_.etat());
        if (!barres) {
            fait = barres.erreur();
        } else {
            Resultat<ParamBarres> nouveau = appliquerChutes(*barres, changements, etat().paramFab);
            if (!nouveau) fait = nouveau.erreur();
            else fait = EcritParamBarres(cheminParamBarres(nav_.etat().dossierUtilisateur), *nouveau);
        }
    }
    if (!fait) {
        nav_.dialogues().message("Le stock de chutes n'a pas été mis à jour :\n" + fait.erreur().message, titre);
        return false;
    }
    if (fenetreBarres) fenetreBarres->relire();
    stockMisAJour_ = true;
    return true;
}

void FenetreFeuille::aller(Fenetre cible)
{
    // A sheet window that cannot open (its calculation failed) leaves the
    // user here.
    const Fenetre moi = fenetre();
    if (nav_.afficher(cible)) nav_.fermer(moi);
}

void FenetreFeuille::retourMenu()
{
    aller(Fenetre::Accueil);
}

void FenetreFeuille::zoneRedimensionnee()
{
    if (!vue_) return;  // still loading
    // Both scales stay; the view's extent follows the client size.
    vue_->redimensionner(zone_->height());
    actualiserDefilement();
    if (zone_->width() > image_.width() || zone_->height() > image_.height()) dessinerEcran();
}

}  // namespace cadraxis
