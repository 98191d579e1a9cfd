// The program from its start to its end, over a seeded reference database: the login window
// driven like a user would, the start-up sequence, closing, the presence channel, lost
// connections and a second start.
#include "app/FormArkaplan.h"
#include "app/ListeApplication.h"
#include "app/ListeMain.h"
#include "app/Preloader.h"
#include "app/ProgramGirisi.h"
#include "basket/Rehber.h"
#include "basket/SepetSayfasi.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/util/Ozet.h"
#include "core/util/Sifreleme.h"
#include "core/util/Versiyon.h"
#include "db/Session.h"
#include "login/GirisEkrani.h"
#include "login/UserPasswordChange.h"
#include "platform/InstanceGuard.h"
#include "search/AramaSayfasi.h"
#include "support/Hata.h"
#include "ui/Grid.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace server::demo;

namespace {

// The server settings these scenarios start from: no warnings at login, no basket question at
// closing, no banners or scrolling text, one account per customer. A test changes the row in its
// preparation, before the program reads it.
const char* const kSadeAyarlar =
    "UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0, FATURA_KILIT = 0,"
    " YURUYENYAZI = 'H', USTBANNER = 'H', ALTBANNER = 'H', COKLUCARI = 0, EKRAN_KARARTMA = 0";

// The program over a persona's installation, from the plain settings row, with a spy on its end.
struct Program : ProgramPenceresi {
    // Records each emission of the main window's kapandi signal; the tests expect a count of
    // exactly 1 whenever the program has ended, whether by cancel, failure or closing.
    std::unique_ptr<QSignalSpy> kapandi;

    // The plain settings are written first and the test's own preparation after, so any column the
    // preparation sets again, for example ISSEPETSORGU = 1, overrides the value from kSadeAyarlar.
    explicit Program(const Persona& persona = kCustomer, std::function<void(ProgramSetup&)> before = {})
        : ProgramPenceresi(persona, [&before](ProgramSetup& p) {
              p.db.exec(QString::fromLatin1(kSadeAyarlar));
              if (before)
                  before(p);
          })
    {
        // The spy can only be made here, after the base constructor has created w.
        kapandi = std::make_unique<QSignalSpy>(w.get(), &TfrmListeMain::kapandi);
    }

    // Salesmen and staff then choose the first of their customers in the start-up lookup.
    bool girisYap(const QString& sifre = {})
    {
        // Left empty unless the installation's girisSekli is 0, so the base login gets a handler
        // for the customer lookup only in that case.
        std::function<void(TBaseRehberForm&)> ilkCari;
        if (p.install.girisSekli == 0) {
            // Searches with no filter typed and then confirms, so no row is picked by hand.
            ilkCari = [](TBaseRehberForm& rehber) {
                rehber.btnBul->click();
                rehber.btnEvet->click();
            };
        }
        return ProgramPenceresi::girisYap(p.install.code, sifre, std::move(ilkCari));
    }

    // The argument is pasted into the WHERE clause as raw SQL: "1 = 1" counts every TB_BAGLANTI
    // row, "SONUC = 7" only the rows with that result.
    int oturumSatiri(const char* column)
    {
        return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTI WHERE %1").arg(QLatin1String(column))).toInt();
    }
};

// Persona passwords are held as UTF-8 bytes; this turns one into the QString the login fields
// take.
QString sifresi(const Persona& persona)
{
    return QString::fromUtf8(persona.password);
}

} // namespace

// Cancelling the login form must leave no trace: no dialog, no TB_BAGLANTI row, GirisBasarili
// false and the start-up never finished, while kapandi still fires once.
TEST(Baslangic, CancelAtLoginEndsWithoutLogoutOrQuestion)
{
    Program prg;
    // The lambda runs against the login form; clicking btnHayir is the user's cancel.
    ASSERT_TRUE(prg.baslat([](TfrmGirisEkrani& frm) { frm.btnHayir->click(); }));
    EXPECT_FALSE(prg.w->isVisible());
    EXPECT_EQ(prg.kapandi->count(), 1);
    EXPECT_FALSE(prg.p.ctx->GirisBasarili);
    EXPECT_TRUE(prg.p.dialogs->records().isEmpty());
    EXPECT_EQ(prg.oturumSatiri("1 = 1"), 0);
    EXPECT_FALSE(prg.w->BaslangicBitti());
}

TEST(Baslangic, CustomerReachesAReadyMainWindow)
{
    // PRG_BASLIK is set in preparation so the window caption can be checked against a known value.
    Program prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET PRG_BASLIK = 'TAVO Yedek Parça'"));
    });
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    TfrmListeMain& w = *prg.w;
    ASSERT_TRUE(w.BaslangicBitti());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prg.p.dialogs->records().isEmpty()) << prg.p.dialogs->lastMessage().toStdString();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TAVO Yedek Parça"));

    ProgramSetup& p = prg.p;
    // Each status-bar panel is compared with the value read from C00001's seeded TB_CARISABIT row,
    // so the test follows the seed data rather than fixed names.
    const QString where = QStringLiteral(" FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'");
    const QString isim = p.db.scalar(QStringLiteral("SELECT CARI_ISIM") + where);
    EXPECT_EQ(w.PanelMetni(0), QStringLiteral("Kodu : C00001"));
    EXPECT_EQ(w.PanelMetni(1), QStringLiteral("Ünvanı : ") + isim);
    EXPECT_EQ(w.PanelMetni(2), QStringLiteral("Terminal No: 1"));
    EXPECT_EQ(w.PanelMetni(3), QStringLiteral("K1 : ") + p.db.scalar(QStringLiteral("SELECT KOSUL_KODU") + where));
    EXPECT_EQ(w.PanelMetni(4), QStringLiteral("Tel: ") + p.db.scalar(QStringLiteral("SELECT TEL1") + where));
    EXPECT_EQ(w.pnlMusteriAdi->text(), isim);

    // Under the plain settings these four timers must be running once start-up is done and the
    // list below must stay stopped; the object name in the failure text tells which timer broke
    // the rule.
    for (QTimer* t : {w.tmrTakipListesi, w.tmrReklam, w.tmrReklam2, w.TimerVersiyonKontrol})
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
    for (QTimer* t : {w.tmrSiparisOnay, w.TimerPos, w.tmrYuruyenYazi, w.tmrBannerLeft, w.tmrBannerRight, w.tmrFooter,
                      p.dm->tmrKontrol})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_FALSE(w.ackCariSecim->isVisible()); // one account only without the multi-account setting
    EXPECT_TRUE(w.SesWav().isEmpty());
    EXPECT_FALSE(prg.preloader->isVisible());
    // The login's own connection row carries SONUC 0, unlike the refused attempts counted with
    // SONUC = 7 in the wrong-password test.
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT SONUC FROM TB_BAGLANTI WHERE BAGLANTIID = %1").arg(p.dm->BaglantiID)),
              QStringLiteral("0"));
}

// Two runs in their own scopes, so each Program is destroyed before the next one starts.
TEST(Baslangic, SettingsAndUserTypeDecideTheKeepAliveSoundAndCustomerSwitch)
{
    {
        Program prg(kCustomer, [](ProgramSetup& p) {
            // Both runs in this file that expect tmrKontrol to be running clear QORHost in
            // preparation; the staff run below leaves it as it is and expects the timer stopped.
            p.ctx->Properties().QORHost = false;
            p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET COKLUCARI = 1"));
        });
        ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
        EXPECT_TRUE(prg.p.dm->tmrKontrol->isActive());
        // 60000 ms, so the keep-alive fires once a minute.
        EXPECT_EQ(prg.p.dm->tmrKontrol->interval(), 60000);
        EXPECT_TRUE(prg.w->ackCariSecim->isVisible()); // three related accounts
        EXPECT_TRUE(prg.w->ackCariSecim->isEnabled());
    }
    {
        Program prg(kStaff);
        ASSERT_TRUE(prg.girisYap(sifresi(kStaff)));
        ASSERT_TRUE(prg.w->BaslangicBitti());
        // "RIFF" is the first four bytes of a WAV file, so the staff run has real sound data
        // loaded, while the customer run expects SesWav to be empty.
        EXPECT_TRUE(prg.w->SesWav().startsWith("RIFF"));
        EXPECT_TRUE(prg.w->ackCariSecim->isVisible());
        EXPECT_TRUE(prg.w->mmSeciliurunleriFarkliCariyeaktar->isEnabled());
        EXPECT_TRUE(prg.w->mnUrunSepetMusteri->isVisible());
        EXPECT_FALSE(prg.p.dm->tmrKontrol->isActive());
    }
}

TEST(Baslangic, LockedCustomerIsWarnedAndKeepsWorking)
{
    // FATURA_KILIT = 1 makes the FATURA_MESAJ text the one message shown; the start-up still
    // finishes, so the lock warns rather than stops.
    Program prg(kLockedInvoicing, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET FATURA_KILIT = 1, FATURA_MESAJ = 'Fatura işlemleriniz kilitlidir.'"));
    });
    ASSERT_TRUE(prg.girisYap(sifresi(kLockedInvoicing)));
    EXPECT_TRUE(prg.w->BaslangicBitti());
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Fatura işlemleriniz kilitlidir.")});
}

TEST(Baslangic, WrongPasswordTwiceThenTheRightOne)
{
    Program prg;
    ASSERT_TRUE(prg.baslat([](TfrmGirisEkrani& frm) {
        frm.edtKullaniciKodu->setText(QStringLiteral("C00001"));
        // After each refused try the form must still be showing with the code field untouched, so
        // the user only retypes the password.
        for (int i = 0; i < 2; ++i) {
            frm.edtKullaniciSifre->setText(QStringLiteral("yanlis"));
            frm.btnEvet->click();
            EXPECT_TRUE(frm.isVisible());
            EXPECT_EQ(frm.edtKullaniciKodu->text(), QStringLiteral("C00001"));
        }
        frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
        frm.btnEvet->click();
    }));
    EXPECT_TRUE(prg.w->BaslangicBitti());
    // One message per refused try: QStringList(2, text) is the same text twice.
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList(2, QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")));
    // Exactly two connection rows with SONUC = 7 are expected after the two refused tries.
    EXPECT_EQ(prg.oturumSatiri("SONUC = 7"), 2);
}

TEST(Baslangic, DefaultPasswordForcesTheChangeBeforeTheProgramOpens)
{
    Program prg(kDefaultPassword);
    bool sifreEkrani = false;
    ASSERT_TRUE(prg.baslat([&](TfrmGirisEkrani& frm) {
        // Registered before btnEvet is clicked, because the password window opens modally inside
        // that click and the handler must already be in place.
        onModal<TfrmUserPasswordChange>([&](TfrmUserPasswordChange& w) {
            TfrmUserPasswordChange* pw = &w;
            sifreEkrani = true;
            EXPECT_TRUE(pw->Zorunlu);
            // Both reject() and btnCancel are tried; with Zorunlu set the window stays open and
            // each attempt adds the must-change message, which is why it is expected twice.
            pw->reject();
            pw->btnCancel->click();
            EXPECT_TRUE(pw->isVisible());
            // The main window has not finished starting while the mandatory change is pending.
            EXPECT_FALSE(prg.w->BaslangicBitti());
            // The old password is the one just typed at login; the new password and its
            // confirmation must match.
            pw->edtOldPassword->setText(QStringLiteral("qxv"));
            pw->edtNewPassword->setText(QStringLiteral("Yeni2026"));
            pw->edtConfirmPassword->setText(QStringLiteral("Yeni2026"));
            pw->btnOk->click();
        });
        frm.edtKullaniciKodu->setText(QStringLiteral("C00003"));
        frm.edtKullaniciSifre->setText(QStringLiteral("qxv"));
        frm.btnEvet->click();
    }));
    EXPECT_TRUE(sifreEkrani);
    EXPECT_TRUE(prg.w->BaslangicBitti());
    EXPECT_EQ(prg.p.dialogs->messages(),
              (QStringList{QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."),
                           QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."),
                           QStringLiteral("Şifreniz başarıyla değiştirildi....")}));
    // The new password is stored as its MD5 hex digest, not as plain text.
    EXPECT_EQ(prg.p.db.scalar(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE CARI_KOD = 'C00003'")),
              util::Md5Hex(QStringLiteral("Yeni2026")));
}

// A step of the start-up that fails for any reason but the connection: the error is shown through
// the program's error handling (the error window) and the program ends cleanly, never as a
// half-started window.
TEST(Baslangic, AFailingStepIsShownAndTheProgramEndsCleanly)
{
    // Each case either names a start-up step for the hook to throw at or arms a server fault, and
    // none of the four does both.
    struct Case {
        const char* adim;                       // the step that throws
        std::function<void(Program&)> bozucu;   // or a fault of the server, armed before the login
        const char* mesaj;                      // the error text the error window shows
    } cases[] = {
        {"ayarlar", {}, "adım bozuk"},
        {"kolonlar", {}, "adım bozuk"},
        {"zamanlayicilar", {}, "adım bozuk"},
        {nullptr,
         [](Program& prg) {
             prg.p.faults().failProcedure(prg.p.db.path(), QStringLiteral("ap_CariYetkiGetir"),
                                          QStringLiteral("Yetki satırı okunamadı"), 1);
         },
         "Yetki satırı okunamadı"},
    };
    for (const Case& c : cases) {
        // The server-fault case has no step name, so it is labelled by what it breaks.
        SCOPED_TRACE(c.adim ? c.adim : "rights procedure");
        Program prg;
        // Armed before the login so the fault is waiting when the start-up calls
        // ap_CariYetkiGetir.
        if (c.bozucu)
            c.bozucu(prg);
        if (c.adim) {
            // The hook receives each step's name before that step runs; throwing for the matching
            // name makes that step fail with "adım bozuk".
            prg.w->BaslangicAdimiOncesi = [adim = QString::fromLatin1(c.adim)](const QString& a) {
                if (a == adim)
                    throw std::runtime_error("adım bozuk");
            };
        }
        QString gosterilen;
        // section('\n', 2) keeps the error text from its third line on, so "a\nb\nmsg" gives
        // "msg"; only that part is compared with the expected message.
        onModal<support::TfrmHata>([&](support::TfrmHata& h) {
            gosterilen = h.memHATA->toPlainText().section(QLatin1Char('\n'), 2);
            // Pressing DEVAM closes the error window so the failed start-up can go on to end the
            // program.
            h.btnDEVAM->click();
        });
        // girisYap still returns true here; the failure shows up in the window state checked
        // below.
        ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
        TfrmListeMain& w = *prg.w;
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.BaslangicBitti());
        EXPECT_EQ(prg.kapandi->count(), 1);
        EXPECT_FALSE(prg.p.ctx->GirisBasarili);
        EXPECT_EQ(gosterilen, QString::fromUtf8(c.mesaj));
        // The failure is reported only through the error window: no message box and no question is
        // recorded.
        EXPECT_TRUE(prg.p.dialogs->messages().isEmpty());
        EXPECT_TRUE(prg.p.dialogs->questions().isEmpty());
        for (QTimer* t : {w.tmrTakipListesi, w.tmrReklam, w.tmrReklam2, w.TimerVersiyonKontrol, prg.p.dm->tmrKontrol})
            EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
        // The company database connection is closed along with the program.
        EXPECT_FALSE(prg.p.dm->dbSirket->isOpen());
        // The session the login opened is closed on the server too.
        EXPECT_EQ(prg.oturumSatiri("CIKIS_ZAMANI IS NOT NULL"), 1);
    }
}

// A connection lost at a step is reopened silently and the sequence goes on from that step.
TEST(Baslangic, ALostConnectionDuringTheStartUpIsReopenedAndTheSequenceGoesOn)
{
    // Each step runs in a fresh program, to show that the reopen works wherever the loss happens.
    for (const char* adim : {"ayarlar", "kolonlar", "kullaniciTipi"}) {
        SCOPED_TRACE(adim);
        Program prg;
        int kesildi = 0;
        // kesildi++ == 0 is true only on the first call for the step: that call (0 → 1) drops the
        // connection and the rerun (1 → 2) does not, so a final value of 2 proves the step ran
        // again.
        prg.w->BaslangicAdimiOncesi = [&, ad = QString::fromLatin1(adim)](const QString& a) {
            if (a == ad && kesildi++ == 0)
                prg.p.faults().dropConnection(prg.p.db.path(), 1);
        };
        ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
        TfrmListeMain& w = *prg.w;
        EXPECT_EQ(kesildi, 2) << "the step ran again";
        ASSERT_TRUE(w.BaslangicBitti());
        EXPECT_TRUE(w.isVisible());
        // If anything was recorded, the failure text prints the last message to show what
        // interrupted the silent reopen.
        EXPECT_TRUE(prg.p.dialogs->records().isEmpty()) << prg.p.dialogs->lastMessage().toStdString();
        EXPECT_TRUE(prg.p.dm->dbSirket->isOpen());
        EXPECT_TRUE(w.tmrTakipListesi->isActive());
        EXPECT_TRUE(w.tmrReklam->isActive());
        // The stock-code column of the search grid being visible shows the column step completed
        // after the reopen.
        EXPECT_TRUE(w.tabArama->kolon(QStringLiteral("grdAramaViewstokkodu"))->isVisible());
        EXPECT_EQ(w.windowTitle(), prg.p.ctx->Properties().Company);
    }
}

// A server that stays down at a step ends the program with the lost-connection message.
TEST(Baslangic, AServerDownDuringTheStartUpEndsTheProgram)
{
    Program prg;
    // The server goes down just before the kolonlar step and stays down for the rest of the
    // start-up.
    prg.w->BaslangicAdimiOncesi = [&](const QString& a) {
        if (a == QLatin1String("kolonlar"))
            prg.p.faults().setServerDown(prg.p.db.path(), true);
    };
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    // Cleared once girisYap returns; the checks that follow read only window, dialog and timer
    // state.
    prg.p.faults().setServerDown(prg.p.db.path(), false);
    EXPECT_FALSE(prg.w->isVisible());
    EXPECT_FALSE(prg.w->BaslangicBitti());
    EXPECT_EQ(prg.kapandi->count(), 1);
    // Exactly one message is expected, the lost-connection text, and no error window is scripted
    // here.
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_FALSE(prg.w->tmrTakipListesi->isActive());
}

// The mandatory password window does not hold the user when the server cannot be reached: the
// program ends with the lost-connection message. A connection that comes back at once is reopened
// and the change goes through.
TEST(Baslangic, PasswordWindowWithoutTheServerEndsTheProgram)
{
    // With sunucuGitti true the server stays down while the change is submitted; with false the
    // connection is only dropped once.
    struct Case {
        const char* what;
        bool sunucuGitti;
    } cases[] = {{"server down", true}, {"connection dropped once", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program prg(kDefaultPassword);
        bool sifreEkrani = false;
        ASSERT_TRUE(prg.baslat([&](TfrmGirisEkrani& frm) {
            onModal<TfrmUserPasswordChange>([&](TfrmUserPasswordChange& pw) {
                sifreEkrani = true;
                // A window that would stay open for good is let go after a while (the test fails).
                QPointer<TfrmUserPasswordChange> kalan(&pw);
                // The QPointer becomes null if the window is deleted before the 8 seconds pass, so
                // the timer never touches a freed dialog; clearing Zorunlu lets reject() close it.
                QTimer::singleShot(8000, [kalan] {
                    if (kalan && kalan->isVisible()) {
                        ADD_FAILURE() << "the password window held the program";
                        kalan->Zorunlu = false;
                        kalan->reject();
                    }
                });
                // Armed inside the handler, after the login has passed, so only the password
                // change meets the fault.
                if (c.sunucuGitti)
                    prg.p.faults().setServerDown(prg.p.db.path(), true);
                else
                    prg.p.faults().dropConnection(prg.p.db.path(), 1);
                pw.edtOldPassword->setText(QStringLiteral("qxv"));
                pw.edtNewPassword->setText(QStringLiteral("Yeni2026"));
                pw.edtConfirmPassword->setText(QStringLiteral("Yeni2026"));
                pw.btnOk->click();
                // In both cases the window has closed by the time the click returns, through the
                // end of the program or through the saved change.
                EXPECT_FALSE(pw.isVisible());
            });
            frm.edtKullaniciKodu->setText(QStringLiteral("C00003"));
            frm.edtKullaniciSifre->setText(QStringLiteral("qxv"));
            frm.btnEvet->click();
        }));
        // Brought back up so the sifre1 query just below can read the database.
        prg.p.faults().setServerDown(prg.p.db.path(), false);
        EXPECT_TRUE(sifreEkrani);
        const QString kayitli = prg.p.db.scalar(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE CARI_KOD = 'C00003'"));
        if (c.sunucuGitti) {
            EXPECT_FALSE(prg.w->isVisible());
            EXPECT_FALSE(prg.w->BaslangicBitti());
            EXPECT_EQ(prg.kapandi->count(), 1);
            EXPECT_FALSE(prg.p.ctx->GirisBasarili);
            EXPECT_EQ(prg.p.dialogs->messages(),
                      QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
            // The old password "qxv" is still stored, so nothing was written while the server was
            // down.
            EXPECT_EQ(kayitli, util::Md5Hex(QStringLiteral("qxv")));
        } else {
            EXPECT_TRUE(prg.w->BaslangicBitti());
            EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
            EXPECT_EQ(kayitli, util::Md5Hex(QStringLiteral("Yeni2026")));
        }
    }
}

// PROGRAMMUSTERI_ISPASSIVE = 1 ends the program for a customer with PROGRAMPASSIVE_MESSAGE as the
// only message and no question.
TEST(Baslangic, ServerSwitchedOffEndsTheProgramWithItsMessage)
{
    Program prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE = 1,"
                                 " PROGRAMPASSIVE_MESSAGE = 'Program bakımdadır.'"));
    });
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    EXPECT_FALSE(prg.w->isVisible());
    EXPECT_FALSE(prg.w->BaslangicBitti());
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Program bakımdadır.")});
    EXPECT_TRUE(prg.p.dialogs->questions().isEmpty());
    // No connection row gets CIKIS_ZAMANI here, whereas a failing start-up step does close its
    // session.
    EXPECT_EQ(prg.oturumSatiri("CIKIS_ZAMANI IS NOT NULL"), 0);
}

// Without ISSEPETSORGU the only closing question is the exit one, asked on every close.
TEST(Kapanis, OnlyTheExitQuestionWithoutTheBasketSetting)
{
    Program prg;
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    ProgramSetup& p = prg.p;

    // answer(false) scripts the reply to the next question; the No keeps the window open and
    // writes no exit time.
    p.dialogs->answer(false);
    prg.w->close();
    EXPECT_TRUE(prg.w->isVisible());
    EXPECT_EQ(prg.oturumSatiri("CIKIS_ZAMANI IS NOT NULL"), 0);

    p.dialogs->answer(true);
    prg.w->close();
    EXPECT_FALSE(prg.w->isVisible());
    // One exit question per close() call, two in all.
    EXPECT_EQ(p.dialogs->questions(), QStringList(2, QStringLiteral("Programdan çıkılacak eminmisiniz?.")));
    // The boolean expression comes back as "1" once this connection's row has its exit time.
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT CIKIS_ZAMANI IS NOT NULL FROM TB_BAGLANTI WHERE BAGLANTIID = %1")
                              .arg(p.dm->BaglantiID)),
              QStringLiteral("1"));
    EXPECT_EQ(prg.kapandi->count(), 1);
    // Closing also closes the company database and stops the tracking timer.
    EXPECT_FALSE(p.dm->dbSirket->isOpen());
    EXPECT_FALSE(prg.w->tmrTakipListesi->isActive());
}

// With ISSEPETSORGU = 1 and lines in the basket, the basket question takes the place of the exit
// question.
TEST(Kapanis, BasketQuestionWhenTheBasketHoldsLines)
{
    Program prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET ISSEPETSORGU = 1"));
    });
    ProgramSetup& p = prg.p;
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    ASSERT_TRUE(prg.w->tabSepet->SepetteUrunVar()) << "the demo customer has an open basket";
    const QString sepetSorusu = QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");

    // Refusing keeps the program open and brings the basket page forward with btnSepet checked.
    p.dialogs->answer(false);
    prg.w->close();
    EXPECT_TRUE(prg.w->isVisible());
    EXPECT_EQ(prg.w->pgcWorkArea->currentWidget(), prg.w->tabSepet);
    EXPECT_TRUE(prg.w->btnSepet->isChecked());
    EXPECT_EQ(p.dialogs->questions(), QStringList{sepetSorusu});

    p.dialogs->answer(true);
    prg.w->close();
    EXPECT_FALSE(prg.w->isVisible());
    // Two basket questions for two closes, and no exit question after the Yes.
    EXPECT_EQ(p.dialogs->questions(), QStringList(2, sepetSorusu)); // no second question
    EXPECT_EQ(prg.oturumSatiri("CIKIS_ZAMANI IS NOT NULL"), 1);
}

// The preparation empties C00001's basket, so the basket setting alone does not bring its
// question.
TEST(Kapanis, EmptyBasketGetsOnlyTheExitQuestion)
{
    Program prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET ISSEPETSORGU = 1"));
        p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001'"));
    });
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    prg.p.dialogs->answer(true);
    prg.w->close();
    EXPECT_FALSE(prg.w->isVisible());
    EXPECT_EQ(prg.p.dialogs->questions(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
}

// A local QTcpServer stands in for the presence service and collects each line the program sends,
// trimmed.
TEST(Oturum, PresenceChannelAnnouncesTheUserAndPings)
{
    QTcpServer service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    QStringList lines;
    QObject::connect(&service, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = service.nextPendingConnection();
        // The socket is captured by value and the list by reference; canReadLine leaves a partial
        // line in the socket until its end arrives.
        QObject::connect(s, &QTcpSocket::readyRead, [&lines, s] {
            while (s->canReadLine())
                lines << QString::fromUtf8(s->readLine()).trimmed();
        });
    });
    // QORHost is cleared so tmrKontrol runs, as the assertion right after requires.
    Program prg(kCustomer, [](ProgramSetup& p) { p.ctx->Properties().QORHost = false; });
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    ASSERT_TRUE(prg.p.dm->tmrKontrol->isActive());

    // The service host is the database host; here it is a local service.
    TProperties& props = prg.p.ctx->Properties();
    // The host is stored under Connect/Host, encrypted with the properties' own key.
    props.IniYaz(QStringLiteral("Connect"), QStringLiteral("Host"), util::AyarSifrele(QStringLiteral("127.0.0.1"), props.Anahtar()));
    prg.p.dm->setServisPortu(service.serverPort());
    // The timer slot is called directly instead of waiting out its interval; each call is expected
    // to send one more line.
    prg.p.dm->tmrKontrolTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() >= 1; }, 3000));
    prg.p.dm->tmrKontrolTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() >= 2; }, 3000));
    // First the announcement, built from the code, ".t1", ".v" and the program version, so
    // "C00001.t1.v" followed by util::ProgramVersiyonu(); then "PNG".
    EXPECT_EQ(lines, (QStringList{QStringLiteral("C00001.t1.v") + util::ProgramVersiyonu(), QStringLiteral("PNG")}));
}

// A failing login procedure reaches the error window with the wait screen already hidden, and the
// login form stays open for another try.
TEST(Oturum, LoginProcedureErrorReachesTheHookAndTheWindowStays)
{
    ASSERT_TRUE(TListeApplication::instance());
    Program prg;
    // Armed before baslat so the login's call to ap_LoginKontrolNew meets the error text "Sunucu
    // meşgul".
    prg.p.faults().failProcedure(prg.p.db.path(), QStringLiteral("ap_LoginKontrolNew"), QStringLiteral("Sunucu meşgul"), 1);
    ASSERT_TRUE(prg.baslat([&](TfrmGirisEkrani& frm) {
        frm.edtKullaniciKodu->setText(QStringLiteral("C00001"));
        frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
        QString hata;
        bool beklemeAcikti = true;
        onModal<support::TfrmHata>([&](support::TfrmHata& h) {
            // Read inside the error window's handler: the preloader must already be hidden when
            // the error window appears.
            beklemeAcikti = prg.preloader->isVisible();
            hata = h.memHATA->toPlainText();
            h.btnDEVAM->click();
        });
        frm.btnEvet->click();
        EXPECT_TRUE(frm.isVisible());
        EXPECT_FALSE(beklemeAcikti);
        EXPECT_FALSE(prg.preloader->isVisible());
        // Only the end of the error text is checked, where the server's message sits.
        EXPECT_TRUE(hata.endsWith(QStringLiteral("Sunucu meşgul"))) << hata.toStdString();
        EXPECT_TRUE(prg.p.dialogs->messages().isEmpty());
        // This second click is expected to log in, as the BaslangicBitti check after baslat
        // requires.
        frm.btnEvet->click();
    }));
    EXPECT_TRUE(prg.w->BaslangicBitti());
}

TEST(Oturum, LostConnectionIsReopenedSilently)
{
    Program prg;
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    prg.p.dialogs->clear();
    // Going to the stock page first makes the later click on btnArama show the search page again.
    prg.w->btnStok->click();
    prg.p.faults().dropConnection(prg.p.db.path());
    // Showing the search page asks the server whether the program may run.
    QTest::mouseClick(prg.w->btnArama, Qt::LeftButton);
    // Lets queued events run so any message from the reopen is recorded before the check.
    QApplication::processEvents();
    EXPECT_TRUE(prg.p.dialogs->records().isEmpty()) << prg.p.dialogs->lastMessage().toStdString();
    EXPECT_TRUE(prg.w->isVisible());
    EXPECT_TRUE(prg.p.dm->dbSirket->isOpen());
    // A second round after the reopen must also pass without any dialog.
    prg.w->btnStok->click();
    QTest::mouseClick(prg.w->btnArama, Qt::LeftButton);
    EXPECT_TRUE(prg.p.dialogs->records().isEmpty());
}

TEST(Oturum, ServerThatStaysDownEndsTheProgram)
{
    Program prg;
    ASSERT_TRUE(prg.girisYap(sifresi(kCustomer)));
    prg.p.dialogs->clear();
    prg.w->btnStok->click();
    // Unlike dropConnection, the server stays down, so a reopen cannot succeed.
    prg.p.faults().setServerDown(prg.p.db.path(), true);
    QTest::mouseClick(prg.w->btnArama, Qt::LeftButton);
    // The program ends asynchronously, so the test waits up to 5 seconds for the window to hide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prg.w->isVisible(); }, 5000));
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_TRUE(prg.p.dialogs->questions().isEmpty());
    EXPECT_FALSE(prg.p.ctx->GirisBasarili);
    EXPECT_EQ(prg.kapandi->count(), 1);
}

TEST(Oturum, ModalWindowsDimTheScreenOnceTheProgramRuns)
{
    // EKRAN_KARARTMA = 1 turns on the dimming background behind modal windows.
    Program prg(kCustomer, [](ProgramSetup& p) { p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET EKRAN_KARARTMA = 1")); });
    bool giristeKarartma = true;
    ASSERT_TRUE(prg.baslat([&](TfrmGirisEkrani& frm) {
        // Read while the login form is up: the dimming must not appear before the program runs.
        giristeKarartma = prg.w->FormArkaplan()->isVisible();
        frm.edtKullaniciKodu->setText(QStringLiteral("C00001"));
        frm.edtKullaniciSifre->setText(QStringLiteral("bayi123"));
        frm.btnEvet->click();
    }));
    EXPECT_FALSE(giristeKarartma);
    ASSERT_TRUE(prg.w->BaslangicBitti());
    bool karartildi = false;
    // Registered before btnHelp opens its modal window; the handler reads the background while
    // that window is showing, then accepts it.
    onModal<QDialog>([&](QDialog& m) {
        karartildi = prg.w->FormArkaplan()->isVisible();
        m.accept();
    });
    prg.w->btnHelp->click();
    EXPECT_TRUE(karartildi);
    // Lets the pending hide take effect; the background must be gone once the modal window has
    // closed.
    QApplication::processEvents();
    EXPECT_FALSE(prg.w->FormArkaplan()->isVisible());

    // Off: no dimming.
    prg.p.ctx->Properties().EkrarKarartma = false;
    // With EkrarKarartma cleared at run time, the same help window opens with no background.
    onModal<QDialog>([&](QDialog& m) {
        karartildi = prg.w->FormArkaplan()->isVisible();
        m.accept();
    });
    prg.w->btnHelp->click();
    EXPECT_FALSE(karartildi);
}

TEST(ProgramGirisi, SecondStartOfTheSameProgramIsRefused)
{
    // A temporary lock folder keeps this guard apart from any real installation and from the other
    // tests.
    QTemporaryDir kilit;
    const QString exe = QStringLiteral("/opt/liste/Liste");
    liste::InstanceGuard ilk(exe, kilit.path());
    // The first guard holds the lock for exe, so the ProgramGirisi run below finds the program
    // already running.
    ASSERT_TRUE(ilk.tryStart());
    // Expected to fire on the first guard when the second start is refused.
    QSignalSpy oneGetir(&ilk, &liste::InstanceGuard::gosterIstendi);

    auto dialogs = std::make_shared<ScriptedDialogs>();
    ProgramGirisiSecenekleri s;
    s.calistirilabilir = exe;
    s.kilitKlasoru = kilit.path();
    s.context.dialogs = dialogs;
    // The refused start returns 0 after showing exactly one message, of kind 1.
    EXPECT_EQ(ProgramGirisi(*TListeApplication::instance(), s), 0);
    EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("Program zaten çalışıyor")});
    EXPECT_EQ(dialogs->messageKinds(), QList<int>{1});
    EXPECT_TRUE(oneGetir.wait(3000));
}

TEST(ProgramGirisi, RunsTheProgramAndEndsWhenTheLoginIsCancelled)
{
    ProgramSetup p;
    // LISTE_APP_SOURCE_DIR is joined with the literal, and the ini file is copied into the program
    // folder before the run starts.
    QFile::copy(QStringLiteral(LISTE_APP_SOURCE_DIR "/DElsttrk.ini"), p.path(QStringLiteral("DElsttrk.ini")));
    QTemporaryDir kilit, duzen;
    // The options give the run the same folder, build, clock, dialogs, machine ids and environment
    // as the ProgramSetup, so its dialogs can be checked here.
    ProgramGirisiSecenekleri s;
    s.calistirilabilir = p.path(QStringLiteral("Liste"));
    s.kilitKlasoru = kilit.path();
    s.duzenKlasoru = duzen.path();
    s.context.programFolder = p.folder.path();
    s.context.build = p.ctx->build();
    s.context.machineStoreFile = p.path(QStringLiteral("machine.json"));
    s.context.clock = p.db.clock;
    s.context.dialogs = p.dialogs;
    s.context.machineIds = p.machineIds;
    s.ortam = p.env;
    bool girisGoruldu = false;
    // Rejects the first modal window that opens and records whether it was the login form.
    onModal<QDialog>([&](QDialog& m) {
        girisGoruldu = m.objectName() == QLatin1String("frmGirisEkrani");
        m.reject();
    });
    // Cancelling the login ends the run with 0 and no message.
    EXPECT_EQ(ProgramGirisi(*TListeApplication::instance(), s), 0);
    EXPECT_TRUE(girisGoruldu);
    EXPECT_TRUE(p.dialogs->records().isEmpty());

    // The lock went with the run: the next start is allowed.
    liste::InstanceGuard sonraki(s.calistirilabilir, kilit.path());
    // This succeeds only if ProgramGirisi released its lock before returning.
    EXPECT_TRUE(sonraki.tryStart());
}
