// Every window whole on the screen it runs on: each visible control clear of
// every other, each caption inside its control, and the window inside the
// screen's usable area. The program runs once per screen size and scale
// (ui_ecrans.cmake gives the test platform its screen), and each run looks at
// every window in the table below: a new window needs one line there.
#include "banc_fenetres.h"
#include "platform/qt_ecran.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <sstream>
#include <string>
#include <vector>

namespace cadraxis {
namespace {

struct CasFenetre {
    const char* nom;
    Fenetre fenetre;
};

// Every window of the program, each opened on the demonstration sheet.
const CasFenetre Fenetres[] = {
    {"Accueil", Fenetre::Accueil},
    {"CreerFiche", Fenetre::CreerFiche},
    {"Config", Fenetre::Config},
    {"ConfigPrix", Fenetre::ConfigPrix},
    {"Barres", Fenetre::Barres},
    {"APropos", Fenetre::APropos},
    {"Fabrication", Fenetre::Fabrication},
    {"Debit", Fenetre::Debit},
    {"Quincaillerie", Fenetre::Quincaillerie},
    {"Prix", Fenetre::Prix},
    {"PlanCoupe", Fenetre::PlanCoupe},
    {"Liste", Fenetre::Liste},
};

// A control seen on the window: its visible part in window coordinates.
struct Vu {
    QWidget* w;
    QRect r;
    bool fond;    // others may lie on it, inside it
    bool defile;  // inside a scrolled area, which may hide part of it
};

std::string nom(const QWidget* w)
{
    return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString());
}

// Controls whose inside is theirs (a box, a list, a button) are looked at as
// one; a container is looked through.
bool controleEntier(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QStatusBar*>(w);
}

bool aDesEnfantsVisibles(const QWidget* w)
{
    for (const QObject* o : w->children())
        if (auto* e = qobject_cast<const QWidget*>(o); e && e->isVisible() && !e->isWindow()) return true;
    return false;
}

void recenser(QWidget* fenetre, QWidget* w, const QRect& clip, bool defile, std::vector<Vu>& vus)
{
    for (QObject* o : w->children()) {
        auto* e = qobject_cast<QWidget*>(o);
        if (!e || e->isWindow() || !e->isVisible()) continue;
        const QRect r = QRect(e->mapTo(fenetre, QPoint(0, 0)), e->size()) & clip;
        if (r.isEmpty()) continue;  // scrolled out of sight
        // A plain frame (a panel) or an area marked as a background (the
        // page of a sheet window) is one the controls lie on.
        const bool fond = !controleEntier(e) && (e->property("cadraxisFond").toBool() ||
                                                 QByteArray(e->metaObject()->className()) == "QFrame");
        if (controleEntier(e) || !aDesEnfantsVisibles(e)) {
            vus.push_back({e, r, fond, defile});
            continue;
        }
        if (fond) vus.push_back({e, r, true, defile});
        recenser(fenetre, e, r, defile || qobject_cast<QAbstractScrollArea*>(w) != nullptr, vus);
    }
}

// The text a control shows as its caption, without its access-key mark.
QString legende(const QWidget* w)
{
    QString t;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) t = l->text();
    t.remove(QRegularExpression("&(?!&)"));
    return t;
}

// Why a caption does not fit its control, or empty.
std::string legendeCoupee(const QWidget* w)
{
    // A value from the sheet (a customer's name) is not a caption: it shows
    // whole in its tooltip.
    if (w->property("cadraxisDonnee").toBool()) return {};
    const QString t = legende(w);
    if (t.trimmed().isEmpty() || Qt::mightBeRichText(t)) return {};
    const QFontMetrics fm(w->font());
    int largeur = 0;
    for (const QString& ligne : t.split('\n')) largeur = std::max(largeur, fm.horizontalAdvance(ligne));
    const int hauteur = fm.height() * int(t.count('\n') + 1);
    int place = 0, placeH = 0;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // The frame of a button, its icon beside the text.
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        place = w->width() - 2 * 3 - icone;
        placeH = w->height() - 2 * 2;
    } else {
        auto* l = static_cast<const QLabel*>(w);
        const QRect c = l->contentsRect();
        place = c.width() - 2 * l->margin() - std::max(l->indent(), 0);
        placeH = c.height() - 2 * l->margin();
    }
    std::ostringstream s;
    if (largeur > place) s << "texte de " << largeur << " px dans " << place << " px";
    else if (hauteur > placeH + 1) s << "texte haut de " << hauteur << " px dans " << placeH << " px";
    else return {};
    return nom(w) + " « " + t.toStdString() + " » : " + s.str();
}

std::string decrire(const Vu& v)
{
    std::ostringstream s;
    s << nom(v.w) << " (" << v.r.x() << ", " << v.r.y() << ", " << v.r.width() << " x " << v.r.height() << ")";
    return s.str();
}

// What is wrong with a window as shown on a usable area `ecran` (pixels).
std::vector<std::string> defauts(QWidget& fenetre, const QRect& ecran, int tolerance)
{
    std::vector<std::string> d;
    if (fenetre.width() > ecran.width() || fenetre.height() > ecran.height())
        d.push_back("fenêtre de " + std::to_string(fenetre.width()) + " x " + std::to_string(fenetre.height()) +
                    " sur un écran utile de " + std::to_string(ecran.width()) + " x " + std::to_string(ecran.height()));

    std::vector<Vu> vus;
    recenser(&fenetre, &fenetre, fenetre.rect(), false, vus);
    for (const Vu& v : vus) {
        // Cut by the window's edge or by its container, unless it scrolls.
        if (!v.defile && !v.fond && v.r.size() != v.w->size()) d.push_back(decrire(v) + " coupé par le bord");
        if (std::string l = legendeCoupee(v.w); !l.empty()) d.push_back(l);
    }
    for (std::size_t i = 0; i < vus.size(); ++i)
        for (std::size_t j = i + 1; j < vus.size(); ++j) {
            const Vu& a = vus[i];
            const Vu& b = vus[j];
            const QRect x = a.r & b.r;
            if (x.isEmpty() || x.width() <= tolerance || x.height() <= tolerance) continue;
            if ((a.fond && a.r.contains(b.r)) || (b.fond && b.r.contains(a.r))) continue;
            if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w)) continue;
            d.push_back(decrire(a) + " chevauche " + decrire(b));
        }
    return d;
}

void PrintTo(const CasFenetre& c, std::ostream* os) { *os << c.nom; }

class Ecrans : public testing::TestWithParam<CasFenetre> {};

TEST_P(Ecrans, ChaqueControleEntierEtSansChevauchement)
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    const QRect utile = ecran->availableGeometry();
    BancFenetres banc(mesurerEcran());
    banc.etat.ouvrirDemo = true;
    banc.accueil().findChild<QPushButton*>("CmdOuvrirfiche")->click();
    banc.application->fermer(Fenetre::Fabrication);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* f = banc.application->afficher(GetParam().fenetre);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    // Half a pixel each side rounds to one on a screen at 150 %.
    const double dpr = ecran->devicePixelRatio();
    const int tolerance = dpr == std::floor(dpr) ? 0 : 1;
    // When CADRAXIS_CAPTURES names a directory, the window is saved there
    // for looking at, one picture per window and screen.
    if (const QString dossier = qEnvironmentVariable("CADRAXIS_CAPTURES"); !dossier.isEmpty()) {
        QDir().mkpath(dossier);
        f->grab().save(QDir(dossier).filePath(QStringLiteral("%1_%2x%3_x%4.png")
                                                  .arg(GetParam().nom)
                                                  .arg(ecran->geometry().width())
                                                  .arg(ecran->geometry().height())
                                                  .arg(dpr)));
    }
    const std::vector<std::string> d = defauts(*f, utile, tolerance);
    std::string texte;
    for (const std::string& l : d) texte += "\n  " + l;
    EXPECT_TRUE(d.empty()) << GetParam().nom << " sur " << utile.width() << " x " << utile.height() << " (x" << dpr
                           << ") :" << texte;
}

INSTANTIATE_TEST_SUITE_P(Fenetres, Ecrans, testing::ValuesIn(Fenetres),
                         [](const testing::TestParamInfo<CasFenetre>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace cadraxis
