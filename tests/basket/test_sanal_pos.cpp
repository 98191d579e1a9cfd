// The virtual POS page over the real main window: a "DIREK POS" request for each show of "Sanal
// Pos İşlem" and its page (embedded from a local payment site, or outside with the waiting text),
// the second site with its values encoded, the receipts and the printed receipt, the staff
// announcements and the salesman's card payments. Pictures of the page and of the receipt preview
// are kept in <build>/testdata for a look by eye.
#include "SepetTest.h"

#include "basket/SanalPosSayfasi.h"
#include "common/LocalHttpServer.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"
#include "ui/web/WebBrowser.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

using namespace server::demo;
using namespace sepettest;

namespace {

QString testVerisi(const QString& ad)
{
    return QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(ad);
}

struct Pos : SepetProgrami {
    explicit Pos(const Persona& persona = kCustomer, const std::function<void(ProgramSetup&)>& once = {})
        : SepetProgrami(persona, once)
    {
    }
    TSanalPosSayfasi* pos() const { return w->tabSanalPOS; }
    int istekler() { return sql("SELECT COUNT(*) FROM TB_ODEMEISTEK WHERE SIPARISNOT = 'DIREK POS'").toInt(); }
    void sayfa(QWidget* sheet)
    {
        pos()->pgcSanalPos->setCurrentWidget(sheet);
        QTest::qWait(20); // the sheet's show handling runs after the show
    }
};

QString pdfMetni(const QString& file, const char* tool = "pdftotext")
{
    QProcess p;
    QStringList args;
    if (QByteArray(tool) == "pdftotext")
        args << QStringLiteral("-layout") << QStringLiteral("-enc") << QStringLiteral("UTF-8") << file << QStringLiteral("-");
    else
        args << file;
    p.start(QString::fromLatin1(tool), args);
    EXPECT_TRUE(p.waitForFinished(30000)) << tool << " (poppler-utils) must be installed: scripts/setup";
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// With the pages outside: the toolbar button shows the receipts (the firm word "Selvor" the
// payment sheet); each show of "Sanal Pos İşlem" registers one zero-amount "DIREK POS" request and
// sends its page to the system browser; the sheet shows only the waiting text. An address that is
// not http or https is never opened. The second site's sheet follows the server's row.
TEST(SanalPos, DirectPaymentOnEveryShowAndPagesOutside)
{
    Pos prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec("UPDATE TB_AYARLAR SET SANALPOS_ISACTIVE = 1, SANALPOS_EXTERNAL = 1,"
                  " SANALPOS_WEB_ADRESYENI = 'https://odeme.tavo.example/'");
    });
    TSanalPosSayfasi* pos = prg.pos();
    ASSERT_TRUE(prg.w->btnSanalPos->isVisible());
    prg.w->btnSanalPos->click();
    QTest::qWait(20);
    EXPECT_EQ(prg.w->pgcWorkArea->currentWidget(), pos);
    EXPECT_EQ(pos->pgcSanalPos->currentWidget(), pos->tabPosMakbuz);
    const int once = prg.istekler();

    prg.sayfa(pos->tabPos);
    ASSERT_EQ(prg.istekler(), once + 1);
    const QString no = prg.sql("SELECT MAX(ODEMENO) FROM TB_ODEMEISTEK");
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT CARI_KOD || '|' || PLASIYERMI || '|' || IFNULL(PLASIYER_KODU, '') || '|' || TUMU"
                                     " || '|' || GONDERENID || '|' || NAKLIYE || '|' || DEPOKODU || '|' || TUTAR"
                                     " FROM TB_ODEMEISTEK WHERE ODEMENO = %1").arg(no)),
              "C00001|H||0|C00001|0.0||0.0");
    EXPECT_EQ(prg.p.browser->openedTexts(),
              QStringList{QStringLiteral("https://odeme.tavo.example/Home/IndexNewLite?SiparisOnNo=") + no});
    EXPECT_TRUE(pos->lblPosBekle->isVisible());
    EXPECT_FALSE(pos->btnPos->isVisible());
    EXPECT_EQ(pos->WebBrowserPos, nullptr); // nothing of the engine is started for pages outside

    prg.sayfa(pos->tabPosMakbuz);
    prg.sayfa(pos->tabPos);
    EXPECT_EQ(prg.istekler(), once + 2);
    EXPECT_EQ(prg.p.browser->opened.size(), 2);

    // a payment site address that is not a web page: the request is registered, nothing opens
    prg.p.ctx->Properties().SanalPosUrl = QStringLiteral("file:///etc/");
    pos->tabPosShow();
    EXPECT_EQ(prg.p.browser->opened.size(), 2);
    prg.p.ctx->Properties().SanalPosUrl = QStringLiteral("https://odeme.tavo.example/");

    prg.p.ctx->Properties().FCompanyBr = QStringLiteral("Selvor");
    prg.sayfa(pos->tabPosMakbuz);
    pos->btnSanalPosClick();
    QTest::qWait(20);
    EXPECT_EQ(pos->pgcSanalPos->currentWidget(), pos->tabPos);
    EXPECT_EQ(prg.istekler(), once + 4); // the refused address's show registered one too

    // the demo data has an active second site; without its row the sheet stays hidden
    EXPECT_TRUE(pos->pgcSanalPos->isTabVisible(pos->pgcSanalPos->indexOf(pos->tabPos2)));
    EXPECT_EQ(prg.p.ctx->Properties().SanalPosUrl2, prg.sql("SELECT URL FROM tb_snlps_DigerOdemeSistemleri"));
    prg.p.db.exec("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 0");
    TSanalPosSayfasi bos(*prg.p.ctx);
    bos.DigerSanalPos();
    EXPECT_FALSE(bos.pgcSanalPos->isTabVisible(bos.pgcSanalPos->indexOf(bos.tabPos2)));

    prg.w->grab().save(testVerisi(QStringLiteral("sanal-pos-disarida.png")));
}

// Embedded: the payment page of the request loads from the payment site into "Sanal Pos İşlem";
// "Sayfayı Yenile" registers a new request; the second site gets its values percent-encoded
// (codes with "&", "#" and spaces stay whole).
TEST(SanalPos, PaymentPagesInTheEmbeddedBrowser)
{
    LocalHttpServer site;
    const QList<QPair<QByteArray, QByteArray>> html = {{"Content-Type", "text/html; charset=utf-8"}};
    site.route("/Home/IndexNewLite", 200,
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ödeme</title></head><body>"
               "<h2 style=\"font-family:sans-serif\">Kredi kartı ile ödeme</h2></body></html>",
               html);
    site.route("/sanalpos3", 200, "<html><head><title>Site 2</title></head><body>2</body></html>", html);
    const QString kok = site.url(QStringLiteral("/"));
    Pos prg(kCustomer, [&](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET SANALPOS_ISACTIVE = 1, SANALPOS_EXTERNAL = 0,"
                                 " SANALPOS_WEB_ADRESYENI = '%1'").arg(kok));
        p.db.exec(QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET URL = '%1'").arg(kok));
    });
    TSanalPosSayfasi* pos = prg.pos();
    prg.w->btnSanalPos->click();
    prg.sayfa(pos->tabPos);
    ASSERT_NE(pos->WebBrowserPos, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !pos->WebBrowserPos->isLoading() && pos->WebBrowserPos->title() == QStringLiteral("Ödeme"); }, 30000));
    const QString no = prg.sql("SELECT MAX(ODEMENO) FROM TB_ODEMEISTEK");
    EXPECT_EQ(pos->WebBrowserPos->url(), QUrl(kok + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + no));
    EXPECT_EQ(pos->WebBrowserPos->title(), QStringLiteral("Ödeme"));
    EXPECT_TRUE(pos->btnPos->isVisible());
    QTest::qWait(300);
    prg.w->grab().save(testVerisi(QStringLiteral("sanal-pos.png")));

    const int once = prg.istekler();
    QSignalSpy yuklendi(pos->WebBrowserPos, &liste::WebBrowser::loadFinished);
    pos->btnPos->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !yuklendi.isEmpty(); }, 30000));
    EXPECT_EQ(prg.istekler(), once + 1);
    EXPECT_TRUE(pos->WebBrowserPos->url().toString().endsWith(QStringLiteral("SiparisOnNo=") + QString::number(no.toInt() + 1)));

    prg.p.ctx->ProgramUser().CariKodu = QStringLiteral("A&B #1 X");
    prg.sayfa(pos->tabPos2);
    ASSERT_NE(pos->WebBrowserPos2, nullptr);
    QByteArray yol;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& r : site.requests())
                if (r.path.startsWith("/sanalpos3"))
                    yol = r.path;
            return !yol.isEmpty();
        },
        30000));
    EXPECT_EQ(yol, QByteArray("/sanalpos3?Tutar=0&SabitTutar=false&KullId=A%26B%20%231%20X&CariKod=A%26B%20%231%20X&SiparisNo=0"));
}

// The receipts of the customer, the last one focused; the printed receipt on 210 x 148 mm landscape with
// every label and the sentence; nothing to print without rows.
TEST(SanalPos, ReceiptsAndThePrintedReceipt)
{
    Pos prg;
    TSanalPosSayfasi* pos = prg.pos();
    QList<int> onizlenen;
    pos->RaporOnizle = [&](const liste::Report& r) { onizlenen << r.pageCount(); };
    prg.w->btnSanalPos->click();
    prg.sayfa(pos->tabPosMakbuz);
    const int n = pos->qryPosMakbuz().rowCount();
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, prg.sql("SELECT COUNT(*) FROM TB_SANALPOS WHERE CARI_KOD = 'C00001'").toInt());
    EXPECT_EQ(pos->grdPosMakbuzView->focusedRow(), n - 1);

    pos->grdPosMakbuzViewDblClick();
    EXPECT_EQ(onizlenen, QList<int>{1});

    const db::RowSet& r = pos->qryPosMakbuz();
    const liste::Report rapor = pos->MakbuzRaporu(r, n - 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("makbuz.pdf"));
    ASSERT_TRUE(rapor.writePdf(pdf));
    const QString metin = pdfMetni(pdf).simplified();
    const QString unvan = prg.p.ctx->Properties().FirmaUnvan;
    for (const QString& s : {QStringLiteral("Kredi Kartı Makbuzu"), QStringLiteral("TARİH"), QStringLiteral("İŞLEM NO"),
                             QStringLiteral("CARİ KOD"), QStringLiteral("CARİ ÜNVAN"), QStringLiteral("K.KART SAHİBİ"),
                             QStringLiteral("K.KART NO"), QStringLiteral("TUTAR"), QStringLiteral("TAKSİT"),
                             QStringLiteral("PROVİZYON NO"), r.value(n - 1, QStringLiteral("ISLEMNO")).toString(),
                             r.value(n - 1, QStringLiteral("KARTNO")).toString(), QStringLiteral("Bu işlem ile"),
                             QStringLiteral("Ip Adresinden Bağlanılarak ödenmiştir."),
                             QStringLiteral("'deki hesabına alacak olarak kaydedilmiştir.")})
        EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
    EXPECT_TRUE(metin.contains(r.value(n - 1, QStringLiteral("IPADRES")).toString()));
    EXPECT_GE(metin.count(unvan.section(QLatin1Char(' '), 0, 1)), 2);
    const QString bilgi = pdfMetni(pdf, "pdfinfo");
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(bilgi);
    ASSERT_TRUE(m.hasMatch()) << bilgi.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 2); // 210 mm wide
    EXPECT_NEAR(m.captured(2).toDouble(), 419.5, 2); // 148 mm high

    // the real preview, photographed
    pos->RaporOnizle = [&](const liste::Report& rr) {
        onNextModal([](QWidget* w) {
            QTest::qWait(200);
            w->grab().save(testVerisi(QStringLiteral("pos-makbuz-onizleme.png")));
            w->close();
        });
        liste::ShowReportPreview(rr, prg.w.get());
    };
    pos->mmPosMakbuz->trigger();

    // a customer without receipts: nothing to print
    pos->RaporOnizle = [&](const liste::Report& rr) { onizlenen << rr.pageCount(); };
    prg.p.ctx->ProgramUser().CariKodu = QStringLiteral("C00099");
    prg.p.db.exec("DELETE FROM TB_SANALPOS WHERE CARI_KOD = 'C00099'");
    pos->tabPosMakbuzShow();
    EXPECT_EQ(pos->qryPosMakbuz().rowCount(), 0);
    pos->grdPosMakbuzViewDblClick();
    EXPECT_EQ(onizlenen, QList<int>{1});
}

// Office staff are told once of each new card payment with the sound and the pop-up; an empty
// answer shows nothing and plays nothing; errors are swallowed. The salesman's sheet lists the
// card payments of his customers between two dates.
TEST(SanalPos, AnnouncementsAndTheSalesmansCardPayments)
{
    Pos prg(kStaff);
    TSanalPosSayfasi* pos = prg.pos();
    int ses = 0;
    QStringList mesajlar, sayilar;
    pos->SesCal = [&] { ++ses; };
    pos->PopupMessage = [&](const QString& m, const QString& n) {
        mesajlar << m;
        sayilar << n;
    };
    prg.p.db.exec("UPDATE TB_SANALPOS SET BILDIRILDI = 1");
    prg.p.db.exec("UPDATE TB_SANALPOS SET BILDIRILDI = 0, TUTAR = 1234.5 WHERE INCKEYNO = (SELECT MAX(INCKEYNO) FROM TB_SANALPOS)");
    const QString cari = prg.sql("SELECT CARI_KOD FROM TB_SANALPOS WHERE BILDIRILDI = 0");
    const QString isim = prg.sql(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(cari));

    // the timer of the main window runs the announcement
    prg.w->TimerPos->setInterval(5);
    prg.w->TimerPos->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ses > 0; }, 5000));
    QTest::qWait(50); // a few more ticks: nothing new to tell
    prg.w->TimerPos->stop();
    EXPECT_EQ(ses, 1);
    EXPECT_EQ(mesajlar, QStringList{cari + QStringLiteral(" ") + isim});
    EXPECT_EQ(sayilar, QStringList{QStringLiteral("1.234,50 TL Ödeme")});

    pos->TimerPosTimer(); // nothing new
    EXPECT_EQ(ses, 1);
    EXPECT_EQ(mesajlar.size(), 1);
    prg.p.faults().dropConnection(prg.p.db.path());
    pos->TimerPosTimer(); // an error: swallowed
    EXPECT_EQ(ses, 1);
    EXPECT_TRUE(prg.p.dialogs->messages().isEmpty());
    prg.p.dm->BaglantiKontrol();

    TSanalPosRaporu* rapor = prg.w->pnlPlsSanalPos;
    ASSERT_NE(rapor, nullptr);
    EXPECT_EQ(rapor->edtBaslangic->date(), prg.p.db.clock->today());
    rapor->edtBaslangic->setDate(prg.p.db.clock->today().addDays(-90));
    prg.p.ctx->ProgramUser().CariPlasiyerKodu = QStringLiteral("PLS01");
    rapor->btnPlsSanalPos->click();
    const int n = rapor->grdPlsSanalPOSView->rowCount();
    EXPECT_EQ(n, prg.sql("SELECT COUNT(*) FROM TB_SANALPOS WHERE PLASIYER_KODU = 'PLS01'").toInt());
    EXPECT_GT(n, 0);
}
