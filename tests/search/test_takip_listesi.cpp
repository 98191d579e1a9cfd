// The watch list: adding a product, the arrival check with its timer, moving the approved arrivals
// into the basket, the page of the orders area and the overview of salesmen and staff.
#include "StokTest.h"

#include "common/Modal.h"
#include "db/RowSetModel.h"
#include "search/TakipListesi.h"
#include "ui/Grid.h"
#include "ui/GridNavigator.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace server::demo;
using stoktest::Oturum;

namespace {

// Products in one stock state, for watch-list rows of the test's own.
QStringList urunler(Oturum& o, const QString& durumlar, int n)
{
    QStringList out;
    // Up to `n` products whose summary state is in `durumlar` and that C00001 does not already
    // have in the basket. They are sorted by code and joined with '|'. The summary row is matched
    // by `z.ID = s.rowid`.
    const QString liste = o.ilk(QStringLiteral("SELECT group_concat(STOK_KODU, '|') FROM (SELECT s.STOK_KODU FROM TB_STOKSABIT s"
                                               " JOIN TB_STOKOZET z ON z.ID = s.rowid WHERE z.DURUM IN (%1)"
                                               " AND s.STOK_KODU NOT IN (SELECT stok_kodu FROM TB_SEPET WHERE cari_kodu = 'C00001')"
                                               " ORDER BY s.STOK_KODU LIMIT %2)")
                                    .arg(durumlar)
                                    .arg(n));
    // Empty parts are skipped, so no match gives an empty list, and `value(0)` then gives an empty
    // code.
    return liste.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void izle(Oturum& o, const QString& kod, double miktar)
{
    // Adds a watch row for customer C00001 directly, without any duplicate check.
    o.exec(QStringLiteral("INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C00001', '%1', %2)")
               .arg(kod)
               .arg(miktar));
}

int izlenen(Oturum& o) { return o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'")).toInt(); }

} // namespace

// Three attempts in order on one product. Quantity 0 saves nothing and shows no message. Quantity
// 3 saves one row. Quantity 5 then finds the row and shows the duplicate message. The window
// closes every time, and the saved quantity stays 3.
TEST(TakipListesi, AddingSavesAQuantityAboveZeroOnceAndAlwaysCloses)
{
    Oturum o;
    const QString kod = urunler(o, QStringLiteral("'5YOK'"), 1).value(0);
    // Removes the product's rows for every customer, so the first real add is counted.
    o.exec(QStringLiteral("DELETE FROM TB_STOKTAKIPLISTESI WHERE STOK_KODU = '%1'").arg(kod));
    const int once = izlenen(o);
    struct Durum {
        double miktar;
        int eklenen;
        QString mesaj;
    };
    const Durum durumlar[] = {{0, 0, {}}, {3, 1, {}}, {5, 0, QStringLiteral("Daha önce Takip listesine eklemişsiniz.")}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.miktar);
        o.dialogs().clear();
        const int oncesi = izlenen(o);
        TfrmTakipListesiEkle frm(o.ctx());
        frm.fStokKodu = kod;
        frm.fStokAdi = QStringLiteral("Ad");
        frm.show();
        EXPECT_EQ(frm.edtStokKodu->text(), kod);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Takip Listesine Ekle"));
        // Waits up to one second for focus. An inactive window passes, because focus cannot arrive
        // there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frm.numMiktar->hasFocus(); }, 1000) || !frm.isActiveWindow());
        frm.numMiktar->setValue(d.miktar);
        frm.btnTakibeEkle->click();
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(izlenen(o), oncesi + d.eklenen);
        EXPECT_EQ(o.dialogs().messages(), d.mesaj.isEmpty() ? QStringList{} : QStringList{d.mesaj});
    }
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT MIKTAR FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001' AND STOK_KODU = '%1'")
                        .arg(kod))
                  .toDouble(),
              3);
    EXPECT_EQ(izlenen(o), once + 1);
}

// Only not-yet-available states are watched here, so the check opens no window and leaves the
// one-hour timer running.
TEST(TakipListesi, NothingArrivedShowsNoWindowAndRestartsTheTimer)
{
    Oturum o;
    o.exec(QStringLiteral("DELETE FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'"));
    for (const QString& k : urunler(o, QStringLiteral("'5YOK','3YOL','4SU'"), 3))
        izle(o, k, 2);
    QTimer saat;
    saat.setInterval(3600000);
    bool pencere = false;
    // Runs once the event loop turns and notes whether a watch-list window is the active modal.
    QTimer::singleShot(0, [&] { pencere = pencere || qobject_cast<TfrmTakipListesi*>(QApplication::activeModalWidget()); });
    TakipListesiDenetle(o.ctx(), &saat, nullptr);
    // Lets the queued check run before the result is read.
    QTest::qWait(20);
    EXPECT_FALSE(pencere);
    EXPECT_TRUE(saat.isActive());
}

// Two of three arrived rows approved: two go into the basket and leave the list, the third and the
// product still missing stay; the timer is off while the window is open.
TEST(TakipListesi, ApprovedArrivalsMoveIntoTheBasket)
{
    // Every test starts from an empty watch list for C00001, so only the rows added below are
    // checked.
    Oturum o;
    o.exec(QStringLiteral("DELETE FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'"));
    const QStringList gelen = urunler(o, QStringLiteral("'1VAR','2KRT'"), 3);
    ASSERT_EQ(gelen.size(), 3);
    // Watch quantities are 2, 3 and 4 for the three arrived products.
    for (int i = 0; i < 3; ++i)
        izle(o, gelen[i], i + 2);
    const QString gelmeyen = urunler(o, QStringLiteral("'5YOK'"), 1).value(0);
    izle(o, gelmeyen, 1);
    // the first one is in the basket already: it keeps its one line
    o.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, cep_isk, kayit_id, sp_not, OZELFIYAT)"
                          " VALUES ('C00001', '%1', 10, 3, 'C00001', 'not', 5.5)").arg(gelen[0]));

    QTimer saat;
    saat.setInterval(3600000);
    // Started, so the test can see it stopped while the window is open.
    saat.start();
    bool acik = false, saatKapali = false;
    QStringList satirlar;
    onModal<TfrmTakipListesi>([&](TfrmTakipListesi& frm) {
        acik = true;
        saatKapali = !saat.isActive();
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Takip Listesi Gelenler"));
        for (int i = 0; i < frm.qryTakipKontrol().rowCount(); ++i)
            satirlar << frm.qryTakipKontrol().value(i, QStringLiteral("stok_kodu")).toString();
        // nothing approved: told, and the window stays
        frm.btnSepeteEkle->click();
        EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."));
        EXPECT_TRUE(frm.isVisible());
        // ticking posts to the server
        for (int i = 0; i < frm.qryTakipKontrol().rowCount(); ++i) {
            const QString k = frm.qryTakipKontrol().value(i, QStringLiteral("stok_kodu")).toString();
            if (k == gelen[0] || k == gelen[1])
                frm.OnayDegistir(i);
        }
        // The sum of `onay` is 2, so each toggle was written to the database at once.
        EXPECT_EQ(o.ilk(QStringLiteral("SELECT SUM(onay) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'")), QStringLiteral("2"));
        frm.btnSepeteEkle->click();
    });
    TakipListesiDenetle(o.ctx(), &saat, nullptr);
    EXPECT_TRUE(acik);
    EXPECT_TRUE(saatKapali);
    // The timer runs again after the window closes.
    EXPECT_TRUE(saat.isActive());
    satirlar.sort();
    // The window listed the three arrived products, not the missing one. `gelen` is already sorted
    // by the query's ORDER BY.
    EXPECT_EQ(satirlar, gelen);
    EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Takip listesindeki ürünler sepete eklendi..."));
    EXPECT_EQ(o.dialogs().messageKinds().last(), 0);

    auto sepette = [&](const QString& k, const char* c) {
        return o.ilk(QStringLiteral("SELECT %1 FROM TB_SEPET WHERE cari_kodu = 'C00001' AND stok_kodu = '%2'")
                         .arg(QLatin1String(c), k));
    };
    EXPECT_EQ(sepette(gelen[0], "COUNT(*)"), QStringLiteral("1"));
    // The existing line grows from 10 to 12 by the watch quantity of 2. Discount, note and special
    // price are kept.
    EXPECT_EQ(sepette(gelen[0], "miktar").toDouble(), 12);
    EXPECT_EQ(sepette(gelen[0], "cep_isk").toDouble(), 3);
    EXPECT_EQ(sepette(gelen[0], "sp_not"), QStringLiteral("not"));
    EXPECT_EQ(sepette(gelen[0], "OZELFIYAT").toDouble(), 5.5);
    // The second product gets a new line with its watch quantity 3, `kayit_id` C00001 and no note.
    EXPECT_EQ(sepette(gelen[1], "miktar").toDouble(), 3);
    EXPECT_EQ(sepette(gelen[1], "kayit_id"), QStringLiteral("C00001"));
    EXPECT_EQ(sepette(gelen[1], "sp_not"), QString());
    // The unapproved third product does not enter the basket.
    EXPECT_EQ(sepette(gelen[2], "COUNT(*)"), QStringLiteral("0"));
    QStringList kalan = o.ilk(QStringLiteral("SELECT group_concat(STOK_KODU, '|') FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'"))
                            .split(QLatin1Char('|'));
    kalan.sort();
    QStringList beklenen{gelen[2], gelmeyen};
    beklenen.sort();
    // Only the approved rows leave the watch list. The unapproved arrival and the missing product
    // stay.
    EXPECT_EQ(kalan, beklenen);
}

// With the connection dropped, the check shows nothing and does not restart the timer it stopped.
TEST(TakipListesi, AFailingCheckIsQuietAndLeavesTheTimerOff)
{
    Oturum o;
    QTimer saat;
    saat.setInterval(3600000);
    saat.start();
    o.p->faults().dropConnection(o.p->db.path());
    TakipListesiDenetle(o.ctx(), &saat, nullptr);
    EXPECT_FALSE(saat.isActive());
    EXPECT_TRUE(o.dialogs().messages().isEmpty());
}

TEST(TakipListesi, PageListsDeletesAfterTheQuestionAndHandsRowsToTheBasket)
{
    Oturum o;
    TTakipListesiSayfasi sayfa(o.ctx());
    // With the login flag false, showing the tab must not open the page.
    o.ctx().GirisBasarili = false;
    sayfa.tab_stoktakibiShow();
    EXPECT_FALSE(sayfa.Acik()) << "nothing before the login";
    o.ctx().GirisBasarili = true;
    sayfa.tab_stoktakibiShow();
    ASSERT_TRUE(sayfa.Acik());
    const int n = izlenen(o);
    ASSERT_GE(n, 2);
    // The page shows exactly C00001's watch rows.
    EXPECT_EQ(sayfa.view_bakiye_takip->rowCount(), n);
    EXPECT_EQ(sayfa.view_bakiye_takip->objectName(), QStringLiteral("view_bakiye_takip"));

    // A "no" answer asks the question but deletes nothing.
    o.dialogs().answer(false);
    sayfa.MenuItem1Click();
    EXPECT_EQ(o.dialogs().questions().last(), QStringLiteral("Satır silinecek eminmisiniz..."));
    EXPECT_EQ(izlenen(o), n);
    // The code is read before deleting, because row 1 then holds a different product.
    const QString silinen = sayfa.view_bakiye_takip->value(1, QStringLiteral("stok_kodu")).toString();
    sayfa.view_bakiye_takip->setFocusedRow(1);
    o.dialogs().answer(true);
    sayfa.MenuItem1Click();
    EXPECT_EQ(izlenen(o), n - 1);
    // Both the database and the grid shrink by one row.
    EXPECT_EQ(sayfa.view_bakiye_takip->rowCount(), n - 1);
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001' AND STOK_KODU = '%1'")
                        .arg(silinen)),
              QStringLiteral("0"));

    QSignalSpy el(&sayfa, &TTakipListesiSayfasi::SiparisEkleIstendi);
    sayfa.view_bakiye_takipCellDblClick(0);
    ASSERT_EQ(el.size(), 1);
    EXPECT_EQ(el.at(0).at(0).toString(), sayfa.view_bakiye_takip->value(0, QStringLiteral("stok_kodu")).toString());
    // A double-click requests an order with the row's code and the source "liste".
    EXPECT_EQ(el.at(0).at(1).toString(), QStringLiteral("liste"));
}

TEST(TakipListesi, OverviewOfTheSalesmansCustomersOrOfAll)
{
    Oturum o(kSalesman);
    TTakipKontrolSayfasi sayfa(o.ctx());
    // For the salesman, every listed customer has that salesman's code in TB_CARISABIT.
    sayfa.btnTakipListesiKontrol->click();
    const int onun = sayfa.grdTakipKontrolView->rowCount();
    EXPECT_GT(onun, 0);
    for (int i = 0; i < onun; ++i)
        EXPECT_EQ(o.ilk(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '%1'")
                            .arg(sayfa.grdTakipKontrolView->value(i, QStringLiteral("cari_kod")).toString())),
                  QString::fromUtf8(kSalesman.code));
    o.ctx().ProgramUser().CariPlasiyerKodu.clear();
    sayfa.btnTakipListesiKontrol->click();
    // Without a salesman code, the grid has one row per watch row in the whole table.
    EXPECT_EQ(sayfa.grdTakipKontrolView->rowCount(), o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI")).toInt());
    EXPECT_GT(sayfa.grdTakipKontrolView->rowCount(), onun);
    EXPECT_TRUE(sayfa.navTakipKontrol->btnBookmark);
}
