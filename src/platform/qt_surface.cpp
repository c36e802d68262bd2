#include "platform/qt_surface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPagedPaintDevice>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cadraxis {

void installerPolicesDeRemplacement()
{
    static const bool fait = [] {
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                    QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Swis721 BlkOul BT"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)fait;
}

SurfaceQt::SurfaceQt(QPaintDevice& appareil) : appareil_(appareil)
{
    sx_ = appareil.logicalDpiX() / 1440.0;
    sy_ = appareil.logicalDpiY() / 1440.0;
    echelleTraits_ = std::max(1.0, appareil.logicalDpiX() / 96.0);
    commencer();
}

SurfaceQt::SurfaceQt(QPaintDevice& appareil, const VueFeuille& vue) : appareil_(appareil), fenetre_(true)
{
    gauche_ = vue.ScaleLeft;
    haut_ = vue.ScaleTop;
    // A view must keep a positive extent; a degenerate one shows nothing
    // sensible but must not divide by zero.
    sx_ = appareil.width() / std::max(vue.ScaleWidth, 1.0);
    sy_ = appareil.height() / std::max(vue.ScaleHeight, 1.0);
    commencer();
}

SurfaceQt::~SurfaceQt()
{
    if (!peintre_.isActive()) return;
    // A print job left unfinished (an error while drawing) is discarded, not
    // sent half drawn.
    if (auto* imprimante = dynamic_cast<QPrinter*>(&appareil_)) imprimante->abort();
    peintre_.end();
}

void SurfaceQt::commencer()
{
    installerPolicesDeRemplacement();
    peintre_.begin(&appareil_);
    peintre_.setRenderHint(QPainter::TextAntialiasing, true);
    peintre_.setRenderHint(QPainter::Antialiasing, !fenetre_);
    peintre_.setBrush(Qt::NoBrush);
    police_ = QFont(QStringLiteral("Times New Roman"));
    police_.setPixelSize(std::max(1, static_cast<int>(std::lround(8 * appareil_.logicalDpiY() / 72.0))));
    appliquerPolice();
    appliquerStylo();
}

QPointF SurfaceQt::versAppareil(double x, double y) const
{
    return {(x - gauche_) * sx_, (y - haut_) * sy_};
}

void SurfaceQt::appliquerPolice()
{
    if (peintre_.isActive()) peintre_.setFont(police_);
}

double SurfaceQt::largeurTraitPixels() const
{
    return largeur_ * echelleTraits_;
}

void SurfaceQt::appliquerStylo()
{
    if (!peintre_.isActive()) return;
    QPen stylo(Qt::black, largeurTraitPixels(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    peintre_.setPen(stylo);
}

void SurfaceQt::ecrire(const std::string& texte)
{
    const QFontMetricsF metriques(police_, &appareil_);
    if (!texte.empty() && peintre_.isActive()) {
        // The position is the top-left corner of the first character cell;
        // Qt draws from the baseline.
        const QPointF p = versAppareil(x_, y_);
        peintre_.drawText(QPointF(p.x(), p.y() + metriques.ascent()), QString::fromStdString(texte));
    }
    x_ = 0;
    y_ += metriques.height() / sy_;
}

void SurfaceQt::choisirPolice(const std::string& nom)
{
    police_.setFamily(QString::fromStdString(nom));
    appliquerPolice();
}

void SurfaceQt::choisirTaille(double points)
{
    points_ = points;
    const double pixels = points * appareil_.logicalDpiY() / 72.0;
    police_.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    appliquerPolice();
}

double SurfaceQt::taillePolice() const
{
    return police_.pixelSize() * 72.0 / appareil_.logicalDpiY();
}

double SurfaceQt::largeurTexte(const std::string& texte) const
{
    // One pixel per sheet unit (a point is 20 of them): the text's width on
    // paper, read directly in sheet units.
    QFont mesure = police_;
    mesure.setPixelSize(std::max(1, static_cast<int>(std::lround(points_ * 20))));
    return QFontMetricsF(mesure).horizontalAdvance(QString::fromStdString(texte));
}

void SurfaceQt::choisirGras(bool gras)
{
    police_.setBold(gras);
    appliquerPolice();
}

void SurfaceQt::choisirItalique(bool italique)
{
    police_.setItalic(italique);
    appliquerPolice();
}

void SurfaceQt::choisirEpaisseur(int largeur)
{
    largeur_ = std::max(1, largeur);
    appliquerStylo();
}

void SurfaceQt::ligne(double x1, double y1, double x2, double y2)
{
    if (peintre_.isActive()) peintre_.drawLine(versAppareil(x1, y1), versAppareil(x2, y2));
}

void SurfaceQt::boite(double x1, double y1, double x2, double y2)
{
    if (peintre_.isActive()) peintre_.drawRect(QRectF(versAppareil(x1, y1), versAppareil(x2, y2)).normalized());
}

void SurfaceQt::rectanglePlein(double x1, double y1, double x2, double y2)
{
    // Filled without the pen: the edges are those given, not widened by a
    // stroke, so adjacent modules of a code meet exactly.
    if (peintre_.isActive()) peintre_.fillRect(QRectF(versAppareil(x1, y1), versAppareil(x2, y2)).normalized(), Qt::black);
}

void SurfaceQt::effacer()
{
    if (!fenetre_ || !peintre_.isActive()) return;
    peintre_.fillRect(QRectF(0, 0, appareil_.width(), appareil_.height()), Qt::white);
}

void SurfaceQt::nouvellePage()
{
    if (fenetre_ || !peintre_.isActive()) return;
    // A page that cannot be begun ends the drawing: the job is then aborted
    // rather than sent with pages missing.
    if (auto* pages = dynamic_cast<QPagedPaintDevice*>(&appareil_); pages && !pages->newPage())
        throw ErreurImpression("Le périphérique a refusé de commencer une nouvelle page.");
}

void SurfaceQt::finDocument()
{
    // A window's image cannot refuse; a printer or a PDF that does not take
    // the document is told.
    if (peintre_.isActive() && !peintre_.end() && !fenetre_)
        throw ErreurImpression("Le document n'a pas pu être terminé par le périphérique.");
}

}  // namespace cadraxis
