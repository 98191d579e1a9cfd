/*
 * Builds and runs the stock search page: a criteria panel above two inner pages, a legend strip,
 * the results grid backed by a RowSetModel, and a side panel with the focused row's prices and
 * note. A search reads the widgets into TAramaParametreleri and binds them to the list procedure
 * chosen by the view mode. It loads the rows into dtListe, then logs the search and stores its
 * criteria in the search ring. Focus moves in the grid refill the side panel only while
 * scrollBagli_ is set; the open sequence clears it before loading and sets it after. Other windows
 * start searches through hidden criteria boxes that are emptied again afterwards.
 */
#include "search/AramaSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Search.h"
#include "ui/ExcelExport.h"
#include "core/util/Format.h"
#include "ui/GridBuilders.h"
#include "ui/GridIcons.h"
#include "core/util/Metin.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "db/TurkishCase.h"
#include "search/AramaIpuclari.h"
#include "search/BakiyeRengi.h"
#include "search/Tedarikci.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using liste::GridCellStyle;
using liste::GridColumn;
using liste::GridColumnKind;
using liste::GridIconMap;
using liste::GridRow;

namespace {

// The yes value of the server's flags: compared with Plasiyermi and sent as the on-value of some
// criteria.
const QString kE = QStringLiteral("E");

// The entries of the grid's popup menu in their order; entries of later windows are put in
// at their place when they are added.
const char* const kPopupSirasi[] = {
    "akipListesineEkle1",   // "Takip Listesine Ekle"
    "AlanAyarlar1",         // "Alan Ayarları"
    "ackResim",             // "Resim Göster"
    "mmMuadilleriniGoster", // "Muadillerini Göster"
    "amamlaycrnleriGster1", // "Tamamlayıcı Ürünleri Göster"
    "mnItemArama_Excel",    // "Excel'e Aktar"
    "mnItemArama_StokHareket",
    "mmStokHareket",
    "mmStokKoduKopyala",
    "mmSiparisBakiye",
    "mmSiparisBakiyeCari",
    "mnUrunSepetMusteri",
};

// A name not in the table ranks after every listed entry, so unknown actions go to the end of the
// menu in the order they were added.
int popupSirasi(const QString& name)
{
    for (int i = 0; i < int(std::size(kPopupSirasi)); ++i) {
        if (name == QLatin1String(kPopupSirasi[i]))
            return i;
    }
    return int(std::size(kPopupSirasi));
}

// One column of the results grid in declaration order.
struct KolonTanimi {
    const char* name;
    const char* caption;
    const char* field;
    int width;
    GridColumnKind kind;
    const char* format;
};

// Format strings for the number columns: kSayi has no decimals, kPara two, kTL two with a " TL"
// suffix; each has a second section after ';' with a leading minus.
const char* const kSayi = ",0.;-,0.";
const char* const kPara = ",0.00;-,0.00";
const char* const kTL = ",0.00 TL;-,0.00 TL";

// All hidden by declaration but the purchase/basket column; the column settings show them.
const KolonTanimi kKolonlar[] = {
    {"grdAramaViewResim", "", "IMG", 42, GridColumnKind::Icon, ""},
    {"grdAramaViewstokkodu", "STOK KODU", "stok_kodu", 130, GridColumnKind::Text, ""},
    {"grdAramaViewStokAdi", "ÜRÜN ADI", "stok_adi", 350, GridColumnKind::Text, ""},
    {"grdAramaViewStokNot", "Not", "STOKNOT", 34, GridColumnKind::Icon, ""},
    {"grdAramaViewUreticiKodu", "ORJİNAL KODU", "uretici_kodu", 120, GridColumnKind::Text, ""},
    {"grdAramaViewMarka", "TEDARİKÇİ", "Marka", 100, GridColumnKind::Text, ""},
    {"grdAramaViewAciklama", "AÇIKLAMA", "ACIKLAMA", 120, GridColumnKind::Text, ""},
    {"grdAramaViewAciklama1", "", "ACIKLAMA1", 100, GridColumnKind::Text, ""},
    {"grdAramaViewAciklama2", "", "ACIKLAMA2", 100, GridColumnKind::Text, ""},
    {"grdAramaViewStokIcon", "Alım / Sepet", "STOKICON", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewArac", "ARAÇ", "arac_marka", 100, GridColumnKind::Text, ""},
    {"grdAramaViewmuadil", "MUADİL", "muadil", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewtamamlayici", "T", "tamamlayici", 30, GridColumnKind::Icon, ""},
    {"grdAramaViewKampanyaAciklama", "KMP", "KMP_ACIKLAMA", 40, GridColumnKind::Icon, ""},
    {"grdAramaViewBirim", "BİRİM", "olcu_br1", 50, GridColumnKind::Text, ""},
    {"grdAramaViewMinSipAdet", "MİN. SİP. ADET", "br1_payda", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewKoliAdet", "KOLİ ADET", "br2_payda", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewStokDurumu", "Stok ", "stok_durum", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewStokDurumu1", "2", "stok_durum1", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewStokDurumu2", "3", "stok_durum2", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewStokDurumu3", "4", "", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewFabrikaStok", "Fabrika Stok", "TSTOKDURUM", 50, GridColumnKind::Icon, ""},
    {"grdAramaViewGiris", "GİRİŞ", "GIRISMIK", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewCikis", "ÇIKIŞ", "CIKISMIK", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewBakiye", "BAKIYE", "stok_bakiye", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewBakiye1", "DEPO", "stok_bakiye1", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewBakiye2", "DEPO 3", "stok_bakiye2", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewBakiye3", "", "stok_bakiye3", 60, GridColumnKind::Number, kSayi},
    {"grdAramaViewKampanya", "KMP", "KAMPANYA", 40, GridColumnKind::Icon, ""},
    {"grdAramaViewDovizFiat", "DÖVİZ FİYATI", "DOV_FIAT", 80, GridColumnKind::Money, kPara},
    {"grdAramaViewDovizTipi", "DÖVİZ TİPİ", "DOVIZ_ACIKLAMA", 60, GridColumnKind::Text, ""},
    {"grdAramaViewListeFiyati", "LİSTE FİYATI", "LISTE_FIAT", 90, GridColumnKind::Money, kPara},
    {"grdAramaViewKampanyaFiyati", "KAMPANYA FIYATI", "", 90, GridColumnKind::Money, kPara},
    {"grdAramaViewPuan", "Puan", "STOKPUAN", 50, GridColumnKind::Number, ""},
    {"grdAramaViewPuanDeger", "Stok puan Değeri", "STOKPUANDEGER", 60, GridColumnKind::Number, ""},
    {"grdAramaViewIsk1", "İSK1 %", "oran1", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk2", "İSK2 %", "oran2", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk3", "İSK3 %", "oran3", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk4", "İSK1 %", "oran4", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk5", "KMP %", "ORAN5", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk6", "İSK6 %", "ORAN6", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewIsk7", "", "ORAN7", 45, GridColumnKind::Number, kSayi},
    {"grdAramaViewNetMaliyet", "NET MALİYET", "netmaliyet", 95, GridColumnKind::Money, kTL},
    {"grdAramaViewKDVDahilMaliyet", "KDV DAHİL NET MALİYET", "KDVNETMALIYET", 105, GridColumnKind::Money, kTL},
    {"grdAramaViewSizinFiat", "SATIŞ FİYATINIZ", "sizin_fiat", 95, GridColumnKind::Money, kTL},
    {"grdAramaViewIskFiat", "İsk. Fiyat", "ISKFIAT", 95, GridColumnKind::Money, kTL},
    {"grdAramaViewRafKodu", "Raf Kodu", "raf_kodu", 70, GridColumnKind::Text, ""},
    {"grdAramaViewRenk1", "RENK", "RENK1", 40, GridColumnKind::Number, ""},
};

// The stock-status items: value sent, description shown, picture.
struct DurumKalemi {
    const char* value;
    const char* text;
    const char* icon;
};
// The first item has a single-space value, an empty text and no picture; choosing it sends that
// space as STOKDURUM, and vrtkontrol counts it as a criterion.
const DurumKalemi kDurumlar[] = {
    {" ", "", nullptr},
    {"S1", "Var", "stok-1VAR"},
    {"S2", "Kritik", "stok-2KRT"},
    {"S3", "Tedarik Sürecinde", "stok-3YOL"},
    {"S4", "Sipariş İle", "stok-4SU"},
    {"S5", "Yok", "stok-5YOK"},
    {"S6", "Arayınız", "stok-3ARA"},
    {"S7", "Mal Kabul Aşamasında", "stok-3MAL"},
    {"S8", "Fabrikada var", "stok-3TOP"},
};

// The value of an image list item (its description is the text).
QString kalemDegeri(const QComboBox* c, int index)
{
    // Image-list items carry their value as item data; an item added without data falls back to
    // its text.
    const QVariant v = c->itemData(index);
    return v.isValid() ? v.toString() : c->itemText(index);
}

// Text parameters are never NULL: an empty criterion is the empty string.
QString bos(const QString& s)
{
    // isNull is tested, not isEmpty, so only a default-constructed string is replaced.
    return s.isNull() ? QStringLiteral("") : s;
}

// Sets a list's text: typed into an editable one, chosen among the items of a fixed one.
void metinAyarla(QComboBox* c, const QString& text)
{
    // An editable list keeps text that matches no item: the index moves only on a match, and the
    // edit text is set either way.
    if (c->isEditable()) {
        const int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        c->setEditText(text);
    } else {
        // On a fixed list a text with no item gives findText -1, which leaves nothing chosen.
        c->setCurrentIndex(c->findText(text));
    }
}

QLabel* etiket(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Lists never add typed text as an item (NoInsert) and show up to 20 rows when opened.
QComboBox* secimListesi(const QString& name, bool editable, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(130);
    c->setMaxVisibleItems(20);
    return c;
}

// Side-panel value boxes: read-only, right-aligned and never focused, so Tab passes over them.
QLineEdit* saltOkunur(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// The criteria panel is built first and put at the top of the base page's layout; the result
// page's legend and grid follow on their own layout.
TAramaSayfasi::TAramaSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabArama"), parent)
{
    pgcAna = IcSayfalarOlustur(QStringLiteral("pgcAna"));
    tabStokListesi = IcSayfaEkle(pgcAna, QStringLiteral("tabStokListesi"), QStringLiteral("Stok Listesi"));
    tabOemNumaralari = IcSayfaEkle(pgcAna, QStringLiteral("tabOemNumaralari"), QStringLiteral("OEM Numaraları"));

    KriterPaneliOlustur(this);
    // The criteria sit above the inner pages, so a search from the OEM page keeps them.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, pnlSearchNew);

    // LejantOlustur and SonucAlaniOlustur cast tabStokListesi's layout to QVBoxLayout and append
    // to it, so this layout must be a QVBoxLayout and exist before they run.
    auto* sonuc = new QVBoxLayout(tabStokListesi);
    sonuc->setContentsMargins(2, 2, 2, 2);
    sonuc->setSpacing(2);
    LejantOlustur(tabStokListesi);
    SonucAlaniOlustur(tabStokListesi);
}

TAramaSayfasi::~TAramaSayfasi() = default;

// ---------------------------------------------------------------------------------------------
// Building the page

void TAramaSayfasi::KriterPaneliOlustur(QWidget* sayfa)
{
    // Every criterion widget is a child of pnlSearchNew; the firm-dependent ones are hidden, all
    // are laid out on a three-row grid, and the buttons and lists are wired at the end.
    pnlSearchNew = new QFrame(sayfa);
    pnlSearchNew->setObjectName(QStringLiteral("pnlSearchNew"));
    pnlSearchNew->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pnlSearchNew);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    lblHizliArama = etiket(QStringLiteral("lblHizliArama"), QStringLiteral("Hızlı Arama"), pnlSearchNew);
    edtHizliArama = new QLineEdit(pnlSearchNew);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    edtHizliArama->setMinimumWidth(250);
    edtHizliArama->setClearButtonEnabled(true);
    // The filter gives the box its double-click select-all and its Enter-as-search handling in
    // eventFilter.
    edtHizliArama->installEventFilter(this);
    // Upper-case input, with the Turkish letters' own capitals (i -> İ).
    connect(edtHizliArama, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Runs on every user edit. The cursor is put back because setText moves it to the end.
        // setText does not emit textEdited, so this handler does not call itself.
        const QString upper = db::turkishUpper(t);
        if (upper != t) {
            const int pos = edtHizliArama->cursorPosition();
            edtHizliArama->setText(upper);
            edtHizliArama->setCursorPosition(pos);
        }
    });

    lblMarka = etiket(QStringLiteral("lblMarka"), QStringLiteral("Tedarikçi"), pnlSearchNew);
    lblMarka->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    lblMarka->setCursor(Qt::PointingHandCursor);
    cmbMarka = secimListesi(QStringLiteral("cmbMarka"), true, pnlSearchNew);
    // The blank first item lets the supplier be emptied; index -1 starts the list with nothing
    // chosen.
    cmbMarka->addItem(QString());
    cmbMarka->setCurrentIndex(-1);

    lblAracMarka = etiket(QStringLiteral("lblAracMarka"), QStringLiteral("Araç Marka"), pnlSearchNew);
    cmbAracMarka = secimListesi(QStringLiteral("cmbAracMarka"), false, pnlSearchNew);
    cmbAracMarka->addItem(QString());
    cmbAracMarka->setCurrentIndex(-1);
    lblModel = etiket(QStringLiteral("lblModel"), QStringLiteral("Araç Model"), pnlSearchNew);
    cmbModel = secimListesi(QStringLiteral("cmbModel"), false, pnlSearchNew);

    lblDurum = etiket(QStringLiteral("lblDurum"), QStringLiteral("Stok Durumu"), pnlSearchNew);
    cmbDurum = secimListesi(QStringLiteral("cmbDurum"), false, pnlSearchNew);
    // Items with a picture take it from GridIcons; the blank first item has none. Each item
    // carries its value ("S1" ...) as data for kalemDegeri.
    for (const DurumKalemi& d : kDurumlar) {
        if (d.icon)
            cmbDurum->addItem(liste::GridIcons::icon(QString::fromLatin1(d.icon)), QString::fromUtf8(d.text),
                              QString::fromLatin1(d.value));
        else
            cmbDurum->addItem(QString::fromUtf8(d.text), QString::fromLatin1(d.value));
    }
    cmbDurum->setCurrentIndex(-1);

    lblAna = etiket(QStringLiteral("lblAna"), QStringLiteral("Ürün Ana Kategori"), pnlSearchNew);
    cmbAna = secimListesi(QStringLiteral("cmbAna"), false, pnlSearchNew);
    // The blank first category item carries a single space as its value. AramaParametreleri skips
    // index 0 of cmbAna but sends cmbAlt1's value for any index from 0 up.
    cmbAna->addItem(QString(), QStringLiteral(" "));
    cmbAna->setCurrentIndex(-1);
    lblAlt1 = etiket(QStringLiteral("lblAlt1"), QStringLiteral("Ürün Alt Kategori"), pnlSearchNew);
    cmbAlt1 = secimListesi(QStringLiteral("cmbAlt1"), false, pnlSearchNew);
    cmbAlt1->addItem(QString(), QStringLiteral(" "));
    cmbAlt1->setCurrentIndex(-1);
    lblAlt2 = etiket(QStringLiteral("lblAlt2"), QStringLiteral("Alt Ürün Grubu 2"), pnlSearchNew);
    cmbAlt2 = secimListesi(QStringLiteral("cmbAlt2"), false, pnlSearchNew);
    // The second group level belongs to the firm layouts that use it: they show the list and fill it.
    lblAlt2->hide();
    cmbAlt2->hide();
    // The action is in no menu or button here; triggering it fills cmbAlt2 through HataSinirinda.
    actAltKategori2Load = new QAction(this);
    actAltKategori2Load->setObjectName(QStringLiteral("actAltKategori2Load"));
    connect(actAltKategori2Load, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { actAltKategori2LoadExecute(); }); });

    chkKmp = new QCheckBox(QStringLiteral("Kampanya"), pnlSearchNew);
    chkKmp->setObjectName(QStringLiteral("chkKmp"));
    chkYeni = new QCheckBox(QStringLiteral("Yeni Ürün"), pnlSearchNew);
    chkYeni->setObjectName(QStringLiteral("chkYeni"));

    // Firm-dependent: the firm layout shows them and gives their labels.
    lblOrjinalKodu = etiket(QStringLiteral("lblOrjinalKodu"), QString(), pnlSearchNew);
    edtOrjinalKodu = new QLineEdit(pnlSearchNew);
    edtOrjinalKodu->setObjectName(QStringLiteral("edtOrjinalKodu"));
    lblGrupKodu = etiket(QStringLiteral("lblGrupKodu"), QString(), pnlSearchNew);
    edtGrupKodu = new QLineEdit(pnlSearchNew);
    edtGrupKodu->setObjectName(QStringLiteral("edtGrupKodu"));
    chkLDYedek = new QCheckBox(pnlSearchNew);
    chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    // Hidden until a firm layout shows them; while hidden they still count in vrtkontrol and
    // AramaParametreleri, where an empty box means no criterion.
    for (QWidget* w : {static_cast<QWidget*>(lblOrjinalKodu), static_cast<QWidget*>(edtOrjinalKodu),
                       static_cast<QWidget*>(lblGrupKodu), static_cast<QWidget*>(edtGrupKodu),
                       static_cast<QWidget*>(chkLDYedek)})
        w->hide();

    // Each label names its box, so whoever shows, hides or captions a box by name takes its label along.
    const std::pair<QLabel*, QWidget*> etiketler[] = {
        {lblHizliArama, edtHizliArama}, {lblMarka, cmbMarka}, {lblAracMarka, cmbAracMarka}, {lblModel, cmbModel},
        {lblDurum, cmbDurum},           {lblAna, cmbAna},     {lblAlt1, cmbAlt1},           {lblAlt2, cmbAlt2},
        {lblOrjinalKodu, edtOrjinalKodu}, {lblGrupKodu, edtGrupKodu},
    };
    for (const auto& [etiket, kutu] : etiketler)
        etiket->setBuddy(kutu);

    // Hidden criteria other windows fill.
    edtMuadil = new QLineEdit(pnlSearchNew);
    edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    edtMuadil->hide();
    edtTamamlayici = new QLineEdit(pnlSearchNew);
    edtTamamlayici->setObjectName(QStringLiteral("edtTamamlayici"));
    edtTamamlayici->hide();

    btnBul = new QPushButton(QStringLiteral("Bul"), pnlSearchNew);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    // Default while the grid lacks the focus; eventFilter turns this off on the grid's FocusIn and
    // back on at FocusOut.
    btnBul->setDefault(true);
    btnBul->setMinimumWidth(80);
    btnTemizle = new QPushButton(QStringLiteral("Temizle"), pnlSearchNew);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnTemizle->setMinimumWidth(80);
    btnOnceki = new QPushButton(QStringLiteral("<"), pnlSearchNew);
    btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    btnOnceki->setFixedWidth(28);
    btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), pnlSearchNew);
    btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    // The Tag property holds the view mode, 0 for the list and 1 for the catalogue;
    // KatalogGorunumu reads it and GorunumDegistir writes it.
    btnGorunum->setProperty("Tag", 0);
    btnGorunum->hide();

    // Row 0: text, supplier, state, flags, search. Row 1: categories and vehicle, clear.
    // Row 2: the second group level and the firm's own criteria.
    g->addWidget(lblHizliArama, 0, 0);
    g->addWidget(edtHizliArama, 0, 1, 1, 3);
    g->addWidget(lblMarka, 0, 4);
    g->addWidget(cmbMarka, 0, 5);
    g->addWidget(lblDurum, 0, 6);
    g->addWidget(cmbDurum, 0, 7);
    auto* bayraklar = new QHBoxLayout;
    bayraklar->setSpacing(8);
    bayraklar->addWidget(chkKmp);
    bayraklar->addWidget(chkYeni);
    bayraklar->addWidget(chkLDYedek);
    bayraklar->addStretch();
    g->addLayout(bayraklar, 0, 8);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(4);
    dugmeler->addWidget(btnOnceki);
    dugmeler->addWidget(btnBul);
    g->addLayout(dugmeler, 0, 9);

    g->addWidget(lblAna, 1, 0);
    g->addWidget(cmbAna, 1, 1);
    g->addWidget(lblAlt1, 1, 2);
    g->addWidget(cmbAlt1, 1, 3);
    g->addWidget(lblAracMarka, 1, 4);
    g->addWidget(cmbAracMarka, 1, 5);
    g->addWidget(lblModel, 1, 6);
    g->addWidget(cmbModel, 1, 7);
    auto* sag = new QHBoxLayout;
    sag->setSpacing(4);
    sag->addStretch();
    sag->addWidget(btnGorunum);
    g->addLayout(sag, 1, 8);
    g->addWidget(btnTemizle, 1, 9);

    g->addWidget(lblAlt2, 2, 0);
    g->addWidget(cmbAlt2, 2, 1);
    g->addWidget(lblOrjinalKodu, 2, 2);
    g->addWidget(edtOrjinalKodu, 2, 3);
    g->addWidget(lblGrupKodu, 2, 4);
    g->addWidget(edtGrupKodu, 2, 5);
    btnFirsat = new QPushButton(QStringLiteral("FIRSAT ÜRÜNLERİNİ GETİR"), pnlSearchNew);
    btnFirsat->setObjectName(QStringLiteral("btnFirsat"));
    btnFirsat->hide();
    g->addWidget(btnFirsat, 2, 6, 1, 4);
    // Columns 3 and 8 take the spare width, so the quick-search box and the flag row widen with
    // the window.
    g->setColumnStretch(3, 1);
    g->setColumnStretch(8, 1);

    // Enter anywhere in the panel is "Bul" (the panel's default button).
    for (QWidget* w : pnlSearchNew->findChildren<QWidget*>()) {
        // Buttons are skipped so that Enter on a focused button presses that button. Only widgets
        // that exist now get the filter; a widget created later gets none.
        if (!qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    }

    connect(btnBul, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { actBulExecute(); }); });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { actTemizleExecute(); }); });
    connect(btnFirsat, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnFirsatClick(); }); });
    connect(btnOnceki, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnOncekiClick(); }); });
    connect(btnGorunum, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGorunumClick(); }); });
    // currentIndexChanged also fires on index changes made in code, such as actTemizleExecute or
    // metinAyarla; the list fills block signals so that loading items does not trigger these
    // handlers.
    connect(cmbAna, &QComboBox::currentIndexChanged, this, [this] { HataSinirinda(this, [this] { cmbAnaPropertiesChange(); }); });
    connect(cmbAracMarka, &QComboBox::currentIndexChanged, this,
            [this] { HataSinirinda(this, [this] { cmbAracMarkaPropertiesChange(); }); });
}

void TAramaSayfasi::LejantOlustur(QWidget* sayfa)
{
    // Builds one row holding the legend strip of icon-and-caption items and the hidden currency
    // box, and appends it to the page's QVBoxLayout.
    auto* satir = new QHBoxLayout;
    satir->setSpacing(6);
    Panel12 = new QWidget(sayfa);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* l = new QHBoxLayout(Panel12);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(10);
    // One icon and caption per item.
    auto kalem = [&](const QString& name, const QString& icon, const QString& text, const QString& hint) {
        auto* w = new QWidget(Panel12);
        w->setObjectName(name);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(3, 1, 3, 1);
        h->setSpacing(3);
        auto* resim = new QLabel(w);
        // The picture is drawn at the page's device pixel ratio so it stays sharp on scaled
        // screens.
        resim->setPixmap(liste::GridIcons::pixmap(icon, liste::IconSize::Small, devicePixelRatioF()));
        auto* yazi = new QLabel(text, w);
        yazi->setObjectName(name.startsWith(QLatin1String("pnl")) ? QStringLiteral("lbl") + name.mid(3)
                                                                 : name + QStringLiteral("Yazi"));
        h->addWidget(resim);
        h->addWidget(yazi);
        if (!hint.isEmpty())
            w->setToolTip(hint);
        l->addWidget(w);
        return std::pair{w, yazi};
    };
    kalem(QStringLiteral("pnlStokVar"), QStringLiteral("stok-1VAR"), QStringLiteral("Stok Var"), {});
    kalem(QStringLiteral("pnlStokYok"), QStringLiteral("stok-5YOK"), QStringLiteral("Stok Yok"), {});
    kalem(QStringLiteral("pnlStokKritik"), QStringLiteral("stok-2KRT"), QStringLiteral("Kritik Miktar"), {});
    auto arayiniz = kalem(QStringLiteral("pnlStokArayiniz"), QStringLiteral("stok-3ARA"), QStringLiteral("Arayınız.."), {});
    // This caption is kept because the "3ARA" stock-state hints read its text; changing the
    // caption changes those hints.
    lblStokDurumInfoArayiniz = arayiniz.second;
    lblStokDurumInfoArayiniz->setObjectName(QStringLiteral("lblStokDurumInfoArayiniz"));
    kalem(QStringLiteral("pnlStokTedarik"), QStringLiteral("stok-3YOL"), QStringLiteral("Tedarik Sürecinde"), {});
    kalem(QStringLiteral("pnlStokSiparisIle"), QStringLiteral("stok-4SU"), QStringLiteral("Sipariş İle"), {});
    pnlMuadilK = kalem(QStringLiteral("pnlMuadilK"), QStringLiteral("muadil-var"), QStringLiteral("Muadili var"),
                       QStringLiteral("Muadili var Stokta mevcut")).first;
    pnlMuadilY = kalem(QStringLiteral("pnlMuadilY"), QStringLiteral("muadil-yok"), QStringLiteral("Muadili var"),
                       QStringLiteral("Muadili var Stokta mevcut değil")).first;
    pnlMuadilT = kalem(QStringLiteral("pnlMuadilT"), QStringLiteral("muadil-var"), QStringLiteral("Muadili var"), {}).first;
    pnlMuadilT->hide();
    kalem(QStringLiteral("pnlTamamlayici"), QStringLiteral("tamamlayici"), QStringLiteral("Tamamlayıcısı var"), {});
    pnlKampanya = new QLabel(QStringLiteral("Kampanyalı ürünler"), Panel12);
    pnlKampanya->setObjectName(QStringLiteral("pnlKampanya"));
    // autoFillBackground is needed for the label to paint the palette's Window colour; without it
    // the green would not show.
    pnlKampanya->setAutoFillBackground(true);
    pnlKampanya->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QLabel*>(pnlKampanya)->setContentsMargins(6, 1, 6, 1);
    {
        QPalette pal = pnlKampanya->palette();
        pal.setColor(QPalette::Window, QColor(198, 255, 198));
        pnlKampanya->setPalette(pal);
    }
    l->addWidget(pnlKampanya);
    l->addStretch();
    // The strip keeps its own height beside the taller currency box.
    satir->addWidget(Panel12, 1, Qt::AlignVCenter);

    // Currency rates, shown by the settings.
    pnlDoviz = new QGroupBox(QStringLiteral("Döviz Kurları"), sayfa);
    pnlDoviz->setObjectName(QStringLiteral("pnlDoviz"));
    auto* d = new QHBoxLayout(pnlDoviz);
    d->setContentsMargins(6, 0, 6, 2);
    pnlEuro = etiket(QStringLiteral("pnlEuro"), QString(), pnlDoviz);
    pnlDolar = etiket(QStringLiteral("pnlDolar"), QString(), pnlDoviz);
    d->addWidget(etiket(QStringLiteral("lblEuro"), QStringLiteral("Euro :"), pnlDoviz));
    d->addWidget(pnlEuro);
    d->addSpacing(8);
    d->addWidget(etiket(QStringLiteral("lblDolar"), QStringLiteral("Dolar :"), pnlDoviz));
    d->addWidget(pnlDolar);
    pnlDoviz->hide();
    satir->addWidget(pnlDoviz);
    // The constructor calls this before SonucAlaniOlustur, so the legend row sits above the grid.
    static_cast<QVBoxLayout*>(sayfa->layout())->addLayout(satir);
}

void TAramaSayfasi::SonucAlaniOlustur(QWidget* sayfa)
{
    // Creates the grid over dtListe, styles it from the settings, adds its columns, hints and
    // menu, wires its signals and puts the side panel to its right. The row gets stretch 1 and
    // takes the page's remaining height.
    auto* govde = new QHBoxLayout;
    govde->setSpacing(4);

    grdArama = new liste::Grid(QStringLiteral("grdArama"), sayfa);
    grdAramaView = grdArama->view();
    // Owned by the page. qryListeKapat and actBulExecute swap its RowSet; the grid keeps this one
    // model.
    dtListe = new db::RowSetModel(this);
    dtListe->setObjectName(QStringLiteral("dtListe"));
    grdAramaView->setSourceModel(dtListe);
    // Editing is off, so double-click and Enter only lead to the order requests below.
    grdAramaView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAramaView->setHeaderHeight(35);
    grdAramaView->setAutoRowHeight(true);
    grdAramaView->setTabKeyNavigation(true);
    const TProperties& p = context().Properties();
    liste::GridStyle st;
    st.firstRow = p.FP_GridFirstColor;
    st.nextRow = p.FP_GridNextColor;
    st.selection = p.FP_GridActiveColor;
    st.selectionText = p.FP_GridActiveTextColor;
    st.headerText = p.FP_HeaderTextColor;
    st.gridLines = QColor(235, 235, 235);
    grdAramaView->setGridStyle(st);
    // StyleKampanya is handed to UrunSatirStili for campaign rows; its colour is read from the
    // settings once, when the page is built.
    StyleKampanya.background = p.FP_GridKmpColor;
    StyleKampanya.bold = true;
    // The filter moves the default-button role between the grid and Bul as the grid's focus
    // changes.
    grdAramaView->installEventFilter(this);

    // KolonlariOlustur has to run before IpuclariniBagla and the row style, which look the columns
    // up by name.
    KolonlariOlustur();
    IpuclariniBagla();
    grdAramaView->setRowStyle([this](const GridRow& r) { return grdAramaViewStylesGetContentStyle(r); });

    connect(grdAramaView, &liste::GridView::cellDoubleClicked, this,
            [this](int row, GridColumn* c) { HataSinirinda(this, [&] { grdAramaViewCellDblClick(row, c); }); });
    connect(grdAramaView, &liste::GridView::enterPressed, this,
            [this](int row, GridColumn*) { HataSinirinda(this, [&] { grdAramaViewEnter(row); }); });
    // Focus moves are ignored while scrollBagli_ is false, between qryListeBeforeOpen and
    // qryListeAfterOpen, so loading a new row set does not fill the panel and query the note
    // mid-search.
    connect(grdAramaView, &liste::GridView::focusedRowChanged, this, [this](int) {
        if (scrollBagli_)
            HataSinirinda(this, [this] { qryListeAfterScroll(); });
    });
    PopupOlustur();
    govde->addWidget(grdArama, 1);

    IskontoPaneliOlustur(sayfa);
    govde->addWidget(pnlIskonto);
    static_cast<QVBoxLayout*>(sayfa->layout())->addLayout(govde, 1);
}

void TAramaSayfasi::KolonlariOlustur()
{
    // Every column is added hidden in table order; only the purchase/basket column is made visible
    // below.
    for (const KolonTanimi& k : kKolonlar) {
        GridColumn* c = grdAramaView->addColumn(QString::fromUtf8(k.caption), QString::fromLatin1(k.field), k.width,
                                                k.kind, QString::fromLatin1(k.format), QString::fromLatin1(k.name));
        c->setVisible(false);
    }
    auto ikon = [this](const char* name, liste::GridIconMapPtr map) { kolon(QString::fromLatin1(name))->setIconMap(std::move(map)); };
    ikon("grdAramaViewResim", GridIconMap::flag(QStringLiteral("resim"), QStringLiteral("1"), QStringLiteral("Resim var")));
    ikon("grdAramaViewStokNot", GridIconMap::flag(QStringLiteral("not"), QStringLiteral("1"), QStringLiteral("Not var")));
    ikon("grdAramaViewStokIcon", GridIconMap::purchaseBasket());
    ikon("grdAramaViewmuadil", GridIconMap::equivalents());
    ikon("grdAramaViewtamamlayici",
         GridIconMap::flag(QStringLiteral("tamamlayici"), QStringLiteral("1"), QStringLiteral("Tamamlayıcısı var")));
    ikon("grdAramaViewKampanyaAciklama",
         GridIconMap::flag(QStringLiteral("kampanya-yuzde"), QStringLiteral("1"), QStringLiteral("Kampanya")));
    // All four status columns share the stock-state icon map.
    for (const char* n : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
                          "grdAramaViewStokDurumu3"})
        ikon(n, GridIconMap::stockStates());
    ikon("grdAramaViewFabrikaStok",
         GridIconMap::flag(QStringLiteral("fabrika"), QStringLiteral("1"), QStringLiteral("Fabrikada var")));
    ikon("grdAramaViewKampanya", GridIconMap::campaigns());
    kolon(QStringLiteral("grdAramaViewBirim"))->setAlignment(Qt::AlignCenter);
    kolon(QStringLiteral("grdAramaViewStokIcon"))->setVisible(true);

    // Three columns are kept as members: GorunumDegistir switches the picture column, and the
    // hints and styles below use the other two.
    grdAramaViewResim = kolon(QStringLiteral("grdAramaViewResim"));
    grdAramaViewKDVDahilMaliyet = kolon(QStringLiteral("grdAramaViewKDVDahilMaliyet"));
    grdAramaViewSizinFiat = kolon(QStringLiteral("grdAramaViewSizinFiat"));

    // The net cost with VAT stands out white and bold in every row.
    GridCellStyle kdvDahil;
    kdvDahil.background = Qt::white;
    kdvDahil.text = Qt::black;
    kdvDahil.bold = true;
    // The style is captured by value and returned unchanged for every row.
    grdAramaViewKDVDahilMaliyet->setCellStyle([kdvDahil](const GridRow&, const GridColumn&) { return kdvDahil; });

    // Balances by the one rule of every stock grid.
    kolon(QStringLiteral("grdAramaViewBakiye"))->setCellStyle(arama::BakiyeRengi(true));
    for (const char* n : {"grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBakiye3"})
        kolon(QString::fromLatin1(n))->setCellStyle(arama::BakiyeRengi(false));
}

GridColumn* TAramaSayfasi::kolon(const QString& name) const
{
    return grdAramaView->columnByName(name);
}

void TAramaSayfasi::IpuclariniBagla()
{
    // Each hint callback runs when its hint is shown. It reads the settings, the user and the
    // legend caption at that moment, and the ones that query the server use oturum() then.
    GridColumn* stokKodu = kolon(QStringLiteral("grdAramaViewstokkodu"));
    // The stock code is read through the column's field, so the look-ups follow that column's
    // field.
    auto kodu = [stokKodu](const GridRow& r) { return r.text(stokKodu->field()); };

    // First status column: salesmen see the pending orders (always, or for "3YOL" only).
    kolon(QStringLiteral("grdAramaViewStokDurumu"))->setHint([this, kodu](const GridRow& r, const GridColumn& c) {
        const QString kod = r.text(c.field()).trimmed();
        if (kod.isEmpty())
            return QString();
        // For a salesman the pending orders replace the state text: for every code when
        // YoldaSiparisMiktari is set, otherwise only for "3YOL". A salesman on "1VAR" without the
        // setting gets "Stok Var".
        if (plasiyer() && (context().Properties().YoldaSiparisMiktari || kod == QLatin1String("3YOL")))
            return arama::BekleyenSiparisMetni(oturum(), kodu(r), true);
        return arama::StokDurumIpucu(kod, true, lblStokDurumInfoArayiniz->text());
    });
    for (const char* n : {"grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewStokDurumu3"}) {
        kolon(QString::fromLatin1(n))->setHint([this](const GridRow& r, const GridColumn& c) {
            // The code is not trimmed here; StokDurumIpucu trims it itself.
            return arama::StokDurumIpucu(r.text(c.field()), false, lblStokDurumInfoArayiniz->text());
        });
    }
    kolon(QStringLiteral("grdAramaViewStokIcon"))->setHint([this, kodu](const GridRow& r, const GridColumn& c) {
        const QString kod = r.text(c.field()).trimmed();
        // Asking with an empty N first tells whether the code has any hint; "234" and unknown
        // codes stop here, before a server call.
        if (arama::StokIconIpucu(kod, {}).isEmpty())
            return QString(); // no hint, so no need to ask the server
        // Only codes holding a 4 need the other-basket quantity: "12" gets its text with no query,
        // while "14" queries DigerSepetMiktari with the user's CariKodu.
        const QString n = arama::StokIconDigerSepet(kod)
            ? arama::DigerSepetMiktari(oturum(), kodu(r), context().ProgramUser().CariKodu)
            : QString();
        return arama::StokIconIpucu(kod, n);
    });
    // The rates and costs are read from their columns even when those are hidden.
    std::vector<GridColumn*> oranlar;
    // The vector keeps columns grdAramaViewIsk1 to 7 in order, so oranlar[0..6] in ListeFiyatIpucu
    // are rates 1 to 7.
    for (int i = 1; i <= 7; ++i)
        oranlar.push_back(kolon(QStringLiteral("grdAramaViewIsk%1").arg(i)));
    GridColumn* net = kolon(QStringLiteral("grdAramaViewNetMaliyet"));
    GridColumn* kdvNet = grdAramaViewKDVDahilMaliyet;
    kolon(QStringLiteral("grdAramaViewListeFiyati"))->setHint([oranlar, net, kdvNet](const GridRow& r, const GridColumn&) {
        double o[7];
        for (int i = 0; i < 7; ++i)
            o[i] = r.number(oranlar[size_t(i)]->field());
        return arama::ListeFiyatIpucu(o, r.number(net->field()), r.number(kdvNet->field()));
    });
    grdAramaViewSizinFiat->setHint([kdvNet](const GridRow& r, const GridColumn&) {
        bool ok = false;
        // The hint is empty when the net cost with VAT is not a number, instead of formatting it
        // as 0.
        const double v = r.number(kdvNet->field(), &ok);
        return ok ? arama::SizinFiyatIpucu(v) : QString();
    });
    kolon(QStringLiteral("grdAramaViewKampanya"))->setHint([](const GridRow& r, const GridColumn& c) {
        // The campaign value is truncated to int, so 1.0 and 2.0 pick the two campaign texts.
        return arama::KampanyaIpucu(int(r.number(c.field())));
    });
    kolon(QStringLiteral("grdAramaViewmuadil"))->setHint([this](const GridRow& r, const GridColumn& c) {
        // MuadilVarYok is read from the settings each time the hint shows.
        return arama::MuadilIpucu(int(r.number(c.field())), context().Properties().MuadilVarYok);
    });
    kolon(QStringLiteral("grdAramaViewtamamlayici"))->setHint([](const GridRow& r, const GridColumn& c) {
        return arama::TamamlayiciIpucu(r.number(c.field()));
    });
    kolon(QStringLiteral("grdAramaViewFabrikaStok"))->setHint([this, kodu](const GridRow& r, const GridColumn& c) {
        // The supplier text is queried only when the factory flag normalises to "1"; other rows
        // show no hint and cost no query.
        if (GridIconMap::normalise(r.value(c.field())) != QLatin1String("1"))
            return QString();
        return arama::TedarikciStokAciklamasi(oturum(), kodu(r), plasiyer());
    });
    kolon(QStringLiteral("grdAramaViewStokNot"))->setHint([this, kodu](const GridRow& r, const GridColumn& c) {
        // Likewise the note is queried only when the row's note flag is set.
        if (GridIconMap::normalise(r.value(c.field())) != QLatin1String("1"))
            return QString();
        return arama::StokNotuGetir(oturum(), kodu(r));
    });
}

void TAramaSayfasi::PopupOlustur()
{
    // Creates the grid's context menu with its own two entries; entries added later go in through
    // PopupEkle, ordered by kPopupSirasi.
    pmArama = new QMenu(this);
    pmArama->setObjectName(QStringLiteral("pmArama"));
    AlanAyarlar1 = new QAction(QStringLiteral("Alan Ayarları"), this);
    AlanAyarlar1->setObjectName(QStringLiteral("AlanAyarlar1"));
    // The entry only emits AlanAyarlariIstendi; the page itself does nothing more with it.
    connect(AlanAyarlar1, &QAction::triggered, this, [this] { Q_EMIT AlanAyarlariIstendi(); });
    PopupEkle(AlanAyarlar1);
    mnItemArama_Excel = new QAction(QStringLiteral("Excel'e Aktar"), this);
    mnItemArama_Excel->setObjectName(QStringLiteral("mnItemArama_Excel"));
    mnItemArama_Excel->setVisible(false);
    connect(mnItemArama_Excel, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { mnItemArama_ExcelClick(); }); });
    PopupEkle(mnItemArama_Excel);
    grdAramaView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped from viewport coordinates, which is what customContextMenuRequested
    // reports for an item view.
    connect(grdAramaView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmArama->popup(grdAramaView->viewport()->mapToGlobal(pos)); });
}

void TAramaSayfasi::PopupEkle(QAction* a)
{
    // Null actions and actions already in the menu are ignored, so adding an entry twice does
    // nothing.
    if (!a || pmArama->actions().contains(a))
        return;
    const int sira = popupSirasi(a->objectName());
    QAction* once = nullptr;
    // The entry goes before the first one ranked after it; a null target appends. With
    // AlanAyarlar1 (1) and mnItemArama_Excel (5) present, mmMuadilleriniGoster (3) lands between
    // them.
    for (QAction* x : pmArama->actions()) {
        if (popupSirasi(x->objectName()) > sira) {
            once = x;
            break;
        }
    }
    pmArama->insertAction(once, a);
    // The entry's shortcut works while the grid has the focus.
    grdAramaView->addAction(a);
}

void TAramaSayfasi::IskontoPaneliOlustur(QWidget* sayfa)
{
    // Builds the fixed-width side panel: the list price, rates 1-7 in two caption/value rows, the
    // net costs and the note, filled by PaneliDoldur and StokNotuYukle. It starts hidden and
    // ackIskontoExecute toggles it.
    pnlIskonto = new QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), sayfa);
    pnlIskonto->setObjectName(QStringLiteral("pnlIskonto"));
    pnlIskonto->setFixedWidth(250);
    auto* v = new QVBoxLayout(pnlIskonto);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(3);

    // Adds one caption-and-value row and stores the new box through the reference, so the member
    // pointer is set when the lambda returns.
    auto satir = [&](const QString& lblName, const QString& caption, QLineEdit*& edt, const QString& edtName) {
        auto* h = new QHBoxLayout;
        h->addWidget(etiket(lblName, caption, pnlIskonto), 1);
        edt = saltOkunur(edtName, pnlIskonto);
        edt->setFixedWidth(110);
        h->addWidget(edt);
        v->addLayout(h);
    };
    satir(QStringLiteral("lblListeFiyati"), QStringLiteral("Liste Fiyatı"), edtListeFiyati, QStringLiteral("edtListeFiyati"));

    // Rates 1-3 and 4-7, each a row of captions over a row of values.
    auto oranSatiri = [&](QWidget*& basliklar, QWidget*& degerler, const QString& bName, const QString& dName,
                          int ilk, int adet, QLabel** etiketler, const QString& lblOnEk) {
        basliklar = new QWidget(pnlIskonto);
        basliklar->setObjectName(bName);
        degerler = new QWidget(pnlIskonto);
        degerler->setObjectName(dName);
        auto* hb = new QHBoxLayout(basliklar);
        auto* hd = new QHBoxLayout(degerler);
        hb->setContentsMargins(0, 0, 0, 0);
        hd->setContentsMargins(0, 0, 0, 0);
        hb->setSpacing(3);
        hd->setSpacing(3);
        for (int i = 0; i < adet; ++i) {
            etiketler[i] = etiket(lblOnEk + QString::number(i + 1), QStringLiteral("İsk%1").arg(ilk + i), basliklar);
            etiketler[i]->setAlignment(Qt::AlignCenter);
            hb->addWidget(etiketler[i]);
            // edtOran is indexed from 0, so rate ilk+i goes to edtOran[ilk-1+i]: the first call
            // fills 0-2 and the second 3-6.
            edtOran[ilk - 1 + i] = saltOkunur(QStringLiteral("edtOran%1").arg(ilk + i), degerler);
            edtOran[ilk - 1 + i]->setAlignment(Qt::AlignCenter);
            hd->addWidget(edtOran[ilk - 1 + i]);
        }
        v->addWidget(basliklar);
        v->addWidget(degerler);
    };
    oranSatiri(pnlGenel1, pnlGenel2, QStringLiteral("pnlGenel1"), QStringLiteral("pnlGenel2"), 1, 3, lblGenel,
               QStringLiteral("lblGenel"));
    oranSatiri(pnlSatir1, pnlSatir2, QStringLiteral("pnlSatir1"), QStringLiteral("pnlSatir2"), 4, 4, lblSatir,
               QStringLiteral("lblSatir"));
    // The second caption of the second row is rate 5, relabelled Kmp to match the "KMP %" caption
    // of grdAramaViewIsk5.
    lblSatir[1]->setText(QStringLiteral("Kmp"));

    satir(QStringLiteral("lblNetMaliyet"), QStringLiteral("Net Maliyet"), edtNetMaliyet, QStringLiteral("edtNetMaliyet"));
    satir(QStringLiteral("lblKdvNetMaliyet"), QStringLiteral("Kdvli Net Maliyet"), edtKdvNetMaliyet,
          QStringLiteral("edtKdvNetMaliyet"));

    mmBilgi = new QPlainTextEdit(pnlIskonto);
    mmBilgi->setObjectName(QStringLiteral("mmBilgi"));
    mmBilgi->setReadOnly(true);
    QFont f = mmBilgi->font();
    f.setBold(true);
    mmBilgi->setFont(f);
    // The note is for reading only and cannot be copied: no copy menu, no selection to copy or drag
    // (so the system's selection clipboard gets nothing either), and the copy keys are swallowed.
    mmBilgi->setContextMenuPolicy(Qt::NoContextMenu);
    mmBilgi->setTextInteractionFlags(Qt::NoTextInteraction);
    // ClickFocus lets a click give the box focus, so the copy keys reach eventFilter, while Tab
    // never lands on it.
    mmBilgi->setFocusPolicy(Qt::ClickFocus);
    mmBilgi->installEventFilter(this);
    v->addWidget(mmBilgi, 1);
    pnlIskonto->hide();
}

// ---------------------------------------------------------------------------------------------
// Events

bool TAramaSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // Handled in order: the note box's copy keys, a click on the supplier label, a double-click in
    // the quick-search box, the grid's focus changes and Enter inside the criteria panel;
    // everything else goes to TCalismaSayfasi.
    if (watched == mmBilgi) {
        // Accepting ShortcutOverride keeps a window-level Copy shortcut from firing; the KeyPress
        // that follows is then swallowed as well.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Ctrl+C is tested directly as well as QKeySequence::Copy, which also covers the
            // platform's other copy keys such as Ctrl+Insert.
            const bool ctrlC = (k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_C;
            if (ctrlC || k->matches(QKeySequence::Copy)) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            mmBilgiKeyUp();
        }
        // The note box itself still receives every event not swallowed above, key releases
        // included.
        return false;
    }
    if (watched == lblMarka && event->type() == QEvent::MouseButtonRelease) {
        HataSinirinda(this, [this] { lblTedarikciClick(); });
        // The release is consumed, so the label gets no further mouse handling.
        return true;
    }
    if (watched == edtHizliArama && event->type() == QEvent::MouseButtonDblClick) {
        edtHizliAramaDblClick();
        return true;
    }
    if (watched == grdAramaView) {
        // grdAramaEnter / grdAramaExit: Enter belongs to the grid while it has the focus.
        if (event->type() == QEvent::FocusIn)
            btnBul->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            btnBul->setDefault(true);
        // false, so the grid still processes its own focus events.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Keypad Enter counts as Enter; any other modifier, such as Shift or Ctrl, leaves the key
        // alone. isAncestorOf limits this to the criteria panel's widgets.
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && w && pnlSearchNew->isAncestorOf(w)) {
            if (btnBul->isEnabled())
                btnBul->click();
            // The key is eaten even while Bul is disabled during a search, so Enter then reaches
            // no list or box.
            return true;
        }
    }
    return TCalismaSayfasi::eventFilter(watched, event);
}

void TAramaSayfasi::mmBilgiKeyUp()
{
    // Should a piece of the note ever reach the clipboard, it is taken off again. Anything else there
    // (copied from another program, say) is the user's and stays.
    const QString secili = mmBilgi->textCursor().selectedText();
    // Compared with the whole clipboard text, so a clipboard holding more than the selected piece
    // is left alone.
    QClipboard* cb = QGuiApplication::clipboard();
    if (!secili.isEmpty() && cb->text() == secili)
        cb->clear();
}

void TAramaSayfasi::edtHizliAramaDblClick()
{
    edtHizliArama->selectAll();
}

void TAramaSayfasi::SayfaGosterildi()
{
    edtHizliArama->setFocus();
}

void TAramaSayfasi::showEvent(QShowEvent* e)
{
    // The base handling runs first. Spontaneous shows come from the window system, for example
    // un-minimising, and do not move the focus.
    TCalismaSayfasi::showEvent(e);
    // The first page of the work area: typing starts in the quick-search box.
    if (!e->spontaneous())
        edtHizliArama->setFocus();
}

bool TAramaSayfasi::AramaSekmesiGorunuyor() const
{
    // Outside a QStackedWidget the page counts as visible; inside one, only while it is the
    // current widget.
    auto* stack = qobject_cast<QStackedWidget*>(parentWidget());
    return !stack || stack->currentWidget() == this;
}

db::Session& TAramaSayfasi::oturum() const
{
    // Every query of the page runs on the firm session that SirketOturumu gives for the context.
    return SirketOturumu(context());
}

bool TAramaSayfasi::plasiyer() const
{
    // Compared with kE exactly, so any value but "E" means not a salesman.
    return context().ProgramUser().Plasiyermi == kE;
}

// ---------------------------------------------------------------------------------------------
// The search

bool TAramaSayfasi::vrtkontrol() const
{
    // True as soon as any text box, list text, status choice or flag is set; chkKmp alone is
    // enough. Hidden boxes count too.
    for (const QLineEdit* e : {edtHizliArama, edtGrupKodu, edtOrjinalKodu, edtMuadil, edtTamamlayici}) {
        if (!e->text().isEmpty())
            return true;
    }
    // Lists are judged by their shown text, so typed supplier text counts even when it matches no
    // item.
    for (const QComboBox* c : {cmbAna, cmbAlt1, cmbAlt2, cmbMarka, cmbModel, cmbAracMarka}) {
        if (!c->currentText().isEmpty())
            return true;
    }
    // The blank status item counts as chosen.
    return cmbDurum->currentIndex() >= 0 || chkKmp->isChecked() || chkYeni->isChecked() || chkLDYedek->isChecked();
}

TAramaParametreleri TAramaSayfasi::AramaParametreleri() const
{
    // List values come from item data, firm overrides follow by FCompanyBr, and every text
    // parameter is made non-null last.
    TAramaParametreleri p;
    const int ana = cmbAna->currentIndex();
    // Index 0 is the blank item, so only a real category is sent, as a prefix pattern: value "01"
    // becomes "01%".
    p.ANAGRUP = ana >= 1 ? kalemDegeri(cmbAna, ana) + QLatin1Char('%') : QString();
    // Unlike cmbAna, the first sub-category item is sent too, and without a wildcard.
    p.ALTGRUP1 = cmbAlt1->currentIndex() >= 0 ? kalemDegeri(cmbAlt1, cmbAlt1->currentIndex()) : QString();
    p.ALTGRUP2 = cmbAlt2->currentIndex() >= 0 ? kalemDegeri(cmbAlt2, cmbAlt2->currentIndex()) : QString();
    p.STOKDURUM = cmbDurum->currentIndex() >= 0 ? kalemDegeri(cmbDurum, cmbDurum->currentIndex()) : QString();
    p.ARACMARKA = cmbAracMarka->currentText();
    p.ARACMODEL = cmbModel->currentText();

    // Firm variants, each by the exact firm code.
    const QString& firma = context().Properties().FCompanyBr;
    // The firm checks are separate ifs; for "Sivra" and "tunemra" the two boxes replace the
    // category values outright.
    if (firma == QLatin1String("Bolvu")) {
        if (chkLDYedek->isChecked())
            p.ALTGRUP2 = kE;
    }
    if (firma == QLatin1String("kolbent")) {
        if (chkLDYedek->isChecked())
            p.ALTGRUP1 = kE;
        if (!edtGrupKodu->text().isEmpty())
            p.ALTGRUP2 = kE; // the opportunity flag; the code itself is not sent
    }
    if (firma == QLatin1String("Sivra") || firma == QLatin1String("tunemra")) {
        p.ANAGRUP = edtOrjinalKodu->text();
        p.ALTGRUP1 = edtGrupKodu->text();
    }

    const TProgramUser& u = context().ProgramUser();
    p.METIN = edtHizliArama->text();
    p.MARKA = cmbMarka->currentText();
    p.CARIKOD = u.CariKodu;
    p.MUADIL = edtMuadil->text();
    p.TAMAMLAYICI = edtTamamlayici->text();
    p.KMP = chkKmp->isChecked();
    p.YENI = chkYeni->isChecked();
    p.ISPLASIYER = u.Plasiyermi == kE;
    // Applied last, after every override, so the firm branches may leave any of these null.
    for (QString* s : {&p.METIN, &p.MARKA, &p.CARIKOD, &p.ANAGRUP, &p.ALTGRUP1, &p.ALTGRUP2, &p.ARACMARKA,
                       &p.ARACMODEL, &p.MUADIL, &p.TAMAMLAYICI, &p.STOKDURUM})
        *s = bos(*s);
    return p;
}

void TAramaSayfasi::actBulExecute()
{
    // Permission, page switch, parameter read, connection and criterion checks, then the query,
    // result messages, log and history. The Koruma guard restores the button, the wait window and
    // the cursor on every return, normal or through an exception.
    const TProgramUser& u = context().ProgramUser();
    // Only non-salesmen are checked; a salesman may always search.
    if (u.Plasiyermi != kE && !u.Aramayapsin) {
        context().MesajGoster(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), 1);
        return;
    }

    // Every search restarts the history walk, so the next "<" goes to slot 20, the newest.
    AramaGecmisi.Index = 0;
    TDataListeModul* dm = context().DataListeModul();
    // The Enter handler checks isEnabled, so Enter does nothing while this is off.
    btnBul->setEnabled(false);
    // Whatever happens below, "Bul" works again and the wait window goes.
    struct Koruma {
        TAramaSayfasi* s;
        TDataListeModul* dm;
        // Set only while the override cursor is pushed, so the destructor pops exactly the one
        // pushed here.
        bool imlec = false;
        ~Koruma()
        {
            s->btnBul->setEnabled(true);
            // On an early return this is the only hide; after a normal finish the window has
            // already been hidden below.
            if (dm)
                dm->BeklemeGizle();
            if (imlec)
                QApplication::restoreOverrideCursor();
        }
    } koruma{this, dm};

    // A search started from another page first asks for the search page to be shown.
    if (!AramaSekmesiGorunuyor()) {
        Q_EMIT AramaSekmesiIstendi();
        edtHizliArama->setFocus();
    }
    pgcAna->setCurrentWidget(tabStokListesi);

    const TAramaParametreleri p = AramaParametreleri();

    // With QORHost set, or without a data module, the connection check is skipped.
    if (!context().Properties().QORHost && dm) {
        if (!dm->BaglantiKontrol())
            return;
    }

    // Checked after the page switch, so an empty form still brings the page forward before the
    // message.
    if (!vrtkontrol()) {
        context().MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), 1);
        return;
    }

    if (dm)
        dm->BeklemeGoster();
    // The cursor is pushed once and koruma.imlec records it for the guard.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    koruma.imlec = true;

    // The old rows go and the panel is emptied before the new query, so a failing query leaves an
    // empty grid rather than the previous rows.
    qryListeKapat();
    // ListeProseduru picks the procedure the text is built for; GorunumDegistir switches it with
    // the view mode.
    db::Query q(oturum(), sql::search::qryListeText(ListeProseduru));
    q.bind(QStringLiteral("METIN"), p.METIN);
    q.bind(QStringLiteral("MARKA"), p.MARKA);
    q.bind(QStringLiteral("CARIKOD"), p.CARIKOD);
    q.bind(QStringLiteral("ANAGRUP"), p.ANAGRUP);
    q.bind(QStringLiteral("ALTGRUP1"), p.ALTGRUP1);
    q.bind(QStringLiteral("ALTGRUP2"), p.ALTGRUP2);
    q.bind(QStringLiteral("ARACMARKA"), p.ARACMARKA);
    q.bind(QStringLiteral("ARACMODEL"), p.ARACMODEL);
    q.bind(QStringLiteral("MUADIL"), p.MUADIL);
    q.bind(QStringLiteral("TAMAMLAYICI"), p.TAMAMLAYICI);
    q.bind(QStringLiteral("STOKDURUM"), p.STOKDURUM);
    q.bind(QStringLiteral("KMP"), p.KMP);
    q.bind(QStringLiteral("YENI"), p.YENI);
    q.bind(QStringLiteral("ISPLASIYER"), p.ISPLASIYER);
    // BeforeOpen turns focus handling off before the rows arrive; AfterOpen fills the panel once
    // and turns it on again. qryListeAcik_ must be true before AfterOpen, which reads the focused
    // row through OdakDegeri.
    qryListeBeforeOpen();
    db::RowSet sonuc = q.open();
    dtListe->setRowSet(std::move(sonuc));
    // Set only after the rows are in the model; if open() throws, qryListeAcik_ stays false from
    // qryListeKapat.
    qryListeAcik_ = true;
    qryListeAfterOpen();

    // Messages and focus come after the wait window has gone.
    if (dm)
        dm->BeklemeGizle();
    QApplication::restoreOverrideCursor();
    // Cleared so the guard does not restore the cursor a second time.
    koruma.imlec = false;

    // Result messages and focus are handled only when the page is on screen.
    if (AramaSekmesiGorunuyor()) {
        // No rows: the message is built from the shown criteria. Supplier X with Kampanya gives "X
        // Markalı  Kampanyalı  ürün bulunamadı.. "; with none of these set, only the focus moves.
        if (qryListeKayitSayisi() == 0) {
            QString mesaj;
            if (!cmbMarka->currentText().isEmpty())
                mesaj = cmbMarka->currentText() + QStringLiteral(" Markalı ");
            if (chkKmp->isChecked())
                mesaj += QStringLiteral(" Kampanyalı ");
            if (chkYeni->isChecked())
                mesaj += QStringLiteral(" Yeni ");
            if (!edtHizliArama->text().isEmpty())
                mesaj += QLatin1Char(' ') + edtHizliArama->text() + QStringLiteral(" aramalı ");
            if (!mesaj.isEmpty()) {
                mesaj += QStringLiteral(" ürün bulunamadı.. ");
                context().MesajGoster(mesaj, 1);
            }
            edtHizliArama->setFocus();
        } else {
            grdAramaView->setFocus();
        }
    }

    // The log is written for every search that got this far, whatever the row count.
    AramaLogKaydet();
    // Equivalent listings are not remembered.
    if (edtMuadil->text().isEmpty())
        AramaGecmisiKaydet();
}

void TAramaSayfasi::qryListeKapat()
{
    // Marked closed before the model empties, so PaneliDoldur finds no focused value and blanks
    // every box.
    qryListeAcik_ = false;
    dtListe->setRowSet(db::RowSet());
    PaneliDoldur();
    mmBilgi->clear();
}

const db::RowSet& TAramaSayfasi::qryListe() const
{
    return dtListe->rowSet();
}

int TAramaSayfasi::qryListeKayitSayisi() const
{
    // 0 while the list is closed, whatever the model holds.
    return qryListeAcik_ ? dtListe->rowSet().rowCount() : 0;
}

QVariant TAramaSayfasi::OdakDegeri(const QString& field) const
{
    // An invalid QVariant means no value, because the list is closed or no row has the focus;
    // callers test isValid to tell this from a real value.
    const int row = grdAramaView->focusedRow();
    if (!qryListeAcik_ || row < 0)
        return {};
    return grdAramaView->value(row, field);
}

void TAramaSayfasi::qryListeBeforeOpen()
{
    scrollBagli_ = false;
}

void TAramaSayfasi::qryListeAfterOpen()
{
    PaneliDoldur();
    StokNotuYukle();
    // Turned on last, after the panel is filled for the first row.
    scrollBagli_ = true;
}

void TAramaSayfasi::qryListeAfterScroll()
{
    PaneliDoldur();
    StokNotuYukle();
}

void TAramaSayfasi::StokNotuYukle()
{
    // Nothing is queried while the panel is hidden; ackIskontoExecute loads the note when it is
    // shown.
    if (pnlIskonto->isHidden() || qryListeKayitSayisi() == 0)
        return;
    mmBilgi->clear();
    const QVariant kod = OdakDegeri(QStringLiteral("STOK_KODU"));
    if (!kod.isValid())
        return;
    db::Query qryStokBil(oturum(), QString::fromUtf8(sql::search::qryStokBil));
    // The code is converted by TrKarakterCevir before binding, as TamamlayiciListele does with its
    // codes.
    qryStokBil.bind(QStringLiteral("STOKKODU"), util::TrKarakterCevir(kod.toString()));
    db::RowSet r = qryStokBil.open();
    // No row leaves the note empty from the clear above.
    if (r.first())
        mmBilgi->setPlainText(r.asString(QStringLiteral("BILGI")));
}

void TAramaSayfasi::PaneliDoldur()
{
    // Money gets two decimals with a minus section; an absent value leaves the box empty rather
    // than showing 0,00.
    auto para = [this](const QString& field) {
        const QVariant v = OdakDegeri(field);
        return v.isValid() ? liste::format::FormatValue(v, QStringLiteral(",0.00;-,0.00")) : QString();
    };
    // Rates show in FloatToStr's shortest form; a value ToNumber cannot convert leaves the box
    // empty.
    auto oran = [this](const QString& field) {
        double d = 0;
        return liste::format::ToNumber(OdakDegeri(field), &d) ? liste::format::FloatToStr(d) : QString();
    };
    edtListeFiyati->setText(para(QStringLiteral("liste_fiat")));
    // Fields ORAN1 to ORAN7 go to edtOran[0] to edtOran[6].
    for (int i = 0; i < 7; ++i)
        edtOran[i]->setText(oran(QStringLiteral("ORAN%1").arg(i + 1)));
    edtNetMaliyet->setText(para(QStringLiteral("netmaliyet")));
    edtKdvNetMaliyet->setText(para(QStringLiteral("KDVNETMALIYET")));
}

void TAramaSayfasi::ackIskontoExecute()
{
    // Toggles the panel. The note loads only on showing, so while hidden the panel keeps whatever
    // note it last had.
    pnlIskonto->setVisible(pnlIskonto->isHidden());
    if (!pnlIskonto->isHidden())
        StokNotuYukle();
}

// ---------------------------------------------------------------------------------------------
// Clearing, history, log

void TAramaSayfasi::actTemizleExecute()
{
    // Empties every criterion, hidden ones included, closes the list and resets the history walk.
    for (QLineEdit* e : {edtHizliArama, edtMuadil, edtTamamlayici, edtGrupKodu, edtOrjinalKodu})
        e->clear();
    metinAyarla(cmbMarka, QString());
    metinAyarla(cmbAracMarka, QString());
    for (QCheckBox* c : {chkKmp, chkYeni, chkLDYedek})
        c->setChecked(false);
    // Setting cmbAna to -1 fires cmbAnaPropertiesChange, which returns at once on the empty text.
    for (QComboBox* c : {cmbModel, cmbAna, cmbDurum, cmbAlt2})
        c->setCurrentIndex(-1);
    // cmbAlt1 and cmbModel also lose their items, since they depend on the category and the make;
    // the other lists keep theirs.
    cmbAlt1->clear();
    cmbModel->clear();
    qryListeKapat();
    if (!AramaSekmesiGorunuyor())
        Q_EMIT AramaSekmesiIstendi();
    edtHizliArama->setFocus();
    AramaGecmisi.Index = 0;
}

void TAramaSayfasi::AramayiYenile()
{
    // Repeats the search with the criteria on screen, or clears the page when there are none.
    if (vrtkontrol())
        actBulExecute();
    else
        actTemizleExecute();
}

TAramaKriteri TAramaSayfasi::AramaKriterleri() const
{
    // Only the nine remembered criteria; the categories, the hidden boxes and chkLDYedek are not
    // part of a slot.
    TAramaKriteri k;
    k.HizliArama = edtHizliArama->text();
    k.Kampanya = chkKmp->isChecked();
    k.Yeni = chkYeni->isChecked();
    k.DurumIndex = cmbDurum->currentIndex();
    k.Marka = cmbMarka->currentText();
    k.AracMarka = cmbAracMarka->currentText();
    k.AracModel = cmbModel->currentText();
    k.OrjinalKodu = edtOrjinalKodu->text();
    k.GrupKodu = edtGrupKodu->text();
    return k;
}

void TAramaSayfasi::AramaGecmisiKaydet()
{
    AramaGecmisi.Kaydet(AramaKriterleri());
}

void TAramaSayfasi::btnOncekiClick()
{
    // Steps back first, then loads: from Index 0 the first click shows slot 20, the newest.
    AramaGecmisi.Onceki();
    AramaGecmisiYukle();
}

void TAramaSayfasi::AramaGecmisiYukle()
{
    // Loading does not search; the user presses Bul to run it. An unused slot has DurumIndex -1
    // and empty texts, so it empties those boxes.
    const TAramaKriteri k = AramaGecmisi.slot(AramaGecmisi.Index);
    edtHizliArama->setText(k.HizliArama);
    chkKmp->setChecked(k.Kampanya);
    chkYeni->setChecked(k.Yeni);
    cmbDurum->setCurrentIndex(k.DurumIndex);
    metinAyarla(cmbMarka, k.Marka);
    metinAyarla(cmbAracMarka, k.AracMarka); // reloads the models of that make
    // The model is set after the make, because the make's change empties and reloads cmbModel.
    metinAyarla(cmbModel, k.AracModel);
    edtOrjinalKodu->setText(k.OrjinalKodu);
    edtGrupKodu->setText(k.GrupKodu);
}

QString TAramaSayfasi::AramaOzeti() const
{
    // Each non-empty criterion becomes "[caption]->{value} "; quick search ABC with Kampanya gives
    // "[Hızlı Arama]->{ABC} [Kampanya]->{x} ".
    QString s;
    auto parca = [&s](const char* baslik, const QString& deger) {
        if (!deger.isEmpty())
            s += QString::fromUtf8(baslik) + QStringLiteral("->{") + deger + QStringLiteral("} ");
    };
    parca("[Hızlı Arama]", edtHizliArama->text());
    parca("[Araç Marka]", cmbAracMarka->currentText());
    parca("[Araç Model]", cmbModel->currentText());
    // Index 0, the blank item, is left out of the summary, although vrtkontrol counts it.
    if (cmbDurum->currentIndex() >= 1)
        parca("[Stok Durumu]", cmbDurum->currentText());
    parca("[Tedarikçi]", cmbMarka->currentText());
    parca("[Ana Ürün Grubu]", cmbAna->currentText());
    parca("[Alt Ürün Grubu 1]", cmbAlt1->currentText());
    parca("[Alt Ürün Grubu 2]", cmbAlt2->currentText());
    if (chkKmp->isChecked())
        s += QStringLiteral("[Kampanya]->{x} ");
    if (chkYeni->isChecked())
        s += QStringLiteral("[Yeni]->{x} ");
    parca("[Muadil]", edtMuadil->text());
    parca("[Orjinal Kodu]", edtOrjinalKodu->text());
    parca("[Grup Kodu]", edtGrupKodu->text());
    return s;
}

void TAramaSayfasi::AramaLogKaydet()
{
    const TProgramUser& u = context().ProgramUser();
    db::Query qryLOG(oturum(), QString::fromUtf8(sql::search::qryLOG));
    // The user id is the salesman code for salesmen and the customer code for others.
    qryLOG.bind(QStringLiteral("KULLID"), bos(u.Plasiyermi == kE ? u.PlasiyerKodu : u.CariKodu));
    qryLOG.bind(QStringLiteral("TERMINALNO"), u.TerninalNo);
    qryLOG.bind(QStringLiteral("KISIT1"), bos(AramaOzeti()));
    // SONUC is the row count, 0 when the list is closed.
    qryLOG.bind(QStringLiteral("SONUC"), qryListeKayitSayisi());
    // AktifSureDakika is an optional callable; without one the logged active time is 0.
    qryLOG.bind(QStringLiteral("AKTIFSURE"), AktifSureDakika ? AktifSureDakika() : 0.0);
    qryLOG.execute();
}

// ---------------------------------------------------------------------------------------------
// Searches of other windows

void TAramaSayfasi::GizliKriterleAra(QLineEdit* kriter, const QString& deger)
{
    // Clears everything, sets one hidden criterion and searches; the Bosalt guard empties the box
    // again on any exit, so the next ordinary search does not carry it.
    actTemizleExecute();
    kriter->setText(deger);
    struct Bosalt {
        QLineEdit* e;
        ~Bosalt() { e->clear(); }
    } bosalt{kriter};
    // The box is emptied only after actBulExecute returns, so the history check in there still
    // sees edtMuadil filled and skips equivalent searches.
    actBulExecute();
}

void TAramaSayfasi::MuadilListele(const QString& muadilKod)
{
    GizliKriterleAra(edtMuadil, muadilKod);
}

void TAramaSayfasi::TamamlayiciListele(const QStringList& stokKodlari)
{
    // An empty list does nothing: the page and its criteria stay as they are.
    if (stokKodlari.isEmpty())
        return;
    QStringList kodlar;
    for (const QString& k : stokKodlari)
        kodlar << util::TrKarakterCevir(k);
    // tamamlayiciKriteri turns the converted codes into the single text sent as TAMAMLAYICI.
    GizliKriterleAra(edtTamamlayici, sql::search::tamamlayiciKriteri(kodlar));
}

void TAramaSayfasi::FirsatUrunleriListele()
{
    // AramaParametreleri sends this "E" as ALTGRUP2 for kolbent, or as ALTGRUP1 for Sivra and
    // tunemra.
    GizliKriterleAra(edtGrupKodu, kE);
}

void TAramaSayfasi::TedarikciIleAra(const QString& marka)
{
    // The other criteria stay. On the editable list the text stands even when it matches no item,
    // so any non-empty supplier starts a search.
    metinAyarla(cmbMarka, marka);
    if (!cmbMarka->currentText().isEmpty())
        actBulExecute();
}

void TAramaSayfasi::HizliAra(const QString& metin, const QString& marka)
{
    // Unlike GizliKriterleAra, the other criteria are not cleared; the text and the supplier are
    // both emptied afterwards, even when the search throws.
    edtHizliArama->setText(metin);
    metinAyarla(cmbMarka, marka);
    struct Bosalt {
        TAramaSayfasi* s;
        ~Bosalt()
        {
            s->edtHizliArama->clear();
            metinAyarla(s->cmbMarka, QString());
        }
    } bosalt{this};
    actBulExecute();
}

// ---------------------------------------------------------------------------------------------
// Lists

void TAramaSayfasi::FillCombo(QComboBox* combo, const QStringList& items)
{
    // Signals are blocked while refilling, so clearing and -1 do not trigger the dependent-list
    // handlers; the list ends with nothing chosen and, if editable, no text.
    const QSignalBlocker b(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void TAramaSayfasi::FillImageCombo(QComboBox* combo, db::RowSet& rows)
{
    const QSignalBlocker b(combo);
    combo->clear();
    // The row set is put on its first row before ImageComboDoldur reads it.
    rows.first();
    liste::ImageComboDoldur(combo, rows);
    combo->setCurrentIndex(-1);
}

void TAramaSayfasi::AramaListeleriniYukle()
{
    // The supplier, vehicle-make and main-category lists load with one query each; models and
    // sub-categories load from the user's choices.
    actTedarikciLoadExecute();
    actMarkaLoadExecute();
    actAnaKategoriLoadExecute();
}

void TAramaSayfasi::actTedarikciLoadExecute()
{
    db::Query q(oturum(), QString::fromUtf8(sql::search::Marka));
    db::RowSet r = q.open();
    // A blank first item lets the list be emptied by choice.
    QStringList items{QString()};
    for (r.first(); !r.eof(); r.next())
        items << r.asString(QStringLiteral("MARKA"));
    FillCombo(cmbMarka, items);
}

void TAramaSayfasi::actMarkaLoadExecute()
{
    db::Query q(oturum(), QString::fromUtf8(sql::search::AracMarka));
    db::RowSet r = q.open();
    QStringList items{QString()};
    for (r.first(); !r.eof(); r.next())
        items << r.field(0).toString();
    FillCombo(cmbAracMarka, items);
}

void TAramaSayfasi::actModelLoadExecute()
{
    db::Query q(oturum(), QString::fromUtf8(sql::search::AracModel));
    q.bind(QStringLiteral("MARKA"), bos(cmbAracMarka->currentText()));
    db::RowSet r = q.open();
    // Models get no blank item, unlike makes and suppliers.
    QStringList items;
    for (r.first(); !r.eof(); r.next())
        items << r.field(0).toString();
    FillCombo(cmbModel, items);
}

namespace {

// Appends the rows to an image list; the items there and the chosen one stay.
void ekle(QComboBox* c, db::RowSet& r)
{
    const QSignalBlocker b(c);
    // The choice is restored by index, which stays right because the new items are appended after
    // the existing ones.
    const int secili = c->currentIndex();
    r.first();
    liste::ImageComboDoldur(c, r);
    c->setCurrentIndex(secili);
}

} // namespace

void TAramaSayfasi::actAnaKategoriLoadExecute()
{
    db::Query q(oturum(), QString::fromUtf8(sql::search::AnaKategori));
    db::RowSet r = q.open();
    // An empty answer leaves the list unchanged.
    if (!r.isEmpty())
        ekle(cmbAna, r);
}

void TAramaSayfasi::actAltKategoriLoadExecute()
{
    const int i = cmbAna->currentIndex();
    db::Query q(oturum(), QString::fromUtf8(sql::search::AltKategori));
    // Without a main category the pattern is "%"; with one it is its value plus "%", for example
    // "01%".
    q.bind(QStringLiteral("KOD"), (i >= 0 ? kalemDegeri(cmbAna, i) : QStringLiteral("")) + QLatin1Char('%'));
    db::RowSet r = q.open();
    if (!r.isEmpty())
        ekle(cmbAlt1, r);
}

void TAramaSayfasi::actAltKategori2LoadExecute()
{
    db::Query q(oturum(), QString::fromUtf8(sql::search::AltKategori2));
    db::RowSet r = q.open();
    // Like the other category lists, an empty answer leaves the list as it was.
    if (!r.isEmpty())
        FillImageCombo(cmbAlt2, r);
}

void TAramaSayfasi::cmbAnaPropertiesChange()
{
    // Emptying the main category leaves the sub-categories as they are; only a real choice clears
    // and reloads them.
    if (cmbAna->currentText().isEmpty())
        return;
    {
        const QSignalBlocker b(cmbAlt1);
        cmbAlt1->clear();
        cmbAlt1->setCurrentIndex(-1);
    }
    actAltKategoriLoadExecute();
}

void TAramaSayfasi::cmbAracMarkaPropertiesChange()
{
    {
        // The models are emptied every time, also when the make becomes empty; they reload only
        // for a chosen make.
        const QSignalBlocker b(cmbModel);
        cmbModel->clear();
        cmbModel->setCurrentIndex(-1);
    }
    if (!cmbAracMarka->currentText().isEmpty())
        actModelLoadExecute();
}

// ---------------------------------------------------------------------------------------------
// View, grid actions

bool TAramaSayfasi::KatalogGorunumu() const
{
    return btnGorunum->property("Tag").toInt() == 1;
}

void TAramaSayfasi::GorunumDegistir(bool katalog)
{
    // Switches the picture column and the list procedure together: the catalogue shows STOK_IMG
    // pictures 200 wide through ap_ListeNew, the list the IMG flag icon 42 wide through ap_Liste.
    // The next search uses the new procedure.
    if (katalog) {
        grdAramaViewResim->setField(QStringLiteral("STOK_IMG"));
        grdAramaViewResim->setKind(GridColumnKind::Picture);
        grdAramaViewResim->setWidth(200);
        btnGorunum->setText(QStringLiteral("Liste Görünüm"));
        btnGorunum->setProperty("Tag", 1);
        ListeProseduru = QStringLiteral("ap_ListeNew");
    } else {
        grdAramaViewResim->setField(QStringLiteral("IMG"));
        grdAramaViewResim->setIconMap(
            GridIconMap::flag(QStringLiteral("resim"), QStringLiteral("1"), QStringLiteral("Resim var")));
        grdAramaViewResim->setWidth(42);
        btnGorunum->setText(QStringLiteral("Katalog Görünüm"));
        btnGorunum->setProperty("Tag", 0);
        ListeProseduru = QStringLiteral("ap_Liste");
    }
}

void TAramaSayfasi::btnGorunumClick()
{
    // A switch with no criteria is refused, because every switch runs a search.
    if (!vrtkontrol()) {
        context().MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), 1);
        return;
    }
    GorunumDegistir(!KatalogGorunumu());
    actBulExecute();
}

void TAramaSayfasi::grdAramaViewCellDblClick(int row, GridColumn* column)
{
    // Ignored for a closed list, a row out of range or a click outside any column.
    if (!qryListeAcik_ || row < 0 || row >= grdAramaView->rowCount() || !column)
        return;
    GridRow r(grdAramaView, row);
    const QString alan = column->field();
    // The picture column's field depends on the view, but in either view the IMG flag decides
    // whether a picture exists.
    const QString resimAlani = KatalogGorunumu() ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG");
    if (alan.compare(resimAlani, Qt::CaseInsensitive) == 0) {
        if (GridIconMap::normalise(r.value(QStringLiteral("IMG"))) == QLatin1String("1"))
            Q_EMIT ResimGosterIstendi(r.text(QStringLiteral("stok_kodu")), r.text(QStringLiteral("stok_adi")));
        return;
    }
    if (alan.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0) {
        // With MuadilUygulama set the equivalent code goes out by signal; otherwise this page
        // lists the equivalents itself.
        if (r.number(QStringLiteral("muadil")) > 0) {
            const QString kod = r.text(QStringLiteral("muadil_kod"));
            if (context().Properties().MuadilUygulama)
                Q_EMIT MuadilSiparisIstendi(kod);
            else
                MuadilListele(kod);
        }
        return;
    }
    if (alan.compare(QLatin1String("tamamlayici"), Qt::CaseInsensitive) == 0) {
        // Here the value must be exactly 1.
        if (r.number(QStringLiteral("tamamlayici")) == 1)
            Q_EMIT TamamlayiciUrunIstendi(r.text(QStringLiteral("stok_kodu")));
        return;
    }
    // Any other column asks to add the row's stock to the order, with source "liste".
    Q_EMIT SiparisEkleIstendi(r.text(QStringLiteral("stok_kodu")), QStringLiteral("liste"));
}

void TAramaSayfasi::lblTedarikciClick()
{
    {
        // The dialog gets cmbMarka itself and is destroyed at the end of this block, before the
        // search; a supplier left in the list starts a search.
        TfrmTedarikci frm(context(), cmbMarka, window());
        frm.exec();
    }
    if (!cmbMarka->currentText().isEmpty())
        actBulExecute();
}

void TAramaSayfasi::btnFirsatClick()
{
    actTemizleExecute();
    edtGrupKodu->setText(QStringLiteral("E"));
    // Emptied again even when the search fails.
    struct Bosalt {
        QLineEdit* e;
        ~Bosalt() { e->clear(); }
    } bosalt{edtGrupKodu};
    actBulExecute();
}

void TAramaSayfasi::grdAramaViewEnter(int row)
{
    // Enter on an empty or closed list does nothing.
    if (qryListeKayitSayisi() == 0 || row < 0)
        return;
    Q_EMIT SiparisEkleIstendi(GridRow(grdAramaView, row).text(QStringLiteral("stok_kodu")), QStringLiteral("liste"));
}

GridCellStyle TAramaSayfasi::grdAramaViewStylesGetContentStyle(const GridRow& r) const
{
    // Any exception while styling a row gives the default style, so one bad row cannot stop the
    // grid from painting.
    try {
        return arama::UrunSatirStili(r, StyleKampanya, {&StyleRenk1, &StyleRenk2, &StyleRenk3});
    } catch (...) {
        return {};
    }
}

void TAramaSayfasi::RenkStiliAyarla(int sinif, const QColor& renk)
{
    // Repaints only when RenkSinifiniBoya reports that it changed one of the three colour styles.
    if (arama::RenkSinifiniBoya(sinif, renk, {&StyleRenk1, &StyleRenk2, &StyleRenk3}))
        grdAramaView->viewport()->update();
}

void TAramaSayfasi::StokKoduKopyala()
{
    const int row = grdAramaView->focusedRow();
    if (!qryListeAcik_ || row < 0)
        return;
    // Copies the focused cell's shown text; with no focused column the stock-code column is used.
    GridColumn* c = grdAramaView->focusedColumn();
    if (!c)
        c = kolon(QStringLiteral("grdAramaViewstokkodu"));
    QGuiApplication::clipboard()->setText(grdAramaView->displayText(row, c));
}

void TAramaSayfasi::mnItemArama_ExcelClick()
{
    liste::SaveToExcel(grdArama);
}
