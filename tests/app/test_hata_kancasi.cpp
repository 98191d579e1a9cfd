// The application's error hook: errors escaping event handlers are caught, logged and shown in
// the error window, and connection-type errors are told apart by their texts and reconnect.
#include "app/HataKancasi.h"
#include "app/ListeApplication.h"
#include "app/ListeMain.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "common/TestContext.h"
#include "db/DbError.h"
#include "support/Hata.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(HataKontrol, RecognisesConnectionTypeErrorsOnlyByTheirExactTexts)
{
    const std::pair<const char*, bool> cases[] = {
        {"[DBNETLIB][ConnectionWrite (send()).]General network error.", true},
        {"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.", true},
        {"Parametre nesnesi hatalı tanımlanmış. Tutarsız ya da eksik bilgi sağlandı.", true},
        {"Operation cannot perform this operation on a closed dataset", true},
        {"Bağlantı başarısız oldu", true},
        {"Socket Error # 10053 Software caused connection abort.", true},
        {"Socket Error # 10054 Connection reset by peer.", true},
        {"[dbnetlib][connection", false}, // case-sensitive
        {"Socket Error # 10061 Connection refused.", false},
        {"Invalid column name 'sifre13'.", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HataKontrol(QString::fromUtf8(text)), expected) << text;
}

TEST(HataKontrol, ErrorTextsOfEveryKind)
{
    EXPECT_EQ(HataMetni(std::make_exception_ptr(db::DbError(QStringLiteral("Geçersiz sütun")))), QStringLiteral("Geçersiz sütun"));
    EXPECT_EQ(HataMetni(std::make_exception_ptr(std::runtime_error("düz"))), QStringLiteral("düz"));
    EXPECT_EQ(HataMetni(std::make_exception_ptr(42)), QStringLiteral("Bilinmeyen hata"));
}

// A throw from a timer callback reaches the hook that the main window installs. The hook shows
// TfrmHata, writes a log line and keeps the event loop running, so a second throw in the same test
// is caught as well.
TEST(HataYakala, ARealFaultIsLoggedAndShownInTheErrorWindowAndTheProgramGoesOn)
{
    ASSERT_TRUE(TListeApplication::instance());
    // Building TfrmListeMain is what installs the hook, as hasHataKancasi confirms below. Its
    // layout folder points into a temporary directory so the test leaves no files behind.
    TestContext t;
    QTemporaryDir d;
    TfrmListeMainSecenekler s;
    s.duzenKlasoru = d.path();
    TfrmListeMain w(*t, s);
    // The error window's title field repeats the window title set here, as the expected field list
    // further down shows.
    w.setWindowTitle(QStringLiteral("TAVO Otomotiv"));
    // Earlier dialogs are cleared so that the last check sees only what the two throws produced.
    t.dialogs->clear();
    ASSERT_TRUE(TListeApplication::instance()->hasHataKancasi());

    QStringList alanlar;
    // pencerede arms a handler for the next TfrmHata. The handler collects three fields: the
    // title, the class name and the memo text from its third line onward (section from index 2).
    // It then presses btnDEVAM so the program goes on. It is called once before each throw.
    auto pencerede = [&] {
        onModal<support::TfrmHata>([&](support::TfrmHata& frm) {
            alanlar << frm.edtBASLIK->text() << frm.edtSINIF->text() << frm.memHATA->toPlainText().section(QLatin1Char('\n'), 2);
            frm.btnDEVAM->click();
        });
    };
    pencerede();
    // A zero-delay single shot makes the throw happen inside the event loop, where the hook
    // catches it, and not in the test body.
    QTimer::singleShot(0, [] { throw std::runtime_error("beklenmeyen durum"); });
    // Each caught error adds three fields, so a size of 3 means the first window was handled; the
    // second error raises it to 6.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alanlar.size() == 3; }, 5000));
    pencerede();
    QTimer::singleShot(0, [] { throw db::DbError(QStringLiteral("Invalid object name 'TB_YOK'.")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alanlar.size() == 6; }, 5000));
    // A std::runtime_error is reported with class "Exception" and a db::DbError with
    // "EDatabaseError". The invalid object name text is not a connection text, so it gets the
    // window and no reconnect.
    EXPECT_EQ(alanlar, (QStringList{QStringLiteral("TAVO Otomotiv"), QStringLiteral("Exception"), QStringLiteral("beklenmeyen durum"),
                                    QStringLiteral("TAVO Otomotiv"), QStringLiteral("EDatabaseError"),
                                    QStringLiteral("Invalid object name 'TB_YOK'.")}));
    // The log gets one line per error, each ending in " :  : class : message" with the same empty
    // field between the first separators.
    QFile log(support::HataGunlukDosyasi(*t));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> satirlar = log.readAll().trimmed().split('\n');
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_TRUE(satirlar[0].trimmed().endsWith(" :  : Exception : beklenmeyen durum"));
    EXPECT_TRUE(satirlar[1].trimmed().endsWith(" :  : EDatabaseError : Invalid object name 'TB_YOK'."));
    // The hook reports through its own window, never through the recorded message dialogs.
    EXPECT_TRUE(t.dialogs->messages().isEmpty());
}

// With a connection-type text, the hook reopens the closed company session without showing a
// window, writing a log file or recording a message, and the main window stays visible.
TEST(HataYakala, AConnectionErrorReopensTheSessionSilently)
{
    ProgramPenceresi pp(server::demo::kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, FATURA_KILIT = 0"));
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")));
    pp.p.dialogs->clear();
    // Closing the session first is what lets isOpen afterwards show that the hook reopened it.
    pp.p.dm->dbSirket->close();
    bool bitti = false;
    QTimer::singleShot(0, [&] {
        // The flag is set before the throw because nothing after the throw in the callback runs.
        bitti = true;
        throw db::DbError(QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]General network error."));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti; }, 3000));
    // This short extra wait gives the hook time to finish handling the throw before the checks
    // run.
    QTest::qWait(50);
    EXPECT_TRUE(pp.p.dm->dbSirket->isOpen());
    EXPECT_FALSE(QFile::exists(support::HataGunlukDosyasi(*pp.p.ctx)));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(pp.p.dialogs->messages().isEmpty());
    EXPECT_TRUE(pp.w->isVisible());
}

// Destroying the window removes its hook, and a throw in the event loop must then not end the test
// program. ran proves the throwing callback was actually reached.
TEST(HataYakala, WithoutAHookTheErrorIsOnlyWrittenOut)
{
    {
        TestContext t;
        TfrmListeMain w(*t);
    }
    // The window is gone and took its hook with it.
    EXPECT_FALSE(TListeApplication::instance()->hasHataKancasi());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        throw std::runtime_error("kimse dinlemiyor");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));
}
