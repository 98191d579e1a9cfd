// An account statement of 20,000 movements (210 x 297 mm, seven columns, totals, "Sayfa n / m") written to
// PDF, timed from building the report to the closed file. Goal: 3 s on the development machine.
//
//   bench_report [rows] [--png FILE]     # FILE: a picture of the first page, for a look by eye
#include "ui/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace liste;

namespace {

// Builds rows with a running balance. Rows with i % 4 == 1 are credits and the rest debits: row 0
// adds 100, and row 1 subtracts 100 + 7919 / 10 = 891.9, leaving -791.9.
db::RowSet movements(int n)
{
    db::RowSet r(QStringList{"TARIH", "BELGE_NO", "ACIKLAMA", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE"});
    r.reserve(n);
    const QStringList texts = {QStringLiteral("Satış Faturası"), QStringLiteral("Tahsilat - Kredi Kartı"),
                               QStringLiteral("İade Faturası (ÇİĞDEM ŞUBESİ)"), QStringLiteral("Çek Girişi Vadeli Ödeme")};
    double bakiye = 0;
    for (int i = 0; i < n; ++i) {
        const bool debit = i % 4 != 1;
        // Amounts range from 100 to 10,099.9 in steps of 0.1.
        const double amount = 100 + (i * 7919 % 100000) / 10.0;
        bakiye += debit ? amount : -amount;
        // The date moves forward one day every 60 rows, and the due date moves the same way from a
        // later base.
        r.appendRow({QDateTime(QDate(2025, 1, 1).addDays(i / 60), QTime(0, 0)), QStringLiteral("FTR%1").arg(i, 12, 10, QLatin1Char('0')),
                     texts[i % texts.size()], QDateTime(QDate(2025, 2, 1).addDays(i / 60), QTime(0, 0)),
                     debit ? amount : 0.0, debit ? 0.0 : amount, bakiye});
    }
    return r;
}

// Builds the whole report layout. main calls it inside each timed run, so building the report is
// part of the figure.
Report statement(const db::RowSet& rows)
{
    Report r(QStringLiteral("Cari Hesap Ekstresi"));
    r.setPage(QPageSize::A4, QPageLayout::Portrait);
    r.pageHeader().text(QStringLiteral("TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ."), {12, true, Qt::AlignHCenter});
    r.body().fields({{QStringLiteral("Kod        :"), QStringLiteral("C00001")},
                     {QStringLiteral("Sayın     :"), QStringLiteral("ÖZGÜR İŞÇİ OTOMOTİV LTD.ŞTİ.")},
                     {QStringLiteral("Adres    :"), QStringLiteral("Sanayi Sitesi 4. Blok No:12")},
                     {QStringLiteral("Tel  :"), QStringLiteral("0212 555 00 00")}},
                    {25});
    r.body().space(3);
    // The table is bound to the rows given. Each column below maps a caption to a RowSet field and
    // may set a width, alignment and format.
    ReportTable& t = r.body().table(rows);
    t.column(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 18, Qt::AlignLeft, QStringLiteral("dd.mm.yyyy"));
    t.column(QStringLiteral("Fiş No"), QStringLiteral("BELGE_NO"), 31);
    t.column(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"));
    t.column(QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 18, Qt::AlignLeft, QStringLiteral("dd.mm.yyyy"));
    // Only Borç and Alacak are summed. Bakiye is already a running balance.
    t.column(QStringLiteral("Borç"), QStringLiteral("BORC"), 24, Qt::AlignRight, QStringLiteral("%2.2n")).sum = true;
    t.column(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 24, Qt::AlignRight, QStringLiteral("%2.2n")).sum = true;
    t.column(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 24, Qt::AlignRight, QStringLiteral("%2.2n"));
    r.body().space(2).fields({{QStringLiteral("Toplam Borç"), QStringLiteral("—")}, {QStringLiteral("Toplam Alacak"), QStringLiteral("—")}},
                             {30, QStringLiteral(":")});
    // [Page#] and [TotalPages#] are placeholders left in the text for the report to fill per page.
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 20000;
    QString png;
    // "--png" takes the next argument as the picture file. Any other argument sets the row count,
    // and a non-number gives 0 rows.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--png") && i + 1 < argc)
            png = QString::fromLocal8Bit(argv[++i]);
        else
            rows = a.toInt();
    }
    const db::RowSet data = movements(rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ekstre.pdf"));

    // The machine is shared: processor time of this process says more than the clock on the wall.
    const auto cpuSeconds = [] {
        // Adds user and system time, seconds plus microseconds, into one value in seconds.
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    std::vector<double> times, cpu;
    int pages = 0;
    // Three runs. After sorting, the best is the first element and the median is index 1.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuSeconds();
        const Report r = statement(data);
        QString error;
        // writePdf writes into the same file each run. On failure the bench exits with 1 and
        // prints no figures.
        if (!r.writePdf(file, &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return 1;
        }
        times.push_back(t.nsecsElapsed() / 1e9);
        cpu.push_back(cpuSeconds() - cpu0);
        // The page count comes from the first run. The data is the same every run.
        if (run == 0)
            pages = r.pageCount();
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("statement of %d rows -> %d pages, %.1f MB PDF\n", rows, pages, QFileInfo(file).size() / 1e6);
    std::printf("writePdf: best %.2f s, median %.2f s on the wall; processor time best %.2f s, median %.2f s (goal 3 s)\n",
                times.front(), times[times.size() / 2], cpu.front(), cpu[cpu.size() / 2]);
    if (!png.isEmpty()) {
        // Builds the report again for the picture, outside the timed runs.
        statement(data).pageImage(1, 110).save(png);
        std::printf("first page: %s\n", qPrintable(png));
    }
    return 0;
}
