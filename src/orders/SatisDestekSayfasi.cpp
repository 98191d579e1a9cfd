/*
 * Builds the sales-support page: an approval queue of orders, two shipping lists, a critical-stock
 * list and a button for the robot word window, each list a grid over its own RowSetModel that is
 * refilled by running a fixed SQL text. The queue is reloaded by the timer, by "Yenile" and after
 * the detail, lock and transfer actions, and each load ends in qrySiparisKontrolAfterOpen, which
 * alerts only when the user is not already looking at the queue. Work owned by other subsystems
 * (detail window, error window, transfer, merging, sound, pop-up) is reached only through
 * std::function hooks. The constructor leaves these hooks empty, so BaglantilariGuncelle must be
 * called again after they are filled, or their buttons and menu entries stay disabled.
 */
#include "orders/SatisDestekSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Orders.h"
#include "core/sql/Reports.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "orders/SiparisKilit.h"
#include "search/Robot.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/GridIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Grid display masks, positive and negative part split by ';': quantities without decimals,
// amounts with two.
constexpr const char* kMiktar = ",0.;-,0.";
constexpr const char* kTutar = ",0.00;-,0.00";

// The button's caption is read as UTF-8 for the Turkish letters, while its object name is plain
// Latin-1.
QPushButton* dugme(QWidget* parent, QBoxLayout* l, const char* ad, const char* baslik)
{
    auto* b = new QPushButton(QString::fromUtf8(baslik), parent);
    b->setObjectName(QString::fromLatin1(ad));
    l->addWidget(b);
    return b;
}

// The grid's view shows the model directly and takes the page's shared grid styles.
liste::Grid* grid(QWidget* sayfa, const char* ad, db::RowSetModel* model)
{
    auto* g = new liste::Grid(QString::fromLatin1(ad), sayfa);
    g->view()->setSourceModel(model);
    TStilDeposu::Al(sayfa)->GridaBagla(g->view());
    return g;
}

// Replaces the view's context menu with a one-entry menu whose only action exports the view to
// Excel; the menu is owned by sahip, which also keeps both connections alive.
QAction* excelEylemi(QWidget* sahip, liste::GridView* v, const char* ad)
{
    auto* menu = new QMenu(sahip);
    auto* a = menu->addAction(QStringLiteral("Excel'e Aktar"));
    a->setObjectName(QString::fromLatin1(ad));
    QObject::connect(a, &QAction::triggered, sahip, [v] { liste::SaveToExcel(v); });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, sahip,
                     [v, menu](const QPoint& pos) { menu->popup(v->viewport()->mapToGlobal(pos)); });
    return a;
}

// The columns both shipping lists share, in their order; "Sevke Hazır" adds its three after them.
void sevkKolonlari(liste::GridView* v, const char* sipNoBasligi)
{
    v->addColumn(QStringLiteral("Bölge"), QStringLiteral("kod1"), 70);
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 80);
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"), 80);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 200);
    v->addColumn(QString::fromUtf8(sipNoBasligi), QStringLiteral("fisno"), 120);
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 80, liste::GridColumnKind::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 200);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("MARKA"), 90);
    v->addColumn(QStringLiteral("Grup Kodu"), QStringLiteral("GRUP_KODU"), 70);
    v->addColumn(QStringLiteral("Kod 1"), QStringLiteral("KOD_1"), 60);
    v->addColumn(QStringLiteral("Kod 2"), QStringLiteral("KOD_2"), 60);
    v->addColumn(QStringLiteral("Kod 3"), QStringLiteral("KOD_3"), 60);
    const QString miktar = QString::fromLatin1(kMiktar);
    v->addColumn(QStringLiteral("Sipariş Miktarı"), QStringLiteral("miktar"), 80, liste::GridColumnKind::Number, miktar);
    v->addColumn(QStringLiteral("Sevk Edilen"), QStringLiteral("TESLIMMIK"), 80, liste::GridColumnKind::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 80, liste::GridColumnKind::Number, miktar);
}

void sevkToplamlari(liste::GridView* v, std::initializer_list<const char*> miktarlar)
{
    for (const char* alan : miktarlar)
        v->addSummary(QString::fromLatin1(alan), liste::SummaryKind::Sum, {}, QStringLiteral("###,##0"));
    // kalantutar is summed on every list that uses this, so each caller must also add a kalantutar
    // column.
    v->addSummary(QStringLiteral("kalantutar"), liste::SummaryKind::Sum, {}, QStringLiteral("###,##0.00"));
}

} // namespace

// Order matters: the inner tabs must exist before the builders fill them, and BaglantilariGuncelle
// must come last because it reads the buttons and actions that SiparisOnayOlustur creates.
TSatisDestekSayfasi::TSatisDestekSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSatisDestek"), parent)
{
    pgcSatisDestek = IcSayfalarOlustur(QStringLiteral("pgcSatisDestek"));
    tabSiparisOnay = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay"));
    tabSevkeHazir = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabSevkeHazir"), QStringLiteral("Sevke Hazır"));
    tabSevkEdilemeyen = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabSevkEdilemeyen"), QStringLiteral("Sevk Edilemeyen"));
    // "Tüm Plasiyer Prim Hesabı" and "Marka Satiş Analizi" only get their tabs here; no builder
    // fills them.
    tabTumPlasiyerPrim = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabTumPlasiyerPrim"), QStringLiteral("Tüm Plasiyer Prim Hesabı"));
    tabTumPlsMarkaSatis = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabTumPlsMarkaSatis"), QStringLiteral("Marka Satiş Analizi"));
    tabKritikStok = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabKritikStok"), QStringLiteral("Kritik Stok Raporu"));
    btnRobot = new QPushButton(QStringLiteral("Robot Kelime Kayıtları"), pgcSatisDestek);
    btnRobot->setObjectName(QStringLiteral("btnRobot"));
    // The robot button sits in the tab bar's corner, so it stays visible whichever inner tab is
    // open.
    pgcSatisDestek->setCornerWidget(btnRobot, Qt::TopRightCorner);
    connect(btnRobot, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnRobotClick(); }); });
    SiparisOnayOlustur();
    SevkListeleriOlustur();
    KritikStokOlustur();
    // At this point every hook is still empty, so "Sipariş Aç", "Hata Göster" and "Netsis'e Aktar"
    // all start disabled.
    BaglantilariGuncelle();
}

void TSatisDestekSayfasi::SiparisOnayOlustur()
{
    auto* l = new QVBoxLayout(tabSiparisOnay);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    btnSiparisAc = dugme(tabSiparisOnay, ust, "btnSiparisAc", "Sipariş Aç");
    btnYenile = dugme(tabSiparisOnay, ust, "btnYenile", "Yenile");
    btnKilitle = dugme(tabSiparisOnay, ust, "btnKilitle", "Kilitle / Aç");
    auto kutu = [&](const char* ad, const char* baslik) {
        auto* c = new QCheckBox(QString::fromUtf8(baslik), tabSiparisOnay);
        c->setObjectName(QString::fromLatin1(ad));
        // All three boxes start checked: sound and pop-up alerts are on and locked orders are kept
        // out of the queue.
        c->setChecked(true);
        ust->addWidget(c);
        return c;
    };
    chkSes = kutu("chkSes", "Ses");
    chkMesaj = kutu("chkMesaj", "Mesaj");
    chkKilit = kutu("chkKilit", "Kilitliler Gelmesin");
    ust->addStretch();
    l->addLayout(ust);

    qrySiparisKontrol = new db::RowSetModel(this);
    qrySiparisKontrol->setObjectName(QStringLiteral("qrySiparisKontrol"));
    grdSiparisOnay = grid(tabSiparisOnay, "grdSiparisOnay", qrySiparisKontrol);
    grdSiparisOnayView = grdSiparisOnay->view();
    liste::GridView* v = grdSiparisOnayView;
    v->setMultiSelect(true);
    v->setIncrementalSearch(true);
    v->setHeaderHeight(36);
    using K = liste::GridColumnKind;
    // Hidden column that only carries KILIT_SEBEP for the lock column's hint.
    v->addColumn(QStringLiteral("Sebep"), QStringLiteral("KILIT_SEBEP"), 100)->setVisible(false);
    v->addColumn(QStringLiteral("Sipariş No"), QStringLiteral("siparis_no"), 60, K::Number, QStringLiteral("0"));
    v->addColumn(QStringLiteral("Sevkiyat Yeri"), QStringLiteral("SUBEADI"), 90);
    v->addColumn(QStringLiteral("Sipariş Tarihi"), QStringLiteral("tarih"), 90, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Bakiye Takip"), QStringLiteral("SEVKTIPI"), 55);
    v->addColumn(QStringLiteral("Sevk Firma"), QStringLiteral("SEVKFIRMA"), 100);
    liste::GridColumn* kilit = v->addColumn(QStringLiteral("Kilit"), QStringLiteral("kilitli"), 34, K::Icon, {},
                                            QStringLiteral("grdSiparisOnayViewKilit"));
    // Only the value "E" in kilitli gets the lock icon; for any other value the hint below also
    // stays empty.
    kilit->setIconMap(liste::GridIconMap::flag(QStringLiteral("kilit"), QStringLiteral("E"), QStringLiteral("Kilitli")));
    // grdSiparisOnayViewKilitGetCellHint: the lock reason of a locked order.
    kilit->setHint([](const liste::GridRow& r, const liste::GridColumn&) {
        return r.text(QStringLiteral("kilitli")) == QLatin1String("E") ? r.text(QStringLiteral("KILIT_SEBEP")) : QString();
    });
    v->addColumn(QStringLiteral("Cari Kodu"), QStringLiteral("cari_kodu"), 70);
    v->addColumn(QStringLiteral("Koşul Kodu"), QStringLiteral("KOSUL_KODU"), 50);
    v->addColumn(QStringLiteral("Kalem Adedi"), QStringLiteral("KALEMADEDI"), 50, K::Number, QStringLiteral("0"));
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 60);
    v->addColumn(QStringLiteral("Muhasebe Onay"), QStringLiteral("muhasebe_onay"), 60);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 200);
    v->addColumn(QStringLiteral("İlçe"), QStringLiteral("ILCE"), 80);
    v->addColumn(QStringLiteral("İl"), QStringLiteral("IL"), 80);
    v->addColumn(QStringLiteral("Tutar"), QStringLiteral("genel_toplam"), 90, K::Money);
    v->addColumn(QStringLiteral("Siparis Not"), QStringLiteral("siparis_not"), 150);
    v->addColumn(QStringLiteral("Not ?"), QStringLiteral("IS_NOT"), 40);
    liste::GridColumn* durum = v->addColumn(QStringLiteral("İşlem Durumu"), QStringLiteral("ONAYLANMIS"), 110, K::Icon);
    // ONAYLANMIS states: "H" waiting, "E" transferred, "X" failed; only "X" rows can open the
    // error window.
    durum->setIconMap(std::make_shared<liste::GridIconMap>(std::initializer_list<liste::GridIconItem>{
        {QStringLiteral("H"), {}, QStringLiteral("Beklemede"), QStringLiteral("Beklemede")},
        {QStringLiteral("E"), {}, QStringLiteral("Aktarildi"), QStringLiteral("Aktarildi")},
        {QStringLiteral("X"), {}, QStringLiteral("Hata Aktarılamadı"), QStringLiteral("Hata Aktarılamadı")},
    }));
    durum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    v->addColumn(QStringLiteral("Bilgi"), QStringLiteral("YETKILI"), 100);
    // The footer counts the orders and sums their totals.
    v->addSummary(QStringLiteral("siparis_no"), liste::SummaryKind::Count, {}, QStringLiteral("0"));
    v->addSummary(QStringLiteral("genel_toplam"), liste::SummaryKind::Sum, {}, QStringLiteral("###,##0.00"));
    l->addWidget(grdSiparisOnay, 1);

    pmSiparisOnay = new QMenu(this);
    pmSiparisOnay->setObjectName(QStringLiteral("pmSiparisOnay"));
    mmHataGoster = pmSiparisOnay->addAction(QStringLiteral("Hata  Göster"));
    mmHataGoster->setObjectName(QStringLiteral("mmHataGoster"));
    mmNetsisAktar = pmSiparisOnay->addAction(QStringLiteral("Netsis'e Aktar ve Yazdır"));
    mmNetsisAktar->setObjectName(QStringLiteral("mmNetsisAktar"));
    // The grid's right-click menu is the queue menu, whose entries are enabled or disabled by
    // BaglantilariGuncelle.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmSiparisOnay->popup(grdSiparisOnayView->viewport()->mapToGlobal(pos)); });

    // Unlike the other buttons, "Yenile" needs no HataSinirinda wrapper because
    // SiparisKontrolYukle catches every load error itself.
    connect(btnYenile, &QPushButton::clicked, this, &TSatisDestekSayfasi::btnYenileClick);
    connect(btnSiparisAc, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSiparisAcClick(); }); });
    connect(btnKilitle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnKilitleClick(); }); });
    // A double-click follows the button's enabled state, so it does nothing while the detail hook
    // is missing.
    connect(v, &liste::GridView::cellDoubleClicked, this, [this] {
        if (btnSiparisAc->isEnabled())
            HataSinirinda(this, [this] { btnSiparisAcClick(); });
    });
    connect(mmHataGoster, &QAction::triggered, this, &TSatisDestekSayfasi::mmHataGosterClick);
    // The null check guards the hook even though the entry is disabled while NetsisAktar is empty.
    connect(mmNetsisAktar, &QAction::triggered, this, [this] {
        if (NetsisAktar)
            NetsisAktar();
    });
}

void TSatisDestekSayfasi::SevkListeleriOlustur()
{
    // The models must exist before listeler is built, because each entry copies the model pointer
    // by value.
    qrySevkeHazir_ = new db::RowSetModel(this);
    qrySevkEdilemeyen_ = new db::RowSetModel(this);
    struct Liste {
        QWidget* sayfa;
        const char* dugmeAdi;
        const char* gridAdi;
        const char* excelAdi;
        db::RowSetModel* model;
        QPushButton** dugme;
        liste::Grid** grid;
        liste::GridView** view;
        QAction** excel;
    };
    // Each entry holds the addresses of its member pointers, so one loop builds both sheets and
    // fills the right members.
    const Liste listeler[] = {
        {tabSevkeHazir, "btnSevkHazir", "grdSevkeHazir", "mmSevkeHazirExcel", qrySevkeHazir_, &btnSevkHazir,
         &grdSevkeHazir, &grdSevkeHazirView, &mmSevkeHazirExcel},
        {tabSevkEdilemeyen, "btnSevkEdilemeyen", "grdSevkEdilemeyen", "mmSevkEdilemeyenExcel", qrySevkEdilemeyen_,
         &btnSevkEdilemeyen, &grdSevkEdilemeyen, &grdSevkEdilemeyenView, &mmSevkEdilemeyenExcel},
    };
    for (const Liste& x : listeler) {
        auto* l = new QVBoxLayout(x.sayfa);
        l->setContentsMargins(2, 2, 2, 2);
        auto* ust = new QHBoxLayout;
        *x.dugme = dugme(x.sayfa, ust, x.dugmeAdi, "Yenile");
        ust->addStretch();
        l->addLayout(ust);
        *x.grid = grid(x.sayfa, x.gridAdi, x.model);
        *x.view = (*x.grid)->view();
        l->addWidget(*x.grid, 1);
        *x.excel = excelEylemi(this, *x.view, x.excelAdi);
    }
    using K = liste::GridColumnKind;
    // The two lists differ only in the order-number caption and in the columns and sums added
    // after the shared ones.
    sevkKolonlari(grdSevkeHazirView, "Siparis No");
    grdSevkeHazirView->addColumn(QStringLiteral("Durumu"), QStringLiteral("durumu"), 90);
    grdSevkeHazirView->addColumn(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 80, K::Number, QString::fromLatin1(kMiktar));
    grdSevkeHazirView->addColumn(QStringLiteral("Kalan Tutar"), QStringLiteral("kalantutar"), 90, K::Money, QString::fromLatin1(kTutar));
    sevkToplamlari(grdSevkeHazirView, {"miktar", "TESLIMMIK", "KALANMIK"});
    sevkKolonlari(grdSevkEdilemeyenView, "Sipariş No");
    grdSevkEdilemeyenView->addColumn(QStringLiteral("Satıcı Siparişi"), QStringLiteral("stok_satsipmik"), 80, K::Number,
                                     QString::fromLatin1(kMiktar));
    grdSevkEdilemeyenView->addColumn(QStringLiteral("Kalan Sip. Tutarı"), QStringLiteral("kalantutar"), 90, K::Money,
                                     QString::fromLatin1(kTutar));
    sevkToplamlari(grdSevkEdilemeyenView, {"miktar", "TESLIMMIK", "KALANMIK", "stok_satsipmik"});

    connect(btnSevkHazir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSevkHazirClick(); }); });
    connect(btnSevkEdilemeyen, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnSevkEdilemeyenClick(); }); });
    // A double-click on a "Sevke Hazır" row hands that row's customer to order merging and then
    // reloads the list so the merged rows show; negative rows and a missing hook are ignored.
    connect(grdSevkeHazirView, &liste::GridView::cellDoubleClicked, this, [this](int row, liste::GridColumn*) {
        if (!SiparisBirlestir || row < 0)
            return;
        SiparisBirlestir(grdSevkeHazirView->value(row, QStringLiteral("CARI_KOD")).toString());
        btnSevkHazirClick();
    });
}

// Call again whenever hooks are set or cleared; each entry is enabled exactly when its hook is
// non-empty.
void TSatisDestekSayfasi::BaglantilariGuncelle()
{
    btnSiparisAc->setEnabled(bool(SiparisDetayAc));
    mmHataGoster->setEnabled(bool(HataGoster));
    mmNetsisAktar->setEnabled(bool(NetsisAktar));
}

// ---------------------------------------------------------------------------------------------
// Approval queue

bool TSatisDestekSayfasi::SiparisKontrolYukle()
{
    try {
        db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::qrySiparisKontrol));
        // With "Kilitliler Gelmesin" checked, KILIT is bound to "H"; unchecked, it is bound to
        // NULL instead.
        if (chkKilit->isChecked())
            q.bind(QStringLiteral("KILIT"), QStringLiteral("H"));
        else
            q.bindNull(QStringLiteral("KILIT"));
        // Replaces the queue's rows only after a successful open; when open throws, the grid keeps
        // what it showed.
        qrySiparisKontrol->setRowSet(q.open());
        return true;
    } catch (...) {
        // A reload that fails (a dropped connection, a server error) waits for the next tick.
        return false;
    }
}

// The alert step runs only after a successful load, so a failed tick shows and sounds nothing.
void TSatisDestekSayfasi::tmrSiparisOnayTimer()
{
    if (SiparisKontrolYukle())
        qrySiparisKontrolAfterOpen();
}

void TSatisDestekSayfasi::btnYenileClick()
{
    tmrSiparisOnayTimer();
}

// Uses visibility, so the sheet counts as shown only while its tab is the current one and the page
// itself is on screen.
bool TSatisDestekSayfasi::SiparisOnayGorunuyor() const
{
    return tabSiparisOnay->isVisible();
}

void TSatisDestekSayfasi::qrySiparisKontrolAfterOpen()
{
    // Without the ProgramAktifMi hook, the application's own Qt state decides whether the program
    // is active.
    const bool aktif = ProgramAktifMi ? ProgramAktifMi()
                                      : QGuiApplication::applicationState() == Qt::ApplicationActive;
    // No alert while the user is already looking at the queue in the active program.
    if (SiparisOnayGorunuyor() && aktif)
        return;
    const int n = grdSiparisOnayView->rowCount();
    // An empty queue never alerts.
    if (n == 0)
        return;
    // The last row is focused and used for the pop-up; with 3 rows, row 2 is focused and the
    // pop-up shows its customer code and name with the count "3".
    grdSiparisOnayView->setFocusedRow(n - 1);
    if (chkSes->isChecked() && SesCal)
        SesCal();
    // The alert repeats on every load with a non-empty queue, not only when rows are new.
    if (chkMesaj->isChecked() && PopupMessage) {
        const int son = n - 1;
        PopupMessage(grdSiparisOnayView->value(son, QStringLiteral("cari_kodu")).toString() + QLatin1Char(' ')
                         + grdSiparisOnayView->value(son, QStringLiteral("cari_isim")).toString(),
                     QString::number(n));
    }
}

// Returns -1 for an empty queue so every caller can return early on row < 0.
int TSatisDestekSayfasi::odakSatir() const
{
    return grdSiparisOnayView->rowCount() > 0 ? grdSiparisOnayView->focusedRow() : -1;
}

void TSatisDestekSayfasi::btnSiparisAcClick()
{
    const int row = odakSatir();
    if (row < 0)
        return;
    // Any kilitli value other than "H", including an empty one, blocks opening the order.
    if (grdSiparisOnayView->value(row, QStringLiteral("kilitli")).toString() != QLatin1String("H")) {
        context().MesajGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), 1);
        return;
    }
    if (!SiparisDetayAc)
        return;
    SiparisDetayAc(grdSiparisOnayView->value(row, QStringLiteral("siparis_no")).toInt());
    // Reloaded without the alert while the sheet shows and the program is active (the rule).
    tmrSiparisOnayTimer();
}

void TSatisDestekSayfasi::btnKilitleClick()
{
    const int row = odakSatir();
    if (row < 0)
        return;
    auto deger = [&](const char* alan) { return grdSiparisOnayView->value(row, QString::fromLatin1(alan)).toString(); };
    // The lock dialog gets the row's lock state, order number, password and lock explanation.
    TfrmSiparisKilit frm(context(), deger("kilitli"), grdSiparisOnayView->value(row, QStringLiteral("siparis_no")).toInt(),
                         deger("kilit_sifre"), deger("KILIT_ACIKLAMA"), window());
    // The queue is reloaded only when the dialog is accepted; cancelling leaves the rows as they
    // are.
    if (frm.exec() == QDialog::Accepted)
        btnYenileClick();
}

void TSatisDestekSayfasi::mmHataGosterClick()
{
    const int row = odakSatir();
    if (row < 0 || !HataGoster)
        return;
    // Only failed rows ("X") open the error window, which gets the row's stored HATAACK text.
    if (grdSiparisOnayView->value(row, QStringLiteral("ONAYLANMIS")).toString() != QLatin1String("X"))
        return;
    HataGoster(grdSiparisOnayView->value(row, QStringLiteral("siparis_no")).toInt(),
               grdSiparisOnayView->value(row, QStringLiteral("HATAACK")).toString());
}

// ---------------------------------------------------------------------------------------------
// Shipping lists

void TSatisDestekSayfasi::btnSevkHazirClick()
{
    // Each click reruns the full query and replaces the list; an error reaches HataSinirinda
    // through the button's connection.
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::SevkeHazir));
    qrySevkeHazir_->setRowSet(q.open());
}

void TSatisDestekSayfasi::btnSevkEdilemeyenClick()
{
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::SevkEdilemeyen));
    qrySevkEdilemeyen_->setRowSet(q.open());
}

// ---------------------------------------------------------------------------------------------
// Critical stock

void TSatisDestekSayfasi::KritikStokOlustur()
{
    using K = liste::GridColumnKind;
    auto* l = new QVBoxLayout(tabKritikStok);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    btnKritikStok = dugme(tabKritikStok, ust, "btnKritikStok", "Yenile");
    ust->addStretch();
    l->addLayout(ust);
    qryKritikStok_ = new db::RowSetModel(this);
    grdKritikStok = grid(tabKritikStok, "grdKritikStok", qryKritikStok_);
    grdKritikStokView = grdKritikStok->view();
    liste::GridView* v = grdKritikStokView;
    const QString miktar = QString::fromLatin1(kMiktar);
    const QString tutar = QString::fromLatin1(kTutar);
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 220);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    v->addColumn(QStringLiteral("Kod 2"), QStringLiteral("KOD_2"), 60);
    v->addColumn(QStringLiteral("Kod 3"), QStringLiteral("KOD_3"), 60);
    struct Kolon {
        const char* baslik;
        const char* alan;
    };
    // Seven quantity columns, each 70 wide, formatted with kMiktar.
    const Kolon miktarlar[] = {{"Giriş Mik.", "GIRIS_MIK"},       {"Çıkış Mik.", "CIKIS_MIK"},
                               {"Stok Bakiye", "STOK_BAKIYE"},    {"Asgari Miktar", "asgari_stok"},
                               {"Azami Miktar", "AZAMI_STOK"},    {"Müşteri Sipariş", "STOK_MUSSIPMIK"},
                               {"Satıcı Sipariş", "stok_satsipmik"}};
    for (const Kolon& k : miktarlar)
        v->addColumn(QString::fromUtf8(k.baslik), QString::fromLatin1(k.alan), 70, K::Number, miktar);
    // Four price columns, each 80 wide, formatted as money with kTutar.
    const Kolon fiyatlar[] = {{"Liste Fiyatı", "SATIS_FIAT1"}, {"Kampanya Fiyat", "SATIS_FIAT2"},
                              {"Alış Fiyatı 1", "ALIS_FIAT1"}, {"Alış Fiyatı 2", "ALIS_FIAT2"}};
    for (const Kolon& k : fiyatlar)
        v->addColumn(QString::fromUtf8(k.baslik), QString::fromLatin1(k.alan), 80, K::Money, tutar);
    l->addWidget(grdKritikStok, 1);
    // MenuItem6 is the critical-stock list's only Excel export entry.
    MenuItem6 = excelEylemi(this, v, "MenuItem6");
    connect(btnKritikStok, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnKritikStokClick(); }); });
}

void TSatisDestekSayfasi::btnKritikStokClick()
{
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::qryKritikStok));
    qryKritikStok_->setRowSet(q.open());
}

void TSatisDestekSayfasi::btnRobotClick()
{
    // The window frees itself when it closes.
    auto* frm = new TfrmRobot(context(), window());
    frm->exec();
}
