#include "server/SearchIndex.h"

#include "server/Schema.h"
#include "server/SearchText.h"

#include "db/DbError.h"
#include "db/RowSet.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace server::search {

namespace {

QStringList textArgs(int argc, sqlite3_value** argv)
{
    QStringList out;
    out.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (p)
            out << QString::fromUtf8(p, sqlite3_value_bytes(argv[i]));
    }
    return out;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void kodFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { resultText(ctx, indexCodes(textArgs(argc, argv))); }
void parcaFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { resultText(ctx, indexCodeParts(textArgs(argc, argv))); }
void metinFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { resultText(ctx, indexWords(textArgs(argc, argv))); }
void icFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QStringList a = textArgs(argc, argv);
    resultText(ctx, a.isEmpty() ? QString() : spaced(a.front()));
}

// Packed cells: a type byte, then 8 bytes (integer, real) or a 4-byte length and the bytes (text,
// blob); NULL is the type byte alone. Values keep the type SQLite gives them.
enum : char { kNull = 'n', kInt = 'i', kReal = 'f', kText = 't', kBlob = 'b' };

void satirFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray out;
    out.reserve(argc * 12 + 256);
    auto raw = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), qsizetype(n)); };
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            out.append(kInt);
            raw(&v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(argv[i]);
            out.append(kReal);
            raw(&v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_value_type(argv[i]) == SQLITE_TEXT;
            const void* p = text ? static_cast<const void*>(sqlite3_value_text(argv[i])) : sqlite3_value_blob(argv[i]);
            const quint32 n = quint32(sqlite3_value_bytes(argv[i]));
            out.append(text ? kText : kBlob);
            raw(&n, sizeof n);
            raw(p, n);
            break;
        }
        default: out.append(kNull);
        }
    }
    sqlite3_result_blob(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// An amount rounded to kuruş (half away from zero).
void kurusFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, std::round(sqlite3_value_double(argv[0]) * 100.0) / 100.0);
}

// The index row of the products a FROM clause names as s, with their OEM numbers in o.OEM.
const char* const kColumns =
    "ref_arama_kod(s.STOK_KODU, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM),"
    " ref_arama_parca(s.STOK_KODU, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM),"
    " ref_arama_metin(s.STOK_KODU, s.STOK_ADI, s.MARKA, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM)";

// The inside index's rows of the products a condition on rowid selects, from their word index rows.
QString insideRows(const QString& rowids)
{
    return QStringLiteral("DELETE FROM TB_STOKARAMAIC WHERE rowid %1;"
                          " INSERT INTO TB_STOKARAMAIC (rowid, KOD, METIN) SELECT rowid, ref_arama_ic(KOD),"
                          " ref_arama_ic(METIN) FROM TB_STOKARAMA WHERE rowid %1;")
        .arg(rowids);
}

// Re-indexes the product with the given stock code (an expression of the trigger's row).
QString reindex(const QString& code)
{
    return QStringLiteral(
               "DELETE FROM TB_STOKARAMA WHERE rowid IN (SELECT rowid FROM TB_STOKSABIT WHERE STOK_KODU = %1);"
               " INSERT INTO TB_STOKARAMA (rowid, KOD, PARCA, METIN) SELECT s.rowid, %2"
               " FROM TB_STOKSABIT s, (SELECT group_concat(OEM_KODU, char(10)) AS OEM FROM TB_STOKOEM"
               " WHERE STOK_KODU = %1) o WHERE s.STOK_KODU = %1; %3")
        .arg(code, QLatin1String(kColumns),
             insideRows(QStringLiteral("IN (SELECT rowid FROM TB_STOKSABIT WHERE STOK_KODU = %1)").arg(code)));
}

QString indexRow(const char* row)
{
    return QStringLiteral(
               "INSERT INTO TB_STOKARAMA (rowid, KOD, PARCA, METIN) SELECT %1.rowid, %2"
               " FROM (SELECT %1.STOK_KODU AS STOK_KODU, %1.STOK_ADI AS STOK_ADI, %1.MARKA AS MARKA,"
               " %1.URETICI_KODU AS URETICI_KODU, %1.ORJINAL_KOD AS ORJINAL_KOD, %1.ONCEKI_KOD AS ONCEKI_KOD) s,"
               " (SELECT group_concat(OEM_KODU, char(10)) AS OEM FROM TB_STOKOEM WHERE STOK_KODU = %1.STOK_KODU) o;")
        .arg(QLatin1String(row), QLatin1String(kColumns));
}

// The summary row of a product, as VW_STOKOZET computes it and TB_STOKOZET keeps it.
const char* const kSummaryColumns =
    "ID, STOK_KODU, MUADILID, MARKA, KOD, IMG, STOKNOT, TAMAMLAYICI, SEPET, MUADIL, GIRIS, CIKIS,"
    " BAKIYE, BAKIYE1, BAKIYE2, BAKIYE3, DURUM, DURUM1, DURUM2, DURUM3,"
    " KAMPANYA, KMP_FIAT, KMP_ORAN, SATIS_FIAT1, KDV_ORANI, BR1_PAYDA, DOV_TIPI, SATIR";

// Columns of TB_STOKSABIT a summary row copies or packs: a change to any of them refreshes it.
const char* const kShownColumns =
    "STOK_ADI, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, ARAC_MARKA, KAMPANYA, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,"
    " TSTOKDURUM, DOV_FIAT, SATIS_FIAT1, PUAN, RAF_KODU, FIRSAT, YENI, ONCEKI_FIAT, KMP_FIAT, KMP_ORAN, KDV_ORANI,"
    " DOV_TIPI";

// Stock state of a balance: the code's first digit sorts (1 available ... 5 none). With nothing in
// stock, open purchase orders mean "on the way"; otherwise the product's supply state decides.
QString stateOf(const QString& balance, const QString& critical)
{
    return QStringLiteral(
               "CASE WHEN %1 > %2 THEN '1VAR' WHEN %1 > 0 THEN '2KRT'"
               " WHEN s.TEDARIK_DURUMU = 'YOL' OR y.SATIR > 0 THEN '3YOL' WHEN s.TEDARIK_DURUMU = 'ARA' THEN '3ARA'"
               " WHEN s.TEDARIK_DURUMU = 'MAL' THEN '3MAL' WHEN s.TEDARIK_DURUMU = 'TOP' THEN '3TOP'"
               " WHEN s.TEDARIK_DURUMU = 'SU' THEN '4SU' ELSE '5YOK' END")
        .arg(balance, critical);
}

QString depot(const char* b, int d)
{
    return QStringLiteral("IFNULL(%1.DEVIR%2 + %1.GIRIS%2 - %1.CIKIS%2, 0.0)").arg(QLatin1String(b)).arg(d);
}

QString total(const char* b)
{
    return QStringLiteral("(%1 + %2 + %3)").arg(depot(b, 1), depot(b, 2), depot(b, 3));
}

// Balance and state of warehouse w (0: all of them) over the view's s, b and y. A warehouse is
// critical at a third of the product's critical level.
QString warehouseBalance(int w) { return w == 0 ? total("b") : depot("b", w); }
QString warehouseState(int w)
{
    return w == 0 ? stateOf(total("b"), QStringLiteral("s.ASGARI_STOK"))
                  : stateOf(depot("b", w), QStringLiteral("s.ASGARI_STOK / 3"));
}

// Recomputes the summary rows a condition on VW_STOKOZET selects.
QString refreshWhere(const QString& condition)
{
    return QStringLiteral("INSERT OR REPLACE INTO TB_STOKOZET (%1) SELECT %1 FROM VW_STOKOZET WHERE %2;")
        .arg(QLatin1String(kSummaryColumns), condition);
}

QString refreshProduct(const QString& code) { return refreshWhere(QStringLiteral("STOK_KODU = %1").arg(code)); }

// The equivalence group of a product: whether its other members are in stock depends on this one.
QString refreshGroupOf(const QString& code)
{
    return refreshWhere(QStringLiteral("MUADILID > 0 AND MUADILID = (SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = %1)")
                            .arg(code));
}

QString refreshGroup(const QString& id) { return refreshWhere(QStringLiteral("MUADILID > 0 AND MUADILID = %1").arg(id)); }

// Triggers that refresh the products a table's rows name (column `code`) on every change.
QStringList followTable(const char* table, const char* code, const char* name, bool group)
{
    const QString t = QLatin1String(table), c = QLatin1String(code), n = QLatin1String(name);
    auto refresh = [&](const char* row) {
        const QString v = QStringLiteral("%1.%2").arg(QLatin1String(row), c);
        return (group ? refreshGroupOf(v) + QLatin1Char(' ') : QString()) + refreshProduct(v);
    };
    return {
        QStringLiteral("CREATE TRIGGER TR_%1_OZET_EKLE AFTER INSERT ON %2 BEGIN %3 END").arg(n, t, refresh("NEW")),
        QStringLiteral("CREATE TRIGGER TR_%1_OZET_SIL AFTER DELETE ON %2 BEGIN %3 END").arg(n, t, refresh("OLD")),
        QStringLiteral("CREATE TRIGGER TR_%1_OZET_DEGIS AFTER UPDATE ON %2 BEGIN %3 %4 END")
            .arg(n, t, refresh("OLD"), refresh("NEW")),
    };
}

} // namespace

QStringList indexTableStatements()
{
    // detail=column: the search needs column filters, never phrases or positions.
    // Prefix indexes keep the short prefixes of the last typed word cheap.
    return {QStringLiteral("CREATE VIRTUAL TABLE TB_STOKARAMA USING fts5(KOD, PARCA, METIN,"
                           " tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3', detail = column)"),
            // Pieces of three characters of the same codes and words, for a text found anywhere
            // inside them. Positions tell a piece that follows another (detail=full); no ranking
            // by document length is ever asked for (columnsize=0).
            QStringLiteral("CREATE VIRTUAL TABLE TB_STOKARAMAIC USING fts5(KOD, METIN, tokenize = 'trigram',"
                           " detail = full, columnsize = 0)"),
            // What a result row shows of a product that does not depend on who searches: computed
            // once when something changes instead of for every row of every search.
            QStringLiteral("CREATE TABLE TB_STOKOZET (ID INTEGER PRIMARY KEY, STOK_KODU TEXT COLLATE %1,"
                           " MUADILID INTEGER, MARKA TEXT COLLATE %1, KOD TEXT, IMG INTEGER, STOKNOT INTEGER, TAMAMLAYICI INTEGER,"
                           " SEPET INTEGER, MUADIL INTEGER, GIRIS REAL, CIKIS REAL, BAKIYE REAL, BAKIYE1 REAL,"
                           " BAKIYE2 REAL, BAKIYE3 REAL, DURUM TEXT, DURUM1 TEXT, DURUM2 TEXT, DURUM3 TEXT,"
                           // the stock row's values a result's prices are computed from, and the
                           // result's other cells packed (see packedColumns)
                           " KAMPANYA INTEGER, KMP_FIAT REAL, KMP_ORAN REAL, SATIS_FIAT1 REAL, KDV_ORANI REAL,"
                           " BR1_PAYDA INTEGER, DOV_TIPI INTEGER, SATIR BLOB)")
                .arg(QLatin1String(schema::kTextCollation))};
}

namespace {

// The packed cells of a product, as expressions over the view's s (TB_STOKSABIT), b (TB_STOKBAKIYE)
// and y (TB_STOKYOL), in the order of packedColumns().
std::vector<std::pair<const char*, QString>> packedCells()
{
    static const char* const states[kStockColumns] = {"stok_durum", "stok_durum1", "stok_durum2", "stok_durum3"};
    static const char* const balances[kStockColumns] = {"stok_bakiye", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3"};
    std::vector<std::pair<const char*, QString>> cells = {
        {"stok_kodu", "s.STOK_KODU"},
        {"stok_adi", "s.STOK_ADI"},
        {"uretici_kodu", "s.URETICI_KODU"},
        {"Marka", "s.MARKA"},
        {"ACIKLAMA", "s.ACIKLAMA"},
        {"ACIKLAMA1", "s.ACIKLAMA1"},
        {"ACIKLAMA2", "s.ACIKLAMA2"},
        {"arac_marka", "s.ARAC_MARKA"},
        {"muadil_kod", "CAST(s.MUADILID AS TEXT)"},
        {"KMP_ACIKLAMA", "(s.KAMPANYA > 0)"},
        {"olcu_br1", "s.OLCU_BR1"},
        {"br1_payda", "s.BR1_PAYDA"},
        {"br2_payda", "s.BR2_PAYDA"},
    };
    for (int i = 0; i < kStockColumns; ++i)
        cells.emplace_back(states[i], warehouseState(warehouseOfColumn(i)));
    cells.insert(cells.end(), {
                                  {"TSTOKDURUM", "s.TSTOKDURUM"},
                                  {"GIRISMIK", "IFNULL(b.GIRIS1 + b.GIRIS2 + b.GIRIS3, 0.0)"},
                                  {"CIKISMIK", "IFNULL(b.CIKIS1 + b.CIKIS2 + b.CIKIS3, 0.0)"},
                              });
    for (int i = 0; i < kStockColumns; ++i)
        cells.emplace_back(balances[i], warehouseBalance(warehouseOfColumn(i)));
    cells.insert(cells.end(), {
                                  {"KAMPANYA", "s.KAMPANYA"},
                                  {"DOV_FIAT", "s.DOV_FIAT"},
                                  {"LISTE_FIAT", "s.SATIS_FIAT1"},
                                  {"STOKPUAN", "s.PUAN"},
                                  {"STOKPUANDEGER", "s.PUAN * s.BR1_PAYDA"},
                                  {"raf_kodu", "s.RAF_KODU"},
                                  {"RENK1", "CASE WHEN s.FIRSAT = 1 THEN 3 WHEN s.YENI = 1 THEN 1"
                                            " WHEN s.ONCEKI_FIAT > 0 AND s.ONCEKI_FIAT <> s.SATIS_FIAT1 THEN 2 ELSE 0 END"},
                                  {"ORJINAL_KOD", "s.ORJINAL_KOD"},
                              });
    return cells;
}

} // namespace

int warehouseOfColumn(int column)
{
    static const int warehouse[kStockColumns] = {1, 2, 3, 0};
    return column >= 0 && column < kStockColumns ? warehouse[column] : -1;
}

QStringList stockColumns(const QString& summary, const QString& balance, const QString& state)
{
    QStringList out;
    for (const auto& [name, of] : {std::pair{balance, "BAKIYE"}, std::pair{state, "DURUM"}}) {
        for (int i = 0; i < kStockColumns; ++i) {
            const int w = warehouseOfColumn(i);
            out << QStringLiteral("%1.%2%3 AS %4%5")
                       .arg(summary, QLatin1String(of), w ? QString::number(w) : QString(), name,
                            i ? QString::number(i) : QString());
        }
    }
    return out;
}

QStringList packedColumns()
{
    static const QStringList names = [] {
        QStringList out;
        for (const auto& [name, expr] : packedCells())
            out << QLatin1String(name);
        return out;
    }();
    return names;
}

const char* unpackCells(const char* p, const char* end, int count, db::RowSet& rows)
{
    auto need = [&](qsizetype n) {
        if (end - p < n)
            throw db::DbError(QStringLiteral("Ürün özeti bozuk: arama satırı okunamadı."));
    };
    for (int i = 0; i < count; ++i) {
        need(1);
        const char tag = *p++;
        switch (tag) {
        case kNull: rows.addNull(); break;
        case kInt: {
            qint64 v;
            need(sizeof v);
            memcpy(&v, p, sizeof v);
            p += sizeof v;
            rows.addInt(v);
            break;
        }
        case kReal: {
            double v;
            need(sizeof v);
            memcpy(&v, p, sizeof v);
            p += sizeof v;
            rows.addDouble(v);
            break;
        }
        case kText:
        case kBlob: {
            quint32 n;
            need(sizeof n);
            memcpy(&n, p, sizeof n);
            p += sizeof n;
            need(qsizetype(n));
            tag == kText ? rows.addText(p, qsizetype(n)) : rows.addBlob(p, qsizetype(n));
            p += n;
            break;
        }
        default: need(end - p + 1); // an unknown type byte: reported as damage
        }
    }
    return p;
}

namespace {

QString packedRow()
{
    QStringList cells;
    for (const auto& [name, expr] : packedCells())
        cells << expr;
    return QStringLiteral("ref_satir(%1)").arg(cells.join(QStringLiteral(", ")));
}

} // namespace

QStringList indexViewStatements()
{
    // IMG: a picture exists; SEPET: basket lines of every customer; MUADIL: 1 another product of
    // the equivalence group is in stock, 2 none is, 0 no other product; BAKIYE over the three
    // warehouses (BAKIYE1..3 each) and DURUM its state (DURUM1..3 each warehouse's, at a third of
    // the critical level).
    return {QStringLiteral(
                "CREATE VIEW VW_STOKOZET AS SELECT s.rowid AS ID, s.STOK_KODU AS STOK_KODU, s.MUADILID AS MUADILID,"
                " s.MARKA AS MARKA,"
                " ref_arama_kod(s.STOK_KODU, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD,"
                " (SELECT group_concat(OEM_KODU, char(10)) FROM TB_STOKOEM WHERE STOK_KODU = s.STOK_KODU)) AS KOD,"
                " EXISTS (SELECT 1 FROM TBLEVRAK WHERE KOD = s.STOK_KODU) AS IMG,"
                " EXISTS (SELECT 1 FROM TBLSTOKBIL WHERE STOK_KODU = s.STOK_KODU AND IFNULL(BILGI, '') <> '') AS STOKNOT,"
                " EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay WHERE stok_kodu = s.STOK_KODU) AS TAMAMLAYICI,"
                " (SELECT COUNT(*) FROM TB_SEPET WHERE stok_kodu = s.STOK_KODU) AS SEPET,"
                " CASE WHEN s.MUADILID > 0 THEN (SELECT CASE WHEN COUNT(*) = 0 THEN 0 WHEN MAX(%1 > 0) THEN 1 ELSE 2 END"
                " FROM TB_STOKSABIT m LEFT JOIN TB_STOKBAKIYE mb ON mb.STOK_KODU = m.STOK_KODU"
                " WHERE m.MUADILID = s.MUADILID AND m.rowid <> s.rowid) ELSE 0 END AS MUADIL,"
                " IFNULL(b.GIRIS1 + b.GIRIS2 + b.GIRIS3, 0.0) AS GIRIS, IFNULL(b.CIKIS1 + b.CIKIS2 + b.CIKIS3, 0.0) AS CIKIS,"
                " %2 AS BAKIYE, %3 AS BAKIYE1, %4 AS BAKIYE2, %5 AS BAKIYE3,"
                " %6 AS DURUM, %7 AS DURUM1, %8 AS DURUM2, %9 AS DURUM3,"
                " s.KAMPANYA AS KAMPANYA, s.KMP_FIAT AS KMP_FIAT, s.KMP_ORAN AS KMP_ORAN, s.SATIS_FIAT1 AS SATIS_FIAT1,"
                " s.KDV_ORANI AS KDV_ORANI, s.BR1_PAYDA AS BR1_PAYDA, s.DOV_TIPI AS DOV_TIPI, %10 AS SATIR"
                " FROM TB_STOKSABIT s LEFT JOIN TB_STOKBAKIYE b ON b.STOK_KODU = s.STOK_KODU"
                " LEFT JOIN TB_STOKYOL y ON y.STOK_KODU = s.STOK_KODU")
                .arg(total("mb"), warehouseBalance(0), warehouseBalance(1), warehouseBalance(2), warehouseBalance(3),
                     warehouseState(0), warehouseState(1), warehouseState(2), warehouseState(3), packedRow())};
}

QStringList indexTriggerStatements()
{
    QStringList t = {
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_EKLE AFTER INSERT ON TB_STOKSABIT BEGIN %1 %2 END")
            .arg(indexRow("NEW"), insideRows(QStringLiteral("= NEW.rowid"))),
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_DEGIS AFTER UPDATE OF STOK_KODU, STOK_ADI, MARKA, URETICI_KODU,"
                       " ORJINAL_KOD, ONCEKI_KOD ON TB_STOKSABIT BEGIN"
                       " DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid; DELETE FROM TB_STOKARAMAIC WHERE rowid = OLD.rowid;"
                       " %1 %2 END")
            .arg(indexRow("NEW"), insideRows(QStringLiteral("= NEW.rowid"))),
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_SIL AFTER DELETE ON TB_STOKSABIT BEGIN"
                       " DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid; DELETE FROM TB_STOKARAMAIC WHERE rowid = OLD.rowid;"
                       " END"),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_EKLE AFTER INSERT ON TB_STOKOEM BEGIN %1 END")
            .arg(reindex(QStringLiteral("NEW.STOK_KODU"))),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_SIL AFTER DELETE ON TB_STOKOEM BEGIN %1 END")
            .arg(reindex(QStringLiteral("OLD.STOK_KODU"))),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_DEGIS AFTER UPDATE OF STOK_KODU, OEM_KODU ON TB_STOKOEM BEGIN"
                       " %1 %2 END")
            .arg(reindex(QStringLiteral("OLD.STOK_KODU")), reindex(QStringLiteral("NEW.STOK_KODU"))),
    };
    // the summary rows
    t << QStringLiteral("CREATE TRIGGER TR_STOKSABIT_OZET_EKLE AFTER INSERT ON TB_STOKSABIT BEGIN %1 %2 END")
             .arg(refreshProduct(QStringLiteral("NEW.STOK_KODU")), refreshGroup(QStringLiteral("NEW.MUADILID")));
    t << QStringLiteral("CREATE TRIGGER TR_STOKSABIT_OZET_DEGIS AFTER UPDATE OF STOK_KODU, URETICI_KODU, ORJINAL_KOD,"
                        " ONCEKI_KOD, MUADILID, ASGARI_STOK, TEDARIK_DURUMU ON TB_STOKSABIT BEGIN"
                        " DELETE FROM TB_STOKOZET WHERE ID = OLD.rowid; %1 %2 %3 END")
             .arg(refreshProduct(QStringLiteral("NEW.STOK_KODU")), refreshGroup(QStringLiteral("OLD.MUADILID")),
                  refreshGroup(QStringLiteral("NEW.MUADILID")));
    t << QStringLiteral("CREATE TRIGGER TR_STOKSABIT_OZET_SATIR AFTER UPDATE OF %1 ON TB_STOKSABIT BEGIN %2 END")
             .arg(QLatin1String(kShownColumns), refreshProduct(QStringLiteral("NEW.STOK_KODU")));
    t << QStringLiteral("CREATE TRIGGER TR_STOKSABIT_OZET_SIL AFTER DELETE ON TB_STOKSABIT BEGIN"
                        " DELETE FROM TB_STOKOZET WHERE ID = OLD.rowid; %1 END")
             .arg(refreshGroup(QStringLiteral("OLD.MUADILID")));
    t << followTable("TB_STOKBAKIYE", "STOK_KODU", "STOKBAKIYE", true);
    t << followTable("TB_STOKYOL", "STOK_KODU", "STOKYOL", false);
    t << followTable("TB_STOKOEM", "STOK_KODU", "STOKOEM", false);
    t << followTable("TBLEVRAK", "KOD", "EVRAK", false);
    t << followTable("TBLSTOKBIL", "STOK_KODU", "STOKBIL", false);
    t << followTable("tb_tamamlayici_urundetay", "stok_kodu", "TAMAMLAYICI", false);
    t << followTable("TB_SEPET", "stok_kodu", "SEPET", false);
    return t;
}

QStringList indexFillStatements()
{
    return {
        QStringLiteral("DELETE FROM TB_STOKARAMA"),
        QStringLiteral("INSERT INTO TB_STOKARAMA (rowid, KOD, PARCA, METIN) SELECT s.rowid, %1 FROM TB_STOKSABIT s"
                       " LEFT JOIN (SELECT STOK_KODU, group_concat(OEM_KODU, char(10)) AS OEM FROM TB_STOKOEM"
                       " GROUP BY STOK_KODU) o ON o.STOK_KODU = s.STOK_KODU")
            .arg(QLatin1String(kColumns)),
        // one b-tree per column list instead of the many segments a bulk load leaves
        QStringLiteral("INSERT INTO TB_STOKARAMA (TB_STOKARAMA) VALUES ('optimize')"),
        QStringLiteral("DELETE FROM TB_STOKARAMAIC"),
        QStringLiteral("INSERT INTO TB_STOKARAMAIC (rowid, KOD, METIN) SELECT rowid, ref_arama_ic(KOD), ref_arama_ic(METIN)"
                       " FROM TB_STOKARAMA"),
        QStringLiteral("INSERT INTO TB_STOKARAMAIC (TB_STOKARAMAIC) VALUES ('optimize')"),
        QStringLiteral("DELETE FROM TB_STOKOZET"),
        QStringLiteral("INSERT INTO TB_STOKOZET (%1) SELECT %1 FROM VW_STOKOZET").arg(QLatin1String(kSummaryColumns)),
    };
}

void registerIndexFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Fn {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        int args;
    };
    for (const Fn& f : {Fn{"ref_arama_kod", kodFn, -1}, Fn{"ref_arama_parca", parcaFn, -1}, Fn{"ref_arama_metin", metinFn, -1},
                        Fn{"ref_arama_ic", icFn, 1}, Fn{"ref_kurus", kurusFn, 1}, Fn{"ref_satir", satirFn, -1}}) {
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register ") + f.name + ": " + sqlite3_errmsg(db));
    }
}

void rebuildIndex(sqlite3* db)
{
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own)
        schema::exec(db, QStringLiteral("BEGIN"));
    try {
        for (const QString& s : indexFillStatements())
            schema::exec(db, s);
        if (own)
            schema::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        if (own)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace server::search
