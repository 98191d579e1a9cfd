// A customer with 20,000 account movements (scale-1 reference database plus the movements, made in
// the build folder on first use): the median time of ap_CariHareket alone, of the statement sheet's
// "Cari Hesap Getir" until its grid holds the rows (with the totals), and of the printed statement
// written to PDF. Goals: sheet median <= 200 ms, PDF <= 3 s.
#include "../common/BenchOrtami.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Finance.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "finance/FinansRaporlari.h"
#include "finance/FinansSayfasi.h"
#include "platform/Clock.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "server/Schema.h"
#include "ui/Report.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The same reference date drives both the generated data and the program's clock, so the movements
// sit in a fixed range relative to "now".
const QDate kReferenceDate(2026, 12, 1);
constexpr int kMovements = 20000;
// Must match the 'CB0001' literal in the customer and movement inserts.
const char* const kCari = "CB0001";

// Wall time of one call of f, in milliseconds.
template <typename F>
double timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Returns the path of the cached finance database and generates it first if needed. The name
// carries the generator version and schema fingerprint, so data built for other code is not
// reused.
QString veri()
{
    QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
    const QString data = QDir(QStringLiteral(LISTE_BENCH_DATA))
                             .filePath(QStringLiteral("finance-s1-g%1-%2.db")
                                           .arg(server::kGeneratorVersion)
                                           .arg(QString::fromLatin1(server::schema::fingerprint())));
    if (server::ReferenceDatabase::isCurrent(data))
        return data;
    std::printf("generating %s ...\n", qPrintable(data));
    server::DemoOptions o;
    o.scale = 1;
    o.referenceDate = kReferenceDate;
    // Built beside and renamed at the end, so a set-up that fails half way is never taken as current.
    const QString tmp = data + QStringLiteral(".tmp");
    // Removes a .tmp left by an earlier failed attempt, so create starts from nothing.
    QFile::remove(tmp);
    server::ReferenceDatabase::create(tmp, o);
    // The server's own connection: its text columns carry a collation a bare sqlite3 handle lacks.
    sqlite3* db = server::ReferenceDatabase::openRaw(
        tmp, std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0))));
    // Prints sqlite's last error for the step that failed and exits with status 2. The .tmp is
    // left behind and is removed on the next attempt.
    auto fail = [db](const char* where) {
        std::fprintf(stderr, "data set-up, %s: %s\n", where, sqlite3_errmsg(db));
        std::exit(2);
    };
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("begin");
    if (sqlite3_exec(db,
                     "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, ADRES1, IL, ILCE, TEL1, VADE_GUNU)"
                     " VALUES ('CB0001', 'Büyük Hesap Otomotiv', 'PLS01', 'Sanayi Sitesi', 'İSTANBUL', 'İKİTELLİ', '0212', 60)",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK)
        fail("customer");
    sqlite3_stmt* st = nullptr;
    // One prepared insert, rebound for each movement.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU)"
                           " VALUES ('CB0001', ?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           -1, &st, nullptr)
        != SQLITE_OK)
        fail("movement statement");
    for (int i = 0; i < kMovements; ++i) {
        // Integer arithmetic spreads the dates over the 720 days before the reference date, about
        // 28 movements a day. i = 0 gives −720 days, and i = 19999 gives −720 + 719 = −1 day.
        const QDate d = kReferenceDate.addDays(-720 + i * 720 / kMovements);
        // Two movements in three are debits (i % 3 is 0 or 1). Every third one is a credit.
        const bool borc = i % 3 != 2;
        // Amounts run from 100 to 10099.9. For example, i = 1 gives 100 + 7919 / 10 = 891.9.
        // Credits are booked at 1.9 times the amount.
        const double tutar = 100 + (i * 7919 % 100000) / 10.0;
        const QByteArray tarih = d.toString("yyyy-MM-dd 00:00:00").toUtf8();
        // Debits fall due 60 days after their date. Credits fall due the same day.
        const QByteArray vade = d.addDays(borc ? 60 : 0).toString("yyyy-MM-dd 00:00:00").toUtf8();
        // The document number is FTR followed by i zero-padded to 12 digits. For example, i = 42
        // gives FTR000000000042.
        const QByteArray belge = QStringLiteral("FTR%1").arg(i, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray aciklama = (borc ? QStringLiteral("Satış Faturası") : QStringLiteral("Havale/EFT")).toUtf8();
        sqlite3_bind_text(st, 1, tarih.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, vade.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, belge.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, aciklama.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, borc ? tutar : 0);
        sqlite3_bind_double(st, 6, borc ? 0 : tutar * 1.9);
        sqlite3_bind_text(st, 7, borc ? "B" : "G", -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE)
            fail("movement");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("commit");
    sqlite3_close(db);
    // QFile::rename fails when the target exists, so any stale file is removed first.
    QFile::remove(data);
    if (!QFile::rename(tmp, data)) {
        std::fprintf(stderr, "data set-up: cannot rename %s\n", qPrintable(tmp));
        std::exit(2);
    }
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs."), QStringLiteral("N"), QStringLiteral("7")});
    p.process(app);
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());
    const QString data = veri();

    QTemporaryDir folder;
    auto saat = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    AppContext::Options opt = benchSecenekleri(folder.path(), saat, std::make_shared<SessizDiyaloglar>());
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    db::Session& s = *dm.dbSirket;
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("PLS01.t1.v1.0.0.1")));
    TProgramUser& u = ctx.ProgramUser();
    // The user is set to the generated customer's code, so the procedure and the sheet both read
    // its 20,000 movements.
    u.Plasiyermi = QStringLiteral("E");
    u.KullaniciTipi = 1;
    u.CariKodu = QString::fromLatin1(kCari);
    ctx.GirisBasarili = true;

    TFinansSayfasi page(ctx);
    page.resize(1400, 800);
    page.show();
    QApplication::processEvents();

    std::vector<double> proc, sheet, pdf;
    int rows = 0;
    // One extra iteration. The first one's times are dropped, so runs values feed each median.
    for (int i = 0; i < runs + 1; ++i) {
        const double a = timeMs([&] {
            db::Query q = sql::prepare(s, sql::finance::CariHareket);
            q.setParameter(QStringLiteral("@CARIKOD"), u.CariKodu);
            // Keeps the procedure's row count, printed beside the sheet's count as a check.
            rows = q.open().rowCount();
        });
        // The sheet is timed through the button handler alone. No processEvents is inside this
        // timing.
        const double b = timeMs([&] { page.btnCariHesapGetirClick(); });
        if (i > 0) { // the first run warms the caches
            proc.push_back(a);
            sheet.push_back(b);
        }
    }
    std::printf("\n%d movements, %d rows in the sheet\n", rows, page.qryCariHareket->rowCount());
    std::printf("ap_CariHareket alone          median %8.1f ms\n", median(proc));
    std::printf("statement sheet (Getir->grid)  median %8.1f ms   goal <= 200 ms: %s\n", median(sheet),
                median(sheet) <= 200 ? "met" : "NOT met");
    QTemporaryDir out;
    int sayfa = 0;
    // At most three PDF runs, each writing the same file in a temporary folder.
    for (int i = 0; i < std::min(runs, 3); ++i) {
        pdf.push_back(timeMs([&] {
            std::optional<liste::Report> r = CariHareketRaporuHazirla(ctx, u.CariKodu);
            if (!r) { // nothing to print (or its message was shown): no figure, not a crash
                std::printf("printed statement: not made for this customer\n");
                std::exit(1);
            }
            r->writePdf(QDir(out.path()).filePath(QStringLiteral("ekstre.pdf")));
        }));
    }
    // The page count comes from one more, untimed preparation. It stays 0 if that preparation
    // returns nothing.
    if (std::optional<liste::Report> r = CariHareketRaporuHazirla(ctx, u.CariKodu))
        sayfa = r->pageCount();
    std::printf("printed statement to PDF       median %8.1f ms   goal <= 3000 ms: %s (%d pages)\n",
                median(pdf), median(pdf) <= 3000 ? "met" : "NOT met", sayfa);
    // Returns 0 whether or not the goals were met. Only a missing statement ends the run early,
    // with status 1.
    return 0;
}
