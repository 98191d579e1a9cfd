#pragma once
// What the embedded (SQLite) backend needs from the reference database that sits on top of it:
// the registered ap_ procedures, the extra SQL functions, and a hook before every call
// (fault injection in tests). The db layer defines the seam; src/server fills it.
#include "db/RowSet.h"
#include "platform/Clock.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class ParamDirection { Input, Output, InputOutput };

struct ParamDef {
    QString name;                              // with '@', as the procedure declares it
    QMetaType::Type type = QMetaType::QString; // QString, Int, Bool, Double, QDateTime, QByteArray
    ParamDirection direction = ParamDirection::Input;
    int size = 0;                              // text length where it matters
};

// A native SQLite connection the procedure body runs its own SQL on (SQLite dialect, not T-SQL).
// Statements are cached per text. The body runs inside a savepoint of its own (a refusal or an
// error undoes its writes), so it must not BEGIN or COMMIT itself.
class NativeConnection {
public:
    virtual ~NativeConnection() = default;
    virtual RowSet select(const QString& sql, const std::vector<QVariant>& args = {}) = 0; // ? placeholders
    // As select, with the rows read by the caller: read gets the bound statement, steps it to its
    // end building `out`, and returns the last sqlite3_step code (an error is reported as select's).
    using Reader = std::function<int(sqlite3_stmt* stmt, RowSet& out)>;
    virtual RowSet select(const QString& sql, const std::vector<QVariant>& args, const Reader& read) = 0;
    virtual qint64 exec(const QString& sql, const std::vector<QVariant>& args = {}) = 0;
    virtual qint64 lastInsertId() = 0;
    virtual sqlite3* handle() = 0;
};

// One call of an embedded procedure. Whatever form the caller used (EXEC text by position, @name
// = value, or the RPC form by name), the arguments arrive in declaration order, converted to the
// declared types the way the server converts; a parameter the caller left out is NULL.
class ProcCall {
public:
    virtual ~ProcCall() = default;
    virtual int argCount() const = 0;                     // the declared parameters
    virtual QVariant arg(int index) const = 0;            // by declaration position
    virtual QVariant arg(const QString& name) const = 0;  // by name ('@' optional); invalid when absent or NULL
    virtual void setOutput(const QString& name, const QVariant& value) = 0;
    virtual void addResult(RowSet rows) = 0;              // the rows the call returns
    virtual NativeConnection& db() = 0;
    virtual QString applicationName() const = 0;          // of the calling session
    virtual qint64 sessionId() const = 0;                 // the calling session's id (@@SPID)
    virtual QDateTime now() const = 0;                    // the environment's clock
    // Refuse like RAISERROR: throws DbError(Kind::Raised) with this text.
    [[noreturn]] virtual void raise(const QString& message) = 0;
};

struct ProcedureDef {
    QString name;                 // "ap_LoginKontrolNew"
    std::vector<ParamDef> params; // declaration order
    std::function<void(ProcCall&)> body;
};

// Live sessions of one embedded database, so that the master.sys.* session views can be emulated.
struct SessionInfo {
    qint64 id = 0;
    QString applicationName;
    QString databaseName;
    QString hostName;
    QDateTime loginTime;
};

class EmbeddedEnvironment {
public:
    virtual ~EmbeddedEnvironment() = default;
    virtual const ProcedureDef* findProcedure(const QString& name) const = 0; // case-insensitive
    virtual void registerFunctions(sqlite3* db) const = 0;                    // af_ functions and friends
    virtual std::shared_ptr<liste::Clock> clock() const = 0;
    // Called before every statement or procedure call on a session of this environment, with the
    // absolute path of the database file and the command text (for a procedure call, in both the
    // EXEC and the RPC form, the procedure's name); throwing DbError here is how a test drops the
    // connection or makes a call fail. A DbError of Kind::Connection also closes the session: it
    // stays down until it is reopened.
    virtual void beforeCall(const QString& databasePath, const QString& statementOrProcedure) const {}
    // Called after a procedure call has run and its writes are kept (committed unless a transaction
    // of the session is open), before its reply reaches the caller; throwing DbError of
    // Kind::Connection here is a reply lost on the way back.
    virtual void afterCall(const QString& databasePath, const QString& procedure) const {}
    // Called when a session connects to the file, before it is opened; throwing DbError of
    // Kind::Connection makes the connect fail (a server that is still down).
    virtual void beforeConnect(const QString& databasePath) const {}
};

} // namespace db
