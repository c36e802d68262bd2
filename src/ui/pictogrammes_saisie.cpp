/*
 * Draws a type button's face into a transparent pixmap. pictogrammeOuverture looks up the button's
 * description and sizes a frame to the requested size. It then splits the frame's inner opening
 * into equal leaf rectangles, one per letter of pictoVantaux, and hands each one to
 * dessinerVantail with its letter.
 */
#include "ui/pictogrammes_saisie.h"

#include "ui/boutons_types.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>

namespace cadraxis {

namespace {

void dessinerVantail(QPainter& p, const QRectF& r, char genre)
{
    const QPointF hg = r.topLeft(), hd = r.topRight(), bg = r.bottomLeft(), bd = r.bottomRight();
    const QPointF milieuG(r.left(), r.center().y()), milieuD(r.right(), r.center().y());
    const QPointF milieuBas(r.center().x(), r.bottom());
    // Every leaf gets its outline; an unknown letter falls to default and keeps only that outline.
    p.drawRect(r);
    switch (genre) {
    case 'G':
    case 'g':
        p.drawLine(hd, milieuG);
        p.drawLine(bd, milieuG);
        break;
    case 'D':
    case 'd':
        p.drawLine(hg, milieuD);
        p.drawLine(bg, milieuD);
        break;
    case 'A':
        p.drawLine(hg, milieuBas);
        p.drawLine(hd, milieuBas);
        break;
    case 'F':
    case 'X': {
        QFont f = p.font();
        f.setBold(true);
        // The letter scales with the leaf, never below 6 pixels: a 25-pixel-high leaf gets a
        // 10-pixel font.
        f.setPixelSize(static_cast<int>(std::max(6.0, r.height() / 2.5)));
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, "F");
        break;
    }
    case 'C': {
        const double y = r.center().y();
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
        p.drawLine(QPointF(r.right() - 2, y), QPointF(r.right() - 5, y - 3));
        p.drawLine(QPointF(r.right() - 2, y), QPointF(r.right() - 5, y + 3));
        break;
    }
    default:
        break;
    }
    // Lowercase g and d draw the turn lines above and then add these tilt lines; uppercase G and D
    // draw the turn lines alone.
    if (genre == 'g' || genre == 'd') {
        // The tilt: hinged at the bottom, drawn dashed over the turn.
        QPen pointille = p.pen();
        pointille.setStyle(Qt::DashLine);
        // save/restore brings back the solid pen, which is set only once before the loop, for the
        // following leaves.
        p.save();
        p.setPen(pointille);
        p.drawLine(hg, milieuBas);
        p.drawLine(hd, milieuBas);
        p.restore();
    }
}

}  // namespace

QPixmap pictogrammeOuverture(std::string_view bouton, QSize taille)
{
    const BoutonType* d = boutonType(bouton);
    // Rejecting an empty letter list also keeps n at least 1, so the division into leaf widths
    // below never divides by zero.
    if (!d || d->pictoVantaux.empty() || taille.isEmpty()) return {};

    QPixmap image(taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Frame (dormant): French doors are taller than they are wide.
    const double marge = 1.5;
    const double hauteur = taille.height() - 2 * marge;
    const double largeurMax = taille.width() - 2 * marge;
    const double n = static_cast<double>(d->pictoVantaux.size());
    // Width follows the leaf count and is clamped to the pixmap: at 32×32 the height is 29, so two
    // window leaves want 40.6 and get 29, while one door leaf gets 13.05, centred at x 9.475.
    double largeur = d->pictoPorte ? hauteur * 0.45 * n : hauteur * 0.7 * n;
    if (largeur > largeurMax) largeur = largeurMax;
    const QRectF dormant((taille.width() - largeur) / 2, marge, largeur, hauteur);
    p.setPen(QPen(QColor(90, 50, 20), 1.6));
    p.setBrush(QColor(225, 240, 255));
    p.drawRect(dormant);

    // The 2-pixel inset keeps the leaves inside the frame's 1.6-pixel stroke.
    const QRectF jour = dormant.adjusted(2, 2, -2, -2);
    const double lv = jour.width() / n;
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < d->pictoVantaux.size(); ++i) {
        const QRectF vantail(jour.left() + lv * static_cast<double>(i), jour.top(), lv, jour.height());
        if (d->pictoPorte) {
            // The bottom panel (panneau) of a French door.
            const QRectF panneau(vantail.left(), vantail.bottom() - vantail.height() * 0.28, vantail.width(),
                                 vantail.height() * 0.28);
            p.fillRect(panneau, QColor(200, 160, 110));
        }
        dessinerVantail(p, vantail, d->pictoVantaux[i]);
    }
    return image;
}

}  // namespace cadraxis
