// What goes to the system's browser and the desktop, in the real main window over the reference
// database (the system browser is the tests' recorder: nothing starts): the returns page with
// its request number, the representative's chat link, banner web links with hostile addresses,
// the desktop alert of the staff timers and the web cache cleared at start-up.
#include "app/ListeMain.h"
#include "basket/Rehber.h"
#include "common/ProgramPenceresi.h"
#include "messages/BannerAlani.h"
#include "messages/IadeSayfasi.h"
#include "messages/MasaustuUyari.h"
#include "messages/WebOnbellek.h"
#include "search/AramaSayfasi.h"
#include "ui/DesktopAlert.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;
using mesajlar::TBannerAlani;

namespace {

struct Pencere : ProgramPenceresi {
    explicit Pencere(const Persona& persona, const QString& sql = {})
        : ProgramPenceresi(persona, [sql](ProgramSetup& p) {
              for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                  p.db.exec(s);
          })
    {
        p.dialogs->setDefaultAnswer(true);
    }
    bool giris(const Persona& persona)
    {
        std::function<void(TBaseRehberForm&)> ilkCari;
        if (persona.kind != PersonaKind::Customer)
            ilkCari = [](TBaseRehberForm& f) {
                f.btnBul->click();
                f.btnEvet->click();
            };
        return girisYap(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password), ilkCari);
    }
};

} // namespace

// Each showing of the returns page registers a request with the user's identity and opens the
// returns site for its number; a customer terminal sends its terminal number and customer name, a
// salesman his code and no name.
TEST(WebBaglantilari, ReturnsPageRegistersTheRequestAndOpensItsNumber)
{
    // the demo data's own requests are taken away: only this window's are counted
    const QString iade = QStringLiteral("UPDATE TB_AYARLAR SET IADE_AKTIF = 1, IADEURL = 'https://iade.tavo.example/IadeGiris';"
                                        " DELETE FROM TB_IADEISTEK");
    struct Durum {
        const Persona& kim;
        const char* kullId;
        bool isimli;
        int plasiyermi;
    };
    for (const Durum& d : {Durum{kCustomer, "1", true, 0}, Durum{kSalesman, "PLS01", false, 1}}) {
        SCOPED_TRACE(d.kim.code);
        Pencere pp(d.kim, iade);
        ASSERT_TRUE(pp.giris(d.kim));
        TfrmListeMain& w = *pp.w;
        w.SayfaGoster(w.TabIade);
        w.SayfaGoster(w.tabArama);
        w.SayfaGoster(w.TabIade);
        const QStringList satirlar = pp.p.db
                                         .scalar(QStringLiteral(
                                             "SELECT group_concat(IADENO || '|' || CARI_KOD || '|' || KULLID || '|'"
                                             " || IFNULL(KULLISIM, '') || '|' || PLASIYERMI, ';') FROM"
                                             " (SELECT * FROM TB_IADEISTEK ORDER BY IADENO)"))
                                         .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ASSERT_EQ(satirlar.size(), 2);
        QStringList beklenen;
        for (const QString& satir : satirlar) {
            const QStringList r = satir.split(QLatin1Char('|'));
            ASSERT_EQ(r.size(), 5);
            EXPECT_EQ(r[1], pp.p.ctx->ProgramUser().CariKodu);
            EXPECT_EQ(r[2], QString::fromUtf8(d.kullId));
            EXPECT_EQ(r[3].isEmpty(), !d.isimli);
            EXPECT_EQ(r[4].toInt(), d.plasiyermi);
            beklenen << QStringLiteral("https://iade.tavo.example/IadeGiris?iadegirisid=%1").arg(r[0]);
        }
        EXPECT_EQ(pp.p.browser->openedTexts(), beklenen);
    }
}

// The chat picture opens the click-to-chat page for the representative's mobile number as the
// representative box shows it: spaces out, a 9 in front.
TEST(WebBaglantilari, ChatWithTheRepresentative)
{
    Pencere pp(kCustomer, QStringLiteral("UPDATE TB_PLSKAYIT SET CEPTEL = '0532 123 45 67'"));
    ASSERT_TRUE(pp.giris(kCustomer));
    TfrmListeMain& w = *pp.w;
    ASSERT_FALSE(w.grpTemsilci->isHidden());
    EXPECT_EQ(w.lblTemsilciCep->text(), QStringLiteral("0532 123 45 67"));
    QTest::mouseClick(w.cxImage2, Qt::LeftButton);
    EXPECT_EQ(pp.p.browser->openedTexts(), QStringList{QStringLiteral("https://api.whatsapp.com/send?phone=905321234567")});
}

// Web link banners go to the system browser only when they are web addresses: local files,
// scripts, programs and paths from the database are refused; a long address is cut at 299.
TEST(WebBaglantilari, BannerLinksOpenOnlyWebAddresses)
{
    const QString uzun = QStringLiteral("https://www.tavo.example/kampanya?k=") + QString(400, QLatin1Char('x'));
    const QStringList linkler = {
        QStringLiteral("https://www.tavo.example/yeni-urunler"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("C:\\Windows\\System32\\calc.exe"),
        QStringLiteral("calc.exe"),
        QStringLiteral("\\\\sunucu\\paylasim\\kur.exe"),
        QStringLiteral("data:text/html,<script>alert(1)</script>"),
        QStringLiteral("http://www.tavo.example/eski"),
        uzun,
    };
    QString sql = QStringLiteral("DELETE FROM TB_BANNER WHERE KONUM = 'L';");
    for (int i = 0; i < linkler.size(); ++i)
        sql += QStringLiteral("INSERT INTO TB_BANNER (KONUM, SIRA, RESIM, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                              " SELECT 'L', %1, RESIM, '%2', 'W', BASLAMA_ZAMANI, BITIS_ZAMANI FROM TB_BANNER"
                              " WHERE KONUM = 'R' LIMIT 1;")
                   .arg(i)
                   .arg(QString(linkler[i]).replace(QLatin1Char('\''), QStringLiteral("''")));
    Pencere pp(kCustomer, sql);
    ASSERT_TRUE(pp.giris(kCustomer));
    TfrmListeMain& w = *pp.w;
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Bannerlar->Bagli(TBannerAlani::Sol) && w.Bannerlar->Bagli(TBannerAlani::Sag); },
                                10000));
    for (int i = 0; i < linkler.size(); ++i) {
        ASSERT_EQ(w.Bannerlar->Gosterilen(TBannerAlani::Sol)->LINK, linkler[i]);
        QTest::mouseDClick(w.Bannerlar->imgLeftBanner, Qt::LeftButton);
        w.btnNext->click();
    }
    EXPECT_EQ(pp.p.browser->openedTexts(),
              (QStringList{linkler[0], linkler[7], uzun.left(299)}));
}

// The staff timers' alert: "Uyari (count)" with the message, the system's timing; several at
// once; it leaves the keyboard where the user types, and a click on its message runs the action.
TEST(WebBaglantilari, DesktopAlertOfTheStaffTimers)
{
    QWidget pencere;
    auto* edt = new QLineEdit(&pencere);
    pencere.show();
    pencere.activateWindow();
    edt->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    int tiklandi = 0;
    liste::DesktopAlert* a = mesajlar::PopupMessage(QStringLiteral("Onay bekleyen 3 sipariş var."), QStringLiteral("3"),
                                                    &pencere, [&] { ++tiklandi; });
    liste::DesktopAlert* b = mesajlar::PopupMessage(QStringLiteral("Yeni ödeme"), QStringLiteral("1"), &pencere, {});
    EXPECT_EQ(a->title(), QStringLiteral("Uyari (3)"));
    EXPECT_EQ(a->message(), QStringLiteral("Onay bekleyen 3 sipariş var."));
    EXPECT_EQ(a->timing().fadeInSteps, 10);
    EXPECT_EQ(a->timing().fadeInStepMs, 25);
    EXPECT_EQ(a->timing().stayMs, 3000);
    EXPECT_EQ(a->timing().fadeOutSteps, 10);
    EXPECT_EQ(a->timing().fadeOutStepMs, 50);
    EXPECT_EQ(liste::DesktopAlert::visibleAlerts().size(), 2);
    EXPECT_NE(a->place(), b->place());
    QTest::keyClicks(edt, QStringLiteral("abc"));
    EXPECT_EQ(edt->text(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::focusWidget(), edt);

    QPointer<liste::DesktopAlert> pa(a), pb(b);
    QLabel* mesaj = a->findChild<QLabel*>(QStringLiteral("lblMesaj"));
    ASSERT_TRUE(mesaj);
    QTest::mouseClick(mesaj, Qt::LeftButton);
    EXPECT_EQ(tiklandi, 1);
    // They free themselves: fade out now.
    for (liste::DesktopAlert* x : {a, b})
        x->fadeOut();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pa.isNull() && pb.isNull(); }, 5000));
}

// The web cache thread empties the browser engine's disk cache at start-up, and only that.
TEST(WebBaglantilari, WebCacheIsEmptiedAtStartUp)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString onbellek = mesajlar::TWebCache::VarsayilanKlasor();
    ASSERT_FALSE(onbellek.isEmpty());
    ASSERT_TRUE(QDir().mkpath(onbellek + QStringLiteral("/Default/Cache")));
    QFile eski(onbellek + QStringLiteral("/Default/Cache/data_0"));
    ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
    eski.write("eski sayfa");
    eski.close();
    const QString komsu = QFileInfo(onbellek).absolutePath() + QStringLiteral("/komsu.txt");
    QFile k(komsu);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.close();

    Pencere pp(kCustomer);
    EXPECT_TRUE(QDir(onbellek).exists()) << "not before the start-up";
    ASSERT_TRUE(pp.giris(kCustomer));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(onbellek).exists(); }, 5000));
    EXPECT_TRUE(QFile::exists(komsu)) << "nothing beside the cache is touched";
    QFile::remove(komsu);
    QStandardPaths::setTestModeEnabled(false);
}
