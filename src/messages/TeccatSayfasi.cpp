/*
 * A catalogue web page on the shared button-over-browser layout. The first showing opens
 * katalogAdresi and marks the browser with Tag 1, and the button reloads whatever page is current.
 */
#include "messages/TeccatSayfasi.h"

#include "core/AppContext.h"
#include "core/Properties.h"
#include "messages/WebSayfasi.h"
#include "ui/web/WebBrowser.h"

#include <QPushButton>

TTeccatSayfasi::TTeccatSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabTeccat"), parent)
{
    WebBrowserTeccat = mesajlar::WebSayfasiKur(this, QStringLiteral("WebBrowserTeccat"),
                                               QStringLiteral("btnTeccatRefresh"), &btnTeccatRefresh);
    connect(btnTeccatRefresh, &QPushButton::clicked, this, &TTeccatSayfasi::btnTeccatRefreshClick);
}

void TTeccatSayfasi::tabTeccatShow()
{
    // Tag 1: the page is open; later showings keep where the user went.
    if (WebBrowserTeccat->property("Tag").toInt() == 1)
        return;
    // The mark is set only when WebBrowserOpen reports success, so a failed open is tried again at
    // the next showing.
    if (liste::WebBrowserOpen(WebBrowserTeccat, context().Properties().katalogAdresi))
        WebBrowserTeccat->setProperty("Tag", 1);
}

void TTeccatSayfasi::btnTeccatRefreshClick()
{
    WebBrowserTeccat->reload();
}
