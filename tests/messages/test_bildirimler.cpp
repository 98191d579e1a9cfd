// Notifications against the reference database: the message after login, the notification
// window and the showings it records, the pop-up advertisements one at a time, and the rounds of
// the scrolling news line.
#include "db/SqliteTsql.h"
#include "common/Modal.h"
#include "common/ProgramSetup.h"
#include "db/Session.h"
#include "messages/Bildirim.h"
#include "messages/SunucuMesajlari.h"
#include "messages/YuruyenYazi.h"
#include "server/DemoPictures.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// A persona logged in on the data module (the session open, the program user filled).
struct Oturum {
    ProgramSetup p;
    QWidget pencere;

    explicit Oturum(const Persona& persona = kCustomer) : p(persona)
    {
        p.takeTerminalIdentity();
        EXPECT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                           p.install.girisSekli, false),
                  0);
        TProgramUser& u = p.ctx->ProgramUser();
        if (u.Plasiyermi != QLatin1String("E"))
            u.CariKodu = QString::fromUtf8(persona.code);
        p.ctx->GirisBasarili = true;
    }
    QString zaman(int gun) const { return db::sqliteDateTimeText(p.db.clock->now().addDays(gun)); }
    void mesajlar(const QString& values)
    {
        p.db.exec(QStringLiteral("DELETE FROM TB_MESAJ"));
        if (!values.isEmpty())
            p.db.exec(QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, HEDEF, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES ")
                      + values.arg(zaman(-1), zaman(5)));
    }
    int gosterimler(const QString& where = QStringLiteral("1=1"))
    {
        return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_REKLAMDETAY WHERE ") + where).toInt();
    }
};

} // namespace

// ---- the message after login ----------------------------------------------------------------

TEST(GirisMesaji, NoRowShowsNothing)
{
    Oturum o;
    o.mesajlar({});
    QTimer t1, t2;
    mesajlar::TSunucuMesajlari m(*o.p.ctx, &o.pencere, &t1, &t2);
    int acilan = 0;
    QObject::connect(&m, &mesajlar::TSunucuMesajlari::bildirimAcildi, [&] { ++acilan; });
    m.MesajKontrol();
    EXPECT_EQ(acilan, 0);
    EXPECT_TRUE(o.p.dialogs->records().isEmpty());
}

// A text message: the heading of the settings, the server's text as plain text; a click closes it
// and nothing is recorded by the client (the server keeps login messages itself).
TEST(GirisMesaji, TextMessageShowsModallyAndClosesOnAClick)
{
    Oturum o;
    o.mesajlar(QStringLiteral("('A', 'M', '<b>Kampanya</b> başladı', 'C', '%1', '%2')"));
    o.p.ctx->Properties().MesajBaslik = QStringLiteral("Tavo Revarederiz");
    QTimer t1, t2;
    mesajlar::TSunucuMesajlari m(*o.p.ctx, &o.pencere, &t1, &t2);
    const int once = o.gosterimler();
    bool goruldu = false;
    onModal<TfrmBildirim>([&](TfrmBildirim& f) {
        goruldu = true;
        EXPECT_EQ(f.fYeri, QStringLiteral("A"));
        EXPECT_EQ(f.fIslem, QStringLiteral("INSERT"));
        EXPECT_TRUE(f.Panel2->isVisible());
        EXPECT_TRUE(f.lblCompany->isVisible());
        EXPECT_FALSE(f.imgResim->isVisible());
        EXPECT_EQ(f.lblCompany->text(), QStringLiteral("Tavo Revarederiz"));
        EXPECT_EQ(f.lblMesaj->text(), QStringLiteral("<b>Kampanya</b> başladı"));
        EXPECT_EQ(f.lblMesaj->textFormat(), Qt::PlainText);
        EXPECT_EQ(f.size(), QSize(400, 250));
        EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::mouseClick(f.lblMesaj, Qt::LeftButton);
    });
    m.MesajKontrol();
    EXPECT_TRUE(goruldu);
    EXPECT_EQ(o.gosterimler(), once + 1) << "the server's own record of the login message";
    EXPECT_TRUE(o.p.dialogs->records().isEmpty());
}

TEST(GirisMesaji, ErrorIsShownAndTheStartUpGoesOn)
{
    Oturum o;
    o.p.faults().failProcedure(o.p.db.path(), QStringLiteral("ap_GetMessage"), QStringLiteral("Mesaj tablosu kilitli"), 1);
    QTimer t1, t2;
    mesajlar::TSunucuMesajlari m(*o.p.ctx, &o.pencere, &t1, &t2);
    m.MesajKontrol();
    EXPECT_EQ(o.p.dialogs->messages(), QStringList{QStringLiteral("Hata : Mesaj tablosu kilitli")});
    EXPECT_EQ(o.p.dialogs->messageKinds(), QList<int>{1});
}

// ---- the notification window ------------------------------------------------------------------

// A picture message takes the picture's size; a broken picture the fixed 408 x 371; another type
// shows an empty window.
TEST(BildirimPenceresi, PictureSizesTheWindow)
{
    Oturum o;
    struct Durum {
        const char* tip;
        QImage resim;
        QSize boyut;
    };
    const QImage resim = QImage::fromData(messagePicture(QStringLiteral("Kış")));
    for (const Durum& d : {Durum{"R", resim, QSize(320, 200)}, Durum{"R", QImage(), QSize(408, 371)},
                           Durum{"X", QImage(), QSize(400, 250)}}) {
        SCOPED_TRACE(d.tip);
        TfrmBildirim f(*o.p.ctx);
        f.fTip = QString::fromLatin1(d.tip);
        f.fResim = d.resim;
        f.show();
        EXPECT_EQ(f.size(), d.boyut);
        EXPECT_EQ(f.imgResim->isVisible(), f.fTip == QLatin1String("R"));
        EXPECT_FALSE(f.Panel2->isVisible());
        f.close();
    }
}

// Closing records the showing of an advertisement only: a first showing is inserted, a repeated
// one updates its time; a login message writes nothing.
TEST(BildirimPenceresi, ClosingAnAdvertisementRecordsItsShowing)
{
    Oturum o;
    const int id = 4242;
    auto kapat = [&](const char* yeri, const char* islem) {
        TfrmBildirim f(*o.p.ctx);
        f.fTip = QStringLiteral("M");
        f.fMesaj = QStringLiteral("x");
        f.fYeri = QString::fromLatin1(yeri);
        f.fIslem = QString::fromLatin1(islem);
        f.finckeyno = id;
        f.show();
        QTest::mouseClick(&f, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.GosterimKaydedildi();
    };
    const QString bu = QStringLiteral("reklam_id = %1 AND terminal_no = 1 AND musteri_id = 'C00001'").arg(id);
    EXPECT_FALSE(kapat("A", "INSERT"));
    EXPECT_EQ(o.gosterimler(bu), 0);
    EXPECT_TRUE(kapat("P", "INSERT"));
    EXPECT_EQ(o.gosterimler(bu), 1);
    const QString ilk = o.p.db.scalar(QStringLiteral("SELECT GOSTERIM_ZAMANI FROM TB_REKLAMDETAY WHERE ") + bu);
    o.p.db.clock->advanceSecs(2 * 24 * 3600);
    EXPECT_TRUE(kapat("P", "UPDATE"));
    EXPECT_EQ(o.gosterimler(bu), 1);
    EXPECT_GT(o.p.db.scalar(QStringLiteral("SELECT GOSTERIM_ZAMANI FROM TB_REKLAMDETAY WHERE ") + bu), ilk);

    // A salesman's showing is kept under his code.
    Oturum s(kSalesman);
    TfrmBildirim f(*s.p.ctx);
    f.fTip = QStringLiteral("M");
    f.fYeri = QStringLiteral("P");
    f.fIslem = QStringLiteral("INSERT");
    f.finckeyno = id;
    f.show();
    f.close();
    EXPECT_EQ(s.gosterimler(QStringLiteral("reklam_id = %1 AND musteri_id = 'PLS01'").arg(id)), 1);
}

// ---- pop-up advertisements --------------------------------------------------------------------

// One advertisement at a time: while one is open, neither timer opens another; both timers run on.
// The repeated showing comes a day later and updates the record.
TEST(Reklamlar, OneAdvertisementAtATime)
{
    Oturum o;
    o.mesajlar(QStringLiteral("('P', 'M', 'ilk reklam', 'T', '%1', '%2'), ('P', 'M', 'ikinci reklam', 'T', '%1', '%2')"));
    QTimer tmrReklam, tmrReklam2;
    tmrReklam.setInterval(405000);
    tmrReklam2.setInterval(360000);
    mesajlar::TSunucuMesajlari m(*o.p.ctx, &o.pencere, &tmrReklam, &tmrReklam2);
    QList<TfrmBildirim*> acilan;
    QObject::connect(&m, &mesajlar::TSunucuMesajlari::bildirimAcildi, [&](TfrmBildirim* f) { acilan << f; });

    m.tmrReklamTimer();
    ASSERT_EQ(acilan.size(), 1);
    QPointer<TfrmBildirim> ilk = acilan[0];
    EXPECT_EQ(ilk->lblMesaj->text(), QStringLiteral("ilk reklam"));
    EXPECT_EQ(ilk->fIslem, QStringLiteral("INSERT"));
    EXPECT_TRUE(ilk->isVisible());
    EXPECT_TRUE(ilk->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(tmrReklam.isActive());
    m.tmrReklamTimer();
    m.tmrReklam2Timer();
    EXPECT_EQ(acilan.size(), 1);
    EXPECT_TRUE(tmrReklam.isActive() && tmrReklam2.isActive());
    EXPECT_EQ(o.gosterimler(), 0);

    QTest::mouseClick(ilk, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ilk.isNull(); }, 2000)) << "the window frees itself";
    EXPECT_EQ(o.gosterimler(), 1);
    m.tmrReklam2Timer();
    EXPECT_EQ(acilan.size(), 1) << "a repeated showing waits for another day";
    m.tmrReklamTimer();
    ASSERT_EQ(acilan.size(), 2);
    EXPECT_EQ(acilan[1]->lblMesaj->text(), QStringLiteral("ikinci reklam"));
    acilan[1]->close();
    QApplication::processEvents();

    o.p.db.clock->advanceSecs(24 * 3600);
    m.tmrReklamTimer();
    EXPECT_EQ(acilan.size(), 2) << "both were shown once";
    m.tmrReklam2Timer();
    ASSERT_EQ(acilan.size(), 3);
    EXPECT_EQ(acilan[2]->fIslem, QStringLiteral("UPDATE"));
    EXPECT_EQ(acilan[2]->lblMesaj->text(), QStringLiteral("ilk reklam"));
    acilan[2]->close();
    QApplication::processEvents();
    EXPECT_EQ(o.gosterimler(), 2);
    EXPECT_EQ(o.gosterimler(QStringLiteral("GOSTERIM_ZAMANI >= '%1'").arg(o.zaman(0).left(10))), 1);

    // Errors are silent and the timer runs on.
    o.p.faults().failProcedure(o.p.db.path(), QStringLiteral("ap_GetMessage"), QStringLiteral("meşgul"), 1);
    m.tmrReklamTimer();
    EXPECT_TRUE(tmrReklam.isActive());
    EXPECT_TRUE(o.p.dialogs->records().isEmpty());
}

// ---- the scrolling news line ------------------------------------------------------------------

namespace {

struct Haber {
    Oturum o;
    QTimer tmr;
    QWidget pencere;
    mesajlar::TYuruyenYazi* y;

    explicit Haber(const QList<QPair<QString, int>>& yazilar, int tekrar, int hiz = 30)
    {
        o.p.db.exec(QStringLiteral("DELETE FROM TB_YURUYENYAZI"));
        for (const auto& [metin, sure] : yazilar)
            o.p.db.exec(QStringLiteral("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                                       " VALUES ('%1', %2, 'T', '%3', '%4')")
                            .arg(metin)
                            .arg(sure)
                            .arg(o.zaman(-1), o.zaman(3)));
        o.p.ctx->Properties().YYaziTekrar = tekrar;
        o.p.ctx->Properties().YaziHizi = hiz;
        tmr.setInterval(30000);
        y = new mesajlar::TYuruyenYazi(*o.p.ctx, &tmr, &pencere);
    }
    // The text on show after each of n ticks, and the fetches so far.
    QStringList tikla(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            y->tmrYuruyenYaziTimer();
            out << y->MarqueeStatus->text();
        }
        return out;
    }
};

} // namespace

// Each text scrolls for its own seconds; moving past the last text shows it once more; after the
// third round the list is fetched again.
TEST(YuruyenYazi, ListIsFetchedAgainAfterTheRounds)
{
    Haber h({{QStringLiteral("Bir"), 20}, {QStringLiteral("İki"), 25}}, 3, 40);
    EXPECT_EQ(h.tikla(1), QStringList{"Bir"});
    EXPECT_EQ(h.y->Fetches(), 1);
    EXPECT_EQ(h.y->Tag(), 1);
    EXPECT_EQ(h.tmr.interval(), 20000);
    EXPECT_TRUE(h.tmr.isActive());
    EXPECT_EQ(h.y->MarqueeStatus->toolTip(), QStringLiteral("Bir"));
    EXPECT_EQ(h.y->MarqueeStatus->scrollDelay(), 40);
    EXPECT_TRUE(h.y->MarqueeStatus->Active());
    EXPECT_EQ(h.tikla(1), QStringList{"İki"});
    EXPECT_EQ(h.tmr.interval(), 25000);
    EXPECT_EQ(h.tikla(6), (QStringList{"İki", "Bir", "İki", "İki", "Bir", "İki"}));
    EXPECT_EQ(h.y->Fetches(), 1);
    EXPECT_EQ(h.y->Tag(), 3);
    // the next round boundary fetches the list again: a changed list shows at once
    h.o.p.db.exec(QStringLiteral("UPDATE TB_YURUYENYAZI SET YAZI = 'Yeni ' || YAZI"));
    EXPECT_EQ(h.tikla(1), QStringList{"Yeni Bir"});
    EXPECT_EQ(h.y->Fetches(), 2);
    EXPECT_EQ(h.y->Tag(), 1);
}

TEST(YuruyenYazi, WithoutRepetitionsTheListIsFetchedOnce)
{
    Haber h({{QStringLiteral("Bir"), 20}, {QStringLiteral("İki"), 25}}, 0);
    h.tikla(40);
    EXPECT_EQ(h.y->Fetches(), 1);
    EXPECT_GT(h.y->Tag(), 10);
}

// A text of zero seconds stays: the timer stops on it.
TEST(YuruyenYazi, ZeroSecondsStopsTheRotation)
{
    Haber h({{QStringLiteral("Durağan"), 0}, {QStringLiteral("Sonraki"), 20}}, 3);
    EXPECT_EQ(h.tikla(1), QStringList{"Durağan"});
    EXPECT_FALSE(h.tmr.isActive());
    EXPECT_TRUE(h.y->MarqueeStatus->Active()) << "the text itself still scrolls";
}

// Errors are ignored and the timer keeps running; an empty list shows nothing and is asked for
// again after the rounds.
TEST(YuruyenYazi, ErrorsAndAnEmptyListKeepTheTimerRunning)
{
    Haber h({}, 2);
    h.o.p.faults().failProcedure(h.o.p.db.path(), QStringLiteral("ap_GetYuruyenYazi"), QStringLiteral("meşgul"), 1);
    h.tikla(1);
    EXPECT_TRUE(h.tmr.isActive());
    EXPECT_EQ(h.y->Fetches(), 0);
    EXPECT_TRUE(h.o.p.dialogs->records().isEmpty());
    h.tikla(1);
    EXPECT_EQ(h.y->Fetches(), 1);
    EXPECT_EQ(h.y->MarqueeStatus->text(), QString());
    h.tikla(2);
    EXPECT_EQ(h.y->Fetches(), 2);
    EXPECT_TRUE(h.tmr.isActive());
    EXPECT_EQ(h.tmr.interval(), 30000);
}

// The marquee moves right to left and comes round again.
TEST(YuruyenYazi, MarqueeScrollsAndWraps)
{
    mesajlar::TMarquee m(QStringLiteral("MarqueeStatus"));
    m.resize(200, 26);
    m.setScrollDelay(0);
    EXPECT_EQ(m.scrollDelay(), 10);
    m.setText(QStringLiteral("Kısa"));
    EXPECT_EQ(m.offset(), 200);
    m.Activate();
    QTest::qWait(60);
    EXPECT_LT(m.offset(), 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.offset() < 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.offset() > 150; }, 5000)) << "back at the right edge";
    m.Deactivate();
    EXPECT_FALSE(m.Active());
}
