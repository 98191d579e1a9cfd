// The main window's entries to the product windows: pictures (Ctrl+R), movements (Ctrl+W,
// Ctrl+Q), equivalents (Ctrl+D and the "MUADİL" column), complementary products, the watch list
// (adding, the hourly arrival check, its page in the orders area and the staff overview), and the
// staff's maintenance windows of equivalents and complementary groups.
#include "app/ListeMain.h"

#include "basket/Rehber.h"
#include "basket/SepetSayfasi.h"
#include "core/AppContext.h"
#include "core/CalismaSayfasi.h"
#include "core/HataBildirimi.h"
#include "core/KontrolBul.h"
#include "finance/PlasiyerSayfasi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisBirlestirme.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSayfasi.h"
#include "search/MuadilSiparis.h"
#include "search/Resim.h"
#include "search/StokHareket.h"
#include "search/StokSayfasi.h"
#include "search/StokMuadil.h"
#include "search/TakipListesi.h"
#include "search/Tamamlayici.h"
#include "search/TamamlayiciUrun.h"
#include "ui/Grid.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A widget filling an inner page.
void sayfayaYerlestir(QWidget* sayfa, QWidget* icerik)
{
    // The layout takes sayfa as its parent and so becomes sayfa's layout. Zero margins let the
    // content fill the whole inner page edge to edge.
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icerik);
}

} // namespace

// Wires the product windows into the main window. It adds the search grid's menu entries, routes
// the double-click requests of the search, basket and stock pages, and places the two watch-list
// pages. It also adds the staff buttons. The tab pages tabArama, tabSepet, tabStok, tabSiparis,
// tabPlasiyer and tabSatisDestek, and the actions ackResim, mmMuadilleriniGoster,
// mnItemArama_StokHareket and mmStokHareket, are all dereferenced here, so they must already exist
// when this runs.
void TfrmListeMain::StokPencereleriniBagla()
{
    // hataIle turns a member function pointer into a slot with no arguments that runs the member
    // through HataSinirinda on this window. For example, hataIle(&TfrmListeMain::btnMuadilClick)
    // yields a lambda that calls this->btnMuadilClick(). f is captured by value because the
    // returned lambda outlives this call.
    auto hataIle = [this](void (TfrmListeMain::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };

    // entries of the search grid's menu, each at its place
    akipListesineEkle1 = eylem(QStringLiteral("akipListesineEkle1"), QStringLiteral("Takip Listesine Ekle"), {}, false);
    // The complementary-products entry is hidden as soon as it is created. The loop below still
    // adds it to the menu at its place, so it only needs to be made visible to appear there.
    amamlaycrnleriGster1 = eylem(QStringLiteral("amamlaycrnleriGster1"), QStringLiteral("Tamamlayıcı Ürünleri Göster"), {}, false);
    amamlaycrnleriGster1->setVisible(false);
    for (QAction* a : {akipListesineEkle1, ackResim, mmMuadilleriniGoster, amamlaycrnleriGster1, mnItemArama_StokHareket,
                       mmStokHareket})
        tabArama->PopupEkle(a);
    // Every menu entry reaches its handler through hataIle, so all six share the same
    // HataSinirinda wrapping instead of being connected to the members directly.
    connect(akipListesineEkle1, &QAction::triggered, this, hataIle(&TfrmListeMain::akipListesineEkle1Click));
    connect(ackResim, &QAction::triggered, this, hataIle(&TfrmListeMain::ackResimExecute));
    connect(mmMuadilleriniGoster, &QAction::triggered, this, hataIle(&TfrmListeMain::mmMuadilleriniGosterClick));
    connect(amamlaycrnleriGster1, &QAction::triggered, this, hataIle(&TfrmListeMain::amamlaycrnleriGster1Click));
    connect(mnItemArama_StokHareket, &QAction::triggered, this, hataIle(&TfrmListeMain::mnItemArama_StokHareketClick));
    connect(mmStokHareket, &QAction::triggered, this, hataIle(&TfrmListeMain::mmStokHareketClick));

    // the double clicks of the search grid
    connect(tabArama, &TAramaSayfasi::ResimGosterIstendi, this, [this](const QString& kod, const QString& ad) {
        // No grid is passed, so ResimGoster falls back to the search grid. Stepping in the picture
        // window then moves through the search results.
        HataSinirinda(this, [&] { ResimGoster(kod, ad); });
    });
    connect(tabArama, &TAramaSayfasi::MuadilSiparisIstendi, this,
            [this](const QString& kod) { HataSinirinda(this, [&] { MuadilSiparisGoster(kod); }); });
    connect(tabArama, &TAramaSayfasi::TamamlayiciUrunIstendi, this,
            [this](const QString& kod) { HataSinirinda(this, [&] { TamamlayiciUrunGoster(kod); }); });
    // the basket's and the stock lists' double clicks go to the same windows
    connect(tabSepet, &TSepetSayfasi::ResimGosterIstendi, this, [this](const QString& kod, const QString& ad) {
        // The basket passes its own grid, so stepping in the picture window moves the basket's
        // focus instead of the search results'.
        HataSinirinda(this, [&] { ResimGoster(kod, ad, tabSepet->grdSepetView); });
    });
    connect(tabSepet, &TSepetSayfasi::MuadilSiparisIstendi, this,
            [this](const QString& kod) { HataSinirinda(this, [&] { MuadilSiparisGoster(kod); }); });
    // A product from the stock page takes the same SiparisEkle path as one from the orders page.
    connect(tabStok, &TStokSayfasi::SiparisEkleIstendi, this, [this](const QString& kod, const QString& kaynak) {
        HataSinirinda(this, [&] { SiparisEkle(kod, kaynak); });
    });
    connect(tabStok, &TStokSayfasi::ResimIstendi, this, [this](const QString& kod, const QString& ad, liste::GridView* l) {
        HataSinirinda(this, [&] { ResimGoster(kod, ad, l); });
    });
    // The stock page sends the equivalence code as an int. It is turned into text because
    // MuadilSiparisGoster takes the code as a string.
    connect(tabStok, &TStokSayfasi::MuadilIstendi, this,
            [this](int kod) { HataSinirinda(this, [&] { MuadilSiparisGoster(QString::number(kod)); }); });

    // the watch list: the timer, the button, its page and the overview
    connect(tmrTakipListesi, &QTimer::timeout, this, &TfrmListeMain::tmrTakipListesiTimer);
    // The button and the timer's timeout both end in the same TakipListesiDenetle call with the
    // same timer, so a manual check and an hourly check behave alike.
    connect(btnTakipDenetle, &QToolButton::clicked, this, &TfrmListeMain::btnTakipDenetleClick);
    // The watch-list page is parented to the orders page's stock-watch tab and then made to fill
    // it.
    pnlStokTakibi = new TTakipListesiSayfasi(ctx_, tabSiparis->tab_stoktakibi);
    sayfayaYerlestir(tabSiparis->tab_stoktakibi, pnlStokTakibi);
    // a row goes to the basket the way a search row does
    connect(pnlStokTakibi, &TTakipListesiSayfasi::SiparisEkleIstendi, tabArama, &TAramaSayfasi::SiparisEkleIstendi);
    // The staff overview of the watch list goes onto the salesman page's tab in the same way.
    pnlTakipKontrol = new TTakipKontrolSayfasi(ctx_, tabPlasiyer->tabTakipKontrol);
    sayfayaYerlestir(tabPlasiyer->tabTakipKontrol, pnlTakipKontrol);

    // the staff's maintenance windows, on the operations sheet of the sales-support page
    auto* islemler = kontrol::Bul<QWidget>(tabSatisDestek, QStringLiteral("tabIslemler"));
    // If no child named tabIslemler exists under the sales-support page, a new inner page with
    // that name and caption is added to pgcSatisDestek. Either way the buttons below get a sheet.
    if (!islemler)
        islemler = TCalismaSayfasi::IcSayfaEkle(tabSatisDestek->pgcSatisDestek, QStringLiteral("tabIslemler"),
                                                QStringLiteral("İşlemler"));
    // A grid layout already on the sheet is reused, so buttons added elsewhere and these share one
    // grid. Only a sheet without a grid gets a new one, aligned top-left.
    auto* izgara = qobject_cast<QGridLayout*>(islemler->layout());
    if (!izgara) {
        izgara = new QGridLayout(islemler);
        izgara->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // dugme places buttons four to a row. Row and column come from the layout's item count before
    // the new button is added. On an empty grid the three buttons here land at (0,0), (0,1) and
    // (0,2); with five items already present, the next one goes to row 1, column 1.
    auto dugme = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, islemler);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumSize(200, 48);
        izgara->addWidget(b, izgara->count() / 4, izgara->count() % 4);
        return b;
    };
    btnMuadil = dugme("btnMuadil", QStringLiteral("Muadil Ürün Tanımlama"));
    btnTamamlayici = dugme("btnTamamlayici", QStringLiteral("Tamamlayıcı Ürün Tanımlama"));
    connect(btnMuadil, &QPushButton::clicked, this, hataIle(&TfrmListeMain::btnMuadilClick));
    connect(btnTamamlayici, &QPushButton::clicked, this, hataIle(&TfrmListeMain::btnTamamlayiciClick));
    // "Sipariş İrsaliyeleştirme": open ERP order lines into a dispatch note
    QPushButton* irsaliye = dugme("btnSiparisIrsaliye", QStringLiteral("Sipariş İrsaliyeleştirme"));
    // This handler calls a free function with arguments rather than a member without them, so it
    // uses HataSinirinda directly instead of hataIle.
    connect(irsaliye, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [&] { orders::SiparisBirlestirmeAc(ctx_, this, QString()); }); });
}

// ---------------------------------------------------------------------------------------------
// Pictures and movements

void TfrmListeMain::ResimGoster(const QString& stokKodu, const QString& stokAdi, liste::GridView* satirlar)
{
    // stepping moves the list's focus
    TGridResimListesi liste(satirlar ? satirlar : tabArama->grdAramaView);
    // frm.fquery points at the local liste. liste is declared before frm, so it is destroyed after
    // frm, and the picture window never holds a pointer to a list that no longer exists.
    TfrmResim frm(ctx_, this);
    frm.sStok = stokKodu;
    frm.sIsim = stokAdi;
    frm.fquery = &liste;
    frm.exec();
}

void TfrmListeMain::ackResimExecute()
{
    // Unlike the other menu handlers, this one also requires the search page to be the current
    // work-area page. It does nothing on an unopened or empty list.
    if (pgcWorkArea->currentWidget() != tabArama || !tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // The focused row's IMG value is compared with "1" only after GridIconMap::normalise. A row
    // whose flag is anything else opens no picture.
    if (liste::GridIconMap::normalise(tabArama->OdakDegeri(QStringLiteral("IMG"))) != QLatin1String("1"))
        return;
    ResimGoster(tabArama->OdakDegeri(QStringLiteral("stok_kodu")).toString(),
                tabArama->OdakDegeri(QStringLiteral("stok_adi")).toString());
}

void TfrmListeMain::mnItemArama_StokHareketClick()
{
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // The first movement window, for the focused search row, is read with lower-case field names.
    TfrmStokHareket frm(ctx_, this);
    frm.fStokKodu = tabArama->OdakDegeri(QStringLiteral("stok_kodu")).toString();
    frm.fStokAdi = tabArama->OdakDegeri(QStringLiteral("stok_adi")).toString();
    frm.exec();
}

void TfrmListeMain::mmStokHareketClick()
{
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // The second window, TfrmTumStokHareket, reads the focused row with upper-case field names and
    // has the same open-and-not-empty guard.
    TfrmTumStokHareket frm(ctx_, this);
    frm.fStokKodu = tabArama->OdakDegeri(QStringLiteral("STOK_KODU")).toString();
    frm.fStokAdi = tabArama->OdakDegeri(QStringLiteral("STOK_ADI")).toString();
    frm.exec();
}

// ---------------------------------------------------------------------------------------------
// Equivalents and complementary products

void TfrmListeMain::mmMuadilleriniGosterClick()
{
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // The muadil value must be above zero. An empty or non-numeric value converts to 0, so such a
    // row does nothing.
    if (tabArama->OdakDegeri(QStringLiteral("muadil")).toDouble() <= 0)
        return;
    MuadilleriGoster(tabArama->OdakDegeri(QStringLiteral("muadil_kod")).toString());
}

void TfrmListeMain::MuadilleriGoster(const QString& muadilKod)
{
    // The MuadilUygulama property decides between the equivalents order window and listing the
    // equivalents inside the search grid itself.
    if (ctx_.Properties().MuadilUygulama)
        MuadilSiparisGoster(muadilKod);
    else
        tabArama->MuadilListele(muadilKod);
}

void TfrmListeMain::MuadilSiparisGoster(const QString& muadilKod)
{
    // A column missing from the search grid counts as hidden. In the same way, baslik gives an
    // empty caption for a missing column.
    auto gorunur = [this](const char* ad) {
        liste::GridColumn* c = tabArama->kolon(QString::fromLatin1(ad));
        return c && c->isVisible();
    };
    auto baslik = [this](const char* ad) {
        liste::GridColumn* c = tabArama->kolon(QString::fromLatin1(ad));
        return c ? c->caption() : QString();
    };
    TfrmMuadilSiparis frm(ctx_, this);
    frm.fMuadilID = muadilKod;
    // The equivalents window mirrors the search grid: which stock-state and balance columns show,
    // their captions, the box-count column, and whether the movements menu entry is visible.
    frm.fStokDurumVisible = gorunur("grdAramaViewStokDurumu");
    frm.fStokDurum1Visible = gorunur("grdAramaViewStokDurumu1");
    frm.fStokDurum2Visible = gorunur("grdAramaViewStokDurumu2");
    frm.fStokBakiyeVisible = gorunur("grdAramaViewBakiye");
    frm.fStokBakiye1Visible = gorunur("grdAramaViewBakiye1");
    frm.fStokBakiye2Visible = gorunur("grdAramaViewBakiye2");
    frm.fStokBakiyeCaption = baslik("grdAramaViewBakiye");
    frm.fStokBakiye1Caption = baslik("grdAramaViewBakiye1");
    frm.fStokBakiye2Caption = baslik("grdAramaViewBakiye2");
    frm.fKoliAdetVisible = gorunur("grdAramaViewKoliAdet");
    frm.fStokHareketVisible = mmStokHareket->isVisible();
    frm.exec();
}

void TfrmListeMain::amamlaycrnleriGster1Click()
{
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // Only a tamamlayici value of exactly 1 opens the window; any other value, including 0 and 2,
    // does nothing.
    if (tabArama->OdakDegeri(QStringLiteral("tamamlayici")).toInt() != 1)
        return;
    TamamlayiciUrunGoster(tabArama->OdakDegeri(QStringLiteral("stok_kodu")).toString());
}

void TfrmListeMain::TamamlayiciUrunGoster(const QString& stokKodu)
{
    // The callback lists the given codes in the search grid, so the codes the
    // complementary-products window hands back fill the search results.
    TfrmTamamlayiciUrun frm(ctx_, [this](const QStringList& kodlar) { tabArama->TamamlayiciListele(kodlar); }, this);
    frm.fStokKodu = stokKodu;
    frm.exec();
}

void TfrmListeMain::btnMuadilClick()
{
    TfrmStokMuadil frm(ctx_, this);
    frm.exec();
}

void TfrmListeMain::btnTamamlayiciClick()
{
    TfrmTamamlayici frm(
        ctx_,
        [this](TfrmTamamlayici::Rehber tur) {
            QString secilen;
            // The requested kind picks the rbStok or rbTamamlayici guide. The callback returns
            // whatever RehberCreate left in secilen, which starts empty.
            TRehber::RehberCreate(ctx_, tur == TfrmTamamlayici::Rehber::Stok ? rbStok : rbTamamlayici, false, secilen,
                                  nullptr, this);
            return secilen;
        },
        this);
    frm.exec();
}

// ---------------------------------------------------------------------------------------------
// Watch list

void TfrmListeMain::akipListesineEkle1Click()
{
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    // The watch-list entry takes the focused search row's code and name. It does nothing on an
    // unopened or empty list.
    TfrmTakipListesiEkle frm(ctx_, this);
    frm.fStokKodu = tabArama->OdakDegeri(QStringLiteral("STOK_KODU")).toString();
    frm.fStokAdi = tabArama->OdakDegeri(QStringLiteral("STOK_ADI")).toString();
    frm.exec();
}

void TfrmListeMain::tmrTakipListesiTimer()
{
    // The timer's tick and btnTakipDenetleClick make the identical call.
    TakipListesiDenetle(ctx_, tmrTakipListesi, this);
}

void TfrmListeMain::btnTakipDenetleClick()
{
    TakipListesiDenetle(ctx_, tmrTakipListesi, this);
}
