// The ODBC backend's generic paths, against the SQLite3 ODBC driver (the SQL Server paths share them).
#include "DbFixture.h"

#include "db/RowSet.h"

#include <QTcpServer>

using namespace dbtest;
using db::DbError;
using db::Query;

namespace {

// OdbcTest gives each test a fresh SQLite file in its own temporary directory, reached through an
// ODBC connection string. `dir` is declared before `session`, so members are destroyed in reverse
// order: the session closes before the directory and its file are removed.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.open(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(dir.filePath("odbc.db")));
        ASSERT_TRUE(session.isOpen());
        // Not embedded, so every test here goes through the ODBC backend and not the embedded
        // environment.
        ASSERT_FALSE(session.isEmbedded());
        // One column per kind of value that the tests bind: text, integer, real, timestamp, blob
        // and bit.
        Query(session, "CREATE TABLE t(id INTEGER PRIMARY KEY, ad TEXT, adet INTEGER, fiyat REAL, tarih TIMESTAMP, "
                       "resim BLOB, onay BIT)")
            .execute();
    }

    QTemporaryDir dir;
    db::Session session;
};

} // namespace

TEST_F(OdbcTest, EveryBindTypeAndNullRoundTrips)
{
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 30, 15));
    // The explicit length of 4 is needed because the data starts with a zero byte. Without it,
    // QByteArray would stop at that byte and the blob would be empty.
    const QByteArray blob("\x00\x01\x02\xff", 4);
    Query ins(session, "INSERT INTO t(id, ad, adet, fiyat, tarih, resim, onay) VALUES(:ID, :AD, :ADET, :FIYAT, :TARIH, :RESIM, :ONAY)");
    ins.bind("ID", 1);
    // Non-ASCII text checks that wide characters survive the bind and the fetch unchanged.
    ins.bind("AD", QStringLiteral("Şahin İğne ışık"));
    // 5000000000 is above the 32-bit maximum of 2147483647, so this round trip fails if the value
    // is narrowed to int anywhere.
    ins.bind("ADET", qlonglong(5000000000LL));
    ins.bind("FIYAT", 12.75);
    ins.bind("TARIH", when);
    ins.bind("RESIM", blob);
    ins.bind("ONAY", true);
    EXPECT_EQ(ins.execute(), 1);
    Query nul(session, "INSERT INTO t(id, ad, adet, fiyat, tarih, resim, onay) VALUES(:ID, :AD, :ADET, :FIYAT, :TARIH, :RESIM, :ONAY)");
    nul.bind("ID", 2);
    // No type is given here, while the following nulls name one; both forms must store NULL.
    nul.bindNull("AD");
    nul.bindNull("ADET", QMetaType::Int);
    nul.bindNull("FIYAT", QMetaType::Double);
    nul.bindNull("TARIH", QMetaType::QDateTime);
    nul.bindNull("RESIM", QMetaType::QByteArray);
    // ONAY left unbound: NULL
    nul.execute();

    db::RowSet r = Query(session, "SELECT * FROM t ORDER BY id").open();
    ASSERT_EQ(r.rowCount(), 2);
    r.first();
    // The names are looked up in other cases than declared ("AD", "Fiyat"), so column lookup must
    // ignore case.
    EXPECT_EQ(r.asString("AD"), QStringLiteral("Şahin İğne ışık"));
    EXPECT_EQ(r.asInt64("adet"), 5000000000LL);
    EXPECT_DOUBLE_EQ(r.asDouble("Fiyat"), 12.75);
    EXPECT_EQ(r.asDateTime("tarih"), when);
    EXPECT_EQ(r.field("resim").toByteArray(), blob);
    EXPECT_TRUE(r.asBool("onay"));
    r.next();
    // Each column of row 2 must read back as an invalid QVariant, whether it got a typed null or
    // no binding at all.
    for (const char* c : {"ad", "adet", "fiyat", "tarih", "resim", "onay"})
        EXPECT_FALSE(r.field(c).isValid()) << c;
}

TEST_F(OdbcTest, LongTextAndBlobsComeInChunks)
{
    QString longText;
    // Each piece is 8 characters (six letters, a digit and a space), so 9000 pieces make 72000
    // characters, which is 144000 bytes in UTF-16.
    for (int i = 0; i < 9000; ++i)
        longText += QStringLiteral("ĞÜŞİÖÇ%1 ").arg(i % 10);
    ASSERT_GT(longText.size() * 2, 64 * 1024);
    // Byte i gets i*7 truncated to char. Since 7 is odd, every 256 bytes run through all 256
    // values, zeros included.
    QByteArray big(200 * 1024, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    Query ins(session, "INSERT INTO t(id, ad, resim) VALUES(1, :AD, :RESIM)");
    ins.bind("AD", longText);
    ins.bind("RESIM", big);
    ins.execute();
    db::RowSet r = Query(session, "SELECT ad, resim, length(ad) AS UZUNLUK FROM t").open();
    r.first();
    // SQLite's length() counts characters. It equals the QString size because every character here
    // is a single UTF-16 unit, which proves the stored text was not cut.
    EXPECT_EQ(r.asInt("UZUNLUK"), longText.size());
    EXPECT_EQ(r.asString("ad"), longText);
    EXPECT_EQ(r.field("resim").toByteArray(), big);
}

TEST_F(OdbcTest, ParametersByNameInAnyOrderRepeatedOrUnbound)
{
    Query(session, "INSERT INTO t(id, ad, adet) VALUES(1, 'a', 10), (2, 'b', 20), (3, NULL, 30)").execute();
    // :MIN and :min are one parameter used twice, and names match in any case. Trace with min=10
    // and max=10: adet between 10 and 10 gives id 1, ad='b' gives id 2, and id=10 matches nothing,
    // so the result is 2 rows.
    Query q(session, "SELECT id FROM t WHERE (adet >= :MIN AND adet <= :max) OR ad = :Ad OR id = :min ORDER BY id");
    q.bind("ad", "b");
    q.bind("MAX", 10);
    q.bind("min", 10);
    db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, "ID").toInt(), 1);
    EXPECT_EQ(r.value(1, "id").toInt(), 2);
    // The unbound :NEVER is NULL, and `ad = NULL` is never true. Only row 3, whose ad is NULL, is
    // counted, giving 1.
    Query u(session, "SELECT count(*) AS N FROM t WHERE ad = :NEVER OR ad IS NULL"); // unbound: NULL
    EXPECT_EQ(u.open().value(0, "n").toInt(), 1);
    // execute() returns the affected row count, which is 0 when no row matches.
    EXPECT_EQ(Query(session, "UPDATE t SET adet = 0 WHERE id > 100").execute(), 0);
}

TEST_F(OdbcTest, ErrorsCarryTheDriversTextAndKeepTheSession)
{
    try {
        Query(session, "SELECT * FROM yok_tablo").open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Command);
        // The message must carry the driver's own text, which names the missing table.
        EXPECT_TRUE(e.message().contains("yok_tablo")) << e.message().toStdString();
    }
    EXPECT_THROW(Query(session, "SELEC 1").open(), DbError);
    // Reading a column the result lacks throws, just like a bad statement does.
    EXPECT_THROW(Query(session, "SELECT 1").open().value(0, QStringLiteral("YOK")), DbError);
    // After three failed commands the session must still be open and run new queries.
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(Query(session, "SELECT 2 AS IKI").open().value(0, "iki").toInt(), 2);
}

TEST_F(OdbcTest, TransactionsCommitAndRollBack)
{
    session.beginTransaction();
    Query(session, "INSERT INTO t(id) VALUES(1)").execute();
    session.rollback();
    EXPECT_EQ(Query(session, "SELECT count(*) FROM t").open().value(0, 0).toInt(), 0);
    session.beginTransaction();
    // The nested begin joins the outer one, so a single commit ends the transaction and only the
    // row with id 2 stays.
    session.beginTransaction(); // joined
    Query(session, "INSERT INTO t(id) VALUES(2)").execute();
    session.commit();
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(Query(session, "SELECT count(*) FROM t").open().value(0, 0).toInt(), 1);
    // A commit with no open transaction throws.
    EXPECT_THROW(session.commit(), DbError);
}

TEST_F(OdbcTest, ProceduresThatTheSourceDoesNotHaveAreErrors)
{
    Query sp = Query::procedure(session, "ap_Yok");
    // The data source has no ap_Yok, so reading its parameters and calling it both throw.
    EXPECT_THROW(sp.refreshParameters(), DbError);
    sp.setParameter("@A", 1);
    EXPECT_THROW(sp.execute(), DbError);
    // A name that carries a second statement is refused. The count below would throw if t had been
    // dropped.
    EXPECT_THROW(Query::procedure(session, "x; DROP TABLE t").execute(), DbError); // names are checked
    EXPECT_EQ(Query(session, "SELECT count(*) FROM t").open().value(0, 0).toInt(), 0);
}

TEST(OdbcConnect, UnknownDriverOrUnreachableServerIsAConnectionError)
{
    {
        db::Session s;
        try {
            // An unknown driver must report a connection error in the same DBNETLIB form that a
            // SQL Server connection failure produces.
            s.open("DRIVER=NoSuchDriver;Database=x");
            FAIL();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnection());
            EXPECT_TRUE(e.message().contains("[DBNETLIB][Connection")) << e.message().toStdString();
        }
    }
    // The system's own string for a SQL Server at a port where nobody listens: FreeTDS refuses at once;
    // the login timeout bounds the wait either way.
    QTcpServer probe;
    // The test listens on any free local port, reads its number and closes it, which leaves a port
    // where nobody listens.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    db::Session s;
    s.setConnectionTimeout(3);
    try {
        // The host and port come from "Data Source=host,port"; the port is the closed one found
        // above.
        s.open(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=liste;"
                              "Initial Catalog=LISTE;Data Source=127.0.0.1,%1;Password=x;Application Name=C001.t1.v1")
                   .arg(port));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnection()) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith("[DBNETLIB][ConnectionOpen")) << e.message().toStdString();
    }
    // A failed open leaves the session closed and still not embedded.
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.isEmbedded());
}
