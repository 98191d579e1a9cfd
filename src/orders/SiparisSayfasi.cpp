#include "orders/SiparisSayfasi.h"

#include <QTabWidget>

TSiparisSayfasi::TSiparisSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSiparis"), parent)
{
    pgcSiparis = IcSayfalarOlustur(QStringLiteral("pgcSiparis"));
    tab_bekleyensiparistakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("Onaylanmamış Siparişler"));
    tab_onaylanmissiparistakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_onaylanmissiparistakibi"), QStringLiteral("Onaylanmış Siparişler"));
    tab_stoktakibi = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_stoktakibi"), QStringLiteral("Takip Edilecek Stok Listesi"));
    tab_SiparisBakiye = IcSayfaEkle(pgcSiparis, QStringLiteral("tab_SiparisBakiye"), QStringLiteral("Sipariş Bakiyeleri"));
}
