// The four sheet windows FABRICATION, DEBIT, QUINCAILLERIE and PRIX, and
// PLANCOUPE for the cutting plan of the stock bars: each
// computes what its sheet needs when it is loaded, draws one A4 page of the
// sheet at a time into a retained image, zooms and scrolls with eight view
// buttons, turns the pages of a long sheet, prints every page and leads to
// the other sheets and to the home window. PLANLISTE shows the plan of a
// free list of pieces the same way, from a state of its own, and leads back
// to the list. Both plan windows put the plan's offcuts back to stock.
#pragma once

#include "calc/stock_chutes.h"
#include "sheets/feuilles.h"
#include "ui/navigation.h"
#include "ui/vue_fenetre.h"

#include <QImage>
#include <QMainWindow>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;

namespace cadraxis {

class FenetreEtiquettes;

class FenetreFeuille : public QMainWindow {
    Q_OBJECT
public:
    // Prepares the sheet as typed (lireFicheSaisie, then its calculations
    // and own preparation) and, when that succeeds, builds the window. A
    // failure shows its message (a box that cannot be read, or the
    // calculation's) and returns nothing: the state is left as it was, so
    // the user stays where they were and nothing is drawn from stale values.
    static std::unique_ptr<FenetreFeuille> ouvrir(Navigation& navigation, Feuille feuille);

    // The sheet being typed changed since this window computed it.
    bool perimee() const;
    // Computes and draws the sheet again from the sheet as typed when it is
    // out of date; false (said by a message) when that fails. Printing and
    // exporting run it first, so that they give what was typed.
    bool actualiser();

    // The load sequence once the sheet is prepared: caption, fitting,
    // restored geometry, view and the first drawing on the window.
    FenetreFeuille(Navigation& navigation, Feuille feuille);
    ~FenetreFeuille() override;

    // Applies the changes of a plan to the stock it was made from; the
    // error says why the stock is unchanged.
    using AppliquerChutes = std::function<Statut(const std::vector<ChangementChutes>&)>;
    // A plan window drawn from a state of its own: a free list's
    // (Fenetre::PlanListe, see preparerPlanListe; `appliquer` puts its
    // offcuts back into the list) or several sheets' (Fenetre::PlanFiches,
    // see preparerPlanFiches; without `appliquer` the offcuts go back into
    // Config/Barres.cfg, as for one sheet's plan).
    FenetreFeuille(Navigation& navigation, Fenetre fenetre, Etat etat, AppliquerChutes appliquer = {});

    // The state the window draws from: the shared one, or the list's own.
    const Etat& etat() const;

    // « Mettre à jour le stock de chutes » (the plan windows): a question
    // that lists what changes, then the offcuts the plan used leave the
    // stock and those it leaves join it (Config/Barres.cfg for the sheet's
    // plan, the list's offcuts for a list's). A second time, a question
    // first says it was already done. True when the stock changed.
    bool mettreAJourStockChutes();
    bool stockMisAJour() const { return stockMisAJour_; }

    // « Étiquettes des pièces » (the plan windows): the window of the plan's
    // label pages, or nothing when the plan has no piece (said in a message).
    FenetreEtiquettes* ouvrirEtiquettes();

    Feuille feuille() const { return feuille_; }
    Fenetre fenetre() const;
    const VueFenetre& vue() const { return *vue_; }
    // The retained drawing of the page, as the window shows it.
    const QImage& image() const { return image_; }
    // Pages drawn on the window since the load (the load's included).
    int dessinsEcran() const { return dessinsEcran_; }
    // The page shown (from 1) and the sheet's number of pages.
    int page() const { return page_; }
    int nombrePages() const { return pages_; }
    // Shows another page (kept within 1..nombrePages()): the view stays.
    void allerPage(int page);
    // Sheet x shown at the left edge: 0 unless the window is scrolled
    // sideways, which a screen too narrow to show the whole width of the
    // page beside the button panel allows.
    double scaleLeft() const { return scaleLeft_; }

    // The mouse wheel and the arrow keys: scrolls the page shown by `delta`
    // sheet units, then draws it again. Home and End: the top of the first
    // page, the foot of the last.
    void defiler(double delta);
    void allerAuDebut();
    void allerALaFin();
    // A view button: changes the view, then clears and draws the page again.
    // The four fixed views also bring back the horizontal scale and the
    // letters of the load.
    void appliquerVue(BoutonVue bouton);
    // Ctrl and the mouse wheel: both scales and the letters multiplied by
    // `facteur`, so the page keeps its proportions; the point of the page
    // under `ancre` (client pixels) stays under it. The zoom stays within
    // ZoomMinimum..ZoomMaximum of the load's.
    void zoomer(double facteur, QPointF ancre = {});
    // "Voir toute la largeur": the page's whole width across the part of the
    // window left of the button panel, its proportions those of the load.
    void voirToutLaLargeur();
    // Client pixels per sheet unit across (the vertical ones: vue()).
    double pixelsParUniteX() const { return pixelsParUniteX_; }
    // Both scales and the letters relative to the load (1 at load).
    double zoom() const { return zoom_; }
    static constexpr double ZoomMinimum = 0.25;
    static constexpr double ZoomMaximum = 8;
    // The print menu item: print dialog, the page on the printer, end of the
    // document, and the window closes (also when the dialog is cancelled).
    void imprimer();

private:
    class ZoneFeuille;

    void charger();
    void construire();
    void construireMenus();
    void construirePages();
    void dessinerEcran();
    void zoneRedimensionnee();
    // Shows another window, then closes this one.
    void aller(Fenetre cible);
    void retourMenu();
    void actualiserPages();
    void actualiserDefilement();
    // Sets the proportional zoom; the sideways scroll follows the new scale.
    void changerZoom(double zoom);
    // Narrows the navigation buttons that would run past the panel.
    void tenirDansLePanneau();
    // Width in pixels of the page's part left of the button panel.
    int largeurVisible() const;

    Navigation& nav_;
    Feuille feuille_;
    std::optional<VueFenetre> vue_;
    double pixelsParUniteX_ = 1.0 / 15;
    double pixelsParUniteXChargement_ = 1.0 / 15;
    double pixelsParUniteYChargement_ = 1.0 / 15;
    double zoom_ = 1;
    QImage image_;
    ZoneFeuille* zone_ = nullptr;
    int dessinsEcran_ = 0;
    int page_ = 1;
    int pages_ = 1;
    QPushButton* pagePrecedente_ = nullptr;
    QPushButton* pageSuivante_ = nullptr;
    QLabel* lbPage_ = nullptr;
    QScrollBar* defilement_ = nullptr;
    double scaleLeft_ = 0;
    std::optional<Etat> propre_;  // a list's or several sheets' plan: the state it is drawn from
    std::uint64_t versionDocument_ = 0;  // the sheet being typed, as computed here
    Fenetre fenetrePropre_ = Fenetre::PlanListe;  // which, when propre_ is set
    AppliquerChutes appliquerChutes_;
    bool stockMisAJour_ = false;
};

}  // namespace cadraxis
