/*
 * Builds the controls of the parameter windows. policeParametres gives the bold font. creerBoite
 * and creerLibelle make a child of `fond`, which owns and deletes it, with that font and changed
 * palette roles, then place it in twips through placerTwips.
 */
#include "ui/style_parametres.h"

#include "ui/ajustement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace cadraxis {

QFont policeParametres(double points)
{
    QFont f;
    // "MS Sans Serif" where it exists, a close sans-serif elsewhere.
    f.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"});
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QLineEdit* creerBoite(QWidget& fond, const QString& nom, double x, double y, double largeur, double hauteur)
{
    auto* b = new QLineEdit(&fond);
    b->setObjectName(nom);
    b->setAlignment(Qt::AlignCenter);
    b->setFont(policeParametres());
    // The widget's own palette is copied and only two roles change, so every other role keeps the
    // style's value.
    QPalette p = b->palette();
    p.setColor(QPalette::Base, CouleurBoiteParametres);
    p.setColor(QPalette::Text, Qt::black);
    b->setPalette(p);
    placerTwips(*b, x, y, largeur, hauteur);
    return b;
}

QLabel* creerLibelle(QWidget& fond, const QString& nom, const QString& texte, double x, double y, double largeur,
                     double hauteur)
{
    auto* l = new QLabel(texte, &fond);
    l->setObjectName(nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(policeParametres());
    // Shown exactly as written, never as rich text.
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    placerTwips(*l, x, y, largeur, hauteur);
    return l;
}

}  // namespace cadraxis
