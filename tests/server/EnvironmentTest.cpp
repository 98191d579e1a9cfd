// The reference database behind a real client session: procedures, functions in the client's
// own T-SQL texts, and the faults a test injects.
#include "common/TestDatabase.h"
#include "db/Query.h"
#include "server/DemoPersonas.h"
#include "server/FaultInjector.h"

#include <gtest/gtest.h>

namespace {

// Counts the VW_CARI rows whose AYNICARI equals the demo related-group code. The `<> ''` guard
// keeps accounts with no group from matching an empty code. The tests treat it as a cheap round
// trip whose answer is known: the reference data gives 3, so any other value after a fault means
// the session came back wrong.
int countCustomers(db::Session& s)
{
    db::Query q(s, "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD");
    q.bind("AYNIKOD", QString::fromUtf8(server::demo::kRelatedGroup));
    db::RowSet r = q.open();
    return r.value(0, 0).toInt();
}

// Runs f and returns the db::DbError it throws. If f returns normally, it records a non-fatal
// gtest failure and returns an error with an empty message, so the caller's later checks on kind
// or text fail too instead of crashing. Exceptions of any other type are not caught and leave the
// test.
db::DbError failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        return e;
    }
    ADD_FAILURE() << "the call went through";
    return db::DbError(QString());
}

} // namespace

TEST(ReferenceEnvironment, DroppedConnectionGivesTheRecognisedTextAndReopeningWorks)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    ASSERT_EQ(countCustomers(*s), 3);
    // The fault is keyed by the database file path, not by the session, so the already open
    // session s is hit on its next statement.
    tdb.environment->faults().dropConnection(tdb.path());
    const db::DbError e = failure([&] { countCustomers(*s); });
    EXPECT_TRUE(e.isConnection());
    // Both the kind and the text are checked: the message must carry the connection prefix that
    // the injector produces as the recognised text.
    EXPECT_TRUE(e.message().contains("[DBNETLIB][Connection")) << e.message().toStdString();
    // Reopening after a dropped connection succeeds, and the same count of 3 comes back, so the
    // drop cost the connection but not the data.
    s->reopen();
    EXPECT_EQ(countCustomers(*s), 3);

    // a server that stays down refuses the reconnect too, until it is back
    tdb.environment->faults().setServerDown(tdb.path(), true);
    // Unlike a dropped connection, a server marked down keeps failing: the query fails, and so
    // does the reconnect attempt on the next line.
    EXPECT_TRUE(failure([&] { countCustomers(*s); }).isConnection());
    EXPECT_TRUE(failure([&] { s->reopen(); }).isConnection());
    // Server-down must be cleared before reopen; while it is set, reopen throws as the line above
    // shows.
    tdb.environment->faults().setServerDown(tdb.path(), false);
    s->reopen();
    EXPECT_EQ(countCustomers(*s), 3);
}

TEST(ReferenceEnvironment, InjectedRefusalReachesTheCallerAsARaisedErrorInEveryCallForm)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // The refusal is armed for 2 calls of ap_CariHareket. The text form and the procedure-call
    // form below each use up one of them, which is why the third open at the end returns rows.
    tdb.environment->faults().failProcedure(tdb.path(), "ap_CariHareket", "Cari hesap kilitli.", 2);

    // The text form names its parameter with a colon prefix and binds it without one.
    db::Query text(*s, "EXEC ap_CariHareket :CARIKOD");
    text.bind("CARIKOD", QString::fromUtf8(server::demo::kCustomer.code));
    db::DbError e = failure([&] { text.open(); });
    EXPECT_EQ(e.kind(), db::DbError::Kind::Raised);
    EXPECT_EQ(e.message(), "Cari hesap kilitli.");

    // The procedure-call form must fetch the parameter declarations with refreshParameters before
    // setParameter. Its names carry the @ prefix.
    db::Query rpc = db::Query::procedure(*s, "ap_CariHareket");
    rpc.refreshParameters();
    rpc.setParameter("@CARIKOD", QString::fromUtf8(server::demo::kCustomer.code));
    e = failure([&] { rpc.open(); });
    EXPECT_EQ(e.kind(), db::DbError::Kind::Raised);
    // the session stays usable, and the refusal was for two calls
    EXPECT_FALSE(rpc.open().isEmpty());
}

TEST(ReferenceEnvironment, SlowCallRunsIntoTheCommandTimeout)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // The second argument is in milliseconds, as the injector's own test times it. 1300 ms is
    // longer than the 1-second command timeout set below. The count of 1 means only the first call
    // sleeps, so the repeat open on the last line runs at normal speed and returns the 3 bank
    // rows.
    tdb.environment->faults().slowCalls(tdb.path(), 1300, "ap_BankaBilgileri", 1);
    db::Query q(*s, "EXEC ap_BankaBilgileri");
    q.setCommandTimeout(1);
    EXPECT_EQ(failure([&] { q.open(); }).kind(), db::DbError::Kind::Timeout);
    EXPECT_EQ(q.open().rowCount(), 3);
}

TEST(ReferenceEnvironment, ProcedureDeclaresItsParametersAndFillsItsOutputs)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    db::Query q = db::Query::procedure(*s, "ap_CariHareket");
    // refreshParameters fills q.parameters() with the declared parameters in order. The names are
    // upper-cased, so the comparison does not depend on the case used in the declaration.
    q.refreshParameters();
    QStringList names;
    for (const db::ParamDef& p : q.parameters())
        names << p.name.toUpper();
    EXPECT_EQ(names, QStringList({"@CARIKOD", "@TBORC", "@TALACAK"}));
    q.setParameter("@CARIKOD", QString::fromUtf8(server::demo::kCustomer.code));
    q.setCommandTimeout(90);
    // Opening the procedure also fills the output parameters @TBORC and @TALACAK, which are read
    // after the open to check them against the balance view.
    db::RowSet rows = q.open();
    ASSERT_GT(rows.rowCount(), 10);
    for (const char* col : {"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE",
                            "EBELGE", "KARGO", "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"})
        EXPECT_TRUE(rows.hasColumn(col)) << col;

    // VW_CARIBAKIYE gives the customer's debit, credit and balance in columns 0, 1 and 2. These
    // are the reference values for both the output parameters and the last running balance.
    db::Query totals(*s, "SELECT BORC, ALACAK, BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :K");
    totals.bind("K", QString::fromUtf8(server::demo::kCustomer.code));
    db::RowSet t = totals.open();
    EXPECT_NEAR(q.parameter("@TBORC").toDouble(), t.value(0, 0).toDouble(), 0.01);
    EXPECT_NEAR(q.parameter("@TALACAK").toDouble(), t.value(0, 1).toDouble(), 0.01);
    // the running balance ends at the account's balance
    EXPECT_NEAR(rows.value(rows.rowCount() - 1, "BAKIYE").toDouble(), t.value(0, 2).toDouble(), 0.01);
    // an e-document row says so
    bool sawDocument = false;
    // The flags are OR-ed across all rows, so a single row with EBELGE "Getir" and a non-empty
    // UUID satisfies the check.
    for (int i = 0; i < rows.rowCount(); ++i)
        sawDocument |= rows.value(i, "EBELGE").toString() == "Getir" && !rows.value(i, "UUID").toString().isEmpty();
    EXPECT_TRUE(sawDocument);
}

TEST(ReferenceEnvironment, ServerFunctionsWorkInTheClientsOwnTexts)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // the quick panel, "Ara" filter, with the owner prefix
    db::Query panel(*s, "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as "
                        "GECIKME from VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD + CARI_ISIM LIKE '%C00006%'\nORDER BY CARI_KOD");
    // 30 is the overdue-days argument of af_YaslandirmaToplami. The 720 in the text is its
    // look-back in days.
    panel.bind("VADE", 30);
    db::RowSet r = panel.open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_GT(r.value(0, "GECIKME").toDouble(), 1000);

    // the invoice header of a document with an e-document
    db::RowSet doc = db::Query(*s, "SELECT f.FATIRS_NO, f.CARI_KODU, f.TARIH FROM TBLFATUIRS f JOIN TB_EBELGE e ON "
                                   "e.BELGE_NO = f.FATIRS_NO AND e.CARI_KOD = f.CARI_KODU ORDER BY f.INCKEYNO").open();
    ASSERT_FALSE(doc.isEmpty());
    db::Query head(*s, "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
                       "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\nTB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM "
                       "- dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \nWHERE "
                       "TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\nAND FATIRS_NO=:NO AND CARI_KODU=:KOD\nAND TARIH =:TARIH");
    head.bind("NO", doc.value(0, 0));
    head.bind("KOD", doc.value(0, 1));
    // the date goes in as a date-time parameter, as the client binds it
    const QVariant date = doc.value(0, 2);
    // Depending on how the driver types the column, the stored date comes back either as a
    // QDateTime or as text. Text is parsed, so TARIH = :TARIH always compares a date-time with a
    // date-time.
    head.bind("TARIH", date.typeId() == QMetaType::QDateTime ? date.toDateTime() : db::RowSet::parseDateTime(date.toString()));
    db::RowSet h = head.open();
    ASSERT_EQ(h.rowCount(), 1);
    // Because doc was picked through the e-document join, af_EBelge must count at least one
    // document for this invoice and customer.
    EXPECT_GT(h.value(0, "EBELGEMI").toInt(), 0);
    EXPECT_GT(h.value(0, "ARATOPLAM").toDouble(), 0);

    // a lookup filter typed with Turkish letters in another case
    db::RowSet brands = db::Query(*s, "select MARKA from VW_MARKA where 1=1\n and dbo.af_EngChange(MARKA,'') LIKE "
                                      "dbo.af_EngChange('%öztürk%','')").open();
    ASSERT_EQ(brands.rowCount(), 1);
    EXPECT_EQ(brands.value(0, 0).toString(), QString::fromUtf8("ÖZTÜRK CONTA"));
}
