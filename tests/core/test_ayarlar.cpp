// The settings row into Properties and onto the window, the branches and the currency rates, over
// the reference database.
#include "common/TestPencere.h"
#include "core/Ayarlar.h"
#include "core/KontrolBul.h"
#include "core/sql/Settings.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The demo salesman logged in with the settings row changed by sql first.
struct Ayarli : GirisliProgram {
    // Runs sql on the fresh database before login, so the login and the later load both see the
    // changed row; an empty sql leaves the demo row as it is.
    explicit Ayarli(const QString& sql = {}, const Persona& persona = kSalesman)
        : GirisliProgram(persona, [sql](ProgramSetup& p) {
              if (!sql.isEmpty())
                  p.db.exec(sql);
          })
    {
    }
    // Loads the settings into the context's Properties and onto the tree, with optional callbacks
    // for the catalogue, footer and banner steps.
    void yukle(const TAyarIslemleri& islemler = {}) { AyarlariYukle(ctx(), w(), islemler); }
    TProperties& props() { return ctx().Properties(); }
};

} // namespace

// The columns are read in the table's order, every one of them.
TEST(AyarlariYukle, ReadsEveryColumnInTheTablesOrder)
{
    // The columns read must equal the comma-split list of the settings query element by element,
    // so both their order and their count matter.
    EXPECT_EQ(AyarKolonlari(), QString::fromUtf8(sql::settings::AyarlarAlanlari).split(QLatin1Char(',')));
}

TEST(AyarlariYukle, BannerRepetitionsAreRaisedTo100)
{
    struct Case {
        const char* deger;
        int beklenen;
    } cases[] = {{"40", 100}, {"99", 100}, {"100", 100}, {"250", 250}, {"NULL", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deger);
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET BANNER_TEKRAR = %1").arg(QLatin1String(c.deger)));
        a.yukle();
        EXPECT_EQ(a.props().BannerLeftTekrar, c.beklenen);
        EXPECT_EQ(a.props().BannerRightTekrar, c.beklenen);
        EXPECT_EQ(a.props().FootherTekrar, c.beklenen);
    }
}

// The "E" columns hold exactly "E": "e", "EVET" or a blank after it are not set.
TEST(AyarlariYukle, ECompareIsExact)
{
    // Only the exact string E switches things on; lowercase, padded, EVET, H and NULL all leave
    // them off. YASLANDIRMA is 1 in every case, so aging follows the E column alone.
    for (const char* deger : {"E", "e", " E", "E ", "EVET", "H", "NULL"}) {
        SCOPED_TRACE(deger);
        const bool acik = qstrcmp(deger, "E") == 0;
        const QString v = qstrcmp(deger, "NULL") == 0 ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(QLatin1String(deger));
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET SERIOTOGELSIN = %1, MUHASEBEONAY = %1, MUSTERIISIM = %1,"
                                " YURUYENYAZI = %1, FIYATSEKMESI = %1, MUADILGELSIN = %1, SIPARIS_UYARISI = %1,"
                                " YASLANDIRMA = 1, YASLANDIRMACIKSIN = %1")
                     .arg(v));
        // The panel starts in the opposite state, so the check below proves the load set it
        // instead of leaving it.
        a.pencere.bul<QWidget>("pnlMusteriAdi")->setVisible(!acik);
        a.yukle();
        EXPECT_EQ(a.props().SeriOtomatik, acik);
        EXPECT_EQ(a.props().MuhasebeOnay, acik);
        EXPECT_EQ(a.props().MuadilGelsin, acik);
        EXPECT_EQ(a.props().SiparisUyarisi, acik);
        EXPECT_EQ(a.props().Yaslandirma, acik); // YASLANDIRMACIKSIN overrides YASLANDIRMA
        EXPECT_EQ(a.pencere.bul<QWidget>("pnlMusteriAdi")->isHidden(), !acik);
        EXPECT_EQ(a.pencere.bul<QWidget>("pnlIskonto")->isHidden(), !acik);
        EXPECT_EQ(a.pencere.bul<QWidget>("ledHaber")->isHidden(), !acik);
        EXPECT_EQ(a.pencere.bul<QTimer>("tmrYuruyenYazi")->isActive(), acik);
    }
}

TEST(AyarlariYukle, AgingFollowsTheLaterColumn)
{
    struct Case {
        int yaslandirma;
        const char* ciksin;
        bool beklenen;
    } cases[] = {{1, "H", false}, {1, "E", true}, {0, "E", true}, {0, "H", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaslandirma << " " << c.ciksin);
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET YASLANDIRMA = %1, YASLANDIRMACIKSIN = '%2'")
                     .arg(c.yaslandirma)
                     .arg(QLatin1String(c.ciksin)));
        a.yukle();
        EXPECT_EQ(a.props().Yaslandirma, c.beklenen);
    }
}

// A colour class without a colour on the server shows the grid's own colour, whatever the design had.
TEST(AyarlariYukle, ColourClassesFromTheServer)
{
    // The stored integer has red in its low byte and blue in its high byte. 255 gives (255,0,0),
    // and 16764108, which is 0xFFCCCC, gives (204,204,255). NULL clears RENK1's colour and its
    // cell background.
    Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET RENK1 = NULL, RENK2 = 255, RENK3 = 16764108"));
    TStilDeposu* d = a.pencere.depo();
    ASSERT_TRUE(d->stil(QStringLiteral("StyleRenk1"))->renk().isValid()); // the design's colour
    a.yukle();
    EXPECT_FALSE(d->stil(QStringLiteral("StyleRenk1"))->renk().isValid());
    EXPECT_FALSE(d->stil(QStringLiteral("StyleRenk1"))->hucreStili().background.isValid());
    EXPECT_EQ(d->stil(QStringLiteral("StyleRenk2"))->renk(), QColor(255, 0, 0));
    EXPECT_EQ(d->stil(QStringLiteral("StyleRenk3"))->renk(), QColor(204, 204, 255));
}

TEST(AyarlariYukle, ShippingPlacesFromTheBranches)
{
    {
        SCOPED_TRACE("one branch: the settings row's");
        // With a single branch the list holds the settings row's depot as its only item: depot 1
        // becomes value "01" and tag 1. The list stays hidden. With several branches it holds
        // three items and is shown, and in both cases item 0 is selected.
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET IS_COKLUSUBE = 0, SUBE_KODU = 0, DEPO_KODU = 1"));
        a.yukle();
        auto* rdo = a.pencere.bul<TRadioGrup>("rdoSevkiyatYeri");
        ASSERT_EQ(rdo->count(), 1);
        EXPECT_EQ(rdo->itemIndex(), 0);
        EXPECT_EQ(rdo->caption(0), QStringLiteral("İSTANBUL MERKEZ DEPO"));
        EXPECT_EQ(rdo->value(0), QStringLiteral("01"));
        EXPECT_EQ(rdo->tag(0), 1);
        EXPECT_TRUE(rdo->isHidden());
    }
    {
        SCOPED_TRACE("several branches");
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET IS_COKLUSUBE = 1"));
        a.yukle();
        auto* rdo = a.pencere.bul<TRadioGrup>("rdoSevkiyatYeri");
        ASSERT_EQ(rdo->count(), 3);
        EXPECT_EQ(rdo->itemIndex(), 0);
        EXPECT_EQ(rdo->value(2), QStringLiteral("23"));
        EXPECT_EQ(rdo->tag(2), 3);
        EXPECT_FALSE(rdo->isHidden());
    }
    {
        SCOPED_TRACE("no branch rows: the list stays");
        // Deleting every branch row leaves the list as it was, so the hand-added item is still the
        // only one after the load.
        Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET IS_COKLUSUBE = 1; DELETE FROM TB_SUBELER"));
        auto* rdo = a.pencere.bul<TRadioGrup>("rdoSevkiyatYeri");
        rdo->Ekle(QStringLiteral("ELDEKİ"), QStringLiteral("09"), 9);
        a.yukle();
        EXPECT_EQ(rdo->count(), 1);
        EXPECT_EQ(rdo->value(0), QStringLiteral("09"));
    }
}

TEST(AyarlariYukle, CatalogueViewBannersAndExternalPos)
{
    Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET KATALOG_GORUNUM = 1, ALTBANNER = 'E', USTBANNER = 'E', BANNER_SURE = 7,"
                            " SANALPOS_EXTERNAL = 1"));
    // Each callback counts its own calls. With catalogue view and both banners E, each of the
    // three callbacks runs once, and BANNER_SURE = 7 becomes 7000 ms on all three timers.
    int katalog = 0, footer = 0, banner = 0;
    TAyarIslemleri islemler;
    islemler.KatalogGorunumu = [&] { ++katalog; };
    islemler.FooterGoster = [&] { ++footer; };
    islemler.BannerGoster = [&] { ++banner; };
    a.yukle(islemler);

    // Catalogue view turns the picture column into a 200-wide Picture column on STOK_IMG, and the
    // view button shows the list caption with Tag 1.
    liste::GridColumn* resim = a.pencere.kolon("grdAramaViewResim");
    EXPECT_EQ(resim->field(), QStringLiteral("STOK_IMG"));
    EXPECT_EQ(resim->width(), 200);
    EXPECT_EQ(resim->kind(), liste::GridColumnKind::Picture);
    EXPECT_EQ(a.pencere.bul<QToolButton>("btnGorunum")->text(), QStringLiteral("Liste Görünüm"));
    EXPECT_EQ(a.pencere.bul<QToolButton>("btnGorunum")->property("Tag").toInt(), 1);
    EXPECT_EQ(katalog, 1);

    EXPECT_TRUE(a.props().FooterIsActive);
    EXPECT_FALSE(a.pencere.bul<QWidget>("pnlFooter")->isHidden());
    for (const char* t : {"tmrFooter", "tmrBannerLeft", "tmrBannerRight"}) {
        EXPECT_TRUE(a.pencere.bul<QTimer>(t)->isActive()) << t;
        EXPECT_EQ(a.pencere.bul<QTimer>(t)->interval(), 7000) << t;
    }
    EXPECT_EQ(footer, 1);
    EXPECT_EQ(banner, 1);
    // SANALPOS_EXTERNAL = 1 hides the embedded POS page and the POS button.
    EXPECT_TRUE(a.pencere.bul<QWidget>("WebBrowserPos")->isHidden());
    EXPECT_TRUE(a.pencere.bul<QWidget>("btnPos")->isHidden());

    // The second load starts with the footer shown and flagged active, and ALTBANNER H turns both
    // off. A lowercase e leaves the banner timers stopped, and the sum staying 3 shows no callback
    // ran on this load.
    Ayarli b(QStringLiteral("UPDATE TB_AYARLAR SET KATALOG_GORUNUM = 0, ALTBANNER = 'H', USTBANNER = 'e'"));
    b.pencere.bul<QWidget>("pnlFooter")->show();
    b.props().FooterIsActive = true;
    b.yukle(islemler);
    EXPECT_EQ(b.pencere.kolon("grdAramaViewResim")->field(), QStringLiteral("IMG"));
    EXPECT_FALSE(b.props().FooterIsActive);
    EXPECT_TRUE(b.pencere.bul<QWidget>("pnlFooter")->isHidden());
    EXPECT_FALSE(b.pencere.bul<QTimer>("tmrBannerLeft")->isActive());
    EXPECT_EQ(katalog + footer + banner, 3);
}

// What the demo row holds lands in its fields and on its controls.
TEST(AyarlariYukle, ValuesLandInTheirFieldsAndControls)
{
    // The database password is stored encoded and lands decoded in vtPassword. Fields this update
    // does not touch, such as the company name and the third stock caption, come from the demo
    // row.
    Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET VTSUNUCU_PASSWORD = 'bmV0c2lz', ISK6NAME = 'Ek %',"
                            " VADE_ALTLIMIT = 1250.5, VADE_GECMISGUN = 45, PRG_BILGI = 'Destek: 0850',"
                            " ISKATALOG = 1, KATALOG_NAME = 'e-Katalog', IADE_AKTIF = 0"));
    a.yukle();
    TProperties& p = a.props();
    EXPECT_EQ(p.vtPassword, QStringLiteral("netsis"));
    EXPECT_EQ(p.IskKolon6, QStringLiteral("Ek %"));
    EXPECT_DOUBLE_EQ(p.Vade_AltLimit, 1250.5);
    EXPECT_EQ(p.Vade_GecmisGun, 45);
    EXPECT_EQ(p.Company, QStringLiteral("TAVO Otomotiv B2B Sipariş Sistemi"));
    EXPECT_EQ(p.StokDurumCaption3, QStringLiteral("TOPLAM"));
    EXPECT_TRUE(p.SepetRehber_HizliCari);
    EXPECT_EQ(a.pencere.bul<QLabel>("StBarMainPanel5")->text(), QStringLiteral("Destek: 0850"));
    // ISKATALOG shows btnTaccat with KATALOG_NAME as its text, while IADE_AKTIF = 0 keeps btnIade
    // hidden.
    EXPECT_FALSE(a.pencere.bul<QWidget>("btnTaccat")->isHidden());
    EXPECT_EQ(a.pencere.bul<QToolButton>("btnTaccat")->text(), QStringLiteral("e-Katalog"));
    EXPECT_TRUE(a.pencere.bul<QWidget>("btnIade")->isHidden());
    EXPECT_FALSE(a.pencere.bul<QLabel>("imgPOS")->pixmap().isNull());
    // The switches of the user type and the representative box come at the end.
    EXPECT_FALSE(a.pencere.bul<QWidget>("btnPlasiyer")->isHidden());
}

// A column the server lacks stops the load with the error; what was read before it stays.
TEST(AyarlariYukle, MissingColumnStopsTheLoadKeepingWhatWasRead)
{
    // The two columns set here are read before the dropped one and land. The values set by hand
    // below stay, so nothing after the failure is written.
    Ayarli a(QStringLiteral("UPDATE TB_AYARLAR SET BANNER_SURE = 9, VADE_UYARI = 1; ALTER TABLE TB_AYARLAR DROP COLUMN VADE_ALTLIMIT"));
    a.props().Vade_AltLimit = 77;
    a.props().Vade_GecmisGun = 3;
    EXPECT_THROW(a.yukle(), db::DbError);
    EXPECT_EQ(a.props().BannerSure, 9);
    EXPECT_TRUE(a.props().Vade_UyariSistemi);
    EXPECT_DOUBLE_EQ(a.props().Vade_AltLimit, 77);
    EXPECT_EQ(a.props().Vade_GecmisGun, 3);
}

// An empty table leaves every field at its default; the user-type switches still run.
TEST(AyarlariYukle, EmptyTableLeavesTheDefaults)
{
    // With no row every field keeps its default, so banner repetitions stay 0 because the raise to
    // 100 needs a row. The shipping list stays empty, and btnPlasiyer is still shown.
    Ayarli a;
    a.p.db.exec(QStringLiteral("DELETE FROM TB_AYARLAR"));
    a.yukle();
    EXPECT_EQ(a.props().BannerLeftTekrar, 0);
    EXPECT_FALSE(a.props().SepetRehber_HizliCari);
    EXPECT_EQ(a.pencere.bul<TRadioGrup>("rdoSevkiyatYeri")->count(), 0);
    EXPECT_FALSE(a.pencere.bul<QWidget>("btnPlasiyer")->isHidden());
}

// Rates are read over the company session; currency 99 has no rate and gives 0.
TEST(DovizKuruGetir, RateOfTheCurrencyOrZero)
{
    Ayarli a;
    db::Session& s = *a.ctx().DataListeModul()->dbSirket;
    EXPECT_DOUBLE_EQ(DovizKuruGetir(s, 1), 35.8612);
    EXPECT_DOUBLE_EQ(DovizKuruGetir(s, 2), 34.2105);
    EXPECT_DOUBLE_EQ(DovizKuruGetir(s, 99), 0.0);
}
