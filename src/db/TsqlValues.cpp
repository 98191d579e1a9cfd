/*
 * Converts between SQL Server's date-time and number conventions and plain values. parseDateTime
 * reads text into a Stamp (a Julian day plus milliseconds): it takes a field order from the
 * CONVERT style, splits the date with a Cursor over UTF-8 bytes, and passes any time to parseTime.
 * formatDateTime and storedText write a Stamp back out as text. toDays and fromDays map Stamps to
 * day counts from baseDay, and the two rounding functions snap milliseconds to datetime ticks or
 * to whole minutes, carrying into the next day when needed. parseTypeSpec reads a CAST/CONVERT
 * target, and roundDecimal and numberText round and print doubles as decimals.
 */
#include "db/TsqlValues.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace db::tsql {

namespace {

// Three-letter abbreviations indexed by month minus one; formatDateTime indexes them with m - 1,
// so it relies on m being in 1..12.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                   "july",    "august",   "september", "october", "november", "december"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// A read position p over the byte range [p, e); parsing advances p, and a copied Cursor serves as
// a saved position for lookahead or rewinding.
struct Cursor {
    const char* p;
    const char* e;
    bool end() const { return p >= e; }
    char peek(int k = 0) const { return p + k < e ? p[k] : '\0'; }
    void skipBlanks()
    {
        while (p < e && (*p == ' ' || *p == '\t'))
            ++p;
    }
    // A run of digits: its value and length (at most 9 digits are read into the value).
    int digits(int& count)
    {
        // count keeps growing past nine digits, so callers can reject an overlong run by its
        // length while the value stays within int; "2026123" gives 2026123 with count 7.
        int v = 0;
        count = 0;
        while (p < e && isDigit(*p)) {
            if (count < 9)
                v = v * 10 + (*p - '0');
            ++count;
            ++p;
        }
        return v;
    }
};

// 1..12 for an English month name or its first three letters; 0 otherwise.
int monthOf(const char* p, int n)
{
    if (n < 3)
        return 0;
    char w[16] = {};
    // A word of 16 letters or more is longer than any month name and would leave no room for the
    // terminating zero.
    if (n >= int(sizeof w))
        return 0;
    for (int i = 0; i < n; ++i)
        w[i] = lower(p[i]);
    for (int m = 0; m < 12; ++m) {
        // Three letters match a month's prefix ("sep"); longer words must be the whole name, so
        // "sept" gives 0.
        if (n == 3 && std::strncmp(w, kMonthNames[m], 3) == 0)
            return m + 1;
        if (std::strcmp(w, kMonthNames[m]) == 0)
            return m + 1;
    }
    return 0;
}

// Consumes the whole alphabetic run even when it is not a month, so the cursor ends past the word
// either way.
int readMonthName(Cursor& c)
{
    const char* s = c.p;
    while (!c.end() && isAlpha(*c.p))
        ++c.p;
    return monthOf(s, int(c.p - s));
}

// A two-digit year pivots at 50: 49 is 2049 and 50 is 1950. Any digit count other than two or four
// yields -1, which makeDay then rejects.
int fullYear(int y, int count)
{
    if (count == 2)
        return y < 50 ? 2000 + y : 1900 + y;
    return count == 4 ? y : -1;
}

enum class Order { MDY, DMY, YMD };

// False for any style not listed here, which makes parseDateTime fail. Style 0, the unstyled case,
// reads month first.
bool orderFor(int style, Order& o)
{
    switch (style) {
    case 0: case 100: case 1: case 101: case 7: case 107: case 9: case 109: case 10: case 110: case 22:
        o = Order::MDY;
        return true;
    case 3: case 103: case 4: case 104: case 5: case 105: case 6: case 106: case 13: case 113:
        o = Order::DMY;
        return true;
    case 2: case 102: case 11: case 111: case 12: case 112: case 20: case 120: case 21: case 121: case 23: case 25:
    case 126: case 127: case 8: case 108: case 14: case 114: case 24:
        o = Order::YMD;
        return true;
    default: return false;
    }
}

// hh:mi[:ss[.fff | :mmm]] [AM|PM] [Z]
bool parseTime(Cursor& c, int& ms)
{
    int n = 0;
    int h = c.digits(n);
    // The hour takes one or two digits and must be followed by a colon. Minutes need exactly two
    // digits, so "9:5" fails while "9:05" gives 32 700 000 ms.
    if (n < 1 || n > 2 || c.peek() != ':')
        return false;
    ++c.p;
    const int mi = c.digits(n);
    if (n != 2)
        return false;
    int sec = 0, frac = 0;
    // Seconds are read only when a digit follows the colon, so in "10:00:" the colon stays behind
    // and the caller fails on the leftover text.
    if (c.peek() == ':' && isDigit(c.peek(1))) {
        ++c.p;
        sec = c.digits(n);
        if (n != 2)
            return false;
        if (c.peek() == '.' && isDigit(c.peek(1))) {
            ++c.p;
            // a decimal fraction of the second, to the millisecond
            int scale = 100, count = 0;
            int tenth = 0;
            while (!c.end() && isDigit(*c.p)) {
                if (count < 3) {
                    frac += (*c.p - '0') * scale;
                    scale /= 10;
                } else if (count == 3) {
                    tenth = *c.p - '0';
                }
                ++count;
                ++c.p;
            }
            if (tenth >= 5 && frac < 999)
                ++frac;
        } else if (c.peek() == ':' && isDigit(c.peek(1))) {
            ++c.p;
            // These digits are the milliseconds themselves, not a fraction: ":5" is 5 ms, whereas
            // ".5" is 500 ms.
            frac = c.digits(n); // milliseconds of the ":mmm" styles
            if (n > 3)
                return false;
        }
    }
    c.skipBlanks();
    // A 12-hour suffix needs an hour from 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM
    // becomes 15.
    if ((lower(c.peek()) == 'a' || lower(c.peek()) == 'p') && lower(c.peek(1)) == 'm') {
        const bool pm = lower(c.peek()) == 'p';
        c.p += 2;
        if (h < 1 || h > 12)
            return false;
        h = h % 12 + (pm ? 12 : 0);
    }
    if (c.peek() == 'Z')
        ++c.p;
    // Ranges are checked after the AM/PM shift, so "24:00" and "10:60" fail here.
    if (h > 23 || mi > 59 || sec > 59 || frac > 999)
        return false;
    ms = ((h * 60 + mi) * 60 + sec) * 1000 + frac;
    return true;
}

// QDate rejects impossible days such as February 30; the result is a Julian day number.
bool makeDay(int y, int m, int d, qint64& day)
{
    if (y < 1 || y > 9999 || !QDate::isValid(y, m, d))
        return false;
    day = QDate(y, m, d).toJulianDay();
    return true;
}

char* put2(char* o, int v)
{
    *o++ = char('0' + v / 10 % 10);
    *o++ = char('0' + v % 10);
    return o;
}

char* put4(char* o, int v)
{
    o = put2(o, v / 100);
    return put2(o, v % 100);
}

} // namespace

qint64 baseDay()
{
    static const qint64 d = QDate(1900, 1, 1).toJulianDay();
    return d;
}

// Builds the text byte by byte: a day of 2026-12-01 with ms 37 800 250 gives "2026-12-01
// 10:30:00.250" (23 bytes), and the same time with no milliseconds gives 19 bytes.
int storedText(const Stamp& s, char* buf)
{
    int y, m, d;
    QDate::fromJulianDay(s.day).getDate(&y, &m, &d);
    char* o = buf;
    o = put4(o, y);
    *o++ = '-';
    o = put2(o, m);
    *o++ = '-';
    o = put2(o, d);
    *o++ = ' ';
    const int secs = s.ms / 1000;
    o = put2(o, secs / 3600);
    *o++ = ':';
    o = put2(o, secs / 60 % 60);
    *o++ = ':';
    o = put2(o, secs % 60);
    // The fraction is written only when non-zero, always as three digits: 7 ms becomes ".007".
    if (const int ms = s.ms % 1000) {
        *o++ = '.';
        *o++ = char('0' + ms / 100);
        o = put2(o, ms % 100);
    }
    return int(o - buf);
}

QString storedText(const Stamp& s)
{
    char buf[32];
    return QString::fromLatin1(buf, storedText(s, buf));
}

bool isStoredForm(const char* p, qsizetype n)
{
    // A 19-byte text is compared only with the first 19 characters of the shape, so it must end
    // right after the seconds.
    if (n != 19 && n != 23)
        return false;
    static const char shape[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (qsizetype i = 0; i < n; ++i) {
        if (shape[i] == 'd' ? !isDigit(p[i]) : p[i] != shape[i])
            return false;
    }
    return true;
}

bool parseDateTime(const char* utf8, qsizetype n, int style, Stamp& out)
{
    Order order;
    if (!orderFor(style, order))
        return false;
    Cursor c{utf8, utf8 + n};
    c.skipBlanks();
    // Trailing blanks are cut by moving the end, so any later end() test means the text is used
    // up.
    while (c.e > c.p && (c.e[-1] == ' ' || c.e[-1] == '\t'))
        --c.e;
    // Only the empty-text return keeps this value; every other path sets the day again through
    // makeDay.
    out = Stamp{baseDay(), 0};
    if (c.end())
        return true; // '' is 1900-01-01
    int y = 1900, m = 1, d = 1;
    bool iso = false;      // a form after which 'T' may start the time
    bool timeOnly = false; // a time alone is on 1900-01-01
    if (isAlpha(c.peek())) {
        // mon dd[,] yyyy
        m = readMonthName(c);
        c.skipBlanks();
        int cd = 0, cy = 0;
        d = c.digits(cd);
        if (!m || cd < 1 || cd > 2)
            return false;
        if (c.peek() == ',')
            ++c.p;
        c.skipBlanks();
        const int year = c.digits(cy);
        y = fullYear(year, cy);
    } else if (isDigit(c.peek())) {
        const Cursor start = c;
        int n1 = 0;
        const int d1 = c.digits(n1);
        const char sep = c.peek();
        // A colon after the first number means the text starts with a time; rewinding lets
        // parseTime reread the hour.
        if (sep == ':') {
            c = start;
            timeOnly = true;
        } else if (sep == '-' || sep == '/' || sep == '.') {
            ++c.p;
            int n2 = 0, n3 = 0;
            const int d2 = c.digits(n2);
            if (n2 < 1 || n2 > 2 || c.peek() != sep)
                return false;
            ++c.p;
            const int d3 = c.digits(n3);
            // A four-digit first field is a year under every style, so "2026/12/01" is December 1
            // even under style 103. Only '-' allows the ISO 'T' before the time.
            if (n1 == 4) {
                y = d1, m = d2, d = d3;
                if (n3 < 1 || n3 > 2)
                    return false;
                iso = sep == '-';
            } else {
                if (n1 > 2)
                    return false;
                // A short first field follows the style: "12/01/2026" is December 1 under style 0
                // or 101 and January 12 under style 103. In YMD order a one-digit first field
                // gives year -1 and fails.
                switch (order) {
                case Order::MDY: m = d1, d = d2, y = fullYear(d3, n3); break;
                case Order::DMY: d = d1, m = d2, y = fullYear(d3, n3); break;
                case Order::YMD:
                    y = fullYear(d1, n1), m = d2, d = d3;
                    if (n3 > 2)
                        return false;
                    break;
                }
            }
        } else if (sep == ' ' && n1 <= 2 && [&] {
                       Cursor look = c;
                       look.skipBlanks();
                       return isAlpha(look.peek());
                   }()) {
            // dd mon yyyy
            c.skipBlanks();
            d = d1;
            m = readMonthName(c);
            c.skipBlanks();
            int cy = 0;
            const int year = c.digits(cy);
            y = fullYear(year, cy);
            if (!m)
                return false;
        } else if (n1 == 8) {
            // Eight digits are yyyymmdd: 20261201 splits into 2026, 12 and 1.
            y = d1 / 10000, m = d1 / 100 % 100, d = d1 % 100;
            iso = true;
        } else if (n1 == 6) {
            // Six digits are yymmdd with the two-digit pivot: 261201 is 2026-12-01.
            y = fullYear(d1 / 10000, 2), m = d1 / 100 % 100, d = d1 % 100;
        } else if (n1 == 4 && (c.end() || c.peek() == ' ')) {
            y = d1; // a year alone: its first day
        } else {
            return false;
        }
    } else {
        return false;
    }
    // Every date path, the time-only one included, ends here, so impossible days and the -1 year
    // from fullYear are refused in one place.
    if (!makeDay(y, m, d, out.day))
        return false;
    // the time, after a blank (or 'T' in the ISO forms)
    if (!timeOnly) {
        // Whether a blank followed the date must be known before blanks are skipped:
        // "20261201T10:00" is accepted, but "20261201x" fails.
        const bool blank = c.peek() == ' ' || c.peek() == '\t';
        c.skipBlanks();
        if (c.end())
            return true;
        if (iso && !blank && c.peek() == 'T')
            ++c.p;
        else if (!blank)
            return false;
    }
    int ms = 0;
    if (!parseTime(c, ms))
        return false;
    c.skipBlanks();
    if (!c.end())
        return false;
    // The time is stored only on success; on a false return after makeDay, out.day may already
    // hold the parsed day.
    out.ms = ms;
    return true;
}

bool parseDateTime(const QString& text, int style, Stamp& out)
{
    const QByteArray u = text.toUtf8();
    return parseDateTime(u.constData(), u.size(), style, out);
}

bool formatDateTime(const Stamp& s, int style, QString& out)
{
    int y, m, d;
    QDate::fromJulianDay(s.day).getDate(&y, &m, &d);
    const int ms = s.ms % 1000;
    const int secs = s.ms / 1000;
    const int h = secs / 3600, mi = secs / 60 % 60, sec = secs % 60;
    // Midnight and noon show as 12 in the 12-hour styles; hours below 12 are AM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char* ampm = h < 12 ? "AM" : "PM";
    const char* mon = kMonths[m - 1];
    // In the styles that use yy and yf, styles of 100 and above write four-digit years and the
    // others write two: 2026 becomes 26.
    const bool century = style >= 100;
    const int yy = century ? y : y % 100;
    const char* yf = century ? "%04d" : "%02d";
    char buf[64];
    auto datePart = [&](const char* pattern, int a, int b, int c) {
        // pattern: three fields with their separators, the year field written by yf
        std::snprintf(buf, sizeof buf, pattern, a, b, c);
    };
    // The printf pattern is built first and then filled: with a century and '.', it is
    // "%04d.%02d.%02d", which gives "2026.12.01".
    auto ymd = [&](char sep) {
        char f[32];
        std::snprintf(f, sizeof f, "%s%c%%02d%c%%02d", yf, sep, sep);
        datePart(f, yy, m, d);
    };
    // Day comes first unless monthFirst is set: style 101 gives "12/01/2026" and style 103 gives
    // "01/12/2026".
    auto dmy = [&](char sep, bool monthFirst) {
        char f[32];
        std::snprintf(f, sizeof f, "%%02d%c%%02d%c%s", sep, sep, yf);
        datePart(f, monthFirst ? m : d, monthFirst ? d : m, yy);
    };
    switch (style) {
    case 0: case 100:
        // %2d pads the day with a blank: 2026-12-01 10:05 gives "Dec  1 2026 10:05AM".
        std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d%s", mon, d, y, h12, mi, ampm);
        break;
    case 9: case 109:
        std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d:%02d:%03d%s", mon, d, y, h12, mi, sec, ms, ampm);
        break;
    case 13: case 113:
        std::snprintf(buf, sizeof buf, "%02d %s %04d %02d:%02d:%02d:%03d", d, mon, y, h, mi, sec, ms);
        break;
    case 1: case 101: dmy('/', true); break;
    case 2: case 102: ymd('.'); break;
    case 3: case 103: dmy('/', false); break;
    case 4: case 104: dmy('.', false); break;
    case 5: case 105: dmy('-', false); break;
    case 10: case 110: dmy('-', true); break;
    case 11: case 111: ymd('/'); break;
    case 12: case 112: {
        char f[32];
        std::snprintf(f, sizeof f, "%s%%02d%%02d", yf);
        datePart(f, yy, m, d);
        break;
    }
    case 6: case 106:
        std::snprintf(buf, sizeof buf, century ? "%02d %s %04d" : "%02d %s %02d", d, mon, yy);
        break;
    case 7: case 107:
        std::snprintf(buf, sizeof buf, century ? "%s %02d, %04d" : "%s %02d, %02d", mon, d, yy);
        break;
    case 8: case 108: case 24: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, sec); break;
    case 14: case 114: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", h, mi, sec, ms); break;
    case 20: case 120: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, sec); break;
    case 21: case 121: case 25:
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, sec, ms);
        break;
    case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d); break;
    case 126: case 127:
        // The fraction is left out when the milliseconds are zero.
        if (ms)
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, m, d, h, mi, sec, ms);
        else
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, h, mi, sec);
        break;
    // Styles with no case here, such as 22, are refused even though orderFor reads them.
    default: return false;
    }
    out = QString::fromLatin1(buf);
    return true;
}

double toDays(const Stamp& s)
{
    // 1900-01-02 12:00 gives 1.5; days before 1900 give negative values.
    return double(s.day - baseDay()) + double(s.ms) / double(kMsPerDay);
}

Stamp fromDays(double days)
{
    // floor keeps the fraction non-negative for earlier days: -0.25 is day -1 plus 0.75, which is
    // 1899-12-31 18:00.
    const double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * double(kMsPerDay)));
    qint64 day = baseDay() + qint64(whole);
    // A fraction just under one can round to a full day of milliseconds; it carries into the next
    // day so ms stays below kMsPerDay.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++day;
    }
    return Stamp{day, int(ms)};
}

Stamp roundToDatetime(const Stamp& s)
{
    // 1/300 s ticks: 0, 3, 7 ms ...
    const qint64 ticks = (qint64(s.ms) * 300 + 500) / 1000;
    // Both divisions round to nearest: 5 ms is 1.5 ticks, which rounds to 2 ticks, 6.67 ms,
    // written as 7; 999 ms becomes 300 ticks, a full 1000 ms.
    qint64 ms = (ticks * 1000 + 150) / 300;
    Stamp r{s.day, int(ms)};
    if (ms >= kMsPerDay) {
        r.ms = int(ms - kMsPerDay);
        ++r.day;
    }
    return r;
}

Stamp roundToSmallDatetime(const Stamp& s)
{
    // 29.998 s and less round down, 29.999 s and more up
    const qint64 minutes = (qint64(s.ms) + 30001) / 60000;
    // 23:59:30 rounds to a full day of milliseconds and becomes midnight of the next day.
    Stamp r{s.day, int(minutes * 60000)};
    if (r.ms >= kMsPerDay) {
        r.ms -= int(kMsPerDay);
        ++r.day;
    }
    return r;
}

TypeSpec parseTypeSpec(const QString& written)
{
    TypeSpec t;
    // Case and blanks are dropped, so "NVarChar ( 20 )" reads as the name nvarchar with the
    // argument 20.
    QString typeText = written.trimmed().toLower();
    QString args;
    const qsizetype open = typeText.indexOf(QLatin1Char('('));
    if (open >= 0) {
        args = typeText.mid(open + 1, typeText.lastIndexOf(QLatin1Char(')')) - open - 1).trimmed();
        typeText = typeText.left(open).trimmed();
    }
    t.name = typeText;
    const QStringList a = args.isEmpty() ? QStringList() : args.split(QLatin1Char(','));
    // A missing or non-numeric argument gives the fallback, so "decimal" is decimal(18,0) and
    // "varchar" gets length 30.
    auto number = [&](int i, int fallback) {
        if (i >= a.size())
            return fallback;
        bool ok = false;
        const int v = a[i].trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    if (typeText == QLatin1String("bit")) {
        t.kind = TypeSpec::Bit;
    } else if (typeText == QLatin1String("tinyint")) {
        t.kind = TypeSpec::Int, t.min = 0, t.max = 255;
    } else if (typeText == QLatin1String("smallint")) {
        t.kind = TypeSpec::Int, t.min = -32768, t.max = 32767;
    } else if (typeText == QLatin1String("int") || typeText == QLatin1String("integer")) {
        t.kind = TypeSpec::Int, t.min = -2147483648LL, t.max = 2147483647LL;
    } else if (typeText == QLatin1String("bigint")) {
        t.kind = TypeSpec::Int, t.min = std::numeric_limits<qint64>::min(), t.max = std::numeric_limits<qint64>::max();
    } else if (typeText == QLatin1String("decimal") || typeText == QLatin1String("numeric") || typeText == QLatin1String("dec")) {
        t.kind = TypeSpec::Decimal;
        // Precision is held to 1..38 and scale to 0..precision: decimal(10,12) becomes
        // decimal(10,10).
        t.precision = std::clamp(number(0, 18), 1, 38);
        t.scale = std::clamp(number(1, 0), 0, t.precision);
    } else if (typeText == QLatin1String("money") || typeText == QLatin1String("smallmoney")) {
        t.kind = TypeSpec::Money;
        t.precision = typeText == QLatin1String("money") ? 19 : 10;
        t.scale = 4;
    } else if (typeText == QLatin1String("float") || typeText == QLatin1String("real")) {
        t.kind = TypeSpec::Float;
    } else if (typeText == QLatin1String("varchar") || typeText == QLatin1String("nvarchar") || typeText == QLatin1String("char")
               || typeText == QLatin1String("nchar") || typeText == QLatin1String("text") || typeText == QLatin1String("ntext")
               || typeText == QLatin1String("sysname")) {
        t.kind = TypeSpec::String;
        t.pad = typeText == QLatin1String("char") || typeText == QLatin1String("nchar");
        // text, ntext and max become -1 and sysname becomes 128; a written length below 1 becomes
        // 1.
        if (typeText == QLatin1String("text") || typeText == QLatin1String("ntext"))
            t.length = -1;
        else if (typeText == QLatin1String("sysname"))
            t.length = 128;
        else if (!a.isEmpty() && a[0].trimmed() == QLatin1String("max"))
            t.length = -1;
        else
            t.length = std::max(1, number(0, 30));
    } else if (typeText == QLatin1String("date")) {
        t.kind = TypeSpec::Date;
    } else if (typeText == QLatin1String("datetime") || typeText == QLatin1String("datetime2")) {
        t.kind = TypeSpec::DateTime;
    } else if (typeText == QLatin1String("smalldatetime")) {
        t.kind = TypeSpec::SmallDateTime;
    }
    return t;
}

double roundDecimal(double x, int scale)
{
    // The sign is dropped before printing and put back at the end.
    if (!std::isfinite(x) || x == 0)
        return x;
    // The fifteen significant digits the value shows, as a decimal: d.dddddddddddddd e E
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    int digit[15];
    int k = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p) && k < 15)
            digit[k++] = *p - '0';
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // For 2.675 at scale 2 the digits are 2,6,7,5,0..., exponent 0, so keep is 3. n becomes 267,
    // the next digit 5 raises it to 268, and two divisions give 2.68.
    const int before = exponent + 1;   // digits before the decimal point
    const int keep = before + scale;   // digits that stay
    // With 15 or more digits kept, no shown digit is left to round on. A negative keep means the
    // value is far below half a unit of the last kept place.
    if (keep >= 15)
        return x;
    if (keep < 0)
        return 0;
    qint64 n = 0;
    for (int i = 0; i < keep; ++i)
        n = n * 10 + digit[i];
    // When keep is 0 the first digit decides: 0.6 at scale 0 gives 1 and 0.4 gives 0.
    if (digit[keep] >= 5)
        ++n; // half away from zero
    double r = double(n);
    for (int i = 0; i < scale; ++i)
        r /= 10; // exact powers: the nearest double of the decimal for scales up to 22
    // A negative scale rounds to tens, hundreds and so on: 1234 at scale -2 keeps 12 and yields
    // 1200.
    if (scale < 0)
        r *= std::pow(10.0, -scale);
    return x < 0 ? -r : r;
}

QString numberText(double x, int scale)
{
    if (!std::isfinite(x))
        return QString::number(x);
    // 1500.5 at scale 2 gives "1500.50".
    if (scale >= 0)
        return QString::number(roundDecimal(x, scale), 'f', scale);
    const double a = std::fabs(x);
    if (a != 0 && (a >= 1e15 || a < 1e-4))
        return QString::number(x, 'g', 15);
    // Decimals fill up to 15 significant digits and trailing zeros are then trimmed: 1500.5 prints
    // with 11 decimals and becomes "1500.5"; 2.0 becomes "2".
    const int before = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    QString s = QString::number(x, 'f', std::max(0, 15 - before));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A negative zero prints as "-0" and is rewritten as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace db::tsql
