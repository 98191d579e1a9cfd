/*
 * Creates reference database files, opens them with their SQL functions registered, reads their
 * schema version and builds the client's connection string. create writes a pid-suffixed temporary
 * file next to the target and fills it in one transaction. It closes that file and only then
 * renames it over the target. create and openRaw both register the T-SQL and reference functions
 * before any statement runs, because the schema's collation and column defaults call them.
 */
#include "server/ReferenceDatabase.h"

#include "server/Functions.h"
#include "server/Schema.h"

#include "db/SqliteTsql.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace server {

namespace {

// Closes the connection on every exit, throws included; sqlite3_close_v2 accepts a null handle.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

} // namespace

DemoCounts ReferenceDatabase::create(const QString& path, const DemoOptions& options)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    // For "/data/ref.db" and pid 4242 this is "/data/ref.db.part-4242"; the remove clears a
    // leftover from an earlier run.
    const QString temp = target + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(temp);

    DemoOptions o = options;
    // With no ERP address given, the new file's absolute path is used.
    if (o.erpAddress.isEmpty())
        o.erpAddress = target;
    DemoCounts counts;
    {
        Handle h;
        // SQLite may hand back a handle even when the open fails; its message is read from it and
        // Handle closes it.
        if (sqlite3_open_v2(temp.toUtf8().constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot create " + temp.toStdString() + ": " + sqlite3_errmsg(h.db));
        // Column defaults call ref_now(); a fixed clock keeps the file the same on every run.
        const auto clock = std::make_shared<liste::ManualClock>(QDateTime(o.referenceDate, QTime(6, 0)));
        db::TsqlOptions tsql;
        tsql.clock = clock;
        tsql.databaseName = QFileInfo(target).completeBaseName();
        if (!db::registerTsql(h.db, tsql))
            throw std::runtime_error(std::string("cannot register the T-SQL functions: ") + sqlite3_errmsg(h.db));
        registerReferenceFunctions(h.db, clock);
        // A new file that is renamed into place only when complete needs no journal.
        schema::exec(h.db, QStringLiteral("PRAGMA journal_mode = OFF"));
        schema::exec(h.db, QStringLiteral("PRAGMA synchronous = OFF"));
        schema::exec(h.db, QStringLiteral("PRAGMA cache_size = -262144"));
        schema::exec(h.db, QStringLiteral("PRAGMA temp_store = MEMORY"));
        // Tables and demo rows go in inside one transaction; finish then adds views, indexes and
        // triggers after the rows are loaded.
        schema::exec(h.db, QStringLiteral("BEGIN"));
        schema::createTables(h.db);
        counts = generateDemoData(h.db, o);
        schema::finish(h.db);
        schema::exec(h.db, QStringLiteral("COMMIT"));
        // ANALYZE runs after the commit and samples at most 1000 rows per index.
        schema::exec(h.db, QStringLiteral("PRAGMA analysis_limit = 1000"));
        schema::exec(h.db, QStringLiteral("ANALYZE"));
    }
    // The handle was closed when the block above ended. The old target is removed first because
    // QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw std::runtime_error("cannot move the new database to " + target.toStdString());
    }
    return counts;
}

sqlite3* ReferenceDatabase::openRaw(const QString& path, std::shared_ptr<liste::Clock> clock)
{
    sqlite3* db = nullptr;
    // Returns null after closing any partial handle; on success the caller owns the handle and
    // must close it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    db::TsqlOptions tsql;
    tsql.clock = clock;
    tsql.databaseName = QFileInfo(path).completeBaseName();
    db::registerTsql(db, tsql);
    registerReferenceFunctions(db, clock);
    return db;
}

int ReferenceDatabase::schemaVersion(const QString& path)
{
    // A missing file or one that cannot be opened read-only counts as version 0.
    if (!QFileInfo::exists(path))
        return 0;
    Handle h;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 0;
    return schema::version(h.db);
}

bool ReferenceDatabase::isCurrent(const QString& path)
{
    // Only an exact match with the built-in version counts as current.
    return schemaVersion(path) == schema::kVersion;
}

QString ReferenceDatabase::connectionString(const QString& path, const QString& applicationName, const QString& user)
{
    // For "/x/ref.db", Initial Catalog is "ref" and Data Source is the absolute path; the password
    // is always empty.
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=%1;"
                          "Initial Catalog=%2;Data Source=%3;Password=;Application Name=%4")
        .arg(user, QFileInfo(path).completeBaseName(), QFileInfo(path).absoluteFilePath(), applicationName);
}

} // namespace server
