/*
 * Lays the plan's labels out on a chosen sheet of labels, or on a roll of a typed size, starting
 * from a chosen first free position. It previews one page at a time, and prints or writes every
 * page as a PDF. Each change of a box runs miseEnPage, which rebuilds pages_, or leaves it empty
 * and shows why. dessiner then renders page_ of pages_ into image_ for the preview. Printing and
 * PDF both draw from pages_ and do nothing while it is empty.
 */
#include "ui/fenetre_etiquettes.h"

#include "model/nombres.h"
#include "platform/qt_pdf.h"
#include "platform/qt_surface.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace cadraxis {

namespace {

// The preview's height in pixels for a page of A4: the page whole on a
// screen of 768 lines.
constexpr double HauteurApercu = 560;

// « 3 x 8 (70 x 37 mm) » from the table of sheets.
QString legendePlanche(const FormatEtiquettes& f)
{
    // Four significant digits with a decimal comma: 38.1 gives « 38,1 », 70 gives « 70 ».
    auto mm = [](double v) { return QString::number(v, 'g', 4).replace('.', ','); };
    return QString::fromUtf8("Planche A4 de %1 x %2 (%3 x %4 mm)")
        .arg(f.colonnes)
        .arg(f.lignes)
        .arg(mm(f.largeur), mm(f.hauteur));
}

}  // namespace

FenetreEtiquettes::FenetreEtiquettes(std::vector<Etiquette> etiquettes, std::string reference,
                                     std::string repertoire, Dialogues& dialogues, QWidget* parent)
    : QDialog(parent),
      etiquettes_(std::move(etiquettes)),
      reference_(std::move(reference)),
      repertoire_(std::move(repertoire)),
      dialogues_(dialogues)
{
    setObjectName("ETIQUETTES");
    // The title adds « - reference » only when a reference was given.
    setWindowTitle(QString::fromUtf8("Étiquettes des pièces") +
                   (reference_.empty() ? QString() : " - " + QString::fromStdString(reference_)));

    format_ = new QComboBox(this);
    format_->setObjectName("CboFormat");
    // One entry per sheet of PlanchesEtiquettes, in their order, then the roll last: miseEnPage
    // treats any index at or past their count as the roll.
    for (const FormatEtiquettes& f : PlanchesEtiquettes) format_->addItem(legendePlanche(f));
    format_->addItem(QString::fromUtf8("Rouleau : une étiquette par page"));
    largeur_ = new QDoubleSpinBox(this);
    largeur_->setObjectName("TxtLargeur");
    hauteur_ = new QDoubleSpinBox(this);
    hauteur_->setObjectName("TxtHauteur");
    // Roll sizes are in millimetres to one decimal, from 1 to CoteRouleauMaxi; they start at 62 x
    // 29.
    for (QDoubleSpinBox* b : {largeur_, hauteur_}) {
        b->setDecimals(1);
        b->setRange(1, CoteRouleauMaxi);
        b->setSuffix(" mm");
    }
    largeur_->setValue(62);
    hauteur_->setValue(29);
    premiere_ = new QSpinBox(this);
    premiere_->setObjectName("TxtPremiere");
    // The combo starts on its first sheet, so the first position starts bounded by that sheet's
    // positions; miseEnPage resets the bound for each format.
    premiere_->setRange(1, PlanchesEtiquettes[0].positions());
    premiere_->setToolTip(QString::fromUtf8("Première étiquette libre de la planche, en comptant de gauche à droite "
                                            "puis de haut en bas : une planche entamée resservira."));

    auto* choix = new QGridLayout;
    choix->addWidget(new QLabel(QString::fromUtf8("Format :"), this), 0, 0);
    choix->addWidget(format_, 0, 1, 1, 3);
    choix->addWidget(new QLabel(QString::fromUtf8("Étiquette en rouleau :"), this), 1, 0);
    choix->addWidget(largeur_, 1, 1);
    choix->addWidget(new QLabel("x", this), 1, 2);
    choix->addWidget(hauteur_, 1, 3);
    choix->addWidget(new QLabel(QString::fromUtf8("Première position :"), this), 2, 0);
    choix->addWidget(premiere_, 2, 1);

    message_ = new QLabel(this);
    message_->setObjectName("LblMessage");
    message_->setStyleSheet("color: #b00000;");
    message_->setWordWrap(true);
    apercu_ = new QLabel(this);
    apercu_->setObjectName("ImgApercu");
    apercu_->setAlignment(Qt::AlignCenter);
    // Room for an A4 page HauteurApercu pixels high: 560 x 210 / 297 gives 395 wide, plus 8 pixels
    // each way.
    apercu_->setMinimumSize(static_cast<int>(HauteurApercu * 210 / 297) + 8, static_cast<int>(HauteurApercu) + 8);

    precedente_ = new QPushButton(QString::fromUtf8("◀ Page précédente"), this);
    precedente_->setObjectName("CmdPagePrecedente");
    suivante_ = new QPushButton(QString::fromUtf8("Page suivante ▶"), this);
    suivante_->setObjectName("CmdPageSuivante");
    numero_ = new QLabel(this);
    numero_->setObjectName("LblPage");
    numero_->setAlignment(Qt::AlignCenter);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(precedente_);
    navigation->addWidget(numero_, 1);
    navigation->addWidget(suivante_);

    imprimer_ = new QPushButton(QString::fromUtf8("Imprimer…"), this);
    imprimer_->setObjectName("CmdImprimer");
    pdf_ = new QPushButton(QString::fromUtf8("Enregistrer en PDF…"), this);
    pdf_->setObjectName("CmdPdf");
    auto* fermer = new QPushButton(QString::fromUtf8("Fermer"), this);
    fermer->setObjectName("CmdFermer");
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(imprimer_);
    boutons->addWidget(pdf_);
    boutons->addStretch(1);
    boutons->addWidget(fermer);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(choix);
    colonne->addWidget(message_);
    colonne->addWidget(apercu_, 1);
    colonne->addLayout(navigation);
    colonne->addLayout(boutons);

    // Connected only once every widget exists, since miseEnPage touches them all; the values set
    // above trigger nothing, and the call at the end lays out the first page.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] { miseEnPage(); });
    connect(largeur_, &QDoubleSpinBox::valueChanged, this, [this] { miseEnPage(); });
    connect(hauteur_, &QDoubleSpinBox::valueChanged, this, [this] { miseEnPage(); });
    connect(premiere_, &QSpinBox::valueChanged, this, [this] { miseEnPage(); });
    connect(precedente_, &QPushButton::clicked, this, [this] { allerPage(page_ - 1); });
    connect(suivante_, &QPushButton::clicked, this, [this] { allerPage(page_ + 1); });
    connect(imprimer_, &QPushButton::clicked, this, [this] { imprimer(); });
    connect(pdf_, &QPushButton::clicked, this, [this] { enregistrerPdf(); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    miseEnPage();
}

void FenetreEtiquettes::miseEnPage()
{
    const int choisi = format_->currentIndex();
    const bool rouleau = choisi >= static_cast<int>(PlanchesEtiquettes.size());
    largeur_->setEnabled(rouleau);
    hauteur_->setEnabled(rouleau);
    // A roll is parsed from text such as « 62x29 » built from the two boxes, so formatEtiquettes
    // checks it like a typed size; a sheet is taken as listed.
    Resultat<FormatEtiquettes> format =
        rouleau ? formatEtiquettes(QString("%1x%2").arg(largeur_->value()).arg(hauteur_->value()).toStdString())
                : Resultat<FormatEtiquettes>(PlanchesEtiquettes[static_cast<std::size_t>(choisi)]);
    // Cleared first: any failure below leaves no pages, which disables printing and PDF and blanks
    // the preview.
    pages_.reset();
    if (format) {
        // The first position cannot exceed the format's positions; with a single position the box
        // is disabled.
        premiere_->setMaximum(format->positions());
        premiere_->setEnabled(format->positions() > 1);
        Resultat<PagesEtiquettes> p = PagesEtiquettes::preparer(etiquettes_, *format, premiere_->value());
        // A layout that fails turns format into its error, so the message below shows that error.
        if (p) pages_ = std::move(*p);
        else format = p.erreur();
    }
    message_->setText(format ? QString() : QString::fromStdString(format.erreur().message));
    message_->setVisible(!format);
    imprimer_->setEnabled(pages_.has_value());
    pdf_->setEnabled(pages_.has_value());
    // Each new layout shows its first page.
    page_ = 1;
    dessiner();
}

void FenetreEtiquettes::allerPage(int page)
{
    if (!pages_) return;
    // Clamped to the pages that exist, so the buttons can ask for page_ - 1 or page_ + 1 without
    // checking.
    page_ = std::clamp(page, 1, pages_->nombrePages());
    dessiner();
}

void FenetreEtiquettes::dessiner()
{
    // With no pages, page_ is 1 from miseEnPage, so both buttons end disabled and the label is
    // blank.
    const int pages = pages_ ? pages_->nombrePages() : 0;
    precedente_->setEnabled(page_ > 1);
    suivante_->setEnabled(page_ < pages);
    // For example « Page 2 / 3 · 17 étiquettes »: the count is of labels, not of positions.
    numero_->setText(pages ? QString::fromUtf8("Page %1 / %2 · %3 étiquettes")
                                 .arg(page_)
                                 .arg(pages)
                                 .arg(etiquettes_.size())
                           : QString());
    if (!pages_) {
        image_ = QImage();
        apercu_->clear();
        return;
    }
    // The page at a resolution that fits the preview, drawn by the routine
    // that prints it; the labels' edges in grey, for the eye only.
    const Papier& papier = pages_->format().papier;
    // Pixels per millimetre: the smaller fit keeps the whole paper in view. For A4 both give 560 /
    // 297, about 1.89, so an image of about 396 x 560 at about 48 dots per inch.
    const double echelle = std::min(HauteurApercu / papier.hauteur, HauteurApercu * 210 / 297 / papier.largeur);
    const double dpi = echelle * 25.4;
    image_ = QImage(static_cast<int>(std::lround(papier.largeur * echelle)),
                    static_cast<int>(std::lround(papier.hauteur * echelle)), QImage::Format_RGB32);
    image_.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image_.fill(Qt::white);
    {
        SurfaceQt surface(image_);
        pages_->dessinerPage(surface, page_);
        surface.finDocument();
    }
    QPainter p(&image_);
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
    const FormatEtiquettes& f = pages_->format();
    // Every position of the format is outlined, used or not, converted from the pages' units to
    // millimetres, then to pixels.
    for (int k = 0; k < f.positions(); ++k)
        p.drawRect(QRectF(pages_->xPosition(k) / UnitesParMm * echelle, pages_->yPosition(k) / UnitesParMm * echelle,
                          f.largeur * echelle, f.hauteur * echelle));
    p.setPen(QPen(Qt::black, 1));
    // A black frame marks the paper's edge.
    p.drawRect(QRectF(0, 0, image_.width() - 1, image_.height() - 1));
    p.end();
    apercu_->setPixmap(QPixmap::fromImage(image_));
}

void FenetreEtiquettes::imprimer()
{
    if (!pages_) return;
    // The job carries the reference, and the printer is asked for the labels' paper; no surface
    // means the dialog was cancelled.
    std::unique_ptr<SurfaceDessin> imprimante =
        dialogues_.choisirImprimante("Étiquettes des pièces - " + reference_, pages_->format().papier);
    if (!imprimante) return;
    // A printer that fails is told, and a document left unended is not sent.
    try {
        pages_->dessiner(*imprimante);
        imprimante->finDocument();
    } catch (const ErreurImpression& e) {
        dialogues_.message(std::string(MessageImpressionEchouee) + "\n\n" + e.what(), TitreErreurImpression);
    } catch (const std::exception&) {
        // Any other exception is reported with a generic cause.
        dialogues_.message(std::string(MessageImpressionEchouee) + "\n\n" + CauseImpressionInconnue,
                           TitreErreurImpression);
    }
}

void FenetreEtiquettes::enregistrerPdf()
{
    if (!pages_) return;
    // The dialog opens in repertoire_; cancelling writes nothing and says nothing.
    const auto choix =
        dialogues_.enregistrerFichier("Enregistrer les étiquettes en PDF", "Fichier PDF (*.pdf)|*.pdf|", repertoire_);
    if (!choix) return;
    // The PDF is titled with the reference and sized to the labels' paper; the drawing callback
    // always returns success, so only the writing can fail.
    const Statut s = ecrirePdf(
        choix->chemin, "CADRAXIS Étiquettes " + reference_,
        [this](SurfaceDessin& surface) -> Statut {
            pages_->dessiner(surface);
            return {};
        },
        pages_->format().papier);
    if (!s) dialogues_.message("Les étiquettes n'ont pas été enregistrées.\n\n" + s.erreur().message, "Étiquettes");
}

}  // namespace cadraxis
