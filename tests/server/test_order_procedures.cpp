// The reference database's order procedures, called as the client calls them: the order made from
// the ticked basket lines with the basket's own totals, refused when nothing is ticked, one unit
// even when the reply is lost; payment requests and the pay-first rule; the shipping methods; the
// card-payment receipts and their one-time announcement.
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "core/sql/Basket.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <gtest/gtest.h>

namespace {

const QString kCari = QStringLiteral("C00010");

struct Siparisler {
    TestDatabase tdb;

    Siparisler()
    {
        tdb.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = '%1'").arg(kCari));
        // three products of the demo data with their prices; one line is not ticked
        satir("C00010", 0, 3, true, "müşteri notu");
        satir("C00010", 1, 2, true, "");
        satir("C00010", 2, 5, false, "");
    }

    QString kod(int n)
    {
        return tdb.scalar(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU"
                                         " LIMIT 1 OFFSET %1").arg(n * 7));
    }
    void satir(const char* cari, int urun, double miktar, bool onay, const char* not_)
    {
        tdb.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu,"
                                " terminal_no, kayit_id, sp_not, sp_onay) VALUES ('%1', '%2', %3, 'H', '', 1, '%1', '%4', %5)")
                     .arg(QString::fromLatin1(cari), kod(urun))
                     .arg(miktar)
                     .arg(QString::fromUtf8(not_))
                     .arg(onay ? 1 : 0));
    }
    int sepetSatiri() { return tdb.scalar("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00010'").toInt(); }
    int siparisSayisi() { return tdb.scalar("SELECT COUNT(*) FROM TB_SIPARIS WHERE cari_kodu = 'C00010'").toInt(); }
};

// The save exactly as the client makes it: the list read from the server, values set by name.
db::Query kayit(db::Session& s, bool nakliye = false)
{
    db::Query sp = sql::prepare(s, sql::basket::spSiparisKayit);
    sp.setParameter(QStringLiteral("@CARIKOD"), kCari);
    sp.setParameter(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
    sp.setParameter(QStringLiteral("@PLASIYERKODU"), QString());
    sp.setParameter(QStringLiteral("@TERMINALNO"), 1);
    sp.setParameter(QStringLiteral("@TUMU"), false);
    sp.setParameter(QStringLiteral("@SIPARISNOT"), QStringLiteral("acil & önemli"));
    sp.setParameter(QStringLiteral("@SEVKTIPI"), QStringLiteral("BVAR"));
    sp.setParameter(QStringLiteral("@SEVKFIRMA"), QStringLiteral("ARAS KARGO"));
    sp.setParameter(QStringLiteral("@NAKLIYE"), nakliye);
    sp.setParameter(QStringLiteral("@SUBEKODU"), QStringLiteral("1"));
    sp.setParameter(QStringLiteral("@DEPOKODU"), 5);
    sp.setParameter(QStringLiteral("@MESAJ"), QString());
    sp.setParameter(QStringLiteral("@GONDERENID"), kCari);
    return sp;
}

struct Toplamlar {
    double brut = 0, toplamIsk = 0, kdv = 0;
    double genel() const { return brut - toplamIsk + kdv; }
};

Toplamlar sepetToplami(db::Session& s)
{
    db::Query sp = sql::prepare(s, sql::basket::spSepet);
    sp.setParameter(QStringLiteral("@CARIKOD"), kCari);
    sp.setParameter(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
    sp.setParameter(QStringLiteral("@PLASIYERKODU"), QString());
    sp.setParameter(QStringLiteral("@TERMINALNO"), 1);
    sp.setParameter(QStringLiteral("@TUMU"), false);
    sp.open();
    return {sp.parameter(QStringLiteral("@BRUTTUTAR")).toDouble(), sp.parameter(QStringLiteral("@TOPLAMISK")).toDouble(),
            sp.parameter(QStringLiteral("@KDV")).toDouble()};
}

} // namespace

// The parameter list the client reads before each call is the one the procedure declares.
TEST(OrderProcedures, TheSaveDeclaresTheParametersTheClientSetsByName)
{
    Siparisler f;
    auto s = f.tdb.openSession();
    const db::Query sp = kayit(*s);
    QStringList adlar;
    for (const db::ParamDef& p : sp.parameters())
        adlar << p.name;
    QStringList beklenen;
    for (const sql::ProcParam& p : sql::basket::SiparisKayitParametreleri)
        beklenen << QString::fromLatin1(p.name);
    EXPECT_EQ(adlar, beklenen);
    EXPECT_EQ(sp.parameters()[11].direction, db::ParamDirection::InputOutput); // @MESAJ
}

// The ticked lines become the order: header with the totals the basket showed, the shipping
// fields, sender, branch and warehouse; the lines with their prices; the ordered lines leave the
// basket, the unticked one stays; @MESAJ names the order.
TEST(OrderProcedures, TheTickedLinesBecomeTheOrderWithTheBasketsTotals)
{
    Siparisler f;
    auto s = f.tdb.openSession();
    const Toplamlar gorulen = sepetToplami(*s);
    ASSERT_GT(gorulen.brut, 0);

    db::Query sp = kayit(*s, true);
    sp.execute();
    const QString no = f.tdb.scalar("SELECT MAX(siparis_no) FROM TB_SIPARIS WHERE cari_kodu = 'C00010'");
    EXPECT_EQ(sp.parameter(QStringLiteral("@MESAJ")).toString(), QStringLiteral(" Sipariş No : ") + no);

    auto tek = [&](const QString& kolon) {
        return f.tdb.scalar(QStringLiteral("SELECT %1 FROM TB_SIPARIS WHERE siparis_no = %2").arg(kolon, no));
    };
    EXPECT_DOUBLE_EQ(tek("brut_toplam").toDouble(), gorulen.brut);
    EXPECT_DOUBLE_EQ(tek("iskonto").toDouble(), gorulen.toplamIsk);
    EXPECT_DOUBLE_EQ(tek("kdv").toDouble(), gorulen.kdv);
    EXPECT_NEAR(tek("genel_toplam").toDouble(), gorulen.genel(), 0.001);
    EXPECT_EQ(tek("onaylanmis || muhasebe_onay || kilitli"), "HHH");
    EXPECT_EQ(tek("SUBE_KODU || '/' || DEPO_KODU"), "1/5");
    EXPECT_EQ(tek("ISNAKLIYE"), "1");
    EXPECT_EQ(tek("SEVKTIPI || '/' || SEVKFIRMA"), "BVAR/ARAS KARGO");
    EXPECT_EQ(tek("siparis_not"), "acil & önemli");
    EXPECT_EQ(tek("gonderen_id || '/' || kayit_carikodu"), "C00010/C00010");
    // the stored form of date-times
    EXPECT_EQ(tek("tarih"), f.tdb.clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    EXPECT_EQ(f.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)), "2");
    // the lines add up to the header's net amount
    EXPECT_NEAR(f.tdb.scalar(QStringLiteral("SELECT SUM(ROUND(netfiyat * miktar, 2)) FROM tb_siparisdetay"
                                            " WHERE siparis_no = %1").arg(no)).toDouble(),
                gorulen.brut - gorulen.toplamIsk, 0.001);
    EXPECT_EQ(f.tdb.scalar(QStringLiteral("SELECT sp_not FROM tb_siparisdetay WHERE siparis_no = %1 AND SIRA = 1").arg(no)),
              "müşteri notu");
    EXPECT_EQ(f.tdb.scalar(QStringLiteral("SELECT MIN(DEPO_KODU) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)), "5");
    EXPECT_EQ(f.sepetSatiri(), 1);
    EXPECT_EQ(f.tdb.scalar("SELECT sp_onay FROM TB_SEPET WHERE cari_kodu = 'C00010'"), "0");
}

// Nothing ticked: a business error raised like the server's, nothing written.
TEST(OrderProcedures, NothingTickedIsRefusedAndWritesNothing)
{
    Siparisler f;
    f.tdb.exec("UPDATE TB_SEPET SET sp_onay = 0 WHERE cari_kodu = 'C00010'");
    auto s = f.tdb.openSession();
    const int once = f.siparisSayisi();
    db::Query sp = kayit(*s);
    try {
        sp.execute();
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Raised);
        EXPECT_TRUE(e.message().contains(QStringLiteral("işaretli ürün bulunmamaktadır"))) << e.message().toStdString();
    }
    EXPECT_EQ(f.siparisSayisi(), once);
    EXPECT_EQ(f.sepetSatiri(), 3);
}

// A connection lost before the call leaves everything as it was; a reply lost after the server
// kept the order leaves exactly one order and an empty selection, so a second call is refused.
TEST(OrderProcedures, ALostReplyNeverLeadsToASecondOrder)
{
    Siparisler f;
    const int once = f.siparisSayisi();
    auto& faults = f.tdb.environment->faults();
    {
        auto s = f.tdb.openSession();
        faults.dropConnection(f.tdb.path());
        db::Query sp = kayit(*s);
        EXPECT_THROW(sp.execute(), db::DbError);
        EXPECT_EQ(f.siparisSayisi(), once);
        EXPECT_EQ(f.sepetSatiri(), 3);
    }
    auto s = f.tdb.openSession();
    faults.dropReplyAfter(f.tdb.path(), QStringLiteral("ap_SiparisKaydetDepo"));
    {
        db::Query sp = kayit(*s);
        try {
            sp.execute();
            FAIL() << "the reply arrived";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbError::Kind::Connection);
        }
    }
    EXPECT_FALSE(s->isOpen());
    EXPECT_EQ(f.siparisSayisi(), once + 1);
    EXPECT_EQ(f.sepetSatiri(), 1);

    s->reopen();
    db::Query again = kayit(*s);
    EXPECT_THROW(again.execute(), db::DbError);
    EXPECT_EQ(f.siparisSayisi(), once + 1);
}

// Pay-first: customers of group "P" ordering themselves pay the amount first; salesmen order for
// them; other customers never. The request registers every value and numbers itself.
TEST(OrderProcedures, PayFirstAndPaymentRequests)
{
    Siparisler f;
    f.tdb.exec("UPDATE TB_CARISABIT SET GRUBU = 'P' WHERE CARI_KOD = 'C00009'");
    f.tdb.exec("UPDATE TB_CARISABIT SET GRUBU = 'A' WHERE CARI_KOD = 'C00010'");
    auto s = f.tdb.openSession();
    const struct {
        const char* cari;
        bool plasiyer;
        bool once;
    } cases[] = {{"C00009", false, true}, {"C00009", true, false}, {"C00010", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cari);
        db::Query q(*s, QString::fromUtf8(sql::basket::OdemeyeYonlendir));
        q.bind(QStringLiteral("CARIKOD"), QString::fromLatin1(c.cari));
        q.bind(QStringLiteral("TUTAR"), 1234.5);
        q.bind(QStringLiteral("NAKLIYE"), true);
        q.bind(QStringLiteral("PLASIYERMI"), c.plasiyer);
        const db::RowSet r = q.open();
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, 0).toBool(), c.once);
        EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), c.once ? 1234.5 : 0.0);
    }

    auto istek = [&](const QString& not_) {
        db::Query sp = sql::prepare(*s, sql::basket::qryOdemeIstekKayit);
        sp.setParameter(QStringLiteral("@CARIKOD"), QStringLiteral("C00009"));
        sp.setParameter(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), QString());
        sp.setParameter(QStringLiteral("@TERMINALNO"), 1);
        sp.setParameter(QStringLiteral("@TUMU"), true);
        sp.setParameter(QStringLiteral("@SIPARISNOT"), not_);
        sp.setParameter(QStringLiteral("@SEVKTIPI"), QString());
        sp.setParameter(QStringLiteral("@SEVKFIRMA"), QString());
        sp.setParameter(QStringLiteral("@GONDERENID"), QStringLiteral("C00009"));
        sp.setParameter(QStringLiteral("@NAKLIYE"), true); // the Boolean into the float parameter
        sp.setParameter(QStringLiteral("@SUBEKODU"), QStringLiteral("1"));
        sp.setParameter(QStringLiteral("@DEPOKODU"), 5); // the number into the text parameter
        sp.setParameter(QStringLiteral("@TUTAR"), 99.5);
        sp.execute();
        return sp.parameter(QStringLiteral("@ODEMENO")).toInt();
    };
    const int a = istek(QStringLiteral("ilk"));
    const int b = istek(QStringLiteral("DIREK POS"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(f.tdb.scalar(QStringLiteral("SELECT CARI_KOD || '|' || SIPARISNOT || '|' || NAKLIYE || '|' || SUBEKODU || '|'"
                                          " || DEPOKODU || '|' || TUTAR || '|' || TUMU FROM TB_ODEMEISTEK WHERE ODEMENO = %1")
                                  .arg(a)),
              "C00009|ilk|1.0|1|5|99.5|1");
}

// Shipping methods: the placeholder first; the salesmen's own methods only for them; the detail
// names the customer's last order sent that way.
TEST(OrderProcedures, ShippingMethodsForCustomersAndSalesmen)
{
    Siparisler f;
    auto s = f.tdb.openSession();
    auto liste = [&](bool tip) {
        db::Query q(*s, QString::fromUtf8(sql::basket::SevkTipleri));
        q.bind(QStringLiteral("CARIKOD"), kCari);
        q.bind(QStringLiteral("TIP"), tip);
        return q.open();
    };
    const db::RowSet musteri = liste(false);
    const db::RowSet plasiyer = liste(true);
    ASSERT_GT(musteri.rowCount(), 2);
    EXPECT_EQ(plasiyer.rowCount(), musteri.rowCount() + 1);
    EXPECT_EQ(musteri.value(0, QStringLiteral("SEVK_TIPI")).toString(), QStringLiteral("SEÇİNİZ"));

    kayit(*s).execute(); // sent with ARAS KARGO
    const QString no = f.tdb.scalar("SELECT MAX(siparis_no) FROM TB_SIPARIS WHERE cari_kodu = 'C00010'");
    const db::RowSet sonra = liste(false);
    for (int i = 0; i < sonra.rowCount(); ++i) {
        const QString detay = sonra.value(i, QStringLiteral("SEVK_DETAY")).toString();
        if (sonra.value(i, QStringLiteral("SEVK_TIPI")).toString() == QLatin1String("ARAS KARGO"))
            EXPECT_TRUE(detay.startsWith(no + QStringLiteral(" nolu sipariş"))) << detay.toStdString();
        else if (i == 0)
            EXPECT_EQ(detay, QString());
    }
}

// Receipts of the customer with every column the list and the printed receipt read; payments are
// announced once each, and no row means nothing to announce.
TEST(OrderProcedures, ReceiptsAndTheirAnnouncement)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    db::Query m(*s, QString::fromUtf8(sql::basket::qryPosMakbuz));
    m.bind(QStringLiteral("KOD"), QStringLiteral("C00001"));
    const db::RowSet r = m.open();
    ASSERT_GT(r.rowCount(), 0);
    for (const char* kolon : {"ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI", "KARTUZERINDEKIISIM", "CepTelefonu", "ONAYKODU",
                              "ISLEMNO", "KOMISYONLUTUTAR", "CARI_KOD", "CARI_ISIM", "KARTNO", "IPADRES", "TUTAR"})
        EXPECT_GE(r.columnIndex(QString::fromLatin1(kolon)), 0) << kolon;
    EXPECT_TRUE(r.value(0, QStringLiteral("KARTNO")).toString().contains(QStringLiteral("****")));

    const int bekleyen = tdb.scalar("SELECT COUNT(*) FROM TB_SANALPOS WHERE BILDIRILDI = 0").toInt();
    ASSERT_GT(bekleyen, 0);
    for (int i = 0; i < bekleyen; ++i) {
        db::Query q(*s, QString::fromUtf8(sql::basket::PosMesaj));
        const db::RowSet p = q.open();
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_FALSE(p.value(0, 0).toString().isEmpty());
        EXPECT_GT(p.value(0, 2).toDouble(), 0);
    }
    db::Query q(*s, QString::fromUtf8(sql::basket::PosMesaj));
    EXPECT_TRUE(q.open().isEmpty());

    db::Query rapor(*s, QString::fromUtf8(sql::basket::SanalPosRaporu));
    rapor.bind(QStringLiteral("PLASIYERKODU"), QStringLiteral("PLS01"));
    rapor.bind(QStringLiteral("BASLAMA"), QDateTime(tdb.clock->now().date().addDays(-90), QTime(0, 0)));
    rapor.bind(QStringLiteral("BITIS"), QDateTime(tdb.clock->now().date(), QTime(0, 0)));
    const db::RowSet pls = rapor.open();
    ASSERT_GT(pls.rowCount(), 0);
    for (int i = 0; i < pls.rowCount(); ++i)
        EXPECT_EQ(pls.value(i, QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("PLS01"));
}
