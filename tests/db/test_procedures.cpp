// Procedures of the embedded environment: EXEC text by position, bare names, the RPC form by name,
// OUTPUT values, parameter lists read from the server, refusals and errors.
#include "DbFixture.h"

#include "db/RowSet.h"

using namespace dbtest;
using db::DbError;
using db::ParamDef;
using db::ParamDirection;
using db::Query;

namespace {

// Echoes its arguments as one row, with the types they arrived in.
db::ProcedureDef echoProc()
{
    db::ProcedureDef p;
    p.name = "ap_Yanki";
    // The body receives its arguments already converted to these declared types, as the TIPLER
    // check in the first test expects.
    p.params = {{"@A", QMetaType::QString}, {"@B", QMetaType::Int}, {"@C", QMetaType::Bool},
                {"@D", QMetaType::Double}, {"@E", QMetaType::QDateTime}};
    p.body = [](db::ProcCall& c) {
        // TIPLER lists each argument's type name, and ADET holds the argument count.
        db::RowSet r({"A", "B", "C", "D", "E", "TIPLER", "ADET"});
        QStringList types;
        std::vector<QVariant> row;
        for (int i = 0; i < c.argCount(); ++i) {
            row.push_back(c.arg(i));
            // A null argument is an invalid QVariant with no type name, so it is listed as "NULL".
            types << QString::fromLatin1(c.arg(i).typeName() ? c.arg(i).typeName() : "NULL");
        }
        row.push_back(types.join(','));
        // The callers' tests expect this count to be 5 even when a call passes fewer values.
        row.push_back(c.argCount());
        r.appendRow(row);
        c.addResult(r);
    };
    return p;
}

// A basket listing with totals in OUTPUT parameters, read after the rows.
db::ProcedureDef basketProc()
{
    db::ProcedureDef p;
    p.name = "ap_Sepet";
    p.params = {{"@CARIKOD", QMetaType::QString},
                {"@PLASIYERMI", QMetaType::QString},
                {"@TERMINALNO", QMetaType::Int},
                {"@TUMU", QMetaType::Bool},
                {"@BRUTTUTAR", QMetaType::Double, ParamDirection::Output},
                {"@KDV", QMetaType::Double, ParamDirection::Output}};
    p.body = [](db::ProcCall& c) {
        // The argument is looked up here without '@' and below with it; both must find the same
        // value. For C001 with lines of 2 and 3, the sum is 5, so @BRUTTUTAR is 50 and @KDV is 10.
        c.addResult(c.db().select("SELECT inckeyno AS INCKEYNO, stok_kodu, miktar, sp_onay FROM tb_sepet "
                                  "WHERE cari_kodu = ? ORDER BY inckeyno",
                                  {c.arg("CARIKOD")}));
        // IFNULL makes the total 0 rather than NULL when the code has no lines.
        const db::RowSet t = c.db().select("SELECT IFNULL(SUM(miktar), 0) FROM tb_sepet WHERE cari_kodu = ?",
                                           {c.arg("@CARIKOD")});
        c.setOutput("@BRUTTUTAR", t.value(0, 0).toDouble() * 10);
        c.setOutput("@KDV", t.value(0, 0).toDouble() * 2);
    };
    return p;
}

// Writes a line, then refuses when the quantity is negative: the refusal must leave no line behind.
db::ProcedureDef addProc()
{
    db::ProcedureDef p;
    p.name = "ap_SepetEkle";
    p.params = {{"@CARIKOD", QMetaType::QString}, {"@STOKKODU", QMetaType::QString}, {"@MIKTAR", QMetaType::Double}};
    p.body = [](db::ProcCall& c) {
        // The line is written before the check, so the test of refusal can prove that the write is
        // undone.
        c.db().exec("INSERT INTO tb_sepet(cari_kodu, stok_kodu, miktar, kayit_zamani) VALUES(?, ?, ?, ?)",
                    {c.arg(0), c.arg(1), c.arg(2), c.now()});
        if (c.arg("@MIKTAR").toDouble() < 0)
            c.raise(QStringLiteral("Miktar sıfırdan küçük olamaz."));
    };
    return p;
}

// @MESAJ is an input-output parameter of size 200. The body joins @CARIKOD, the incoming @MESAJ,
// @NAKLIYE and the application name with '|'. For example, a NAKLIYE of true arrives as 1.0, which
// QString::number prints as "1".
db::ProcedureDef messageProc()
{
    db::ProcedureDef p;
    p.name = "ap_SiparisKaydetDepo";
    p.params = {{"@CARIKOD", QMetaType::QString},
                {"@MESAJ", QMetaType::QString, ParamDirection::InputOutput, 200},
                {"@NAKLIYE", QMetaType::Double}};
    p.body = [](db::ProcCall& c) {
        c.setOutput("@MESAJ", QStringLiteral("%1|%2|%3|%4")
                                  .arg(c.arg("@CARIKOD").toString(), c.arg("@MESAJ").toString(),
                                       QString::number(c.arg("@NAKLIYE").toDouble()), c.applicationName()));
    };
    return p;
}

class ProcTest : public DbTest {
protected:
    // The base setup runs first, then all four procedures are added to env.
    void SetUp() override
    {
        DbTest::SetUp();
        env->add(echoProc());
        env->add(basketProc());
        env->add(addProc());
        env->add(messageProc());
    }

    void addLine(const QString& cari, const QString& stok, double miktar)
    {
        // The named placeholders in EXEC text are passed to the procedure by position.
        Query q(*session, "EXEC ap_SepetEkle :CARIKOD,:STOKKODU,:MIKTAR");
        q.bind("CARIKOD", cari);
        q.bind("STOKKODU", stok);
        q.bind("MIKTAR", miktar);
        q.execute();
    }
};

} // namespace

TEST_F(ProcTest, ExecTextPassesValuesByPositionConvertedToTheDeclaredTypes)
{
    Query q(*session, "EXEC ap_Yanki :X1,:X2,:X3,:X4,:X5");
    // Each value has a type other than the one declared. " 12 " must be trimmed to 12, and 1 must
    // become a true bit.
    q.bind("X1", 42);                     // int into nvarchar
    q.bind("X2", QStringLiteral(" 12 ")); // text into int
    q.bind("X3", 1);                      // int into bit
    q.bind("X4", 3);                      // int into float
    q.bind("X5", QStringLiteral("2026-12-01 08:00:00"));
    db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 1);
    r.first();
    EXPECT_EQ(r.asString("A"), "42");
    EXPECT_EQ(r.asInt("B"), 12);
    EXPECT_TRUE(r.asBool("C"));
    EXPECT_DOUBLE_EQ(r.asDouble("D"), 3.0);
    EXPECT_EQ(r.asDateTime("E"), QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    // The body saw the declared types, not the bound ones.
    EXPECT_EQ(r.asString("TIPLER"), "QString,int,bool,double,QDateTime");
    EXPECT_EQ(env->calls.last(), "ap_Yanki"); // the hook sees the procedure's name
}

TEST_F(ProcTest, EveryCallFormReachesTheProcedure)
{
    struct Case {
        const char* text;
        const char* a;
        int b;
    } cases[] = {
        {"exec ap_Yanki 'x', 5", "x", 5},
        {"ap_Yanki N'Şş', -5", "Şş", -5},                 // without EXEC, as the reports page sends it
        {"EXEC dbo.ap_Yanki @B = 7, @A = 'y'", "y", 7},  // by @name
        {"EXEC AP_YANKI :A ", "", 0},                     // name in any case; unbound :A is NULL
        {"EXEC ap_Yanki NULL, DEFAULT", "", 0},
    };
    // ADET is 5 for every form, because arguments left out are still counted as NULL.
    for (const Case& c : cases) {
        db::RowSet r = select(QString::fromUtf8(c.text));
        ASSERT_EQ(r.rowCount(), 1) << c.text;
        r.first();
        EXPECT_EQ(r.asString("A"), QString::fromUtf8(c.a)) << c.text;
        EXPECT_EQ(r.asInt("B"), c.b) << c.text;
        EXPECT_EQ(r.asInt("ADET"), 5) << c.text; // parameters left out arrive as NULL
    }
}

TEST_F(ProcTest, CallErrorsUseTheServersTexts)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"EXEC ap_Yok :A", "Could not find stored procedure 'ap_Yok'."},
        {"ap_Yok :A, 'x'", "Could not find stored procedure 'ap_Yok'."}, // a batch starting with a name calls it
        {"exec ap_Yanki 1,2,3,4,5,6", "Procedure or function ap_Yanki has too many arguments specified."},
        {"EXEC ap_Yanki @Z = 1", "@Z is not a parameter for procedure ap_Yanki."},
        {"EXEC ap_Yanki 'a', 'on iki'",
         "Conversion failed when converting the nvarchar value 'on iki' to data type int."},
        {"EXEC ap_Yanki 'a', 1, 'E'", "Conversion failed when converting the nvarchar value 'E' to data type bit."},
    };
    for (const Case& c : cases) {
        try {
            select(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text;
        } catch (const DbError& e) {
            // The messages must match the server's wording exactly, and all of them are Command
            // errors.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(e.kind(), DbError::Kind::Command);
        }
    }
    // The RPC form of a missing procedure fails both when reading parameters and when executing.
    // After all these failures the session must stay open.
    Query rpc = Query::procedure(*session, "ap_Yok");
    EXPECT_THROW(rpc.refreshParameters(), DbError);
    EXPECT_THROW(rpc.execute(), DbError);
    EXPECT_TRUE(session->isOpen());
}

TEST_F(ProcTest, RpcFormReturnsRowsAndOutputsReadAfterThem)
{
    // C001 gets lines of 2 and 3 and C002 gets 100, so only C001's two rows and its total of 5
    // count.
    addLine("C001", "A", 2);
    addLine("C001", "B", 3);
    addLine("C002", "C", 100);
    Query sp = Query::procedure(*session, "ap_Sepet");
    sp.addParameter("@CARIKOD", QMetaType::QString);
    sp.addParameter("@PLASIYERMI", QMetaType::QString);
    sp.addParameter("@TERMINALNO", QMetaType::Int);
    sp.addParameter("@TUMU", QMetaType::Bool);
    for (const char* out : {"@BRUTTUTAR", "@KDV"}) {
        sp.addParameter(out, QMetaType::Double, ParamDirection::Output);
        // The output parameters start at 0.0. Reading them after open() gives 5*10=50 and 5*2=10.
        sp.setParameter(out, 0.0);
    }
    sp.setParameter("@CARIKOD", "C001");
    sp.setParameter("PLASIYERMI", "H"); // '@' may be left out
    sp.setParameter("@TERMINALNO", 1);
    sp.setParameter("@TUMU", false);
    sp.setCommandTimeout(90);
    db::RowSet rows = sp.open();
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(1, "stok_kodu").toString(), "B");
    EXPECT_DOUBLE_EQ(sp.parameter("@BRUTTUTAR").toDouble(), 50.0);
    // Parameter lookup ignores case, while an unknown name throws.
    EXPECT_DOUBLE_EQ(sp.parameter("@kdv").toDouble(), 10.0);
    EXPECT_EQ(sp.parameter("@CARIKOD").toString(), "C001"); // inputs are not touched
    EXPECT_THROW(sp.parameter("@YOK"), DbError);

    // setParameter accepts a name the procedure doesn't declare; the call then fails with the
    // server's message.
    sp.setParameter("@EXTRA", 1); // a name the procedure does not declare
    try {
        sp.open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "@EXTRA is not a parameter for procedure ap_Sepet.");
    }
}

TEST_F(ProcTest, ParameterListReadFromTheServerThenSetByName)
{
    Query sp = Query::procedure(*session, "ap_SiparisKaydetDepo");
    // A value set before refreshParameters is kept under the same name and reaches the procedure
    // as the incoming @MESAJ.
    sp.setParameter("@MESAJ", "önce"); // survives the refresh under the same name
    sp.refreshParameters();
    // The list read from the server follows the declaration order, with direction, size and type.
    ASSERT_EQ(sp.parameters().size(), 3u);
    EXPECT_EQ(sp.parameters()[1].name, "@MESAJ");
    EXPECT_EQ(sp.parameters()[1].direction, ParamDirection::InputOutput);
    EXPECT_EQ(sp.parameters()[1].size, 200);
    EXPECT_EQ(sp.parameters()[2].type, QMetaType::Double);
    sp.setParameter("@CARIKOD", "C001");
    // true converts to the float 1.0, which shows as "1" in the returned message.
    sp.setParameter("@NAKLIYE", true); // a Boolean into a float parameter, as the order page sends it
    sp.execute();
    EXPECT_EQ(sp.parameter("@MESAJ").toString(), QStringLiteral("C001|önce|1|C001.t1.v1.0.0.1"));
}

TEST_F(ProcTest, RefusalIsRaisedKindAndUndoesTheProceduresWrites)
{
    addLine("C001", "A", 1);
    try {
        addLine("C001", "B", -1);
        FAIL();
    } catch (const DbError& e) {
        // A refusal from inside the procedure has kind Raised and carries its text unchanged.
        EXPECT_EQ(e.kind(), DbError::Kind::Raised);
        EXPECT_EQ(e.message(), QStringLiteral("Miktar sıfırdan küçük olamaz."));
    }
    // Only the first line remains, because the refused call's own insert is undone. The session
    // then still takes new calls.
    EXPECT_EQ(scalar("select count(*) from tb_sepet").toInt(), 1);
    EXPECT_TRUE(session->isOpen());
    addLine("C001", "C", 1);
    EXPECT_EQ(scalar("select count(*) from tb_sepet").toInt(), 2);
    // the procedure's own clock is the environment's
    EXPECT_EQ(scalar("select max(kayit_zamani) from tb_sepet").toString(), "2026-12-01 10:00:00");
}

TEST_F(ProcTest, ProcedureWritesJoinTheClientsTransaction)
{
    session->beginTransaction();
    addLine("C001", "A", 1);
    // The procedure's insert ran inside the client's transaction, so rolling back removes it.
    session->rollback();
    EXPECT_EQ(scalar("select count(*) from tb_sepet").toInt(), 0);
}

TEST_F(ProcTest, FaultOnANamedProcedureHitsBothCallForms)
{
    // The hook throws for ap_Sepet in any case. Both the EXEC text form and the RPC form must
    // fail, while other procedures still run.
    env->onCall = [](const QString&, const QString& what) {
        if (what.compare("ap_Sepet", Qt::CaseInsensitive) == 0)
            throw DbError(QStringLiteral("Sepet okunamadı"), DbError::Kind::Raised);
    };
    EXPECT_THROW(select("EXEC ap_Sepet :A,:B,:C,:D"), DbError);
    Query sp = Query::procedure(*session, "ap_Sepet");
    sp.setParameter("@CARIKOD", "C001");
    EXPECT_THROW(sp.open(), DbError);
    EXPECT_NO_THROW(select("EXEC ap_Yanki 'x'"));
}
