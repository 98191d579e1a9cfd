// Column settings: the user's record applied to the search grid, the basket grid, the
// order-balance list and the product-info panel (flags 0/1/2, the warehouse rule, points), and
// the settings window with its rows, "Kaydet" and "İptal".
#include "AramaTest.h"

#include "search/KolonAyar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace aramatest;
using namespace server::demo;

namespace {

// The main window's tree as far as the column settings reach: the search page, a basket grid,
// the order-balance list and the points tab.
struct Pencere {
    Arama a;
    QWidget kok;
    liste::GridView* sepet;
    liste::GridView* siparisBakiye;
    QTabWidget* finans;

    // The search page is built for the given persona; the customer persona is the default, and its
    // record is the row that bayraklar updates.
    explicit Pencere(const Persona& persona = kCustomer) : a(persona)
    {
        auto* l = new QVBoxLayout(&kok);
        // Reparenting the search widget under kok puts it in the tree that GetGridValues walks
        // from kok, next to the basket and order-balance grids.
        a.s->setParent(&kok);
        l->addWidget(a.s.get());
        // The basket grid is created under kok, so it belongs to the same tree that uygula passes
        // to GetGridValues.
        auto* grdSepet = new liste::Grid(QStringLiteral("grdSepet"), &kok);
        sepet = grdSepet->view();
        // Every basket column starts hidden, so a column that is visible after uygula must have
        // been switched on by the settings.
        for (const char* f : {"stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1",
                              "STOK_BAKIYE2", "olcu_br1", "Liste_fiat", "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5",
                              "ORAN6", "ORAN7", "NETMALIYET", "KDVNETMALIYET", "KDVLINETTOPLAM", "raf_kodu",
                              "uretici_kodu", "miktar"})
            sepet->addColumn(QString::fromLatin1(f), QString::fromLatin1(f))->setVisible(false);
        // The order-balance list has a single STOK_BAKIYE column, which the warehouse test expects
        // to follow the first balance column.
        siparisBakiye = (new liste::Grid(QStringLiteral("grdSiparisBakiye"), &kok))->view();
        siparisBakiye->addColumn(QStringLiteral("Bakiye"), QStringLiteral("STOK_BAKIYE"))->setVisible(false);
        // The points tab sits at index 1, which is the index PointsColumnsFollowTheSettings reads
        // with isTabVisible(1).
        finans = new QTabWidget(&kok);
        auto* tabPuan = new QWidget;
        tabPuan->setObjectName(QStringLiteral("tabPuan"));
        finans->addTab(new QWidget, QStringLiteral("Cari Hareket"));
        finans->addTab(tabPuan, QStringLiteral("Kazanılan Puanlar"));
    }
    // a.s is an owning smart pointer, and kok is destroyed before a, so without this unparenting
    // kok's destructor would delete the search widget that a.s still owns.
    ~Pencere() { a.s->setParent(nullptr); }

    // Sets flags of the current customer's record.
    void bayraklar(const QString& atamalar)
    {
        // The assignments are pasted into the SET clause as raw SQL, so text values need their own
        // quotes, as in kl_baslik = '...'.
        a.exec(QStringLiteral("UPDATE TB_CARISABIT SET %1 WHERE CARI_KOD = 'C00001'").arg(atamalar));
    }
    // Search columns are looked up by their object name and basket columns by their data field.
    bool arama(const char* kolon) { return a->kolon(QString::fromLatin1(kolon))->isVisible(); }
    bool sepette(const char* alan) { return sepet->columnByField(QString::fromLatin1(alan))->isVisible(); }
    // In these tests a changed flag or property shows in the grids only after this call, which is
    // why each change is followed by uygula.
    void uygula() { GetGridValues(a.ctx(), &kok); }
};

} // namespace

TEST(KolonAyar, FlagsZeroOneTwoSwitchSearchBasketAndPanel)
{
    Pencere w;
    // Flag 1 shows a column, and both 0 and 2 hide it in the grids: kl_resim = 2 hides Resim,
    // kl_birim = 2 hides Birim, and kl_TedarikciDurum = 0 hides both FabrikaStok and the basket's
    // TSTOKDURUM.
    w.bayraklar("kl_baslik = 'NET FİYATIM', kl_marka = 1, kl_arac = 0, kl_resim = 2, kl_liste_fiyati = 1,"
                " kl_birim = 2, kl_rafkodu = 1, kl_isk1 = 0, kl_isk2 = 2, kl_isk3 = 0, kl_isk4 = 0, kl_isk5 = 1,"
                " kl_isk6 = 0, kl_isk7 = 1, kl_kdv_dahil_net_maliyet = 1, kl_TedarikciDurum = 0");
    w.uygula();
    EXPECT_TRUE(w.arama("grdAramaViewMarka"));
    EXPECT_FALSE(w.arama("grdAramaViewArac"));
    EXPECT_FALSE(w.arama("grdAramaViewResim"));
    EXPECT_TRUE(w.arama("grdAramaViewListeFiyati"));
    EXPECT_TRUE(w.sepette("Liste_fiat"));
    EXPECT_FALSE(w.arama("grdAramaViewBirim"));
    EXPECT_FALSE(w.sepette("olcu_br1"));
    EXPECT_TRUE(w.sepette("raf_kodu"));
    // The single kl_kdv_dahil_net_maliyet flag drives both KDVNETMALIYET and KDVLINETTOPLAM in the
    // basket.
    EXPECT_TRUE(w.sepette("KDVNETMALIYET"));
    EXPECT_TRUE(w.sepette("KDVLINETTOPLAM"));
    EXPECT_FALSE(w.arama("grdAramaViewFabrikaStok"));
    EXPECT_FALSE(w.sepette("TSTOKDURUM"));
    EXPECT_TRUE(w.arama("grdAramaViewIsk5"));
    EXPECT_FALSE(w.arama("grdAramaViewIsk2"));
    EXPECT_TRUE(w.sepette("ORAN7"));
    EXPECT_FALSE(w.sepette("ORAN1"));
    // kl_baslik becomes the caption of the SizinFiat column.
    EXPECT_EQ(w.a->grdAramaViewSizinFiat->caption(), QStringLiteral("NET FİYATIM"));
    // The panel: rate fields and captions follow their flags; a row of rates goes when none shows.
    EXPECT_TRUE(w.a->pnlGenel1->isHidden());
    EXPECT_TRUE(w.a->pnlGenel2->isHidden());
    EXPECT_FALSE(w.a->pnlSatir1->isHidden());
    // edtOran is zero-based: edtOran[4] is rate 5, which is on, and edtOran[3] is rate 4, which is
    // off.
    EXPECT_FALSE(w.a->edtOran[4]->isHidden());
    EXPECT_TRUE(w.a->edtOran[3]->isHidden());
    EXPECT_FALSE(w.a->lblSatir[1]->isHidden());
    EXPECT_TRUE(w.a->lblSatir[0]->isHidden());

    // Only rate 7 of the second row: rates 4-6 decide the row.
    w.bayraklar("kl_isk5 = 0, kl_isk1 = 1");
    w.uygula();
    // pnlSatir1 hides here even though kl_isk7 is still 1, and turning on kl_isk1 brings back
    // pnlGenel1.
    EXPECT_TRUE(w.a->pnlSatir1->isHidden());
    EXPECT_TRUE(w.a->pnlSatir2->isHidden());
    EXPECT_FALSE(w.a->pnlGenel1->isHidden());
}

TEST(KolonAyar, WarehouseRuleCountsTheStatusAndBalanceColumns)
{
    struct Case {
        int depo;
        int durumBayrak, bakiyeBayrak;
        bool durum[3], bakiye[3];
    };
    // Each row gives the StokDurum value, the status and balance flags, and the expected
    // visibility of the three status and three balance columns. A count of 1 shows only the first,
    // 3 shows all three, and 4 behaves like 2; flag 0 hides every status column and flag 2 hides
    // every balance column.
    const Case cases[] = {
        {1, 1, 1, {true, false, false}, {true, false, false}},
        {2, 1, 1, {true, true, false}, {true, true, false}},
        {3, 1, 1, {true, true, true}, {true, true, true}},
        {4, 1, 1, {true, true, false}, {true, true, false}},
        {3, 0, 1, {false, false, false}, {true, true, true}},
        {3, 1, 2, {true, true, true}, {false, false, false}},
    };
    Pencere w;
    const char* durumlar[3] = {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"};
    const char* bakiyeler[3] = {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"};
    const char* sepetDurum[3] = {"stok_durum", "stok_durum1", "stok_durum2"};
    const char* sepetBakiye[3] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "StokDurum " << c.depo << " flags " << c.durumBayrak << "/" << c.bakiyeBayrak);
        // StokDurum is a property on the context and not a field of the record, so it is set
        // directly. The same window is reused for every case, so each uygula must also hide
        // columns an earlier case showed, for example the third pair after the 3 case when the 4
        // case follows.
        w.a.ctx().Properties().StokDurum = c.depo;
        w.bayraklar(QStringLiteral("kl_stok_durumu = %1, kl_bakiye = %2").arg(c.durumBayrak).arg(c.bakiyeBayrak));
        w.uygula();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.arama(durumlar[i]), c.durum[i]) << durumlar[i];
            EXPECT_EQ(w.sepette(sepetDurum[i]), c.durum[i]) << sepetDurum[i];
            EXPECT_EQ(w.arama(bakiyeler[i]), c.bakiye[i]) << bakiyeler[i];
            EXPECT_EQ(w.sepette(sepetBakiye[i]), c.bakiye[i]) << sepetBakiye[i];
        }
        // The order-balance column follows the first balance column's expectation.
        EXPECT_EQ(w.siparisBakiye->columnByField(QStringLiteral("STOK_BAKIYE"))->isVisible(), c.bakiye[0]);
        // The fourth ones are the firm layout's alone.
        EXPECT_FALSE(w.arama("grdAramaViewStokDurumu3"));
        EXPECT_FALSE(w.arama("grdAramaViewBakiye3"));
    }
}

TEST(KolonAyar, PointsColumnsFollowTheSettings)
{
    Pencere w;
    // Both settings come from properties alone, with no record change; PuanUygulamasi drives the
    // Puan column and the points tab, and PuanDeger drives the PuanDeger column.
    w.a.ctx().Properties().PuanUygulamasi = true;
    w.a.ctx().Properties().PuanDeger = false;
    w.uygula();
    EXPECT_TRUE(w.arama("grdAramaViewPuan"));
    EXPECT_FALSE(w.arama("grdAramaViewPuanDeger"));
    EXPECT_TRUE(w.finans->isTabVisible(1));
    w.a.ctx().Properties().PuanUygulamasi = false;
    w.a.ctx().Properties().PuanDeger = true;
    // Flipping both properties and applying again must hide what the first call showed and show
    // what it hid.
    w.uygula();
    EXPECT_FALSE(w.arama("grdAramaViewPuan"));
    EXPECT_TRUE(w.arama("grdAramaViewPuanDeger"));
    EXPECT_FALSE(w.finans->isTabVisible(1));
}

TEST(KolonAyar, RecordIsReadByBoundCodeForCustomerAndSalesman)
{
    {
        SCOPED_TRACE("no record: everything hidden, empty title");
        Pencere w;
        w.uygula();
        // With C00001's record the stock code column shows, so the hiding checked below must come
        // from the lookup finding no row.
        ASSERT_TRUE(w.arama("grdAramaViewstokkodu"));
        // If this code were spliced into the query, the OR clause would match every record; the
        // hidden columns and empty caption below show that the lookup matched none.
        w.a.ctx().ProgramUser().CariKodu = QStringLiteral("C00001' OR '1'='1");
        EXPECT_NO_THROW(w.uygula()) << "a quote in the code is a value, not SQL";
        EXPECT_FALSE(w.arama("grdAramaViewstokkodu"));
        EXPECT_FALSE(w.arama("grdAramaViewStokDurumu"));
        EXPECT_EQ(w.a->grdAramaViewSizinFiat->caption(), QString());
    }
    {
        SCOPED_TRACE("salesman: his own record, whatever customer he works for");
        Pencere w(kSalesman);
        // The salesman's flags are the opposite of the customer's flags set just below, so each
        // expectation shows which record was read.
        w.a.exec("UPDATE TB_PLASIYER SET kl_marka = 0, kl_arac = 1, kl_baslik = 'PLS' WHERE PLASIYER_GIRIS_KODU = 'PLS01'");
        w.bayraklar("kl_marka = 1, kl_arac = 0");
        w.uygula();
        EXPECT_FALSE(w.arama("grdAramaViewMarka"));
        EXPECT_TRUE(w.arama("grdAramaViewArac"));
        EXPECT_EQ(w.a->grdAramaViewSizinFiat->caption(), QStringLiteral("PLS"));
    }
}

TEST(KolonAyar, WindowShowsRowsInOrderAndHidesTheFixedOnes)
{
    Pencere w;
    w.a.ctx().Properties().IskKolon1 = QStringLiteral("Genel");
    w.a.ctx().Properties().IskKolon5 = QStringLiteral("Kampanya %");
    w.bayraklar("kl_baslik = 'BAŞLIK', kl_carpan = 1.25, kl_iskcarpan = 1234.5, kl_resim = 2, kl_marka = 0, kl_arac = 1");
    // The second argument is the callback run after a save; it is left empty here because this
    // test saves nothing.
    TfrmKolonAyar frm(w.a.ctx(), {});
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Ayarlar"));
    QStringList basliklar;
    for (const auto& s : frm.Satirlar())
        basliklar << s.etiket->text();
    // Satirlar lists every row in order, hidden ones included; "Resim" comes first even though
    // kl_resim = 2. The rate labels take IskKolon1 and IskKolon5 where those are set.
    EXPECT_EQ(basliklar,
              QStringList({"Resim", "Stok Kodu", "Ürün Adı", "Marka", "Araç", "Üretici Kodu", "Muadil", "Stok Not",
                           "Tamamlayıcı ", "Birim", "Min Sip. Adet", "Koli Adet", "Stok Durumu", "Bakiye", "Kampanya",
                           "Liste Fiyatı", "Kampanya Fiyatı", "Döviz Fiyatı", "Döviz Tipi", "Genel", "İsk2", "İsk3",
                           "İsk1", "Kampanya %", "İsk6", "İsk7", "Net Maliyet", "KDV Dahil Net Maliyet",
                           "Sizin Fiyatınız", "İsk. Fiyat", "Raf Kodu"}));
    // A flag of 2 hides both the checkbox and the label of its row, while 0 and 1 set the box to
    // unchecked or checked.
    EXPECT_TRUE(frm.SatirBul("kl_resim")->kutu->isHidden());
    EXPECT_TRUE(frm.SatirBul("kl_resim")->etiket->isHidden());
    EXPECT_FALSE(frm.SatirBul("kl_marka")->kutu->isChecked());
    EXPECT_TRUE(frm.SatirBul("kl_arac")->kutu->isChecked());
    EXPECT_EQ(frm.edtBaslik->text(), QStringLiteral("BAŞLIK"));
    EXPECT_DOUBLE_EQ(frm.numCarpan->value(), 1.25);
    // The multiplier is shown with '.' as the thousands separator, ',' as the decimal mark and two
    // decimals: 1234.5 gives "1.234,50".
    EXPECT_EQ(frm.numIskCarpan->text(), QStringLiteral("1.234,50"));
}

TEST(KolonAyar, SaveWritesEveryValueAndReapplies)
{
    Pencere w;
    // kl_TedarikciDurum = 2 is set to check that a field with no row in the window is left as it
    // is.
    w.bayraklar("kl_resim = 2, kl_liste_fiyati = 1, kl_marka = 0, kl_TedarikciDurum = 2");
    w.uygula();
    ASSERT_TRUE(w.arama("grdAramaViewListeFiyati"));
    ASSERT_TRUE(w.sepette("Liste_fiat"));
    int uygulandi = 0;
    {
        // The callback counts its calls and reapplies the settings, so the grid checks after the
        // window closes see the saved record.
        TfrmKolonAyar frm(w.a.ctx(), [&] { ++uygulandi; w.uygula(); });
        frm.show();
        frm.SatirBul("kl_liste_fiyati")->kutu->click(); // off
        frm.SatirBul("kl_marka")->kutu->click();        // on
        frm.edtBaslik->setText(QStringLiteral("FİYATIM"));
        frm.numCarpan->setValue(1.5);
        // btnSepeteEkle is the button that saves the values and accepts the dialog.
        frm.btnSepeteEkle->click();
        EXPECT_EQ(frm.result(), QDialog::Accepted);
    }
    // One call shows that saving ran the callback exactly once.
    EXPECT_EQ(uygulandi, 1);
    auto deger = [&](const char* alan) {
        return w.a.p->db.scalar(QStringLiteral("SELECT %1 FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'").arg(QLatin1String(alan)));
    };
    EXPECT_EQ(deger("kl_liste_fiyati"), QStringLiteral("0"));
    EXPECT_EQ(deger("kl_marka"), QStringLiteral("1"));
    EXPECT_EQ(deger("kl_resim"), QStringLiteral("2")) << "a hidden row writes its 2 back";
    EXPECT_EQ(deger("kl_TedarikciDurum"), QStringLiteral("2")) << "not part of the window";
    EXPECT_EQ(deger("kl_baslik"), QStringLiteral("FİYATIM"));
    // The multiplier is read back as text and compared as a number.
    EXPECT_DOUBLE_EQ(deger("kl_carpan").toDouble(), 1.5);
    // Unchecking "Liste Fiyatı" took the list price off both grids.
    EXPECT_FALSE(w.arama("grdAramaViewListeFiyati"));
    EXPECT_FALSE(w.sepette("Liste_fiat"));
    EXPECT_TRUE(w.arama("grdAramaViewMarka"));

    // "İptal" writes nothing.
    {
        // This callback only counts, so any call after a cancel would raise the count above 1.
        TfrmKolonAyar frm(w.a.ctx(), [&] { ++uygulandi; });
        frm.show();
        frm.SatirBul("kl_marka")->kutu->click();
        frm.btnIptal->click();
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
    EXPECT_EQ(deger("kl_marka"), QStringLiteral("1"));
    EXPECT_EQ(uygulandi, 1);
}

TEST(KolonAyar, WindowWithoutRecordKeepsDeclaredValuesAndSavesNoRow)
{
    Pencere w;
    // No TB_CARISABIT row has this code, so the window has no record to load.
    w.a.ctx().ProgramUser().CariKodu = QStringLiteral("YOK999");
    // group_concat over every row is a snapshot of the whole table's kl_marka values; it proves
    // that the save below neither inserts nor updates any row.
    const QString once = w.a.p->db.scalar(QStringLiteral("SELECT group_concat(kl_marka) FROM TB_CARISABIT"));
    TfrmKolonAyar frm(w.a.ctx(), {});
    frm.show();
    for (const auto& s : frm.Satirlar()) {
        // With no record, every row holds 2 and shows a partially checked box.
        EXPECT_EQ(frm.Deger(s.alan), 2) << s.alan.toStdString();
        EXPECT_EQ(s.kutu->checkState(), Qt::PartiallyChecked);
    }
    // A tristate box goes from partially checked to checked on a click, so the value becomes 1.
    frm.SatirBul("kl_marka")->kutu->click();
    EXPECT_EQ(frm.Deger("kl_marka"), 1);
    frm.btnSepeteEkle->click();
    EXPECT_EQ(w.a.p->db.scalar(QStringLiteral("SELECT group_concat(kl_marka) FROM TB_CARISABIT")), once);
}
