// Fetching a 100,000-row x 40-column result: the raw sqlite3 step loop, the same query into a
// RowSet through Session/Query, and into a RowSetModel. Prints best-of-N times, the ratios
// (goal: RowSet within 1.5x of the raw loop) and the heap the RowSet holds.
//   bench_db [rows] [runs]
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "db/SqliteTsql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

// Every measurement runs this same query, which reads all columns of the table.
const char* kQuery = "SELECT * FROM big";

// Builds the benchmark table in its own sqlite3 handle. registerTsql is called on the handle
// before the DDL, because the text columns name the TURKISH_CI_AS collation.
void createTable(const QString& path, int rows)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    db::registerTsql(h);
    // Column count: id + 10 integer + 10 real + 14 text + 3 date + 2 bit = 40. This matches the 40
    // placeholders of the insert (one "?" plus 39 ",?").
    QString ddl = "CREATE TABLE big(id INTEGER PRIMARY KEY";
    for (int i = 0; i < 10; ++i) ddl += QString(", i%1 INTEGER").arg(i);
    for (int i = 0; i < 10; ++i) ddl += QString(", r%1 REAL").arg(i);
    for (int i = 0; i < 14; ++i) ddl += QString(", t%1 TEXT COLLATE TURKISH_CI_AS").arg(i);
    for (int i = 0; i < 3; ++i) ddl += QString(", d%1 DATETIME").arg(i);
    ddl += ", b0 BIT, b1 BIT)";
    sqlite3_exec(h, ddl.toUtf8().constData(), nullptr, nullptr, nullptr);
    // All rows go in one transaction, so the inserts are committed once rather than row by row.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    QString ins = "INSERT INTO big VALUES(?";
    for (int i = 1; i < 40; ++i) ins += ",?";
    ins += ")";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, ins.toUtf8().constData(), -1, &st, nullptr);
    const char* words[] = {"FREN BALATASI", "Yağ filtresi", "ŞANZIMAN YAĞI", "debriyaj seti", "Amortisör ön sağ",
                           "0 986 494 123", "BOSCH", "İşçilik", "ışık", "Çamurluk"};
    for (int r = 0; r < rows; ++r) {
        int c = 1;
        sqlite3_bind_int64(st, c++, r + 1);
        // Integer cells are (r·31 + i) % 100000 and real cells are r·0.25 + i. For example, row 2,
        // column 3 gives 65 and 3.5.
        for (int i = 0; i < 10; ++i) sqlite3_bind_int64(st, c++, (r * 31 + i) % 100000);
        for (int i = 0; i < 10; ++i) sqlite3_bind_double(st, c++, r * 0.25 + i);
        for (int i = 0; i < 14; ++i) {
            // Text looks like a word from the list, a space, then r % 997. The words include
            // Turkish letters, so the collation has non-ASCII text to handle.
            const QByteArray t = QString("%1 %2").arg(words[(r + i) % 10]).arg(r % 997).toUtf8();
            // A cell is NULL whenever (r + i) % 13 == 0, about one text cell in thirteen, spread
            // over the columns. Row 0 has t0 NULL, and row 12 has t1 NULL.
            if ((r + i) % 13 == 0) sqlite3_bind_null(st, c++);
            else sqlite3_bind_text(st, c++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        for (int i = 0; i < 3; ++i) {
            // Month is 1 + r % 12 and day is 1 + r % 28, so every date exists. Minute is r % 60.
            // For example, r = 13 gives month 02, day 14 and minute 13.
            const QByteArray d = QString("2026-%1-%2 10:%3:00").arg(1 + r % 12, 2, 10, QChar('0'))
                                     .arg(1 + r % 28, 2, 10, QChar('0')).arg(r % 60, 2, 10, QChar('0')).toUtf8();
            sqlite3_bind_text(st, c++, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        }
        // b0 alternates 0 and 1, and b1 is 1 on every third row.
        sqlite3_bind_int(st, c++, r % 2);
        sqlite3_bind_int(st, c++, r % 3 == 0);
        sqlite3_step(st);
        // Reset lets the same prepared statement take the next row's bindings.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

// What any reader of the result must do at least: visit every cell and take its value.
qint64 rawStep(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    db::registerTsql(h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kQuery, -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    qint64 sum = 0;
    // Each cell is read in its stored type, so sqlite does no conversions. For text, the first
    // byte plus the length is added, which makes the text actually fetched. NULL cells add
    // nothing. The sum is returned so the reads count as used.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: sum += sqlite3_column_text(st, c)[0] + sqlite3_column_bytes(st, c); break;
            case SQLITE_BLOB: sum += sqlite3_column_bytes(st, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return sum;
}

// Returns the fastest of the runs. main calls it with one run, so there it is a single timing.
double best(int runs, const std::function<void()>& fn)
{
    double b = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

// Resident memory of the process (bytes).
size_t heapInUse()
{
    // malloc_trim hands freed heap back to the system before the reading. This way the
    // before/after difference shows memory still held rather than freed pages kept by malloc.
    malloc_trim(0);
    // The second field of statm is resident pages, counted here as 4096 bytes each. If the file
    // cannot be read or parsed, the result is 0.
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * 4096;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? atoi(argv[2]) : 10;
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.db");
    std::printf("creating %d rows x 40 columns...\n", rows);
    createTable(path, rows);

    // The SQL Server-style connection string carries the temporary file's path as its Data Source.
    const QString cs = QString("Provider=SQLOLEDB.1;User ID=x;Initial Catalog=LISTE;Data Source=%1,1433;Password=x;"
                               "Application Name=bench").arg(path);
    db::Session session;
    session.open(cs);

    qint64 sink = 0;
    // Interleaved, best of each: a busy machine slows all three alike.
    double raw = 1e100, rowset = 1e100, model = 1e100;
    // Each pass times one run of each of the three readers in turn and keeps every reader's
    // minimum. The existing comment explains why they are interleaved.
    for (int i = 0; i < runs; ++i) {
        raw = std::min(raw, best(1, [&] { sink += rawStep(path); }));
        rowset = std::min(rowset, best(1, [&] {
            db::Query q(session, kQuery);
            db::RowSet r = q.open();
            sink += r.rowCount();
        }));
        model = std::min(model, best(1, [&] {
            db::Query q(session, kQuery);
            db::RowSetModel m;
            m.setRowSet(q.open());
            sink += m.rowCount();
        }));
    }

    // The RowSet is kept alive in held, so the resident difference is what it holds after open
    // returns.
    const size_t before = heapInUse();
    db::RowSet held = db::Query(session, kQuery).open();
    const size_t after = heapInUse();
    size_t textBytes = 0;
    {
        sqlite3* h = nullptr;
        sqlite3_open(path.toUtf8().constData(), &h);
        sqlite3_stmt* st = nullptr;
        // Sums the byte lengths of the 14 text columns. CAST AS BLOB counts bytes, not characters,
        // and total() treats NULL as 0. The result is the size of the text alone, printed beside
        // the RowSet's memory.
        QString sum = "SELECT 0";
        for (int i = 0; i < 14; ++i)
            sum += QString(" + (SELECT total(length(CAST(t%1 AS BLOB))) FROM big)").arg(i);
        sqlite3_prepare_v2(h, sum.toUtf8().constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            textBytes = size_t(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(h);
    }

    std::printf("rows %d, columns %d, best of %d runs\n", held.rowCount(), held.columnCount(), runs);
    std::printf("raw sqlite3 step loop : %8.1f ms\n", raw);
    std::printf("Query::open -> RowSet : %8.1f ms  (%.2fx raw)\n", rowset, rowset / raw);
    std::printf("  -> RowSetModel      : %8.1f ms  (%.2fx raw)\n", model, model / raw);
    // Bytes per cell is the resident difference over rows × columns. For example, 40 MB over
    // 100,000 × 40 cells is about 10.5 bytes per cell.
    std::printf("RowSet resident memory: %8.1f MB  (%.1f bytes per cell; the text alone is %.1f MB)\n",
                (after - before) / 1048576.0, double(after - before) / (double(held.rowCount()) * held.columnCount()),
                textBytes / 1048576.0);
    // The accumulated sink decides the exit status, so every timed reader's result is used. The
    // status is 1 only if the sum is exactly 42.
    return sink == 42 ? 1 : 0;
}
