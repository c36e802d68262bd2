/*
 * Sets the default locale and loads the toolkit's French translation, then reports the decimal
 * separator that number entry should use.
 */
#include "platform/qt_locale.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cadraxis {

char appliquerLocaleUtilisateur()
{
    if (auto* application = QCoreApplication::instance()) {
        // Owned by the application, which it serves for the whole run.
        auto* traduction = new QTranslator(application);
        if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traduction);
    }
    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString point = QLocale().decimalPoint();
    // A separator longer than one character, or one outside ASCII, cannot be returned as a char,
    // so ',' is returned instead.
    return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : ',';
}

std::string dateDuJour() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); }

}  // namespace cadraxis
