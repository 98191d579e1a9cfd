#pragma once
// Building blocks of the SQL statement catalogue. Every SQL text the client sends is a constant in one of
// the subsystem headers of this folder (Catalogue.h includes them all and lists them in one table), so a
// text is typed once and every caller uses the same bytes:
//
//   db::Query q(session, sql::search::qryLOG);
//
// The constants are UTF-8 and keep every space, tab, doubled quote and letter case exactly; a statement the
// system gives as several pieces is one text whose pieces are lines joined by "\n". A `const char*`
// constant converts to QString as UTF-8, so Turkish letters reach the session unchanged.
//
// Where the system splices a value into the text, the fixed pieces are constants and a small builder puts
// the value in. Where that value is outside input (a user code, typed text), the bound-parameter form sits
// next to it and is the one code uses; the splicing builder is kept only to document the original text and
// is marked [[deprecated]] so that a call stands out.
#include "db/Embedded.h"
#include "db/Query.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace sql {

// Where a statement runs.
enum class Connection {
    Main,     // dbSirket (and the banner threads' own connections to the same database)
    Netsis,   // dbNetsis, the ERP company database
    NetOpenX, // executed through the ERP company object, not a session
};

enum class Kind { Select, Insert, Update, Delete, Exec, Rpc };

// One row of the catalogue table (Catalogue.h).
struct Statement {
    const char* name;      // "search::qryLOG"
    const char* text;      // the fixed text (kind Rpc: the procedure name); null when built at run time
    Connection connection;
    Kind kind;
    const char* columns;   // comma-separated columns the client reads by name; "" for none
    int byPosition = 0;    // leading columns the client reads by position
    int timeout = 0;       // command timeout in seconds; 0 keeps the session's
    QString (*example)() = nullptr; // a text made by the statement's builder, for built statements

    QString sql() const { return text ? QString::fromUtf8(text) : (example ? example() : QString()); }
    QStringList columnNames() const
    {
        return QString::fromUtf8(columns).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
};

// A text built at run time together with the values its parameters take.
struct BuiltSql {
    QString text;
    QList<QPair<QString, QVariant>> binds; // parameter name without ':' -> value
};

inline void bindAll(db::Query& q, const BuiltSql& built)
{
    for (const auto& b : built.binds)
        q.bind(b.first, b.second);
}

// The value as a T-SQL string literal: enclosed in single quotes, inner quotes doubled.
inline QString literal(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// RPC-style procedure calls: @ parameters created by the client (or read from the server) with OUTPUT
// values, no SQL text.
struct ProcParam {
    const char* name;            // with '@'
    QMetaType::Type type;
    db::ParamDirection direction;
    int size;                    // text length where the system gives one
};

struct Procedure {
    const char* component;       // the system's component name ("spSepet")
    const char* name;            // "ap_Sepet"
    const ProcParam* params;     // in the order the client creates them
    int paramCount;
    int timeout;                 // seconds; 0 keeps the session's
    bool readFromServer;         // the parameter list is read from the server before each call
};

// A ready command for the procedure: parameters created in order (or read from the server), timeout set.
// Callers then set the input values by name and run it.
inline db::Query prepare(db::Session& session, const Procedure& p)
{
    db::Query q = db::Query::procedure(session, QString::fromUtf8(p.name));
    if (p.timeout > 0)
        q.setCommandTimeout(p.timeout);
    if (p.readFromServer) {
        q.refreshParameters();
    } else {
        for (int i = 0; i < p.paramCount; ++i) {
            const ProcParam& d = p.params[i];
            q.addParameter(QString::fromUtf8(d.name), d.type, d.direction, d.size);
        }
    }
    return q;
}

} // namespace sql
