// The main window's parts of order balances and closing: the staff sheet "Sipariş Bakiye
// İşlemleri", the ready-to-ship lines' entry into merging and the two closing windows' entries on
// the sales-support page, and the salesman page's "Müşteri Sipariş Bakiyeleri". (The orders area's
// decision window is wired with the rest of the orders page, in ListeMainSiparis.cpp.)
#include "app/ListeMain.h"

#include "core/AppContext.h"
#include "core/CalismaSayfasi.h"
#include "core/HataBildirimi.h"
#include "core/KontrolBul.h"
#include "finance/PlasiyerSayfasi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisBakiyeIslem.h"
#include "orders/SiparisBirlestirme.h"
#include "orders/SiparisKapatma.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An inner page of the tab widget with that name, made when it is not there yet.
QWidget* icSayfa(QWidget* sahip, QTabWidget* tabs, const char* ad, const QString& baslik)
{
    auto* s = kontrol::Bul<QWidget>(sahip, QString::fromLatin1(ad));
    return s ? s : TCalismaSayfasi::IcSayfaEkle(tabs, QString::fromLatin1(ad), baslik);
}

void doldur(QWidget* sayfa, QWidget* icerik)
{
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icerik);
}

} // namespace

void TfrmListeMain::BakiyeIslemleriniBagla()
{
    QWidget* bakiye = icSayfa(tabSatisDestek, tabSatisDestek->pgcSatisDestek, "tabSiparisBakiyeIslemleri",
                              QStringLiteral("Sipariş Bakiye İşlemleri"));
    pnlSiparisBakiyeIslem = new TSiparisBakiyeIslemSayfasi(ctx_, bakiye);
    doldur(bakiye, pnlSiparisBakiyeIslem);
    // a decision to ship opens merging with the customer's lines marked for shipping
    pnlSiparisBakiyeIslem->SiparisBirlestir = [this](const QString& cari) {
        orders::SiparisBirlestirmeAc(ctx_, this, cari, true);
    };
    pnlSiparisBakiyeIslem->BaglantilariGuncelle();
    // a line of "Sevke Hazır" opens merging for its customer (the list reloads afterwards)
    tabSatisDestek->SiparisBirlestir = [this](const QString& cari) {
        HataSinirinda(this, [&] { orders::SiparisBirlestirmeAc(ctx_, this, cari); });
    };
    tabSatisDestek->BaglantilariGuncelle();

    QWidget* plsBakiye = icSayfa(tabPlasiyer, tabPlasiyer->pgcPlasiyer, "tabMusteriSiparisBakiye",
                                 QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    pnlPlsSiparisBakiye = new TPlsSiparisBakiyeSayfasi(ctx_, plsBakiye);
    doldur(plsBakiye, pnlPlsSiparisBakiye);

    // the closing windows on the operations sheet, beside the other maintenance windows
    QWidget* islemler = icSayfa(tabSatisDestek, tabSatisDestek->pgcSatisDestek, "tabIslemler", QStringLiteral("İşlemler"));
    auto* izgara = qobject_cast<QGridLayout*>(islemler->layout());
    if (!izgara) {
        izgara = new QGridLayout(islemler);
        izgara->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto dugme = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, islemler);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumSize(200, 48);
        izgara->addWidget(b, izgara->count() / 4, izgara->count() % 4);
        return b;
    };
    btnSiparisKapatma = dugme("btnSiparisKapatma", QStringLiteral("Sipariş Kapatma"));
    btnMarkaSiparisKapatma = dugme("btnMarkaSiparisKapatma", QStringLiteral("Marka Bazında Sipariş Kapatma"));
    connect(btnSiparisKapatma, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { orders::SiparisKapatmaAc(ctx_, this); }); });
    connect(btnMarkaSiparisKapatma, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { orders::MarkaSiparisKapatmaAc(ctx_, this); }); });
}
