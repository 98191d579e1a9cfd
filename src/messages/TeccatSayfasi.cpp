#include "messages/TeccatSayfasi.h"

#include <QTabWidget>

TTeccatSayfasi::TTeccatSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabTeccat"), parent)
{
}
