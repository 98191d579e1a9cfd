// Display formats of the grids, footers and reports: Delphi-style patterns with Turkish separators.
#include "core/util/Format.h"
#include "db/TurkishCase.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace liste::format;

namespace {

struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

// Lets gtest name a failing parameter by its pattern and value instead of printing a byte dump.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << '"' << c.format << "\" " << c.value; }

class FormatFloatTable : public ::testing::TestWithParam<FloatCase> {};

// In the table below, ';' separates the positive, negative and zero sections, and ',' turns on '.'
// grouping while '.' prints as a decimal comma. Rounding is half away from zero on 15 significant
// digits, so 2.675 gives 2,68 rather than the binary 2,67. A value that rounds to zero drops its
// minus, and values from 1E18 up fall back to the general form.
TEST_P(FormatFloatTable, MatchesDelphiOutput)
{
    const FloatCase& c = GetParam();
    // The texts are compared as std::string, so a failure prints both of them readably.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, FormatFloatTable, ::testing::Values(
    // money, the commonest grid format
    FloatCase{",0.00;-,0.00", 1234.5, "1.234,50"},
    FloatCase{",0.00;-,0.00", -1234.5, "-1.234,50"},
    FloatCase{",0.00;-,0.00", 0, "0,00"},
    FloatCase{",0.00;-,0.00", 2.675, "2,68"},          // half away from zero on 15 digits, not binary
    FloatCase{",0.00;-,0.00", 1.005, "1,01"},
    FloatCase{",0.00;-,0.00", -2.675, "-2,68"},
    FloatCase{",0.00;-,0.00", 999.995, "1.000,00"},    // carry through the grouping
    FloatCase{",0.00;-,0.00", -0.001, "0,00"},         // rounds to zero: no "-0,00"
    FloatCase{",0.00;-,0.00", 1234567.891, "1.234.567,89"},
    FloatCase{",0.00;-,0.00", 123456789012345678.0, "123.456.789.012.346.000,00"},
    FloatCase{",0.00;-,0.00", 1e18, "1E18"},           // beyond 18 digits: general form
    FloatCase{",0.00;-,0.00", -1.5e20, "-1,5E20"},
    // whole numbers with the point idiom
    FloatCase{",0.;-,0.", 1234.5, "1.235"},
    FloatCase{",0.;-,0.", -1234.5, "-1.235"},
    FloatCase{",0.;-,0.", -0.4, "0"},
    FloatCase{",0.;-,0.", 999, "999"},
    FloatCase{",0;-,0", 1234567, "1.234.567"},
    FloatCase{",0;-,0", -2.5, "-3"},
    FloatCase{",0.000;-,0.000", 1.0005, "1,001"},
    FloatCase{",0.000;-,0.000", -12.3456, "-12,346"},
    FloatCase{",0.0000;-,0.0000", 3.14159265, "3,1416"},
    FloatCase{",0.0000;-,0.0000", -0.00005, "-0,0001"},
    // currency literals
    FloatCase{",0.00 TL;-,0.00 TL", 1234.5, "1.234,50 TL"},
    FloatCase{",0.00 TL;-,0.00 TL", -5, "-5,00 TL"},
    FloatCase{",0.00 TL;-,0.00 TL", 0, "0,00 TL"},
    FloatCase{",0.00 €;-,0.00 €", 99.999, "100,00 €"},
    FloatCase{"\"Toplam: \"#,##0.00", 1234.5, "Toplam: 1.234,50"},
    // single-section patterns: the minus comes from the value
    FloatCase{"###,##0.00", 1234.5, "1.234,50"},
    FloatCase{"###,##0.00", 0.5, "0,50"},
    FloatCase{"###,##0.00", -1234.5, "-1.234,50"},
    FloatCase{"###,##0", 1234567.5, "1.234.568"},
    FloatCase{"###,##0", 0, "0"},
    FloatCase{"#,###.##", 1234.5, "1.234,5"},
    FloatCase{"#,###.##", 1234, "1.234"},              // no decimals left: no decimal comma
    FloatCase{"#,###.##", 0.5, ",5"},
    FloatCase{"#,###.##", 0, ""},                      // all optional digits: zero prints nothing
    FloatCase{"#,##0.", 1234, "1.234"},
    FloatCase{"#,##0.", 12.6, "13"},
    FloatCase{"##.0000", 1.5, "1,5000"},
    FloatCase{"##.0000", 0.5, ",5000"},
    FloatCase{"##.0000", 12345.6789, "12345,6789"},    // more digits than placeholders
    FloatCase{"0.00", 1234.5, "1234,50"},
    FloatCase{"0.00", -0.005, "-0,01"},
    // Format("%w.pn")
    FloatCase{"%2.2n", 1234.5, "1.234,50"},
    FloatCase{"%2.2n", -1234.5, "-1.234,50"},
    FloatCase{"%10.2n", 1.5, "      1,50"},
    FloatCase{"%-6.0n", 7, "7     "},
    FloatCase{"Tutar: %.2f", 1234.5, "Tutar: 1234,50"},
    // empty sections
    FloatCase{"0.00;", -1.5, "-1,50"},                 // empty negative section: positive one with a minus
    FloatCase{"0.00;;\"Sıfır\"", 0, "Sıfır"},
    FloatCase{"0.00;;\"Sıfır\"", 0.001, "Sıfır"},      // zero after rounding
    FloatCase{"0.00;;\"Sıfır\"", -1, "-1,00"},
    FloatCase{";-0", 1234.5, "1234,5"},                // no positive section: general form
    // general form
    FloatCase{"", 1234.5, "1234,5"},
    FloatCase{"", 0.1 + 0.2, "0,3"},
    FloatCase{"", 1e15, "1E15"},
    FloatCase{"", 0.0001, "0,0001"},
    FloatCase{"", 0.00001, "1E-5"},
    FloatCase{"", -42, "-42"}
));
// clang-format on

TEST(FormatFloat, NonFiniteValuesHaveNames)
{
    // Non-finite values skip the pattern and print fixed names; negative infinity keeps its minus.
    EXPECT_EQ(FormatFloat(",0.00;-,0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat(",0.00;-,0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat(",0.00;-,0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatDateTime, DelphiTokensWithTurkishNames)
{
    const QDateTime t(QDate(2026, 12, 1), QTime(10, 5, 9, 42));
    const QDateTime midnight(QDate(2026, 12, 1), QTime(0, 0));
    // "m" means month except right after an hour token, where it means minutes, and "nn" always
    // means minutes. "/" prints the '.' date separator, "c" is date and time with the time dropped
    // at midnight, and quoted text is copied as it is.
    struct { const char* format; QDateTime value; const char* expected; } cases[] = {
        {"dd.mm.yyyy", t, "01.12.2026"},
        {"hh:nn:ss", t, "10:05:09"},
        {"dd.mm.yyyy hh:mm", t, "01.12.2026 10:05"},      // m after h means minutes
        {"d mmmm yyyy dddd", t, "1 Aralık 2026 Salı"},
        {"ddd d mmm yy", t, "Sal 1 Ara 26"},
        {"dd/mm/yyyy", t, "01.12.2026"},                   // "/" is the date separator
        {"hh:nn:ss.zzz", t, "10:05:09.042"},
        {"c", t, "01.12.2026 10:05:09"},
        {"c", midnight, "01.12.2026"},                     // no time part at midnight
        {"ddddd t", t, "01.12.2026 10:05"},
        {"'Tarih: 'dd.mm.yyyy", t, "Tarih: 01.12.2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value).toStdString(), c.expected) << c.format;
    // An invalid QDateTime formats to empty text.
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", QDateTime()), "");
}

TEST(FormatValue, CellValuesOfEveryKindAndBadInput)
{
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The kind of the variant decides the formatting. NULL, empty or non-numeric text under a
    // number pattern gives empty text. Numeric text is accepted in both "1.234,5" and "12.5"
    // forms. A qlonglong keeps every digit: as a double, 9007199254740993 would become ...992.
    // Bytes print nothing. Under a date pattern, ISO text is read as a date and a double as a day
    // count, so 46085.5 is noon of 04.03.2026.
    struct { QVariant value; const char* format; const char* expected; } cases[] = {
        {QVariant(), ",0.00;-,0.00", ""},                         // NULL
        {QVariant(QString()), ",0.00;-,0.00", ""},                // empty text where a number belongs
        {QVariant(QStringLiteral("abc")), ",0.00;-,0.00", ""},    // not a number
        {QVariant(QStringLiteral("  12,5 ")), ",0.00;-,0.00", "12,50"},
        {QVariant(QStringLiteral("1.234,5")), ",0.00;-,0.00", "1.234,50"},
        {QVariant(QStringLiteral("12.5")), ",0.00;-,0.00", "12,50"},
        {QVariant(1234), ",0.;-,0.", "1.234"},
        {QVariant(qlonglong(9007199254740993LL)), "", "9007199254740993"}, // integers keep every digit
        {QVariant(2.5), "", "2,5"},
        {QVariant(true), "", "True"},
        {QVariant(QByteArray("\xff\xd8jpeg")), "", ""},
        {QVariant(QStringLiteral("ÇĞİÖŞÜ çğıöşü")), "", "ÇĞİÖŞÜ çğıöşü"},
        {QVariant(t), "dd.mm.yyyy", "04.03.2026"},
        {QVariant(t), "", "04.03.2026 05:06:07"},
        {QVariant(t.date()), "", "04.03.2026"},
        {QVariant(QTime(1, 59, 59)), "hh:nn:ss", "01:59:59"},
        {QVariant(QStringLiteral("2026-03-04 05:06:07")), "dd.mm.yyyy", "04.03.2026"},
        {QVariant(46085.5), "dd.mm.yyyy hh:nn", "04.03.2026 12:00"}, // day count from 30.12.1899
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.format)).toStdString(), c.expected)
            << c.value.toString().toStdString() << " / " << c.format;
}

TEST(ExcelFormat, MapsDisplayFormatsToSpreadsheetNumberFormats)
{
    // A leading ',' becomes "#,##0" and a trailing '.' with no decimals is dropped. The minus of a
    // negative section and any literal text become quoted strings. "%2.2n" becomes grouped two
    // decimals and "nn" becomes Excel's "mm" for minutes. A '/' is written as a quoted "." so the
    // separator stays '.'.
    struct { const char* format; const char* expected; } cases[] = {
        {",0.00;-,0.00", "#,##0.00;\"-\"#,##0.00"},
        {",0.;-,0.", "#,##0;\"-\"#,##0"},
        {",0;-,0", "#,##0;\"-\"#,##0"},
        {",0.0000;-,0.0000", "#,##0.0000;\"-\"#,##0.0000"},
        {",0.00 TL;-,0.00 TL", "#,##0.00\" TL\";\"-\"#,##0.00\" TL\""},
        {",0.00 €;-,0.00 €", "#,##0.00\" €\";\"-\"#,##0.00\" €\""},
        {"###,##0.00", "#,##0.00"},
        {"#,###.##", "#,###.##"},
        {"#,##0.", "#,##0"},
        {"##.0000", "##.0000"},
        {"0.00", "0.00"},
        {"0.00;;\"Sıfır\"", "0.00;\"-\"0.00;\"Sıfır\""},   // Excel would hide negatives in an empty section
        {"%2.2n", "#,##0.00"},
        {"hh:nn:ss", "hh:mm:ss"},
        {"dd.mm.yyyy", "dd.mm.yyyy"},
        {"dd/mm/yyyy hh:nn", "dd\".\"mm\".\"yyyy hh:mm"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExcelFormat(QString::fromUtf8(c.format)).toStdString(), c.expected) << c.format;
}

TEST(TurkishText, CaseFoldingAndOrderKeepDottedAndDotlessI)
{
    // Turkish upper-casing maps i to İ and ı to I, so the two letters stay distinct.
    EXPECT_EQ(db::turkishUpper(QStringLiteral("istanbul ılık çğöşü")), QStringLiteral("İSTANBUL ILIK ÇĞÖŞÜ"));
    // Prefix matching folds case the Turkish way: "is" matches "İstanbul" but not "Istanbul", "I"
    // matches "ışık", and a prefix longer than the text never matches.
    EXPECT_TRUE(TurkishStartsWith(QStringLiteral("İstanbul"), QStringLiteral("is")));
    EXPECT_FALSE(TurkishStartsWith(QStringLiteral("Istanbul"), QStringLiteral("is")));
    EXPECT_TRUE(TurkishStartsWith(QStringLiteral("ışık"), QStringLiteral("I")));
    EXPECT_FALSE(TurkishStartsWith(QStringLiteral("ab"), QStringLiteral("abc")));
    // TurkishCompare follows the Turkish alphabet and ignores case: Ç sorts between C and D, ı
    // before i, and "şişe" equals "ŞİŞE".
    EXPECT_LT(TurkishCompare(QStringLiteral("Çanta"), QStringLiteral("Dolap")), 0); // Ç between C and D
    EXPECT_GT(TurkishCompare(QStringLiteral("Çanta"), QStringLiteral("Cam")), 0);
    EXPECT_LT(TurkishCompare(QStringLiteral("ırmak"), QStringLiteral("ibrik")), 0); // I before İ
    EXPECT_EQ(TurkishCompare(QStringLiteral("şişe"), QStringLiteral("ŞİŞE")), 0);
}

} // namespace
