#include "basket/SanalPosSayfasi.h"

#include <QTabWidget>

TSanalPosSayfasi::TSanalPosSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSanalPOS"), parent)
{
    pgcSanalPos = IcSayfalarOlustur(QStringLiteral("pgcSanalPos"));
    tabPosDuyuru = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPosDuyuru"), QStringLiteral("Sanal Pos Duyuru"));
    tabPos = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPos"), QStringLiteral("Sanal Pos İşlem"));
    tabPos2 = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2"));
    tabPosMakbuz = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPosMakbuz"), QStringLiteral("Pos Makbuzları"));
}
