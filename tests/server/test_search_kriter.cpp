// The search criteria other than the quick text, hostile texts, and the complementary code list.
#include "test_search.h"

#include "db/DbError.h"

#include <QSet>

using namespace searchtest;

namespace {

// where is appended after "WHERE " over the alias s; count(tdb, "1") gives the whole catalogue
// size, used to show that nothing was deleted.
int count(TestDatabase& tdb, const QString& where)
{
    return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT s WHERE ") + where).toInt();
}

// Turning the codes into a set makes comparisons ignore row order.
QSet<QString> codeSet(const db::RowSet& r)
{
    const QStringList k = kodlar(r);
    return QSet<QString>(k.begin(), k.end());
}

// Runs the same plain WHERE as count through the session and collects column 0, giving the set of
// codes a criterion is expected to select.
QSet<QString> codesWhere(db::Session& s, const QString& where)
{
    db::Query q(s, "SELECT STOK_KODU FROM TB_STOKSABIT s WHERE " + where);
    const db::RowSet r = q.open();
    QSet<QString> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out.insert(r.value(i, 0).toString());
    return out;
}

} // namespace

// Each case's plain SQL must match at least one product, so a case that the demo data cannot
// satisfy fails instead of passing on two empty sets; the search must then return that many rows
// and exactly those codes.
TEST(SearchCriteria, EachCriterionSelectsExactlyTheProductsItNames)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // The smallest equivalence group id shared by at least three products, so the equivalence case
    // lists several rows rather than one.
    const QString group = tdb.scalar("SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID > 0 GROUP BY MUADILID"
                                     " HAVING COUNT(*) >= 3 ORDER BY MUADILID LIMIT 1");
    struct Case {
        const char* what;
        Kriter k;
        QString where; // the same selection as plain SQL over the stock table
    };
    // Starts from a default Kriter and lets the lambda set only the fields under test, keeping
    // customer C00001 and false flags.
    auto with = [](auto set) {
        Kriter k;
        set(k);
        return k;
    };
    // The expected SQL pins the rules: anaGrup's trailing % stands for GRUP_KODU equality, marka
    // matches regardless of case with Turkish letters (lemförder against LEMFÖRDER), and "E" in
    // either sub-group field selects FIRSAT = 1 products instead of a KOD_1 or KOD_2 value.
    const Case cases[] = {
        {"main category with %", with([](Kriter& k) { k.anaGrup = "FR%"; }), "GRUP_KODU = 'FR'"},
        {"sub-category", with([](Kriter& k) { k.altGrup1 = "FL02"; }), "KOD_1 = 'FL02'"},
        {"second-level group", with([](Kriter& k) { k.altGrup2 = "HTC"; }), "KOD_2 = 'HTC'"},
        {"opportunity flag (1)", with([](Kriter& k) { k.altGrup1 = "E"; }), "FIRSAT = 1"},
        {"opportunity flag (2)", with([](Kriter& k) { k.altGrup2 = "E"; }), "FIRSAT = 1"},
        {"supplier", with([](Kriter& k) { k.marka = "lemförder"; }), "MARKA = 'LEMFÖRDER'"},
        {"vehicle make", with([](Kriter& k) { k.aracMarka = "FIAT"; }),
         "STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKARAC WHERE MARKA = 'FIAT')"},
        {"vehicle make and model", with([](Kriter& k) { k.aracMarka = "FIAT"; k.aracModel = "EGEA 1.3 MULTIJET"; }),
         "STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKARAC WHERE MARKA = 'FIAT' AND MODEL = 'EGEA 1.3 MULTIJET')"},
        {"campaign", with([](Kriter& k) { k.kmp = true; }), "KAMPANYA > 0"},
        {"new", with([](Kriter& k) { k.yeni = true; }), "YENI = 1"},
        {"campaign and new", with([](Kriter& k) { k.kmp = true; k.yeni = true; }), "KAMPANYA > 0 AND YENI = 1"},
        {"equivalence group", with([&](Kriter& k) { k.muadil = group; }), "MUADILID = " + group},
        {"category, supplier and text",
         with([](Kriter& k) { k.anaGrup = "FR%"; k.marka = "BOSCH"; k.metin = "balata"; }),
         "GRUP_KODU = 'FR' AND MARKA = 'BOSCH' AND STOK_ADI LIKE '%BALATA%'"},
    };
    for (const Case& c : cases) {
        const int expected = count(tdb, c.where);
        EXPECT_GT(expected, 0) << c.what;
        const db::RowSet r = ara(*s, c.k);
        EXPECT_EQ(r.rowCount(), expected) << c.what;
        EXPECT_EQ(codeSet(r), codesWhere(*s, c.where)) << c.what;
    }
}

// The state an item selects is the product's over all warehouses (the fourth stock column).
TEST(SearchCriteria, StockStatusItemsSelectTheirStateAndTheBlankItemRestrictsNothing)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    Kriter all;
    all.anaGrup = "FR%"; // a large part of the catalogue, with every state
    const db::RowSet every = ara(*s, all);
    QHash<QString, int> perState;
    // Counts the FR% rows by their stok_durum3 value, giving the expected row count for each stock
    // item below.
    for (int i = 0; i < every.rowCount(); ++i)
        ++perState[every.value(i, "stok_durum3").toString()];
    // Pairs each item the client sends with the stok_durum3 value it must select; S3 and S6 to S8
    // select four distinct values that all start with 3.
    const std::pair<const char*, const char*> items[] = {{"S1", "1VAR"}, {"S2", "2KRT"}, {"S3", "3YOL"}, {"S4", "4SU"},
                                                         {"S5", "5YOK"}, {"S6", "3ARA"}, {"S7", "3MAL"}, {"S8", "3TOP"}};
    for (const auto& [item, state] : items) {
        Kriter k = all;
        k.stokDurum = item;
        const db::RowSet r = ara(*s, k);
        // perState.value gives 0 for a state absent from the FR% rows, so an item whose state does
        // not occur there must return no rows.
        EXPECT_EQ(r.rowCount(), perState.value(state)) << item;
        for (int i = 0; i < r.rowCount(); ++i)
            ASSERT_EQ(r.value(i, "stok_durum3").toString(), state) << item;
    }
    // Guards that the demo data holds in-stock and no-stock products, so the loop is not vacuous
    // for these two items.
    EXPECT_GT(perState.value("1VAR"), 0);
    EXPECT_GT(perState.value("5YOK"), 0);

    // the blank item, as the client sends it, restricts nothing: with other criteria it changes
    // nothing, alone it lists the whole catalogue (in the order of every search)
    Kriter blank = all;
    blank.stokDurum = " ";
    EXPECT_EQ(kodlar(ara(*s, blank)), kodlar(every));
    Kriter onlyBlank;
    onlyBlank.stokDurum = " ";
    const db::RowSet catalogue = ara(*s, onlyBlank);
    EXPECT_EQ(QString::number(catalogue.rowCount()), tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT"));
    Kriter inStock;
    inStock.stokDurum = "S1";
    const QStringList stocked = kodlar(ara(*s, inStock));
    // Only a prefix is compared: the in-stock products must open the unrestricted list, in the
    // same order the S1 search gives them.
    EXPECT_EQ(kodlar(catalogue).mid(0, stocked.size()), stocked); // in stock first

    // an item the search does not know selects nothing rather than everything
    Kriter unknown = all;
    unknown.stokDurum = "S9";
    const db::RowSet none = ara(*s, unknown);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_TRUE(none.hasColumn("stok_kodu")); // an empty result still has its columns
}

// Each lambda sets at most two fields on a fresh default Kriter; the first sets none, so a search
// with no criterion at all must list nothing, unlike the lone blank stock item of the previous
// test.
TEST(SearchCriteria, CriteriaThatCanMatchNothingGiveAnEmptyResult)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    for (auto set : std::initializer_list<std::function<void(Kriter&)>>{
             [](Kriter&) {},                                  // nothing at all
             [](Kriter& k) { k.metin = "   "; },              // blanks only
             [](Kriter& k) { k.metin = "*"; },                // no letter or digit
             [](Kriter& k) { k.muadil = "0"; },               // "no group" is no group to list
             [](Kriter& k) { k.muadil = "12a"; },
             [](Kriter& k) { k.tamamlayici = " ()"; },
             [](Kriter& k) { k.anaGrup = "YOKBOYLE%"; },
             [](Kriter& k) { k.marka = "YOKBOYLE"; },
             [](Kriter& k) { k.metin = "balata"; k.marka = "YOKBOYLE"; },
         }) {
        Kriter k;
        set(k);
        // metin and muadil are printed so a failing case can be told apart.
        EXPECT_EQ(ara(*s, k).rowCount(), 0) << k.metin.toStdString() << k.muadil.toStdString();
    }
}

// A text is words, whatever characters it carries: full-text syntax, quotes and SQL mean nothing.
TEST(SearchCriteria, HostileTextsAreSearchedAsTheirPlainWords)
{
    TestDatabase tdb;
    // AND-1's name is made only of full-text operator words, so the plain "near or not and" search
    // has exactly one product to find.
    ekle(tdb, {"AND-1", "NEAR OR NOT AND BALATA", "TESTMARKA", ""});
    auto s = tdb.openSession();
    // Catalogue size before any search, compared at the end to show the DELETE text removed
    // nothing.
    const int products = count(tdb, "1");
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        {"\"BALATA\"", "BALATA"},
        {"BALATA*", "BALATA"},
        {"balata\" OR \"disk", "balata OR disk"},
        {"NEAR(balata disk, 3)", "NEAR balata disk 3"},
        {"near or not and", "near or not and"},
        {"^balata", "balata"},
        {"METIN : balata", "METIN balata"},
        {"{KOD PARCA} : 0986", "KOD PARCA 0986"},
        {"(balata", "balata"},
        {"balata -disk", "balata disk"},
        {"'; DELETE FROM TB_STOKSABIT; --", "DELETE FROM TB_STOKSABIT"},
        {"%balata%", "balata"},
        {"bal_ta", "bal ta"},
        {"[a-z]", "a z"},
    };
    // A hostile text must give the same codes in the same order as its plain words, e.g. "bal_ta"
    // as the two words "bal ta" and "%balata%" as "balata".
    for (const Case& c : cases) {
        const QStringList hostile = kodlar(metinle(*s, QString::fromUtf8(c.text)));
        const QStringList plain = kodlar(metinle(*s, QString::fromUtf8(c.plain)));
        EXPECT_EQ(hostile, plain) << c.text;
    }
    EXPECT_EQ(kodlar(metinle(*s, "near or not and")), QStringList({"AND-1"}));
    EXPECT_EQ(count(tdb, "1"), products);
}

TEST(SearchCriteria, ComplementaryListIsReadAsDataAndAnythingElseIsRefused)
{
    TestDatabase tdb;
    // These codes carry a quote and Turkish letters, to exercise quote doubling and letter
    // conversion in the list.
    ekle(tdb, {"O'REILLY-1", "KAYIŞ", "TESTMARKA", ""});
    ekle(tdb, {"ŞAHİN-2", "GERGİ", "TESTMARKA", ""});
    // The two smallest codes without a single quote, joined with newlines in SQL and split back,
    // so the first check uses ordinary codes.
    const QStringList two = tdb.scalar("SELECT group_concat(STOK_KODU, char(10)) FROM (SELECT STOK_KODU FROM TB_STOKSABIT"
                                       " WHERE STOK_KODU NOT LIKE '%''%' ORDER BY STOK_KODU LIMIT 2)")
                                .split('\n');
    auto s = tdb.openSession();
    auto listed = [&](const QString& list) {
        Kriter k;
        k.tamamlayici = list;
        const QStringList c = kodlar(ara(*s, k));
        return QSet<QString>(c.begin(), c.end());
    };
    // as the client builds it: blank, parenthesis, quoted codes (quotes doubled, letters converted)
    EXPECT_EQ(listed(sql::search::tamamlayiciKriteri({two[0], two[1]})), QSet<QString>(two.begin(), two.end()));
    // The hand-built list writes Ş and İ as þ and Ý, and the search must still find ŞAHİN-2 and
    // the quoted O'REILLY-1.
    EXPECT_EQ(listed(" ('O''REILLY-1','þAHÝN-2')"), QSet<QString>({"O'REILLY-1", QString::fromUtf8("ŞAHİN-2")}));
    EXPECT_EQ(listed(" ('YOK-BOYLE')"), QSet<QString>());

    // None of these is a blank, then a parenthesis of comma-separated quoted codes and nothing
    // after it; each must raise a db::DbError naming Tamamlayıcı, and reaching ADD_FAILURE means
    // the text was run.
    for (const char* bad : {"('A') OR 1=1 --", "'A','B'", "(SELECT STOK_KODU FROM TB_STOKSABIT)", "('A',)", "('A'",
                            " ('A'); DELETE FROM TB_STOKSABIT; --"}) {
        Kriter k;
        k.tamamlayici = QString::fromUtf8(bad);
        try {
            ara(*s, k);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8("Tamamlayıcı"))) << e.message().toStdString();
        }
    }
    // Over 1000 products must remain, showing that no refused list deleted the table's rows.
    EXPECT_GT(count(tdb, "1"), 1000);
}
