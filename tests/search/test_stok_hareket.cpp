// The movement windows (customer family and year lists, the previous-code switch, the firm's hidden
// columns, the detail for salesmen, incoming/outgoing colours) and the picture window (every stored
// kind, the empty page of ".jpeg", the animated GIF, stepping through the caller's list, pictures
// that do not decode).
#include "StokTest.h"

#include "common/Modal.h"
#include "db/RowSetModel.h"
#include "search/Resim.h"
#include "search/StokHareket.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

using namespace server::demo;
using stoktest::Oturum;

namespace {

// Returns the combo box's item texts in their order.
QStringList ogeler(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// findText gives -1 for a missing year, and setCurrentIndex(-1) leaves the combo box with no
// current item.
int yilIndeksi(QComboBox* c, int yil) { return c->findText(QString::number(yil)); }

} // namespace

TEST(StokHareket, CustomerFamilyYearsAndTheFirstQuery)
{
    Oturum o;
    TfrmStokHareket frm(o.ctx());
    // The code and name are set before FormShow, which shows them in its boxes.
    frm.fStokKodu = o.vitrin();
    frm.fStokAdi = o.vitrinAdi();
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Cari Bazda Stok Hareket"));
    EXPECT_EQ(frm.edtStokKodu->text(), o.vitrin());
    EXPECT_EQ(frm.edtStokAdi->text(), o.vitrinAdi());
    // the demo customer's family: its three accounts, its own chosen
    QStringList aile = ogeler(frm.cmbCariKodu);
    // Sorted because the order of the family's accounts is not part of the check.
    aile.sort();
    EXPECT_EQ(aile, (QStringList{"C00001", "C00007", "C00008"}));
    EXPECT_EQ(frm.cmbCariKodu->currentText(), QStringLiteral("C00001"));
    EXPECT_EQ(frm.edtCariAdi->text(), o.ctx().ProgramUser().Cariisim);
    // years newest first, the newest chosen; each item's value is the year's company database
    const int yil = o.p->db.clock->today().year();
    EXPECT_EQ(ogeler(frm.cmbYil), (QStringList{QString::number(yil), QString::number(yil - 1), QString::number(yil - 2)}));
    EXPECT_EQ(frm.cmbYil->currentIndex(), 0);
    // The chosen year's value is the company database that TB_STOKTABLO holds for that year.
    EXPECT_EQ(frm.SeciliYil(), o.ilk(QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO WHERE YIL = %1").arg(yil)));
    // Counts the showcase's movements for one account and one year, taking the year as the first
    // four characters of STHAR_TARIH.
    auto hareketler = [&](const char* cari, int y) {
        return o.ilk(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU = '%1' AND STHAR_CARIKOD = '%2'"
                                    " AND substr(STHAR_TARIH, 1, 4) = '%3'")
                         .arg(o.vitrin(), QLatin1String(cari))
                         .arg(y))
            .toInt();
    };
    // At least two rows, so an empty query cannot pass by matching an empty count.
    EXPECT_GE(frm.qryHareket()->rowCount(), 2);
    EXPECT_EQ(frm.qryHareket()->rowCount(), hareketler("C00001", yil));

    // another account of the family and another year query again
    frm.cmbCariKodu->setCurrentIndex(frm.cmbCariKodu->findText(QStringLiteral("C00007")));
    // The query is rerun explicitly after each change of account or year.
    frm.SorguCalistir();
    EXPECT_GE(frm.qryHareket()->rowCount(), 1);
    EXPECT_EQ(frm.qryHareket()->rowCount(), hareketler("C00007", yil));
    frm.cmbCariKodu->setCurrentIndex(frm.cmbCariKodu->findText(QStringLiteral("C00001")));
    frm.cmbYil->setCurrentIndex(yilIndeksi(frm.cmbYil, yil - 2));
    frm.SorguCalistir();
    ASSERT_EQ(frm.qryHareket()->rowCount(), hareketler("C00001", yil - 2));
    // Every row of the older query must fall in that year.
    for (int r = 0; r < frm.qryHareket()->rowCount(); ++r)
        EXPECT_EQ(frm.qryHareket()->value(r, QStringLiteral("STHAR_TARIH")).toDateTime().date().year(), yil - 2);
}

TEST(StokHareket, CustomerWithoutFamilySeesOnlyHisOwnCode)
{
    Oturum o(kCustomerTerminal12);
    ASSERT_TRUE(o.ctx().ProgramUser().AyniCari.isEmpty());
    TfrmStokHareket frm(o.ctx());
    frm.fStokKodu = o.vitrin();
    frm.FormShow();
    // A customer without AyniCari accounts gets a list holding only his own code.
    EXPECT_EQ(ogeler(frm.cmbCariKodu), QStringList{QString::fromUtf8(kCustomerTerminal12.code)});
    EXPECT_EQ(frm.cmbCariKodu->currentText(), QString::fromUtf8(kCustomerTerminal12.code));
}

TEST(StokHareket, PreviousCodeSwitchTwiceReturnsToTheOwnCode)
{
    Oturum o;
    TfrmStokHareket frm(o.ctx());
    frm.fStokKodu = o.vitrin();
    frm.FormShow();
    const int yil = o.p->db.clock->today().year();
    // The previous code is tested two years back, where the seeded data gives the showcase product
    // one.
    frm.cmbYil->setCurrentIndex(yilIndeksi(frm.cmbYil, yil - 2));
    frm.SorguCalistir();
    const QString onceki = frm.edtOncekiKodu->text();
    ASSERT_FALSE(onceki.isEmpty());
    // The graphics effect marks whichever code box is being queried.
    EXPECT_TRUE(frm.edtStokKodu->graphicsEffect());
    EXPECT_FALSE(frm.edtOncekiKodu->graphicsEffect());
    const int kendi = frm.qryHareket()->rowCount();

    frm.btnOncekiKod->click();
    EXPECT_FALSE(frm.fGercekKod);
    EXPECT_EQ(frm.SorguKodu(), onceki);
    EXPECT_FALSE(frm.edtStokKodu->graphicsEffect());
    EXPECT_TRUE(frm.edtOncekiKodu->graphicsEffect());
    // The previous code has exactly two movements in the seeded data.
    EXPECT_EQ(frm.qryHareket()->rowCount(), 2); // the previous code's own movements

    frm.btnOncekiKod->click();
    EXPECT_TRUE(frm.fGercekKod);
    EXPECT_EQ(frm.SorguKodu(), o.vitrin());
    EXPECT_TRUE(frm.edtStokKodu->graphicsEffect());
    EXPECT_FALSE(frm.edtOncekiKodu->graphicsEffect());
    // Switching back brings back the row count the own code had before.
    EXPECT_EQ(frm.qryHareket()->rowCount(), kendi);
}

TEST(StokHareket, WithoutPreviousCodeTheSwitchDoesNothing)
{
    Oturum o;
    // The smallest code whose ONCEKI_KOD is empty.
    const QString kod = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE ONCEKI_KOD = ''"));
    TfrmTumStokHareket frm(o.ctx());
    frm.fStokKodu = kod;
    frm.FormShow();
    EXPECT_TRUE(frm.edtOncekiKodu->text().isEmpty());
    frm.btnOncekiKod->click();
    EXPECT_TRUE(frm.fGercekKod);
    EXPECT_EQ(frm.SorguKodu(), kod);
}

TEST(StokHareket, FirmBolvuHidesPricesWithVatAndCurrencies)
{
    for (const char* firma : {"tavo", "Bolvu"}) {
        SCOPED_TRACE(firma);
        Oturum o;
        // The firm is set before the form is built, because the columns are checked right after
        // construction without FormShow.
        o.ctx().Properties().FCompanyBr = QString::fromLatin1(firma);
        TfrmStokHareket frm(o.ctx());
        // Only the second firm value hides the three columns, and the net price column stays
        // visible for both.
        const bool gizli = QByteArray(firma) == "Bolvu";
        for (const char* alan : {"KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT"})
            EXPECT_EQ(frm.grdHareketView->columnByField(QString::fromLatin1(alan))->isVisible(), !gizli) << alan;
        EXPECT_TRUE(frm.grdHareketView->columnByField(QStringLiteral("STHAR_NF"))->isVisible());
    }
}

// The detail opens for salesmen only, on the focused movement.
TEST(StokHareket, DetailOfAMovementForSalesmenOnly)
{
    for (const Persona* kim : {&kCustomer, &kSalesman}) {
        SCOPED_TRACE(kim->code);
        Oturum o(*kim);
        TfrmStokHareket frm(o.ctx());
        frm.fStokKodu = o.vitrin();
        frm.FormShow();
        // The salesman's list may lack C00001, so it is added and both personas query the same
        // account.
        if (frm.cmbCariKodu->findText(QStringLiteral("C00001")) < 0)
            frm.cmbCariKodu->addItem(QStringLiteral("C00001"));
        frm.cmbCariKodu->setCurrentIndex(frm.cmbCariKodu->findText(QStringLiteral("C00001")));
        frm.SorguCalistir();
        ASSERT_GT(frm.qryHareket()->rowCount(), 0);
        // The detail is opened for row 1, and its slip number is compared with that row's FISNO.
        frm.grdHareketView->setFocusedRow(1);
        bool acildi = false;
        QString fisNo, netFiyat, iskonto;
        // Only the salesman gets a handler. For the customer, acildi staying false shows that no
        // detail window opened.
        if (kim == &kSalesman) {
            onModal<TFrmStokHareketDetay>([&](TFrmStokHareketDetay& d) {
                acildi = true;
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Stok Hareket Detay"));
                fisNo = d.kutu(QStringLiteral("edtFISNO"))->text();
                netFiyat = d.kutu(QStringLiteral("edtSTHAR_NF"))->text();
                iskonto = d.kutu(QStringLiteral("edtSTHAR_SATISK1"))->text();
                d.accept();
            });
        }
        frm.grdHareketDblClick();
        EXPECT_EQ(acildi, kim == &kSalesman);
        if (acildi) {
            EXPECT_EQ(fisNo, frm.qryHareket()->value(1, QStringLiteral("FISNO")).toString());
            // The net price is shown with a decimal comma, and the first discount as "10,00".
            EXPECT_TRUE(netFiyat.contains(QLatin1Char(','))) << netFiyat.toStdString();
            EXPECT_EQ(iskonto, QStringLiteral("10,00"));
        }
    }
}

TEST(StokHareket, AllMovementsColourIncomingAndOutgoingWithFourDecimalPrices)
{
    Oturum o;
    TfrmTumStokHareket frm(o.ctx());
    frm.fStokKodu = o.vitrin();
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Stok Hareket"));
    // A reference into the form's own model, valid while frm lives.
    const db::RowSetModel& r = *frm.qryHareket(); // the window queries when it shows
    ASSERT_GE(r.rowCount(), 4);
    bool giris = false, cikis = false;
    for (int i = 0; i < r.rowCount(); ++i) {
        const bool g = r.value(i, QStringLiteral("STHAR_GCKOD")).toString() == QLatin1String("G");
        (g ? giris : cikis) = true;
        // G rows get one background and all other rows the other, so incoming and outgoing
        // movements can be told apart at a glance.
        EXPECT_EQ(frm.grdHareketView->rowStyleOf(i).background, g ? QColor(255, 191, 191) : QColor(193, 255, 193));
    }
    EXPECT_TRUE(giris && cikis);
    liste::GridColumn* fiyat = frm.grdHareketView->columnByField(QStringLiteral("STHAR_NF"));
    EXPECT_EQ(fiyat->format(), QStringLiteral(",0.0000;-,0.0000"));
    // section(',', 1) takes only the part after the decimal comma, for example "1.234,5000" gives
    // "5000", which has four digits.
    EXPECT_EQ(frm.grdHareketView->displayText(0, fiyat).section(QLatin1Char(','), 1).size(), 4);
    EXPECT_FALSE(frm.grdHareketView->columnByField(QStringLiteral("STHAR_GCKOD"))->isVisible());
    EXPECT_TRUE(frm.grdHareketView->columnByField(QStringLiteral("YBAKIYE"))->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Pictures

TEST(Resim, EveryStoredKindOnItsOwnPageAndJpegWithFourLettersEmpty)
{
    Oturum o;
    const QString kod = o.vitrin();
    TfrmResim frm(o.ctx());
    frm.resize(640, 600);
    frm.sStok = kod;
    frm.sIsim = o.vitrinAdi();
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Stok Resim"));
    // No fquery list is set, so both stepping buttons stay disabled.
    EXPECT_FALSE(frm.btnGeri->isEnabled()); // no list to step through
    EXPECT_FALSE(frm.btnIleri->isEnabled());
    EXPECT_EQ(frm.edtStokKodu->text(), kod);
    // The expected page kinds: the last three letters of each file name in upper case, in INCKEYNO
    // order, so "x.jpeg" becomes "PEG".
    const QStringList dosyalar = [&] {
        QStringList l;
        for (const QString& u : o.ilk(QStringLiteral("SELECT group_concat(UPPER(substr(DOSYAADI, -3)), ',') FROM"
                                                     " (SELECT DOSYAADI FROM TBLEVRAK WHERE KOD = '%1' ORDER BY INCKEYNO)")
                                          .arg(kod))
                                  .split(QLatin1Char(',')))
            l << QString(u).replace(QChar(0x130), QLatin1Char('I')); // the server's Turkish upper case
        return l;
    }();
    // One page for each stored document, the empty ".jpeg" page included.
    ASSERT_EQ(frm.SayfaSayisi(), dosyalar.size());
    EXPECT_EQ(frm.pgcResim->currentIndex(), 0);
    for (int i = 0; i < frm.SayfaSayisi(); ++i) {
        SCOPED_TRACE(dosyalar[i].toStdString());
        EXPECT_EQ(frm.pgcResim->tabText(i), QStringLiteral("Resim %1").arg(i + 1));
        EXPECT_EQ(frm.pgcResim->widget(i)->objectName(), QStringLiteral("Page%1").arg(i + 1));
        TResimKutusu* r = frm.Resim(i);
        ASSERT_TRUE(r);
        // Only the ".jpeg" pages are empty.
        EXPECT_EQ(r->Bos(), dosyalar[i] == QLatin1String("PEG"));
        if (dosyalar[i] == QLatin1String("GIF")) {
            ASSERT_TRUE(r->movie());
            EXPECT_EQ(r->movie()->state(), QMovie::Running);
            EXPECT_EQ(r->movie()->frameCount(), 8);
        }
    }
    EXPECT_TRUE(dosyalar.contains(QStringLiteral("BMP")));
    EXPECT_TRUE(dosyalar.contains(QStringLiteral("PEG")));

    // a click switches between fitted and natural size
    frm.pgcResim->setCurrentIndex(0);
    TResimKutusu* ilk = frm.Resim(0);
    // The box is made smaller than the picture, so the fitted size differs from the natural one.
    ilk->resize(200, 150);
    EXPECT_TRUE(ilk->Sigdir());
    QTest::mouseClick(ilk, Qt::LeftButton);
    EXPECT_FALSE(ilk->Sigdir());
    EXPECT_EQ(ilk->pixmap().size(), ilk->dogalBoyut());
    QTest::mouseClick(ilk, Qt::LeftButton);
    EXPECT_TRUE(ilk->Sigdir());
    EXPECT_LE(ilk->pixmap().width(), 200);
}

TEST(Resim, StepsThroughTheCallersListAndStaysOnTheLastRow)
{
    Oturum o;
    // The first row is another product with pictures, the middle row a code with none, and the
    // last the showcase product.
    const QString ilk = o.ilk(QStringLiteral("SELECT MIN(KOD) FROM TBLEVRAK WHERE KOD <> '%1'").arg(o.vitrin()));
    db::RowSet satirlar({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi")});
    satirlar.appendRow({ilk, QStringLiteral("Birinci")});
    satirlar.appendRow({QStringLiteral("RESMI-YOK"), QStringLiteral("İkinci")});
    satirlar.appendRow({o.vitrin(), o.vitrinAdi()});
    db::RowSetModel model;
    model.setRowSet(satirlar);
    liste::Grid grid(QStringLiteral("grdDeneme"));
    grid.view()->setSourceModel(&model);
    grid.view()->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"));
    grid.view()->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"));
    grid.view()->setFocusedRow(0);
    // The window steps through the grid view through this list. It is declared before frm, so frm
    // is destroyed first and its raw fquery pointer never outlives the list.
    TGridResimListesi liste(grid.view());

    TfrmResim frm(o.ctx());
    frm.sStok = ilk;
    frm.sIsim = QStringLiteral("Birinci");
    frm.fquery = &liste;
    frm.FormShow();
    EXPECT_TRUE(frm.btnIleri->isEnabled());
    EXPECT_GE(frm.SayfaSayisi(), 1);

    frm.btnIleri->click();
    EXPECT_EQ(grid.view()->focusedRow(), 1);
    EXPECT_EQ(frm.edtStokKodu->text(), QStringLiteral("RESMI-YOK"));
    EXPECT_EQ(frm.mmIsim->toPlainText(), QStringLiteral("İkinci"));
    // The row with no pictures shows no pages.
    EXPECT_EQ(frm.SayfaSayisi(), 0);

    frm.btnIleri->click();
    const int vitrinSayfalari = frm.SayfaSayisi();
    EXPECT_GT(vitrinSayfalari, 3);
    // the last row: "İleri" stays on it and loads its pictures again
    frm.pgcResim->setCurrentIndex(2);
    frm.btnIleri->click();
    EXPECT_EQ(grid.view()->focusedRow(), 2);
    EXPECT_EQ(frm.edtStokKodu->text(), o.vitrin());
    EXPECT_EQ(frm.SayfaSayisi(), vitrinSayfalari);
    EXPECT_EQ(frm.pgcResim->currentIndex(), 0);

    // From row 2, three clicks back are more than the rows above it, which leaves the focus on the
    // first row.
    frm.btnGeri->click();
    frm.btnGeri->click();
    frm.btnGeri->click();
    EXPECT_EQ(grid.view()->focusedRow(), 0);
    EXPECT_EQ(frm.edtStokKodu->text(), ilk);
}

// Damaged or hostile bytes never bring the program down: a picture that does not decode ends the
// loading with an error, and the pages before it stay.
TEST(Resim, BytesThatDoNotDecodeAreReportedAndEarlierPagesStay)
{
    Oturum o;
    // The bytes come back as hex text through scalar and are turned into bytes again.
    const QString iyi = o.ilk(QStringLiteral("SELECT hex(BILGI) FROM TBLEVRAK WHERE UPPER(DOSYAADI) LIKE '%.JPG' LIMIT 1"));
    const QByteArray jpeg = QByteArray::fromHex(iyi.toLatin1());
    ASSERT_GT(jpeg.size(), 200);
    // 4096 bytes from an xorshift generator with shifts 13, 17 and 5. They are deterministic, so
    // every run tests the same bytes.
    QByteArray rastgele(4096, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& c : rastgele) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xFF);
    }
    // a PNG header that claims a picture far too large to hold
    QByteArray dev = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    dev += QByteArray::fromHex("0000EA600000EA600806000000");
    dev += QByteArray(64, '\0');

    // One case: the stored pictures in order, how many pages must be left, and whether FormShow
    // must throw.
    struct Durum {
        const char* ad;
        QList<QPair<QString, QByteArray>> resimler; // extension, bytes
        int sayfa;                                  // pages left when it fails
        bool hata;
    };
    // sayfa counts the good pictures before the bad one. In the first case jpeg, random, jpeg
    // leaves 1 page, because loading stops at the bad one and the last jpeg never loads.
    const Durum durumlar[] = {
        {"random bytes as JPEG", {{"x.jpg", jpeg}, {"y.jpg", rastgele}, {"z.jpg", jpeg}}, 1, true},
        {"random bytes as GIF", {{"a.jpg", jpeg}, {"b.jpg", jpeg}, {"c.gif", rastgele}}, 2, true},
        {"random bytes as BMP", {{"b.bmp", rastgele}}, 0, true},
        {"a huge PNG", {{"a.jpg", jpeg}, {"b.png", dev}}, 1, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Rows left by the previous case are removed first.
        o.exec(QStringLiteral("DELETE FROM TBLEVRAK WHERE KOD = 'BOZUK'"));
        for (const auto& [ad, bytes] : d.resimler) {
            sqlite3_stmt* st = nullptr;
            // A prepared statement binds the bytes as a blob. SQLITE_TRANSIENT makes SQLite copy
            // them, which is needed because a is local to the loop.
            sqlite3_prepare_v2(o.p->db.raw(), "INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('BOZUK', ?, ?)", -1, &st, nullptr);
            const QByteArray a = ad.toUtf8();
            sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(st, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        TfrmResim frm(o.ctx());
        frm.sStok = QStringLiteral("BOZUK");
        if (d.hata) {
            // A picture that does not decode must end FormShow with a std::exception.
            EXPECT_THROW(frm.FormShow(), std::exception);
        } else {
            EXPECT_NO_THROW(frm.FormShow());
        }
        EXPECT_EQ(frm.SayfaSayisi(), d.sayfa);
        if (d.sayfa > 0) {
            EXPECT_EQ(frm.pgcResim->currentIndex(), 0);
        }
    }

    // a JPEG cut short: decoded as far as it goes or refused, never a crash
    o.exec(QStringLiteral("DELETE FROM TBLEVRAK WHERE KOD = 'BOZUK'"));
    // Three copies cut to half the file, 40 bytes and 2 bytes, each inserted as a hex blob
    // literal.
    for (qsizetype kes : {jpeg.size() / 2, qsizetype(40), qsizetype(2)}) {
        o.exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('BOZUK', 'k.jpg', X'%1')")
                   .arg(QString::fromLatin1(jpeg.left(kes).toHex())));
    }
    TfrmResim frm(o.ctx());
    frm.sStok = QStringLiteral("BOZUK");
    // Any exception is swallowed, because only a crash counts as failure. With three rows stored
    // there can be at most three pages.
    try {
        frm.FormShow();
    } catch (const std::exception&) {
    }
    EXPECT_LE(frm.SayfaSayisi(), 3);
}

