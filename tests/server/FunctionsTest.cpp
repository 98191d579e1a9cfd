// The server's scalar functions as SQL sees them.
#include "RawSql.h"
#include "common/TestDatabase.h"
#include "server/DemoPersonas.h"
#include "server/ReferenceDatabase.h"
#include "server/Schema.h"
#include "server/TurkishText.h"

namespace {

// An empty reference schema in memory, with the functions on a clock the test moves.
struct EmptyReference {
    std::shared_ptr<liste::ManualClock> clock =
        std::make_shared<liste::ManualClock>(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    sqlite3* db = nullptr;
    EmptyReference()
    {
        db = server::ReferenceDatabase::openRaw(":memory:", clock);
        server::schema::create(db);
    }
    ~EmptyReference() { sqlite3_close(db); }
    // One account movement; dates as days before 2026-12-01.
    void movement(const char* customer, int dueDaysAgo, double debit, double credit)
    {
        const QString due = QDate(2026, 12, 1).addDays(-dueDaysAgo).toString("yyyy-MM-dd 00:00:00");
        queryRows(db, "INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES (?, ?, ?, ?, ?)",
                  {QString::fromUtf8(customer), due, due, debit, credit});
    }
    double overdue(const char* customer, int days, int lookback = 720, double balance = 1e9)
    {
        return queryValue(db, "SELECT af_YaslandirmaToplami(?, ?, ?, ?)",
                          {QString::fromUtf8(customer), balance, days, lookback})
            .toDouble();
    }
};

} // namespace

TEST(ReferenceFunctions, EngChangeFoldsCaseAndTurkishLettersAndKeepsWildcards)
{
    EmptyReference ref;
    struct Case { QVariant in; QVariant out; };
    const Case cases[] = {
        {QString("Şaft Rulmanı"), QString("SAFT RULMANI")},
        {QString("ışık İĞNE ğüç ÖÇ"), QString("ISIK IGNE GUC OC")},
        {QString("þAHÝN ýðþ Ð"), QString("SAHIN IGS G")},          // the client's converted forms
        {QString("%bal_ata%"), QString("%BAL_ATA%")},
        {QString("CITROËN C-ELYSÉE"), QString("CITROEN C-ELYSEE")},
        {QString("0 986 494 123"), QString("0 986 494 123")},
        {qint64(42), QString("42")},
        {12.5, QString("12.5")},
        {QString("2026-12-01 00:00:00"), QString("2026-12-01 00:00:00")},
        {QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant got = queryValue(ref.db, "SELECT af_EngChange(?, '')", {c.in});
        EXPECT_EQ(got.isValid(), c.out.isValid()) << c.in.toString().toStdString();
        EXPECT_EQ(got.toString(), c.out.toString()) << c.in.toString().toStdString();
    }
    // the C++ side gives the same text
    EXPECT_EQ(server::engChange(u"Gökhan Işık"), QString("GOKHAN ISIK"));
}

TEST(ReferenceFunctions, EngChangeMakesLookupFiltersLetterTolerant)
{
    TestDatabase tdb;
    // a customer typed as the client converts it, a brand with Turkish capitals typed in lower case
    const QString name = tdb.scalar("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_ISIM LIKE '%Ş%' LIMIT 1");
    ASSERT_FALSE(name.isEmpty());
    QString typed = name.mid(name.indexOf(QChar(0x015E)), 4);
    typed.replace(QChar(0x015E), QChar(0x00FE)); // Ş -> þ, as TrKarakterCevir does
    const QString filter = "SELECT COUNT(*) FROM VW_CARIBAKIYE WHERE 1=1 AND af_EngChange(CARI_ISIM,'') LIKE "
                           "af_EngChange('%" + typed + "%','')";
    EXPECT_GE(tdb.scalar(filter).toInt(), 1) << typed.toStdString();
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM VW_MARKA WHERE 1=1 AND af_EngChange(MARKA,'') LIKE af_EngChange('%şahin fi%','')"),
              "1");
}

TEST(ReferenceFunctions, OverdueAmountPaysOldestDebtsFirstAndCountsOnlyOverdueOpenParts)
{
    EmptyReference ref;
    ref.movement("C1", 100, 1000, 0);
    ref.movement("C1", 40, 500, 0);
    ref.movement("C1", 10, 300, 0);
    ref.movement("C1", 5, 0, 700); // pays 700 of the oldest invoice
    struct Case { int days, lookback; double balance, expected; };
    const Case cases[] = {
        {30, 720, 1e9, 300 + 500}, // open 300 (100 days) and 500 (40 days) are more than 30 days overdue
        {60, 720, 1e9, 300},
        {0, 720, 1e9, 300 + 500 + 300},
        {120, 720, 1e9, 0},
        {30, 90, 1e9, 500},        // beyond the look-back window
        {30, 720, 250, 250},       // never more than the balance
        {30, 720, -50, 0},         // a credit balance has nothing overdue
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ref.overdue("C1", c.days, c.lookback, c.balance), c.expected)
            << "days " << c.days << " lookback " << c.lookback << " balance " << c.balance;
    EXPECT_DOUBLE_EQ(ref.overdue("NOBODY", 30), 0);
    EXPECT_DOUBLE_EQ(queryValue(ref.db, "SELECT af_YaslandirmaToplami(NULL, 100, 30, 720)").toDouble(), 0);

    // the environment's clock decides what is overdue, not the wall clock
    ref.clock->set(QDateTime(QDate(2026, 12, 1).addDays(25), QTime(9, 0)));
    EXPECT_DOUBLE_EQ(ref.overdue("C1", 30), 300 + 500 + 300);
}

TEST(ReferenceFunctions, EBelgeCountsTheElectronicDocumentsOfAnInvoice)
{
    TestDatabase tdb;
    const QString withDoc = tdb.scalar("SELECT BELGE_NO || '|' || CARI_KOD FROM TB_EBELGE LIMIT 1");
    const QString without = tdb.scalar("SELECT FATIRS_NO || '|' || CARI_KODU FROM TBLFATUIRS f WHERE NOT EXISTS (SELECT 1 FROM "
                                       "TB_EBELGE e WHERE e.BELGE_NO = f.FATIRS_NO) LIMIT 1");
    auto count = [&](const QString& pair) {
        return tdb.scalar(QStringLiteral("SELECT af_EBelge('%1', '%2')").arg(pair.section('|', 0, 0), pair.section('|', 1, 1))).toInt();
    };
    EXPECT_GT(count(withDoc), 0);
    EXPECT_EQ(count(without), 0);
    // another customer's document with the same number is not this one's
    EXPECT_EQ(count(withDoc.section('|', 0, 0) + "|NOBODY"), 0);
}
