// How the search reads text: folding, words and codes, robot words, the complementary code list.
#include "common/QtPrinters.h"
#include "server/SearchText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace server::search;

TEST(SearchText, FoldsTurkishLettersAccentsAndPunctuationTheSameWayForEveryInput)
{
    struct Case {
        const char* text;
        QStringList words;
    } cases[] = {
        {"fıltre FİLTRE filtre Fİltre", {"FILTRE", "FILTRE", "FILTRE", "FILTRE"}},
        {"Çift Kütleli ŞÖFÖR ğ", {"CIFT", "KUTLELI", "SOFOR", "G"}},
        {"CITROËN C-ELYSÉE", {"CITROEN", "C", "ELYSEE"}},
        {"0 986-494/123.5", {"0", "986", "494", "123", "5"}},
        {"  ,;  ", {}},
        {"þahin Ýnci", {"SAHIN", "INCI"}}, // the client's converted letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(QString::fromUtf8(c.text)), c.words) << c.text;
    EXPECT_EQ(compact(u"W 712/93"), "W71293");
    EXPECT_EQ(compact(u"1k0-615.301 aa"), "1K0615301AA");
}

TEST(SearchText, IndexColumnsHoldCompactCodesTheirInnerTailsAndEveryWordOnce)
{
    EXPECT_EQ(indexCodes({"0 986 494 123", "", "77 11\n0986494123", "W 712/93"}), "0986494123 7711 W71293");
    EXPECT_EQ(indexCodeParts({"0 986 494 123", "GDB1330"}), "986494123 494123 123");
    EXPECT_EQ(indexWords({"FREN BALATASI ÖN", "fren 0 986"}), "FREN BALATASI ON 0 986");
}

TEST(SearchText, RobotWordsMapListedSpellingsAndPhrasesToTheRightWords)
{
    RobotWords r;
    r.add("BALATA", "BALATTA,BALTA, blata");
    r.add("DEVIRDAIM", "DEVİR DAİM;DEVRDAIM");
    r.add("MOTOR YAGI", "YAG");
    r.add("AMORTISOR", "AMORTİSÖR"); // the same word once folded: nothing to map
    r.add("KULBUTOR", "KULBITOR KÜLBİTÖR"); // no list separator: blanks separate spellings
    QStringList right;
    auto at = [&](const char* text, int pos) { return r.match(words(QString::fromUtf8(text)), pos, &right); };
    EXPECT_EQ(at("ön balta", 1), 1);
    EXPECT_EQ(right, QStringList({"BALATA"}));
    EXPECT_EQ(at("BLATA", 0), 1);
    EXPECT_EQ(at("devir daim pompası", 0), 2);
    EXPECT_EQ(right, QStringList({"DEVIRDAIM"}));
    EXPECT_EQ(at("devir", 0), 0);
    EXPECT_EQ(at("yağ", 0), 1);
    EXPECT_EQ(right, QStringList({"MOTOR", "YAGI"}));
    EXPECT_EQ(at("amortisör", 0), 0);
    EXPECT_EQ(at("külbitör", 0), 1);
    EXPECT_EQ(right, QStringList({"KULBUTOR"}));
    EXPECT_EQ(at("balat", 0), 0); // a start of a wrong spelling is no wrong spelling
}

// The expressions are run against a real FTS5 table: whatever the text, the expression parses and
// means only its words.
TEST(SearchText, QueryExpressionsParseForAnyTextAndCarryOnlyItsWords)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE VIRTUAL TABLE t USING fts5(KOD, PARCA, METIN, detail = column);"
                           "INSERT INTO t VALUES ('0986494123', '', 'FREN BALATASI 0986494123');"
                           "INSERT INTO t VALUES ('W71293', '71293 93', 'YAG FILTRESI W 712 93');"
                           "INSERT INTO t VALUES ('X', '', 'NEAR AND OR NOT');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    RobotWords robot;
    robot.add("BALATA", "BALTA");
    auto hits = [&](const char* text) {
        const TextQuery q = buildQuery(QString::fromUtf8(text), robot);
        QStringList out;
        if (q.match.isEmpty())
            return QStringList({"-"});
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT KOD FROM t WHERE t MATCH ? ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
        const QByteArray m = q.match.toUtf8();
        sqlite3_bind_text(st, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        EXPECT_EQ(rc, SQLITE_DONE) << text << ": " << q.match.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return out;
    };
    struct Case {
        const char* text;
        QStringList kod;
    } cases[] = {
        {"0 986 494 123", {"0986494123"}},
        {"0986 494", {"0986494123"}}, // a code typed in pieces
        {"986 494", {}},              // inner pieces of a code stored without blanks: no word starts there
        {"balta fren", {"0986494123"}},
        {"bal", {"0986494123"}},
        {"71293", {"W71293"}},
        {"w 712 93", {"W71293"}},
        {"filtre 712", {"W71293"}},
        {"filtre71293", {}},
        {"\"BALATA\" OR \"X", {}},
        {"NEAR(balata, 5)", {}},
        {"near and or not", {"X"}},
        {"KOD : 0986*", {}},
        {"{KOD PARCA}: W", {}},
        {"^balata", {"0986494123"}},
        {"balata)", {"0986494123"}},
        {"*", {"-"}},
        {"\"", {"-"}},
        {"'); DROP TABLE t; --", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hits(c.text), c.kod) << c.text;
    sqlite3_close(db);
}

TEST(SearchText, ComplementaryListIsReadAsQuotedCodesOrRefused)
{
    struct Case {
        const char* text;
        std::optional<QStringList> codes;
    } cases[] = {
        {" ('A','B')", QStringList{"A", "B"}},
        {"('O''REILLY' , 'C D')  ", QStringList{"O'REILLY", "C D"}},
        {" ()", QStringList{}},
        {"('þAHÝN')", QStringList{QString::fromUtf8("ŞAHİN")}},
        {"('A',)", std::nullopt},
        {"'A','B'", std::nullopt},
        {"('A') OR 1=1 --", std::nullopt},
        {"('A'); DELETE FROM TB_STOKSABIT; --", std::nullopt},
        {"(SELECT STOK_KODU FROM TB_STOKSABIT)", std::nullopt},
        {"('A'", std::nullopt},
        {"('A", std::nullopt},
        {"(A)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCodeList(QString::fromUtf8(c.text)), c.codes) << c.text;
}
