// The orders page and the sales-support lists over the reference database: the customer's orders
// with their lines, copying an order into the basket, open balances, the approval queue with its
// lock filter, and the two shipping lists.
#include "common/TestPencere.h"
#include "db/RowSetModel.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "ui/Grid.h"
#include "ui/GridMasterDetail.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Collects captions in column order; with gorunenler true, columns hidden in the grid are skipped,
// so the same grid can be checked either as defined or as the user sees it.
QStringList basliklar(const liste::GridView* v, bool gorunenler = false)
{
    QStringList out;
    for (int i = 0; i < v->columnCount(); ++i)
        if (!gorunenler || v->column(i)->isVisible())
            out << v->column(i)->caption();
    return out;
}

// Reads one field of every row as text, in the grid's row order; the order matters because callers
// join or search the result and compare it with queries that fix the same order.
QStringList degerler(const liste::GridView* v, const char* alan)
{
    QStringList out;
    for (int i = 0; i < v->rowCount(); ++i)
        out << v->value(i, QString::fromLatin1(alan)).toString();
    return out;
}

// A logged-in persona whose login is complete (GirisBasarili).
struct Oturum : GirisliProgram {
    // The once callback is passed to GirisliProgram unchanged, so database edits made in it are in
    // place before the page is built; GirisBasarili is set only after that base has been
    // constructed.
    explicit Oturum(const Persona& p, const std::function<void(ProgramSetup&)>& once = {}) : GirisliProgram(p, once)
    {
        ctx().GirisBasarili = true;
    }
};

} // namespace

// The pending tab holds the customer's orders whose onaylanmis is 'H' or 'X', highest number
// first; joining the grid's numbers with commas and comparing them with a descending group_concat
// checks both which orders appear and their order.
TEST(SiparisSayfasi, OrdersOfTheCustomerByApprovalWithTheirLines)
{
    Oturum g(kCustomer);
    TSiparisSayfasi s(g.ctx(), g.w());
    s.tab_bekleyensiparistakibiShow();
    const liste::GridView* v = s.grdBekleyenSiparisView;
    EXPECT_EQ(basliklar(v), (QStringList{"Siparis No", "Tarih", "Genel Toplam", "Mesaj"}));
    EXPECT_EQ(basliklar(s.grdBekleyenSiparisDetayView),
              (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Miktar", "Net Fiyat", "Net Tutar", "Kdv Dahil Net Tutar "}));
    const QString bekleyen = g.p.db.scalar(QStringLiteral(
        "SELECT group_concat(siparis_no) FROM (SELECT siparis_no FROM TB_SIPARIS WHERE cari_kodu = 'C00001'"
        " AND onaylanmis IN ('H', 'X') ORDER BY siparis_no DESC)"));
    // An empty reference list would let an empty grid pass the comparison that follows, so the
    // reference data must hold pending orders for this customer.
    ASSERT_FALSE(bekleyen.isEmpty());
    EXPECT_EQ(degerler(v, "siparis_no").join(QLatin1Char(',')), bekleyen);

    // The lines under the focused order are that order's, sorted by name.
    s.grdBekleyenSiparisView->setFocusedRow(0);
    // The details are refreshed by hand after the focus moves, so the detail grid is read for the
    // focused order and not for whatever it held before.
    s.grdBekleyenSiparis->refreshDetails();
    const liste::GridView* d = s.grdBekleyenSiparisDetayView;
    const int no = v->value(0, QStringLiteral("siparis_no")).toInt();
    // The count is turned into text because scalar() returns a QString; the number of lines must
    // match every line stored for that order.
    EXPECT_EQ(QString::number(d->rowCount()),
              g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)));
    for (int i = 0; i < d->rowCount(); ++i)
        EXPECT_EQ(d->value(i, QStringLiteral("siparis_no")).toInt(), no);
    // Each neighbouring pair of displayed stock names must not be out of order under the locale's
    // comparison; with zero or one line the loop checks nothing.
    for (int i = 1; i < d->rowCount(); ++i)
        EXPECT_LE(QString::localeAwareCompare(d->displayText(i - 1, d->columnByField(QStringLiteral("stok_adi"))),
                                              d->displayText(i, d->columnByField(QStringLiteral("stok_adi")))),
                  0);

    s.tab_onaylanmissiparistakibiShow();
    EXPECT_EQ(basliklar(s.grdOnayliSiparisView), (QStringList{"Siparis No", "Tarih", "Entegre No", "Onaylayan", "Aktaran",
                                                              "Aktarım Tarihi", "Genel Toplam", "Mesaj", "Yanıt"}));
    EXPECT_EQ(basliklar(s.grdOnayliSiparisDetayView),
              (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Kaydeden", "Gönderen", "Miktar", "Net Fiyat",
                           "Net Tutar", "Kdv Dahil Net Tutar "}));
    // Only the count of approved orders is compared here, not their order or their lines.
    EXPECT_EQ(QString::number(s.grdOnayliSiparisView->rowCount()),
              g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARIS WHERE cari_kodu = 'C00001' AND onaylanmis = 'E'")));
}

// The setup callback marks every order of C00001 approved before the page loads, so the pending
// tab finds no orders at all.
TEST(SiparisSayfasi, NoUnapprovedOrdersLeavesTheLinesUnloaded)
{
    Oturum g(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'E' WHERE cari_kodu = 'C00001'"));
    });
    // Were the lines asked for, the call would fail and the load with it.
    g.p.faults().failProcedure(g.p.db.path(), QStringLiteral("ap_SiparisDetay"), QStringLiteral("satırlar istenmemeli"), -1);
    // The detail procedure is set to fail, so a load that asked for lines would throw; the pending
    // tab showing without an exception and with an empty detail query shows that lines are not
    // requested when there is no order.
    TSiparisSayfasi s(g.ctx(), g.w());
    EXPECT_NO_THROW(s.tab_bekleyensiparistakibiShow());
    EXPECT_EQ(s.grdBekleyenSiparisView->rowCount(), 0);
    EXPECT_EQ(s.qryBekleyenSiparisDetay->rowCount(), 0);
    // The approved tab now holds every order of the customer, and its load ends in an exception,
    // which shows that the injected failure is active.
    EXPECT_THROW(s.tab_onaylanmissiparistakibiShow(), std::exception);
}

// Copying a previous order must merge into the basket: one line per product, holding the order's
// summed quantity plus whatever the basket already had.
TEST(SiparisSayfasi, CopyingAnOrderKeepsOneBasketLinePerProduct)
{
    Oturum g(kCustomer);
    // A customer with approved orders is the current one.
    const QString cari = g.p.db.scalar(QStringLiteral("SELECT MIN(cari_kodu) FROM TB_SIPARIS WHERE onaylanmis = 'E'"));
    MusteriYukle(g.ctx(), cari, 1);
    // Both helpers take the text by value and replace %C with the customer code; %C is not a
    // numbered placeholder, so an earlier arg() call leaves it for the helper to fill.
    auto sq = [&](QString t) { return g.p.db.scalar(t.replace(QStringLiteral("%C"), cari)); };
    auto ex = [&](QString t) { g.p.db.exec(t.replace(QStringLiteral("%C"), cari)); };
    TSiparisSayfasi s(g.ctx(), g.w());
    s.tab_onaylanmissiparistakibiShow();
    liste::GridView* v = s.grdOnayliSiparisView;
    ASSERT_GT(v->rowCount(), 0);
    v->setFocusedRow(0);
    const int no = v->value(0, QStringLiteral("siparis_no")).toInt();
    // Any one product of the order; LIMIT 1 without ORDER BY does not fix which one, and the later
    // checks hold whichever it is.
    const QString ilkStok =
        sq(QStringLiteral("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = %1 LIMIT 1").arg(no));
    // One product of the order is already in the basket; another comes twice in the order.
    ex(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = '%C'"));
    // The basket is emptied and seeded with 5 of that product, so after copying, that product's
    // line must read its order quantity plus 5.
    ex(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, kayit_id) VALUES ('%C', '%1', 5, '%C')")
                    .arg(ilkStok));
    // The order's last line (highest inckeyno) is duplicated with quantity 1, so one product
    // appears twice; if it had 2, the basket must then hold one line with 3.
    ex(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar)"
                               " SELECT siparis_no, 99, cari_kodu, stok_kodu, 1 FROM tb_siparisdetay WHERE siparis_no = %1"
                               " ORDER BY inckeyno DESC LIMIT 1").arg(no));

    // "Hayır" changes nothing and says nothing.
    g.dialogs().answer(false);
    // The queued "no" answer is used by the question; afterwards the basket still holds only the
    // seeded line and no message was shown.
    s.mmOncekiSiparisClick(v);
    EXPECT_EQ(g.dialogs().questions(), QStringList{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")});
    EXPECT_TRUE(g.dialogs().messages().isEmpty());
    EXPECT_EQ(sq(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = '%C'")), QStringLiteral("1"));

    g.dialogs().answer(true);
    s.mmOncekiSiparisClick(v);
    // With "yes" the copy runs and ends with this message.
    EXPECT_EQ(g.dialogs().lastMessage(), QStringLiteral("Siparişin tüm kalemleri sepete eklendi"));
    // Exactly one line per product, each with the order's quantity (plus what was there).
    EXPECT_EQ(sq(QStringLiteral("SELECT COUNT(*) FROM (SELECT stok_kodu FROM TB_SEPET WHERE cari_kodu = '%C'"
                                           " GROUP BY stok_kodu HAVING COUNT(*) > 1)")),
              QStringLiteral("0"));
    // The basket row count must equal the number of distinct products in the order; together with
    // the duplicate check above, no product is missing, doubled or extra.
    EXPECT_EQ(sq(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = '%C'")),
              sq(QStringLiteral("SELECT COUNT(DISTINCT stok_kodu) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)));
    // Counts basket lines whose quantity differs from the order's summed quantity for that
    // product, plus 5 for the seeded product; for example 3 in the order plus the seeded 5 must
    // read 8, and any mismatch makes the count non-zero.
    EXPECT_EQ(sq(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET s WHERE s.cari_kodu = '%C' AND s.miktar <>"
                                           " (SELECT SUM(d.miktar) FROM tb_siparisdetay d WHERE d.siparis_no = %1"
                                           " AND d.stok_kodu = s.stok_kodu) + CASE WHEN s.stok_kodu = '%2' THEN 5 ELSE 0 END")
                                .arg(no)
                                .arg(ilkStok)),
              QStringLiteral("0"));
    // Every basket line must carry the customer code in kayit_id as well.
    EXPECT_EQ(sq(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = '%C' AND kayit_id <> '%C'")),
              QStringLiteral("0"));
}

TEST(SiparisSayfasi, OpenBalancesBetweenTheDates)
{
    Oturum g(kCustomer);
    TSiparisSayfasi s(g.ctx(), g.w());
    const QDate bugun = g.ctx().clock().now().date();
    // The default span runs from the first of January of last year to the thirty-first of December
    // of this year, taken from the context clock.
    EXPECT_EQ(s.dtSipBas->date(), QDate(bugun.year() - 1, 1, 1));
    EXPECT_EQ(s.dtSipBit->date(), QDate(bugun.year(), 12, 31));
    EXPECT_TRUE(s.btnSiparisGetir->isDefault());
    // isVisibleTo(&s) asks about visibility relative to the page, so it works although the page
    // itself is never shown.
    EXPECT_FALSE(s.btnSiparisIslem->isVisibleTo(&s)); // salesmen and staff only
    s.btnSiparisGetirClick();
    // The reference count has no date bound, so the grid's count equals it only while every such
    // line of C00001 lies inside the default span.
    const QString acik = g.p.db.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_CARIKOD = 'C00001' AND STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H'"
        " AND STHAR_GCMIK > FIRMA_DOVTUT"));
    EXPECT_EQ(QString::number(s.grdSiparisBakiyeListesiView->rowCount()), acik);
    EXPECT_EQ(basliklar(s.grdSiparisBakiyeListesiView, true),
              (QStringList{"Sipariş No", "Tarihi", "Stok Kodu", "Stok Adı", "Üretici Kodu", "Marka", "Muadil", "Stok Durumu",
                           "Sipariş Miktarı", "Gönderilen Miktar", "Kalan Miktar"}));
    // Moving the start past today excludes every line dated up to today, so the list comes back
    // empty.
    s.dtSipBas->setDate(bugun.addDays(1));
    s.btnSiparisGetirClick();
    EXPECT_EQ(s.grdSiparisBakiyeListesiView->rowCount(), 0);
}

TEST(SatisDestek, QueueColumnsLockFilterIconAndReason)
{
    Oturum g(kStaff);
    TSatisDestekSayfasi s(g.ctx(), g.w());
    liste::GridView* v = s.grdSiparisOnayView;
    EXPECT_TRUE(v->isMultiSelect());
    // The header is 36 pixels high, the value set for this queue.
    EXPECT_EQ(v->headerHeight(), 36);
    EXPECT_EQ(basliklar(v), (QStringList{"Sebep", "Sipariş No", "Sevkiyat Yeri", "Sipariş Tarihi", "Bakiye Takip", "Sevk Firma",
                                         "Kilit", "Cari Kodu", "Koşul Kodu", "Kalem Adedi", "Plasiyer Kodu", "Muhasebe Onay",
                                         "Cari İsim", "İlçe", "İl", "Tutar", "Siparis Not", "Not ?", "İşlem Durumu", "Bilgi"}));
    // The first column, "Sebep", is defined but hidden.
    EXPECT_FALSE(v->column(0)->isVisible());
    // The sound, message and lock boxes start checked; the lock box, while checked, keeps locked
    // orders out of the queue.
    for (QCheckBox* c : {s.chkSes, s.chkMesaj, s.chkKilit})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    // Shown, the queue stays empty until the first tick or "Yenile".
    EXPECT_EQ(v->rowCount(), 0);

    // A refresh with the lock box checked lists only unlocked orders whose state is 'H' or 'X'.
    s.btnYenileClick();
    const QString kilitsiz = g.p.db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis IN ('H', 'X') AND kilitli = 'H'"));
    EXPECT_EQ(QString::number(v->rowCount()), kilitsiz);
    EXPECT_FALSE(degerler(v, "kilitli").contains(QStringLiteral("E")));

    // With the lock box cleared, locked orders are listed too, so the count becomes every order in
    // state 'H' or 'X'.
    s.chkKilit->setChecked(false);
    s.btnYenileClick();
    EXPECT_EQ(QString::number(v->rowCount()),
              g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis IN ('H', 'X')")));
    // indexOf gives -1 when no locked order is listed, which the ASSERT stops; int() narrows the
    // qsizetype index.
    const int kilitli = int(degerler(v, "kilitli").indexOf(QStringLiteral("E")));
    ASSERT_GE(kilitli, 0);
    liste::GridColumn* kilit = v->columnByName(QStringLiteral("grdSiparisOnayViewKilit"));
    ASSERT_NE(kilit, nullptr);
    // The lock column's icon map holds an entry for 'E' and none for 'H', so only locked rows show
    // an icon.
    ASSERT_NE(kilit->iconMap()->find(QStringLiteral("E")), nullptr);
    EXPECT_EQ(kilit->iconMap()->find(QStringLiteral("H")), nullptr);
    // The hint on the lock cell of a locked row is that order's lock reason from the reference
    // data; row 1 is used instead of row 0 when the locked row is row 0, so the second check reads
    // a different row, whose hint must be empty.
    EXPECT_EQ(v->cellHint(kilitli, kilit), QStringLiteral("Ödeme bekleniyor"));
    EXPECT_EQ(v->cellHint(kilitli == 0 ? 1 : 0, kilit), QString());

    // Texts of the transfer state; footer: count of orders and their sum.
    liste::GridColumn* durum = v->columnByField(QStringLiteral("ONAYLANMIS"));
    const int hatali = int(degerler(v, "ONAYLANMIS").indexOf(QStringLiteral("X")));
    ASSERT_GE(hatali, 0);
    // The transfer state 'X' is shown as this text; the other row is expected to read "Beklemede".
    EXPECT_EQ(v->displayText(hatali, durum), QStringLiteral("Hata Aktarılamadı"));
    EXPECT_EQ(v->displayText(hatali == 0 ? 1 : 0, durum), QStringLiteral("Beklemede"));
    double toplam = 0;
    for (int i = 0; i < v->rowCount(); ++i)
        toplam += v->value(i, QStringLiteral("genel_toplam")).toDouble();
    // Two footer summaries: the first counts the orders, the second sums genel_toplam; the 0.005
    // tolerance absorbs floating-point differences between the grid's sum and the one added up
    // here.
    ASSERT_EQ(v->summaries().size(), 2u);
    EXPECT_EQ(v->summaries()[0]->value().toInt(), v->rowCount());
    EXPECT_NEAR(v->summaries()[1]->value().toDouble(), toplam, 0.005);
}

TEST(SatisDestek, LockedOrderIsNotOpenedAndEntriesWaitForTheirWindows)
{
    Oturum g(kStaff);
    TSatisDestekSayfasi s(g.ctx(), g.w());
    // Until the detail, transfer and error windows are joined, their entries are visible and disabled.
    EXPECT_FALSE(s.btnSiparisAc->isEnabled());
    EXPECT_FALSE(s.mmNetsisAktar->isEnabled());
    EXPECT_FALSE(s.mmHataGoster->isEnabled());
    EXPECT_EQ(s.mmHataGoster->text(), QStringLiteral("Hata  Göster"));

    QList<int> acilan;
    // Recorders stand in for the detail and error windows, collecting the order numbers and texts
    // they would receive.
    s.SiparisDetayAc = [&](int no) { acilan << no; };
    QList<std::pair<int, QString>> hatalar;
    s.HataGoster = [&](int no, const QString& h) { hatalar << std::pair{no, h}; };
    // BaglantilariGuncelle is called after the callbacks are assigned; before it, the open button
    // stays disabled.
    s.BaglantilariGuncelle();
    EXPECT_TRUE(s.btnSiparisAc->isEnabled());
    s.chkKilit->setChecked(false);
    s.btnYenileClick();
    liste::GridView* v = s.grdSiparisOnayView;
    const int kilitli = int(degerler(v, "kilitli").indexOf(QStringLiteral("E")));
    const int hatali = int(degerler(v, "ONAYLANMIS").indexOf(QStringLiteral("X")));
    const int serbest = int(degerler(v, "ONAYLANMIS").indexOf(QStringLiteral("H")));
    ASSERT_GE(kilitli, 0);
    // With a locked order focused, opening is refused with a kind-1 message and the detail
    // callback is never called.
    v->setFocusedRow(kilitli);
    s.btnSiparisAcClick();
    EXPECT_EQ(g.dialogs().messages(), QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});
    EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});
    EXPECT_TRUE(acilan.isEmpty());

    v->setFocusedRow(serbest);
    const int no = v->value(serbest, QStringLiteral("siparis_no")).toInt();
    // An order in state 'H' opens, and the callback receives its number.
    s.btnSiparisAcClick();
    EXPECT_EQ(acilan, QList<int>{no});

    // "Hata  Göster" only for a failed transfer, with its reason.
    s.mmHataGosterClick();
    // The focus is still on the 'H' order here, so the error entry does nothing.
    EXPECT_TRUE(hatalar.isEmpty());
    v->setFocusedRow(hatali);
    // On the 'X' order the callback gets that order's number and its stored transfer error.
    s.mmHataGosterClick();
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_EQ(hatalar[0].first, v->value(hatali, QStringLiteral("siparis_no")).toInt());
    EXPECT_TRUE(hatalar[0].second.startsWith(QStringLiteral("Stok kartı Netsis'te bulunamadı")));
}

// A failing reload on a timer tick must not throw or show a message; the grid keeps the rows of
// the last successful load.
TEST(SatisDestek, QueueReloadErrorsAreIgnored)
{
    Oturum g(kStaff);
    TSatisDestekSayfasi s(g.ctx(), g.w());
    s.btnYenileClick();
    const int n = s.grdSiparisOnayView->rowCount();
    ASSERT_GT(n, 0);
    g.p.faults().failProcedure(g.p.db.path(), QStringLiteral("ap_BekleyenSiparis"), QStringLiteral("kilitlenme"), 1);
    // The timer's slot is called directly, so the reload runs once under the injected failure.
    EXPECT_NO_THROW(s.tmrSiparisOnayTimer());
    EXPECT_EQ(s.grdSiparisOnayView->rowCount(), n);
    EXPECT_TRUE(g.dialogs().messages().isEmpty());
}

TEST(SatisDestek, ShippingListsSplitOpenLinesByStock)
{
    Oturum g(kStaff);
    TSatisDestekSayfasi s(g.ctx(), g.w());
    // Both shipping lists are loaded before any checks.
    s.btnSevkHazirClick();
    s.btnSevkEdilemeyenClick();
    const liste::GridView* hazir = s.grdSevkeHazirView;
    const liste::GridView* olmayan = s.grdSevkEdilemeyenView;
    // The shared captions differ in one spelling of the order number column between the two grids,
    // so "%1" is replaced per grid on a copy before the grid-specific captions are appended.
    const QStringList ortak{"Bölge", "Plasiyer Kodu", "Cari Kod", "Cari İsim", "%1", "Tarih", "Stok Kodu", "Stok Adı",
                            "Üretici Kodu", "Marka", "Grup Kodu", "Kod 1", "Kod 2", "Kod 3", "Sipariş Miktarı", "Sevk Edilen",
                            "Kalan Miktar"};
    EXPECT_EQ(basliklar(hazir), QStringList(ortak).replaceInStrings(QStringLiteral("%1"), QStringLiteral("Siparis No"))
                                    << "Durumu" << "Bakiye" << "Kalan Tutar");
    EXPECT_EQ(basliklar(olmayan), QStringList(ortak).replaceInStrings(QStringLiteral("%1"), QStringLiteral("Sipariş No"))
                                      << "Satıcı Siparişi" << "Kalan Sip. Tutarı");
    ASSERT_GT(hazir->rowCount(), 0);
    ASSERT_GT(olmayan->rowCount(), 0);
    // On the ready list each line's BAKIYE is at least its KALANMIK, that is, the balance covers
    // the remaining quantity.
    for (int i = 0; i < hazir->rowCount(); ++i)
        EXPECT_GE(hazir->value(i, QStringLiteral("BAKIYE")).toDouble(), hazir->value(i, QStringLiteral("KALANMIK")).toDouble());
    // Together they are every open customer-order line.
    EXPECT_EQ(QString::number(hazir->rowCount() + olmayan->rowCount()),
              g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H'"
                                           " AND STHAR_GCMIK > FIRMA_DOVTUT")));
    // kalantutar is summed over the not-shippable list to check its last footer summary, within
    // 0.005.
    double kalan = 0;
    for (int i = 0; i < olmayan->rowCount(); ++i)
        kalan += olmayan->value(i, QStringLiteral("kalantutar")).toDouble();
    const auto& toplamlar = olmayan->summaries();
    // The not-shippable grid has five footer summaries, and the last one totals the remaining
    // amount.
    ASSERT_EQ(toplamlar.size(), 5u);
    EXPECT_NEAR(toplamlar.back()->value().toDouble(), kalan, 0.005);
}
