/*
 * Registers T-SQL behaviour on a SQLite connection: scalar functions that override or add to
 * SQLite's own (upper, lower, like, substring, dateadd, CAST/CONVERT, '+' and '-'), and two
 * collations. Every text comparison, LIKE match and CHARINDEX search goes through key(), which
 * folds each code point to a case-insensitive Turkish sort weight and reads the ERP's byte forms
 * as real letters. Date functions work on tsql::Stamp, a Julian day plus milliseconds since
 * midnight. registerTsql creates one TsqlContext that all functions share as user data, and the
 * connection frees it. The exported turkish* helpers give Qt strings the same ordering, LIKE and
 * case mapping.
 */
#include "db/SqliteTsql.h"

#include "db/RowSet.h"
#include "db/TsqlValues.h"

#include <QHash>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace db {

// spid starts at 0 and is set later through setTsqlSessionId; a null clock makes GETDATE fall back
// to the system time.
struct TsqlContext {
    std::shared_ptr<liste::Clock> clock;
    QString databaseName;
    qint64 spid = 0;
};

namespace {

// ---- Turkish letters -----------------------------------------------------------------------------

constexpr char32_t kDottedI = 0x130;   // İ
constexpr char32_t kDotlessI = 0x131;  // ı

// Turkish upper case: ASCII 'i' becomes dotted capital İ, not 'I', and dotless ı becomes 'I';
// everything else goes through Qt.
char32_t upperTr(char32_t c)
{
    // The ASCII path avoids Qt for the common case, and subtracting 32 maps 'a'..'z' onto
    // 'A'..'Z'.
    if (c < 128) {
        if (c == U'i')
            return kDottedI;
        return (c >= U'a' && c <= U'z') ? c - 32 : c;
    }
    if (c == kDotlessI)
        return U'I';
    return QChar::toUpper(c);
}

// Mirror of upperTr: 'I' becomes dotless ı and İ becomes 'i', so upperTr and lowerTr round-trip
// both i letters.
char32_t lowerTr(char32_t c)
{
    if (c < 128) {
        if (c == U'I')
            return kDotlessI;
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    }
    if (c == kDottedI)
        return U'i';
    return QChar::toLower(c);
}

// Sort weight of an upper-cased letter: the Turkish alphabet order, then everything else by code.
uint32_t letterWeight(char32_t u)
{
    // Position i in this table weighs 0x1000 + i, so 'A' is 0x1000 and 'B' is 0x1001. All of these
    // sit above every ASCII code, which means digits and punctuation sort before letters.
    static const char32_t alphabet[] = {U'A', U'B', U'C', 0xC7,  U'D', U'E', U'F', U'G', 0x11E,
                                        U'H', U'I', kDottedI, U'J', U'K', U'L', U'M', U'N', U'O',
                                        0xD6, U'P', U'Q', U'R', U'S', 0x15E, U'T', U'U', 0xDC, U'V',
                                        U'W', U'X', U'Y', U'Z'};
    // A linear scan over the 32 entries; keyTable caches the ASCII results, so only non-ASCII
    // characters pay for it at compare time.
    for (uint32_t i = 0; i < sizeof(alphabet) / sizeof(alphabet[0]); ++i)
        if (alphabet[i] == u)
            return 0x1000 + i;
    // ASCII non-letters keep their own code; any other non-ASCII character weighs 0x20000 plus its
    // code, after every alphabet letter.
    return u < 128 ? u : 0x20000 + u;
}

// Weights of all 128 ASCII codes, each upper-cased first, so 'a' and 'A' weigh the same. 'i'
// upper-cases to İ, so it weighs like İ, not like 'I'.
struct KeyTable {
    uint32_t ascii[128];
    KeyTable()
    {
        for (char32_t c = 0; c < 128; ++c)
            ascii[c] = letterWeight(upperTr(c));
    }
};

// Function-local static, built once on first use; C++ guarantees that initialisation runs only
// once even across threads.
const KeyTable& keyTable()
{
    static const KeyTable t;
    return t;
}

// Turkish text handed over in the ERP's byte form (Windows-1254 read as Latin-1: þ/Þ for ş/Ş,
// Ý/ý for İ/ı, Ð/ð for ğ/Ğ) must compare equal to the same text stored as real letters.
inline char32_t fromErpForm(char32_t c)
{
    switch (c) {
    case 0xDE: case 0xFE: return 0x15E; // Þ þ -> Ş
    case 0xDD: return 0x130;            // Ý -> İ
    case 0xFD: return 0x131;            // ý -> ı
    case 0xD0: case 0xF0: return 0x11E; // Ð ð -> Ğ
    default: return c;
    }
}

inline uint32_t key(char32_t c)
{
    // Non-ASCII characters are first read from the ERP form, then upper-cased and weighed. For
    // example ý maps to ı, then to 'I', so it weighs exactly like 'I' and 'i' does not.
    return c < 128 ? keyTable().ascii[c] : letterWeight(upperTr(fromErpForm(c)));
}

// Advances p past one sequence and needs p < end on entry. A lead byte that starts no sequence, or
// a sequence cut short, yields 0xDC00 plus the lead byte; p then stays after whatever bytes were
// already read.
inline char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return 0xDC00 + b; // a stray byte keeps a stable, distinct weight
    }
    for (int i = 0; i < extra; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80)
            return 0xDC00 + b;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

// Encodes one code point as 1 to 4 bytes, chosen by its range.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::vector<char32_t> codepoints(const unsigned char* p, int n)
{
    std::vector<char32_t> v;
    // There are never more code points than bytes, so reserving n covers the worst case.
    v.reserve(size_t(n));
    const unsigned char* end = p + n;
    while (p < end)
        v.push_back(decodeUtf8(p, end));
    return v;
}

std::vector<char32_t> codepoints(const QString& s)
{
    const QByteArray u = s.toUtf8();
    return codepoints(reinterpret_cast<const unsigned char*>(u.constData()), int(u.size()));
}

// Trailing blanks are dropped from both sides first, so 'ab' and 'ab  ' compare equal. The result
// is -1, 0 or 1, and a string that is a prefix of the other sorts first.
int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb)
{
    while (na > 0 && a[na - 1] == ' ')
        --na;
    while (nb > 0 && b[nb - 1] == ' ')
        --nb;
    const unsigned char* ea = a + na;
    const unsigned char* eb = b + nb;
    const KeyTable& kt = keyTable();
    while (a < ea && b < eb) {
        uint32_t ka, kb;
        // The table is used only when both bytes are ASCII. If just one side is multi-byte, both
        // are decoded so that each side advances by its own sequence length.
        if (*a < 0x80 && *b < 0x80) {
            ka = kt.ascii[*a++];
            kb = kt.ascii[*b++];
        } else {
            ka = key(decodeUtf8(a, ea));
            kb = key(decodeUtf8(b, eb));
        }
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    if (a < ea)
        return 1;
    if (b < eb)
        return -1;
    return 0;
}

// ---- LIKE ----------------------------------------------------------------------------------------

struct PatItem {
    // Lit compares a sort key with k, One matches any single character, and Set tests the key
    // ranges (inverted by negate). Many stands for %; matchItems handles it itself, so matches()
    // returns false for it.
    enum Kind : quint8 { Lit, One, Many, Set } kind;
    bool negate = false;
    uint32_t k = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;

    bool matches(uint32_t x) const
    {
        switch (kind) {
        case Lit: return x == k;
        case One: return true;
        case Set: {
            bool in = false;
            for (const auto& r : ranges)
                if (x >= r.first && x <= r.second) {
                    in = true;
                    break;
                }
            // Comparing with negate flips membership for a [^...] set.
            return in != negate;
        }
        case Many: break;
        }
        return false;
    }
};

std::vector<PatItem> compilePattern(const std::vector<char32_t>& p, char32_t escape, bool hasEscape)
{
    std::vector<PatItem> items;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        // The escape makes the next character a literal key. An escape that is the pattern's last
        // character has nothing to escape, so it falls through and is read as an ordinary pattern
        // character.
        if (hasEscape && c == escape && i + 1 < p.size()) {
            items.push_back({PatItem::Lit, false, key(p[++i]), {}});
        } else if (c == U'%') {
            // Runs of % collapse into one Many item, which keeps the backtracking in matchItems
            // simple.
            if (items.empty() || items.back().kind != PatItem::Many)
                items.push_back({PatItem::Many, false, 0, {}});
        } else if (c == U'_') {
            items.push_back({PatItem::One, false, 0, {}});
        } else if (c == U'[') {
            size_t j = i + 1;
            PatItem set{PatItem::Set, false, 0, {}};
            if (j < p.size() && p[j] == U'^') {
                set.negate = true;
                ++j;
            }
            bool closed = false;
            size_t first = j;
            while (j < p.size()) {
                // A ']' directly after '[' or '[^' is a member, not the end, because j must pass
                // first.
                if (p[j] == U']' && j > first) {
                    closed = true;
                    break;
                }
                const uint32_t lo = key(p[j]);
                // A range a-b is stored by sort key, swapped when written backwards. A '-' just
                // before ']' is a literal member. For example [a-c] gives 0x1000..0x1002.
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                    uint32_t hi = key(p[j + 2]);
                    set.ranges.push_back({std::min(lo, hi), std::max(lo, hi)});
                    j += 3;
                } else {
                    set.ranges.push_back({lo, lo});
                    ++j;
                }
            }
            // An unclosed '[' becomes a literal '[', and i stays put so the characters after it
            // are parsed as ordinary pattern.
            if (!closed) {
                items.push_back({PatItem::Lit, false, key(c), {}});
                continue;
            }
            items.push_back(std::move(set));
            // i lands on the ']' and the loop's ++i steps past it.
            i = j;
        } else {
            items.push_back({PatItem::Lit, false, key(c), {}});
        }
    }
    return items;
}

// Wildcard matching with one backtrack point: starP and starT remember the latest % and where the
// text stood. On a mismatch, that % absorbs one more character and matching resumes. Example:
// "a%c" on "abc" matches 'a', fails 'c' against 'b', retries from position 2 and succeeds.
// Starting at item pi lets patIndex skip a leading %.
bool matchItems(const std::vector<PatItem>& items, size_t pi, const uint32_t* text, size_t n)
{
    const size_t m = items.size();
    size_t ti = 0;
    size_t starP = SIZE_MAX, starT = 0;
    while (ti < n) {
        if (pi < m && items[pi].kind == PatItem::Many) {
            starP = pi++;
            starT = ti;
            continue;
        }
        if (pi < m && items[pi].matches(text[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP != SIZE_MAX) {
            pi = starP + 1;
            ti = ++starT;
            continue;
        }
        return false;
    }
    // Once the text is used up, only trailing % items may remain; success needs every item
    // consumed.
    while (pi < m && items[pi].kind == PatItem::Many)
        ++pi;
    return pi == m;
}

std::vector<uint32_t> keysOf(const std::vector<char32_t>& cps)
{
    std::vector<uint32_t> k(cps.size());
    for (size_t i = 0; i < cps.size(); ++i)
        k[i] = key(cps[i]);
    return k;
}

bool likeKeys(std::vector<char32_t> text, const std::vector<char32_t>& pattern, char32_t escape, bool hasEscape)
{
    // Trailing blanks of the value are ignored; the pattern's count.
    while (!text.empty() && text.back() == U' ')
        text.pop_back();
    // Both the text and the pattern literals are compared as sort keys, so case and the ERP byte
    // forms fold alike.
    const std::vector<uint32_t> keys = keysOf(text);
    return matchItems(compilePattern(pattern, escape, hasEscape), 0, keys.data(), keys.size());
}

// 1-based position of the first match of a LIKE pattern; 0 when none.
qint64 patIndex(const std::vector<char32_t>& pattern, const std::vector<char32_t>& text)
{
    std::vector<PatItem> items = compilePattern(pattern, 0, false);
    const std::vector<uint32_t> keys = keysOf(text);
    // With a leading %, that item is skipped and each start position is tried in turn, giving the
    // first match. Without one, only position 0 is tried, so the pattern must match from the
    // start: "abc" in "xabc" gives 0.
    const bool floating = !items.empty() && items.front().kind == PatItem::Many;
    const size_t startItem = floating ? 1 : 0;
    const size_t last = floating ? keys.size() : 0;
    for (size_t s = 0; s <= last; ++s) {
        // the rest of the text after the match is free only when the pattern says so (trailing %)
        if (matchItems(items, startItem, keys.data() + s, keys.size() - s)) {
            // A pattern that is nothing but % matches only the empty rest at the end of the text,
            // and that case reports 0.
            if (s == keys.size() && startItem == items.size())
                return 0;
            return qint64(s) + 1;
        }
    }
    return 0;
}

// ---- sqlite helpers ------------------------------------------------------------------------------

TsqlContext* ctxOf(sqlite3_context* c)
{
    // The user data is the TsqlContext that registerTsql passes to every function.
    return static_cast<TsqlContext*>(sqlite3_user_data(c));
}

void resultText(sqlite3_context* c, const std::string& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because s is destroyed when
    // this returns.
    sqlite3_result_text(c, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void resultQString(sqlite3_context* c, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* c, const QString& msg)
{
    const QByteArray u = msg.toUtf8();
    // Sets an SQL error with this message; the statement's step then fails with it.
    sqlite3_result_error(c, u.constData(), int(u.size()));
}

std::vector<char32_t> argCodepoints(sqlite3_value* v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // text form, numbers included. A null pointer, as for NULL, gives no code points.
    const unsigned char* p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    return p ? codepoints(p, n) : std::vector<char32_t>{};
}

// Encodes the half-open range [from, to) of code points.
std::string toUtf8(const std::vector<char32_t>& cps, size_t from, size_t to)
{
    std::string s;
    s.reserve(to - from);
    for (size_t i = from; i < to; ++i)
        appendUtf8(s, cps[i]);
    return s;
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QString valueString(sqlite3_value* v)
{
    const unsigned char* p = sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v)) : QString();
}

// A number from text the way T-SQL converts it (blanks around allowed); false when it is not one.
bool textToNumber(sqlite3_value* v, bool& isInt, qint64& i, double& d)
{
    const QString s = valueString(v).trimmed();
    bool ok = false;
    i = s.toLongLong(&ok);
    if (ok) {
        isInt = true;
        return true;
    }
    d = s.toDouble(&ok);
    isInt = false;
    return ok && std::isfinite(d);
}

// ---- dates ---------------------------------------------------------------------------------------

using tsql::Stamp;

void resultStamp(sqlite3_context* c, const Stamp& s)
{
    char buf[32];
    // storedText fills buf and returns the byte count to hand over.
    sqlite3_result_text(c, buf, tsql::storedText(s, buf), SQLITE_TRANSIENT);
}

// A date argument: text in any form the server reads as a date-time, or a number of days since
// 1900-01-01 (as T-SQL reads 0 and 1.5).
bool argStamp(sqlite3_value* v, Stamp& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // An integer n is midnight of the day n days after baseDay(); a real number goes through
        // fromDays, so its fraction becomes a time of day. NULL and blobs are not dates.
        out = Stamp{tsql::baseDay() + sqlite3_value_int64(v), 0};
        return true;
    case SQLITE_FLOAT: out = tsql::fromDays(sqlite3_value_double(v)); return true;
    case SQLITE_TEXT:
        return tsql::parseDateTime(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), 0, out);
    default: return false;
    }
}

Stamp stampOf(const QDateTime& t)
{
    // Uses the Julian day numbering that QDate::fromJulianDay reads back everywhere else in this
    // file.
    return Stamp{t.date().toJulianDay(), t.time().msecsSinceStartOfDay()};
}

// ms since the start of day 0 and back: the arithmetic of the time parts
qint64 totalMs(const Stamp& s) { return s.day * tsql::kMsPerDay + s.ms; }

// Rounds toward negative infinity, unlike C++ '/'. For example floorDiv(-1, 7) is -1, where -1 / 7
// is 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

Stamp fromTotalMs(qint64 t)
{
    // Keeps ms within [0, kMsPerDay) even for totals before day 0, by borrowing from the day.
    const qint64 day = floorDiv(t, tsql::kMsPerDay);
    return Stamp{day, int(t - day * tsql::kMsPerDay)};
}

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Bad };

Part datePart(sqlite3_value* v)
{
    // Names are trimmed and lower-cased, so 'YYYY ' and 'yyyy' both select Year; an unknown name
    // gives Bad.
    const QString p = valueString(v).trimmed().toLower();
    static const QHash<QString, Part> parts = {
        {"year", Part::Year},         {"yy", Part::Year},       {"yyyy", Part::Year},
        {"quarter", Part::Quarter},   {"qq", Part::Quarter},    {"q", Part::Quarter},
        {"month", Part::Month},       {"mm", Part::Month},      {"m", Part::Month},
        {"dayofyear", Part::DayOfYear}, {"dy", Part::DayOfYear}, {"y", Part::DayOfYear},
        {"day", Part::Day},           {"dd", Part::Day},        {"d", Part::Day},
        {"week", Part::Week},         {"wk", Part::Week},       {"ww", Part::Week},
        {"weekday", Part::Weekday},   {"dw", Part::Weekday},    {"w", Part::Weekday},
        {"hour", Part::Hour},         {"hh", Part::Hour},       {"minute", Part::Minute},
        {"mi", Part::Minute},         {"n", Part::Minute},      {"second", Part::Second},
        {"ss", Part::Second},         {"s", Part::Second},      {"millisecond", Part::Millisecond},
        {"ms", Part::Millisecond},
    };
    return parts.value(p, Part::Bad);
}

const QString kBadDate = QStringLiteral("Conversion failed when converting date and/or time from character string.");

void fnGetDate(sqlite3_context* c, int, sqlite3_value**)
{
    TsqlContext* ctx = ctxOf(c);
    // The context's clock wins when set. getdate is registered without the deterministic flag, so
    // each call reads the time anew.
    const QDateTime now = ctx && ctx->clock ? ctx->clock->now() : QDateTime::currentDateTime();
    resultStamp(c, tsql::roundToDatetime(stampOf(now)));
}

void fnDateAdd(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    // Any NULL argument makes the whole result NULL, before the datepart is even checked.
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const Part part = datePart(argv[0]);
    if (part == Part::Bad)
        return resultError(c, QStringLiteral("'%1' is not a recognized dateadd option.").arg(valueString(argv[0])));
    // the number is truncated to an integer, as the server does
    const qint64 n = sqlite3_value_type(argv[1]) == SQLITE_INTEGER ? sqlite3_value_int64(argv[1])
                                                                   : qint64(std::trunc(sqlite3_value_double(argv[1])));
    Stamp t;
    if (!argStamp(argv[2], t))
        return resultError(c, kBadDate);
    // QDate::addMonths keeps the day, or clamps it to the month's last day: January 31 plus one
    // month lands on February 28 or 29.
    auto months = [&](qint64 k) {
        // the day is kept, or the month's last day when it has fewer
        const QDate d = QDate::fromJulianDay(t.day).addMonths(int(k));
        t.day = d.toJulianDay();
    };
    // unit is set only for time parts. These add through total milliseconds, so 23:00 plus 2 hours
    // carries into 01:00 of the next day. Dayofyear and weekday add whole days, like day.
    qint64 unit = 0;
    switch (part) {
    case Part::Year: months(n * 12); break;
    case Part::Quarter: months(n * 3); break;
    case Part::Month: months(n); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: t.day += n; break;
    case Part::Week: t.day += n * 7; break;
    case Part::Hour: unit = 3600000; break;
    case Part::Minute: unit = 60000; break;
    case Part::Second: unit = 1000; break;
    case Part::Millisecond: unit = 1; break;
    case Part::Bad: break;
    }
    if (unit)
        t = fromTotalMs(totalMs(t) + n * unit);
    const QDate d = QDate::fromJulianDay(t.day);
    // The result must still fall in years 1 to 9999 after the move, or an overflow error is
    // raised.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return resultError(c, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    // Only millisecond additions are rounded to datetime precision; every other part keeps the
    // stamp as computed.
    resultStamp(c, part == Part::Millisecond ? tsql::roundToDatetime(t) : t);
}

void fnDateDiff(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const Part part = datePart(argv[0]);
    if (part == Part::Bad)
        return resultError(c, QStringLiteral("'%1' is not a recognized datediff option.").arg(valueString(argv[0])));
    Stamp a, b;
    if (!argStamp(argv[1], a) || !argStamp(argv[2], b))
        return resultError(c, kBadDate);
    // T-SQL counts the boundaries crossed, not whole periods elapsed.
    const QDate da = QDate::fromJulianDay(a.day), db = QDate::fromJulianDay(b.day);
    const qint64 days = b.day - a.day;
    // Each unit is truncated on both ends before subtracting. So 23:59 to 00:01 the next day is 1
    // hour, 2 minutes and 1 day, although only 2 minutes passed.
    const qint64 hours = days * 24 + b.ms / 3600000 - a.ms / 3600000;
    const qint64 minutes = days * 1440 + b.ms / 60000 - a.ms / 60000;
    const qint64 seconds = days * 86400 + b.ms / 1000 - a.ms / 1000;
    qint64 r = 0;
    switch (part) {
    // Year, quarter and month also count boundaries: December 31 to January 1 is one year.
    case Part::Year: r = db.year() - da.year(); break;
    case Part::Quarter: r = (db.year() - da.year()) * 4 + (db.month() - 1) / 3 - (da.month() - 1) / 3; break;
    case Part::Month: r = (db.year() - da.year()) * 12 + db.month() - da.month(); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = days; break;
    // Julian day numbers congruent to 6 mod 7 are Sundays. Adding one makes the quotient step up
    // exactly on each Sunday.
    case Part::Week: r = floorDiv(b.day + 1, 7) - floorDiv(a.day + 1, 7); break; // weeks start on Sunday
    case Part::Hour: r = hours; break;
    case Part::Minute: r = minutes; break;
    case Part::Second: r = seconds; break;
    case Part::Millisecond: r = totalMs(b) - totalMs(a); break;
    case Part::Bad: break;
    }
    // The result must fit a 32-bit int. A millisecond difference of more than about 24.8 days
    // (2^31 ms) is already an overflow.
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return resultError(c, QStringLiteral("The datediff function resulted in an overflow. The number of dateparts "
                                             "separating two date/time instances is too large. Try to use datediff "
                                             "with a less precise datepart."));
    sqlite3_result_int64(c, r);
}

qint64 partOf(Part part, const Stamp& t)
{
    const QDate d = QDate::fromJulianDay(t.day);
    switch (part) {
    case Part::Year: return d.year();
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: {
        const qint64 jan1 = QDate(d.year(), 1, 1).toJulianDay();
        // The number of Sundays passed since January 1, plus one, so January 1 is week 1 whatever
        // its weekday.
        return floorDiv(t.day + 1, 7) - floorDiv(jan1 + 1, 7) + 1;
    }
    // Qt counts Monday as 1 and Sunday as 7; % 7 + 1 turns that into Sunday 1, Monday 2, Saturday
    // 7.
    case Part::Weekday: return d.dayOfWeek() % 7 + 1; // Sunday = 1 (DATEFIRST 7)
    case Part::Hour: return t.ms / 3600000;
    case Part::Minute: return t.ms / 60000 % 60;
    case Part::Second: return t.ms / 1000 % 60;
    case Part::Millisecond: return t.ms % 1000;
    case Part::Bad: break;
    }
    return 0;
}

void fnDatePart(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const Part part = datePart(argv[0]);
    Stamp t;
    if (part == Part::Bad)
        return resultError(c, QStringLiteral("'%1' is not a recognized datepart option.").arg(valueString(argv[0])));
    if (!argStamp(argv[1], t))
        return resultError(c, kBadDate);
    sqlite3_result_int64(c, partOf(part, t));
}

// DATENAME: month and weekday by name (us_english), every other part as its number.
void fnDateName(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const Part part = datePart(argv[0]);
    Stamp t;
    if (part == Part::Bad)
        return resultError(c, QStringLiteral("'%1' is not a recognized datename option.").arg(valueString(argv[0])));
    if (!argStamp(argv[1], t))
        return resultError(c, kBadDate);
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const qint64 v = partOf(part, t);
    // partOf gives months 1..12 and weekdays 1..7, so v - 1 always indexes these tables.
    if (part == Part::Month)
        return resultText(c, months[v - 1]);
    if (part == Part::Weekday)
        return resultText(c, days[v - 1]);
    resultText(c, std::to_string(v));
}

// The one-argument YEAR, MONTH and DAY, each a fixed datepart.
template <Part P>
void fnPartOf(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    Stamp t;
    if (!argStamp(argv[0], t))
        return resultError(c, kBadDate);
    sqlite3_result_int64(c, partOf(P, t));
}

// TSQL_DATETIME: how date-time columns compare. Texts that are date-times compare by their moment
// whatever form each is written in (the stored form, '20261201', '2026-12-01T10:00', '' as
// 1900-01-01), as the server converts a string compared with a datetime; two texts in the stored
// form compare as bytes. Other text sorts after every date-time, by the Turkish collation.
int collateDateTime(void*, int na, const void* a, int nb, const void* b)
{
    const char* pa = static_cast<const char*>(a);
    const char* pb = static_cast<const char*>(b);
    if (tsql::isStoredForm(pa, na) && tsql::isStoredForm(pb, nb)) {
        // to the second as bytes, then the milliseconds (".000" is the same moment as none)
        const int r = std::memcmp(pa, pb, 19);
        if (r != 0)
            return r < 0 ? -1 : 1;
        // A missing millisecond part counts as 0, so ".000" equals none.
        const int ma = na == 23 ? std::atoi(pa + 20) : 0, mb = nb == 23 ? std::atoi(pb + 20) : 0;
        return ma < mb ? -1 : ma > mb ? 1 : 0;
    }
    Stamp sa, sb;
    const bool da = tsql::parseDateTime(pa, na, 0, sa);
    const bool db = tsql::parseDateTime(pb, nb, 0, sb);
    if (da && db)
        return sa < sb ? -1 : sb < sa ? 1 : 0;
    // A text that is a date-time sorts before one that is not.
    if (da != db)
        return da ? -1 : 1;
    return compareUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

// ---- strings -------------------------------------------------------------------------------------

// UPPER and LOWER: each character through map, straight on the UTF-8 text.
template <char32_t (*map)(char32_t)>
void fnCase(sqlite3_context* c, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    const unsigned char* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const unsigned char* end = p + n;
    std::string out;
    // Mapping can grow the text: ASCII 'i' (1 byte) upper-cases to İ (2 bytes), hence the small
    // extra reserve.
    out.reserve(size_t(n) + 4);
    while (p < end)
        appendUtf8(out, map(decodeUtf8(p, end)));
    resultText(c, out);
}

// like(pattern, text [, escape]) — SQLite's argument order
void fnLike(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    // Registering "like" replaces SQLite's LIKE operator, which calls like() with the pattern
    // first. NULL text or pattern gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    char32_t esc = 0;
    bool hasEsc = false;
    if (argc == 3) {
        const std::vector<char32_t> e = argCodepoints(argv[2]);
        // The escape must be exactly one character; a NULL or longer escape raises the
        // invalid-escape error.
        if (e.size() != 1)
            return resultError(c, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.")
                                      .arg(valueString(argv[2])));
        esc = e[0];
        hasEsc = true;
    }
    sqlite3_result_int(c, likeKeys(argCodepoints(argv[1]), argCodepoints(argv[0]), esc, hasEsc) ? 1 : 0);
}

void fnPatIndex(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    // argv[0] is the pattern and argv[1] the text, as in T-SQL PATINDEX.
    sqlite3_result_int64(c, patIndex(argCodepoints(argv[0]), argCodepoints(argv[1])));
}

void fnCharIndex(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    // The search runs on sort keys, so it ignores case and the ERP forms: charindex('b', 'ABC') is
    // 2.
    const std::vector<uint32_t> find = keysOf(argCodepoints(argv[0]));
    const std::vector<uint32_t> text = keysOf(argCodepoints(argv[1]));
    qint64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    // A start below 1 counts as 1. A start past the end leaves the loop empty and gives 0, and so
    // does an empty search text.
    if (start < 1)
        start = 1;
    if (find.empty())
        return sqlite3_result_int64(c, 0);
    for (size_t s = size_t(start - 1); s + find.size() <= text.size(); ++s) {
        if (std::equal(find.begin(), find.end(), text.begin() + qsizetype(s)))
            return sqlite3_result_int64(c, qint64(s) + 1);
    }
    sqlite3_result_int64(c, 0);
}

// SUBSTRING(s, start, length) as T-SQL: start may be 0 or negative; the result is the part of
// positions start .. start+length-1 that lies inside the string.
void fnSubstring(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 len = sqlite3_value_int64(argv[2]);
    if (len < 0)
        return resultError(c, QStringLiteral("Invalid length parameter passed to the substring function."));
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        const char* p = static_cast<const char*>(sqlite3_value_blob(argv[0]));
        const qint64 n = sqlite3_value_bytes(argv[0]);
        const qint64 from = std::max<qint64>(start, 1), to = std::min<qint64>(start + len, n + 1);
        if (to <= from)
            return sqlite3_result_blob(c, "", 0, SQLITE_STATIC);
        return sqlite3_result_blob(c, p + from - 1, int(to - from), SQLITE_TRANSIENT);
    }
    const std::vector<char32_t> s = argCodepoints(argv[0]);
    const qint64 n = qint64(s.size());
    const qint64 from = std::max<qint64>(start, 1), to = std::min<qint64>(start + len, n + 1);
    if (to <= from)
        return resultText(c, std::string());
    resultText(c, toUtf8(s, size_t(from - 1), size_t(to - 1)));
}

void fnLeft(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return resultError(c, QStringLiteral("Invalid length parameter passed to the left function."));
    const std::vector<char32_t> s = argCodepoints(argv[0]);
    // A length larger than the string returns the whole string; counting is by code points.
    resultText(c, toUtf8(s, 0, size_t(std::min<qint64>(n, qint64(s.size())))));
}

void fnRight(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return resultError(c, QStringLiteral("Invalid length parameter passed to the right function."));
    const std::vector<char32_t> s = argCodepoints(argv[0]);
    // take is capped at the length, so the start index s.size() - take never goes below 0.
    const size_t take = size_t(std::min<qint64>(n, qint64(s.size())));
    resultText(c, toUtf8(s, s.size() - take, s.size()));
}

// LEN ignores trailing blanks.
void fnLen(sqlite3_context* c, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    std::vector<char32_t> s = argCodepoints(argv[0]);
    // Only trailing blanks go; leading ones count, so LEN('ab  ') is 2 and LEN('  ab') is 4.
    while (!s.empty() && s.back() == U' ')
        s.pop_back();
    sqlite3_result_int64(c, qint64(s.size()));
}

void fnConcat(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    std::string out;
    // NULL arguments are skipped, so all-NULL or no arguments give empty text, never NULL. Numbers
    // are appended in their text form.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const unsigned char* p = sqlite3_value_text(argv[i]);
        out.append(reinterpret_cast<const char*>(p), size_t(sqlite3_value_bytes(argv[i])));
    }
    resultText(c, out);
}

void fnSpace(sqlite3_context* c, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    const qint64 n = sqlite3_value_int64(argv[0]);
    // A negative count gives NULL; the result is capped at 8000 blanks.
    if (n < 0)
        return sqlite3_result_null(c);
    resultText(c, std::string(size_t(std::min<qint64>(n, 8000)), ' '));
}

void fnReplicate(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(c);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(c);
    const std::string piece(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                            size_t(sqlite3_value_bytes(argv[0])));
    // Results over 100,000,000 bytes raise an error instead of being built.
    if (piece.size() * size_t(n) > 100000000)
        return resultError(c, QStringLiteral("REPLICATE result too long."));
    std::string out;
    out.reserve(piece.size() * size_t(n));
    for (qint64 i = 0; i < n; ++i)
        out += piece;
    resultText(c, out);
}

// ---- '+', '-' and conversions --------------------------------------------------------------------

// An operand of T-SQL arithmetic: a number, a date-time (text in the stored form, or text the
// server reads as a date-time where a number is not possible), or other text.
struct Operand {
    // i holds Int values, d Real values and s Date values; the fields for the other kinds stay at
    // their defaults.
    enum Kind { Null, Int, Real, Date, Text, Blob } kind = Null;
    qint64 i = 0;
    double d = 0;
    Stamp s;
    double number() const { return kind == Int ? double(i) : d; }
};

Operand operand(sqlite3_value* v)
{
    Operand o;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return o;
    case SQLITE_INTEGER: o.kind = Operand::Int, o.i = sqlite3_value_int64(v); return o;
    case SQLITE_FLOAT: o.kind = Operand::Real, o.d = sqlite3_value_double(v); return o;
    case SQLITE_BLOB: o.kind = Operand::Blob; return o;
    default: break;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    // A text in the stored date-time form stays a date before any number parse is tried.
    if (tsql::isStoredForm(p, n) && tsql::parseDateTime(p, n, 0, o.s)) {
        o.kind = Operand::Date;
        return o;
    }
    bool isInt = false;
    // A number is tried before the general date parse, so '20261201' becomes the integer 20261201,
    // not a date.
    if (textToNumber(v, isInt, o.i, o.d)) {
        o.kind = isInt ? Operand::Int : Operand::Real;
        return o;
    }
    o.kind = tsql::parseDateTime(p, n, 0, o.s) ? Operand::Date : Operand::Text;
    return o;
}

void resultDays(sqlite3_context* c, double days)
{
    const Stamp s = tsql::fromDays(days);
    const QDate d = QDate::fromJulianDay(s.day);
    // fromDays turns a day count into a stamp, and only years 1753 to 9999 are accepted for the
    // result.
    if (!d.isValid() || d.year() < 1753 || d.year() > 9999)
        return resultError(c, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
    resultStamp(c, s);
}

void conversionError(sqlite3_context* c, sqlite3_value* text, const Operand& other)
{
    resultError(c, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                       .arg(valueString(text), other.kind == Operand::Int ? QStringLiteral("int") : QStringLiteral("float")));
}

void fnAdd(sqlite3_context* c, int, sqlite3_value** argv)
{
    const int ta = sqlite3_value_type(argv[0]);
    const int tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return sqlite3_result_null(c);
    const bool sa = ta == SQLITE_TEXT || ta == SQLITE_BLOB;
    const bool sb = tb == SQLITE_TEXT || tb == SQLITE_BLOB;
    // Two string-like operands concatenate without conversion, so '1' + '2' is '12'. Bytes are
    // used only when both are blobs; otherwise the result is text.
    if (sa && sb) {
        if (ta == SQLITE_BLOB && tb == SQLITE_BLOB) {
            std::string out(static_cast<const char*>(sqlite3_value_blob(argv[0])), size_t(sqlite3_value_bytes(argv[0])));
            out.append(static_cast<const char*>(sqlite3_value_blob(argv[1])), size_t(sqlite3_value_bytes(argv[1])));
            return sqlite3_result_blob(c, out.data(), int(out.size()), SQLITE_TRANSIENT);
        }
        std::string out(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), size_t(sqlite3_value_bytes(argv[0])));
        out.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), size_t(sqlite3_value_bytes(argv[1])));
        return resultText(c, out);
    }
    // A number and a string: T-SQL converts the string to the number's type; a date-time plus a
    // number moves it by that many days.
    const Operand a = operand(argv[0]), b = operand(argv[1]);
    // A text that is neither a number nor a date-time cannot meet a number; '5' + 3 reads '5' as
    // Int and gives 8.
    if (a.kind == Operand::Text || a.kind == Operand::Blob)
        return conversionError(c, argv[0], b);
    if (b.kind == Operand::Text || b.kind == Operand::Blob)
        return conversionError(c, argv[1], a);
    // With a date-time on either side, both sides become day counts. A date-time plus 1.5 is 36
    // hours later.
    if (a.kind == Operand::Date || b.kind == Operand::Date) {
        const double x = a.kind == Operand::Date ? tsql::toDays(a.s) : a.number();
        const double y = b.kind == Operand::Date ? tsql::toDays(b.s) : b.number();
        return resultDays(c, x + y);
    }
    if (a.kind == Operand::Int && b.kind == Operand::Int) {
        qint64 r;
        // Integer sums are checked for 64-bit overflow instead of wrapping.
        if (__builtin_add_overflow(a.i, b.i, &r))
            return resultError(c, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
        return sqlite3_result_int64(c, r);
    }
    sqlite3_result_double(c, a.number() + b.number());
}

// '-': numbers subtract; a date-time minus a number of days is a date-time; one date-time minus
// another is the difference as a date-time counted from 1900-01-01 (CAST it to INT or FLOAT for
// the days), as on the server.
void fnSub(sqlite3_context* c, int, sqlite3_value** argv)
{
    // operand() classifies both sides, so '5' - '3' reads two Int values and gives 2.
    const Operand a = operand(argv[0]), b = operand(argv[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null)
        return sqlite3_result_null(c);
    if (a.kind == Operand::Text || a.kind == Operand::Blob || b.kind == Operand::Text || b.kind == Operand::Blob) {
        // When both are text and at least one is not a number or date-time, the varchar-operand
        // error is raised instead of a conversion error.
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
            return resultError(c, QStringLiteral("Operand data type varchar is invalid for subtract operator."));
        const bool first = a.kind == Operand::Text || a.kind == Operand::Blob;
        return conversionError(c, argv[first ? 0 : 1], first ? b : a);
    }
    if (a.kind == Operand::Date || b.kind == Operand::Date) {
        const double x = a.kind == Operand::Date ? tsql::toDays(a.s) : a.number();
        const double y = b.kind == Operand::Date ? tsql::toDays(b.s) : b.number();
        return resultDays(c, x - y);
    }
    if (a.kind == Operand::Int && b.kind == Operand::Int) {
        qint64 r;
        if (__builtin_sub_overflow(a.i, b.i, &r))
            return resultError(c, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
        return sqlite3_result_int64(c, r);
    }
    sqlite3_result_double(c, a.number() - b.number());
}

// tsql_convert(type, value, style): CAST and CONVERT. type is the target type as written
// ("decimal(18,2)"), optionally followed by '|' and the type of the value when the rewrite knows
// it (the value is itself a CAST, CONVERT, GETDATE() or DATEADD()).
struct ConvertSpec {
    tsql::TypeSpec to;
    tsql::TypeSpec from; // kind Unknown when not known
};

// Destructor given to sqlite3_set_auxdata, so SQLite frees the spec whenever it drops it.
void freeSpec(void* p) { delete static_cast<ConvertSpec*>(p); }

const ConvertSpec* convertSpec(sqlite3_context* c, sqlite3_value* v)
{
    // The parsed spec is cached as auxiliary data on argument 0. When that argument is a constant,
    // the type text is parsed once, not once per row.
    if (auto* cached = static_cast<const ConvertSpec*>(sqlite3_get_auxdata(c, 0)))
        return cached;
    const QString text = valueString(v);
    auto* conv = new ConvertSpec;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    conv->to = tsql::parseTypeSpec(bar < 0 ? text : text.left(bar));
    if (bar >= 0)
        conv->from = tsql::parseTypeSpec(text.mid(bar + 1));
    sqlite3_set_auxdata(c, 0, conv, freeSpec);
    // SQLite may drop auxiliary data at once (a non-constant argument); read it back to know
    return static_cast<const ConvertSpec*>(sqlite3_get_auxdata(c, 0));
}

QString sqlName(const tsql::TypeSpec& t)
{
    // Turns "integer" into "int" for error messages.
    return t.name == QLatin1String("integer") ? QStringLiteral("int") : t.name;
}

// A decimal text as the server reads it for numeric targets: sign, digits, one point; no exponent.
bool decimalText(const QString& s, double& out)
{
    const QString t = s.trimmed();
    // Digits and points may appear anywhere, a sign only first. "-12.5" passes; "1e3", "." and
    // "1+2" fail.
    int digits = 0, points = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit())
            ++digits;
        else if (ch == u'.')
            ++points;
        else if (!((ch == u'-' || ch == u'+') && i == 0))
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

void convertTo(sqlite3_context* c, const ConvertSpec& conv, sqlite3_value* v, int style)
{
    using tsql::TypeSpec;
    const TypeSpec& to = conv.to;
    const TypeSpec& from = conv.from;
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(c);
    // what the value is: the known source type decides where the rewrite gave one
    Operand o;
    const bool fromDate = from.kind == TypeSpec::Date || from.kind == TypeSpec::DateTime
        || from.kind == TypeSpec::SmallDateTime;
    if (type == SQLITE_TEXT) {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        // A text counts as a date only when the rewrite gave a date source type or the text is in
        // the stored form. So CAST('20261201' AS INT) reads it as text and gives 20261201.
        if ((fromDate || tsql::isStoredForm(p, n)) && tsql::parseDateTime(p, n, 0, o.s))
            o.kind = Operand::Date;
        else
            o.kind = Operand::Text;
    } else if (type == SQLITE_INTEGER) {
        o.kind = Operand::Int, o.i = sqlite3_value_int64(v);
    } else if (type == SQLITE_FLOAT) {
        o.kind = Operand::Real, o.d = sqlite3_value_double(v);
    } else {
        o.kind = Operand::Blob;
    }
    const QString typeName = sqlName(to);
    auto failedText = [&](const QString& target) {
        resultError(c, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                           .arg(valueString(v), target));
    };
    auto overflow = [&](const char* what) {
        resultError(c, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                           .arg(QLatin1String(what), typeName));
    };

    switch (to.kind) {
    case TypeSpec::Bit:
        switch (o.kind) {
        case Operand::Int: return sqlite3_result_int(c, o.i != 0);
        case Operand::Real: return sqlite3_result_int(c, o.d != 0);
        case Operand::Text: {
            const QString s = valueString(v).trimmed();
            // 'true' and 'false' in any case, else any numeric text, where non-zero is 1; dates
            // and blobs are refused.
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return sqlite3_result_int(c, 1);
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return sqlite3_result_int(c, 0);
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (ok)
                return sqlite3_result_int(c, d != 0);
            return failedText(QStringLiteral("bit"));
        }
        default: return resultError(c, QStringLiteral("Explicit conversion to data type bit is not allowed."));
        }
    case TypeSpec::Int: {
        qint64 n = 0;
        switch (o.kind) {
        case Operand::Int: n = o.i; break;
        case Operand::Real: {
            // Truncation toward zero: 2.9 gives 2 and -2.9 gives -2, checked against the target's
            // min and max. The message names numeric when the source is known as decimal or money.
            const double t = std::trunc(o.d); // toward zero
            if (!std::isfinite(t) || t < double(to.min) || t > double(to.max))
                return overflow(from.kind == TypeSpec::Decimal || from.kind == TypeSpec::Money ? "numeric" : "float");
            n = qint64(t);
            break;
        }
        // Days since the base, rounded to nearest with halves away from zero, so noon rounds up.
        case Operand::Date: n = qint64(std::llround(tsql::toDays(o.s))); break; // datetime to int rounds
        case Operand::Text: {
            const QString s = valueString(v).trimmed();
            // Empty text gives 0; otherwise only integer text converts, so '1.5' fails.
            if (s.isEmpty()) { // '' converts to 0
                n = 0;
                break;
            }
            bool ok = false;
            n = s.toLongLong(&ok);
            if (!ok)
                return failedText(typeName);
            break;
        }
        default: return resultError(c, QStringLiteral("Explicit conversion to data type %1 is not allowed.").arg(typeName));
        }
        // The range check covers every source, so CAST(300 AS TINYINT)-style overflows stop here.
        if (n < to.min || n > to.max)
            return overflow("expression");
        return sqlite3_result_int64(c, n);
    }
    case TypeSpec::Decimal:
    case TypeSpec::Money:
    case TypeSpec::Float: {
        double x = 0;
        switch (o.kind) {
        case Operand::Int: x = double(o.i); break;
        case Operand::Real: x = o.d; break;
        case Operand::Date: x = tsql::toDays(o.s); break;
        case Operand::Text: {
            bool ok = false;
            // A float target accepts any finite double text; decimal and money accept only plain
            // decimal text through decimalText.
            if (to.kind == TypeSpec::Float) {
                x = valueString(v).trimmed().toDouble(&ok);
                ok = ok && std::isfinite(x);
            } else {
                ok = decimalText(valueString(v), x);
            }
            if (!ok)
                return resultError(c, QStringLiteral("Error converting data type varchar to %1.")
                                          .arg(to.kind == TypeSpec::Float ? QStringLiteral("float") : QStringLiteral("numeric")));
            break;
        }
        default: return resultError(c, QStringLiteral("Explicit conversion to data type %1 is not allowed.").arg(typeName));
        }
        if (to.kind == TypeSpec::Float)
            return sqlite3_result_double(c, x);
        const double r = tsql::roundDecimal(x, to.scale);
        // After rounding to scale, the value must stay below 10^(precision - scale). For
        // decimal(5,2) that is 1000, so 999.995 rounds to 1000.00 and overflows.
        if (std::fabs(r) >= std::pow(10.0, to.precision - to.scale))
            return resultError(c, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                      .arg(o.kind == Operand::Real ? QStringLiteral("float") : QStringLiteral("numeric"),
                                           to.kind == TypeSpec::Money ? typeName : QStringLiteral("numeric")));
        return sqlite3_result_double(c, r);
    }
    case TypeSpec::String: {
        QString s;
        bool number = false;
        switch (o.kind) {
        case Operand::Int:
            s = QString::number(o.i);
            number = true;
            break;
        case Operand::Real:
            // Reals print with the known decimal scale, money with 2 places (4 in style 2), and
            // otherwise with -1 passed to numberText.
            s = tsql::numberText(o.d, from.kind == TypeSpec::Decimal ? from.scale
                                          : from.kind == TypeSpec::Money ? (style == 2 ? 4 : 2)
                                                                          : -1);
            number = true;
            break;
        case Operand::Date: {
            int st = style;
            // Style 0 from a date-only source is treated as style 23.
            if (st == 0 && from.kind == TypeSpec::Date)
                st = 23; // a date alone writes yyyy-mm-dd
            if (!tsql::formatDateTime(o.s, st, s))
                return resultError(c, QStringLiteral("%1 is not a valid style number when converting from datetime to "
                                                     "a character string.").arg(style));
            break;
        }
        case Operand::Blob:
            s = QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
        default: s = valueString(v);
        }
        if (to.length >= 0 && s.size() > to.length) {
            // A too-long result becomes '*' for an Int, an error for other numbers, and plain
            // truncation for text: CAST(12345 AS varchar(3)) is '*'.
            if (number && o.kind == Operand::Int)
                return resultText(c, "*"); // an int too long for the text: the server writes '*'
            if (number)
                return resultError(c, QStringLiteral("Arithmetic overflow error converting numeric to data type %1.")
                                          .arg(typeName));
            s.truncate(to.length);
        }
        // When to.pad is set, a shorter result is blank-filled to to.length.
        if (to.pad && s.size() < to.length)
            s = s.leftJustified(to.length, QLatin1Char(' '));
        return resultQString(c, s);
    }
    case TypeSpec::Date:
    case TypeSpec::DateTime:
    case TypeSpec::SmallDateTime: {
        Stamp t;
        switch (o.kind) {
        case Operand::Date:
            t = o.s;
            // A stored-form text from an unknown source is re-read in the given style. A value
            // already known as a date keeps its stamp.
            if (style && !fromDate) { // a text in the stored form, read in the given style
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                if (!tsql::parseDateTime(p, sqlite3_value_bytes(v), style, t))
                    return resultError(c, kBadDate);
            }
            break;
        case Operand::Int:
        case Operand::Real:
            // A date target refuses numbers; other date-time targets read them as days since the
            // base.
            if (to.kind == TypeSpec::Date)
                return resultError(c, QStringLiteral("Explicit conversion from data type %1 to date is not allowed.")
                                          .arg(o.kind == Operand::Int ? QStringLiteral("int") : QStringLiteral("float")));
            t = tsql::fromDays(o.number());
            break;
        case Operand::Text: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            if (!tsql::parseDateTime(p, sqlite3_value_bytes(v), style, t))
                return resultError(c, kBadDate);
            break;
        }
        default: return resultError(c, kBadDate);
        }
        // Date drops the time of day, and smalldatetime and datetime round to their precision. Any
        // other date-time name keeps the stamp as it is.
        if (to.kind == TypeSpec::Date)
            t.ms = 0;
        else if (to.kind == TypeSpec::SmallDateTime)
            t = tsql::roundToSmallDatetime(t);
        else if (to.name == QLatin1String("datetime"))
            t = tsql::roundToDatetime(t);
        return resultStamp(c, t);
    }
    // Unknown drops out of the switch into the not-a-defined-type error below.
    case TypeSpec::Unknown: break;
    }
    resultError(c, QStringLiteral("Type %1 is not a defined system type.").arg(typeName));
}

void fnConvert(sqlite3_context* c, int, sqlite3_value** argv)
{
    const ConvertSpec* conv = convertSpec(c, argv[0]);
    ConvertSpec local;
    // When SQLite kept no auxiliary data, the spec is parsed again into a local, the same way
    // convertSpec does.
    if (!conv) {
        const QString text = valueString(argv[0]);
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        local.to = tsql::parseTypeSpec(bar < 0 ? text : text.left(bar));
        if (bar >= 0)
            local.from = tsql::parseTypeSpec(text.mid(bar + 1));
        conv = &local;
    }
    int style = 0;
    // A NULL style means style 0.
    if (sqlite3_value_type(argv[2]) != SQLITE_NULL)
        style = int(sqlite3_value_int64(argv[2]));
    convertTo(c, *conv, argv[1], style);
}

void fnSpid(sqlite3_context* c, int, sqlite3_value**)
{
    TsqlContext* ctx = ctxOf(c);
    sqlite3_result_int64(c, ctx ? ctx->spid : 0);
}

void fnDbName(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    TsqlContext* ctx = ctxOf(c);
    // With no argument it gives the context's database name. With an id, the name comes from the
    // tsql_databases table; a failed prepare or an unknown id gives NULL.
    if (argc == 0)
        return resultQString(c, ctx ? ctx->databaseName : QString());
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    // Database ids of the emulated session views; see the session registry of the backend.
    sqlite3* db = sqlite3_context_db_handle(c);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM tsql_databases WHERE dbid = ?", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return sqlite3_result_null(c);
    }
    sqlite3_bind_int64(st, 1, sqlite3_value_int64(argv[0]));
    if (sqlite3_step(st) == SQLITE_ROW)
        sqlite3_result_text(c, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            sqlite3_column_bytes(st, 0), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(c);
    sqlite3_finalize(st);
}

void fnScopeIdentity(sqlite3_context* c, int, sqlite3_value**)
{
    // The rowid of the connection's most recent successful INSERT, as SQLite tracks it.
    sqlite3_result_int64(c, sqlite3_last_insert_rowid(sqlite3_context_db_handle(c)));
}

// The Turkish collation: weights from key(), trailing blanks ignored.
int collate(void*, int na, const void* a, int nb, const void* b)
{
    return compareUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

void destroyContext(void* p)
{
    // Called by SQLite as the destructor of tsql_context, which frees the context shared by every
    // function.
    delete static_cast<TsqlContext*>(p);
}

// Each character through map, straight on the UTF-16 text (typing and incremental search call
// this per key); surrogate pairs are mapped as one character.
template <char32_t (*map)(char32_t)>
QString mapLetters(const QString& s)
{
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(char16_t(u), s[i + 1].unicode());
            ++i;
        }
        u = map(u);
        if (QChar::requiresSurrogates(u)) {
            out += QChar(QChar::highSurrogate(u));
            out += QChar(QChar::lowSurrogate(u));
        } else {
            out += QChar(char16_t(u));
        }
    }
    return out;
}

} // namespace

QString sqliteDateTimeText(const QDateTime& t)
{
    // An invalid date-time gives a null QString; a valid one is written through stampOf without
    // rounding.
    if (!t.isValid())
        return QString();
    return tsql::storedText(stampOf(t));
}

TsqlContext* registerTsql(sqlite3* db, const TsqlOptions& options)
{
    auto* ctx = new TsqlContext{options.clock, options.databaseName, 0};
    const int utf = SQLITE_UTF8;
    // The deterministic flag lets SQLite evaluate constant calls once and use them in indexes.
    // getdate, db_name, tsql_spid and scope_identity depend on the clock or the connection, so
    // they are registered without it.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        int flags;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // like, charindex and db_name are each registered twice, and SQLite chooses by argument count;
    // -1 lets concat take any count.
    const Fn fns[] = {
        {"upper", 1, det, fnCase<upperTr>},
        {"lower", 1, det, fnCase<lowerTr>},
        {"like", 2, det, fnLike},
        {"like", 3, det, fnLike},
        {"patindex", 2, det, fnPatIndex},
        {"charindex", 2, det, fnCharIndex},
        {"charindex", 3, det, fnCharIndex},
        {"substring", 3, det, fnSubstring},
        {"tsql_left", 2, det, fnLeft},
        {"tsql_right", 2, det, fnRight},
        {"len", 1, det, fnLen},
        {"concat", -1, det, fnConcat},
        {"space", 1, det, fnSpace},
        {"replicate", 2, det, fnReplicate},
        {"tsql_add", 2, det, fnAdd},
        {"tsql_sub", 2, det, fnSub},
        {"tsql_convert", 3, det, fnConvert},
        {"dateadd", 3, det, fnDateAdd},
        {"datediff", 3, det, fnDateDiff},
        {"datepart", 2, det, fnDatePart},
        {"datename", 2, det, fnDateName},
        {"year", 1, det, fnPartOf<Part::Year>},
        {"month", 1, det, fnPartOf<Part::Month>},
        {"day", 1, det, fnPartOf<Part::Day>},
        {"getdate", 0, utf, fnGetDate},
        {"db_name", 0, utf, fnDbName},
        {"db_name", 1, utf, fnDbName},
        {"tsql_spid", 0, utf, fnSpid},
        {"scope_identity", 0, utf, fnScopeIdentity},
    };
    bool ok = true;
    for (const Fn& f : fns)
        ok = sqlite3_create_function_v2(db, f.name, f.args, f.flags, ctx, f.fn, nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    // The context lives as long as the connection: freed with this (never replaced) function.
    ok = sqlite3_create_function_v2(db, "tsql_context", 0, utf, ctx, fnSpid, nullptr, nullptr, destroyContext) == SQLITE_OK && ok;
    // Both collations read their bytes as UTF-8 and take no user data.
    ok = sqlite3_create_collation_v2(db, kTurkishCollation, SQLITE_UTF8, nullptr, collate, nullptr) == SQLITE_OK && ok;
    ok = sqlite3_create_collation_v2(db, kDateTimeCollation, SQLITE_UTF8, nullptr, collateDateTime, nullptr) == SQLITE_OK
        && ok;
    // A single failed registration makes the whole result nullptr.
    return ok ? ctx : nullptr;
}

void setTsqlSessionId(TsqlContext* ctx, qint64 spid)
{
    // A null context is ignored; tsql_spid reads the stored value.
    if (ctx)
        ctx->spid = spid;
}

// The same ordering as the SQL collation, applied to Qt strings after UTF-8 encoding.
int turkishCompare(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char*>(ua.constData()), int(ua.size()),
                       reinterpret_cast<const unsigned char*>(ub.constData()), int(ub.size()));
}

// Compares the given UTF-8 bytes directly, without conversion.
int turkishCompare(const char* utf8a, qsizetype na, const char* utf8b, qsizetype nb)
{
    return compareUtf8(reinterpret_cast<const unsigned char*>(utf8a), int(na), reinterpret_cast<const unsigned char*>(utf8b),
                       int(nb));
}

bool turkishLike(const QString& text, const QString& pattern, QChar escape)
{
    // A null QChar escape means the pattern has no escape character.
    return likeKeys(codepoints(text), codepoints(pattern), escape.unicode(), !escape.isNull());
}

QString turkishUpper(const QString& s)
{
    // Same mapping as SQL UPPER, on UTF-16 text.
    return mapLetters<upperTr>(s);
}

QString turkishLower(const QString& s)
{
    // Same mapping as SQL LOWER, on UTF-16 text.
    return mapLetters<lowerTr>(s);
}

} // namespace db
