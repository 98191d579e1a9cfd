// The stock-information record over the reference database: the product as the search prices it
// for the customer, the customer's basket line with the "liste" warning, the open order quantity.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/MusteriYukle.h"
#include "core/Variables.h"
#include "core/sql/Search.h"
#include "db/Query.h"

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Every test builds one Oturum. Its ProgramSetup member is built before the constructor body,
// which then logs the customer in and loads them. After that, the context's StokBilgi, the company
// session and ProgramUser all belong to kCustomer.
struct Oturum {
    ProgramSetup p{kCustomer};

    Oturum()
    {
        p.takeTerminalIdentity();
        // A return of 0 counts as a successful login. EXPECT rather than ASSERT lets a failed
        // login still run the checks, which then report against whatever the context holds.
        EXPECT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(kCustomer.code), QString::fromUtf8(kCustomer.password), 1,
                                           false),
                  0);
        // Loads the customer into the context, so ProgramUser().CariKodu, which aramaSatiri binds,
        // is this customer's code.
        MusteriYukle(*p.ctx, QString::fromUtf8(kCustomer.code));
    }
    TStokBilgi& bilgi() { return p.ctx->StokBilgi(); }
    db::Session& oturum() { return *p.dm->dbSirket; }
    // Returns one value as text. The tests feed it MIN/MAX queries to pick a product or a row key
    // from the reference data.
    QString ilk(const QString& sql) { return p.db.scalar(sql); }

    // The product's row as the search gives it to this customer.
    db::RowSet aramaSatiri(const QString& kod)
    {
        db::Query q(oturum(), QString::fromUtf8(sql::search::qryListe));
        // Every free-text and group filter is bound empty, so only the TAMAMLAYICI criterion built
        // from the single code narrows the search.
        for (const char* t : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL",
                              "STOKDURUM"})
            q.bind(QString::fromLatin1(t), QString());
        q.bind(QStringLiteral("CARIKOD"), p.ctx->ProgramUser().CariKodu);
        q.bind(QStringLiteral("TAMAMLAYICI"), sql::search::tamamlayiciKriteri({kod}));
        // The campaign, new-product and salesman switches are off, so the row is priced as the
        // plain customer search prices it.
        q.bind(QStringLiteral("KMP"), false);
        q.bind(QStringLiteral("YENI"), false);
        q.bind(QStringLiteral("ISPLASIYER"), false);
        db::RowSet r = q.open();
        // More or fewer than one row means the code did not isolate one product. The streamed code
        // shows which one.
        EXPECT_EQ(r.rowCount(), 1) << kod.toStdString();
        // Moves to the row so the as...() readers return its columns.
        r.first();
        return r;
    }
};

} // namespace

// Plain, net-price campaign and percentage campaign products: prices, states and quantities agree
// with the customer's search row.
TEST(StokBilgi, BilgiGetirAgreesWithTheSearchRow)
{
    Oturum o;
    for (int kampanya : {0, 1, 2}) {
        // MIN gives one repeatable product for each KAMPANYA value, so the three passes cover
        // plain, net-price campaign and percentage campaign products in that order.
        const QString kod = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE KAMPANYA = %1").arg(kampanya));
        SCOPED_TRACE(kod.toStdString());
        ASSERT_FALSE(kod.isEmpty());
        TStokBilgi& b = o.bilgi();
        // BilgiGetir reads the product named by StokKodu, so the code must be set first.
        b.StokKodu = kod;
        b.BilgiGetir();
        db::RowSet a = o.aramaSatiri(kod);
        EXPECT_EQ(b.StokAdi, a.asString("stok_adi"));
        EXPECT_DOUBLE_EQ(b.ListeFiat, a.asDouble("LISTE_FIAT"));
        EXPECT_DOUBLE_EQ(b.NetFiat, a.asDouble("netmaliyet"));
        EXPECT_DOUBLE_EQ(b.KdvliNetFiyat, a.asDouble("KDVNETMALIYET"));
        EXPECT_EQ(b.StokDurum, a.asString("stok_durum"));
        EXPECT_EQ(b.StokDurum1, a.asString("stok_durum1"));
        EXPECT_EQ(b.StokDurum2, a.asString("stok_durum2"));
        EXPECT_EQ(b.FabrikaDurum, a.asInt("TSTOKDURUM"));
        EXPECT_EQ(b.MinSiparis, a.asInt("br1_payda"));
        EXPECT_EQ(b.KoliAdedi, a.asInt("br2_payda"));
        EXPECT_EQ(b.Birim, a.asString("olcu_br1"));
        EXPECT_EQ(b.Image, a.asInt("IMG"));
        // campaigns take no extra discount
        EXPECT_EQ(b.IskontoKisit, kampanya ? 0 : 10);
        EXPECT_GT(b.ListeFiat, 0);
    }
}

TEST(StokBilgi, BilgiGetirReadsTheWarningAndKeepsOldValuesForAnUnknownCode)
{
    Oturum o;
    const QString kod = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE KAMPANYA = 0"));
    // Writes a warning and a CEPISK_KISIT of 4 onto the row. The checks below then show that Uyari
    // comes from UYARI and IskontoKisit from CEPISK_KISIT, not from the reference value of 10.
    o.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET UYARI = 'Elektrik parçası: iade alınmaz.', CEPISK_KISIT = 4"
                               " WHERE STOK_KODU = '%1'").arg(kod));
    TStokBilgi& b = o.bilgi();
    b.StokKodu = kod;
    b.BilgiGetir();
    EXPECT_EQ(b.Uyari, QStringLiteral("Elektrik parçası: iade alınmaz."));
    EXPECT_EQ(b.IskontoKisit, 4);
    // Copies the filled record so the fields can be compared after a lookup that finds nothing.
    const TStokBilgi once = b;

    b.StokKodu = QStringLiteral("YOK-BOYLE-BIR-KOD");
    // A code with no product leaves the name, price, warning and minimum order as they were; they
    // are not cleared.
    b.BilgiGetir();
    EXPECT_EQ(b.StokAdi, once.StokAdi);
    EXPECT_EQ(b.ListeFiat, once.ListeFiat);
    EXPECT_EQ(b.Uyari, once.Uyari);
    EXPECT_EQ(b.MinSiparis, once.MinSiparis);
}

TEST(StokBilgi, SepetKotrolReadsTheCustomersLineAndWarnsOnlyFromTheList)
{
    Oturum o;
    // Picks a product with no basket line for anyone, so the first SepetKotrol finds nothing.
    const QString kod = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE STOK_KODU NOT IN"
                                             " (SELECT stok_kodu FROM TB_SEPET)"));
    TStokBilgi& b = o.bilgi();
    b.StokKodu = kod;
    b.GonderimYeri = QStringLiteral("liste");
    // These are non-zero on purpose. With no line, SepetKotrol resets quantity, pocket discount
    // and special price to 0 and sets Yeni.
    b.SiparisMiktar = 9;
    b.CepIsk = 3;
    b.OzelFiyat = 7;
    b.SepetKotrol();
    EXPECT_TRUE(b.Yeni);
    EXPECT_EQ(b.SiparisMiktar, 0);
    EXPECT_EQ(b.CepIsk, 0);
    EXPECT_EQ(b.OzelFiyat, 0);
    EXPECT_TRUE(o.p.dialogs->messages().isEmpty());

    // another customer's line of the product is not this customer's
    o.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, kayit_id) VALUES ('C00009', '%1', 5, 'C00009')")
                    .arg(kod));
    b.SepetKotrol();
    EXPECT_TRUE(b.Yeni);

    // This customer's line was added by PLS01. In "liste" mode the warning names that adder and
    // the line's quantity of 12, and its message kind is 1.
    o.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, cep_isk, kayit_id, sp_not, OZELFIYAT)"
                               " VALUES ('C00001', '%1', 12, 2.5, 'PLS01', 'Acil', 99.9)")
                    .arg(kod));
    // The largest inckeyno is the row just inserted; KayitNumarasi must hold that key.
    const int key = o.ilk(QStringLiteral("SELECT MAX(inckeyno) FROM TB_SEPET")).toInt();
    b.SepetKotrol();
    EXPECT_FALSE(b.Yeni);
    EXPECT_EQ(b.SiparisMiktar, 12);
    EXPECT_EQ(b.CepIsk, 2.5);
    EXPECT_EQ(b.KayitNumarasi, key);
    EXPECT_EQ(b.SatirNot, QStringLiteral("Acil"));
    EXPECT_EQ(b.OzelFiyat, 99.9);
    ASSERT_EQ(o.p.dialogs->messages().size(), 1);
    EXPECT_EQ(o.p.dialogs->lastMessage(),
              QStringLiteral("Bu ürün PLS01 kullanıcı tarafından 12 adet eklenmiş değiştirmek üzeresiniz.."));
    EXPECT_EQ(o.p.dialogs->messageKinds().last(), 1);

    // from the basket the line is simply read
    b.GonderimYeri = QStringLiteral("sepet");
    // In "sepet" mode the line is read again but no new warning is added, so the count stays at 1.
    b.SepetKotrol();
    EXPECT_FALSE(b.Yeni);
    EXPECT_EQ(o.p.dialogs->messages().size(), 1);
}

// Open B2B order lines and open ERP customer order lines count; delivered, deleted and other
// customers' ones do not.
TEST(StokBilgi, SiparisKontrolSumsWhatIsStillOpen)
{
    Oturum o;
    // Picks a product with no line in either order table, so the baseline is 0.
    const QString kod = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE STOK_KODU NOT IN"
                                             " (SELECT stok_kodu FROM tb_siparisdetay UNION SELECT STOK_KODU FROM TBLSIPATRA)"));
    TStokBilgi& b = o.bilgi();
    b.StokKodu = kod;
    EXPECT_EQ(b.SiparisKontrol(QStringLiteral("C00001")), 0);

    // Inserts an order header, then a detail line tied to it by MAX(siparis_no). This relies on
    // the header just inserted having the largest number.
    auto siparis = [&](const char* cari, const char* durum, double miktar) {
        o.p.db.exec(QStringLiteral("INSERT INTO TB_SIPARIS (cari_kodu, onaylanmis) VALUES ('%1', '%2')")
                        .arg(QLatin1String(cari), QLatin1String(durum)));
        o.p.db.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar)"
                                   " VALUES ((SELECT MAX(siparis_no) FROM TB_SIPARIS), '%1', '%2', %3)")
                        .arg(QLatin1String(cari), kod)
                        .arg(miktar));
    };
    // Inserts an ERP order line with STHAR_GCMIK as the ordered and FIRMA_DOVTUT as the delivered
    // quantity. The customer code fills both STHAR_ACIKLAMA and STHAR_CARIKOD.
    auto erp = [&](const char* cari, const char* htur, double miktar, double teslim) {
        o.p.db.exec(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STOK_KODU,"
                                   " STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_GCMIK, FIRMA_DOVTUT)"
                                   " VALUES ('T0001', '6', 'C', '%1', '%2', '%3', '%3', %4, %5)")
                        .arg(QLatin1String(htur), kod, QLatin1String(cari))
                        .arg(miktar)
                        .arg(teslim));
    };
    siparis("C00001", "H", 4);  // waiting for approval
    siparis("C00001", "X", 1);  // transfer failed: still waiting
    siparis("C00001", "S", 50); // deleted
    siparis("C00001", "E", 60); // in the ERP: counted there
    siparis("C00009", "H", 70); // another customer
    erp("C00001", "H", 10, 3);  // 7 open
    erp("C00001", "H", 5, 5);   // delivered
    erp("C00001", "K", 8, 0);   // closed
    erp("C00009", "H", 9, 0);
    // For C00001: 4 (H) + 1 (X) + (10 − 3) = 12. The S and E orders, the fully delivered 5 and the
    // K line are left out. For C00009: 70 + 9 = 79.
    EXPECT_EQ(b.SiparisKontrol(QStringLiteral("C00001")), 12);
    EXPECT_EQ(b.SiparisKontrol(QStringLiteral("C00009")), 79);
}
