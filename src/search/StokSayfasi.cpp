/*
 * Builds the stock page's four product lists, each a TUrunListesi in its own inner tab, with a bar
 * above it holding date boxes and a "Getir" button (or the button alone). Arrivals and shipments
 * load through aralikliYukle, which refuses a range longer than GirenEnFazlaGun or CikanEnFazlaGun
 * and binds the customer code and both dates. Best sellers and the customer's purchases load
 * through musteriListesi, which binds the customer code only. Bagla turns each list's basket,
 * picture and equivalents requests into the page's own signals, and showing the page fetches the
 * arrivals again.
 */
#include "search/StokSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/Variables.h"
#include "core/sql/Reports.h"
#include "db/Query.h"
#include "db/Session.h"
#include "search/UrunListesi.h"
#include "ui/Grid.h"
#include "ui/TarihKutusu.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The sheet's bar above the list and the list under it.
QHBoxLayout* sayfaDuzeni(QWidget* sayfa, TUrunListesi* l)
{
    // The list gets stretch factor 1, so it takes all the spare height while the bar keeps its
    // natural height.
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    // The bar is returned empty so the caller can add its widgets left to right and then a stretch
    // that keeps them at the left edge.
    auto* ust = new QHBoxLayout;
    v->addLayout(ust);
    v->addWidget(l->grid(), 1);
    return ust;
}

// The object name comes from ad, the caption defaults to "Getir", and the button is appended to
// the right end of the bar so far.
QPushButton* getir(QWidget* sayfa, QHBoxLayout* ust, const char* ad, const char* baslik = "Getir")
{
    auto* b = new QPushButton(QString::fromUtf8(baslik), sayfa);
    b->setObjectName(QString::fromLatin1(ad));
    ust->addWidget(b);
    return b;
}

// Only turns the C strings into QString for liste::EtiketliTarihKutusu: ad as Latin-1, the label
// as UTF-8 so its Turkish letters survive.
QDateEdit* tarihKutusu(QWidget* sayfa, QHBoxLayout* ust, const char* ad, const char* baslik, const QDate& d)
{
    return liste::EtiketliTarihKutusu(sayfa, ust, QString::fromLatin1(ad), QString::fromUtf8(baslik), d);
}

} // namespace

TStokSayfasi::TStokSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabStok"), parent)
{
    pgcStok = IcSayfalarOlustur(QStringLiteral("pgcStok"));
    tabBugunGiren = IcSayfaEkle(pgcStok, QStringLiteral("tabBugunGiren"), QStringLiteral("Bugün Giren Ürünler"));
    tabBugunCikan = IcSayfaEkle(pgcStok, QStringLiteral("tabBugunCikan"), QStringLiteral("Bugün Çıkanlar"));
    // Shown only by the firm layouts that offer it.
    pgcStok->setTabVisible(pgcStok->indexOf(tabBugunCikan), false);
    tabEnCokSatan = IcSayfaEkle(pgcStok, QStringLiteral("tabEnCokSatan"), QStringLiteral("En Çok Satan Ürünler"));
    tabMarkaSatis = IcSayfaEkle(pgcStok, QStringLiteral("tabMarkaSatis"), QStringLiteral("Marka Satış Analizi"));
    tabAlinanUrunler = IcSayfaEkle(pgcStok, QStringLiteral("tabAlinanUrunler"), QStringLiteral("Alınan Ürünler"));
    // Taken once from the context's clock, so all four date boxes start on the same day even if
    // the page is built just before midnight.
    const QDate bugun = ctx.clock().now().date();

    // Arrivals.
    qryBugun = new TUrunListesi(ctx, QStringLiteral("grdBugun"), tabBugunGiren);
    grdBugunView = qryBugun->view();
    QHBoxLayout* ust = sayfaDuzeni(tabBugunGiren, qryBugun);
    dtBugunBas = tarihKutusu(tabBugunGiren, ust, "dtBugunBas", "Başlangıç Tarihi", bugun);
    dtBugunBit = tarihKutusu(tabBugunGiren, ust, "dtBugunBit", "Bitiş Tarihi", bugun);
    btnGetir = getir(tabBugunGiren, ust, "btnGetir");
    ust->addStretch();
    qryBugun->resim();
    qryBugun->kolon(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    qryBugun->kolon(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 250);
    qryBugun->kolon(QStringLiteral("Üretici Kodu"), QStringLiteral("uretici_kodu"), 110);
    // Hidden; the rights show it to salesmen and staff.
    liste::GridColumn* bugunMiktar = qryBugun->miktar(QStringLiteral("Bakiye"), QStringLiteral("STHAR_GCMIK"));
    bugunMiktar->setObjectName(QStringLiteral("grdBugunViewBugunMiktar"));
    bugunMiktar->setVisible(false);
    qryBugun->muadil();
    qryBugun->stokDurum();
    qryBugun->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryBugun->kolon(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 90);
    qryBugun->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));
    mmBugungiren = qryBugun->excelMenusu(QStringLiteral("mmBugungiren"));
    mmBugungiren->setVisible(false); // salesmen and staff (the rights show it)

    // Shipped.
    qryBugunCikan = new TUrunListesi(ctx, QStringLiteral("grdBugunCikan"), tabBugunCikan, QStringLiteral("cxGridDBTableView13"));
    cxGridDBTableView13 = qryBugunCikan->view();
    ust = sayfaDuzeni(tabBugunCikan, qryBugunCikan);
    dtCikanBas = tarihKutusu(tabBugunCikan, ust, "dtCikanBas", "Başlangıç Tarihi", bugun);
    dtCikanBit = tarihKutusu(tabBugunCikan, ust, "dtCikanBit", "Bitiş Tarihi", bugun);
    btnCikanGetir = getir(tabBugunCikan, ust, "btnCikanGetir");
    ust->addStretch();
    qryBugunCikan->resim();
    qryBugunCikan->tarih(QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"));
    qryBugunCikan->kolon(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    qryBugunCikan->kolon(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 250);
    qryBugunCikan->kolon(QStringLiteral("Üretici Kodu"), QStringLiteral("uretici_kodu"), 110);
    qryBugunCikan->miktar(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"));
    qryBugunCikan->muadil();
    qryBugunCikan->stokDurum();
    qryBugunCikan->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryBugunCikan->kolon(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 90);
    qryBugunCikan->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));

    // Best sellers.
    qryCokSatan = new TUrunListesi(ctx, QStringLiteral("grdEnCokSatan"), tabEnCokSatan);
    grdEnCokSatanView = qryCokSatan->view();
    ust = sayfaDuzeni(tabEnCokSatan, qryCokSatan);
    btnEnCokSatan = getir(tabEnCokSatan, ust, "btnEnCokSatan");
    ust->addStretch();
    qryCokSatan->resim();
    qryCokSatan->kolon(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    qryCokSatan->kolon(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 250);
    qryCokSatan->kolon(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110);
    qryCokSatan->stokDurum();
    qryCokSatan->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryCokSatan->kolon(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 90);
    qryCokSatan->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));
    mmEnCokSatan = qryCokSatan->excelMenusu(QStringLiteral("mmEnCokSatan"));
    mmEnCokSatan->setVisible(false); // salesmen and staff (the rights show it)

    // Bought by this customer.
    qryAlinanUrunler = new TUrunListesi(ctx, QStringLiteral("grdAlinanUrunler"), tabAlinanUrunler,
                                        QStringLiteral("cxGridDBTableView8"));
    cxGridDBTableView8 = qryAlinanUrunler->view();
    ust = sayfaDuzeni(tabAlinanUrunler, qryAlinanUrunler);
    btnAlinanUrunler = getir(tabAlinanUrunler, ust, "btnAlinanUrunler");
    ust->addStretch();
    qryAlinanUrunler->resim();
    qryAlinanUrunler->kolon(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    qryAlinanUrunler->kolon(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 250);
    qryAlinanUrunler->kolon(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110);
    qryAlinanUrunler->stokDurum();
    qryAlinanUrunler->kolon(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    qryAlinanUrunler->miktar(QStringLiteral("Adet"), QStringLiteral("STHAR_GCMIK"));
    qryAlinanUrunler->tarih(QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"));
    qryAlinanUrunler->fiyat(QStringLiteral("Liste Fiyatı "), QStringLiteral("LISTE_FIAT"));

    // The same three forwardings are made for every list, so whoever owns the page connects to it
    // once instead of to each list.
    for (TUrunListesi* l : {qryBugun, qryBugunCikan, qryCokSatan, qryAlinanUrunler})
        Bagla(l);
    // hataIle takes a pointer to one of the page's no-argument methods and returns a slot that
    // calls it through HataSinirinda(this, ...), so every button below and the show signal share
    // one wrapping.
    auto hataIle = [this](void (TStokSayfasi::*f)()) { return [this, f] { HataSinirinda(this, [&] { (this->*f)(); }); }; };
    connect(btnGetir, &QPushButton::clicked, this, hataIle(&TStokSayfasi::btnGetirClick));
    connect(btnCikanGetir, &QPushButton::clicked, this, hataIle(&TStokSayfasi::btnCikanGetirClick));
    connect(btnEnCokSatan, &QPushButton::clicked, this, hataIle(&TStokSayfasi::btnEnCokSatanClick));
    connect(btnAlinanUrunler, &QPushButton::clicked, this, hataIle(&TStokSayfasi::btnAlinanUrunlerClick));
    // The page's gosterildi signal reaches tabStokShow through the same wrapping, so an error
    // while loading on show is handled like one from a button.
    connect(this, &TCalismaSayfasi::gosterildi, this, hataIle(&TStokSayfasi::tabStokShow));
}

void TStokSayfasi::Bagla(TUrunListesi* l)
{
    // Signal-to-signal connections: the page re-emits each request with the list's arguments
    // unchanged, for example MuadilIstendi with the list's muadilKod.
    connect(l, &TUrunListesi::SiparisEkleIstendi, this, &TStokSayfasi::SiparisEkleIstendi);
    connect(l, &TUrunListesi::ResimIstendi, this, &TStokSayfasi::ResimIstendi);
    connect(l, &TUrunListesi::MuadilIstendi, this, &TStokSayfasi::MuadilIstendi);
}

void TStokSayfasi::tabStokShow()
{
    // Showing the page reruns the arrivals query with whatever range the two date boxes hold now;
    // they are not reset to today.
    btnGetirClick();
}

namespace {

// One of the date-range lists: refuses a range longer than enFazla days, otherwise loads.
void aralikliYukle(AppContext& ctx, const char* sql, TUrunListesi* l, const QDate& bas, const QDate& bit, int enFazla,
                   const char* mesaj)
{
    // daysTo counts end minus start, so with enFazla 10 the 1st to the 11th (10 days) loads and
    // the 1st to the 12th (11 days) is refused with the message; an end before the start gives a
    // negative count and passes. The check comes before the login test, so the message can appear
    // before a login too.
    if (bas.daysTo(bit) > enFazla) {
        ctx.MesajGoster(QString::fromUtf8(mesaj), 1);
        return;
    }
    // Before a login there is no firm database to ask.
    if (!ctx.GirisBasarili)
        return;
    // The query runs on the firm session that DataListeModul holds; CARIKOD is the logged-in
    // user's customer code.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql));
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    // Both ends are bound as midnight of their day, so SON is the start of the end date, not its
    // close.
    q.bind(QStringLiteral("ILK"), QDateTime(bas, QTime(0, 0)));
    q.bind(QStringLiteral("SON"), QDateTime(bit, QTime(0, 0)));
    l->Yukle(q);
}

// Loads a list that depends only on the current customer; before a login it does nothing and the
// list keeps its earlier rows.
void musteriListesi(AppContext& ctx, const char* sql, TUrunListesi* l)
{
    if (!ctx.GirisBasarili)
        return;
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql));
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    l->Yukle(q);
}

} // namespace

void TStokSayfasi::btnGetirClick()
{
    // The message text repeats the limit of 10, so changing GirenEnFazlaGun needs the text changed
    // too.
    aralikliYukle(context(), sql::reports::qryBugun, qryBugun, dtBugunBas->date(), dtBugunBit->date(), GirenEnFazlaGun,
                  "En Fazla 10 Gün aralık sorgulayabilirsiniz...");
}

void TStokSayfasi::btnCikanGetirClick()
{
    // Same pairing for shipments: CikanEnFazlaGun is 30 and the message says 30.
    aralikliYukle(context(), sql::reports::qryBugunCikan, qryBugunCikan, dtCikanBas->date(), dtCikanBit->date(),
                  CikanEnFazlaGun, "En Fazla 30 Gün aralık sorgulayabilirsiniz...");
}

void TStokSayfasi::btnEnCokSatanClick()
{
    // Best sellers and purchases have no date range, so their buttons only bind the customer code
    // and reload.
    musteriListesi(context(), sql::reports::qryCokSatan, qryCokSatan);
}

void TStokSayfasi::btnAlinanUrunlerClick()
{
    musteriListesi(context(), sql::reports::qryAlinanUrunler, qryAlinanUrunler);
}
