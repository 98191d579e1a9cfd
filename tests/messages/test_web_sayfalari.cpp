// The embedded pages in the real main window, served by a local HTTP server and checked through
// what the embedded browsers loaded: the campaign and announcement pages, the catalogue page
// (opened once), the catalogue list and the cargo tracking window. Each test starts the browser
// engine once (a few seconds), so the pages are grouped.
#include "app/ListeMain.h"
#include "common/LocalHttpServer.h"
#include "common/ProgramPenceresi.h"
#include "common/TestFiles.h"
#include "messages/KampanyaSayfasi.h"
#include "messages/KargoNerede.h"
#include "messages/KatalogSayfasi.h"
#include "messages/TeccatSayfasi.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"
#include "ui/web/WebBrowser.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

const QList<QPair<QByteArray, QByteArray>> kHtml = {{"Content-Type", "text/html; charset=utf-8"}};

QByteArray sayfa(const QByteArray& baslik)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + baslik
        + "</title></head><body style=\"font-family:sans-serif\"><h1>" + baslik + "</h1></body></html>";
}

// The distributor's site on a local server, its addresses written into the server settings.
struct Site {
    LocalHttpServer http;
    Site()
    {
        for (const char* yol : {"/duyurular", "/katalog/", "/katalog/1", "/katalog/2"})
            http.route(yol, 200, sayfa(QByteArray("Sayfa ") + yol), kHtml);
        http.route("/kampanyalar", 200,
                   "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Kampanyalar</title></head>"
                   "<body style=\"font-family:sans-serif;background:#fff6e0\"><h1 style=\"color:#b00\">"
                   "Kış Bakım Kampanyası</h1><p>Antifriz ve akülerde %15 indirim.</p></body></html>",
                   kHtml);
    }
    int istekler(const QByteArray& yol) const
    {
        int n = 0;
        for (const auto& r : http.requests())
            n += r.path.split('?').first() == yol;
        return n;
    }
    QString ayarlar() const
    {
        return QStringLiteral("UPDATE TB_AYARLAR SET KAMPANYA_ADRES = '%1', DUYURU_ADRES = '%2', teccat_adres = '%3';"
                              "UPDATE TB_KATALOG SET KATALOGADRES = '%4' || SIRA")
            .arg(http.url(QStringLiteral("/kampanyalar")), http.url(QStringLiteral("/duyurular")),
                 http.url(QStringLiteral("/katalog/")), http.url(QStringLiteral("/katalog/")));
    }
};

struct Pencere : ProgramPenceresi {
    explicit Pencere(const QString& sql)
        : ProgramPenceresi(kCustomer, [sql](ProgramSetup& p) {
              for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                  p.db.exec(s);
          })
    {
        p.dialogs->setDefaultAnswer(true);
    }
    bool giris() { return girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")); }
};

bool yuklendi(QSignalSpy& bitti, int kac)
{
    return QTest::qWaitFor([&] { return bitti.count() >= kac; }, 30000);
}

QString testVerisi(const QString& ad)
{
    return QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(ad);
}

} // namespace

// "Kampanyalar" loads the campaign address when it shows and its button only repaints;
// "Duyurular" opens the announcement address on every showing and its button reloads.
TEST(WebSayfalari, CampaignAndAnnouncementPages)
{
    Site site;
    Pencere pp(site.ayarlar());
    ASSERT_TRUE(pp.giris());
    TfrmListeMain& w = *pp.w;
    TKampanyaSayfasi& k = *w.tabKampanya;
    QSignalSpy kampanya(k.WebKampanyalar, &liste::WebBrowser::loadFinished);
    QSignalSpy duyuru(k.WebDuyurular, &liste::WebBrowser::loadFinished);

    w.SayfaGoster(&k);
    ASSERT_EQ(k.pgcKampanya->currentWidget(), k.tabKampanyalar);
    ASSERT_TRUE(yuklendi(kampanya, 1));
    EXPECT_EQ(k.WebKampanyalar->title(), QStringLiteral("Kampanyalar"));
    EXPECT_EQ(site.istekler("/kampanyalar"), 1);
    EXPECT_EQ(duyuru.count(), 0) << "the hidden page waits for its showing";
    QTest::qWait(300); // the first frame
    w.grab().save(testVerisi(QStringLiteral("kampanya-sayfasi.png")));

    k.btnKampanyaRefresh->click();
    QTest::qWait(300);
    EXPECT_EQ(site.istekler("/kampanyalar"), 1) << "the campaign button only repaints";

    k.pgcKampanya->setCurrentWidget(k.tabDuyurular);
    ASSERT_TRUE(yuklendi(duyuru, 1));
    EXPECT_EQ(k.WebDuyurular->url(), QUrl(site.http.url(QStringLiteral("/duyurular"))));
    k.btnDuyuruRefresh->click();
    ASSERT_TRUE(yuklendi(duyuru, 2));
    EXPECT_EQ(site.istekler("/duyurular"), 2);

    // Away and back: each showing opens its page again.
    k.pgcKampanya->setCurrentWidget(k.tabKampanyalar);
    ASSERT_TRUE(yuklendi(kampanya, 2));
    k.pgcKampanya->setCurrentWidget(k.tabDuyurular);
    ASSERT_TRUE(yuklendi(duyuru, 3));
    EXPECT_EQ(site.istekler("/kampanyalar"), 2);
    EXPECT_EQ(site.istekler("/duyurular"), 3);
}

// The catalogue page opens its address the first time only and "Sayfayı Yenile" reloads it; the
// catalogue list comes from the server and a double-click opens the row's catalogue beside it;
// the cargo window opens the tracking page of its cargo number.
TEST(WebSayfalari, CataloguePageCatalogueListAndCargoTracking)
{
    Site site;
    site.http.route("/iactive/mngkargo_gonderitakip.asp", 200, sayfa("Kargo"), kHtml);
    Pencere pp(site.ayarlar());
    ASSERT_TRUE(pp.giris());
    TfrmListeMain& w = *pp.w;

    TTeccatSayfasi& t = *w.tabTeccat;
    QSignalSpy teccat(t.WebBrowserTeccat, &liste::WebBrowser::loadFinished);
    w.SayfaGoster(&t);
    ASSERT_TRUE(yuklendi(teccat, 1));
    w.SayfaGoster(w.tabArama);
    w.SayfaGoster(&t);
    QTest::qWait(200);
    EXPECT_EQ(t.WebBrowserTeccat->navigations(), 1);
    EXPECT_EQ(site.istekler("/katalog/"), 1);
    t.btnTeccatRefresh->click();
    ASSERT_TRUE(yuklendi(teccat, 2));
    EXPECT_EQ(site.istekler("/katalog/"), 2);

    TKatalogSayfasi& k = *w.tabKatalog;
    w.SayfaGoster(&k);
    liste::GridView* v = k.view_kataloglar;
    ASSERT_EQ(v->model()->rowCount(), 4);
    EXPECT_EQ(v->objectName(), QStringLiteral("view_kataloglar"));
    QSignalSpy katalog(k.WebBrowserKatalog, &liste::WebBrowser::loadFinished);
    const QString adres = v->value(1, QStringLiteral("katalogadres")).toString();
    ASSERT_EQ(adres, site.http.url(QStringLiteral("/katalog/2")));
    const QPoint ikinci = v->visualRect(v->model()->index(1, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ikinci);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ikinci);
    ASSERT_TRUE(yuklendi(katalog, 1));
    EXPECT_EQ(k.WebBrowserKatalog->url(), QUrl(adres));
    EXPECT_EQ(site.istekler("/katalog/2"), 1);

    // The cargo company's host is a build value: this run's points at the local server.
    QTemporaryDir klasor;
    AppContext::Options o;
    o.programFolder = klasor.path();
    o.build = testBuildSettings();
    o.build->cargoTrackingHost = site.http.url(QString());
    o.build->cargoCustomerNo = QStringLiteral("4711");
    o.machineStoreFile = klasor.filePath(QStringLiteral("machine.json"));
    AppContext ctx(std::move(o));
    TfrmKargoNerede frm(ctx);
    frm.fKargoNo = QStringLiteral("AB 12&"); // whatever the document gives, it stays one value
    QSignalSpy kargo(frm.webKargoNerede, &liste::WebBrowser::loadFinished);
    frm.show();
    ASSERT_TRUE(yuklendi(kargo, 1));
    EXPECT_EQ(frm.size(), QSize(792, 573));
    const QUrlQuery q(frm.webKargoNerede->url());
    EXPECT_EQ(frm.webKargoNerede->url().path(), QStringLiteral("/iactive/mngkargo_gonderitakip.asp"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("txtSiparisNo"), QUrl::FullyDecoded), QStringLiteral("AB 12&"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("musterino")), QStringLiteral("4711"));
    EXPECT_EQ(site.istekler("/iactive/mngkargo_gonderitakip.asp"), 1);
}
