#include "platform/qt_pdf.h"

#include "calc/calcul_debit.h"
#include "calc/calcul_fabrication.h"
#include "calc/calcul_prix.h"
#include "model/version.h"
#include "platform/qt_surface.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <vector>

namespace cadraxis {

namespace {

// The calculations a sheet window runs at load, in its order.
Statut calculer(Etat& etat, Feuille feuille, char separateur)
{
    if (Statut s = CalculFabrication(etat); !s) return s;
    switch (feuille) {
    case Feuille::Fabrication: preparerFicheFabrication(etat, separateur); return {};
    case Feuille::Debit:
    case Feuille::Quincaillerie: return CalculDebit(etat);
    case Feuille::Prix: return CalculPrix(etat);
    }
    return {};
}

std::string messageEcriture(const std::string& chemin)
{
    return "Impossible d'écrire le fichier PDF « " + chemin + " ».";
}

}  // namespace

Statut exporterPdf(Etat& etat, const std::string& chemin, std::optional<Feuille> seule, char separateur)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return Erreur{"L'export PDF demande une application graphique (polices)."};

    const std::vector<Feuille> feuilles =
        seule ? std::vector<Feuille>{*seule}
              : std::vector<Feuille>{Feuille::Fabrication, Feuille::Debit, Feuille::Quincaillerie, Feuille::Prix};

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
            if (Statut s = calculer(etat, f, separateur); !s) return s;
            if (!premiere) pdf.newPage();
            premiere = false;
            dessinerFeuille(f, etat, Sortie{surface, 0, 1, separateur});
        }
        surface.finDocument();
    }
    if (!fichier.commit()) return Erreur{messageEcriture(chemin)};
    return {};
}

}  // namespace cadraxis
