// The end of a start-up measurement: the program leaves its event loop as
// soon as its first window has been painted (the paint done, the quit queued
// behind it), or after ten seconds with code 3 if it never is.
#pragma once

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

}  // namespace cadraxis::mesure
