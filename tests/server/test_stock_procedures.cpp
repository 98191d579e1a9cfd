// The reference database's procedures of the product windows, called as the client calls them:
// movements per year (the year's SIRKET), per customer and salesman, with the running balance;
// the equivalence group priced like the product information; the maintenance search; the watch
// lists. The demo data's showcase product is the one with the animated GIF.
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "core/sql/Equivalents.h"
#include "core/sql/StockInfo.h"
#include "core/sql/WatchList.h"
#include "db/Query.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct Vitrin {
    TestDatabase tdb;
    std::unique_ptr<db::Session> s = tdb.openSession();
    // Members are initialized in declaration order, so tdb must stay first: the session and the
    // kod query need it, and onceki and grup are looked up by the kod found just before them.
    QString kod = tdb.scalar("SELECT KOD FROM TBLEVRAK WHERE DOSYAADI LIKE '%.gif'");
    QString onceki = tdb.scalar(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod));
    QString grup = tdb.scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod));
    // The year comes from the test database's clock, not the wall clock, so the years checked
    // below follow the demo data.
    int yil = tdb.clock->today().year();

    // Maps a calendar year to the SIRKET value stored for it in TB_STOKTABLO; the procedures take
    // this value, not the year number, as their YIL parameter.
    QString sirket(int y) { return tdb.scalar(QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO WHERE YIL = %1").arg(y)); }

    // Runs CariStokHareket for one product and one customer; when plasiyer is left out, an empty
    // QVariant is bound, and the salesman test shows this keeps every row the customer's own
    // salesman keeps.
    db::RowSet cari(const QString& stok, const QString& cariKod, const QVariant& yilDegeri, const QVariant& plasiyer = {})
    {
        db::Query q(*s, QString::fromUtf8(sql::stockinfo::CariStokHareket));
        q.bind("STOKKODU", stok);
        q.bind("CARIKOD", cariKod);
        q.bind("YIL", yilDegeri);
        q.bind("PLASIYERKODU", plasiyer);
        return q.open();
    }
    db::RowSet tum(const QString& stok, const QVariant& yilDegeri, const QVariant& plasiyer = {})
    {
        db::Query q(*s, QString::fromUtf8(sql::stockinfo::StokHareket));
        q.bind("STOKKODU", stok);
        // The all-movements query is always asked for SUBEKODU 0.
        q.bind("SUBEKODU", 0);
        q.bind("YIL", yilDegeri);
        q.bind("PLASIYERKODU", plasiyer);
        return q.open();
    }
};

} // namespace

// Each of the three years, selected by its SIRKET value, must return only movements dated in that
// year.
TEST(StockProcedures, TheYearsCompanyValueSelectsThatYearsMovements)
{
    Vitrin v;
    ASSERT_FALSE(v.kod.isEmpty()) << "the demo data has no showcase product";
    for (int y : {v.yil - 2, v.yil - 1, v.yil}) {
        SCOPED_TRACE(y);
        // Asserted non-empty because an empty value would make the year check below pass vacuously
        // with zero rows.
        const QString sirket = v.sirket(y);
        ASSERT_FALSE(sirket.isEmpty());
        db::RowSet r = v.cari(v.kod, "C00001", sirket);
        ASSERT_GE(r.rowCount(), 1);
        for (bool ok = r.first(); ok; ok = r.next()) {
            EXPECT_EQ(r.asDateTime("STHAR_TARIH").date().year(), y);
            // The showcase product's sales to C00001 are all outgoing, 4 units each, at list price
            // 10.
            EXPECT_EQ(r.asDouble("CLC_CIKIS_MIK"), 4);
            EXPECT_EQ(r.asDouble("CLC_GIRIS_MIK"), 0);
            // The 0.006 tolerance lets a two-decimal VAT-inclusive total pass: a net of 8.33 gives
            // 9.996, and a stored 10.00 is 0.004 away.
            EXPECT_NEAR(r.asDouble("KDVLI"), r.asDouble("STHAR_NF") * 1.2, 0.006);
            EXPECT_DOUBLE_EQ(r.asDouble("STHAR_SATISK1"), 10);
        }
        // the related account has its own rows
        EXPECT_GE(v.cari(v.kod, "C00007", sirket).rowCount(), 1);
    }
    // the previous code has movements of its own, two years back
    EXPECT_EQ(v.cari(v.onceki, "C00001", v.sirket(v.yil - 2)).rowCount(), 2);
    // Two rows two years back and none in the current year, so the previous code's movements are
    // kept apart from the current code's by year.
    EXPECT_EQ(v.cari(v.onceki, "C00001", v.sirket(v.yil)).rowCount(), 0);

    // a value that names no year: no rows, the columns still there
    for (const db::RowSet& r : {v.cari(v.kod, "C00001", "YOK"), v.tum(v.kod, "YOK")}) {
        // "YOK" matches no SIRKET value; both procedures must still return their full column set
        // so the client's grids can bind to an empty result.
        EXPECT_EQ(r.rowCount(), 0);
        for (const char* c : {"STHAR_TARIH", "FISNO", "STHAR_NF", "KDVLI", "CLC_GIRIS_MIK", "STHAR_GCKOD"})
            EXPECT_TRUE(r.hasColumn(c)) << c;
    }
    // Only the all-movements list carries the running balance column.
    EXPECT_TRUE(v.tum(v.kod, "YOK").hasColumn("YBAKIYE"));
}

// The salesman filter: the customer's own salesman keeps every row, and an unknown code removes
// every sales row.
TEST(StockProcedures, SalesmanCodeKeepsThatSalesmansMovements)
{
    Vitrin v;
    const QString sirket = v.sirket(v.yil);
    const QString plasiyer = v.tdb.scalar("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'");
    const int hepsi = v.cari(v.kod, "C00001", sirket).rowCount();
    // Equal counts prove that binding C00001's own salesman drops nothing compared with the
    // unfiltered call.
    EXPECT_EQ(v.cari(v.kod, "C00001", sirket, plasiyer).rowCount(), hepsi);
    EXPECT_EQ(v.cari(v.kod, "C00001", sirket, QStringLiteral("YOKBOYLE")).rowCount(), 0);
    // the all-movements list keeps the purchases for any salesman
    db::RowSet r = v.tum(v.kod, sirket, QStringLiteral("YOKBOYLE"));
    ASSERT_GE(r.rowCount(), 1);
    for (bool ok = r.first(); ok; ok = r.next())
        EXPECT_EQ(r.asString("STHAR_GCKOD"), QStringLiteral("G"));
}

// The running balance starts from everything before the year and ends, for the current year, at
// the product's balance.
TEST(StockProcedures, RunningBalanceEndsAtTheProductsBalance)
{
    Vitrin v;
    db::RowSet r = v.tum(v.kod, v.sirket(v.yil));
    // At least four rows, so the balance chain below is checked across several steps.
    ASSERT_GE(r.rowCount(), 4);
    // onceki carries the previous row's YBAKIYE; the first row is not checked, because its balance
    // already includes everything before the year, which this loop never sees.
    double onceki = 0;
    bool ilk = true;
    for (bool ok = r.first(); ok; ok = r.next()) {
        const double hareket = r.asDouble("CLC_GIRIS_MIK") - r.asDouble("CLC_CIKIS_MIK");
        if (!ilk) {
            // Each later row's balance is the previous balance plus incoming minus outgoing: from
            // 12 with 0 in and 4 out, the row must show 8.
            EXPECT_NEAR(r.asDouble("YBAKIYE"), onceki + hareket, 1e-6);
        }
        ilk = false;
        onceki = r.asDouble("YBAKIYE");
        EXPECT_FALSE(r.asString("ACIKLAMA").isEmpty());
        const QString gc = r.asString("STHAR_GCKOD");
        EXPECT_TRUE(gc == QLatin1String("G") || gc == QLatin1String("C"));
    }
    // TB_STOKOZET is joined to the product by its ID matching the product row's rowid; after the
    // loop, onceki holds the last row's balance, and that must equal this summary balance.
    const double bakiye = v.tdb.scalar(QStringLiteral("SELECT o.BAKIYE FROM TB_STOKOZET o JOIN TB_STOKSABIT s ON s.rowid = o.ID"
                                                      " WHERE s.STOK_KODU = '%1'").arg(v.kod)).toDouble();
    EXPECT_NEAR(onceki, bakiye, 1e-6);
}

// Every member of the showcase product's equivalence group must be listed with the same prices,
// state and unit denominator that the product information query gives for the same customer.
TEST(StockProcedures, EquivalenceGroupPricedAsTheProductInformation)
{
    Vitrin v;
    db::Query q(*v.s, QString::fromUtf8(sql::equivalents::MuadilStok));
    q.bind("CARIKOD", "C00001");
    q.bind("MUADILID", v.grup);
    q.bind("ISPLASIYER", false);
    db::RowSet r = q.open();
    const int uyeler = v.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = %1").arg(v.grup)).toInt();
    // The group list has exactly one row per product sharing the MUADILID; the list's row count
    // must equal the table count.
    ASSERT_EQ(r.rowCount(), uyeler);
    ASSERT_GE(uyeler, 3);
    bool var = false, yok = false;
    for (bool ok = r.first(); ok; ok = r.next()) {
        const QString kod = r.asString("STOK_KODU");
        (r.asDouble("STOK_BAKIYE") > 0 ? var : yok) = true;
        db::Query b(*v.s, QString::fromUtf8(sql::stockinfo::BilgiGetir));
        b.bind("STOK_KODU", kod);
        b.bind("CARIKOD", "C00001");
        db::RowSet bilgi = b.open();
        ASSERT_TRUE(bilgi.first());
        EXPECT_DOUBLE_EQ(r.asDouble("NETMALIYET"), bilgi.asDouble("NETMALIYET")) << kod.toStdString();
        EXPECT_DOUBLE_EQ(r.asDouble("KDVNETMALIYET"), bilgi.asDouble("KDVNETMALIYET"));
        EXPECT_EQ(r.asString("STOK_DURUM"), bilgi.asString("STOK_DURUM"));
        // The two procedures spell this column differently (br1_payda and BR1_PAYDA); each name
        // must stay as its own query returns it.
        EXPECT_EQ(r.asInt("br1_payda"), bilgi.asInt("BR1_PAYDA"));
    }
    EXPECT_TRUE(var);
    EXPECT_TRUE(yok);

    // A zero, empty or non-numeric group id returns no products, here with ISPLASIYER true.
    for (const char* bos : {"0", "", "abc"}) {
        db::Query g(*v.s, QString::fromUtf8(sql::equivalents::MuadilStok));
        g.bind("CARIKOD", "C00001");
        g.bind("MUADILID", QString::fromLatin1(bos));
        g.bind("ISPLASIYER", true);
        EXPECT_EQ(g.open().rowCount(), 0) << bos;
    }
}

// The maintenance search with its three criteria: search text, brand and equivalence group.
TEST(StockProcedures, MaintenanceSearchByGroupTextAndSupplier)
{
    Vitrin v;
    auto ara = [&](const QString& metin, const QString& marka, const QString& muadil) {
        db::Query q(*v.s, QString::fromUtf8(sql::equivalents::HizliStok));
        q.bind("METIN", metin);
        q.bind("MARKA", marka);
        q.bind("MUADILID", muadil);
        return q.open();
    };
    // A group id alone returns the whole group, checked against a direct count.
    db::RowSet grup = ara({}, {}, v.grup);
    EXPECT_EQ(grup.rowCount(), v.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = %1").arg(v.grup)).toInt());
    for (const char* c : {"IMG", "STOK_KODU", "STOK_ADI", "URETICI_KODU", "STOK_BAKIYE", "SATIS1", "MUADIL_KOD", "MARKA",
                          "GRUP_KODU", "KOD_1", "KOD_5", "KULL1S", "KULL8S"})
        EXPECT_TRUE(grup.hasColumn(c)) << c;

    const QString marka = v.tdb.scalar(QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(v.kod));
    // The code is passed upper-cased together with its brand; the result must contain the product,
    // and every row must carry that brand.
    db::RowSet kodla = ara(v.kod.toUpper(), marka, {});
    ASSERT_GE(kodla.rowCount(), 1);
    QStringList kodlar;
    for (bool ok = kodla.first(); ok; ok = kodla.next()) {
        kodlar << kodla.asString("STOK_KODU");
        EXPECT_EQ(kodla.asString("MARKA"), marka);
    }
    EXPECT_TRUE(kodlar.contains(v.kod));

    // without any criterion: the products that are in a group
    db::RowSet hepsi = ara({}, {}, {});
    // With no criterion the search returns only products that belong to a group, so every
    // MUADIL_KOD is positive.
    ASSERT_GT(hepsi.rowCount(), 0);
    for (bool ok = hepsi.first(); ok; ok = hepsi.next())
        EXPECT_GT(hepsi.asInt("MUADIL_KOD"), 0);
    // A group id of "x" returns nothing.
    EXPECT_EQ(ara({}, {}, QStringLiteral("x")).rowCount(), 0);
}

TEST(StockProcedures, WatchListsOfTheCustomerAndOfTheSalesman)
{
    Vitrin v;
    db::Query q(*v.s, QString::fromUtf8(sql::watchlist::qryStokTakipListesi));
    q.bind("CARIKOD", "C00001");
    db::RowSet r = q.open();
    // A customer's watch list has exactly that customer's rows of TB_STOKTAKIPLISTESI.
    EXPECT_EQ(r.rowCount(), v.tdb.scalar("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'").toInt());
    for (const char* c : {"stok_kodu", "stok_Adi", "MARKA", "URETICI_KODU", "miktar", "stok_durum", "INCKEYNO"})
        EXPECT_TRUE(r.hasColumn(c)) << c;

    const QString plasiyer = v.tdb.scalar("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'");
    auto tum = [&](const QVariant& p) {
        db::Query t(*v.s, QString::fromUtf8(sql::watchlist::qryTakipListesiKontrol));
        t.bind("PLASIYERKODU", p);
        return t.open();
    };
    // An empty QVariant as salesman returns every watch-list row of every customer.
    const db::RowSet hepsi = tum(QVariant());
    EXPECT_EQ(hepsi.rowCount(), v.tdb.scalar("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI").toInt());
    db::RowSet onun = tum(plasiyer);
    EXPECT_GT(onun.rowCount(), 0);
    // The salesman's list is non-empty and strictly smaller than the whole, and each row's
    // customer has this salesman in TB_CARISABIT.
    EXPECT_LT(onun.rowCount(), hepsi.rowCount());
    for (bool ok = onun.first(); ok; ok = onun.next())
        EXPECT_EQ(v.tdb.scalar(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '%1'")
                                   .arg(onun.asString("cari_kod"))),
                  plasiyer);
    for (const char* c : {"cari_kod", "cari_isim", "stok_kodu", "stok_adi", "URETICI_KODU", "PLASIYER_KODU",
                          "KAYIT_ZAMANI", "marka", "STOK_BAKIYE", "LISTE_FIAT", "miktar"})
        EXPECT_TRUE(hepsi.hasColumn(c)) << c;

    // a row the client adds gets the customer's salesman and its time on the server
    db::Query ekle(*v.s, QString::fromUtf8(sql::watchlist::TakipListesiEkle));
    ekle.bind("CARI_KODU", "C00001");
    ekle.bind("STOK_KODU", v.kod);
    ekle.bind("MIKTAR", 3.0);
    // execute returns the affected row count; one insert must report 1.
    EXPECT_EQ(ekle.execute(), 1);
    // The newest row, highest INCKEYNO, must carry C00001's salesman even though the insert bound
    // none.
    EXPECT_EQ(v.tdb.scalar("SELECT PLASIYER_KODU FROM TB_STOKTAKIPLISTESI ORDER BY INCKEYNO DESC LIMIT 1"), plasiyer);
    EXPECT_FALSE(v.tdb.scalar("SELECT KAYIT_ZAMANI FROM TB_STOKTAKIPLISTESI ORDER BY INCKEYNO DESC LIMIT 1").isEmpty());
}
