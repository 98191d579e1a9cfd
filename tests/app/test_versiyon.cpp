// The version the distributor's database demands, over the real main window: the start-up gate,
// the ten-minute check and the update server asked at login.
#include "app/ListeMain.h"
#include "common/LocalHttpServer.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "core/util/Versiyon.h"
#include "login/GirisEkrani.h"
#include "support/GuncellemeManifesti.h"
#include "support/GuncellemeSihirbazi.h"
#include "support/Hata.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace server::demo;
using support::TfrmGuncelleme;

namespace {

// These settings are turned off before each start-up, so only the dialogs each test expects get
// recorded.
const char* const kSade = "UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0,"
                          " FATURA_KILIT = 0, YURUYENYAZI = 'H', USTBANNER = 'H', ALTBANNER = 'H', COKLUCARI = 0";

// The build of a test program can be pointed at a local update server.
util::BuildSettings& yapi(AppContext& ctx)
{
    // ctx.build() returns a const reference; casting the const away lets a test set the update
    // host and public key during setup, before the program starts.
    return const_cast<util::BuildSettings&>(ctx.build());
}

// The wizard, when it has said why it stopped, is left with "Çıkış".
void sihirbazdanCik(QString* durum = nullptr)
{
    // Arms a handler for the next TfrmGuncelleme. It waits up to 10 s until the wizard has stopped
    // working and shows Çıkış, copies the status label when a target is given, then leaves with
    // Çıkış.
    onModal<TfrmGuncelleme>([durum](TfrmGuncelleme& frm) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.Calisiyor() && frm.btnCikis->isVisible(); }, 10000));
        if (durum)
            *durum = frm.lblDurum->text();
        frm.btnCikis->click();
    });
}

} // namespace

TEST(VersiyonKapisi, ADifferentOrEmptyDemandedVersionRunsTheWizardThenEndsTheProgram)
{
    // A different version and an empty one both count as a mismatch with the running program.
    for (const char* istenen : {"9.9.9.9", ""}) {
        SCOPED_TRACE(istenen);
        ProgramPenceresi pp(kCustomer, [istenen](ProgramSetup& p) {
            p.db.exec(QString::fromLatin1(kSade));
            // %1 takes the demanded version, so the empty case stores VERSIYON = ''.
            p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VERSIYON = '%1'").arg(QLatin1String(istenen)));
        });
        QString durum;
        // The handler is armed before login because the wizard opens modally while girisYap runs.
        sihirbazdanCik(&durum);
        // girisYap itself succeeds, but the version gate stops the start-up: it never finishes,
        // the window stays hidden and GirisBasarili stays false.
        ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")));
        EXPECT_FALSE(pp.w->BaslangicBitti());
        EXPECT_FALSE(pp.w->isVisible());
        EXPECT_FALSE(pp.p.ctx->GirisBasarili);
        // No update server in the test build: the wizard says so, then the start-up ends.
        EXPECT_EQ(durum, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
        // After the failed wizard the program shows exactly one message and asks no question
        // before ending.
        EXPECT_EQ(pp.p.dialogs->messages(), QStringList{QStringLiteral("Güncelleme başarısız..")});
        EXPECT_TRUE(pp.p.dialogs->questions().isEmpty());
    }
}

TEST(TimerVersiyonKontrol, EqualVersionsKeepTheTimerRunningAChangedOneUpdatesAndAsksToClose)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) { p.db.exec(QString::fromLatin1(kSade)); });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")));
    ASSERT_TRUE(pp.w->BaslangicBitti());
    TfrmListeMain& w = *pp.w;
    // The check runs every 600000 ms, which is ten minutes; the test calls
    // TimerVersiyonKontrolTimer directly instead of waiting.
    ASSERT_TRUE(w.TimerVersiyonKontrol->isActive());
    EXPECT_EQ(w.TimerVersiyonKontrol->interval(), 600000);
    pp.p.dialogs->clear();

    // When the demanded version equals the running one, the check records nothing and leaves the
    // timer active.
    w.TimerVersiyonKontrolTimer();
    EXPECT_TRUE(w.TimerVersiyonKontrol->isActive());
    EXPECT_TRUE(pp.p.dialogs->records().isEmpty());

    // The distributor demands another version while the program runs.
    pp.p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VERSIYON = '1.0.0.9'"));
    // The answer is queued before the question comes: false declines quitting.
    pp.p.dialogs->answer(false); // "Programdan çıkılacak eminmisiniz?." -> No
    sihirbazdanCik();
    // On a changed version, the check shows the update message, runs the wizard (left via Çıkış),
    // then asks whether to quit. After No the window stays and the timer is stopped.
    w.TimerVersiyonKontrolTimer();
    EXPECT_EQ(pp.p.dialogs->messages(), QStringList{QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak..")});
    EXPECT_EQ(pp.p.dialogs->questions(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
    // Still running, and the check does not come back in this run.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.TimerVersiyonKontrol->isActive());
}

TEST(TimerVersiyonKontrol, AFailingQueryGoesToTheErrorHookAndLeavesTheTimerOff)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) { p.db.exec(QString::fromLatin1(kSade)); });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")));
    // Renaming the column makes the version query fail with a database error.
    pp.p.db.exec(QStringLiteral("ALTER TABLE TB_AYARLAR RENAME COLUMN VERSIYON TO ESKI_VERSIYON"));
    bool gosterildi = false;
    onModal<support::TfrmHata>([&](support::TfrmHata& frm) {
        gosterildi = true;
        frm.btnDEVAM->click();
    });
    // The failure goes to the error hook, whose window is answered by the handler above. The timer
    // is left off and the program keeps running.
    pp.w->TimerVersiyonKontrolTimer();
    EXPECT_TRUE(gosterildi);
    EXPECT_FALSE(pp.w->TimerVersiyonKontrol->isActive());
    EXPECT_TRUE(pp.w->isVisible());
}

// A local HTTP server serves a signed manifest and a new Liste. Before the login, the wizard
// downloads it, writes it into the program's folder and marks the program to restart.
TEST(GiristeGuncelleme, ANewerVersionOnTheServerIsTakenBeforeTheLoginAndTheProgramRestarts)
{
    QTemporaryDir anahtar;
    const QString ozel = anahtar.filePath(QStringLiteral("ozel.pem"));
    // The private key is written to ozel.pem, and the returned bytes go into the build settings in
    // base64 as the update public key.
    const QByteArray acik = support::ImzaAnahtariUret(ozel);
    const QByteArray yeniProgram("#!/bin/sh\nexit 0\n");
    support::GuncellemeManifesti m;
    m.surum = QStringLiteral("99.0.0.0");
    m.firma = QStringLiteral(LISTE_FIRM_CODE);
    m.nelerYeni = QStringLiteral("Yeni");
    // The file entry carries the file's name, its byte size and its SHA-256 digest.
    m.dosyalar.append({QStringLiteral("Liste"), yeniProgram.size(), QCryptographicHash::hash(yeniProgram, QCryptographicHash::Sha256)});
    LocalHttpServer http;
    // Both routes sit under the firm code; the manifest is ZTupdate.inf and the program file is
    // Liste.
    http.route("/" LISTE_FIRM_CODE "/ZTupdate.inf", 200, support::ManifestiImzala(m, ozel));
    http.route("/" LISTE_FIRM_CODE "/Liste", 200, yeniProgram);

    ProgramPenceresi pp(kCustomer, [&](ProgramSetup& p) {
        p.db.exec(QString::fromLatin1(kSade));
        yapi(*p.ctx).updateHost = http.url({});
        yapi(*p.ctx).updatePublicKey = QString::fromLatin1(acik.toBase64());
    });
    onModal<TfrmGuncelleme>([](TfrmGuncelleme& frm) {
        // A zero SurumBeklemeMs removes the wizard's wait, so the test does not sit through it.
        frm.SurumBeklemeMs = 0;
        // Waiting for either outcome means a failed update prints its status text instead of just
        // timing out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frm.btnYenidenBaslat->isVisible() || (!frm.Calisiyor() && frm.btnCikis->isVisible()); }, 10000));
        EXPECT_TRUE(frm.btnYenidenBaslat->isVisible()) << frm.lblDurum->text().toStdString();
        frm.btnYenidenBaslat->click();
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("bayi123")));
    // No login happened: the program ends and the updated one starts after it.
    EXPECT_FALSE(pp.p.ctx->GirisBasarili);
    EXPECT_FALSE(pp.w->isVisible());
    // The program to restart is the running executable's file name inside the test program's
    // folder.
    EXPECT_EQ(pp.p.ctx->YenidenBaslatilacakProgram, pp.p.path(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    QFile yeni(pp.p.path(QStringLiteral("Liste")));
    ASSERT_TRUE(yeni.open(QIODevice::ReadOnly));
    EXPECT_EQ(yeni.readAll(), yeniProgram);
}
