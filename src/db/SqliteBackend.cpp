/*
 * Runs T-SQL command texts against an SQLite database file. The constructor opens and probes the
 * file, installs the T-SQL helper functions and records this connection in a session table kept in
 * the file. run turns each text into SQLite SQL once and caches it under the original text; it
 * prepares the statements lazily one after another, binds values by name, and collects result sets
 * and change counts. Texts that call a procedure, and call(), instead run a C++ procedure body
 * from the environment inside a savepoint, and that body sends raw SQLite SQL back through Native
 * into a second cache. SQLite errors go through fail, which throws a DbError with server-style
 * text, and a deadline set by startCall is enforced by the progress handler and the busy timeout.
 */
#include "db/SqliteBackend.h"

#include "db/Session.h"
#include "db/SqliteEquivalents.h"
#include "db/SqliteTsql.h"
#include "db/TsqlRewriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <sqlite3.h>

#include <cmath>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace db {

namespace {

// Text of every connection-kind error raised when the handle is already closed or SQLite reports
// an I/O-type failure.
const QString kLostText = QStringLiteral(
    "[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.");

// Wraps a detail in the server's connect-failure text, with the Connection kind, so callers treat
// it like an unreachable server.
DbError connectError(const QString& detail)
{
    return DbError(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied. (%1)")
                       .arg(detail),
                   DbError::Kind::Connection);
}

bool processAlive(qint64 pid)
{
    // Non-positive pids never count as running.
    if (pid <= 0)
        return false;
#ifdef _WIN32
    // When opening fails with access denied, the process exists but belongs to someone else, so it
    // counts as alive.
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool alive = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return alive;
#else
    // Signal 0 sends nothing and only probes existence; EPERM means the process exists under
    // another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

const QString& localHost()
{
    // Looked up once and kept in a function-local static for every later call.
    static const QString h = QSysInfo::machineHostName();
    return h;
}

// tsql_session_alive(host, pid): a session row still belongs to a running program. Rows of
// other machines cannot be checked and count as alive.
void fnSessionAlive(sqlite3_context* c, int, sqlite3_value** argv)
{
    // The host is read with its byte length. Only a row whose host equals this machine's name gets
    // a process check; every other host yields 1.
    const QString host = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                           sqlite3_value_bytes(argv[0]));
    if (host != localHost())
        return sqlite3_result_int(c, 1);
    sqlite3_result_int(c, processAlive(sqlite3_value_int64(argv[1])) ? 1 : 0);
}

// Maps a declared column type to a RowSet type by uppercase substring tests, in an order that
// matters. SMALLDATETIME matches TIME before INT is tried, BIGINT gives Int, DECIMAL(10,2) gives
// Double and VARBINARY gives Blob. BIT is matched only as a prefix. A null declaration (an
// expression column) and anything unmatched give Auto.
RowSet::ColumnType typeFromDecl(const char* decl)
{
    if (!decl)
        return RowSet::ColumnType::Auto;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.startsWith("BIT") || d.contains("BOOL"))
        return RowSet::ColumnType::Bool;
    if (d.contains("DATE") || d.contains("TIME"))
        return RowSet::ColumnType::DateTime;
    if (d.contains("INT"))
        return RowSet::ColumnType::Int;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("MONEY")
        || d.contains("DEC") || d.contains("NUMERIC"))
        return RowSet::ColumnType::Double;
    if (d.contains("BLOB") || d.contains("BINARY") || d.contains("IMAGE"))
        return RowSet::ColumnType::Blob;
    return RowSet::ColumnType::Auto;
}

// Binds one value and returns SQLite's result code. Invalid or null values bind SQL NULL, every
// integer and char type binds as a 64-bit integer, a QDate binds as its midnight date-time text, a
// QTime as HH:mm:ss, and any other type binds as its string form. SQLITE_TRANSIENT makes SQLite
// copy the bytes, which is required because the byte arrays are locals destroyed on return.
int bindValue(sqlite3_stmt* st, int i, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray u = sqliteDateTimeText(v.toDateTime()).toUtf8();
        return sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QDate: {
        const QByteArray u = sqliteDateTimeText(QDateTime(v.toDate(), QTime(0, 0))).toUtf8();
        return sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QTime: {
        const QByteArray u = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
        return sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text64(st, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

bool integral(int t)
{
    // Covers the eight integer meta types; the char types are not among them.
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong
        || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Long || t == QMetaType::ULong;
}

// Server type names used only inside conversion error texts; any type not listed and not integral
// is reported as sql_variant.
QString sqlTypeName(int t)
{
    switch (t) {
    case QMetaType::Bool: return QStringLiteral("bit");
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("float");
    case QMetaType::QDateTime:
    case QMetaType::QDate: return QStringLiteral("datetime");
    case QMetaType::QByteArray: return QStringLiteral("varbinary");
    case QMetaType::QString: return QStringLiteral("nvarchar");
    default: return integral(t) ? QStringLiteral("int") : QStringLiteral("sql_variant");
    }
}

// A value as the procedure's declared parameter type receives it, converting the way the server
// converts implicitly; a value that cannot be converted fails like the server's conversion error.
QVariant coerce(const QVariant& v, QMetaType::Type type)
{
    // A null passes through as an invalid QVariant whatever the target type.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int t = v.typeId();
    // Builds the error lazily. A string source is quoted in the text: 'abc' to Int gives
    // "Conversion failed when converting the nvarchar value 'abc' to data type int."; other
    // sources name both types.
    auto failed = [&]() -> DbError {
        if (t == QMetaType::QString)
            return DbError(QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type %2.")
                               .arg(v.toString(), sqlTypeName(type)));
        return DbError(QStringLiteral("Error converting data type %1 to %2.").arg(sqlTypeName(t), sqlTypeName(type)));
    };
    switch (type) {
    case QMetaType::QString:
        switch (t) {
        case QMetaType::QDateTime: return sqliteDateTimeText(v.toDateTime());
        case QMetaType::QDate: return sqliteDateTimeText(QDateTime(v.toDate(), QTime(0, 0)));
        case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Double:
        // Doubles keep 15 significant digits, so 0.1 becomes "0.1" rather than a long binary
        // expansion.
        case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
        default: return v.toString();
        }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        qint64 n = 0;
        if (integral(t) || t == QMetaType::Bool) {
            n = v.toLongLong();
        } else if (t == QMetaType::Double || t == QMetaType::Float) {
            const double d = v.toDouble();
            // Infinities, NaN and magnitudes above 9.2e18, just under the 64-bit limit, are
            // refused before the cast. Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives
            // -2.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                throw DbError(QStringLiteral("Arithmetic overflow error converting float to data type int."));
            n = qint64(std::trunc(d));
        } else if (t == QMetaType::QString) {
            bool ok = false;
            // Surrounding blanks are ignored, so " 42 " gives 42, but a decimal string such as
            // "4.5" fails because only whole numbers parse.
            n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw failed();
        } else {
            throw failed();
        }
        // Int targets are range-checked after the 64-bit value is formed, so 3000000000 raises the
        // overflow error.
        if (type == QMetaType::Int) {
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw DbError(QStringLiteral("Arithmetic overflow error converting expression to data type int."));
            return int(n);
        }
        return qlonglong(n);
    }
    case QMetaType::Bool:
        if (t == QMetaType::Bool)
            return v.toBool();
        if (integral(t) || t == QMetaType::Double || t == QMetaType::Float)
            return v.toDouble() != 0;
        if (t == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // true and false are matched ignoring case. Other strings are tried as numbers: "2"
            // gives true and "abc" falls through to the conversion error.
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (ok)
                return d != 0;
        }
        throw failed();
    case QMetaType::Double:
    case QMetaType::Float:
        if (integral(t) || t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Bool)
            return v.toDouble();
        if (t == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
        }
        throw failed();
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        if (t == QMetaType::QDateTime)
            return v.toDateTime();
        if (t == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (t == QMetaType::QString) {
            // Strings are parsed with RowSet's date-time parser, and an unparsable one raises the
            // server's date conversion message.
            const QDateTime d = RowSet::parseDateTime(v.toString());
            if (d.isValid())
                return d;
            throw DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
        }
        throw failed();
    case QMetaType::QByteArray:
        if (t == QMetaType::QByteArray)
            return v;
        if (t == QMetaType::QString)
            return v.toString().toUtf8();
        throw failed();
    // Targets not handled above receive the value unchanged.
    default: return v;
    }
}

QString bare(const QString& name)
{
    // Strips at most one leading @, so names compare the same with or without it.
    return name.startsWith(u'@') ? name.mid(1) : name;
}

int findParam(const ProcedureDef& def, const QString& name)
{
    // Case-insensitive and blind to a leading @ on either side: "@Id" matches a parameter declared
    // as "id". Returns -1 when no parameter matches.
    const QString n = bare(name);
    for (size_t i = 0; i < def.params.size(); ++i)
        if (bare(def.params[i].name).compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

// ---- prepared texts ------------------------------------------------------------------------------

struct SqliteBackend::Prepared {
    // Null when the rest of the text held only blanks or comments; that entry ends the text.
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> bindMap; // sqlite parameter i+1 -> index in the text's parameter list
    int nextOffset = 0;       // where the next statement of the text starts (bytes)
};

// One command text with its statements. The statements are prepared lazily and reused across runs,
// and are finalized when the last shared owner lets go.
struct SqliteBackend::Cached {
    Rewritten rw;
    // The byte form that nextOffset values index into; every later prepare starts at such an
    // offset.
    QByteArray utf8;
    std::vector<Prepared> stmts;
    // Native texts run unrewritten, and their unnamed ? markers bind by position.
    bool native = false;
    // Set while a run is in progress. cachedText and cachedNative then hand a nested request for
    // the same text a fresh, unstored object, so its statements are not reset mid-step.
    bool busy = false;
    bool complete = false; // every statement of the text is prepared

    ~Cached()
    {
        for (Prepared& p : stmts)
            sqlite3_finalize(p.stmt);
    }
};

namespace {

// Marks a cached text in use and resets its statements whatever happens.
struct InUse {
    SqliteBackend::Cached& c;
    // The flag is set before any statement runs, so a nested lookup during this run already sees
    // the text as in use.
    explicit InUse(SqliteBackend::Cached& cached) : c(cached) { c.busy = true; }
    ~InUse()
    {
        // Resetting and clearing bindings on every exit, including one thrown from fail, leaves
        // each statement ready to rerun and drops this run's values.
        for (auto& p : c.stmts) {
            sqlite3_reset(p.stmt);
            sqlite3_clear_bindings(p.stmt);
        }
        c.busy = false;
    }
};

} // namespace

// ---- a procedure call ----------------------------------------------------------------------------

class SqliteBackend::Native final : public NativeConnection {
public:
    // Lets a procedure body run SQLite SQL on the same connection through the backend's native
    // path, with no T-SQL rewriting.
    explicit Native(SqliteBackend& b) : b_(b) {}
    RowSet select(const QString& sql, const std::vector<QVariant>& args) override { return b_.nativeSelect(sql, args); }
    RowSet select(const QString& sql, const std::vector<QVariant>& args, const Reader& read) override
    {
        return b_.nativeSelect(sql, args, &read);
    }
    qint64 exec(const QString& sql, const std::vector<QVariant>& args) override { return b_.nativeExec(sql, args); }
    qint64 lastInsertId() override { return sqlite3_last_insert_rowid(b_.handle()); }
    sqlite3* handle() override { return b_.handle(); }

private:
    SqliteBackend& b_;
};

// Gives a procedure body its arguments and collects what it returns. values_ refers to the
// caller's vector, so setOutput writes straight into it and run() and call() read the outputs from
// there after the body returns; results gathers the sets passed to addResult.
class SqliteBackend::Call final : public ProcCall {
public:
    Call(SqliteBackend& b, const ProcedureDef& def, std::vector<QVariant>& values)
        : b_(b), def_(def), values_(values), native_(b) {}

    int argCount() const override { return int(def_.params.size()); }
    QVariant arg(int index) const override
    {
        // An index outside the values yields null rather than throwing.
        return index >= 0 && index < int(values_.size()) ? values_[size_t(index)] : QVariant();
    }
    QVariant arg(const QString& name) const override
    {
        const int i = findParam(def_, name);
        // An unknown name reads as null, whereas setOutput below refuses one.
        return i >= 0 ? values_[size_t(i)] : QVariant();
    }
    void setOutput(const QString& name, const QVariant& value) override
    {
        const int i = findParam(def_, name);
        if (i < 0)
            throw DbError(QStringLiteral("%1 is not a parameter for procedure %2.").arg(name, def_.name));
        values_[size_t(i)] = value;
    }
    void addResult(RowSet rows) override { results.push_back(std::move(rows)); }
    NativeConnection& db() override { return native_; }
    QString applicationName() const override { return b_.applicationName(); }
    qint64 sessionId() const override { return b_.sessionId(); }
    QDateTime now() const override { return b_.now(); }
    // Raised errors carry their own kind, which lets callers tell a procedure's deliberate refusal
    // from a failure.
    [[noreturn]] void raise(const QString& message) override { throw DbError(message, DbError::Kind::Raised); }

    std::vector<RowSet> results;

private:
    SqliteBackend& b_;
    const ProcedureDef& def_;
    std::vector<QVariant>& values_;
    Native native_;
};

// ---- open / close --------------------------------------------------------------------------------

SqliteBackend::SqliteBackend(const ConnectionString& cs, std::shared_ptr<const EmbeddedEnvironment> env,
                             int connectTimeoutSecs)
    : env_(std::move(env))
{
    // The environment hook runs before the file checks below.
    path_ = cs.databasePath();
    appName_ = cs.applicationName;
    if (env_)
        env_->beforeConnect(path_);
    const QFileInfo fi(path_);
    // The checks run before opening so that a missing or unreadable file gives a readable
    // connect-failure message.
    if (path_.isEmpty() || !fi.exists())
        throw connectError(QStringLiteral("database file not found: %1").arg(path_));
    if (!fi.isFile() || !fi.isReadable())
        throw connectError(QStringLiteral("database file cannot be read: %1").arg(path_));

    const QByteArray p = path_.toUtf8();
    // The open flags do not include create, so only an existing file opens. NOMUTEX leaves locking
    // to the caller, so one connection must never be used by two threads at once.
    const int rc = sqlite3_open_v2(p.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A null handle after a failed open only happens when allocation failed. Otherwise the
        // handle exists, carries the message, and must still be closed.
        const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw connectError(QStringLiteral("%1: %2").arg(path_, msg));
    }
    // Primary result codes only, so the comparisons in fail match codes such as SQLITE_IOERR
    // exactly.
    sqlite3_extended_result_codes(db_, 0);
    // The lock wait is at least one second: a timeout of 0 gives 1000 ms. busyMs_ remembers the
    // value so startCall changes it only when it differs.
    busyMs_ = std::max(1, connectTimeoutSecs) * 1000;
    sqlite3_busy_timeout(db_, busyMs_);
    TsqlOptions opt;
    opt.clock = env_ ? env_->clock() : nullptr;
    opt.databaseName = cs.initialCatalog;
    tsql_ = registerTsql(db_, opt);
    sqlite3_create_function_v2(db_, "tsql_session_alive", 2, SQLITE_UTF8, nullptr, fnSessionAlive, nullptr,
                               nullptr, nullptr);
    // SQLite calls progress about every 1000 virtual machine steps. A nonzero return aborts the
    // statement with SQLITE_INTERRUPT, which fail turns into a timeout.
    sqlite3_progress_handler(db_, 1000, &SqliteBackend::progress, this);
    // A throwing constructor gets no destructor call, so every failure from here on closes the
    // handle and removes the session row before rethrowing.
    try {
        // A file that is not a database fails here rather than on the first query.
        char* err = nullptr;
        const int r = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        if (r != SQLITE_OK)
            throw connectError(QStringLiteral("%1: %2").arg(path_, msg));
        // A failed registration is reported only once the probe has shown the file is a database.
        if (!tsql_)
            throw connectError(QStringLiteral("%1: %2").arg(path_, QString::fromUtf8(sqlite3_errmsg(db_))));
        // WAL lets the program and the banner threads' connections read while one writes.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // Under WAL, NORMAL syncs at checkpoints rather than on every commit.
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // Searches read rows of a large catalogue in random order: map the file and keep more pages.
        sqlite3_exec(db_, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
        // A negative cache size counts KiB, so -65536 asks for 64 MiB of page cache.
        sqlite3_exec(db_, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        // The session row is written before the environment adds its functions.
        registerSession(cs);
        if (env_)
            env_->registerFunctions(db_);
    } catch (...) {
        close();
        throw;
    }
}

SqliteBackend::~SqliteBackend()
{
    close();
}

// Safe to call twice, since a closed handle returns at once. An open transaction is rolled back
// first.
void SqliteBackend::close()
{
    if (!db_)
        return;
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Clearing the deadline keeps the progress handler from interrupting the session delete that
    // follows.
    hasDeadline_ = false;
    unregisterSession();
    // Dropping the caches finalizes the statements they alone own before the handle is closed.
    texts_.clear();
    natives_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    tsql_ = nullptr;
}

// The master.sys session views are emulated from a table of live sessions kept in the file itself,
// so that every process on this database sees the others. Rows of programs that died without
// closing are ignored (and cleared by the next session that opens).
void SqliteBackend::registerSession(const ConnectionString& cs)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const QString now = sqliteDateTimeText(QDateTime::currentDateTime());
    // Values in the order of the session INSERT's columns.
    const std::vector<QVariant> row = {pid, localHost(), cs.applicationName, cs.initialCatalog, now};
    const QString coll = QString::fromLatin1(kTurkishCollation);
    // An empty schema creates the tables in the file; "temp." creates connection-local ones.
    auto tables = [&](const QString& schema) {
        nativeExec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1tsql_databases(dbid INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " name TEXT NOT NULL UNIQUE COLLATE %2)").arg(schema, coll), {});
        nativeExec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1tsql_sessions(spid INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " pid INTEGER NOT NULL, host TEXT NOT NULL, program_name TEXT NOT NULL DEFAULT ''"
                                  " COLLATE %2, dbname TEXT COLLATE %2, login_time %3)").arg(schema, coll,
                                                                        QLatin1String(kDateTimeColumn)), {});
    };
    // Removes this host's rows whose processes are gone, registers the catalogue name once (UNIQUE
    // plus OR IGNORE), then adds this session. Its rowid becomes spid_.
    auto rows = [&]() {
        nativeExec(QStringLiteral("DELETE FROM tsql_sessions WHERE host = ? AND NOT tsql_session_alive(host, pid)"),
                   {localHost()});
        nativeExec(QStringLiteral("INSERT OR IGNORE INTO tsql_databases(name) VALUES(?)"), {cs.initialCatalog});
        nativeExec(QStringLiteral("INSERT INTO tsql_sessions(pid, host, program_name, dbname, login_time)"
                                  " VALUES(?, ?, ?, ?, ?)"), row);
        spid_ = sqlite3_last_insert_rowid(db_);
    };
    try {
        // IMMEDIATE takes the write lock first, so the cleanup and insert are one step for every
        // process. A read-only file or a lock timeout lands in the handler.
        execPlain("BEGIN IMMEDIATE");
        tables(QString());
        rows();
        execPlain("COMMIT");
    } catch (const DbError&) {
        // A read-only file still gets views; this session is then only known to itself.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // SQLite resolves unqualified names in temp before main, so rows() then writes to these
        // connection-local tables.
        tables(QStringLiteral("temp."));
        rows();
    }
    setTsqlSessionId(tsql_, spid_);
    // The views are temporary, so each connection defines its own. The two views after this one
    // build on tsql_sysprocesses and so also hide sessions whose process is gone.
    execPlain("CREATE TEMP VIEW IF NOT EXISTS tsql_sysprocesses AS"
              " SELECT s.spid AS spid, s.program_name AS program_name, IFNULL(d.dbid, 0) AS dbid,"
              " s.host AS hostname, s.login_time AS login_time, s.pid AS hostprocess, 'runnable' AS status"
              " FROM tsql_sessions s LEFT JOIN tsql_databases d ON d.name = s.dbname"
              " WHERE tsql_session_alive(s.host, s.pid)");
    execPlain("CREATE TEMP VIEW IF NOT EXISTS tsql_dm_exec_connections AS"
              " SELECT spid AS session_id, login_time AS connect_time, hostname AS client_net_address"
              " FROM tsql_sysprocesses");
    execPlain("CREATE TEMP VIEW IF NOT EXISTS tsql_dm_exec_sessions AS"
              " SELECT spid AS session_id, program_name AS program_name, hostname AS host_name,"
              " login_time AS login_time, status AS status FROM tsql_sysprocesses");
}

void SqliteBackend::unregisterSession()
{
    // A spid_ of 0 means no session row was recorded, so there is nothing to delete.
    if (!spid_)
        return;
    sqlite3_stmt* st = nullptr;
    // The delete's outcome is ignored; a failed prepare leaves st null, which sqlite3_finalize
    // accepts.
    if (sqlite3_prepare_v2(db_, "DELETE FROM tsql_sessions WHERE spid = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, spid_);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    spid_ = 0;
}

// ---- errors and deadlines ------------------------------------------------------------------------

int SqliteBackend::progress(void* self)
{
    // self is the backend passed at registration. timedOut_ lets fail tell a deadline interrupt
    // from any other interrupt.
    auto* b = static_cast<SqliteBackend*>(self);
    if (b->hasDeadline_ && Clock::now() > b->deadline_) {
        b->timedOut_ = true;
        return 1;
    }
    return 0;
}

// Never returns. The message is read first, before anything else can replace it. The checks run in
// order: a deadline interrupt, then lock waits, then file-level failures reported as a lost
// connection. A few SQLite messages are reworded, so "no such table: Foo" becomes "Invalid object
// name 'Foo'."; everything else keeps SQLite's text as a Command error.
void SqliteBackend::fail(int rc)
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    if (rc == SQLITE_INTERRUPT && timedOut_)
        throw DbError(QStringLiteral("Query timeout expired"), DbError::Kind::Timeout);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(QStringLiteral("Lock request time out period exceeded. (%1)").arg(msg), DbError::Kind::Timeout);
    if (rc == SQLITE_IOERR || rc == SQLITE_CANTOPEN || rc == SQLITE_NOTADB || rc == SQLITE_FULL)
        throw DbError(kLostText + QStringLiteral(" (%1)").arg(msg), DbError::Kind::Connection);
    // Server-style texts for the errors callers meet most.
    static const struct {
        const char* prefix;
        const char* text;
    } map[] = {
        {"no such table: ", "Invalid object name '%1'."},
        {"no such column: ", "Invalid column name '%1'."},
        {"no such function: ", "'%1' is not a recognized built-in function name."},
    };
    for (const auto& m : map) {
        const QString pre = QString::fromLatin1(m.prefix);
        if (msg.startsWith(pre))
            throw DbError(QString::fromLatin1(m.text).arg(msg.mid(pre.size())), DbError::Kind::Command);
    }
    throw DbError(msg, DbError::Kind::Command);
}

void SqliteBackend::startCall(const QString& what, int timeoutSecs)
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    timedOut_ = false;
    // Zero or a negative timeout means no deadline.
    hasDeadline_ = timeoutSecs > 0;
    if (hasDeadline_)
        deadline_ = Clock::now() + std::chrono::seconds(timeoutSecs);
    // The lock wait follows the command timeout: 30 seconds gives 30000 ms. Without a timeout it
    // is the largest int, so waits are practically unbounded.
    const int busy = timeoutSecs > 0 ? timeoutSecs * 1000 : std::numeric_limits<int>::max();
    if (busy != busyMs_) {
        sqlite3_busy_timeout(db_, busy);
        busyMs_ = busy;
    }
    if (env_)
        env_->beforeCall(path_, what);
    // Checked after the environment hook, so time spent in the hook counts against the deadline.
    checkDeadline();
}

void SqliteBackend::checkDeadline()
{
    if (hasDeadline_ && Clock::now() > deadline_) {
        // The flag is cleared before throwing, so the timeout is reported once and later
        // statements are not interrupted.
        hasDeadline_ = false;
        throw DbError(QStringLiteral("Query timeout expired"), DbError::Kind::Timeout);
    }
}

void SqliteBackend::execPlain(const char* sql)
{
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    // Any failure goes through fail and so throws a DbError.
    if (rc != SQLITE_OK)
        fail(rc);
}

QDateTime SqliteBackend::now() const
{
    if (env_) {
        // An environment clock, when present, replaces the system time.
        if (auto c = env_->clock())
            return c->now();
    }
    return QDateTime::currentDateTime();
}

// ---- statements ----------------------------------------------------------------------------------

std::shared_ptr<SqliteBackend::Cached> SqliteBackend::cachedText(const QString& sql)
{
    // The cache is keyed by the original text. An entry found busy is bypassed: a fresh object is
    // built and returned, and the stored one stays.
    auto it = texts_.find(sql);
    if (it != texts_.end() && !(*it)->busy)
        return *it;
    auto c = std::make_shared<Cached>();
    // A hand-written SQLite equivalent takes precedence; otherwise the rewriter translates the
    // text and asks the environment which names are procedures.
    const QString equivalent = sqliteEquivalent(sql);
    if (!equivalent.isEmpty()) {
        c->rw = numberParameters(equivalent); // keeps the :NAMEs of the original text
    } else {
        c->rw = rewriteTsql(sql, [this](const QString& name) { return env_ && env_->findProcedure(name); });
    }
    c->utf8 = c->rw.sql.toUtf8();
    if (it == texts_.end()) {
        if (texts_.size() > 2000)
            texts_.clear(); // a program sends a few hundred distinct texts; this only bounds odd cases
        texts_.insert(sql, c);
    }
    return c;
}

std::shared_ptr<SqliteBackend::Cached> SqliteBackend::cachedNative(const QString& sql)
{
    // Native texts are stored as given, with no rewriting and no named-parameter list.
    auto it = natives_.find(sql);
    if (it != natives_.end() && !(*it)->busy)
        return *it;
    auto c = std::make_shared<Cached>();
    c->native = true;
    c->rw.sql = sql;
    c->utf8 = sql.toUtf8();
    if (it == natives_.end()) {
        if (natives_.size() > 2000)
            natives_.clear();
        natives_.insert(sql, c);
    }
    return c;
}

// Prepares the statement that starts where the previous one ended; the tail pointer gives the next
// start offset. On error the partial statement is finalized and fail throws, so nothing is
// appended.
void SqliteBackend::prepareNext(Cached& c, size_t index)
{
    const int offset = index == 0 ? 0 : c.stmts[index - 1].nextOffset;
    const char* start = c.utf8.constData() + offset;
    const char* tail = nullptr;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, start, int(c.utf8.size() - offset), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc);
    }
    Prepared p;
    p.stmt = st;
    // A null statement, from trailing blanks or comments, still records its offset and is
    // appended, which is how runStatements learns the text is finished.
    p.nextOffset = int(tail - c.utf8.constData());
    if (st) {
        const int n = sqlite3_bind_parameter_count(st);
        p.bindMap.assign(size_t(n), -1);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            if (!name)
                p.bindMap[size_t(i - 1)] = c.native ? i - 1 : -1; // plain ? of native texts: by position
            else if (name[0] == '?')
                p.bindMap[size_t(i - 1)] = atoi(name + 1) - 1;
        }
    }
    c.stmts.push_back(p);
}

RowSet SqliteBackend::fetch(Prepared& p)
{
    sqlite3_stmt* st = p.stmt;
    const int n = sqlite3_column_count(st);
    RowSet rs;
    // A reader supplied by nativeSelect steps the statement itself. It is cleared before use so
    // that it serves only the first statement returning columns.
    if (reader_) {
        const NativeConnection::Reader& read = *reader_;
        reader_ = nullptr; // the one statement it was given for
        const int rc = read(st, rs);
        if (rc != SQLITE_DONE)
            fail(rc);
        return rs;
    }
    for (int c = 0; c < n; ++c)
        rs.addColumn(QString::fromUtf8(sqlite3_column_name(st, c)), typeFromDecl(sqlite3_column_decltype(st, c)));
    // Columns are named and typed from the statement before the rows are appended; any end other
    // than SQLITE_DONE goes to fail.
    const int rc = rs.appendSqliteRows(st);
    if (rc != SQLITE_DONE)
        fail(rc);
    return rs;
}

void SqliteBackend::stepAll(Prepared& p)
{
    int rc;
    // Rows from a statement without columns are simply stepped through until done.
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc);
}

// Statements are prepared only when execution first reaches them. A later statement can therefore
// use a table an earlier one created in the same text, which preparing everything up front would
// reject. complete is set once the text is used up, and later runs reuse the prepared list.
Result SqliteBackend::runStatements(Cached& c, const std::vector<QVariant>& values)
{
    InUse use(c);
    Result r;
    for (size_t i = 0;; ++i) {
        if (i >= c.stmts.size()) {
            if (c.complete)
                break;
            const int offset = i == 0 ? 0 : c.stmts[i - 1].nextOffset;
            if (offset >= c.utf8.size()) {
                c.complete = true;
                break;
            }
            prepareNext(c, i);
            if (!c.stmts[i].stmt) { // only blanks or comments were left
                c.complete = true;
                break;
            }
        }
        Prepared& p = c.stmts[i];
        // A null entry cached by an earlier run marks the end of the text.
        if (!p.stmt)
            break;
        for (size_t k = 0; k < p.bindMap.size(); ++k) {
            const int vi = p.bindMap[k];
            // Markers with no matching value, including those mapped to -1, bind NULL.
            const QVariant v = vi >= 0 && vi < int(values.size()) ? values[size_t(vi)] : QVariant();
            const int rc = bindValue(p.stmt, int(k + 1), v);
            if (rc != SQLITE_OK)
                fail(rc);
        }
        if (sqlite3_column_count(p.stmt) > 0) {
            r.sets.push_back(fetch(p));
        } else {
            stepAll(p);
            // Only statements that can write set the count, and each one overwrites the last: for
            // INSERT then UPDATE, the UPDATE's count is reported.
            if (!sqlite3_stmt_readonly(p.stmt))
                r.rowsAffected = sqlite3_changes64(db_);
        }
    }
    return r;
}

Result SqliteBackend::run(const QString& sql, const std::vector<Bind>& binds, int timeoutSecs)
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    const std::shared_ptr<Cached> c = cachedText(sql);
    // Bind names match case-insensitively, and an unmatched name yields null.
    auto valueOf = [&](const QString& name) -> QVariant {
        for (const Bind& b : binds)
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return b.value;
        return {};
    };
    // Clears the deadline on every exit, so native work after the call is not cut short.
    struct DeadlineOff {
        bool& f;
        ~DeadlineOff() { f = false; }
    } off{hasDeadline_};

    if (c->rw.isProcedure) {
        startCall(c->rw.procedure, timeoutSecs);
        const ProcedureDef& def = procedure(c->rw.procedure);
        std::vector<QVariant> values(def.params.size());
        std::vector<bool> isOut(def.params.size(), false);
        bool named = false;
        // Arguments fill the declared parameters. Positional ones go in order, named ones go by
        // name, and once a named argument appears no positional one may follow: for EXEC p 1, @b =
        // 2, 3 the third argument raises the "parameter number 3" message.
        for (size_t i = 0; i < c->rw.args.size(); ++i) {
            const ProcArg& a = c->rw.args[i];
            int idx;
            if (!a.name.isEmpty()) {
                named = true;
                idx = findParam(def, a.name);
                if (idx < 0)
                    throw DbError(QStringLiteral("%1 is not a parameter for procedure %2.").arg(a.name, def.name));
            } else {
                if (named)
                    throw DbError(QStringLiteral("Must pass parameter number %1 and subsequent parameters as "
                                                 "'@name = value'. After the form '@name = value' has been used, "
                                                 "all subsequent parameters must be passed in the form "
                                                 "'@name = value'.").arg(i + 1));
                idx = int(i);
                if (idx >= int(def.params.size()))
                    throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(def.name));
            }
            // Param arguments take the bound value of that name, Value arguments take their
            // literal, and any other kind passes NULL.
            values[size_t(idx)] = a.kind == ProcArg::Kind::Param ? valueOf(a.param)
                : a.kind == ProcArg::Kind::Value                   ? a.value
                                                                   : QVariant();
        }
        Result r = invoke(def, values, isOut);
        // Every parameter that is not input-only is reported with its final value, in declaration
        // order.
        for (size_t i = 0; i < def.params.size(); ++i)
            if (def.params[i].direction != ParamDirection::Input)
                r.outputs.emplace_back(def.params[i].name, values[i]);
        return r;
    }

    startCall(sql, timeoutSecs);
    std::vector<QVariant> values;
    values.reserve(size_t(c->rw.params.size()));
    for (const QString& name : c->rw.params)
        values.push_back(valueOf(name));
    return runStatements(*c, values);
}

const ProcedureDef& SqliteBackend::procedure(const QString& name) const
{
    // Without an environment, every procedure name fails as not found.
    const ProcedureDef* def = env_ ? env_->findProcedure(name) : nullptr;
    if (!def)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name), DbError::Kind::Command);
    return *def;
}

Result SqliteBackend::invoke(const ProcedureDef& def, std::vector<QVariant>& values, std::vector<bool>&)
{
    // Each argument is converted to its declared type before the body runs. Conversion failures
    // are rethrown as Command errors.
    for (size_t i = 0; i < def.params.size() && i < values.size(); ++i) {
        try {
            values[i] = coerce(values[i], def.params[i].type);
        } catch (const DbError& e) {
            throw DbError(e.message(), DbError::Kind::Command);
        }
    }
    Call call(*this, def, values);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    // A procedure runs as one unit: a refusal or failure leaves no half-done writes behind.
    execPlain("SAVEPOINT tsql_procedure");
    try {
        if (!def.body)
            throw DbError(QStringLiteral("Procedure %1 has no body.").arg(def.name));
        def.body(call);
        execPlain("RELEASE tsql_procedure");
    } catch (...) {
        // The rollback is only attempted while the handle is still open.
        if (db_) {
            sqlite3_exec(db_, "ROLLBACK TO tsql_procedure", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE tsql_procedure", nullptr, nullptr, nullptr);
        }
        // A DbError passes through unchanged and a standard exception becomes a Command error with
        // its text; any other exception propagates as thrown.
        try {
            throw;
        } catch (const DbError&) {
            throw;
        } catch (const std::exception& e) {
            throw DbError(QString::fromUtf8(e.what()), DbError::Kind::Command);
        }
    }
    Result r;
    for (RowSet& rs : call.results)
        r.sets.push_back(std::move(rs));
    // The count covers every row change made on this connection while the body ran: a body
    // inserting 3 rows and updating 2 reports 5.
    r.rowsAffected = sqlite3_total_changes64(db_) - before;
    return r;
}

Result SqliteBackend::call(const QString& name, const std::vector<ParamDef>& params, std::vector<QVariant>& values,
                           int timeoutSecs)
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    struct DeadlineOff {
        bool& f;
        ~DeadlineOff() { f = false; }
    } off{hasDeadline_};
    startCall(name, timeoutSecs);
    const ProcedureDef& def = procedure(name);
    std::vector<QVariant> v(def.params.size());
    std::vector<bool> isOut(def.params.size(), false);
    // map remembers each caller parameter's position in the definition. An unknown name throws
    // before map is used.
    std::vector<int> map(params.size(), -1);
    for (size_t i = 0; i < params.size(); ++i) {
        const int idx = findParam(def, params[i].name);
        if (idx < 0)
            throw DbError(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(bare(params[i].name), def.name));
        map[i] = idx;
        // Output-only parameters start as NULL. Values missing at the end of the caller's list
        // leave their parameters NULL too.
        if (params[i].direction != ParamDirection::Output && i < values.size())
            v[size_t(idx)] = values[i];
    }
    Result r = invoke(def, v, isOut);
    // The environment's after-call hook runs only after a successful call.
    if (env_)
        env_->afterCall(path_, name);
    // Results are copied back into the caller's own vector at the caller's positions.
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].direction != ParamDirection::Input && i < values.size())
            values[i] = v[size_t(map[i])];
    return r;
}

std::vector<ParamDef> SqliteBackend::procedureParameters(const QString& name)
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    // The parameter list comes from the environment's definition, not from the database.
    return procedure(name).params;
}

RowSet SqliteBackend::nativeSelect(const QString& sql, const std::vector<QVariant>& args,
                                   const NativeConnection::Reader* read)
{
    const std::shared_ptr<Cached> c = cachedNative(sql);
    // The reader is cleared on every exit, including a throw. Only the first result set is
    // returned, or an empty RowSet when the SQL returns none.
    struct Restore {
        const NativeConnection::Reader*& slot;
        ~Restore() { slot = nullptr; }
    } restore{reader_};
    reader_ = read;
    Result r = runStatements(*c, args);
    return r.sets.empty() ? RowSet() : std::move(r.sets.front());
}

qint64 SqliteBackend::nativeExec(const QString& sql, const std::vector<QVariant>& args)
{
    const std::shared_ptr<Cached> c = cachedNative(sql);
    const Result r = runStatements(*c, args);
    // A negative count is reported as 0.
    return r.rowsAffected < 0 ? 0 : r.rowsAffected;
}

// ---- transactions --------------------------------------------------------------------------------

void SqliteBackend::begin()
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    // A begin inside an open transaction does nothing, so nested begins share one SQLite
    // transaction.
    if (sqlite3_get_autocommit(db_))
        execPlain("BEGIN IMMEDIATE"); // take the write lock now, waiting for it like any command
}

void SqliteBackend::commit()
{
    if (!db_)
        throw DbError(kLostText, DbError::Kind::Connection);
    // Committing with no transaction open raises the server's message instead of SQLite's.
    if (sqlite3_get_autocommit(db_))
        throw DbError(QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    execPlain("COMMIT");
}

void SqliteBackend::rollback()
{
    // Rolling back with no transaction open, or on a closed handle, silently does nothing.
    if (db_ && !sqlite3_get_autocommit(db_))
        execPlain("ROLLBACK");
}

bool SqliteBackend::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

} // namespace db
