// The start-up of salesmen and staff with the customer lookup, and the customer switch of a running
// main window, over a seeded reference database.
#include "app/ListeMain.h"
#include "app/Preloader.h"
#include "basket/Rehber.h"
#include "basket/SepetSayfasi.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "common/ProgramSetup.h"
#include "core/KontrolBul.h"
#include "core/MusteriYukle.h"
#include "login/GirisEkrani.h"
#include "search/AramaSayfasi.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The program over a persona's installation; sql prepares the database before the window exists.
struct Baslat : ProgramPenceresi {
    explicit Baslat(const Persona& persona, const QString& sql = {})
        : ProgramPenceresi(persona, [&sql](ProgramSetup& p) {
              if (!sql.isEmpty())
                  p.db.exec(sql);
          })
    {
    }

    // Logs in as the persona; lookup runs on the customer lookup of the start-up (if one opens).
    bool giris(const Persona& persona, std::function<void(TBaseRehberForm&)> lookup = {})
    {
        return girisYap(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password), std::move(lookup));
    }
};

// Chooses the customer with that code in an open lookup.
void sec(TBaseRehberForm& f, const QString& kod)
{
    f.filtreKutusu(QStringLiteral("cari_kod"))->setText(kod);
    f.btnBul->click();
    ASSERT_EQ(f.satirlar().rowCount(), 1) << kod.toStdString();
    f.btnEvet->click();
}

} // namespace

TEST(CariSecimBaslangic, SalesmanWhoCancelsTheLookupEndsTheProgram)
{
    for (const Persona& persona : {kSalesman, kStaff}) {
        SCOPED_TRACE(persona.code);
        Baslat b(persona);
        QSignalSpy kapandi(b.w.get(), &TfrmListeMain::kapandi);
        bool acildi = false;
        ASSERT_TRUE(b.giris(persona, [&](TBaseRehberForm& f) {
            acildi = true;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Cari Rehber"));
            EXPECT_EQ(f.width(), 1080);
            f.btnHayir->click();
        }));
        EXPECT_TRUE(acildi);
        EXPECT_FALSE(b.w->isVisible());
        EXPECT_FALSE(b.w->BaslangicBitti());
        EXPECT_FALSE(b.p.ctx->GirisBasarili);
        EXPECT_EQ(kapandi.count(), 1);
        EXPECT_TRUE(b.p.dialogs->questions().isEmpty()); // silently
    }
}

// The chosen customer is current when the window is ready; a locked one is told and kept.
TEST(CariSecimBaslangic, SalesmanAndStaffReachTheMainWindowWithTheirCustomer)
{
    struct Case {
        Persona persona;
        const char* kod;
        QStringList mesajlar;
    } cases[] = {
        {kSalesman, "C00010", {}},
        {kStaff, "C00005", {QStringLiteral("Müşteri Tüm işlemlere Kilitli")}},
        {kSalesman, "C00004", {QStringLiteral("Müşteri Fatura işlemlerine kilitli")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.persona.code) + " " + c.kod);
        Baslat b(c.persona, QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0"));
        QString sorgu;
        ASSERT_TRUE(b.giris(c.persona, [&](TBaseRehberForm& f) {
            sec(f, QString::fromLatin1(c.kod));
            sorgu = f.sonSorgu();
        }));
        TfrmListeMain& w = *b.w;
        ASSERT_TRUE(w.BaslangicBitti());
        EXPECT_EQ(b.p.ctx->ProgramUser().CariKodu, QString::fromLatin1(c.kod));
        EXPECT_EQ(w.PanelMetni(0), QStringLiteral("Kodu : ") + QString::fromLatin1(c.kod));
        EXPECT_EQ(w.pnlMusteriAdi->text(),
                  b.p.db.scalar(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(c.kod)));
        EXPECT_EQ(b.p.dialogs->messages(), c.mesajlar);
        // The settings row is in effect: caption, the salesman's parts, the quick panel.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("TAVO Otomotiv B2B Sipariş Sistemi"));
        EXPECT_TRUE(w.ackCariSecim->isVisible());
        EXPECT_FALSE(w.btnPlasiyer->isHidden());
        EXPECT_FALSE(w.tabSepet->pnlCari->isHidden());
        EXPECT_EQ(w.btnSatisDestek->isHidden(), b.p.ctx->ProgramUser().KullaniciTipi != 2);
        if (qstrcmp(c.persona.code, kSalesman.code) == 0) {
            EXPECT_TRUE(sorgu.contains(QStringLiteral("AND PLASIYER_KODU = 'PLS01'"))) << sorgu.toStdString();
        }
    }
}

// Ctrl+F1 in the running window: the salesman switches customers; the name bar and status bar follow.
TEST(CariSecimBaslangic, CustomerSwitchInTheRunningWindow)
{
    Baslat b(kSalesman, QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0"));
    ASSERT_TRUE(b.giris(kSalesman, [](TBaseRehberForm& f) { sec(f, QStringLiteral("C00010")); }));
    ASSERT_TRUE(b.w->BaslangicBitti());
    onNextModal([](QWidget* m) {
        auto* f = qobject_cast<TBaseRehberForm*>(m);
        ASSERT_NE(f, nullptr);
        sec(*f, QStringLiteral("C00011"));
    });
    b.w->ackCariSecim->trigger();
    EXPECT_EQ(b.p.ctx->ProgramUser().CariKodu, QStringLiteral("C00011"));
    EXPECT_EQ(b.w->PanelMetni(0), QStringLiteral("Kodu : C00011"));
    EXPECT_EQ(b.w->ackCariSecim->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)}));
}

// A customer sees the switch only when more than one account shares its group.
TEST(CariSecimBaslangic, GroupOfExactlyOneLeavesTheCustomerSwitchHidden)
{
    struct Case {
        const char* what;
        const char* sql;
        bool gorunur;
    } cases[] = {
        {"three accounts", "UPDATE TB_AYARLAR SET COKLUCARI = 1", true},
        {"one account", "UPDATE TB_AYARLAR SET COKLUCARI = 1;"
                        " UPDATE TB_CARISABIT SET AYNICARI = '' WHERE CARI_KOD IN ('C00007', 'C00008')", false},
        {"setting off", "UPDATE TB_AYARLAR SET COKLUCARI = 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Baslat b(kCustomer, QString::fromLatin1(c.sql));
        ASSERT_TRUE(b.giris(kCustomer));
        ASSERT_TRUE(b.w->BaslangicBitti());
        EXPECT_EQ(b.w->ackCariSecim->isVisible(), c.gorunur);
        EXPECT_EQ(b.w->btnCariRehber->isVisible(), c.gorunur);
    }
}

// The rights row of the customer's terminal is applied at start-up: the quantity column goes.
TEST(CariSecimBaslangic, CustomerTerminalGetsItsRights)
{
    Baslat b(kCustomer, QStringLiteral("UPDATE TB_CARIYETKI SET SIPARIS_GECME = 0, POS_KULLANIM = 0, HAREKET_GORME = 0,"
                                       " MIKTAR_GOSTERME = 1 WHERE CARI_KOD = 'C00001';"
                                       " UPDATE TB_CARISABIT SET kl_bakiye = 1 WHERE CARI_KOD = 'C00001'"));
    ASSERT_TRUE(b.giris(kCustomer));
    ASSERT_TRUE(b.w->BaslangicBitti());
    // The column settings show the balance; the right hides it afterwards.
    EXPECT_FALSE(b.w->tabArama->kolon(QStringLiteral("grdAramaViewBakiye"))->isVisible());
    EXPECT_FALSE(b.p.ctx->ProgramUser().SiparisGecebilme);
    EXPECT_TRUE(b.p.ctx->ProgramUser().Aramayapsin);
    EXPECT_TRUE(b.w->btnSanalPos->isHidden());
    EXPECT_EQ(kontrol::GorunurMu(b.w.get(), QStringLiteral("tabCariHareket")), std::optional<bool>(false));
}

// Switched off for salesmen: after the customer is chosen the server's message ends the program;
// office staff are never switched off.
TEST(CariSecimBaslangic, ServerSwitchOffForSalesmenSparesTheStaff)
{
    const QString sql = QStringLiteral("UPDATE TB_AYARLAR SET PROGRAMPLASIYER_ISPASSIVE = 1, VADE_UYARI = 0,"
                                       " CEKSENET_BUGUN_UYARI = 0, PROGRAMPASSIVE_MESSAGE = 'Bakım çalışması.'");
    {
        Baslat b(kSalesman, sql);
        ASSERT_TRUE(b.giris(kSalesman, [](TBaseRehberForm& f) { sec(f, QStringLiteral("C00010")); }));
        EXPECT_FALSE(b.w->isVisible());
        EXPECT_FALSE(b.w->BaslangicBitti());
        EXPECT_EQ(b.p.dialogs->messages(), QStringList{QStringLiteral("Bakım çalışması.")});
    }
    {
        Baslat b(kStaff, sql);
        ASSERT_TRUE(b.giris(kStaff, [](TBaseRehberForm& f) { sec(f, QStringLiteral("C00010")); }));
        EXPECT_TRUE(b.w->BaslangicBitti());
        EXPECT_TRUE(b.p.dialogs->messages().isEmpty());
    }
}

// A new customer repeats the search when criteria are filled, and clears it otherwise; the search
// grid takes the firm layout's finish.
TEST(CariSecimBaslangic, CustomerChangeRefreshesTheSearch)
{
    Baslat b(kSalesman, QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0"));
    ASSERT_TRUE(b.giris(kSalesman, [](TBaseRehberForm& f) { sec(f, QStringLiteral("C00010")); }));
    ASSERT_TRUE(b.w->BaslangicBitti());
    TAramaSayfasi& arama = *b.w->tabArama;
    EXPECT_EQ(arama.grdAramaView->gridStyle().fontPointSize, 10);
    EXPECT_TRUE(arama.grdAramaView->gridStyle().bold);

    auto aramaSayisi = [&] { return b.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toInt(); };
    arama.edtHizliArama->setText(QStringLiteral("FILTRE"));
    arama.actBulExecute();
    ASSERT_TRUE(arama.qryListeAcik());
    const int once = aramaSayisi();
    MusteriYukle(*b.p.ctx, QStringLiteral("C00011"), 1);
    EXPECT_EQ(aramaSayisi(), once + 1); // searched again for the new customer
    EXPECT_EQ(arama.edtHizliArama->text(), QStringLiteral("FILTRE"));

    arama.edtHizliArama->clear();
    MusteriYukle(*b.p.ctx, QStringLiteral("C00010"), 1);
    EXPECT_EQ(aramaSayisi(), once + 1);
    EXPECT_FALSE(arama.qryListeAcik()); // cleared
}
