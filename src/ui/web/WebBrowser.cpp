/*
 * Wraps a QWebEngineView in a widget that checks each address before loading and re-emits the
 * view's load and title signals. It also tracks a loading flag, the last accepted address and a
 * count of accepted navigations. New-window requests load in the same view. WebBrowserOpen runs
 * navigate with floating-point exceptions masked for that call only, and OpenPage chooses between
 * it and the system browser.
 */
#include "ui/web/WebBrowser.h"

#include "platform/SystemBrowser.h"

#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
#include <fenv.h>
// Set for glibc on x86, where the GNU fegetexcept and feenableexcept calls exist; on other
// non-MSVC targets the mask class does nothing.
#define LISTE_FP_TRAPS 1
#elif defined(_MSC_VER)
#include <float.h>
#endif

namespace liste {

namespace {

Q_LOGGING_CATEGORY(lcWeb, "liste.browser")

// A view whose "new window" requests (target=_blank, window.open) load in itself.
class SameWindowView final : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    // Returning this view makes the engine load the requested window here instead of creating a
    // new one.
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

// Masks every floating-point exception while it lives, then puts the previous mask back.
class FloatingPointMask {
public:
    FloatingPointMask()
    {
#if defined(LISTE_FP_TRAPS)
        previous_ = fegetexcept();
        fedisableexcept(FE_ALL_EXCEPT);
#elif defined(_MSC_VER)
        // A zero mask reads the control word without changing it; setting every _MCW_EM bit then
        // masks all exceptions.
        _controlfp_s(&previous_, 0, 0);
        unsigned int ignored;
        _controlfp_s(&ignored, _MCW_EM, _MCW_EM);
#endif
    }
    ~FloatingPointMask()
    {
#if defined(LISTE_FP_TRAPS)
        // Flags raised while masked are cleared so they are not left pending when traps come back
        // on. previous_ is 0 when no trap was enabled and -1 if fegetexcept failed, and both
        // values skip re-enabling.
        feclearexcept(FE_ALL_EXCEPT);
        if (previous_ > 0)
            feenableexcept(previous_);
#elif defined(_MSC_VER)
        unsigned int ignored;
        _controlfp_s(&ignored, previous_, _MCW_EM);
#endif
    }
    FloatingPointMask(const FloatingPointMask&) = delete;
    FloatingPointMask& operator=(const FloatingPointMask&) = delete;

private:
#if defined(LISTE_FP_TRAPS)
    int previous_ = 0;
#elif defined(_MSC_VER)
    unsigned int previous_ = 0;
#endif
};

} // namespace

WebBrowser::WebBrowser(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    view_ = new SameWindowView(this);
    // An empty name gives "webView"; "WebBrowserTeccat" gives "WebBrowserTeccatView".
    view_->setObjectName(objectName.isEmpty() ? QStringLiteral("webView") : objectName + QStringLiteral("View"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        loading_ = true;
        emit loadStarted();
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        emit loadFinished(ok);
    });
    connect(view_, &QWebEngineView::titleChanged, this, &WebBrowser::titleChanged);
}

WebBrowser::~WebBrowser() = default;

bool WebBrowser::acceptable(const QString& address, QUrl* url)
{
    const QString text = address.trimmed();
    // The check is on trimmed text and ignores case, so " ABOUT:BLANK " passes; the trimmed text
    // of any other address goes to the system browser's check.
    if (text.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        if (url)
            *url = QUrl(QStringLiteral("about:blank"));
        return true;
    }
    return SystemBrowser::acceptable(text, url);
}

bool WebBrowser::navigate(const QString& address)
{
    QUrl url;
    if (!acceptable(address, &url)) {
        // Logs at most 300 characters. A refused address leaves address_, navigations_ and the
        // current page unchanged.
        qCWarning(lcWeb).noquote() << "refused to load" << address.left(300) << "in" << objectName();
        emit refused(address);
        return false;
    }
    address_ = address;
    ++navigations_;
    view_->load(url);
    return true;
}

void WebBrowser::reload()
{
    view_->reload();
}

void WebBrowser::stop()
{
    view_->stop();
}

QUrl WebBrowser::url() const
{
    return view_->url();
}

QString WebBrowser::title() const
{
    return view_->title();
}

void WebBrowser::clearCache()
{
    // Clears the cache of the page's profile, so any other view on the same profile loses it too.
    view_->page()->profile()->clearHttpCache();
}

bool WebBrowserOpen(WebBrowser* browser, const QString& address)
{
    if (!browser)
        return false;
    // load() returns at once, so the mask covers the start of loading, not the whole page load.
    FloatingPointMask mask;
    return browser->navigate(address);
}

bool OpenPage(WebBrowser* embedded, const QString& address, SystemBrowser& system, bool external)
{
    if (external || !embedded)
        return system.open(address);
    return WebBrowserOpen(embedded, address);
}

} // namespace liste
