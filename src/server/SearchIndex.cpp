#include "server/SearchIndex.h"

#include "server/Schema.h"
#include "server/SearchText.h"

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

// The index row of the products a FROM clause names as s, with their OEM numbers in o.OEM.
const char* const kColumns =
    "ref_arama_kod(s.STOK_KODU, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM),"
    " ref_arama_parca(s.STOK_KODU, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM),"
    " ref_arama_metin(s.STOK_KODU, s.STOK_ADI, s.MARKA, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD, o.OEM)";

// Re-indexes the product with the given stock code (an expression of the trigger's row).
QString reindex(const QString& code)
{
    return QStringLiteral(
               "DELETE FROM TB_STOKARAMA WHERE rowid IN (SELECT rowid FROM TB_STOKSABIT WHERE STOK_KODU = %1);"
               " INSERT INTO TB_STOKARAMA (rowid, KOD, PARCA, METIN) SELECT s.rowid, %2"
               " FROM TB_STOKSABIT s, (SELECT group_concat(OEM_KODU, char(10)) AS OEM FROM TB_STOKOEM"
               " WHERE STOK_KODU = %1) o WHERE s.STOK_KODU = %1;")
        .arg(code, QLatin1String(kColumns));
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

} // namespace

QStringList indexTableStatements()
{
    // detail=column: the search needs column filters, never phrases or positions.
    // Prefix indexes keep the short prefixes of the last typed word cheap.
    return {QStringLiteral("CREATE VIRTUAL TABLE TB_STOKARAMA USING fts5(KOD, PARCA, METIN,"
                           " tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3', detail = column)")};
}

QStringList indexTriggerStatements()
{
    return {
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_EKLE AFTER INSERT ON TB_STOKSABIT BEGIN %1 END").arg(indexRow("NEW")),
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_DEGIS AFTER UPDATE OF STOK_KODU, STOK_ADI, MARKA, URETICI_KODU,"
                       " ORJINAL_KOD, ONCEKI_KOD ON TB_STOKSABIT BEGIN"
                       " DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid; %1 END")
            .arg(indexRow("NEW")),
        QStringLiteral("CREATE TRIGGER TR_STOKARAMA_SIL AFTER DELETE ON TB_STOKSABIT BEGIN"
                       " DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid; END"),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_EKLE AFTER INSERT ON TB_STOKOEM BEGIN %1 END")
            .arg(reindex(QStringLiteral("NEW.STOK_KODU"))),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_SIL AFTER DELETE ON TB_STOKOEM BEGIN %1 END")
            .arg(reindex(QStringLiteral("OLD.STOK_KODU"))),
        QStringLiteral("CREATE TRIGGER TR_STOKOEM_ARAMA_DEGIS AFTER UPDATE OF STOK_KODU, OEM_KODU ON TB_STOKOEM BEGIN"
                       " %1 %2 END")
            .arg(reindex(QStringLiteral("OLD.STOK_KODU")), reindex(QStringLiteral("NEW.STOK_KODU"))),
    };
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
    };
}

void registerIndexFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Fn {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    for (const Fn& f : {Fn{"ref_arama_kod", kodFn}, Fn{"ref_arama_parca", parcaFn}, Fn{"ref_arama_metin", metinFn}}) {
        if (sqlite3_create_function_v2(db, f.name, -1, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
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
