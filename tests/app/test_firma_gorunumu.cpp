// The firm layouts over the program's main window: what each firm's layout changes among its named
// parts, the default finish, the firm that keeps the design look, codes with no layout, and, through
// the start-up, the firm's own search criteria with their labels, the second group level and the
// alternate captions of the grid's headers.
#include "app/ListeMain.h"
#include "common/HataPenceresi.h"
#include "common/ProgramPenceresi.h"
#include "common/QtPrinters.h"
#include "common/TestContext.h"
#include "core/FirmaGorunumu.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// What a test can see of every named part of the window, by name.
QMap<QString, QString> gorunum(QWidget* w)
{
    QMap<QString, QString> out;
    for (QObject* o : w->findChildren<QObject*>()) {
        const QString ad = o->objectName();
        if (ad.isEmpty())
            continue;
        QStringList d;
        if (const auto g = kontrol::GorunurMu(w, ad))
            d << QStringLiteral("gorunur=%1").arg(*g);
        if (const auto b = kontrol::BaslikOku(w, ad))
            d << QStringLiteral("baslik=") + *b;
        if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
            d << QStringLiteral("alan=") + c->field() << QStringLiteral("bicim=") + c->format()
              << QStringLiteral("sira=%1").arg(c->index()) << QStringLiteral("genislik=%1").arg(c->width())
              << QStringLiteral("hiza=%1").arg(int(c->alignment())) << QStringLiteral("ipucu=") + c->headerHint();
        } else if (auto* s = qobject_cast<TGridStili*>(o)) {
            d << QStringLiteral("font=%1").arg(s->fontBoyutu()) << QStringLiteral("kalin=%1").arg(s->kalin());
        } else if (auto* t = qobject_cast<TResimSablonu*>(o)) {
            d << QStringLiteral("liste=") + t->liste();
        } else if (auto* cmb = qobject_cast<QComboBox*>(o)) {
            d << QStringLiteral("kalem=%1").arg(cmb->count());
        } else if (auto* wd = qobject_cast<QWidget*>(o)) {
            d << QStringLiteral("genislik=%1").arg(wd->maximumWidth());
        }
        out.insert(ad, d.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList farklar(const QMap<QString, QString>& once, const QMap<QString, QString>& sonra)
{
    QStringList out;
    for (auto it = sonra.constBegin(); it != sonra.constEnd(); ++it) {
        if (once.value(it.key()) != it.value())
            out << it.key();
    }
    out.sort();
    return out;
}

// The main window of a firm, not started: the layout is applied by hand for the user a case names.
struct Firma {
    TestContext c{[](TestContext& t) {
        QFile::copy(QStringLiteral(LISTE_APP_SOURCE_DIR "/DElsttrk.ini"), t.path(QStringLiteral("DElsttrk.ini")));
    }};
    QTemporaryDir duzen;
    std::unique_ptr<TfrmListeMain> w;

    explicit Firma(const QString& kod, const QString& plasiyermi = QStringLiteral("H"), bool yedek = false, int tip = 0)
    {
        c->Properties().FCompanyBr = kod;
        c->ProgramUser().Plasiyermi = plasiyermi;
        c->ProgramUser().KullaniciTipi = tip;
        c->ProgramUser().bYedek = yedek;
        TfrmListeMainSecenekler s;
        s.duzenKlasoru = duzen.path();
        w = std::make_unique<TfrmListeMain>(*c, s);
    }
    void uygula()
    {
        // This window has no database: a layout step that needs one ends in the error window,
        // which is answered with "Devam".
        HataPenceresiniGec gec;
        FirmaGorunumu(*c, w.get());
    }

    template <typename T = QObject>
    T* bul(const char* ad) const
    {
        return kontrol::Bul<T>(w.get(), QString::fromLatin1(ad));
    }
    liste::GridColumn* kolon(const char* ad) const { return bul<liste::GridColumn>(ad); }
    bool sekmeGorunur(const char* sayfa) const
    {
        return kontrol::GorunurMu(w.get(), QString::fromLatin1(sayfa)).value_or(false);
    }
    TStilDeposu* depo() const { return TStilDeposu::Al(w.get()); }
};

// The parts the default finish changes (salesmen and staff also see the stock-movement entry).
QStringList varsayilanBitisFarklari(bool plasiyer)
{
    QStringList out{"GridSecim", "IkinciSatir", "IlkSatir", "MaliyetSatiri", "StyleKampanya", "btnGorunum",
                    "edtHizliArama", "imgKampanya", "imgMuadil", "imgSipairsBakiyeKarar", "imgTamamlayici", "imgVarYok"};
    if (plasiyer)
        out << "mmStokHareket";
    out.sort();
    return out;
}

// The tooltip the header shows while the mouse rests on a column's caption.
QString basliktakiIpucu(liste::GridView* v, liste::GridColumn* c)
{
    QHeaderView* h = v->horizontalHeader();
    const QPoint pos(h->sectionViewportPosition(c->index()) + h->sectionSize(c->index()) / 2, h->height() / 2);
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QHelpEvent e(QEvent::ToolTip, pos, h->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(h->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The program of a firm for one persona, logged in through the real login window.
struct BaslamisFirma : ProgramPenceresi {
    explicit BaslamisFirma(const char* firma, const Persona& persona = kCustomer)
        : ProgramPenceresi(persona, [firma](ProgramSetup& p) {
              p.ctx->Properties().FCompanyBr = QString::fromLatin1(firma);
              p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0,"
                                       " FATURA_KILIT = 0, COKLUCARI = 0, EKRAN_KARARTMA = 0"));
          })
    {
        w->resize(1280, 800);
        EXPECT_TRUE(girisYap(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password)));
        EXPECT_TRUE(w->BaslangicBitti());
    }
    TAramaSayfasi* a() const { return w->tabArama; }
};

} // namespace

TEST(FirmaGorunumu, LayoutsSwitchWhatTheySay)
{
    struct Case {
        const char* firma;
        const char* plasiyermi;
        bool yedek;
        std::function<void(const Firma&)> kontrol;
    } cases[] = {
        {"Sivra", "H", false,
         [](const Firma& f) {
             // The firm's own criteria come with their labels, not as hints inside the boxes.
             for (const char* ad : {"edtOrjinalKodu", "edtGrupKodu", "lblOrjinalKodu", "lblGrupKodu"})
                 EXPECT_FALSE(f.bul<QWidget>(ad)->isHidden()) << ad;
             EXPECT_EQ(f.bul<QLabel>("lblOrjinalKodu")->text(), QStringLiteral("Orjinal Kodu"));
             EXPECT_EQ(f.bul<QLabel>("lblGrupKodu")->text(), QStringLiteral("Grup Kodu"));
             EXPECT_EQ(f.bul<QLineEdit>("edtOrjinalKodu")->placeholderText(), QString());
             EXPECT_EQ(f.kolon("grdAramaViewUreticiKodu")->caption(), QStringLiteral("OEM NO"));
             EXPECT_EQ(f.kolon("grdAramaViewUreticiKodu")->headerHint(), QStringLiteral("Orijinal Ekipman Numarası"));
             EXPECT_EQ(f.kolon("grdAramaViewUreticiKodu")->width(), 140);
             EXPECT_TRUE(f.bul<QWidget>("cmbAlt2")->isHidden());
         }},
        {"tunemra", "H", false,
         [](const Firma& f) {
             EXPECT_EQ(f.bul<QLabel>("lblOrjinalKodu")->text(), QStringLiteral("Orjinal Kodu"));
             EXPECT_FALSE(f.bul<QWidget>("lblGrupKodu")->isHidden());
             EXPECT_FALSE(f.bul<QWidget>("edtGrupKodu")->isHidden());
             EXPECT_FALSE(f.sekmeGorunur("tabMarkaSatis"));
             EXPECT_EQ(f.kolon("grdAramaViewKampanya")->width(), 60);
         }},
        {"tunemra", "E", false, // the tab stays for salesmen
         [](const Firma& f) { EXPECT_TRUE(f.sekmeGorunur("tabMarkaSatis")); }},
        {"kolbent", "H", false,
         [](const Firma& f) {
             EXPECT_FALSE(f.bul<QWidget>("chkLDYedek")->isHidden());
             EXPECT_EQ(f.bul<QCheckBox>("chkLDYedek")->text(), QStringLiteral("Yerli Üretim"));
             EXPECT_EQ(f.kolon("grdAramaViewMarka")->index(), 2);
             EXPECT_TRUE(f.bul<QWidget>("edtOrjinalKodu")->isHidden());
             EXPECT_TRUE(f.bul<QWidget>("lblOrjinalKodu")->isHidden());
         }},
        {"Bolvu", "H", false,
         [](const Firma& f) {
             EXPECT_FALSE(f.bul<QWidget>("chkLDYedek")->isHidden());
             EXPECT_EQ(f.bul<QCheckBox>("chkLDYedek")->text(), QStringLiteral("LD Yedek Parça"));
             EXPECT_EQ(f.kolon("grdAramaViewAciklama")->caption(), QStringLiteral("ARAÇ MODELİ"));
             EXPECT_EQ(f.kolon("grdAramaViewAciklama1")->headerHint(), QStringLiteral("Motor Tipi"));
         }},
        {"zenvira", "H", false,
         [](const Firma& f) {
             EXPECT_EQ(f.kolon("grdAramaViewStokAdi")->index(), 1);
             EXPECT_EQ(f.kolon("grdAramaViewMarka")->caption(), QStringLiteral("MARKA"));
             EXPECT_FALSE(f.sekmeGorunur("tabBABS"));
             // The second group level shows, with its label.
             EXPECT_FALSE(f.bul<QWidget>("cmbAlt2")->isHidden());
             EXPECT_FALSE(f.bul<QWidget>("lblAlt2")->isHidden());
         }},
        {"Selvor", "E", true, // spare-parts user: names, costs and euro prices (the basket's come with it)
         [](const Firma& f) {
             EXPECT_EQ(f.kolon("grdAramaViewStokAdi")->field(), QStringLiteral("ORJINAL_KOD"));
             EXPECT_EQ(f.kolon("grdAramaViewNetMaliyet")->field(), QStringLiteral("netmaliyet"));
             EXPECT_EQ(f.kolon("grdAramaViewListeFiyati")->format(), QStringLiteral(",0.00 €;-,0.00 €"));
             EXPECT_EQ(f.kolon("grdAramaViewKDVDahilMaliyet")->format(), QStringLiteral(",0.00 €;-,0.00 €"));
         }},
        {"Selvor", "E", false, // without the spare flag only the common part
         [](const Firma& f) {
             EXPECT_EQ(f.kolon("grdAramaViewStokAdi")->field(), QStringLiteral("stok_adi"));
             EXPECT_EQ(f.kolon("grdAramaViewListeFiyati")->format(), QStringLiteral(",0.00;-,0.00"));
             EXPECT_EQ(f.kolon("grdAramaViewDovizTipi")->caption(), QStringLiteral("PARA BİRİMİ"));
         }},
        {"tavo", "H", false,
         [](const Firma& f) {
             EXPECT_EQ(f.kolon("grdAramaViewUreticiKodu")->caption(), QStringLiteral("OEM KODU"));
             EXPECT_EQ(f.kolon("grdAramaViewRafKodu")->headerHint(), QStringLiteral("Raf Kodu"));
             EXPECT_EQ(f.kolon("grdAramaViewStokAdi")->width(), 320);
             EXPECT_FALSE(f.bul<QAction>("mnItemArama_StokHareket")->isVisible());
             EXPECT_TRUE(f.bul<QWidget>("cmbAlt2")->isHidden());
             EXPECT_TRUE(f.bul<QWidget>("lblAlt2")->isHidden());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firma) + " " + c.plasiyermi + (c.yedek ? " yedek" : ""));
        Firma f(QString::fromLatin1(c.firma), QString::fromLatin1(c.plasiyermi), c.yedek);
        f.uygula();
        c.kontrol(f);
        // Every one of these firms gets the default finish too.
        EXPECT_EQ(f.depo()->sablon(QStringLiteral("imgVarYok"))->liste(), QStringLiteral("imageBuyuk"));
    }
}

// A code without a layout, and a layout's code in another letter case, get the default finish and
// nothing else.
TEST(FirmaGorunumu, UnknownCodeGetsOnlyTheDefaultFinish)
{
    for (const char* kod : {"acme", "sivra", "TAVO"}) {
        for (const char* plasiyermi : {"H", "E"}) {
            SCOPED_TRACE(std::string(kod) + " " + plasiyermi);
            Firma f(QString::fromLatin1(kod), QString::fromLatin1(plasiyermi));
            const auto once = gorunum(f.w.get());
            f.uygula();
            EXPECT_EQ(farklar(once, gorunum(f.w.get())), varsayilanBitisFarklari(*plasiyermi == 'E'));

            for (const char* stil : {"IlkSatir", "IkinciSatir", "MaliyetSatiri", "GridSecim", "StyleKampanya"}) {
                EXPECT_EQ(f.depo()->stil(QString::fromLatin1(stil))->fontBoyutu(), 10) << stil;
                EXPECT_TRUE(f.depo()->stil(QString::fromLatin1(stil))->kalin()) << stil;
            }
            EXPECT_EQ(f.depo()->stil(QStringLiteral("StyleRenk1"))->fontBoyutu(), 0);
            EXPECT_FALSE(f.bul<QWidget>("btnGorunum")->isHidden());
            EXPECT_EQ(f.bul<QWidget>("edtHizliArama")->maximumWidth(), 400);
            EXPECT_EQ(f.bul<QAction>("mmStokHareket")->isVisible(), *plasiyermi == 'E');
        }
    }
}

TEST(FirmaGorunumu, TheExceptedFirmKeepsTheDesignLook)
{
    Firma f(QString::fromLatin1(VarsayilanBitisDisiFirma), QStringLiteral("E"), false, 2);
    f.uygula();
    TStilDeposu* d = f.depo();
    EXPECT_EQ(d->sablon(QStringLiteral("imgKampanya"))->liste(), QStringLiteral("imageKucuk"));
    EXPECT_EQ(d->stil(QStringLiteral("IlkSatir"))->fontBoyutu(), 9);
    EXPECT_FALSE(d->stil(QStringLiteral("IlkSatir"))->kalin());
    EXPECT_TRUE(d->stil(QStringLiteral("GridSecim"))->kalin());
    EXPECT_TRUE(f.bul<QWidget>("btnGorunum")->isHidden());
    EXPECT_NE(f.bul<QWidget>("edtHizliArama")->maximumWidth(), 400);
    EXPECT_TRUE(f.bul<QAction>("mmStokHareket")->isVisible()); // its own layout, for staff
    EXPECT_TRUE(f.kolon("grdAramaViewRafKodu")->isVisible());
}

// The search grid follows the finish: the view takes the font, the status columns the large pictures.
TEST(FirmaGorunumu, TheSearchGridFollowsTheFinish)
{
    Firma f(QStringLiteral("acme"));
    f.uygula();
    liste::GridView* v = f.w->tabArama->grdAramaView;
    EXPECT_EQ(v->gridStyle().fontPointSize, 10);
    EXPECT_TRUE(v->gridStyle().bold);
    EXPECT_EQ(f.kolon("grdAramaViewmuadil")->iconMap()->size(), liste::IconSize::Large);
    EXPECT_EQ(f.kolon("grdAramaViewStokDurumu")->iconMap()->size(), liste::IconSize::Large);
}

// Every part a layout names is a part of the main window.
TEST(FirmaGorunumu, LayoutsNameExistingParts)
{
    Firma f(QStringLiteral("acme"));
    std::vector<TFirmaDegisiklik> hepsi = VarsayilanBitis();
    for (const TFirmaVaryanti& v : FirmaVaryantlari())
        hepsi.insert(hepsi.end(), v.degisiklikler.begin(), v.degisiklikler.end());
    for (const TFirmaDegisiklik& d : hepsi)
        EXPECT_NE(kontrol::Bul(f.w.get(), d.ad), nullptr) << d.ad.toStdString();
}

// Through the start-up: the firm's criteria stand labelled on the search page and feed the search.
TEST(FirmaGorunumu, FirmCriteriaShowWithTheirLabelsAndFeedTheSearch)
{
    BaslamisFirma f("Sivra");
    TAramaSayfasi* a = f.a();
    for (QLineEdit* e : {a->edtOrjinalKodu, a->edtGrupKodu})
        EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
    EXPECT_TRUE(a->lblOrjinalKodu->isVisible());
    EXPECT_TRUE(a->lblGrupKodu->isVisible());
    EXPECT_EQ(a->lblOrjinalKodu->text(), QStringLiteral("Orjinal Kodu"));
    EXPECT_EQ(a->lblOrjinalKodu->buddy(), a->edtOrjinalKodu);
    EXPECT_EQ(a->lblGrupKodu->text(), QStringLiteral("Grup Kodu"));
    // The label stands beside its box.
    EXPECT_LT(a->lblOrjinalKodu->geometry().right(), a->edtOrjinalKodu->geometry().left());
    EXPECT_LE(std::abs(a->lblOrjinalKodu->geometry().center().y() - a->edtOrjinalKodu->geometry().center().y()), 4);
    EXPECT_FALSE(a->cmbAlt2->isVisible());
    EXPECT_FALSE(a->lblAlt2->isVisible());

    a->edtOrjinalKodu->setText(QStringLiteral("0986"));
    a->edtGrupKodu->setText(QStringLiteral("FR"));
    const TAramaParametreleri p = a->AramaParametreleri();
    EXPECT_EQ(p.ANAGRUP, QStringLiteral("0986"));
    EXPECT_EQ(p.ALTGRUP1, QStringLiteral("FR"));
    f.p.dialogs->clear();
    a->btnBul->click();
    EXPECT_TRUE(a->qryListeAcik());
}

// The second group level: hidden where no layout uses it, shown and filled where one does.
TEST(FirmaGorunumu, SecondGroupLevelIsFilledWhereTheLayoutShowsIt)
{
    {
        BaslamisFirma f("zenvira");
        TAramaSayfasi* a = f.a();
        EXPECT_TRUE(a->cmbAlt2->isVisible());
        EXPECT_TRUE(a->lblAlt2->isVisible());
        const int satir = f.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ALTGRUP2")).toInt();
        ASSERT_GT(satir, 0);
        EXPECT_EQ(a->cmbAlt2->count(), satir);
        a->cmbAlt2->setCurrentIndex(0);
        EXPECT_EQ(a->AramaParametreleri().ALTGRUP2, a->cmbAlt2->itemData(0).toString());
    }
    {
        BaslamisFirma f("tavo");
        EXPECT_FALSE(f.a()->cmbAlt2->isVisible());
        EXPECT_FALSE(f.a()->lblAlt2->isVisible());
        EXPECT_EQ(f.a()->cmbAlt2->count(), 0);
    }
}

// The header of a column shows its alternate caption under the mouse; other headers show nothing.
TEST(FirmaGorunumu, HeadersShowTheAlternateCaption)
{
    BaslamisFirma f("tavo");
    TAramaSayfasi* a = f.a();
    liste::GridView* v = a->grdAramaView;
    for (liste::GridColumn* c : {a->kolon(QStringLiteral("grdAramaViewRafKodu")), a->kolon(QStringLiteral("grdAramaViewstokkodu"))})
        c->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(basliktakiIpucu(v, a->kolon(QStringLiteral("grdAramaViewRafKodu"))), QStringLiteral("Raf Kodu"));
    EXPECT_EQ(basliktakiIpucu(v, a->kolon(QStringLiteral("grdAramaViewstokkodu"))), QString());
}
