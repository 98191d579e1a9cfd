#pragma once
// How the product search reads text: one folding for the index and the query (upper case, Turkish
// letters and other accents to plain Latin, so "fıltre", "FİLTRE" and "Filtre" are one word),
// words of letters and digits, codes compacted (punctuation and spaces dropped), and the quick-search
// text turned into a full-text expression built only from quoted words, so that nothing a user types
// is ever read as query syntax.
//
//   RobotWords robot;  robot.add("BALATA", "BALATTA,BALTA");
//   TextQuery q = buildQuery(u"balta 0 986", robot);
//   // q.match: ("BALTA"* OR "BALATA"*) AND (("0" AND "986"*) OR "0986"*)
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
    QString match;   // full-text expression; empty when the text has no word
    QString codeKey; // the code the text most likely is, compacted (ranks exact and prefix matches);
                     // empty for several words without a digit
};

// Every word must match, as a whole word or the start of one (a one-character word that is not
// the last one must match whole). A run of code-like words ("0 986 494", "W 712 93") also matches
// as one compacted code, wherever the stored code has its spaces. A word (or words) found among the
// robot's wrong spellings also matches its right word.
TextQuery buildQuery(QStringView text, const RobotWords& robot);

// The complementary-products criterion: a parenthesised, comma-separated list of single-quoted
// codes with doubled inner quotes, blanks allowed around the parts (" ('A','B''C')"). The letters
// that the client's code conversion produced (þ, Ý, Ð ...) are turned back. nullopt when the text
// is anything else.
std::optional<QStringList> parseCodeList(QStringView text);

} // namespace server::search
