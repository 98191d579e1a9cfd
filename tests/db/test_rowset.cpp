// RowSet storage: typed columns, mixed columns, lookup by name, cursor and conversions.
#include "db/DbError.h"
#include "db/RowSet.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using db::RowSet;

namespace {

// Two rows over six columns. An empty QVariant is a NULL cell, and the types differ per column.
RowSet sample()
{
    RowSet r({"STOK_KODU", "Miktar", "Fiyat", "TARIH", "ONAY", "NOT"});
    r.appendRow({QStringLiteral("A1"), 3, 12.5, QDateTime(QDate(2026, 1, 2), QTime(0, 0)), true, QVariant()});
    r.appendRow({QStringLiteral("B2"), 0, 0.0, QVariant(), false, QStringLiteral("şey")});
    return r;
}

} // namespace

TEST(RowSet, LooksUpColumnsCaseInsensitivelyFirstDuplicateWins)
{
    RowSet r({"tip", "ACIKLAMA", "TIP"});
    r.appendRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // "tip" and "TIP" both match "TIP", and the first one wins. A missing name gives -1.
    EXPECT_EQ(r.columnIndex("TIP"), 0);
    EXPECT_EQ(r.columnIndex("Aciklama"), 1);
    EXPECT_EQ(r.columnIndex("yok"), -1);
    EXPECT_EQ(r.value(0, QStringLiteral("Tip")).toString(), "a");
    // Column names keep their original case, duplicates included.
    EXPECT_EQ(r.columnNames(), QStringList({"tip", "ACIKLAMA", "TIP"}));
}

TEST(RowSet, CursorWalksRowsAndReadsWithConversions)
{
    RowSet r = sample();
    int seen = 0;
    // first() and next() return false once no row is left. After the loop the cursor is at eof and
    // stays there.
    for (bool ok = r.first(); ok; ok = r.next())
        ++seen;
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(r.eof());
    EXPECT_FALSE(r.next());

    r.first();
    EXPECT_EQ(r.asString("stok_kodu"), "A1");
    EXPECT_EQ(r.asInt("miktar"), 3);
    EXPECT_DOUBLE_EQ(r.asDouble("FIYAT"), 12.5);
    EXPECT_EQ(r.asDateTime("tarih"), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    // asString formats a date-time column as day.month.year with no time.
    EXPECT_EQ(r.asString("tarih"), "02.01.2026");
    EXPECT_TRUE(r.asBool("onay"));
    EXPECT_EQ(r.asString("onay"), "True");
    // A NULL cell reads as an empty string.
    EXPECT_EQ(r.asString("not"), "");
    r.next();
    EXPECT_FALSE(r.asDateTime("TARIH").isValid());
    EXPECT_EQ(r.asString("NOT"), QStringLiteral("şey"));
    EXPECT_EQ(r.asInt("NOT"), 0); // non-numeric text reads as 0

    RowSet empty({"A"});
    EXPECT_FALSE(empty.first());
    EXPECT_TRUE(empty.eof());
    // With no current row, a known column reads as NULL, while an unknown column still throws.
    EXPECT_FALSE(empty.field("A").isValid()); // no current row: NULL, not a crash
    EXPECT_THROW(empty.field("B"), db::DbError);
}

TEST(RowSet, TextAndNumberConversionsFollowTheFieldRules)
{
    struct Case {
        QVariant v;
        int asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {QVariant(), 0, 0, false},
        {QStringLiteral("12"), 12, 12, true},
        {QStringLiteral(" 7.6 "), 8, 7.6, true},
        {QStringLiteral("abc"), 0, 0, false},
        {QStringLiteral("True"), 0, 0, true},
        {QStringLiteral("0"), 0, 0, false},
        {2.5, 3, 2.5, true},
        {-2.5, -3, -2.5, true},
        {qlonglong(5000000000LL), 2147483647, 5e9, true},
        {false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own one-column RowSet, so no column type carries over between values.
        RowSet r({"X"});
        r.appendRow({c.v});
        r.first();
        EXPECT_EQ(r.asInt("X"), c.asInt) << c.v.toString().toStdString();
        EXPECT_DOUBLE_EQ(r.asDouble("X"), c.asDouble) << c.v.toString().toStdString();
        EXPECT_EQ(r.asBool("X"), c.asBool) << c.v.toString().toStdString();
    }
}

TEST(RowSet, ColumnsKeepTheirTypeAndMixedColumnsFallBack)
{
    RowSet r;
    r.addColumn("N");
    r.addColumn("D", RowSet::ColumnType::Double);
    r.addColumn("M");
    r.addColumn("T", RowSet::ColumnType::DateTime);
    // Column N gets Int from its first non-null value. Integers come back as qlonglong, D stores
    // them as double, and addText takes the byte length.
    r.addNull(); r.addInt(1); r.addInt(1); r.addText("2026-03-04 05:06:07", 19); r.endRow();
    r.addInt(7); r.addDouble(1.5); r.addText("x", 1); r.addText("not a date", 10); r.endRow();
    EXPECT_EQ(r.columnType(0), RowSet::ColumnType::Int);
    EXPECT_FALSE(r.value(0, 0).isValid());
    EXPECT_EQ(r.value(1, 0), QVariant(qlonglong(7)));
    EXPECT_EQ(r.value(0, 1).typeId(), QMetaType::Double); // an integer in a REAL column is a double
    EXPECT_EQ(r.value(1, 1).toDouble(), 1.5);
    EXPECT_EQ(r.value(0, 2), QVariant(qlonglong(1))); // the mixed column keeps each value's own type
    EXPECT_EQ(r.value(1, 2), QVariant(QStringLiteral("x")));
    // The DateTime column parses text it can read and keeps any other text as a string.
    EXPECT_EQ(r.value(0, 3), QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))));
    EXPECT_EQ(r.value(1, 3), QVariant(QStringLiteral("not a date")));
}

TEST(RowSet, CopiesShareRowsUntilOneIsEdited)
{
    RowSet a = sample();
    RowSet b = a;
    b.setValue(0, 0, QStringLiteral("Değişti"));
    // The cell keeps the new value's type even in an integer column. b's edits must not reach a.
    b.setValue(1, 1, QStringLiteral("on")); // another type: the cell keeps it
    EXPECT_EQ(a.value(0, 0).toString(), "A1");
    EXPECT_EQ(b.value(0, 0).toString(), QStringLiteral("Değişti"));
    EXPECT_EQ(b.value(1, 1).toString(), "on");
    EXPECT_EQ(b.value(0, 1), QVariant(qlonglong(3)));
    b.setValue(0, 1, QVariant());
    EXPECT_TRUE(b.isNull(0, 1));
    // Row 5 is past the two rows, so setValue throws.
    EXPECT_THROW(b.setValue(5, 0, 1), db::DbError);
}

TEST(RowSet, ParsesStoredDateTimeForms)
{
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-12-01", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
        {"2026-12-01 10:20", QDateTime(QDate(2026, 12, 1), QTime(10, 20))},
        {"2026-12-01 10:20:30", QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30))},
        {"2026-12-01T10:20:30.5", QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30, 500))},
        {"2026-12-01 10:20:30.123", QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30, 123))},
        {"2026-02-30", QDateTime()},
        {"01.12.2026", QDateTime()},
        {"2026-12-01 25:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowSet::parseDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(RowSet, EveryCellSurvivesChunkAndBlockBoundariesAndCopies)
{
    // enough rows to pass every doubling chunk and several fixed ones; texts of growing sizes
    // cross the text blocks, and a few are larger than a block
    const int rows = 40000;
    auto text = [](int r) {
        // r = 0, 9973, 19946, 29919 and 39892 get over 70000 characters each. Other rows grow by
        // r%300 letters.
        if (r % 9973 == 0)
            return QString(70000 + r % 7, QChar(u'ş'));
        return QStringLiteral("satır-%1-").arg(r) + QString(r % 300, QChar(u'a' + r % 26));
    };
    RowSet rs;
    rs.addColumn("N", RowSet::ColumnType::Int);
    rs.addColumn("T");
    rs.addColumn("D", RowSet::ColumnType::Double);
    for (int r = 0; r < rows; ++r) {
        // Every 17th row is NULL. r*1000003 needs 64 bits: at r=39999 it is about 4.0e10.
        r % 17 == 0 ? rs.addNull() : rs.addInt(qint64(r) * 1000003);
        const QByteArray u = text(r).toUtf8();
        rs.addText(u.constData(), u.size());
        rs.addDouble(r / 4.0);
        rs.endRow();
    }
    RowSet copy = rs;
    copy.setValue(rows - 1, 1, QStringLiteral("değişti"));
    // Row 123 is not a multiple of 17, so the edit replaces a non-null value.
    copy.setValue(123, 0, 7);
    for (const RowSet* set : {&rs, &copy}) {
        ASSERT_EQ(set->rowCount(), rows);
        for (int r = 0; r < rows; ++r) {
            const bool edited = set == &copy;
            if (edited && r == 123)
                ASSERT_EQ(set->value(r, 0), QVariant(qlonglong(7)));
            else if (r % 17 == 0)
                ASSERT_TRUE(set->isNull(r, 0)) << r;
            else
                ASSERT_EQ(set->value(r, 0).toLongLong(), qint64(r) * 1000003) << r;
            const QString expected = edited && r == rows - 1 ? QStringLiteral("değişti") : text(r);
            ASSERT_EQ(set->value(r, 1).toString(), expected) << r;
            // r/4.0 is exact in double, so equality holds.
            ASSERT_EQ(set->value(r, 2).toDouble(), r / 4.0) << r;
        }
    }
    EXPECT_EQ(rs.value(rows - 1, 1).toString(), text(rows - 1)); // the original is untouched
}

TEST(RowSet, ResultsBuiltOneAfterAnotherKeepTheirOwnCells)
{
    // the memory of a result that is gone serves the next ones; a result still held must keep its
    // own, also when a copy of it outlives the original
    auto build = [](int seed) {
        RowSet rs;
        rs.addColumn("N", RowSet::ColumnType::Int);
        rs.addColumn("T");
        for (int r = 0; r < 60000; ++r) {
            rs.addInt(qint64(r) * seed);
            const QByteArray u = QStringLiteral("ürün-%1-%2").arg(seed).arg(r).toUtf8();
            rs.addText(u.constData(), u.size());
            rs.endRow();
        }
        return rs;
    };
    auto intact = [](const RowSet& rs, int seed) {
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (rs.value(r, 0).toLongLong() != qint64(r) * seed
                || rs.value(r, 1).toString() != QStringLiteral("ürün-%1-%2").arg(seed).arg(r))
                return false;
        }
        return rs.rowCount() == 60000;
    };
    // held shares first's rows and must outlive it. build(5)'s memory is freed at once and may be
    // reused by the later builds, which must not overwrite held's cells.
    std::optional<RowSet> held;
    {
        RowSet first = build(3);
        held = first; // shares the rows
        build(5);     // built and gone at once
    }
    std::vector<RowSet> later;
    for (int seed : {7, 11, 13})
        later.push_back(build(seed));
    EXPECT_TRUE(intact(*held, 3));
    EXPECT_TRUE(intact(later[0], 7));
    EXPECT_TRUE(intact(later[1], 11));
    EXPECT_TRUE(intact(later[2], 13));
}
