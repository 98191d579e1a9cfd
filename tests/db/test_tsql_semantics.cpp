// SQL Server's answers for the date and type constructs of the system's statements and of typical
// server code, as a table: statement text -> the result SQL Server gives (its documented behaviour,
// login language us_english). GETDATE() is 2026-12-01 10:15:30, a Tuesday.
#include "DbFixture.h"

#include "db/TsqlValues.h"

#include <cmath>

using namespace dbtest;

namespace {

// What a cell must be: a datetime (read back as a QDateTime, or as text in the stored form when
// it is an expression), a text, an integer or a number.
struct Expect {
    // kind chooses how mismatch compares the cell. text holds the datetime or text expected, or,
    // for Error, a fragment the error message must contain. number holds the Int and Number
    // expectations.
    enum Kind { DateTime, Text, Int, Number, Error } kind;
    QString text;
    double number = 0;
};

// dt reads Latin-1, while str reads UTF-8, so expectations such as "Şa" keep their letters.
Expect dt(const char* s) { return {Expect::DateTime, QString::fromLatin1(s)}; }
Expect str(const char* s) { return {Expect::Text, QString::fromUtf8(s)}; }
// The integer is kept in a double. This is exact up to 2^53, so 3000000000 survives the round trip
// through qint64(e.number).
Expect integer(qint64 n) { return {Expect::Int, {}, double(n)}; }
Expect num(double x) { return {Expect::Number, {}, x}; }
Expect error(const char* part) { return {Expect::Error, QString::fromLatin1(part)}; }

// Empty when the value is what SQL Server gives; otherwise what differs.
std::string mismatch(const QVariant& v, const Expect& e)
{
    // An invalid QVariant (SQL NULL) is shown as NULL, so a failure message tells it apart from an
    // empty text.
    const QString shown = v.isValid() ? v.toString() : QStringLiteral("NULL");
    auto differs = [&] { return "got " + shown.toStdString() + " (" + v.typeName() + ")"; };
    switch (e.kind) {
    case Expect::DateTime: {
        // Both sides become a Stamp, so a datetime read back as QDateTime and one read back as
        // text compare as moments, not as representations.
        db::tsql::Stamp want, got;
        // If the expectation itself does not parse, the result is reported as a bad expectation
        // instead of being compared with an unset Stamp.
        if (!db::tsql::parseDateTime(e.text, 0, want))
            return "bad expectation";
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime t = v.toDateTime();
            // A QDateTime is reduced to its Julian day and milliseconds since midnight to build a
            // Stamp comparable with want.
            got = {t.date().toJulianDay(), t.time().msecsSinceStartOfDay()};
        } else if (v.typeId() == QMetaType::QString) {
            // A text result counts only if isStoredForm accepts it before it is parsed. A datetime
            // expression that comes back in any other text layout is a mismatch, not a lenient
            // parse.
            const QByteArray u = v.toString().toUtf8();
            if (!db::tsql::isStoredForm(u.constData(), u.size()) || !db::tsql::parseDateTime(u.constData(), u.size(), 0, got))
                return differs();
        } else {
            return differs();
        }
        // The whole Stamp must match, down to the millisecond. That is why dt("2026-12-01
        // 10:15:30.003") can tell rounding to .003 from rounding to .000.
        return got == want ? std::string() : differs();
    }
    case Expect::Text:
        // The type must be QString too, so the integer 1 does not pass for the text "1".
        return v.typeId() == QMetaType::QString && v.toString() == e.text ? std::string() : differs();
    case Expect::Int:
        // Only Int or LongLong types pass. A double 1.0 or the text "1" is a mismatch even when
        // the value agrees.
        return (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) && v.toLongLong() == qint64(e.number)
            ? std::string()
            : differs();
    case Expect::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Any non-string type convertible to double passes within 1e-9. An integer result
        // therefore satisfies num(-3), but the text "2.68" never satisfies num(2.68).
        return ok && v.typeId() != QMetaType::QString && std::fabs(d - e.number) < 1e-9 ? std::string() : differs();
    }
    // check handles Error expectations before calling mismatch, so this kind reports no difference
    // here.
    case Expect::Error: break;
    }
    return {};
}

// Each test starts from the fixed clock and the seven hareket rows built below, numbered by NO as
// in the comments of rows.
class TsqlSemantics : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before the clock and the table are touched.
        DbTest::SetUp();
        // Every GETDATE() and CURRENT_TIMESTAMP expectation below is traced from this fixed
        // moment.
        env->manualClock->set(QDateTime(QDate(2026, 12, 1), QTime(10, 15, 30)));
        // TARIH takes its type from db::kDateTimeColumn, so it is declared the way the system
        // declares its datetime columns.
        db::Query(*session, QStringLiteral("CREATE TABLE hareket (NO INTEGER, TARIH %1, TUTAR REAL)")
                                .arg(QLatin1String(db::kDateTimeColumn)))
            .execute();
        // written through the bind path, as the client writes dates
        const QVariant rows[] = {
            QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)), // 1
            QDate(2026, 12, 1),                                // 2: a date alone is midnight
            QDateTime(QDate(2026, 12, 1), QTime(10, 0)),       // 3
            QDateTime(QDate(2026, 12, 15), QTime(8, 30)),      // 4
            QDateTime(QDate(2026, 10, 1), QTime(12, 0)),       // 5
            QVariant(),                                        // 6: NULL
            QDateTime(QDate(2025, 12, 31), QTime(9, 0)),       // 7
        };
        // TUTAR is NO * 10.5. Row 1 therefore holds 10.5, which the numeric test triples to 31.5.
        db::Query ins(*session, QStringLiteral("INSERT INTO hareket (NO, TARIH, TUTAR) VALUES (:NO, :TARIH, :NO * 10.5)"));
        // no is incremented before each bind, so the rows get NO 1 to 7 in array order. Row 6 gets
        // a NULL TARIH.
        int no = 0;
        for (const QVariant& t : rows) {
            ins.bind(QStringLiteral("NO"), ++no);
            ins.bind(QStringLiteral("TARIH"), t);
            ins.execute();
        }
    }

    // check runs one scalar statement. An Error expectation passes only when a db::DbError is
    // thrown whose message contains e.text. Exceptions of any other type propagate to the test
    // framework.
    void check(const char* sql, const Expect& e, const QVariantHash& binds = {})
    {
        // Every failure raised inside carries the statement text.
        SCOPED_TRACE(sql);
        try {
            const QVariant v = scalar(QString::fromUtf8(sql), binds);
            if (e.kind == Expect::Error)
                ADD_FAILURE() << "no error; got " << v.toString().toStdString();
            else if (const std::string m = mismatch(v, e); !m.empty())
                ADD_FAILURE() << m;
        } catch (const db::DbError& err) {
            // A DbError where a value was expected also fails, and the failure shows the server's
            // message.
            if (e.kind != Expect::Error || !err.message().contains(e.text))
                ADD_FAILURE() << err.message().toStdString();
        }
    }

    // Returns the first column of every row as text, in the order returned, so the tests can check
    // ORDER BY as well as membership.
    QStringList numbers(const char* sql)
    {
        const db::RowSet r = select(QString::fromUtf8(sql));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
};

} // namespace

// A datetime column compared with a string reads the string as a datetime, in every form the
// server reads without a style, and with GETDATE() arithmetic.
TEST_F(TsqlSemantics, DateTimeColumnsCompareWithStringsAndDateArithmetic)
{
    // where is a WHERE clause and count the rows of the seven it must match; row 6's NULL TARIH
    // matches no comparison, only IS NULL. For example, "TARIH - 1 >= '20261130'" keeps row 2 (30
    // Nov 00:00), row 3 and row 4, but drops row 1 (29 Nov 23:59:59): 3.
    struct Case {
        const char* where;
        qint64 count;
    } cases[] = {
        {"TARIH >= GETDATE() - 30", 4},                // from 2026-11-01 10:15:30
        {"TARIH >= GETDATE() - 1", 4},
        {"TARIH < GETDATE() - 60", 2},                 // rows 5 (2026-10-01) and 7
        {"TARIH >= '20261201'", 3},                    // the language-neutral literal
        {"TARIH >= '2026-12-01'", 3},
        {"TARIH = '2026-12-01T10:00:00'", 1},
        {"TARIH = '2026-12-01 10:00'", 1},
        {"TARIH = '20261201'", 1},                     // midnight only
        {"TARIH < '20261201'", 3},
        {"TARIH BETWEEN '20261201' AND '20261201 23:59:59'", 2},
        {"TARIH IN ('20261201', '2026-12-15T08:30:00')", 2},
        {"TARIH > '12/01/2026'", 2},                   // mm/dd/yyyy under us_english
        {"'20261201' <= TARIH", 3},                    // the column on either side
        {"TARIH >= DATEADD(day, -1, '20261201')", 4},
        {"TARIH >= DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))", 3},
        {"CAST(TARIH AS DATE) = '20261201'", 2},
        {"CONVERT(date, TARIH) = '2026-12-01'", 2},
        {"CONVERT(varchar(10), TARIH, 104) = '01.12.2026'", 2},
        {"CONVERT(varchar(8), TARIH, 112) >= '20261201'", 3},
        {"DATEDIFF(day, TARIH, GETDATE()) <= 30", 4},
        {"DATEDIFF(day, TARIH, GETDATE()) > 60", 2},
        {"YEAR(TARIH) = 2026 AND MONTH(TARIH) = 12", 3},
        {"DAY(TARIH) = 1 AND DATEPART(hour, TARIH) < 10", 1},
        {"TARIH + 14 > '20261215'", 2},                // date + int adds days
        {"TARIH - 1 >= '20261130'", 3},
        {"TARIH >= :D", 3},
        {"TARIH > :DT", 2},
        {"TARIH IS NULL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // D is a QDate and DT a QDateTime, both midnight of 1 Dec. So ">= :D" counts rows 2, 3 and
        // 4, while "> :DT" drops row 2 and counts only rows 3 and 4.
        const QVariantHash binds{{"D", QDate(2026, 12, 1)}, {"DT", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}};
        // The count is compared as a 64-bit integer, matching the qint64 in Case.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hareket WHERE %1").arg(QLatin1String(c.where)), binds).toLongLong(),
                  c.count);
    }
    // order and extremes by the moment, the column read back as a QDateTime
    EXPECT_EQ(numbers("SELECT NO FROM hareket WHERE TARIH IS NOT NULL ORDER BY TARIH DESC"),
              QStringList({"4", "3", "2", "1", "5", "7"}));
    // Row 2 was bound as a QDate, yet it reads back as a QDateTime at midnight.
    const db::RowSet r = select("SELECT TARIH FROM hareket WHERE NO = 2");
    EXPECT_EQ(r.value(0, 0), QVariant(QDateTime(QDate(2026, 12, 1), QTime(0, 0))));
    // The rows before 1 Dec are 1, 5 and 7, and the latest of them is row 1.
    check("SELECT MAX(TARIH) FROM hareket WHERE TARIH < '20261201'", dt("2026-11-30 23:59:59"));
    // GETDATE() and the procedures' writes land in the same form
    db::Query(*session, "INSERT INTO hareket (NO, TARIH) VALUES (8, GETDATE()), (9, DATEADD(day, 1, GETDATE()))").execute();
    // At 10:15:30 or later are row 4, row 8 (exactly now) and row 9 (tomorrow): 3. Row 3 at 10:00
    // is excluded.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM hareket WHERE TARIH >= '20261201 10:15:30'").toInt(), 3);
    EXPECT_EQ(select("SELECT TARIH FROM hareket WHERE NO = 9").value(0, 0),
              QVariant(QDateTime(QDate(2026, 12, 2), QTime(10, 15, 30))));
}

TEST_F(TsqlSemantics, DateFunctionsCountAndMoveAsTheServerDoes)
{
    check("SELECT GETDATE()", dt("2026-12-01 10:15:30"));
    check("SELECT CURRENT_TIMESTAMP", dt("2026-12-01 10:15:30"));
    check("SELECT GETDATE() - 30", dt("2026-11-01 10:15:30"));
    // 1.5 days is 36 hours: 10:15:30 on 1 Dec plus 36 hours is 22:15:30 on 2 Dec.
    check("SELECT GETDATE() + 1.5", dt("2026-12-02 22:15:30"));
    check("SELECT 1 + GETDATE()", dt("2026-12-02 10:15:30"));
    // DATEDIFF(dd, 0, …) counts whole days since 1900-01-01, and adding them back to 0 drops the
    // time of day.
    check("SELECT DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))", dt("2026-12-01"));
    // DATEDIFF counts the boundaries crossed
    check("SELECT DATEDIFF(day, '2026-11-30 23:59:59', '2026-12-01 00:00:00')", integer(1));
    check("SELECT DATEDIFF(year, '2025-12-31', '2026-01-01')", integer(1));
    check("SELECT DATEDIFF(month, '20260131', '20260201')", integer(1));
    check("SELECT DATEDIFF(quarter, '20260331', '20260401')", integer(1));
    check("SELECT DATEDIFF(hour, '2026-12-01 10:59', '2026-12-01 11:00')", integer(1));
    check("SELECT DATEDIFF(minute, '2026-12-01 10:00:59', '2026-12-01 10:01:00')", integer(1));
    // Weeks begin on Sunday, so the step from 28 Nov (Saturday) to 29 Nov crosses a week boundary.
    check("SELECT DATEDIFF(week, '20261128', '20261129')", integer(1)); // Saturday to Sunday
    // Only the dates count, so 10:15:30 on 1 Dec to 31 Dec is 30 days, and the reversed call gives
    // -30.
    check("SELECT DATEDIFF(day, GETDATE(), '20261231')", integer(30));
    check("SELECT DATEDIFF(day, '20261231', GETDATE())", integer(-30));
    // DATEADD keeps the day or takes the month's last
    check("SELECT DATEADD(month, 1, '20260131')", dt("2026-02-28"));
    check("SELECT DATEADD(year, -1, '20240229')", dt("2023-02-28"));
    // A quarter is three months: 30 Nov becomes 30 Feb, and that becomes 28 Feb 2027.
    check("SELECT DATEADD(quarter, 1, '2026-11-30')", dt("2027-02-28"));
    check("SELECT DATEADD(hour, 36, '2026-12-01T10:00:00')", dt("2026-12-02 22:00:00"));
    // Midnight minus 90 minutes is 22:30 on the day before.
    check("SELECT DATEADD(minute, -90, '20261201')", dt("2026-11-30 22:30:00"));
    check("SELECT DATEADD(week, 2, GETDATE())", dt("2026-12-15 10:15:30"));
    check("SELECT DATEADD(day, 1.9, '20261201')", dt("2026-12-02")); // the number is truncated
    // parts
    check("SELECT DATEPART(weekday, '20261201')", integer(3)); // Tuesday; Sunday is 1
    check("SELECT DATEPART(dw, '20261129')", integer(1));
    // 2026 has 365 days, so 31 Dec is day 365.
    check("SELECT DATEPART(dayofyear, '20261231')", integer(365));
    check("SELECT DATEPART(quarter, '20260815')", integer(3));
    // 1 Jan 2026 is a Thursday. Week 1 runs until the Saturday, and Sunday 4 Jan starts week 2.
    check("SELECT DATEPART(week, '20260101')", integer(1));
    check("SELECT DATEPART(week, '20260104')", integer(2));
    check("SELECT DATEPART(minute, GETDATE())", integer(15));
    check("SELECT YEAR(GETDATE())", integer(2026));
    check("SELECT MONTH('20261201')", integer(12));
    check("SELECT DAY('2026-12-01T10:00:00')", integer(1));
    // The number 0 as a datetime is 1900-01-01.
    check("SELECT YEAR(0)", integer(1900));
    check("SELECT DATENAME(month, '20261201')", str("December"));
    check("SELECT DATENAME(weekday, GETDATE())", str("Tuesday"));
    // check passes only if the raised message contains this fragment.
    check("SELECT DATEDIFF(day, 'yarın', GETDATE())", error("Conversion failed when converting date and/or time"));
    check("SELECT DATEADD(fortnight, 1, GETDATE())", error("is not a recognized dateadd option"));
}

TEST_F(TsqlSemantics, ConvertStylesWriteAndReadDates)
{
    check("SELECT CONVERT(varchar, CAST('2026-12-01 10:15:30' AS datetime), 103)", str("01/12/2026"));
    check("SELECT CONVERT(varchar, CAST('2026-12-01 10:15:30' AS datetime), 104)", str("01.12.2026"));
    check("SELECT CONVERT(varchar, CAST('2026-12-01 10:15:30' AS datetime), 112)", str("20261201"));
    check("SELECT CONVERT(varchar, CAST('2026-12-01 10:15:30' AS datetime), 120)", str("2026-12-01 10:15:30"));
    check("SELECT CONVERT(varchar(10), GETDATE(), 104)", str("01.12.2026"));
    check("SELECT CONVERT(char(8), GETDATE(), 108)", str("10:15:30"));
    // Style 4 writes dd.mm.yy, while style 104 writes the year with four digits.
    check("SELECT CONVERT(varchar, GETDATE(), 4)", str("01.12.26"));
    // Style 121 includes the milliseconds; varchar(23) holds exactly that many characters.
    check("SELECT CONVERT(varchar(23), GETDATE(), 121)", str("2026-12-01 10:15:30.000"));
    check("SELECT CONVERT(varchar, TARIH, 104) FROM hareket WHERE NO = 4", str("15.12.2026"));
    check("SELECT CONVERT(varchar(16), TARIH, 120) FROM hareket WHERE NO = 4", str("2026-12-15 08:30"));
    // Style 0 gives a month abbreviation, the day padded with a space to two characters, and a
    // 12-hour time without seconds: 19 characters, which fit in 20.
    check("SELECT CAST(GETDATE() AS varchar(20))", str("Dec  1 2026 10:15AM")); // CAST writes style 0
    check("SELECT CAST(TARIH AS varchar(30)) FROM hareket WHERE NO = 5", str("Oct  1 2026 12:00PM"));
    check("SELECT CAST(CAST('20261201' AS date) AS varchar(10))", str("2026-12-01")); // a date alone: yyyy-mm-dd
    check("SELECT CONVERT(varchar, CAST('20261201' AS date), 104)", str("01.12.2026"));
    check("SELECT CONVERT(varchar, GETDATE(), 999)", error("is not a valid style number"));
    // reading with a style
    check("SELECT CONVERT(datetime, '01.12.2026', 104)", dt("2026-12-01"));
    check("SELECT CONVERT(datetime, '31/12/2026 23:59:58', 103)", dt("2026-12-31 23:59:58"));
    check("SELECT CONVERT(date, '20261201', 112)", dt("2026-12-01"));
    check("SELECT CONVERT(datetime, '2026-12-01 10:15:30', 120)", dt("2026-12-01 10:15:30"));
    // Without a style, us_english reads the month first. So 12/31 parses, and 31.12.2026 on the
    // next line fails.
    check("SELECT CONVERT(datetime, '12/31/2026')", dt("2026-12-31"));     // no style: month first
    check("SELECT CONVERT(datetime, '31.12.2026')", error("Conversion failed when converting date and/or time"));
    check("SELECT CAST('Dec  1 2026 10:15AM' AS datetime)", dt("2026-12-01 10:15:00"));
    check("SELECT CAST('1 December 2026' AS datetime)", dt("2026-12-01"));
    // An empty string becomes the base date 1900-01-01, and a time alone falls on that base date.
    check("SELECT CAST('' AS datetime)", dt("1900-01-01"));
    check("SELECT CAST('10:30' AS datetime)", dt("1900-01-01 10:30:00"));
    check("SELECT CAST('2026-02-30' AS datetime)", error("Conversion failed when converting date and/or time"));
    // precision of the date-time types
    check("SELECT CAST('2026-12-01 10:15:30.001' AS datetime)", dt("2026-12-01 10:15:30"));
    check("SELECT CAST('2026-12-01 10:15:30.002' AS datetime)", dt("2026-12-01 10:15:30.003"));
    // smalldatetime rounds to the minute: 29.998 seconds rounds down, while 29.999 rounds up to
    // 10:16.
    check("SELECT CAST('2026-12-01 10:15:29.998' AS smalldatetime)", dt("2026-12-01 10:15:00"));
    check("SELECT CAST('2026-12-01 10:15:29.999' AS smalldatetime)", dt("2026-12-01 10:16:00"));
    check("SELECT CAST(GETDATE() AS date)", dt("2026-12-01"));
}

TEST_F(TsqlSemantics, CastAndConvertToNumbersAndTexts)
{
    // DECIMAL/NUMERIC round half away from zero, and refuse what does not fit
    check("SELECT CAST(2.675 AS DECIMAL(18,2))", num(2.68));
    check("SELECT CAST(-2.5 AS DECIMAL(18,0))", num(-3));
    check("SELECT CAST(1500.555 AS NUMERIC(10,2))", num(1500.56));
    check("SELECT CAST(0.005 AS DECIMAL(5,2))", num(0.01));
    check("SELECT CAST('12.345' AS DECIMAL(18,2))", num(12.35));
    // 7.00 divided by 2 keeps the decimal result 3.5, not an integer 3.
    check("SELECT CAST(7 AS DECIMAL(18,2)) / 2", num(3.5));
    check("SELECT CONVERT(DECIMAL(18,2), TUTAR * 3) FROM hareket WHERE NO = 1", num(31.5));
    // 12345.6 needs five digits before the point, but DECIMAL(5,2) leaves room for three.
    check("SELECT CAST(12345.6 AS DECIMAL(5,2))", error("Arithmetic overflow error converting"));
    check("SELECT CAST('12,5' AS DECIMAL(18,2))", error("Error converting data type varchar to numeric."));
    check("SELECT CAST(2.5 AS MONEY)", num(2.5));
    // INT truncates toward zero; text must be a whole number
    check("SELECT CAST(2.7 AS INT)", integer(2));
    check("SELECT CAST(-2.7 AS INT)", integer(-2));
    // Surrounding spaces are accepted, and the empty text becomes 0.
    check("SELECT CONVERT(INT, ' 42 ')", integer(42));
    check("SELECT CAST('' AS INT)", integer(0));
    check("SELECT CAST('4.2' AS INT)", error("Conversion failed when converting the varchar value '4.2' to data type int."));
    // 3000000000 is above the int maximum of 2147483647; TINYINT stops at 255.
    check("SELECT CAST(3000000000 AS INT)", error("Arithmetic overflow error converting expression to data type int."));
    check("SELECT CAST(300 AS TINYINT)", error("Arithmetic overflow error"));
    check("SELECT CAST(3000000000 AS BIGINT)", integer(3000000000LL));
    // 18:00 is 0.75 of a day, so the cast rounds up to 46356. Midnight of 1 Dec 2026 is therefore
    // day 46355, and the 06:00 below is 46355.25.
    check("SELECT CAST(CAST('2026-12-01 18:00' AS DATETIME) AS INT)", integer(46356)); // datetime to int rounds
    check("SELECT CAST(CAST('2026-12-01 06:00' AS DATETIME) AS FLOAT)", num(46355.25));
    check("SELECT CAST(1.5 AS DATETIME)", dt("1900-01-02 12:00:00"));
    // The difference of two datetimes is itself a datetime, 30 days after 1900-01-01, and as an
    // int it is 30.
    check("SELECT CAST('20261201' AS DATETIME) - CAST('20261101' AS DATETIME)", dt("1900-01-31"));
    check("SELECT CAST(CAST('20261201' AS DATETIME) - CAST('20261101' AS DATETIME) AS INT)", integer(30));
    check("SELECT CAST('1e3' AS FLOAT)", num(1000));
    check("SELECT CAST(1 AS BIT)", integer(1));
    check("SELECT CAST('false' AS BIT)", integer(0));
    // VARCHAR/NVARCHAR/CHAR cut to their length (30 when none is given)
    check("SELECT CAST('abcdef' AS VARCHAR(3))", str("abc"));
    check("SELECT CAST(N'Şahin' AS NVARCHAR(2))", str("Şa"));
    // CHAR(4) pads 'ab' with two spaces before the '|' is appended.
    check("SELECT CAST('ab' AS CHAR(4)) + '|'", str("ab  |"));
    // VARCHAR without a length in a CAST is 30, so 40 digits are cut to their first 30.
    check("SELECT CAST('0123456789012345678901234567890123456789' AS VARCHAR)", str("012345678901234567890123456789"));
    check("SELECT CAST(CARI_ISIM AS NVARCHAR(MAX)) FROM TB_CARISABIT WHERE CARI_KOD = 'C001'", str("Şahin Oto Yedek Parça"));
    // A number too long for the text length gives "*" rather than an error or a cut.
    check("SELECT CAST(123 AS VARCHAR(2))", str("*")); // an int too long for the text
    check("SELECT CAST(1500.5 AS VARCHAR(20))", str("1500.5"));
    // A DECIMAL(18,2) keeps its scale in text, so 1500.5 prints as 1500.50, unlike the plain
    // literal above.
    check("SELECT CAST(CAST(1500.5 AS DECIMAL(18,2)) AS VARCHAR(20))", str("1500.50")); // a decimal keeps its scale
    check("SELECT 'Tutar: ' + CONVERT(VARCHAR, CAST(1234.5 AS DECIMAL(18,2)))", str("Tutar: 1234.50"));
    check("SELECT CAST(BAKIYE AS VARCHAR(10)) + ' TL' FROM TB_CARISABIT WHERE CARI_KOD = 'C002'", str("-20 TL"));
    check("SELECT CAST(123456.78 AS DECIMAL(18,2)) + 0", num(123456.78));
    // a converted text compares under the database's collation
    check("SELECT COUNT(*) FROM TB_CARISABIT WHERE CAST(CARI_KOD AS VARCHAR(10)) = 'c001'", integer(1));
}

// TOP limits the SELECT it is written in; in a UNION that is one branch, not the whole result.
TEST_F(TsqlSemantics, TopLimitsItsOwnBranchOfAUnion)
{
    // TOP 1 limits only the first branch: 1 row plus all 7 gives 8.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT TOP 1 NO FROM hareket UNION ALL SELECT NO FROM hareket) x").toInt(), 8);
    // The final ORDER BY sorts the whole union, so row 7 from the TOP branch lands after 1 and 2.
    EXPECT_EQ(numbers("SELECT TOP 1 NO FROM hareket WHERE NO > 6 UNION ALL SELECT NO FROM hareket WHERE NO <= 2 ORDER BY NO"),
              QStringList({"1", "2", "7"}));
    EXPECT_EQ(numbers("SELECT NO FROM hareket WHERE NO <= 2 UNION ALL SELECT TOP 1 NO FROM hareket WHERE NO = 7 "
                      "ORDER BY NO DESC"),
              QStringList({"7", "2", "1"}));
    // The two branches draw from disjoint NO ranges, so UNION's duplicate removal drops nothing.
    // The count is 2 + 1 = 3, whichever rows TOP picks without an ORDER BY.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT TOP 2 NO FROM hareket WHERE NO > 3 UNION SELECT TOP (1) NO "
                     "FROM hareket WHERE NO < 3) x").toInt(),
              3);
    // alone, TOP still follows the ORDER BY
    EXPECT_EQ(numbers("SELECT TOP 2 NO FROM hareket ORDER BY TARIH DESC"), QStringList({"4", "3"}));
    // TOP 3 by NO descending picks 7, 6 and 5, and the outer ORDER BY lists them ascending.
    EXPECT_EQ(numbers("SELECT NO FROM hareket WHERE NO IN (SELECT TOP 3 NO FROM hareket ORDER BY NO DESC) ORDER BY NO"),
              QStringList({"5", "6", "7"}));
}
