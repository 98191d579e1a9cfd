#include "orders/SatisDestekSayfasi.h"

#include <QTabWidget>

TSatisDestekSayfasi::TSatisDestekSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSatisDestek"), parent)
{
    pgcSatisDestek = IcSayfalarOlustur(QStringLiteral("pgcSatisDestek"));
    tabSiparisOnay = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay"));
    tabTumPlasiyerPrim = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabTumPlasiyerPrim"), QStringLiteral("Tüm Plasiyer Prim Hesabı"));
    tabTumPlsMarkaSatis = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabTumPlsMarkaSatis"), QStringLiteral("Marka Satiş Analizi"));
    tabKritikStok = IcSayfaEkle(pgcSatisDestek, QStringLiteral("tabKritikStok"), QStringLiteral("Kritik Stok Raporu"));
}
