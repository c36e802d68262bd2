/*
 * Drives the program at random, one step at a time. Each step lists the windows and widgets shown
 * in a stable order and does one thing: a click, a menu item, typing, a key, the wheel, a paint or
 * a close. After each step the user's folder is compared with its previous snapshot. No file may
 * vanish or be a new dot file, every changed file must read back, a saved sheet must match memory,
 * and the defaults folder must not change. A program that ended is started again.
 */
#include "singe/singe.h"

#include "banc_fenetres.h"
#include "lecteur_csv.h"
#include "model/fichier_fiche.h"
#include "params/param_barres.h"
#include "params/param_fab.h"
#include "params/param_prix.h"
#include "saisie/recuperation.h"
#include "ui/application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace cadraxis::singe {

namespace fs = std::filesystem;

namespace {

// ASCII only: other bytes, such as those of UTF-8 accents, are left as they are.
std::string minuscules(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Bytes as stored, with no line-ending translation; a file that cannot be opened reads as empty.
std::string lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The first difference between a sheet read back and the sheet in memory.
std::string difference(const Fiche& relue, const Fiche& memoire)
{
    if (relue.NbLignes != memoire.NbLignes)
        return "NbLignes " + std::to_string(relue.NbLignes) + " au lieu de " + std::to_string(memoire.NbLignes);
    if (relue.Clients != memoire.Clients) return "Clients « " + relue.Clients + " » au lieu de « " + memoire.Clients + " »";
    if (relue.Essence != memoire.Essence) return "Essence « " + relue.Essence + " » au lieu de « " + memoire.Essence + " »";
    if (relue.DateFab != memoire.DateFab) return "DateFab « " + relue.DateFab + " » au lieu de « " + memoire.DateFab + " »";
    // Lines are numbered from 1. Only those in use, up to MaxLignes, are compared; lines past
    // NbLignes are not looked at.
    for (int i = 1; i <= memoire.NbLignes && i <= MaxLignes; ++i)
        if (!(relue.Lignes[std::size_t(i)] == memoire.Lignes[std::size_t(i)]))
            return "la ligne " + std::to_string(i) + " diffère";
    return {};
}

// Whether a file's bytes read back with the reader of its kind; the reason
// when not.
std::string relire(const fs::path& p, const std::string& octets)
{
    const std::string nom = p.filename().string();
    const std::string ext = minuscules(p.extension().string());
    Statut s;
    // Sheets are recognized by their extension (".txt" is read as a sheet too), settings by their
    // exact names. A CSV table passes when it is well-formed with either ';' or ',' as separator.
    // Any other file written is a fault in itself.
    if (ext == ".fic" || ext == ".txt") {
        Fiche f;
        s = LitFicheOctets(octets, f);
    } else if (nom == "ParamQVM.cfg") {
        ParamFab f;
        s = LitParamFabOctets(octets, f);
    } else if (nom == "PrixQVM.cfg") {
        ParamPrix f;
        s = LitParamPrixOctets(octets, f);
    } else if (nom == "Barres.cfg") {
        ParamBarres f;
        s = LitParamBarresOctets(octets, f);
    } else if (nom == "Recuperation.rec") {
        auto r = lireRecuperationOctets(octets);
        return r ? std::string() : r.erreur().message;
    } else if (ext == ".csv") {
        if (!essai::lireCsv(octets, ';') && !essai::lireCsv(octets, ',')) return "tableau CSV mal formé";
        return {};
    } else {
        return "fichier que le programme n'écrit pas";
    }
    return s ? std::string() : s.erreur().message;
}

// A stable key for a widget: its window's name, the names of its
// ancestors, its class and its place in the window.
QString cle(const QWidget* w)
{
    // Names are gathered from the widget up to its window and prepended, so the window comes
    // first. An unnamed widget stands by its class name.
    QStringList noms;
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        noms.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    // Numbers of a fixed width, offset to stay positive (a scrolled grid's
    // rows may be above its window): the text order is the numeric order.
    const QPoint o = w->isWindow() ? QPoint() : w->mapTo(w->window(), QPoint());
    // For y = -30 this gives "0099970" and for y = 5 "0100005", so text order matches numeric
    // order for values from -100000 to 9899999.
    const auto n = [](int v) { return QStringLiteral("%1").arg(v + 100000, 7, 10, QLatin1Char('0')); };
    return noms.join('/') + '@' + n(o.y()) + ',' + n(o.x()) + ',' + n(w->width()) + 'x' + n(w->height());
}

// For the journal: the window's name, then the widget's name or its class.
std::string nom(const QWidget* w)
{
    return (w->window()->objectName() + QStringLiteral(":") +
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()))
        .toStdString();
}

// Each key is computed once. The stable sort keeps widgets with equal keys in the order they came
// in.
template <class T>
void trier(std::vector<T*>& v)
{
    std::vector<std::pair<QString, T*>> c;
    for (T* w : v) c.emplace_back(cle(w), w);
    std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = c[i].second;
}

// The windows shown, by name: no popup or tooltip.
std::vector<QWidget*> fenetres()
{
    // `topLevelWidgets` holds every window, dialogs included; hidden ones, popups and tooltips are
    // left out.
    std::vector<QWidget*> v;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType t = w->windowType();
        if (w->isVisible() && t != Qt::Popup && t != Qt::ToolTip) v.push_back(w);
    }
    trier(v);
    return v;
}

// Every widget shown in the windows, in the windows' order.
std::vector<QWidget*> widgets(const std::vector<QWidget*>& fen)
{
    // Child widgets that are windows themselves are skipped here, because they come in as windows
    // of their own.
    std::vector<QWidget*> v;
    for (QWidget* f : fen) {
        std::vector<QWidget*> enfants;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w->isVisible() && !w->isWindow()) enfants.push_back(w);
        trier(enfants);
        v.push_back(f);
        v.insert(v.end(), enfants.begin(), enfants.end());
    }
    return v;
}

// Submenus are entered rather than listed, and separators, disabled and hidden items are skipped.
// Each item is paired with the window to activate before it is triggered.
void ajouterActions(const QList<QAction*>& actions, std::vector<std::pair<QWidget*, QAction*>>& v, QWidget* f)
{
    for (QAction* a : actions) {
        if (a->menu()) ajouterActions(a->menu()->actions(), v, f);
        else if (!a->isSeparator() && a->isEnabled() && a->isVisible()) v.emplace_back(f, a);
    }
}

// The menu items of the windows (and the actions they hold for their
// shortcuts), in menu order.
std::vector<std::pair<QWidget*, QAction*>> actions(const std::vector<QWidget*>& fen)
{
    std::vector<std::pair<QWidget*, QAction*>> v;
    for (QWidget* f : fen) {
        // Only the window's own menu bars, not those of widgets inside it.
        for (QMenuBar* barre : f->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
            ajouterActions(barre->actions(), v, f);
        ajouterActions(f->actions(), v, f);
    }
    return v;
}

void activer(QWidget* w)
{
    // Window shortcuts act only in the active window, hence the activation. The Qt call used is
    // deprecated, so its warning is silenced.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
    QT_WARNING_POP
}

// A key pressed and released on `w`, through the shortcuts first as a
// keyboard would. The widget may be destroyed by the press.
void touche(QWidget* w, int code, Qt::KeyboardModifiers mod, const QString& texte = {})
{
    // Key timestamps keep rising by 10 across all calls.
    static ulong horodatage = 0;
    QPointer<QWidget> p(w);
    horodatage += 10;
    // A shortcut that takes the key consumes it, and no key event follows.
    if (qt_sendShortcutOverrideEvent(w, horodatage, code, mod, texte)) return;
    // The shortcut or the press may have closed and deleted the widget; `p` is null then.
    if (!p) return;
    QKeyEvent appui(QEvent::KeyPress, code, mod, texte);
    // Marked spontaneous, as window-system events are, so the widget handles it as a real key.
    QSpontaneKeyEvent::setSpontaneous(&appui);
    QApplication::sendEvent(w, &appui);
    if (!p) return;
    QKeyEvent relache(QEvent::KeyRelease, code, mod, texte);
    QSpontaneKeyEvent::setSpontaneous(&relache);
    QApplication::sendEvent(w, &relache);
}

// Types `texte` character by character.
void taper(QWidget* w, const std::string& texte)
{
    QPointer<QWidget> p(w);
    // Decoded to UTF-16. A character outside the basic plane becomes a surrogate pair, which is
    // sent below as one text.
    const QString t = QString::fromUtf8(texte.data(), qsizetype(texte.size()));
    for (qsizetype i = 0; i < t.size() && p; ++i) {
        QString c(t[i]);
        if (t[i].isHighSurrogate() && i + 1 < t.size()) c += t[++i];
        const char16_t u = c[0].unicode();
        // 'b' gives Key_B, and '5' gives its own code, which is Key_5. 'é', a tab and any other
        // character outside printable ASCII give Key_unknown, with the character carried in the
        // text.
        int code = Qt::Key_unknown;
        if (u >= 'a' && u <= 'z') code = Qt::Key_A + (u - 'a');
        else if (u < 128 && u >= ' ') code = QChar(u).toUpper().unicode();
        touche(w, code, Qt::NoModifier, c);
    }
}

// A click (or a double click) of the left button at `pos`.
void clic(QWidget* w, QPoint pos, bool double_)
{
    // A clock of its own, separate from the keys' clock.
    static ulong horodatage = 0;
    QPointer<QWidget> p(w);
    auto envoyer = [&](QEvent::Type type, Qt::MouseButtons boutons) {
        if (!p) return;
        horodatage += 1000;  // far apart: no two clicks make a double click by chance
        // The event's button is always the left one; `boutons` is the state after the event, so it
        // is empty on release.
        QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, boutons, Qt::NoModifier);
        e.setTimestamp(horodatage);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(w, &e);
    };
    envoyer(QEvent::MouseButtonPress, Qt::LeftButton);
    envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    // A double click is sent as press, release, double click, release.
    if (double_) {
        envoyer(QEvent::MouseButtonDblClick, Qt::LeftButton);
        envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

struct Touche {
    int code;
    Qt::KeyboardModifiers mod;
    const char* nom;
};
// The names only serve the journal.
const Touche Touches[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Maj+Tab"},
    {Qt::Key_Return, Qt::NoModifier, "Entrée"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Entrée du pavé"},
    {Qt::Key_Escape, Qt::NoModifier, "Échap"},
    {Qt::Key_Up, Qt::NoModifier, "Haut"},
    {Qt::Key_Down, Qt::NoModifier, "Bas"},
    {Qt::Key_Left, Qt::NoModifier, "Gauche"},
    {Qt::Key_Right, Qt::NoModifier, "Droite"},
    {Qt::Key_PageUp, Qt::NoModifier, "Page préc."},
    {Qt::Key_PageDown, Qt::NoModifier, "Page suiv."},
    {Qt::Key_Home, Qt::NoModifier, "Début"},
    {Qt::Key_End, Qt::NoModifier, "Fin"},
    {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Début"},
    {Qt::Key_End, Qt::ControlModifier, "Ctrl+Fin"},
    {Qt::Key_Delete, Qt::NoModifier, "Suppr"},
    {Qt::Key_Backspace, Qt::NoModifier, "Retour arrière"},
    {Qt::Key_Space, Qt::NoModifier, "Espace"},
    {Qt::Key_F1, Qt::NoModifier, "F1"},
    {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
    {Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
    {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Plus, Qt::ControlModifier, "Ctrl++"},
    {Qt::Key_Minus, Qt::ControlModifier, "Ctrl+-"},
};

}  // namespace

// Every regular file below the folder with its bytes, keyed by full path; an error ends the walk
// quietly with what was read so far.
Empreinte empreinte(const fs::path& dossier)
{
    Empreinte e;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dossier, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) e.emplace(it->path(), lire(it->path()));
    return e;
}

std::vector<std::string> verifierEcritures(const Empreinte& avant, const Empreinte& apres, const fs::path& dossier,
                                           const Fiche* fiche, const fs::path& cheminFiche)
{
    std::vector<std::string> fautes;
    const auto relatif = [&](const fs::path& p) { return p.lexically_relative(dossier).generic_string(); };
    // A file of the previous snapshot missing now was deleted during the step.
    for (const auto& [chemin, octets] : avant)
        if (!apres.count(chemin)) fautes.push_back(relatif(chemin) + " : le fichier a disparu");
    for (const auto& [chemin, octets] : apres) {
        const auto a = avant.find(chemin);
        // Files unchanged since the snapshot are not checked again.
        if (a != avant.end() && a->second == octets) continue;
        // A changed file whose name starts with '.' is reported and not read further.
        if (chemin.filename().string().front() == '.') {
            fautes.push_back(relatif(chemin) + " : fichier temporaire laissé par une écriture");
            continue;
        }
        if (const std::string raison = relire(chemin, octets); !raison.empty()) {
            fautes.push_back(relatif(chemin) + " : ne se relit pas (" + raison + ")");
            continue;
        }
        // The sheet just saved to its own file: the file holds it.
        if (fiche && !cheminFiche.empty() && cheminFiche.lexically_normal() == chemin.lexically_normal()) {
            // The read status is not looked at, because `relire` has just accepted these bytes.
            // Paths are compared in normal form, and `cheminFiche` is empty when the caller must
            // not compare.
            Fiche relue;
            (void)LitFicheOctets(octets, relue);
            if (const std::string d = difference(relue, *fiche); !d.empty())
                fautes.push_back(relatif(chemin) + " : relue, la fiche n'est pas celle qui est en mémoire (" + d + ")");
        }
    }
    return fautes;
}

namespace {
// The run under way, for a sanitizer's report.
Singe* enCours = nullptr;
}  // namespace

// Both folders get the same shipped sheets and settings; only the user's folder gets the corpus
// sheets, renamed "Corpus <stem>.FIC". The snapshots are taken after these copies, so the copies
// do not count as the program's writes.
Singe::Singe(fs::path racine, std::uint32_t graine)
    : racine_(std::move(racine)), utilisateur_(racine_ / "utilisateur"), defauts_(racine_ / "defauts"),
      graine_(graine), dialogues_(utilisateur_)
{
    for (const fs::path& d : {utilisateur_, defauts_}) {
        fs::create_directories(d);
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Fiches", d / "Fiches", fs::copy_options::recursive);
        fs::copy(fs::path(CADRAXIS_DATA_DIR) / "Config", d / "Config", fs::copy_options::recursive);
    }
    // Sheets that are hard to read or to compute, offered by the open dialog.
    for (const auto& f : fs::directory_iterator(CADRAXIS_CORPUS_FICHES_DIR))
        fs::copy_file(f.path(), utilisateur_ / "Fiches" / ("Corpus " + f.path().stem().string() + ".FIC"));
    empreinteUtilisateur_ = empreinte(utilisateur_);
    empreinteDefauts_ = empreinte(defauts_);
    demarrer();
}

Singe::~Singe()
{
    // Cleared first, so that a report during teardown does not print the journal of a run being
    // destroyed.
    if (enCours == this) enCours = nullptr;
    arreter();
}

void Singe::demarrer()
{
    etat_ = std::make_unique<Etat>();
    etat_->dossierUtilisateur = utilisateur_;
    etat_->dossierDefauts = defauts_;
    application_ = std::make_unique<Application>(*etat_, dialogues_, ecranDeBureau(), ',');
    // The end action does nothing: `pas` sees the end through `termine()` and restarts the
    // program.
    application_->setActionFin([] {});
    application_->afficher(Fenetre::Accueil);
    livrerEvenements();
    ++bilan_.demarrages;
}

void Singe::arreter()
{
    // The application goes before the state it was given, and the deletions it posted run while
    // that state still exists.
    application_.reset();
    livrerEvenements();
    etat_.reset();
}

void Singe::livrerEvenements()
{
    // Posted events only (layouts, repaints, deferred deletions): timers
    // would make the run depend on the clock.
    for (int i = 0; i < 3; ++i) {
        // Delivering events can post more of them, so a fixed three rounds are run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Singe::agir(std::mt19937& alea, std::string& ligne)
{
    // Appends to the journal line that `pas` started for this step, and echoes it in chatty mode.
    const auto annoncer = [this](const std::string& l) {
        journal_.back() += " " + l;
        if (bavard) std::fprintf(stderr, "%s\n", journal_.back().c_str());
    };
    auto tirage = [&alea](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<QWidget*> fen = fenetres();
    const std::vector<QWidget*> tous = widgets(fen);
    // With no widget shown, the step does nothing.
    if (tous.empty()) return;

    std::vector<QAbstractButton*> boutons;
    std::vector<QWidget*> boites;
    for (QWidget* w : tous) {
        // Disabled widgets go into neither list, but they can still be drawn for clicks and wheel
        // turns below.
        if (!w->isEnabled()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) boutons.push_back(b);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) boites.push_back(w);
    }
    const auto items = actions(fen);
    // The rows of the entry grid shown, by their index.
    std::vector<int> rangees;
    // Grid rows are known by their "Qu" boxes whose "Index" property is above 0.
    for (QWidget* w : boites)
        if (w->objectName() == QLatin1String("Qu") && w->property("Index").toInt() > 0)
            rangees.push_back(w->property("Index").toInt());

    // Draws 0-29 press a button and 30-44 trigger a menu item. 45-51 type a plausible line, or
    // random text when no row is shown, and 52-69 type random text. 70-82 press a key, 83-92
    // click, 93-94 turn the wheel, 95-96 paint and 97-99 close a window. A kind with nothing to
    // act on becomes 85, a click, which a non-empty `tous` always allows.
    int genre = tirage(100);
    if (genre < 30 && boutons.empty()) genre = 85;
    if (genre >= 30 && genre < 45 && items.empty()) genre = 85;
    if (genre >= 45 && genre < 70 && boites.empty()) genre = 85;

    if (genre < 30) {
        QAbstractButton* b = boutons[std::size_t(tirage(int(boutons.size())))];
        ligne = "bouton " + nom(b);
        annoncer(ligne);
        activer(b);
        clic(b, b->rect().center(), false);
    } else if (genre < 45) {
        const auto [f, a] = items[std::size_t(tirage(int(items.size())))];
        ligne = "menu " + f->objectName().toStdString() + ":" +
                (a->objectName().isEmpty() ? a->text() : a->objectName()).toStdString();
        annoncer(ligne);
        activer(f);
        a->trigger();
    } else if (genre < 52 && !rangees.empty()) {
        // A whole line of the entry grid typed with values a workshop
        // uses, so that sheets get saved, reordered and computed too.
        const int index = rangees[std::size_t(tirage(int(rangees.size())))];
        // Bounds include both ends: HautTxt draws 400 + tirage(2201), from 400 to 2600.
        const std::pair<const char*, std::pair<int, int>> valeurs[] = {
            {"Qu", {1, 4}}, {"HautTxt", {400, 2600}}, {"LargTxt", {300, 2400}}, {"FourTxt", {0, 3}}};
        ligne = "ligne plausible " + std::to_string(index) + " :";
        std::vector<std::pair<QLineEdit*, std::string>> saisies;
        for (const auto& [nomBoite, bornes] : valeurs) {
            const std::string v = std::to_string(bornes.first + tirage(bornes.second - bornes.first + 1));
            // All boxes are found before any typing, since typing may change the grid; each is
            // checked again before use.
            for (QWidget* b : boites)
                if (b->objectName() == QLatin1String(nomBoite) && b->property("Index").toInt() == index)
                    saisies.emplace_back(static_cast<QLineEdit*>(b), v);
            ligne += std::string(" ") + nomBoite + "=" + v;
        }
        annoncer(ligne);
        for (auto& [b, v] : saisies) {
            QPointer<QLineEdit> p(b);
            if (!p || !p->isVisible()) continue;
            activer(b);
            b->setFocus(Qt::MouseFocusReason);
            b->selectAll();
            taper(b, v);
        }
    } else if (genre < 70) {
        QWidget* b = boites[std::size_t(tirage(int(boites.size())))];
        const std::string texte = texteAleatoire(alea);
        // Modes 0-4 replace the text (all selected, then typed), 5-7 add to its end after
        // Ctrl+End, 8 pastes over the selection, and 9 empties the box with Backspace. The text is
        // drawn in every mode, so the later draws keep their order. `fin` ends with Tab, Entrée or
        // nothing.
        const int mode = tirage(10);
        const int fin = tirage(3);
        ligne = "saisie " + nom(b) + (mode < 5 ? " (remplace) « " : mode < 8 ? " (ajoute) « " : mode < 9 ? " (colle) « " : " (vide) « ") + texte + " »" +
                (fin == 0 ? " puis Tab" : fin == 1 ? " puis Entrée" : "");
        annoncer(ligne);
        QPointer<QWidget> p(b);
        activer(b);
        b->setFocus(Qt::MouseFocusReason);
        if (auto* l = qobject_cast<QLineEdit*>(b); l && mode != 5 && mode != 6 && mode != 7) l->selectAll();
        if (auto* t = qobject_cast<QPlainTextEdit*>(b); t && mode != 5 && mode != 6 && mode != 7) t->selectAll();
        if (mode >= 5 && mode < 8) touche(b, Qt::Key_End, Qt::ControlModifier);
        if (p && mode == 8) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(texte.data(), qsizetype(texte.size())));
            touche(b, Qt::Key_V, Qt::ControlModifier);
        } else if (p && mode == 9) {
            touche(b, Qt::Key_Backspace, Qt::NoModifier);
        } else if (p) {
            taper(b, texte);
        }
        // The box may be gone after typing; `p` guards the last key.
        if (p && fin < 2) touche(b, fin == 0 ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier);
    } else if (genre < 83) {
        const Touche& t = Touches[tirage(int(std::size(Touches)))];
        QWidget* f = fen[std::size_t(tirage(int(fen.size())))];
        activer(f);
        // The key goes to the window's focus widget, or to the window itself when nothing has
        // focus.
        QWidget* cible = f->focusWidget() ? f->focusWidget() : f;
        ligne = std::string("touche ") + t.nom + " sur " + nom(cible);
        annoncer(ligne);
        touche(cible, t.code, t.mod);
    } else if (genre < 93) {
        QWidget* w = tous[std::size_t(tirage(int(tous.size())))];
        // `std::max(1, ...)` keeps `tirage`'s argument at least 1 for a widget of zero width or
        // height.
        const QPoint pos(tirage(std::max(1, w->width())), tirage(std::max(1, w->height())));
        const bool double_ = tirage(5) == 0;
        ligne = std::string(double_ ? "double clic" : "clic") + " sur " + nom(w) + " en " + std::to_string(pos.x()) +
                "," + std::to_string(pos.y());
        annoncer(ligne);
        activer(w);
        clic(w, pos, double_);
    } else if (genre < 95) {
        QWidget* w = tous[std::size_t(tirage(int(tous.size())))];
        // 120 is one wheel notch, so the turn is one to three notches up or down, with Ctrl one
        // time in three.
        const int cran = (tirage(2) ? 120 : -120) * (1 + tirage(3));
        const Qt::KeyboardModifiers mod = tirage(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        ligne = "molette " + std::to_string(cran) + (mod ? " avec Ctrl" : "") + " sur " + nom(w);
        annoncer(ligne);
        const QPointF pos = w->rect().center();
        QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, cran), Qt::NoButton, mod, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(w, &e);
    } else if (genre < 97) {
        // Painted as the screen would show it: every paint handler runs.
        QWidget* f = fen[std::size_t(tirage(int(fen.size())))];
        ligne = "affichage de " + f->objectName().toStdString();
        annoncer(ligne);
        (void)f->grab();
    } else {
        QWidget* f = fen[std::size_t(tirage(int(fen.size())))];
        ligne = "fermeture de " + f->objectName().toStdString();
        annoncer(ligne);
        // A close may end the program; `pas` sees that after the step.
        f->close();
    }
}

void Singe::pas(int indice)
{
    // The step's choices depend on the seed and its index only (and on
    // the widgets shown).
    std::seed_seq germe{graine_, static_cast<std::uint32_t>(indice)};
    // Seed 1 and step 7 make the same generator on every run, so a failing step is replayed with
    // the same draws.
    std::mt19937 alea(germe);
    dialogues_.setAlea(alea);
    std::string ligne;
    journal_.push_back("pas " + std::to_string(indice) + " :");
    agir(alea, ligne);
    livrerEvenements();
    for (const std::string& d : dialogues_.journal) {
        journal_.back() += " ; " + d;
        if (bavard) std::fprintf(stderr, "    %s\n", d.c_str());
    }
    // Emptied so that the next step logs only its own answers.
    dialogues_.journal.clear();
    // A program that ended is started again with a fresh state; the files it wrote stay and are
    // checked as usual.
    if (application_->termine()) {
        journal_.back() += " ; fin du programme, nouveau démarrage";
        arreter();
        demarrer();
    } else if (fenetres().empty()) {
        bilan_.reussi = false;
        bilan_.echec = "plus aucune fenêtre n'est ouverte, mais le programme ne s'est pas terminé";
    }
}

Bilan Singe::executer(int nombre)
{
    enCours = this;
    for (int i = 0; i < nombre && bilan_.reussi; ++i) {
        pas(i);
        // Counted even for a failing step, so the failing step's index is `pas - 1`.
        ++bilan_.pas;
        if (!bilan_.reussi) break;
        // Moved out, then cleared so the next step starts with no anomalies.
        std::vector<std::string> fautes = std::move(dialogues_.anomalies);
        dialogues_.anomalies.clear();
        Empreinte apres = empreinte(utilisateur_);
        const DocumentFiche& document = application_->document();
        // A sheet modified since its save is not compared with its file.
        const fs::path cheminFiche = document.modifiee() ? fs::path() : fs::path(document.cheminFichier());
        const std::vector<std::string> ecritures = verifierEcritures(
            empreinteUtilisateur_, apres, utilisateur_, etat_ ? &etat_->fiche : nullptr, cheminFiche);
        fautes.insert(fautes.end(), ecritures.begin(), ecritures.end());
        for (const auto& [chemin, octets] : apres) {
            const auto a = empreinteUtilisateur_.find(chemin);
            // Every new or changed file counts as one write.
            if (a == empreinteUtilisateur_.end() || a->second != octets) ++bilan_.enregistrements;
        }
        // The next step is compared with this one, so each fault is reported once.
        empreinteUtilisateur_ = std::move(apres);
        // The defaults folder is compared with its first snapshot, since it must never change.
        if (empreinte(defauts_) != empreinteDefauts_) fautes.push_back("les fichiers livrés ont été modifiés");
        if (!fautes.empty()) {
            bilan_.reussi = false;
            for (const std::string& f : fautes) bilan_.echec += (bilan_.echec.empty() ? "" : "\n") + f;
        }
    }
    return bilan_;
}

void imprimerFinJournal(std::FILE* sortie, std::size_t lignes)
{
    // With no run under way, before `executer` or after the destructor, nothing is printed.
    if (!enCours) return;
    const auto& j = enCours->journal();
    // With 20 lines and `lignes` at 15, printing starts at index 5; with fewer lines than asked,
    // all of them are printed.
    for (std::size_t i = j.size() > lignes ? j.size() - lignes : 0; i < j.size(); ++i)
        std::fprintf(sortie, "  %s\n", j[i].c_str());
}

}  // namespace cadraxis::singe
