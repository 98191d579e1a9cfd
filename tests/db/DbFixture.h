/*
 * Provides the database test fixtures. TestEnv stands in for the embedded environment: it looks
 * procedures up by name, installs one SQL function on each handle it is given, returns a manual
 * clock, and records each call before running an optional hook. DbTest creates a new SQLite file
 * in a temporary directory for every test and writes the schema and rows through a separate raw
 * handle. That handle is closed before a db::Session opens the file through TestEnv. The select
 * and scalar helpers wrap db::Query, binding named values and returning the rows or the first
 * cell.
 */
#pragma once
// A small embedded environment with a couple of procedures of its own, and a fresh database file
// per test. The real reference procedures live in src/server; these only exercise the seam.
#include "db/Embedded.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/SqliteTsql.h"
#include "platform/Clock.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <memory>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace dbtest {

// Names are lower-cased both when added and when looked up, so lookups ignore case. Adding a name
// twice replaces the earlier definition.
class TestEnv final : public db::EmbeddedEnvironment {
public:
    TestEnv() : manualClock(std::make_shared<liste::ManualClock>()) {}

    void add(db::ProcedureDef def) { procs.insert(def.name.toLower(), std::move(def)); }

    const db::ProcedureDef* findProcedure(const QString& name) const override
    {
        auto it = procs.find(name.toLower());
        // The pointer points into procs and stays usable only while procs is not modified.
        return it == procs.end() ? nullptr : &it.value();
    }
    // af_Ters(text): the text reversed; enough to see dbo.af_ calls reach the environment's functions
    void registerFunctions(sqlite3* h) const override
    {
        // Counts how many handles received the function. It is mutable because the override is
        // const.
        ++registered;
        // The lambda captures nothing, so it converts to the plain function pointer
        // sqlite3_create_function_v2 needs. No user data is passed.
        sqlite3_create_function_v2(
            h, "af_Ters", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* c, int, sqlite3_value** v) {
                const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
                QString r;
                // The reversed text is built by walking UTF-16 code units from the end.
                for (auto it = s.crbegin(); it != s.crend(); ++it)
                    r += *it;
                const QByteArray u = r.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is
                // destroyed when the lambda returns.
                sqlite3_result_text(c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            },
            nullptr, nullptr, nullptr);
    }
    // The same ManualClock is returned every time, so a test that advances env->manualClock moves
    // the session's time too.
    std::shared_ptr<liste::Clock> clock() const override { return manualClock; }
    void beforeCall(const QString& path, const QString& what) const override
    {
        // Each call is recorded before onCall runs, so the order of calls is kept even when the
        // hook throws.
        calls.append(what);
        if (onCall)
            onCall(path, what);
    }
    void beforeConnect(const QString& path) const override
    {
        if (onConnect)
            onConnect(path);
    }

    std::shared_ptr<liste::ManualClock> manualClock;
    QHash<QString, db::ProcedureDef> procs;
    std::function<void(const QString&, const QString&)> onCall;
    std::function<void(const QString&)> onConnect;
    mutable QStringList calls;
    mutable int registered = 0;
};

// DbTest passes its file path as dataSource, so the path appears in Data Source followed by
// ",1433".
inline QString connectionString(const QString& dataSource, const QString& app = QStringLiteral("C001.t1.v1.0.0.1"),
                                const QString& catalog = QStringLiteral("LISTE"))
{
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=liste;"
                          "Initial Catalog=%1;Data Source=%2,1433;Password=x;Application Name=%3")
        .arg(catalog, dataSource, app);
}

// Runs DDL/DML on a raw handle (with the T-SQL functions, as the schema generator does).
inline void rawExec(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    // A failing ASSERT here returns only from rawExec, not from the calling test.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    db::registerTsql(h);
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
    // The message is copied before sqlite3_free, and a null err leaves it empty.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    // The handle is closed before the result is checked, so a failing statement never leaves the
    // file open.
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Each test gets its own database file with a small schema, and an open session on it.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory and its database are removed when the fixture is destroyed, so no test
        // sees another test's data.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("liste.db"));
        // The rows include a negative balance, a code made only of spaces, an empty text and a
        // NULL.
        rawExec(path, R"(
            CREATE TABLE tb_sepet(inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
                cari_kodu TEXT COLLATE TURKISH_CI_AS, stok_kodu TEXT COLLATE TURKISH_CI_AS,
                miktar REAL, sp_onay INTEGER DEFAULT 0, sp_not TEXT COLLATE TURKISH_CI_AS,
                kayit_zamani DATETIME, resim BLOB, aktif BIT);
            CREATE TABLE TB_CARISABIT(CARI_KOD TEXT PRIMARY KEY COLLATE TURKISH_CI_AS,
                CARI_ISIM TEXT COLLATE TURKISH_CI_AS, PLASIYER_KODU TEXT COLLATE TURKISH_CI_AS,
                BAKIYE REAL, KOSUL_KODU TEXT COLLATE TURKISH_CI_AS);
            INSERT INTO TB_CARISABIT VALUES('C001','Şahin Oto Yedek Parça','P01',1500.5,'K1');
            INSERT INTO TB_CARISABIT VALUES('C002','İzmir Işık Ticaret','P01',-20,'');
            INSERT INTO TB_CARISABIT VALUES('C003','ığdır gıda','  ',0,NULL);
        )");
        env = std::make_shared<TestEnv>();
        // The session shares ownership of env, so the calls and hooks a test sets on env are the
        // ones the session uses.
        session = std::make_unique<db::Session>(env);
        session->open(connectionString(path));
    }

    db::RowSet select(const QString& sql, const QVariantHash& binds = {})
    {
        db::Query q(*session, sql);
        // Binds are applied in hash order, so they can be matched only by name.
        for (auto it = binds.begin(); it != binds.end(); ++it)
            q.bind(it.key(), it.value());
        return q.open();
    }

    QVariant scalar(const QString& sql, const QVariantHash& binds = {})
    {
        const db::RowSet r = select(sql, binds);
        // This is the first column of the first row.
        return r.value(0, 0);
    }

    // Members are destroyed in reverse order, so the session closes before the temporary directory
    // is deleted.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<TestEnv> env;
    std::unique_ptr<db::Session> session;
};

} // namespace dbtest
