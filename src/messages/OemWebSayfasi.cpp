/*
 * A work page holding only a margin-less embedded browser; every call to SayfayiAc opens the
 * build's OEM price address in it.
 */
#include "messages/OemWebSayfasi.h"

#include "core/AppContext.h"
#include "ui/web/WebBrowser.h"

#include <QVBoxLayout>

TOemWebSayfasi::TOemWebSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabOemWeb"), parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    WebOem = new liste::WebBrowser(QStringLiteral("WebOem"), this);
    l->addWidget(WebOem);
}

void TOemWebSayfasi::SayfayiAc()
{
    liste::WebBrowserOpen(WebOem, context().build().oemPricePage);
}
