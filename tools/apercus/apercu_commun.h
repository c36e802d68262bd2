// Shared by the walk-through programs that save pictures of the windows on a
// real display (not tests: the pictures are for looking at).
#pragma once

#include "etat/etat.h"
#include "platform/qt_dialogues.h"
#include "platform/qt_ecran.h"
#include "platform/qt_locale.h"
#include "ui/application.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <iostream>

namespace cadraxis::apercu {

// The directory the pictures go to.
inline QString& sortie()
{
    static QString repertoire = ".";
    return repertoire;
}

// Saves a picture of the whole screen as NOM.png once pending events are done.
inline void photo(const QString& nom)
{
    QApplication::processEvents();
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(sortie() + "/" + nom + ".png");
    std::cout << nom.toStdString() << std::endl;
}

// A modal dialog blocks the walk: its picture is taken from a timer, then
// `repondre` answers it.
inline void photoDuDialogue(const QString& nom, std::function<void(QWidget*)> repondre)
{
    QTimer::singleShot(500, [nom, repondre] {
        photo(nom);
        if (QWidget* m = QApplication::activeModalWidget()) repondre(m);
    });
}

inline void fermerDialogue(QWidget* m) { m->close(); }

// The program as it runs, in a temporary application directory holding a copy
// of the shipped Config and Fiches, with the real dialogs on the display.
// Construct after the QApplication; pictures go to the first argument.
struct Banc {
    Banc(const char* nom, int argc, char* argv[])
    {
        appliquerLocaleUtilisateur();
        sortie() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");
        namespace fs = std::filesystem;
        const fs::path appli = fs::temp_directory_path() / nom;
        fs::remove_all(appli);
        fs::create_directories(appli);
        for (const char* d : {"Config", "Fiches"})
            fs::copy(fs::path(CADRAXIS_DATA_DIR) / d, appli / d, fs::copy_options::recursive);
        etat.dossierUtilisateur = appli;
        etat.dossierDefauts = CADRAXIS_DATA_DIR;
        application.setActionFin([] {});
    }

    Etat etat;
    MetriquesEcran metriques = mesurerEcran();
    DialoguesQt dialogues{metriques.twipsParPixelX, metriques.twipsParPixelY};
    Application application{etat, dialogues, metriques, ','};
};

}  // namespace cadraxis::apercu
