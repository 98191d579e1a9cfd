// The system browser opens only http and https addresses; everything else is refused and logged.
#include "common/QtPrinters.h"
#include "common/RecordingBrowser.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Collects the warnings written while it lives.
QStringList* g_warnings = nullptr;

// Installs a handler that records warnings only, as category, colon and message, and restores the
// previous handler on destruction; the list is reached through a global because the handler is a
// capture-less lambda used as a function pointer.
struct WarningLog {
    QStringList lines;
    QtMessageHandler previous;
    WarningLog()
    {
        g_warnings = &lines;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (type == QtWarningMsg && g_warnings)
                *g_warnings << QString::fromLatin1(ctx.category) + QLatin1String(": ") + msg;
        });
    }
    ~WarningLog()
    {
        qInstallMessageHandler(previous);
        // The pointer is cleared after the old handler is back, so no warning reaches a list that
        // is being destroyed.
        g_warnings = nullptr;
    }
};

} // namespace

TEST(SystemBrowser, OpensWebAddressesAndRefusesEverythingElse)
{
    struct Case {
        const char* address;
        const char* passedOn; // nullptr: refused
    };
    // An accepted address is passed on normalised: surrounding spaces trimmed, scheme and host
    // lowercased, a space percent-encoded; every other scheme, a bare path or file name, a missing
    // host, an embedded newline or control character, and empty or blank text are refused.
    const Case cases[] = {
        {"https://iade.example.com/giris?iadegirisid=42", "https://iade.example.com/giris?iadegirisid=42"},
        {"http://portal.example.com/home/index?MusteriId=7&uuid=ab-12&Tip=1",
         "http://portal.example.com/home/index?MusteriId=7&uuid=ab-12&Tip=1"},
        {"  HTTPS://Kargo.Example.com/takip?no=123456  ", "https://kargo.example.com/takip?no=123456"},
        {"https://api.whatsapp.example/send?phone=905321234567", "https://api.whatsapp.example/send?phone=905321234567"},
        {"http://example.com/a b", "http://example.com/a%20b"},
        {"file:///etc/passwd", nullptr},
        {"FILE:///C:/Windows/System32/cmd.exe", nullptr},
        {"javascript:alert(1)", nullptr},
        {"data:text/html,<script>alert(1)</script>", nullptr},
        {"mailto:destek@example.com", nullptr},
        {"ftp://example.com/x", nullptr},
        {"C:\\Windows\\System32\\calc.exe", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"calc.exe", nullptr},
        {"\\\\server\\share\\setup.exe", nullptr},
        {"--help", nullptr},
        {"https://", nullptr},
        {"http:///etc/passwd", nullptr},
        {"https://example.com/\nfile:///etc/passwd", nullptr},
        {"https://example.com/\x01", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    // A fresh browser and log for each case, so counts and opened texts belong to that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        RecordingBrowser browser;
        WarningLog log;
        EXPECT_EQ(browser.open(QString::fromUtf8(c.address)), c.passedOn != nullptr);
        // A refusal writes exactly one warning in the liste.browser category; an accepted address
        // writes none.
        EXPECT_EQ(log.lines.size(), c.passedOn ? 0 : 1);
        if (!c.passedOn && !log.lines.isEmpty()) {
            EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("liste.browser: refused to open"))) << log.lines[0].toStdString();
        }
        // Only the normalised text reaches the browser, and nothing does on refusal.
        const QStringList expected = c.passedOn ? QStringList{QString::fromUtf8(c.passedOn)} : QStringList{};
        EXPECT_EQ(browser.openedTexts(), expected);
    }
}

TEST(SystemBrowser, ABrowserThatDoesNotStartIsReported)
{
    RecordingBrowser browser;
    // Refused launches are reported the same way: open returns false and one warning names the
    // failed start.
    browser.launchFails = true;
    WarningLog log;
    EXPECT_FALSE(browser.open(QStringLiteral("https://example.com/")));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("the browser did not start")));
}
