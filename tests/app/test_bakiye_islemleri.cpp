// The main window's order balance and closing parts, over the real window with a staff login:
// the sheets on the sales-support and salesman pages, the closing windows' entries, and a cancel
// decision of the staff sheet opening the closing window with the customer's lines loaded.
#include "common/ProgramPenceresi.h"
#include "core/KontrolBul.h"
#include "core/MusteriYukle.h"
#include "db/RowSetModel.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisBakiyeIslem.h"
#include "orders/SiparisBirlestirme.h"
#include "orders/SiparisKapatma.h"
#include "orders/SiparisSayfasi.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// A program window for a persona, logged in straight through the data module's test login rather
// than the login window, so each test starts on a logged-in main window.
struct Girisli : ProgramPenceresi {
    explicit Girisli(const Persona& persona) : ProgramPenceresi(persona)
    {
        // Called before the login check. The login must return 0, but a failing login only records
        // a test failure; the constructor still finishes and the test goes on.
        p.takeTerminalIdentity();
        EXPECT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                           p.install.girisSekli, false),
                  0);
    }
    // Looks up a child of the main window by object name and returns it typed as T. The name is
    // taken as Latin-1.
    template <typename T = QObject>
    T* bul(const char* ad)
    {
        return kontrol::Bul<T>(w.get(), QString::fromLatin1(ad));
    }
    // The caption of the inner page holding the named widget.
    QString sayfaBasligi(const char* sekme, const char* sayfa)
    {
        auto* tabs = bul<QTabWidget>(sekme);
        auto* s = bul<QWidget>(sayfa);
        // An empty caption comes back when either name is missing, so a missing page fails the
        // caption comparison instead of crashing.
        return tabs && s ? tabs->tabText(tabs->indexOf(s)) : QString();
    }
};

TEST(BakiyeIslemleri, SheetsAndEntriesOnTheirPages)
{
    Girisli g(kStaff);
    EXPECT_EQ(g.sayfaBasligi("pgcSatisDestek", "tabSiparisBakiyeIslemleri"), QStringLiteral("Sipariş Bakiye İşlemleri"));
    auto* destek = g.bul<QTabWidget>("pgcSatisDestek");
    // Switching to the balance sheet must show the same panel that the window keeps as
    // pnlSiparisBakiyeIslem.
    destek->setCurrentWidget(g.bul<QWidget>("tabSiparisBakiyeIslemleri"));
    EXPECT_EQ(destek->currentWidget()->findChild<TSiparisBakiyeIslemSayfasi*>(), g.w->pnlSiparisBakiyeIslem);
    EXPECT_EQ(g.sayfaBasligi("pgcPlasiyer", "tabMusteriSiparisBakiye"), QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    EXPECT_NE(g.w->pnlSiparisBakiyeIslem, nullptr);
    EXPECT_NE(g.w->pnlPlsSiparisBakiye, nullptr);
    // both closing windows sit on the operations sheet beside the other maintenance windows
    auto* islemler = g.bul<QWidget>("tabIslemler");
    // ASSERT stops the test here, so the parentWidget comparisons never run against a missing
    // sheet.
    ASSERT_NE(islemler, nullptr);
    EXPECT_EQ(g.w->btnSiparisKapatma->parentWidget(), islemler);
    EXPECT_EQ(g.w->btnMarkaSiparisKapatma->parentWidget(), islemler);
    EXPECT_NE(g.bul<QPushButton>("btnMuadil"), nullptr);

    bool acildi = false;
    // The handler is set up before the click that opens the modal window. It checks the title and
    // rejects, so click() can return, and acildi proves the handler ran at all.
    onModal<TfrmMarkaSiparisKapatma>([&](TfrmMarkaSiparisKapatma& f) {
        acildi = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Marka Bazında Sipariş Kapatma"));
        f.reject();
    });
    g.w->btnMarkaSiparisKapatma->click();
    EXPECT_TRUE(acildi);
}

TEST(BakiyeIslemleri, DecisionsOpenTheClosingAndMergingWindowsWithTheCustomersLines)
{
    Girisli g(kStaff);
    // a demo customer's open order line with a cancel decision on it
    const QString satir = g.p.db.scalar(QStringLiteral(
        "SELECT STHAR_CARIKOD || '|' || FISNO || '|' || STOK_KODU FROM TBLSIPATRA t WHERE STHAR_FTIRSIP = '6'"
        " AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT AND SUBE_KODU = 0"
        " AND EXISTS (SELECT 1 FROM VW_LISTE l WHERE l.STOK_KODU = t.STOK_KODU) ORDER BY INCKEYNO LIMIT 1"));
    // The query yields one string such as customer|order|stock, which splits in that order. An
    // empty result splits into a single part, so the size check stops the test when the demo data
    // has no such line.
    const QStringList p = satir.split(QLatin1Char('|'));
    ASSERT_EQ(p.size(), 3);
    // The decision table is emptied first, so the sheet lists exactly the one decision inserted
    // next.
    g.p.db.exec(QStringLiteral("DELETE FROM TB_SIPARISBAKIYEISLEM"));
    // The arguments fill %1 with the customer, %2 with the order number and %3 with the stock code
    // (p[0], p[1], p[2]). The column list names the stock code before the order number, so %3
    // comes before %2 in the text.
    g.p.db.exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar,"
                               " islem, durum, ACIKLAMA, KAYITID, TERMINALNO) VALUES ('%1', '2026-12-05 00:00:00', '%3', '%2',"
                               " 1, 'IPTAL', 'A', 'istemiyor', 'PLS01', 1)")
                    .arg(p[0], p[1], p[2]));

    TSiparisBakiyeIslemSayfasi* s = g.w->pnlSiparisBakiyeIslem;
    s->btnYenile->click();
    // One row means only the inserted decision is listed after the refresh.
    ASSERT_EQ(s->grdSiparisBakiyeIslemView->rowCount(), 1);
    bool acildi = false;
    onModal<TfrmSiparisKapatma>([&](TfrmSiparisKapatma& f) {
        acildi = true;
        EXPECT_TRUE(f.chkBakiyeIslem->isChecked());
        EXPECT_EQ(f.edtCariKodu->text(), p[0]);
        EXPECT_TRUE(f.ListeAcik());
        ASSERT_EQ(f.grdSiparisView->rowCount(), 1);
        EXPECT_EQ(f.grdSiparisView->value(0, QStringLiteral("STOK_KODU")).toString(), p[2]);
        f.reject();
    });
    // Double-clicking an IPTAL decision opens the closing window in balance mode for that
    // customer, with only the decided line loaded.
    s->grdSiparisBakiyeIslemDblClick(0);
    EXPECT_TRUE(acildi);
    EXPECT_EQ(s->grdSiparisBakiyeIslemView->rowCount(), 1); // reloaded, still open

    // the same line marked for shipping: merging, with only the lines marked for shipping
    g.p.db.exec(QStringLiteral("UPDATE TB_SIPARISBAKIYEISLEM SET islem = 'SEVK'"));
    // Once the decision is switched to SEVK, the merge button becomes enabled, and the same
    // double-click opens the merging window instead.
    s->btnYenile->click();
    EXPECT_TRUE(s->btnSiparisBirlestir->isEnabled());
    acildi = false;
    onModal<orders::TfrmSiparisBirlestirme>([&](orders::TfrmSiparisBirlestirme& f) {
        acildi = true;
        EXPECT_TRUE(f.chkBakiyeIslem->isChecked());
        EXPECT_EQ(f.edtCariKodu->text(), p[0]);
        EXPECT_TRUE(f.ListeAcik());
        ASSERT_EQ(f.grdMusteriSiparisView->rowCount(), 1);
        EXPECT_EQ(f.grdMusteriSiparisView->value(0, QStringLiteral("STOK_KODU")).toString(), p[2]);
        f.reject();
    });
    s->grdSiparisBakiyeIslemDblClick(0);
    EXPECT_TRUE(acildi);
}

TEST(BakiyeIslemleri, OrderBalancesOpenTheDecisionWindowOverTheirRows)
{
    Girisli g(kStaff);
    g.p.ctx->GirisBasarili = true;
    // a customer with open order balances becomes the current customer
    const QString cari = g.p.db.scalar(QStringLiteral(
        "SELECT STHAR_CARIKOD FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT"
        " GROUP BY STHAR_CARIKOD ORDER BY COUNT(*) DESC LIMIT 1"));
    // The customer with the most open balance lines is chosen. An empty result means there are
    // none, and the test stops.
    ASSERT_FALSE(cari.isEmpty());
    // The order page fetches its balances for the current user's customer code.
    g.p.ctx->ProgramUser().CariKodu = cari;
    TSiparisSayfasi* s = g.w->tabSiparis;
    // A start date of 1900-01-01 widens the range, so every open balance is fetched whatever its
    // date.
    s->dtSipBas->setDate(QDate(1900, 1, 1));
    s->btnSiparisGetirClick();
    // n rows are listed, and the decision window must open with exactly these n rows.
    const int n = s->qrySiparisBakiye->rowCount();
    ASSERT_GT(n, 0);
    EXPECT_TRUE(s->btnSiparisIslem->isEnabled());
    bool acildi = false;
    onModal<TfrmSiparisBakiyeIslem>([&](TfrmSiparisBakiyeIslem& f) {
        acildi = true;
        EXPECT_EQ(f.grdBakiyeIslem->rowCount(), n);
        // the balances list hides its stock balance column, so does the window
        EXPECT_TRUE(f.grdBakiyeIslem->isColumnHidden(TfrmSiparisBakiyeIslem::kBakiye));
        f.reject();
    });
    s->btnSiparisIslemClick();
    EXPECT_TRUE(acildi);
}

TEST(BakiyeIslemleri, ReadyToShipLineOpensMergingForItsCustomer)
{
    Girisli g(kStaff);
    TSatisDestekSayfasi* s = g.w->tabSatisDestek;
    // Loads the ready-to-ship list. The test needs at least one row in it.
    s->btnSevkHazirClick();
    liste::GridView* v = s->grdSevkeHazirView;
    ASSERT_GT(v->rowCount(), 0);
    const QString cari = v->value(0, QStringLiteral("CARI_KOD")).toString();
    bool acildi = false;
    onModal<orders::TfrmSiparisBirlestirme>([&](orders::TfrmSiparisBirlestirme& f) {
        acildi = true;
        EXPECT_EQ(f.edtCariKodu->text(), cari);
        // On this path merging opens without balance mode, unlike a SEVK decision on the balance
        // sheet.
        EXPECT_FALSE(f.chkBakiyeIslem->isChecked());
        EXPECT_TRUE(f.ListeAcik());
        f.reject();
    });
    // Emitting the signal directly acts as a double-click on the first row's first visible column.
    Q_EMIT v->cellDoubleClicked(0, v->column(0));
    EXPECT_TRUE(acildi);
}

} // namespace
