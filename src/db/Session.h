#pragma once
// One database session: the system's ADO connection string chooses the backend
// (a local database file -> embedded SQLite reference database; anything else -> SQL Server over ODBC).
#include "db/DbError.h"
#include "db/Embedded.h"

#include <QObject>
#include <QString>
#include <memory>

namespace db {

class Backend;
class Query;

// The parsed ADO connection string ("Provider=SQLOLEDB.1;...;Data Source=host,port;...").
struct ConnectionString {
    QString provider, userId, password, initialCatalog, dataSource, applicationName;
    bool persistSecurityInfo = false, autoTranslate = true;

    static ConnectionString parse(const QString& text); // keys case-insensitive, unknown keys kept out
    QString toString() const;
    bool isEmbedded() const;  // Data Source names a local database file
    QString host() const;     // SQL Server host (Data Source before the comma)
    int port() const;         // after the comma; 1433 when absent
};

class Session : public QObject {
    Q_OBJECT
public:
    // env: the reference database served to embedded sessions (may be null for ODBC-only use).
    explicit Session(std::shared_ptr<const EmbeddedEnvironment> env = {}, QObject* parent = nullptr);
    ~Session() override;

    void setConnectionString(const QString& cs);
    QString connectionString() const;
    void open(); // throws DbError(Kind::Connection) with a clear text
    void open(const QString& cs) { setConnectionString(cs); open(); }
    void close();
    void reopen() { close(); open(); }
    bool isOpen() const;
    QString applicationName() const;

    int connectionTimeout() const { return connectionTimeout_; }
    void setConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }
    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds) { commandTimeout_ = seconds; }

    // Begins unless one is already running (then it is joined).
    void beginTransaction();
    bool inTransaction() const;
    void commit();
    void rollback();

    Backend& backend(); // throws when closed
    std::shared_ptr<const EmbeddedEnvironment> environment() const { return env_; }

Q_SIGNALS:
    void opened();
    void closed();

private:
    std::shared_ptr<const EmbeddedEnvironment> env_;
    std::unique_ptr<Backend> backend_;
    QString cs_;
    int connectionTimeout_ = 5;
    int commandTimeout_ = 5;
};

} // namespace db
