// The quick order: reading pasted lines and files (XLSX, CSV), resolving every code the way the
// quick search reads codes, the preview's states, and putting the accepted lines into the basket in
// one transaction with the dialog's one-line-per-product rule.
#include "SepetTest.h"

#include "basket/HizliSiparis.h"
#include "server/FaultInjector.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <xlsxwriter.h>

using namespace server::demo;
using namespace sepettest;
using Durum = TfrmHizliSiparis::Durum;

namespace {

struct Okunan {
    const char* metin;
    const char* kod;
    int miktar;
    const char* hata;
};

// Priced products without a basket line, in code order.
QStringList urunler(SepetProgrami& prg, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prg.sql(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 AND IFNULL(KAMPANYA, 0) = 0"
                                      " AND IFNULL(UYARI, '') = '' AND STOK_KODU NOT IN (SELECT stok_kodu FROM TB_SEPET)"
                                      " AND STOK_KODU NOT LIKE '% %' ORDER BY STOK_KODU LIMIT 1 OFFSET %1")
                           .arg(i));
    return out;
}

double sepetMiktari(SepetProgrami& prg, const QString& kod)
{
    return prg.sql(QStringLiteral("SELECT miktar FROM TB_SEPET WHERE cari_kodu = 'C00001' AND stok_kodu = '%1'").arg(kod))
        .toDouble();
}

} // namespace

// Lines from a spreadsheet or a mail: tab or semicolon fields, or a spaced code and its quantity;
// quantities as people write them; a header line; what cannot be read is marked, not guessed.
TEST(HizliSiparis, ReadsPastedLines)
{
    const Okunan durumlar[] = {
        {"GDB1550\t4", "GDB1550", 4, ""},
        {"0 986 494 123;2", "0 986 494 123", 2, ""},
        {"W 712/93 10", "W 712/93", 10, ""},
        {"  w712/93  ", "w712/93", 1, ""},
        {"ABC;;", "ABC", 1, ""},
        {"ABC;Fren balatası;3", "ABC", 3, ""},
        {"ABC;1.000", "ABC", 1000, ""},
        {"ABC;12,00", "ABC", 12, ""},
        {"ABC\t2,5", "ABC", 0, "Geçersiz miktar"},
        {"ABC;0", "ABC", 0, "Geçersiz miktar"},
        {"ABC;-3", "ABC", 0, "Geçersiz miktar"},
        {"ABC;99999999999", "ABC", 0, "Geçersiz miktar"},
        {";5", "", 5, "Kod yok"},
        {"'; DELETE FROM TB_SEPET; --;2", "'", 2, ""},
    };
    for (const Okunan& c : durumlar) {
        SCOPED_TRACE(c.metin);
        // a first data line is no header
        const QList<THizliSatir> s = HizliSiparisAyristir(QStringLiteral("X 1\n") + QString::fromUtf8(c.metin));
        ASSERT_EQ(s.size(), 2);
        EXPECT_EQ(s[1].satir, 2);
        EXPECT_EQ(s[1].kod, QString::fromUtf8(c.kod));
        EXPECT_EQ(s[1].miktar, c.miktar);
        EXPECT_EQ(s[1].hata, QString::fromUtf8(c.hata));
    }
    // a header is passed over, empty lines too; CRLF and CR lines
    const auto s = HizliSiparisAyristir(QStringLiteral("Stok Kodu;Miktar\r\n\r\nA;1\rB;2\n"));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].kod, QStringLiteral("A"));
    EXPECT_EQ(s[1].satir, 4);
    // a huge or strange code is refused as a code, and a huge list is cut
    const auto uzun = HizliSiparisAyristir(QString(10000, QLatin1Char('A')) + QStringLiteral(";1"));
    ASSERT_EQ(uzun.size(), 1);
    EXPECT_EQ(uzun[0].hata, QStringLiteral("Geçersiz kod"));
    QString cok;
    for (int i = 0; i < 6000; ++i)
        cok += QStringLiteral("K%1;1\n").arg(i);
    EXPECT_EQ(HizliSiparisAyristir(cok).size(), 5000);
    EXPECT_EQ(HizliSiparisAyristir(QString::fromUtf8("𝔸𝔹😀 Çığ;3")).value(0).kod, QString::fromUtf8("𝔸𝔹😀 Çığ"));
}

// An XLSX file gives its first sheet's first two columns (shared, inline and number cells); a CSV
// file in the Turkish code page with semicolons reads too; a file that is neither is told.
TEST(HizliSiparis, ReadsXlsxAndCsvFiles)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        lxw_workbook* wb = workbook_new(QFile::encodeName(xlsx).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sipariş");
        worksheet_write_string(ws, 0, 0, "Stok Kodu", nullptr);
        worksheet_write_string(ws, 0, 1, "Miktar", nullptr);
        worksheet_write_string(ws, 1, 0, "GDB1550", nullptr);
        worksheet_write_number(ws, 1, 1, 4, nullptr);
        worksheet_write_string(ws, 2, 0, "0 986 494 123", nullptr);
        worksheet_write_number(ws, 2, 1, 12, nullptr);
        worksheet_write_string(ws, 3, 0, "Çığ-ÖŞÜ 1", nullptr);
        worksheet_write_string(ws, 3, 1, "3", nullptr);
        worksheet_write_string(ws, 3, 2, "sağdaki sütun okunmaz", nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    const QString metin = HizliSiparisDosyaOku(xlsx);
    const auto s = HizliSiparisAyristir(metin);
    ASSERT_EQ(s.size(), 3) << metin.toStdString();
    EXPECT_EQ(s[0].kod, QStringLiteral("GDB1550"));
    EXPECT_EQ(s[0].miktar, 4);
    EXPECT_EQ(s[1].kod, QStringLiteral("0 986 494 123"));
    EXPECT_EQ(s[1].miktar, 12);
    EXPECT_EQ(s[2].kod, QStringLiteral("Çığ-ÖŞÜ 1"));
    EXPECT_EQ(s[2].miktar, 3);

    const QString csv = dir.filePath(QStringLiteral("liste.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KOD;ADET\r\nGDB1550;4\r\n\xc7\xdd\xd0-1;2\r\n"); // "ÇİĞ-1" in the Turkish code page
    }
    const auto c = HizliSiparisAyristir(HizliSiparisDosyaOku(csv));
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[1].kod, QStringLiteral("ÇİĞ-1"));

    const QString bozuk = dir.filePath(QStringLiteral("bozuk.xlsx"));
    {
        QFile f(bozuk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 this is no zip at all");
    }
    EXPECT_THROW(HizliSiparisDosyaOku(bozuk), std::runtime_error);
    EXPECT_THROW(HizliSiparisDosyaOku(dir.filePath(QStringLiteral("yok.csv"))), std::runtime_error);
}

// Each line resolved and shown with its state; the accepted ones go to the basket in one step.
TEST(HizliSiparis, ResolvesPreviewsAndAddsTheAcceptedLines)
{
    SepetProgrami prg;
    const QStringList u = urunler(prg, 6);
    ASSERT_EQ(u.size(), 6);
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE STOK_KODU IN ('%1', '%2')").arg(u[0], u[1]));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 5 WHERE STOK_KODU IN ('%1', '%2')").arg(u[2], u[3]));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = 0, BR1_PAYDA = 1 WHERE STOK_KODU = '%1'").arg(u[4]));
    prg.p.db.exec(QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('%1', '55 111 222'),"
                                 " ('%2', '99-000-1'), ('%3', '99-000-1')")
                      .arg(u[5], u[0], u[1]));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE STOK_KODU = '%1'").arg(u[5]));
    // the first product is in the basket already, with a note of its own
    prg.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, sp_not, plasiyermi, plasiyer_kodu,"
                                 " terminal_no) VALUES ('C00001', '%1', 1, 'kalsın', 'H', '', 1)")
                      .arg(u[0]));
    const int satirOnce = prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt();

    TfrmHizliSiparis f(*prg.p.ctx, prg.w.get());
    f.memListe->setPlainText(QStringList{
        u[0].toLower() + QStringLiteral("\t3"),     // own code, any case: updates the basket line
        QStringLiteral("%1;7").arg(u[2]),           // minimum 5: goes up to 10
        QStringLiteral("%1;2").arg(u[3]),           // below the minimum: waits
        QStringLiteral("%1;2").arg(u[4]),           // no price
        QStringLiteral("55111222 4"),               // an OEM number typed without its spaces
        QStringLiteral("99 000 1;2"),               // an OEM number of two products
        QStringLiteral("YOK-BOYLE-KOD;1"),          // nothing
        QStringLiteral("%1;x").arg(u[1]),           // no quantity to read
        QStringLiteral("%1;2").arg(u[2]),           // the same product again
        QStringLiteral("\"' OR 1=1 --;1"),          // hostile text is a code like any other
    }.join(QLatin1Char('\n')));
    f.btnKontrolClick();
    const auto& s = f.satirlar();
    ASSERT_EQ(s.size(), 10);
    const std::tuple<Durum, bool, int> beklenen[] = {
        {Durum::Bulundu, true, 3},         {Durum::Bulundu, true, 10},    {Durum::MinimumAlti, false, 5},
        {Durum::FiyatYok, false, 0},       {Durum::OemIle, true, 4},      {Durum::Birden, false, 0},
        {Durum::Bulunamadi, false, 0},     {Durum::GecersizMiktar, false, 0}, {Durum::Tekrar, true, 2},
        {Durum::Bulunamadi, false, 0},
    };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& [durum, ekle, miktar] = beklenen[i];
        EXPECT_EQ(int(s[i].durum), int(durum)) << TfrmHizliSiparis::DurumMetni(s[i]).toStdString();
        EXPECT_EQ(s[i].ekle, ekle);
        if (ekle || durum == Durum::MinimumAlti)
            EXPECT_EQ(s[i].yazilacak, miktar);
    }
    EXPECT_EQ(s[0].stokKodu, u[0]);
    EXPECT_TRUE(s[0].sepette);
    EXPECT_TRUE(s[1].duzeltildi);
    EXPECT_EQ(s[4].stokKodu, u[5]);
    EXPECT_EQ(s[5].adaylar, (QStringList{u[0], u[1]}));
    QTableWidget* g = f.grdHizliSiparis;
    ASSERT_EQ(g->rowCount(), 10);
    EXPECT_TRUE(g->item(3, 10)->text().contains(QStringLiteral("Fiyatı yok")));
    EXPECT_FALSE(g->item(3, 0)->flags() & Qt::ItemIsUserCheckable) << "a product without price cannot be ticked";
    ASSERT_NE(g->cellWidget(5, 4), nullptr) << "several products: a choice";
    EXPECT_EQ(g->item(7, 3)->text(), QStringLiteral("x")) << "an unreadable quantity is shown as typed";
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("7"));
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(10), QHeaderView::ResizeToContents)
        << "the state column fits its texts again once filled";

    // choosing the second product of the OEM number ticks the row; the user ticks the one below minimum
    f.Sec(5, 1);
    EXPECT_TRUE(s[5].ekle);
    EXPECT_EQ(s[5].stokKodu, u[1]);
    g->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(s[2].ekle);
    EXPECT_TRUE(f.lblOzet->text().startsWith(QStringLiteral("10 satır: 6 satır sepete eklenecek")))
        << f.lblOzet->text().toStdString();

    f.btnSepeteEkleClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("5 ürün sepete eklendi."));
    EXPECT_EQ(sepetMiktari(prg, u[0]), 3);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT sp_not FROM TB_SEPET WHERE stok_kodu = '%1'").arg(u[0])), QStringLiteral("kalsın"));
    EXPECT_EQ(sepetMiktari(prg, u[2]), 15) << "10 and the repeated 2 make 12, up to the next multiple of 5";
    EXPECT_EQ(sepetMiktari(prg, u[3]), 5);
    EXPECT_EQ(sepetMiktari(prg, u[5]), 4);
    EXPECT_EQ(sepetMiktari(prg, u[1]), 2);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE stok_kodu = '%1'").arg(u[4])).toInt(), 0);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt(), satirOnce + 4);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT kayit_id FROM TB_SEPET WHERE stok_kodu = '%1'").arg(u[5])), QStringLiteral("C00001"));
}

// A connection lost in the middle of the writes leaves nothing half-written: the lines of the list
// go in together or not at all, and adding again writes each once.
TEST(HizliSiparis, WritesAllOrNothing)
{
    SepetProgrami prg;
    const QStringList u = urunler(prg, 3);
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE STOK_KODU IN ('%1', '%2', '%3')")
                      .arg(u[0], u[1], u[2]));
    TfrmHizliSiparis f(*prg.p.ctx, prg.w.get());
    f.memListe->setPlainText(QStringLiteral("%1;1\n%2;2\n%3;3").arg(u[0], u[1], u[2]));
    f.btnKontrolClick();
    const int once = prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt();
    // the first two lines are written, the third is refused: the two go back out
    auto& faults = prg.p.faults();
    prg.p.db.exec(QStringLiteral("CREATE TRIGGER kopar BEFORE INSERT ON TB_SEPET WHEN NEW.stok_kodu = '%1'"
                                 " BEGIN SELECT RAISE(ABORT, 'bağlantı koptu'); END")
                      .arg(u[2]));
    EXPECT_ANY_THROW(f.btnSepeteEkleClick());
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt(), once);
    EXPECT_FALSE(prg.p.dm->dbSirket->inTransaction());
    EXPECT_NE(f.result(), QDialog::Accepted);

    prg.p.db.exec(QStringLiteral("DROP TRIGGER kopar"));
    faults.dropConnection(prg.p.db.path(), 1);
    EXPECT_ANY_THROW(f.btnSepeteEkleClick());
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt(), once);
    prg.p.dm->dbSirket->reopen();
    f.btnSepeteEkleClick();
    f.btnSepeteEkleClick(); // a second press (say, the first answer got lost) writes nothing twice
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt(), once + 3);
    EXPECT_EQ(sepetMiktari(prg, u[2]), 3);
}

// The basket's "Hızlı Sipariş" button opens the window and the basket shows the new lines after it.
TEST(HizliSiparis, TheBasketPageOpensItAndReloads)
{
    SepetProgrami prg;
    prg.goster();
    const QStringList u = urunler(prg, 1);
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE STOK_KODU = '%1'").arg(u[0]));
    const int once = prg.satir();
    prg.s()->HizliSiparisHazirla = [&](TfrmHizliSiparis& f) {
        QTimer::singleShot(0, &f, [&f, &u] {
            f.memListe->setPlainText(u[0] + QStringLiteral(" 2"));
            f.btnKontrol->click();
            f.btnSepeteEkle->click();
        });
    };
    prg.s()->btnHizliSiparis->click();
    EXPECT_EQ(prg.satir(), once + 1);
    EXPECT_GE(prg.satirOf(u[0]), 0);
}
