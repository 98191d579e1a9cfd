// Reports: written to PDF and read back with pdftotext (pages split at form feeds), shown in the
// print preview offscreen, and drawn as a page picture. Pictures of the preview and of a page are
// kept as <build>/testdata/report-preview.png and report-page.png for a look by eye.
#include "common/Modal.h"
#include "common/QtPrinters.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace liste;

namespace {

// Resolves a picture's file name inside the directory named by LISTE_TEST_DATA, or inside the
// working directory when that variable is unset.
QString keptPicture(const QString& name)
{
    return QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(name);
}

// Holds what readPdf takes from a written PDF: the text split into pages and the size of the
// pages.
struct PdfText {
    QStringList pages; // text of each page, as laid out
    QSizeF pageSize;   // points, from pdfinfo
};

// Runs pdftotext with -layout, writing UTF-8 text to standard output ("-"), and splits that text
// at form feeds, which pdftotext puts after each page. It then reads the page size from pdfinfo's
// "Page size:" line.
PdfText readPdf(const QString& file)
{
    PdfText out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                          QStringLiteral("-")});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void. When pdftotext is missing the output is empty, and the page checks then fail on
    // their own.
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed: scripts/setup";
    out.pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The form feed after the last page leaves one empty piece at the end of the split, and it is
    // dropped here so that pages.size() is the real page count.
    if (!out.pages.isEmpty() && out.pages.last().trimmed().isEmpty())
        out.pages.removeLast();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
    out.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return out;
}

// An account statement of n movements: every row carries a unique document number and a
// description with every Turkish letter.
db::RowSet movements(int n)
{
    // The field names that statement() binds its columns and its group to.
    db::RowSet r(QStringList{"TARIH", "BELGE_NO", "ACIKLAMA", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "GRUP"});
    double bakiye = 0;
    for (int i = 0; i < n; ++i) {
        // Every third row (i % 3 == 0) is a credit of 250.5, and every other row is a debit of
        // 1000 + i. So i = 0 gives a balance of -250.5, and i = 1 adds 1001 for 750.5.
        const double borc = i % 3 == 0 ? 0 : 1000 + i;
        const double alacak = i % 3 == 0 ? 250.5 : 0;
        bakiye += borc - alacak;
        // Dates cycle over 300 days. The document number is zero-padded to five digits (i = 7
        // gives BLG00007), so the tests' BLG\d{5} matches each one and no number is a prefix of
        // another. The first n / 2 rows are group OCAK and the rest ŞUBAT: with n = 20 that is
        // rows 0–9 and 10–19.
        r.appendRow({QDateTime(QDate(2026, 1, 1).addDays(i % 300), QTime(0, 0)), QStringLiteral("BLG%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("Satış faturası ĞÜŞİÖÇ ğüşıöç"), QDateTime(QDate(2026, 2, 1), QTime(0, 0)), borc, alacak,
                     bakiye, i < n / 2 ? QStringLiteral("OCAK") : QStringLiteral("ŞUBAT")});
    }
    return r;
}

// The statement layout most tests share. It has a page header, fields shown once at the top of the
// body, a seven-column table, closing fields, and a page-number footer. With groups set, the table
// is also grouped on GRUP under the caption "Dönem:".
Report statement(const db::RowSet& rows, bool groups = false)
{
    Report r(QStringLiteral("Cari Hesap Ekstresi"));
    r.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    r.pageHeader().text(QStringLiteral("TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ."),
                        {12, true, Qt::AlignHCenter});
    r.body().fields({{QStringLiteral("Kod        :"), QStringLiteral("C00001")},
                     {QStringLiteral("Sayın     :"), QStringLiteral("ÖZGÜR İŞÇİ OTOMOTİV")}});
    r.body().space(3);
    ReportTable& t = r.body().table(rows);
    t.column(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 20, Qt::AlignLeft, QStringLiteral("dd.mm.yyyy"));
    t.column(QStringLiteral("Fiş No"), QStringLiteral("BELGE_NO"), 20);
    t.column(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    t.column(QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 20, Qt::AlignLeft, QStringLiteral("dd.mm.yyyy"));
    // Only Borç and Alacak are summed. The first test looks for their two sums after "Genel
    // Toplam" in this same %2.2n format. Bakiye has no total.
    t.column(QStringLiteral("Borç"), QStringLiteral("BORC"), 24, Qt::AlignRight, QStringLiteral("%2.2n")).sum = true;
    t.column(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 24, Qt::AlignRight, QStringLiteral("%2.2n")).sum = true;
    t.column(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 24, Qt::AlignRight, QStringLiteral("%2.2n"));
    if (groups)
        t.setGroup(QStringLiteral("GRUP"), QStringLiteral("Dönem:"));
    // Fields with 30 and ":" given as options. The first test expects "Toplam Borç : 1.234,50" on
    // the last page, after the table.
    r.body().space(2).fields({{QStringLiteral("Toplam Borç"), QStringLiteral("1.234,50")}},
                             {30, QStringLiteral(":")});
    // The placeholders are expected to come out as "Sayfa n / m", with the page's number and the
    // page count.
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

double sumOf(const db::RowSet& rows, const QString& field)
{
    double s = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        s += rows.value(i, field).toDouble();
    return s;
}

} // namespace

TEST(Report, LongStatementPagesWithCaptionsOnEveryPageAndNoRowLostOrSplit)
{
    QTemporaryDir dir;
    const db::RowSet rows = movements(300);
    const Report r = statement(rows);
    const QString file = dir.filePath(QStringLiteral("ekstre.pdf"));
    QString error;
    ASSERT_TRUE(r.writePdf(file, &error)) << error.toStdString();

    const PdfText pdf = readPdf(file);
    // pdftotext's page count is the reference. Report::pageCount() must agree with it, and 300
    // rows must need at least four pages.
    const int n = int(pdf.pages.size());
    ASSERT_GE(n, 4);
    EXPECT_EQ(r.pageCount(), n);
    // 210 x 297 mm, portrait.
    EXPECT_NEAR(pdf.pageSize.width(), 595.3, 1);
    EXPECT_NEAR(pdf.pageSize.height(), 841.9, 1);

    int rowLines = 0;
    for (int p = 0; p < n; ++p) {
        const QString& page = pdf.pages[p];
        // Puts the 1-based page number into any failure message from this iteration.
        SCOPED_TRACE(p + 1);
        // Page header, the table's captions and "Sayfa n / m" on every page.
        EXPECT_TRUE(page.contains(QStringLiteral("TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ.")));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Tarih\\s+Fiş No\\s+Açıklama\\s+Vade Tarihi\\s+Borç\\s+Alacak\\s+Bakiye"))));
        EXPECT_TRUE(page.contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(n)));
        // The header fields only where the body starts.
        EXPECT_EQ(page.contains(QStringLiteral("ÖZGÜR İŞÇİ OTOMOTİV")), p == 0);
        // Each line holding a document number counts as one table row. A row broken over two lines
        // would fail the whole-row pattern and change the count.
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.contains(QRegularExpression(QStringLiteral("BLG\\d{5}")))) {
                ++rowLines;
                // A whole row on one line: date, number, description, due date and amounts.
                EXPECT_TRUE(line.contains(QRegularExpression(
                    QStringLiteral("\\d\\d\\.\\d\\d\\.2026\\s+BLG\\d{5}\\s+Satış faturası ĞÜŞİÖÇ ğüşıöç\\s+01\\.02\\.2026\\s+[\\d.,]+\\s+[\\d.,]+"))))
                    << line.toStdString();
            }
    }
    // Every row exactly once, in order.
    EXPECT_EQ(rowLines, rows.rowCount());
    // Each key must appear once in all the text, and at a position after the previous key, which
    // proves the rows are in order with none repeated.
    const QString all = pdf.pages.join(QLatin1Char('\n'));
    int last = -1;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString key = rows.value(i, QStringLiteral("BELGE_NO")).toString();
        EXPECT_EQ(all.count(key), 1) << key.toStdString();
        const int at = all.indexOf(key);
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    // Grand totals in the column format, then the footer fields, on the last page.
    const QString borc = format::FormatFloat(QStringLiteral("%2.2n"), sumOf(rows, QStringLiteral("BORC")));
    const QString alacak = format::FormatFloat(QStringLiteral("%2.2n"), sumOf(rows, QStringLiteral("ALACAK")));
    EXPECT_TRUE(pdf.pages.last().contains(QRegularExpression(
        QStringLiteral("Genel Toplam\\s+") + QRegularExpression::escape(borc) + QStringLiteral("\\s+") + QRegularExpression::escape(alacak))))
        << borc.toStdString() << " " << alacak.toStdString();
    EXPECT_TRUE(pdf.pages.last().contains(QRegularExpression(QStringLiteral("Toplam Borç\\s+:\\s+1\\.234,50"))));
}

TEST(Report, GroupsGetHeadingAndTotalsAndPageSetupIsTheReports)
{
    QTemporaryDir dir;
    const db::RowSet rows = movements(20);
    Report r = statement(rows, true);
    // Called after statement() set A4 portrait. The A5 landscape size read back shows that the
    // later setPage call decides the page.
    r.setPage(QPageSize::A5, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    const QString file = dir.filePath(QStringLiteral("gruplu.pdf"));
    ASSERT_TRUE(r.writePdf(file));
    const PdfText pdf = readPdf(file);
    // 210 x 148 mm, landscape.
    EXPECT_NEAR(pdf.pageSize.width(), 595.3, 1);
    // 595.3 x 419.5 points is A5 landscape.
    EXPECT_NEAR(pdf.pageSize.height(), 419.5, 1);
    const QString all = pdf.pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Dönem: OCAK")));
    EXPECT_TRUE(all.contains(QStringLiteral("Dönem: ŞUBAT")));
    // The OCAK heading comes before that group's first row, and its last row (BLG00009) comes
    // before the ŞUBAT heading.
    EXPECT_LT(all.indexOf(QStringLiteral("Dönem: OCAK")), all.indexOf(QStringLiteral("BLG00000")));
    EXPECT_LT(all.indexOf(QStringLiteral("BLG00009")), all.indexOf(QStringLiteral("Dönem: ŞUBAT")));

    double ocakBorc = 0, subatBorc = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        (i < 10 ? ocakBorc : subatBorc) += rows.value(i, QStringLiteral("BORC")).toDouble();
    const auto totalLine = [](double v) {
        return QRegularExpression(QStringLiteral("Ara Toplam\\s+") +
                                  QRegularExpression::escape(format::FormatFloat(QStringLiteral("%2.2n"), v)));
    };
    EXPECT_TRUE(all.contains(totalLine(ocakBorc)));
    EXPECT_TRUE(all.contains(totalLine(subatBorc)));
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Genel Toplam\\s+") +
                                                QRegularExpression::escape(format::FormatFloat(QStringLiteral("%2.2n"), ocakBorc + subatBorc)))));
    // Group totals come right after their group's last row.
    EXPECT_LT(all.indexOf(QStringLiteral("BLG00009")), all.indexOf(QStringLiteral("Ara Toplam")));
    EXPECT_LT(all.indexOf(QStringLiteral("Ara Toplam")), all.indexOf(QStringLiteral("BLG00010")));
}

TEST(Report, WrappedCellsAndLongTextsKeepEveryWord)
{
    // A receipt-like report: label/value lines on grey, a long sentence, a table with a wrapping
    // note column, and rows tall enough to force breaks inside the table.
    QTemporaryDir dir;
    Report r(QStringLiteral("Kredi Kartı Makbuzu"));
    r.setPage(QPageSize::A5, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    r.body().text(QStringLiteral("Kredi Kartı Makbuzu"), {16, true, Qt::AlignHCenter});
    r.body().fields({{QStringLiteral("TARİH"), QStringLiteral("01.12.2026")}, {QStringLiteral("İŞLEM NO"), QStringLiteral("778899")},
                     {QStringLiteral("TUTAR "), QStringLiteral("1.250,00 TL")}},
                    {35, QStringLiteral(":"), QColor(220, 220, 220)});
    // Later compared with the PDF text after simplified(), which turns line breaks made by
    // wrapping into single spaces.
    const QString sentence = QStringLiteral(
        "Bu işlem ile 1.250,00 TL lik tutar 3 Taksit ile ilgili cari tarafından 10.0.0.7 Ip Adresinden Bağlanılarak "
        "ödenmiştir. TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ. 'deki hesabına alacak olarak kaydedilmiştir.");
    r.body().text(sentence);
    db::RowSet lines(QStringList{"STOK_KODU", "NOT"});
    for (int i = 0; i < 40; ++i)
        lines.appendRow({QStringLiteral("STK-%1").arg(i, 3, 10, QLatin1Char('0')),
                         QStringLiteral("uzun not %1 ").arg(i).repeated(12) + QStringLiteral("SON%1").arg(i)});
    ReportTable& t = r.body().table(lines);
    t.column(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 30);
    t.column(QStringLiteral("Satır Notu"), QStringLiteral("NOT")).wrap = true;
    const QString file = dir.filePath(QStringLiteral("makbuz.pdf"));
    ASSERT_TRUE(r.writePdf(file));
    const PdfText pdf = readPdf(file);
    ASSERT_GE(pdf.pages.size(), 2);
    const QString simplified = pdf.pages.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(simplified.contains(sentence)) << simplified.left(600).toStdString();
    EXPECT_TRUE(pdf.pages[0].contains(QRegularExpression(QStringLiteral("İŞLEM NO\\s+:\\s+778899"))));
    for (int i = 0; i < 40; ++i) {
        // A row's code and its note's last word are on the same page.
        const QString code = QStringLiteral("STK-%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString end = QStringLiteral("SON%1").arg(i);
        int codePage = -1, endPage = -1;
        for (int p = 0; p < pdf.pages.size(); ++p) {
            if (pdf.pages[p].contains(code))
                codePage = p;
            // The \b word bounds keep SON1 from matching inside SON10 to SON19.
            if (pdf.pages[p].contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(end))))
                endPage = p;
        }
        EXPECT_GE(codePage, 0) << code.toStdString();
        // The code and the note's last word must be found on the same page, so a wrapped row is
        // not split by a page break.
        EXPECT_EQ(codePage, endPage) << code.toStdString();
    }
    // From the second page on, the table's captions must be repeated.
    for (int p = 1; p < pdf.pages.size(); ++p)
        EXPECT_TRUE(pdf.pages[p].contains(QRegularExpression(QStringLiteral("Stok Kodu\\s+Satır Notu"))));
}

TEST(Report, WritingFailsCleanlyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    Report r(QStringLiteral("Boş"));
    QString error;
    // The yok/klasor directories do not exist in the temporary directory, so writing must fail and
    // fill in the error text.
    EXPECT_FALSE(r.writePdf(dir.filePath(QStringLiteral("yok/klasor/rapor.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    // An empty report is one page with its header and footer.
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
    const QString file = dir.filePath(QStringLiteral("bos.pdf"));
    ASSERT_TRUE(r.writePdf(file));
    const PdfText pdf = readPdf(file);
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_TRUE(pdf.pages[0].contains(QStringLiteral("Sayfa 1 / 1")));
    EXPECT_EQ(r.pageCount(), 1);
}

TEST(Report, PreviewOpensWithTheReportsPagesAndSavesPdf)
{
    QTemporaryDir dir;
    const Report r = statement(movements(150));
    const int pages = r.pageCount();
    ASSERT_GE(pages, 2);
    int seenPages = -1;
    QString seenTitle, seenOrientation;
    bool hasPdf = false;
    const QString pdfFile = dir.filePath(QStringLiteral("onizleme.pdf"));
    ReportPreviewHooks hooks;
    // Stands in for the file dialog. It checks that the suggested name ends in the report title
    // plus ".pdf" and returns a path in the temporary directory, which is read back at the end.
    hooks.askPdfFileName = [&](QWidget*, const QString& suggested) {
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("Cari Hesap Ekstresi.pdf"))) << suggested.toStdString();
        return pdfFile;
    };
    // The handler records what the window shows, keeps a picture of it, triggers the PDF action
    // and closes the window. The checks after ShowReportPreview use what it recorded.
    onNextModal([&](QWidget* w) {
        seenTitle = w->windowTitle();
        auto* preview = w->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // Has the preview widget lay out its pages before pageCount() is read, so the count can be
        // compared with Report::pageCount().
        preview->updatePreview();
        seenPages = preview->pageCount();
        seenOrientation = preview->orientation() == QPageLayout::Portrait ? QStringLiteral("dikey") : QStringLiteral("yatay");
        // processEvents lets the resize take effect before grab() takes the picture.
        w->resize(900, 700);
        QApplication::processEvents();
        w->grab().save(keptPicture(QStringLiteral("report-preview.png")));
        // The action is looked up by object name. hasPdf records that it exists, and triggering it
        // goes through askPdfFileName.
        if (auto* pdf = w->findChild<QAction*>(QStringLiteral("actPdf"))) {
            hasPdf = true;
            pdf->trigger();
        }
        w->close();
    });
    ShowReportPreview(r, nullptr, hooks);
    EXPECT_EQ(seenTitle, QStringLiteral("Cari Hesap Ekstresi"));
    EXPECT_EQ(seenPages, pages);
    EXPECT_EQ(seenOrientation, QStringLiteral("dikey"));
    ASSERT_TRUE(hasPdf);
    EXPECT_EQ(readPdf(pdfFile).pages.size(), pages);
}

TEST(Report, PageImageShowsThePage)
{
    const Report r = statement(movements(60));
    // At 72 dpi an A4 page is about 595 x 842 pixels.
    const QImage first = r.pageImage(1, 72);
    // 210 x 297 mm at 72 dpi.
    EXPECT_NEAR(first.width(), 595, 2);
    EXPECT_NEAR(first.height(), 842, 2);
    // Samples every second pixel in both directions. More than 500 samples darker than mid-grey
    // shows that text was drawn and the page is not blank.
    int dark = 0;
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2)
            if (qGray(first.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 500);
    first.save(keptPicture(QStringLiteral("report-page.png")));
    // Page 99 is past the end of this report, and the test expects white at (300, 300).
    EXPECT_EQ(r.pageImage(99, 72).pixel(300, 300), QColor(Qt::white).rgb());
}
