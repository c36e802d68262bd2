#include "platform/qt_pdf.h"

#include "model/version.h"
#include "platform/qt_surface.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace cadraxis {

namespace {

std::string messageEcriture(const std::string& chemin)
{
    return "Impossible d'écrire le fichier PDF « " + chemin + " ».";
}

}  // namespace

Statut ecrirePdf(const std::string& chemin, const std::string& titre,
                 const std::function<Statut(SurfaceDessin&)>& dessiner, const Papier& papier)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return Erreur{TypeErreur::Impression, "L'export PDF demande une application graphique (polices)."};

    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) return Erreur{TypeErreur::Ecriture, messageEcriture(chemin)};

    QPdfWriter pdf(&fichier);
    pdf.setCreator(QStringLiteral("CADRAXIS Version ") + QString::fromStdString(numeroVersion()));
    pdf.setTitle(QString::fromStdString(titre));
    pdf.setResolution(300);
    // The sheets: A4 with the unprintable margin of a common laser printer
    // (1/4 inch), so the page sits on the sheet as it does on paper. Labels:
    // their paper from its corner.
    const QPageSize taille = papier == PapierFeuilles
                                 ? QPageSize(QPageSize::A4)
                                 : QPageSize(QSizeF(papier.largeur, papier.hauteur), QPageSize::Millimeter, QString(),
                                             QPageSize::ExactMatch);
    const QMarginsF marges(papier.marge, papier.marge, papier.marge, papier.marge);
    pdf.setPageLayout(QPageLayout(taille, QPageLayout::Portrait, marges, QPageLayout::Millimeter));

    {
        SurfaceQt surface(pdf);
        if (!surface.actif()) return Erreur{TypeErreur::Ecriture, messageEcriture(chemin)};
        // Not committed: the file beside the final name is dropped.
        try {
            if (Statut s = dessiner(surface); !s) return s;
            surface.finDocument();
        } catch (const ErreurImpression& e) {
            return Erreur{TypeErreur::Impression, messageEcriture(chemin) + " " + e.what()};
        }
    }
    if (!fichier.commit()) return Erreur{TypeErreur::Ecriture, messageEcriture(chemin)};
    return {};
}

}  // namespace cadraxis
