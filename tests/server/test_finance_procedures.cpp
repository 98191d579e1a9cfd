// The account procedures of the reference database, called as the client calls them: the printed
// statement, aging, monthly debt and the regional buckets must agree with each other and with the
// movement rows; a small hand-made account shows the first-due-first-paid settling and the days.
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "core/sql/Finance.h"
#include "server/DemoPersonas.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The procedure called as the client calls it; its rows in *rows, its outputs on the query.
db::Query run(db::Session& s, const sql::Procedure& p, const QString& cari, db::RowSet* rows)
{
    db::Query q = sql::prepare(s, p);
    q.setParameter(QStringLiteral("@CARIKOD"), cari);
    *rows = q.open();
    return q;
}

db::RowSet exec(db::Session& s, const char* text, std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    db::Query q(s, QString::fromUtf8(text));
    for (const auto& [n, v] : binds) {
        if (v.isValid())
            q.bind(QString::fromLatin1(n), v);
        else
            q.bindNull(QString::fromLatin1(n));
    }
    return q.open();
}

double sumOf(const db::RowSet& r, const QString& col)
{
    double s = 0;
    for (int i = 0; i < r.rowCount(); ++i)
        s += r.value(i, col).toDouble();
    return s;
}

// A customer of salesman PLS01 with movements given as (date offset, due offset, debit, credit).
struct Movement {
    int day, due;
    double borc, alacak;
    const char* tur;
};

void account(TestDatabase& tdb, const QString& cari, std::initializer_list<Movement> ms)
{
    const QDate today = tdb.clock->today();
    tdb.exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, ADRES1, IL, ILCE,"
                            " TEL1, VADE_GUNU) VALUES ('%1', 'Deneme Otomotiv', 'PLS01', 'K05', 'Sanayi Sitesi 4',"
                            " 'ANKARA', 'YENİMAHALLE', '0312 000 00 00', 30)")
                 .arg(cari));
    int n = 0;
    for (const Movement& m : ms) {
        tdb.exec(QStringLiteral("INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK,"
                                " HAREKET_TURU, PLASIYER_KODU) VALUES ('%1', '%2', '%3', 'B%4', 'hareket %4', %5, %6, '%7', 'PLS01')")
                     .arg(cari, today.addDays(m.day).toString("yyyy-MM-dd 00:00:00"),
                          today.addDays(m.due).toString("yyyy-MM-dd 00:00:00"))
                     .arg(++n)
                     .arg(m.borc)
                     .arg(m.alacak)
                     .arg(QLatin1String(m.tur)));
    }
}

} // namespace

// Every generated customer: the statement's last balance and the outputs are debit - credit; the
// aging's running total, the monthly debt and the regional buckets all come to the open debt.
TEST(FinanceProcedures, StatementAgingMonthlyDebtAndBucketsAgreeForEveryCustomer)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    db::RowSet bolge = exec(*s, sql::finance::BolgeYaslandirmaListesi, {{"PLASIYERKODU", QVariant()}});
    std::map<QString, int> bolgeSatiri;
    for (int i = 0; i < bolge.rowCount(); ++i)
        bolgeSatiri[bolge.value(i, "CARI_KOD").toString()] = i;

    db::RowSet cariler = exec(*s, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD", {});
    ASSERT_GT(cariler.rowCount(), 20);
    int borclu = 0;
    for (int i = 0; i < cariler.rowCount(); ++i) {
        const QString cari = cariler.value(i, 0).toString();
        SCOPED_TRACE(cari.toStdString());
        db::RowSet rows;
        db::Query dokum = run(*s, sql::finance::CariHareketDokumu, cari, &rows);
        const double borc = dokum.parameter("@TBORC").toDouble();
        const double alacak = dokum.parameter("@TALACAK").toDouble();
        EXPECT_NEAR(sumOf(rows, "BORC"), borc, 0.01);
        EXPECT_NEAR(sumOf(rows, "ALACAK"), alacak, 0.01);
        if (!rows.isEmpty()) {
            EXPECT_NEAR(rows.value(rows.rowCount() - 1, "BAKIYE").toDouble(), borc - alacak, 0.01);
        }
        const double acik = std::max(0.0, std::round((borc - alacak) * 100) / 100);

        db::RowSet y;
        run(*s, sql::finance::Yaslandirma, cari, &y);
        EXPECT_NEAR(sumOf(y, "TUTAR"), acik, 0.02);
        if (!y.isEmpty()) {
            ++borclu;
            EXPECT_NEAR(y.value(y.rowCount() - 1, "TOPLAM").toDouble(), acik, 0.02);
        }
        EXPECT_NEAR(sumOf(exec(*s, sql::finance::AylikBorc, {{"CARIKOD", cari}}), "BORCT"), acik, 0.02);

        const auto it = bolgeSatiri.find(cari);
        if (std::abs(borc - alacak) < 0.005) {
            EXPECT_EQ(it, bolgeSatiri.end());
            continue;
        }
        ASSERT_NE(it, bolgeSatiri.end());
        double kovalar = 0;
        for (const char* k : {"S1", "S2", "S3", "S4", "S5", "S6"})
            kovalar += bolge.value(it->second, k).toDouble();
        EXPECT_NEAR(kovalar, acik, 0.02);
        EXPECT_NEAR(bolge.value(it->second, "BAKIYE").toDouble(), borc - alacak, 0.01);
    }
    EXPECT_GT(borclu, 5);
}

// Credits pay the earliest due debits first; the days, interest-days, delay and acceptable payment
// date follow from what stays open; the buckets and the red mark from the days past due.
TEST(FinanceProcedures, OpenItemsAreSettledFirstDueFirstPaid)
{
    TestDatabase tdb;
    const QDate today = tdb.clock->today();
    account(tdb, "CX0001",
            {{-100, -70, 1000, 0, "B"},  // paid in full by the credits below
             {-60, -40, 600, 0, "B"},    // 200 of it stays open, 40 days late
             {-20, 10, 400, 0, "B"},     // not due for 10 days
             {-30, -30, 0, 1400, "D"}}); // 1400 paid
    auto s = tdb.openSession();

    db::RowSet y;
    db::Query yas = run(*s, sql::finance::Yaslandirma, "CX0001", &y);
    ASSERT_EQ(y.rowCount(), 2);
    EXPECT_EQ(y.value(0, "FISNO").toString(), "B2");
    EXPECT_DOUBLE_EQ(y.value(0, "TUTAR").toDouble(), 200);
    EXPECT_EQ(y.value(0, "GUN").toInt(), 40);
    EXPECT_DOUBLE_EQ(y.value(0, "ADAT").toDouble(), 8000);
    EXPECT_EQ(y.value(1, "GUN").toInt(), -10);
    EXPECT_DOUBLE_EQ(y.value(1, "TOPLAM").toDouble(), 600);
    EXPECT_EQ(y.value(0, "VADE").toDateTime().date(), today.addDays(-40));
    // (200*40 + 400*(-10)) / 600 = 6.67 -> 7 days late on average
    EXPECT_EQ(yas.parameter("@GECIKMEGUN").toInt(), 7);
    EXPECT_EQ(yas.parameter("@ODEMEVADE").toDateTime().date(), today.addDays(-7));
    EXPECT_EQ(yas.parameter("@CARIKOSULKOD").toString(), "K05");
    EXPECT_EQ(yas.parameter("@CARIISIM").toString(), "Deneme Otomotiv");

    db::RowSet k;
    db::Query rnk = run(*s, sql::finance::YaslandirmaRNK, "CX0001", &k);
    ASSERT_EQ(k.rowCount(), 2);
    EXPECT_TRUE(k.value(0, "Kirmizimi").toBool());
    EXPECT_FALSE(k.value(1, "Kirmizimi").toBool());
    EXPECT_EQ(k.value(0, "ORTALAMA").toInt(), 40);
    EXPECT_EQ(k.value(1, "ORTALAMA").toInt(), 7);
    EXPECT_EQ(rnk.parameter("@KULL2S").toString(), "PLS01");
    EXPECT_DOUBLE_EQ(rnk.parameter("@KULL8N").toDouble(), 30);

    db::RowSet b = exec(*s, sql::finance::BolgeYaslandirmaListesi, {{"PLASIYERKODU", "PLS01"}});
    ASSERT_TRUE(b.first());
    while (b.asString("CARI_KOD") != "CX0001")
        ASSERT_TRUE(b.next());
    EXPECT_DOUBLE_EQ(b.asDouble("S1"), 400); // not due yet
    EXPECT_DOUBLE_EQ(b.asDouble("S4"), 200); // 31..45 days
    EXPECT_DOUBLE_EQ(b.asDouble("BAKIYE"), 600);
    EXPECT_EQ(b.asInt("VADE"), 30);

    db::RowSet ay = exec(*s, sql::finance::AylikBorc, {{"CARIKOD", "CX0001"}});
    EXPECT_NEAR(sumOf(ay, "BORCT"), 600, 0.001);
    EXPECT_TRUE(ay.value(0, "SURE").toString().contains(" - "));
}

TEST(FinanceProcedures, ACustomerInCreditOrWithoutMovementsHasNoAgingRows)
{
    TestDatabase tdb;
    account(tdb, "CX0002", {{-10, 20, 100, 0, "B"}, {-5, -5, 0, 150, "G"}});
    account(tdb, "CX0003", {});
    auto s = tdb.openSession();
    for (const char* cari : {"CX0002", "CX0003"}) {
        db::RowSet y;
        run(*s, sql::finance::Yaslandirma, cari, &y);
        EXPECT_TRUE(y.isEmpty()) << cari;
        EXPECT_TRUE(exec(*s, sql::finance::AylikBorc, {{"CARIKOD", cari}}).isEmpty()) << cari;
    }
    db::RowSet bos;
    db::Query d = run(*s, sql::finance::CariHareketDokumu, "CX0003", &bos);
    EXPECT_TRUE(bos.isEmpty());
    EXPECT_DOUBLE_EQ(d.parameter("@TBORC").toDouble(), 0);
}

// Last year's movements and their totals: only that calendar year.
TEST(FinanceProcedures, PreviousYearRowsAndTotalsCoverThatCalendarYearOnly)
{
    TestDatabase tdb;
    const QDate today = tdb.clock->today();
    const int gecen = today.year() - 1;
    auto s = tdb.openSession();
    const QString cari = QString::fromUtf8(server::demo::kCustomer.code);
    db::RowSet r = exec(*s, sql::finance::OncekiSeneCariHareket, {{"CARIKOD", cari}});
    ASSERT_FALSE(r.isEmpty());
    for (int i = 0; i < r.rowCount(); ++i)
        EXPECT_EQ(r.value(i, "tarih").toDateTime().date().year(), gecen);
    db::RowSet t = exec(*s, sql::finance::OncekiSeneCariToplam, {{"CARIKOD", cari}});
    ASSERT_TRUE(t.first());
    EXPECT_NEAR(t.field(0).toDouble(), sumOf(r, "BORC"), 0.01);
    EXPECT_NEAR(t.field(1).toDouble(), sumOf(r, "ALACAK"), 0.01);
    EXPECT_NEAR(r.value(r.rowCount() - 1, "BAKIYE").toDouble(), t.field(0).toDouble() - t.field(1).toDouble(), 0.01);
}

// Salesman parameters: NULL or empty means every salesman; a code keeps to that salesman's customers.
TEST(FinanceProcedures, SalesmanCodeNullMeansEverySalesman)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    db::RowSet hepsi = exec(*s, sql::finance::BolgeYaslandirmaListesi, {{"PLASIYERKODU", QVariant()}});
    db::RowSet bos = exec(*s, sql::finance::BolgeYaslandirmaListesi, {{"PLASIYERKODU", QString()}});
    db::RowSet pls = exec(*s, sql::finance::BolgeYaslandirmaListesi, {{"PLASIYERKODU", "PLS01"}});
    EXPECT_EQ(hepsi.rowCount(), bos.rowCount());
    EXPECT_GT(hepsi.rowCount(), pls.rowCount());
    ASSERT_GT(pls.rowCount(), 0);
    for (int i = 0; i < pls.rowCount(); ++i)
        EXPECT_EQ(pls.value(i, "PLASIYER_KODU").toString(), "PLS01");

    const QDate today = tdb.clock->today();
    db::RowSet z = exec(*s, sql::finance::ZiyaretListesi,
                        {{"PLSKODU", QVariant()}, {"BAS", QDateTime(today.addDays(-30), {})}, {"BIT", QDateTime(today, {})}});
    EXPECT_GT(z.rowCount(), 0);
    db::RowSet a = exec(*s, sql::finance::PlsOdemeAnalizi, {{"PLASIYERKODU", QVariant()}, {"BAS", 1}, {"BIT", 12}});
    ASSERT_EQ(a.rowCount(), 6);
    EXPECT_EQ(a.value(0, "ISLEM").toString(), "IADEYUZDE");
}
