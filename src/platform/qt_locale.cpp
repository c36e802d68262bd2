#include "platform/qt_locale.h"

#include <QLocale>

namespace cadraxis {

char appliquerLocaleUtilisateur()
{
    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : ',';
}

}  // namespace cadraxis
