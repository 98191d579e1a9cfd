// The reference database's basket procedures, called as the client calls them: the lines of each
// scope priced for the customer (the same price the search shows), the four totals over the ticked
// lines, the part the stock covers, deleting, moving ticked lines to another customer, the
// baskets of a product, and one line per customer and product.
#include "test_search.h"

#include "core/sql/Basket.h"
#include "db/DbError.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace searchtest;

namespace {

// Who writes a line, as the client fills tb_sepet.
struct Yazan {
    QString plasiyermi = QStringLiteral("H");
    QString plasiyerKodu;
    int terminal = 1;
};
const Yazan kMusteri1{};
const Yazan kMusteri2{QStringLiteral("H"), QString(), 2};
const Yazan kPlasiyer{QStringLiteral("E"), QStringLiteral("PLS01"), 1};

void satir(TestDatabase& tdb, const QString& cari, const QString& kod, double miktar, const Yazan& y, bool onay = true,
           double cepIsk = 0, double ozelFiyat = 0)
{
    tdb.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                            " cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES ('%1', '%2', %3, '%4', '%5', %6, %7,"
                            " '%8', '', %9, %10)")
                 .arg(cari, kod)
                 .arg(miktar)
                 .arg(y.plasiyermi, y.plasiyerKodu)
                 .arg(y.terminal)
                 .arg(cepIsk)
                 .arg(y.plasiyerKodu.isEmpty() ? cari : y.plasiyerKodu)
                 .arg(ozelFiyat)
                 .arg(onay ? 1 : 0));
}

struct Sepet {
    db::RowSet satirlar;
    double brut = -1, satirIsk = -1, toplamIsk = -1, kdv = -1;
};

Sepet sepet(db::Session& s, const QString& cari, const Yazan& y, bool tumu)
{
    db::Query sp = sql::prepare(s, sql::basket::spSepet);
    sp.setParameter(QStringLiteral("@CARIKOD"), cari);
    sp.setParameter(QStringLiteral("@PLASIYERMI"), y.plasiyermi);
    sp.setParameter(QStringLiteral("@PLASIYERKODU"), y.plasiyerKodu);
    sp.setParameter(QStringLiteral("@TERMINALNO"), y.terminal);
    sp.setParameter(QStringLiteral("@TUMU"), tumu);
    Sepet out;
    out.satirlar = sp.open();
    out.brut = sp.parameter(QStringLiteral("@BRUTTUTAR")).toDouble();
    out.satirIsk = sp.parameter(QStringLiteral("@SATIRISK")).toDouble();
    out.toplamIsk = sp.parameter(QStringLiteral("@TOPLAMISK")).toDouble();
    out.kdv = sp.parameter(QStringLiteral("@KDV")).toDouble();
    return out;
}

void kapsamla(db::Query& q, const QString& cari, const Yazan& y, bool tumu)
{
    q.bind(QStringLiteral("CARIKOD"), cari);
    q.bind(QStringLiteral("PLASIYERMI"), y.plasiyermi);
    q.bind(QStringLiteral("PLASIYERKODU"), y.plasiyerKodu);
    q.bind(QStringLiteral("TERMINALNO"), y.terminal);
    q.bind(QStringLiteral("TUMU"), tumu);
}

QSet<QString> kodlari(const db::RowSet& r)
{
    QSet<QString> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, QStringLiteral("stok_kodu")).toString();
    return out;
}

double deger(const db::RowSet& r, const QString& kod, const char* alan)
{
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, QStringLiteral("stok_kodu")).toString() == kod)
            return r.value(i, QString::fromLatin1(alan)).toDouble();
    ADD_FAILURE() << "no line " << kod.toStdString();
    return -1;
}

// A customer with known terms and four products of known prices: rates 10, 5, 0, 3, 2, 0, 0.
struct Fiyatlar {
    TestDatabase tdb;
    const QString cari = QStringLiteral("C00010");

    Fiyatlar()
    {
        tdb.exec("INSERT OR REPLACE INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6, ORAN7)"
                 " VALUES ('TK1', 'TEST', 10, 5, 0, 3, 2, 0, 0)");
        tdb.exec("UPDATE TB_CARISABIT SET KOSUL_KODU = 'TK1' WHERE CARI_KOD = 'C00010'");
        tdb.exec("DELETE FROM TB_SEPET WHERE cari_kodu IN ('C00010', 'C00011')");
        ekle(tdb, {"BSK-1", "DÜZ ÜRÜN", "TESTMARKA", "", "FR", "FR01", 100});
        Urun net{"BSK-2", "NET KAMPANYA", "TESTMARKA", "", "FR", "FR01", 80};
        net.kampanya = 1;
        net.kmpFiat = 50;
        ekle(tdb, net);
        Urun oran{"BSK-3", "YÜZDE KAMPANYA", "TESTMARKA", "", "FR", "FR01", 200};
        oran.kampanya = 2;
        oran.kmpOran = 15;
        ekle(tdb, oran);
        ekle(tdb, {"BSK-4", "ÖZEL FİYATLI", "TESTMARKA", "", "FR", "FR01", 40});
        tdb.exec("UPDATE TB_STOKSABIT SET KDV_ORANI = 10 WHERE STOK_KODU = 'BSK-3'");
    }
};

} // namespace

// Net prices: the customer's rates, the campaigns, the extra discount and the special price; the
// totals are those of the ticked lines only.
TEST(BasketProcedures, LinesArePricedAndTheTotalsAreThoseOfTheTickedLines)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 3, kMusteri1);
    satir(f.tdb, f.cari, "BSK-2", 2, kMusteri1);
    satir(f.tdb, f.cari, "BSK-3", 1, kPlasiyer, true, 10);
    satir(f.tdb, f.cari, "BSK-4", 4, kMusteri1, false, 0, 30); // not ticked
    auto s = f.tdb.openSession();
    const Sepet b = sepet(*s, f.cari, kMusteri1, true);
    ASSERT_EQ(b.satirlar.rowCount(), 4);

    // (code, net unit, net total, VAT-inclusive total)
    const struct {
        const char* kod;
        double net, netToplam, kdvliToplam;
    } beklenen[] = {
        {"BSK-1", 81.28, 243.84, 292.61},  // 100 x .9 x .95 x .97 x .98
        {"BSK-2", 50.00, 100.00, 120.00},  // the campaign's net price, no rate
        {"BSK-3", 126.89, 126.89, 139.58}, // 200 x .9 x .95 x .97 x .85 = 140.99, less 10 %; VAT 10 %
        {"BSK-4", 30.00, 120.00, 144.00},  // the special price
    };
    for (const auto& e : beklenen) {
        SCOPED_TRACE(e.kod);
        EXPECT_DOUBLE_EQ(deger(b.satirlar, e.kod, "NETMALIYET"), e.net);
        EXPECT_DOUBLE_EQ(deger(b.satirlar, e.kod, "NETTOPLAM"), e.netToplam);
        EXPECT_DOUBLE_EQ(deger(b.satirlar, e.kod, "KDVLINETTOPLAM"), e.kdvliToplam);
    }
    EXPECT_DOUBLE_EQ(deger(b.satirlar, "BSK-3", "ORAN5"), 15); // the campaign's rate in the fifth place
    EXPECT_DOUBLE_EQ(deger(b.satirlar, "BSK-1", "ORAN5"), 2);

    // gross 300 + 160 + 200; net 243.84 + 100 + 126.89; general rates 1-3: 43.5 + 29
    EXPECT_DOUBLE_EQ(b.brut, 660);
    EXPECT_DOUBLE_EQ(b.toplamIsk, 189.27);
    EXPECT_DOUBLE_EQ(b.satirIsk, 189.27 - 72.5);
    EXPECT_DOUBLE_EQ(b.kdv, 48.77 + 20 + 12.69);

    // nothing ticked: every total is 0, the lines are still there
    f.tdb.exec("UPDATE TB_SEPET SET sp_onay = 0 WHERE cari_kodu = 'C00010'");
    const Sepet bos = sepet(*s, f.cari, kMusteri1, true);
    EXPECT_EQ(bos.satirlar.rowCount(), 4);
    EXPECT_EQ(bos.brut, 0);
    EXPECT_EQ(bos.toplamIsk, 0);
    EXPECT_EQ(bos.kdv, 0);
}

// The basket and the search price a product alike for the same customer.
TEST(BasketProcedures, TheBasketShowsTheSearchsPrices)
{
    Fiyatlar f;
    for (const char* kod : {"BSK-1", "BSK-2", "BSK-3", "BSK-4"})
        satir(f.tdb, f.cari, kod, 1, kMusteri1);
    auto s = f.tdb.openSession();
    const Sepet b = sepet(*s, f.cari, kMusteri1, true);
    Kriter k;
    k.cari = f.cari;
    k.metin = QStringLiteral("BSK");
    const db::RowSet arama = ara(*s, k);
    for (const char* kod : {"BSK-1", "BSK-2", "BSK-3", "BSK-4"}) {
        SCOPED_TRACE(kod);
        const int i = satirOf(arama, kod);
        ASSERT_GE(i, 0);
        EXPECT_DOUBLE_EQ(deger(b.satirlar, kod, "NETMALIYET"), arama.value(i, "netmaliyet").toDouble());
        EXPECT_DOUBLE_EQ(deger(b.satirlar, kod, "KDVNETMALIYET"), arama.value(i, "KDVNETMALIYET").toDouble());
        EXPECT_DOUBLE_EQ(deger(b.satirlar, kod, "Liste_fiat"), arama.value(i, "LISTE_FIAT").toDouble());
        for (int o = 1; o <= 7; ++o)
            EXPECT_DOUBLE_EQ(deger(b.satirlar, kod, QStringLiteral("ORAN%1").arg(o).toLatin1().constData()),
                             arama.value(i, QStringLiteral("oran%1").arg(o)).toDouble());
    }
}

// "Kullanıcı Sepeti" is this user type's, salesman's and terminal's lines; "Tüm Sepet" every line;
// deleting works on the same lines.
TEST(BasketProcedures, ScopeChoosesTheLinesOfTheListTheTotalsAndTheDelete)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 1, kMusteri1);
    satir(f.tdb, f.cari, "BSK-2", 1, kMusteri2);
    satir(f.tdb, f.cari, "BSK-3", 1, kPlasiyer);
    satir(f.tdb, "C00011", "BSK-4", 1, kMusteri1);
    auto s = f.tdb.openSession();

    const struct {
        Yazan y;
        bool tumu;
        QSet<QString> kodlar;
    } durumlar[] = {
        {kMusteri1, false, {"BSK-1"}},
        {kMusteri2, false, {"BSK-2"}},
        {kPlasiyer, false, {"BSK-3"}},
        {kMusteri1, true, {"BSK-1", "BSK-2", "BSK-3"}},
        {kPlasiyer, true, {"BSK-1", "BSK-2", "BSK-3"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.y.terminal);
        SCOPED_TRACE(d.tumu);
        const Sepet b = sepet(*s, f.cari, d.y, d.tumu);
        EXPECT_EQ(kodlari(b.satirlar), d.kodlar);
        double brut = 0;
        for (const QString& k : d.kodlar)
            brut += deger(b.satirlar, k, "Liste_fiat");
        EXPECT_DOUBLE_EQ(b.brut, brut);
    }

    db::Query sil(*s, QString::fromUtf8(sql::basket::SepetDelete));
    kapsamla(sil, f.cari, kMusteri2, false);
    sil.execute();
    EXPECT_EQ(kodlari(sepet(*s, f.cari, kMusteri1, true).satirlar), (QSet<QString>{"BSK-1", "BSK-3"}));
    kapsamla(sil, f.cari, kMusteri1, true);
    sil.execute();
    EXPECT_TRUE(sepet(*s, f.cari, kMusteri1, true).satirlar.isEmpty());
    EXPECT_EQ(f.tdb.scalar("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00011'"), "1"); // others untouched
}

// The result carries every field the grid and the handlers read.
TEST(BasketProcedures, RowsCarryEveryFieldTheBasketReads)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 2, kMusteri1);
    bakiye(f.tdb, "BSK-1", 7, 3, 1);
    auto s = f.tdb.openSession();
    const db::RowSet r = sepet(*s, f.cari, kMusteri1, true).satirlar;
    for (const char* alan :
         {"INCKEYNO", "sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani",
          "marka", "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2", "stok_durum3",
          "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3", "olcu_br1", "Liste_fiat", "ORAN1",
          "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET", "KDVNETMALIYET", "NETTOPLAM", "KDVLINETTOPLAM", "raf_kodu",
          "KAMPANYA", "RENK1", "ORJINAL_KOD"})
        EXPECT_TRUE(r.hasColumn(QString::fromLatin1(alan))) << alan;
    ASSERT_EQ(r.rowCount(), 1);
    // each stock column shows the warehouse of its place: 1, 2, 3, then all of them
    EXPECT_EQ(r.value(0, "STOK_BAKIYE").toDouble(), 7);
    EXPECT_EQ(r.value(0, "STOK_BAKIYE1").toDouble(), 3);
    EXPECT_EQ(r.value(0, "STOK_BAKIYE2").toDouble(), 1);
    EXPECT_EQ(r.value(0, "STOK_BAKIYE3").toDouble(), 11);
    EXPECT_EQ(r.value(0, "sepet_kayit").toString(), f.cari);
    EXPECT_TRUE(r.value(0, "kayit_zamani").toDateTime().isValid());
}

// What the stock covers: the ticked lines up to the stock of all warehouses.
TEST(BasketProcedures, SatisfiableTotalsCoverTheTickedLinesUpToTheStock)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 3, kMusteri1);       // 2 in stock: 2 x 81.28
    satir(f.tdb, f.cari, "BSK-2", 2, kMusteri1);       // none in stock
    satir(f.tdb, f.cari, "BSK-4", 1, kMusteri1, false); // not ticked
    bakiye(f.tdb, "BSK-1", 1, 1, 0);
    bakiye(f.tdb, "BSK-2", 0, 0, 0);
    bakiye(f.tdb, "BSK-4", 9, 0, 0);
    auto s = f.tdb.openSession();
    db::Query q(*s, QString::fromUtf8(sql::basket::qrySepetKarsilanabilir));
    kapsamla(q, f.cari, kMusteri1, true);
    db::RowSet r = q.open();
    ASSERT_TRUE(r.first());
    EXPECT_DOUBLE_EQ(r.asDouble("TOPLAMTUTAR"), 162.56);
    EXPECT_DOUBLE_EQ(r.asDouble("KDVTUTAR"), 32.51);
}

// Ticked lines move to the new customer (within the scope); a product it already has joins its
// line. An unknown customer is refused and nothing moves.
TEST(BasketProcedures, MovingTickedLinesJoinsTheNewCustomersLines)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 3, kPlasiyer);
    satir(f.tdb, f.cari, "BSK-2", 2, kPlasiyer);
    satir(f.tdb, f.cari, "BSK-3", 1, kPlasiyer, false); // not ticked: stays
    satir(f.tdb, f.cari, "BSK-4", 5, kMusteri1);        // another writer: stays in the user's scope
    satir(f.tdb, "C00011", "BSK-2", 4, kMusteri1);
    auto s = f.tdb.openSession();
    auto tasi = [&](const QString& yeni, bool tum) {
        db::Query q(*s, QString::fromUtf8(sql::basket::SepetCariDegisim));
        q.bind(QStringLiteral("EskiCariKod"), f.cari);
        q.bind(QStringLiteral("YeniCariKod"), yeni);
        q.bind(QStringLiteral("PLASIYERKODU"), QStringLiteral("PLS01"));
        q.bind(QStringLiteral("TumSepet"), tum);
        q.execute();
    };
    EXPECT_THROW(tasi(QStringLiteral("YOK-CARI"), true), db::DbError);
    EXPECT_EQ(f.tdb.scalar("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00010'"), "4");

    tasi(QStringLiteral("C00011"), false);
    EXPECT_EQ(kodlari(sepet(*s, f.cari, kMusteri1, true).satirlar), (QSet<QString>{"BSK-3", "BSK-4"}));
    const db::RowSet yeni = sepet(*s, QStringLiteral("C00011"), kMusteri1, true).satirlar;
    EXPECT_EQ(kodlari(yeni), (QSet<QString>{"BSK-1", "BSK-2"}));
    EXPECT_EQ(deger(yeni, "BSK-2", "miktar"), 6);
    EXPECT_EQ(deger(yeni, "BSK-1", "miktar"), 3);
    EXPECT_EQ(f.tdb.scalar("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00011' AND stok_kodu = 'BSK-2'"), "1");

    f.tdb.exec("UPDATE TB_SEPET SET sp_onay = 1 WHERE cari_kodu = 'C00010'");
    tasi(QStringLiteral("C00011"), true); // the whole basket: the other writer's line goes too
    EXPECT_TRUE(sepet(*s, f.cari, kMusteri1, true).satirlar.isEmpty());
}

// One line per customer and product: a second insert is refused by the database.
TEST(BasketProcedures, ASecondLineOfTheSameProductIsRefused)
{
    Fiyatlar f;
    auto s = f.tdb.openSession();
    auto ekleSatir = [&](const QString& cari, const QString& kod) {
        db::Query q(*s, QString::fromUtf8(sql::basket::qrySepetInsert));
        q.bind("cari_kodu", cari);
        q.bind("stok_kodu", kod);
        q.bind("miktar", 1.0);
        q.bind("plasiyermi", QStringLiteral("H"));
        q.bind("plasiyer_kodu", QStringLiteral(""));
        q.bind("terminal_no", 1);
        q.bind("cep_isk", 0.0);
        q.bind("kayit_id", cari);
        q.bind("sp_not", QStringLiteral(""));
        q.bind("OZELFIYAT", 0.0);
        return q.execute();
    };
    EXPECT_EQ(ekleSatir(f.cari, "BSK-1"), 1);
    EXPECT_THROW(ekleSatir(f.cari, "BSK-1"), db::DbError);
    EXPECT_THROW(ekleSatir(f.cari, "bsk-1"), db::DbError); // codes compare as the server compares them
    EXPECT_EQ(ekleSatir("C00011", "BSK-1"), 1);           // another customer may
}

// The baskets holding a product, with the customer's name and who wrote the line.
TEST(BasketProcedures, BasketsOfAProductListEveryCustomer)
{
    Fiyatlar f;
    satir(f.tdb, f.cari, "BSK-1", 3, kPlasiyer);
    satir(f.tdb, "C00011", "BSK-1", 2, kMusteri2);
    satir(f.tdb, "C00011", "BSK-2", 2, kMusteri2);
    auto s = f.tdb.openSession();
    db::Query q(*s, QString::fromUtf8(sql::basket::StokSepetListesi));
    q.bind("STOKKODU", QStringLiteral("BSK-1"));
    db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 2);
    for (const char* alan : {"KAYIT_ZAMANI", "STOK_KODU", "STOK_ADI", "CARI_ISIM", "MIKTAR", "TERMINAL_NO", "KAYIT_ID",
                             "PLASIYERMI", "SP_NOT"})
        EXPECT_TRUE(r.hasColumn(QString::fromLatin1(alan))) << alan;
    QSet<QString> yazanlar;
    for (int i = 0; i < r.rowCount(); ++i) {
        yazanlar << r.value(i, "KAYIT_ID").toString();
        EXPECT_FALSE(r.value(i, "CARI_ISIM").toString().isEmpty());
    }
    EXPECT_EQ(yazanlar, (QSet<QString>{"PLS01", "C00011"}));
}
