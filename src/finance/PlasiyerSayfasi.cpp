#include "finance/PlasiyerSayfasi.h"

#include "finance/OnlineMusteri.h"

#include <QTabWidget>
#include <QVBoxLayout>

TPlasiyerSayfasi::TPlasiyerSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabPlasiyer"), parent)
{
    pgcPlasiyer = IcSayfalarOlustur(QStringLiteral("pgcPlasiyer"));
    tabPlasiyerSiparisAnaliz = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabPlasiyerSiparisAnaliz"), QStringLiteral("Plasiyer Sipariş Analiz"));
    tabPlasiyerPrim = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabPlasiyerPrim"), QStringLiteral("Plasiyer Prim Hesabı"));
    tabPlsMarkaSatis = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabPlsMarkaSatis"), QStringLiteral("Marka Satış Analizi"));
    tabBekleyenIrsaliye = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabBekleyenIrsaliye"), QStringLiteral("Bekleyen İrsaliyeler"));
    tabTahsilatListesi = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabTahsilatListesi"), QStringLiteral("Tahsilat Listesi"));
    tabTahsilatAnaliz = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabTahsilatAnaliz"), QStringLiteral("Tahsilat ve İade Analizi"));
    tabBolgeYaslandirma = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabBolgeYaslandirma"), QStringLiteral("Bölge Yaşlandırma Listesi"));
    tabAramaSorgulama = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabAramaSorgulama"), QStringLiteral("Arama Sorgulama"));
    tabPlasiyerBildirim = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabPlasiyerBildirim"), QStringLiteral("Plasiyer Bildirim Ekranı"));
    tabTakipKontrol = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabTakipKontrol"), QStringLiteral("Takip Listesi Kontrol"));
    tabOnline = IcSayfaEkle(pgcPlasiyer, QStringLiteral("tabOnline"), QStringLiteral("Online Müşteri"));
    pnlOnline = new TOnlineMusteriSayfasi(ctx, tabOnline);
    auto* online = new QVBoxLayout(tabOnline);
    online->setContentsMargins(0, 0, 0, 0);
    online->addWidget(pnlOnline);
}
