#include "messages/KatalogSayfasi.h"

#include <QTabWidget>

TKatalogSayfasi::TKatalogSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabKatalog"), parent)
{
}
