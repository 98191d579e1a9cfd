#pragma once
// SQL Server's value rules that the embedded database needs outside SQLite's own: reading a
// date-time from text (the language-neutral forms, the CONVERT styles), writing one in a style,
// the stored date-time form, and the target types of CAST and CONVERT.
//
// The session behaves as a server login with the default language us_english: an unstyled
// "mm/dd/yyyy" (or with '.' or '-') is month first; a four-digit year first ("2026-12-01",
// "2026/12/01") is year, month, day; "yyyymmdd" and ISO 8601 ("2026-12-01T10:00:00") are read the
// same under every language. Two-digit years below 50 are 20xx.
#include <QString>
#include <QtGlobal>

namespace db::tsql {

// A date-time as SQL Server's datetime holds it: a day and the milliseconds into it.
struct Stamp {
    qint64 day = 0; // Julian day
    int ms = 0;     // 0 .. 86 399 999
    bool operator==(const Stamp& o) const { return day == o.day && ms == o.ms; }
    bool operator<(const Stamp& o) const { return day < o.day || (day == o.day && ms < o.ms); }
};

inline constexpr qint64 kMsPerDay = 86400000;
qint64 baseDay(); // 1900-01-01, day 0 of datetime arithmetic

// The stored form "yyyy-MM-dd HH:mm:ss", with ".zzz" when the milliseconds are not zero.
QString storedText(const Stamp& s);
// Writes the stored form into buf (at least 24 bytes); returns its length.
int storedText(const Stamp& s, char* buf);
// Text exactly in the stored form (19 or 23 characters).
bool isStoredForm(const char* p, qsizetype n);

// A text read as SQL Server converts it to datetime. style: the CONVERT style (0: none). The empty
// text is 1900-01-01, as on the server. False when the server would refuse the conversion.
bool parseDateTime(const char* utf8, qsizetype n, int style, Stamp& out);
bool parseDateTime(const QString& text, int style, Stamp& out);

// A date-time written in a CONVERT style (0 = 100, the style CAST uses); false for a style the
// server does not have for date-times.
bool formatDateTime(const Stamp& s, int style, QString& out);

// Days since 1900-01-01 as a number (datetime to float), and back (int or float to datetime).
double toDays(const Stamp& s);
Stamp fromDays(double days);

// datetime keeps 1/300 s (.000, .003, .007); smalldatetime whole minutes (29.999 s rounds up).
Stamp roundToDatetime(const Stamp& s);
Stamp roundToSmallDatetime(const Stamp& s);

// A CAST/CONVERT target such as "decimal(18,2)", "varchar(20)", "nvarchar(max)", "datetime".
struct TypeSpec {
    enum Kind { Unknown, Bit, Int, Decimal, Money, Float, String, Date, DateTime, SmallDateTime };
    Kind kind = Unknown;
    QString name;       // lower case, as written
    qint64 min = 0;     // integer range (Int)
    qint64 max = 0;
    int precision = 18; // Decimal
    int scale = 0;      // Decimal, Money (4)
    int length = 30;    // String: characters; -1 for max
    bool pad = false;   // char(n)/nchar(n): blank-padded to the length
};

// Reads "name[(a[,b])]"; kind Unknown for a type this adapter leaves to SQLite.
TypeSpec parseTypeSpec(const QString& typeText);

// x rounded half away from zero to `scale` decimals, read as the decimal its shortest text shows
// (2.675 is 2.68, as the server rounds the numeric literal 2.675).
double roundDecimal(double x, int scale);

// A number as text the way the server writes a decimal of that scale ("1500.50") or, scale < 0,
// without trailing zeros ("1500.5", "2").
QString numberText(double x, int scale);

} // namespace db::tsql
