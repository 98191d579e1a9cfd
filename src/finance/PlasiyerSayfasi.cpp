/*
 * Builds the salesman page as one inner tab widget with eleven tabs, in the order of the
 * IcSayfaEkle calls. Seven tabs get an analysis panel through SayfayaYerlestir. The online tab
 * gets a TOnlineMusteriSayfasi in a zero-margin layout of its own. Arama Sorgulama, Plasiyer
 * Bildirim Ekranı and Takip Listesi Kontrol receive no content in this constructor.
 */
#include "finance/PlasiyerSayfasi.h"

#include "finance/Analizler.h"
#include "finance/OnlineMusteri.h"

#include <QTabWidget>
#include <QVBoxLayout>

TPlasiyerSayfasi::TPlasiyerSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabPlasiyer"), parent)
{
    // Every tab below is added to this widget, so it must exist before the IcSayfaEkle calls.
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
    // The panel is parented to its tab, so it is destroyed with it.
    pnlOnline = new TOnlineMusteriSayfasi(ctx, tabOnline);
    auto* online = new QVBoxLayout(tabOnline);
    // Zero margins let the online list fill the whole tab.
    online->setContentsMargins(0, 0, 0, 0);
    online->addWidget(pnlOnline);

    pnlSiparisAnaliz = new TSiparisAnalizPaneli(ctx, tabPlasiyerSiparisAnaliz);
    SayfayaYerlestir(tabPlasiyerSiparisAnaliz, pnlSiparisAnaliz);
    // The false argument is passed through to TPrimPaneli as it stands.
    pnlPlasiyerPrim = new TPrimPaneli(ctx, false, tabPlasiyerPrim);
    SayfayaYerlestir(tabPlasiyerPrim, pnlPlasiyerPrim);
    // The Plasiyer mode selects the salesman variant of the brand sales analysis.
    pnlPlsMarkaAnaliz = new TMarkaAnalizPaneli(ctx, TMarkaAnalizPaneli::Plasiyer, tabPlsMarkaSatis);
    SayfayaYerlestir(tabPlsMarkaSatis, pnlPlsMarkaAnaliz);
    pnlBekleyenIrsaliye = new TIrsaliyePaneli(ctx, tabBekleyenIrsaliye);
    SayfayaYerlestir(tabBekleyenIrsaliye, pnlBekleyenIrsaliye);
    pnlTahsilatListesi = new TTahsilatListesiPaneli(ctx, tabTahsilatListesi);
    SayfayaYerlestir(tabTahsilatListesi, pnlTahsilatListesi);
    pnlTahsilatAnaliz = new TTahsilatAnalizPaneli(ctx, tabTahsilatAnaliz);
    SayfayaYerlestir(tabTahsilatAnaliz, pnlTahsilatAnaliz);
    pnlBolgeYaslandirma = new TBolgeYaslandirmaPaneli(ctx, tabBolgeYaslandirma);
    SayfayaYerlestir(tabBolgeYaslandirma, pnlBolgeYaslandirma);
}
