#pragma once
// The full-text index of the products behind the quick search: the FTS5 table TB_STOKARAMA, one row
// per product with the same rowid as its TB_STOKSABIT row, and three columns (see SearchText.h):
// KOD (compacted codes: the stock code, original and OEM codes, the previous code), PARCA (tails of
// multi-word codes) and METIN (words of the code, name, supplier and codes). Triggers on TB_STOKSABIT
// and TB_STOKOEM keep it up to date, so every writer of stock rows (procedures, the client's own
// statements, tests) leaves a current index behind; their functions must be registered on the
// connection (registerReferenceFunctions does it).
//
// The index is keyed by TB_STOKSABIT's rowid: anything that renumbers that table's rows (a VACUUM of
// a table without INTEGER PRIMARY KEY may) must be followed by rebuildIndex.
#include <QStringList>

struct sqlite3;

namespace server::search {

inline constexpr const char* kIndexTable = "TB_STOKARAMA";

QStringList indexTableStatements();   // the FTS5 table
QStringList indexTriggerStatements(); // keeping it up to date
QStringList indexFillStatements();    // filling it from the stock table (after a bulk load)

// ref_arama_kod(...), ref_arama_parca(...), ref_arama_metin(...): the column contents of a product.
void registerIndexFunctions(sqlite3* db);

// Empties and refills the index in one transaction of its own (or the caller's).
void rebuildIndex(sqlite3* db);

} // namespace server::search
