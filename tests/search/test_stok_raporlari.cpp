// The ready-made product lists over the reference database: date-range guards, what each list
// selects, the double-click and Enter rules; the OEM numbers beside the search, the local OEM
// prices, the search log, the supplier list and the opportunity button of the search panel.
#include "AramaTest.h"
#include "common/Modal.h"
#include "common/TestPencere.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSorgulama.h"
#include "search/OemFiyatlarSayfasi.h"
#include "search/OemNumaralari.h"
#include "search/StokSayfasi.h"
#include "search/Tedarikci.h"
#include "search/UrunListesi.h"
#include "ui/Grid.h"
#include "ui/GridCardView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

struct Oturum : GirisliProgram {
    explicit Oturum(const Persona& p = kCustomer) : GirisliProgram(p) { ctx().GirisBasarili = true; }
};

QStringList basliklar(const liste::GridView* v)
{
    QStringList out;
    for (int i = 0; i < v->columnCount(); ++i)
        out << v->column(i)->caption();
    return out;
}

QStringList kodlar(const liste::GridView* v, const char* alan = "stok_kodu")
{
    QStringList out;
    for (int i = 0; i < v->rowCount(); ++i)
        out << v->value(i, QString::fromLatin1(alan)).toString();
    return out;
}

} // namespace

// Arrival lists allow at most 10 days and shipped lists at most 30. Each case puts the start date
// `gun` days before today and the end date on today. For example, 11 days is one over the arrival
// limit. A refused case must raise exactly one message, must not throw, and must not reach its
// stored procedure. An accepted case must raise no message and must fill its grid.
TEST(StokRaporlari, DateRangesAreGuardedAtTheirLimits)
{
    Oturum g;
    TStokSayfasi s(g.ctx(), g.w());
    // Today comes from the context clock, not from system time. Every range below is measured from
    // that date.
    const QDate bugun = g.ctx().clock().now().date();
    EXPECT_EQ(s.dtBugunBas->date(), bugun);
    EXPECT_EQ(s.dtBugunBit->date(), bugun);
    // Each row describes one range check. It holds the two date editors, the fetch action, the
    // grid that must fill, the span in days, the expected refusal text and the procedure the page
    // would call.
    struct Durum {
        const char* ne;
        QDateEdit *bas, *bit;
        std::function<void()> getir;
        liste::GridView* liste;
        int gun;
        const char* mesaj; // nullptr: accepted
        // Name of the stored procedure that a refused range must never reach.
        const char* proc;
    } durumlar[] = {
        {"arrivals, 10 days", s.dtBugunBas, s.dtBugunBit, [&] { s.btnGetirClick(); }, s.grdBugunView, 10, nullptr,
         "ap_BUGUNGIREN"},
        {"arrivals, 11 days", s.dtBugunBas, s.dtBugunBit, [&] { s.btnGetirClick(); }, s.grdBugunView, 11,
         "En Fazla 10 Gün aralık sorgulayabilirsiniz...", "ap_BUGUNGIREN"},
        {"shipped, 30 days", s.dtCikanBas, s.dtCikanBit, [&] { s.btnCikanGetirClick(); }, s.cxGridDBTableView13, 30, nullptr,
         "ap_BUGUNCIKAN"},
        {"shipped, 31 days", s.dtCikanBas, s.dtCikanBit, [&] { s.btnCikanGetirClick(); }, s.cxGridDBTableView13, 31,
         "En Fazla 30 Gün aralık sorgulayabilirsiniz...", "ap_BUGUNCIKAN"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // Clears dialogs left by the previous case, so each case checks only its own messages.
        g.dialogs().clear();
        d.bas->setDate(bugun.addDays(-d.gun));
        d.bit->setDate(bugun);
        // A refused range asks nothing: the call would fail.
        if (d.mesaj)
            g.p.faults().failProcedure(g.p.db.path(), QString::fromLatin1(d.proc), QStringLiteral("sorulmamalı"), -1);
        EXPECT_NO_THROW(d.getir());
        // Cleared right after the call, so the fault cannot affect the next, accepted case.
        g.p.faults().clear(g.p.db.path());
        if (d.mesaj) {
            EXPECT_EQ(g.dialogs().messages(), QStringList{QString::fromUtf8(d.mesaj)});
            // A refusal is exactly one message of kind 1, with no second dialog.
            EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});
        } else {
            EXPECT_TRUE(g.dialogs().messages().isEmpty());
            EXPECT_GT(d.liste->rowCount(), 0);
        }
    }
}

// Each ready-made list is checked against an independent SQL query over the same tables. The
// checks cover column captions, row counts and a per-row property, such as a positive balance or a
// balance under the minimum.
TEST(StokRaporlari, EachListSelectsByItsMeaning)
{
    Oturum g;
    TestDatabase& db = g.p.db;
    TStokSayfasi s(g.ctx(), g.w());
    const QDate bugun = g.ctx().clock().now().date();
    // Formatted as yyyy-MM-dd so it compares as text with `substr(STHAR_TARIH, 1, 10)` in the
    // queries below.
    const QString bas = bugun.addDays(-5).toString(QStringLiteral("yyyy-MM-dd"));
    s.dtBugunBas->setDate(bugun.addDays(-5));
    s.btnGetirClick();
    EXPECT_EQ(basliklar(s.grdBugunView), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Üretici Kodu", "Bakiye", "Muadil",
                                                      "Stok Durum", "Marka", "Araç", "Liste Fiyatı "}));
    // One row per distinct product with an incoming 'G' movement inside the range, so a product
    // that arrived twice is listed once.
    EXPECT_EQ(QString::number(s.grdBugunView->rowCount()),
              db.scalar(QStringLiteral("SELECT COUNT(DISTINCT STOK_KODU) FROM TBLSTHAR WHERE STHAR_GCKOD = 'G'"
                                       " AND substr(STHAR_TARIH, 1, 10) BETWEEN '%1' AND '%2'")
                            .arg(bas, bugun.toString(QStringLiteral("yyyy-MM-dd")))));

    s.btnEnCokSatanClick();
    EXPECT_EQ(basliklar(s.grdEnCokSatanView), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Üretici Kodu", "Stok Durum",
                                                           "Marka", "Araç", "Liste Fiyatı "}));
    // At least two rows are needed for the ordering check, and the list is capped at 100 rows.
    ASSERT_GT(s.grdEnCokSatanView->rowCount(), 1);
    EXPECT_LE(s.grdEnCokSatanView->rowCount(), 100);
    // The first sells at least as much as the second over the last 90 days.
    const QString son90 = bugun.addDays(-90).toString(QStringLiteral("yyyy-MM-dd"));
    // Sums outgoing 'C' quantities of kinds '1' and '3' over the last 90 days for the product in
    // row `i`.
    auto satis = [&](int i) {
        return db.scalar(QStringLiteral("SELECT SUM(STHAR_GCMIK) FROM TBLSTHAR WHERE STOK_KODU = '%1' AND STHAR_GCKOD = 'C'"
                                        " AND STHAR_FTIRSIP IN ('1', '3') AND substr(STHAR_TARIH, 1, 10) >= '%2'")
                             .arg(kodlar(s.grdEnCokSatanView)[i], son90))
            .toDouble();
    };
    EXPECT_GE(satis(0), satis(1));

    s.btnAlinanUrunlerClick();
    EXPECT_EQ(basliklar(s.cxGridDBTableView8), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Üretici Kodu", "Stok Durum",
                                                            "Marka", "Adet", "Tarih", "Liste Fiyatı "}));
    // Counts the distinct products that customer C00001 bought as kind '1' or '3' and that still
    // exist in TB_STOKSABIT.
    EXPECT_EQ(QString::number(s.cxGridDBTableView8->rowCount()),
              // products only: movements under a previous code have no product card of their own
              db.scalar(QStringLiteral("SELECT COUNT(DISTINCT STOK_KODU) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = 'C00001'"
                                       " AND STHAR_GCKOD = 'C' AND STHAR_FTIRSIP IN ('1', '3')"
                                       " AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT)")));

    TSiparisSayfasi sp(g.ctx(), g.w());
    sp.btnHareketsizClick();
    // The idle-stock list defaults to 30 days.
    EXPECT_EQ(sp.numGun->value(), 30);
    EXPECT_EQ(basliklar(sp.grdHareketsizStokView), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Üretici Kodu",
                                                                "Stok Bakiye", "Marka", "Araç", "Liste Fiyatı "}));
    ASSERT_GT(sp.grdHareketsizStokView->rowCount(), 0);
    const QString son30 = bugun.addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
    // Joining the codes with "','" builds a SQL IN list. No listed product may have any movement
    // after the 30-day cutoff.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU IN ('%1') AND substr(STHAR_TARIH, 1, 10) > '%2'")
                            .arg(kodlar(sp.grdHareketsizStokView).join(QStringLiteral("','")), son30)),
              QStringLiteral("0"));
    for (int i = 0; i < sp.grdHareketsizStokView->rowCount(); ++i)
        EXPECT_GT(sp.grdHareketsizStokView->value(i, QStringLiteral("stok_bakiye")).toDouble(), 0);

    sp.btnDegisenGetirClick();
    // The price-change list defaults to 10 days.
    EXPECT_EQ(sp.spnGUN->value(), 10);
    EXPECT_EQ(basliklar(sp.grdFiyatDegisenView), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Üretici Kodu", "Stok Durum",
                                                              "Marka", "Araç", "Önceki Fiyat", "Liste Fiyatı "}));
    const QString son10 = bugun.addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
    // Counts products that have a nonzero previous price different from the current one and a
    // price date inside the window.
    EXPECT_EQ(QString::number(sp.grdFiyatDegisenView->rowCount()),
              db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE ONCEKI_FIAT > 0 AND ONCEKI_FIAT <> SATIS_FIAT1"
                                       " AND substr(FIAT_TARIHI, 1, 10) >= '%1'").arg(son10)));
    for (int i = 0; i < sp.grdFiyatDegisenView->rowCount(); ++i)
        EXPECT_NE(sp.grdFiyatDegisenView->value(i, QStringLiteral("FIAT1")).toDouble(),
                  sp.grdFiyatDegisenView->value(i, QStringLiteral("LISTE_FIAT")).toDouble());

    TSatisDestekSayfasi sd(g.ctx(), g.w());
    sd.btnKritikStokClick();
    ASSERT_GT(sd.grdKritikStokView->rowCount(), 0);
    // Only the number of critical-stock columns is fixed, not their captions.
    EXPECT_EQ(basliklar(sd.grdKritikStokView).size(), 17);
    // Each critical row's balance must be below its `asgari_stok` minimum.
    for (int i = 0; i < sd.grdKritikStokView->rowCount(); ++i)
        EXPECT_LT(sd.grdKritikStokView->value(i, QStringLiteral("STOK_BAKIYE")).toDouble(),
                  sd.grdKritikStokView->value(i, QStringLiteral("asgari_stok")).toDouble());
}

// Both the shipped and the arrival lists are filled, so the Enter check can show that the shipped
// list's own row is used. A double-click emits a signal chosen by its column. The image column
// opens a picture only when `IMG` > 0, and the equivalents column works only when `muadil` > 0.
// Any other column requests the order with the source "liste".
TEST(StokRaporlari, DoubleClickByColumnAndEnterHandOverTheListsOwnRow)
{
    Oturum g;
    TStokSayfasi s(g.ctx(), g.w());
    s.dtCikanBas->setDate(g.ctx().clock().now().date().addDays(-30));
    s.btnCikanGetirClick();
    s.dtBugunBas->setDate(g.ctx().clock().now().date().addDays(-10));
    s.btnGetirClick();
    QSignalSpy sepet(&s, &TStokSayfasi::SiparisEkleIstendi);
    QSignalSpy resim(&s, &TStokSayfasi::ResimIstendi);
    QSignalSpy muadil(&s, &TStokSayfasi::MuadilIstendi);
    liste::GridView* v = s.cxGridDBTableView13;
    ASSERT_GT(v->rowCount(), 1);
    // Returns the first row whose field is positive (when `var` is true) or not positive (when
    // false), or -1 if no row matches.
    auto satir = [&](const char* alan, bool var) {
        for (int i = 0; i < v->rowCount(); ++i)
            if ((v->value(i, QString::fromLatin1(alan)).toDouble() > 0) == var)
                return i;
        return -1;
    };
    // The list object behind `cxGridDBTableView13`; its `CellDblClick` handles the double-clicks.
    TUrunListesi* l = s.qryBugunCikan;
    const int resimli = satir("IMG", true), resimsiz = satir("IMG", false);
    const int muadilli = satir("muadil", true), muadilsiz = satir("muadil", false);
    ASSERT_GE(resimli, 0);
    ASSERT_GE(resimsiz, 0);
    ASSERT_GE(muadilli, 0);
    ASSERT_GE(muadilsiz, 0);
    liste::GridColumn* resimKolonu = v->columnByField(QStringLiteral("IMG"));
    liste::GridColumn* muadilKolonu = v->columnByField(QStringLiteral("muadil"));
    // The image column is expected to be the first column.
    EXPECT_EQ(resimKolonu->index(), 0);
    l->CellDblClick(resimsiz, resimKolonu);
    l->CellDblClick(muadilsiz, muadilKolonu);
    // A double-click on an empty image cell or an empty equivalents cell emits nothing at all, not
    // even the order request.
    EXPECT_EQ(resim.count() + muadil.count() + sepet.count(), 0);
    l->CellDblClick(resimli, resimKolonu);
    ASSERT_EQ(resim.count(), 1);
    // The picture request carries the product code first and the product name second.
    EXPECT_EQ(resim[0][0].toString(), v->value(resimli, QStringLiteral("stok_kodu")).toString());
    EXPECT_EQ(resim[0][1].toString(), v->value(resimli, QStringLiteral("stok_adi")).toString());
    l->CellDblClick(muadilli, muadilKolonu);
    ASSERT_EQ(muadil.count(), 1);
    // The equivalents request carries `muadil_kod` as an integer.
    EXPECT_EQ(muadil[0][0].toInt(), v->value(muadilli, QStringLiteral("muadil_kod")).toInt());
    // Any other column, here the brand, requests an order, even on a row without an image.
    l->CellDblClick(resimsiz, v->columnByField(QStringLiteral("marka")));
    ASSERT_EQ(sepet.count(), 1);
    EXPECT_EQ(sepet[0][0].toString(), v->value(resimsiz, QStringLiteral("stok_kodu")).toString());
    EXPECT_EQ(sepet[0][1].toString(), QStringLiteral("liste"));

    // Enter in the shipped list hands over the shipped list's focused product (not the arrivals').
    g.w()->show();
    s.show();
    s.pgcStok->setTabVisible(s.pgcStok->indexOf(s.tabBugunCikan), true);
    s.pgcStok->setCurrentWidget(s.tabBugunCikan);
    v->setFocusedRow(1);
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_EQ(sepet.count(), 2);
    // The second order request carries row 1 of the shipped list, not the focused row of the
    // arrival list.
    EXPECT_EQ(sepet[1][0].toString(), v->value(1, QStringLiteral("stok_kodu")).toString());
}

TEST(OemNumaralari, FocusedResultsNumbersOrEmptyHeaders)
{
    aramatest::Arama a;
    TOemNumaralari oem(a.ctx(), a.s.get());
    // Stale header text is cleared when the tab is shown with no search result.
    oem.pnlOemStokKodu->setText(QStringLiteral("eski"));
    oem.tabOemNumaralariShow();
    EXPECT_EQ(oem.pnlOemStokKodu->text(), QString());
    EXPECT_EQ(oem.pnlOemStokAdi->text(), QString());

    // Picks the lowest-coded product that has more than one OEM number, so the grid check covers
    // several rows.
    const QString kod = a.p->db.scalar(QStringLiteral(
        "SELECT STOK_KODU FROM TB_STOKOEM GROUP BY STOK_KODU HAVING COUNT(*) > 1 ORDER BY STOK_KODU LIMIT 1"));
    a->edtHizliArama->setText(kod);
    a->actBulExecute();
    ASSERT_GT(a->grdAramaView->rowCount(), 0);
    // Focuses the searched product's row; the OEM tab reads its headers from that focused result.
    a->grdAramaView->locate(QStringLiteral("stok_kodu"), kod);
    oem.tabOemNumaralariShow();
    EXPECT_EQ(oem.pnlOemStokKodu->text(), kod);
    EXPECT_FALSE(oem.pnlOemStokAdi->text().isEmpty());
    EXPECT_EQ(QString::number(oem.grdOemNumaralariView->rowCount()),
              a.p->db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKOEM WHERE STOK_KODU = '%1'").arg(kod)));
    const QString ilk = a.p->db.scalar(QStringLiteral("SELECT OEM_KODU FROM TB_STOKOEM WHERE STOK_KODU = '%1' LIMIT 1").arg(kod));
    // The `BILGI` column is joined with '|' and searched as text, so the product's first OEM code
    // must appear somewhere in it.
    EXPECT_TRUE(kodlar(oem.grdOemNumaralariView, "BILGI").join(QLatin1Char('|')).contains(ilk));

    // Without a result again: the headers empty, the list keeps what it had.
    const int satir = oem.grdOemNumaralariView->rowCount();
    a->actTemizleExecute();
    oem.tabOemNumaralariShow();
    EXPECT_EQ(oem.pnlOemStokKodu->text(), QString());
    EXPECT_EQ(oem.grdOemNumaralariView->rowCount(), satir);
}

// OEM prices are found by a typed number, optionally narrowed by a vehicle brand chosen in the
// combo.
TEST(OemFiyatlari, FoundByNumberAndVehicle)
{
    Oturum g;
    TOemFiyatlarSayfasi s(g.ctx(), g.w());
    s.SayfaGosterildi();
    // The vehicle combo must hold more than one entry after the page is shown.
    ASSERT_GT(s.cmbOemArac->count(), 1);
    const QString oem = g.p.db.scalar(QStringLiteral("SELECT OEM_KODU FROM TB_STOKOEM WHERE ARAC_MARKA <> '' LIMIT 1"));
    const QString arac = g.p.db.scalar(QStringLiteral("SELECT ARAC_MARKA FROM TB_STOKOEM WHERE OEM_KODU = '%1'").arg(oem));
    // Typed with other separators and a pattern character: still the number itself.
    QString yazilan = oem;
    // For example, "AB123" becomes "AB %123". The search must still match the stored number.
    yazilan.insert(2, QStringLiteral(" %"));
    s.edtOemSorgu->setText(yazilan);
    s.btnOemBulClick();
    ASSERT_GT(s.grdOemFiyatView->rowCount(), 0);
    EXPECT_TRUE(kodlar(s.grdOemFiyatView, "oem_kodu").contains(oem));
    s.cmbOemArac->setCurrentText(arac);
    s.btnOemBulClick();
    // With a vehicle chosen, the `oem` field of every row equals that brand.
    for (const QString& a : kodlar(s.grdOemFiyatView, "oem"))
        EXPECT_EQ(a, arac);
    EXPECT_EQ(basliklar(s.grdOemFiyatView),
              (QStringList{"Araç", "Oem Kodu", "Ürün Adı", "Fiyatı", "Birim", "Güncelleme Tarihi"}));
}

// The salesman sees searches by their own customers or by their own codes. With the salesman code
// empty, the searches of every user are listed.
TEST(AramaSorgulama, TheLogOfTheSalesmansCustomersOrEveryone)
{
    Oturum g(kSalesman);
    TAramaSorgulama s(g.ctx(), g.w());
    const int yil = g.ctx().clock().now().date().year();
    // The default range is the whole current year, from 1 January to 31 December.
    EXPECT_EQ(s.dtSorguBas->date(), QDate(yil, 1, 1));
    EXPECT_EQ(s.dtSorguBit->date(), QDate(yil, 12, 31));
    // Start moved five years back so that older rows are included too.
    s.dtSorguBas->setDate(QDate(yil - 5, 1, 1));
    s.btnSorguGetirClick();
    const QString pls = g.ctx().ProgramUser().CariPlasiyerKodu;
    ASSERT_FALSE(pls.isEmpty());
    const int kendi = s.grdAramaSorgulamaView->rowCount();
    ASSERT_GT(kendi, 0);
    // Each `KULLID` must be a customer of this salesman, the salesman's login code in
    // `tb_plasiyer`, or the salesman code itself.
    for (const QString& k : kodlar(s.grdAramaSorgulamaView, "KULLID")) {
        const int onun = g.p.db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_KOD = '%1'"
                                                      " AND PLASIYER_KODU = '%2') + (SELECT COUNT(*) FROM tb_plasiyer"
                                                      " WHERE plasiyer_giris_kodu = '%1' AND PLASIYER_KODU = '%2')")
                                           .arg(k, pls))
                             .toInt();
        EXPECT_TRUE(onun > 0 || k == pls) << k.toStdString();
    }
    g.ctx().ProgramUser().CariPlasiyerKodu.clear(); // NULL: every user's searches
    s.btnSorguGetirClick();
    // The unfiltered log must be strictly larger than the salesman's own.
    EXPECT_GT(s.grdAramaSorgulamaView->rowCount(), kendi);
    EXPECT_EQ(basliklar(s.grdAramaSorgulamaView), (QStringList{"Cari Kodu", "Cari İsim", "Arama Zamanı", "Arama Kısıtı", "Sonuç"}));
}

// The supplier window lists each brand once. A typed letter jumps to the first brand starting with
// it, and a card click writes the brand into the target box and accepts. From the search panel's
// label, a chosen or already typed brand starts a search.
TEST(Tedarikci, KeyJumpClickFillsTheBoxAndTheSearchRuns)
{
    aramatest::Arama a;
    a->AramaListeleriniYukle();
    EXPECT_EQ(a->lblMarka->toolTip(), QStringLiteral("Tüm Liste için Tıklayınız"));

    // The window itself: every supplier once, a key jumps, a click fills the box and closes.
    QComboBox kutu;
    kutu.setEditable(true);
    TfrmTedarikci frm(a.ctx(), &kutu);
    frm.show();
    const int n = frm.grdTedarikDBCardView->cardCount();
    // Card count equals distinct non-empty brands, so no brand appears twice.
    EXPECT_EQ(QString::number(n), a.p->db.scalar(QStringLiteral(
                                      "SELECT COUNT(DISTINCT MARKA) FROM TB_STOKSABIT WHERE IFNULL(MARKA, '') <> ''")));
    // The smallest brand whose first letter differs from that of the smallest brand overall.
    // Keying that letter must move focus away from the first card.
    const QString ikinciHarf = a.p->db.scalar(QStringLiteral(
        "SELECT MIN(MARKA) FROM TB_STOKSABIT WHERE MARKA > (SELECT MIN(MARKA) FROM TB_STOKSABIT WHERE MARKA <> '')"
        " AND substr(MARKA, 1, 1) <> (SELECT substr(MIN(MARKA), 1, 1) FROM TB_STOKSABIT WHERE MARKA <> '')"));
    frm.FormKeyUp(ikinciHarf.at(0).unicode());
    EXPECT_EQ(frm.grdTedarikDBCardView->value(frm.grdTedarikDBCardView->focusedCard(), QStringLiteral("MARKA")).toString(),
              ikinciHarf);
    frm.grdTedarikDBCardViewCellClick(2);
    EXPECT_EQ(kutu.currentText(), frm.grdTedarikDBCardView->value(2, QStringLiteral("MARKA")).toString());
    // The click also closes the window as accepted.
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    // From the label: a click on a card searches that supplier.
    onModal<TfrmTedarikci>([](TfrmTedarikci& f) { f.grdTedarikDBCardViewCellClick(0); });
    a->lblTedarikciClick();
    // `cagrilar` records search calls; `son()` is the latest one.
    ASSERT_FALSE(a.cagrilar->empty());
    const QString ilk = a.son().arg("MARKA").toString();
    EXPECT_FALSE(ilk.isEmpty());
    EXPECT_EQ(a->cmbMarka->currentText(), ilk);

    // "İptal" with a name already in the box still searches.
    const size_t once = a.cagrilar->size();
    onModal<TfrmTedarikci>([](TfrmTedarikci& f) { f.btnIptal->click(); });
    a->lblTedarikciClick();
    EXPECT_EQ(a.cagrilar->size(), once + 1);
    // With an empty box nothing is searched.
    a->cmbMarka->setCurrentText(QString());
    // Both the text and the index are cleared, so no brand remains in the box.
    a->cmbMarka->setCurrentIndex(-1);
    onModal<TfrmTedarikci>([](TfrmTedarikci& f) { f.btnIptal->click(); });
    a->lblTedarikciClick();
    // With an empty box, cancelling adds no search call.
    EXPECT_EQ(a.cagrilar->size(), once + 1);
}

TEST(FirsatUrunleri, SearchesWithTheOpportunityFlagAndEmptiesTheCriterion)
{
    // The flag column depends on `FCompanyBr`: the first value sets ALTGRUP2, the other ALTGRUP1.
    for (const char* firma : {"kolbent", "Sivra"}) {
        SCOPED_TRACE(firma);
        aramatest::Arama a;
        a.ctx().Properties().FCompanyBr = QString::fromLatin1(firma);
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->btnFirsatClick();
        EXPECT_EQ(a->edtHizliArama->text(), QString()); // "Temizle" first
        // The flag value is "E" for both company settings.
        EXPECT_EQ(a.son().arg(QByteArray(firma) == "kolbent" ? "ALTGRUP2" : "ALTGRUP1").toString(), QStringLiteral("E"));
        // The group code box is left empty after the search.
        EXPECT_EQ(a->edtGrupKodu->text(), QString());
    }
}
