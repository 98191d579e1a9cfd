/*
 * Writes dates as "yyyy-MM-dd HH:mm:ss" text with snprintf instead of QDateTime, and reads the
 * Julian day back from the first ten characters of such a text. The password hash is util::Md5Hex
 * of the text.
 */
#include "server/SqlText.h"

#include "core/util/Ozet.h"

#include <cstdio>

namespace server {

// Digits must sit at 0–3, 5–6 and 8–9, with dashes at 4 and 7. Characters after the tenth are
// ignored, so a full date-time text works. Text shorter than ten characters, a non-digit, or an
// impossible month or day all give 0.
qint64 julianDayOf(const char* text, int length)
{
    if (!text || length < 10)
        return 0;
    auto digits = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0 || text[4] != '-' || text[7] != '-')
        return 0;
    const QDate date(y, m, d);
    return date.isValid() ? date.toJulianDay() : 0;
}

// The hour is secondsOfDay / 3600: 3661 gives "01:01:01".
QString sqlDateTime(const QDate& d, int secondsOfDay)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
    return QString::fromLatin1(buf);
}

QString sqlDate(const QDate& d)
{
    return sqlDateTime(d, 0);
}

QString passwordHash(const QString& password)
{
    return util::Md5Hex(password);
}

} // namespace server
