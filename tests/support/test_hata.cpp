// The error window of the hook: its log line, fields and buttons, the HTML report (with hostile
// error texts made harmless) and the mail report over a real local SMTP server with STARTTLS.
#include "common/Modal.h"
#include "common/LocalHttpServer.h"
#include "common/PythonSunucu.h"
#include "common/TestContext.h"
#include "core/util/Base64.h"
#include "core/util/UtilError.h"
#include "core/util/Versiyon.h"
#include "support/Hata.h"
#include "support/HataGunlugu.h"
#include "support/MailSender.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace support;

namespace {

// Reads a whole file as raw bytes. A file that is missing or cannot be opened gives an empty
// array, so "never written" and "not there" look alike to the checks that use isEmpty.
QByteArray oku(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database error raised from a push button on the main list form. Only the message changes
// between tests, so log lines and reports differ just there.
HataBilgisi ornekHata(const QString& mesaj = QStringLiteral("Invalid column name 'sifre13'."))
{
    HataBilgisi h;
    h.aktifForm = QStringLiteral("frmListeMain");
    h.gonderen = QStringLiteral("QPushButton");
    h.hataSinifi = QStringLiteral("EDatabaseError");
    h.mesaj = mesaj;
    return h;
}

// The window of the next fault, handled by action once it is up.
void hataPenceresinde(std::function<void(TfrmHata&)> action)
{
    onModal<TfrmHata>(std::move(action));
}

} // namespace

// DosyaAdi keeps only the base name of the program path and adds ".log" in the given folder.
TEST(HataGunlugu, LinesAreAppendedInOrderInTheFormatOfTheLog)
{
    QTemporaryDir d;
    const QString dosya = THataGunlugu::DosyaAdi(d.path(), QStringLiteral("/opt/liste/Liste"));
    EXPECT_EQ(dosya, QDir(d.path()).filePath(QStringLiteral("Liste.log")));
    const THataGunlugu gunluk(dosya);
    const QDateTime t(QDate(2026, 3, 14), QTime(9, 5));
    gunluk.Yaz({t, QStringLiteral("frmListeMain"), QStringLiteral("EDatabaseError"), QStringLiteral("birinci")});
    // The CR LF inside this message must come out as one space, so each record stays on a single
    // log line.
    gunluk.Yaz({t, QStringLiteral("frmSepet"), QStringLiteral("Exception"), QStringLiteral("iki\r\nsatır")});
    const QString zaman = QLocale::system().toString(t, QLocale::ShortFormat);
    // The log is read back in code page 1254. Each record is time, form, an empty field, class and
    // message, joined by " : " and ended with CR LF.
    EXPECT_EQ(util::KodSayfasi::cp1254().decode(oku(dosya)),
              zaman + QStringLiteral(" : frmListeMain :  : EDatabaseError : birinci\r\n") + zaman
                  + QStringLiteral(" : frmSepet :  : Exception : iki satır\r\n"));
}

TEST(HataGunlugu, AFullLogIsSetAsideAndANewOneBegins)
{
    QTemporaryDir d;
    const QString dosya = d.filePath(QStringLiteral("Liste.log"));
    // A limit of 200 bytes. Each record carries 40 x's plus the time and fixed fields, so six
    // writes pass the limit and force at least one set-aside.
    const THataGunlugu gunluk(dosya, util::KodSayfasi::cp1254(), 200);
    const QDateTime t(QDate(2026, 3, 14), QTime(9, 5));
    for (int i = 0; i < 6; ++i)
        gunluk.Yaz({t, QStringLiteral("frm"), QStringLiteral("E"), QStringLiteral("hata %1 ").arg(i) + QString(40, QLatin1Char('x'))});
    EXPECT_TRUE(QFile::exists(gunluk.eskiDosya()));
    // The check leaves 100 bytes of room above the limit, so the log may run somewhat past it
    // before it is set aside.
    EXPECT_LE(QFileInfo(dosya).size(), 200 + 100);
    // The latest record is in the current log and the first is not, so the early lines left the
    // current file.
    EXPECT_TRUE(oku(dosya).contains("hata 5"));
    EXPECT_FALSE(oku(dosya).contains("hata 0"));
}

TEST(HataGoster, WritesTheLogLineThenShowsEveryFieldAndDevamGoesOn)
{
    TestContext t;
    QWidget ana;
    ana.setWindowTitle(QStringLiteral("TAVO Otomotiv"));
    bool gosterildi = false;
    hataPenceresinde([&](TfrmHata& frm) {
        gosterildi = true;
        // The log line is already there when the window shows.
        EXPECT_TRUE(oku(HataGunlukDosyasi(*t)).contains("frmListeMain :  : EDatabaseError : Invalid column name 'sifre13'."));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Hata"));
        EXPECT_EQ(frm.size(), QSize(432, 448));
        // The time field comes from the test context's clock, in the system locale's short format,
        // so the expected text can be built the same way.
        EXPECT_EQ(frm.edtZAMAN->text(), QLocale::system().toString(t.clock->now(), QLocale::ShortFormat));
        EXPECT_EQ(frm.edtBASLIK->text(), QStringLiteral("TAVO Otomotiv"));
        EXPECT_EQ(frm.edtSINIF->text(), QStringLiteral("EDatabaseError"));
        EXPECT_EQ(frm.edtGONDEREN->text(), QStringLiteral("QPushButton"));
        EXPECT_EQ(frm.edtVersiyon->text(), util::ProgramVersiyonu());
        // The message follows a fixed two-line warning header; the header's second line ends in "
        // : " with nothing after it.
        EXPECT_EQ(frm.memHATA->toPlainText(), QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n"
                                                             "Invalid column name 'sifre13'."));
        for (auto [b, text] : {std::pair{frm.btnPOSTA, "Hata Gönder"}, {frm.btnKAYDET, "Kaydet"}, {frm.btnDEVAM, "Devam"},
                               {frm.btnExit, "Çıkış"}})
            EXPECT_EQ(b->text(), QString::fromUtf8(text));
        // Devam has to be clicked, or the window would stay up and HataGoster would not return.
        frm.btnDEVAM->click();
    });
    // Login is set before the fault, so the later check shows that Devam leaves it alone, unlike
    // Çıkış.
    t->GirisBasarili = true;
    ana.show();
    // gosterildi is checked after this call, so the callback must have run while HataGoster was
    // still in progress.
    HataGoster(*t, &ana, ornekHata());
    EXPECT_TRUE(gosterildi);
    EXPECT_TRUE(t->GirisBasarili);
    EXPECT_TRUE(ana.isVisible());

    // A second fault appends a second line.
    hataPenceresinde([](TfrmHata& frm) { frm.btnDEVAM->click(); });
    HataGoster(*t, &ana, ornekHata(QStringLiteral("ikinci hata")));
    // trimmed drops the last CR LF. Splitting on LF leaves a CR at the end of each line, which is
    // why the line itself is trimmed before endsWith.
    const QList<QByteArray> satirlar = oku(HataGunlukDosyasi(*t)).trimmed().split('\n');
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_TRUE(satirlar[1].trimmed().endsWith("ikinci hata"));
}

TEST(HataGoster, CikisClearsTheLoginAndClosesTheMainWindow)
{
    TestContext t;
    QWidget ana;
    ana.show();
    t->GirisBasarili = true;
    hataPenceresinde([](TfrmHata& frm) { frm.btnExit->click(); });
    HataGoster(*t, &ana, ornekHata());
    // Çıkış both clears the login flag and hides the main window passed to HataGoster.
    EXPECT_FALSE(t->GirisBasarili);
    EXPECT_FALSE(ana.isVisible());
}

TEST(HataGoster, ALogThatCannotBeWrittenRaisesAndShowsNoWindow)
{
    TestContext t;
    // A folder where the log file should be.
    ASSERT_TRUE(QDir().mkpath(HataGunlukDosyasi(*t)));
    QWidget ana;
    // The log is written before the window is built, so the failed write throws and no modal ever
    // opens.
    EXPECT_THROW(HataGoster(*t, &ana, ornekHata()), util::UtilError);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HataRaporu, KeepsTheLayoutAndCarriesNoActiveMarkupOfTheError)
{
    TestContext t;
    // Markup in the company name, in the customer name and in the caption must all come out
    // escaped in the report.
    t->Properties().Company = QStringLiteral("TAVO <b>Otomotiv</b>");
    t->ProgramUser().CariKodu = QStringLiteral("C00001");
    t->ProgramUser().Cariisim = QStringLiteral("Güneş & Oğul \"Ltd\"");
    TfrmHata frm(*t, nullptr);
    frm.fCaption = QStringLiteral("<img src=x onerror=alert(1)>");
    frm.fClassName = QStringLiteral("EDatabaseError");
    frm.fSenderClassName = QStringLiteral("QPushButton");
    frm.fVersion = QStringLiteral("1.0.0.1");
    // HataMetni builds the window's error text from the raw message; that text carries a closing
    // table tag meant to break the report's table.
    frm.fHata = TfrmHata::HataMetni(QStringLiteral("</Table><script>alert('x')</script>"));
    frm.show();
    QStringList r;
    // RaporOlustur fills r with one HTML fragment per entry; joining them gives the page.
    frm.RaporOlustur(r);
    const QString html = r.join(QLatin1Char('\n'));
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Otomotiv")));
    // The error text is escaped as a whole, with the single quote written as &#39;.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;/Table&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;")));
    // Only the report's own closing table tag remains; the one from the error text stays escaped.
    EXPECT_EQ(html.count(QStringLiteral("</Table>")), 1);

    // The head of the report, entry by entry: title, heading, a red rule and the table, with the
    // company and the customer shown escaped.
    const QStringList bas{QStringLiteral("<html>"), QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
                          QStringLiteral("<Body style=\"font-family: verdana;\">"), QStringLiteral("<Center>"),
                          QStringLiteral("<H4>QOR Yazılım"), QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
                          QStringLiteral("<HR Style=\"Color: Red;\">"), QStringLiteral("<Table Width=\"100%\">"),
                          QStringLiteral("<TR>"), QStringLiteral("<TD Width='17%'><b>Program Türü"),
                          QStringLiteral("<TD Style=\"Color: Navy;\"><b>TAVO &lt;b&gt;Otomotiv&lt;/b&gt; Müşteri Kavelta<b>"),
                          QStringLiteral("<TR>"), QStringLiteral("<TR>"), QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
                          QStringLiteral("<TD Style=\"Color: Navy;\"><b>C00001 - Güneş &amp; Oğul &quot;Ltd&quot;<b>")};
    EXPECT_EQ(r.mid(0, bas.size()), bas);
    const QStringList son{QStringLiteral("</Table>"), QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
                          QStringLiteral("</Center>"), QStringLiteral("</Body>"), QStringLiteral("</html>")};
    // The tail of the report closes the table, draws a navy rule and closes the page.
    EXPECT_EQ(r.mid(r.size() - son.size()), son);
    for (const char* etiket : {"<TD><b>Tarih", "<TD><b>Başlık<TD>", "<TD><b>Sınf Adı<TD>", "<TD><b>Hatayı oluşturan<TD>",
                               "<TD><b>Hata açıklaması<TD>", "<TD Width='17%'><b>Program Versiyonu"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(etiket))) << etiket;
    // A label entry is followed directly by its value entry.
    EXPECT_EQ(r[r.indexOf(QStringLiteral("<TD><b>Sınf Adı<TD>")) + 1], QStringLiteral("EDatabaseError"));
}

TEST(HataRaporu, KaydetWritesTheReportAndCancellingKeepsTheWindow)
{
    TestContext t;
    QTemporaryDir d;
    const QString dosya = d.filePath(QStringLiteral("rapor.html"));
    bool iptalSonrasiAcik = false;
    hataPenceresinde([&](TfrmHata& frm) {
        // An empty path from DosyaSec means the choice was cancelled: nothing is written and the
        // window stays open.
        frm.DosyaSec = [] { return QString(); };
        frm.btnKAYDET->click();
        iptalSonrasiAcik = frm.isVisible();
        frm.DosyaSec = [dosya] { return dosya; };
        // The second click gets a real path, writes the report and lets the modal end.
        frm.btnKAYDET->click();
    });
    QWidget ana;
    // A message with markup, an arrow and curly quotes, to test escaping and the file's code page.
    HataGoster(*t, &ana, ornekHata(QStringLiteral("<script>kötü()</script> → “tırnak”")));
    EXPECT_TRUE(iptalSonrasiAcik);
    const QByteArray bytes = oku(dosya);
    ASSERT_FALSE(bytes.isEmpty());
    const QString html = util::KodSayfasi::cp1254().decode(bytes);
    // The saved file is in code page 1254, with CR LF between the report's entries.
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html>\r\n<Title>Hata Bildirim Raporu</Title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;kötü()&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    // What the file's code page cannot hold is kept as a character reference.
    EXPECT_TRUE(html.contains(QStringLiteral("&#8594;"))) << html.toStdString();
}

// ---- mail ------------------------------------------------------------------------------------

namespace {

// Runs the SMTP script with a temporary folder for its output, the login user and the build's mail
// password. With duz set it also gets --duz, which the TLS test treats as a server without TLS.
struct PostaSunucusu {
    QTemporaryDir dir;
    std::unique_ptr<PythonSunucu> sunucu;
    explicit PostaSunucusu(bool duz = false)
    {
        QStringList a{QStringLiteral("--dir"), dir.path(), QStringLiteral("--user"), QStringLiteral("hata@liste.test"),
                      QStringLiteral("--password"), testBuildValues().mailPassword};
        if (duz)
            a << QStringLiteral("--duz");
        sunucu = std::make_unique<PythonSunucu>(QStringLiteral("smtp_sunucu.py"), a);
    }
    // The server's certificate in its folder, given to the client as the CA file so the connection
    // can be verified.
    QString sertifika() const { return dir.filePath(QStringLiteral("sunucu.pem")); }
    // Message n as the server stored it. It is empty when nothing arrived, because oku gives an
    // empty array for a missing file.
    QByteArray ileti(int n = 1) const { return oku(dir.filePath(QStringLiteral("ileti-%1.eml").arg(n))); }
    // The envelope of message n as the server recorded it: the sender, the recipient and whether
    // TLS was in use.
    QByteArray zarf(int n = 1) const { return oku(dir.filePath(QStringLiteral("ileti-%1.zarf").arg(n))); }
};

// A context whose build names the local mail server.
std::unique_ptr<TestContext> postaBaglami(const PostaSunucusu& s)
{
    auto t = std::make_unique<TestContext>();
    // build() returns a const reference, so the test casts the const away to point the mail
    // settings at the local server.
    util::BuildSettings& b = const_cast<util::BuildSettings&>((*t)->build());
    b.mailServer = QStringLiteral("127.0.0.1");
    b.mailPort = s.sunucu->port();
    b.mailUser = QStringLiteral("hata@liste.test");
    b.mailTo = QStringLiteral("destek@liste.test");
    b.mailSenderSuffix = QStringLiteral("Liste");
    b.mailCaFile = s.sertifika();
    (*t)->Properties().Company = QStringLiteral("TAVO Otomotiv");
    return t;
}

} // namespace

TEST(TMailSend, SendsTheReportAsIso88599HtmlOverStartTls)
{
    PostaSunucusu s;
    ASSERT_TRUE(s.sunucu->hazir()) << s.sunucu->hata().toStdString();
    TMailSend::Secenekler o;
    o.port = s.sunucu->port();
    o.caDosyasi = s.sertifika();
    TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("TAVO Otomotiv Liste"), testBuildValues().mailPassword,
                   QStringLiteral("hata@liste.test"), o);
    ASSERT_TRUE(mail.SendMesaj(QStringLiteral("destek@liste.test"), QStringLiteral("Hata Kaydı"),
                               {QStringLiteral("<html>"), QStringLiteral("Şİğı çalışma — ok"), QStringLiteral("</html>")}))
        << mail.SonHata().toStdString();
    const QByteArray m = s.ileti();
    // The envelope holds the sender and the recipient, and the TLS line shows that the mail went
    // over an encrypted session.
    EXPECT_TRUE(s.zarf().contains("FROM hata@liste.test\nTO destek@liste.test\nTLS 1"));
    // The subject is Q-encoded in ISO-8859-9, where ı is the byte FD and the space is written as
    // an underscore.
    EXPECT_TRUE(m.contains("Subject: =?iso-8859-9?Q?Hata_Kayd=FD?="));
    EXPECT_TRUE(m.contains("From: =?iso-8859-9?Q?TAVO_Otomotiv_Liste?= <hata@liste.test>"));
    EXPECT_TRUE(m.contains("To: <destek@liste.test>"));
    EXPECT_TRUE(m.contains("Content-Type: text/html; charset=\"iso-8859-9\""));
    EXPECT_TRUE(m.contains("Content-Transfer-Encoding: quoted-printable"));
    // The message starts with its Date header.
    EXPECT_TRUE(m.startsWith("Date: "));
    // Ş İ ğ ı in ISO-8859-9; the dash it cannot hold as an HTML reference.
    EXPECT_TRUE(m.contains("=DE=DD=F0=FD =E7al=FD=FEma &#8212; ok")) << m.toStdString();
}

TEST(TMailSend, AServerWithoutTlsIsRefusedAndNothingGoesOutInClear)
{
    PostaSunucusu duz(true);
    ASSERT_TRUE(duz.sunucu->hazir()) << duz.sunucu->hata().toStdString();
    TMailSend::Secenekler o;
    o.port = duz.sunucu->port();
    TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("x"), testBuildValues().mailPassword,
                   QStringLiteral("hata@liste.test"), o);
    // With no TLS on offer, the send fails rather than going on in plain text.
    EXPECT_FALSE(mail.SendMesaj(QStringLiteral("destek@liste.test"), QStringLiteral("Hata Kaydı"), {QStringLiteral("gizli")}));
    // No message file was stored, so neither the body nor the login reached the server.
    EXPECT_TRUE(duz.ileti().isEmpty());

    PostaSunucusu tls;
    ASSERT_TRUE(tls.sunucu->hazir());
    o.port = tls.sunucu->port();
    o.caDosyasi = tls.sertifika();
    // An address that would break the envelope's line is not sent at all.
    TMailSend mail2(QStringLiteral("127.0.0.1"), QStringLiteral("x"), testBuildValues().mailPassword, QStringLiteral("hata@liste.test"), o);
    // A CR LF in the recipient would add a command of its own to the envelope, so the send is
    // refused.
    EXPECT_FALSE(mail2.SendMesaj(QStringLiteral("a@b\r\nRCPT TO:<c@d>"), QStringLiteral("Hata Kaydı"), {QStringLiteral("x")}));
    // Nothing reaches the server.
    EXPECT_TRUE(tls.ileti().isEmpty());
}

TEST(HataGonder, MailsTheReportWithThePasswordOfTheBuildAndCloses)
{
    PostaSunucusu s;
    ASSERT_TRUE(s.sunucu->hazir()) << s.sunucu->hata().toStdString();
    auto t = postaBaglami(s);
    bool kapandi = false;
    hataPenceresinde([&](TfrmHata& frm) {
        frm.btnPOSTA->click();
        kapandi = !frm.isVisible();
    });
    QWidget ana;
    // t is a unique_ptr to the test context; the second dereference gives the context itself, as
    // HataGoster needs.
    HataGoster(**t, &ana, ornekHata(QStringLiteral("<b>kalın</b>")));
    EXPECT_TRUE(kapandi);
    // On success a single note is shown, and the window closes.
    EXPECT_EQ(t->dialogs->messages(), QStringList{QStringLiteral("Hata başarıyla gönderildi")});
    // Kind 0 is used for the success note; the failure note in the next test uses kind 1.
    EXPECT_EQ(t->dialogs->messageKinds(), QList<int>{0});
    const QByteArray m = s.ileti();
    EXPECT_TRUE(m.contains("From: =?iso-8859-9?Q?TAVO_Otomotiv_Liste?="));
    // The escaped error text is also quoted-printable in the mail, with ı sent as =FD.
    EXPECT_TRUE(m.contains("&lt;b&gt;kal=FDn&lt;/b&gt;"));
    EXPECT_FALSE(m.contains("<b>kal"));
}

TEST(HataGonder, AFailureSaysSoAndTheWindowStays)
{
    PostaSunucusu s;
    ASSERT_TRUE(s.sunucu->hazir()) << s.sunucu->hata().toStdString();
    auto t = postaBaglami(s);
    (*t)->Properties().FEmailPass = util::Base64Kodla(QStringLiteral("Hata-Posta2013!"));
    const_cast<util::BuildSettings&>((*t)->build()).mailPort = LocalHttpServer::closedPort(); // nobody answers
    bool acik = false;
    hataPenceresinde([&](TfrmHata& frm) {
        frm.btnPOSTA->click();
        acik = frm.isVisible();
        // The window stays after the failure, so Devam is needed to end the modal.
        frm.btnDEVAM->click();
    });
    QWidget ana;
    HataGoster(**t, &ana, ornekHata());
    EXPECT_TRUE(acik);
    EXPECT_EQ(t->dialogs->messages(), QStringList{QStringLiteral("Hata gönderilemedi")});
    EXPECT_EQ(t->dialogs->messageKinds(), QList<int>{1});
}
