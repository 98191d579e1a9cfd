#include "server/SearchText.h"

#include "server/TurkishText.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

namespace server::search {

namespace {

// Words longer than this are cut: nobody types them, and they only make the expression big.
constexpr int kMaxWordLength = 64;
// Words of a quick-search text beyond this many are ignored.
constexpr int kMaxQueryWords = 24;
// Code runs longer than this are matched word by word only.
constexpr int kMaxRunWords = 8;

bool isWordChar(QChar c) { return c.isLetterOrNumber(); }

bool hasDigit(const QString& w)
{
    for (QChar c : w)
        if (c.isDigit())
            return true;
    return false;
}

// One value per line of each entry.
QStringList values(const QStringList& entries)
{
    QStringList out;
    for (const QString& e : entries)
        for (const QString& v : e.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << v;
    return out;
}

void addUnique(QStringList& list, QSet<QString>& seen, const QString& v)
{
    if (!v.isEmpty() && !seen.contains(v)) {
        seen.insert(v);
        list << v;
    }
}

QString quoted(const QString& word) { return QLatin1Char('"') + word + QLatin1Char('"'); }

// Shorter words than this match the start of a word or code only (one character: a whole one):
// the inside index is made of three-character pieces.
constexpr int kInsideLength = 3;
const QString kGap = QStringLiteral(" "); // around every value of an inside column

// A word of the text on the word index: the start of a stored word, or the whole word for a lone
// character ("0 986" must not find every code that starts with 0).
QString wordTerm(const QString& w) { return w.size() == 1 ? quoted(w) : quoted(w) + QLatin1Char('*'); }

// The same word on the inside index: anywhere inside a stored value, or, when short, at its start
// (a lone character: the whole value). The blank before and after every value marks them.
QString insideTerm(const QString& w)
{
    if (w.size() >= kInsideLength)
        return quoted(w);
    return quoted(kGap + w + (w.size() == 1 ? kGap : QString()));
}

QString allOf(const QStringList& terms)
{
    if (terms.size() == 1)
        return terms.front();
    return QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// Words that may be pieces of one code typed with blanks: digits in one of them, and neither a
// long plain word ("BALATA 0 986" keeps BALATA apart).
bool joinsCode(const QString& a, const QString& b)
{
    const bool da = hasDigit(a), db = hasDigit(b);
    return (da || db) && (da || a.size() <= 4) && (db || b.size() <= 4);
}

QChar unconverted(QChar c)
{
    // the client's letter conversion, backwards: Ş->þ, ş->Þ, İ->Ý, ı->ý, Ğ->Ð, ğ->ð
    switch (c.unicode()) {
    case 0x00FE: return QChar(0x015E);
    case 0x00DE: return QChar(0x015F);
    case 0x00DD: return QChar(0x0130);
    case 0x00FD: return QChar(0x0131);
    case 0x00D0: return QChar(0x011E);
    case 0x00F0: return QChar(0x011F);
    default: return c;
    }
}

} // namespace

QStringList words(QStringView text)
{
    const QString folded = engChange(text);
    QStringList out;
    QString cur;
    for (QChar c : folded) {
        if (isWordChar(c)) {
            if (cur.size() < kMaxWordLength)
                cur += c;
        } else if (!cur.isEmpty()) {
            out << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty())
        out << cur;
    return out;
}

QString compact(QStringView text)
{
    return words(text).join(QString());
}

QString indexCodes(const QStringList& codes)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& c : values(codes))
        addUnique(out, seen, compact(c));
    return out.join(QLatin1Char(' '));
}

QString indexCodeParts(const QStringList& codes)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& c : values(codes)) {
        const QStringList w = words(c);
        for (int i = 1; i < w.size(); ++i)
            addUnique(out, seen, w.mid(i).join(QString()));
    }
    return out.join(QLatin1Char(' '));
}

QString spaced(QStringView values)
{
    QString out = kGap;
    out.reserve(values.size() * 2 + 4);
    for (QStringView v : values.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out += v;
        out += kGap;
    }
    return out.size() == kGap.size() ? QString() : out;
}

QString insideCode(const QString& code) { return QStringLiteral("KOD : ") + insideTerm(code); }

QString indexWords(const QStringList& texts)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& t : values(texts))
        for (const QString& w : words(t))
            addUnique(out, seen, w);
    return out.join(QLatin1Char(' '));
}

void RobotWords::add(const QString& right, const QString& wrongList)
{
    const QStringList rightWords = words(right);
    if (rightWords.isEmpty())
        return;
    static const QRegularExpression listSeparators(QStringLiteral("[,;/|\\r\\n\\t]"));
    const QStringList pieces = wrongList.split(listSeparators, Qt::SkipEmptyParts);
    auto addPhrase = [&](const QStringList& wrong) {
        if (wrong.isEmpty() || wrong == rightWords)
            return;
        map_.insert(wrong.join(QLatin1Char(' ')), rightWords);
        longest_ = std::max(longest_, int(wrong.size()));
    };
    for (const QString& p : pieces)
        addPhrase(words(p));
    // Without a list separator the blanks may separate spellings as well as words of one spelling.
    if (pieces.size() == 1) {
        const QStringList w = words(pieces.front());
        if (w.size() > 1)
            for (const QString& one : w)
                addPhrase({one});
    }
}

int RobotWords::match(const QStringList& w, int at, QStringList* right) const
{
    for (int len = std::min(longest_, int(w.size()) - at); len > 0; --len) {
        const auto it = map_.constFind(w.mid(at, len).join(QLatin1Char(' ')));
        if (it != map_.constEnd()) {
            if (right)
                *right = it.value();
            return len;
        }
    }
    return 0;
}

TextQuery buildQuery(QStringView text, const RobotWords& robot)
{
    QStringList w = words(text);
    if (w.size() > kMaxQueryWords)
        w = w.mid(0, kMaxQueryWords);
    TextQuery q;
    if (w.isEmpty())
        return q;
    const int n = int(w.size());

    struct Unit {
        int from, to;       // words [from, to)
        QStringList right;  // robot replacement (empty: none)
    };
    std::vector<Unit> units;
    for (int i = 0; i < n;) {
        QStringList right;
        const int len = robot.match(w, i, &right);
        if (len > 0) {
            units.push_back({i, i + len, right});
            i += len;
        } else {
            units.push_back({i, i + 1, {}});
            ++i;
        }
    }

    // the three expressions of a run of words: inside index, word starts, whole words
    struct Terms {
        QStringList inside, starts, whole;
    };
    auto termsOf = [&](int from, int to) {
        Terms t;
        for (int i = from; i < to; ++i) {
            t.inside << insideTerm(w[i]);
            t.starts << wordTerm(w[i]);
            t.whole << quoted(w[i]);
        }
        return t;
    };
    auto either = [](const QString& a, const QString& b) {
        return QLatin1Char('(') + a + QStringLiteral(" OR ") + b + QLatin1Char(')');
    };

    QStringList inside, starts, whole;
    QString bestRun;
    int bestDigits = -1;
    for (size_t u = 0; u < units.size();) {
        const Unit& unit = units[u];
        if (!unit.right.isEmpty()) {
            const Terms typed = termsOf(unit.from, unit.to);
            Terms right;
            for (const QString& r : unit.right) {
                right.inside << insideTerm(r);
                right.starts << quoted(r) + QLatin1Char('*');
                right.whole << quoted(r);
            }
            inside << either(allOf(typed.inside), allOf(right.inside));
            starts << either(allOf(typed.starts), allOf(right.starts));
            whole << either(allOf(typed.whole), allOf(right.whole));
            ++u;
            continue;
        }
        // a run of plain words that may be one code typed with blanks
        size_t end = u + 1;
        while (end < units.size() && units[end].right.isEmpty()
               && joinsCode(w[units[end - 1].from], w[units[end].from]))
            ++end;
        const int from = unit.from, to = units[end - 1].to;
        const QString joined = w.mid(from, to - from).join(QString());
        int digits = 0;
        for (QChar c : joined)
            digits += c.isDigit() ? 1 : 0;
        if (digits > bestDigits) {
            bestDigits = digits;
            bestRun = joined;
        }
        const Terms t = termsOf(from, to);
        if (to - from == 1) {
            inside << t.inside;
            starts << t.starts;
            whole << t.whole;
        } else if (to - from <= kMaxRunWords) {
            inside << either(allOf(t.inside), insideTerm(joined));
            starts << either(allOf(t.starts), quoted(joined) + QLatin1Char('*'));
            whole << either(allOf(t.whole), quoted(joined));
        } else {
            inside << allOf(t.inside);
            starts << allOf(t.starts);
            whole << allOf(t.whole);
        }
        u = end;
    }
    const QString both = QStringLiteral(" AND ");
    q.match = inside.join(both);
    q.starts = starts.join(both);
    q.whole = whole.join(both);
    // a text of several plain words is no code: nothing to rank by
    q.codeKey = bestDigits > 0 ? bestRun : n == 1 ? w.front() : QString();
    return q;
}

std::optional<QStringList> parseCodeList(QStringView text)
{
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    if (i >= n || text[i] != QLatin1Char('('))
        return std::nullopt;
    ++i;
    QStringList codes;
    skipBlanks();
    if (i < n && text[i] == QLatin1Char(')')) {
        ++i;
    } else {
        for (;;) {
            skipBlanks();
            if (i >= n || text[i] != QLatin1Char('\''))
                return std::nullopt;
            ++i;
            QString code;
            for (;;) {
                if (i >= n)
                    return std::nullopt; // unterminated
                if (text[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                        code += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                code += unconverted(text[i]);
                ++i;
            }
            codes << code;
            skipBlanks();
            if (i < n && text[i] == QLatin1Char(',')) {
                ++i;
                continue;
            }
            if (i < n && text[i] == QLatin1Char(')')) {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    skipBlanks();
    if (i != n)
        return std::nullopt;
    return codes;
}

} // namespace server::search
