/*
 * Runs the sql subcommand. parse fills a Request from the arguments, and the text "-" is then
 * swapped for standard input. The database opens through db::Session with the reference connection
 * string, each parameter is bound in the order given, and the command executes once. Each result
 * set is then written as a tab-separated block by writeRows and consoleField, followed by the
 * output parameters and the row-count messages. Command-line problems return 2; a missing file or
 * a db::DbError returns 1.
 */
#include "server/SqlConsole.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/SqliteTsql.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"

#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace server {

namespace {

// Printed to out on --help, and to err after a command-line problem.
const char* const kUsage =
    "usage: ListeVeritabani sql --db <file.db> \"T-SQL text\" [--param NAME=value ...] [--timeout seconds]\n"
    "  --param NAME=value  binds :NAME to the text value (the server converts it where a number or date is\n"
    "                      needed); --param NAME without '=' binds NULL\n"
    "  the text \"-\" reads the command from standard input\n";

// The backslash is doubled as well, so an escaped tab ("\t", two characters) can be told apart
// from a value that really holds a backslash followed by t ("\\t").
QString escaped(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        default: out += c;
        }
    }
    return out;
}

// One header line of escaped column names, then one line per row. Every field goes through
// consoleField, so NULL becomes an empty field between two tabs.
void writeRows(const db::RowSet& rows, QTextStream& out)
{
    QStringList line;
    for (int c = 0; c < rows.columnCount(); ++c)
        line << escaped(rows.columnName(c));
    out << line.join(QLatin1Char('\t')) << '\n';
    for (int r = 0; r < rows.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < rows.columnCount(); ++c)
            line << consoleField(rows.value(r, c));
        out << line.join(QLatin1Char('\t')) << '\n';
    }
}

// The parameters keep their command-line order and any repeats; all are bound in that order.
// timeout goes to the session unchanged, and 0 is accepted.
struct Request {
    QString database;
    QString text;
    std::vector<std::pair<QString, QVariant>> params;
    int timeout = 30;
};

// Reads the command line; an empty optional error means it is complete.
QString parse(const QStringList& args, Request& r)
{
    // The first argument that is not an option is the T-SQL text; a second one is an error, so the
    // text must be quoted as one argument.
    bool haveText = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Consumes the next argument by advancing i, so the loop skips it. It returns an empty
        // string when nothing follows: "--db" as the last argument then reports a missing file,
        // and "--timeout" fails toInt.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                return QString();
            return args[++i];
        };
        if (a == QLatin1String("--db")) {
            r.database = value();
            if (r.database.isEmpty())
                return QStringLiteral("--db needs a database file");
        } else if (a == QLatin1String("--param")) {
            if (i + 1 >= args.size())
                return QStringLiteral("--param needs NAME=value");
            const QString p = value();
            // Splits at the first '=': "K=C00001" gives K and "C00001", "A=b=c" gives A and "b=c",
            // ":K=1" gives K, "K=" gives an empty text, and "K" alone gives a NULL QVariant.
            const qsizetype eq = p.indexOf(QLatin1Char('='));
            QString name = (eq < 0 ? p : p.left(eq)).trimmed();
            if (name.startsWith(QLatin1Char(':')))
                name.remove(0, 1);
            if (name.isEmpty())
                return QStringLiteral("--param needs NAME=value");
            r.params.emplace_back(name, eq < 0 ? QVariant() : QVariant(p.mid(eq + 1)));
        } else if (a == QLatin1String("--timeout")) {
            bool ok = false;
            r.timeout = value().toInt(&ok);
            if (!ok || r.timeout < 0)
                return QStringLiteral("--timeout needs a number of seconds (0: no limit)");
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            return QStringLiteral("unknown option %1").arg(a);
        } else if (!haveText) {
            r.text = a;
            haveText = true;
        } else {
            return QStringLiteral("give the T-SQL text as one argument (in quotes); extra argument: %1").arg(a);
        }
    }
    // Checked after the loop, so options and the text may come in any order.
    if (r.database.isEmpty())
        return QStringLiteral("--db <file.db> is missing");
    if (!haveText)
        return QStringLiteral("the T-SQL text is missing");
    return QString();
}

} // namespace

// Dates and date-times have fixed formats and are not escaped. Bytes print as upper-case hex:
// 0x0A,0xFF gives "0x0AFF". Every other type goes through toString and escaped.
QString consoleField(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime: return db::sqliteDateTimeText(v.toDateTime());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole double below 1e15 prints as an integer, so 2.0 gives "2" and not "2e+00".
        // Anything else uses 15 significant digits: 2.5 gives "2.5" and 1e20 gives "1e+20".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray: return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default: return escaped(v.toString());
    }
}

int sqlCommand(const QStringList& args, QTextStream& out, QTextStream& err,
               std::shared_ptr<const db::EmbeddedEnvironment> env)
{
    Request r;
    // Checked before parse, so --help or -h anywhere prints the usage and returns 0, even when
    // other arguments are wrong.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << kUsage;
        return 0;
    }
    if (const QString problem = parse(args, r); !problem.isEmpty()) {
        err << "ListeVeritabani sql: " << problem << '\n' << kUsage;
        err.flush();
        return 2;
    }
    if (r.text == QLatin1String("-")) {
        QTextStream in(stdin);
        r.text = in.readAll();
    }
    // A wrong path is reported before any session is opened, with exit code 1.
    if (!QFileInfo(r.database).isFile()) {
        err << "ListeVeritabani sql: no database file " << r.database << '\n';
        err.flush();
        return 1;
    }
    if (!env)
        env = std::make_shared<ReferenceEnvironment>();
    try {
        db::Session session(env);
        // The timeout is set before open, so it is in place for the command.
        session.setCommandTimeout(r.timeout);
        session.open(ReferenceDatabase::connectionString(QFileInfo(r.database).absoluteFilePath(),
                                                         QStringLiteral("ListeVeritabani")));
        db::Query q(session, r.text);
        for (const auto& [name, value] : r.params)
            q.bind(name, value);
        const qint64 affected = q.execute();

        QStringList messages;
        bool first = true;
        // A blank line goes before every block but the first. Each block adds its own "(n rows
        // affected)" message from its row count.
        for (const db::RowSet& rows : q.results()) {
            if (!first)
                out << '\n';
            first = false;
            writeRows(rows, out);
            messages << QStringLiteral("(%1 rows affected)").arg(rows.rowCount());
        }
        // The executed count is reported only when no result set came back, and only when it is
        // not negative.
        if (q.results().empty() && affected >= 0)
            messages << QStringLiteral("(%1 rows affected)").arg(affected);
        // Output parameters ("@NAME<tab>value") come before the messages. The block is set apart
        // by a blank line only when result rows were written above it.
        if (!q.outputs().empty() || !messages.isEmpty()) {
            if (!first)
                out << '\n';
            for (const auto& [name, value] : q.outputs())
                out << name << '\t' << consoleField(value) << '\n';
            for (const QString& m : messages)
                out << m << '\n';
        }
        out.flush();
        return 0;
    } catch (const db::DbError& e) {
        out.flush();
        err << "ListeVeritabani sql: " << e.message() << '\n';
        err.flush();
        return 1;
    }
}

} // namespace server
