#include "search/OemFiyatlarSayfasi.h"

#include <QTabWidget>

TOemFiyatlarSayfasi::TOemFiyatlarSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("TabOemFiyatlar"), parent)
{
}
