/*
 * Translates a T-SQL command into SQLite SQL: the text is tokenized, spaces and comments are
 * dropped, and a fixed sequence of passes edits one shared token vector before render joins it
 * back into text with numbered parameters. A command that is a stored-procedure call (EXEC name
 * args, or a batch starting with a name) is instead parsed into a procedure name and arguments and
 * returned without any rewriting. The passes run in a set order, and later ones see the tokens
 * earlier ones inserted: rewriteAdditive, for example, takes tsql_convert(...) COLLATE x or
 * (IFNULL(...) COLLATE x) as single operands. numberParameters only numbers and renders text
 * already written for SQLite.
 */
#include "db/TsqlRewriter.h"

#include "db/DbError.h"

#include <QHash>
#include <QSet>

namespace db {

using namespace sqltext;
using Toks = std::vector<Token>;

namespace {

// Words that isKeyword treats as reserved, so that isName and isOperandEnd never take them for
// column names; the function-local static set is built once, on first use.
const QSet<QString>& keywords()
{
    static const QSet<QString> k = {
        "SELECT", "FROM",   "WHERE",  "AND",   "OR",     "NOT",     "ON",      "WHEN",   "THEN",
        "ELSE",   "IN",     "IS",     "LIKE",  "BETWEEN", "AS",     "BY",      "SET",    "VALUES",
        "RETURN", "CASE",   "HAVING", "EXISTS", "ALL",   "ANY",     "SOME",    "DISTINCT", "TOP",
        "JOIN",   "UNION",  "ESCAPE", "INTO",  "WITH",   "UPDATE",  "DELETE",  "INSERT", "EXEC",
        "EXECUTE", "ORDER", "GROUP",  "INNER", "OUTER",  "CROSS",   "FULL",    "COLLATE", "OVER",
        "PARTITION", "LIMIT", "OFFSET", "EXCEPT", "INTERSECT", "DESC", "ASC",  "LEFT",   "RIGHT",
    };
    return k;
}

bool isKeyword(const Token& t)
{
    // Only plain identifiers are compared, after toUpper, so any spelling of a keyword counts; a
    // quoted identifier is never a keyword.
    return t.type == Tok::Ident && keywords().contains(t.text.toUpper());
}

// Builders for tokens the passes insert; render later writes their text unchanged.
Token ident(const QString& s) { return Token{Tok::Ident, s}; }
Token punct(const char* s) { return Token{Tok::Punct, QString::fromLatin1(s)}; }

bool isName(const Token& t)
{
    // A name is a non-keyword identifier or any quoted identifier; name chains such as a.b.c are
    // built from these.
    return (t.type == Tok::Ident && !isKeyword(t)) || t.type == Tok::QuotedIdent;
}

// Whether a token can close an operand, which decides if a following sign is binary. In "x - 1"
// the '-' follows the name x, so it is binary; in "WHERE -1" it follows a keyword, so it is unary.
// END closes a CASE, and ')' closes a group or a call.
bool isOperandEnd(const Token& t)
{
    switch (t.type) {
    case Tok::String:
    case Tok::Number:
    case Tok::Param:
    case Tok::Variable:
    case Tok::QuotedIdent: return true;
    case Tok::Ident: return t.isWord("END") || t.isWord("NULL") || !isKeyword(t);
    case Tok::Punct: return t.is(")");
    default: return false;
    }
}

// The token that closes (step +1) or opens (step -1) the pair that starts at i: nested pairs are
// counted. -1 when it is not there.
template <typename Opens, typename Closes>
int pairEnd(const Toks& t, int i, int step, Opens opens, Closes closes)
{
    // The starting token must be an opener: it brings depth to 1, and the first closer that brings
    // depth back to 0 is its partner. For "( a ( b ) )" scanned from 0, depth runs 1, 2, 1, 0, and
    // index 5 is returned.
    int depth = 0;
    for (; i >= 0 && i < int(t.size()); i += step) {
        if (opens(t[size_t(i)]))
            ++depth;
        else if (closes(t[size_t(i)]) && --depth == 0)
            return i;
    }
    return -1;
}

int matchForward(const Toks& t, int open)
{
    return pairEnd(t, open, 1, [](const Token& k) { return k.is("("); }, [](const Token& k) { return k.is(")"); });
}

int matchBackward(const Toks& t, int close)
{
    return pairEnd(t, close, -1, [](const Token& k) { return k.is(")"); }, [](const Token& k) { return k.is("("); });
}

int caseToEnd(const Toks& t, int c)
{
    return pairEnd(t, c, 1, [](const Token& k) { return k.isWord("CASE"); }, [](const Token& k) { return k.isWord("END"); });
}

int endToCase(const Toks& t, int e)
{
    return pairEnd(t, e, -1, [](const Token& k) { return k.isWord("END"); }, [](const Token& k) { return k.isWord("CASE"); });
}

int chainStartBack(const Toks& t, int j)
{
    // Steps back over ".name" pairs, so with j on c in a.b.c the result is the index of a.
    while (j - 2 >= 0 && t[size_t(j - 1)].is(".") && isName(t[size_t(j - 2)]))
        j -= 2;
    return j;
}

int chainEndForward(const Toks& t, int j)
{
    const int n = int(t.size());
    // Forward counterpart: with j on a in a.b.c the result is the index of c.
    while (j + 2 < n && t[size_t(j + 1)].is(".") && isName(t[size_t(j + 2)]))
        j += 2;
    return j;
}

bool isLiteralOperand(const Token& t)
{
    // Single-token operands that are values rather than names.
    return t.type == Tok::String || t.type == Tok::Number || t.type == Tok::Param
        || t.type == Tok::Variable || t.isWord("NULL");
}

int primaryStartBack(const Toks& t, int j)
{
    // Returns the index where the primary operand ending at j begins, or -1 when no operand ends
    // there. A ')' reaches its '(' and also any function name (with qualifiers) just before it,
    // END reaches its CASE, and "x COLLATE name" reaches back to the start of x. Example: for "f (
    // a )" with j on ')', k is 1, f sits at 0, and 0 is returned.
    if (j < 0)
        return -1;
    const Token& x = t[size_t(j)];
    if (x.is(")")) {
        const int k = matchBackward(t, j);
        if (k < 0)
            return -1;
        if (k - 1 >= 0 && isName(t[size_t(k - 1)]))
            return chainStartBack(t, k - 1);
        return k;
    }
    if (x.isWord("END"))
        return endToCase(t, j);
    if (isName(x) && j - 1 >= 0 && t[size_t(j - 1)].isWord("COLLATE"))
        return primaryStartBack(t, j - 2); // x COLLATE name: the operand is x
    if (isName(x))
        return chainStartBack(t, j);
    if (isLiteralOperand(x))
        return j;
    return -1;
}

int primaryEndForward(const Toks& t, int j)
{
    // Returns the index of the last token of the primary operand starting at j: a '(' gives its
    // ')', CASE its END, a name chain its last name or the ')' of a call on it, and a literal
    // itself. Past the end, or on any other token, it returns -1.
    const int n = int(t.size());
    if (j >= n)
        return -1;
    const Token& x = t[size_t(j)];
    if (x.is("("))
        return matchForward(t, j);
    if (x.isWord("CASE"))
        return caseToEnd(t, j);
    if (isName(x)) {
        const int e = chainEndForward(t, j);
        if (e + 1 < n && t[size_t(e + 1)].is("("))
            return matchForward(t, e + 1);
        return e;
    }
    if (isLiteralOperand(x))
        return j;
    return -1;
}

bool isUnaryAt(const Toks& t, int k)
{
    // A sign at k is unary when it starts the tokens or follows something that cannot end an
    // operand.
    return k == 0 || !isOperandEnd(t[size_t(k - 1)]);
}

bool isSignOp(const Token& x)
{
    return x.is("-") || x.is("+") || x.is("~");
}

int leftOperandStart(const Toks& t, int plus)
{
    // Walks left from the operator to find where its left operand starts. Unary signs belong to
    // the operand, and operands joined by '*', '/', '%' or by a binary '-', '&', '|', '^' are
    // taken in as well. Example: "a * b + c" with plus at 3: b starts at 2, '*' at 1 continues the
    // walk to a, and 0 is returned, giving tsql_add(a * b, c).
    int j = plus - 1;
    for (;;) {
        int s = primaryStartBack(t, j);
        if (s < 0)
            return -1;
        while (s - 1 >= 0 && isSignOp(t[size_t(s - 1)]) && isUnaryAt(t, s - 1))
            --s;
        if (s - 1 >= 0) {
            const Token& op = t[size_t(s - 1)];
            const bool mul = op.is("*") || op.is("/") || op.is("%");
            const bool add = (op.is("-") || op.is("&") || op.is("|") || op.is("^")) && !isUnaryAt(t, s - 1);
            if (mul || add) {
                j = s - 2;
                continue;
            }
        }
        return s;
    }
}

int rightOperandEnd(const Toks& t, int plus)
{
    // Finds where the right operand ends: leading signs, a primary, an optional COLLATE name, then
    // further primaries joined by '*', '/' or '%'. Example: "a + b * c" with plus at 1: e is 2,
    // '*' follows, so j becomes 4, and 4 is returned.
    const int n = int(t.size());
    int j = plus + 1;
    for (;;) {
        while (j < n && isSignOp(t[size_t(j)]))
            ++j;
        int e = primaryEndForward(t, j);
        if (e < 0)
            return -1;
        if (e + 2 < n && t[size_t(e + 1)].isWord("COLLATE"))
            e += 2;
        if (e + 1 < n) {
            const Token& op = t[size_t(e + 1)];
            if (op.is("*") || op.is("/") || op.is("%")) {
                j = e + 2;
                continue;
            }
        }
        return e;
    }
}

template <class It>
void replaceRange(Toks& t, int from, int to /*inclusive*/, It first, It last)
{
    // The range is erased before the insert, so first and last must point into a different
    // container; every caller passes a separate vector or array.
    t.erase(t.begin() + from, t.begin() + to + 1);
    t.insert(t.begin() + from, first, last);
}

// ---- passes --------------------------------------------------------------------------------------

void dropSetNocount(Toks& t)
{
    // Removes only leading SET NOCOUNT ON/OFF statements, as many as there are, each with a
    // following ';'. One later in the batch stays in place.
    while (t.size() >= 3 && t[0].isWord("SET") && t[1].isWord("NOCOUNT")
           && (t[2].isWord("ON") || t[2].isWord("OFF"))) {
        t.erase(t.begin(), t.begin() + 3);
        if (!t.empty() && t[0].is(";"))
            t.erase(t.begin());
    }
}

void stripOwner(Toks& t)
{
    // Removes each "dbo." prefix (bare or quoted, in any case), together with a "database." before
    // it. Example: shop.dbo.Orders becomes Orders.
    for (int i = 0; i + 1 < int(t.size()); ++i) {
        const Token& x = t[size_t(i)];
        const bool dbo = (x.type == Tok::Ident || x.type == Tok::QuotedIdent)
            && x.identName().compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0;
        if (!dbo || !t[size_t(i + 1)].is("."))
            continue;
        int from = i;
        // database.dbo.object: the database part goes too
        if (i - 2 >= 0 && t[size_t(i - 1)].is(".") && isName(t[size_t(i - 2)]))
            from = i - 2;
        t.erase(t.begin() + from, t.begin() + i + 2);
        // With the loop's ++i, scanning resumes at from, the token that followed the removed
        // prefix.
        i = from - 1;
    }
}

void mapSystemViews(Toks& t)
{
    // Replaces these views, with any master, sys or dbo qualifiers and the empty part of
    // master..sysprocesses, by one identifier tsql_ plus the lowercased view name. Example:
    // master..SYSPROCESSES becomes tsql_sysprocesses.
    static const QSet<QString> views = {"sysprocesses", "dm_exec_connections", "dm_exec_sessions"};
    for (int i = 0; i < int(t.size()); ++i) {
        const Token& x = t[size_t(i)];
        if (x.type != Tok::Ident && x.type != Tok::QuotedIdent)
            continue;
        const QString name = x.identName().toLower();
        if (!views.contains(name))
            continue;
        int j = i;
        for (;;) {
            if (j - 2 >= 0 && t[size_t(j - 1)].is(".")) {
                const Token& q = t[size_t(j - 2)];
                const QString qn = q.identName().toLower();
                if ((q.type == Tok::Ident || q.type == Tok::QuotedIdent)
                    && (qn == QLatin1String("master") || qn == QLatin1String("sys") || qn == QLatin1String("dbo"))) {
                    j -= 2;
                    continue;
                }
                // An empty qualifier shows as a second '.', so here only one token is stepped
                // over.
                if (q.is(".")) { // master..sysprocesses
                    j -= 1;
                    continue;
                }
            }
            break;
        }
        const Token repl = ident(QStringLiteral("tsql_") + name);
        t.erase(t.begin() + j, t.begin() + i + 1);
        t.insert(t.begin() + j, repl);
        // Leaves i on the replacement, so the loop goes on after it.
        i = j;
    }
}

void dropTableHints(Toks& t)
{
    // Hint words that may appear in a table-hint list; a list holding any other word is left
    // alone.
    static const QSet<QString> hints = {"NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "HOLDLOCK",
                                        "NOWAIT", "READPAST", "PAGLOCK", "TABLOCK", "TABLOCKX", "XLOCK",
                                        "READCOMMITTED", "REPEATABLEREAD", "SERIALIZABLE", "NOEXPAND",
                                        "FORCESEEK"};
    auto hintList = [&](int open, int close) {
        // Empty parentheses are never taken for a hint list.
        if (close <= open + 1)
            return false;
        for (int k = open + 1; k < close; ++k) {
            const Token& x = t[size_t(k)];
            if (x.is(","))
                continue;
            if (x.type != Tok::Ident || !hints.contains(x.text.toUpper()))
                return false;
        }
        return true;
    };
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("("))
            continue;
        const int close = matchForward(t, i);
        if (close < 0 || !hintList(i, close))
            continue;
        // The list goes together with a WITH in front of it, or alone when it directly follows a
        // name; after anything else it stays.
        int from = i;
        if (i - 1 >= 0 && t[size_t(i - 1)].isWord("WITH"))
            from = i - 1;
        else if (i - 1 < 0 || !isName(t[size_t(i - 1)]))
            continue; // (NOLOCK) directly after a table name is the old form
        t.erase(t.begin() + from, t.begin() + close + 1);
        i = from - 1;
    }
}

void rewriteIsNull(Toks& t)
{
    // ISNULL(a, b) becomes (IFNULL(a, b) COLLATE <text collation>), a single parenthesised
    // operand. A qualified x.ISNULL( is left as it is.
    for (int i = 0; i + 1 < int(t.size()); ++i) {
        if (!t[size_t(i)].isWord("ISNULL") || !t[size_t(i + 1)].is("("))
            continue;
        if (i > 0 && t[size_t(i - 1)].is("."))
            continue;
        const int close = matchForward(t, i + 1);
        if (close < 0)
            continue;
        // ISNULL(x, '') has no collation of its own in SQLite; give it the text columns' one so
        // that comparisons with it behave as on the server (case-insensitive, trailing blanks ignored).
        const Token tail[] = {ident(QStringLiteral("COLLATE")), ident(QString::fromLatin1(kTurkishCollation)),
                              punct(")")};
        // The tail goes in after close before '(' goes in at i, so close still points at the
        // call's ')' when it is used.
        t.insert(t.begin() + close + 1, std::begin(tail), std::end(tail));
        t[size_t(i)] = ident(QStringLiteral("IFNULL"));
        t.insert(t.begin() + i, punct("("));
        // The '(' inserted at i moves IFNULL to i + 1; this step and the loop's ++i move past it.
        ++i;
    }
}

// ---- CAST and CONVERT ----------------------------------------------------------------------------

// The type a finished operand has, when the text says it: "" when unknown.
QString knownType(const Toks& t, int from, int to /*inclusive*/)
{
    // Strips parentheses that wrap the whole range, so ((GETDATE())) is read as GETDATE(). Only
    // CURRENT_TIMESTAMP, or a GETDATE, DATEADD or tsql_convert call spanning the whole range
    // (optionally followed by COLLATE name), has a known type.
    while (from < to && t[size_t(from)].is("(") && matchForward(t, from) == to) {
        ++from;
        --to;
    }
    if (from > to)
        return {};
    const Token& x = t[size_t(from)];
    if (from == to && x.isWord("CURRENT_TIMESTAMP"))
        return QStringLiteral("datetime");
    if (x.type != Tok::Ident || from + 1 > to || !t[size_t(from + 1)].is("("))
        return {};
    int end = matchForward(t, from + 1);
    if (end + 2 <= to && t[size_t(end + 1)].isWord("COLLATE"))
        end += 2;
    if (end != to)
        return {};
    const QString up = x.text.toUpper();
    if (up == QLatin1String("GETDATE") || up == QLatin1String("DATEADD"))
        return QStringLiteral("datetime");
    if (x.text == QLatin1String("tsql_convert") && t[size_t(from + 2)].type == Tok::String)
        return unquote(t[size_t(from + 2)]).section(QLatin1Char('|'), 0, 0);
    return {};
}

// The written type of tokens [from, to]: "decimal(18,2)", "nvarchar(max)"; empty when it is not one.
QString typeText(const Toks& t, int from, int to)
{
    // Builds the lowercased type text, accepting only a name or a name followed by a group of
    // numbers, commas and MAX. Example: DECIMAL ( 18 , 2 ) gives "decimal(18,2)", and
    // NVARCHAR(MAX) gives "nvarchar(max)". Any other form returns empty, and the conversion is
    // then left untouched.
    if (from > to || t[size_t(from)].type != Tok::Ident)
        return {};
    QString s = t[size_t(from)].text.toLower();
    if (from == to)
        return s;
    if (!t[size_t(from + 1)].is("(") || !t[size_t(to)].is(")") || matchForward(t, from + 1) != to)
        return {};
    s += u'(';
    for (int k = from + 2; k < to; ++k) {
        const Token& x = t[size_t(k)];
        if (x.type != Tok::Number && !x.is(",") && !x.isWord("MAX"))
            return {};
        s += x.text.toLower();
    }
    return s + u')';
}

bool convertible(const QString& type)
{
    static const QSet<QString> known = {"bit",     "tinyint",  "smallint", "int",           "integer", "bigint",
                                        "decimal", "numeric",  "dec",      "money",         "smallmoney",
                                        "float",   "real",     "char",     "nchar",         "varchar", "nvarchar",
                                        "text",    "ntext",    "sysname",  "date",          "datetime",
                                        "datetime2", "smalldatetime"};
    // Only the part before '(' is checked, so "varchar(20)" counts as varchar.
    return known.contains(type.section(u'(', 0, 0));
}

// Top-level commas of the parenthesis pair open..close.
std::vector<int> argCommas(const Toks& t, int open, int close)
{
    std::vector<int> commas;
    // CASE...END is counted like a parenthesis pair, so commas inside nested calls or CASE
    // expressions never split arguments.
    int depth = 0;
    for (int k = open + 1; k < close; ++k) {
        const Token& x = t[size_t(k)];
        if (x.is("(") || x.isWord("CASE"))
            ++depth;
        else if (x.is(")") || x.isWord("END"))
            --depth;
        else if (depth == 0 && x.is(","))
            commas.push_back(k);
    }
    return commas;
}

// CAST(x AS type) and CONVERT(type, x[, style]) become tsql_convert('type|type of x', x, style), which
// converts as the server does (rounding decimals, cutting texts, reading and writing date styles).
// A date-time result gets the date-time collation and a text the database's, as on the server.
// Types this adapter does not convert stay SQLite CASTs. Inner conversions are rewritten first.
void rewriteConversions(Toks& t)
{
    // Scans from the end backwards: an inner CAST or CONVERT lies after the outer one's name, so
    // it is replaced first, and knownType then sees it as a tsql_convert. Each replacement starts
    // at i, so indices below i stay valid. A qualified x.CAST( is skipped.
    for (int i = int(t.size()) - 2; i >= 0; --i) {
        const Token& x = t[size_t(i)];
        if (x.type != Tok::Ident || !t[size_t(i + 1)].is("(") || (i > 0 && t[size_t(i - 1)].is(".")))
            continue;
        const bool cast = x.isWord("CAST");
        if (!cast && !x.isWord("CONVERT"))
            continue;
        const int open = i + 1;
        const int close = matchForward(t, open);
        if (close < 0)
            continue;
        int valueFrom, valueTo, styleFrom = -1, styleTo = -1;
        QString type;
        if (cast) {
            // The AS kept is the last one at depth 0 inside the call.
            int as = -1, depth = 0;
            for (int k = open + 1; k < close; ++k) {
                const Token& y = t[size_t(k)];
                if (y.is("(") || y.isWord("CASE"))
                    ++depth;
                else if (y.is(")") || y.isWord("END"))
                    --depth;
                else if (depth == 0 && y.isWord("AS"))
                    as = k;
            }
            if (as < 0)
                continue;
            valueFrom = open + 1, valueTo = as - 1;
            type = typeText(t, as + 1, close - 1);
        } else {
            const std::vector<int> commas = argCommas(t, open, close);
            // CONVERT takes two or three arguments; any other count leaves the call unchanged.
            if (commas.empty() || commas.size() > 2)
                continue;
            type = typeText(t, open + 1, commas[0] - 1);
            valueFrom = commas[0] + 1;
            valueTo = commas.size() > 1 ? commas[1] - 1 : close - 1;
            if (commas.size() > 1)
                styleFrom = commas[1] + 1, styleTo = close - 1;
        }
        // A type that typeText rejects, or an empty value, leaves the call as written.
        if (type.isEmpty() || valueFrom > valueTo)
            continue;
        Toks rep;
        if (!convertible(type)) {
            // left to SQLite: CAST(x AS type), without a length SQLite cannot read
            rep = {ident(QStringLiteral("CAST")), punct("(")};
            rep.insert(rep.end(), t.begin() + valueFrom, t.begin() + valueTo + 1);
            rep.push_back(ident(QStringLiteral("AS")));
            rep.push_back(ident(type.section(u'(', 0, 0).toUpper()));
            rep.push_back(punct(")"));
        } else {
            // Example: CONVERT(varchar(10), GETDATE(), 104) becomes
            // tsql_convert('varchar(10)|datetime', GETDATE(), 104) COLLATE <text collation>;
            // without a style the third argument is NULL.
            QString written = type;
            if (const QString from = knownType(t, valueFrom, valueTo); !from.isEmpty())
                written += u'|' + from;
            rep = {ident(QStringLiteral("tsql_convert")), punct("("),
                   Token{Tok::String, QLatin1Char('\'') + written + QLatin1Char('\'')}, punct(",")};
            rep.insert(rep.end(), t.begin() + valueFrom, t.begin() + valueTo + 1);
            rep.push_back(punct(","));
            if (styleFrom >= 0 && styleFrom <= styleTo)
                rep.insert(rep.end(), t.begin() + styleFrom, t.begin() + styleTo + 1);
            else
                rep.push_back(ident(QStringLiteral("NULL")));
            rep.push_back(punct(")"));
            const QString base = type.section(u'(', 0, 0);
            // Date-time targets are date, datetime, datetime2 and smalldatetime. Text targets are
            // char, nchar, varchar, nvarchar, text, ntext and sysname.
            const bool date = base.startsWith(QLatin1String("date")) || base == QLatin1String("smalldatetime");
            const bool text = base.contains(QLatin1String("char")) || base.endsWith(QLatin1String("text"))
                || base == QLatin1String("sysname");
            if (date || text) {
                rep.push_back(ident(QStringLiteral("COLLATE")));
                rep.push_back(ident(QString::fromLatin1(date ? kDateTimeCollation : kTurkishCollation)));
            }
        }
        replaceRange(t, i, close, rep.begin(), rep.end());
    }
}

void rewriteFunctions(Toks& t)
{
    static const QSet<QString> dateFns = {"DATEADD", "DATEDIFF", "DATEPART", "DATENAME", "DATEDIFF_BIG"};
    // @@SPID, @@IDENTITY and @@ROWCOUNT become calls of SQLite-side functions. CURRENT_TIMESTAMP
    // becomes GETDATE() with the date-time collation. LEFT and RIGHT calls are renamed, date-part
    // words become quoted lowercase strings, and GETDATE or DATEADD calls get the date-time
    // collation.
    for (int i = 0; i < int(t.size()); ++i) {
        Token& x = t[size_t(i)];
        const bool call = i + 1 < int(t.size()) && t[size_t(i + 1)].is("(");
        if (x.type == Tok::Variable) {
            const QString v = x.text.toUpper();
            const char* fn = v == QLatin1String("@@SPID")       ? "tsql_spid"
                : v == QLatin1String("@@IDENTITY")              ? "last_insert_rowid"
                : v == QLatin1String("@@ROWCOUNT")              ? "changes"
                                                                : nullptr;
            if (fn) {
                const Token rep[] = {ident(QString::fromLatin1(fn)), punct("("), punct(")")};
                replaceRange(t, i, i, std::begin(rep), std::end(rep));
                // Moves i onto the inserted ')', past the new call.
                i += 2;
            }
            continue;
        }
        if (x.type != Tok::Ident)
            continue;
        if (x.isWord("CURRENT_TIMESTAMP") && !call) {
            const Token rep[] = {ident(QStringLiteral("GETDATE")), punct("("), punct(")"), ident(QStringLiteral("COLLATE")),
                                 ident(QString::fromLatin1(kDateTimeCollation))};
            replaceRange(t, i, i, std::begin(rep), std::end(rep));
            // Moves i onto the collation name, so the inserted GETDATE is not handled a second
            // time.
            i += 4;
            continue;
        }
        if (!call)
            continue;
        if (i > 0 && t[size_t(i - 1)].is("."))
            continue;
        const QString up = x.text.toUpper();
        if (up == QLatin1String("LEFT") || up == QLatin1String("RIGHT")) {
            // SQLite reads LEFT/RIGHT as join words, never as functions.
            x.text = up == QLatin1String("LEFT") ? QStringLiteral("tsql_left") : QStringLiteral("tsql_right");
        } else if (dateFns.contains(up)) {
            // The date part must be a lone identifier directly followed by ',' or ')'. Example:
            // DATEPART(Month, d) becomes DATEPART('month', d).
            if (i + 3 < int(t.size()) && t[size_t(i + 2)].type == Tok::Ident
                && (t[size_t(i + 3)].is(",") || t[size_t(i + 3)].is(")"))) {
                Token& part = t[size_t(i + 2)];
                part = Token{Tok::String, QLatin1Char('\'') + part.text.toLower() + QLatin1Char('\'')};
            }
        }
        if (up == QLatin1String("GETDATE") || up == QLatin1String("DATEADD")) {
            // a date-time result compares with strings as a datetime column does
            const int close = matchForward(t, i + 1);
            // matchForward gives -1 for an unbalanced call, and a COLLATE the text already has is
            // kept instead of adding a second one.
            if (close > 0 && !(close + 1 < int(t.size()) && t[size_t(close + 1)].isWord("COLLATE"))) {
                const Token tail[] = {ident(QStringLiteral("COLLATE")), ident(QString::fromLatin1(kDateTimeCollation))};
                t.insert(t.begin() + close + 1, std::begin(tail), std::end(tail));
            }
        }
    }
}

bool isSetOperator(const Token& x)
{
    return x.isWord("UNION") || x.isWord("EXCEPT") || x.isWord("INTERSECT");
}

// TOP n becomes LIMIT n at the end of its SELECT. In a UNION (EXCEPT, INTERSECT) T-SQL's TOP
// limits its own branch only, while a LIMIT at the end would limit the whole compound: there the
// branch becomes SELECT * FROM (branch LIMIT n). The compound's ORDER BY stays where it is.
void rewriteTop(Toks& t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].isWord("SELECT"))
            continue;
        // SELECT DISTINCT TOP n and SELECT ALL TOP n are handled like SELECT TOP n.
        int k = i + 1;
        if (k < int(t.size()) && (t[size_t(k)].isWord("DISTINCT") || t[size_t(k)].isWord("ALL")))
            ++k;
        if (k >= int(t.size()) || !t[size_t(k)].isWord("TOP"))
            continue;
        Toks limit;
        int topEnd = -1;
        // TOP (expr) moves with its parentheses; TOP n takes only a number or a parameter. Any
        // other form is left as written.
        if (k + 1 < int(t.size()) && t[size_t(k + 1)].is("(")) {
            const int c = matchForward(t, k + 1);
            if (c < 0)
                continue;
            limit.assign(t.begin() + k + 1, t.begin() + c + 1);
            topEnd = c;
        } else if (k + 1 < int(t.size())
                   && (t[size_t(k + 1)].type == Tok::Number || t[size_t(k + 1)].type == Tok::Param)) {
            limit.push_back(t[size_t(k + 1)]);
            topEnd = k + 1;
        } else {
            continue;
        }
        // TOP n PERCENT is left unchanged.
        if (topEnd + 1 < int(t.size()) && t[size_t(topEnd + 1)].isWord("PERCENT"))
            continue;
        // The group the SELECT is in: up to its closing parenthesis, or the statement's end.
        int groupStart = 0, groupEnd = int(t.size());
        // A SELECT right after '(' is a subquery whose group ends at the matching ')'. Otherwise
        // the group runs back to an unmatched '(' or a ';' at depth 0, and forward likewise to an
        // unmatched ')' or ';'. Example: "SELECT TOP 5 a FROM t ORDER BY a" becomes "SELECT a FROM
        // t ORDER BY a LIMIT 5".
        if (i > 0 && t[size_t(i - 1)].is("(")) {
            const int c = matchForward(t, i - 1);
            if (c > 0)
                groupStart = i, groupEnd = c;
        } else {
            int depth = 0;
            for (int j = i - 1; j >= 0; --j) { // back to the statement's start
                if (t[size_t(j)].is(")"))
                    ++depth;
                else if (t[size_t(j)].is("(") && --depth < 0) {
                    groupStart = j + 1;
                    break;
                }
                else if (depth == 0 && t[size_t(j)].is(";")) {
                    groupStart = j + 1;
                    break;
                }
            }
            depth = 0;
            for (int j = i; j < int(t.size()); ++j) {
                if (t[size_t(j)].is("("))
                    ++depth;
                else if (t[size_t(j)].is(")") && --depth < 0) {
                    groupEnd = j;
                    break;
                } else if (depth == 0 && t[size_t(j)].is(";")) {
                    groupEnd = j;
                    break;
                }
            }
        }
        // This branch ends at the next set operator; the compound's ORDER BY is not the branch's.
        bool compound = false;
        int branchEnd = groupEnd;
        int orderBy = -1;
        int depth = 0;
        for (int j = groupStart; j < groupEnd; ++j) {
            const Token& x = t[size_t(j)];
            if (x.is("("))
                ++depth;
            else if (x.is(")"))
                --depth;
            else if (depth == 0 && isSetOperator(x)) {
                compound = true;
                // The branch ends at the first set operator after this SELECT; operators before it
                // only mark the group as a compound.
                if (j > i && branchEnd == groupEnd)
                    branchEnd = j;
            } else if (depth == 0 && j > i && x.isWord("ORDER") && orderBy < 0)
                orderBy = j;
        }
        // Example: "SELECT a FROM t UNION SELECT TOP 3 b FROM u ORDER BY b" becomes "... UNION
        // SELECT * FROM (SELECT b FROM u LIMIT 3) ORDER BY b".
        if (compound && branchEnd == groupEnd && orderBy >= 0)
            branchEnd = orderBy; // the last branch: the ORDER BY belongs to the whole compound
        limit.insert(limit.begin(), ident(QStringLiteral("LIMIT")));
        t.insert(t.begin() + branchEnd, limit.begin(), limit.end());
        t.erase(t.begin() + k, t.begin() + topEnd + 1);
        // SQLite accepts LIMIT only at the end of a whole compound select, so the branch with its
        // LIMIT is wrapped as a subquery.
        if (compound) {
            const Token head[] = {ident(QStringLiteral("SELECT")), punct("*"), ident(QStringLiteral("FROM")), punct("(")};
            // Where the branch now ends: the LIMIT tokens were inserted and TOP n removed. For
            // "SELECT TOP 2 a FROM t UNION ...", branchEnd is 6, limit has 2 tokens and 2 were
            // removed, so ')' goes in at 6, just before UNION.
            const int end = branchEnd + int(limit.size()) - (topEnd + 1 - k);
            t.insert(t.begin() + end, punct(")"));
            t.insert(t.begin() + i, std::begin(head), std::end(head));
            // Moves i back onto the original SELECT, now 4 tokens later.
            i += 4;
        }
    }
}

// A select-list item "t.COL" is output column COL, and T-SQL's ORDER BY COL means that output
// column even when several joined tables have a COL. SQLite only binds ORDER BY names to explicit
// aliases, so such items get "AS COL" (which is also the name SQLite gives them anyway).
void aliasQualifiedColumns(Toks& t)
{
    // Each SELECT's list is split at depth-0 commas and ends at ')', ';', the end of the tokens,
    // or a word such as FROM, WHERE, ORDER or LIMIT. Nested SELECTs are reached later by the outer
    // loop. Example: SELECT o.ID, c.Name FROM ... becomes SELECT o.ID AS ID, c.Name AS Name FROM
    // ....
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].isWord("SELECT"))
            continue;
        int k = i + 1;
        if (k < int(t.size()) && (t[size_t(k)].isWord("DISTINCT") || t[size_t(k)].isWord("ALL")))
            ++k;
        int itemStart = k;
        int depth = 0;
        // Running to size() inclusive lets the last item be checked when the list ends with the
        // tokens themselves.
        for (int j = k; j <= int(t.size()); ++j) {
            const bool atEnd = j == int(t.size());
            const Token* x = atEnd ? nullptr : &t[size_t(j)];
            if (x && x->is("(")) {
                ++depth;
                continue;
            }
            if (x && x->is(")") && depth > 0) {
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            const bool listEnds = atEnd || x->is(")") || x->is(";") || x->isWord("FROM") || x->isWord("INTO")
                || x->isWord("UNION") || x->isWord("EXCEPT") || x->isWord("INTERSECT") || x->isWord("WHERE")
                || x->isWord("ORDER") || x->isWord("GROUP") || x->isWord("LIMIT");
            if (!listEnds && !x->is(","))
                continue;
            // the item is t[itemStart, j): a chain name(.name)+ without alias?
            const int len = j - itemStart;
            // Only a complete chain of odd length of at least 3 (name . name ...) gets an alias;
            // plain names, aliased items and expressions fail this test.
            if (len >= 3 && len % 2 == 1 && isName(t[size_t(j - 1)])) {
                bool chain = true;
                for (int m = itemStart; m < j; ++m) {
                    const bool shouldBeName = (m - itemStart) % 2 == 0;
                    if (shouldBeName ? !isName(t[size_t(m)]) : !t[size_t(m)].is(".")) {
                        chain = false;
                        break;
                    }
                }
                if (chain) {
                    const Token alias[] = {ident(QStringLiteral("AS")), t[size_t(j - 1)]};
                    t.insert(t.begin() + j, std::begin(alias), std::end(alias));
                    // Steps past the inserted AS and name, so the same item is not checked twice.
                    j += 2;
                }
            }
            if (listEnds)
                break;
            itemStart = j + 1;
        }
    }
}

// T-SQL '+' adds numbers, concatenates strings and moves a date-time by days; '-' subtracts
// numbers and date-times; SQLite's only do numbers. Every binary '+' becomes tsql_add(left, right)
// and every binary '-' tsql_sub(left, right), which decide from the values' types at run time;
// their result compares as a date-time where it is one (the date-time collation), as a number or
// text otherwise. Leftmost first, so a + b - c is tsql_sub(tsql_add(a, b), c).
void rewriteAdditive(Toks& t)
{
    // Tokens before from hold only signs left to SQLite. Index 0 is never searched, since a sign
    // there cannot be binary.
    int from = 0;
    for (;;) {
        int op = -1;
        for (int i = std::max(from, 1); i < int(t.size()); ++i) {
            // Each round takes the leftmost binary sign. A '+' or '-' inside a parenthesised
            // operand stays in the tokens and is found on a later round, because the scan restarts
            // at from.
            if ((t[size_t(i)].is("+") || t[size_t(i)].is("-")) && isOperandEnd(t[size_t(i - 1)])) {
                op = i;
                break;
            }
        }
        if (op < 0)
            return;
        const int s = leftOperandStart(t, op);
        const int e = rightOperandEnd(t, op);
        if (s < 0 || e < 0) {
            from = op + 1; // leave this one to SQLite's numeric operator
            continue;
        }
        Toks rep;
        // Exact size: e - s operand tokens (the operator is dropped) plus the six new tokens.
        rep.reserve(size_t(e - s + 6));
        rep.push_back(ident(t[size_t(op)].is("+") ? QStringLiteral("tsql_add") : QStringLiteral("tsql_sub")));
        rep.push_back(punct("("));
        rep.insert(rep.end(), t.begin() + s, t.begin() + op);
        rep.push_back(punct(","));
        rep.insert(rep.end(), t.begin() + op + 1, t.begin() + e + 1);
        rep.push_back(punct(")"));
        rep.push_back(ident(QStringLiteral("COLLATE")));
        rep.push_back(ident(QString::fromLatin1(kDateTimeCollation)));
        // Example: "a + b - c" becomes tsql_add(a, b) COLLATE <date-time collation> - c. The next
        // round finds '-' after the collation name and reaches back through COLLATE and ')' to
        // tsql_add.
        replaceRange(t, s, e, rep.begin(), rep.end());
    }
}

QStringList numberParams(Toks& t)
{
    // Each distinct parameter name, compared case-insensitively, gets one number in order of first
    // appearance, starting at 1. A 0 from index.value therefore means "not seen yet". Parameters
    // x, y, X become ?1, ?2, ?1, and the list is [x, y] with the first spelling kept.
    QStringList names;
    QHash<QString, int> index;
    for (Token& x : t) {
        if (x.type != Tok::Param)
            continue;
        const QString name = x.paramName();
        const QString key = name.toUpper();
        int n = index.value(key, 0);
        if (!n) {
            names << name;
            n = int(names.size());
            index.insert(key, n);
        }
        x = Token{Tok::Param, QStringLiteral("?%1").arg(n)};
    }
    return names;
}

bool needSpace(const Token& prev, const Token& cur)
{
    // No space around '.', before ',', ')' or ';', or after '('. A keyword before '(' keeps its
    // space, as in "IN (", while a name before '(' is joined to it, as in "tsql_add(a, b)".
    if (cur.is(".") || prev.is("."))
        return false;
    if (cur.is(",") || cur.is(")") || cur.is(";") || prev.is("("))
        return false;
    if (cur.is("(") && ((prev.type == Tok::Ident && !isKeyword(prev)) || prev.type == Tok::QuotedIdent))
        return false; // a function call
    return true;
}

QString render(const Toks& t)
{
    // Token texts are written unchanged; only the spaces between them come from needSpace.
    QString s;
    for (size_t i = 0; i < t.size(); ++i) {
        if (i > 0 && needSpace(t[i - 1], t[i]))
            s += u' ';
        s += t[i].text;
    }
    return s;
}

[[noreturn]] void syntaxError(const Token* near)
{
    // Throws a command-kind DbError that names the token's text, or the end of the call when there
    // is no token.
    throw DbError(near ? QStringLiteral("Incorrect syntax near '%1'.").arg(near->text)
                       : QStringLiteral("Incorrect syntax near the end of the procedure call."),
                  DbError::Kind::Command);
}

ProcArg parseArg(const Toks& t, int from, int to /*exclusive*/)
{
    // Parses one argument from [from, to): an optional "@name =", an optional '-', one value, and
    // an optional OUTPUT or OUT. Example: "@Top = -5 OUTPUT" gives the name @Top and the value -5.
    // A NULL argument is a Value whose value is left unset, and DEFAULT gives the Default kind.
    ProcArg a;
    int i = from;
    if (i + 1 < to && t[size_t(i)].type == Tok::Variable && t[size_t(i + 1)].is("=")) {
        a.name = t[size_t(i)].text;
        i += 2;
    }
    // An empty argument, as in "EXEC p 1,,2", reports the token at i, which is the second ','.
    if (i >= to)
        syntaxError(i < int(t.size()) ? &t[size_t(i)] : nullptr);
    // OUTPUT marks are the server's business here; values still go in by position.
    int last = to - 1;
    if (last > i && (t[size_t(last)].isWord("OUTPUT") || t[size_t(last)].isWord("OUT")))
        --last;
    bool negative = false;
    if (t[size_t(i)].is("-") && i < last) {
        negative = true;
        ++i;
    }
    // More than one value token is an error near the first extra one.
    if (i != last)
        syntaxError(&t[size_t(i + 1)]);
    const Token& v = t[size_t(i)];
    switch (v.type) {
    case Tok::Param:
        // A '-' is accepted only before a number.
        if (negative)
            syntaxError(&v);
        a.kind = ProcArg::Kind::Param;
        a.param = v.paramName();
        return a;
    case Tok::String:
        if (negative)
            syntaxError(&v);
        a.kind = ProcArg::Kind::Value;
        a.value = unquote(v);
        return a;
    case Tok::Number: {
        a.kind = ProcArg::Kind::Value;
        bool ok = false;
        // Example: "12" is read as 12, while "1.5", or an integer too large for 64 bits, is read
        // as a double.
        const qlonglong n = v.text.toLongLong(&ok);
        if (ok) {
            a.value = negative ? -n : n;
        } else {
            const double d = v.text.toDouble(&ok);
            if (!ok)
                syntaxError(&v);
            a.value = negative ? -d : d;
        }
        return a;
    }
    case Tok::Ident:
        if (v.isWord("NULL") && !negative) {
            a.kind = ProcArg::Kind::Value;
            return a;
        }
        if (v.isWord("DEFAULT") && !negative) {
            a.kind = ProcArg::Kind::Default;
            return a;
        }
        break;
    default: break;
    }
    syntaxError(&v);
}

// Words that begin a statement of their own (T-SQL's and SQLite's), never a procedure's name.
const QSet<QString>& statementWords()
{
    static const QSet<QString> w = {
        "ALTER",   "ANALYZE", "ATTACH",   "BEGIN",    "BREAK",   "BULK",     "CLOSE",   "COMMIT",    "CONTINUE",
        "CREATE",  "DBCC",    "DEALLOCATE", "DECLARE", "DENY",    "DETACH",   "DROP",    "END",       "EXPLAIN",
        "FETCH",   "GOTO",    "GRANT",    "IF",       "KILL",    "MERGE",    "OPEN",    "PRAGMA",    "PRINT",
        "RAISERROR", "REINDEX", "RELEASE", "REPLACE",  "REVOKE",  "ROLLBACK", "SAVEPOINT", "THROW",   "TRUNCATE",
        "UPSERT",  "USE",     "VACUUM",   "WAITFOR",  "WHILE",
    };
    return w;
}

bool parseProcedureCall(const Toks& t, const std::function<bool(const QString&)>& isProcedure, Rewritten& r)
{
    // Returns false when the command is not a procedure call; otherwise fills r with the name and
    // arguments. A call may also throw a DbError.
    if (t.empty())
        return false;
    int nameStart = -1;
    if (t[0].isWord("EXEC") || t[0].isWord("EXECUTE")) {
        nameStart = 1;
        // EXEC must be followed by a name; "EXEC (@sql)" and a bare EXEC are syntax errors.
        if (t.size() < 2 || !(t[1].type == Tok::Ident || t[1].type == Tok::QuotedIdent))
            syntaxError(t.size() < 2 ? nullptr : &t[1]);
    } else if ((t[0].type == Tok::Ident && !isKeyword(t[0]) && !statementWords().contains(t[0].text.toUpper()))
               || t[0].type == Tok::QuotedIdent) {
        // T-SQL reads a batch that starts with a name as a call of that procedure; one it does not
        // know is "Could not find stored procedure", not a syntax error.
        const int e = chainEndForward(t, 0);
        // A leading name not followed by '(' is always read as a call. With '(' it is a call only
        // when isProcedure knows the last name of the chain. So "MyProc 1, 'a'" is a call, while
        // "myfunc(1)" is not unless it is a known procedure.
        const bool call = e + 1 >= int(t.size()) || !t[size_t(e + 1)].is("(");
        if ((isProcedure && isProcedure(t[size_t(e)].identName())) || call)
            nameStart = 0;
    }
    if (nameStart < 0)
        return false;
    const int nameEnd = chainEndForward(t, nameStart);
    r.isProcedure = true;
    // Only the last part of the name chain is kept, so EXEC shop.dbo.p names p.
    r.procedure = t[size_t(nameEnd)].identName();
    int end = int(t.size());
    // A ';' may only be the last token, and it then ends the arguments; "EXEC p; SELECT 1" throws.
    for (int i = nameEnd + 1; i < end; ++i) {
        if (t[size_t(i)].is(";")) {
            if (i + 1 != end)
                throw DbError(QStringLiteral("A procedure call must be the only statement of its command."),
                              DbError::Kind::Command);
            end = i;
        }
    }
    int argStart = nameEnd + 1;
    if (argStart < end) {
        int depth = 0;
        // Arguments are split at depth-0 commas. Running to end inclusive parses the last argument
        // when i reaches end; a call with nothing after the name has no arguments.
        for (int i = argStart; i <= end; ++i) {
            if (i < end && t[size_t(i)].is("("))
                ++depth;
            else if (i < end && t[size_t(i)].is(")"))
                --depth;
            if (i == end || (depth == 0 && t[size_t(i)].is(","))) {
                r.args.push_back(parseArg(t, argStart, i));
                argStart = i + 1;
            }
        }
    }
    return true;
}

} // namespace

Rewritten rewriteTsql(const QString& sql, const std::function<bool(const QString&)>& isProcedure)
{
    Toks t;
    // Spaces and comments are dropped here, and render puts back single spaces where needed.
    for (Token& x : tokenize(sql))
        if (x.type != Tok::Space && x.type != Tok::Comment)
            t.push_back(std::move(x));
    // Runs before the call check, so "SET NOCOUNT ON; EXEC p" is still seen as a procedure call.
    dropSetNocount(t);

    Rewritten r;
    // A procedure call returns here with its name and arguments and is not rewritten or rendered.
    if (parseProcedureCall(t, isProcedure, r))
        return r;

    stripOwner(t);
    mapSystemViews(t);
    dropTableHints(t);
    // Conversions run before rewriteFunctions, so knownType sees a bare CURRENT_TIMESTAMP.
    rewriteConversions(t);
    rewriteFunctions(t);
    rewriteIsNull(t);
    rewriteTop(t);
    aliasQualifiedColumns(t);
    // Runs after the other rewrites, so its operand scanning sees their calls and COLLATE tails as
    // complete operands.
    rewriteAdditive(t);
    // Numbering runs after the rewrites, which move tokens (TOP @n becomes LIMIT at the end), so
    // ?N follows the order of the final text.
    r.params = numberParams(t);
    r.sql = render(t);
    return r;
}

Rewritten numberParameters(const QString& sqliteSql)
{
    // Parameter numbering and rendering as in rewriteTsql, for SQL already in SQLite form; no
    // T-SQL pass is applied.
    Toks t;
    for (Token& x : tokenize(sqliteSql))
        if (x.type != Tok::Space && x.type != Tok::Comment)
            t.push_back(std::move(x));
    Rewritten r;
    r.params = numberParams(t);
    r.sql = render(t);
    return r;
}

} // namespace db
