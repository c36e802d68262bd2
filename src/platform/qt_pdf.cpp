#include "platform/qt_pdf.h"

#include "model/version.h"
#include "platform/qt_surface.h"
#include "sheets/preparation.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <vector>

namespace cadraxis {

namespace {

std::string messageEcriture(const std::string& chemin)
{
    return "Impossible d'écrire le fichier PDF « " + chemin + " ».";
}

}  // namespace

Statut exporterPdf(Etat& etat, const std::string& chemin, std::optional<Feuille> seule, char separateur)
{
    const std::vector<Feuille> feuilles =
        seule ? std::vector<Feuille>{*seule}
              : std::vector<Feuille>{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};
    return exporterPdf(etat, chemin, feuilles, separateur);
}

Statut exporterPdf(Etat& etat, const std::string& chemin, const std::vector<Feuille>& feuilles, char separateur)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return Erreur{"L'export PDF demande une application graphique (polices)."};

    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) return Erreur{messageEcriture(chemin)};

    QPdfWriter pdf(&fichier);
    pdf.setCreator(QStringLiteral("CADRAXIS Version ") + QString::fromStdString(numeroVersion()));
    pdf.setTitle(QString::fromStdString("CADRAXIS " + etat.fiche.FichierEnCours));
    pdf.setResolution(300);
    // A4 with the unprintable margin of a common laser printer (1/4 inch),
    // so the page sits on the sheet as it does on paper.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));

    {
        SurfaceQt surface(pdf);
        if (!surface.actif()) return Erreur{messageEcriture(chemin)};
        bool premiere = true;
        for (Feuille f : feuilles) {
            if (Statut s = preparerFeuille(f, etat, separateur); !s) return s;
            if (!premiere) surface.nouvellePage();
            premiere = false;
            dessinerFeuille(f, etat, Sortie{surface, 0, 1, separateur});
        }
        surface.finDocument();
    }
    if (!fichier.commit()) return Erreur{messageEcriture(chemin)};
    return {};
}

}  // namespace cadraxis
