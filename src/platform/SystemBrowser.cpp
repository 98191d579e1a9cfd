/*
 * Checks an address and starts the desktop browser with it. open() runs acceptable() first and
 * calls the virtual launch() only with the QUrl that check produced. A refusal and a failed start
 * each log a warning. prepareEmbeddedBrowserProcess sets process-wide state that must be in place
 * before the application object is built.
 */
#include "platform/SystemBrowser.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace liste {

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "liste.browser")
} // namespace

bool SystemBrowser::acceptable(const QString& address, QUrl* url, QString* why)
{
    // Stores the reason only when the caller asked for one, and always yields false so each check
    // can return it directly.
    const auto refuse = [why](const char* reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    const QString text = address.trimmed();
    if (text.isEmpty())
        return refuse("empty address");
    // Control characters are checked on the raw text, before QUrl parsing could encode them away.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse("control character in the address");
    // Strict parsing is tried first; only an address it rejects gets the tolerant parse, which
    // percent-encodes stray characters.
    QUrl u(text, QUrl::StrictMode);
    if (!u.isValid())
        u = QUrl(text, QUrl::TolerantMode); // spaces and the like are encoded
    if (!u.isValid())
        return refuse("not an address");
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return refuse("only http and https addresses are opened");
    if (u.host().isEmpty())
        return refuse("no host in the address");
    if (url)
        *url = u;
    return true;
}

bool SystemBrowser::open(const QString& address)
{
    QUrl url;
    QString why;
    if (!acceptable(address, &url, &why)) {
        qCWarning(lcBrowser).noquote() << "refused to open" << address.left(300) << "-" << why;
        return false;
    }
    if (!launch(url)) {
        qCWarning(lcBrowser).noquote() << "the browser did not start for" << url.toString(QUrl::FullyEncoded);
        return false;
    }
    return true;
}

bool DesktopBrowser::launch(const QUrl& url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
#ifdef Q_OS_WIN
    const auto r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(text.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; smaller values are error codes.
    return r > 32;
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {text});
#endif
}

void prepareEmbeddedBrowserProcess()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifndef Q_OS_WIN
    if (geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox")) {
            // Appends to any flags already set rather than replacing them, one space apart:
            // "--foo" becomes "--foo --no-sandbox".
            flags = (flags.isEmpty() ? QByteArray() : flags + ' ') + "--no-sandbox";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    }
#endif
}

} // namespace liste
