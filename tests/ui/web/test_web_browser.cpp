// The embedded browser loads pages of a real local HTTP server offscreen; the opening rule sends
// external pages to the system browser and refuses addresses that are not web pages. A picture
// of a loaded page is kept as <build>/testdata/web-browser.png for a look by eye.
#include "common/LocalHttpServer.h"
#include "common/QtPrinters.h"
#include "common/RecordingBrowser.h"
#include "ui/web/WebBrowser.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace liste;

namespace {

QByteArray page(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body +
           "</body></html>";
}

const QList<QPair<QByteArray, QByteArray>> kHtml = {{"Content-Type", "text/html; charset=utf-8"}};

bool waitLoaded(QSignalSpy& finished, int count)
{
    return QTest::qWaitFor([&] { return finished.count() >= count; }, 30000);
}

} // namespace

TEST(WebBrowser, LoadsLocalPagesFollowsRedirectsAndKeepsNewWindowsInside)
{
    LocalHttpServer server;
    server.route("/katalog", 200,
                 page("Katalog Sayfası", "<h1 style=\"font-family:sans-serif\">Fren Balataları — ĞÜŞİÖÇ ğüşıöç</h1>"
                                         "<p><a id=\"yeni\" target=\"_blank\" href=\"/ikinci\">İkinci sayfa</a></p>"),
                 kHtml);
    server.route("/ikinci", 200, page("İkinci", "<p>ikinci</p>"), kHtml);
    server.route("/eski", 302, {}, {{"Location", server.url("/katalog").toUtf8()}});

    WebBrowser web(QStringLiteral("WebBrowserTeccat"));
    web.resize(800, 500);
    web.show();
    QSignalSpy finished(&web, &WebBrowser::loadFinished);

    const QString address = server.url("/katalog");
    ASSERT_TRUE(WebBrowserOpen(&web, address));
    ASSERT_TRUE(waitLoaded(finished, 1));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(web.address(), address);
    EXPECT_EQ(web.url(), QUrl(address));
    EXPECT_EQ(web.title(), QStringLiteral("Katalog Sayfası"));
    EXPECT_EQ(web.navigations(), 1);
    EXPECT_FALSE(web.isLoading());

    QTest::qWait(300); // let the first frame be drawn
    web.grab().save(QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(QStringLiteral("web-browser.png")));

    // A link that asks for a new window loads in the same browser.
    web.view()->page()->runJavaScript(QStringLiteral("document.getElementById('yeni').click();"));
    ASSERT_TRUE(waitLoaded(finished, 2));
    EXPECT_EQ(web.url(), QUrl(server.url("/ikinci")));
    EXPECT_EQ(web.title(), QStringLiteral("İkinci"));

    // A redirect: the address asked for stays, the page's address is where it landed.
    const QString old = server.url("/eski");
    ASSERT_TRUE(WebBrowserOpen(&web, old));
    ASSERT_TRUE(waitLoaded(finished, 3));
    EXPECT_EQ(web.address(), old);
    EXPECT_EQ(web.url(), QUrl(address));

    // "Sayfayı Yenile" fetches the page again.
    const auto fetches = [&] {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == "/katalog";
        return n;
    };
    const int before = fetches();
    web.reload();
    ASSERT_TRUE(waitLoaded(finished, 4));
    EXPECT_GT(fetches(), before);
    EXPECT_EQ(web.navigations(), 2);
}

TEST(WebBrowser, OpeningRuleRefusesNonWebAddressesAndSendsExternalPagesOut)
{
    WebBrowser web(QStringLiteral("WebBrowserPos"));
    QSignalSpy refused(&web, &WebBrowser::refused);
    const char* hostile[] = {"file:///etc/passwd", "javascript:alert(document.cookie)", "data:text/html,<b>x</b>",
                             "/usr/bin/xterm", "C:\\Windows\\System32\\calc.exe", "chrome://settings", "view-source:http://x/",
                             ""};
    for (const char* a : hostile) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(WebBrowserOpen(&web, QString::fromUtf8(a)));
    }
    EXPECT_EQ(refused.count(), int(std::size(hostile)));
    EXPECT_EQ(web.navigations(), 0);
    EXPECT_TRUE(web.address().isEmpty());

    // The start page of the payment sheet.
    EXPECT_TRUE(WebBrowserOpen(&web, QStringLiteral("about:blank")));

    // External: the system browser gets it, the embedded one stays where it was.
    RecordingBrowser system;
    const QString pay = QStringLiteral("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=17");
    EXPECT_TRUE(OpenPage(&web, pay, system, true));
    EXPECT_EQ(system.openedTexts(), QStringList{pay});
    EXPECT_EQ(web.address(), QStringLiteral("about:blank"));
    // No embedded browser: the system browser too.
    EXPECT_TRUE(OpenPage(nullptr, pay, system));
    EXPECT_EQ(system.opened.size(), 2);
    // Embedded: loaded inside, nothing goes out.
    EXPECT_TRUE(OpenPage(&web, pay, system, false));
    EXPECT_EQ(web.address(), pay);
    EXPECT_EQ(system.opened.size(), 2);
    // A hostile address goes nowhere either way.
    EXPECT_FALSE(OpenPage(&web, QStringLiteral("file:///etc/shadow"), system, true));
    EXPECT_FALSE(OpenPage(&web, QStringLiteral("file:///etc/shadow"), system, false));
    EXPECT_EQ(system.opened.size(), 2);
    EXPECT_EQ(web.address(), pay);
}
