#pragma once
// The full-text index of the products behind the quick search: the FTS5 table TB_STOKARAMA, one row
// per product with the same rowid as its TB_STOKSABIT row, and three columns (see SearchText.h):
// KOD (compacted codes: the stock code, original and OEM codes, the previous code), PARCA (tails of
// multi-word codes) and METIN (words of the code, name, supplier and codes). Triggers on TB_STOKSABIT
// and TB_STOKOEM keep it up to date, so every writer of stock rows (procedures, the client's own
// statements, tests) leaves a current index behind; their functions must be registered on the
// connection (registerReferenceFunctions does it).
//
// Beside it, the FTS5 table TB_STOKARAMAIC (same rowids) holds the same codes (KOD) and words
// (METIN) cut into pieces of three characters (the trigram tokenizer), each value between blanks:
// a text found anywhere inside a code or word, and, with the blanks, at the start of one or as a
// whole one. The same triggers keep it, from the word index's row of the product.
//
// Besides, TB_STOKOZET keeps per product what a result row shows that does not depend on who
// searches (picture, note and complementary flags, basket lines, equivalents flag, balances, stock
// states, the compacted codes, the stock row's price inputs, and the other cells of a result row
// packed in SATIR), so a search reads one row per product instead of computing them, and never the
// wide stock row. VW_STOKOZET computes the same rows from their sources; triggers on every source
// table refresh the rows a change touches (a balance change refreshes the whole equivalence group,
// a change to a shown column of the stock row refreshes that product).
//
// Both are keyed by TB_STOKSABIT's rowid: anything that renumbers that table's rows (a VACUUM of
// a table without INTEGER PRIMARY KEY may) must be followed by rebuildIndex.
#include <QStringList>

struct sqlite3;

namespace db {
class RowSet;
}

namespace server::search {

QStringList indexTableStatements();   // the two FTS5 tables and the summary table
QStringList indexViewStatements();    // VW_STOKOZET: the summary rows computed from their sources
QStringList indexTriggerStatements(); // keeping both up to date
QStringList indexFillStatements();    // filling both from the stock table (after a bulk load)

// ref_arama_kod(...), ref_arama_parca(...), ref_arama_metin(...): the column contents of a product;
// ref_arama_ic(x): a column of the inside index from the word index's (spaced());
// ref_kurus(x): an amount rounded to kuruş (the search's prices); ref_satir(...): packed cells.
void registerIndexFunctions(sqlite3* db);

// The cells of a search result that do not depend on who searches, kept packed per product in
// TB_STOKOZET.SATIR (ref_satir(...)): their result column names, in the order they are packed,
// and the reading back of the next `count` of them from [p, end) into the row being added,
// returning where the rest starts (a damaged value throws DbError). Cells keep the type SQLite
// gave them, so they read as the stock row's own columns would.
QStringList packedColumns();
const char* unpackCells(const char* p, const char* end, int count, db::RowSet& rows);

// The stock columns of the product lists (the search, the equivalents list, the basket), in the
// order of the distributor's captions STOKBAKIYECAPTION1..4: the first three show warehouses 1, 2
// and 3, each its own balance and state; the fourth, which only firm layouts show, all warehouses
// together. warehouseOfColumn(i) is the warehouse column i shows (0: all of them);
// stockColumns(o, b, d) the select list of the four balances and states over the product summary
// aliased o, named b, b1, b2, b3 and d, d1, d2, d3 ("o.BAKIYE1 AS stok_bakiye, ...").
constexpr int kStockColumns = 4;
int warehouseOfColumn(int column);
QStringList stockColumns(const QString& summary, const QString& balance, const QString& state);

// Empties and refills the index in one transaction of its own (or the caller's).
void rebuildIndex(sqlite3* db);

} // namespace server::search
