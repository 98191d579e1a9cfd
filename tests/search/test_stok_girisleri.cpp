// The product windows from the real main window: the search grid's menu entries and shortcuts with
// their guards, equivalents with muadil 0 doing nothing from both entry points, the picture window
// stepping the search grid, the copy of the name column, the watch list's button, timer and pages,
// and the staff's maintenance buttons.
#include "common/ProgramPenceresi.h"
#include "common/QtPrinters.h"
#include "db/RowSetModel.h"
#include "search/AramaSayfasi.h"
#include "search/MuadilSiparis.h"
#include "search/Resim.h"
#include "search/StokHareket.h"
#include "search/StokMuadil.h"
#include "search/TakipListesi.h"
#include "search/Tamamlayici.h"
#include "search/TamamlayiciUrun.h"
#include "finance/PlasiyerSayfasi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Opens the real main window through ProgramPenceresi and logs in as the given persona, keeping
// shortcuts to the main window and its search page. pp owns the window, and w and a point into it,
// so they are valid only while pp lives.
struct Program {
    std::unique_ptr<ProgramPenceresi> pp;
    TfrmListeMain* w = nullptr;
    TAramaSayfasi* a = nullptr;

    // hazirlik is handed to ProgramPenceresi with the setup, which lets a test change the database
    // before login. Any persona that is not a customer is given a picker callback that filters
    // cari_kod to C00001, searches and confirms, so staff and salesmen work on the same customer
    // the customer tests use.
    explicit Program(const Persona& kim = kCustomer, const std::function<void(ProgramSetup&)>& hazirlik = {})
    {
        pp = std::make_unique<ProgramPenceresi>(kim, hazirlik);
        const bool plasiyer = kim.kind != PersonaKind::Customer;
        EXPECT_TRUE(pp->girisYap(QString::fromUtf8(kim.code), QString::fromUtf8(kim.password),
                                 plasiyer ? std::function<void(TBaseRehberForm&)>([](TBaseRehberForm& f) {
                                     f.filtreKutusu(QStringLiteral("cari_kod"))->setText(QStringLiteral("C00001"));
                                     f.btnBul->click();
                                     f.btnEvet->click();
                                 })
                                          : std::function<void(TBaseRehberForm&)>{}));
        w = pp->w.get();
        a = w->tabArama;
        // Set after girisYap returns, so this is the value the tests run with whatever the login
        // left there.
        pp->p.ctx->ProgramUser().Aramayapsin = true;
    }
    ProgramSetup& p() { return pp->p; }
    // Returns the scalar of the query on the setup's database, as text.
    QString ilk(const QString& sql) { return p().db.scalar(sql); }

    // Searches for the code and focuses its row.
    void ara(const QString& kod)
    {
        // Clearing first means earlier criteria cannot narrow the search for the code.
        a->actTemizleExecute();
        a->edtHizliArama->setText(kod);
        a->actBulExecute();
        // An ASSERT in a void helper only returns from the helper, so a failed locate is reported
        // but the calling test goes on with the focus wherever it was.
        ASSERT_TRUE(a->grdAramaView->locate(QStringLiteral("stok_kodu"), kod)) << kod.toStdString();
    }
    // The tests read this count before and after an action and use any change to tell whether a
    // search was recorded.
    int aramaSayisi() { return ilk(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toInt(); }
    // The product that has a .gif among its documents serves as the showcase product in the tests
    // below.
    QString vitrin() { return ilk(QStringLiteral("SELECT KOD FROM TBLEVRAK WHERE DOSYAADI LIKE '%.gif'")); }
};

// Returns whether f opened a modal widget, and closes that widget. A modal dialog runs its own
// event loop, so the 20 ms timer fires inside it, records it and closes it, which lets f return.
// If f opens nothing and handles no events, the timer never fires and the result stays false. The
// timer stops when t goes out of scope.
bool modalAcildiMi(const std::function<void()>& f)
{
    bool acildi = false;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            acildi = true;
            m->close();
        }
    });
    t.start();
    f();
    return acildi;
}

} // namespace

// With muadil 0 neither Ctrl+D nor a double click on "MUADİL" searches or opens a window, whichever
// way equivalents are shown.
TEST(StokGirisleri, EquivalentsWithMuadilZeroDoNothingFromBothEntryPoints)
{
    // false shows equivalents as a search and true shows them in their own window, matching how
    // MuadilUygulama is used in the next test.
    for (bool ayriEkran : {false, true}) {
        SCOPED_TRACE(ayriEkran);
        Program prg;
        prg.p().ctx->Properties().MuadilUygulama = ayriEkran;
        // The ORDER BY keeps the chosen product the same on every run.
        const QString kod = prg.ilk(QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s JOIN TB_STOKOZET o ON o.ID = s.rowid"
                                                   " WHERE o.MUADIL = 0 ORDER BY s.STOK_KODU LIMIT 1"));
        prg.ara(kod);
        ASSERT_EQ(prg.a->OdakDegeri(QStringLiteral("muadil")).toInt(), 0);
        const int once = prg.aramaSayisi();
        // The menu action is the first entry point.
        EXPECT_FALSE(modalAcildiMi([&] { prg.w->mmMuadilleriniGoster->trigger(); }));
        liste::GridColumn* muadil = prg.a->kolon(QStringLiteral("grdAramaViewmuadil"));
        // A double click on the muadil column at the focused row is the second entry point.
        EXPECT_FALSE(modalAcildiMi([&] {
            Q_EMIT prg.a->grdAramaView->cellDoubleClicked(prg.a->grdAramaView->focusedRow(), muadil);
        }));
        // No search was recorded and the focus stayed on the product, so neither entry point did
        // anything.
        EXPECT_EQ(prg.aramaSayisi(), once);
        EXPECT_EQ(prg.a->OdakDegeri(QStringLiteral("stok_kodu")).toString(), kod);
    }
}

// Equivalents as a search (criteria cleared, the hidden criterion emptied again) or in their own
// window with the search grid's flags and captions; under each caption the window shows the
// warehouse the search grid shows there.
TEST(StokGirisleri, EquivalentsOpenTheWindowWithTheSearchGridsColumnsOrSearch)
{
    // the showcase's warehouses differ: nothing in the first, plenty in the second, one in the third
    Program prg(kCustomer, [](ProgramSetup& p) {
        // Runs before login. Each opening balance becomes outgoing minus incoming plus an offset
        // of 0, 400 and 1, which gives the showcase product the three different warehouse states
        // the comment above describes.
        p.db.exec("UPDATE TB_STOKBAKIYE SET DEVIR1 = CIKIS1 - GIRIS1, DEVIR2 = CIKIS2 - GIRIS2 + 400,"
                  " DEVIR3 = CIKIS3 - GIRIS3 + 1 WHERE STOK_KODU = (SELECT KOD FROM TBLEVRAK WHERE DOSYAADI LIKE '%.gif')");
    });
    const QString kod = prg.vitrin();
    // MUADILID is read as text and later spliced into SQL without quotes, as a number.
    const QString grup = prg.ilk(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod));
    prg.ara(kod);
    ASSERT_GT(prg.a->OdakDegeri(QStringLiteral("muadil")).toInt(), 0);

    // With MuadilUygulama false, the equivalents are shown as a search in the search grid.
    prg.p().ctx->Properties().MuadilUygulama = false;
    prg.a->edtHizliArama->setText(kod);
    prg.w->mmMuadilleriniGoster->trigger();
    EXPECT_TRUE(prg.a->edtMuadil->text().isEmpty());
    EXPECT_TRUE(prg.a->edtHizliArama->text().isEmpty()) << "the criteria were cleared for the equivalents search";
    const int uyeler = prg.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = %1").arg(grup)).toInt();
    // The search should list every product of the showcase's group, no more and no fewer.
    EXPECT_EQ(prg.a->qryListeKayitSayisi(), uyeler);

    // the first three states and balances of each product as the search grid shows them
    liste::GridView* v = prg.a->grdAramaView;
    QHash<QString, QStringList> aramada;
    for (int r = 0; r < v->rowCount(); ++r) {
        QStringList d;
        for (const char* k : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"})
            d << v->value(r, prg.a->kolon(QString::fromLatin1(k))).toString();
        for (const char* k : {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"})
            d << QString::number(v->value(r, prg.a->kolon(QString::fromLatin1(k))).toDouble());
        aramada.insert(v->value(r, QStringLiteral("stok_kodu")).toString(), d);
    }
    ASSERT_TRUE(aramada.contains(kod));
    EXPECT_NE(aramada[kod][0], aramada[kod][1]) << "the showcase's warehouses should differ";
    // The focus is set back on the showcase row, so the window that opens next is for its group,
    // which fMuadilID is checked against.
    ASSERT_TRUE(v->locate(QStringLiteral("stok_kodu"), kod));

    prg.p().ctx->Properties().MuadilUygulama = true;
    bool acildi = false;
    // The callback runs on the window once it opens. It ends by clicking the close button so that
    // trigger returns.
    onModal<TfrmMuadilSiparis>([&](TfrmMuadilSiparis& frm) {
        acildi = true;
        EXPECT_EQ(frm.fMuadilID, grup);
        EXPECT_EQ(frm.fStokDurumVisible, prg.a->kolon(QStringLiteral("grdAramaViewStokDurumu"))->isVisible());
        EXPECT_EQ(frm.fStokBakiye1Visible, prg.a->kolon(QStringLiteral("grdAramaViewBakiye1"))->isVisible());
        EXPECT_EQ(frm.fStokBakiyeCaption, prg.a->kolon(QStringLiteral("grdAramaViewBakiye"))->caption());
        EXPECT_EQ(frm.fStokHareketVisible, prg.w->mmStokHareket->isVisible());
        EXPECT_EQ(frm.SatirSayisi(), uyeler);
        using K = TfrmMuadilSiparis;
        for (int i = 0; i < frm.SatirSayisi(); ++i) {
            const QString uye = frm.Deger(i, K::kStokKodu);
            SCOPED_TRACE(uye.toStdString());
            QStringList d;
            for (K::Kolon k : {K::kStokDurum, K::kDurum1, K::kDurum2})
                d << frm.Deger(i, k);
            for (K::Kolon k : {K::kBakiye, K::kBakiye1, K::kBakiye2})
                d << QString::number(frm.Deger(i, k).toDouble());
            // value() gives an empty list for a code the search grid never showed, so a member
            // missing from the search fails here.
            EXPECT_EQ(d, aramada.value(uye));
        }
        frm.btnKapat->click();
    });
    prg.w->mmMuadilleriniGoster->trigger();
    EXPECT_TRUE(acildi);
}

TEST(StokGirisleri, PictureWindowStepsTheSearchGridAndCopyTakesTheNameColumn)
{
    Program prg;
    const QString kod = prg.vitrin();
    prg.ara(kod);
    // Ctrl+R on a row without a picture does nothing
    const QString resimsiz = prg.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE STOK_KODU NOT IN"
                                                    " (SELECT KOD FROM TBLEVRAK)"));
    prg.ara(resimsiz);
    EXPECT_FALSE(modalAcildiMi([&] { prg.w->ackResim->trigger(); }));

    prg.a->edtHizliArama->setText(prg.ilk(QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod)));
    prg.ara(kod);
    // The row is kept to check later that stepping forward in the picture window moved the search
    // grid's own focus.
    const int satir = prg.a->grdAramaView->focusedRow();
    bool acildi = false;
    onModal<TfrmResim>([&](TfrmResim& frm) {
        acildi = true;
        EXPECT_EQ(frm.sStok, kod);
        EXPECT_TRUE(frm.btnIleri->isEnabled());
        EXPECT_GT(frm.SayfaSayisi(), 3);
        frm.btnIleri->click();
        // After a step, the window's code equals the search grid's newly focused code, so the
        // window steps the grid itself.
        EXPECT_EQ(frm.edtStokKodu->text(), prg.a->OdakDegeri(QStringLiteral("stok_kodu")).toString());
        frm.btnTamam->click();
    });
    prg.w->ackResim->trigger();
    EXPECT_TRUE(acildi);
    // With a single row there is nowhere to step to, so the focus check applies only when the grid
    // has more rows.
    if (prg.a->grdAramaView->rowCount() > 1) {
        EXPECT_NE(prg.a->grdAramaView->focusedRow(), satir) << "stepping moved the search grid's focus";
    }

    // "Stok Kodu Kopyala" with the name column focused copies the name
    prg.ara(kod);
    liste::GridView* v = prg.a->grdAramaView;
    liste::GridColumn* ad = prg.a->kolon(QStringLiteral("grdAramaViewStokAdi"));
    ASSERT_TRUE(ad->isVisible());
    // focusedRow goes through viewRowOf before it is used as a model row, so the index lands on
    // the focused row's cell in the name column.
    v->setCurrentIndex(v->model()->index(v->viewRowOf(v->focusedRow()), ad->index()));
    prg.w->mmStokKoduKopyala->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), prg.ilk(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod)));
}

TEST(StokGirisleri, MenuEntriesOpenTheirWindowsForTheFocusedRow)
{
    Program prg;
    TfrmListeMain& w = *prg.w;
    // before any search nothing opens
    for (QAction* e : {w.mnItemArama_StokHareket, w.mmStokHareket, w.akipListesineEkle1, w.amamlaycrnleriGster1, w.ackResim})
        EXPECT_FALSE(modalAcildiMi([&] { e->trigger(); })) << e->objectName().toStdString();
    // All six actions must be entries of the search grid's popup menu.
    for (const char* ad : {"akipListesineEkle1", "ackResim", "mmMuadilleriniGoster", "amamlaycrnleriGster1",
                           "mnItemArama_StokHareket", "mmStokHareket"})
        EXPECT_TRUE(prg.a->pmArama->actions().contains(w.findChild<QAction*>(QString::fromLatin1(ad)))) << ad;
    EXPECT_FALSE(w.amamlaycrnleriGster1->isVisible());
    EXPECT_FALSE(w.mmStokHareket->isVisible());
    EXPECT_EQ(w.mnItemArama_StokHareket->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(w.mmStokHareket->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    const QString kod = prg.vitrin();
    prg.ara(kod);
    QString gelen;
    // Each handler records the code the window received and closes the window, so trigger returns.
    onModal<TfrmStokHareket>([&](TfrmStokHareket& f) { gelen = f.edtStokKodu->text(); f.accept(); });
    w.mnItemArama_StokHareket->trigger();
    EXPECT_EQ(gelen, kod);
    gelen.clear();
    // "Stok Hareket" works once a firm layout shows it
    w.mmStokHareket->trigger();
    // A hidden action does nothing when triggered.
    EXPECT_TRUE(gelen.isEmpty());
    // The action is made visible and enabled by hand, as a firm layout would leave it.
    w.mmStokHareket->setVisible(true);
    w.mmStokHareket->setEnabled(true);
    onModal<TfrmTumStokHareket>([&](TfrmTumStokHareket& f) { gelen = f.edtStokKodu->text(); f.accept(); });
    w.mmStokHareket->trigger();
    EXPECT_EQ(gelen, kod);
    gelen.clear();
    onModal<TfrmTakipListesiEkle>([&](TfrmTakipListesiEkle& f) { gelen = f.edtStokKodu->text(); f.btnIptal->click(); });
    w.akipListesineEkle1->trigger();
    EXPECT_EQ(gelen, kod);
    gelen.clear();
    onModal<TfrmTamamlayiciUrun>([&](TfrmTamamlayiciUrun& f) {
        gelen = f.fStokKodu;
        EXPECT_GE(f.GrupSayisi(), 1);
        f.reject();
    });
    w.amamlaycrnleriGster1->trigger();
    EXPECT_EQ(gelen, kod);
}

TEST(StokGirisleri, WatchListButtonTimerAndPages)
{
    Program prg;
    TfrmListeMain& w = *prg.w;
    EXPECT_TRUE(w.tmrTakipListesi->isActive());
    // The interval is in milliseconds, so the list is checked once an hour.
    EXPECT_EQ(w.tmrTakipListesi->interval(), 3600000);
    bool acildi = false, kapali = false;
    onModal<TfrmTakipListesi>([&](TfrmTakipListesi& f) {
        acildi = true;
        // Read while the list is open: the timer has to be stopped during the dialog and running
        // again afterwards, as checked after the click.
        kapali = !w.tmrTakipListesi->isActive();
        EXPECT_GT(f.qryTakipKontrol().rowCount(), 0);
        f.btnVazgec->click();
    });
    w.btnTakipDenetle->click();
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(kapali);
    EXPECT_TRUE(w.tmrTakipListesi->isActive());

    // the orders area's watch-list page lists the customer's rows when it shows
    w.SayfaGoster(w.tabSiparis);
    w.tabSiparis->pgcSiparis->setCurrentWidget(w.tabSiparis->tab_stoktakibi);
    // The test waits up to two seconds for the page's Acik state instead of checking it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.pnlStokTakibi->Acik(); }, 2000));
    EXPECT_EQ(w.pnlStokTakibi->view_bakiye_takip->rowCount(),
              prg.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = 'C00001'")).toInt());
    // The watch-check panel sits on a tab of the salesman area.
    EXPECT_EQ(w.pnlTakipKontrol->parentWidget(), w.tabPlasiyer->tabTakipKontrol);
}

TEST(StokGirisleri, StaffOpenTheMaintenanceWindows)
{
    Program prg(kStaff);
    TfrmListeMain& w = *prg.w;
    // Checked first because the lines below dereference the button.
    ASSERT_TRUE(w.btnMuadil);
    EXPECT_EQ(w.btnMuadil->text(), QStringLiteral("Muadil Ürün Tanımlama"));
    EXPECT_EQ(w.btnTamamlayici->text(), QStringLiteral("Tamamlayıcı Ürün Tanımlama"));
    EXPECT_TRUE(w.tabSatisDestek->isAncestorOf(w.btnMuadil));
    bool muadil = false, tamamlayici = false;
    onModal<TfrmStokMuadil>([&](TfrmStokMuadil& f) {
        // The grid is read inside the callback because the window is gone once reject returns.
        muadil = f.grdStokView->rowCount() > 0;
        f.reject();
    });
    w.btnMuadil->click();
    onModal<TfrmTamamlayici>([&](TfrmTamamlayici& f) {
        tamamlayici = f.Gruplar().rowCount() > 0;
        f.reject();
    });
    w.btnTamamlayici->click();
    EXPECT_TRUE(muadil);
    EXPECT_TRUE(tamamlayici);
}

