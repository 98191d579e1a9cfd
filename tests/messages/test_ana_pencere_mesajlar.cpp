// The messages and advertising parts in the real main window over the reference database: the
// message after login in the start-up, the news line, the banners and footer after the settings,
// a banner's search, closing while the loaders run, the salesmen's notices.
#include "app/ListeMain.h"
#include "basket/Rehber.h"
#include "basket/SepetSayfasi.h"
#include "db/SqliteTsql.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "finance/PlasiyerSayfasi.h"
#include "messages/BannerAlani.h"
#include "messages/Bildirim.h"
#include "messages/PlasiyerBildirim.h"
#include "messages/YuruyenYazi.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace server::demo;
using mesajlar::TBannerAlani;

namespace {

struct Pencere : ProgramPenceresi {
    explicit Pencere(const Persona& persona = kCustomer, const QString& sql = {})
        : ProgramPenceresi(persona, [sql](ProgramSetup& p) {
              if (!sql.isEmpty())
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
    bool yuklendi()
    {
        TBannerAlani* a = w->Bannerlar;
        return QTest::qWaitFor(
            [&] {
                for (auto s : {TBannerAlani::Sol, TBannerAlani::Sag, TBannerAlani::Alt})
                    if (a->Yukleniyor(s) || !a->Bagli(s))
                        return false;
                return true;
            },
            10000);
    }
    int bannerOturumlari()
    {
        return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tsql_sessions WHERE program_name = 'banner'")).toInt();
    }
};

QString gun(int n)
{
    return db::sqliteDateTimeText(QDateTime(TestDatabase::templateOptions().referenceDate, QTime(10, 0)).addDays(n));
}

} // namespace

// The message after login comes in the start-up, before the server's settings are read (the
// window's caption is still the program's own); after the click the start-up goes on.
TEST(AnaPencereMesajlar, LoginMessageInTheStartUp)
{
    Pencere pp(kCustomer, QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, HEDEF, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                                         " VALUES ('A', 'M', 'Hoş geldiniz', 'C', '%1', '%2')")
                                  .arg(gun(-1), gun(3)));
    bool goruldu = false;
    onModal<TfrmBildirim>(
        [&](TfrmBildirim& f) {
            goruldu = true;
            EXPECT_EQ(f.lblMesaj->text(), QStringLiteral("Hoş geldiniz"));
            EXPECT_TRUE(pp.p.ctx->Properties().Company.isEmpty()) << "before the settings load";
            EXPECT_FALSE(pp.w->BaslangicBitti());
            QTest::mouseClick(&f, Qt::LeftButton);
        },
        20000);
    ASSERT_TRUE(pp.giris(kCustomer));
    EXPECT_TRUE(goruldu);
    EXPECT_TRUE(pp.w->BaslangicBitti());
}

// After the settings: the news line shows and scrolls the first text on its first tick; the two
// banner series and the footer load on their own connections and show their first pictures.
TEST(AnaPencereMesajlar, NewsLineBannersAndFooterAfterTheSettings)
{
    Pencere pp;
    ASSERT_TRUE(pp.giris(kCustomer));
    TfrmListeMain& w = *pp.w;
    EXPECT_FALSE(w.ledHaber->isHidden());
    EXPECT_TRUE(w.tmrYuruyenYazi->isActive());
    w.ledHaber->tmrYuruyenYaziTimer();
    EXPECT_FALSE(w.ledHaber->MarqueeStatus->text().isEmpty());
    EXPECT_TRUE(w.ledHaber->MarqueeStatus->Active());

    EXPECT_FALSE(w.pnlBanner->isHidden());
    EXPECT_FALSE(w.pnlFooter->isHidden());
    ASSERT_TRUE(pp.yuklendi());
    EXPECT_FALSE(w.Bannerlar->imgLeftBanner->resim().isNull());
    EXPECT_FALSE(w.Bannerlar->imgRightBanner->resim().isNull());
    EXPECT_FALSE(w.Bannerlar->imgFooter->resim().isNull());
    EXPECT_EQ(w.tmrBannerLeft->interval(), 5000);
    EXPECT_TRUE(w.tmrBannerLeft->isActive() && w.tmrBannerRight->isActive() && w.tmrFooter->isActive());
    EXPECT_EQ(w.Bannerlar->imgLeftBanner->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));

    // F11 hides and shows the footer.
    w.actFooter->trigger();
    EXPECT_TRUE(w.pnlFooter->isHidden());
    w.actFooter->trigger();
    EXPECT_FALSE(w.pnlFooter->isHidden());
    for (const QString& m : pp.p.dialogs->messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Hata"))) << m.toStdString();
}

// Switched off on the server: no news line, no banners, no footer, and F11 does nothing.
TEST(AnaPencereMesajlar, NothingWhenSwitchedOff)
{
    Pencere pp(kCustomer, QStringLiteral("UPDATE TB_AYARLAR SET YURUYENYAZI = 'H', USTBANNER = 'H', ALTBANNER = 'H'"));
    ASSERT_TRUE(pp.giris(kCustomer));
    TfrmListeMain& w = *pp.w;
    EXPECT_TRUE(w.ledHaber->isHidden());
    EXPECT_FALSE(w.tmrYuruyenYazi->isActive());
    EXPECT_TRUE(w.pnlBanner->isHidden());
    EXPECT_TRUE(w.pnlFooter->isHidden());
    EXPECT_FALSE(w.Bannerlar->Yukleniyor(TBannerAlani::Sol));
    w.actFooter->trigger();
    EXPECT_TRUE(w.pnlFooter->isHidden());
}

// A double-click on a search banner runs the product search with its text and supplier and
// clears the two boxes again.
TEST(AnaPencereMesajlar, DoubleClickOnASearchBannerSearches)
{
    Pencere pp(kCustomer, QStringLiteral("UPDATE TB_BANNER SET ARAMATEXT = 'BALATA', MARKA = 'BOSCH', ISLINK = 'A'"
                                         " WHERE KONUM = 'L'"));
    ASSERT_TRUE(pp.giris(kCustomer));
    ASSERT_TRUE(pp.yuklendi());
    TfrmListeMain& w = *pp.w;
    w.SayfaGoster(w.tabSepet);
    QTest::mouseDClick(w.Bannerlar->imgLeftBanner, Qt::LeftButton);
    EXPECT_EQ(w.pgcWorkArea->currentWidget(), w.tabArama);
    EXPECT_GT(w.tabArama->qryListe().rowCount(), 0);
    EXPECT_TRUE(w.tabArama->edtHizliArama->text().isEmpty());
    EXPECT_TRUE(w.tmrBannerLeft->isActive());
}

// Closing the program while the loaders are in slow pages: the window closes at once, no loader
// connection is left, nothing runs afterwards.
TEST(AnaPencereMesajlar, ClosingWhileTheLoadersRun)
{
    // Eight times the demo's banners: several pages per side, each page slow.
    const QString kopya = QStringLiteral("INSERT INTO TB_BANNER (KONUM, SIRA, RESIM, ARAMATEXT, MARKA, LINK, ISLINK,"
                                         " BASLAMA_ZAMANI, BITIS_ZAMANI) SELECT KONUM, SIRA, RESIM, ARAMATEXT, MARKA, LINK,"
                                         " ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI FROM TB_BANNER;");
    Pencere pp(kCustomer, kopya + kopya + kopya);
    pp.p.faults().slowCalls(pp.p.db.path(), 500, QStringLiteral("ap_GetBannerTr"));
    pp.p.faults().slowCalls(pp.p.db.path(), 500, QStringLiteral("ap_GetFooterTr"));
    ASSERT_TRUE(pp.giris(kCustomer));
    TBannerAlani* a = pp.w->Bannerlar;
    ASSERT_TRUE(a->Yukleniyor(TBannerAlani::Sol) || a->Yukleniyor(TBannerAlani::Sag));
    QPointer<QThread> sol = a->Yukleyici(TBannerAlani::Sol);
    QElapsedTimer sure;
    sure.start();
    EXPECT_TRUE(pp.w->close());
    EXPECT_LT(sure.elapsed(), 2000);
    EXPECT_TRUE(sol.isNull());
    EXPECT_EQ(pp.bannerOturumlari(), 0);
    pp.w.reset();
    QTest::qWait(100);
    EXPECT_EQ(pp.bannerOturumlari(), 0);
}

// The salesmen's notice tab lists the notices every time it shows.
TEST(AnaPencereMesajlar, SalesmanNoticesOnEveryShowing)
{
    Pencere pp(kSalesman);
    ASSERT_TRUE(pp.giris(kSalesman));
    TfrmListeMain& w = *pp.w;
    w.SayfaGoster(w.tabPlasiyer);
    w.tabPlasiyer->pgcPlasiyer->setCurrentWidget(w.tabPlasiyer->tabPlasiyerBildirim);
    QApplication::processEvents();
    liste::GridView* v = w.findChild<liste::GridView*>(QStringLiteral("grdPlasiyerBildirimView"));
    ASSERT_TRUE(v);
    const int ilk = v->model()->rowCount();
    EXPECT_GT(ilk, 0);
    pp.p.db.exec(QStringLiteral("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH) VALUES ('Yeni', 'not', '%1')")
                     .arg(gun(0)));
    w.tabPlasiyer->pgcPlasiyer->setCurrentIndex(0);
    w.tabPlasiyer->pgcPlasiyer->setCurrentWidget(w.tabPlasiyer->tabPlasiyerBildirim);
    QApplication::processEvents();
    EXPECT_EQ(v->model()->rowCount(), ilk + 1);
}
