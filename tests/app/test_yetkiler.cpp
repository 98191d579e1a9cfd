// Rights of a customer terminal, the switches of the user types, the representative box and the
// captions and defaults after login, over the program's main window and the reference database; and
// the rights against the user's own column settings, through the start-up and "Alan Ayarları".
#include "app/ListeMain.h"
#include "app/Simgeler.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "common/QtPrinters.h"
#include "core/KontrolBul.h"
#include "core/MusteriYukle.h"
#include "core/Yetkiler.h"
#include "search/AramaSayfasi.h"
#include "search/KolonAyar.h"
#include "ui/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Every part any right switches that the window has, as "name=shown" in a fixed order.
QStringList yetkiDurumu(QWidget* w)
{
    // Walks each right's null-terminated adlar list. GorunurMu returns no value when the window
    // has no part of that name, so only existing parts are listed, in table order.
    QStringList out;
    int n = 0;
    const TYetki* y = Yetkiler(&n);
    for (int i = 0; i < n; ++i) {
        for (const char* const* ad = y[i].adlar; *ad; ++ad) {
            if (const std::optional<bool> g = kontrol::GorunurMu(w, QString::fromLatin1(*ad)))
                out << QString::fromLatin1(*ad) + (*g ? QStringLiteral("=1") : QStringLiteral("=0"));
        }
    }
    return out;
}

// Replaces the account's rights row with a fresh one for the given terminal. If kolon is not
// empty, only that column is then set to deger; the other columns keep the table's defaults.
void yetkiSatiri(ProgramSetup& p, const QString& cari, int terminal, const QString& kolon, int deger)
{
    p.db.exec(QStringLiteral("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = '%1'").arg(cari));
    p.db.exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINALNO) VALUES ('%1', %2)").arg(cari).arg(terminal));
    if (!kolon.isEmpty())
        p.db.exec(QStringLiteral("UPDATE TB_CARIYETKI SET %1 = %2 WHERE CARI_KOD = '%3'").arg(kolon).arg(deger).arg(cari));
}

// A persona logged in over a fresh reference database (the session open, ProgramUser filled, a
// customer's own account loaded as the login window loads it) with the program's main window, whose
// start-up has not run: the operations under test are called on it directly.
struct Girisli : ProgramPenceresi {
    // Runs the program's user check, which must return 0, after taking the terminal identity. For
    // a customer it also loads the account with the persona's terminal, as the login window does.
    explicit Girisli(const Persona& persona, const std::function<void(ProgramSetup&)>& once = {})
        : ProgramPenceresi(persona, once)
    {
        p.takeTerminalIdentity();
        const int sonuc = p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                                   p.install.girisSekli, false);
        EXPECT_EQ(sonuc, 0) << persona.code;
        if (persona.kind == PersonaKind::Customer)
            MusteriYukle(*p.ctx, QString::fromUtf8(persona.code), persona.terminal);
    }
    AppContext& ctx() { return *p.ctx; }
    QWidget* pencere() { return w.get(); }
    template <typename T = QObject>
    T* bul(const char* ad)
    {
        // kontrol::Bul looks up an object of type T by name under the main window.
        return kontrol::Bul<T>(w.get(), QString::fromLatin1(ad));
    }
    liste::GridColumn* kolon(const char* ad) { return bul<liste::GridColumn>(ad); }
};

// Shows every part the rights switch, so a right that hides is seen hiding.
void hepsiniGoster(QWidget* w)
{
    // Both the adlar and yalnizGizler lists are shown, so a part that a right only ever hides also
    // starts visible.
    int n = 0;
    const TYetki* y = Yetkiler(&n);
    for (int i = 0; i < n; ++i) {
        for (const char* const* ad = y[i].adlar; *ad; ++ad)
            kontrol::Gorunur(w, QString::fromLatin1(*ad), true);
        for (const char* const* ad = y[i].yalnizGizler; *ad; ++ad)
            kontrol::Gorunur(w, QString::fromLatin1(*ad), true);
    }
}

} // namespace

TEST(YetkiYukle, CustomerWithoutRightsRowKeepsEveryPartAndMaySearchAndOrder)
{
    // With no rights row for the account, YetkiYukle must switch no part, turn both switches on
    // and leave YetkiGorunurlugu empty.
    Girisli g(kCustomer, [](ProgramSetup& p) { p.db.exec(QStringLiteral("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = 'C00001'")); });
    TProgramUser& u = g.ctx().ProgramUser();
    // The switches start false so that true afterwards proves YetkiYukle set them.
    u.SiparisGecebilme = false;
    u.Aramayapsin = false;
    hepsiniGoster(g.pencere());
    // This snapshot is taken after everything was shown, so each listed part of the window must
    // read "=1".
    const QStringList once = yetkiDurumu(g.pencere());
    // The window's own parts that rights switch.
    for (const char* ad : {"tabCariHareket", "tabPos", "btnSanalPos", "tabEvrakListesi", "tabEnCokSatan", "tabMarkaSatis",
                           "grdAramaViewResim", "grdAramaViewmuadil", "mmMuadilleriniGoster", "grdAramaViewBakiye",
                           "grdSepetViewResim", "grdv_spt_Muadil", "Grdv_Spt_Bakiye"})
        EXPECT_TRUE(once.contains(QString::fromLatin1(ad) + QStringLiteral("=1"))) << ad;

    YetkiYukle(g.ctx(), g.pencere(), u.CariKodu, u.TerninalNo);

    // An identical list means that no part changed visibility.
    EXPECT_EQ(yetkiDurumu(g.pencere()), once);
    EXPECT_TRUE(u.SiparisGecebilme);
    EXPECT_TRUE(u.Aramayapsin);
    EXPECT_TRUE(u.YetkiGorunurlugu.isEmpty());
}

// Each right switched off alone hides exactly its parts; MIKTAR_GOSTERME switched on hides every
// quantity column.
TEST(YetkiYukle, EachRightSwitchesExactlyItsParts)
{
    // Each round switches one right off. Every part of right j must then be visible exactly when j
    // differs from i; for example, in round 0 only right 0's parts read hidden.
    Girisli g(kCustomer);
    int n = 0;
    const TYetki* y = Yetkiler(&n);
    for (int i = 0; i < n; ++i) {
        const QString kolon = QString::fromLatin1(y[i].kolon);
        SCOPED_TRACE(kolon.toStdString());
        // MIKTAR_GOSTERME works the other way round: writing 1 to it is what hides.
        const bool gosterme = kolon == QLatin1String("MIKTAR_GOSTERME");
        yetkiSatiri(g.p, QStringLiteral("C00001"), 0, kolon, gosterme ? 1 : 0);
        hepsiniGoster(g.pencere());
        YetkiYukle(g.ctx(), g.pencere(), QStringLiteral("C00001"), 1);
        for (int j = 0; j < n; ++j) {
            for (const char* const* ad = y[j].adlar; *ad; ++ad) {
                if (const std::optional<bool> v = kontrol::GorunurMu(g.pencere(), QString::fromLatin1(*ad))) {
                    EXPECT_EQ(*v, i != j) << *ad;
                }
            }
        }
        EXPECT_TRUE(g.ctx().ProgramUser().SiparisGecebilme);
        EXPECT_TRUE(g.ctx().ProgramUser().Aramayapsin);
        // The equivalents menu entry stays enabled in every round except the MUADIL_GOSTER one.
        EXPECT_EQ(kontrol::EtkinMi(g.pencere(), QStringLiteral("mmMuadilleriniGoster")),
                  std::optional<bool>(kolon != QLatin1String("MUADIL_GOSTER")));
        // The three warehouse balance columns hide only in the MIKTAR_GOSTERME round.
        for (const char* ad : {"grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBakiye3"})
            EXPECT_EQ(g.kolon(ad)->isVisible(), !gosterme) << ad;
    }
}

// Writing 0 to one switch column turns off only the matching ProgramUser flag. For example, the
// SIPARIS_GECME round gives SiparisGecebilme false and Aramayapsin true.
TEST(YetkiYukle, OrderAndSearchSwitchesComeFromTheRow)
{
    Girisli g(kCustomer);
    for (const char* kolon : {"SIPARIS_GECME", "ARAMA_YAPSIN"}) {
        SCOPED_TRACE(kolon);
        yetkiSatiri(g.p, QStringLiteral("C00001"), 1, QString::fromLatin1(kolon), 0);
        YetkiYukle(g.ctx(), g.pencere(), QStringLiteral("C00001"), 1);
        // qstrcmp returns 0 for equal strings, so the expected value is false only for the column
        // written in this round.
        EXPECT_EQ(g.ctx().ProgramUser().SiparisGecebilme, qstrcmp(kolon, "SIPARIS_GECME") != 0);
        EXPECT_EQ(g.ctx().ProgramUser().Aramayapsin, qstrcmp(kolon, "ARAMA_YAPSIN") != 0);
    }
}

// The rights win over the user's own column flags: at start-up, and again after "Alan Ayarları"
// saves flags that would show what the rights hide.
TEST(YetkiYukle, ColumnSettingsNeverBringBackWhatTheRightsHide)
{
    // The rights row hides pictures (RESIM_GOSTER 0), equivalents (MUADIL_GOSTER 0) and quantities
    // (MIKTAR_GOSTERME 1). The customer's own flags ask to show all of them, and the stock code as
    // well.
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, FATURA_KILIT = 0,"
                                 " COKLUCARI = 0, STOKBAKIYECOLON = 3"));
        yetkiSatiri(p, QStringLiteral("C00001"), 1, QStringLiteral("RESIM_GOSTER"), 0);
        p.db.exec(QStringLiteral("UPDATE TB_CARIYETKI SET MUADIL_GOSTER = 0, MIKTAR_GOSTERME = 1 WHERE CARI_KOD = 'C00001'"));
        p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET kl_resim = 1, kl_muadil = 1, kl_bakiye = 1, kl_stok_kodu = 1"
                                 " WHERE CARI_KOD = 'C00001'"));
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QString::fromUtf8(kCustomer.password)));
    ASSERT_TRUE(pp.w->BaslangicBitti());
    TAramaSayfasi* a = pp.w->tabArama;
    // gizliler returns those of these columns that are visible, so an empty list means the rights
    // held.
    const char* const gizli[] = {"grdAramaViewResim", "grdAramaViewmuadil", "grdAramaViewBakiye", "grdAramaViewBakiye1",
                                 "grdAramaViewBakiye2"};
    auto gizliler = [&] {
        QStringList out;
        for (const char* ad : gizli) {
            if (a->kolon(QString::fromLatin1(ad))->isVisible())
                out << QString::fromLatin1(ad);
        }
        return out;
    };
    EXPECT_EQ(gizliler(), QStringList()) << "at start-up";
    EXPECT_TRUE(a->kolon(QStringLiteral("grdAramaViewstokkodu"))->isVisible());

    // The customer ticks the rows of what the rights hide and saves.
    onModal<TfrmKolonAyar>([](TfrmKolonAyar& frm) {
        // SatirBul finds the settings row by field name. Only unticked boxes are clicked, so each
        // one ends up ticked whatever its starting state.
        for (const char* alan : {"kl_resim", "kl_muadil", "kl_bakiye"}) {
            QCheckBox* k = frm.SatirBul(QString::fromLatin1(alan))->kutu;
            if (!k->isChecked())
                k->click();
        }
        // After this button the flags read "111" in the database, so it saves what was ticked.
        frm.btnSepeteEkle->click();
    });
    // The action opens TfrmKolonAyar modally, where the handler armed above answers it.
    a->AlanAyarlar1->trigger();
    EXPECT_EQ(pp.p.db.scalar(QStringLiteral("SELECT kl_resim || kl_muadil || kl_bakiye FROM TB_CARISABIT"
                                           " WHERE CARI_KOD = 'C00001'")),
              QStringLiteral("111"));
    EXPECT_EQ(gizliler(), QStringList()) << "after saving the column settings";
    // What the rights allow still follows the flags.
    EXPECT_TRUE(a->kolon(QStringLiteral("grdAramaViewstokkodu"))->isVisible());
    // Columns the rights allow still follow the flags. The equivalents menu entry stays disabled
    // because MUADIL_GOSTER is off in the rights row.
    EXPECT_TRUE(a->kolon(QStringLiteral("grdAramaViewStokDurumu2"))->isVisible());
    EXPECT_FALSE(pp.w->mmMuadilleriniGoster->isEnabled());
}

// A right that allows leaves the user's flags in charge of what the settings switch later.
TEST(YetkiYukle, AllowedColumnsFollowTheFlagsAfterSaving)
{
    // MIKTAR_GOSTERME 0 allows quantities, so kl_bakiye = 1 shows the balance columns at start-up.
    // Unticking kl_bakiye and saving then hides grdAramaViewBakiye1.
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, FATURA_KILIT = 0,"
                                 " COKLUCARI = 0, STOKBAKIYECOLON = 2"));
        yetkiSatiri(p, QStringLiteral("C00001"), 1, QStringLiteral("MIKTAR_GOSTERME"), 0);
        p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET kl_bakiye = 1 WHERE CARI_KOD = 'C00001'"));
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QString::fromUtf8(kCustomer.password)));
    TAramaSayfasi* a = pp.w->tabArama;
    EXPECT_TRUE(a->kolon(QStringLiteral("grdAramaViewBakiye"))->isVisible());
    EXPECT_TRUE(a->kolon(QStringLiteral("grdAramaViewBakiye1"))->isVisible());
    onModal<TfrmKolonAyar>([](TfrmKolonAyar& frm) {
        frm.SatirBul(QStringLiteral("kl_bakiye"))->kutu->click(); // off
        frm.btnSepeteEkle->click();
    });
    a->AlanAyarlar1->trigger();
    EXPECT_FALSE(a->kolon(QStringLiteral("grdAramaViewBakiye1"))->isVisible()) << "the warehouse rule, from the flag";
}

TEST(KullaniciTipiAyarlari, EachUserTypeSeesItsParts)
{
    // The staff persona appears twice, with alerts on and off, so the timers are checked in both
    // states.
    struct Case {
        const char* what;
        Persona persona;
        bool siparisMesaji;
    } cases[] = {
        {"customer", kCustomer, false},
        {"salesman", kSalesman, false},
        {"staff with alerts", kStaff, true},
        {"staff without alerts", kStaff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Girisli g(c.persona);
        TProgramUser& u = g.ctx().ProgramUser();
        // One case value drives both message flags, so the order queue timer and the POS timer are
        // expected to match each other.
        u.SiparisMessage = c.siparisMesaji;
        u.PosMessage = c.siparisMesaji;
        KullaniciTipiAyarlari(g.ctx(), g.pencere());

        // An office user is KullaniciTipi 2 and a salesman has Plasiyermi "E". Both are read from
        // the user the login filled, so the expectations follow the database.
        const bool ofis = u.KullaniciTipi == 2;
        const bool plasiyer = u.Plasiyermi == QLatin1String("E");
        for (const char* ad : {"mnItemArama_Excel", "mnItemSepet_Excel", "btnSatisDestek"})
            EXPECT_EQ(kontrol::GorunurMu(g.pencere(), QString::fromLatin1(ad)), std::optional<bool>(ofis)) << ad;
        for (const char* ad : {"btnPlasiyer", "mmSiparisBakiye", "mmSiparisBakiyeCari", "btnMusteriBilgi"})
            EXPECT_EQ(kontrol::GorunurMu(g.pencere(), QString::fromLatin1(ad)), std::optional<bool>(plasiyer)) << ad;
        EXPECT_EQ(kontrol::EtkinMi(g.pencere(), QStringLiteral("actMusteriBilgileri")), std::optional<bool>(plasiyer));
        // The timers run only for an office user whose alerts are on.
        EXPECT_EQ(g.bul<QTimer>("tmrSiparisOnay")->isActive(), ofis && c.siparisMesaji);
        EXPECT_EQ(g.bul<QTimer>("TimerPos")->isActive(), ofis && c.siparisMesaji);
    }
}

TEST(TemsilciGoster, TheSalesmansCardFillsTheBoxWhenThereIsOne)
{
    Girisli g(kCustomer);
    // The demo customer's card names PLS01. The box then shows that card's ACIKLAMA and EMAIL from
    // TB_PLSKAYIT.
    const QString pls = g.ctx().ProgramUser().CariPlasiyerKodu;
    ASSERT_EQ(pls, QStringLiteral("PLS01"));
    TemsilciGoster(g.ctx(), g.pencere());
    EXPECT_FALSE(g.bul<QWidget>("grpTemsilci")->isHidden());
    EXPECT_EQ(g.bul<QLabel>("lblTemsilciAdi")->text(),
              g.p.db.scalar(QStringLiteral("SELECT ACIKLAMA FROM TB_PLSKAYIT WHERE KOD = 'PLS01'")));
    EXPECT_EQ(g.bul<QLabel>("lblTemsilciMail")->text(),
              g.p.db.scalar(QStringLiteral("SELECT EMAIL FROM TB_PLSKAYIT WHERE KOD = 'PLS01'")));

    Girisli yok(kCustomer);
    // A code with no card row leaves the representative box hidden.
    yok.ctx().ProgramUser().CariPlasiyerKodu = QStringLiteral("PLS99");
    TemsilciGoster(yok.ctx(), yok.pencere());
    EXPECT_TRUE(yok.bul<QWidget>("grpTemsilci")->isHidden());
}

TEST(AnaFormAyarla, CaptionsPagesAndPanelsFollowTheSettings)
{
    Girisli g(kCustomer);
    // The properties are set directly before AnaFormAyarla runs. StokDurumCaption labels both
    // StokDurumu and Bakiye, Caption2 labels StokDurumu2 and Caption3 labels Bakiye3.
    TProperties& p = g.ctx().Properties();
    p.StokDurumCaption = QStringLiteral("İST");
    p.StokDurumCaption1 = QStringLiteral("ANK");
    p.StokDurumCaption2 = QStringLiteral("İZM");
    p.StokDurumCaption3 = QStringLiteral("FAB");
    p.IskKolon1 = QStringLiteral("Bayi %");
    p.IskKolon6 = QStringLiteral("Kampanya %");
    p.SanalPos = false;
    p.DovizVisible = true;
    p.MuadilVarYok = false;
    auto* finans = g.bul<QTabWidget>("pgcFinans");
    // The last finance tab is selected first, so that tabCariHareket afterwards shows
    // AnaFormAyarla moved the sheet.
    finans->setCurrentIndex(finans->count() - 1);

    AnaFormAyarla(g.ctx(), g.pencere());

    EXPECT_EQ(g.kolon("grdAramaViewStokDurumu")->caption(), QStringLiteral("İST"));
    EXPECT_EQ(g.kolon("grdAramaViewBakiye")->caption(), QStringLiteral("İST"));
    EXPECT_EQ(g.kolon("grdAramaViewStokDurumu2")->caption(), QStringLiteral("İZM"));
    EXPECT_EQ(g.kolon("grdAramaViewBakiye3")->caption(), QStringLiteral("FAB"));
    EXPECT_EQ(g.kolon("grdAramaViewIsk1")->caption(), QStringLiteral("Bayi %"));
    // IskKolon6 is shown in the lblSatir3 label.
    EXPECT_EQ(g.bul<QLabel>("lblSatir3")->text(), QStringLiteral("Kampanya %"));
    EXPECT_TRUE(g.bul<QWidget>("btnSanalPos")->isHidden());
    EXPECT_EQ(finans->currentWidget()->objectName(), QStringLiteral("tabCariHareket"));
    EXPECT_EQ(g.bul<QTabWidget>("pgcSiparis")->currentIndex(), 0);

    EXPECT_FALSE(g.bul<QWidget>("pnlDoviz")->isHidden());
    // The rates appear with a comma as the decimal separator.
    EXPECT_EQ(g.bul<QLabel>("pnlEuro")->text(), QStringLiteral("35,8612"));
    EXPECT_EQ(g.bul<QLabel>("pnlDolar")->text(), QStringLiteral("34,2105"));
    // One legend for equivalents: both states draw the same picture.
    EXPECT_FALSE(g.bul<QWidget>("pnlMuadilT")->isHidden());
    EXPECT_TRUE(g.bul<QWidget>("pnlMuadilK")->isHidden());
    const liste::GridIconMapPtr m = g.kolon("grdAramaViewmuadil")->iconMap();
    EXPECT_EQ(m->find(1)->icon, m->find(2)->icon);
}

// The old icon set: the buttons of the main tool bar draw the old set's pictures by their numbers.
TEST(AnaFormAyarla, TheOldIconSetChangesTheToolBar)
{
    // Starts a full program with EskiIconlar set before login and returns its owner, so both
    // programs stay alive for the comparison.
    auto baslamis = [](bool eski) {
        auto pp = std::make_unique<ProgramPenceresi>(kCustomer, [eski](ProgramSetup& p) {
            p.ctx->Properties().EskiIconlar = eski;
            p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, FATURA_KILIT = 0,"
                                     " COKLUCARI = 0"));
        });
        EXPECT_TRUE(pp->girisYap(QStringLiteral("C00001"), QString::fromUtf8(kCustomer.password)));
        EXPECT_TRUE(pp->w->BaslangicBitti());
        return pp;
    };
    const auto yeni = baslamis(false);
    const auto eski = baslamis(true);
    // Renders a tool button's icon at 32 px for pixel comparison; a missing button gives a null
    // image.
    auto resim = [](ProgramPenceresi& pp, const char* ad) {
        auto* b = pp.w->tbrMain->findChild<QToolButton*>(QString::fromLatin1(ad));
        return b ? b->icon().pixmap(32).toImage() : QImage();
    };
    for (const char* ad : {"btnArama", "btnSepet", "btnSiparis", "btnStok", "btnKampanya", "btnTaccat", "btnFinans",
                           "btnSanalPos", "btnKatalog", "btnIstekSikayet"}) {
        SCOPED_TRACE(ad);
        // Each listed button must have a positive old-set number, and the old-set window draws
        // EskiSimge of that number at 32 px.
        const int no = EskiIkonNumarasi(QString::fromLatin1(ad));
        ASSERT_GT(no, 0);
        EXPECT_NE(resim(*eski, ad), resim(*yeni, ad));
        EXPECT_EQ(resim(*eski, ad), EskiSimge(no, 32).pixmap(32).toImage());
    }
    // The numbers the old set is known by.
    EXPECT_EQ(EskiIkonNumarasi(QStringLiteral("btnArama")), 1);
    EXPECT_EQ(EskiIkonNumarasi(QStringLiteral("btnSepet")), 3);
    EXPECT_EQ(EskiIkonNumarasi(QStringLiteral("btnStok")), 21);
    EXPECT_EQ(EskiIkonNumarasi(QStringLiteral("btnSanalPos")), 12);
    // The bar as the user sees it is another picture.
    EXPECT_NE(eski->w->tbrMain->grab().toImage(), yeni->w->tbrMain->grab().toImage());
}
