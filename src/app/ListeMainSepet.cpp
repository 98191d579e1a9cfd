// The main window's part of the basket: its page's entries and styles, the open-basket lookups and
// the baskets of a product.
#include "app/ListeMain.h"

#include "basket/AcikSepet.h"
#include "basket/Calculator.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisEkle.h"
#include "basket/UrunSepetListesi.h"
#include "core/AppContext.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QAction>
#include <QLabel>

// Wires the basket page into the window: shortcuts and menu entries to their handlers, both
// product lists to the one add-to-basket dialog, the basket grid's menu entries, and its styles.
void TfrmListeMain::SepetSayfasiniBagla()
{
    // Turns a member function into a slot that runs it inside HataSinirinda, so an error thrown by
    // a lookup is handled at that boundary rather than escaping the slot. The pointer and this are
    // captured by value because the returned lambda outlives this call.
    auto hataIle = [this](void (TfrmListeMain::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };
    // The basket tab and the calculator are connected directly, without the error boundary.
    connect(actSepet, &QAction::triggered, this, &TfrmListeMain::actSepetExecute);
    connect(ackSepetSecim, &QAction::triggered, this, hataIle(&TfrmListeMain::ackSepetSecimExecute));
    connect(ackTumSepetSecim, &QAction::triggered, this, hataIle(&TfrmListeMain::ackTumSepetSecimExecute));
    connect(ackMusteriSepetSecim, &QAction::triggered, this, hataIle(&TfrmListeMain::ackMusteriSepetSecimExecute));
    connect(mnUrunSepetMusteri, &QAction::triggered, this, hataIle(&TfrmListeMain::mnUrunSepetMusteriClick));
    connect(ackCalculator, &QAction::triggered, this, &TfrmListeMain::ackCalculatorExecute);

    // Every product list hands its products over to the one dialog.
    auto siparisEkle = [this](const QString& kod, const QString& kaynak) {
        // The dialog's true/false result is dropped here; its errors end at HataSinirinda instead
        // of reaching the page that emitted the request.
        HataSinirinda(this, [&] { SiparisEkle(kod, kaynak); });
    };
    connect(tabArama, &TAramaSayfasi::SiparisEkleIstendi, this, siparisEkle);
    connect(tabSepet, &TSepetSayfasi::SiparisEkleIstendi, this, siparisEkle);

    // The basket grid's menu: copying and moving lines are entries of this window.
    tabSepet->PopupEkle(mmStokKoduKopyalaSpt);
    tabSepet->PopupEkle(mmSeciliurunleriFarkliCariyeaktar);
    connect(mmStokKoduKopyalaSpt, &QAction::triggered, this, hataIle(&TfrmListeMain::mmStokKoduKopyalaClick));
    connect(mmSeciliurunleriFarkliCariyeaktar, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { tabSepet->mmSeciliurunleriFarkliCariyeaktarClick(); }); });
    // The text is read from the search page's label on each call, so the basket sees that label's
    // current text.
    tabSepet->ArayinizMetni = [this] { return tabArama->lblStokDurumInfoArayiniz->text(); };

    // The basket grid follows the named styles, the status columns their picture templates and the
    // rows the server's colour classes, as the search grid does.
    TStilDeposu* depo = TStilDeposu::Al(this);
    depo->GridaBagla(tabSepet->grdSepetView);
    // Each pair binds a picture template to a basket column by name; the one "imgVarYok" template
    // serves all five stock-status and factory-stock columns.
    const std::pair<const char*, const char*> sablonlar[] = {
        {"imgMuadil", "grdv_spt_Muadil"},          {"imgVarYok", "grdv_Spt_stokdurum"},
        {"imgVarYok", "grdv_Spt_stokdurum1"},      {"imgVarYok", "grdv_Spt_stokdurum2"},
        {"imgVarYok", "grdv_Spt_stokdurum3"},      {"imgVarYok", "grdv_spt_FabrikaStok"},
    };
    for (const auto& [sablon, kolon] : sablonlar)
        depo->sablon(QString::fromLatin1(sablon))->baglan(tabSepet->kolon(QString::fromLatin1(kolon)));
    // The three colour styles are applied once now and again on every change, so the basket rows
    // follow later edits to StyleRenk1..3.
    for (int i = 1; i <= 3; ++i) {
        TGridStili* stil = depo->stil(QStringLiteral("StyleRenk%1").arg(i));
        connect(stil, &TGridStili::degisti, this, [this, i, stil] { tabSepet->RenkStiliAyarla(i, stil->renk()); });
        tabSepet->RenkStiliAyarla(i, stil->renk());
    }
}

void TfrmListeMain::actSepetExecute()
{
    SayfaGoster(tabSepet);
}

// The dialog's columns follow the search grid. A column that is missing counts as hidden and gives
// an empty caption. Warehouse 1 shows when either its stock-status or its balance column is
// visible: with StokDurumu1 hidden and Bakiye1 shown, depo1 is true.
bool TfrmListeMain::SiparisEkle(const QString& sStokkodu, const QString& sGonderimYeri)
{
    auto gorunur = [this](const char* ad) {
        liste::GridColumn* c = tabArama->kolon(QString::fromLatin1(ad));
        return c && c->isVisible();
    };
    auto baslik = [this](const char* ad) {
        liste::GridColumn* c = tabArama->kolon(QString::fromLatin1(ad));
        return c ? c->caption() : QString();
    };
    TSiparisEkleGorunum g;
    g.listeFiyati = gorunur("grdAramaViewListeFiyati");
    g.netFiyat = gorunur("grdAramaViewNetMaliyet");
    g.kdvliNetFiyat = gorunur("grdAramaViewKDVDahilMaliyet");
    g.depo1 = gorunur("grdAramaViewStokDurumu1") || gorunur("grdAramaViewBakiye1");
    g.depo2 = gorunur("grdAramaViewStokDurumu2") || gorunur("grdAramaViewBakiye2");
    g.depoBasliklari[0] = baslik("grdAramaViewStokDurumu");
    g.depoBasliklari[1] = baslik("grdAramaViewStokDurumu1");
    g.depoBasliklari[2] = baslik("grdAramaViewStokDurumu2");
    g.fabrika = gorunur("grdAramaViewFabrikaStok");
    g.fabrikaBasligi = baslik("grdAramaViewFabrikaStok");
    return ::SiparisEkle(ctx_, sStokkodu, sGonderimYeri, g, this, ResimGosterici);
}

// The calculator lives on the stack and exec blocks until it closes.
void TfrmListeMain::ackCalculatorExecute()
{
    TfrmCalculator frm(this);
    frm.exec();
}

void TfrmListeMain::ackSepetSecimExecute()
{
    ::ackSepetSecimExecute(ctx_, this);
}

void TfrmListeMain::ackTumSepetSecimExecute()
{
    ::ackTumSepetSecimExecute(ctx_, this);
}

void TfrmListeMain::ackMusteriSepetSecimExecute()
{
    ::ackMusteriSepetSecimExecute(ctx_, this);
}

TfrmUrunSepetListesi* TfrmListeMain::frmUrunSepetListesi()
{
    // Made on first use and kept. The QPointer becomes null if the window is destroyed, so the
    // next call makes a new one.
    if (!frmUrunSepetListesi_)
        frmUrunSepetListesi_ = new TfrmUrunSepetListesi(ctx_, this);
    return frmUrunSepetListesi_;
}

void TfrmListeMain::mnUrunSepetMusteriClick()
{
    // Nothing opens without an open search result with rows, or when the focused row has no
    // product code.
    if (!tabArama->qryListeAcik() || tabArama->qryListeKayitSayisi() == 0)
        return;
    const QString kod = tabArama->OdakDegeri(QStringLiteral("STOK_KODU")).toString();
    if (kod.isEmpty())
        return;
    frmUrunSepetListesi()->Goster(kod);
}
