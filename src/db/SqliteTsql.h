#pragma once
// The T-SQL functions, the Turkish collation and the Turkish LIKE/UPPER/LOWER that the embedded
// database needs on every SQLite connection. Sessions register them themselves; code that opens a
// raw sqlite3 handle on the same file (schema and demo-data generation) calls registerTsql too,
// so that indexes over TURKISH_CI_AS columns can be maintained.
//
// Date-times are stored as text "yyyy-MM-dd HH:mm:ss" (".zzz" added when the milliseconds are not
// zero); dates as "yyyy-MM-dd 00:00:00". GETDATE() and bound date-time values use the same form,
// so comparisons between them are plain text comparisons.
#include "db/TsqlRewriter.h"
#include "db/TurkishCase.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QString>
#include <memory>

struct sqlite3;

namespace db {

struct TsqlOptions {
    std::shared_ptr<liste::Clock> clock; // GETDATE(); the system clock when null
    QString databaseName;                // DB_NAME() without argument
};

struct TsqlContext; // per connection; lives as long as the connection

// Registers everything on db. Returns null when SQLite refused (the handle's error says why).
TsqlContext* registerTsql(sqlite3* db, const TsqlOptions& options = {});

// The session id the connection reports as @@SPID (set by the session layer).
void setTsqlSessionId(TsqlContext* ctx, qint64 spid);

// The stored text form of a date-time (see above).
QString sqliteDateTimeText(const QDateTime& t);

} // namespace db
