/*
 * Declares the embedded Backend, which runs the system's statement texts on a SQLite database
 * file. T-SQL texts and native SQLite texts with ? placeholders are kept in two separate caches,
 * each keyed by its exact text. A run takes a cached entry, prepares its statements one index at a
 * time and then steps or fetches them. Timeouts rest on state that startCall and checkDeadline
 * share: deadline_, hasDeadline_ and timedOut_.
 */
#pragma once
// The embedded backend: a SQLite reference database file that runs the system's T-SQL texts.
#include "db/Backend.h"
#include "db/Embedded.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>

// Forward declarations keep sqlite3.h out of every file that includes this one, since only
// pointers to these types appear.
struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct ConnectionString;
struct TsqlContext;
struct Rewritten;

class SqliteBackend final : public Backend {
public:
    // Opens the file; throws DbError(Kind::Connection) when it is missing or not a database.
    SqliteBackend(const ConnectionString& cs, std::shared_ptr<const EmbeddedEnvironment> env,
                  int connectTimeoutSecs);
    ~SqliteBackend() override;

    bool isOpen() const override { return db_ != nullptr; }
    void close() override;

    Result run(const QString& sql, const std::vector<Bind>& binds, int timeoutSecs) override;
    Result call(const QString& procedure, const std::vector<ParamDef>& params,
                std::vector<QVariant>& values, int timeoutSecs) override;
    std::vector<ParamDef> procedureParameters(const QString& procedure) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The raw connection; isOpen is simply whether this pointer is non-null.
    sqlite3* handle() const { return db_; }
    qint64 sessionId() const { return spid_; }
    const QString& databasePath() const { return path_; }
    const QString& applicationName() const { return appName_; }
    QDateTime now() const;

    // Native SQLite statements with ? placeholders (procedure bodies), cached per text.
    RowSet nativeSelect(const QString& sql, const std::vector<QVariant>& args,
                        const NativeConnection::Reader* read = nullptr);
    qint64 nativeExec(const QString& sql, const std::vector<QVariant>& args);

    struct Prepared;
    struct Cached;

private:
    class Call;
    class Native;
    using Clock = std::chrono::steady_clock;

    // Both caches map the exact statement text to one shared entry, so a text seen again reuses
    // its work. Shared ownership keeps an entry alive for a caller even after the hash drops it.
    std::shared_ptr<Cached> cachedText(const QString& sql);
    std::shared_ptr<Cached> cachedNative(const QString& sql);
    void prepareNext(Cached& c, size_t index);
    RowSet fetch(Prepared& p);
    void stepAll(Prepared& p);
    Result runStatements(Cached& c, const std::vector<QVariant>& values);
    Result invoke(const ProcedureDef& def, std::vector<QVariant>& values, std::vector<bool>& isOutput);
    const ProcedureDef& procedure(const QString& name) const;
    void startCall(const QString& what, int timeoutSecs);
    void checkDeadline();
    void execPlain(const char* sql);
    void registerSession(const ConnectionString& cs);
    void unregisterSession();
    [[noreturn]] void fail(int rc);
    // Static so it can be handed over as a plain C callback, with self carrying the backend.
    static int progress(void* self);

    const NativeConnection::Reader* reader_ = nullptr; // reads the rows of the native select under way
    std::shared_ptr<const EmbeddedEnvironment> env_;
    sqlite3* db_ = nullptr;
    // Per-connection context read by the registered SQL functions: clock, database name and
    // session id.
    TsqlContext* tsql_ = nullptr;
    QString path_;
    QString appName_;
    qint64 spid_ = 0;
    int busyMs_ = -1;
    bool timedOut_ = false;
    // Only meaningful while hasDeadline_ is set; the steady clock is not moved by wall-clock
    // changes.
    Clock::time_point deadline_{};
    bool hasDeadline_ = false;
    QHash<QString, std::shared_ptr<Cached>> texts_;
    QHash<QString, std::shared_ptr<Cached>> natives_;
};

} // namespace db
