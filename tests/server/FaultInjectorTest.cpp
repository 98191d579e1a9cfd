// Faults a test injects into one database file.
#include "db/DbError.h"
#include "server/FaultInjector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members initialise in declaration order, so dir exists before a and b are built from its path.
// The constructor creates both files empty, giving two distinct existing paths.
struct TwoFiles {
    QTemporaryDir dir;
    QString a = dir.filePath("a.db"), b = dir.filePath("b.db");
    TwoFiles()
    {
        QFile(a).open(QIODevice::WriteOnly);
        QFile(b).open(QIODevice::WriteOnly);
    }
};

// The error a call gets, or an empty text when it goes through.
QString callError(server::FaultInjector& f, const QString& path, const QString& statement = "SELECT 1",
                  db::DbError::Kind* kind = nullptr)
{
    try {
        // beforeCall is the hook that throws the injected db::DbError. Errors of other types are
        // not caught here.
        f.beforeCall(path, statement);
    } catch (const db::DbError& e) {
        if (kind)
            *kind = e.kind();
        return e.message();
    }
    return {};
}

} // namespace

TEST(FaultInjection, DroppedConnectionFailsTheNextCallsOfThatFileOnlyWithTheRecognisedText)
{
    TwoFiles files;
    server::FaultInjector f;
    f.dropConnection(files.a, 2);
    // kind starts as Command, so the check below proves callError actually overwrote it with
    // Connection.
    db::DbError::Kind kind = db::DbError::Kind::Command;
    const QString message = callError(f, files.a, "EXEC ap_Sepet", &kind);
    EXPECT_TRUE(message.contains("[DBNETLIB][Connection")) << message.toStdString();
    EXPECT_EQ(kind, db::DbError::Kind::Connection);
    EXPECT_EQ(callError(f, files.b), "");                 // another file is untouched
    // the same file spelled another way
    EXPECT_FALSE(callError(f, QDir(files.dir.path()).filePath("./a.db")).isEmpty());
    EXPECT_EQ(callError(f, files.a), "");                 // two calls dropped, then it works again

    f.setServerDown(files.b, true);
    // A file marked down fails every call, with no count. Three calls in a row all fail until the
    // flag is cleared.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(callError(f, files.b).isEmpty());
    f.setServerDown(files.b, false);
    EXPECT_EQ(callError(f, files.b), "");
}

TEST(FaultInjection, ProcedureRefusalsCountDownAndClear)
{
    TwoFiles files;
    server::FaultInjector f;
    f.failProcedure(files.a, "ap_SiparisKaydetDepo", "Limit aşıldı", 2);
    f.failProcedure(files.a, "ap_Sepet", "Sepet kilitli");
    // procedureFailure matches the name regardless of case and uses up one count per query. After
    // the 2 armed refusals, the third query finds none. The ap_Sepet refusal, armed without a
    // count, answers all three queries below.
    EXPECT_EQ(f.procedureFailure(files.a, "AP_SIPARISKAYDETDEPO").value_or(""), "Limit aşıldı");
    EXPECT_EQ(f.procedureFailure(files.a, "ap_SiparisKaydetDepo").value_or(""), "Limit aşıldı");
    EXPECT_FALSE(f.procedureFailure(files.a, "ap_SiparisKaydetDepo").has_value());
    EXPECT_FALSE(f.procedureFailure(files.b, "ap_Sepet").has_value());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.procedureFailure(files.a, "ap_Sepet").has_value());
    // clear(path) removes every fault armed for that file, including refusals with no count.
    f.clear(files.a);
    EXPECT_FALSE(f.procedureFailure(files.a, "ap_Sepet").has_value());
    // a refusal is not a lost connection: statements still run
    f.failProcedure(files.a, "ap_Sepet", "x");
    // beforeCall does not raise procedure refusals; they reach callers only through
    // procedureFailure.
    EXPECT_EQ(callError(f, files.a, "EXEC ap_Sepet"), "");
}

TEST(FaultInjection, SlowCallsSleepOnlyForTheNamedProcedure)
{
    TwoFiles files;
    server::FaultInjector f;
    // The 300 ms sleep is limited to statements calling ap_Liste and to one such call.
    f.slowCalls(files.a, 300, "ap_Liste", 1);
    QElapsedTimer t;
    t.start();
    f.beforeCall(files.a, "select 1");
    f.beforeCall(files.a, "EXEC ap_Marka");
    // Neither a plain SELECT nor a call to another procedure sleeps, so both together stay under
    // 300 ms.
    EXPECT_LT(t.elapsed(), 300);
    f.beforeCall(files.a, "EXEC ap_Liste :METIN,:MARKA");
    EXPECT_GE(t.elapsed(), 300);
    t.restart();
    // The single armed sleep was used by the previous call, so this one returns at once.
    f.beforeCall(files.a, "EXEC ap_Liste :METIN,:MARKA"); // only once
    EXPECT_LT(t.elapsed(), 300);
}

TEST(FaultInjection, FindsTheProcedureAStatementCalls)
{
    struct Case { const char* text; const char* procedure; };
    // procedureOf takes the name after an optional EXEC or EXECUTE, in any case and with leading
    // blanks, drops a dbo. owner, and stops at blanks or parameters. A bare leading name counts
    // too. Plain statements, empty text and sp_who all give an empty result.
    const Case cases[] = {
        {"EXEC ap_LoginKontrolNew :GIRISKODU,:PASS", "ap_LoginKontrolNew"},
        {"exec ap_Logout :ID", "ap_Logout"},
        {"  EXECUTE dbo.ap_Marka", "ap_Marka"},
        {"ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "ap_AramaSorgulama"},
        {"EXEC ap_SiparisDetayKalem :siparis_no ", "ap_SiparisDetayKalem"},
        {"ap_Sepet", "ap_Sepet"},
        {"select * from tb_ayarlar", ""},
        {"EXEC sp_who", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server::FaultInjector::procedureOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.procedure)) << c.text;
}
