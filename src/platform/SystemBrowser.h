#pragma once
// Opening an address in the system's default browser (the shell's "open").
//
//   ctx.systemBrowser().open(Properties.IadeUrl + "?iadegirisid=" + QString::number(no));
//
// Only absolute http and https addresses with a host go out. Anything else — file:, javascript:,
// data:, mailto:, a program or folder path, a relative address, text with control characters —
// is refused and written to the log (category "liste.browser"): addresses come from the server's
// settings and rows, and the shell would otherwise start programs or open local files with them.
// The address reaches the browser as one argument, never through a shell.
//
// Tests put a recorder in place of the real one (tests/common/RecordingBrowser.h): the check
// runs in open(), so a recorder sees only what the real browser would get.
#include <QString>
#include <QUrl>

namespace liste {

class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;

    // False when the address was refused or the browser could not be started.
    bool open(const QString& address);

    // The check open() applies: the address to pass on in *url, or the reason in *why.
    static bool acceptable(const QString& address, QUrl* url = nullptr, QString* why = nullptr);

protected:
    // Hands a checked address to the browser.
    virtual bool launch(const QUrl& url) = 0;
};

// The desktop's default browser: ShellExecute "open" on Windows, xdg-open elsewhere.
class DesktopBrowser final : public SystemBrowser {
protected:
    bool launch(const QUrl& url) override;
};

// Call before the application object exists: what the embedded browser engine needs from the
// process (shared GL contexts; as root, its sandbox off, which Chromium demands there).
void prepareEmbeddedBrowserProcess();

} // namespace liste
