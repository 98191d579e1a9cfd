// Rights of a customer terminal, the switches of the user types, the representative box and the
// captions and defaults after login, over the reference database and a window of named parts.
#include "common/TestPencere.h"
#include "core/KontrolBul.h"
#include "core/Yetkiler.h"

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Every part any right switches, as "name=shown" in a fixed order.
QStringList yetkiDurumu(QWidget* w)
{
    // Walks the Yetkiler table. Each entry's adlar is a null-terminated list of part names. A part
    // is marked "=1" if shown, "=0" if hidden, and "=-" when GorunurMu gives no answer. Table
    // order keeps two snapshots comparable with ==.
    QStringList out;
    int n = 0;
    // Yetkiler returns the table and writes its entry count into n.
    const TYetki* y = Yetkiler(&n);
    for (int i = 0; i < n; ++i) {
        for (const char* const* ad = y[i].adlar; *ad; ++ad) {
            const std::optional<bool> g = kontrol::GorunurMu(w, QString::fromLatin1(*ad));
            out << QString::fromLatin1(*ad) + (g ? (*g ? QStringLiteral("=1") : QStringLiteral("=0")) : QStringLiteral("=-"));
        }
    }
    return out;
}

// Replaces the customer's rights row with a fresh one for the given terminal. An empty kolon
// leaves every column at its default. Otherwise the column name is spliced into the UPDATE and set
// to deger.
void yetkiSatiri(ProgramSetup& p, const QString& cari, int terminal, const QString& kolon, int deger)
{
    p.db.exec(QStringLiteral("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = '%1'").arg(cari));
    p.db.exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINALNO) VALUES ('%1', %2)").arg(cari).arg(terminal));
    if (!kolon.isEmpty())
        p.db.exec(QStringLiteral("UPDATE TB_CARIYETKI SET %1 = %2 WHERE CARI_KOD = '%3'").arg(kolon).arg(deger).arg(cari));
}

} // namespace

TEST(YetkiYukle, CustomerWithoutRightsRowKeepsEveryPartAndMaySearchAndOrder)
{
    GirisliProgram g(kCustomer, TestPencere::SepetKolonlari,
                     [](ProgramSetup& p) { p.db.exec(QStringLiteral("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = 'C00001'")); });
    TProgramUser& u = g.ctx().ProgramUser();
    // Both switches are cleared first, so the checks below show that YetkiYukle turns them back on
    // when no rights row exists.
    u.SiparisGecebilme = false;
    u.Aramayapsin = false;
    const QStringList once = yetkiDurumu(g.w());
    // No part may be "=-". Otherwise the before/after comparison would skip parts the window
    // lacks.
    ASSERT_FALSE(once.join(QLatin1Char(' ')).contains(QLatin1String("=-"))) << once.join(QLatin1Char(' ')).toStdString();

    YetkiYukle(g.ctx(), g.w(), u.CariKodu, u.TerninalNo);

    EXPECT_EQ(yetkiDurumu(g.w()), once);
    EXPECT_TRUE(u.SiparisGecebilme);
    EXPECT_TRUE(u.Aramayapsin);
}

// Each right switched off alone hides exactly its parts; MIKTAR_GOSTERME switched on hides both
// quantity columns.
TEST(YetkiYukle, EachRightSwitchesExactlyItsParts)
{
    int n = 0;
    const TYetki* y = Yetkiler(&n);
    for (int i = 0; i < n; ++i) {
        const QString kolon = QString::fromLatin1(y[i].kolon);
        SCOPED_TRACE(kolon.toStdString());
        // MIKTAR_GOSTERME has the opposite sense: 1 hides its columns. Every other column hides
        // its parts at 0.
        const bool gosterme = kolon == QLatin1String("MIKTAR_GOSTERME");
        GirisliProgram g(kCustomer, TestPencere::SepetKolonlari,
                         [&](ProgramSetup& p) { yetkiSatiri(p, QStringLiteral("C00001"), 0, kolon, gosterme ? 1 : 0); });
        YetkiYukle(g.ctx(), g.w(), QStringLiteral("C00001"), 1);
        for (int j = 0; j < n; ++j) {
            for (const char* const* ad = y[j].adlar; *ad; ++ad)
                EXPECT_EQ(kontrol::GorunurMu(g.w(), QString::fromLatin1(*ad)), std::optional<bool>(i != j)) << *ad;
        }
        // Switching off a visibility right leaves ordering and searching allowed.
        EXPECT_TRUE(g.ctx().ProgramUser().SiparisGecebilme);
        EXPECT_TRUE(g.ctx().ProgramUser().Aramayapsin);
        if (kolon == QLatin1String("MUADIL_GOSTER")) {
            EXPECT_EQ(kontrol::EtkinMi(g.w(), QStringLiteral("mmMuadilleriniGoster")), std::optional<bool>(false));
        }
    }
}

TEST(YetkiYukle, OrderAndSearchSwitchesComeFromTheRow)
{
    for (const char* kolon : {"SIPARIS_GECME", "ARAMA_YAPSIN"}) {
        SCOPED_TRACE(kolon);
        GirisliProgram g(kCustomer, TestPencere::Yalin,
                         [&](ProgramSetup& p) { yetkiSatiri(p, QStringLiteral("C00001"), 1, QString::fromLatin1(kolon), 0); });
        YetkiYukle(g.ctx(), g.w(), QStringLiteral("C00001"), 1);
        // qstrcmp is non-zero for the other column. So SIPARIS_GECME = 0 clears only
        // SiparisGecebilme, and ARAMA_YAPSIN = 0 clears only Aramayapsin.
        EXPECT_EQ(g.ctx().ProgramUser().SiparisGecebilme, qstrcmp(kolon, "SIPARIS_GECME") != 0);
        EXPECT_EQ(g.ctx().ProgramUser().Aramayapsin, qstrcmp(kolon, "ARAMA_YAPSIN") != 0);
    }
}

// The basket's quantity column comes with the basket page; until then only the search one hides.
TEST(YetkiYukle, QuantityRightHidesTheSearchColumnWhenTheBasketColumnIsMissing)
{
    GirisliProgram g(kCustomerTerminal12); // MIKTAR_GOSTERME on for its terminal
    // This window has no basket quantity column, which the check requires before calling
    // YetkiYukle.
    ASSERT_EQ(kontrol::Bul(g.w(), QStringLiteral("Grdv_Spt_Bakiye")), nullptr);
    YetkiYukle(g.ctx(), g.w(), QStringLiteral("C00002"), 12);
    // Only grdAramaViewBakiye hides; grdAramaViewBakiye1 stays shown.
    EXPECT_FALSE(g.pencere.kolon("grdAramaViewBakiye")->isVisible());
    EXPECT_TRUE(g.pencere.kolon("grdAramaViewBakiye1")->isVisible());
}

TEST(KullaniciTipiAyarlari, EachUserTypeSeesItsParts)
{
    struct Case {
        const char* what;
        Persona persona;
        bool siparisMesaji;
        bool ozelFiyat;
    } cases[] = {
        {"customer", kCustomer, false, false},
        {"salesman", kSalesman, false, true},
        {"staff with alerts", kStaff, true, false},
        {"staff without alerts", kStaff, false, false},
    };
    // Staff appears twice, so the timers are checked both with the alert flags on and off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GirisliProgram g(c.persona, TestPencere::SepetKolonlari);
        TProgramUser& u = g.ctx().ProgramUser();
        // The message and special-price flags are set after login and before
        // KullaniciTipiAyarlari, which reads them.
        u.SiparisMessage = c.siparisMesaji;
        u.PosMessage = c.siparisMesaji;
        u.IsOzelFiyat = c.ozelFiyat;
        KullaniciTipiAyarlari(g.ctx(), g.w());

        // Office parts follow KullaniciTipi 2, and salesman parts follow Plasiyermi "E".
        const bool ofis = u.KullaniciTipi == 2;
        const bool plasiyer = u.Plasiyermi == QLatin1String("E");
        for (const char* ad : {"mnItemArama_Excel", "mnItemSepet_Excel", "btnSatisDestek"})
            EXPECT_EQ(kontrol::GorunurMu(g.w(), QString::fromLatin1(ad)), std::optional<bool>(ofis)) << ad;
        for (const char* ad : {"btnPlasiyer", "btnSiparisIslem", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                               "mmEnCokSatan", "mmMarkaSatis", "grdBugunViewBugunMiktar", "btnMusteriBilgi"})
            EXPECT_EQ(kontrol::GorunurMu(g.w(), QString::fromLatin1(ad)), std::optional<bool>(plasiyer)) << ad;
        EXPECT_EQ(kontrol::EtkinMi(g.w(), QStringLiteral("actMusteriBilgileri")), std::optional<bool>(plasiyer));
        // The special-price basket column needs both a salesman and IsOzelFiyat, so only the
        // salesman case shows it.
        EXPECT_EQ(kontrol::GorunurMu(g.w(), QStringLiteral("grdv_spt_OzelFiyat")), std::optional<bool>(plasiyer && c.ozelFiyat));
        // Both timers run only for an office user with alerts on, which is the "staff with alerts"
        // case alone.
        EXPECT_EQ(g.pencere.bul<QTimer>("tmrSiparisOnay")->isActive(), ofis && c.siparisMesaji);
        EXPECT_EQ(g.pencere.bul<QTimer>("TimerPos")->isActive(), ofis && c.siparisMesaji);
    }
}

TEST(TemsilciGoster, TheSalesmansCardFillsTheBoxWhenThereIsOne)
{
    GirisliProgram g(kCustomer);
    const QString pls = g.ctx().ProgramUser().CariPlasiyerKodu;
    // The reference data gives kCustomer the salesman PLS01. The check stops the test if that
    // changes, since the label checks read PLS01's card.
    ASSERT_EQ(pls, QStringLiteral("PLS01"));
    TemsilciGoster(g.ctx(), g.w());
    EXPECT_FALSE(g.pencere.bul<QWidget>("grpTemsilci")->isHidden());
    EXPECT_EQ(g.pencere.bul<QLabel>("lblTemsilciAdi")->text(),
              g.p.db.scalar(QStringLiteral("SELECT ACIKLAMA FROM TB_PLSKAYIT WHERE KOD = 'PLS01'")));
    EXPECT_EQ(g.pencere.bul<QLabel>("lblTemsilciMail")->text(),
              g.p.db.scalar(QStringLiteral("SELECT EMAIL FROM TB_PLSKAYIT WHERE KOD = 'PLS01'")));

    GirisliProgram yok(kCustomer);
    // A fresh login has its salesman code swapped for PLS99. The test expects no card for it, so
    // the box hides.
    yok.ctx().ProgramUser().CariPlasiyerKodu = QStringLiteral("PLS99");
    TemsilciGoster(yok.ctx(), yok.w());
    EXPECT_TRUE(yok.pencere.bul<QWidget>("grpTemsilci")->isHidden());
}

TEST(AnaFormAyarla, CaptionsDatesPagesAndPanelsFollowTheSettings)
{
    GirisliProgram g(kCustomer, TestPencere::SepetKolonlari);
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
    p.FAracMarka = false;
    // The clock is fixed at 15 March 2026 so the date boxes can be checked.
    g.p.db.clock->set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));

    AnaFormAyarla(g.ctx(), g.w());

    const TestPencere& w = g.pencere;
    EXPECT_EQ(w.kolon("grdAramaViewStokDurumu")->caption(), QStringLiteral("İST"));
    EXPECT_EQ(w.kolon("grdAramaViewBakiye")->caption(), QStringLiteral("İST"));
    // The number in a column's name picks the caption: StokDurumu2 takes StokDurumCaption2 and
    // Bakiye3 takes StokDurumCaption3. Unnumbered columns take StokDurumCaption.
    EXPECT_EQ(w.kolon("grdAramaViewStokDurumu2")->caption(), QStringLiteral("İZM"));
    EXPECT_EQ(w.kolon("grdAramaViewBakiye3")->caption(), QStringLiteral("FAB"));
    EXPECT_EQ(w.kolon("Grdv_Spt_Bakiye")->caption(), QStringLiteral("İST"));
    EXPECT_EQ(w.kolon("grdAramaViewIsk1")->caption(), QStringLiteral("Bayi %"));
    EXPECT_EQ(w.kolon("grdv_Spt_isk1")->caption(), QStringLiteral("Bayi %"));
    // IskKolon6 names both the campaign discount column and lblSatir3.
    EXPECT_EQ(w.kolon("grdv_spt_KmpIsk")->caption(), QStringLiteral("Kampanya %"));
    EXPECT_EQ(w.bul<QLabel>("lblSatir3")->text(), QStringLiteral("Kampanya %"));
    EXPECT_TRUE(w.bul<QWidget>("btnSanalPos")->isHidden());

    // From 15 March 2026: order dates run from 1 January of the previous year to 31 December of
    // this one. The salesman bonus starts on 1 January of this year, and collections end today.
    EXPECT_EQ(w.bul<QDateEdit>("dtSipBas")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(w.bul<QDateEdit>("dtSipBit")->date(), QDate(2026, 12, 31));
    EXPECT_EQ(w.bul<QDateEdit>("dtPlsPrimBas")->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w.bul<QDateEdit>("dtTahsilatBit")->date(), QDate(2026, 3, 15));
    EXPECT_EQ(w.pgcFinans->currentWidget()->objectName(), QStringLiteral("tabCariHareket"));
    EXPECT_EQ(w.bul<QTabWidget>("pgcSiparis")->currentIndex(), 0);

    // FAracMarka is false, so the car-brand column of today's grid hides.
    EXPECT_FALSE(w.pgcStok->findChild<liste::GridColumn*>(QStringLiteral("grdBugunViewarac_marka"))->isVisible());
    EXPECT_FALSE(w.kolon("grdv_spt_CepIsk")->isVisible()); // a customer
    EXPECT_FALSE(w.bul<QWidget>("pnlDoviz")->isHidden());
    // The rates appear with a decimal comma and four places.
    EXPECT_EQ(w.bul<QLabel>("pnlEuro")->text(), QStringLiteral("35,8612"));
    EXPECT_EQ(w.bul<QLabel>("pnlDolar")->text(), QStringLiteral("34,2105"));
    // One legend for equivalents: both states draw the same picture.
    EXPECT_FALSE(w.bul<QWidget>("pnlMuadilT")->isHidden());
    // MuadilVarYok is false, so the pnlMuadilT legend shows and pnlMuadilK hides.
    EXPECT_TRUE(w.bul<QWidget>("pnlMuadilK")->isHidden());
    const liste::GridIconMapPtr m = w.kolon("grdAramaViewmuadil")->iconMap();
    EXPECT_EQ(m->find(1)->icon, m->find(2)->icon);
}
