// The approval queue over the real main window of an office user: the timer reloads it, and the
// alert after a load follows the program's activity, the sheet on screen and the queue's rows.
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "orders/SiparisDetay.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

struct OfisPenceresi : ProgramPenceresi {
    int ses = 0;
    QList<std::pair<QString, QString>> uyarilar;

    explicit OfisPenceresi(const std::function<void(ProgramSetup&)>& hazirlik = {})
        : ProgramPenceresi(kStaff, [hazirlik](ProgramSetup& p) {
              p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0,"
                                       " EKRAN_KARARTMA = 0"));
              if (hazirlik)
                  hazirlik(p);
          })
    {
        EXPECT_TRUE(girisYap(QString::fromUtf8(kStaff.code), QString::fromUtf8(kStaff.password),
                             [](TBaseRehberForm& f) {
                                 f.filtreKutusu(QStringLiteral("cari_kod"))->setText(QStringLiteral("C00001"));
                                 f.btnBul->click();
                                 f.btnEvet->click();
                             }));
        EXPECT_TRUE(w->BaslangicBitti());
        // The human's ears and eyes: what would be played and shown.
        s()->SesCal = [this] { ++ses; };
        s()->PopupMessage = [this](const QString& m, const QString& n) { uyarilar << std::pair{m, n}; };
    }
    TSatisDestekSayfasi* s() const { return w->tabSatisDestek; }
};

} // namespace

TEST(SiparisOnay, AlertFollowsActivitySheetAndRows)
{
    OfisPenceresi o;
    TSatisDestekSayfasi* s = o.s();
    const QString kilitsiz = o.p.db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis IN ('H', 'X') AND kilitli = 'H'"));
    struct Durum {
        bool aktif, sayfada, bos, uyari;
    } durumlar[] = {
        {true, true, false, false},  // looking at the queue: nothing
        {false, true, false, true},  // the same load in the background alerts
        {true, false, false, true},  // another page in front
        {false, false, false, true},
        {true, true, true, false},   // an empty queue never alerts
        {false, true, true, false},
        {true, false, true, false},
        {false, false, true, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << "aktif " << d.aktif << " sayfada " << d.sayfada << " bos " << d.bos);
        o.p.db.exec(d.bos ? QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'B' WHERE onaylanmis IN ('H', 'X')")
                          : QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'H' WHERE onaylanmis = 'B'"));
        if (d.sayfada) {
            s->pgcSatisDestek->setCurrentWidget(s->tabSiparisOnay);
            o.w->SayfaGoster(s);
        } else {
            o.w->SayfaGoster(o.w->tabArama);
        }
        o.w->ProgramAktif = d.aktif;
        o.ses = 0;
        o.uyarilar.clear();
        s->grdSiparisOnayView->setFocusedRow(0);
        s->btnYenileClick();
        EXPECT_EQ(QString::number(s->grdSiparisOnayView->rowCount()), d.bos ? QStringLiteral("0") : kilitsiz);
        EXPECT_EQ(o.ses, d.uyari ? 1 : 0);
        ASSERT_EQ(o.uyarilar.size(), d.uyari ? 1 : 0);
        if (d.uyari) {
            const int son = s->grdSiparisOnayView->rowCount() - 1;
            EXPECT_EQ(s->grdSiparisOnayView->focusedRow(), son);
            const auto v = [&](const char* f) { return s->grdSiparisOnayView->value(son, QString::fromLatin1(f)).toString(); };
            EXPECT_EQ(o.uyarilar[0].first, v("cari_kodu") + QLatin1Char(' ') + v("cari_isim"));
            EXPECT_EQ(o.uyarilar[0].second, kilitsiz);
        }
    }

    // "Ses" and "Mesaj" switch their halves off.
    o.p.db.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'H' WHERE onaylanmis = 'B'"));
    o.w->ProgramAktif = false;
    s->chkSes->setChecked(false);
    o.ses = 0;
    o.uyarilar.clear();
    s->btnYenileClick();
    EXPECT_EQ(o.ses, 0);
    EXPECT_EQ(o.uyarilar.size(), 1);
    s->chkSes->setChecked(true);
    s->chkMesaj->setChecked(false);
    o.uyarilar.clear();
    s->btnYenileClick();
    EXPECT_EQ(o.ses, 1);
    EXPECT_TRUE(o.uyarilar.isEmpty());
}

TEST(SiparisOnay, TheTimerReloadsTheQueueAndAlerts)
{
    OfisPenceresi o;
    QTimer* t = o.w->tmrSiparisOnay;
    EXPECT_EQ(t->interval(), 60000);
    EXPECT_EQ(o.s()->grdSiparisOnayView->rowCount(), 0); // nothing until the first tick
    o.w->ProgramAktif = false;
    t->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.s()->grdSiparisOnayView->rowCount() > 0; }, 5000));
    t->stop();
    EXPECT_GE(o.ses, 1);
    EXPECT_GE(o.uyarilar.size(), 1);
}

TEST(SiparisOnay, BalancesOpenTheOrdersPageAtStartWhenTheSettingAsks)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSIPARISBAKIYE = 1"));
        // The demo customer has no open order line of its own: give it one.
        p.db.exec(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_CARIKOD = 'C00001' WHERE rowid = (SELECT MIN(rowid) FROM TBLSIPATRA"
                                 " WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT)"));
    });
    ASSERT_TRUE(pp.girisYap(QString::fromUtf8(kCustomer.code), QString::fromUtf8(kCustomer.password)));
    ASSERT_GT(pp.w->tabSiparis->grdSiparisBakiyeListesiView->rowCount(), 0);
    EXPECT_EQ(pp.w->pgcWorkArea->currentWidget(), pp.w->tabSiparis);
    EXPECT_EQ(pp.w->tabSiparis->pgcSiparis->currentWidget(), pp.w->tabSiparis->tab_SiparisBakiye);
}

// The main window joins the queue and the orders page to the windows they lead into: "Sipariş Aç"
// opens the order detail of the row, the transfer and the error explanation are live entries, and
// the balances sheet's operations are there.
TEST(SiparisOnay, EntriesLeadIntoTheirWindows)
{
    OfisPenceresi o;
    TSatisDestekSayfasi* s = o.s();
    EXPECT_TRUE(s->btnSiparisAc->isEnabled());
    EXPECT_TRUE(s->mmNetsisAktar->isEnabled());
    EXPECT_TRUE(s->mmHataGoster->isEnabled());
    TSiparisSayfasi* sp = o.w->tabSiparis;
    EXPECT_TRUE(sp->btnSiparisIslem->isEnabled());
    EXPECT_TRUE(sp->mmBakiyeTakipListesi->isEnabled());
    EXPECT_TRUE(sp->mmBakiyeSepeteEkle->isEnabled());

    s->btnYenileClick();
    ASSERT_GT(s->grdSiparisOnayView->rowCount(), 0);
    liste::GridView* v = s->grdSiparisOnayView;
    int satir = 0;
    while (satir < v->rowCount() - 1 && v->value(satir, QStringLiteral("kilitli")).toString() != QLatin1String("H"))
        ++satir; // a locked order is not opened
    v->setFocusedRow(satir);
    const int no = v->value(satir, QStringLiteral("siparis_no")).toInt();
    int acilan = 0;
    onModal<TFrmSiparisDetay>([&](TFrmSiparisDetay& d) {
        acilan = d.SiparisNo;
        d.reject();
    });
    s->btnSiparisAcClick();
    EXPECT_EQ(acilan, no);
}
