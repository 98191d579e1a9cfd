// The results grid: its columns, the hints of a table of rows (with the server look-ups behind
// them), row and balance colours, double click and Enter by column, and a picture to look at.
#include "AramaTest.h"

#include "ui/GridIcons.h"
#include "search/KolonAyar.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

using namespace aramatest;
using namespace server::demo;
using liste::GridColumn;

namespace {

// Result rows of the test's own (what the search procedure would answer).
db::RowSet satirlar(const QStringList& kolonlar, const std::vector<std::vector<QVariant>>& degerler)
{
    db::RowSet r(kolonlar);
    // Each inner vector becomes one row, its values matched to the column names by position, so
    // every vector must list its values in the order of kolonlar.
    for (const auto& d : degerler)
        r.appendRow(d);
    return r;
}

} // namespace

// Only the purchase icon column starts visible; every other column stays hidden until the settings
// or a test show it.
TEST(AramaGrid, ColumnsInDeclarationOrderAllHiddenButPurchases)
{
    Arama a;
    const char* const sira[] = {
        "grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewStokNot",
        "grdAramaViewUreticiKodu", "grdAramaViewMarka", "grdAramaViewAciklama", "grdAramaViewAciklama1",
        "grdAramaViewAciklama2", "grdAramaViewStokIcon", "grdAramaViewArac", "grdAramaViewmuadil",
        "grdAramaViewtamamlayici", "grdAramaViewKampanyaAciklama", "grdAramaViewBirim", "grdAramaViewMinSipAdet",
        "grdAramaViewKoliAdet", "grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
        "grdAramaViewStokDurumu3", "grdAramaViewFabrikaStok", "grdAramaViewGiris", "grdAramaViewCikis",
        "grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBakiye3",
        "grdAramaViewKampanya", "grdAramaViewDovizFiat", "grdAramaViewDovizTipi", "grdAramaViewListeFiyati",
        "grdAramaViewKampanyaFiyati", "grdAramaViewPuan", "grdAramaViewPuanDeger", "grdAramaViewIsk1",
        "grdAramaViewIsk2", "grdAramaViewIsk3", "grdAramaViewIsk4", "grdAramaViewIsk5", "grdAramaViewIsk6",
        "grdAramaViewIsk7", "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet", "grdAramaViewSizinFiat",
        "grdAramaViewIskFiat", "grdAramaViewRafKodu", "grdAramaViewRenk1",
    };
    liste::GridView* v = a->grdAramaView;
    // Checking the count first stops the test before the loop below could index past the end of
    // sira.
    ASSERT_EQ(v->columnCount(), int(std::size(sira)));
    for (int i = 0; i < v->columnCount(); ++i) {
        SCOPED_TRACE(sira[i]);
        EXPECT_EQ(v->column(i)->objectName(), QLatin1String(sira[i]));
        // True for exactly one name, so the purchase icon column is the only visible one and every
        // other column is hidden.
        EXPECT_EQ(v->column(i)->isVisible(), qstrcmp(sira[i], "grdAramaViewStokIcon") == 0);
    }
    // Captions the settings later replace keep their declared text, blanks and letters included.
    EXPECT_EQ(a->kolon("grdAramaViewStokDurumu")->caption(), QStringLiteral("Stok "));
    EXPECT_EQ(a->kolon("grdAramaViewIsk4")->caption(), QStringLiteral("İSK1 %"));
    // This column binds no field, so the loop below skips it when matching fields against the
    // search result.
    EXPECT_EQ(a->kolon("grdAramaViewStokDurumu3")->field(), QString());
    EXPECT_EQ(a->kolon("grdAramaViewNetMaliyet")->format(), QStringLiteral(",0.00 TL;-,0.00 TL"));
    EXPECT_EQ(a->grdAramaView->headerHeight(), 35);
    // Every result column the grid binds comes back from the reference search.
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->actBulExecute();
    // A column whose field is empty is skipped, so only bound columns must appear among the
    // result's columns.
    for (GridColumn* c : v->columns()) {
        if (!c->field().isEmpty()) {
            EXPECT_TRUE(a->qryListe().hasColumn(c->field())) << c->field().toStdString();
        }
    }
    // muadil_kod is bound to no column, but the equivalents double click sends it on, so the
    // result must carry it.
    EXPECT_TRUE(a->qryListe().hasColumn(QStringLiteral("muadil_kod")));
}

TEST(AramaGrid, HintsOfATableOfRows)
{
    Arama a;
    // The server side of the look-ups: open orders, other customers' baskets, supplier stock, note.
    a.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT)"
           " VALUES (0, 'A00000000000001', 'G', 'H', 'TST-1', '2026-03-02', 10, 4),"
           "        (0, 'A00000000000002', 'G', 'H', 'TST-1', '2026-02-11', 2, 0),"
           "        (0, 'A00000000000003', 'G', 'H', 'TST-1', '2026-03-09', 5, 0)," // another branch below
           "        (0, 'M00000000000001', 'C', 'H', 'TST-1', '2026-03-01', 5, 2),"
           "        (0, 'A00000000000004', 'G', 'K', 'TST-2', '2026-03-01', 5, 0)");
    // With the third order moved to branch 1, only branch 0's orders count toward the pending
    // figure. The expected 8 fits 10 − 4 plus 2 − 0, dated by the later of those two rows
    // (02.03.2026). The customer order's 3 fits 5 − 2. TST-2's only row has STHAR_HTUR 'K', and
    // TST-2 has nothing pending.
    a.exec("UPDATE TBLSIPATRA SET SUBE_KODU = 1 WHERE FISNO = 'A00000000000003'");
    // The baskets of C00002 and C00007 give the 7 in row 0's hint (3 + 4). The 50 in C00001's
    // basket is not counted.
    a.exec("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('C00002', 'TST-1', 3), ('C00007', 'TST-1', 4),"
           " ('C00001', 'TST-1', 50)");
    a.exec("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, ACIKLAMA, PLASIYER_ACIKLAMA) VALUES ('TST-1', '3 gün', 'Depoda 12 adet, 3 gün')");
    a.exec("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('TST-1', 'Montaj öncesi kontrol')");

    const QStringList kolonlar = {"stok_kodu", "STOKICON", "stok_durum", "stok_durum1", "oran1", "oran2", "oran3",
                                  "oran4", "ORAN5", "ORAN6", "ORAN7", "netmaliyet", "KDVNETMALIYET", "KAMPANYA",
                                  "muadil", "tamamlayici", "TSTOKDURUM", "STOKNOT"};
    // Setting the rows directly gives the grid this data without calling the search procedure.
    // Rows 2 and 3 share the code TST-3, so their hints differ only by the row's own values.
    a->dtListe->setRowSet(satirlar(kolonlar, {
        {"TST-1", "14", "3YOL", "3TOP", 10, 0, 0, 0, 5, 0, 0, 1234.5, 1481.4, 2, 1, 1, "1", 1},
        {"TST-2", "234", "1VAR", "3ARA", 0, 0, 0, 0, 0, 0, 0, 100, 120, 1, 2, 0, "0", 0},
        {"TST-3", "134", "3ARA", "", 12.5, 3, 0, 7, 0, 2, 0, 50, 60, 0, 0, 0, "0", 0},
        {"TST-3", "4", "3TOP", "5YOK", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "1", 0},
    }));

    // Musteri sets Plasiyermi to "H" and the other two to "E"; PlasiyerYolda also turns on
    // YoldaSiparisMiktari.
    enum Kim { Musteri, Plasiyer, PlasiyerYolda };
    struct Case {
        const char* kolon;
        int row;
        Kim kim;
        bool muadilVarYok;
        QString expected;
    };
    // Carriage returns separate the lines here, as in the price hints; on screen they become line
    // feeds, as checked further down.
    const QString bekleyen = QStringLiteral("Siparis Tarihi:02.03.2026 8 Adet\rMüşteri Siparişi :3 Adet");
    // Amounts use Turkish number form, with a dot for thousands and a comma for decimals, so
    // 1234.5 appears as 1.234,50 TL and the rate 12.5 as 12,5.
    const Case cases[] = {
        // purchase/basket: N counts the other customers' baskets only
        {"grdAramaViewStokIcon", 0, Musteri, false, QStringLiteral("Bu Sene almış ve farklı sepetlerde 7 adet  var")},
        {"grdAramaViewStokIcon", 1, Musteri, false, QString()}, // "234": icon, no hint
        {"grdAramaViewStokIcon", 2, Musteri, false, QString()}, // "134": neither
        {"grdAramaViewStokIcon", 3, Musteri, false, QStringLiteral("Farklı sepetlerde 0 adet  var")},
        // first status column
        {"grdAramaViewStokDurumu", 0, Musteri, false, QStringLiteral("Stok Tedarik Sürecinde")},
        {"grdAramaViewStokDurumu", 0, Plasiyer, false, bekleyen},
        {"grdAramaViewStokDurumu", 1, Plasiyer, false, QStringLiteral("Stok Var")},
        {"grdAramaViewStokDurumu", 0, PlasiyerYolda, false, bekleyen},
        {"grdAramaViewStokDurumu", 1, PlasiyerYolda, false, QString()}, // nothing pending for TST-2
        {"grdAramaViewStokDurumu", 2, Musteri, false, QStringLiteral("Arayınız..")},
        {"grdAramaViewStokDurumu", 3, Musteri, false, QStringLiteral("Fabrikada var.")},
        // further status columns: no "3TOP", the same for everyone
        {"grdAramaViewStokDurumu1", 0, Musteri, false, QString()},
        {"grdAramaViewStokDurumu1", 0, Plasiyer, false, QString()},
        {"grdAramaViewStokDurumu1", 1, Plasiyer, false, QStringLiteral("Arayınız..")},
        {"grdAramaViewStokDurumu1", 3, Musteri, false, QStringLiteral("Stok Yok")},
        // prices: only rates above 0, each with its own separator
        {"grdAramaViewListeFiyati", 0, Musteri, false,
         QStringLiteral("İskonto : %10++5\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL")},
        {"grdAramaViewListeFiyati", 2, Musteri, false,
         QStringLiteral("İskonto : %12,5+3+7+2\r\rNet Fiyat : 50,00 TL\rKDV'li Net Fiyat : 60,00 TL")},
        {"grdAramaViewSizinFiat", 0, Musteri, false, QStringLiteral("1.481,40")},
        {"grdAramaViewKampanya", 0, Musteri, false, QStringLiteral("Yüzde Kampanyası")},
        {"grdAramaViewKampanya", 1, Musteri, false, QStringLiteral("Net Fiyat Kampanyası")},
        {"grdAramaViewKampanya", 2, Musteri, false, QString()},
        {"grdAramaViewmuadil", 0, Musteri, true, QStringLiteral("Muadili var, stokta mevcut")},
        {"grdAramaViewmuadil", 1, Musteri, true, QStringLiteral("Muadili var, stokta mevcut değil")},
        {"grdAramaViewmuadil", 1, Musteri, false, QStringLiteral("Muadili var")},
        {"grdAramaViewmuadil", 2, Musteri, true, QString()},
        {"grdAramaViewtamamlayici", 0, Musteri, false, QStringLiteral("Tamamlayıcısı var")},
        {"grdAramaViewtamamlayici", 1, Musteri, false, QString()},
        // supplier stock: the longer text for salesmen; none when no supplier stock or no row
        {"grdAramaViewFabrikaStok", 0, Musteri, false, QStringLiteral("3 gün")},
        {"grdAramaViewFabrikaStok", 0, Plasiyer, false, QStringLiteral("Depoda 12 adet, 3 gün")},
        {"grdAramaViewFabrikaStok", 1, Musteri, false, QString()},
        {"grdAramaViewFabrikaStok", 3, Musteri, false, QString()},
        {"grdAramaViewStokNot", 0, Musteri, false, QStringLiteral("Montaj öncesi kontrol")},
        {"grdAramaViewStokNot", 1, Musteri, false, QString()},
        // columns without hints
        {"grdAramaViewstokkodu", 0, Musteri, false, QString()},
    };
    TProgramUser& u = a.ctx().ProgramUser();
    TProperties& props = a.ctx().Properties();
    // Every case sets all three settings it depends on, because the loop shares one user and one
    // property set and a value left from the previous case would change the hint.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kolon) + " row " + std::to_string(c.row) + " kim " + std::to_string(int(c.kim)));
        u.Plasiyermi = c.kim == Musteri ? QStringLiteral("H") : QStringLiteral("E");
        props.YoldaSiparisMiktari = c.kim == PlasiyerYolda;
        props.MuadilVarYok = c.muadilVarYok;
        EXPECT_EQ(a->grdAramaView->cellHint(c.row, a->kolon(c.kolon)), c.expected);
    }

    // Icons: "234" has one, "134" none.
    const liste::GridIconMapPtr alim = a->kolon("grdAramaViewStokIcon")->iconMap();
    // find gives nullptr when the value has no icon.
    EXPECT_NE(alim->find(QStringLiteral("234")), nullptr);
    EXPECT_EQ(alim->find(QStringLiteral("134")), nullptr);

    // "3ARA" follows the legend's current caption.
    a->lblStokDurumInfoArayiniz->setText(QStringLiteral("Bizi arayın"));
    u.Plasiyermi = QStringLiteral("H");
    // The "3ARA" hint is read from the label when it is asked for, so changing the legend's
    // caption changes the hint at once.
    EXPECT_EQ(a->grdAramaView->cellHint(2, a->kolon("grdAramaViewStokDurumu")), QStringLiteral("Bizi arayın"));

    // On screen the hint's carriage returns break its lines.
    {
        GridColumn* liste = a->kolon("grdAramaViewListeFiyati");
        liste->setVisible(true);
        // The page must be shown and its events processed before visualRect gives the cell's real
        // place on screen.
        a->show();
        QApplication::processEvents();
        liste::GridView* v = a->grdAramaView;
        // viewRowOf maps the data row to the row the view shows it in, because the view's order
        // can differ from the row set's.
        const QRect cell = v->visualRect(v->model()->index(v->viewRowOf(0), liste->index()));
        QHelpEvent ipucu(QEvent::ToolTip, cell.center(), v->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(v->viewport(), &ipucu);
        EXPECT_EQ(QToolTip::text(),
                  QStringLiteral("İskonto : %10++5\n\nNet Fiyat : 1.234,50 TL\nKDV'li Net Fiyat : 1.481,40 TL"));
        // Hiding the tooltip keeps its text from reaching later checks.
        QToolTip::hideText();
    }

    // A look-up that fails gives no hint rather than an error.
    a.p->faults().failProcedure(a.p->db.path(), QStringLiteral("ap_GetStokBilgi"), QStringLiteral("yok"), 1);
    // Row 0 gave "Montaj öncesi kontrol" above; once the note look-up procedure fails, the same
    // cell gives an empty hint.
    EXPECT_EQ(a->grdAramaView->cellHint(0, a->kolon("grdAramaViewStokNot")), QString());
}

TEST(AramaGrid, BalanceAndRowColours)
{
    Arama a;
    // Row 3 has empty balances. Row 4 gives TSTOKDURUM as a boolean rather than the string "1".
    a->dtListe->setRowSet(satirlar({"stok_bakiye", "stok_bakiye1", "TSTOKDURUM", "KAMPANYA", "RENK1"}, {
        {0, 0, "1", 0, 0},
        {0, -2, "0", 1, 0},
        {5, 3, "0", 1, 2},
        {QVariant(), QVariant(), "1", 0, 1},
        {-1, 0, true, 2, 3},
    }));
    liste::GridView* v = a->grdAramaView;
    GridColumn* ilk = a->kolon("grdAramaViewBakiye");
    GridColumn* ikinci = a->kolon("grdAramaViewBakiye1");
    const QColor yesil(121, 255, 121), kirmizi(255, 91, 91), mavi(9, 154, 233);
    struct Case {
        int row;
        GridColumn* c;
        QColor background, text;
    };
    // A balance of 0 with supplier stock turns blue in the first balance column only. Any other 0,
    // and any negative balance, is red on white. A positive balance is green on black.
    const Case cases[] = {
        {0, ilk, mavi, Qt::black},      // 0 is none; the supplier has stock
        {0, ikinci, kirmizi, Qt::white}, // only the first balance turns blue
        {1, ilk, kirmizi, Qt::white},
        {1, ikinci, kirmizi, Qt::white},
        {2, ilk, yesil, Qt::black},
        {2, ikinci, yesil, Qt::black},
        {3, ilk, QColor(), QColor()},    // empty values leave the cell as it is
        {4, ilk, mavi, Qt::black},       // TSTOKDURUM read as a truth value too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.c->objectName().toStdString());
        const liste::GridCellStyle s = v->cellStyleOf(c.row, c.c);
        EXPECT_EQ(s.background, c.background);
        EXPECT_EQ(s.text, c.text);
    }

    // Rows: campaign, then the colour classes; the later wins, an unset class is the default look.
    a->RenkStiliAyarla(2, QColor(255, 255, 150));
    a->RenkStiliAyarla(3, QColor());
    EXPECT_EQ(v->rowStyleOf(0).background, QColor());
    // Row 1 (campaign 1, no class) gets the campaign's light green in bold. Row 2 also has
    // campaign 1, but its class 2 colour replaces that background.
    EXPECT_EQ(v->rowStyleOf(1).background, QColor(198, 255, 198));
    EXPECT_EQ(v->rowStyleOf(1).bold, std::optional<bool>(true));
    EXPECT_EQ(v->rowStyleOf(2).background, QColor(255, 255, 150));
    EXPECT_TRUE(v->rowStyleOf(3).isEmpty());
    // Row 4 has campaign 2 and the unset class 3, and neither gives its row any style.
    EXPECT_TRUE(v->rowStyleOf(4).isEmpty());
}

TEST(AramaGrid, DoubleClickAndEnterActByColumn)
{
    Arama a;
    // The category lists must be loaded before an item can be picked from cmbAna.
    a->AramaListeleriniYukle();
    a->cmbAna->setCurrentIndex(1); // a whole main category
    // One of its products in a complementary group.
    const QString grup = a->cmbAna->currentData().toString();
    a.exec("INSERT INTO TB_TAMAMLAYICI_URUN (tamamlayici_id, aciklama) VALUES (900, 'TEST')");
    // LIMIT 2 puts at most two of the category's products in group 900, so the search finds at
    // least one row with tamamlayici set to 1.
    a.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu)"
                          " SELECT 900, STOK_KODU FROM TB_STOKSABIT WHERE GRUP_KODU = '%1' LIMIT 2").arg(grup));
    a->actBulExecute();
    const db::RowSet& r = a->qryListe();
    // Returns the first row whose field, read as an int, meets the condition, or -1 when none
    // does. The asserts below then require the reference data to hold each kind of row.
    auto ilk = [&](const char* alan, auto kosul) {
        for (int i = 0; i < r.rowCount(); ++i) {
            if (kosul(r.value(i, QString::fromLatin1(alan)).toInt()))
                return i;
        }
        return -1;
    };
    const int resimli = ilk("IMG", [](int v) { return v == 1; });
    const int resimsiz = ilk("IMG", [](int v) { return v == 0; });
    const int muadilli = ilk("muadil", [](int v) { return v > 0; });
    const int muadilsiz = ilk("muadil", [](int v) { return v == 0; });
    const int tamamlayicili = ilk("tamamlayici", [](int v) { return v == 1; });
    ASSERT_GE(resimli, 0);
    ASSERT_GE(resimsiz, 0);
    ASSERT_GE(muadilli, 0);
    ASSERT_GE(muadilsiz, 0);
    ASSERT_GE(tamamlayicili, 0);
    auto kod = [&](int row) { return r.value(row, QStringLiteral("stok_kodu")).toString(); };

    // Each spy records the arguments of every emission, so the counts show which requests a double
    // click produced.
    QSignalSpy sepet(a.s.get(), &TAramaSayfasi::SiparisEkleIstendi);
    QSignalSpy resim(a.s.get(), &TAramaSayfasi::ResimGosterIstendi);
    QSignalSpy muadil(a.s.get(), &TAramaSayfasi::MuadilSiparisIstendi);
    QSignalSpy tamamlayici(a.s.get(), &TAramaSayfasi::TamamlayiciUrunIstendi);
    liste::GridView* v = a->grdAramaView;
    // Every column is made visible and the page widened so that each tested cell can be clicked.
    for (GridColumn* c : v->columns())
        c->setVisible(true);
    a->resize(1600, 700);
    a->show();
    QApplication::processEvents();
    auto ciftTikla = [&](int row, const char* kolon) {
        const QModelIndex idx = v->model()->index(v->viewRowOf(row), a->kolon(kolon)->index());
        // Scrolling brings the cell into view first, because visualRect of a cell off screen
        // cannot be clicked.
        v->scrollTo(idx);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
    };

    ciftTikla(resimsiz, "grdAramaViewResim");
    ciftTikla(muadilsiz, "grdAramaViewmuadil");
    // An empty picture cell or an empty equivalent cell sends no request at all, not even a basket
    // request.
    EXPECT_EQ(resim.count() + muadil.count() + sepet.count(), 0) << "no picture, no equivalents: nothing happens";

    ciftTikla(resimli, "grdAramaViewResim");
    ASSERT_EQ(resim.count(), 1);
    EXPECT_EQ(resim.at(0).at(0).toString(), kod(resimli));
    EXPECT_EQ(resim.at(0).at(1).toString(), r.value(resimli, QStringLiteral("stok_adi")).toString());

    ciftTikla(tamamlayicili, "grdAramaViewtamamlayici");
    ASSERT_EQ(tamamlayici.count(), 1);
    EXPECT_EQ(tamamlayici.at(0).at(0).toString(), kod(tamamlayicili));

    // A double click on a column with no action of its own, such as the stock name, adds the row
    // to the basket with the source "liste".
    ciftTikla(resimli, "grdAramaViewStokAdi");
    ASSERT_EQ(sepet.count(), 1);
    EXPECT_EQ(sepet.at(0).at(0).toString(), kod(resimli));
    EXPECT_EQ(sepet.at(0).at(1).toString(), QStringLiteral("liste"));

    // Enter on the grid: the focused row goes to the basket, the key goes no further.
    v->setFocus();
    v->setFocusedRow(muadilli);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_EQ(sepet.count(), 2);
    EXPECT_EQ(sepet.at(1).at(0).toString(), kod(muadilli));

    // Equivalents: the separate window when the setting says so, else a search by the number.
    const QString muadilKod = r.value(muadilli, QStringLiteral("muadil_kod")).toString();
    a.ctx().Properties().MuadilUygulama = true;
    ciftTikla(muadilli, "grdAramaViewmuadil");
    ASSERT_EQ(muadil.count(), 1);
    EXPECT_EQ(muadil.at(0).at(0).toString(), muadilKod);
    a.ctx().Properties().MuadilUygulama = false;
    // The call count is taken before the click, so exactly one new search must follow. The MUADIL
    // value of that search must be the row's equivalent number.
    const size_t n = a.cagrilar->size();
    ciftTikla(muadilli, "grdAramaViewmuadil");
    ASSERT_EQ(a.cagrilar->size(), n + 1);
    EXPECT_EQ(a.son().arg("MUADIL").toString(), muadilKod);
    // The basket count stays at 2, so a double click on an equivalent never adds a row to the
    // basket.
    EXPECT_EQ(sepet.count(), 2);
}

TEST(AramaGrid, GalleryOfAResultForTheEye)
{
    Arama a;
    a.ctx().Properties().StokDurum = 2;
    a->AramaListeleriniYukle();
    GetGridValues(a.ctx(), a.s.get());
    a->RenkStiliAyarla(1, QColor(255, 236, 179));
    a->ackIskontoExecute();
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->resize(1500, 720);
    a->show();
    a->actBulExecute();
    // More than three rows are needed so that row 2 exists to be focused.
    ASSERT_GT(a->qryListeKayitSayisi(), 3);
    a->grdAramaView->setFocusedRow(2);
    // Processing events lets the product-info panel follow the new focused row before it is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(a->edtListeFiyati->text().isEmpty()) << "the product-info panel follows the focused row";

    const QImage img = a->grab().toImage();
    // Pictures go to the directory named by LISTE_TEST_DATA or, without it, to the working
    // directory. mkpath creates that directory if it is missing.
    const QString dir = qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath());
    QDir().mkpath(dir);
    EXPECT_TRUE(img.save(dir + "/arama-gallery.png"));
    // Something was drawn in the grid: not one flat colour.
    const QRect grid = a->grdArama->geometry().translated(a->grdArama->parentWidget()->mapTo(a.s.get(), QPoint()));
    QSet<QRgb> renkler;
    // Sampling starts 40 pixels down, which clears the 35-pixel header, and then reads every 7th
    // line and every 11th pixel. A flat or empty grid would give far fewer than 11 colours.
    for (int y = grid.top() + 40; y < grid.bottom(); y += 7)
        for (int x = grid.left(); x < grid.right(); x += 11)
            renkler.insert(img.pixel(x, y));
    EXPECT_GT(renkler.size(), 10);

    // The catalogue view: the pictures themselves, rows as tall as they need.
    a->btnGorunumClick();
    ASSERT_TRUE(a->KatalogGorunumu());
    QApplication::processEvents();
    int resimli = -1;
    for (int i = 0; i < a->qryListeKayitSayisi() && resimli < 0; ++i) {
        if (a->qryListe().value(i, QStringLiteral("IMG")).toInt() == 1)
            resimli = i;
    }
    ASSERT_GE(resimli, 0);
    // A row whose product has a picture must grow above 40 pixels to show it.
    EXPECT_GT(a->grdAramaView->rowHeight(a->grdAramaView->viewRowOf(resimli)), 40);
    EXPECT_TRUE(a->grab().toImage().save(dir + "/arama-katalog.png"));
}
