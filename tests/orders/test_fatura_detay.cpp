// The invoice detail window over the demo data's ERP documents: header, lines by the document
// kind's filter, extra texts and totals; the printed invoice with the amount in words; the
// e-document link and the cargo number.
#include "common/Modal.h"
#include "common/TestPencere.h"
#include "Ekran.h"
#include "core/util/SayiYazi.h"
#include "messages/KargoNerede.h"
#include "orders/FaturaDetay.h"
#include "ui/Grid.h"
#include "ui/Report.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The window's key for a document: number, customer code, the customer's name as shown, and the
// document date.
struct Belge {
    QString no, cari, isim;
    QDate tarih;
};

// One logged-in program on kStaff per test, with its database reachable as tdb.
struct Detay {
    GirisliProgram g{kStaff};
    // Declared after g, so g is built before the reference to its database is taken.
    TestDatabase& tdb = g.p.db;

    // A demo document of that kind; with or without an e-document.
    Belge belge(const QString& ftirsip, bool ebelge = false)
    {
        // Picks the lowest-numbered document of the kind that has more than one line, with or
        // without a TB_EBELGE row, so the line checks see at least two rows.
        const QString kosul = ebelge ? QStringLiteral("EXISTS") : QStringLiteral("NOT EXISTS");
        const QString no = tdb.scalar(QStringLiteral("SELECT f.FATIRS_NO FROM TBLFATUIRS f WHERE f.FTIRSIP = '%1' AND %2"
                                                     " (SELECT 1 FROM TB_EBELGE e WHERE e.BELGE_NO = f.FATIRS_NO)"
                                                     " AND f.FATKALEM_ADEDI > 1 ORDER BY f.FATIRS_NO LIMIT 1")
                                          .arg(ftirsip, kosul));
        // An empty number is reported, but the lookups still run, so later checks fail too.
        EXPECT_FALSE(no.isEmpty()) << ftirsip.toStdString();
        Belge b;
        b.no = no;
        b.cari = tdb.scalar(QStringLiteral("SELECT CARI_KODU FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(no));
        b.isim = tdb.scalar(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(b.cari));
        // TARIH is stored with a time part, and only its first ten characters are parsed; for
        // example "2026-12-01 00:00:00" gives 2026-12-01.
        b.tarih = QDate::fromString(tdb.scalar(QStringLiteral("SELECT TARIH FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(no)).left(10),
                                    QStringLiteral("yyyy-MM-dd"));
        return b;
    }

    // Sets every field the window reads and only then calls FormShow, which loads the document.
    // The portal address is fixed so the e-document link can be compared exactly.
    std::unique_ptr<TFrmFaturaDetay> ac(const Belge& b)
    {
        auto f = std::make_unique<TFrmFaturaDetay>(g.ctx());
        f->FaturaNo = b.no;
        f->CariKodu = b.cari;
        f->fTarih = b.tarih;
        f->edtCariIsim->setText(b.isim);
        f->EBelgePortali = QStringLiteral("https://ebelge.example/");
        f->FormShow();
        return f;
    }
};

// Gets a PDF's text through the pdftotext tool with -layout, written to standard output ("-"), and
// waits up to 20 seconds. If the tool cannot run, the text is empty and every contains check
// fails.
QString pdfMetni(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(FaturaDetay, LineFilterOfEachDocumentKind)
{
    struct Durum {
        const char* ftirsip;
        const char* gc;
        const char* bg;
    };
    // Each kind maps to an in/out code and a document type: 1 gives C/F, 2 gives G/F, 3 gives C/I
    // and 4 gives G/I. Kind 6 and an empty kind give empty filters.
    const Durum durumlar[] = {{"1", "C", "F"}, {"2", "G", "F"}, {"3", "C", "I"}, {"4", "G", "I"}, {"6", "", ""}, {"", "", ""}};
    for (const Durum& d : durumlar) {
        const auto s = TFrmFaturaDetay::Suzgec(QString::fromLatin1(d.ftirsip));
        EXPECT_EQ(s.gcKod, QString::fromLatin1(d.gc)) << d.ftirsip;
        EXPECT_EQ(s.bgTip, QString::fromLatin1(d.bg)) << d.ftirsip;
    }
}

TEST(FaturaDetay, OpensAnInvoiceWithItsLinesTextsAndTotals)
{
    Detay t;
    const Belge b = t.belge(QStringLiteral("1"), true);
    auto f = t.ac(b);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fatura Detay"));
    EXPECT_EQ(f->edtNumara->text(), b.no);
    EXPECT_EQ(f->edtCariKod->text(), b.cari);
    EXPECT_EQ(f->edtCariIsim->text(), b.isim);
    EXPECT_EQ(f->edtTarih->text(), b.tarih.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(f->edtTipi->text(), QStringLiteral("Açık"));

    // The expected line count: stock movements with the document's number whose description holds
    // the customer code.
    const int satir = t.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = '%1' AND STHAR_ACIKLAMA = '%2'")
                                       .arg(b.no, b.cari)).toInt();
    ASSERT_GT(satir, 1);
    ASSERT_EQ(f->grdFaturaSatirView->rowCount(), satir);
    // the first discount is shown as a percentage again
    const double isk = f->grdFaturaSatirView->value(0, QStringLiteral("STHAR_SATISK")).toDouble();
    // ISK1 is STHAR_SATISK times 100000; a stored 0.0001, for example, shows as 10.
    EXPECT_NEAR(f->grdFaturaSatirView->value(0, QStringLiteral("ISK1")).toDouble(), isk * 100000, 1e-6);

    const QString ek = t.tdb.scalar(QStringLiteral("SELECT ACIK1 || '|' || ACIK2 || '|' || ACIK3 || '|' || ACIK4 FROM TBLFATUEK"
                                                   " WHERE FATIRSNO = '%1' AND CKOD = '%2' AND FKOD = '1'").arg(b.no, b.cari));
    // The four extra texts are compared as one string joined with '|': parcel count, cargo,
    // balance tracking and requested dispatch.
    EXPECT_EQ(QStringList({f->edtKoliAdedi->text(), f->edtKargo->text(), f->edtBakiyeTakip->text(), f->edtIstenenSevk->text()})
                  .join(QLatin1Char('|')),
              ek);

    const double genel = t.tdb.scalar(QStringLiteral("SELECT GENELTOPLAM FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(b.no)).toDouble();
    const double kdv = t.tdb.scalar(QStringLiteral("SELECT KDV FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(b.no)).toDouble();
    // Totals use the format ",0.00;-,0.00", and the subtotal is the grand total less VAT.
    EXPECT_EQ(f->lblGenelToplam->text(), liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), genel));
    EXPECT_EQ(f->edtAraToplam->text(), liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), genel - kdv));
    // The quantity label shows the number of lines.
    EXPECT_EQ(f->lblTopMik->text(), QString::number(satir));
    EXPECT_FALSE(f->btnEBelge->isHidden());
    EXPECT_TRUE(f->btnKargomNerede->isHidden()); // only the "Varlen" layout tracks cargo
    EkranKaydet(f.get(), QStringLiteral("fatura-detay"));
    // Page 1 is the totals page. The lines page is shown again before the copy check.
    f->pgcFatura->setCurrentIndex(1);
    EkranKaydet(f.get(), QStringLiteral("fatura-detay-toplam"));
    f->pgcFatura->setCurrentIndex(0);

    // "Kopyala": the focused cell
    f->grdFaturaSatirView->setCurrentIndex(f->grdFaturaSatirView->model()->index(0, 0));
    // Cell (0,0) is expected to hold the stock code, which the clipboard must then contain.
    f->mmKopyalaClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), f->grdFaturaSatirView->value(0, QStringLiteral("STOK_KODU")).toString());
}

TEST(FaturaDetay, PurchaseDispatchNoteListsIncomingDispatchLinesOnly)
{
    Detay t;
    const QString cari = t.tdb.scalar(QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT"));
    const QString stok = t.tdb.scalar(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"));
    // A purchase dispatch note of kind '4', numbered G77 and dated 2026-11-20, written by hand.
    t.tdb.exec(QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV,"
                              " GENELTOPLAM, FATKALEM_ADEDI) VALUES (0, '4', 'G77', '%1', '2026-11-20 00:00:00', 2, 300, 60, 360, 1)")
                   .arg(cari));
    // one incoming dispatch line, and lines of the same number that the filter must leave out
    const char* satirlar[][3] = {{"G", "I", "3"}, {"C", "I", "4"}, {"G", "F", "2"}};
    int sira = 0;
    // Quantities tell the lines apart: the G/I line (3) matches kind 4's filter, while the C/I
    // line (4) and the G/F line (2) share its number but not its filter.
    for (const auto& s : satirlar)
        t.tdb.exec(QStringLiteral("INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD,"
                                  " STHAR_BGTIP, STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_ACIKLAMA, STHAR_CARIKOD, SIRA)"
                                  " VALUES (0, 1, '%1', 'G77', '4', '%2', '%3', '2026-11-20 00:00:00', %4, 100, 100, '%5', '%5', %6)")
                       .arg(stok, QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2]), cari)
                       .arg(++sira));
    // The name is left empty, and the date matches the header.
    auto f = t.ac({QStringLiteral("G77"), cari, QString(), QDate(2026, 11, 20)});
    ASSERT_EQ(f->grdFaturaSatirView->rowCount(), 1);
    EXPECT_DOUBLE_EQ(f->grdFaturaSatirView->value(0, QStringLiteral("STHAR_GCMIK")).toDouble(), 3);
    // G77 has no TB_EBELGE row, so the e-document button stays hidden.
    EXPECT_TRUE(f->btnEBelge->isHidden());

    // the date is part of the key: another day finds nothing and fills nothing
    auto yok = t.ac({QStringLiteral("G77"), cari, QString(), QDate(2026, 11, 21)});
    EXPECT_TRUE(yok->qryFatura().isEmpty());
    EXPECT_TRUE(yok->edtNumara->text().isEmpty());
    EXPECT_EQ(yok->grdFaturaSatirView->rowCount(), 0);
}

TEST(FaturaDetay, PrintShowsTheAmountInWords)
{
    Detay t;
    const Belge b = t.belge(QStringLiteral("1"));
    auto f = t.ac(b);
    const double genel = t.tdb.scalar(QStringLiteral("SELECT GENELTOPLAM FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(b.no)).toDouble();
    // The expected text is the same conversion with 0 as its second argument, prefixed with
    // "YALNIZ : ".
    const QString yazi = QStringLiteral("YALNIZ : ") + util::SayiyiYaziyaCevir(genel, 0);
    EXPECT_EQ(f->YaziIle(), yazi);
    EXPECT_TRUE(f->YaziIle().contains(QStringLiteral(".TL"))) << f->YaziIle().toStdString();

    int gosterilen = 0;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
    // The report is written to a PDF instead of being shown; gosterilen checks that the print
    // button shows exactly one report.
    f->RaporGoster = [&](const liste::Report& r) {
        ++gosterilen;
        ASSERT_TRUE(r.writePdf(pdf));
    };
    f->btnBasimYapClick();
    ASSERT_EQ(gosterilen, 1);
    // Only when LISTE_EKRAN is set, the first page is also saved as an image.
    if (!qEnvironmentVariable("LISTE_EKRAN").isEmpty())
        f->FaturaRaporu().pageImage(1).save(QDir(qEnvironmentVariable("LISTE_EKRAN")).filePath(QStringLiteral("fatura-baski.png")));
    // simplified turns each run of whitespace in the layout text into one space before searching.
    const QString metin = pdfMetni(pdf).simplified();
    EXPECT_TRUE(metin.contains(QStringLiteral("YALNIZ :"))) << metin.toStdString();
    // Only the first 20 characters of the amount in words are searched for.
    EXPECT_TRUE(metin.contains(util::SayiyiYaziyaCevir(genel, 0).simplified().left(20))) << metin.toStdString();
    for (const char* s : {"BRÜT TOPLAM", "SATIR İSKONTO", "ARA TOPLAM", "K.D.V.", "GENEL TOPLAM", "Sayfa 1 / 1"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(metin.contains(b.no));
    EXPECT_TRUE(metin.contains(f->grdFaturaSatirView->value(0, QStringLiteral("STOK_KODU")).toString()));
}

TEST(FaturaDetay, EDocumentOnlyForInvoicesThroughTheBrowser)
{
    Detay t;
    // Customer id 39 must appear as MusteriId in the portal address.
    t.g.ctx().Properties().MusteriID = QStringLiteral("39");
    const Belge b = t.belge(QStringLiteral("1"), true);
    // an id that would break out of its query value is encoded
    t.tdb.exec(QStringLiteral("UPDATE TB_EBELGE SET UUID = 'a&b=c', TIP = 'EFATURA' WHERE BELGE_NO = '%1'").arg(b.no));
    auto f = t.ac(b);
    f->btnEBelgeClick();
    // Opening goes through the program's browser. The uuid a&b=c appears as a%26b%3Dc, so
    // MusteriId, uuid and Tip stay three parameters.
    ASSERT_EQ(t.g.p.browser->opened.size(), 1);
    EXPECT_EQ(t.g.p.browser->openedTexts().first(),
              QStringLiteral("https://ebelge.example/home/index?MusteriId=39&uuid=a%26b%3Dc&Tip=EFATURA"));

    // a portal address that is no web address is not opened
    f->EBelgePortali = QStringLiteral("file:///etc");
    f->btnEBelgeClick();
    // The count stays at one: the file address was not opened.
    EXPECT_EQ(t.g.p.browser->opened.size(), 1);

    // a dispatch note with an e-document row: nothing happens
    const QString irs = t.tdb.scalar(QStringLiteral("SELECT FATIRS_NO FROM TBLFATUIRS WHERE FTIRSIP = '3' LIMIT 1"));
    ASSERT_FALSE(irs.isEmpty());
    const QString irsCari = t.tdb.scalar(QStringLiteral("SELECT CARI_KODU FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(irs));
    t.tdb.exec(QStringLiteral("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES ('%1', '%2', 'u1', 'EIRSALIYE')")
                   .arg(irs, irsCari));
    const QDate irsTarih = QDate::fromString(
        t.tdb.scalar(QStringLiteral("SELECT TARIH FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(irs)).left(10), QStringLiteral("yyyy-MM-dd"));
    auto fi = t.ac({irs, irsCari, QString(), irsTarih});
    // Kind 3 is a sales dispatch note: with an e-document row the button shows, but clicking it
    // opens nothing.
    EXPECT_FALSE(fi->btnEBelge->isHidden());
    fi->btnEBelgeClick();
    EXPECT_EQ(t.g.p.browser->opened.size(), 1);
}

TEST(FaturaDetay, CargoNumberIsTheLastSixCharacters)
{
    Detay t;
    // Only the "Varlen" company layout shows the cargo button.
    t.g.ctx().Properties().FCompanyBr = QStringLiteral("Varlen");
    QStringList numaralar;
    // A longer number gives its last six characters, so A00000000012345 becomes 012345; I1234,
    // with five characters, is passed whole.
    for (const char* no : {"A00000000012345", "I1234"}) {
        TFrmFaturaDetay f(t.g.ctx());
        f.FaturaNo = QString::fromLatin1(no);
        // Collects the numbers instead of opening the tracking window.
        f.KargoNerede = [&](const QString& k) { numaralar << k; };
        f.FormShow();
        EXPECT_FALSE(f.btnKargomNerede->isHidden());
        EXPECT_TRUE(f.btnKargomNerede->isEnabled());
        f.btnKargomNeredeClick();
    }
    EXPECT_EQ(numaralar, (QStringList{QStringLiteral("012345"), QStringLiteral("I1234")}));

    // by default the tracking window opens, on the cargo host's page for the number
    TFrmFaturaDetay f(t.g.ctx());
    f.FaturaNo = QStringLiteral("A00000000054321");
    f.FormShow();
    EXPECT_TRUE(f.btnKargomNerede->isEnabled());
    QString adres;
    // onModal handles the next modal TfrmKargoNerede: it reads the window's address and closes it
    // with reject, so the click returns.
    onModal<TfrmKargoNerede>([&](TfrmKargoNerede& k) {
        adres = k.Adres();
        k.reject();
    });
    f.btnKargomNeredeClick();
    // A00000000054321 gives 054321 as txtSiparisNo.
    EXPECT_TRUE(adres.contains(QStringLiteral("txtSiparisNo=054321"))) << adres.toStdString();

    // without a tracking window the entry stays visible and disabled
    TFrmFaturaDetay yok(t.g.ctx());
    // With no tracking callback, the button stays visible but disabled.
    yok.KargoNerede = nullptr;
    yok.FormShow();
    EXPECT_FALSE(yok.btnKargomNerede->isHidden());
    EXPECT_FALSE(yok.btnKargomNerede->isEnabled());
}

} // namespace
