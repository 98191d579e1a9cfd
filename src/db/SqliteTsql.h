#pragma once
// The T-SQL functions, the Turkish collation and the Turkish LIKE/UPPER/LOWER that the embedded
// database needs on every SQLite connection. Sessions register them themselves; code that opens a
// raw sqlite3 handle on the same file (schema and demo-data generation) calls registerTsql too,
// so that indexes over TURKISH_CI_AS columns can be maintained.
//
// Date-times are stored as text in one form, "yyyy-MM-dd HH:mm:ss" (".zzz" added when the
// milliseconds are not zero; a date alone is "yyyy-MM-dd 00:00:00"): GETDATE(), DATEADD, CAST and
// CONVERT, '+'/'-' on dates, bound QDateTime/QDate values and every writer of the reference
// database produce it, and RowSet reads it back as a QDateTime. The form sorts chronologically as
// bytes, stays readable in the database console, and keeps NULL and the empty text apart. Columns
// are declared kDateTimeColumn: TEXT affinity (so '20261201' is not turned into a number) and the
// TSQL_DATETIME collation, which compares a stored value with a string the way the server converts
// that string to datetime ('20261201', '2026-12-01', '2026-12-01T10:00:00' all mean the moment).
#include "db/TsqlRewriter.h"
#include "db/TurkishCase.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QString>
#include <memory>

struct sqlite3;

namespace db {

// The column declaration of date-times (see above; the collation is in TsqlRewriter.h).
inline constexpr const char* kDateTimeColumn = "DATETIME_TEXT COLLATE TSQL_DATETIME";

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
