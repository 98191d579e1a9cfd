/*
 * Splits T-SQL command text into typed tokens, then uses that token list to find the :NAME
 * parameters and to rewrite them as positional ? markers. tokenize scans once from left to right
 * and picks the token kind from the first one or two characters. Every branch consumes at least
 * one character, so the loop always ends. Comments, string literals and quoted names are single
 * tokens, so a colon inside them is never taken for a parameter. An unterminated comment, string
 * or quoted name runs to the end of the text.
 */
#include "db/SqlText.h"

#include <QSet>

namespace db::sqltext {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// '#' may start a name, so a temporary table name such as #t is one Ident rather than punctuation
// followed by a name.
bool identStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString Token::identName() const
{
    if (type == Tok::QuotedIdent && text.size() >= 2) {
        // The closing character follows from the opening one, and a doubled closer inside is the
        // escape: [a]]b] yields a]b and "x""y" yields x"y.
        const QChar close = text.front() == u'[' ? u']' : u'"';
        QString inner = text.mid(1, text.size() - 2);
        inner.replace(QString(2, close), QString(close));
        return inner;
    }
    return text;
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](Tok t, qsizetype from, qsizetype to, bool national = false) {
        out.push_back(Token{t, sql.mid(from, to - from), national});
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (isSpace(c)) {
            while (i < n && isSpace(sql[i]))
                ++i;
            push(Tok::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The line comment stops before the newline, which then begins the following Space
            // token.
            while (i < n && sql[i] != u'\n')
                ++i;
            push(Tok::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // T-SQL block comments nest.
            int depth = 0;
            while (i < n) {
                if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
                    ++depth;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < n && sql[i + 1] == u'/') {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
            push(Tok::Comment, start, i);
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'')) {
            // For N'...' the N is stepped over and the token starts at the quote, so its text has
            // the same shape as a plain literal and only the national flag records the prefix.
            const bool national = c != u'\'';
            if (national)
                ++i;
            const qsizetype q = i;
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    // Two quotes in a row are an escaped quote inside the literal: 'it''s'
                    // continues past the pair and ends at the final quote.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Tok::String, q, i, national);
        } else if (c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? u']' : u'"';
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    if (i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Tok::QuotedIdent, start, i);
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(sql[i + 1]))) {
            // After a 0x prefix, every following letter or digit belongs to the one binary
            // literal.
            if (c == u'0' && i + 1 < n && (sql[i + 1] == u'x' || sql[i + 1] == u'X')) {
                i += 2;
                while (i < n && sql[i].isLetterOrNumber())
                    ++i;
            } else {
                while (i < n && isDigit(sql[i]))
                    ++i;
                if (i < n && sql[i] == u'.') {
                    ++i;
                    while (i < n && isDigit(sql[i]))
                        ++i;
                }
                // The exponent is taken only when a digit follows the optional sign: 1.5e+3 is one
                // Number, while 2e+x gives Number 2, then Ident e and Punct +.
                if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                    qsizetype j = i + 1;
                    if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                        ++j;
                    if (j < n && isDigit(sql[j])) {
                        i = j;
                        while (i < n && isDigit(sql[i]))
                            ++i;
                    }
                }
            }
            push(Tok::Number, start, i);
        } else if (c == u':' && i + 1 < n && (identPart(sql[i + 1])) && sql[i + 1] != u'@') {
            ++i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            push(Tok::Param, start, i);
        } else if (c == u'@') {
            ++i;
            // One or two @ signs are accepted, so @@ROWCOUNT is a single Variable token.
            if (i < n && sql[i] == u'@')
                ++i;
            while (i < n && identPart(sql[i]))
                ++i;
            push(Tok::Variable, start, i);
        } else if (identStart(c)) {
            while (i < n && identPart(sql[i]))
                ++i;
            push(Tok::Ident, start, i);
        } else {
            // Two-character operators are tried before a single character, so <> and != each
            // become one Punct token.
            static const char* twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||", "::"};
            bool two = false;
            if (i + 1 < n) {
                const QString pair = sql.mid(i, 2);
                for (const char* t : twoChar)
                    if (pair == QLatin1String(t)) {
                        two = true;
                        break;
                    }
            }
            i += two ? 2 : 1;
            push(Tok::Punct, start, i);
        }
    }
    return out;
}

QStringList parameterNames(const QString& sql)
{
    QStringList names;
    QSet<QString> seen;
    for (const Token& t : tokenize(sql)) {
        if (t.type != Tok::Param)
            continue;
        const QString name = t.paramName();
        // Duplicates are found on the uppercased name while the first spelling is kept: :Id
        // followed by :ID gives just Id.
        const QString key = name.toUpper();
        if (!seen.contains(key)) {
            seen.insert(key);
            names << name;
        }
    }
    return names;
}

Positional toPositional(const QString& sql)
{
    Positional p;
    p.text.reserve(sql.size());
    for (const Token& t : tokenize(sql)) {
        if (t.type == Tok::Param) {
            // Each occurrence becomes its own ?, so a name used twice is listed twice, in the same
            // order as the markers.
            p.text += u'?';
            p.names << t.paramName();
        } else {
            p.text += t.text;
        }
    }
    return p;
}

QString unquote(const Token& t)
{
    if (t.type != Tok::String || t.text.size() < 2)
        return t.text;
    QString s = t.text.mid(1, t.text.size() - 2);
    // With the outer quotes removed, each doubled quote collapses to one.
    s.replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

} // namespace db::sqltext
