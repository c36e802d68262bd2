// The four sheet windows FABRICATION, DEBIT, QUINCAILLERIE and PRIX: each
// computes what its sheet needs when it is loaded, draws the A4 page into a
// retained image, zooms and scrolls with eight view buttons, prints the page
// and leads to the other sheets and to the home window.
#pragma once

#include "sheets/feuilles.h"
#include "ui/navigation.h"
#include "ui/vue_fenetre.h"

#include <QImage>
#include <QMainWindow>

#include <optional>

namespace cadraxis {

class FenetreFeuille : public QMainWindow {
    Q_OBJECT
public:
    // The load sequence: caption, fitting, restored geometry, calculations,
    // view, the sheet's preparation and the first drawing on the window.
    FenetreFeuille(Navigation& navigation, Feuille feuille);
    ~FenetreFeuille() override;

    Feuille feuille() const { return feuille_; }
    Fenetre fenetre() const;
    const VueFenetre& vue() const { return *vue_; }
    // The retained drawing of the page, as the window shows it.
    const QImage& image() const { return image_; }
    // Pages drawn on the window since the load (the load's included).
    int dessinsEcran() const { return dessinsEcran_; }

    // A view button: changes the view, then clears and draws the page again.
    void appliquerVue(BoutonVue bouton);
    // The print menu item: print dialog, the page on the printer, end of the
    // document, and the window closes (also when the dialog is cancelled).
    void imprimer();

private:
    class ZoneFeuille;

    void construire();
    void construireMenus();
    void calculer();
    void dessinerEcran();
    void zoneRedimensionnee();
    // Shows another window, then closes this one.
    void aller(Fenetre cible);
    void retourMenu();
    void signalerErreurCalcul(const Statut& statut);

    Navigation& nav_;
    Feuille feuille_;
    std::optional<VueFenetre> vue_;
    double pixelsParUniteX_ = 1.0 / 15;
    QImage image_;
    ZoneFeuille* zone_ = nullptr;
    int dessinsEcran_ = 0;
};

}  // namespace cadraxis
