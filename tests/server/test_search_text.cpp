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

TEST(SearchText, InsideColumnsHoldEachValueBetweenDoubleBlanks)
{
    EXPECT_EQ(spaced(u"0986494123  W71293"), " 0986494123 W71293 ");
    EXPECT_EQ(spaced(u"FREN"), " FREN ");
    EXPECT_EQ(spaced(u""), "");
    EXPECT_EQ(insideCode("0986"), "KOD : \"0986\"");
    EXPECT_EQ(insideCode("W7"), "KOD : \" W7\"");
    EXPECT_EQ(insideCode("W"), "KOD : \" W \"");
}

// The expressions are run against real FTS5 tables filled the way the index fills them: whatever
// the text, every expression parses and means only its words; the inside index finds a word of
// three characters or more anywhere, one of two at the start of a word or code, one of one whole.
TEST(SearchText, QueryExpressionsParseForAnyTextAndCarryOnlyItsWords)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE VIRTUAL TABLE w USING fts5(KOD, PARCA, METIN, detail = column);"
                           "CREATE VIRTUAL TABLE t USING fts5(KOD, METIN, tokenize = 'trigram', detail = full,"
                           " columnsize = 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Product {
        const char* code;
        const char* name;
        const char* supplier;
    } products[] = {
        {"0986494123", "FREN BALATASI", "BOSCH"},
        {"W 712/93", "YAĞ FİLTRESİ", "MANN-FILTER"},
        {"X", "NEAR AND OR NOT", ""},
        {"7PK3275", "KANALLI KAYIŞ", "CONTITECH"},
        {"GDB3030", "FREN BALATA SETİ", "TRW"},
        {"303011", "SALINCAK ÖN SOL", "FEBI BILSTEIN"},
        {"43127-0ZO84", "AKS RULMANI", "SKF"},
    };
    for (const Product& p : products) {
        const QStringList codes{QString::fromUtf8(p.code)};
        const QString kod = indexCodes(codes), parca = indexCodeParts(codes);
        const QString metin = indexWords({QString::fromUtf8(p.code), QString::fromUtf8(p.name), QString::fromUtf8(p.supplier)});
        for (const QString& sql : {QStringLiteral("INSERT INTO w VALUES ('%1', '%2', '%3')").arg(kod, parca, metin),
                                   QStringLiteral("INSERT INTO t VALUES ('%1', '%2')").arg(spaced(kod), spaced(metin))})
            ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
    }
    RobotWords robot;
    robot.add("BALATA", "BALTA");
    auto run = [&](const char* table, const QString& match, const char* text) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ? ORDER BY rowid").arg(table).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
        const QByteArray m = match.toUtf8();
        sqlite3_bind_text(st, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(products[sqlite3_column_int(st, 0) - 1].code);
        EXPECT_EQ(rc, SQLITE_DONE) << text << ": " << match.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return out;
    };
    auto hits = [&](const char* text) {
        const TextQuery q = buildQuery(QString::fromUtf8(text), robot);
        if (q.match.isEmpty())
            return QStringList({"-"});
        // the word index's expressions rank what the inside index found: they find no more
        const QStringList found = run("t", q.match, text);
        for (const QString* rank : {&q.starts, &q.whole})
            for (const QString& k : run("w", *rank, text))
                EXPECT_TRUE(found.contains(k)) << text << ": " << k.toStdString() << " ranked but not found";
        return found;
    };
    struct Case {
        const char* text;
        QStringList kod;
    } cases[] = {
        {"0 986 494 123", {"0986494123"}},
        {"0986 494", {"0986494123"}},  // a code typed in pieces
        {"986 494", {"0986494123"}},   // inner pieces of a code stored without blanks
        {"6494", {"0986494123"}},
        {"balta fren", {"0986494123", "GDB3030"}},
        {"bal", {"0986494123", "GDB3030"}},
        {"71293", {"W 712/93"}},
        {"w 712 93", {"W 712/93"}},
        {"filtre 712", {"W 712/93"}},
        {"filtre71293", {}},
        {"3275", {"7PK3275"}},         // the middle or end of a code
        {"3030", {"GDB3030", "303011"}},
        {"zo84", {"43127-0ZO84"}},
        {"incak", {"303011"}},         // inside a word of the name
        {"stein", {"303011"}},         // inside a supplier name
        {"ltres", {"W 712/93"}},
        {"7p", {"7PK3275"}},           // two characters: the start of a word or code
        {"pk", {}},
        {"o", {}},                     // one character: a whole word or code only
        {"x", {"X"}},
        {"o sol", {}},
        {"on sol", {"303011"}},
        {"\"BALATA\" OR \"X", {}},
        {"NEAR(balata, 5)", {}},
        {"near and or not", {"X"}},
        {"KOD : 0986*", {}},
        {"{KOD PARCA}: W", {}},
        {"^balata", {"0986494123", "GDB3030"}},
        {"balata)", {"0986494123", "GDB3030"}},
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
