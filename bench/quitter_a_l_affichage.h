// The end of a start-up measurement: the program leaves its event loop as
// soon as its first window has been painted (the paint done, the quit queued
// behind it), or after ten seconds with code 3 if it never is. At its very
// end, once its application object is gone, it writes its peak resident
// memory on its standard output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace cadraxis::mesure {

class QuitterALAffichage : public QObject {
public:
    explicit QuitterALAffichage(QWidget& fenetre) : QObject(&fenetre)
    {
        fenetre.installEventFilter(this);
        QTimer::singleShot(10000, this, [] { QCoreApplication::exit(3); });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && !fait_) {
            fait_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    bool fait_ = false;
};

// Writes "VmHWM <KiB>" (the peak resident memory of this process image) on
// the standard output. Read here rather than from the parent's rusage, whose
// peak includes the memory of the process the program was launched from.
inline void ecrireMemoireDePointe()
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) {
            std::string chiffres;
            for (char c : ligne)
                if (c >= '0' && c <= '9') chiffres += c;
            std::fputs(("VmHWM " + chiffres + "\n").c_str(), stdout);
            std::fflush(stdout);
        }
}

// Registers ecrireMemoireDePointe to run when the program exits, after main
// has returned: the destruction of the application (which may still load
// fonts) counts too.
inline void memoireDePointeALaFin()
{
    std::atexit(ecrireMemoireDePointe);
}

}  // namespace cadraxis::mesure
