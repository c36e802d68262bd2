/*
 * Implements Dialogues with Qt. Each call builds a modal dialog parented to the active window,
 * runs it with exec and turns its outcome into the interface's answer. Strings enter as UTF-8 and
 * leave through toStdString. The three file dialogs share one preparer that converts the
 * "description|pattern" list into Qt filters, forces Qt's own dialog with case-insensitive
 * matching, and sets open or save mode; executer turns an accepted choice into full path and file
 * name. The object keeps two pieces of state: the twips-per-pixel scales, fixed at construction
 * for placing the input box, and the last printer chosen, proposed again on the next print.
 */
#include "platform/qt_dialogues.h"

#include "platform/qt_impression.h"
#include "platform/qt_surface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace cadraxis {

namespace {

// The size is passed, so the whole string is converted even if it holds a null byte.
QString depuisUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The window the dialogs are modal to.
QWidget* fenetreActive() { return QApplication::activeWindow(); }

// The extension of the first choice's first pattern: "FIC" for "*.FIC";
// empty when that pattern is not "*.extension".
QString extensionPremierFiltre(const std::string& filtre)
{
    // For "Fiches|*.FIC;*.fic|Tous|*.*", item 1 is "*.FIC;*.fic". Its first pattern, split on ';'
    // or space, is "*.FIC", which gives "FIC".
    const QStringList items = depuisUtf8(filtre).split('|');
    // With fewer than two items there is no pattern at all.
    if (items.size() < 2) return {};
    const QString motif = items[1].trimmed().split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts).value(0);
    if (!motif.startsWith(QStringLiteral("*."))) return {};
    const QString extension = motif.mid(2);
    // A first pattern of "*.*" leaves "*" and is rejected, so no default suffix is set.
    if (extension.isEmpty() || extension.contains('*') || extension.contains('?')) return {};
    return extension;
}

std::optional<Dialogues::FichierChoisi> executer(QFileDialog& dialogue)
{
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList choisis = dialogue.selectedFiles();
    // A dialog accepted with nothing selected counts as cancelled.
    if (choisis.isEmpty() || choisis.front().isEmpty()) return std::nullopt;
    const QFileInfo info(choisis.front());
    // absoluteFilePath resolves a relative choice; fileName drops the directory.
    return Dialogues::FichierChoisi{info.absoluteFilePath().toStdString(), info.fileName().toStdString()};
}

// A message box is as wide as its text, and a window manager cuts a title
// wider than the box (« ERREUR O…E FICHE ! »): the box is widened to hold
// its title in the title bar's bold face, with room for the bar's buttons.
void titreEntier(QMessageBox& boite)
{
    QFont police = QApplication::font();
    police.setBold(true);
    // The 160 extra pixels leave room for the title bar's buttons. For example, a title 300 pixels
    // wide in bold gives a box at least 460 wide.
    const int largeur = QFontMetrics(police).horizontalAdvance(boite.windowTitle()) + 160;
    // The spacer has no height and sits on a new row spanning every column, so it only sets a
    // minimum width. If the layout is not a grid, the box is left as Qt sizes it.
    if (auto* grille = qobject_cast<QGridLayout*>(boite.layout()))
        grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grille->rowCount(), 0, 1,
                        grille->columnCount());
}

}  // namespace

// A scale that is zero or negative falls back to 15 twips per pixel (1440 / 96), so saisie never
// divides by zero.
DialoguesQt::DialoguesQt(double twipsParPixelX, double twipsParPixelY)
    : twipsParPixelX_(twipsParPixelX > 0 ? twipsParPixelX : 15), twipsParPixelY_(twipsParPixelY > 0 ? twipsParPixelY : 15)
{
}

DialoguesQt::~DialoguesQt() = default;

void DialoguesQt::message(const std::string& texte, const std::string& titre)
{
    QMessageBox boite(QMessageBox::Warning, depuisUtf8(titre), depuisUtf8(texte), QMessageBox::Ok, fenetreActive());
    titreEntier(boite);
    boite.exec();
}

Dialogues::Reponse DialoguesQt::question(const std::string& texte, const std::string& titre)
{
    QMessageBox boite(QMessageBox::Question, depuisUtf8(titre), depuisUtf8(texte),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, fenetreActive());
    titreEntier(boite);
    // The standard buttons are renamed in French; the '&' gives each an Alt shortcut.
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    boite.setDefaultButton(QMessageBox::Yes);
    // Escape and the title bar's close answer Annuler: nothing happens.
    boite.setEscapeButton(QMessageBox::Cancel);
    boite.exec();
    // The escape button counts as clicked when Escape is pressed; any button other than Yes or No,
    // or none, answers Annuler.
    const auto bouton = boite.standardButton(boite.clickedButton());
    if (bouton == QMessageBox::Yes) return Reponse::Oui;
    if (bouton == QMessageBox::No) return Reponse::Non;
    return Reponse::Annuler;
}

bool DialoguesQt::questionOuiNon(const std::string& texte, const std::string& titre)
{
    QMessageBox boite(QMessageBox::Question, depuisUtf8(titre), depuisUtf8(texte), QMessageBox::Yes | QMessageBox::No,
                      fenetreActive());
    titreEntier(boite);
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite.setDefaultButton(QMessageBox::Yes);
    // Escape and the title bar's close keep what "Non" would drop.
    boite.setEscapeButton(QMessageBox::Yes);
    boite.exec();
    // Tested against No, so Escape or closing, which answer Yes, give true.
    return boite.standardButton(boite.clickedButton()) != QMessageBox::No;
}

std::string DialoguesQt::saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                                int xTwips, int yTwips)
{
    QInputDialog boite(fenetreActive());
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(depuisUtf8(titre));
    // Carriage returns in a prompt are line breaks.
    QString texte = depuisUtf8(invite);
    // "\r\n" is replaced before the lone '\r', so a CRLF pair gives one break, not two.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    boite.setLabelText(texte);
    boite.setTextValue(depuisUtf8(defaut));
    // Twips become pixels with the scales from construction: x = 3000 twips at 15 twips per pixel
    // places the box at pixel 200.
    boite.move(static_cast<int>(std::lround(xTwips / twipsParPixelX_)),
               static_cast<int>(std::lround(yTwips / twipsParPixelY_)));
    // A cancel and an accepted empty text both give the empty string.
    if (boite.exec() != QDialog::Accepted) return {};
    return boite.textValue().toStdString();
}

// Items are taken in pairs; a last description without a pattern is dropped. For example,
// "Fiches|*.FIC;*.fic" gives "Fiches (*.FIC *.fic)".
QStringList DialoguesQt::filtresQt(const std::string& filtre)
{
    const QStringList items = depuisUtf8(filtre).split('|');
    static const QRegularExpression finParentheses(QStringLiteral("\\([^()]*\\)\\s*$"));
    QStringList filtres;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString& description = items[i];
        // Qt separates patterns with spaces, so ';' separators are turned into spaces.
        const QString motifs = items[i + 1].trimmed().replace(';', ' ');
        // A pair that is empty on both sides adds no filter.
        if (description.trimmed().isEmpty() && motifs.isEmpty()) continue;
        // Qt takes the patterns from the parentheses that end the text.
        if (finParentheses.match(description).hasMatch()) {
            QString f = description;
            // The parentheses already in the description are replaced by the patterns, so "Fiches
            // (*.FIC)" shows exactly the patterns that apply.
            f.replace(finParentheses, "(" + motifs + ")");
            filtres << f;
        } else {
            filtres << description + " (" + motifs + ")";
        }
    }
    return filtres;
}

std::unique_ptr<QFileDialog> DialoguesQt::preparerDialogueFichier(const std::string& titre, const std::string& filtre,
                                                                   const std::string& repertoireInitial,
                                                                   bool enregistrement)
{
    auto dialogue = std::make_unique<QFileDialog>(fenetreActive(), depuisUtf8(titre), depuisUtf8(repertoireInitial));
    // Qt's own dialog, whose name filters ignore case: "*.FIC" lists
    // "Demo01.fic" on every system.
    dialogue->setOption(QFileDialog::DontUseNativeDialog, true);
    // Only the case-sensitivity bit is cleared; the other entry filters stay as Qt set them.
    dialogue->setFilter(dialogue->filter() & ~QDir::CaseSensitive);
    const QStringList filtres = filtresQt(filtre);
    dialogue->setNameFilters(filtres);
    // The first choice is preselected, as the interface promises.
    if (!filtres.isEmpty()) dialogue->selectNameFilter(filtres.front());
    // Clears any name preselected in the dialog, so open and save both start with an empty name
    // box.
    dialogue->selectFile(QString());
    if (enregistrement) {
        dialogue->setAcceptMode(QFileDialog::AcceptSave);
        dialogue->setFileMode(QFileDialog::AnyFile);
        // A name typed without extension would give a file that the open
        // dialog, filtered on "*.FIC", never lists: it takes the extension.
        dialogue->setDefaultSuffix(extensionPremierFiltre(filtre));
        // Choosing an existing file asks before replacing it; answering no
        // leaves the file alone and the dialog open.
        dialogue->setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialogue->setAcceptMode(QFileDialog::AcceptOpen);
        // Only an existing file can be accepted when opening.
        dialogue->setFileMode(QFileDialog::ExistingFile);
    }
    return dialogue;
}

std::optional<Dialogues::FichierChoisi> DialoguesQt::ouvrirFichier(const std::string& titre, const std::string& filtre,
                                                                   const std::string& repertoireInitial)
{
    auto dialogue = preparerDialogueFichier(titre, filtre, repertoireInitial, false);
    return executer(*dialogue);
}

std::optional<Dialogues::FichierChoisi> DialoguesQt::enregistrerFichier(const std::string& titre,
                                                                        const std::string& filtre,
                                                                        const std::string& repertoireInitial,
                                                                        const std::string& nomInitial,
                                                                        bool initialSansQuestion)
{
    auto dialogue = preparerDialogueFichier(titre, filtre, repertoireInitial, true);
    // The proposed name is preselected in the initial folder given to the preparer.
    if (!nomInitial.empty()) dialogue->selectFile(depuisUtf8(nomInitial));
    // Without the flag, or with no proposed name, every existing file asks before being replaced.
    if (!initialSansQuestion || nomInitial.empty()) return executer(*dialogue);
    // Saving a sheet again under its own file replaces it without a
    // question; any other existing file still asks.
    const QFileInfo propre(QDir(depuisUtf8(repertoireInitial)).filePath(depuisUtf8(nomInitial)));
    QFileDialog* d = dialogue.get();
    // The child is looked up by Qt's object name for the dialog's name box. If it is not found,
    // suivre sees an empty name and the question stays on.
    auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Recomputed from the name as it would be saved. For example, "Demo01" typed with default
    // suffix FIC becomes "Demo01.FIC" in the folder shown. Only a path equal to `propre` turns the
    // overwrite question off.
    const auto suivre = [d, nom, propre] {
        QString choisi = nom ? nom->text() : QString();
        if (choisi.isEmpty()) return d->setOption(QFileDialog::DontConfirmOverwrite, false);
        if (QFileInfo(choisi).suffix().isEmpty() && !d->defaultSuffix().isEmpty())
            choisi += QLatin1Char('.') + d->defaultSuffix();
        const QFileInfo chemin(d->directory().filePath(choisi));
        d->setOption(QFileDialog::DontConfirmOverwrite, chemin == propre);
    };
    // Rerun on each edit of the name and each change of folder, since either can make the target
    // differ from the sheet's own file.
    if (nom) QObject::connect(nom, &QLineEdit::textChanged, d, suivre);
    QObject::connect(d, &QFileDialog::directoryEntered, d, suivre);
    // Run once now for the preselected name, before the user does anything.
    suivre();
    return executer(*dialogue);
}

std::vector<Dialogues::FichierChoisi> DialoguesQt::ouvrirFichiers(const std::string& titre, const std::string& filtre,
                                                                  const std::string& repertoireInitial)
{
    auto dialogue = preparerDialogueFichier(titre, filtre, repertoireInitial, false);
    // Replaces the single-file mode set by the preparer.
    dialogue->setFileMode(QFileDialog::ExistingFiles);
    std::vector<FichierChoisi> r;
    if (dialogue->exec() != QDialog::Accepted) return r;
    for (const QString& f : dialogue->selectedFiles()) {
        // Empty entries are skipped rather than returned as files.
        if (f.isEmpty()) continue;
        const QFileInfo info(f);
        r.push_back({info.absoluteFilePath().toStdString(), info.fileName().toStdString()});
    }
    return r;
}

std::unique_ptr<SurfaceDessin> DialoguesQt::choisirImprimante(const std::string& nomTravail, const Papier& papier)
{
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setDocName(depuisUtf8(nomTravail));
    // On the first call no printer has been chosen yet, so the system's default is kept.
    if (!imprimante_.isEmpty()) imprimante->setPrinterName(imprimante_);
    imprimante->setCopyCount(1);
    preparerImprimante(*imprimante, papier);
    QPrintDialog dialogue(imprimante.get(), fenetreActive());
    // Printing to a file is offered among the destinations.
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogue.exec() != QDialog::Accepted) return nullptr;
    // The printer chosen is proposed first from now on.
    imprimante_ = imprimante->printerName();
    // ouvrirImprimante takes the printer; on failure the printer's name, kept above, is still
    // there to appear in the message.
    auto surface = ouvrirImprimante(std::move(imprimante), papier);
    if (!surface)
        message("L'imprimante « " + imprimante_.toStdString() + " » n'a pas pu être ouverte : rien n'a été imprimé.",
                TitreErreurImpression);
    return surface;
}

}  // namespace cadraxis
