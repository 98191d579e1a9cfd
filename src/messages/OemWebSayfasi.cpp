#include "messages/OemWebSayfasi.h"

#include <QTabWidget>

TOemWebSayfasi::TOemWebSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabOemWeb"), parent)
{
}
