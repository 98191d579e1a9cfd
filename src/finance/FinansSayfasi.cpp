#include "finance/FinansSayfasi.h"

#include <QTabWidget>

TFinansSayfasi::TFinansSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabFinans"), parent)
{
    pgcFinans = IcSayfalarOlustur(QStringLiteral("pgcFinans"));
    tabCariHareket = IcSayfaEkle(pgcFinans, QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket"));
    tabYaslandirma = IcSayfaEkle(pgcFinans, QStringLiteral("tabYaslandirma"), QStringLiteral("Yaşlandırma Hesaplama"));
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabYaslandirma), false); // until OzelYaslandirma
    tabEvrakListesi = IcSayfaEkle(pgcFinans, QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi"));
    tabBABS = IcSayfaEkle(pgcFinans, QStringLiteral("tabBABS"), QStringLiteral("BA / BS"));
    tabBankaHesaplari = IcSayfaEkle(pgcFinans, QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları"));
    tabPuan = IcSayfaEkle(pgcFinans, QStringLiteral("tabPuan"), QStringLiteral("Kazanılan Puanlar"));
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabPuan), false); // until PuanUygulamasi
}

void TFinansSayfasi::AcilisSayfasiSec()
{
    if (pgcFinans->isTabVisible(pgcFinans->indexOf(tabCariHareket)))
        pgcFinans->setCurrentWidget(tabCariHareket);
    else
        pgcFinans->setCurrentWidget(tabBankaHesaplari);
}
