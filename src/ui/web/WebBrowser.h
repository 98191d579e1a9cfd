#pragma once
// The embedded web browser of the pages (catalogues, OEM prices, cargo tracking, payment sites,
// announcements and campaigns), over Qt WebEngine. Library liste_ui_web: link it only where a
// page shows web content (the engine is large).
//
//   auto* web = new liste::WebBrowser(QStringLiteral("WebBrowserTeccat"), page);
//   liste::WebBrowserOpen(web, Properties.katalogAdresi);      // every navigation goes this way
//   connect(web, &liste::WebBrowser::loadFinished, ...);
//   web->reload();                                             // "Sayfayı Yenile"
//
//   // A page that may go to the system's browser instead (payment page with PosExternal on):
//   liste::OpenPage(web, address, ctx.systemBrowser(), Properties.PosExternal);
//
// Only http, https and about:blank are loaded; any other address (file:, javascript:, data:, a
// path) is refused, logged (category "liste.browser") and reported by refused(). A page's own
// links may go where the page leads; a link that asks for a new window opens in the same browser.
// Certificate errors are not overridden: such a page does not load.
//
// The process must be prepared before the application object exists:
// liste::prepareEmbeddedBrowserProcess() (platform/SystemBrowser.h) — the program's main and the
// test main do it.
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace liste {

class SystemBrowser;

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(const QString& objectName = {}, QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Loads the address; false (and nothing loaded) when it is refused. Prefer WebBrowserOpen.
    bool navigate(const QString& address);
    void reload();
    void stop();

    QString address() const { return address_; } // the last address asked for, as given
    QUrl url() const;                               // where the page is now (after redirects)
    QString title() const;
    bool isLoading() const { return loading_; }
    int navigations() const { return navigations_; } // addresses loaded so far (not reloads)

    // Empties the engine's HTTP cache (the cache clearing done once at start).
    void clearCache();

    // The check of navigate(): http, https or about:blank.
    static bool acceptable(const QString& address, QUrl* url = nullptr);

    QWebEngineView* view() const { return view_; }

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    void refused(const QString& address);

private:
    QWebEngineView* view_;
    QString address_;
    bool loading_ = false;
    int navigations_ = 0;
};

// The common opening rule of every embedded navigation: the browser navigates with the
// processor's floating-point exceptions masked (scripts of some pages trip them inside the host),
// and the previous mask is restored afterwards. False when the address is refused.
bool WebBrowserOpen(WebBrowser* browser, const QString& address);

// Embedded or system browser: with `external` on, or without an embedded browser, the address
// goes to the system browser (which opens only http and https); otherwise WebBrowserOpen.
bool OpenPage(WebBrowser* embedded, const QString& address, SystemBrowser& system, bool external = false);

} // namespace liste
