// The main window as a shell: work-area map, tool bars, shortcuts, timers, status bar, the
// activity clock, key help, resize and wheel handling, the toolkit texts and the layout store.
#include "app/DilDosyasi.h"
#include "app/LayoutStore.h"
#include "app/ListeMain.h"
#include "app/TusBilgi.h"
#include "basket/SanalPosSayfasi.h"
#include "basket/SepetSayfasi.h"
#include "common/Modal.h"
#include "common/QtPrinters.h"
#include "common/TestContext.h"
#include "ui/Grid.h"
#include "finance/FinansSayfasi.h"
#include "finance/PlasiyerSayfasi.h"
#include "messages/KampanyaSayfasi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSayfasi.h"
#include "search/StokSayfasi.h"
#include "support/IstekSikayet.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// LISTE_APP_SOURCE_DIR is a compile-time path, so the tests read the file shipped in the source
// tree.
QString kaynakDilDosyasi()
{
    return QStringLiteral(LISTE_APP_SOURCE_DIR "/DElsttrk.ini");
}

// A context whose program folder holds the shipped toolkit texts (or the given bytes).
std::unique_ptr<TestContext> baglam(std::optional<QByteArray> dilDosyasi = std::nullopt)
{
    // The set-up callback writes DElsttrk.ini into the context's folder: the given bytes when
    // there are any, otherwise a copy of the shipped file.
    return std::make_unique<TestContext>([&](TestContext& t) {
        const QString target = t.path(QStringLiteral("DElsttrk.ini"));
        if (dilDosyasi)
            writeFileBytes(target, *dilDosyasi);
        else
            QFile::copy(kaynakDilDosyasi(), target);
    });
}

// Members are built in declaration order, so the context and the layout folder exist before the
// window and are destroyed after it; the window's layouts go to a folder deleted with the fixture.
struct Pencere {
    std::unique_ptr<TestContext> t = baglam();
    QTemporaryDir duzen;
    std::unique_ptr<TfrmListeMain> w;
    Pencere()
    {
        TfrmListeMainSecenekler s;
        s.duzenKlasoru = duzen.path();
        w = std::make_unique<TfrmListeMain>(**t, s);
    }
    TfrmListeMain* operator->() { return w.get(); }
};

// A missing inner tab widget gives an empty list, because the loop stops on a null pointer.
QStringList icSayfalar(QWidget* page, const char* pgc)
{
    QStringList out;
    auto* tabs = page->findChild<QTabWidget*>(QLatin1String(pgc));
    for (int i = 0; tabs && i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

} // namespace

// Checks every work-area button's caption, visibility and target page; hidden buttons are clicked
// too and must still switch the page and stay checked.
TEST(AnaPencere, WorkAreaButtonsSelectTheirPages)
{
    Pencere p;
    struct Case {
        const char* button;
        const char* caption;
        const char* page;
        bool visible;
    } cases[] = {
        {"btnArama", "Arama", "tabArama", true},
        {"btnSepet", "Sepet", "tabSepet", true},
        {"btnSiparis", "Sipariş", "tabSiparis", true},
        {"btnStok", "Stok", "tabStok", true},
        {"btnKampanya", "Kampanya ve Duyurular", "tabKampanya", false},
        {"btnTaccat", "", "tabTeccat", false},
        {"btnFinans", "Finans", "tabFinans", true},
        {"btnKatalog", "Kataloglar", "tabKatalog", true},
        {"btnPlasiyer", "Plasiyer", "tabPlasiyer", false},
        {"btnSatisDestek", "Satış Destek", "tabSatisDestek", false},
        {"btnOemFiyatlar", "Oem Fiyatlar", "TabOemFiyatlar", false},
        {"btnSanalPos", "Sanal Pos", "tabSanalPOS", false},
        {"btnIade", "İade", "TabIade", false},
    };
    // The window is shown first because isVisible() is false for every child of a window that is
    // not shown.
    p->show();
    EXPECT_EQ(p->pgcWorkArea->currentWidget()->objectName(), QStringLiteral("tabArama"));
    EXPECT_TRUE(p->btnArama->isChecked());
    // The work area's own tab bar stays hidden, so the buttons are the only way between pages.
    EXPECT_FALSE(p->pgcWorkArea->tabBar()->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = p->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->isVisible(), c.visible);
        b->click();
        EXPECT_EQ(p->pgcWorkArea->currentWidget()->objectName(), QString::fromLatin1(c.page));
        EXPECT_TRUE(b->isChecked());
    }
    // One stays pressed.
    p->btnArama->click();
    // Arama's click is what unchecks Iade, the last button pressed in the loop.
    EXPECT_FALSE(p->btnIade->isChecked());
    auto* istek = p->findChild<QToolButton*>(QStringLiteral("btnIstekSikayet"));
    ASSERT_TRUE(istek);
    EXPECT_EQ(istek->text(), QStringLiteral("İstek Öneri"));
    EXPECT_FALSE(istek->isCheckable());
    // It opens the request window, not a page.
    bool acildi = false;
    // onModal handles the next modal window of this type; pressing cancel lets the click below
    // return.
    onModal<support::TfrmIstekSikayet>([&](support::TfrmIstekSikayet& frm) {
        acildi = true;
        frm.btnIptal->click();
    });
    istek->click();
    EXPECT_TRUE(acildi);
    EXPECT_EQ(p->pgcWorkArea->currentWidget(), p->tabArama);
}

// Inner page captions must appear in this exact order; for the salesman and sales-support pages
// only one caption is checked.
TEST(AnaPencere, PagesCarryTheirInnerPages)
{
    Pencere p;
    EXPECT_EQ(icSayfalar(p->tabArama, "pgcAna"), (QStringList{"Stok Listesi", "OEM Numaraları"}));
    EXPECT_EQ(icSayfalar(p->tabSiparis, "pgcSiparis"),
              (QStringList{"Onaylanmamış Siparişler", "Onaylanmış Siparişler", "Takip Edilecek Stok Listesi", "Sipariş Bakiyeleri",
                           "Hareketsiz Stok", "Fiyatı Değişen Ürünler"}));
    EXPECT_EQ(icSayfalar(p->tabStok, "pgcStok"),
              (QStringList{"Bugün Giren Ürünler", "Bugün Çıkanlar", "En Çok Satan Ürünler", "Marka Satış Analizi", "Alınan Ürünler"}));
    EXPECT_EQ(icSayfalar(p->tabKampanya, "pgcKampanya"), (QStringList{"Kampanyalar", "Duyurular"}));
    EXPECT_EQ(icSayfalar(p->tabFinans, "pgcFinans"),
              (QStringList{"Cari Hareket", "Yaşlandırma Hesaplama", "Beklemedeki Evrak Listesi", "BA / BS", "Banka Hesapları",
                           "Kazanılan Puanlar"}));
    EXPECT_EQ(icSayfalar(p->tabSanalPOS, "pgcSanalPos"),
              (QStringList{"Sanal Pos Duyuru", "Sanal Pos İşlem", "Sanal Pos 2", "Pos Makbuzları"}));
    EXPECT_TRUE(icSayfalar(p->tabPlasiyer, "pgcPlasiyer").contains(QStringLiteral("Online Müşteri")));
    EXPECT_EQ(icSayfalar(p->tabSatisDestek, "pgcSatisDestek").value(0), QStringLiteral("Sipariş Onay"));
    // Shown only when a setting or a firm layout asks for them.
    EXPECT_FALSE(p->tabStok->pgcStok->isTabVisible(1));
    EXPECT_FALSE(p->tabFinans->pgcFinans->isTabVisible(p->tabFinans->pgcFinans->indexOf(p->tabFinans->tabYaslandirma)));
    EXPECT_FALSE(p->tabFinans->pgcFinans->isTabVisible(p->tabFinans->pgcFinans->indexOf(p->tabFinans->tabPuan)));
}

// The finance button resets its inner page even when another tab was current, and falls back to
// bank accounts when the movements tab is hidden. The OEM button picks the web page once WebOem is
// on.
TEST(AnaPencere, FinanceOpensOnMovementsOrBankAccountsAndOemOnTheSettingsPage)
{
    Pencere p;
    QTabWidget* pgc = p->tabFinans->pgcFinans;
    pgc->setCurrentWidget(p->tabFinans->tabBABS);
    p->btnFinans->click();
    EXPECT_EQ(pgc->currentWidget(), p->tabFinans->tabCariHareket);
    pgc->setTabVisible(pgc->indexOf(p->tabFinans->tabCariHareket), false);
    p->btnFinans->click();
    EXPECT_EQ(pgc->currentWidget(), p->tabFinans->tabBankaHesaplari);

    p->btnOemFiyatlar->click();
    EXPECT_EQ(p->pgcWorkArea->currentWidget()->objectName(), QStringLiteral("TabOemFiyatlar"));
    p.t->ctx->Properties().WebOem = true;
    p->btnArama->click();
    p->btnOemFiyatlar->click();
    EXPECT_EQ(p->pgcWorkArea->currentWidget()->objectName(), QStringLiteral("tabOemWeb"));
    EXPECT_TRUE(p->btnOemFiyatlar->isChecked());
}

TEST(AnaPencere, SmallToolButtonsHaveTheirHints)
{
    Pencere p;
    const std::pair<const char*, const char*> hints[] = {
        {"btnHelp", "QOR Yazılım"},           {"btnRemoteDesktop", "Uzaktan Yardım"},
        {"btnPasswordChange", "Şifre değiştir"}, {"btnTakipDenetle", "Takip Listesi Denetle"},
        {"RzToolButton1", "Kısayol Tuşları"}, {"btnCariRehber", "Cari Rehber"},
        {"btnVade", "Ortalama Vade Hesabı"},  {"btnMusteriBilgi", "Müşteri Bilgileri"},
    };
    for (const auto& [name, hint] : hints) {
        auto* b = p->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint)) << name;
    }
    EXPECT_EQ(p->btnTakipDenetle->text(), QStringLiteral("Takip Listesi Denetle"));
    // The customer-guide button carries the ackCariSecim action, which starts disabled.
    EXPECT_EQ(p->btnCariRehber->defaultAction(), p->ackCariSecim);
    EXPECT_FALSE(p->ackCariSecim->isEnabled());
    // Only the presence of each tool bar is checked, by object name.
    for (const char* bar : {"tbrMain", "RzToolbar1", "RzToolbar2", "RzToolbar3", "RzToolbar4", "RzToolbar8"})
        EXPECT_TRUE(p->findChild<QWidget*>(QLatin1String(bar))) << bar;
}

TEST(AnaPencere, ShortcutsBelongToTheirActions)
{
    Pencere p;
    const std::pair<const char*, QKeySequence> keys[] = {
        {"ackCariSecim", QKeySequence(Qt::CTRL | Qt::Key_F1)},
        {"actTemizle", QKeySequence(Qt::Key_F3)},
        {"ackSepet", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ackHizliArama", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"ackResim", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"ackIskonto", QKeySequence(Qt::Key_F12)},
        {"ackSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"ackCalculator", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"ackTumSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"ackMusteriSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"actFooter", QKeySequence(Qt::Key_F11)},
        {"actMusteriBilgileri", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"mmMuadilleriniGoster", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"mnItemArama_StokHareket", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mmStokHareket", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mmStokKoduKopyala", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mmStokKoduKopyalaSpt", QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    // Each action is looked up by object name, so a missing or renamed action fails with its name;
    // both copy entries expect Ctrl+C.
    for (const auto& [name, key] : keys) {
        auto* a = p->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->shortcut(), key) << name;
    }
    EXPECT_EQ(p->actTemizle->text(), QStringLiteral("Temizle"));
    EXPECT_EQ(p->ackResim->text(), QStringLiteral("Resim Göster"));
    EXPECT_EQ(p->actFooter->text(), QStringLiteral("Footer Aç"));
    EXPECT_EQ(p->mmStokKoduKopyala->text(), QStringLiteral("Stok Kodu Kopyala"));

    // Window-wide, so they work from any page; the grid menu entries only where attached.
    EXPECT_EQ(p->ackSepet->shortcutContext(), Qt::WindowShortcut);
    EXPECT_TRUE(p->actions().contains(p->ackSepet));
    EXPECT_FALSE(p->actions().contains(p->mmStokKoduKopyala));
    // Triggering the action must act like pressing the Sepet button: the page is selected and the
    // button is checked.
    p->ackSepet->trigger();
    EXPECT_EQ(p->pgcWorkArea->currentWidget(), p->tabSepet);
    EXPECT_TRUE(p->btnSepet->isChecked());
}

// Intervals are in milliseconds: 3600000 is one hour, 405000 is six minutes 45 seconds and 18000
// is eighteen seconds. None of them runs right after construction.
TEST(AnaPencere, TimersHaveTheirIntervalsAndWaitForTheStartUp)
{
    Pencere p;
    const std::pair<const char*, int> timers[] = {
        {"tmrTakipListesi", 3600000}, {"tmrReklam", 405000},   {"tmrReklam2", 360000},
        {"TimerVersiyonKontrol", 600000}, {"tmrSiparisOnay", 60000}, {"TimerPos", 65000},
        {"tmrYuruyenYazi", 30000},    {"tmrBannerLeft", 18000}, {"tmrBannerRight", 18000},
        {"tmrFooter", 18000},
    };
    for (const auto& [name, interval] : timers) {
        auto* t = p->findChild<QTimer*>(QLatin1String(name));
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->interval(), interval) << name;
        EXPECT_FALSE(t->isActive()) << name;
    }
}

// The first five panels have fixed widths that add up to 870. Once the window is shown at 1300
// pixels, the sixth takes the rest, about 430 minus borders.
TEST(AnaPencere, StatusBarHasSixPanels)
{
    Pencere p;
    const int widths[] = {160, 380, 100, 80, 150};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p->StBarPanel[i]->width(), widths[i]) << i;
    p->resize(1300, 700);
    p->show();
    // Lets the layout run before the width is measured.
    QApplication::processEvents();
    EXPECT_GT(p->StBarPanel[5]->width(), 100); // the rest
    EXPECT_EQ(p->StBarMain->objectName(), QStringLiteral("StBarMain"));
}

// Gives whole minutes of the day, with seconds dropped rather than rounded: 1:59:59 is 119,
// 0:00:59 is 0, 10:05 is 605 and 23:59:59 is 1439.
TEST(AnaPencere, TimeToMinuteDropsTheSeconds)
{
    const std::pair<QTime, double> cases[] = {
        {QTime(1, 59, 59), 119}, {QTime(0, 0, 0), 0}, {QTime(0, 0, 59), 0}, {QTime(23, 59, 59), 1439}, {QTime(10, 5), 605},
    };
    for (const auto& [t, minutes] : cases)
        EXPECT_EQ(TfrmListeMain::TimeToMinute(t), minutes) << t.toString().toStdString();
}

// The manual clock makes time explicit. 65 s active, 600 s in the background and 7200 s active
// again give 7265 active seconds, shown as 02:01:05, or 121 whole minutes.
TEST(AnaPencere, ActivityClockCountsOnlyWhileTheProgramIsActive)
{
    Pencere p;
    liste::ManualClock& clock = *p.t->clock;
    EXPECT_EQ(p->tmrAktif->text(), QStringLiteral("00:00:00"));
    p->ActivePrg();
    EXPECT_TRUE(p->ProgramAktif);
    clock.advanceSecs(65);
    p->DeactivePrg();
    EXPECT_FALSE(p->ProgramAktif);
    clock.advanceSecs(600); // in the background
    p->ActivePrg();
    clock.advanceSecs(2 * 3600);
    EXPECT_EQ(p->AktifSure(), QTime(2, 1, 5));
    EXPECT_EQ(TfrmListeMain::TimeToMinute(p->AktifSure()), 121);
    p->DeactivePrg();
    // The label holds the active total after deactivation.
    EXPECT_EQ(p->tmrAktif->text(), QStringLiteral("02:01:05"));
}

// The customer variant is 235 pixels wide with only the customer pane; the salesman variant is 541
// wide and shows both panes.
TEST(AnaPencere, KeyHelpIsNarrowForCustomersAndWideForSalesmen)
{
    TfrmTusBilgi musteri(false);
    musteri.show();
    EXPECT_EQ(musteri.width(), 235);
    EXPECT_FALSE(musteri.mmPlasiyer->isVisible());
    EXPECT_EQ(musteri.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    EXPECT_TRUE(musteri.mmMusteri->isReadOnly());
    const QStringList lines = musteri.mmMusteri->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 18); // nine entries, a line pair each
    EXPECT_EQ(lines[0], QStringLiteral("Enter"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Bul"));
    EXPECT_EQ(lines[16], QStringLiteral("F11"));
    EXPECT_EQ(lines[17].trimmed(), QStringLiteral("Banner Ekranı"));

    TfrmTusBilgi plasiyer(true);
    plasiyer.show();
    EXPECT_EQ(plasiyer.width(), 541);
    EXPECT_TRUE(plasiyer.mmPlasiyer->isVisible());
    EXPECT_TRUE(plasiyer.mmPlasiyer->toPlainText().contains(QStringLiteral("Ctrl + 1\n    Müşteri Değiştirme Rehberi")));

    // Opened by its tool button, closed by "Tamam".
    Pencere p;
    bool seen = false;
    // Expects the narrow customer variant from the button, judged by its width of 235.
    onNextModal([&](QWidget* w) {
        seen = w->objectName() == QLatin1String("frmTusBilgi") && w->width() == 235;
        w->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    p->RzToolButton1->click();
    EXPECT_TRUE(seen);
}

// The about text must hold both the fixed vendor name and the company taken from the properties.
TEST(AnaPencere, AboutWindowHasOneButton)
{
    Pencere p;
    p.t->ctx->Properties().Company = QStringLiteral("Tavo Otomotiv");
    QString text;
    onNextModal([&](QWidget* w) {
        text = w->findChild<QLabel*>(QStringLiteral("lblBilgi"))->text();
        EXPECT_EQ(w->findChildren<QPushButton*>().size(), 1);
        w->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    p->btnHelp->click();
    EXPECT_TRUE(text.contains(QStringLiteral("QOR Yazılım")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tavo Otomotiv")));
}

// Arrow positions come from the panel widths. A banner width of 300 puts btnNext at 260 and
// btnPrior 24 to its left at 236; a footer width of 1000 puts btnFooterNext at 960 and
// btnFooterPrior at 936.
TEST(AnaPencere, ResizeKeepsTheArrowsAtTheRightEdge)
{
    Pencere p;
    p->pnlBanner->resize(300, 200);
    p->imgFooter->resize(1000, 60);
    p->FormResize();
    EXPECT_EQ(p->btnNext->x(), 260);
    EXPECT_EQ(p->btnPrior->x(), 236);
    EXPECT_EQ(p->btnFooterPrior->x(), 936);
    EXPECT_EQ(p->btnFooterNext->x(), 960);

    // Narrower than the limits: the arrows stay where they were.
    p->pnlBanner->resize(200, 200);
    p->imgFooter->resize(800, 60);
    // At widths of 200 and 800, FormResize leaves the positions computed for 300 and 1000.
    p->FormResize();
    EXPECT_EQ(p->btnNext->x(), 260);
    EXPECT_EQ(p->btnFooterNext->x(), 960);
}

// 200 rows give the grid room to scroll. One notch is an angle delta of 120: down moves the bar to
// row 1, and down then up returns it there.
TEST(AnaPencere, WheelOverATableGridScrollsOneRow)
{
    Pencere p;
    QStandardItemModel model(200, 3);
    auto* grid = new QTableView(p->tabArama);
    grid->setModel(&model);
    grid->resize(400, 200);
    auto* cards = new QListView(p->tabArama);
    cards->setModel(&model);
    p->show();
    grid->show();
    QApplication::processEvents();

    auto wheel = [&](QWidget* target, int delta) {
        QWheelEvent e(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(grid->viewport(), -120);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 1);
    wheel(grid->viewport(), -120);
    wheel(grid->viewport(), 120);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 1);

    // A card view and a grid outside the window keep their own wheel.
    EXPECT_FALSE(p->FormMouseWheel(cards->viewport(), -120));
    QTableView fremd;
    fremd.setModel(&model);
    // A table with no parent window is the second case that FormMouseWheel must decline.
    EXPECT_FALSE(p->FormMouseWheel(fremd.viewport(), -120));
}

// Colours are compared by QColor::name(), the #rrggbb form that appears in the generated style
// sheet.
TEST(AnaPencere, LookFollowsTheSettingsColoursAndSkin)
{
    Pencere p;
    const QString sheet = p->styleSheet();
    const TProperties& props = p.t->ctx->Properties();
    EXPECT_TRUE(sheet.contains(props.FP_TopBarButtonColorStop.name())) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(props.FP_ComponentsFocusColor.name()));
    EXPECT_EQ(p->palette().color(QPalette::Window), props.FP_FormColor);
    EXPECT_EQ(p->StBarMain->property("skin").toString(), QStringLiteral("Caramel"));

    // A second context with the Black skin must give a different skin property and a different
    // style sheet.
    auto t = baglam();
    t->ctx->Properties().FP_Skin = QStringLiteral("Black");
    QTemporaryDir d;
    TfrmListeMainSecenekler s;
    s.duzenKlasoru = d.path();
    TfrmListeMain black(**t, s);
    EXPECT_EQ(black.StBarMain->property("skin").toString(), QStringLiteral("Black"));
    EXPECT_NE(black.styleSheet(), sheet);
}

// With the shipped file the dialog recorder stays empty, and the file's texts replace Qt's own
// under Qt's translation contexts.
TEST(DilDosyasi, ShippedFileLoadsAndOverridesQtsOwnTexts)
{
    Pencere p;
    EXPECT_TRUE(p.t->dialogs->records().isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Tamam"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("&Yapıştır"));
    // Checked only when Qt's own translation could be loaded; otherwise the English source text
    // comes back unchanged.
    if (p->DilCevirici()->QtCevirisiYukle()) {
        // A text the file leaves to Qt's own translation.
        EXPECT_NE(QCoreApplication::translate("QColorDialog", "Hu&e:"), QStringLiteral("Hu&e:"));
    }
}

// Each bad file raises exactly one kind-1 message that names the failing line, and none of its
// texts is kept. In the first case the third line has no equals sign; in the second the first line
// lies outside any section.
TEST(DilDosyasi, BadOrMissingFileIsReportedAndStartUpGoesOn)
{
    const std::pair<std::optional<QByteArray>, const char*> cases[] = {
        {QByteArray("[QPlatformTheme]\r\nOK=Tamam\r\nbu satır bozuk\r\n"), "satır 3"},
        {QByteArray("OK=Tamam\r\n"), "satır 1"}, // a text outside any section
    };
    for (const auto& [bytes, mentions] : cases) {
        auto t = baglam(bytes);
        QTemporaryDir d;
        TfrmListeMainSecenekler s;
        s.duzenKlasoru = d.path();
        TfrmListeMain w(**t, s);
        ASSERT_EQ(t->dialogs->messages().size(), 1);
        EXPECT_TRUE(t->dialogs->lastMessage().startsWith(QStringLiteral("Hata : "))) << t->dialogs->lastMessage().toStdString();
        EXPECT_TRUE(t->dialogs->lastMessage().contains(QString::fromUtf8(mentions))) << t->dialogs->lastMessage().toStdString();
        EXPECT_EQ(t->dialogs->messageKinds(), QList<int>{1});
        EXPECT_EQ(w.DilCevirici()->OzelMetinSayisi(), 0); // the toolkit's own texts stay
        EXPECT_TRUE(w.pgcWorkArea);
    }
    // A context without set-up has no language file; the message names the file, and the window is
    // built without options.
    auto missing = std::make_unique<TestContext>();
    TfrmListeMain w(**missing);
    EXPECT_TRUE(missing->dialogs->lastMessage().contains(QStringLiteral("DElsttrk.ini")));
}

// The storage name selects a subfolder of the layout folder, and the restore uses a fresh widget
// tree built the same way.
TEST(LayoutStore, KeepsTicksAndGridWidthsPerUserUnderTheFirmCode)
{
    QTemporaryDir dir;
    auto build = [](QWidget& root) {
        auto* chk = new QCheckBox(&root);
        chk->setObjectName(QStringLiteral("chkSes"));
        auto* grid = new liste::Grid(QStringLiteral("grdArama"), &root);
        grid->view()->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 100);
        return std::make_pair(chk, grid->view());
    };
    {
        // The first scope destroys its widgets and its store, so the values checked below can come
        // only from the file.
        QWidget root;
        auto [chk, view] = build(root);
        TPropertiesStore store(&root, dir.path());
        store.setStorageName(QStringLiteral("tavo"));
        store.CheckBoxEkle(QStringLiteral("chkSes"));
        store.GridEkle(QStringLiteral("grdAramaView"), liste::GridLayoutWidths);
        chk->setChecked(true);
        view->column(0)->setWidth(222);
        EXPECT_TRUE(store.Store());
        EXPECT_TRUE(store.dosyaYolu().startsWith(QDir(dir.path()).filePath(QStringLiteral("tavo/"))));
    }
    QWidget root;
    auto [chk, view] = build(root);
    TPropertiesStore store(&root, dir.path());
    store.setStorageName(QStringLiteral("tavo"));
    store.CheckBoxEkle(QStringLiteral("chkSes"));
    store.GridEkle(QStringLiteral("grdAramaView"), liste::GridLayoutWidths);
    store.Restore();
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(view->column(0)->width(), 222);

    // Another firm's store is another file.
    QWidget other;
    auto [chk2, view2] = build(other);
    TPropertiesStore otherStore(&other, dir.path());
    otherStore.setStorageName(QStringLiteral("baska"));
    otherStore.CheckBoxEkle(QStringLiteral("chkSes"));
    // Restore under a storage name that was never stored leaves the checkbox at its default,
    // unchecked.
    otherStore.Restore();
    EXPECT_FALSE(chk2->isChecked());
}
