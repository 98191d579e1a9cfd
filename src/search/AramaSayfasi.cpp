#include "search/AramaSayfasi.h"

#include <QTabWidget>

TAramaSayfasi::TAramaSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabArama"), parent)
{
    pgcAna = IcSayfalarOlustur(QStringLiteral("pgcAna"));
    tabStokListesi = IcSayfaEkle(pgcAna, QStringLiteral("tabStokListesi"), QStringLiteral("Stok Listesi"));
    tabOemNumaralari = IcSayfaEkle(pgcAna, QStringLiteral("tabOemNumaralari"), QStringLiteral("OEM Numaraları"));
}

bool TAramaSayfasi::vrtkontrol() const
{
    // The criteria controls come with the search panel; without them nothing is filled.
    return false;
}
