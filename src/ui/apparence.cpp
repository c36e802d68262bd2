#include "ui/apparence.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace cadraxis {

namespace {

// Command buttons: face, caption and frame, the face under the mouse.
const QColor FaceBouton(235, 240, 250);
const QColor TexteBouton(20, 40, 120);
const QColor FaceBoutonSurvol(255, 255, 210);
constexpr int BordBouton = 2;    // frame width, pixels

// The logo: dark blue in a white rounded frame.
const QColor FondLogo(30, 60, 170);
constexpr int BordLogo = 2;
constexpr int RayonLogo = 8;

// One side of a frame of width `e` with rounded corners of radius `r`:
// the straight part between the corners, then the half of each corner arc
// that belongs to this side. Sides are painted bottom, right, left, top,
// so that the top and left ones end up over the others at the corners.
enum class Cote { Bas, Droite, Gauche, Haut };

void peindreCote(QPainter& p, const QRectF& rc, Cote cote, int e, int r, const QColor& couleur)
{
    const double d = 2.0 * r - e;  // diameter of the arc through the middle of the frame
    const double m = e / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    QRectF droit;
    QRectF arc1, arc2;
    int debut1 = 0, angle1 = 0, debut2 = 0, angle2 = 0;
    switch (cote) {
    case Cote::Bas:
        droit = QRectF(rc.left() + r, rc.bottom() - e, rc.width() - 2 * r, e);
        arc1 = QRectF(rc.left() + m, rc.bottom() - 2 * r + m, d, d);
        arc2 = QRectF(rc.right() - 2 * r + m, rc.bottom() - 2 * r + m, d, d);
        debut1 = -90, angle1 = -45, debut2 = -90, angle2 = 45;
        break;
    case Cote::Droite:
        droit = QRectF(rc.right() - e, rc.top() + r, e, rc.height() - 2 * r);
        arc1 = QRectF(rc.right() - 2 * r + m, rc.top() + m, d, d);
        arc2 = QRectF(rc.right() - 2 * r + m, rc.bottom() - 2 * r + m, d, d);
        debut1 = 45, angle1 = -45, debut2 = 315, angle2 = 45;
        break;
    case Cote::Gauche:
        droit = QRectF(rc.left(), rc.top() + r, e, rc.height() - 2 * r);
        arc1 = QRectF(rc.left() + m, rc.top() + m, d, d);
        arc2 = QRectF(rc.left() + m, rc.bottom() - 2 * r + m, d, d);
        debut1 = 135, angle1 = 45, debut2 = 180, angle2 = 45;
        break;
    case Cote::Haut:
        droit = QRectF(rc.left() + r, rc.top(), rc.width() - 2 * r, e);
        arc1 = QRectF(rc.left() + m, rc.top() + m, d, d);
        arc2 = QRectF(rc.right() - 2 * r + m, rc.top() + m, d, d);
        debut1 = 135, angle1 = -45, debut2 = 45, angle2 = 45;
        break;
    }
    p.drawRect(droit);
    QPen stylo(couleur, e, Qt::SolidLine, Qt::SquareCap);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc1, debut1 * 16, angle1 * 16);
    p.drawArc(arc2, debut2 * 16, angle2 * 16);
}

// A rounded panel: `face` inside, then its frame. A raised frame is lighter
// at the top and left, a sunk one at the bottom and right.
void peindrePanneau(QPainter& p, const QRect& rect, const QColor& face, const QColor& bord, int e, int r,
                    bool releve, bool creux)
{
    const QRectF rc(rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The face, filled up to the middle of the frame.
    QPainterPath contour;
    const double m = e / 2.0;
    contour.addRoundedRect(rc.adjusted(m, m, -m, -m), r - m, r - m);
    p.fillPath(contour, face);
    const QColor clair = bord.lighter();
    const QColor hautGauche = releve ? clair : bord;
    const QColor basDroite = creux ? clair : bord;
    peindreCote(p, rc, Cote::Bas, e, r, basDroite);
    peindreCote(p, rc, Cote::Droite, e, r, basDroite);
    peindreCote(p, rc, Cote::Gauche, e, r, hautGauche);
    peindreCote(p, rc, Cote::Haut, e, r, hautGauche);
    p.restore();
}

// The platform's style, but for the focus mark: the toolkit's own is a
// faint tint of the selection colour, hardly seen on a light button or a
// yellow box.
class StyleCadraxis : public QProxyStyle {
public:
    StyleCadraxis() { setObjectName(QStringLiteral("StyleCadraxis")); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* widget) const override
    {
        // Buttons show it once the keyboard has moved the focus, as the
        // toolkit does; a box always (its text cursor is there too).
        if (element == PE_FrameFocusRect) {
            if (option->state & State_KeyboardFocusChange) marquer(*p, option->rect);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, p, widget);
        if (element == PE_PanelLineEdit && (option->state & State_HasFocus)) marquer(*p, option->rect);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, p, widget);
        // A push button of the platform's style: inside its bevel.
        if (element == CE_PushButton && (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
            marquer(*p, option->rect.adjusted(2, 2, -2, -2));
        // Lists and multi-line boxes: their frame.
        if (element == CE_ShapedFrame && widget && widget->hasFocus() &&
            qobject_cast<const QAbstractScrollArea*>(widget) && widget->focusPolicy() != Qt::NoFocus)
            marquer(*p, option->rect);
    }

    static void marquer(QPainter& p, const QRect& r)
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(CouleurFocus, LargeurFocus, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        p.restore();
    }
};

}  // namespace

void installerStyle()
{
    if (QApplication::style() && QApplication::style()->objectName() == QStringLiteral("StyleCadraxis")) return;
    // The application takes the style over.
    QApplication::setStyle(new StyleCadraxis);
}

void colorerFond(QWidget& fond)
{
    QPalette p = fond.palette();
    p.setColor(QPalette::Window, CouleurFenetre);
    fond.setPalette(p);
    fond.setAutoFillBackground(true);
}

BoutonCommande::BoutonCommande(const QString& legende, QWidget* parent, int rayon)
    : QPushButton(legende, parent), rayon_(rayon)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, FaceBouton);
    p.setColor(QPalette::ButtonText, TexteBouton);
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Repainted when the mouse comes in or leaves.
    setAttribute(Qt::WA_Hover);
    // Enter presses the button that has the focus, as Space does.
    setAutoDefault(true);
}

void BoutonCommande::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool enfonce = isDown() || isChecked();
    const QColor face = underMouse() ? FaceBoutonSurvol : palette().color(QPalette::Button);
    // A disabled button (the first page's "Page précédente") says so with
    // grey text, as the toolkit's own buttons do.
    const QColor encre = isEnabled() ? palette().color(QPalette::ButtonText) : QColor(128, 128, 128);
    peindrePanneau(p, rect(), face, encre, BordBouton, rayon_, !enfonce, enfonce);
    const QRect contenu = rect().adjusted(BordBouton, BordBouton, -BordBouton, -BordBouton);
    if (!icon().isNull()) {
        // The picture at the icon size, centred; greyed when the button is
        // disabled, as the toolkit shows it.
        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : hasFocus() ? QIcon::Active : QIcon::Normal;
        const QPixmap image =
            icon().pixmap(iconSize(), devicePixelRatio(), mode, isChecked() ? QIcon::On : QIcon::Off);
        const QSize taille = image.deviceIndependentSize().toSize();
        p.drawPixmap(QRect(contenu.x() + (contenu.width() - taille.width()) / 2,
                           contenu.y() + (contenu.height() - taille.height()) / 2, taille.width(), taille.height()),
                     image);
    }
    p.setPen(encre);
    if (!text().isEmpty()) p.drawText(contenu, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // The keyboard focus is marked inside the frame (the application's style).
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contenu.adjusted(1, 1, -1, -1);
        focus.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void colorerPanneau(QFrame& panneau)
{
    QPalette p = panneau.palette();
    p.setColor(QPalette::Window, CouleurFenetre);
    p.setColor(QPalette::WindowText, Qt::black);
    panneau.setPalette(p);
    panneau.setAutoFillBackground(true);
    panneau.setFrameStyle(QFrame::Box | QFrame::Plain);
    panneau.setLineWidth(1);
}

void colorerTexteSurFond(QLabel& etiquette)
{
    QPalette p = etiquette.palette();
    p.setColor(QPalette::WindowText, Qt::white);
    etiquette.setPalette(p);
    QFont f = etiquette.font();
    f.setBold(true);
    etiquette.setFont(f);
}

QLabel* creerEtiquetteResume(QWidget& parent, const QString& nom, const QString& texte, const QColor& fond)
{
    auto* l = new QLabel(texte, &parent);
    l->setObjectName(nom);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    QFont f = l->font();
    f.setPointSize(8);
    l->setFont(f);
    // A small margin, then the label's usual indent of half an "x".
    l->setContentsMargins(2, 0, 0, 0);
    l->setIndent(QFontMetrics(f).horizontalAdvance(QLatin1Char('x')) / 2);
    return l;
}

LogoAccueil::LogoAccueil(QWidget* parent) : QWidget(parent) {}

void LogoAccueil::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    peindrePanneau(p, rect(), FondLogo, Qt::white, BordLogo, RayonLogo, false, false);

    // Two centred lines, the name and the kind of work, as one block
    // centred in the frame.
    QFont nom = font();
    nom.setPointSize(30);
    nom.setBold(true);
    nom.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QFont sousTitre = font();
    sousTitre.setPointSize(11);
    const QRect interieur = rect().adjusted(BordLogo, BordLogo, -BordLogo, -BordLogo);

    struct Ligne {
        QString texte;
        QFont police;
        QColor couleur;
    };
    const Ligne lignes[] = {{"CADRAXIS", nom, Qt::white},
                            {QString::fromUtf8("Fenêtres et portes-fenêtres isolantes"), sousTitre, QColor(255, 255, 0)}};
    QTextOption option(Qt::AlignHCenter);
    std::vector<std::unique_ptr<QTextLayout>> mises;
    double hauteur = 0;
    for (const Ligne& l : lignes) {
        auto mise = std::make_unique<QTextLayout>(l.texte, l.police, this);
        mise->setTextOption(option);
        mise->beginLayout();
        QTextLine ligne = mise->createLine();
        ligne.setLineWidth(interieur.width());
        ligne.setLeadingIncluded(true);
        ligne.setPosition(QPointF(0, hauteur));
        hauteur += ligne.height();
        mise->endLayout();
        mises.push_back(std::move(mise));
    }
    const QPointF origine(interieur.left(), interieur.top() + (interieur.height() - hauteur) / 2);
    for (std::size_t i = 0; i < mises.size(); ++i) {
        p.setPen(lignes[i].couleur);
        mises[i]->draw(&p, origine);
    }
}

}  // namespace cadraxis
