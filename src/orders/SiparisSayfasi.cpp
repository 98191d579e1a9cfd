/*
 * Builds the orders work page, whose inner tabs hold unapproved and approved orders (each an order
 * grid with per-order line details), open order balances, a stock-to-follow sheet, and two product
 * lists: stock without movement and products whose price changed. The order and balance sheets
 * load when they come to the front while the page is visible, or when the page itself is shown.
 * The product lists load only from their own "Getir" buttons. Actions owned elsewhere in the
 * program are reached through optional callbacks: following a stock, adding a balance row to the
 * basket, showing equivalents and balance operations. BaglantilariGuncelle enables the matching
 * controls only for the callbacks that are set. Each list query is filtered by the signed-in
 * user's customer code.
 */
#include "orders/SiparisSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/KontrolBul.h"
#include "core/Variables.h"
#include "core/sql/Orders.h"
#include "core/sql/Reports.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/AramaIpuclari.h"
#include "search/UrunListesi.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/TarihKutusu.h"
#include "ui/GridIcons.h"
#include "ui/GridMasterDetail.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Display formats for the grid columns. Each has a positive section and a negative section split
// by ';'. Amounts show two decimals and quantities none.
constexpr const char* kTutar = ",0.00;-,0.00";
constexpr const char* kMiktar = ",0.;-,0.";

// Line columns shared by both order sheets' detail grids. onayli adds who recorded and who sent
// each line, placed before the quantity and money columns. Rows sort by product name.
void satirKolonlari(liste::GridView* v, bool onayli)
{
    using K = liste::GridColumnKind;
    const QString tutar = QString::fromLatin1(kTutar);
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 230);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    if (onayli) {
        v->addColumn(QStringLiteral("Kaydeden"), QStringLiteral("KAYIT_ID"), 70);
        v->addColumn(QStringLiteral("Gönderen"), QStringLiteral("GONDEREN_ID"), 70);
    }
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("miktar"), 60, K::Number, QString::fromLatin1(kMiktar));
    v->addColumn(QStringLiteral("Net Fiyat"), QStringLiteral("net_fiat"), 80, K::Money, tutar);
    v->addColumn(QStringLiteral("Net Tutar"), QStringLiteral("nettutar"), 80, K::Money, tutar);
    v->addColumn(QStringLiteral("Kdv Dahil Net Tutar "), QStringLiteral("kdvnettutar"), 130, K::Money, tutar);
    v->setSortingAllowed(true);
    v->sortBy(QStringLiteral("stok_adi"));
}

} // namespace

TSiparisSayfasi::TSiparisSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSiparis"), parent)
{
    // The six inner sheets are added in tab order. Loading compares widgets, not indexes, so
    // reordering them here does not change which loader runs.
    pgcSiparis = IcSayfalarOlustur(QStringLiteral("pgcSiparis"));
    tab_bekleyensiparistakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("Onaylanmamış Siparişler"));
    tab_onaylanmissiparistakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_onaylanmissiparistakibi"), QStringLiteral("Onaylanmış Siparişler"));
    tab_stoktakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_stoktakibi"), QStringLiteral("Takip Edilecek Stok Listesi"));
    tab_SiparisBakiye = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_SiparisBakiye"), QStringLiteral("Sipariş Bakiyeleri"));
    tabHareketsizStok = IcSayfaEkle(pgcSiparis, QStringLiteral("tabHareketsizStok"), QStringLiteral("Hareketsiz Stok"));
    tabFiyatDegisen = IcSayfaEkle(pgcSiparis, QStringLiteral("tabFiyatDegisen"), QStringLiteral("Fiyatı Değişen Ürünler"));

    // Each order sheet gets its own order model and line model, parented to the page, so a sheet
    // keeps its rows while another sheet is in front.
    qryBekleyenSiparis = new db::RowSetModel(this);
    qryBekleyenSiparisDetay = new db::RowSetModel(this);
    qryOnayliSiparis = new db::RowSetModel(this);
    qryOnayliSiparisDetay = new db::RowSetModel(this);
    // A single action serves both order sheets' context menus. It must exist before
    // SiparisSayfasiOlustur adds it to those menus.
    mmOncekiSiparis = new QAction(QStringLiteral("Sipariş içeriğini sepete ekle"), this);
    mmOncekiSiparis->setObjectName(QStringLiteral("mmOncekiSiparis"));
    SiparisSayfasiOlustur(tab_bekleyensiparistakibi, false);
    SiparisSayfasiOlustur(tab_onaylanmissiparistakibi, true);
    connect(mmOncekiSiparis, &QAction::triggered, this, [this] {
        // Which grid the shared action works on is decided when it fires, from the tab in front.
        // Any other tab falls back to the unapproved grid.
        liste::GridView* v = pgcSiparis->currentWidget() == tab_onaylanmissiparistakibi ? grdOnayliSiparisView
                                                                                         : grdBekleyenSiparisView;
        HataSinirinda(this, [this, v] { mmOncekiSiparisClick(v); });
    });
    // BakiyeSayfasiOlustur creates btnSiparisIslem and the balance menu items, and
    // BaglantilariGuncelle below touches them. It therefore has to run first.
    BakiyeSayfasiOlustur();
    UrunListeleriOlustur();

    // Each sheet loads when it comes to the front (the page's own showing included).
    auto sayfaGosterildi = [this] {
        HataSinirinda(this, [this] {
            QWidget* w = pgcSiparis->currentWidget();
            if (w == tab_bekleyensiparistakibi)
                tab_bekleyensiparistakibiShow();
            else if (w == tab_onaylanmissiparistakibi)
                tab_onaylanmissiparistakibiShow();
            else if (w == tab_SiparisBakiye)
                tab_SiparisBakiyeShow();
        });
    };
    // Tab switches on a hidden page are ignored, which avoids queries before the page is shown.
    // The page's own gosterildi signal then loads whichever sheet is in front.
    connect(pgcSiparis, &QTabWidget::currentChanged, this, [this, sayfaGosterildi] {
        if (isVisible())
            sayfaGosterildi();
    });
    connect(this, &TCalismaSayfasi::gosterildi, this, sayfaGosterildi);
    BaglantilariGuncelle();
}

// Builds one order sheet into sayfa. onayli selects the approved models, the extra columns and the
// member pointers filled at the end.
void TSiparisSayfasi::SiparisSayfasiOlustur(QWidget* sayfa, bool onayli)
{
    using K = liste::GridColumnKind;
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(2, 2, 2, 2);
    const QString ad = onayli ? QStringLiteral("grdOnayliSiparis") : QStringLiteral("grdBekleyenSiparis");
    auto* g = new liste::GridMasterDetail(ad, sayfa);
    liste::GridView* v = g->master();
    db::RowSetModel* siparisler = onayli ? qryOnayliSiparis : qryBekleyenSiparis;
    db::RowSetModel* satirlar = onayli ? qryOnayliSiparisDetay : qryBekleyenSiparisDetay;
    v->setSourceModel(siparisler);
    TStilDeposu::Al(sayfa)->GridaBagla(v);
    const QString tutar = QString::fromLatin1(kTutar);
    v->addColumn(QStringLiteral("Siparis No"), QStringLiteral("siparis_no"), 70, K::Number, QStringLiteral("0"));
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("tarih"), 90, K::Text, QStringLiteral("dd.mm.yyyy"));
    if (onayli) {
        v->addColumn(QStringLiteral("Entegre No"), QStringLiteral("entegre_no"), 120);
        v->addColumn(QStringLiteral("Onaylayan"), QStringLiteral("onaylayan"), 70);
        v->addColumn(QStringLiteral("Aktaran"), QStringLiteral("AKTARAN"), 70);
        v->addColumn(QStringLiteral("Aktarım Tarihi"), QStringLiteral("onay_tarih"), 110, K::Text,
                     QStringLiteral("dd.mm.yyyy hh:nn"));
    }
    v->addColumn(QStringLiteral("Genel Toplam"), QStringLiteral("genel_toplam"), 100, K::Money, tutar);
    v->addColumn(QStringLiteral("Mesaj"), QStringLiteral("siparis_not"), 250, K::Memo);
    if (onayli)
        v->addColumn(QStringLiteral("Yanıt"), QStringLiteral("siparis_yanit"), 250, K::Memo);
    // Lines are matched to orders by siparis_no on both sides. The line model holds the lines of
    // every listed order, and each expanded order shows only its own.
    liste::Grid* detay = g->addKeyedDetail(QStringLiteral("Stok Bilgileri"), ad + QStringLiteral("Detay"), satirlar,
                                           QStringLiteral("siparis_no"), QStringLiteral("siparis_no"));
    TStilDeposu::Al(sayfa)->GridaBagla(detay->view());
    satirKolonlari(detay->view(), onayli);
    l->addWidget(g, 1);

    // Each sheet has its own menu, but both menus hold the same shared action.
    auto* menu = new QMenu(sayfa);
    menu->addAction(mmOncekiSiparis);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [v, menu](const QPoint& pos) { menu->popup(v->viewport()->mapToGlobal(pos)); });

    // The pointers are kept so the shared action's handler and the loaders can reach this sheet's
    // grids.
    if (onayli) {
        grdOnayliSiparis = g;
        grdOnayliSiparisView = v;
        grdOnayliSiparisDetayView = detay->view();
    } else {
        grdBekleyenSiparis = g;
        grdBekleyenSiparisView = v;
        grdBekleyenSiparisDetayView = detay->view();
    }
}

void TSiparisSayfasi::BakiyeSayfasiOlustur()
{
    using K = liste::GridColumnKind;
    auto* l = new QVBoxLayout(tab_SiparisBakiye);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), tab_SiparisBakiye);
    btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    btnSiparisGetir->setDefault(true);
    // The default range runs from 1 January of the previous year to 31 December of the current
    // year, both taken from the context clock. For clock year Y this is Y-1 to Y.
    const QDate bugun = context().clock().now().date();
    dtSipBas = liste::EtiketliTarihKutusu(tab_SiparisBakiye, ust, QStringLiteral("dtSipBas"),
                                          QStringLiteral("Başlangıç Tarihi"), QDate(bugun.year() - 1, 1, 1));
    dtSipBit = liste::EtiketliTarihKutusu(tab_SiparisBakiye, ust, QStringLiteral("dtSipBit"), QStringLiteral("Bitiş Tarihi"),
                                          QDate(bugun.year(), 12, 31));
    ust->addWidget(btnSiparisGetir);
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), tab_SiparisBakiye);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    // Only users with Plasiyermi "E" see "Sipariş İşlemleri". Whether it is enabled is decided
    // separately by BaglantilariGuncelle.
    btnSiparisIslem->setVisible(context().ProgramUser().Plasiyermi == QLatin1String("E"));
    ust->addWidget(btnSiparisIslem);
    ust->addStretch();
    l->addLayout(ust);

    qrySiparisBakiye = new db::RowSetModel(this);
    qrySiparisBakiye->setObjectName(QStringLiteral("qrySiparisBakiye"));
    grdSiparisBakiyeListesi = new liste::Grid(QStringLiteral("grdSiparisBakiyeListesi"), tab_SiparisBakiye);
    liste::GridView* v = grdSiparisBakiyeListesiView = grdSiparisBakiyeListesi->view();
    v->setSourceModel(qrySiparisBakiye);
    TStilDeposu::Al(tab_SiparisBakiye)->GridaBagla(v);
    const QString miktar = QString::fromLatin1(kMiktar);
    v->addColumn(QStringLiteral("Sipariş No"), QStringLiteral("FISNO"), 120);
    v->addColumn(QStringLiteral("Tarihi"), QStringLiteral("sthar_tarih"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_Adi"), 220);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("MARKA"), 90);
    liste::GridColumn* muadil = v->addColumn(QStringLiteral("Muadil"), QStringLiteral("muadil"), 45, K::Icon);
    muadil->setIconMap(liste::GridIconMap::equivalents());
    liste::GridColumn* durum = v->addColumn(QStringLiteral("Stok Durumu"), QStringLiteral("STOK_DURUM"), 60, K::Icon);
    durum->setIconMap(liste::GridIconMap::stockStates());
    // The hint is built each time it is asked for. For a salesperson it runs two lookups for the
    // row's stock code: orders on the way, then customer orders, joined by '\r'. Other users get a
    // text built from STOK_DURUM and the legend label's text, or an empty legend when that label
    // is not in the window.
    durum->setHint([this](const liste::GridRow& r, const liste::GridColumn&) -> QString {
        const QString stok = r.text(QStringLiteral("stok_kodu"));
        if (context().ProgramUser().Plasiyermi == QLatin1String("E")) {
            db::Session& s = *context().DataListeModul()->dbSirket;
            return arama::YoldakiSiparisBilgisi(s, stok) + QLatin1Char('\r') + arama::MusteriSiparisBilgisi(s, stok, true);
        }
        auto* lejant = kontrol::Bul<QLabel>(window(), QStringLiteral("lblStokDurumInfoArayiniz"));
        return arama::StokDurumIpucu(r.text(QStringLiteral("STOK_DURUM")), false, lejant ? lejant->text() : QString());
    });
    // The balance column is added to the grid but hidden.
    v->addColumn(QStringLiteral("Bakiye"), QStringLiteral("STOK_BAKIYE"), 60, K::Number, miktar)->setVisible(false);
    v->addColumn(QStringLiteral("Sipariş Miktarı"), QStringLiteral("STHAR_GCMIK"), 80, K::Number, miktar);
    v->addColumn(QStringLiteral("Gönderilen Miktar"), QStringLiteral("TESLIMMIK"), 80, K::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 80, K::Number, miktar);
    l->addWidget(grdSiparisBakiyeListesi, 1);

    auto* menu = new QMenu(tab_SiparisBakiye);
    mmBakiyeExcel = menu->addAction(QStringLiteral("Excel'e Aktar"));
    mmBakiyeExcel->setObjectName(QStringLiteral("mmBakiyeExcel"));
    mmBakiyeTakipListesi = menu->addAction(QStringLiteral("Takip Listesine Ekle"));
    mmBakiyeTakipListesi->setObjectName(QStringLiteral("mmBakiyeTakipListesi"));
    mmBakiyeSepeteEkle = menu->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    mmBakiyeSepeteEkle->setObjectName(QStringLiteral("mmBakiyeSepeteEkle"));
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [v, menu](const QPoint& pos) { menu->popup(v->viewport()->mapToGlobal(pos)); });
    connect(mmBakiyeExcel, &QAction::triggered, this, [v] { liste::SaveToExcel(v); });
    connect(mmBakiyeTakipListesi, &QAction::triggered, this, [this, v] {
        // Runs only when the callback is set and a row is focused.
        if (TakipListesineEkle && v->rowCount() > 0 && v->focusedRow() >= 0)
            HataSinirinda(this, [&] { TakipListesineEkle(v->value(v->focusedRow(), QStringLiteral("stok_kodu")).toString()); });
    });
    connect(mmBakiyeSepeteEkle, &QAction::triggered, this, [this, v] {
        if (BakiyeSepeteEkle && v->rowCount() > 0 && v->focusedRow() >= 0)
            HataSinirinda(this, [&] { BakiyeSepeteEkle(v, v->focusedRow()); });
    });
    // A double click reacts only on the muadil column, and only when that row's muadil value is
    // above zero. It then passes muadil_kod as an int.
    connect(v, &liste::GridView::cellDoubleClicked, this, [this, v](int row, liste::GridColumn* c) {
        if (!c || c->field() != QLatin1String("muadil") || row < 0 || !MuadilGoster)
            return;
        if (v->value(row, QStringLiteral("muadil")).toDouble() > 0)
            HataSinirinda(this, [&] { MuadilGoster(v->value(row, QStringLiteral("muadil_kod")).toInt()); });
    });
    connect(btnSiparisGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSiparisGetirClick(); }); });
    connect(btnSiparisIslem, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSiparisIslemClick(); }); });
}

// Enables the balance controls for each callback that is set. Call it again after assigning
// callbacks, because the constructor's call sees them as they were then.
void TSiparisSayfasi::BaglantilariGuncelle()
{
    btnSiparisIslem->setEnabled(bool(SiparisBakiyeIslem));
    mmBakiyeTakipListesi->setEnabled(bool(TakipListesineEkle));
    mmBakiyeSepeteEkle->setEnabled(bool(BakiyeSepeteEkle));
}

// ---------------------------------------------------------------------------------------------
// Order sheets

void TSiparisSayfasi::SiparisleriYukle(const QString& onay, db::RowSetModel* siparisler, db::RowSetModel* satirlar,
                                       liste::GridMasterDetail* grid)
{
    // Without a successful login nothing is queried and the models keep their rows.
    if (!context().GirisBasarili)
        return;
    db::Session& s = *context().DataListeModul()->dbSirket;
    const QString cari = context().ProgramUser().CariKodu;
    db::Query q(s, QString::fromUtf8(sql::orders::SiparisListesi));
    q.bind(QStringLiteral("CARIKOD"), cari);
    q.bind(QStringLiteral("ONAY"), onay);
    siparisler->setRowSet(q.open());
    // The line query runs only when at least one order came back.
    if (siparisler->rowCount() > 0) {
        db::Query d(s, QString::fromUtf8(sql::orders::SiparisDetayListesi));
        d.bind(QStringLiteral("CARIKOD"), cari);
        d.bind(QStringLiteral("ONAY"), onay);
        satirlar->setRowSet(d.open());
    }
    // Refreshed after both models are set, so expanded orders read the new lines.
    grid->refreshDetails();
}

void TSiparisSayfasi::tab_bekleyensiparistakibiShow()
{
    // ONAY "H" selects unapproved orders and "E" approved ones.
    SiparisleriYukle(QStringLiteral("H"), qryBekleyenSiparis, qryBekleyenSiparisDetay, grdBekleyenSiparis);
}

void TSiparisSayfasi::tab_onaylanmissiparistakibiShow()
{
    SiparisleriYukle(QStringLiteral("E"), qryOnayliSiparis, qryOnayliSiparisDetay, grdOnayliSiparis);
}

void TSiparisSayfasi::mmOncekiSiparisClick(liste::GridView* siparisler)
{
    // The question comes first, and answering no leaves the basket untouched.
    if (!context().SorguGoster(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return;
    if (siparisler->rowCount() > 0 && siparisler->focusedRow() >= 0) {
        const TProgramUser& u = context().ProgramUser();
        db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::SiparisToSepet));
        q.bind(QStringLiteral("SIPNO"), siparisler->value(siparisler->focusedRow(), QStringLiteral("SIPARIS_NO")).toInt());
        q.bind(QStringLiteral("PLASIYERMI"), u.Plasiyermi);
        q.bind(QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu);
        q.bind(QStringLiteral("TERMINALNO"), u.TerninalNo);
        // The record owner is the salesperson code for a salesperson and the customer code for
        // anyone else.
        q.bind(QStringLiteral("KAYITID"), u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu);
        q.execute();
    }
    context().MesajGoster(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), 0);
}

// ---------------------------------------------------------------------------------------------
// Open order balances

void TSiparisSayfasi::tab_SiparisBakiyeShow()
{
    // Coming to the balance tab reruns the query with the current date boxes.
    btnSiparisGetirClick();
}

void TSiparisSayfasi::btnSiparisGetirClick()
{
    if (!context().GirisBasarili)
        return;
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::qrySiparisBakiye));
    q.bind(QStringLiteral("CARKODS"), context().ProgramUser().CariKodu);
    // Both bounds are bound at 00:00 of their chosen day.
    q.bind(QStringLiteral("ILKTARIH"), QDateTime(dtSipBas->date(), QTime(0, 0)));
    q.bind(QStringLiteral("SONTARIH"), QDateTime(dtSipBit->date(), QTime(0, 0)));
    qrySiparisBakiye->setRowSet(q.open());
}

void TSiparisSayfasi::btnSiparisIslemClick()
{
    // Runs only when balance rows are listed and a handler is set.
    if (qrySiparisBakiye->rowCount() > 0 && SiparisBakiyeIslem)
        SiparisBakiyeIslem();
}

// Loads the balances and reports whether any are open. Without a successful login the query is
// skipped, so the result reflects whatever rows the model already held.
bool TSiparisSayfasi::BaslangictaBakiyeleriYukle()
{
    btnSiparisGetirClick();
    return qrySiparisBakiye->rowCount() > 0;
}

// ---------------------------------------------------------------------------------------------
// Products without movement, products whose price changed

void TSiparisSayfasi::UrunListeleriOlustur()
{
    // Lays out one product sheet with a label, a day box limited to 0–3650, a "Getir" button and
    // the list's grid. It hands the created box and button back through the pointer arguments into
    // the page's fields. It also forwards the list's three requests as the page's own signals.
    auto duzen = [this](QWidget* sayfa, TUrunListesi* l, const char* etiket, const char* kutuAdi, int deger,
                        const char* dugmeAdi, QSpinBox** kutu, QPushButton** dugme) {
        auto* v = new QVBoxLayout(sayfa);
        v->setContentsMargins(2, 2, 2, 2);
        auto* ust = new QHBoxLayout;
        auto* lbl = new QLabel(QString::fromUtf8(etiket), sayfa);
        *kutu = new QSpinBox(sayfa);
        (*kutu)->setObjectName(QString::fromLatin1(kutuAdi));
        (*kutu)->setRange(0, 3650);
        (*kutu)->setValue(deger);
        lbl->setBuddy(*kutu);
        *dugme = new QPushButton(QStringLiteral("Getir"), sayfa);
        (*dugme)->setObjectName(QString::fromLatin1(dugmeAdi));
        ust->addWidget(lbl);
        ust->addWidget(*kutu);
        ust->addWidget(*dugme);
        ust->addStretch();
        v->addLayout(ust);
        v->addWidget(l->grid(), 1);
        connect(l, &TUrunListesi::SiparisEkleIstendi, this, &TSiparisSayfasi::SiparisEkleIstendi);
        connect(l, &TUrunListesi::ResimIstendi, this, &TSiparisSayfasi::ResimIstendi);
        connect(l, &TUrunListesi::MuadilIstendi, this, &TSiparisSayfasi::MuadilIstendi);
    };
    // Columns both lists share, added ahead of each list's own columns: picture, stock code, name
    // and maker code.
    auto ortak = [](TUrunListesi* l) {
        l->resim();
        l->kolon(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
        l->kolon(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 250);
        l->kolon(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110);
    };

    qryHareketsizStok = new TUrunListesi(context(), QStringLiteral("grdHareketsizStok"), tabHareketsizStok);
    grdHareketsizStokView = qryHareketsizStok->view();
    // The movement list defaults to 30 days.
    duzen(tabHareketsizStok, qryHareketsizStok, "Belirtilen gün içinde hareketsiz stok", "numGun", 30, "btnHareketsiz",
          &numGun, &btnHareketsiz);
    ortak(qryHareketsizStok);
    qryHareketsizStok->miktar(QStringLiteral("Stok Bakiye"), QStringLiteral("stok_bakiye"));
    qryHareketsizStok->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryHareketsizStok->kolon(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 90);
    qryHareketsizStok->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));
    // Only the movement list gets an Excel menu.
    mmHareketsizStok = qryHareketsizStok->excelMenusu(QStringLiteral("mmHareketsizStok"));

    qryFiyatDegisen = new TUrunListesi(context(), QStringLiteral("grdFiyatDegisen"), tabFiyatDegisen);
    grdFiyatDegisenView = qryFiyatDegisen->view();
    // The price-change list defaults to 10 days and also shows stock state and the previous price.
    duzen(tabFiyatDegisen, qryFiyatDegisen, "Belirtilen Gün içinde Fiyatı değişenler", "spnGUN", 10, "btnDegisenGetir",
          &spnGUN, &btnDegisenGetir);
    ortak(qryFiyatDegisen);
    qryFiyatDegisen->stokDurum();
    qryFiyatDegisen->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryFiyatDegisen->kolon(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 90);
    qryFiyatDegisen->fiyat(QStringLiteral("Önceki Fiyat"), QStringLiteral("FIAT1"));
    qryFiyatDegisen->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));

    connect(btnHareketsiz, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnHareketsizClick(); }); });
    connect(btnDegisenGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnDegisenGetirClick(); }); });
}

void TSiparisSayfasi::btnHareketsizClick()
{
    if (!context().GirisBasarili)
        return;
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::qryHareketsizStok));
    q.bind(QStringLiteral("CARIKOD"), context().ProgramUser().CariKodu);
    // The day count comes straight from the spin box, so 0 is also sent.
    q.bind(QStringLiteral("DAY"), numGun->value());
    qryHareketsizStok->Yukle(q);
}

void TSiparisSayfasi::btnDegisenGetirClick()
{
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::qryFiyatDegisen));
    q.bind(QStringLiteral("CARIKOD"), context().ProgramUser().CariKodu);
    q.bind(QStringLiteral("DAY"), spnGUN->value());
    qryFiyatDegisen->Yukle(q);
}
