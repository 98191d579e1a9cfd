#include "messages/KampanyaSayfasi.h"

#include <QTabWidget>

TKampanyaSayfasi::TKampanyaSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabKampanya"), parent)
{
    pgcKampanya = IcSayfalarOlustur(QStringLiteral("pgcKampanya"));
    tabKampanyalar = IcSayfaEkle(pgcKampanya, QStringLiteral("tabKampanyalar"), QStringLiteral("Kampanyalar"));
    tabDuyurular = IcSayfaEkle(pgcKampanya, QStringLiteral("tabDuyurular"), QStringLiteral("Duyurular"));
}
