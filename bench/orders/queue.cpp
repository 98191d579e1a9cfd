// The staff approval queue with 2,000 waiting orders: the median time of one reload as the timer
// and "Yenile" do it (EXEC ap_BekleyenSiparis, the grid's model, the alert decision with the last
// row, sound and pop-up), printed beside the procedure alone (the same text through db::Query, rows
// fetched). Goal: the reload's median at most 100 ms.
// Options: --runs N (default 21).
#include "../common/BenchOrtami.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Orders.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "db/Query.h"
#include "db/Session.h"
#include "orders/SatisDestekSayfasi.h"
#include "platform/Clock.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "server/Schema.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <sqlite3.h>

namespace {

// Used both for the demo data and for the manual clocks in veri and main, so the data and the
// clock agree.
const QDate kReferenceDate(2026, 12, 1);

// A scale-1 database whose queue holds `bekleyen` waiting orders (copies of the demo's waiting
// orders with their lines, spread over the customers).
QString veri(int bekleyen)
{
    // Creates the cache directory, then builds a file name from the queue size, generator version
    // and schema fingerprint. A change to any of them builds a new file instead of reusing an old
    // one.
    QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
    const QString path = QDir(QStringLiteral(LISTE_BENCH_DATA))
                             .filePath(QStringLiteral("queue-%1-g%2-%3.db")
                                           .arg(bekleyen)
                                           .arg(server::kGeneratorVersion)
                                           .arg(QString::fromLatin1(server::schema::fingerprint())));
    // A matching current file is reused and the build is skipped.
    if (server::ReferenceDatabase::isCurrent(path))
        return path;
    server::DemoOptions o;
    o.scale = 1;
    o.referenceDate = kReferenceDate;
    // The build goes into a .tmp file that is renamed only at the end, so an interrupted build
    // never sits under the final name.
    const QString tmp = path + QStringLiteral(".tmp");
    server::ReferenceDatabase::create(tmp, o);
    sqlite3* db = server::ReferenceDatabase::openRaw(tmp, std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0))));
    // Prints the sqlite error and frees it, but carries on instead of exiting.
    auto calistir = [db](const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "data: %s\n", err ? err : "?");
            sqlite3_free(err);
        }
    };
    // Collects the first column of every result row as bytes.
    auto liste = [db](const char* sql) {
        std::vector<QByteArray> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    // The copy sources: the demo's orders that are neither approved nor locked, in order-number
    // order.
    const auto kaynaklar = liste("SELECT siparis_no FROM TB_SIPARIS WHERE onaylanmis = 'H' AND kilitli = 'H' ORDER BY siparis_no");
    const auto musteriler = liste("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD");
    // Counts orders already in the queue, so only bekleyen - var copies are added. None are added
    // when var already reaches bekleyen.
    const int var = liste("SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis IN ('H', 'X')").front().toInt();
    calistir("BEGIN");
    sqlite3_stmt* siparis = nullptr;
    sqlite3_stmt* satir = nullptr;
    // Copies a source order's header with the new customer ?1 as both customer fields and resets
    // both flags to 'H'.
    sqlite3_prepare_v2(db,
                       "INSERT INTO TB_SIPARIS (cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, kosul_kodu,"
                       " SEVKTIPI, SEVKFIRMA, genel_toplam, siparis_not, onaylanmis, kilitli, kayit_zamani)"
                       " SELECT ?1, ?1, tarih, plasiyermi, plasiyer_kodu, kosul_kodu, SEVKTIPI, SEVKFIRMA, genel_toplam,"
                       " siparis_not, 'H', 'H', kayit_zamani FROM TB_SIPARIS WHERE siparis_no = ?2",
                       -1, &siparis, nullptr);
    // Copies the source's lines (?3) under the new order number ?1 and customer ?2.
    sqlite3_prepare_v2(db,
                       "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, netfiyat)"
                       " SELECT ?1, SIRA, ?2, stok_kodu, miktar, brutfiyat, netfiyat FROM tb_siparisdetay WHERE siparis_no = ?3",
                       -1, &satir, nullptr);
    // Copy i uses customer i % customers and source i % sources, e.g. with 3 sources copy 4
    // repeats source 1. The loop does nothing when there are no sources.
    for (int i = 0; i < bekleyen - var && !kaynaklar.empty(); ++i) {
        const QByteArray& cari = musteriler[size_t(i) % musteriler.size()];
        const int kaynak = kaynaklar[size_t(i) % kaynaklar.size()].toInt();
        sqlite3_bind_text(siparis, 1, cari.constData(), int(cari.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(siparis, 2, kaynak);
        sqlite3_step(siparis);
        // Resetting after each step allows the prepared statement to be bound and run again for
        // the next copy.
        sqlite3_reset(siparis);
        // The header's new rowid becomes the siparis_no of the copied lines.
        sqlite3_bind_int64(satir, 1, sqlite3_last_insert_rowid(db));
        sqlite3_bind_text(satir, 2, cari.constData(), int(cari.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(satir, 3, kaynak);
        sqlite3_step(satir);
        sqlite3_reset(satir);
    }
    sqlite3_finalize(siparis);
    sqlite3_finalize(satir);
    calistir("COMMIT");
    sqlite3_close(db);
    // Removes any old file under the final name first, so the rename can take its place.
    QFile::remove(path);
    QFile::rename(tmp, path);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed reloads."), QStringLiteral("N"), QStringLiteral("21")});
    p.process(app);
    // At least one timed run. toInt() turns a non-numeric value into 0, which then becomes 1.
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());
    const QString data = veri(2000);

    QTemporaryDir folder;
    auto saat = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    AppContext::Options opt = benchSecenekleri(folder.path(), saat, std::make_shared<SessizDiyaloglar>());
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    db::Session& s = *dm.dbSirket;
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("OFIS01.t1.v1.0.0.1")));

    // The page is shown and processed once before timing, so its first layout and paint stay out
    // of the figures.
    TSatisDestekSayfasi page(ctx);
    page.resize(1400, 800);
    page.show();
    int sesler = 0, uyarilar = 0;
    page.ProgramAktifMi = [] { return false; }; // in the background: every reload alerts
    // These counters record the alerts in place of playing a sound or showing a pop-up.
    page.SesCal = [&] { ++sesler; };
    page.PopupMessage = [&](const QString&, const QString&) { ++uyarilar; };
    page.chkKilit->setChecked(false);
    QApplication::processEvents();

    std::vector<double> yukleme, prosedur;
    int satir = 0;
    // One extra iteration. In each one the page reload is timed first, then the procedure alone on
    // the same session.
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer t;
        t.start();
        page.btnYenileClick();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // The grid's row count after the reload. The value printed comes from the last iteration.
        satir = page.grdSiparisOnayView->rowCount();
        QApplication::processEvents(); // the grid paints between ticks, untimed
        t.start();
        // The procedure's text is run with KILIT bound to null, and open() fetches all rows into a
        // RowSet.
        db::Query q(s, QString::fromUtf8(sql::orders::qrySiparisKontrol));
        q.bindNull(QStringLiteral("KILIT"));
        const db::RowSet r = q.open();
        const double pms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) { // the first of each warms the caches
            yukleme.push_back(ms);
            prosedur.push_back(pms);
        }
    }
    std::printf("approval queue: %d orders, %d runs\n", satir, runs);
    // `median` is taken over the kept runs. "met" or "MISSED" compares it with the 100 ms goal.
    std::printf("  reload (procedure + grid + alert)  median %7.1f ms   goal <= 100 ms  %s\n", median(yukleme),
                median(yukleme) <= 100 ? "met" : "MISSED");
    std::printf("  procedure alone                    median %7.1f ms\n", median(prosedur));
    std::printf("  alerts given: %d sounds, %d pop-ups\n", sesler, uyarilar);
    return 0;
}
