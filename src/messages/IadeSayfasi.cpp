#include "messages/IadeSayfasi.h"

#include <QTabWidget>

TIadeSayfasi::TIadeSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("TabIade"), parent)
{
}
