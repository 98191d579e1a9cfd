/*
 * Turns numbers and date-times into text with picture strings, translates those pictures into
 * spreadsheet number formats, converts variants to numbers and date-times, and compares text in
 * Turkish alphabet order. A number first becomes a Decimal of at most 15 significant digits. It is
 * then rounded to the chosen section and written through a compiled Section, or through
 * generalFloat when no section applies; a printf-like spec is first mapped onto a section pattern.
 * NumberFormat compiles a format in its constructor and its copies share the compiled state
 * through a shared pointer. CellFormat picks date-time or number output for each value's type, and
 * date pictures are walked token by token.
 */
#include "core/util/Format.h"

#include "db/TurkishCase.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace liste::format {

namespace {

// A finite non-negative double as at most 15 significant decimal digits: value = 0.D x 10^point,
// i.e. the decimal point sits after `point` digits (point may be negative or beyond the digits).
struct Decimal {
    std::string digits; // no leading or trailing zeros; empty means zero
    int point = 0;

    // Builds the digits from snprintf's %.14e, which gives one digit before the point and 14
    // after, so 15 significant digits rounded by the C library. For example, 1234.5 prints as
    // 1.23450000000000e+03, giving digits "123450000000000" and point 3+1=4, which trims to
    // "12345", that is 0.12345 x 10^4. Callers pass a non-negative finite value, and 0 gives the
    // empty zero.
    static Decimal of(double v)
    {
        Decimal d;
        if (v == 0)
            return d;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14e", v); // d.dddddddddddddde+XX
        std::string s(buf);
        const auto e = s.find('e');
        // Joins the leading digit with the 14 after the '.', leaving out the point itself; e - 2
        // is the number of characters between '.' and 'e'.
        d.digits = s.substr(0, 1) + s.substr(2, e - 2);
        // Adds one to the exponent because the form here is 0.D x 10^point, while %e writes D.D x
        // 10^exp.
        d.point = std::stoi(s.substr(e + 1)) + 1;
        d.trim();
        return d;
    }

    bool isZero() const { return digits.empty(); }

    // Drops trailing zeros. When nothing is left, point is reset so every zero has the same state
    // that isZero and the emitters expect.
    void trim()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty())
            point = 0;
    }

    // Round half away from zero to `decimals` digits after the point.
    void roundTo(int decimals)
    {
        // keep is the index of the first digit that is dropped. For 12.345 (digits "12345", point
        // 2) rounded to 2 decimals, keep is 4; digit '5' rounds up, "1234" becomes "1235", which
        // is 12.35.
        const int keep = point + decimals;
        if (keep >= int(digits.size()))
            return;
        // A negative keep means the value lies below a tenth of the last kept place, for example
        // 0.06 (digits "6", point -1) to 0 decimals, so it rounds to zero.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        // Carries through trailing nines. For 9.995 to 2 decimals, "999" becomes "000", a '1' is
        // put in front with point raised to 2, and trim leaves "1", which is 10. For 0.5 to 0
        // decimals, keep is 0, and the same path yields 1.
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        trim();
    }

    // Returns the digits before the point, padded with zeros when the point lies beyond the stored
    // digits (digits "12", point 4 gives "1200"). The result is empty for values below 1.
    std::string integerDigits() const
    {
        if (point <= 0)
            return {};
        std::string s = digits.substr(0, size_t(std::min<int>(point, int(digits.size()))));
        s.append(size_t(std::max(0, point - int(digits.size()))), '0');
        return s;
    }

    // Returns exactly count digits after the point, with zeros wherever no stored digit falls. For
    // 0.05 (digits "5", point -1) and count 3, the indexes -1, 0 and 1 give "050".
    std::string fractionDigits(int count) const
    {
        std::string s;
        s.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const int idx = point + i;
            s.push_back(idx >= 0 && idx < int(digits.size()) ? digits[size_t(idx)] : '0');
        }
        return s;
    }
};

// Writes v with up to 15 significant digits and no trailing zeros, using seps.decimal. Exponent
// form is used when the value is at least 1e15 or below 0.0001.
QString generalFloat(double v, const Separators& seps)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = Decimal::of(std::fabs(v));
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (v < 0)
        out += u'-';
    const int n = int(d.digits.size());
    // For 1.5e20, digits "15" and point 21 give "1,5E20" with a comma decimal separator; for
    // 0.00001, the single digit gives "1E-5". The exponent gets no '+' and no padding.
    if (d.point > 15 || d.point < -3) {
        out += QChar(d.digits[0]);
        if (n > 1) {
            out += seps.decimal;
            out += QString::fromLatin1(d.digits.data() + 1, n - 1);
        }
        out += u'E';
        out += QString::number(d.point - 1);
        return out;
    }
    const std::string ip = d.integerDigits();
    out += ip.empty() ? QStringLiteral("0") : QString::fromLatin1(ip.data(), int(ip.size()));
    // For 12.5 (digits "125", point 2), one fraction digit gives "12,5". For 0.0001 (point -3),
    // fracCount is 4 and the result is "0,0001".
    const int fracCount = n - d.point;
    if (fracCount > 0) {
        out += seps.decimal;
        const std::string f = d.fractionDigits(fracCount);
        out += QString::fromLatin1(f.data(), int(f.size()));
    }
    return out;
}

// ---- FormatFloat sections -------------------------------------------------------------------

struct Section {
    QString text;
    int intPlaces = 0;     // digit placeholders before the decimal point
    int minInt = 0;        // forced integer digits (from the first '0' on)
    int decPlaces = 0;     // digit placeholders after the decimal point
    int minDec = 0;        // forced decimals (up to the last '0')
    bool thousands = false;
    bool hasPoint = false;
    bool empty() const { return text.isEmpty(); }
};

// Reads a section once, counting its digit placeholders. For "#,##0.0#", intPlaces is 4, firstZero
// is 3 so minInt is 1, decPlaces is 2 and lastZeroDec is 0 so minDec is 1. A ',' anywhere in the
// section turns on grouping.
Section compileSection(const QString& text)
{
    Section s;
    s.text = text;
    int firstZero = -1;
    int lastZeroDec = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Quoted text is skipped up to its closing quote, so digits or points inside it are not
        // placeholders. An unclosed quote takes the rest of the section.
        if (c == u'"' || c == u'\'') {
            const int end = text.indexOf(c, i + 1);
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (!s.hasPoint) {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.intPlaces;
                ++s.intPlaces;
            } else {
                if (c == u'0')
                    lastZeroDec = s.decPlaces;
                ++s.decPlaces;
            }
        } else if (c == u'.') {
            s.hasPoint = true;
        } else if (c == u',') {
            s.thousands = true;
        }
    }
    s.minInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
    s.minDec = lastZeroDec + 1;
    return s;
}

// Splits a format at the ';' characters that are outside quotes. Quote characters stay in each
// part so later passes can still tell literal text apart. For example, "0.00;(0.00);'-'" gives
// three parts and "0" gives one.
QStringList splitSections(const QString& format)
{
    QStringList parts;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

// Writes the section's literal text with the value's digits in place of the placeholders. ip is
// padded with zeros up to minInt, and fp keeps decPlaces digits minus any trailing zeros beyond
// minDec.
QString emitSection(const Section& s, const Decimal& value, bool minus, const Separators& seps)
{
    std::string ip = value.integerDigits();
    if (int(ip.size()) < s.minInt)
        ip.insert(0, size_t(s.minInt - int(ip.size())), '0');
    std::string fp = value.fractionDigits(s.decPlaces);
    while (int(fp.size()) > s.minDec && fp.back() == '0')
        fp.pop_back();

    const int L = int(ip.size());
    const int N = s.intPlaces;
    QString out;
    out.reserve(s.text.size() + L + int(fp.size()) + 8);
    if (minus)
        out += u'-';
    // Writes integer digit i and, when grouping is on, a thousands separator after it whenever a
    // positive multiple of three digits still follows. The groups therefore depend on the digit
    // count, not on where the ',' stands in the picture.
    auto intDigit = [&](int i) {
        out += QChar(ip[size_t(i)]);
        const int rest = L - 1 - i;
        if (s.thousands && rest > 0 && rest % 3 == 0)
            out += seps.thousands;
    };

    int intSeen = 0, decSeen = 0;
    bool inDecimal = false;
    const QString& t = s.text;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'"' || c == u'\'') {
            const int end = t.indexOf(c, i + 1);
            const int stop = end < 0 ? t.size() : end;
            out += t.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (!inDecimal) {
                // The first integer placeholder also writes the L - N leading digits that have no
                // placeholder of their own, so no digit is lost. For "#,##0.00" and 1234567.89, L
                // is 7 and N is 4: it writes "1.234", then the four placeholders write "567" and
                // the fourth digit, giving "1.234.567,89" with separators '.' and ','.
                const int p = intSeen++;
                if (p == 0)
                    for (int k = 0; k < L - N; ++k)
                        intDigit(k);
                const int idx = L - (N - p);
                // A negative index means the value has fewer digits than the placeholders, so the
                // placeholder writes nothing. Forced zeros are already in ip from the minInt
                // padding.
                if (idx >= 0)
                    intDigit(idx);
            } else {
                const int k = decSeen++;
                if (k < int(fp.size()))
                    out += QChar(fp[size_t(k)]);
            }
        } else if (c == u'.') {
            // Only the first '.' counts. When there are no integer placeholders, all integer
            // digits are written here. The decimal separator is left out when every fraction digit
            // was trimmed, so "0.##" on 3 gives "3".
            if (!inDecimal) {
                inDecimal = true;
                if (N == 0)
                    for (int k = 0; k < L; ++k)
                        intDigit(k);
                if (!fp.empty())
                    out += seps.decimal;
            }
        } else if (c == u',') {
            // grouping flag only
        } else {
            out += c;
        }
    }
    return out;
}

// ---- Format("%w.pn") -----------------------------------------------------------------------

struct PrintfSpec {
    // before and after hold the literal text around the one conversion. width and precision stay
    // -1 when not given, and valid is set once a type character is read.
    QString before, after;
    bool left = false;
    int width = -1;
    int precision = -1;
    QChar type;
    bool valid = false;
};

// Parses the first %[-][width][.precision]type and turns %% into '%'. For "Toplam: %8.2n TL",
// before is "Toplam: ", width is 8, precision is 2, type is 'n' and after is " TL". The type is
// lowered, so 'N' and 'n' are the same.
PrintfSpec parsePrintf(const QString& f)
{
    PrintfSpec p;
    int i = 0;
    QString* lit = &p.before;
    while (i < f.size()) {
        const QChar c = f[i];
        if (c != u'%') {
            *lit += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == u'%') {
            *lit += u'%';
            i += 2;
            continue;
        }
        if (p.valid) { // only the first conversion takes the value; later ones are dropped
            ++i;
            // Skips a later conversion up to and including its first letter, so none of its text
            // reaches the output.
            while (i < f.size() && !f[i].isLetter())
                ++i;
            ++i;
            continue;
        }
        int j = i + 1;
        if (j < f.size() && f[j] == u'-') {
            p.left = true;
            ++j;
        }
        int w = 0, wd = 0;
        while (j < f.size() && f[j].isDigit()) {
            w = w * 10 + f[j].digitValue();
            ++j;
            ++wd;
        }
        if (wd)
            p.width = w;
        if (j < f.size() && f[j] == u'.') {
            ++j;
            int pr = 0;
            while (j < f.size() && f[j].isDigit()) {
                pr = pr * 10 + f[j].digitValue();
                ++j;
            }
            p.precision = pr;
        }
        if (j < f.size()) {
            p.type = f[j].toLower();
            p.valid = true;
            lit = &p.after;
        }
        i = j + 1;
    }
    return p;
}

// Maps a printf type onto a FormatFloat picture, with 2 decimals when no precision is given. For
// example, "%.3n" gives ",0.000" and "%m" gives ",0.00" followed by a quoted " TL". The d, u and x
// types round to a whole decimal number. Any other type gives the empty picture, which FormatFloat
// treats as general.
QString printfNumberPattern(const PrintfSpec& p)
{
    const int prec = p.precision < 0 ? 2 : p.precision;
    const QString dec = prec > 0 ? u'.' + QString(prec, u'0') : QString();
    switch (p.type.unicode()) {
    case 'n': return QStringLiteral(",0") + dec;
    case 'm': return QStringLiteral(",0") + dec + QStringLiteral("\" TL\"");
    case 'f': return u'0' + dec;
    case 'd':
    case 'u':
    case 'x': return QStringLiteral("0");
    default: return {};
    }
}

QString formatPrintf(const QString& format, double v, const Separators& seps)
{
    const PrintfSpec p = parsePrintf(format);
    if (!p.valid)
        return p.before;
    QString body;
    // The e, g and s types ignore precision and use the general 15-digit form.
    if (p.type == u'e' || p.type == u'g' || p.type == u's') {
        body = generalFloat(v, seps);
    } else {
        const QString pattern = printfNumberPattern(p);
        body = FormatFloat(pattern, v, seps);
    }
    // Pads with spaces to the width, on the right when '-' was given. For example, "%8.2f" on
    // 3.14159 gives "    3,14" with a comma decimal separator; a longer body is never cut.
    if (p.width > body.size())
        body = p.left ? body.leftJustified(p.width, u' ') : body.rightJustified(p.width, u' ');
    return p.before + body + p.after;
}

// ---- date/time -------------------------------------------------------------------------------

const char16_t* const kMonthLong[] = {u"Ocak", u"Şubat", u"Mart", u"Nisan", u"Mayıs", u"Haziran",
                                      u"Temmuz", u"Ağustos", u"Eylül", u"Ekim", u"Kasım", u"Aralık"};
const char16_t* const kMonthShort[] = {u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
                                       u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
// Qt: 1 = Monday .. 7 = Sunday
const char16_t* const kDayLong[] = {u"Pazartesi", u"Salı", u"Çarşamba", u"Perşembe", u"Cuma", u"Cumartesi", u"Pazar"};
const char16_t* const kDayShort[] = {u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};

// These are the fixed pictures that the c, ddddd, dddddd, t and tt tokens expand to. In
// kShortDate, "mm" means month because no hour comes before it, and in kShortTime, "nn" means
// minutes.
constexpr const char* kShortDate = "dd/mm/yyyy";
constexpr const char* kLongDate = "d mmmm yyyy dddd";
constexpr const char* kShortTime = "hh:nn";
constexpr const char* kLongTime = "hh:nn:ss";

// Counts how many times the letter at i repeats, ignoring case, so "DDdd" at 0 gives 4.
int runLength(const QString& f, int i)
{
    const QChar c = f[i].toLower();
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

bool startsWithCI(const QString& f, int i, const char* word)
{
    const QString w = QString::fromLatin1(word);
    return f.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

// Pads to two digits. Larger values such as 123 stay whole.
QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

// Walks the picture token by token. depth stops the expanding tokens (c, ddddd, dddddd, t) from
// nesting beyond two levels, and at depth 2 they write nothing or fall back to the plain day.
void formatDateTimeInto(QString& out, const QString& f, const QDateTime& dt, const Separators& seps, int depth)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    bool afterHour = false; // "m" right after an hour token means minutes
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        // Quoted text is copied without its quotes. An unclosed quote copies the rest of the
        // picture.
        if (c == u'"' || c == u'\'') {
            const int end = f.indexOf(c, i + 1);
            const int stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // '/' and ':' become the date and time separators from seps, not the characters
        // themselves.
        if (c == u'/') { out += seps.date; ++i; continue; }
        if (c == u':') { out += seps.time; ++i; continue; }
        // am/pm and a/p are matched in any case but always written in lower case.
        if (startsWithCI(f, i, "am/pm")) { out += time.hour() < 12 ? u"am" : u"pm"; i += 5; continue; }
        if (startsWithCI(f, i, "a/p")) { out += time.hour() < 12 ? u"a" : u"p"; i += 3; continue; }
        const int n = runLength(f, i);
        switch (lc.unicode()) {
        case 'c':
            if (depth < 2) {
                formatDateTimeInto(out, QString::fromLatin1(kShortDate), dt, seps, depth + 1);
                // The time part is added only when it is not exactly midnight, so a pure date
                // prints as the short date alone.
                if (time != QTime(0, 0)) {
                    out += u' ';
                    formatDateTimeInto(out, QString::fromLatin1(kLongTime), dt, seps, depth + 1);
                }
            }
            i += 1;
            continue;
        case 'd':
            // Six or more d's consume exactly six letters for the long date, and anything after
            // them is read as a new run. Five d's give the short date, four the long day name and
            // three the short day name.
            if (n >= 6 && depth < 2) {
                formatDateTimeInto(out, QString::fromLatin1(kLongDate), dt, seps, depth + 1);
                i += 6;
            } else if (n == 5 && depth < 2) {
                formatDateTimeInto(out, QString::fromLatin1(kShortDate), dt, seps, depth + 1);
                i += 5;
            } else if (n == 4) {
                out += QString::fromUtf16(kDayLong[date.dayOfWeek() - 1]);
                i += 4;
            } else if (n == 3) {
                out += QString::fromUtf16(kDayShort[date.dayOfWeek() - 1]);
                i += 3;
            } else if (n == 2) {
                out += two(date.day());
                i += 2;
            } else {
                out += QString::number(date.day());
                i += 1;
            }
            afterHour = false;
            continue;
        case 'm':
            // After an hour token, one or two m's mean minutes, as in "h:m" or "hh:mm". Otherwise
            // m and mm give the month number, mmm the short month name, and mmmm or more the long
            // month name, with four letters consumed.
            if (afterHour && n <= 2) {
                out += n == 2 ? two(time.minute()) : QString::number(time.minute());
                i += n;
            } else if (n >= 4) {
                out += QString::fromUtf16(kMonthLong[date.month() - 1]);
                i += 4;
            } else if (n == 3) {
                out += QString::fromUtf16(kMonthShort[date.month() - 1]);
                i += 3;
            } else {
                out += n == 2 ? two(date.month()) : QString::number(date.month());
                i += n;
            }
            afterHour = false;
            continue;
        case 'y':
            // Three or more y's give the year padded to four digits and consume the whole run. One
            // or two y's give the last two digits.
            if (n >= 3) {
                out += QString::number(date.year()).rightJustified(4, u'0');
                i += n;
            } else {
                out += two(date.year() % 100);
                i += n;
            }
            afterHour = false;
            continue;
        case 'h':
            // h and n runs consume at most two letters, so "hhh" writes the hour followed by a
            // one-digit hour.
            out += n >= 2 ? two(time.hour()) : QString::number(time.hour());
            i += std::min(n, 2);
            afterHour = true;
            continue;
        case 'n':
            out += n >= 2 ? two(time.minute()) : QString::number(time.minute());
            i += std::min(n, 2);
            afterHour = false;
            continue;
        case 's':
            out += n >= 2 ? two(time.second()) : QString::number(time.second());
            i += std::min(n, 2);
            afterHour = false;
            continue;
        case 'z':
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
            i += n >= 3 ? 3 : 1;
            afterHour = false;
            continue;
        case 't':
            if (depth < 2)
                formatDateTimeInto(out, QString::fromLatin1(n >= 2 ? kLongTime : kShortTime), dt, seps, depth + 1);
            i += std::min(n, 2);
            continue;
        default:
            // Characters that are not tokens, such as spaces, are copied as they are. afterHour is
            // not reset here, so "hh mm" still gives minutes.
            out += c; // separators keep the hour context, as in "hh:mm"
            ++i;
            continue;
        }
    }
}

// Turkish alphabet letters get 0x100 plus their place in order, so 'Ç' (0x103) falls between 'C'
// (0x102) and 'D' (0x104), although its code point sorts after 'Z'. Characters below 'A', such as
// digits, spaces and punctuation, keep their code and sort first. Every other character gets
// 0x1000 plus its code and sorts after the alphabet.
int turkishWeight(char16_t u)
{
    // Alphabet order: A B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R S Ş T U Ü V W X Y Z
    static const char16_t order[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
    for (int i = 0; order[i]; ++i)
        if (order[i] == u)
            return 0x100 + i;
    if (u < u'A')
        return u;
    return 0x1000 + u;
}

} // namespace

// ---- NumberFormat ---------------------------------------------------------------------------

struct NumberFormat::Impl {
    // The format as given is kept because printf formats are parsed again on every format() and
    // excelFormat() call.
    QString source;
    Separators seps;
    bool printf = false;
    // general stays true for an empty format and for one whose sections are all empty, such as
    // ";;". In those cases format() always falls back to generalFloat.
    bool general = true;
    Section pos, neg, zero;
    bool hasNeg = false, hasZero = false;
};

NumberFormat::NumberFormat() : NumberFormat(QString()) {}

NumberFormat::NumberFormat(const QString& format, const Separators& seps)
{
    auto d = std::make_shared<Impl>();
    d->source = format;
    d->seps = seps;
    // Any printf-like conversion anywhere in the format, even inside quotes, switches the whole
    // format to printf mode and skips section compiling.
    static const QRegularExpression printfSpec(QStringLiteral("%-?\\d*(\\.\\d*)?[a-zA-Z]"));
    if (format.contains(printfSpec)) {
        d->printf = true;
        d->general = false;
    } else if (!format.isEmpty()) {
        const QStringList parts = splitSections(format);
        d->pos = compileSection(parts.value(0));
        if (parts.size() > 1) {
            d->neg = compileSection(parts[1]);
            d->hasNeg = !d->neg.empty();
        }
        if (parts.size() > 2) {
            d->zero = compileSection(parts[2]);
            d->hasZero = !d->zero.empty();
        }
        d->general = d->pos.empty() && !d->hasNeg && !d->hasZero;
    }
    d_ = std::move(d);
}

NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(const NumberFormat&) = default;
NumberFormat& NumberFormat::operator=(const NumberFormat&) = default;

const QString& NumberFormat::source() const { return d_->source; }
bool NumberFormat::isGeneral() const { return d_->general; }

// Non-finite values and general formats use the plain form. Magnitudes of 1e18 or more also do,
// because sections are not used for them.
QString NumberFormat::format(double value) const
{
    const Impl& d = *d_;
    if (d.general || std::isnan(value) || std::isinf(value))
        return generalFloat(value, d.seps);
    if (d.printf)
        return formatPrintf(d.source, value, d.seps);
    if (std::fabs(value) >= 1e18)
        return generalFloat(value, d.seps);

    const bool negative = value < 0;
    const Section* sec = &d.pos;
    // A negative value with a negative section is written without an added '-', because that
    // section supplies its own signs. For example, "0.00;(0.00)" on -2.5 gives "(2,50)".
    if (negative && d.hasNeg)
        sec = &d.neg;
    if (sec->empty()) // only a negative or zero section was given
        return generalFloat(value, d.seps);

    Decimal dec = Decimal::of(std::fabs(value));
    // Rounding uses the decimals of the chosen section. A value that rounds to nothing, such as
    // -0.004 with "0.00", goes to the zero section, or else to the positive section without a
    // sign, and gives "0,00".
    dec.roundTo(sec->decPlaces);
    if (dec.isZero()) {
        if (d.hasZero)
            return emitSection(d.zero, Decimal{}, false, d.seps);
        return emitSection(d.pos, Decimal{}, false, d.seps);
    }
    return emitSection(*sec, dec, negative && sec == &d.pos, d.seps);
}

namespace {

// Wraps literal text in double quotes for a spreadsheet format, with inner double quotes escaped
// by a backslash. Empty text gives nothing.
QString excelQuote(const QString& lit)
{
    if (lit.isEmpty())
        return {};
    QString s = lit;
    s.replace(u'"', QStringLiteral("\\\""));
    return u'"' + s + u'"';
}

// Rebuilds a spreadsheet picture from the section's counts instead of copying its text. Only the
// literal text before the first placeholder and after the last one is kept.
QString excelSection(const Section& s)
{
    // literal text before the first placeholder and after the last one
    QString prefix, suffix;
    bool seenDigit = false;
    const QString& t = s.text;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'"' || c == u'\'') {
            const int end = t.indexOf(c, i + 1);
            const int stop = end < 0 ? t.size() : end;
            (seenDigit ? suffix : prefix) += t.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#' || c == u'.') {
            seenDigit = true;
            suffix.clear(); // literals between placeholders are dropped
        } else if (c == u',') {
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    QString body;
    // With grouping, the integer part becomes "#,##0" when at least one integer digit is forced
    // and "#,###" otherwise. Without grouping, optional '#' characters come before forced '0'
    // characters, so intPlaces 3 with minInt 1 gives "##0".
    if (s.thousands) {
        body = s.minInt >= 1 ? QStringLiteral("#,##0") : QStringLiteral("#,###");
    } else {
        body = QString(std::max(0, s.intPlaces - s.minInt), u'#') + QString(s.minInt, u'0');
        if (body.isEmpty() && s.decPlaces == 0 && s.hasPoint)
            body = QStringLiteral("#");
    }
    // minDec forced zeros are followed by the optional places, so ".0#" stays ".0#".
    if (s.decPlaces > 0)
        body += u'.' + QString(s.minDec, u'0') + QString(s.decPlaces - s.minDec, u'#');
    return excelQuote(prefix) + body + excelQuote(suffix);
}

} // namespace

QString NumberFormat::excelFormat() const
{
    const Impl& d = *d_;
    if (d.general)
        return {};
    // A printf format is turned into its section picture and compiled again with default
    // separators. For example, "%.2m" becomes the spreadsheet format #,##0.00" TL".
    if (d.printf) {
        const PrintfSpec p = parsePrintf(d.source);
        const QString pattern = printfNumberPattern(p);
        if (pattern.isEmpty())
            return {};
        return NumberFormat(pattern).excelFormat();
    }
    if (d.pos.empty())
        return {};
    const QString pos = excelSection(d.pos);
    QString out = pos;
    // In a spreadsheet format, a zero section can only come third. Without a negative section, the
    // second place is filled with the positive one after a literal '-', so negatives keep their
    // sign.
    if (d.hasNeg || d.hasZero)
        out += u';' + (d.hasNeg ? excelSection(d.neg) : QStringLiteral("\"-\"") + pos);
    if (d.hasZero)
        out += u';' + excelSection(d.zero);
    return out;
}

// ---- free functions -------------------------------------------------------------------------

QString FormatFloat(const QString& format, double value, const Separators& seps)
{
    // Compiles the format again on every call. Keep a NumberFormat when the same format is used
    // repeatedly.
    return NumberFormat(format, seps).format(value);
}

QString FloatToStr(double value, const Separators& seps) { return generalFloat(value, seps); }

QString FormatDateTime(const QString& format, const QDateTime& value, const Separators& seps)
{
    // An invalid date-time gives empty text, and an empty picture acts as "c".
    if (!value.isValid())
        return {};
    QString out;
    formatDateTimeInto(out, format.isEmpty() ? QStringLiteral("c") : format, value, seps, 0);
    return out;
}

QString DateTimeToStr(const QDateTime& value, const Separators& seps)
{
    return FormatDateTime(QStringLiteral("c"), value, seps);
}

bool IsDateTimeFormat(const QString& format)
{
    // A '0', '#' or '%' anywhere, even inside quotes, makes the format a number format. Otherwise
    // the first date or time letter outside quotes makes it a date format, so "dd/mm/yyyy" is a
    // date format and "'abc'" is neither.
    if (format.isEmpty() || format.contains(u'0') || format.contains(u'#') || format.contains(u'%'))
        return false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const int end = format.indexOf(c, i + 1);
            i = end < 0 ? format.size() : end;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'z': case 'c': case 't':
            return true;
        default:
            break;
        }
    }
    return false;
}

// Translates a date picture into spreadsheet codes. 'n' minutes become "mm", which a spreadsheet
// reads as minutes next to h or s, and '/' becomes a quoted "." instead of the separator from
// seps. Characters other than '.', ' ' and '-' are quoted.
QString ExcelDateTimeFormat(const QString& f)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = f.indexOf(c, i + 1);
            const int stop = end < 0 ? f.size() : end;
            out += excelQuote(f.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const int n = runLength(f, i);
        switch (lc.unicode()) {
        case 'c': out += QStringLiteral("dd.mm.yyyy hh:mm:ss"); i += 1; continue;
        case 't': out += n >= 2 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"); i += std::min(n, 2); continue;
        case 'd':
            // Five or more d's consume the whole run as the fixed short date "dd.mm.yyyy", while
            // shorter runs are copied as they are.
            if (n >= 5) { out += QStringLiteral("dd.mm.yyyy"); i += n; }
            else { out += QString(n, u'd'); i += n; }
            afterHour = false;
            continue;
        case 'm': out += QString(std::min(n, 4), u'm'); i += n; afterHour = false; continue;
        case 'y': out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); i += n; afterHour = false; continue;
        case 'h': out += QString(std::min(n, 2), u'h'); i += n; afterHour = true; continue;
        case 'n': out += QString(std::min(n, 2), u'm'); i += n; afterHour = false; continue;
        case 's': out += QString(std::min(n, 2), u's'); i += n; continue;
        case 'z': out += n >= 3 ? QStringLiteral("000") : QStringLiteral("0"); i += n; continue;
        case '/': out += QStringLiteral("\".\""); ++i; continue;
        case ':': out += u':'; ++i; continue;
        default:
            if (c == u'.' || c == u' ' || c == u'-')
                out += c;
            else
                out += excelQuote(QString(c));
            ++i;
            continue;
        }
    }
    Q_UNUSED(afterHour);
    return out;
}

// An empty result means the value needs no spreadsheet format.
QString ExcelFormat(const QString& format)
{
    if (format.isEmpty())
        return {};
    if (IsDateTimeFormat(format))
        return ExcelDateTimeFormat(format);
    return NumberFormat(format).excelFormat();
}

// Numeric types and bool are converted directly, with true giving 1 and false 0. Strings are
// trimmed and read first in Qt's C-locale form, "1234.5".
bool ToNumber(const QVariant& value, double* out)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        *out = value.toDouble();
        return true;
    case QMetaType::Bool:
        *out = value.toBool() ? 1 : 0;
        return true;
    case QMetaType::QString: {
        QString s = value.toString().trimmed();
        if (s.isEmpty())
            return false;
        bool ok = false;
        double d = s.toDouble(&ok);
        if (!ok) {
            const int comma = s.lastIndexOf(u',');
            const int point = s.lastIndexOf(u'.');
            // If the C-locale reading fails, whichever of ',' and '.' comes last is taken as the
            // decimal separator and the other is removed. So "1.234,5" and "1,234.5" both give
            // 1234.5, and "1,5" gives 1.5.
            if (comma > point) { // Turkish: "1.234,5"
                s.remove(u'.');
                s.replace(u',', u'.');
            } else {
                s.remove(u',');
            }
            d = s.toDouble(&ok);
        }
        if (ok)
            *out = d;
        return ok;
    }
    default:
        return false;
    }
}

QDateTime ToDateTime(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A lone time is placed on the same zero day that CellFormat::apply counts day numbers
        // from.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return {};
        // String forms are tried in order: ISO with milliseconds, then space-separated ISO with
        // and without milliseconds, then an ISO date alone, then dotted day-first with and without
        // time. If none fits, the result is an invalid QDateTime.
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt;
    }
    default:
        return {};
    }
}

namespace {
bool isDateType(int t) { return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime; }
bool isIntegerType(int t)
{
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong
        || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Long || t == QMetaType::ULong;
}
} // namespace

// number_'s initialiser reads dateTime_, so dateTime_ must come before number_ in the class's
// member order. A date format leaves number_ empty, and therefore general.
CellFormat::CellFormat(const QString& format, const Separators& seps)
    : source_(format), seps_(seps), dateTime_(IsDateTimeFormat(format)),
      number_(dateTime_ ? QString() : format, seps)
{
}

QString CellFormat::apply(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const int t = value.typeId();
    // With a date format, the value is formatted with it. Without one, a QTime prints as the long
    // time and other date values as "c".
    if (isDateType(t)) {
        const QDateTime dt = ToDateTime(value);
        if (dateTime_)
            return FormatDateTime(source_, dt, seps_);
        if (t == QMetaType::QTime)
            return FormatDateTime(QStringLiteral("tt"), dt, seps_);
        return DateTimeToStr(dt, seps_);
    }
    if (t == QMetaType::QByteArray)
        return {};
    if (t == QMetaType::Bool && source_.isEmpty())
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Without a format, a string is returned as it is. With a date format, it is parsed, and if
    // parsing fails the raw text is returned. A string with a number format falls through to
    // number parsing.
    if (t == QMetaType::QString) {
        if (source_.isEmpty())
            return value.toString();
        if (dateTime_) {
            const QDateTime dt = ToDateTime(value);
            return dt.isValid() ? FormatDateTime(source_, dt, seps_) : value.toString();
        }
    }
    double d = 0;
    // An unparsable string gives empty text, while other types that cannot be converted show their
    // own text.
    if (!ToNumber(value, &d))
        return t == QMetaType::QString ? QString() : value.toString();
    if (dateTime_) // a date held as a day count from 30.12.1899
        return FormatDateTime(source_, QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(d * 86400000.0))), seps_);
    if (source_.isEmpty()) {
        // Integers without a format are written by QVariant. This keeps all their digits, which
        // generalFloat would limit to 15.
        if (isIntegerType(t))
            return value.toString();
        return generalFloat(d, seps_);
    }
    return number_.format(d);
}

QString FormatValue(const QVariant& value, const QString& format, const Separators& seps)
{
    return CellFormat(format, seps).apply(value);
}

// Compares only the first prefix.size() characters of text after db::turkishUpper is applied to
// both. A prefix longer than the text is never a match.
bool TurkishStartsWith(const QString& text, const QString& prefix)
{
    if (prefix.size() > text.size())
        return false;
    return db::turkishUpper(text.left(prefix.size())) == db::turkishUpper(prefix);
}

// Returns -1, 0 or 1, weighing characters with turkishWeight after db::turkishUpper. For example,
// "ÇAY" against "DAL" gives -1 because 'Ç' weighs less than 'D'. When one string is a prefix of
// the other, the shorter one comes first.
int TurkishCompare(const QString& a, const QString& b)
{
    const QString ua = db::turkishUpper(a), ub = db::turkishUpper(b);
    const int n = std::min(ua.size(), ub.size());
    for (int i = 0; i < n; ++i) {
        const int wa = turkishWeight(ua[i].unicode()), wb = turkishWeight(ub[i].unicode());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return ua.size() == ub.size() ? 0 : (ua.size() < ub.size() ? -1 : 1);
}

} // namespace liste::format
