// Fitting of windows to the screen. Each control keeps its design geometry
// (twips, for the reference usable area of 15300 x 11000 twips) in dynamic
// properties, so a window fitted again starts from its design values.
#include "ui/ajustement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QCheckBox>
#include <QMainWindow>
#include <QScrollArea>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cadraxis {

namespace {

constexpr const char* ProprieteDesign = "cadraxisDesignTwips";
constexpr const char* ProprieteTwips = "cadraxisTwips";
constexpr const char* ProprieteTag = "Tag";

int enPixels(double twips, double twipsParPixel)
{
    return static_cast<int>(std::lround(twips / twipsParPixel));
}

// Pixel edges from twips edges: two controls designed edge to edge never
// share a pixel, whatever the scale.
QRect enPixels(const QRectF& twips, const MetriquesEcran& m)
{
    const int gauche = enPixels(twips.left(), m.twipsParPixelX);
    const int haut = enPixels(twips.top(), m.twipsParPixelY);
    return QRect(gauche, haut, enPixels(twips.right(), m.twipsParPixelX) - gauche,
                 enPixels(twips.bottom(), m.twipsParPixelY) - haut);
}

void poser(QWidget& controle, const QRectF& twips, const MetriquesEcran& m)
{
    controle.setProperty(ProprieteTwips, twips);
    controle.setGeometry(enPixels(twips, m));
}

// The client area of a main window in a scrolled area, as large as its
// controls reach (and never smaller than the window's inside).
void defilerSiTropGrand(QMainWindow& fenetre)
{
    QWidget* fond = fenetre.centralWidget();
    auto* defilement = qobject_cast<QScrollArea*>(fond);
    if (defilement) fond = defilement->widget();
    if (!fond) return;
    QRect etendue;
    for (QWidget* c : fond->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->property(ProprieteTwips).isValid()) etendue |= c->geometry();
    fond->setMinimumSize(etendue.right() + 1, etendue.bottom() + 1);
    if (defilement) return;
    fenetre.takeCentralWidget();
    defilement = new QScrollArea(&fenetre);
    defilement->setObjectName("DefilementFenetre");
    // Not a Tab stop of its own: the keyboard goes from control to control.
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setPalette(fond->palette());
    defilement->setWidget(fond);
    fenetre.setCentralWidget(defilement);
}

// A command button: a push or picture button, not a check box nor an option button.
bool estBoutonCommande(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) && !qobject_cast<const QCheckBox*>(&w) &&
           !qobject_cast<const QRadioButton*>(&w);
}

// Fixed pixel size of a command button after fitting; nullopt keeps the design size.
std::optional<QSize> tailleBouton(GenreFenetre genre, const QString& tag)
{
    switch (genre) {
    case GenreFenetre::Accueil:
    case GenreFenetre::Parametres:
        return QSize(227, 39);
    case GenreFenetre::Saisie:
        return QSize(156, 33);
    case GenreFenetre::Feuille:
        if (tag == "1") return QSize(227, 39);
        if (tag == "2") return QSize(30, 30);
        return std::nullopt;
    }
    return std::nullopt;
}

// Keeps a window that is not maximised inside the usable screen area with
// its window manager's frame, as the frame is measured once the manager has
// drawn it (the toolkit knows it only then; no margin is guessed): a window
// sized to the screen is given the area less the frame, and a window
// reaching past the area is moved back onto it. The user's own resizing is
// left alone once the frame is known.
class TenueDansLEcran : public QObject {
public:
    static constexpr const char* Nom = "TenueDansLEcran";

    explicit TenueDansLEcran(QWidget& fenetre) : QObject(&fenetre), fenetre_(fenetre)
    {
        setObjectName(Nom);
        fenetre.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: tenir(); break;
        default: break;
        }
        return false;
    }

private:
    void tenir()
    {
        if (!fenetre_.isVisible()) return;
        if (fenetre_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
            normale_ = false;
            return;
        }
        const QRect interieur = fenetre_.geometry();
        const QRect cadre = fenetre_.frameGeometry();
        const QMargins bords(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                             cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
        const QScreen* ecran = fenetre_.screen();
        if (!ecran) return;
        const QRect zone = ecran->availableGeometry();
        // Act when the frame is first known or changes, or when the window
        // comes back from maximised: not while the user resizes.
        const bool etatChange = normale_ != true;
        normale_ = true;
        if (bords == bords_ && !etatChange) return;
        bords_ = bords;
        // No manager's frame (yet): the window has the size it was given.
        // The offscreen platform's frame is a fixed guess, not a manager's.
        if (bords.isNull() || QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
        if (zone.contains(cadre)) return;
        const QSize place = zone.size().shrunkBy(bords);
        const QSize taille = fenetre_.size().boundedTo(place).expandedTo(QSize(1, 1));
        if (taille != fenetre_.size()) fenetre_.resize(taille);
        const QSize etendue = taille.grownBy(bords);
        const int x = std::clamp(cadre.left(), zone.left(), std::max(zone.left(), zone.right() + 1 - etendue.width()));
        const int y = std::clamp(cadre.top(), zone.top(), std::max(zone.top(), zone.bottom() + 1 - etendue.height()));
        if (QPoint(x, y) != cadre.topLeft()) fenetre_.move(x, y);
    }

    QWidget& fenetre_;
    QMargins bords_{-1, -1, -1, -1};
    std::optional<bool> normale_;
};

// The keyboard's focus is kept in view: a box reached with Tab or Enter in
// a scrolled area (the entry grid, a client area larger than the screen)
// is scrolled to, innermost area first.
void suivreLeFocus()
{
    static const bool branche = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* focus) {
            if (!focus) return;
            for (QWidget* p = focus->parentWidget(); p; p = p->parentWidget())
                if (auto* zone = qobject_cast<QScrollArea*>(p); zone && zone->widget() &&
                                                                 zone->widget()->isAncestorOf(focus))
                    zone->ensureWidgetVisible(focus, 8, 8);
        });
        return true;
    }();
    (void)branche;
}

}  // namespace

void placerTwips(QWidget& controle, double gauche, double haut, double largeur, double hauteur, const QString& tag)
{
    const QRectF design(gauche, haut, largeur, hauteur);
    controle.setProperty(ProprieteDesign, design);
    controle.setProperty(ProprieteTag, tag);
    // Until the window is fitted the control shows at its design geometry.
    poser(controle, design, MetriquesEcran{});
}

QRectF geometrieTwips(const QWidget& controle)
{
    return controle.property(ProprieteTwips).toRectF();
}

MetriquesEcran metriquesAjustees(const MetriquesEcran& metriques, GenreFenetre genre)
{
    MetriquesEcran m = metriques;
    if (genre != GenreFenetre::Feuille) {
        m.EchelleX = std::max(m.EchelleX, 1.0);
        m.EchelleY = std::max(m.EchelleY, 1.0);
    }
    return m;
}

void marquerFond(QWidget& controle) { controle.setProperty("cadraxisFond", true); }

void ajusterFenetre(QWidget& fenetre, const MetriquesEcran& m, GenreFenetre genre)
{
    // Window: at the top-left corner, as large as the usable area; the
    // windows other than the home window open maximised over it.
    const QRect restauree(0, 0, enPixels(m.LargeurEcran, m.twipsParPixelX), enPixels(m.HauteurEcran, m.twipsParPixelY));
    if (genre == GenreFenetre::Accueil) {
        fenetre.setWindowState(fenetre.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        fenetre.move(restauree.topLeft());
        fenetre.resize(restauree.size());
    } else {
        fenetre.move(restauree.topLeft());
        fenetre.resize(restauree.size());
        fenetre.setWindowState((fenetre.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }

    for (QWidget* controle : fenetre.findChildren<QWidget*>()) {
        const QVariant v = controle->property(ProprieteDesign);
        if (!v.isValid()) continue;  // not a laid-out control (menus, containers)
        const QRectF d = v.toRectF();
        const QString tag = controle->property(ProprieteTag).toString();

        if (estBoutonCommande(*controle)) {
            // Moved by the scales; the size is a fixed number of pixels
            // because the buttons carry pictures of fixed size.
            QRectF twips(d.left() * m.EchelleX, d.top() * m.EchelleY, d.width(), d.height());
            if (const auto px = tailleBouton(genre, tag)) {
                twips.setWidth(px->width() * m.twipsParPixelX);
                twips.setHeight(px->height() * m.twipsParPixelY);
                controle->setProperty(ProprieteTwips, twips);
                controle->setGeometry(enPixels(twips.left(), m.twipsParPixelX), enPixels(twips.top(), m.twipsParPixelY),
                                      px->width(), px->height());

            } else {
                poser(*controle, twips, m);
            }
            continue;
        }
        // The home window has no list box among its fully scaled kinds.
        if (genre == GenreFenetre::Accueil && qobject_cast<QAbstractItemView*>(controle)) continue;
        poser(*controle, QRectF(d.left() * m.EchelleX, d.top() * m.EchelleY, d.width() * m.EchelleX, d.height() * m.EchelleY), m);
    }
    if (auto* principale = qobject_cast<QMainWindow*>(&fenetre); principale && genre != GenreFenetre::Feuille)
        defilerSiTropGrand(*principale);
    if (!fenetre.findChild<QObject*>(TenueDansLEcran::Nom, Qt::FindDirectChildrenOnly)) new TenueDansLEcran(fenetre);
    suivreLeFocus();
}

}  // namespace cadraxis
