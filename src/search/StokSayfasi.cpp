#include "search/StokSayfasi.h"

#include <QTabWidget>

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
}
