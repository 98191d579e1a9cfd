#pragma once
// Lexical view of a T-SQL command text: tokens, the :NAME parameters and their positional form.
#include <QString>
#include <QStringList>
#include <vector>

namespace db::sqltext {

enum class Tok {
    Space,       // blanks, tabs, line breaks
    Comment,     // -- line or /* block */
    String,      // '...' (national N'...' has national = true); text keeps the quotes
    QuotedIdent, // "..." or [...]
    Ident,       // names and keywords
    Number,
    Param,       // :NAME (text keeps the colon)
    Variable,    // @name or @@name
    Punct,       // operators and punctuation; two-character operators are one token
};

struct Token {
    Tok type;
    QString text;
    bool national = false;

    bool is(const char* punct) const { return type == Tok::Punct && text == QLatin1String(punct); }
    bool isWord(const char* word) const // keyword/identifier, case-insensitive
    {
        return type == Tok::Ident && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    QString paramName() const { return text.mid(1); }
    QString identName() const; // unquoted name of an Ident or QuotedIdent
};

std::vector<Token> tokenize(const QString& sql);

// The :NAMEs of the text, first-appearance order, each once (compared case-insensitively).
QStringList parameterNames(const QString& sql);

// :NAME replaced by ? in order; names lists the name of each ? (repeats included).
struct Positional {
    QString text;
    QStringList names;
};
Positional toPositional(const QString& sql);

// A string literal's value ('it''s' -> it's).
QString unquote(const Token& stringToken);

} // namespace db::sqltext
