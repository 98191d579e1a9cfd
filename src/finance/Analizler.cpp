/*
 * Builds the finance analysis panels: salesman orders, commissions, brand sales, waybills,
 * collection lists and analysis, regional ageing and BA-BS. Each panel constructor creates its top
 * row of date or month pickers and a "Getir" or "Yenile" button, a grid bound to a
 * db::RowSetModel, and optional charts and Excel menus. A button click runs one SQL text from
 * sql::finance on the company session, binds the salesman or customer code of the logged-in user
 * (or a picked salesman), and swaps the opened row set into the model. All panels share ctx_ for
 * the session, the program user and the clock. In the master/detail panels the detail row set is
 * always set before the master's, from queries bound with the same values.
 */
#include "finance/Analizler.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Finance.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "finance/FinansGrafik.h"
#include "finance/FinansOrtak.h"
#include "finance/FinansRaporlari.h"
#include "finance/Tahsilat.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/TarihKutusu.h"
#include "ui/GridBuilders.h"
#include "ui/GridIcons.h"
#include "ui/GridMasterDetail.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Display format given to every money column and to most money summaries in this file, so that
// amounts in grids and footers look alike.
const QString kPara = QStringLiteral(",0.00;-,0.00");
// Format set on every date column built here with setFormat, and passed to the one date column
// built with addColumn in the collection list.
const QString kTarih = QStringLiteral("dd.mm.yyyy");
// Footer format used by every AltToplamEkle call and by the collection list's sum, kept apart from
// kPara so footer totals can differ from cell values.
const QString kAlt = QStringLiteral("#,###.##");

// Every query in this file runs on the company session held by DataListeModul; it is dereferenced
// without a check, so dbSirket must be set before any panel's button is clicked.
db::Session& oturum(AppContext& ctx)
{
    return *ctx.DataListeModul()->dbSirket;
}

// The button is parented to p and named, so it is owned and deleted by the panel and can be found
// by its object name.
QPushButton* dugme(QWidget* p, const QString& ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, p);
    b->setObjectName(ad);
    return b;
}

// Both date boxes of a panel start at the clock's today, so a first "Getir" without changes covers
// a single day, for example today to today.
QDateEdit* tarihKutusu(AppContext& ctx, QWidget* p, const QString& ad)
{
    return liste::TarihKutusu(p, ad, ctx.clock().today());
}

// Turns a picked date into that day's midnight, for example 05.03 becomes 05.03 00:00; start and
// end bounds are both made this way, so an end date bounds the query at the start of its day, not
// its end.
QDateTime gun(const QDateEdit* d)
{
    return QDateTime(d->date(), QTime(0, 0));
}

// A row of controls above a sheet's grid.
QHBoxLayout* ustSatir(std::initializer_list<std::pair<QString, QWidget*>> kontroller)
{
    // Controls are added left to right in the order given; each label is parented to its control's
    // parent widget, so it is owned by the same panel.
    auto* l = new QHBoxLayout;
    for (const auto& [etiket, w] : kontroller) {
        // An empty caption means the control (usually the button) is added without a label in
        // front of it.
        if (!etiket.isEmpty())
            l->addWidget(new QLabel(etiket, w->parentWidget()));
        l->addWidget(w);
    }
    // The trailing stretch keeps the controls packed at the left edge when the panel is wider than
    // they are.
    l->addStretch();
    return l;
}

// The staff's salesman choice: filled by the main window at start (value = code); it starts with
// nothing chosen, so that "Getir" does nothing until a salesman is picked.
QComboBox* plasiyerKutusu(QWidget* p, const QString& ad)
{
    // The combo is named so the main window can find and fill it; its width floor keeps salesman
    // codes readable in the top row.
    auto* c = new QComboBox(p);
    c->setObjectName(ad);
    c->setMinimumWidth(120);
    // QComboBox selects its first item by itself when items are inserted into an empty box; the
    // reset to -1 is queued with a zero timer so it runs after the insertion has finished and is
    // not overridden. Any later insertion also clears a choice the user has made.
    QObject::connect(c->model(), &QAbstractItemModel::rowsInserted, c,
                     [c] { QTimer::singleShot(0, c, [c] { c->setCurrentIndex(-1); }); });
    return c;
}

// Returns an empty string for a null combo or when nothing is picked; the staff branches of the
// brand and commission panels treat empty as "do not query" and return.
QString secilenPlasiyer(const QComboBox* c)
{
    return c && c->currentIndex() >= 0 ? c->currentData().toString() : QString();
}

// Shared by the salesman and staff commission sheets, so both show the same columns; TIPI is also
// read by TPrimPaneli::grdDblClick to decide which rows open an invoice, and TUTAR and PRIM each
// get a footer total.
void komisyonKolonlari(liste::GridView* v)
{
    const liste::GridEditorTemplate para = liste::RepositoryCurrencyItem2();
    liste::KolonEkle(v, QStringLiteral("Tipi"), QStringLiteral("TIPI"), 100);
    liste::KolonEkle(v, QStringLiteral("Belge No"), QStringLiteral("BELGE_NO"), 100);
    liste::KolonEkle(v, QStringLiteral("Tarih"), QStringLiteral("TARIH"), 100)->setFormat(kTarih);
    liste::KolonEkle(v, QStringLiteral("Vade"), QStringLiteral("VADE_TARIHI"), 100)->setFormat(kTarih);
    liste::KolonEkle(v, QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"), 100);
    liste::KolonEkle(v, QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 250);
    liste::KolonEkle(v, QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 150);
    liste::ParaKolonEkle(v, QStringLiteral("Tutar"), QStringLiteral("TUTAR"), para, 100);
    liste::ParaKolonEkle(v, QStringLiteral("Prim"), QStringLiteral("PRIM"), para, 100);
    liste::AltToplamEkle(v, QStringLiteral("TUTAR"), QStringLiteral("Toplam"), 1, kAlt);
    liste::AltToplamEkle(v, QStringLiteral("PRIM"), QStringLiteral("Toplam"), 1, kAlt);
}

} // namespace

// Puts panel into sayfa: below the page's existing controls when it has a layout, otherwise as the
// page's only content.
void SayfayaYerlestir(QWidget* sayfa, QWidget* panel)
{
    // A page that already has a layout (its own controls) gets the panel below them.
    if (QLayout* var = sayfa->layout()) {
        var->addWidget(panel);
        return;
    }
    // With no layout yet, a zero-margin vertical layout makes the panel fill the whole page.
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(panel);
}

// ---- "Plasiyer Sipariş Analiz" -----------------------------------------------------------------

TSiparisAnalizPaneli::TSiparisAnalizPaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlSiparisAnaliz"));
    dtBaslangic = tarihKutusu(ctx, this, QStringLiteral("dtBaslangic"));
    dtBitis = tarihKutusu(ctx, this, QStringLiteral("dtBitis"));
    btnSiparisAnalizGetir = dugme(this, QStringLiteral("btnSiparisAnalizGetir"), QStringLiteral("Getir"));
    // As with every button in this file, the click handler runs inside HataSinirinda rather than
    // being called directly.
    connect(btnSiparisAnalizGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGetirClick(); }); });

    // Two models: qrySiparisAnaliz holds one row per order for the master level,
    // qrySiparisAnalizDetay the stock lines shown under each order.
    qrySiparisAnaliz = new db::RowSetModel(this);
    qrySiparisAnaliz->setObjectName(QStringLiteral("qrySiparisAnaliz"));
    qrySiparisAnalizDetay = new db::RowSetModel(this);
    qrySiparisAnalizDetay->setObjectName(QStringLiteral("qrySiparisAnalizDetay"));
    grdPSiparis = new liste::GridMasterDetail(QStringLiteral("grdPSiparis"), this);
    liste::GridView* m = grdPSiparis->master();
    m->setSourceModel(qrySiparisAnaliz);
    // Caption and field pairs, in column order; the field names keep the mixed case the grid
    // matches against, e.g. KOD1 beside siparis_no.
    const std::pair<const char*, const char*> siparis[] = {
        {"Bölge", "KOD1"}, {"Siparis No", "siparis_no"}, {"Cari Plasiyer Kodu", "PLSKODU"}, {"Cari Kod", "cari_kod"},
        {"Cari İsim", "cari_isim"}, {"Tarih", "tarih"}, {"Sevk Tipi", "SEVKTIPI"}, {"Sevk Firma", "SEVKFIRMA"},
        {"Entegre No", "entegre_no"}, {"Onaylanmışmı?", "onaylanmis"}, {"Plasiyermi?", "plasiyermi"},
        {"Plasiyer Kodu", "plasiyer_kodu"}, {"Genel Toplam", "genel_toplam"}, {"Mesaj", "siparis_not"},
        {"Not ?", "IS_NOT"}, {"Yanıt", "siparis_yanit"}};
    for (const auto& [b, f] : siparis) {
        // Captions hold Turkish letters and are read as UTF-8, while the field names are plain
        // ASCII and read as Latin-1; every order column starts 90 wide.
        liste::GridColumn* c = m->addColumn(QString::fromUtf8(b), QString::fromLatin1(f), 90);
        // Among the order columns only genel_toplam is shown as money and only tarih gets the date
        // format.
        if (QByteArray(f) == "genel_toplam")
            c->setKind(liste::GridColumnKind::Money);
        if (QByteArray(f) == "tarih")
            c->setFormat(kTarih);
    }
    // Lines are linked to orders by siparis_no on both sides, so each order row shows only the
    // detail rows carrying the same order number.
    liste::Grid* d = grdPSiparis->addKeyedDetail(QStringLiteral("Stok Bilgileri"), QStringLiteral("grdPSiparisDetay"),
                                                 qrySiparisAnalizDetay, QStringLiteral("siparis_no"),
                                                 QStringLiteral("siparis_no"));
    const std::pair<const char*, const char*> satir[] = {
        {"Stok Kodu", "stok_kodu"}, {"Stok Adı", "stok_adi"}, {"Cari Kodu", "cari_kodu"}, {"Miktar", "miktar"},
        {"Stok Durumu", "stok_durum"}, {"İsk 1", "ISK1"}, {"İsk 2", "ISK2"}, {"İsk 3", "ISK3"}, {"İsk 4", "ISK4"},
        {"İsk 5", "ISK5"}, {"İsk 6", "ISK6"}, {"Kaydeden", "KAYIT_ID"}, {"Gönderen", "GONDEREN_ID"},
        {"Net Fiyat", "net_fiat"}, {"Net Tutar", "nettutar"}, {"Kdv Dahil Net Tutar ", "kdvnettutar"}};
    for (const auto& [b, f] : satir) {
        liste::GridColumn* c = d->view()->addColumn(QString::fromUtf8(b), QString::fromLatin1(f), 90);
        // The prefix test catches net_fiat and nettutar, and kdvnettutar is added by name, so
        // exactly these three line columns are money.
        if (QByteArray(f).startsWith("net") || QByteArray(f) == "kdvnettutar")
            c->setKind(liste::GridColumnKind::Money);
    }
    // Both levels open the same export, which picks the grid by focus, so "Excel'e Aktar" on
    // either menu exports whichever level has the focus.
    mmPlsSiparisAnaliz = MenuyeEkle(grdPSiparis, QStringLiteral("mmPlsSiparisAnaliz"), QStringLiteral("Excel'e Aktar"),
                                    [this] { mmExcelClick(); });
    MenuyeEkle(d, QStringLiteral("mmPlsSiparisAnalizDetay"), QStringLiteral("Excel'e Aktar"), [this] { mmExcelClick(); });

    auto* l = new QVBoxLayout(this);
    l->addLayout(ustSatir({{QStringLiteral("Başlangıç"), dtBaslangic}, {QStringLiteral("Bitiş"), dtBitis},
                           {QString(), btnSiparisAnalizGetir}}));
    l->addWidget(grdPSiparis, 1);
}

void TSiparisAnalizPaneli::btnGetirClick()
{
    // bekle lives until the method returns, covering both queries and both model updates.
    TBekleme bekle(ctx_);
    // The salesman filter is always the logged-in user's own code; this sheet has no salesman
    // picker.
    const QString pls = ctx_.ProgramUser().CariPlasiyerKodu;
    // One lambda binds the same salesman, start and end to both SQL texts, so orders and their
    // lines always cover the same salesman and dates.
    auto calistir = [&](const char* metin) {
        db::Query q(oturum(ctx_), QString::fromUtf8(metin));
        KodVeyaNull(q, QStringLiteral("PLASIYERKODU"), pls);
        q.bind(QStringLiteral("BASLANGIC"), gun(dtBaslangic));
        q.bind(QStringLiteral("BITIS"), gun(dtBitis));
        return q.open();
    };
    // The detail rows are loaded first, so they are already in place when the master's new orders
    // arrive and look up their lines.
    qrySiparisAnalizDetay->setRowSet(calistir(sql::finance::SiparisAnalizDetay));
    qrySiparisAnaliz->setRowSet(calistir(sql::finance::SiparisAnaliz));
}

void TSiparisAnalizPaneli::mmExcelClick()
{
    // The level in focus: the lines when their grid has the focus, else the orders.
    liste::GridView* v = grdPSiparis->master();
    // detailCount is checked first so detail(0) is not asked for when no detail level exists; when
    // the lines grid lacks focus, the orders are exported.
    if (grdPSiparis->detailCount() > 0 && grdPSiparis->detail(0)->view()->hasFocus())
        v = grdPSiparis->detail(0)->view();
    liste::ExcelExportHooks h;
    // A cancelled save dialog returns an empty name, and then nothing is written.
    const QString ad = QFileDialog::getSaveFileName(this, QString(), QString(), liste::QtFileFilter(liste::kExcelSaveFilter));
    if (!ad.isEmpty())
        liste::ExportViewToExcel(v, ad, h);
}

// ---- commissions -------------------------------------------------------------------------------

TPrimPaneli::TPrimPaneli(AppContext& ctx, bool tumPlasiyerler, QWidget* parent)
    : QWidget(parent), ctx_(ctx), tum_(tumPlasiyerler)
{
    // tum_ picks the staff variant: it adds the salesman picker and uses its own object names for
    // every control, so both variants can live in one window without name clashes.
    setObjectName(tum_ ? QStringLiteral("pnlTumPlasiyerPrim") : QStringLiteral("pnlPlasiyerPrim"));
    if (tum_)
        cmbPlsPrim = plasiyerKutusu(this, QStringLiteral("cmbPlsPrim"));
    dtBas = tarihKutusu(ctx, this, tum_ ? QStringLiteral("dtTumPlsPrimBas") : QStringLiteral("dtPlsPrimBas"));
    dtBit = tarihKutusu(ctx, this, tum_ ? QStringLiteral("dtTumPlsPrimBit") : QStringLiteral("dtPlsPrimBit"));
    btnGetir = dugme(this, tum_ ? QStringLiteral("btnTumPlsPrimGetir") : QStringLiteral("btnPlsPrimGetir"), QStringLiteral("Getir"));
    connect(btnGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGetirClick(); }); });
    // ListeOlustur returns the grid and fills qryPrim through the pointer; qryPrim is what
    // btnGetirClick later loads.
    grdPrim = ListeOlustur(this, tum_ ? QStringLiteral("grdPrim") : QStringLiteral("grdPlsPrim"),
                           tum_ ? QStringLiteral("qryTumPlsPrim") : QStringLiteral("qryPlsPrim"), &qryPrim);
    komisyonKolonlari(grdPrim->view());
    // A double click passes the clicked row and column on to grdDblClick, again inside
    // HataSinirinda.
    connect(grdPrim->view(), &liste::GridView::cellDoubleClicked, this,
            [this](int row, liste::GridColumn* c) { HataSinirinda(this, [&] { grdDblClick(row, c); }); });
    mmExcel = ExcelMenusuEkle(grdPrim, tum_ ? QStringLiteral("mmPrimExcelSD") : QStringLiteral("mmPrimExcel"));
    auto* l = new QVBoxLayout(this);
    if (tum_)
        l->addLayout(ustSatir({{QStringLiteral("Plasiyer"), cmbPlsPrim}, {QStringLiteral("Başlangıç"), dtBas},
                               {QStringLiteral("Bitiş"), dtBit}, {QString(), btnGetir}}));
    else
        l->addLayout(ustSatir({{QStringLiteral("Başlangıç"), dtBas}, {QStringLiteral("Bitiş"), dtBit}, {QString(), btnGetir}}));
    l->addWidget(grdPrim, 1);
}

void TPrimPaneli::btnGetirClick()
{
    // Nothing is queried before a successful login.
    if (!ctx_.GirisBasarili)
        return;
    QString pls;
    // On the staff sheet a salesman must be picked, otherwise the click does nothing; the salesman
    // sheet always uses the user's own code.
    if (tum_) {
        pls = secilenPlasiyer(cmbPlsPrim);
        if (pls.isEmpty())
            return;
    } else {
        pls = ctx_.ProgramUser().CariPlasiyerKodu;
    }
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::PlasiyerPrim));
    // Unlike the order and brand panels this one binds the code with KodVarsa, and its start
    // parameter is named BASLAMA, not BASLANGIC.
    KodVarsa(q, QStringLiteral("PLASIYERKODU"), pls);
    q.bind(QStringLiteral("BASLAMA"), gun(dtBas));
    q.bind(QStringLiteral("BITIS"), gun(dtBit));
    qryPrim->setRowSet(q.open());
}

void TPrimPaneli::grdDblClick(int row, liste::GridColumn*)
{
    // A negative row means the double click was not on a data row.
    if (row < 0)
        return;
    // Which rows open the invoice detail: sales commissions on the salesman's sheet, invoices and
    // returns on the staff sheet.
    const liste::GridView* v = grdPrim->view();
    // The test differs per sheet: on the staff sheet a row with HAREKET_TURU "B" or "C" opens, on
    // the salesman sheet only a row whose TIPI is exactly "Satis Prim" opens; for example a
    // salesman-sheet row typed "Tahsilat Prim" does nothing.
    const bool faturaSatiri = tum_ ? QStringList{QStringLiteral("B"), QStringLiteral("C")}.contains(
                                         v->value(row, QStringLiteral("HAREKET_TURU")).toString())
                                   : v->value(row, QStringLiteral("TIPI")).toString() == QLatin1String("Satis Prim");
    if (faturaSatiri)
        SatirFaturaDetayi(ctx_, v, row, "BELGE_NO", "CARI_KOD", "TARIH", "CARI_ISIM", this);
}

// ---- brand sales ---------------------------------------------------------------------------------

TMarkaAnalizPaneli::TMarkaAnalizPaneli(AppContext& ctx, Tur tur, QWidget* parent) : QWidget(parent), ctx_(ctx), tur_(tur)
{
    // tur chooses one of three sheets: Plasiyer for the user's own sales, Destek for staff picking
    // a salesman, Cari for a customer's own purchases by brand.
    setObjectName(tur == Plasiyer ? QStringLiteral("pnlPlsMarkaAnaliz")
                  : tur == Destek ? QStringLiteral("pnlTumPlsMarkaAnaliz")
                                  : QStringLiteral("pnlCariMarkaAnaliz"));
    // The suffix keeps object names apart per variant, e.g. a Destek panel names its start month
    // box cmbStdMarkaBas and a Cari panel cmbCariMarkaBas.
    const QString ek = tur == Plasiyer ? QStringLiteral("Pls") : tur == Destek ? QStringLiteral("Std") : QStringLiteral("Cari");
    if (tur == Destek)
        cmbPlasiyer = plasiyerKutusu(this, QStringLiteral("cmbPlasiyer"));
    // Month boxes start at 1 and 12, so by default the query covers January through December.
    cmbBaslangic = AyKutusu(this, QStringLiteral("cmb") + ek + QStringLiteral("MarkaBas"), 1);
    cmbBitis = AyKutusu(this, QStringLiteral("cmb") + ek + QStringLiteral("MarkaBit"), 12);
    btnGetir = dugme(this, QStringLiteral("btn") + ek + QStringLiteral("MarkaGetir"), QStringLiteral("Getir"));
    connect(btnGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGetirClick(); }); });

    const QString gridAdi = tur == Plasiyer ? QStringLiteral("cxGrid1") : tur == Destek ? QStringLiteral("cxGrid4")
                                                                                        : QStringLiteral("grdSatisRaporu");
    qryMarka = new db::RowSetModel(this);
    qryMarka->setObjectName(QStringLiteral("qry") + ek + QStringLiteral("Marka"));
    // Only the customer sheet gets a detail level: stock lines linked by the master's marka field
    // to the detail's MARKA field.
    if (tur == Cari) {
        auto* md = new liste::GridMasterDetail(gridAdi, this);
        md->master()->setSourceModel(qryMarka);
        qryMarkaDetay = new db::RowSetModel(this);
        qryMarkaDetay->setObjectName(QStringLiteral("qryCariMarkaDetay"));
        liste::Grid* d = md->addKeyedDetail(QStringLiteral("Stok Bilgileri"), QStringLiteral("grdSatisRaporuDetay"),
                                            qryMarkaDetay, QStringLiteral("marka"), QStringLiteral("MARKA"));
        d->view()->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 130);
        d->view()->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 260);
        d->view()->addColumn(QStringLiteral("Toplam Miktar"), QStringLiteral("MIKTAR"), 100, liste::GridColumnKind::Number);
        grdMarka = md;
    } else {
        grdMarka = new liste::Grid(gridAdi, this);
        grdMarka->view()->setSourceModel(qryMarka);
    }
    // Brand and amount columns are added in every variant, with a sum footer on satis_tutari.
    liste::GridView* v = grdMarka->view();
    v->addColumn(QStringLiteral("MARKA"), QStringLiteral("marka"), 200);
    v->addColumn(QStringLiteral("SATIŞ TUTARI"), QStringLiteral("satis_tutari"), 140, liste::GridColumnKind::Money, kPara);
    v->addSummary(QStringLiteral("satis_tutari"), liste::SummaryKind::Sum, {}, kPara);
    // The bar chart reads its data from the grid view through the lambda, one bar per brand with
    // its sales amount.
    chtMarka = new TGrafik(QStringLiteral("cht") + ek + QStringLiteral("Marka"), QStringLiteral("Marka Satışları"),
                           TGrafik::Cubuk, v,
                           [](const liste::GridView& g) {
                               TGrafik::Veri d = SatirDegerleri(g, QStringLiteral("marka"), QStringLiteral("satis_tutari"));
                               if (d.size() > 10)
                                   d = d.mid(0, 10); // the ten biggest brands (rows come largest first)
                               return d;
                           },
                           this);
    const QString menu = tur == Plasiyer ? QStringLiteral("mmPlsMarkaAnaliz") : tur == Destek ? QStringLiteral("mmStdMarkaAnaliz")
                                                                                            : QStringLiteral("mmMarkaSatis");
    // One menu name per variant, so each sheet's Excel and chart menu has its own object name.
    ExcelVeGrafikMenusuEkle(grdMarka, menu, chtMarka);

    auto* bol = new QSplitter(Qt::Horizontal, this);
    bol->addWidget(grdMarka);
    bol->addWidget(chtMarka);
    // The grid takes two thirds of the splitter's width and the chart one third when space is
    // shared out.
    bol->setStretchFactor(0, 2);
    bol->setStretchFactor(1, 1);
    auto* l = new QVBoxLayout(this);
    if (tur == Destek)
        l->addLayout(ustSatir({{QStringLiteral("Plasiyer"), cmbPlasiyer}, {QStringLiteral("Başlangıç"), cmbBaslangic},
                               {QStringLiteral("Bitiş"), cmbBitis}, {QString(), btnGetir}}));
    else
        l->addLayout(ustSatir({{QStringLiteral("Başlangıç"), cmbBaslangic}, {QStringLiteral("Bitiş"), cmbBitis},
                               {QString(), btnGetir}}));
    l->addWidget(bol, 1);
}

void TMarkaAnalizPaneli::btnGetirClick()
{
    // Both bounds are month numbers from AyDegeri, bound as STARTMONTH and ENDMONTH; for example 3
    // and 6 for March to June.
    const int bas = AyDegeri(cmbBaslangic), bit = AyDegeri(cmbBitis);
    // The customer sheet filters by the user's own customer code, needs no picked salesman and
    // shows the wait state for both of its queries.
    if (tur_ == Cari) {
        TBekleme bekle(ctx_);
        auto calistir = [&](const char* metin) {
            db::Query q(oturum(ctx_), QString::fromUtf8(metin));
            q.bind(QStringLiteral("CARIKOD"), ctx_.ProgramUser().CariKodu);
            q.bind(QStringLiteral("STARTMONTH"), bas);
            q.bind(QStringLiteral("ENDMONTH"), bit);
            return q.open();
        };
        db::RowSet markalar = calistir(sql::finance::CariMarkaAnaliz);
        // The detail query runs only when the brand query returned rows; otherwise the detail
        // model gets an empty row set, and again the detail is set before the master.
        qryMarkaDetay->setRowSet(markalar.isEmpty() ? db::RowSet() : calistir(sql::finance::CariMarkaAnalizDetay));
        // markalar is moved into the model only after its emptiness was tested above.
        qryMarka->setRowSet(std::move(markalar));
        return;
    }
    QString pls;
    // The staff sheet returns without querying when no salesman is picked; the salesman sheet uses
    // the user's own code.
    if (tur_ == Destek) {
        pls = secilenPlasiyer(cmbPlasiyer);
        if (pls.isEmpty())
            return;
    } else {
        pls = ctx_.ProgramUser().CariPlasiyerKodu;
    }
    // The wait state starts only after the early return, so a click with no salesman picked shows
    // none.
    TBekleme bekle(ctx_);
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::PlsMarkaAnaliz));
    KodVeyaNull(q, QStringLiteral("PLASIYERKODU"), pls);
    q.bind(QStringLiteral("STARTMONTH"), bas);
    q.bind(QStringLiteral("ENDMONTH"), bit);
    qryMarka->setRowSet(q.open());
}

// ---- "Bekleyen İrsaliyeler" --------------------------------------------------------------------

TIrsaliyePaneli::TIrsaliyePaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    // Lists the waybills of the logged-in salesman; the grid has no date filter and reloads on
    // "Yenile".
    setObjectName(QStringLiteral("pnlBekleyenIrsaliye"));
    btnIrsaliyeYenile = dugme(this, QStringLiteral("btnIrsaliyeYenile"), QStringLiteral("Yenile"));
    connect(btnIrsaliyeYenile, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYenileClick(); }); });
    // qryIrsaliye is filled through the pointer and later loaded by btnYenileClick.
    grdIrsaliye = ListeOlustur(this, QStringLiteral("grdIrsaliye"), QStringLiteral("qryIrsaliye"), &qryIrsaliye);
    liste::GridView* v = grdIrsaliye->view();
    liste::KolonEkle(v, QStringLiteral("Tarih"), QStringLiteral("TARIH"), 100)->setFormat(kTarih);
    liste::KolonEkle(v, QStringLiteral("Belge No"), QStringLiteral("FATIRS_NO"), 100);
    liste::KolonEkle(v, QStringLiteral("Sevk Tipi"), QStringLiteral("ACIK4"), 200);
    liste::KolonEkle(v, QStringLiteral("Cari Kod"), QStringLiteral("CARI_KODU"), 140);
    liste::KolonEkle(v, QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 300);
    liste::KolonEkle(v, QStringLiteral("Sevk No"), QStringLiteral("ACIKLAMA"), 60);
    liste::KolonEkle(v, QStringLiteral("Kalem Adedi"), QStringLiteral("FATKALEM_ADEDI"), 50);
    // The general total is shown as money and gets a sum footer labelled "Toplam".
    liste::ParaKolonEkle(v, QStringLiteral("Genel toplam"), QStringLiteral("GENELTOPLAM"), liste::RepositoryCurrencyItem2(), 120);
    liste::AltToplamEkle(v, QStringLiteral("GENELTOPLAM"), QStringLiteral("Toplam"), 1, kAlt);
    // A second footer on TARIH, labelled "Adet" and with kind 4 instead of the 1 used for totals,
    // under the date column.
    liste::AltToplamEkle(v, QStringLiteral("TARIH"), QStringLiteral("Adet"), 4, kAlt);
    ExcelMenusuEkle(grdIrsaliye, QStringLiteral("mmIrsaliyeExcel"));
    // any note opens its detail
    connect(v, &liste::GridView::cellDoubleClicked, this, [this](int row, liste::GridColumn*) {
        HataSinirinda(this, [&] {
            // Double clicks off a data row, with a negative row, are ignored; otherwise the row's
            // document, customer, date and name fields are passed on.
            if (row >= 0)
                SatirFaturaDetayi(ctx_, grdIrsaliye->view(), row, "FATIRS_NO", "CARI_KODU", "TARIH", "CARI_ISIM", this);
        });
    });
    auto* l = new QVBoxLayout(this);
    l->addLayout(ustSatir({{QString(), btnIrsaliyeYenile}}));
    l->addWidget(grdIrsaliye, 1);
}

void TIrsaliyePaneli::btnYenileClick()
{
    // Nothing is queried before a successful login.
    if (!ctx_.GirisBasarili)
        return;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::PlsIrsaliye));
    // Bound with KodVarsa from the user's own salesman code; this query has no date or month
    // parameters.
    KodVarsa(q, QStringLiteral("PLASIYERKODU"), ctx_.ProgramUser().CariPlasiyerKodu);
    qryIrsaliye->setRowSet(q.open());
}

// ---- "Tahsilat Listesi" -------------------------------------------------------------------------

TTahsilatListesiPaneli::TTahsilatListesiPaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlTahsilatListesi"));
    dtTahsilatBas = tarihKutusu(ctx, this, QStringLiteral("dtTahsilatBas"));
    dtTahsilatBit = tarihKutusu(ctx, this, QStringLiteral("dtTahsilatBit"));
    btnTahsilatGetir = dugme(this, QStringLiteral("btnTahsilatGetir"), QStringLiteral("Getir"));
    // A second button opens a collection form for the user's own customer, beside the list's
    // "Getir".
    btnTahsilatKaydet = dugme(this, QStringLiteral("btnTahsilatKaydet"), QStringLiteral("Tahsilat Kaydet"));
    connect(btnTahsilatGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGetirClick(); }); });
    connect(btnTahsilatKaydet, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnTahsilatKaydetClick(); }); });
    grdUListesi = ListeOlustur(this, QStringLiteral("grdUListesi"), QStringLiteral("qryZiyaretListesi"), &qryZiyaretListesi);
    liste::GridView* v = grdUListesi->view();
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 90);
    // The date column is added as Text kind but still gets the shared date format.
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 90, liste::GridColumnKind::Text, kTarih);
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"), 90);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 260);
    v->addColumn(QStringLiteral("İl"), QStringLiteral("IL"), 100);
    v->addColumn(QStringLiteral("İlçe"), QStringLiteral("ILCE"), 100);
    v->addColumn(QStringLiteral("Tahsilat Miktarı"), QStringLiteral("TAHSILAT"), 120, liste::GridColumnKind::Money, kPara);
    // Two footers: the sum of collected amounts labelled "T.Toplam" and a count on PLASIYER_KODU.
    v->addSummary(QStringLiteral("TAHSILAT"), liste::SummaryKind::Sum, QStringLiteral("T.Toplam"), kAlt);
    v->addSummary(QStringLiteral("PLASIYER_KODU"), liste::SummaryKind::Count, {}, {});
    connect(v, &liste::GridView::cellDoubleClicked, this,
            [this](int row, liste::GridColumn*) { HataSinirinda(this, [&] { grdDblClick(row); }); });
    mmTahsilatListesi = ExcelMenusuEkle(grdUListesi, QStringLiteral("mmTahsilatListesi"));
    auto* l = new QVBoxLayout(this);
    auto* ust = ustSatir({{QStringLiteral("Başlangıç"), dtTahsilatBas}, {QStringLiteral("Bitiş"), dtTahsilatBit},
                          {QString(), btnTahsilatGetir}});
    // The save button is appended after the stretch ustSatir added, so it sits at the right edge
    // of the top row.
    ust->addWidget(btnTahsilatKaydet);
    l->addLayout(ust);
    l->addWidget(grdUListesi, 1);
}

void TTahsilatListesiPaneli::btnGetirClick()
{
    // This load runs with no login check and no wait state, and names its parameters PLSKODU, BAS
    // and BIT.
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::ZiyaretListesi));
    KodVeyaNull(q, QStringLiteral("PLSKODU"), ctx_.ProgramUser().CariPlasiyerKodu);
    q.bind(QStringLiteral("BAS"), gun(dtTahsilatBas));
    q.bind(QStringLiteral("BIT"), gun(dtTahsilatBit));
    qryZiyaretListesi->setRowSet(q.open());
}

void TTahsilatListesiPaneli::btnTahsilatKaydetClick()
{
    const TProgramUser& u = ctx_.ProgramUser();
    // A user with no customer code cannot record a collection, so the click does nothing.
    if (u.CariKodu.isEmpty())
        return;
    // The form opens for the user's own customer, dated today by the context's clock.
    TahsilatFormuAc(ctx_, u.CariKodu, u.Cariisim, ctx_.clock().today(), this);
}

void TTahsilatListesiPaneli::grdDblClick(int row)
{
    // A negative row means the double click was not on a data row.
    if (row < 0)
        return;
    const liste::GridView* v = grdUListesi->view();
    // The form opens for the clicked row's customer and that row's date (time of day dropped); the
    // list is reloaded once TahsilatFormuAc returns.
    TahsilatFormuAc(ctx_, v->value(row, QStringLiteral("CARI_KOD")).toString(),
                    v->value(row, QStringLiteral("CARI_ISIM")).toString(),
                    v->value(row, QStringLiteral("TARIH")).toDateTime().date(), this);
    btnGetirClick();
}

// ---- "Tahsilat ve İade Analizi" -----------------------------------------------------------------

QString TTahsilatAnalizPaneli::IslemAdi(const QString& islem)
{
    // Maps the ISLEM codes returned by the analysis query to display names; a code not in the
    // table is returned as it is, e.g. "IADEYUZDE" gives "İADE" and "XYZ" stays "XYZ".
    static const std::pair<const char*, const char*> adlar[] = {
        {"IADEYUZDE", "İADE"},
        {"CEKODEMEYUZDE", "ÇEK TAHSİLATI"},
        {"SENETODEMEYUZDE", "SENET TAHSİLATI"},
        {"NAKITODEMEYUZDE", "NAKİT TAHSİLAT"},
        {"HAVALEODEMEYUZDE", "HAVALE TAHSİLATI"},
        {"KKARTIODEMEYUZDE", "K.KARTI TAHSİLATI"}};
    // A linear scan over six entries, compared with QLatin1String so the ASCII codes need no
    // conversion.
    for (const auto& [d, a] : adlar)
        if (islem == QLatin1String(d))
            return QString::fromUtf8(a);
    return islem;
}

TTahsilatAnalizPaneli::TTahsilatAnalizPaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlTahsilatAnaliz"));
    cmbBaslangic = AyKutusu(this, QStringLiteral("cmbTAnalizBas"), 1);
    cmbBitis = AyKutusu(this, QStringLiteral("cmbTAnalizBit"), 12);
    btnTAnalizGetir = dugme(this, QStringLiteral("btnTAnalizGetir"), QStringLiteral("Getir"));
    connect(btnTAnalizGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGetirClick(); }); });
    grdTahsilatAnaliz = ListeOlustur(this, QStringLiteral("grdTahsilatAnaliz"), QStringLiteral("qryTahsilatAnaliz"),
                                     &qryTahsilatAnaliz);
    liste::GridView* v = grdTahsilatAnaliz->view();
    liste::GridColumn* islem = v->addColumn(QStringLiteral("Tahsilat ve İadenin Toplam satışa Oranı"), QStringLiteral("ISLEM"), 260);
    // The icon map is shared through a shared_ptr, so the column holds it after this constructor
    // returns; each code gets its display name from IslemAdi for both text fields and no icon
    // path.
    auto harita = std::make_shared<liste::GridIconMap>();
    for (const char* d : {"IADEYUZDE", "CEKODEMEYUZDE", "SENETODEMEYUZDE", "NAKITODEMEYUZDE", "HAVALEODEMEYUZDE",
                          "KKARTIODEMEYUZDE"})
        harita->add({QString::fromLatin1(d), QString(), IslemAdi(QString::fromLatin1(d)), IslemAdi(QString::fromLatin1(d))});
    islem->setIconMap(harita);
    v->addColumn(QStringLiteral("Yüzde"), QStringLiteral("MIKTAR"), 100, liste::GridColumnKind::Money, kPara);
    // The pie chart labels its slices with IslemAdi too, so chart and grid show the same names for
    // each code.
    chtTahsilatAnaliz = new TGrafik(QStringLiteral("chtTahsilatAnaliz"), QStringLiteral("Satışa Oranı (%)"), TGrafik::Pasta, v,
                                    [](const liste::GridView& g) {
                                        return SatirDegerleri(g, QStringLiteral("ISLEM"), QStringLiteral("MIKTAR"),
                                                              &TTahsilatAnalizPaneli::IslemAdi);
                                    },
                                    this);
    ExcelVeGrafikMenusuEkle(grdTahsilatAnaliz, QStringLiteral("mmTahsilatAnaliz"), chtTahsilatAnaliz);
    // The splitter gets no stretch factors here, unlike the brand and ageing panels.
    auto* bol = new QSplitter(Qt::Horizontal, this);
    bol->addWidget(grdTahsilatAnaliz);
    bol->addWidget(chtTahsilatAnaliz);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ustSatir({{QStringLiteral("Başlangıç"), cmbBaslangic}, {QStringLiteral("Bitiş"), cmbBitis},
                           {QString(), btnTAnalizGetir}}));
    l->addWidget(bol, 1);
}

void TTahsilatAnalizPaneli::btnGetirClick()
{
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::PlsOdemeAnalizi));
    KodVeyaNull(q, QStringLiteral("PLASIYERKODU"), ctx_.ProgramUser().CariPlasiyerKodu);
    // Month numbers, not dates, are bound as BAS and BIT; this panel has no login check or wait
    // state.
    q.bind(QStringLiteral("BAS"), AyDegeri(cmbBaslangic));
    q.bind(QStringLiteral("BIT"), AyDegeri(cmbBitis));
    qryTahsilatAnaliz->setRowSet(q.open());
}

// ---- "Bölge Yaşlandırma Listesi" ----------------------------------------------------------------

TBolgeYaslandirmaPaneli::TBolgeYaslandirmaPaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlBolgeYaslandirma"));
    btnBolgeYenile = dugme(this, QStringLiteral("btnBolgeYenile"), QStringLiteral("Yenile"));
    connect(btnBolgeYenile, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYenileClick(); }); });
    grdYaslandirma = ListeOlustur(this, QStringLiteral("grdYaslandirma"), QStringLiteral("qryBolgeYaslandirma"),
                                  &qryBolgeYaslandirma);
    liste::GridView* v = grdYaslandirma->view();
    // Footer format for the balance and bucket sums; the cells themselves use kPara.
    const QString para = QStringLiteral("###,###,##0.00");
    v->addColumn(QStringLiteral("Bölge"), QStringLiteral("KOD_ACIKLAMA"), 130);
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 80);
    v->addColumn(QStringLiteral("İl"), QStringLiteral("IL"), 90);
    v->addColumn(QStringLiteral("İlçe"), QStringLiteral("ILCE"), 90);
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"), 80);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 220);
    v->addColumn(QStringLiteral("Koşul Kodu"), QStringLiteral("KOSUL_KODU"), 70);
    // The term column is a number with its own format, separate from the money formats.
    v->addColumn(QStringLiteral("Vade"), QStringLiteral("VADE"), 50, liste::GridColumnKind::Number, QStringLiteral(",0.;-,0."));
    v->addColumn(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 100, liste::GridColumnKind::Money, kPara);
    v->addColumn(QStringLiteral("Kilit"), QStringLiteral("KILIT"), 40);
    // Caption and field pairs for the six ageing buckets, in column order; the same order fills
    // alanlar and basliklar, so chart bar n shows field n under caption n.
    const std::pair<const char*, const char*> kovalar[] = {{"[-60..0]", "S1"},   {"[1..15]", "S2"},  {"[16..30]", "S3"},
                                                           {"[31..45]", "S4"},   {"[46..90]", "S5"}, {"[91..9999]", "S6"}};
    QStringList alanlar, basliklar;
    for (const auto& [b, f] : kovalar) {
        v->addColumn(QString::fromLatin1(b), QString::fromLatin1(f), 90, liste::GridColumnKind::Money, kPara);
        alanlar << QString::fromLatin1(f);
        basliklar << QString::fromLatin1(b);
    }
    // Seven sum footers in all: BAKIYE first, then the six bucket fields in bucket order.
    for (const QString& f : QStringList{QStringLiteral("BAKIYE")} + alanlar)
        v->addSummary(f, liste::SummaryKind::Sum, {}, para);
    // The lambda holds its own copies of the two lists, as they go out of scope when the
    // constructor returns; the chart shows one bar per bucket total.
    chtBolge = new TGrafik(QStringLiteral("chtBolge"), QStringLiteral("Gecikmeye Göre Açık Borç"), TGrafik::Cubuk, v,
                           [alanlar, basliklar](const liste::GridView& g) { return AlanToplamlari(g, alanlar, basliklar); },
                           this);
    mmCariHareketGoster = MenuyeEkle(grdYaslandirma, QStringLiteral("mmCariHareketGoster"), QStringLiteral("Cari Hareket Göster"),
                                     [this] {
                                         // Both report menus act on the focused row's customer and
                                         // do nothing when no row is focused.
                                         const QString kod = odaktakiCari();
                                         if (!kod.isEmpty())
                                             CariHareketRaporu(ctx_, kod, this);
                                     });
    mmYaslandirmaGoster = MenuyeEkle(grdYaslandirma, QStringLiteral("mmYaslandirmaGoster"), QStringLiteral("Yaşlandırma Göster"),
                                     [this] {
                                         const QString kod = odaktakiCari();
                                         if (!kod.isEmpty())
                                             YaslandirmaRaporu(ctx_, kod, this);
                                     });
    // The Excel and chart menu is kept in MenuItem3, after the two report items.
    MenuItem3 = ExcelVeGrafikMenusuEkle(grdYaslandirma, QStringLiteral("MenuItem3"), chtBolge);
    // Grid above chart in a vertical splitter, the grid getting three quarters of the height.
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(grdYaslandirma);
    bol->addWidget(chtBolge);
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ustSatir({{QString(), btnBolgeYenile}}));
    l->addWidget(bol, 1);
}

QString TBolgeYaslandirmaPaneli::odaktakiCari() const
{
    // An empty string stands for "no focused row" and stops both report menus.
    const int r = grdYaslandirma->view()->focusedRow();
    return r < 0 ? QString() : grdYaslandirma->view()->value(r, QStringLiteral("CARI_KOD")).toString();
}

void TBolgeYaslandirmaPaneli::btnYenileClick()
{
    if (!ctx_.GirisBasarili)
        return;
    TBekleme bekle(ctx_);
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::BolgeYaslandirmaListesi));
    // The ageing query gets the longer command timeout from KomutSuresi, as does the BA-BS query.
    q.setCommandTimeout(sql::finance::KomutSuresi);
    // The filter is always the logged-in user's own salesman code, bound with KodVeyaNull; there
    // is no salesman picker here.
    KodVeyaNull(q, QStringLiteral("PLASIYERKODU"), ctx_.ProgramUser().CariPlasiyerKodu);
    qryBolgeYaslandirma->setRowSet(q.open());
}

// ---- staff "BA - BS" ---------------------------------------------------------------------------

TBABSPaneli::TBABSPaneli(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    // Staff BA-BS list over all customers, using the shared BABSKolonlari columns.
    setObjectName(QStringLiteral("pnlBABS"));
    btnBABSYenile = dugme(this, QStringLiteral("btnBABSYenile"), QStringLiteral("Yenile"));
    connect(btnBABSYenile, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYenileClick(); }); });
    // qryBABS is filled through the pointer and loaded by btnYenileClick.
    grdBABS = ListeOlustur(this, QStringLiteral("grdBABS"), QStringLiteral("qryTumBABS"), &qryBABS);
    liste::GridView* b = grdBABS->view();
    BABSKolonlari(b);
    mmBABS = ExcelMenusuEkle(grdBABS, QStringLiteral("mmBABS"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(ustSatir({{QString(), btnBABSYenile}}));
    l->addWidget(grdBABS, 1);
}

void TBABSPaneli::btnYenileClick()
{
    // There is no login check here, unlike the other "Yenile" panels; the wait state covers the
    // query.
    TBekleme bekle(ctx_);
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::finance::BABS));
    q.setCommandTimeout(sql::finance::KomutSuresi);
    q.bindNull(QStringLiteral("CARIKOD")); // every customer
    qryBABS->setRowSet(q.open());
}
