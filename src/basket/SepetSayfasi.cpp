/*
 * Shows the basket page: an optional quick-customer card panel on the left, the basket grid with
 * per-line ticks, totals boxes, a notes box, and buttons for sending the order, emptying the
 * basket and quick ordering. actSepetOpenExecute is the central reload. It runs the spSepet
 * procedure for the program user and the scope chosen in rdoSepet, fills the grid, goes back to
 * the previously focused line by INCKEYNO, and writes the totals from the procedure's output
 * parameters. Actions that change lines finish by reloading, either directly or through Yenile,
 * often from a scope guard so the reload also happens after a failure. Opening a stock line,
 * equivalents and images are handed to whoever listens to the page's signals. The quick panel
 * lists customers by a filter held in the tool buttons' "Tag" property.
 */
#include "basket/SepetSayfasi.h"

#include "basket/CariSecim.h"
#include "basket/HizliSiparis.h"
#include "basket/SepetCariDegistirme.h"
#include "basket/SiparisGonderim.h"
#include "basket/TutarKutusu.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/MusteriYukle.h"
#include "core/RadioGrup.h"
#include "core/sql/Basket.h"
#include "core/sql/Customer.h"
#include "core/util/Metin.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/AramaIpuclari.h"
#include "search/BakiyeRengi.h"
#include "ui/ExcelExport.h"
#include "ui/GridCardView.h"
#include "ui/GridIcons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using liste::GridCellStyle;
using liste::GridColumn;
using liste::GridColumnKind;
using liste::GridIconMap;
using liste::GridRow;

namespace {

// Same pattern as kPara; used by the balance and overdue rows of the customer cards.
constexpr const char* kTutarBicimi = ",0.00;-,0.00";
// Plasiyermi is compared with this exact, case-sensitive value.
const QString kE = QStringLiteral("E");

// One column of the basket grid in its order.
struct KolonTanimi {
    // Object name of the column; kolon() finds columns by it, so every name used later in this
    // file must exist in kKolonlar.
    const char* name;
    const char* caption;
    // Column of the basket row set that the grid column shows.
    const char* field;
    int width;
    GridColumnKind kind;
    // Display pattern passed as text to addColumn; an empty string means no pattern.
    const char* format;
    // Starting visibility only.
    bool visible;
};

const char* const kSayi = "#,##0.";
const char* const kPara = ",0.00;-,0.00";
const char* const kBirimFiyat = ",0.000;-,0.000";
const char* const kOran = ",0.;-,0.";

// Grid columns are created in this order, so this table's order is the column order on screen.
const KolonTanimi kKolonlar[] = {
    {"grdv_spt_Onay", "Onay", "sp_onay", 40, GridColumnKind::CheckBox, "", true},
    {"grdv_Spt_StokKodu", "Stok Kodu", "stok_kodu", 120, GridColumnKind::Text, "", true},
    {"grdv_Spt_StokAdi", "Ürün Adı", "STOK_ADI", 260, GridColumnKind::Text, "", true},
    {"grdSepetViewResim", "", "IMG", 34, GridColumnKind::Icon, "", true},
    {"grdv_spt_Not", "Not", "sp_not", 110, GridColumnKind::Text, "", true},
    {"grdv_spt_SepetKayit", "Sepete atan", "sepet_kayit", 80, GridColumnKind::Text, "", true},
    {"grdv_spt_UreticiKodu", "ORJİNAL KODU", "uretici_kodu", 110, GridColumnKind::Text, "", true},
    {"grdv_spt_KayitZamani", "Tarih Saat", "kayit_zamani", 90, GridColumnKind::Text, "dd.mm.yyyy", true},
    {"grdv_spt_Marka", "Tedarikçi", "marka", 90, GridColumnKind::Text, "", true},
    {"grdv_spt_Muadil", "M", "muadil", 30, GridColumnKind::Icon, "", true},
    {"grdv_spt_Miktar", "Miktar", "miktar", 90, GridColumnKind::Number, kSayi, true},
    {"grdv_Spt_stokdurum", "Stok Durumu", "stok_durum", 50, GridColumnKind::Icon, "", true},
    {"grdv_Spt_stokdurum1", "", "stok_durum1", 50, GridColumnKind::Icon, "", false},
    {"grdv_Spt_stokdurum2", "", "stok_durum2", 50, GridColumnKind::Icon, "", false},
    {"grdv_Spt_stokdurum3", "", "stok_durum3", 50, GridColumnKind::Icon, "", false},
    {"grdv_spt_FabrikaStok", "Fabrika Stok", "TSTOKDURUM", 50, GridColumnKind::Icon, "", true},
    {"Grdv_Spt_Bakiye", "Bakiye", "STOK_BAKIYE", 60, GridColumnKind::Number, kSayi, false},
    {"Grdv_Spt_Bakiye1", "", "STOK_BAKIYE1", 60, GridColumnKind::Number, kSayi, false},
    {"Grdv_Spt_Bakiye2", "", "STOK_BAKIYE2", 60, GridColumnKind::Number, kSayi, false},
    {"Grdv_Spt_Bakiye3", "", "STOK_BAKIYE3", 60, GridColumnKind::Number, kSayi, false},
    {"grdv_spt_Birim", "Birim", "olcu_br1", 45, GridColumnKind::Text, "", true},
    {"grdv_Spt_ListeFiyati", "Liste Fiyatı", "Liste_fiat", 85, GridColumnKind::Money, kPara, true},
    {"grdv_Spt_isk1", "İSK1 %", "ORAN1", 45, GridColumnKind::Number, kOran, false},
    {"grdv_spt_isk2", "İSK2 %", "ORAN2", 45, GridColumnKind::Number, kOran, false},
    {"grdv_spt_isk3", "İSK3 %", "ORAN3", 45, GridColumnKind::Number, kOran, false},
    {"grdv_spt_isk4", "İSK4 %", "ORAN4", 45, GridColumnKind::Number, kOran, true},
    {"grdv_spt_isk5", "KMP %", "ORAN5", 45, GridColumnKind::Number, kOran, true},
    {"grdv_spt_KmpIsk", "İSK6 %", "ORAN6", 45, GridColumnKind::Number, kOran, false},
    {"grdv_spt_isk7", "İSK7 %", "ORAN7", 45, GridColumnKind::Number, kOran, true},
    {"grdv_spt_CepIsk", "CEP %", "cep_isk", 45, GridColumnKind::Number, kOran, false},
    {"grdv_spt_OzelFiyat", "Özel Fiyat", "OZELFIYAT", 80, GridColumnKind::Money, kPara, false},
    {"grdv_Spt_NetFiyat", "Net Fiyat", "NETMALIYET", 85, GridColumnKind::Money, kBirimFiyat, true},
    {"grdv_spt_KdvNetFiyat", "KDV'li Net Fiyat", "KDVNETMALIYET", 90, GridColumnKind::Money, kBirimFiyat, true},
    {"grdv_Spt_NetToplam", "Net Toplam", "NETTOPLAM", 90, GridColumnKind::Money, kPara, true},
    {"grdv_spt_KdvliNetToplam", "KDV'li Net Toplam", "KDVLINETTOPLAM", 100, GridColumnKind::Money, kPara, true},
    {"grdv_spt_RafKodu", "Raf Kodu", "raf_kodu", 70, GridColumnKind::Text, "", true},
    {"grdv_spt_Kampanya", "", "KAMPANYA", 30, GridColumnKind::Number, "", false},
    {"grdv_spt_Renk1", "", "RENK1", 30, GridColumnKind::Number, "", false},
};

// Invalid or null values count as unticked; everything else goes through RowSet::toBool.
bool dogruMu(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    return db::RowSet::toBool(v);
}

} // namespace

TSepetSayfasi::TSepetSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSepet"), parent)
{
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);

    pnlCari = new QWidget(this);
    pnlCari->setObjectName(QStringLiteral("pnlCari"));
    pnlCari->setFixedWidth(250);
    auto* panel = new QVBoxLayout(pnlCari);
    panel->setContentsMargins(2, 2, 2, 2);
    auto* filtre = new QHBoxLayout;
    // Each filter button starts with Tag 0. hizliFiltre reads this property, and etiketle sets it.
    auto dugme = [this, filtre](const char* ad, const char* baslik) {
        auto* b = new QToolButton(pnlCari);
        b->setObjectName(QString::fromLatin1(ad));
        b->setText(QString::fromUtf8(baslik));
        b->setProperty("Tag", 0);
        filtre->addWidget(b);
        return b;
    };
    btnTumCari = dugme("btnTumCari", "Tümü");
    btnSepetCari = dugme("btnSepetCari", "Sepet");
    btnOnlineCari = dugme("btnOnlineCari", "Online");
    panel->addLayout(filtre);
    auto* ara = new QHBoxLayout;
    edtSepetCari = new QLineEdit(pnlCari);
    edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    ara->addWidget(edtSepetCari, 1);
    btnAraCari = new QToolButton(pnlCari);
    btnAraCari->setObjectName(QStringLiteral("btnAraCari"));
    btnAraCari->setText(QStringLiteral("Ara"));
    btnAraCari->setProperty("Tag", 0);
    ara->addWidget(btnAraCari);
    panel->addLayout(ara);

    // Each card shows one row of solPanel_, with the fields named here.
    cvPersons = new liste::GridCardView(pnlCari);
    cvPersons->setObjectName(QStringLiteral("cvPersons"));
    cvPersons->addRow(QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"));
    cvPersons->addRow(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"));
    cvPersons->addRow(QStringLiteral("Koşul Kodu"), QStringLiteral("Kosul_Kodu"));
    cvPersons->addRow(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), QString::fromLatin1(kTutarBicimi));
    cvPersons->addRow(QStringLiteral("Vadesi Geçmiş"), QStringLiteral("GECIKME"), QString::fromLatin1(kTutarBicimi));
    cvPersons->setCardWidth(230);
    // HizliCariListele replaces this model's row set; the cards follow it.
    solPanel_ = new db::RowSetModel(this);
    cvPersons->setSourceModel(solPanel_);
    panel->addWidget(cvPersons, 1);
    pnlCari->hide();
    ana->addWidget(pnlCari);

    auto* sepet = new QVBoxLayout;
    sepet->setContentsMargins(2, 2, 2, 2);
    sepet->setSpacing(4);
    SepetAlaniOlustur(sepet);
    AltAlanOlustur(sepet);
    ana->addLayout(sepet, 1);

    // These handlers are connected bare because each one wraps its own listing in HataSinirinda.
    connect(btnTumCari, &QToolButton::clicked, this, &TSepetSayfasi::btnTumCariClick);
    connect(btnSepetCari, &QToolButton::clicked, this, &TSepetSayfasi::btnSepetCariClick);
    connect(btnOnlineCari, &QToolButton::clicked, this, &TSepetSayfasi::btnOnlineCariClick);
    connect(btnAraCari, &QToolButton::clicked, this, &TSepetSayfasi::btnAraCariClick);
    connect(edtSepetCari, &QLineEdit::returnPressed, this, &TSepetSayfasi::btnAraCariClick);
    connect(cvPersons, &liste::GridCardView::cardDoubleClicked, this, &TSepetSayfasi::cvPersonsDblClick);
}

// ---------------------------------------------------------------------------------------------
// Building the page

void TSepetSayfasi::SepetAlaniOlustur(QVBoxLayout* sepet)
{
    auto* ust = new QHBoxLayout;
    rdoSepet = new TRadioGrup(QString(), this);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    delete rdoSepet->layout(); // two columns: the items side by side
    // The new layout installs itself on rdoSepet, replacing the deleted one, so Ekle places the
    // items side by side.
    new QHBoxLayout(rdoSepet);
    rdoSepet->Ekle(QStringLiteral("Kullanıcı Sepeti"), QStringLiteral("0"), 0);
    rdoSepet->Ekle(QStringLiteral("Tüm Sepet"), QStringLiteral("1"), 1);
    // Starts on "Tüm Sepet"; TumSepet() treats index 1 as the whole scope.
    rdoSepet->setItemIndex(1);
    ust->addWidget(rdoSepet);
    grbTumu = new QGroupBox(this);
    grbTumu->setObjectName(QStringLiteral("grbTumu"));
    auto* tumu = new QHBoxLayout(grbTumu);
    chkSepetOnay = new QCheckBox(QStringLiteral("Tümünü Seç"), grbTumu);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    // Starts checked; chkSepetOnayClick writes the box's state after each click as the tick for
    // every line.
    chkSepetOnay->setChecked(true);
    tumu->addWidget(chkSepetOnay);
    ust->addWidget(grbTumu);
    ust->addStretch(1);
    sepet->addLayout(ust);

    grdSepet = new liste::Grid(QStringLiteral("grdSepet"), this);
    grdSepetView = grdSepet->view();
    dtsSepet = new db::RowSetModel(this);
    dtsSepet->setObjectName(QStringLiteral("dtsSepet"));
    grdSepetView->setSourceModel(dtsSepet);
    grdSepetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSepetView->setHeaderHeight(35);
    const TProperties& p = context().Properties();
    liste::GridStyle st;
    st.firstRow = p.FP_GridFirstColor;
    st.nextRow = p.FP_GridNextColor;
    st.selection = p.FP_GridActiveColor;
    st.selectionText = p.FP_GridActiveTextColor;
    st.headerText = p.FP_HeaderTextColor;
    grdSepetView->setGridStyle(st);
    // StyleKampanya is handed to UrunSatirStili for each row.
    StyleKampanya.background = Qt::white;
    StyleKampanya.bold = true;
    KolonlariOlustur();
    IpuclariniBagla();
    grdSepetView->setRowStyle([this](const GridRow& r) { return grdSepetViewStylesGetContentStyle(r); });
    sepet->addWidget(grdSepet, 1);

    // Ticks are written through the line they were read from; each write reloads the basket.
    dtsSepet->setEditable(QStringLiteral("sp_onay"), [this](int row, const QString&, const QVariant& value) {
        // One UPDATE per tick. dogruMu maps the edited value to 1 or 0, so a null value unticks
        // the line.
        db::Query q(oturum(), QString::fromUtf8(sql::basket::SepetOnayYaz));
        q.bind(QStringLiteral("sp_onay"), dogruMu(value) ? 1 : 0);
        // The line is identified by the INCKEYNO of the edited row in the current row set.
        q.bind(QStringLiteral("inckeyno"), dtsSepet->rowSet().value(row, QStringLiteral("INCKEYNO")));
        q.execute();
        return true;
    });
    // A failed tick write goes to OnayHatasi, which reports it and reloads.
    connect(dtsSepet, &db::RowSetModel::postFailed, this, &TSepetSayfasi::OnayHatasi);
    // Every posted tick reloads the whole basket, so the totals follow the ticks.
    connect(grdSepetView, &liste::GridView::editPosted, this, [this] { Yenile(); });
    connect(grdSepetView, &liste::GridView::cellDoubleClicked, this,
            [this](int row, GridColumn* c) { HataSinirinda(this, [&] { grdSepetViewCellDblClick(row, c); }); });

    pmSepet = new QMenu(this);
    pmSepet->setObjectName(QStringLiteral("pmSepet"));
    SattrSil1 = new QAction(QStringLiteral("Satır Sil"), this);
    SattrSil1->setObjectName(QStringLiteral("SattrSil1"));
    MiktarDeitir1 = new QAction(QStringLiteral("Miktar Değiştir"), this);
    MiktarDeitir1->setObjectName(QStringLiteral("MiktarDeitir1"));
    mnItemSepet_Excel = new QAction(QStringLiteral("Excel'e Aktar"), this);
    mnItemSepet_Excel->setObjectName(QStringLiteral("mnItemSepet_Excel"));
    // The Excel action is added to the menu hidden, so it is not offered.
    mnItemSepet_Excel->setVisible(false);
    // PopupEkle also adds each action to the grid, so its shortcut works there.
    for (QAction* a : {SattrSil1, MiktarDeitir1, mnItemSepet_Excel})
        PopupEkle(a);
    connect(SattrSil1, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { SattrSil1Click(); }); });
    connect(MiktarDeitir1, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { MiktarDeitir1Click(); }); });
    connect(mnItemSepet_Excel, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { mnItemSepet_ExcelClick(); }); });
    grdSepetView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSepetView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmSepet->popup(grdSepetView->viewport()->mapToGlobal(pos)); });

    connect(rdoSepet, &TRadioGrup::secimDegisti, this, [this] { HataSinirinda(this, [this] { rdoSepetClick(); }); });
    connect(chkSepetOnay, &QCheckBox::clicked, this, [this] { HataSinirinda(this, [this] { chkSepetOnayClick(); }); });
}

void TSepetSayfasi::KolonlariOlustur()
{
    for (const KolonTanimi& k : kKolonlar) {
        GridColumn* c = grdSepetView->addColumn(QString::fromUtf8(k.caption), QString::fromLatin1(k.field), k.width, k.kind,
                                                QString::fromLatin1(k.format), QString::fromLatin1(k.name));
        c->setVisible(k.visible);
    }
    GridColumn* onay = kolon(QStringLiteral("grdv_spt_Onay"));
    onay->setEditable(true);
    // The checkbox column reads and writes 1 and 0, the same values SepetOnayYaz stores.
    onay->setCheckValues(1, 0);
    onay->setAlignment(Qt::AlignCenter);
    kolon(QStringLiteral("grdSepetViewResim"))
        ->setIconMap(GridIconMap::flag(QStringLiteral("resim"), QStringLiteral("1"), QStringLiteral("Resim var")));
    kolon(QStringLiteral("grdv_spt_Muadil"))->setIconMap(GridIconMap::equivalents());
    // All four stock-state columns share one icon map; only the first column's hint differs.
    for (const char* n : {"grdv_Spt_stokdurum", "grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2", "grdv_Spt_stokdurum3"})
        kolon(QString::fromLatin1(n))->setIconMap(GridIconMap::stockStates());
    kolon(QStringLiteral("grdv_spt_FabrikaStok"))
        ->setIconMap(GridIconMap::flag(QStringLiteral("fabrika"), QStringLiteral("1"), QStringLiteral("Fabrikada var")));
    kolon(QStringLiteral("grdv_spt_Birim"))->setAlignment(Qt::AlignCenter);
    // The first balance column gets BakiyeRengi(true); the three others get false.
    kolon(QStringLiteral("Grdv_Spt_Bakiye"))->setCellStyle(arama::BakiyeRengi(true));
    for (const char* n : {"Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2", "Grdv_Spt_Bakiye3"})
        kolon(QString::fromLatin1(n))->setCellStyle(arama::BakiyeRengi(false));

    // Footer shows the summed quantity and the number of lines, counted on stok_kodu.
    grdSepetView->addSummary(QStringLiteral("miktar"), liste::SummaryKind::Sum, QStringLiteral("T.Miktar"),
                             QString::fromLatin1(kSayi));
    grdSepetView->addSummary(QStringLiteral("stok_kodu"), liste::SummaryKind::Count);
}

void TSepetSayfasi::IpuclariniBagla()
{
    kolon(QStringLiteral("grdv_spt_Muadil"))->setHint([](const GridRow& r, const GridColumn& c) {
        // The value is truncated to int before matching, so 1.9 counts as 1. Values other than 1
        // and 2 give no hint.
        switch (int(r.number(c.field()))) {
        case 1: return QStringLiteral("Muadili var, stokta mevcut");
        case 2: return QStringLiteral("Muadili var, stokta mevcut değil");
        default: return QString();
        }
    });
    // This hint queries the session each time it is requested, using the hovered line's stock
    // code.
    kolon(QStringLiteral("grdv_spt_FabrikaStok"))->setHint([this](const GridRow& r, const GridColumn&) {
        return arama::TedarikciStokAciklamasi(oturum(), r.text(QStringLiteral("stok_kodu")), plasiyer());
    });
    // Without ArayinizMetni the stock-state hints get an empty text.
    auto arayiniz = [this] { return ArayinizMetni ? ArayinizMetni() : QString(); };
    kolon(QStringLiteral("grdv_Spt_stokdurum"))->setHint([this, arayiniz](const GridRow& r, const GridColumn& c) {
        const QString kod = r.text(c.field()).trimmed();
        // For a salesman, "3YOL" shows in-transit and customer order information, joined by '\r'.
        // Other codes, and non-salesmen, get the general stock-state hint.
        if (kod == QLatin1String("3YOL") && plasiyer()) {
            const QString stok = r.text(QStringLiteral("stok_kodu"));
            return arama::YoldakiSiparisBilgisi(oturum(), stok) + QLatin1Char('\r')
                + arama::MusteriSiparisBilgisi(oturum(), stok, true);
        }
        return arama::StokDurumIpucu(kod, true, arayiniz());
    });
    for (const char* n : {"grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2", "grdv_Spt_stokdurum3"}) {
        kolon(QString::fromLatin1(n))->setHint([arayiniz](const GridRow& r, const GridColumn& c) {
            return arama::StokDurumIpucu(r.text(c.field()), false, arayiniz());
        });
    }
}

void TSepetSayfasi::AltAlanOlustur(QVBoxLayout* sepet)
{
    auto* alt = new QHBoxLayout;
    // Takes addresses of the box fields and dereferences them when adding rows, so each box must
    // exist before the call.
    auto tutarGrubu = [this](const QString& ad, const QString& baslik,
                             std::initializer_list<std::pair<const char*, TTutarKutusu**>> kutular) {
        auto* g = new QGroupBox(baslik, this);
        g->setObjectName(ad);
        auto* f = new QFormLayout(g);
        f->setContentsMargins(4, 2, 4, 2);
        for (const auto& [etiket, kutu] : kutular)
            f->addRow(QString::fromUtf8(etiket), *kutu);
        return g;
    };
    numBrutTutar = new TTutarKutusu(QStringLiteral("numBrutTutar"), this);
    numIskonto = new TTutarKutusu(QStringLiteral("numIskonto"), this);
    numAraToplam = new TTutarKutusu(QStringLiteral("numAraToplam"), this);
    numKDV = new TTutarKutusu(QStringLiteral("numKDV"), this);
    numGenelToplam = new TTutarKutusu(QStringLiteral("numGenelToplam"), this);
    numSatirIskTutar = new TTutarKutusu(QStringLiteral("numSatirIskTutar"), this);
    // Hidden, but the reload still fills it from @SATIRISK.
    numSatirIskTutar->hide();
    grpAltToplamlar = tutarGrubu(QStringLiteral("grpAltToplamlar"), QStringLiteral("Alt Toplamlar"),
                                 {{"Brüt Tutar", &numBrutTutar},
                                  {"İskonto", &numIskonto},
                                  {"Ara Toplam", &numAraToplam},
                                  {"KDV", &numKDV},
                                  {"Genel Toplam", &numGenelToplam}});
    QFont kalin = numGenelToplam->font();
    kalin.setBold(true);
    numGenelToplam->setFont(kalin);
    alt->addWidget(grpAltToplamlar);

    numKToplam = new TTutarKutusu(QStringLiteral("numKToplam"), this);
    numKKdv = new TTutarKutusu(QStringLiteral("numKKdv"), this);
    numKGenelToplam = new TTutarKutusu(QStringLiteral("numKGenelToplam"), this);
    grpKarsilanabilirToplamlar = tutarGrubu(QStringLiteral("grpKarsilanabilirToplamlar"),
                                            QStringLiteral("Karşılanabilir Toplamlar"),
                                            {{"Toplam", &numKToplam}, {"KDV", &numKKdv}, {"Genel Toplam", &numKGenelToplam}});
    // Starts hidden; the reload queries these totals only while the group is visible within the
    // page.
    grpKarsilanabilirToplamlar->hide();
    alt->addWidget(grpKarsilanabilirToplamlar);

    auto* orta = new QVBoxLayout;
    grpNotlar = new QGroupBox(QStringLiteral("Notlar"), this);
    grpNotlar->setObjectName(QStringLiteral("grpNotlar"));
    auto* notlar = new QVBoxLayout(grpNotlar);
    edtNot = new QLineEdit(grpNotlar);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(280);
    notlar->addWidget(edtNot);
    orta->addWidget(grpNotlar);
    rdoSevkiyatYeri = new TRadioGrup(QStringLiteral("Sevkiyat Yeri"), this);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    rdoSevkiyatYeri->hide();
    orta->addWidget(rdoSevkiyatYeri);
    orta->addStretch(1);
    alt->addLayout(orta, 1);

    grpIslem = new QGroupBox(QStringLiteral("İşlem"), this);
    grpIslem->setObjectName(QStringLiteral("grpIslem"));
    auto* islem = new QVBoxLayout(grpIslem);
    actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    // Sending the order is delegated to TSiparisGonderim through actHemenSiparis.
    siparisGonderim = new TSiparisGonderim(context(), this);
    connect(actHemenSiparis, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { siparisGonderim->actHemenSiparisExecute(); }); });
    btnSiparisGonder = new QPushButton(actHemenSiparis->text(), grpIslem);
    btnSiparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    // The button copies the action's enabled state whenever the action changes.
    connect(actHemenSiparis, &QAction::changed, btnSiparisGonder,
            [this] { btnSiparisGonder->setEnabled(actHemenSiparis->isEnabled()); });
    // The button only triggers the action, so the click and any other trigger take the same path.
    connect(btnSiparisGonder, &QPushButton::clicked, actHemenSiparis, &QAction::trigger);
    actSepetSil = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    btnSepetSil = new QPushButton(actSepetSil->text(), grpIslem);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    connect(btnSepetSil, &QPushButton::clicked, actSepetSil, &QAction::trigger);
    connect(actSepetSil, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { actSepetSilExecute(); }); });
    btnHizliSiparis = new QPushButton(QStringLiteral("&Hızlı Sipariş"), grpIslem);
    btnHizliSiparis->setObjectName(QStringLiteral("btnHizliSiparis"));
    btnHizliSiparis->setToolTip(QStringLiteral("Kod ve miktar listesini yapıştırarak veya Excel/CSV dosyasından "
                                               "yükleyerek sepete ekleyin"));
    connect(btnHizliSiparis, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnHizliSiparisClick(); }); });
    islem->addWidget(btnSiparisGonder);
    islem->addWidget(btnSepetSil);
    islem->addWidget(btnHizliSiparis);
    islem->addStretch(1);
    alt->addWidget(grpIslem);
    sepet->addLayout(alt);
}

GridColumn* TSepetSayfasi::kolon(const QString& name) const
{
    return grdSepetView->columnByName(name);
}

// Null actions and actions already in the menu are skipped, so repeated calls add nothing twice.
void TSepetSayfasi::PopupEkle(QAction* a)
{
    if (!a || pmSepet->actions().contains(a))
        return;
    pmSepet->addAction(a);
    grdSepetView->addAction(a); // its shortcut works while the grid has the focus
}

db::Session& TSepetSayfasi::oturum() const
{
    return SirketOturumu(context());
}

// True only for Plasiyermi equal to "E".
bool TSepetSayfasi::plasiyer() const
{
    return context().ProgramUser().Plasiyermi == kE;
}

// ---------------------------------------------------------------------------------------------
// Showing and loading

bool TSepetSayfasi::SepetteUrunVar()
{
    // Always checks the whole scope (@TUMU true), whatever rdoSepet shows. A closed database or
    // any exception gives false instead of an error.
    try {
        TDataListeModul* dm = context().DataListeModul();
        if (!dm || !dm->dbSirket->isOpen())
            return false;
        const TProgramUser& user = context().ProgramUser();
        db::Query sp = sql::prepare(*dm->dbSirket, sql::basket::spSepet);
        sp.setParameter(QStringLiteral("@CARIKOD"), user.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), user.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), user.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), user.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), true);
        for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            sp.setParameter(QString::fromLatin1(out), 0.0);
        return !sp.open().isEmpty();
    } catch (...) {
        return false;
    }
}

// Nothing happens before a successful login. The reload and the quick list are wrapped separately,
// so a failed reload does not stop the list.
void TSepetSayfasi::SayfaGosterildi()
{
    if (!context().GirisBasarili)
        return;
    HataSinirinda(this, [this] { actSepetOpenExecute(); });
    if (plasiyer())
        HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::SepetYenile()
{
    Yenile();
}

void TSepetSayfasi::Yenile()
{
    HataSinirinda(this, [this] { actSepetOpenExecute(); });
}

// Index 1 of rdoSepet is "Tüm Sepet".
bool TSepetSayfasi::TumSepet() const
{
    return rdoSepet->itemIndex() == 1;
}

// Binds the same five scope values that spSepet gets, for the plain statements of this page.
void TSepetSayfasi::kapsamBagla(db::Query& q, bool tumu) const
{
    const TProgramUser& user = context().ProgramUser();
    q.bind(QStringLiteral("CARIKOD"), user.CariKodu);
    q.bind(QStringLiteral("PLASIYERMI"), user.Plasiyermi);
    q.bind(QStringLiteral("PLASIYERKODU"), user.PlasiyerKodu);
    q.bind(QStringLiteral("TERMINALNO"), user.TerninalNo);
    q.bind(QStringLiteral("TUMU"), tumu);
}

int TSepetSayfasi::spSepetKayitSayisi() const
{
    // Reports 0 while the basket is not loaded, including during a reload and after a reload that
    // failed.
    return spSepetAcik_ ? dtsSepet->rowCount() : 0;
}

const db::RowSet& TSepetSayfasi::spSepet() const
{
    return dtsSepet->rowSet();
}

// Returns an invalid QVariant when the page has no rows, when no row is focused, or when the focus
// is out of range; callers test isValid or emptiness.
QVariant TSepetSayfasi::OdakDegeri(const QString& field) const
{
    const int row = grdSepetView->focusedRow();
    if (!doluMu() || row < 0 || row >= dtsSepet->rowCount())
        return {};
    return dtsSepet->rowSet().value(row, field);
}

// Only the five visible totals are zeroed; the hidden line-discount box and the "Karşılanabilir"
// boxes keep their values.
void TSepetSayfasi::actSepetAltBosaltExecute()
{
    for (TTutarKutusu* k : {numBrutTutar, numIskonto, numAraToplam, numKDV, numGenelToplam})
        k->setValue(0);
}

void TSepetSayfasi::actSepetOpenExecute()
{
    // the focused line, to come back to it
    const QVariant yer = OdakDegeri(QStringLiteral("INCKEYNO"));
    // The focused line's key was taken before the grid is cleared below, because clearing loses
    // the focus.
    const TProgramUser& user = context().ProgramUser();
    // The flag is cleared and the grid emptied before the query, so a failing call leaves an empty
    // grid with spSepetKayitSayisi() at 0.
    spSepetAcik_ = false;
    // An unposted tick is dropped, not written.
    grdSepetView->cancelEdit();
    dtsSepet->setRowSet(db::RowSet());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor even when the query throws.
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Query sp = sql::prepare(oturum(), sql::basket::spSepet);
    sp.setParameter(QStringLiteral("@CARIKOD"), user.CariKodu);
    sp.setParameter(QStringLiteral("@PLASIYERMI"), user.Plasiyermi);
    sp.setParameter(QStringLiteral("@PLASIYERKODU"), user.PlasiyerKodu);
    sp.setParameter(QStringLiteral("@TERMINALNO"), user.TerninalNo);
    sp.setParameter(QStringLiteral("@TUMU"), TumSepet());
    for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        sp.setParameter(QString::fromLatin1(out), 0.0);
    db::RowSet satirlar = sp.open();
    const bool bos = satirlar.isEmpty();
    dtsSepet->setRowSet(std::move(satirlar));
    spSepetAcik_ = true;
    // An empty basket zeroes the totals and returns before focus and the "Karşılanabilir" query.
    if (bos) {
        actSepetAltBosaltExecute();
        return;
    }
    // If the remembered line is gone, for example just deleted, the focus goes to the first row.
    if (!yer.isValid() || !grdSepetView->locate(QStringLiteral("INCKEYNO"), yer))
        grdSepetView->setFocusedRow(0);

    // isVisibleTo checks the group within this page, so the query runs even while the page itself
    // is hidden. If no row comes back, the boxes keep their previous values.
    if (grpKarsilanabilirToplamlar->isVisibleTo(this)) {
        db::Query q(oturum(), QString::fromUtf8(sql::basket::qrySepetKarsilanabilir));
        kapsamBagla(q, TumSepet());
        db::RowSet k = q.open();
        if (k.first()) {
            const double toplam = k.asDouble(QStringLiteral("TOPLAMTUTAR"));
            const double kdv = k.asDouble(QStringLiteral("KDVTUTAR"));
            numKToplam->setValue(toplam);
            numKKdv->setValue(kdv);
            // Genel toplam = toplam + KDV, for example 500 + 100 = 600.
            numKGenelToplam->setValue(toplam + kdv);
        }
    }

    // Output parameters are read after the call. Ara toplam = brüt − iskonto and genel toplam =
    // ara + KDV; for example brüt 1000, iskonto 150 and KDV 170 give 850 and 1020.
    const double brut = sp.parameter(QStringLiteral("@BRUTTUTAR")).toDouble();
    const double toplamIsk = sp.parameter(QStringLiteral("@TOPLAMISK")).toDouble();
    const double kdv = sp.parameter(QStringLiteral("@KDV")).toDouble();
    numBrutTutar->setValue(brut);
    numIskonto->setValue(toplamIsk);
    numSatirIskTutar->setValue(sp.parameter(QStringLiteral("@SATIRISK")).toDouble());
    numAraToplam->setValue(brut - toplamIsk);
    numKDV->setValue(kdv);
    numGenelToplam->setValue(brut - toplamIsk + kdv);
}

void TSepetSayfasi::rdoSepetClick()
{
    actSepetOpenExecute();
}

void TSepetSayfasi::tabSepetHide()
{
    // Does nothing without a pending tick. Posting writes the tick, and the editPosted connection
    // then reloads the basket.
    if (!grdSepetView->hasPendingEdit())
        return;
    TDataListeModul* dm = context().DataListeModul();
    // With no open company database the pending tick is cancelled, not posted.
    if (!dm || !dm->dbSirket || !dm->dbSirket->isOpen()) {
        grdSepetView->cancelEdit();
        return;
    }
    grdSepetView->postEdit();
}

void TSepetSayfasi::hideEvent(QHideEvent* e)
{
    TCalismaSayfasi::hideEvent(e);
    // Only hides coming from the program, such as a tab change, post the pending tick;
    // window-system hides such as minimizing do not.
    if (!e->spontaneous())
        tabSepetHide();
}

void TSepetSayfasi::OnayHatasi(const QString& message, bool connectionError)
{
    // A lost session goes to the program's handling (it reconnects); any other failure is shown
    // by it too. The basket is read again either way, so the grid shows what the server holds.
    UygulamayaHataBildir(this, std::make_exception_ptr(db::DbError(
                                   message, connectionError ? db::DbError::Kind::Connection : db::DbError::Kind::Command)));
    // The reload is queued to the event loop, so the model is not replaced while it is still
    // reporting its failed write.
    QTimer::singleShot(0, this, [this] { Yenile(); });
}

// ---------------------------------------------------------------------------------------------
// Ticking, deleting, changing

void TSepetSayfasi::chkSepetOnayClick()
{
    // The box's state after the click is the tick written to every line. The label reads "Tümünü
    // Seç" while the box is checked and "Tümünü Boşalt" while it is not.
    const bool secili = chkSepetOnay->isChecked();
    chkSepetOnay->setText(secili ? QStringLiteral("Tümünü Seç") : QStringLiteral("Tümünü Boşalt"));
    if (!doluMu())
        return;
    grdSepetView->cancelEdit(); // every line gets the new tick anyway
    const TProgramUser& user = context().ProgramUser();
    const bool tumu = TumSepet();
    // The whole-scope statement binds only the customer; the user-scope statement also binds
    // salesman flag, salesman code and terminal.
    db::Query q(oturum(), QString::fromUtf8(tumu ? sql::basket::SepetOnaylaTum : sql::basket::SepetOnaylaKullanici));
    q.bind(QStringLiteral("onay"), secili ? 1 : 0);
    q.bind(QStringLiteral("cari_kodu"), user.CariKodu);
    if (!tumu) {
        q.bind(QStringLiteral("plasiyermi"), user.Plasiyermi);
        q.bind(QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu);
        q.bind(QStringLiteral("terminal_no"), user.TerninalNo);
    }
    q.execute();
    // Reloaded directly, so a failing UPDATE skips the reload and leaves the grid as it was.
    actSepetOpenExecute();
}

void TSepetSayfasi::actSepetSilExecute()
{
    if (!doluMu())
        return;
    if (!context().SorguGoster(QStringLiteral("Sepet silinecektir,Eminmisiniz?")))
        return;
    // The basket is read again whatever the delete did.
    const auto yenile = qScopeGuard([this] { Yenile(); });
    // The delete uses the scope chosen in rdoSepet, so "Kullanıcı Sepeti" removes only this user's
    // lines of the customer.
    db::Query q(oturum(), QString::fromUtf8(sql::basket::SepetDelete));
    kapsamBagla(q, TumSepet());
    q.execute();
}

void TSepetSayfasi::SattrSil1Click()
{
    if (!doluMu())
        return;
    // The line to delete is the focused one; no focus gives no key and nothing happens.
    const QVariant key = OdakDegeri(QStringLiteral("INCKEYNO"));
    if (!key.isValid())
        return;
    if (!context().SorguGoster(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    const auto yenile = qScopeGuard([this] { Yenile(); });
    db::Query q(oturum(), QString::fromUtf8(sql::basket::SepetDeleteID));
    // The key is bound as an int.
    q.bind(QStringLiteral("KEY"), key.toInt());
    q.execute();
}

void TSepetSayfasi::MiktarDeitir1Click()
{
    if (!doluMu())
        return;
    const QString kod = OdakDegeri(QStringLiteral("stok_kodu")).toString();
    if (kod.isEmpty())
        return;
    // With a direct connection, the receivers of the signal run before the guard reloads the
    // basket.
    const auto yenile = qScopeGuard([this] { Yenile(); });
    Q_EMIT SiparisEkleIstendi(kod, QStringLiteral("sepet"));
}

void TSepetSayfasi::grdSepetViewCellDblClick(int row, GridColumn* column)
{
    // Out-of-range rows, a missing column and an empty page are ignored.
    if (!doluMu() || row < 0 || row >= dtsSepet->rowCount() || !column)
        return;
    const GridRow r(grdSepetView, row);
    const QString alan = column->field();
    if (alan.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0) {
        // Only lines whose muadil value is above 0 open the equivalents, by muadil_kod.
        if (r.number(QStringLiteral("muadil")) > 0) {
            const auto yenile = qScopeGuard([this] { Yenile(); });
            Q_EMIT MuadilSiparisIstendi(r.text(QStringLiteral("muadil_kod")));
        }
        return;
    }
    if (alan.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0) {
        // Opens the image only for lines flagged "1"; the basket is not reloaded.
        if (GridIconMap::normalise(r.value(QStringLiteral("IMG"))) == QLatin1String("1"))
            Q_EMIT ResimGosterIstendi(r.text(QStringLiteral("stok_kodu")), r.text(QStringLiteral("stok_adi")));
        return;
    }
    // The tick column is clicked, not opened.
    if (alan.compare(QLatin1String("sp_onay"), Qt::CaseInsensitive) == 0)
        return;
    // Any other column opens order entry for the line's stock code, with "sepet" as the origin,
    // and reloads afterwards.
    const QString kod = r.text(QStringLiteral("stok_kodu"));
    const auto yenile = qScopeGuard([this] { Yenile(); });
    Q_EMIT SiparisEkleIstendi(kod, QStringLiteral("sepet"));
}

void TSepetSayfasi::mmStokKoduKopyalaClick()
{
    const int row = grdSepetView->focusedRow();
    if (!doluMu() || row < 0)
        return;
    // Copies the focused cell as displayed; without a focused column the stock code column is
    // used.
    GridColumn* c = grdSepetView->focusedColumn();
    if (!c)
        c = kolon(QStringLiteral("grdv_Spt_StokKodu"));
    QGuiApplication::clipboard()->setText(grdSepetView->displayText(row, c));
}

void TSepetSayfasi::mnItemSepet_ExcelClick()
{
    // The ExcelAktar hook, when set, replaces the built-in export.
    if (ExcelAktar)
        ExcelAktar(grdSepetView);
    else
        liste::SaveToExcel(grdSepet);
}

void TSepetSayfasi::btnHizliSiparisClick()
{
    // A pending tick is posted before the dialog opens.
    tabSepetHide();
    {
        // The inner block destroys the dialog before the reload; a rejected dialog returns without
        // reloading.
        TfrmHizliSiparis frm(context(), window());
        if (HizliSiparisHazirla)
            HizliSiparisHazirla(frm);
        if (frm.exec() != QDialog::Accepted)
            return;
    }
    actSepetOpenExecute();
}

void TSepetSayfasi::mmSeciliurunleriFarkliCariyeaktarClick()
{
    if (!doluMu())
        return;
    tabSepetHide(); // a tick not yet written decides which lines move
    {
        // The dialog gets the page's scope, so in "Tüm Sepet" the move covers lines of every user
        // of the customer.
        TfrmSepetCariDegistirme frm(context(), TumSepet(), window());
        frm.exec();
    }
    // Reloaded whether the dialog moved lines or was cancelled.
    actSepetOpenExecute();
}

// ---------------------------------------------------------------------------------------------
// Styles

GridCellStyle TSepetSayfasi::grdSepetViewStylesGetContentStyle(const GridRow& r) const
{
    // Only std::exception is caught; the row then gets a default style after the message.
    try {
        return arama::UrunSatirStili(r, StyleKampanya, {&StyleRenk1, &StyleRenk2, &StyleRenk3});
    } catch (const std::exception& e) {
        context().MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), 1);
        return {};
    }
}

void TSepetSayfasi::RenkStiliAyarla(int sinif, const QColor& renk)
{
    // The grid is repainted only when the colour class was accepted.
    if (arama::RenkSinifiniBoya(sinif, renk, {&StyleRenk1, &StyleRenk2, &StyleRenk3}))
        grdSepetView->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Quick customer panel

TSepetSayfasi::HizliFiltre TSepetSayfasi::hizliFiltre() const
{
    // Checked in the order Sepet, Online, Ara; etiketle keeps at most one Tag at 1, and none at 1
    // means Tumu.
    if (btnSepetCari->property("Tag").toInt() == 1)
        return HizliFiltre::Sepet;
    if (btnOnlineCari->property("Tag").toInt() == 1)
        return HizliFiltre::Online;
    if (btnAraCari->property("Tag").toInt() == 1)
        return HizliFiltre::Ara;
    return HizliFiltre::Tumu;
}

void TSepetSayfasi::etiketle(QToolButton* aktif)
{
    // btnTumCari is not in the list, so passing nullptr sets every Tag to 0 and selects Tumu.
    for (QToolButton* b : {btnSepetCari, btnOnlineCari, btnAraCari})
        b->setProperty("Tag", b == aktif ? 1 : 0);
}

void TSepetSayfasi::btnTumCariClick()
{
    etiketle(nullptr);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnSepetCariClick()
{
    etiketle(btnSepetCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnOnlineCariClick()
{
    etiketle(btnOnlineCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnAraCariClick()
{
    // An empty search box does nothing and keeps the previous filter; the text is not trimmed, so
    // spaces alone still search.
    if (edtSepetCari->text().isEmpty())
        return;
    etiketle(btnAraCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::HizliCariListele()
{
    AppContext& ctx = context();
    // With the quick-customer option off, nothing is listed and the panel keeps its rows.
    if (!ctx.Properties().SepetRehber_HizliCari)
        return;
    using F = sql::customer::HizliCariFiltre;
    F f = F::Tumu;
    switch (hizliFiltre()) {
    case HizliFiltre::Tumu: f = F::Tumu; break;
    case HizliFiltre::Sepet: f = F::Sepet; break;
    case HizliFiltre::Online: f = F::Online; break;
    case HizliFiltre::Ara: f = F::Ara; break;
    }
    // The typed text is a bound value, never part of the statement.
    const sql::BuiltSql b = sql::customer::hizliCariListele(f, util::TrKarakterCevir(edtSepetCari->text()),
                                                            ctx.ProgramUser().PlasiyerCariKisit,
                                                            ctx.Properties().Vade_GecmisGun, ctx.Properties().KDatabase);
    // The cards are cleared before the query, so a failure leaves the panel empty. qrySolPanelSql_
    // keeps the statement text.
    solPanel_->setRowSet(db::RowSet());
    qrySolPanelSql_ = b.text;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Query q(*ctx.DataListeModul()->dbSirket, b.text);
    sql::bindAll(q, b);
    solPanel_->setRowSet(q.open());
}

void TSepetSayfasi::cvPersonsDblClick(int card)
{
    // Out-of-range card indexes are ignored.
    if (card < 0 || card >= cvPersons->cardCount())
        return;
    AppContext& ctx = context();
    const QString kod = cvPersons->value(card, QStringLiteral("CARI_KOD")).toString();
    // One error boundary covers all three steps, so a failed customer load skips clearing the
    // movements and the lock messages.
    HataSinirinda(this, [&] {
        MusteriYukle(ctx, kod, 1);
        CariHareketTemizle(window());
        KilitMesajlari(ctx);
    });
}

const db::RowSet& TSepetSayfasi::qrySolPanel() const
{
    return solPanel_->rowSet();
}
