// The login window over a real reference database: remembered choices, the result-code table,
// cancelling, the remembered password and the login picture.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/util/Base64.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/Versiyon.h"
#include "db/Session.h"
#include "login/GirisEkrani.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Reads a key from the "Giris" section. The "<yok>" default lets a test tell a missing key apart
// from an empty value.
QString ini(ProgramSetup& p, const char* key, const QString& def = QStringLiteral("<yok>"))
{
    return p.ctx->Properties().IniOku(QStringLiteral("Giris"), QString::fromLatin1(key), def);
}

// Writes into the same section as ini; tests call it before the window is built, so the window
// reads the value as it starts.
void setIni(ProgramSetup& p, const char* key, const QString& value)
{
    p.ctx->Properties().IniYaz(QStringLiteral("Giris"), QString::fromLatin1(key), value);
}

// Types the entries and presses "Giriş".
void giris(TfrmGirisEkrani& frm, const QString& code, const QString& password)
{
    frm.edtKullaniciKodu->setText(code);
    frm.edtKullaniciSifre->setText(password);
    frm.btnEvet->click();
}

int sessionRows(ProgramSetup& p)
{
    // Counts rows in TB_BAGLANTI; zero means the attempt wrote no session row.
    return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTI")).toInt();
}

} // namespace

TEST(GirisEkrani, ShowsTheTerminalTheVersionAndTheRememberedChoices)
{
    // Terminal 12 customer install. The remembered code, tick and password are stored first, with
    // the password enciphered under the machine key, so the window must decipher it to show it.
    ProgramSetup p(kCustomerTerminal12);
    setIni(p, "bayi_kodu", QStringLiteral("C00002"));
    setIni(p, "PassChk", QStringLiteral("-1"));
    setIni(p, "Pass", util::SirSakla(QStringLiteral("Güneş12"), p.ctx->makineAnahtari()));
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    EXPECT_EQ(frm.lblTerminal->text(), QStringLiteral("Terminal : 12"));
    EXPECT_EQ(frm.lblVersiyon->text(), QStringLiteral("Versiyon: ") + util::ProgramVersiyonu());
    EXPECT_EQ(frm.edtKullaniciKodu->text(), QStringLiteral("C00002"));
    EXPECT_EQ(frm.edtKullaniciSifre->text(), QStringLiteral("Güneş12"));
    EXPECT_EQ(frm.edtKullaniciSifre->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(frm.chkSifre->isChecked());
    EXPECT_FALSE(frm.chkLocal->isVisible()); // customer terminal
    EXPECT_EQ(frm.fGirisSekli, 1);
    EXPECT_EQ(p.ctx->ProgramUser().KullaniciKodu, QStringLiteral("C00002"));
    EXPECT_EQ(p.ctx->ProgramUser().TerninalNo, 12);
    // The window keeps a fixed size of 370 by 463.
    EXPECT_EQ(frm.size(), QSize(370, 463));

    // A salesman install with nothing stored shows the local tick and leaves the password empty.
    ProgramSetup s(kSalesman);
    TfrmGirisEkrani plasiyer(*s.ctx, *s.dm);
    plasiyer.show();
    EXPECT_TRUE(plasiyer.chkLocal->isVisible());
    EXPECT_TRUE(plasiyer.edtKullaniciSifre->text().isEmpty()); // nothing remembered
}

TEST(GirisEkrani, EachResultCodeHasItsMessageAndKeepsOrClosesTheWindow)
{
    struct Case {
        const char* what;
        // Breaks one thing in a fresh setup before the window is built.
        std::function<void(ProgramSetup&)> prepare;
        const char* code;
        const char* message; // "" for none
        bool staysOpen;
    } cases[] = {
        {"1 no database", [](ProgramSetup& p) { p.faults().setServerDown(p.db.path(), true); }, "C00001",
         "Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...", true},
        {"2 definitions", [](ProgramSetup& p) { p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET AKTIF = 0")); },
         "C00001", "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın", false},
        {"3 main machine", [](ProgramSetup& p) { p.db.exec(QStringLiteral("DELETE FROM TB_AYARLAR")); }, "C00001",
         "Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz..", false},
        {"6 other code", [](ProgramSetup&) {}, "C00007", "Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"8 no row",
         [](ProgramSetup& p) {
             // Copies the reference login procedure and gives it a body that adds no result, so
             // the window finds no row.
             db::ProcedureDef def = *p.reference->findProcedure(QStringLiteral("ap_LoginKontrolNew"));
             def.body = [](db::ProcCall&) {};
             p.env->override(def);
         },
         "C00001", "Terminal Ayarları bulunamadı...", false},
        {"other code",
         [](ProgramSetup& p) {
             db::ProcedureDef def = *p.reference->findProcedure(QStringLiteral("ap_LoginKontrolNew"));
             // The replacement body returns one row from customerLoginRow(4); the empty expected
             // message shows this code gets no message.
             def.body = [](db::ProcCall& c) { c.addResult(customerLoginRow(4)); };
             p.env->override(def);
         },
         "C00001", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh setup for each case, so one case's damage never reaches the next.
        ProgramSetup p;
        c.prepare(p);
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        giris(frm, QString::fromUtf8(c.code), QStringLiteral("bayi123"));
        // Cases with an empty message expect no dialog at all.
        EXPECT_EQ(p.dialogs->messages(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (*c.message) {
            // Each shown message is of kind 1, the kind every refusal in these tests uses.
            EXPECT_EQ(p.dialogs->messageKinds(), QList<int>{1});
        }
        // Only the no-database case keeps the window open; the others close it without a
        // successful login.
        EXPECT_EQ(frm.isVisible(), c.staysOpen);
        EXPECT_FALSE(p.ctx->GirisBasarili);
        // GirisKontrolAktif is still true after each failure.
        EXPECT_TRUE(frm.GirisKontrolAktif);
    }
}

TEST(GirisEkrani, AcceptedLoginRemembersTheCodeAndLoadsTheCustomer)
{
    ProgramSetup p;
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    giris(frm, QStringLiteral("C00001"), QStringLiteral("bayi123"));
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    // An accepted login shows no dialog of any kind.
    EXPECT_TRUE(p.dialogs->records().isEmpty());
    EXPECT_TRUE(p.ctx->GirisBasarili);
    EXPECT_FALSE(p.ctx->SifreDegismeli);
    // The code and terminal number are written to the settings file only after acceptance.
    EXPECT_EQ(ini(p, "bayi_kodu"), QStringLiteral("C00001"));
    EXPECT_EQ(ini(p, "Terminal"), QStringLiteral("1"));
    const TProgramUser& u = p.ctx->ProgramUser();
    EXPECT_EQ(u.CariKodu, QStringLiteral("C00001"));
    EXPECT_EQ(u.Cariisim, p.db.scalar(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'")));
    EXPECT_EQ(u.AyniCari, QString::fromUtf8(kRelatedGroup));
}

TEST(GirisEkrani, TwoWrongPasswordsKeepTheWindowAndTheCode)
{
    ProgramSetup p;
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    // Each wrong try keeps the window and the typed code. frmPreloader is checked for null first,
    // since none may exist.
    for (int i = 0; i < 2; ++i) {
        giris(frm, QStringLiteral("C00001"), QStringLiteral("yanlis"));
        EXPECT_TRUE(frm.isVisible());
        EXPECT_EQ(frm.edtKullaniciKodu->text(), QStringLiteral("C00001"));
        EXPECT_FALSE(p.dm->frmPreloader() && p.dm->frmPreloader()->isVisible());
    }
    EXPECT_EQ(p.dialogs->messages(), QStringList(2, QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")));
    EXPECT_FALSE(p.ctx->GirisBasarili);
    // After two failures, the right password on the same window still logs in.
    frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
    frm.btnEvet->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(p.ctx->GirisBasarili);
}

TEST(GirisEkrani, CancelAndTheCloseBoxLeaveWithoutContactingTheServer)
{
    // Three ways out: 0 is the cancel button, 1 is close(), 2 is the Escape key.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ProgramSetup p;
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
        if (way == 0)
            frm.btnHayir->click();
        else if (way == 1)
            frm.close();
        else
            QTest::keyClick(&frm, Qt::Key_Escape);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
        EXPECT_FALSE(p.ctx->GirisBasarili);
        // Leaving this way opens no company database and writes no session row.
        EXPECT_FALSE(p.dm->dbSirket->isOpen());
        EXPECT_EQ(sessionRows(p), 0);
        EXPECT_TRUE(p.dialogs->records().isEmpty());
    }
}

TEST(GirisEkrani, DefaultPasswordAsksForTheMandatoryChange)
{
    ProgramSetup p(kDefaultPassword);
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    giris(frm, QStringLiteral("C00003"), QString::fromLatin1(TfrmGirisEkrani::VarsayilanSifre));
    EXPECT_TRUE(p.ctx->GirisBasarili);
    EXPECT_TRUE(p.ctx->SifreDegismeli);
}

TEST(GirisEkrani, RememberedPasswordIsNeverStoredInClearText)
{
    // The braces destroy each window before the stored values are read, so whatever it writes on
    // closing is already in the settings file.
    ProgramSetup p;
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        frm.chkSifre->setChecked(true);
        giris(frm, QStringLiteral("C00001"), QStringLiteral("bayi123"));
        ASSERT_FALSE(frm.isVisible());
    }
    const QString stored = ini(p, "Pass");
    EXPECT_EQ(ini(p, "PassChk"), QStringLiteral("-1"));
    // The stored value holds no clear text, is not the plain Base64 form, and the settings file's
    // raw bytes never contain the password.
    EXPECT_FALSE(stored.contains(QStringLiteral("bayi123")));
    EXPECT_NE(stored, util::Base64Kodla(QStringLiteral("bayi123")));
    EXPECT_FALSE(readFileBytes(p.path(QStringLiteral("Ayarlar.ini"))).contains("bayi123"));
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        // A new window deciphers the stored value back into the field.
        EXPECT_EQ(frm.edtKullaniciSifre->text(), QStringLiteral("bayi123"));
        // Switched off: the stored password is emptied when the window closes.
        frm.chkSifre->setChecked(false);
        frm.btnHayir->click();
    }
    // Unticking empties Pass and sets PassChk to "0"; local is also written as "0".
    EXPECT_EQ(ini(p, "Pass"), QString());
    EXPECT_EQ(ini(p, "PassChk"), QStringLiteral("0"));
    EXPECT_EQ(ini(p, "local"), QStringLiteral("0"));
}

TEST(GirisEkrani, OldBase64PasswordIsReadOnceThenKeptEnciphered)
{
    ProgramSetup p;
    // Old format: a PassChk of "True" with a plain Base64 password.
    setIni(p, "PassChk", QStringLiteral("True"));
    setIni(p, "Pass", util::Base64Kodla(QStringLiteral("bayi123")));
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    EXPECT_EQ(frm.edtKullaniciSifre->text(), QStringLiteral("bayi123"));
    // Read back after start-up, the value is no longer in the old format but holds the same
    // password, so the window has stored it again enciphered.
    const util::SaklananSir sir = util::SirOku(ini(p, "Pass"), p.ctx->makineAnahtari());
    EXPECT_FALSE(sir.eskiBicim);
    EXPECT_EQ(sir.deger, QStringLiteral("bayi123"));

    // No stored password at all: the old default "80" stands, one character.
    ProgramSetup q;
    // A separate setup where the tick is on but no Pass key exists.
    setIni(q, "PassChk", QStringLiteral("-1"));
    TfrmGirisEkrani bos(*q.ctx, *q.dm);
    bos.show();
    EXPECT_EQ(bos.edtKullaniciSifre->text(), util::Base64Coz(QStringLiteral("80")));
    EXPECT_EQ(bos.edtKullaniciSifre->text().size(), 1);
    // Pass stays missing: showing the default does not write it.
    EXPECT_EQ(ini(q, "Pass"), QStringLiteral("<yok>"));
}

TEST(GirisEkrani, LocalTickUsesTheInnerAddress)
{
    ProgramSetup::Install i = ProgramSetup::forPersona(kSalesman);
    // The outer host points at a folder that does not exist, while hostLocal points at the real
    // database. KurulumYaz stores both so the window can choose between them.
    i.host = QStringLiteral("/no/such/folder/liste.db");
    ProgramSetup p(i);
    KurulumBilgisi k;
    k.programFolder = p.folder.path();
    k.host = QStringLiteral("/no/such/folder/liste.db");
    k.hostLocal = p.db.path();
    k.port = 2500;
    k.girisSekli = 0;
    k.terminalNo = 1;
    k.kullaniciKodu = QStringLiteral("PLS01");
    KurulumYaz(k, p.ctx->build());

    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    giris(frm, QStringLiteral("PLS01"), QStringLiteral("Plasiyer1"));
    EXPECT_TRUE(frm.isVisible()); // code 1 through the outer address
    // Ticking local makes the next try use the inner address.
    frm.chkLocal->setChecked(true);
    frm.btnEvet->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(p.ctx->GirisBasarili);
    EXPECT_TRUE(p.ctx->Properties().LocalConnection());
    EXPECT_EQ(ini(p, "local"), QStringLiteral("-1"));
}

TEST(GirisEkrani, FailingLoginProcedureLeavesTheWindowOpenAndIdle)
{
    ProgramSetup p;
    QLabel preloader;
    // A visible label stands in as the preloader, so the test can check it is hidden after the
    // failure.
    p.dm->setFrmPreloader(&preloader);
    // The procedure fails for one call only, with the given server message.
    p.faults().failProcedure(p.db.path(), QStringLiteral("ap_LoginKontrolNew"), QStringLiteral("Sunucu meşgul"), 1);
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    giris(frm, QStringLiteral("C00001"), QStringLiteral("bayi123"));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(frm.GirisKontrolAktif);
    EXPECT_FALSE(preloader.isVisible());
    EXPECT_FALSE(p.ctx->GirisBasarili);
    frm.btnEvet->click(); // the fault was for one call
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(p.ctx->GirisBasarili);
}

TEST(GirisEkrani, EnterMovesToTheNextControlInsteadOfLoggingIn)
{
    ProgramSetup p;
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    // The window must be active for the key clicks to reach the focused field.
    QApplication::setActiveWindow(&frm);
    frm.edtKullaniciSifre->setFocus();
    frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
    // Return moves focus from the password to the code field, and Enter then moves on to the tick;
    // no session row is written.
    QTest::keyClick(frm.edtKullaniciSifre, Qt::Key_Return);
    EXPECT_EQ(frm.focusWidget(), frm.edtKullaniciKodu);
    QTest::keyClick(frm.edtKullaniciKodu, Qt::Key_Enter);
    EXPECT_EQ(frm.focusWidget(), frm.chkSifre);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(sessionRows(p), 0);
}

namespace {

// Builds a solid-colour JPEG in memory at the given size, so tests can serve it and then compare
// its bytes and pixel size.
QByteArray jpegResmi(const QSize& boyut, const QColor& renk)
{
    QImage picture(boyut, QImage::Format_RGB32);
    picture.fill(renk);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg;
}

} // namespace

TEST(GirisEkrani, LoginPictureComesFromTheSiteWhenItAnswers)
{
    const QByteArray jpeg = jpegResmi(QSize(40, 20), QColor(200, 30, 30));
    ProgramSetup p;
    // The picture is looked up at /qor/giris.jpg under FCompanyWeb.
    p.publicIp.route("/qor/giris.jpg", 200, jpeg, {{"Content-Type", "image/jpeg"}});
    p.ctx->Properties().GirisResmi = true;
    p.ctx->Properties().FCompanyWeb = p.publicIp.url(QString());
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        // Waits up to 10 seconds for the look-up to finish before checking the picture.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frm.GirisResmiBekleniyor(); }, 10000));
        ASSERT_FALSE(frm.ImageLogo->pixmap().isNull());
        EXPECT_EQ(frm.ImageLogo->pixmap().size(), QSize(40, 20));
        // The downloaded bytes are saved unchanged to Media/Giris.jpg.
        EXPECT_EQ(readFileBytes(p.path(QStringLiteral("Media/Giris.jpg"))), jpeg);
    }
    // Not there: the built-in picture.
    p.ctx->Properties().FCompanyWeb = p.publicIp.url(QStringLiteral("/yok"));
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frm.GirisResmiBekleniyor(); }, 10000));
        EXPECT_EQ(frm.ImageLogo->pixmap().size(), TfrmGirisEkrani::VarsayilanGirisResmi().size());
    }
    // There, but not a picture: the picture stays empty.
    p.publicIp.route("/bozuk/qor/giris.jpg", 200, "<html>bakımda</html>");
    p.ctx->Properties().FCompanyWeb = p.publicIp.url(QStringLiteral("/bozuk"));
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frm.GirisResmiBekleniyor(); }, 10000));
        EXPECT_TRUE(frm.ImageLogo->pixmap().isNull());
    }
    // Switched off: the site is not asked.
    const qsizetype asked = p.publicIp.requests().size();
    p.ctx->Properties().GirisResmi = false;
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    EXPECT_FALSE(frm.GirisResmiBekleniyor());
    EXPECT_EQ(p.publicIp.requests().size(), asked);
    EXPECT_EQ(frm.ImageLogo->pixmap().size(), TfrmGirisEkrani::VarsayilanGirisResmi().size());
}

// A slow site does not hold the window: it shows with the built-in picture and takes the user's
// typing while the site's picture is on its way; the picture replaces it when it arrives.
TEST(GirisEkrani, LoginWindowAnswersWhileThePictureIsOnItsWay)
{
    const QByteArray jpeg = jpegResmi(QSize(60, 30), QColor(30, 30, 200));
    ProgramSetup p;
    p.publicIp.route("/qor/giris.jpg", 200, jpeg, {{"Content-Type", "image/jpeg"}});
    // An 800 ms delay keeps the picture on its way while the user types.
    p.publicIp.delay("/qor/giris.jpg", 800);
    p.ctx->Properties().GirisResmi = true;
    p.ctx->Properties().FCompanyWeb = p.publicIp.url(QString());
    TfrmGirisEkrani frm(*p.ctx, *p.dm);
    frm.show();
    QApplication::setActiveWindow(&frm);

    // The window is already shown with the built-in picture while the look-up is still pending.
    EXPECT_TRUE(frm.GirisResmiBekleniyor());
    EXPECT_EQ(frm.ImageLogo->pixmap().size(), TfrmGirisEkrani::VarsayilanGirisResmi().size());
    frm.edtKullaniciKodu->setFocus();
    QTest::keyClicks(frm.edtKullaniciKodu, QStringLiteral("C00001"));
    EXPECT_EQ(frm.edtKullaniciKodu->text(), QStringLiteral("C00001"));
    EXPECT_TRUE(frm.GirisResmiBekleniyor()) << "the user typed before the site answered";

    // Waits for the 60 by 30 picture to replace the built-in one; the typed code must survive the
    // swap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.ImageLogo->pixmap().size() == QSize(60, 30); }, 10000));
    EXPECT_FALSE(frm.GirisResmiBekleniyor());
    EXPECT_EQ(frm.edtKullaniciKodu->text(), QStringLiteral("C00001"));
}

// Closing the window while the site has not answered: the window goes at once, the look-up gives up
// and keeps nothing.
TEST(GirisEkrani, ClosingWhileThePictureIsPendingIsClean)
{
    ProgramSetup p;
    p.publicIp.route("/qor/giris.jpg", 200, jpegResmi(QSize(20, 20), Qt::green));
    // An 8000 ms delay, longer than the 6000 ms wait below.
    p.publicIp.delay("/qor/giris.jpg", 8000);
    p.ctx->Properties().GirisResmi = true;
    p.ctx->Properties().FCompanyWeb = p.publicIp.url(QString());
    {
        TfrmGirisEkrani frm(*p.ctx, *p.dm);
        frm.show();
        ASSERT_TRUE(frm.GirisResmiBekleniyor());
        frm.btnHayir->click();
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
    // Lets events queued by the closed window run before the thread pool is waited on.
    QApplication::processEvents();
    // The look-up ends well before the site would answer, and writes no picture.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(6000));
    EXPECT_FALSE(QFile::exists(p.path(QStringLiteral("Media/Giris.jpg"))));
    QApplication::processEvents();
}
