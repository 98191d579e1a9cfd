#pragma once
// The reference distributor database: every table and view the client reads or writes,
// the ERP tables it shares with the embedded ERP, and the indexes and triggers behind them.
// Names are spelled as the client spells them; SQLite resolves them case-insensitively.
#include "db/TsqlRewriter.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace server::schema {

// Raised whenever a table, view, index or trigger changes shape; files of another version are
// not opened as reference databases.
inline constexpr int kVersion = 8;

// The collation every text column is declared with: the db layer's Turkish case-insensitive one,
// so connections must have it registered (db::registerTsql) before they touch indexed text.
inline constexpr const char* kTextCollation = db::kTurkishCollation;

// The statements of each phase, in execution order. A bulk load creates the tables, fills them,
// then runs the other phases (indexes and triggers cost nothing while the rows go in).
QStringList tableStatements();
QStringList viewStatements();
QStringList indexStatements();
QStringList triggerStatements();
// Recomputes the summary tables the triggers keep up to date (after a bulk load).
QStringList summaryStatements();

// A hash of all statements above: part of the key of cached template databases.
QByteArray fingerprint();

// Creates the whole schema on an empty database (tables, views, indexes, triggers, version row).
// The handle needs db::registerTsql and registerReferenceFunctions first.
void create(sqlite3* db);
void createTables(sqlite3* db);
void finish(sqlite3* db); // views, indexes, triggers, summaries, version row

// The schema version stored in the file; 0 when the file is not a reference database.
int version(sqlite3* db);

// Runs one statement on a raw handle; throws std::runtime_error with SQLite's message.
void exec(sqlite3* db, const QString& sql);

} // namespace server::schema
