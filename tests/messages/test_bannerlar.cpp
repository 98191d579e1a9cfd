// The banner series against the reference database: the loaders on their own connections with
// faults injected, the end events, the rotation and its repetition limit, the double-click, the
// arrows, and pictures that are broken or too big.
#include "db/SqliteTsql.h"
#include <sqlite3.h>
#include "common/ProgramSetup.h"
#include "db/DbError.h"
#include "messages/BannerAlani.h"
#include "messages/Resim.h"
#include "server/DemoPictures.h"
#include "server/FaultInjector.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QMutex>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using mesajlar::TBannerAlani;

namespace {

quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray jpeg(int i)
{
    return server::demo::bannerPicture(i, QStringLiteral("B%1").arg(i), 345, 152);
}

// One banner row as the test puts it into TB_BANNER or TB_FOOTER.
struct Banner {
    QString konum = QStringLiteral("L");
    QByteArray resim;
    QString aramaText, marka, link, isLink = QStringLiteral("A");
};

// The log lines of the messages subsystem, from any thread.
struct Gunluk {
    static inline QMutex mutex;
    static inline QStringList satirlar;
    static inline QtMessageHandler onceki = nullptr;
    static void yakala(QtMsgType t, const QMessageLogContext& c, const QString& m)
    {
        if (c.category && QByteArray(c.category) == "liste.mesajlar") {
            QMutexLocker l(&mutex);
            satirlar << m;
            return;
        }
        if (onceki)
            onceki(t, c, m);
    }
    Gunluk()
    {
        QMutexLocker l(&mutex);
        satirlar.clear();
        onceki = qInstallMessageHandler(&Gunluk::yakala);
    }
    ~Gunluk() { qInstallMessageHandler(onceki); }
    QStringList al()
    {
        QMutexLocker l(&mutex);
        return satirlar;
    }
};

struct Alan {
    ProgramSetup p;
    QWidget pencere;
    QTimer tmrBannerLeft, tmrBannerRight, tmrFooter;
    QStringList aramalar, linkler;
    TBannerAlani* a = nullptr;
    QMutex kayitMutex;
    QList<int> iposlar;          // IPOS of every banner page call
    QStringList uygulamalar;     // application names of the sessions that called

    Alan()
    {
        TProperties& pr = p.ctx->Properties();
        pr.BannerSure = 5;
        pr.BannerLeftTekrar = pr.BannerRightTekrar = pr.FootherTekrar = 100;
        for (QTimer* t : {&tmrBannerLeft, &tmrBannerRight, &tmrFooter})
            t->setInterval(5000);
        // Pages are counted (and their callers noted) before the reference procedure runs.
        const db::ProcedureDef* asil = p.reference->findProcedure(QStringLiteral("ap_GetBannerTr"));
        db::ProcedureDef kayitli = *asil;
        kayitli.body = [this, govde = asil->body](db::ProcCall& c) {
            {
                QMutexLocker l(&kayitMutex);
                iposlar << c.arg(1).toInt();
                uygulamalar << c.applicationName();
            }
            if (sayfaHatasi && *sayfaHatasi == c.arg(1).toInt())
                throw db::DbError(server::FaultInjector::connectionLostMessage(), db::DbError::Kind::Connection);
            govde(c);
        };
        p.env->override(kayitli);

        mesajlar::TBannerIslemleri islemler;
        islemler.baglanti = [this] { return p.dm->BannerConnection(); };
        islemler.ortam = [this] { return std::shared_ptr<const db::EmbeddedEnvironment>(p.env); };
        islemler.Ara = [this](const QString& m, const QString& k) { aramalar << m + QLatin1Char('|') + k; };
        islemler.LinkAc = [this](const QString& adres) { linkler << adres; };
        a = new TBannerAlani(*p.ctx, &tmrBannerLeft, &tmrBannerRight, &tmrFooter, islemler, &pencere);
    }

    std::optional<int> sayfaHatasi;

    void bannerlar(const QList<Banner>& liste, const char* tablo = "TB_BANNER")
    {
        const bool footer = QByteArray(tablo) == "TB_FOOTER";
        p.db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tablo)));
        const QString bas = db::sqliteDateTimeText(p.db.clock->now().addDays(-1));
        const QString son = db::sqliteDateTimeText(p.db.clock->now().addDays(5));
        sqlite3* raw = p.db.raw();
        for (const Banner& b : liste) {
            const QString sql = footer
                ? QStringLiteral("INSERT INTO TB_FOOTER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)")
                : QStringLiteral("INSERT INTO TB_BANNER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI,"
                                 " KONUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
            sqlite3_bind_blob(st, 1, b.resim.constData(), int(b.resim.size()), SQLITE_TRANSIENT);
            const QByteArray v[] = {b.aramaText.toUtf8(), b.marka.toUtf8(), b.link.toUtf8(), b.isLink.toUtf8(),
                                    bas.toUtf8(), son.toUtf8(), b.konum.toUtf8()};
            for (int i = 0; i < (footer ? 6 : 7); ++i)
                sqlite3_bind_text(st, i + 2, v[i].constData(), int(v[i].size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
    }
    void ayniBannerlar(int n, const QString& konum = QStringLiteral("L"))
    {
        QList<Banner> l;
        for (int i = 0; i < n; ++i)
            l << Banner{konum, jpeg(i), QStringLiteral("ARA%1").arg(i)};
        bannerlar(l);
    }
    bool bekle(TBannerAlani::Seri s)
    {
        return QTest::qWaitFor([&] { return !a->Yukleniyor(s) && a->Bagli(s); }, 10000);
    }
    int bannerOturumlari()
    {
        return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tsql_sessions WHERE program_name = 'banner'")).toInt();
    }
};

} // namespace

// 25 active banners come in three pages (IPOS 0, 10, 20), 10 in one; all over connections named
// "banner", while the program's own session is not even open.
TEST(Bannerlar, LoaderFetchesItsPagesOverItsOwnConnection)
{
    struct Durum {
        int adet;
        QList<int> iposlar;
    };
    for (const Durum& d : {Durum{25, {0, 10, 20}}, Durum{10, {0}}, Durum{20, {0, 10, 20}}, Durum{3, {0}}}) {
        SCOPED_TRACE(d.adet);
        Alan t;
        ASSERT_FALSE(t.p.dm->dbSirket->isOpen());
        t.ayniBannerlar(d.adet);
        t.a->tmrBannerLeftTimer();
        EXPECT_TRUE(t.a->Yukleniyor(TBannerAlani::Sol));
        EXPECT_FALSE(t.tmrBannerLeft.isActive());
        EXPECT_EQ(t.a->Sayac(TBannerAlani::Sol), 1);
        ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
        EXPECT_EQ(t.iposlar, d.iposlar);
        EXPECT_EQ(t.uygulamalar.count(QStringLiteral("banner")), t.uygulamalar.size());
        EXPECT_EQ(t.a->memBannerLeft->RecordCount(), d.adet);
        EXPECT_TRUE(t.tmrBannerLeft.isActive());
        EXPECT_FALSE(t.p.dm->dbSirket->isOpen());
        EXPECT_EQ(t.bannerOturumlari(), 0) << "the loader's connection is closed";
        // ascending INCKEYNO, first row current and on show
        const auto& s = t.a->memBannerLeft->Satirlar();
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end(), [](auto& x, auto& y) { return x.INCKEYNO < y.INCKEYNO; }));
        EXPECT_EQ(t.a->memBannerLeft->RecNo(), 0);
        EXPECT_FALSE(t.a->imgLeftBanner->resim().isNull());
    }
}

// The four-row rule, evaluated once the series has loaded: four or fewer banners are fetched again
// only every thousand ticks; more keep the server's limit.
TEST(Bannerlar, SmallSeriesGetsTheLimitOfAThousandAfterLoading)
{
    for (int n : {0, 1, 4, 5, 6}) {
        SCOPED_TRACE(n);
        Alan t;
        t.ayniBannerlar(n);
        t.a->tmrBannerLeftTimer();
        ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
        EXPECT_EQ(t.p.ctx->Properties().BannerLeftTekrar, n <= 4 ? 1000 : 100);
        EXPECT_EQ(t.p.ctx->Properties().BannerRightTekrar, 100) << "only the series that loaded";
    }
}

// With the limit 100 and six banners: ticks move through the rows (wrapping), and the 100th tick
// since the load starts the loader again.
TEST(Bannerlar, RotationWrapsAndReloadsAfterTheLimit)
{
    Alan t;
    t.ayniBannerlar(6);
    t.a->tmrBannerLeftTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    QList<int> satirlar;
    for (int tik = 2; tik <= 8; ++tik) {
        t.a->tmrBannerLeftTimer();
        satirlar << t.a->memBannerLeft->RecNo();
    }
    EXPECT_EQ(satirlar, (QList<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(t.a->Gosterilen(TBannerAlani::Sol)->ARAMATEXT, QStringLiteral("ARA1"));
    while (t.a->Sayac(TBannerAlani::Sol) < 99)
        t.a->tmrBannerLeftTimer();
    EXPECT_FALSE(t.a->Yukleniyor(TBannerAlani::Sol));
    EXPECT_EQ(t.iposlar.size(), 1);
    t.a->tmrBannerLeftTimer(); // the 100th tick
    EXPECT_TRUE(t.a->Yukleniyor(TBannerAlani::Sol));
    EXPECT_EQ(t.a->Sayac(TBannerAlani::Sol), 1);
    EXPECT_FALSE(t.tmrBannerLeft.isActive());
    // the picture on show stays while the series reloads; ticks meanwhile do nothing
    EXPECT_FALSE(t.a->imgLeftBanner->resim().isNull());
    t.a->tmrBannerLeftTimer();
    EXPECT_EQ(t.a->Sayac(TBannerAlani::Sol), 1);
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    EXPECT_EQ(t.iposlar.size(), 2);
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 0);
}

// A loader whose connection drops on its second page ends; the end event still attaches the rows
// it got and starts the timer; nothing is shown to the user.
TEST(Bannerlar, ConnectionDroppedMidLoadStillEndsWithTheTimerOn)
{
    Alan t;
    t.ayniBannerlar(25);
    t.sayfaHatasi = 10;
    QPointer<mesajlar::TResimYukleyici> yukleyici;
    QObject::connect(t.a, &TBannerAlani::yuklendi, [&] {});
    t.a->tmrBannerLeftTimer();
    yukleyici = t.a->Yukleyici(TBannerAlani::Sol);
    ASSERT_TRUE(yukleyici);
    ASSERT_TRUE(yukleyici->wait(10000));
    EXPECT_TRUE(yukleyici->Hata().contains(QStringLiteral("DBNETLIB")));
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    EXPECT_EQ(t.a->memBannerLeft->RecordCount(), 10);
    EXPECT_TRUE(t.tmrBannerLeft.isActive());
    EXPECT_TRUE(t.p.dialogs->records().isEmpty());
    EXPECT_EQ(t.bannerOturumlari(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return yukleyici.isNull(); }, 2000)) << "the thread frees itself";

    // A server that cannot be reached: nothing loaded, the next tick tries again.
    Alan u;
    u.p.faults().setServerDown(u.p.db.path(), true);
    u.a->tmrBannerRightTimer();
    ASSERT_TRUE(u.bekle(TBannerAlani::Sag));
    EXPECT_FALSE(u.a->memBannerRight->Active());
    EXPECT_TRUE(u.tmrBannerRight.isActive());
    u.p.faults().setServerDown(u.p.db.path(), false);
    u.a->tmrBannerRightTimer();
    EXPECT_TRUE(u.a->Yukleniyor(TBannerAlani::Sag));
    ASSERT_TRUE(u.bekle(TBannerAlani::Sag));
    EXPECT_TRUE(u.a->memBannerRight->Active());
}

// Closing while the loaders are in slow pages: the close waits only for the page in progress, no
// end event runs, every loader connection is gone and the threads are freed.
TEST(Bannerlar, StoppingWhileLoadingEndsCleanly)
{
    Alan t;
    QList<Banner> iki;
    for (int i = 0; i < 25; ++i)
        iki << Banner{i % 2 ? QStringLiteral("R") : QStringLiteral("L"), jpeg(i), QStringLiteral("X")};
    t.bannerlar(iki);
    t.p.faults().slowCalls(t.p.db.path(), 300, QStringLiteral("ap_GetBannerTr"));
    int bitti = 0; // end events after closing
    bool kapandi = false;
    QObject::connect(t.a, &TBannerAlani::yuklendi, [&] { bitti += kapandi ? 1 : 0; });
    t.a->tmrBannerLeftTimer();
    t.a->tmrBannerRightTimer();
    t.a->tmrFooterTimer();
    QPointer<mesajlar::TResimYukleyici> sol = t.a->Yukleyici(TBannerAlani::Sol);
    QPointer<mesajlar::TResimYukleyici> sag = t.a->Yukleyici(TBannerAlani::Sag);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.iposlar.size() >= 2; }, 5000)); // both in their first page
    QElapsedTimer sure;
    sure.start();
    kapandi = true;
    t.a->Durdur();
    EXPECT_LT(sure.elapsed(), 2000);
    EXPECT_TRUE(sol.isNull());
    EXPECT_TRUE(sag.isNull());
    EXPECT_FALSE(t.tmrBannerLeft.isActive() || t.tmrBannerRight.isActive() || t.tmrFooter.isActive());
    QTest::qWait(50);
    EXPECT_EQ(bitti, 0) << "no end event after closing";
    EXPECT_LT(t.iposlar.size(), 6) << "no page after the one in progress";
    EXPECT_EQ(t.bannerOturumlari(), 0);
    t.a->tmrBannerLeftTimer(); // a late tick does nothing
    EXPECT_FALSE(t.a->Yukleniyor(TBannerAlani::Sol));
}

// Double-click: a search banner searches its text and supplier, one without either does
// nothing, a link banner opens at most 299 characters of its address; the timer runs again.
TEST(Bannerlar, DoubleClickSearchesOrOpensTheLink)
{
    Alan t;
    const QString uzun = QStringLiteral("https://www.tavo.example/") + QString(400, QLatin1Char('a'));
    t.bannerlar({Banner{QStringLiteral("L"), jpeg(1), QStringLiteral("BALATA"), QStringLiteral("BOSCH")},
                 Banner{QStringLiteral("L"), jpeg(2), {}, QStringLiteral("VALEO")},
                 Banner{QStringLiteral("L"), jpeg(3)},
                 Banner{QStringLiteral("L"), jpeg(4), QStringLiteral("YOK"), {}, uzun, QStringLiteral("W")},
                 Banner{QStringLiteral("L"), jpeg(5), {}, {}, {}, QStringLiteral("W")},
                 Banner{QStringLiteral("L"), jpeg(6), QStringLiteral("X"), {}, {}, QStringLiteral("Z")}});
    t.a->tmrBannerLeftTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    for (int i = 0; i < 6; ++i) {
        QTest::mouseDClick(t.a->imgLeftBanner, Qt::LeftButton);
        EXPECT_TRUE(t.tmrBannerLeft.isActive());
        t.a->tmrBannerLeftTimer(); // the next banner
    }
    EXPECT_EQ(t.aramalar, (QStringList{"BALATA|BOSCH", "|VALEO"})) << t.aramalar.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(t.linkler.size(), 1);
    EXPECT_EQ(t.linkler[0], uzun.left(299));

    // While a series loads nothing is on show to act on.
    Alan y;
    y.ayniBannerlar(2);
    y.p.faults().slowCalls(y.p.db.path(), 200, QStringLiteral("ap_GetBannerTr"));
    y.a->tmrBannerLeftTimer();
    QTest::mouseDClick(y.a->imgLeftBanner, Qt::LeftButton);
    EXPECT_TRUE(y.aramalar.isEmpty());
    EXPECT_FALSE(y.tmrBannerLeft.isActive());
    ASSERT_TRUE(y.bekle(TBannerAlani::Sol));
}

// The arrows move both top series together (wrapping both ways), and only when both are showing;
// the footer keeps its own arrows and its descending order.
TEST(Bannerlar, ArrowsMoveTheSeriesTheyBelongTo)
{
    Alan t;
    QList<Banner> l;
    for (int i = 0; i < 3; ++i)
        l << Banner{QStringLiteral("L"), jpeg(i), QStringLiteral("L%1").arg(i)};
    for (int i = 0; i < 2; ++i)
        l << Banner{QStringLiteral("R"), jpeg(i), QStringLiteral("R%1").arg(i)};
    t.bannerlar(l);
    t.a->tmrBannerLeftTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    t.a->btnNext->click();
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 0) << "the right series is not showing yet";
    t.a->tmrBannerRightTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Sag));
    t.a->btnNext->click();
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 1);
    EXPECT_EQ(t.a->memBannerRight->RecNo(), 1);
    t.a->btnNext->click();
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 2);
    EXPECT_EQ(t.a->memBannerRight->RecNo(), 0);
    t.a->btnPrior->click();
    t.a->btnPrior->click();
    t.a->btnPrior->click();
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 2);
    EXPECT_EQ(t.a->memBannerRight->RecNo(), 1);

    t.bannerlar({Banner{{}, jpeg(7), QStringLiteral("F1")}, Banner{{}, jpeg(8), QStringLiteral("F2")},
                 Banner{{}, jpeg(9), QStringLiteral("F3")}},
                "TB_FOOTER");
    t.a->tmrFooterTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Alt));
    EXPECT_EQ(t.a->Gosterilen(TBannerAlani::Alt)->ARAMATEXT, QStringLiteral("F3"));
    t.a->btnFooterNext->click();
    EXPECT_EQ(t.a->Gosterilen(TBannerAlani::Alt)->ARAMATEXT, QStringLiteral("F2"));
    t.a->btnFooterPrior->click();
    t.a->btnFooterPrior->click();
    EXPECT_EQ(t.a->Gosterilen(TBannerAlani::Alt)->ARAMATEXT, QStringLiteral("F1"));
    EXPECT_EQ(t.a->memBannerLeft->RecNo(), 2) << "the top series did not move";

    // F11 toggles the footer only while the footer is switched on.
    t.a->pnlFooter->show();
    t.p.ctx->Properties().FooterIsActive = false;
    t.a->actFooterExecute();
    EXPECT_FALSE(t.a->pnlFooter->isHidden());
    t.p.ctx->Properties().FooterIsActive = true;
    t.a->actFooterExecute();
    EXPECT_TRUE(t.a->pnlFooter->isHidden());
    t.a->actFooterExecute();
    EXPECT_FALSE(t.a->pnlFooter->isHidden());
}

// Pictures from the database are outside input: a truncated, a foreign, a giant or an oversized
// one gives an empty picture box and a log line; the series goes on.
TEST(Bannerlar, HostilePicturesGiveAnEmptyBoxAndALogLine)
{
    Gunluk gunluk;
    QByteArray dev;
    {
        // A real PNG header claiming 20000 x 20000 pixels.
        QImage img(1, 1, QImage::Format_RGB32);
        img.fill(Qt::red);
        QBuffer b(&dev);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "png");
        dev[16] = 0; dev[17] = 0; dev[18] = char(0x4E); dev[19] = char(0x20); // width 20000
        dev[20] = 0; dev[21] = 0; dev[22] = char(0x4E); dev[23] = char(0x20); // height 20000
        const quint32 crc = crc32(dev.mid(12, 17));                          // of "IHDR" and its data
        for (int i = 0; i < 4; ++i)
            dev[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    }
    const QByteArray iyi = jpeg(1);
    struct Durum {
        const char* ad;
        QByteArray resim;
        bool bos;
        const char* gunlukte;
    };
    const Durum durumlar[] = {
        {"good", iyi, false, nullptr},
        {"truncated jpeg", iyi.left(iyi.size() / 2), true, "truncated"},
        {"not a picture", QByteArray("<script>alert(1)</script>"), true, "not a picture"},
        {"giant png", dev, true, "20000"},
        {"over 20 MB", QByteArray(21 * 1024 * 1024, 'x'), true, "bytes is over the limit"},
        {"empty", QByteArray(), true, nullptr},
    };
    Alan t;
    QList<Banner> l;
    for (const Durum& d : durumlar)
        l << Banner{QStringLiteral("L"), d.resim, QString::fromLatin1(d.ad)};
    t.bannerlar(l);
    t.a->tmrBannerLeftTimer();
    ASSERT_TRUE(t.bekle(TBannerAlani::Sol));
    EXPECT_EQ(t.a->memBannerLeft->RecordCount(), int(std::size(durumlar)));
    EXPECT_LT(t.a->memBannerLeft->ToplamBayt(), 20 * 1024 * 1024) << "the oversized picture is not kept";
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_EQ(t.a->Gosterilen(TBannerAlani::Sol)->ARAMATEXT, QString::fromLatin1(d.ad));
        EXPECT_EQ(t.a->imgLeftBanner->resim().isNull(), d.bos);
        if (d.gunlukte) {
            const QStringList g = gunluk.al();
            EXPECT_TRUE(std::any_of(g.begin(), g.end(), [&](const QString& s) {
                return s.contains(QString::fromLatin1(d.gunlukte));
            })) << g.join(QLatin1Char('\n')).toStdString();
        }
        t.a->tmrBannerLeftTimer();
    }
    EXPECT_TRUE(t.p.dialogs->records().isEmpty());
}

TEST(Bannerlar, DecoderRefusesWhatIsNotAPicture)
{
    Gunluk gunluk;
    EXPECT_TRUE(mesajlar::ResimCoz({}, QStringLiteral("x")).isNull());
    EXPECT_TRUE(gunluk.al().isEmpty()) << "no picture is not an error";
    EXPECT_TRUE(mesajlar::ResimCoz(QByteArray(1000, '\0'), QStringLiteral("x")).isNull());
    const QImage ok = mesajlar::ResimCoz(server::demo::messagePicture(QStringLiteral("A")), QStringLiteral("png"));
    EXPECT_EQ(ok.size(), QSize(320, 200));
    EXPECT_EQ(gunluk.al().size(), 1);
}
