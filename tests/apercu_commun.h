// Shared by the walk-through programs that save pictures of the windows on a
// real display (not tests: the pictures are for looking at).
#pragma once

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

}  // namespace cadraxis::apercu
