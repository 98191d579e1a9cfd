// Session, Query and the embedded backend: binding, reading, transactions, connection failures.
#include "DbFixture.h"

#include "db/RowSet.h"

#include <QFile>
#include <thread>

using namespace dbtest;
using db::DbError;
using db::Query;

namespace {

// Exercises the database layer end to end on the embedded backend through the DbTest fixture,
// which provides session, env, path and the select and scalar helpers. Each test builds Query
// objects on a Session, binds named parameters, runs execute or open, and reads the resulting
// RowSet back by column name or index, so every check goes through the same bind, execute and read
// path. The env hooks onCall and onConnect inject faults and delays into that path to produce the
// Connection, Command, Raised and Timeout error kinds and to show which of them close the session.
// The ConnectionString tests only parse and rebuild login strings and never open a session.
// kInsert names all eight tb_sepet columns that the bind tests fill.
const char* kInsert = "insert into tb_sepet\n(cari_kodu,stok_kodu,miktar,sp_onay,sp_not,kayit_zamani,resim,aktif)\n"
                      "values\n(:cari_kodu,:stok_kodu,:miktar,:sp_onay,:sp_not,:kayit_zamani,:resim,:aktif)";

} // namespace

TEST_F(DbTest, EveryBindTypeRoundTripsWithItsType)
{
    // Milliseconds are included so the equality check further down proves that sub-second
    // precision survives the round trip, not just whole seconds.
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 30, 15, 250));
    // The explicit length of 9 keeps the leading zero byte, which the single-argument constructor
    // would treat as the end of the string; the blob therefore checks that binary data with NUL
    // and high bytes is stored whole.
    const QByteArray blob("\x00\x01\xff\xfe JPEG", 9);
    Query ins(*session, QString::fromUtf8(kInsert));
    ins.bind("cari_kodu", QStringLiteral("C001"));
    ins.bind("STOK_KODU", QStringLiteral("0 986 494 123")); // names are case-insensitive
    ins.bind("miktar", 2.5);
    ins.bind("sp_onay", 1);
    ins.bind("sp_not", QStringLiteral("ğüşiöç ĞÜŞİÖÇ ı"));
    ins.bind("kayit_zamani", when);
    ins.bind("resim", blob);
    ins.bind("aktif", true);
    // execute returns the affected row count, so a single inserted row gives 1.
    EXPECT_EQ(ins.execute(), 1);

    db::RowSet r = select("select * from tb_sepet");
    ASSERT_EQ(r.rowCount(), 1);
    ASSERT_TRUE(r.first());
    // Lookup by name ignores case on the read side too: the upper-case CARI_KODU finds the
    // lower-case cari_kodu column.
    EXPECT_EQ(r.field("CARI_KODU"), QVariant(QStringLiteral("C001")));
    EXPECT_EQ(r.asString("stok_kodu"), QStringLiteral("0 986 494 123"));
    // The typeId checks confirm that the backend hands back the bound type (Double, QDateTime,
    // Bool) rather than text or an integer, which the as* converters alone could hide.
    EXPECT_EQ(r.field("miktar").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(r.asDouble("miktar"), 2.5);
    EXPECT_EQ(r.asInt("sp_onay"), 1);
    EXPECT_EQ(r.asString("sp_not"), QStringLiteral("ğüşiöç ĞÜŞİÖÇ ı"));
    EXPECT_EQ(r.field("kayit_zamani").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(r.asDateTime("kayit_zamani"), when);
    EXPECT_EQ(r.field("resim").toByteArray(), blob);
    EXPECT_EQ(r.field("aktif").typeId(), QMetaType::Bool);
    EXPECT_TRUE(r.asBool("aktif"));
}

TEST_F(DbTest, NullsBoundAndUnboundReadBackAsNull)
{
    Query ins(*session, QString::fromUtf8(kInsert));
    ins.bind("cari_kodu", QStringLiteral("C001"));
    // bindNull carries a type, so the driver receives a typed NULL; binding an invalid QVariant,
    // as on the next line, must have the same result.
    ins.bindNull("miktar", QMetaType::Double);
    ins.bind("sp_not", QVariant());
    ins.bindNull("kayit_zamani", QMetaType::QDateTime);
    // stok_kodu, sp_onay, resim and aktif are never bound: they reach the database as NULL
    ins.execute();
    db::RowSet r = select("select stok_kodu, miktar, sp_onay, sp_not, kayit_zamani, resim, aktif from tb_sepet");
    ASSERT_TRUE(r.first());
    // Every selected column, whether bound as null or never bound, must be null in row 0; the
    // column name is printed on failure to show which one was not.
    for (int c = 0; c < r.columnCount(); ++c)
        EXPECT_TRUE(r.isNull(0, c)) << r.columnName(c).toStdString();
    // The convenience readers map NULL to the type's empty value (empty string, 0, false, an
    // invalid QDateTime) instead of throwing.
    EXPECT_EQ(r.asString("sp_not"), QString());
    EXPECT_EQ(r.asInt("miktar"), 0);
    EXPECT_FALSE(r.asBool("aktif"));
    EXPECT_FALSE(r.asDateTime("kayit_zamani").isValid());
}

TEST_F(DbTest, HostileValuesAreStoredVerbatim)
{
    // Each value would change the statement if it were pasted into the SQL text: a quote with a
    // comment, doubled quotes and comment markers, placeholder-like tokens, Turkish letters with a
    // tab and a newline, and only spaces. Storing them unchanged shows that values travel as bound
    // data.
    const QStringList hostile = {
        QStringLiteral("'; DROP TABLE tb_sepet; --"),
        QStringLiteral("O''Brien's \"quoted\" -- not a comment /* nor this */"),
        QStringLiteral(":NOT :KEY ? ?1 @X"),
        QStringLiteral("Şişli İŞ Iğdır ığ\t\nsatır"),
        QStringLiteral("   "),
    };
    for (const QString& v : hostile) {
        // NOT is an SQL keyword used here as a parameter name, so the placeholder scanner must
        // still treat it as a parameter.
        Query ins(*session, QStringLiteral("insert into tb_sepet(cari_kodu, sp_not) values(:C, :NOT)"));
        ins.bind("C", v);
        ins.bind("NOT", v);
        ins.execute();
    }
    // Ordering by inckeyno is what lines row i up with hostile[i]; the loop below relies on it
    // following insertion order.
    db::RowSet r = select("select cari_kodu, sp_not from tb_sepet order by inckeyno");
    ASSERT_EQ(r.rowCount(), hostile.size());
    for (int i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(r.value(i, "cari_kodu").toString(), hostile[i]);
        EXPECT_EQ(r.value(i, "SP_NOT").toString(), hostile[i]);
    }
    // and finding them again by value works too
    EXPECT_EQ(scalar("select count(*) from tb_sepet where sp_not = :v", {{"v", hostile[0]}}).toInt(), 1);
}

TEST_F(DbTest, MissingColumnByNameIsAnErrorNotACrash)
{
    // The result holds only CARI_KOD, so CARI_ISIM exists in the table but not in this row set.
    db::RowSet r = select("select CARI_KOD from TB_CARISABIT order by CARI_KOD");
    ASSERT_TRUE(r.first());
    // try/catch is used instead of EXPECT_THROW so the exact message text can be checked.
    try {
        r.field("CARI_ISIM");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'CARI_ISIM' not found"));
    }
    // Every by-name accessor, typed or row-indexed, reports a missing column with the same
    // DbError.
    EXPECT_THROW(r.asString("YOK"), DbError);
    EXPECT_THROW(r.value(0, QStringLiteral("YOK")), DbError);
}

TEST_F(DbTest, ServerStyleErrorsForUnknownObjects)
{
    // Each case pairs a statement naming an unknown table or column with the server-style message
    // it must produce.
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"select * from TB_YOK", "Invalid object name 'TB_YOK'."},
        {"select YOK_KOLON from TB_CARISABIT", "Invalid column name 'YOK_KOLON'."},
    };
    for (const Case& c : cases) {
        try {
            select(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            // These errors are of kind Command, not Connection, which is why the session stays
            // open afterwards.
            EXPECT_EQ(e.kind(), DbError::Kind::Command);
        }
    }
    EXPECT_TRUE(session->isOpen()); // a failing command leaves the session usable
}

TEST_F(DbTest, TransactionsCommitRollBackAndJoin)
{
    session->beginTransaction();
    EXPECT_TRUE(session->inTransaction());
    Query(*session, "update TB_CARISABIT set BAKIYE = 1 where CARI_KOD = 'C001'").execute();
    session->beginTransaction(); // joins the running one
    // A single rollback ends the whole joined transaction, so the update made after the outer
    // begin is undone and BAKIYE returns to the seeded 1500.5.
    session->rollback();
    EXPECT_FALSE(session->inTransaction());
    EXPECT_DOUBLE_EQ(scalar("select BAKIYE from TB_CARISABIT where CARI_KOD='C001'").toDouble(), 1500.5);

    session->beginTransaction();
    Query(*session, "update TB_CARISABIT set BAKIYE = 2 where CARI_KOD = 'C001'").execute();
    // After a commit, the update to 2 is visible to the following scalar read.
    session->commit();
    EXPECT_DOUBLE_EQ(scalar("select BAKIYE from TB_CARISABIT where CARI_KOD='C001'").toDouble(), 2.0);

    EXPECT_THROW(session->commit(), DbError); // nothing to commit
    EXPECT_NO_THROW(session->rollback());     // rolling back nothing is harmless
}

TEST_F(DbTest, AnotherSessionSeesOnlyCommittedWork)
{
    // other is a second Session on the same file and so acts as a separate connection.
    db::Session other(env);
    other.open(connectionString(path, QStringLiteral("banner")));
    session->beginTransaction();
    Query(*session, "update TB_CARISABIT set BAKIYE = 7 where CARI_KOD = 'C001'").execute();
    Query read(other, "select BAKIYE from TB_CARISABIT where CARI_KOD='C001'");
    // Before the commit the reader still sees the seeded 1500.5; opening the same Query again
    // after the commit gives 7, so each call to open runs the statement again.
    EXPECT_DOUBLE_EQ(read.open().value(0, 0).toDouble(), 1500.5);
    session->commit();
    EXPECT_DOUBLE_EQ(read.open().value(0, 0).toDouble(), 7.0);
}

TEST(SessionOpen, MissingUnreadableOrForeignFilesAreConnectionErrors)
{
    // The temporary directory holds the failing data sources and is removed at the end of the
    // test.
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.db");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // There are three sources that cannot be opened: a name that does not exist, a 4096-byte file
    // of 'x' that is not a database, and a directory.
    const QString cases[] = {dir.filePath("yok.db"), garbage, dir.path()};
    for (const QString& ds : cases) {
        // Each case gets a fresh TestEnv, since this plain TEST has no DbTest fixture.
        db::Session s(std::make_shared<TestEnv>());
        try {
            s.open(connectionString(ds));
            ADD_FAILURE() << ds.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnection()) << e.message().toStdString();
            // Each message must carry the server-style connection prefix and the file name of the
            // data source that failed.
            EXPECT_TRUE(e.message().contains("[DBNETLIB][Connection")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QFileInfo(ds).fileName())) << e.message().toStdString();
        }
        // A failed open leaves the session closed.
        EXPECT_FALSE(s.isOpen());
    }
}

TEST_F(DbTest, DroppedConnectionStaysDroppedUntilReopened)
{
    int closedSignals = 0;
    // Counts emissions of Session::closed; the drop must emit it exactly once.
    QObject::connect(session.get(), &db::Session::closed, [&] { ++closedSignals; });
    bool down = true;
    // The hook receives the absolute database path and a second argument that is unused here;
    // throwing from it simulates a network failure during the call.
    env->onCall = [&](const QString& p, const QString&) {
        EXPECT_EQ(p, QFileInfo(path).absoluteFilePath());
        if (down) {
            down = false; // the fault fires once; the session must not come back by itself
            throw DbError(QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]General network error. "
                                         "Check your network documentation."),
                          DbError::Kind::Connection);
        }
    };
    try {
        select("select count(*) from TB_CARISABIT");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnection());
        EXPECT_TRUE(e.message().startsWith("[DBNETLIB][ConnectionWrite"));
    }
    // A Connection error closes the session, unlike the Command and Raised errors in the other
    // tests.
    EXPECT_FALSE(session->isOpen());
    EXPECT_EQ(closedSignals, 1);
    // On the second select the hook no longer throws (down is false), yet the call must still fail
    // with a Connection error, which shows the session stays closed until it is reopened.
    try {
        select("select count(*) from TB_CARISABIT");
        FAIL() << "a dropped session answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnection());
        EXPECT_TRUE(e.message().contains("[DBNETLIB][Connection"));
    }
    session->reopen();
    // After reopen the seeded table answers with its three rows.
    EXPECT_EQ(scalar("select count(*) from TB_CARISABIT").toInt(), 3);
}

TEST_F(DbTest, ConnectFaultFailsTheReopen)
{
    // Throwing from onConnect makes establishing the connection fail, and with it the reopen.
    env->onConnect = [](const QString&) {
        throw DbError(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied."),
                      DbError::Kind::Connection);
    };
    EXPECT_THROW(session->reopen(), DbError);
    EXPECT_FALSE(session->isOpen());
    // Clearing the hook lets the next reopen succeed on the same Session object.
    env->onConnect = nullptr;
    session->reopen();
    EXPECT_TRUE(session->isOpen());
}

TEST_F(DbTest, RaisedAndCommandErrorsFromTheHookPropagateUnchangedAndKeepTheSession)
{
    // The hook throws only when its second argument mentions TB_CARISABIT, which the select below
    // does.
    env->onCall = [](const QString&, const QString& what) {
        if (what.contains("TB_CARISABIT"))
            throw DbError(QStringLiteral("Sipariş limiti aşıldı"), DbError::Kind::Raised);
    };
    try {
        select("select * from TB_CARISABIT");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Raised);
        EXPECT_EQ(e.message(), QStringLiteral("Sipariş limiti aşıldı"));
    }
    // A Raised error, like a Command error, leaves the session open.
    EXPECT_TRUE(session->isOpen());
}

TEST_F(DbTest, SlowCallTimesOutPerCommandTimeout)
{
    // Each call sleeps 1200 ms: longer than a 1-second timeout but far within 90 seconds.
    env->onCall = [](const QString&, const QString&) { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); };
    Query q(*session, "select count(*) from TB_CARISABIT");
    q.setCommandTimeout(1);
    try {
        q.open();
        FAIL() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Timeout);
        EXPECT_EQ(e.message(), QStringLiteral("Query timeout expired"));
    }
    EXPECT_TRUE(session->isOpen());
    q.setCommandTimeout(90); // a longer per-command timeout lets the same slow call through
    EXPECT_EQ(q.open().value(0, 0).toInt(), 3);
    // setCommandTimeout changes only that Query: the session default stays 5, and a newly made
    // Query starts from that 5.
    EXPECT_EQ(session->commandTimeout(), 5);
    EXPECT_EQ(Query(*session).commandTimeout(), 5);
}

TEST_F(DbTest, LongRunningStatementIsInterruptedAtItsTimeout)
{
    // The recursive CTE has no stop condition, so only the timeout can end it; this shows the
    // timeout interrupts work inside the engine, not only a slow hook.
    Query q(*session, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
    q.setCommandTimeout(1);
    try {
        q.open();
        FAIL() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Timeout);
    }
    // The session still answers normally after the interrupted statement.
    EXPECT_EQ(scalar("select count(*) from TB_CARISABIT").toInt(), 3);
}

TEST_F(DbTest, QueryListsItsParametersOnceInOrder)
{
    // :A and :a are one name when case is ignored, so only the first spelling is listed.
    // ':NOTAPARAM' sits inside a string literal and :NOR inside a -- comment, so neither counts.
    // :NOT, after the comment's line break, is a parameter.
    Query q(*session, "SELECT * FROM t WHERE a=:A AND b = :b AND c=:a AND d=':NOTAPARAM' -- :NOR\n AND e=:NOT");
    EXPECT_EQ(q.parameterNames(), QStringList({"A", "b", "NOT"}));
}

TEST_F(DbTest, SameNameTwiceGetsTheSameValue)
{
    // Binding only K must fill both :K and :k, because parameter names are case-insensitive.
    EXPECT_EQ(scalar("select count(*) from TB_CARISABIT where CARI_KOD = :K or CARI_ISIM = :k", {{"K", "C002"}}).toInt(), 1);
}

TEST(ConnectionStringParse, SystemStringAndBackendChoice)
{
    // The Password value is double-quoted and holds a semicolon and a doubled quote, which parse
    // collapses to a single quote character.
    const auto cs = db::ConnectionString::parse(
        "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=liste;Initial Catalog=LISTE;"
        "Data Source=10.0.0.5,1433;Password=\"p;w\"\"d\";Application Name=C001.t3.v1.2.3.4");
    EXPECT_EQ(cs.provider, "SQLOLEDB.1");
    EXPECT_TRUE(cs.persistSecurityInfo);
    EXPECT_FALSE(cs.autoTranslate);
    EXPECT_EQ(cs.userId, "liste");
    EXPECT_EQ(cs.initialCatalog, "LISTE");
    EXPECT_EQ(cs.password, "p;w\"d");
    EXPECT_EQ(cs.applicationName, "C001.t3.v1.2.3.4");
    // host and port are split from Data Source at the comma.
    EXPECT_EQ(cs.host(), "10.0.0.5");
    EXPECT_EQ(cs.port(), 1433);
    EXPECT_FALSE(cs.isEmbedded());
    EXPECT_EQ(db::ConnectionString::parse(cs.toString()).password, "p;w\"d"); // survives a round trip
    // The display form hides the password.
    EXPECT_FALSE(cs.toDisplayString().contains("p;w"));

    struct Case {
        const char* dataSource;
        bool embedded;
    } cases[] = {
        {"/srv/liste/liste.db,1433", true},       {"C:\\Liste\\liste.db,1433", true},
        {"veri/liste.sqlite,1", true},            {"liste.db", true},
        {"SUNUCU\\SQLEXPRESS,1433", false},       {"192.168.1.10,14330", false},
        {"db.firma.com.tr", false},
    };
    // In these cases a Data Source naming a .db or .sqlite file, with or without a port suffix,
    // selects the embedded backend, while instance names, host addresses and host names do not.
    for (const Case& c : cases) {
        const auto p = db::ConnectionString::parse(QStringLiteral("Data Source=%1").arg(c.dataSource));
        EXPECT_EQ(p.isEmbedded(), c.embedded) << c.dataSource;
    }
    EXPECT_EQ(db::ConnectionString::parse("Data Source=x,14330").port(), 14330);
    // With no port after a comma, port falls back to 1433.
    EXPECT_EQ(db::ConnectionString::parse("Data Source=x").port(), 1433);

    // A DRIVER= string is read as ODBC and passed through unchanged; even when it points to a
    // SQLite file, it is not the embedded backend.
    const auto odbc = db::ConnectionString::parse("DRIVER=SQLite3;Database=/tmp/x.db");
    EXPECT_TRUE(odbc.isOdbc());
    EXPECT_FALSE(odbc.isEmbedded());
    EXPECT_EQ(odbc.odbcConnectionString(), "DRIVER=SQLite3;Database=/tmp/x.db");
}

TEST(ConnectionStringParse, OdbcStringForSqlServer)
{
    auto cs = db::ConnectionString::parse(
        "Provider=SQLOLEDB.1;User ID=liste;Initial Catalog=LISTE;Data Source=srv,14330;Password=a;b;"
        "Application Name=banner");
    // an unquoted ';' ends the value, as ADO reads it
    EXPECT_EQ(cs.password, "a");
    const QString odbc = cs.odbcConnectionString();
    // The default driver is FreeTDS, which takes host and port as separate SERVER and PORT keys.
    EXPECT_TRUE(odbc.startsWith("DRIVER={FreeTDS};SERVER=srv;PORT=14330;")) << odbc.toStdString();
    EXPECT_TRUE(odbc.contains("DATABASE=LISTE;UID=liste;PWD=a;APP=banner"));
    // Default encryption settings add no TLS keyword to the ODBC string.
    EXPECT_FALSE(odbc.contains("Encrypt")) << "no TLS option unless the settings ask for one";
    cs.odbcDriver = "ODBC Driver 18 for SQL Server";
    // With another driver named, host and port are joined in a single key as SERVER=srv,14330.
    EXPECT_TRUE(cs.odbcConnectionString().contains("SERVER=srv,14330;"));
}

// A login value reaches the driver whole: in the system's string and in the ODBC string in the
// form the driver reads (the ODBC rule doubles "}" inside braces; FreeTDS before 1.4 reads a braced
// value raw up to "};").
TEST(ConnectionStringParse, AnyLoginValueSurvivesBothStrings)
{
    struct Case {
        QString value;
        const char* standard; // PWD as msodbcsql and newer FreeTDS read it
        const char* legacy;   // PWD as FreeTDS 1.3 reads it
    } cases[] = {
        {"plain", "PWD=plain", "PWD=plain"},
        {"a=b", "PWD=a=b", "PWD=a=b"},
        {"p;w", "PWD={p;w}", "PWD={p;w}"},
        {"x}y", "PWD={x}}y}", "PWD=x}y"},
        {"{b", "PWD={{b}", "PWD={{b}"},
        {"p;w=}{\"'x", "PWD={p;w=}}{\"'x}", "PWD={p;w=}{\"'x}"},
        {" edge ", "PWD={ edge }", "PWD={ edge }"},
        {"x;}", "PWD={x;}}}", "PWD={x;}}"},
        {"'\"", "PWD='\"", "PWD='\""},
        {"Şifre;İ", "PWD={Şifre;İ}", "PWD={Şifre;İ}"},
        {"p;Data Source=/elsewhere.db", "PWD={p;Data Source=/elsewhere.db}", "PWD={p;Data Source=/elsewhere.db}"},
    };
    // Each value goes through sqlServer, toString, parse and then both ODBC quotings. The expected
    // PWD must sit between semicolons, which shows that nothing spilled into a neighbouring key.
    // For x}y, standard quoting braces the value and doubles the brace as {x}}y}, while legacy
    // quoting leaves it bare because it has no ';'. The injected Data Source stays inside the
    // braces and adds no key.
    for (const Case& c : cases) {
        const auto built = db::ConnectionString::sqlServer("u", "LISTE", "srv,1433", c.value, "C001.t1.v1");
        const auto cs = db::ConnectionString::parse(built.toString());
        EXPECT_EQ(cs.password, c.value) << built.toString().toStdString();
        EXPECT_EQ(cs.host(), "srv");
        EXPECT_EQ(cs.applicationName, "C001.t1.v1");
        const QString standard = cs.odbcConnectionString(db::OdbcQuoting::Standard);
        const QString legacy = cs.odbcConnectionString(db::OdbcQuoting::FreeTdsLegacy);
        EXPECT_TRUE(standard.contains(QStringLiteral(";%1;").arg(QString::fromUtf8(c.standard)))) << standard.toStdString();
        EXPECT_TRUE(legacy.contains(QStringLiteral(";%1;").arg(QString::fromUtf8(c.legacy)))) << legacy.toStdString();
        // No password value ever appears in the display string.
        EXPECT_FALSE(cs.toDisplayString().contains(c.value)) << cs.toDisplayString().toStdString();
    }
    // The usual login keeps the system's own string.
    EXPECT_EQ(db::ConnectionString::sqlServer("liste", "LISTE", "10.0.0.5,2500", "Gizli-Parola9", "C001.t1.v1").toString(),
              "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=liste;Initial Catalog=LISTE;"
              "Data Source=10.0.0.5,2500;Password=Gizli-Parola9;Application Name=C001.t1.v1");
    // What FreeTDS 1.3 cannot be given is refused with a clear connection error, never sent cut.
    auto cut = db::ConnectionString::sqlServer("u", "LISTE", "srv", "a};b", "x");
    // Standard quoting can carry '};' by doubling the brace.
    EXPECT_TRUE(cut.odbcConnectionString(db::OdbcQuoting::Standard).contains("PWD={a}};b}"));
    // Legacy quoting would read the value only up to '};', so it must throw a Connection error
    // instead of sending a shortened password.
    try {
        cut.odbcConnectionString(db::OdbcQuoting::FreeTdsLegacy);
        ADD_FAILURE() << "sent a value FreeTDS would cut";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isConnection());
    }
}

// The TLS options travel in the system's string and reach each driver in its own words.
TEST(ConnectionStringParse, TlsOptionsInTheDriversWords)
{
    struct Case {
        db::SqlEncrypt encrypt;
        std::optional<bool> trust;
        const char* system;   // appended to the system's string
        const char* freeTds;  // in the FreeTDS string
        const char* msodbc;   // in the msodbcsql string
    } cases[] = {
        {db::SqlEncrypt::Default, std::nullopt, "", "", ""},
        {db::SqlEncrypt::Mandatory, std::nullopt, ";Use Encryption for Data=True", ";Encryption=require", ";Encrypt=yes"},
        {db::SqlEncrypt::Optional, false, ";Use Encryption for Data=False;Trust Server Certificate=False",
         ";Encryption=request;TrustServerCertificate=no", ";Encrypt=no;TrustServerCertificate=no"},
        {db::SqlEncrypt::Strict, true, ";Use Encryption for Data=Strict;Trust Server Certificate=True",
         ";Encryption=strict;TrustServerCertificate=yes", ";Encrypt=strict;TrustServerCertificate=yes"},
        {db::SqlEncrypt::Default, true, ";Trust Server Certificate=True", ";TrustServerCertificate=yes",
         ";TrustServerCertificate=yes"},
    };
    // Each case sets encrypt and trustServerCertificate on a built string, checks the suffix added
    // to the system string, then parses it back and checks the FreeTDS and the other driver's
    // forms. Default with no trust setting adds nothing anywhere.
    for (const Case& c : cases) {
        auto built = db::ConnectionString::sqlServer("u", "LISTE", "srv,1433", "p", "a");
        built.encrypt = c.encrypt;
        built.trustServerCertificate = c.trust;
        const QString system = built.toString();
        // endsWith places the TLS options after Application Name, at the end of the system string.
        EXPECT_TRUE(system.endsWith(QStringLiteral("Application Name=a") + QString::fromUtf8(c.system))) << system.toStdString();
        auto cs = db::ConnectionString::parse(system);
        const QString freeTds = cs.odbcConnectionString();
        EXPECT_TRUE(freeTds.endsWith(QStringLiteral("APP=a") + QString::fromUtf8(c.freeTds))) << freeTds.toStdString();
        cs.odbcDriver = "ODBC Driver 18 for SQL Server";
        const QString msodbc = cs.odbcConnectionString();
        EXPECT_TRUE(msodbc.endsWith(QStringLiteral("APP=a") + QString::fromUtf8(c.msodbc))) << msodbc.toStdString();
    }
    // The keywords other programs write are read too.
    const auto other = db::ConnectionString::parse("Data Source=srv;Encrypt=yes;TrustServerCertificate=no");
    // Encrypt=yes maps to Mandatory, and TrustServerCertificate=no maps to an explicit false
    // rather than an unset optional.
    EXPECT_EQ(other.encrypt, db::SqlEncrypt::Mandatory);
    EXPECT_EQ(other.trustServerCertificate, std::optional<bool>(false));
}

TEST_F(DbTest, ApplicationNameIsKeptPerSession)
{
    // The fixture's session carries the application name it was opened with; a second Session on
    // the same env keeps its own name.
    EXPECT_EQ(session->applicationName(), "C001.t1.v1.0.0.1");
    db::Session banner(env);
    banner.open(connectionString(path, "banner"));
    EXPECT_EQ(banner.applicationName(), "banner");
    EXPECT_TRUE(banner.isEmbedded());
}

TEST_F(DbTest, BackgroundThreadSessionReadsWhileTheProgramWrites)
{
    // as the banner loaders do: their own session in their own thread, next to the main one
    session->beginTransaction();
    // This update runs inside the main session's uncommitted transaction.
    Query(*session, "update TB_CARISABIT set BAKIYE = 9 where CARI_KOD = 'C001'").execute();
    double seen = -1;
    QString error;
    // Errors are caught and copied out inside the thread so the main thread can report them after
    // join.
    std::thread banner([&] {
        try {
            db::Session s(env);
            s.open(connectionString(path, "banner"));
            seen = Query(s, "select BAKIYE from TB_CARISABIT where CARI_KOD = 'C001'").open().value(0, 0).toDouble();
        } catch (const DbError& e) {
            error = e.message();
        }
    });
    // join finishes the read before the commit below, so the read happens while the write is still
    // uncommitted.
    banner.join();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_DOUBLE_EQ(seen, 1500.5); // the reader is not blocked and sees the committed state
    session->commit();
}
