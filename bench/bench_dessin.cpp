// The four sheets of 50 lines drawn on the recording surface, into an A4
// image at screen scale (96 dots per inch) and, all four, into a PDF file;
// against the floor of each: the same texts, lines and boxes, at the same
// places in the same fonts and pens, drawn by a bare QPainter on the same
// device, with everything that can be prepared prepared beforehand.
#include "contexte.h"

#include "model/version.h"
#include "platform/qt_pdf.h"
#include "platform/qt_surface.h"
#include "support/surface_enregistree.h"
#include "sheets/feuilles.h"
#include "sheets/preparation.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace cadraxis::mesure {

namespace {

constexpr std::array<Feuille, 4> Feuilles{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie,
                                          Feuille::Prix};

const char* nomFeuille(Feuille f)
{
    switch (f) {
    case Feuille::Fabrication: return "fabrication";
    case Feuille::Debit: return "debit";
    case Feuille::Quincaillerie: return "quincaillerie";
    case Feuille::Prix: return "prix";
    }
    return "";
}

// The calculations the sheet's window runs at load, then its preparation.
void calculer(Etat& etat, Feuille f)
{
    (void)preparerFeuille(f, etat);
}

// A state ready to draw the sheet `f`.
Etat etatPret(Feuille f)
{
    Etat etat = contexte().cinquante.etat();
    calculer(etat, f);
    return etat;
}

// An A4 page at 96 dots per inch, white.
QImage imageA4()
{
    QImage image(794, 1123, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// A recorded page turned into a bare painter's work on one device: device
// coordinates, baselines, fonts and pens computed once.
struct PageNue {
    struct Texte {
        QPointF ligneDeBase;
        QString texte;
        int police;
    };
    struct Trait {
        QPointF a, b;
        double largeur;
        bool boite;
    };
    std::vector<QFont> polices;
    std::vector<Texte> textes;
    std::vector<Trait> traits;
};

PageNue preparerPage(const SurfaceEnregistree& s, QPaintDevice& appareil, int numero = 1)
{
    installerPolicesDeRemplacement();
    const double sx = appareil.logicalDpiX() / 1440.0, sy = appareil.logicalDpiY() / 1440.0;
    const double echelleTraits = std::max(1.0, appareil.logicalDpiX() / 96.0);
    PageNue page;
    std::vector<SurfaceEnregistree::Police> vues;
    for (const auto& t : s.textes) {
        if (t.texte.empty() || t.page != numero) continue;
        const auto& p = t.police;
        auto it = std::find_if(vues.begin(), vues.end(), [&](const auto& v) {
            return v.nom == p.nom && v.taille == p.taille && v.gras == p.gras && v.italique == p.italique;
        });
        if (it == vues.end()) {
            QFont police(QString::fromStdString(p.nom));
            police.setPixelSize(std::max(1, int(std::lround(p.taille * appareil.logicalDpiY() / 72.0))));
            police.setBold(p.gras);
            police.setItalic(p.italique);
            page.polices.push_back(police);
            vues.push_back(p);
            it = vues.end() - 1;
        }
        const int n = int(it - vues.begin());
        const double ascent = QFontMetricsF(page.polices[n], &appareil).ascent();
        page.textes.push_back({QPointF(t.x * sx, t.y * sy + ascent), QString::fromStdString(t.texte), n});
    }
    for (const auto& t : s.traits)
        if (t.page == numero)
            page.traits.push_back(
            {QPointF(t.x1 * sx, t.y1 * sy), QPointF(t.x2 * sx, t.y2 * sy), t.largeur * echelleTraits, t.boite});
    return page;
}

// The bare painter's page: rules, then texts, changing pen and font only
// when they change.
void peindre(QPainter& p, const PageNue& page)
{
    double largeur = -1;
    for (const auto& t : page.traits) {
        if (t.largeur != largeur) {
            p.setPen(QPen(Qt::black, t.largeur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            largeur = t.largeur;
        }
        if (t.boite)
            p.drawRect(QRectF(t.a, t.b).normalized());
        else
            p.drawLine(t.a, t.b);
    }
    int police = -1;
    for (const auto& t : page.textes) {
        if (t.police != police) {
            p.setFont(page.polices[t.police]);
            police = t.police;
        }
        p.drawText(t.ligneDeBase, t.texte);
    }
}

void commencer(QPainter& p, QPaintDevice& appareil, bool page)
{
    p.begin(&appareil);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, page);
    p.setBrush(Qt::NoBrush);
}

void feuilleEnregistree(benchmark::State& state, Feuille f)
{
    Etat etat = etatPret(f);
    for (auto _ : state) {
        SurfaceEnregistree s;
        dessinerFeuille(f, etat, Sortie{s, Support::Fenetre, 1, ','});
        benchmark::DoNotOptimize(s.textes.data());
    }
}

// The first page of the sheet, as a window shows it.
void feuilleImage(benchmark::State& state, Feuille f)
{
    Etat etat = etatPret(f);
    QImage image = imageA4();
    for (auto _ : state) {
        SurfaceQt s(image);
        dessinerPage(f, etat, Sortie{s, Support::Fenetre, 1, ','}, 1);
    }
}

void feuilleImagePlancher(benchmark::State& state, Feuille f)
{
    Etat etat = etatPret(f);
    SurfaceEnregistree enregistree;
    dessinerFeuille(f, etat, Sortie{enregistree, Support::Fenetre, 1, ','});
    QImage image = imageA4();
    const PageNue page = preparerPage(enregistree, image);
    for (auto _ : state) {
        QPainter p;
        commencer(p, image, true);
        peindre(p, page);
        p.end();
    }
    state.counters["textes"] = double(page.textes.size());
    state.counters["traits"] = double(page.traits.size());
}

void pdf(benchmark::State& state)
{
    Etat etat = contexte().cinquante.etat();
    const std::string chemin = (contexte().cinquante.racine() / "mesure.pdf").string();
    for (auto _ : state) {
        const Statut s = ecrirePdf(chemin, "CADRAXIS", [&](SurfaceDessin& surface) {
            return preparerEtDessiner({Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix},
                                      etat, surface, ',');
        });
        if (!s) state.SkipWithError(s.erreur().message.c_str());
    }
    state.counters["octets"] = double(QFile(QString::fromStdString(chemin)).size());
}

// The floor of the PDF: the same pages of the four sheets on a PDF writer
// set up as the export sets it, into a file.
void pdfPlancher(benchmark::State& state)
{
    const QString chemin = QString::fromStdString((contexte().cinquante.racine() / "plancher.pdf").string());
    std::vector<SurfaceEnregistree> enregistrees;
    {
        Etat etat = contexte().cinquante.etat();
        for (Feuille f : Feuilles) {
            calculer(etat, f);
            SurfaceEnregistree s;
            dessinerFeuille(f, etat, Sortie{s, Support::Papier, 1, ','});
            enregistrees.push_back(std::move(s));
        }
    }
    auto nouveauPdf = [](QPdfWriter& pdf) {
        pdf.setCreator(QStringLiteral("CADRAXIS Version ") + QString::fromStdString(numeroVersion()));
        pdf.setTitle(QStringLiteral("CADRAXIS CINQUANTE.FIC"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    };
    std::vector<PageNue> pages;
    {
        QFile fichier(chemin);
        fichier.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&fichier);
        nouveauPdf(pdf);
        for (const auto& s : enregistrees)
            for (int k = 1; k <= s.pages; ++k) pages.push_back(preparerPage(s, pdf, k));
    }
    for (auto _ : state) {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly)) state.SkipWithError("écriture impossible");
        QPdfWriter pdf(&fichier);
        nouveauPdf(pdf);
        QPainter p;
        commencer(p, pdf, true);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) pdf.newPage();
            peindre(p, pages[i]);
        }
        p.end();
    }
    state.counters["octets"] = double(QFile(chemin).size());
}

}  // namespace

void enregistrerDessin()
{
    for (Feuille f : Feuilles) {
        const std::string nom = nomFeuille(f);
        // Short repetitions, many of them: the best is one that no other
        // process interrupted.
        benchmark::RegisterBenchmark(("enregistree_" + nom).c_str(), feuilleEnregistree, f)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.005)
            ->Repetitions(30);
        benchmark::RegisterBenchmark(("image_" + nom).c_str(), feuilleImage, f)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.03)
            ->Repetitions(20);
        benchmark::RegisterBenchmark(("image_" + nom + "_plancher").c_str(), feuilleImagePlancher, f)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.03)
            ->Repetitions(20);
    }
    benchmark::RegisterBenchmark("pdf", pdf)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(15);
    benchmark::RegisterBenchmark("pdf_plancher", pdfPlancher)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Repetitions(15);
}

}  // namespace cadraxis::mesure
