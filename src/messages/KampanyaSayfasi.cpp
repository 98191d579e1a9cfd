/*
 * Builds the campaigns page as an inner tab control with two pages, each a refresh button over an
 * embedded browser, and wires each button to its click method. The page installs itself as event
 * filter on both inner pages. eventFilter passes each non-spontaneous show that happens after a
 * successful login to the matching Show method, inside HataSinirinda. Each Show method reads its
 * address from the properties and opens it in that page's browser.
 */
#include "messages/KampanyaSayfasi.h"

#include "core/AppContext.h"
#include "core/HataBildirimi.h"
#include "core/Properties.h"
#include "messages/WebSayfasi.h"
#include "ui/web/WebBrowser.h"

#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

TKampanyaSayfasi::TKampanyaSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabKampanya"), parent)
{
    pgcKampanya = IcSayfalarOlustur(QStringLiteral("pgcKampanya"));
    tabKampanyalar = IcSayfaEkle(pgcKampanya, QStringLiteral("tabKampanyalar"), QStringLiteral("Kampanyalar"));
    tabDuyurular = IcSayfaEkle(pgcKampanya, QStringLiteral("tabDuyurular"), QStringLiteral("Duyurular"));
    WebKampanyalar = mesajlar::WebSayfasiKur(tabKampanyalar, QStringLiteral("WebKampanyalar"),
                                             QStringLiteral("btnKampanyaRefresh"), &btnKampanyaRefresh);
    WebDuyurular = mesajlar::WebSayfasiKur(tabDuyurular, QStringLiteral("WebDuyurular"),
                                           QStringLiteral("btnDuyuruRefresh"), &btnDuyuruRefresh);
    connect(btnKampanyaRefresh, &QPushButton::clicked, this, &TKampanyaSayfasi::btnKampanyaRefreshClick);
    connect(btnDuyuruRefresh, &QPushButton::clicked, this, &TKampanyaSayfasi::btnDuyuruRefreshClick);
    // The filter sits on the inner pages themselves, not on the tab control, so eventFilter can
    // tell from `watched` which page came forward.
    tabKampanyalar->installEventFilter(this);
    tabDuyurular->installEventFilter(this);
}

bool TKampanyaSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // A page shows when it comes to the front of its page control (not when the window is
    // restored: that show is the system's).
    if (event->type() == QEvent::Show && !event->spontaneous() && context().GirisBasarili) {
        // One object filters both pages, so the watched pointer picks the method; a show of any
        // other watched object runs neither.
        if (watched == tabDuyurular)
            HataSinirinda(this, [this] { tabDuyurularShow(); });
        else if (watched == tabKampanyalar)
            HataSinirinda(this, [this] { tabKampanyalarShow(); });
    }
    return TCalismaSayfasi::eventFilter(watched, event);
}

void TKampanyaSayfasi::tabDuyurularShow()
{
    // The address is read from the properties at every showing, so a changed DuyuruWebAdres is
    // used the next time the tab comes forward.
    liste::WebBrowserOpen(WebDuyurular, context().Properties().DuyuruWebAdres);
}

void TKampanyaSayfasi::btnDuyuruRefreshClick()
{
    WebDuyurular->reload();
}

void TKampanyaSayfasi::tabKampanyalarShow()
{
    liste::WebBrowserOpen(WebKampanyalar, context().Properties().KampanyaWeAdres);
}

void TKampanyaSayfasi::btnKampanyaRefreshClick()
{
    WebKampanyalar->update();
}
