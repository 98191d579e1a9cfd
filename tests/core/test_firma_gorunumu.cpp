// The firm layouts over a window of named parts: what each firm's layout changes, the default
// finish, the firm that keeps the design look, and codes with no layout.
#include "common/TestPencere.h"
#include "common/TestContext.h"
#include "core/FirmaGorunumu.h"
#include "core/KontrolBul.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// What a test can see of every named part of the window, by name.
QMap<QString, QString> gorunum(QWidget* w)
{
    // Builds a name-to-description map of every named QObject under w. Unnamed children are
    // skipped because two snapshots can only be matched by name.
    QMap<QString, QString> out;
    for (QObject* o : w->findChildren<QObject*>()) {
        const QString ad = o->objectName();
        if (ad.isEmpty())
            continue;
        QStringList d;
        // Visibility and caption are added only when the kontrol lookups return a value for that
        // name. After that, only the first matching type in the chain below adds its own fields.
        if (const auto g = kontrol::GorunurMu(w, ad))
            d << QStringLiteral("gorunur=%1").arg(*g);
        if (const auto b = kontrol::BaslikOku(w, ad))
            d << QStringLiteral("baslik=") + *b;
        // For a column, the field, format, index, width and alignment all go into the text, so a
        // change to any one of them shows up as a difference.
        if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
            d << QStringLiteral("alan=") + c->field() << QStringLiteral("bicim=") + c->format()
              << QStringLiteral("sira=%1").arg(c->index()) << QStringLiteral("genislik=%1").arg(c->width())
              << QStringLiteral("hiza=%1").arg(int(c->alignment()));
        } else if (auto* s = qobject_cast<TGridStili*>(o)) {
            d << QStringLiteral("font=%1").arg(s->fontBoyutu()) << QStringLiteral("kalin=%1").arg(s->kalin());
        } else if (auto* t = qobject_cast<TResimSablonu*>(o)) {
            d << QStringLiteral("liste=") + t->liste();
        } else if (auto* wd = qobject_cast<QWidget*>(o)) {
            // For any other widget only the maximum width is recorded. A change to such a widget
            // that is not a visibility or caption change does not show up in farklar.
            d << QStringLiteral("genislik=%1").arg(wd->maximumWidth());
        }
        // Parts are joined with single spaces, so two snapshots of an unchanged part give
        // identical strings.
        out.insert(ad, d.join(QLatin1Char(' ')));
    }
    return out;
}

// Returns the names whose description in sonra differs from the one in once. A name that exists
// only in once is never reported. A name new in sonra is compared with the empty QString that
// value() returns, so it is reported unless its description is also empty.
QStringList farklar(const QMap<QString, QString>& once, const QMap<QString, QString>& sonra)
{
    QStringList out;
    for (auto it = sonra.constBegin(); it != sonra.constEnd(); ++it) {
        if (once.value(it.key()) != it.value())
            out << it.key();
    }
    // Sorting lets the result be compared with varsayilanBitisFarklari using a plain EXPECT_EQ.
    out.sort();
    return out;
}

// Pairs a context with a window built with the basket columns. The constructor sets the firm code
// and the user fields before anything is applied.
struct Firma {
    TestContext c;
    TestPencere w{TestPencere::SepetKolonlari};

    // The defaults (plasiyermi "H", not spare, user type 0) are the plain user that most tests
    // need.
    Firma(const QString& kod, const QString& plasiyermi = QStringLiteral("H"), bool yedek = false, int tip = 0)
    {
        c->Properties().FCompanyBr = kod;
        c->ProgramUser().Plasiyermi = plasiyermi;
        c->ProgramUser().KullaniciTipi = tip;
        c->ProgramUser().bYedek = yedek;
        // depo() is called here, so a snapshot taken before uygula already includes whatever it
        // sets up.
        w.depo();
    }
    // Tests take their before-snapshot between construction and this call.
    void uygula() { FirmaGorunumu(*c, w.w); }
};

// The parts the default finish changes (salesmen and staff also see the stock-movement entry).
QStringList varsayilanBitisFarklari(bool plasiyer)
{
    // These are the twelve names the default finish changes for every user.
    QStringList out{"GridSecim", "IkinciSatir", "IlkSatir", "MaliyetSatiri", "StyleKampanya", "btnGorunum",
                    "edtHizliArama", "imgKampanya", "imgMuadil", "imgSipairsBakiyeKarar", "imgTamamlayici", "imgVarYok"};
    // A salesman gets a thirteenth name.
    if (plasiyer)
        out << "mmStokHareket";
    // QStringList::sort is case-sensitive, so upper-case names come before lower-case ones,
    // exactly as in the list farklar returns.
    out.sort();
    return out;
}

} // namespace

// Each case sets the firm, the salesman flag and the spare flag, applies the layouts, runs its own
// checks and then checks the default finish.
TEST(FirmaGorunumu, LayoutsSwitchWhatTheySay)
{
    struct Case {
        const char* firma;
        const char* plasiyermi;
        bool yedek;
        // Receives the window after uygula has run.
        std::function<void(const TestPencere&)> kontrol;
    } cases[] = {
        {"Sivra", "H", false,
         [](const TestPencere& w) {
             // The first firm shows both fields, sets the label texts and gives the maker-code
             // column its caption and a width of 140.
             for (const char* ad : {"edtOrjinalKodu", "edtGrupKodu"})
                 EXPECT_FALSE(w.bul<QWidget>(ad)->isHidden()) << ad;
             EXPECT_EQ(w.bul<QLabel>("lblOrjinalKodu")->text(), QStringLiteral("Orjinal Kodu"));
             EXPECT_FALSE(w.bul<QLabel>("lblOrjinalKodu")->isHidden());
             EXPECT_EQ(w.bul<QLabel>("lblGrupKodu")->text(), QStringLiteral("Grup Kodu"));
             EXPECT_EQ(w.kolon("grdAramaViewUreticiKodu")->caption(), QStringLiteral("OEM NO"));
             EXPECT_EQ(w.kolon("grdAramaViewUreticiKodu")->width(), 140);
         }},
        {"tunemra", "H", false,
         [](const TestPencere& w) {
             EXPECT_EQ(w.bul<QLabel>("lblOrjinalKodu")->text(), QStringLiteral("Orjinal Kodu"));
             EXPECT_FALSE(w.bul<QWidget>("edtGrupKodu")->isHidden());
             // The tab is hidden for a non-salesman. The next case differs only in plasiyermi "E"
             // and expects the tab to stay visible.
             EXPECT_FALSE(w.pgcStok->isTabVisible(w.pgcStok->indexOf(w.bul<QWidget>("tabMarkaSatis"))));
         }},
        {"tunemra", "E", false, // the tab stays for salesmen
         [](const TestPencere& w) {
             // The tab stays visible because only the salesman flag changed from the previous
             // case.
             EXPECT_TRUE(w.pgcStok->isTabVisible(w.pgcStok->indexOf(w.bul<QWidget>("tabMarkaSatis"))));
         }},
        {"kolbent", "H", false,
         [](const TestPencere& w) {
             // This firm shows the spare checkbox with its own text, moves the brand column to
             // index 2 and hides the original-code field.
             EXPECT_FALSE(w.bul<QWidget>("chkLDYedek")->isHidden());
             EXPECT_EQ(w.bul<QCheckBox>("chkLDYedek")->text(), QStringLiteral("Yerli Üretim"));
             EXPECT_EQ(w.kolon("grdAramaViewMarka")->index(), 2);
             EXPECT_TRUE(w.bul<QWidget>("edtOrjinalKodu")->isHidden());
         }},
        {"Bolvu", "H", false,
         [](const TestPencere& w) {
             EXPECT_FALSE(w.bul<QWidget>("chkLDYedek")->isHidden());
             // Same checkbox as the previous firm, but with different text, so the text comes from
             // each firm's own layout.
             EXPECT_EQ(w.bul<QCheckBox>("chkLDYedek")->text(), QStringLiteral("LD Yedek Parça"));
             EXPECT_EQ(w.kolon("grdAramaViewAciklama")->caption(), QStringLiteral("ARAÇ MODELİ"));
         }},
        {"zenvira", "H", false,
         [](const TestPencere& w) {
             // Name column moved to index 1, brand caption changed and the tabBABS tab hidden in
             // the finance pages.
             EXPECT_EQ(w.kolon("grdAramaViewStokAdi")->index(), 1);
             EXPECT_EQ(w.kolon("grdAramaViewMarka")->caption(), QStringLiteral("MARKA"));
             EXPECT_FALSE(w.pgcFinans->isTabVisible(w.pgcFinans->indexOf(w.bul<QWidget>("tabBABS"))));
         }},
        {"Selvor", "E", true, // spare-parts user: names, costs and euro prices
         [](const TestPencere& w) {
             // With yedek set, both the search and basket name columns are rebound to ORJINAL_KOD
             // and both price columns get the euro format.
             EXPECT_EQ(w.kolon("grdAramaViewStokAdi")->field(), QStringLiteral("ORJINAL_KOD"));
             EXPECT_EQ(w.kolon("grdv_Spt_StokAdi")->field(), QStringLiteral("ORJINAL_KOD"));
             EXPECT_EQ(w.kolon("grdv_Spt_NetToplam")->field(), QStringLiteral("NETTOPLAM"));
             EXPECT_EQ(w.kolon("grdAramaViewListeFiyati")->format(), QStringLiteral(",0.00 €;-,0.00 €"));
             EXPECT_EQ(w.kolon("grdv_Spt_NetFiyat")->format(), QStringLiteral(",0.00 €;-,0.00 €"));
         }},
        {"Selvor", "E", false, // without the spare flag only the common part
         [](const TestPencere& w) {
             // The same firm without yedek keeps stok_adi and an empty format. The changed
             // currency caption shows that the firm's common part still applied.
             EXPECT_EQ(w.kolon("grdAramaViewStokAdi")->field(), QStringLiteral("stok_adi"));
             EXPECT_EQ(w.kolon("grdAramaViewListeFiyati")->format(), QString());
             EXPECT_EQ(w.kolon("grdAramaViewDovizTipi")->caption(), QStringLiteral("PARA BİRİMİ"));
         }},
        {"tavo", "H", false,
         [](const TestPencere& w) {
             EXPECT_EQ(w.kolon("grdAramaViewUreticiKodu")->caption(), QStringLiteral("OEM KODU"));
             EXPECT_EQ(w.kolon("grdAramaViewStokAdi")->width(), 320);
             // The action's own visible flag is cleared.
             EXPECT_FALSE(w.bul<QAction>("mnItemArama_StokHareket")->isVisible());
         }},
    };
    for (const Case& c : cases) {
        // The trace carries the firm, the flag and "yedek" because the same firm appears in more
        // than one case.
        SCOPED_TRACE(std::string(c.firma) + " " + c.plasiyermi + (c.yedek ? " yedek" : ""));
        // A fresh Firma is built for every case, so no layout carries over into the next case.
        Firma f(QString::fromLatin1(c.firma), QString::fromLatin1(c.plasiyermi), c.yedek);
        f.uygula();
        // After the firm's own checks, the imgVarYok template must use imageBuyuk, which shows the
        // default finish also ran.
        c.kontrol(f.w);
        // Every one of these firms gets the default finish too.
        EXPECT_EQ(f.w.depo()->sablon(QStringLiteral("imgVarYok"))->liste(), QStringLiteral("imageBuyuk"));
    }
}

// A code without a layout, and a layout's code in another letter case, get the default finish and
// nothing else.
TEST(FirmaGorunumu, UnknownCodeGetsOnlyTheDefaultFinish)
{
    // Covers an unknown code, two known codes in the wrong letter case and the empty code, each
    // with both salesman values, for eight runs. The case variants show that the firm lookup
    // matches case exactly.
    for (const char* kod : {"acme", "sivra", "TAVO", ""}) {
        for (const char* plasiyermi : {"H", "E"}) {
            SCOPED_TRACE(std::string(kod) + " " + plasiyermi);
            Firma f(QString::fromLatin1(kod), QString::fromLatin1(plasiyermi));
            // Snapshot taken before uygula.
            const auto once = gorunum(f.w.w);
            f.uygula();
            // The difference must equal the default list exactly. Any layout that applied would
            // add names or change the list.
            EXPECT_EQ(farklar(once, gorunum(f.w.w)), varsayilanBitisFarklari(*plasiyermi == 'E'));

            TestPencere& w = f.w;
            // All five default styles become size 10 and bold.
            for (const char* stil : {"IlkSatir", "IkinciSatir", "MaliyetSatiri", "GridSecim", "StyleKampanya"}) {
                EXPECT_EQ(w.depo()->stil(QString::fromLatin1(stil))->fontBoyutu(), 10) << stil;
                EXPECT_TRUE(w.depo()->stil(QString::fromLatin1(stil))->kalin()) << stil;
            }
            // StyleRenk1 is not in the default list and stays at size 0, which shows that other
            // styles are left alone.
            EXPECT_EQ(w.depo()->stil(QStringLiteral("StyleRenk1"))->fontBoyutu(), 0);
            EXPECT_FALSE(w.bul<QWidget>("btnGorunum")->isHidden());
            EXPECT_EQ(w.bul<QWidget>("edtHizliArama")->maximumWidth(), 400);
            // The stock-movement entry ends up visible exactly when plasiyermi is "E".
            EXPECT_EQ(w.bul<QAction>("mmStokHareket")->isVisible(), *plasiyermi == 'E');
        }
    }
}

TEST(FirmaGorunumu, TheExceptedFirmKeepsTheDesignLook)
{
    // The firm named by VarsayilanBitisDisiFirma, as a salesman with user type 2. Its checks are
    // the opposite of what the default finish sets.
    Firma f(QString::fromLatin1(VarsayilanBitisDisiFirma), QStringLiteral("E"), false, 2);
    f.uygula();
    TStilDeposu* d = f.w.depo();
    // The template stays imageKucuk, IlkSatir stays size 9 and not bold, btnGorunum is hidden and
    // the search width is not 400.
    EXPECT_EQ(d->sablon(QStringLiteral("imgKampanya"))->liste(), QStringLiteral("imageKucuk"));
    EXPECT_EQ(d->stil(QStringLiteral("IlkSatir"))->fontBoyutu(), 9);
    EXPECT_FALSE(d->stil(QStringLiteral("IlkSatir"))->kalin());
    // GridSecim is bold even here, so a bold GridSecim alone does not prove the default finish
    // ran.
    EXPECT_TRUE(d->stil(QStringLiteral("GridSecim"))->kalin());
    EXPECT_TRUE(f.w.bul<QWidget>("btnGorunum")->isHidden());
    EXPECT_NE(f.w.bul<QWidget>("edtHizliArama")->maximumWidth(), 400);
    EXPECT_TRUE(f.w.bul<QAction>("mmStokHareket")->isVisible()); // its own layout, for staff
}

// The grids follow their styles and templates: a bound view takes the font, an icon column the size.
TEST(FirmaGorunumu, BoundGridsFollowTheFinish)
{
    // An unknown code, so only the default finish applies.
    Firma f(QStringLiteral("acme"));
    // The grid and the muadil column are bound before uygula. Afterwards the grid must carry the
    // style's font (size 10, bold) and the column the template's Large icon size.
    f.w.depo()->GridaBagla(f.w.arama);
    f.w.depo()->sablon(QStringLiteral("imgMuadil"))->baglan(f.w.kolon("grdAramaViewmuadil"));
    f.uygula();
    EXPECT_EQ(f.w.arama->gridStyle().fontPointSize, 10);
    EXPECT_TRUE(f.w.arama->gridStyle().bold);
    EXPECT_EQ(f.w.kolon("grdAramaViewmuadil")->iconMap()->size(), liste::IconSize::Large);
}

// Every part a layout names exists in the window's search page (the basket's come with the basket).
TEST(FirmaGorunumu, LayoutsNameExistingParts)
{
    // Built with the basket columns because some layouts name basket parts.
    TestPencere w{TestPencere::SepetKolonlari};
    w.depo();
    // Collects the default finish and the changes of every firm variant into one list.
    std::vector<TFirmaDegisiklik> hepsi = VarsayilanBitis();
    for (const TFirmaVaryanti& v : FirmaVaryantlari())
        hepsi.insert(hepsi.end(), v.degisiklikler.begin(), v.degisiklikler.end());
    for (const TFirmaDegisiklik& d : hepsi)
        EXPECT_NE(kontrol::Bul(w.w, d.ad), nullptr) << d.ad.toStdString();
}
