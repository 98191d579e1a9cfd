#pragma once
// How the product search reads text: one folding for the indexes and the query (upper case,
// Turkish letters and other accents to plain Latin, so "fıltre", "FİLTRE" and "Filtre" are one
// word), words of letters and digits, codes compacted (punctuation and spaces dropped), and the
// quick-search text turned into full-text expressions built only from quoted words, so that nothing
// a user types is ever read as query syntax.
//
// A word of three or more characters matches anywhere inside a code, a word of the name or a
// supplier name ("3275" finds 7PK3275, "incak" SALINCAK); a word of two characters the start of a
// word or code, a lone character a whole one. Those matches come from the inside index, whose
// values each have a blank before and after them (spaced()), so that a blank in a quoted text marks
// the start or the end of a value. The word index tells how well a product matches: every word
// whole, every word at the start of a word, or somewhere inside.
//
//   RobotWords robot;  robot.add("BALATA", "BALATTA,BALTA");
//   TextQuery q = buildQuery(u"balta 0 986", robot);
//   // q.match:  ("BALTA" OR "BALATA") AND ((" 0 " AND "986") OR "0986")
//   // q.starts: ("BALTA"* OR "BALATA"*) AND (("0" AND "986"*) OR "0986"*)
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace server::search {

// Folded words of a text, in order ("0 986-494/123" -> 0, 986, 494, 123).
QStringList words(QStringView text);
// The folded text without anything but letters and digits ("W 712/93" -> "W71293").
QString compact(QStringView text);

// Contents of the three index columns of a product. Each list holds the product's texts; a list
// entry may hold several values separated by line breaks (the OEM numbers of a product).
//   KOD:   every code compacted, the product's own code first.
//   PARCA: the compacted tails of multi-word codes, from each inner word on ("0 986 494 123" ->
//          986494123, 494123, 123), so a code typed from an inner word on is still a prefix.
//   METIN: every word of every text.
QString indexCodes(const QStringList& codes);
QString indexCodeParts(const QStringList& codes);
QString indexWords(const QStringList& texts);
// A column of the inside index from the same column of the word index: its values with a blank
// before and after each ("0986494123  W71293" -> " 0986494123 W71293 ").
QString spaced(QStringView values);
// The inside index's condition for a compacted code found in a code: anywhere inside one; when
// shorter than three characters, at the start of one (one character: the whole code).
QString insideCode(const QString& code);

// The robot words: wrong spellings (y_kelime, a list separated by commas, semicolons, slashes or
// line breaks) of a right word (d_kelime). A wrong spelling may have several words.
class RobotWords {
public:
    void add(const QString& right, const QString& wrongList);
    bool isEmpty() const { return map_.isEmpty(); }
    // The longest wrong spelling that starts at words[at]: its length in words (0: none) and the
    // right words it stands for.
    int match(const QStringList& words, int at, QStringList* right) const;

private:
    QHash<QString, QStringList> map_; // wrong words joined by ' ' -> right words
    int longest_ = 0;
};

struct TextQuery {
    QString match;   // on the inside index: the products the text finds; empty when it has no word
    QString starts;  // on the word index: every word at the start of a word or code
    QString whole;   // on the word index: every word a whole word or code
    QString codeKey; // the code the text most likely is, compacted (ranks exact and prefix matches);
                     // empty for several words without a digit
};

// Every word must match (see above). A run of code-like words ("0 986 494", "W 712 93") also
// matches as one compacted code, wherever the stored code has its spaces. A word (or words) found
// among the robot's wrong spellings also matches its right word.
TextQuery buildQuery(QStringView text, const RobotWords& robot);

// The complementary-products criterion: a parenthesised, comma-separated list of single-quoted
// codes with doubled inner quotes, blanks allowed around the parts (" ('A','B''C')"). The letters
// that the client's code conversion produced (þ, Ý, Ð ...) are turned back. nullopt when the text
// is anything else.
std::optional<QStringList> parseCodeList(QStringView text);

} // namespace server::search
