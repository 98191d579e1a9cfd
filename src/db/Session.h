#pragma once
// One database session: the system's ADO connection string chooses the backend
// (a local database file -> embedded SQLite reference database; anything else -> SQL Server over ODBC).
#include "db/DbError.h"
#include "db/Embedded.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db {

class Backend;
class Query;

// TLS of a SQL Server connection; Default leaves it to the driver.
enum class SqlEncrypt { Default, Optional, Mandatory, Strict };

// How the ODBC driver reads a braced value: Standard doubles "}" inside braces (the ODBC rule,
// msodbcsql, FreeTDS from 1.4); FreeTdsLegacy (FreeTDS before 1.4) takes everything up to the
// first "};" as it stands.
enum class OdbcQuoting { Standard, FreeTdsLegacy };

// The parsed ADO connection string ("Provider=SQLOLEDB.1;...;Data Source=host,port;...").
// A plain ODBC string ("DRIVER=...;..." or "DSN=...;...") is kept whole and used as it stands.
struct ConnectionString {
    QString provider, userId, password, initialCatalog, dataSource, applicationName;
    bool persistSecurityInfo = false, autoTranslate = true;
    SqlEncrypt encrypt = SqlEncrypt::Default;        // "Use Encryption for Data"
    std::optional<bool> trustServerCertificate;      // "Trust Server Certificate"
    QString odbcDriver = QStringLiteral("FreeTDS"); // driver for a SQL Server data source
    QString odbc;                                    // a raw ODBC connection string, when given one

    // The system's string for a SQL Server login: provider SQLOLEDB.1, security info kept, no
    // code-page translation. dataSource is "host" or "host,port". toString() quotes every value
    // that needs it, so a password may hold any character.
    static ConnectionString sqlServer(const QString& userId, const QString& initialCatalog, const QString& dataSource,
                                      const QString& password, const QString& applicationName);

    static ConnectionString parse(const QString& text); // keys case-insensitive, unknown keys kept out
    QString toString() const;
    QString toDisplayString() const; // toString() with the password masked, for logs and messages
    bool isOdbc() const { return !odbc.isEmpty(); }
    bool isEmbedded() const;  // Data Source names a local database file
    QString host() const;     // SQL Server host (Data Source before the comma)
    int port() const;         // after the comma; 1433 when absent
    QString databasePath() const; // the embedded database file (absolute), when isEmbedded()
    // The ODBC connection string for a SQL Server data source (or the raw one), with the TLS
    // options in the driver's own words. Throws DbError(Kind::Connection) for a value the driver
    // cannot be given (FreeTdsLegacy: a value holding "};").
    QString odbcConnectionString(OdbcQuoting quoting = OdbcQuoting::Standard) const;
    bool isFreeTds() const; // the SQL Server driver is FreeTDS (named, not through a DSN)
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
    bool isEmbedded() const; // the open session runs on the embedded database

    // The ODBC driver used for SQL Server data sources (a setting; "FreeTDS" by default).
    void setOdbcDriver(const QString& driver) { odbcDriver_ = driver; }
    QString odbcDriver() const { return odbcDriver_; }

    int connectionTimeout() const { return connectionTimeout_; }
    void setConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }
    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds) { commandTimeout_ = seconds; }

    // Begins unless one is already running (then it is joined).
    void beginTransaction();
    bool inTransaction() const;
    void commit();   // throws when no transaction is running
    void rollback(); // does nothing when no transaction is running

    Backend& backend(); // throws DbError(Kind::Connection) when closed
    std::shared_ptr<const EmbeddedEnvironment> environment() const { return env_; }

    // Runs fn on the backend; a connection-type error closes the session before it propagates,
    // so the session stays down until it is reopened.
    template <class F>
    auto guarded(F&& fn) -> decltype(fn(std::declval<Backend&>()))
    {
        Backend& b = backend();
        try {
            return fn(b);
        } catch (const DbError& e) {
            if (e.isConnection())
                dropAfterError();
            throw;
        }
    }

Q_SIGNALS:
    void opened();
    void closed();

private:
    void dropAfterError();

    std::shared_ptr<const EmbeddedEnvironment> env_;
    std::unique_ptr<Backend> backend_;
    QString cs_;
    QString odbcDriver_ = QStringLiteral("FreeTDS");
    bool embedded_ = false;
    int connectionTimeout_ = 5;
    int commandTimeout_ = 5;
};

} // namespace db
