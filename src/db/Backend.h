#pragma once
// What a Session needs from a database engine. Two live implementations: the embedded SQLite
// reference database (SqliteBackend) and SQL Server over ODBC (OdbcBackend).
#include "db/DbError.h"
#include "db/Embedded.h"
#include "db/RowSet.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

// The kind a value is bound as: Int, LongLong, Bool, Double, QDateTime, QByteArray, else QString
// (an invalid value too).
inline QMetaType::Type bindType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort: return QMetaType::Int;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QMetaType::LongLong;
    case QMetaType::Bool: return QMetaType::Bool;
    case QMetaType::Double:
    case QMetaType::Float: return QMetaType::Double;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return QMetaType::QDateTime;
    case QMetaType::QByteArray: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

// One :NAME value of a text command. An invalid value is NULL; nullType says what NULL it is.
struct Bind {
    QString name; // without ':'
    QVariant value;
    QMetaType::Type nullType = QMetaType::QString;
};

struct Result {
    std::vector<RowSet> sets; // every result set that has columns, in order
    qint64 rowsAffected = -1;
    // A procedure called through a text command (EXEC): its output and input/output parameters as
    // the call left them, in declaration order ('@' names). The RPC form returns them in place.
    std::vector<std::pair<QString, QVariant>> outputs;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // A text command: T-SQL with :NAME parameters; unbound names are NULL.
    virtual Result run(const QString& sql, const std::vector<Bind>& binds, int timeoutSecs) = 0;

    // A stored procedure with @ parameters (the RPC form). values[i] belongs to params[i]; output
    // and input/output entries are replaced by what the procedure returned.
    virtual Result call(const QString& procedure, const std::vector<ParamDef>& params,
                        std::vector<QVariant>& values, int timeoutSecs) = 0;

    // The procedure's declared parameters, read from the server (no return value entry).
    virtual std::vector<ParamDef> procedureParameters(const QString& procedure) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

} // namespace db
