/*
 * Implements Backend over the ODBC 3 wide-character API. Impl owns one environment handle and one
 * connection handle. Each run or call makes its own statement and binds every parameter into
 * ParamBuf storage that must last until execution. It then executes, and collect reads every
 * result set and row count before output parameters are read back. Diagnostics become DbError
 * kinds, with connection failures given the fixed texts the error hook recognises. begin turns
 * autocommit off, and commit or rollback turns it back on.
 */
#include "db/OdbcBackend.h"

#include "db/SqlText.h"

#include <QHash>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <memory>
#include <mutex>

// SQL Server is reached through ODBC (unixODBC + FreeTDS on Linux). Everything here is plain ODBC 3
// and is tested against the SQLite3 ODBC driver; the few paths only SQL Server exercises are marked
// "SQL Server:" below.

namespace db {

// wide and fromWide reinterpret QString storage as SQLWCHAR, which needs both to be 16-bit units.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "wide ODBC calls carry UTF-16");

namespace {

const QString kOpenFailed = QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.");
const QString kLinkLost = QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.");

// Points into s's own buffer, so it is valid only while s is alive and unchanged.
const SQLWCHAR* wide(const QString& s)
{
    return reinterpret_cast<const SQLWCHAR*>(s.utf16());
}

QString fromWide(const SQLWCHAR* p, qsizetype chars)
{
    return QString(reinterpret_cast<const QChar*>(p), chars);
}

struct Diag {
    QString state;
    SQLINTEGER native = 0;
    QString text;
};

// Reads diagnostic records 1 to 49 of a handle and stops at the first that is missing or fails; a
// null handle gives none.
std::vector<Diag> diagnostics(SQLSMALLINT type, SQLHANDLE h)
{
    std::vector<Diag> out;
    if (!h)
        return out;
    for (SQLSMALLINT i = 1; i < 50; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR msg[2048];
        SQLSMALLINT len = 0;
        const SQLRETURN r = SQLGetDiagRecW(type, h, i, state, &native, msg, SQLSMALLINT(sizeof(msg) / sizeof(msg[0])), &len);
        if (!SQL_SUCCEEDED(r))
            break;
        // len is the full message length and can exceed the buffer, so the copy is cut to the 2047
        // characters that fit before the terminator.
        const qsizetype n = std::min<qsizetype>(len, qsizetype(sizeof(msg) / sizeof(msg[0])) - 1);
        out.push_back({fromWide(state, 5), native, fromWide(msg, n)});
    }
    return out;
}

// "[FreeTDS][SQL Server]Invalid object name 'X'." -> "Invalid object name 'X'." (the server's own text)
QString serverText(const QString& t)
{
    // Strips a run of leading bracketed tags and the spaces after them.
    static const QRegularExpression prefix(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    return QString(t).remove(prefix);
}

// Takes the first record whose state is not a 01 warning, else the first record. Anything while
// connecting, states 08xxx, HYT01 and 28000 become Connection errors: a fixed text plus the driver
// message in parentheses. HYT00 is a Timeout, native numbers of 50000 and up are Raised, and the
// rest are Command. With no record at all, a generic text is used.
DbError errorFrom(SQLSMALLINT type, SQLHANDLE h, bool connecting)
{
    const std::vector<Diag> d = diagnostics(type, h);
    const Diag* main = nullptr;
    for (const Diag& x : d) {
        if (!x.state.startsWith(QLatin1String("01"))) { // skip informational records (PRINT, warnings)
            main = &x;
            break;
        }
    }
    if (!main && !d.empty())
        main = &d.front();
    if (!main)
        return DbError(connecting ? kOpenFailed : QStringLiteral("ODBC call failed"),
                       connecting ? DbError::Kind::Connection : DbError::Kind::Command);
    const QString& s = main->state;
    if (connecting || s.startsWith(QLatin1String("08")) || s == QLatin1String("HYT01") || s == QLatin1String("28000"))
        return DbError((connecting ? kOpenFailed : kLinkLost) + QStringLiteral(" (%1)").arg(main->text),
                       DbError::Kind::Connection);
    if (s == QLatin1String("HYT00"))
        return DbError(QStringLiteral("Query timeout expired"), DbError::Kind::Timeout);
    // SQL Server: RAISERROR messages of a procedure carry user message numbers (50000 and up).
    if (main->native >= 50000)
        return DbError(serverText(main->text), DbError::Kind::Raised);
    return DbError(serverText(main->text), DbError::Kind::Command);
}

// Owns one statement handle and frees it on scope exit, so each statement lasts exactly as long as
// the run or call that made it.
class Stmt {
public:
    explicit Stmt(SQLHDBC dbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw errorFrom(SQL_HANDLE_DBC, dbc, false);
    }
    ~Stmt()
    {
        if (h)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    void check(SQLRETURN r) const
    {
        // SQL_NO_DATA is not an error here; callers that care about it test for it themselves.
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
            throw errorFrom(SQL_HANDLE_STMT, h, false);
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
};

// ---- parameters ----------------------------------------------------------------------------------

struct ParamBuf {
    // The kind actually bound, so readParam reads the buffer back the same way.
    QMetaType::Type type = QMetaType::QString;
    // Storage handed to SQLBindParameter. The driver reads it at execution and writes output
    // values into it.
    std::unique_ptr<char[]> data;
    // Capacity in bytes, passed to ODBC as the buffer length.
    SQLLEN bytes = 0;
    // Length or indicator: the byte length for text and binary, 0 for fixed kinds, SQL_NULL_DATA
    // for NULL. The driver overwrites it for outputs.
    SQLLEN ind = 0;
};

SQL_TIMESTAMP_STRUCT toTimestamp(const QDateTime& t)
{
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(t.date().year());
    ts.month = SQLUSMALLINT(t.date().month());
    ts.day = SQLUSMALLINT(t.date().day());
    ts.hour = SQLUSMALLINT(t.time().hour());
    ts.minute = SQLUSMALLINT(t.time().minute());
    ts.second = SQLUSMALLINT(t.time().second());
    // ODBC fractions are nanoseconds: 250 ms becomes 250000000.
    ts.fraction = SQLUINTEGER(t.time().msec()) * 1000000u;
    return ts;
}

QDateTime fromTimestamp(const SQL_TIMESTAMP_STRUCT& ts)
{
    // The fraction is cut back to whole milliseconds.
    return QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u)));
}

void bindParam(const Stmt& st, SQLUSMALLINT idx, const QVariant& v, QMetaType::Type nullType, ParamDirection dir,
               int size, ParamBuf& b)
{
    // Output-only parameters are always sent as NULL of the declared type; their buffers only
    // receive.
    const bool isNull = !v.isValid() || v.isNull() || dir == ParamDirection::Output;
    // A NULL takes nullType from the Bind or ParamDef; otherwise bindType derives the kind from
    // the value.
    b.type = isNull ? nullType : bindType(v);
    const SQLSMALLINT io = dir == ParamDirection::Input ? SQL_PARAM_INPUT
        : dir == ParamDirection::Output                 ? SQL_PARAM_OUTPUT
                                                        : SQL_PARAM_INPUT_OUTPUT;
    const bool out = dir != ParamDirection::Input;
    SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, digits = 0;
    SQLULEN columnSize = 0;
    switch (b.type) {
    case QMetaType::Int: {
        b.bytes = sizeof(SQLINTEGER);
        b.data.reset(new char[size_t(b.bytes)]);
        *reinterpret_cast<SQLINTEGER*>(b.data.get()) = isNull ? 0 : SQLINTEGER(v.toInt());
        cType = SQL_C_SLONG;
        sqlType = SQL_INTEGER;
        break;
    }
    case QMetaType::LongLong: {
        b.bytes = sizeof(SQLBIGINT);
        b.data.reset(new char[size_t(b.bytes)]);
        *reinterpret_cast<SQLBIGINT*>(b.data.get()) = isNull ? 0 : SQLBIGINT(v.toLongLong());
        cType = SQL_C_SBIGINT;
        sqlType = SQL_BIGINT;
        break;
    }
    case QMetaType::Bool: {
        b.bytes = 1;
        b.data.reset(new char[1]);
        b.data[0] = char(!isNull && v.toBool() ? 1 : 0);
        cType = SQL_C_BIT;
        sqlType = SQL_BIT;
        columnSize = 1;
        break;
    }
    case QMetaType::Double: {
        b.bytes = sizeof(double);
        b.data.reset(new char[size_t(b.bytes)]);
        *reinterpret_cast<double*>(b.data.get()) = isNull ? 0 : v.toDouble();
        cType = SQL_C_DOUBLE;
        sqlType = SQL_DOUBLE;
        columnSize = 15;
        break;
    }
    case QMetaType::QDateTime: {
        b.bytes = sizeof(SQL_TIMESTAMP_STRUCT);
        b.data.reset(new char[size_t(b.bytes)]);
        // A QDate value is bound as midnight of that day.
        const QDateTime t = isNull ? QDateTime() : (v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
        *reinterpret_cast<SQL_TIMESTAMP_STRUCT*>(b.data.get()) = t.isValid() ? toTimestamp(t) : SQL_TIMESTAMP_STRUCT{};
        cType = SQL_C_TYPE_TIMESTAMP;
        sqlType = SQL_TYPE_TIMESTAMP;
        columnSize = 23;
        digits = 3;
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray a = isNull ? QByteArray() : v.toByteArray();
        // Output and input/output blobs get room for the reply: the declared size, or 8000 bytes
        // when none is declared, and never less than the value sent. Input blobs get exactly their
        // own size, but at least one byte.
        const qsizetype cap = out ? std::max<qsizetype>(a.size(), size > 0 ? size : 8000) : std::max<qsizetype>(a.size(), 1);
        b.bytes = SQLLEN(cap);
        b.data.reset(new char[size_t(cap)]);
        memcpy(b.data.get(), a.constData(), size_t(a.size()));
        cType = SQL_C_BINARY;
        // Beyond 8000 bytes the value is bound as a long binary type.
        sqlType = cap > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
        columnSize = SQLULEN(cap);
        b.ind = SQLLEN(a.size());
        break;
    }
    default: {
        const QString s = isNull ? QString() : v.toString();
        // The same sizing for text, counted in characters, with 4000 as the output default.
        // Example: an output declared 50 and sent "abc" gets 50 characters plus a terminator, 102
        // bytes.
        const qsizetype chars = out ? std::max<qsizetype>(s.size(), size > 0 ? size : 4000) : std::max<qsizetype>(s.size(), 1);
        b.bytes = SQLLEN((chars + 1) * 2);
        b.data.reset(new char[size_t(b.bytes)]);
        memcpy(b.data.get(), s.utf16(), size_t(s.size()) * 2);
        // The buffer holds chars+1 units, so the terminator always fits after the text.
        reinterpret_cast<char16_t*>(b.data.get())[s.size()] = 0;
        cType = SQL_C_WCHAR;
        sqlType = chars > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        columnSize = SQLULEN(chars);
        // The indicator is the text length in bytes, without the terminator.
        b.ind = SQLLEN(s.size() * 2);
        break;
    }
    }
    // For fixed-size kinds the indicator carries no length.
    if (b.type != QMetaType::QString && b.type != QMetaType::QByteArray)
        b.ind = 0;
    if (isNull)
        b.ind = SQL_NULL_DATA;
    // The driver reads b.data and b.ind when the statement executes, not at this call.
    st.check(SQLBindParameter(st.h, idx, io, cType, sqlType, columnSize, digits, b.data.get(), b.bytes, &b.ind));
}

QVariant readParam(const ParamBuf& b)
{
    if (b.ind == SQL_NULL_DATA)
        return QVariant();
    switch (b.type) {
    case QMetaType::Int: return int(*reinterpret_cast<const SQLINTEGER*>(b.data.get()));
    case QMetaType::LongLong: return qlonglong(*reinterpret_cast<const SQLBIGINT*>(b.data.get()));
    case QMetaType::Bool: return b.data[0] != 0;
    case QMetaType::Double: return *reinterpret_cast<const double*>(b.data.get());
    case QMetaType::QDateTime: return fromTimestamp(*reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(b.data.get()));
    // The length is capped at the buffer size, since the driver may report a longer total.
    case QMetaType::QByteArray: return QByteArray(b.data.get(), qsizetype(std::min(b.ind, b.bytes)));
    default: {
        // The byte indicator is capped at the capacity minus the terminator, then halved to UTF-16
        // units.
        const SQLLEN n = std::min(b.ind, b.bytes - 2) / 2;
        return QString(reinterpret_cast<const QChar*>(b.data.get()), qsizetype(n));
    }
    }
}

// ---- results -------------------------------------------------------------------------------------

enum class Read { Int, Bool, Double, DateTime, Text, Blob };

// Chooses how a column or parameter type is fetched; decimal and numeric values are fetched as
// double.
Read readKind(SQLSMALLINT t)
{
    switch (t) {
    case SQL_BIT: return Read::Bool;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return Read::Int;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC: return Read::Double;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
    case SQL_TIMESTAMP: return Read::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return Read::Blob;
    default: return Read::Text; // char/varchar/wide/GUID/XML/time/variant: as text
    }
}

// The RowSet column type for each fetch kind; Auto is returned only for a value outside the enum.
RowSet::ColumnType columnType(Read k)
{
    switch (k) {
    case Read::Int: return RowSet::ColumnType::Int;
    case Read::Bool: return RowSet::ColumnType::Bool;
    case Read::Double: return RowSet::ColumnType::Double;
    case Read::DateTime: return RowSet::ColumnType::DateTime;
    case Read::Blob: return RowSet::ColumnType::Blob;
    case Read::Text: return RowSet::ColumnType::Text;
    }
    return RowSet::ColumnType::Auto;
}

// Long text and binary values come in pieces (SQLGetData until the driver has no more).
template <class Append>
bool readChunks(const Stmt& st, SQLUSMALLINT col, SQLSMALLINT cType, size_t unit, Append append)
{
    // Each SQLGetData call continues where the last one stopped and fills at most this buffer.
    char buf[16384];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(st.h, col, cType, buf, sizeof(buf), &ind);
        if (r == SQL_NO_DATA)
            return true;
        st.check(r);
        // NULL returns false, so the caller adds a null cell rather than empty text.
        if (ind == SQL_NULL_DATA)
            return false;
        // For wide text the driver keeps room for a 2-byte terminator, so a full piece carries
        // 16382 bytes.
        const size_t room = sizeof(buf) - (cType == SQL_C_WCHAR ? unit : 0); // the terminator
        // A truncated piece, with more data left or the total unknown, appends the full room and
        // asks again. Otherwise ind is the size of the final piece.
        if (r == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || size_t(ind) > room)) {
            append(buf, room);
            continue;
        }
        append(buf, size_t(ind));
        return true;
    }
}

RowSet fetchAll(const Stmt& st, SQLSMALLINT cols)
{
    RowSet rs;
    std::vector<Read> kinds;
    // Columns are described once before any fetch, and each column's kind decides how its cells
    // are read.
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(cols); ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.h, c, name, 256, &nameLen, &type, &size, &digits, &nullable));
        kinds.push_back(readKind(type));
        // Names are cut to 255 characters, the name buffer minus its terminator.
        rs.addColumn(fromWide(name, std::min<qsizetype>(nameLen, 255)), columnType(kinds.back()));
    }
    // Reused across rows and cleared per cell, so buffers are not reallocated for each value.
    QString text;
    QByteArray bytes;
    for (;;) {
        const SQLRETURN r = SQLFetch(st.h);
        if (r == SQL_NO_DATA)
            break;
        st.check(r);
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(cols); ++c) {
            SQLLEN ind = 0;
            switch (kinds[c - 1]) {
            case Read::Int: {
                SQLBIGINT v = 0;
                // Every integer width is read as 64-bit, so tinyint through bigint share one path.
                st.check(SQLGetData(st.h, c, SQL_C_SBIGINT, &v, 0, &ind));
                ind == SQL_NULL_DATA ? rs.addNull() : rs.addInt(v);
                break;
            }
            case Read::Bool: {
                unsigned char v = 0;
                st.check(SQLGetData(st.h, c, SQL_C_BIT, &v, 0, &ind));
                ind == SQL_NULL_DATA ? rs.addNull() : rs.addBool(v != 0);
                break;
            }
            case Read::Double: {
                double v = 0;
                st.check(SQLGetData(st.h, c, SQL_C_DOUBLE, &v, 0, &ind));
                ind == SQL_NULL_DATA ? rs.addNull() : rs.addDouble(v);
                break;
            }
            case Read::DateTime: {
                SQL_TIMESTAMP_STRUCT v{};
                st.check(SQLGetData(st.h, c, SQL_C_TYPE_TIMESTAMP, &v, 0, &ind));
                ind == SQL_NULL_DATA ? rs.addNull() : rs.addDateTime(fromTimestamp(v));
                break;
            }
            case Read::Text: {
                text.clear();
                const bool present = readChunks(st, c, SQL_C_WCHAR, 2, [&](const char* p, size_t n) {
                    text.append(reinterpret_cast<const QChar*>(p), qsizetype(n / 2));
                });
                present ? rs.addText(text) : rs.addNull();
                break;
            }
            case Read::Blob: {
                bytes.clear();
                const bool present = readChunks(st, c, SQL_C_BINARY, 1, [&](const char* p, size_t n) {
                    bytes.append(p, qsizetype(n));
                });
                present ? rs.addBlob(bytes.constData(), bytes.size()) : rs.addNull();
                break;
            }
            }
        }
        // Each row gets one cell per column, in column order, before endRow.
        rs.endRow();
    }
    return rs;
}

// Every result of the statement: row sets, and the count of rows the last write touched.
Result collect(const Stmt& st)
{
    Result res;
    for (;;) {
        SQLSMALLINT cols = 0;
        // Sets with columns are fetched whole, and writes contribute their row count, so
        // rowsAffected holds the last non-negative count.
        st.check(SQLNumResultCols(st.h, &cols));
        if (cols > 0) {
            res.sets.push_back(fetchAll(st, cols));
        } else {
            SQLLEN n = -1;
            if (SQL_SUCCEEDED(SQLRowCount(st.h, &n)) && n >= 0)
                res.rowsAffected = n;
        }
        // Moves to the next result until the driver reports none.
        const SQLRETURN r = SQLMoreResults(st.h);
        if (r == SQL_NO_DATA)
            break;
        st.check(r);
    }
    return res;
}

QMetaType::Type typeFromSql(SQLSMALLINT t)
{
    switch (readKind(t)) {
    // Only bigint becomes LongLong; the smaller integer types become Int.
    case Read::Int: return t == SQL_BIGINT ? QMetaType::LongLong : QMetaType::Int;
    case Read::Bool: return QMetaType::Bool;
    case Read::Double: return QMetaType::Double;
    case Read::DateTime: return QMetaType::QDateTime;
    case Read::Blob: return QMetaType::QByteArray;
    case Read::Text: break;
    }
    return QMetaType::QString;
}

void checkProcedureName(const QString& name)
{
    // Allows a name or schema.name of letters, digits and underscores, because the name is pasted
    // into the CALL text. "dbo.ap_X" passes; "ap X" or "a;b" throws.
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!ok.match(name).hasMatch())
        throw DbError(QStringLiteral("'%1' is not a valid procedure name").arg(name));
}

} // namespace

// ---- the backend ---------------------------------------------------------------------------------

struct OdbcBackend::Impl {
    // Both handles are null before allocation and after free().
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    bool inTx = false;
    // Texts rewritten by sqltext::toPositional, keyed by the original :NAME SQL.
    QHash<QString, sqltext::Positional> texts;

    // Rolls back an open transaction, disconnects, then frees the connection and the environment.
    // It resets the handles and flags, so calling it a second time does nothing.
    void free()
    {
        if (dbc) {
            if (connected) {
                if (inTx)
                    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
                SQLDisconnect(dbc);
            }
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        dbc = SQL_NULL_HDBC;
        env = SQL_NULL_HENV;
        connected = inTx = false;
    }

    // Every command entry point checks this first, so a closed backend fails with the
    // network-error text as a Connection error.
    void ensureOpen() const
    {
        if (!connected)
            throw DbError(kLinkLost, DbError::Kind::Connection);
    }

    void setTimeout(const Stmt& st, int secs) const
    {
        // Negative timeouts become 0, which in ODBC means no timeout.
        SQLSetStmtAttr(st.h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(secs, 0))), 0);
    }
};

// The probe string holds the value "{a}b}". A driver that reports a syntax error treats "}}" as
// the escape and is Standard; a success or any other error keeps FreeTdsLegacy. The answer is
// cached per driver name under a mutex, so the probe runs once per driver in the process.
OdbcQuoting OdbcBackend::quotingOf(const QString& driver)
{
    static std::mutex mutex;
    static QHash<QString, OdbcQuoting> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = known.constFind(driver);
    if (it != known.constEnd())
        return *it;
    // A lone "}" inside braces is a syntax error where "}}" is the escape; FreeTDS before 1.4 reads
    // on and stops at the second server keyword instead. Both refuse before any network call.
    OdbcQuoting q = OdbcQuoting::FreeTdsLegacy;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
            const QString probe = QStringLiteral("DRIVER={%1};APP={a}b};SERVER=127.0.0.1;SERVERNAME=x").arg(driver);
            SQLWCHAR out[256];
            SQLSMALLINT outLen = 0;
            const SQLRETURN r = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(probe)), SQL_NTS, out, 256,
                                                  &outLen, SQL_DRIVER_NOPROMPT);
            // Should the probe really connect, the connection is closed and the default stays.
            if (SQL_SUCCEEDED(r)) {
                SQLDisconnect(dbc);
            } else {
                for (const Diag& d : diagnostics(SQL_HANDLE_DBC, dbc)) {
                    if (d.text.contains(QLatin1String("Syntax error"), Qt::CaseInsensitive))
                        q = OdbcQuoting::Standard;
                }
            }
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    known.insert(driver, q);
    return q;
}

OdbcBackend::OdbcBackend(const QString& cs, int loginTimeoutSecs) : d_(new Impl)
{
    // On any failure the catch frees whatever was allocated, deletes Impl, leaves d_ null and
    // rethrows.
    try {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &d_->env)))
            throw DbError(kOpenFailed + QStringLiteral(" (the ODBC driver manager could not start)"), DbError::Kind::Connection);
        SQLSetEnvAttr(d_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, d_->env, &d_->dbc)))
            throw errorFrom(SQL_HANDLE_ENV, d_->env, true);
        // Never wait longer than the login timeout for an unreachable server.
        const SQLULEN secs = SQLULEN(std::max(1, loginTimeoutSecs));
        // The login and connection timeouts get the same value, at least one second: 0 or less
        // becomes 1.
        SQLSetConnectAttr(d_->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(secs), 0);
        SQLSetConnectAttr(d_->dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(secs), 0);
        SQLWCHAR out[1024];
        SQLSMALLINT outLen = 0;
        // With NOPROMPT, an incomplete string fails instead of opening a dialog.
        const SQLRETURN r = SQLDriverConnectW(d_->dbc, nullptr, const_cast<SQLWCHAR*>(wide(cs)), SQL_NTS, out, 1024,
                                              &outLen, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(r))
            throw errorFrom(SQL_HANDLE_DBC, d_->dbc, true);
        // Set only after a successful connect; free() disconnects only while this is true.
        d_->connected = true;
    } catch (...) {
        d_->free();
        delete d_;
        d_ = nullptr;
        throw;
    }
}

OdbcBackend::~OdbcBackend()
{
    if (d_) {
        d_->free();
        delete d_;
    }
}

// False after close or after a failed construction.
bool OdbcBackend::isOpen() const { return d_ && d_->connected; }

// The handles are freed but Impl stays, so later calls fail through ensureOpen.
void OdbcBackend::close()
{
    if (d_)
        d_->free();
}

Result OdbcBackend::run(const QString& sql, const std::vector<Bind>& binds, int timeoutSecs)
{
    d_->ensureOpen();
    // Each text is converted once and cached. Past 2000 entries the whole cache is dropped, rather
    // than one entry being evicted.
    auto it = d_->texts.find(sql);
    if (it == d_->texts.end()) {
        if (d_->texts.size() > 2000)
            d_->texts.clear();
        it = d_->texts.insert(sql, sqltext::toPositional(sql));
    }
    // The reference into the hash stays valid because nothing is inserted until this call returns.
    const sqltext::Positional& p = *it;
    Stmt st(d_->dbc);
    d_->setTimeout(st, timeoutSecs);
    // A deque keeps each ParamBuf at a fixed address as more are added, which the bound pointers
    // need until the statement runs.
    std::deque<ParamBuf> bufs;
    // Each positional mark takes the first Bind whose name matches case-insensitively. A name with
    // no Bind is bound as a NULL text.
    for (qsizetype i = 0; i < p.names.size(); ++i) {
        QVariant v;
        QMetaType::Type nullType = QMetaType::QString;
        for (const Bind& b : binds) {
            if (b.name.compare(p.names[i], Qt::CaseInsensitive) == 0) {
                v = b.value;
                nullType = b.nullType;
                break;
            }
        }
        bufs.emplace_back();
        bindParam(st, SQLUSMALLINT(i + 1), v, nullType, ParamDirection::Input, 0, bufs.back());
    }
    const SQLRETURN r = SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(p.text)), SQL_NTS);
    // The driver reports a write that changed no rows, for example an UPDATE with no match, as no
    // data.
    if (r == SQL_NO_DATA) { // a write that touched nothing
        Result res;
        res.rowsAffected = 0;
        return res;
    }
    st.check(r);
    return collect(st);
}

Result OdbcBackend::call(const QString& procedure, const std::vector<ParamDef>& params, std::vector<QVariant>& values,
                         int timeoutSecs)
{
    d_->ensureOpen();
    checkProcedureName(procedure);
    // Parameters go by position in the order the command holds them: the server's own order
    // after refreshParameters, or the order the caller declared (which matches the procedure's).
    QStringList marks;
    for (size_t i = 0; i < params.size(); ++i)
        marks << QStringLiteral("?");
    // Example: ap_X with three parameters gives "{CALL ap_X(?,?,?)}", the ODBC escape for a
    // procedure call.
    const QString text = QStringLiteral("{CALL %1(%2)}").arg(procedure, marks.join(u','));
    Stmt st(d_->dbc);
    d_->setTimeout(st, timeoutSecs);
    std::deque<ParamBuf> bufs;
    for (size_t i = 0; i < params.size(); ++i) {
        bufs.emplace_back();
        // A position with no value, when values is shorter than params, is bound as NULL of the
        // declared type.
        bindParam(st, SQLUSMALLINT(i + 1), i < values.size() ? values[i] : QVariant(), params[i].type,
                  params[i].direction, params[i].size, bufs.back());
    }
    const SQLRETURN r = SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(text)), SQL_NTS);
    Result res;
    if (r != SQL_NO_DATA) {
        st.check(r);
        res = collect(st); // output values are only there once every result has been read
    }
    // Only non-input entries are written back, and only at positions that have a slot in values.
    for (size_t i = 0; i < params.size() && i < values.size(); ++i)
        if (params[i].direction != ParamDirection::Input)
            values[i] = readParam(bufs[i]);
    return res;
}

// SQL Server: SQLProcedureColumns lists the parameters of a procedure; OUTPUT parameters come as
// input/output (T-SQL's OUTPUT is both), the return value is left out.
std::vector<ParamDef> OdbcBackend::procedureParameters(const QString& procedure)
{
    d_->ensureOpen();
    checkProcedureName(procedure);
    QString schema, name = procedure;
    // The first dot splits the schema from the name; checkProcedureName allows at most one.
    const qsizetype dot = procedure.indexOf(u'.');
    if (dot >= 0) {
        schema = procedure.left(dot);
        name = procedure.mid(dot + 1);
    }
    Stmt st(d_->dbc);
    // The catalog is null, and a null schema matches any schema.
    st.check(SQLProcedureColumnsW(st.h, nullptr, 0, schema.isEmpty() ? nullptr : const_cast<SQLWCHAR*>(wide(schema)),
                                  schema.isEmpty() ? 0 : SQL_NTS, const_cast<SQLWCHAR*>(wide(name)), SQL_NTS,
                                  nullptr, 0));
    std::vector<ParamDef> out;
    bool any = false;
    SQLSMALLINT cols = 0;
    SQLNumResultCols(st.h, &cols);
    // In the SQLProcedureColumns result, index 3 is the column name, 4 the in/out/return kind, 5
    // the SQL data type and 7 the column size.
    if (cols >= 8) {
        const RowSet rows = fetchAll(st, cols);
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Any listed row counts, return values included, so a procedure without parameters is
            // still found.
            any = true;
            const int kind = rows.value(r, 4).toInt();
            // Return values and result-set columns are skipped.
            if (kind != SQL_PARAM_INPUT && kind != SQL_PARAM_INPUT_OUTPUT && kind != SQL_PARAM_OUTPUT)
                continue;
            ParamDef p;
            p.name = rows.value(r, 3).toString();
            // An '@' is added when the driver lists a name without one.
            if (!p.name.startsWith(u'@'))
                p.name.prepend(u'@');
            p.type = typeFromSql(SQLSMALLINT(rows.value(r, 5).toInt()));
            p.direction = kind == SQL_PARAM_INPUT ? ParamDirection::Input
                : kind == SQL_PARAM_OUTPUT        ? ParamDirection::Output
                                                  : ParamDirection::InputOutput;
            p.size = rows.value(r, 7).toInt();
            out.push_back(p);
        }
    }
    if (!any)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure), DbError::Kind::Command);
    return out;
}

void OdbcBackend::begin()
{
    d_->ensureOpen();
    // A nested begin does nothing, because there is only one transaction level.
    if (d_->inTx)
        return;
    // Turning autocommit off starts the transaction; ODBC has no explicit BEGIN.
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(d_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw errorFrom(SQL_HANDLE_DBC, d_->dbc, false);
    d_->inTx = true;
}

void OdbcBackend::commit()
{
    d_->ensureOpen();
    if (!d_->inTx)
        throw DbError(QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, d_->dbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(r))
        throw errorFrom(SQL_HANDLE_DBC, d_->dbc, false); // still in the transaction: the caller rolls back
    d_->inTx = false;
    // Autocommit is turned back on only after a successful commit, and the result of that call is
    // not checked.
    SQLSetConnectAttr(d_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

void OdbcBackend::rollback()
{
    // With nothing open, or on a closed backend, rollback does nothing, so cleanup paths can call
    // it freely.
    if (!d_ || !d_->connected || !d_->inTx)
        return;
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, d_->dbc, SQL_ROLLBACK);
    // The flag and autocommit are reset before any error is thrown, so a failed rollback still
    // ends the transaction state here.
    d_->inTx = false;
    SQLSetConnectAttr(d_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(r))
        throw errorFrom(SQL_HANDLE_DBC, d_->dbc, false);
}

bool OdbcBackend::inTransaction() const { return d_ && d_->connected && d_->inTx; }

} // namespace db
