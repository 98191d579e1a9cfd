/*
 * Sets Qt's process-wide default locale to Turkish as used in Turkey.
 */
#include "platform/BolgeAyari.h"

#include <QLocale>

namespace liste {

void TurkceBolgeAyariniKur()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

} // namespace liste
