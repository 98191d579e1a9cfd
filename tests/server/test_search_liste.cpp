// The product search procedures over a fresh reference database, called as the client calls them.
#include "test_search.h"

#include "server/SearchText.h"

#include <QSet>
#include <iterator>
#include <sqlite3.h>

using namespace searchtest;

namespace {

// Products whose codes and words the quality table asks for. Their words are rare in the demo data,
// so each must come first or near the top.
void seedQuality(TestDatabase& tdb)
{
    ekle(tdb, {"0 986 494 123", "FREN BALATASI ÖN ZEPLİN", "BOSCH", "77 365 432"});
    ekle(tdb, {"0986424555", "FREN DİSKİ ARKA ZEPLİN", "BOSCH", ""});
    ekle(tdb, {"TST-OEM-1", "SALINCAK ÖN SOL VOLKSWAGEN GOLF VII", "FEBI BILSTEIN", "5Q0 615 301 F"});
    tdb.exec("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) VALUES ('TST-OEM-1', '1K0 407 151 AC', 'VOLKSWAGEN')");
    ekle(tdb, {"TST-I-1", "KIZDIRMA BUJİSİ ZİRKONYUM", "NGK", ""});
    ekle(tdb, {"TST-D-1", "ÇİFT KÜTLELİ VOLANT ŞÖFÖRLÜ", "LEMFÖRDER", ""});
    ekle(tdb, {"TST-D-2", "FAR SOL CITROËN C-ELYSÉE FLAMİNGO", "HELLA", ""});
    ekle(tdb, {"TST-R-1", "KÜLBÜTÖR KAPAK CONTASI TAVŞANCIL", "ELRING", ""});
    ekle(tdb, {"TST-R-2", "DEVİRDAİM POMPASI TAVŞANCIL", "SKF", ""});
    tdb.exec("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('KULBUTOR', 'KÜLBİTÖR,KULBITOR')");
}

} // namespace

TEST(SearchQuality, EachQueryFindsItsProductInTheFirstRows)
{
    TestDatabase tdb;
    seedQuality(tdb);
    auto s = tdb.openSession();
    struct Case {
        const char* metin;
        const char* marka;
        const char* kod;
        int within; // the product must be among the first `within` rows
    } cases[] = {
        {"0986494123", "", "0 986 494 123", 1},        // spaced code typed without blanks
        {"0 986 494 123", "", "0 986 494 123", 1},
        {"0-986-494-123", "", "0 986 494 123", 1},
        {"0 986 424 555", "", "0986424555", 1},        // compact code typed with blanks
        {"0986 424", "", "0986424555", 3},             // partial code
        {"494 123", "", "0 986 494 123", 3},           // from an inner part of the code
        {"77365432", "", "0 986 494 123", 1},          // original code
        {"1K0407151AC", "", "TST-OEM-1", 1},           // OEM number of another table
        {"1k0 407 151", "", "TST-OEM-1", 1},
        {"5q0615301f", "", "TST-OEM-1", 1},
        {"tst oem 1", "", "TST-OEM-1", 1},
        {"zirkonyum", "", "TST-I-1", 1},               // Turkish I in every form
        {"ZIRKONYUM", "", "TST-I-1", 1},
        {"zırkonyum", "", "TST-I-1", 1},
        {"Zİrkonyum kızdırma", "", "TST-I-1", 1},
        {"kizdirma bujisi zirkon", "", "TST-I-1", 1},  // prefixes
        {"cift kutleli soforlu", "", "TST-D-1", 1},    // diacritics
        {"lemforder sofor", "", "TST-D-1", 1},         // supplier word in the text
        {"citroen c elysee flamingo", "", "TST-D-2", 1},
        {"külbitör tavşancıl", "", "TST-R-1", 1},      // robot word added by staff
        {"kulbitor", "", "TST-R-1", 1},
        {"devir daim tavsancil", "", "TST-R-2", 1},    // two-word misspelling of the demo robot words
        {"balta zeplin ön", "", "0 986 494 123", 1},   // misspelling + several words
        {"zeplin", "BOSCH", "0986424555", 2},          // supplier and text
        {"disk zeplin", "bosch", "0986424555", 1},
        {"zeplin", "BOS", "0986424555", 2},            // a typed start of the supplier
    };
    for (const Case& c : cases) {
        Kriter k;
        k.metin = QString::fromUtf8(c.metin);
        k.marka = QString::fromUtf8(c.marka);
        const db::RowSet r = ara(*s, k);
        const int at = satirOf(r, QString::fromUtf8(c.kod));
        EXPECT_TRUE(at >= 0 && at < c.within) << c.metin << " / " << c.marka << ": " << c.kod << " at " << at << " of "
                                              << r.rowCount() << " rows: "
                                              << kodlar(r).mid(0, 5).join(", ").toStdString();
    }
}

TEST(SearchQuality, ExactCodeComesFirstThenOtherExactCodesThenCodePrefixesThenNameWords)
{
    TestDatabase tdb;
    ekle(tdb, {"ZX 1005", "KAPAK", "TESTMARKA", ""});              // own code prefix
    ekle(tdb, {"ADP-1", "ADAPTÖR ZX100 İÇİN", "TESTMARKA", ""});   // a word of the name
    ekle(tdb, {"OEM-1", "HORTUM", "TESTMARKA", "ZX-100"});         // exact original code
    ekle(tdb, {"ZX100", "CONTA", "TESTMARKA", ""});                // exact own code
    ekle(tdb, {"PRE-1", "SENSÖR", "TESTMARKA", "ZX1009 ZX100"});   // original code starting with it
    ekle(tdb, {"STA-1", "ZX1000LİK CONTA", "TESTMARKA", ""});     // a word starting with it
    ekle(tdb, {"MID-1", "KELEPÇE", "TESTMARKA", "AZX100B"});       // inside another code
    ekle(tdb, {"NAM-1", "KAPAKZX100LÜ", "TESTMARKA", ""});         // inside a word of the name
    auto s = tdb.openSession();
    EXPECT_EQ(kodlar(metinle(*s, "zx 100")),
              QStringList({"ZX100", "OEM-1", "ZX 1005", "PRE-1", "ADP-1", "STA-1", "MID-1", "NAM-1"}));
    // a name text: whole words, then words starting with it, then words holding it
    ekle(tdb, {"NM-1", "ZÜMRÜTLÜK", "TESTMARKA", ""});
    ekle(tdb, {"NM-2", "ZÜMRÜT TAKIM", "TESTMARKA", ""});
    ekle(tdb, {"NM-3", "YEŞİLZÜMRÜT", "TESTMARKA", ""});
    EXPECT_EQ(kodlar(metinle(*s, "zümrüt")), QStringList({"NM-2", "NM-1", "NM-3"}));
}

// A text is found anywhere inside a code, an original or OEM code, a word of the name or a supplier
// name: what a search by the start of words alone missed.
TEST(SearchQuality, TextsAreFoundInsideCodesNamesAndSupplierNames)
{
    TestDatabase tdb;
    ekle(tdb, {"7PK3275", "KANALLI KAYIŞ", "GATES", ""});
    ekle(tdb, {"GDB3030", "FREN BALATASI", "TRW", "43127-0ZO84"});
    ekle(tdb, {"303011", "SALINCAK ÖN SOL", "FEBI BILSTEIN", ""});
    ekle(tdb, {"0986494123", "FREN DİSKİ", "BOSCH", ""});
    tdb.exec("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU, ARAC_MARKA) VALUES ('7PK3275', 'XR 55 81 220', 'BMW')");
    auto s = tdb.openSession();
    struct Case {
        const char* metin;
        const char* marka;
        const char* kod;
    } cases[] = {
        {"3275", "", "7PK3275"},              // the end of a code
        {"pk32", "", "7PK3275"},              // its middle
        {"3030", "", "GDB3030"},
        {"ZO84", "", "GDB3030"},              // inside an original code
        {"5581", "", "7PK3275"},              // inside an OEM number
        {"INCAK", "", "303011"},              // inside a word of the name
        {"986 494", "", "0986494123"},        // pieces of a code stored without blanks
        {"kanal kayış", "", "7PK3275"},       // several words, in any order, Turkish letters
        {"ayış kanal", "", "7PK3275"},
        {"salıncak", "STEIN", "303011"},      // inside a supplier name
        {"", "STEIN", "303011"},
        {"", "bilst", "303011"},
    };
    for (const Case& c : cases) {
        Kriter k;
        k.metin = QString::fromUtf8(c.metin);
        k.marka = QString::fromUtf8(c.marka);
        const db::RowSet r = ara(*s, k);
        EXPECT_GE(satirOf(r, QString::fromUtf8(c.kod)), 0)
            << c.metin << " / " << c.marka << ": " << kodlar(r).mid(0, 5).join(", ").toStdString();
        if (*c.marka) {
            for (int i = 0; i < r.rowCount(); ++i)
                EXPECT_EQ(r.value(i, "Marka").toString(), "FEBI BILSTEIN") << c.marka;
        }
    }
    // a code that starts with the text comes before one that holds it further in
    const QStringList uc = kodlar(metinle(*s, "3030"));
    ASSERT_TRUE(uc.contains("303011") && uc.contains("GDB3030"));
    EXPECT_LT(uc.indexOf("303011"), uc.indexOf("GDB3030"));
    // short words match the start of a word or code only
    EXPECT_GE(satirOf(metinle(*s, "7p"), "7PK3275"), 0);
    EXPECT_LT(satirOf(metinle(*s, "pk"), "7PK3275"), 0);
}

// Rows of equal rank come by stock state, then by code as the database's collation orders codes
// (Turkish letters, case and trailing blanks), for name searches and for criteria-only ones.
TEST(SearchQuality, RowsOfEqualRankComeByStateThenCodeInTheCollationsOrder)
{
    TestDatabase tdb;
    const char* codes[] = {"SR-Ş2", "sr-s3", "SR-Ç1", "sr-c9", "SR-İ1", "SR-ı4", "SR-Z", "SR-ÖA", "SR-O B", "SR-10",
                           "SR-9", "sr-ü"};
    for (const char* kod : codes) {
        Urun u{QString::fromUtf8(kod), QStringLiteral("SIRALAMA PARÇASI"), QStringLiteral("TESTMARKA"), QString()};
        u.kod1 = QStringLiteral("SR01");
        ekle(tdb, u);
    }
    // three states among them: in stock, critical, none
    bakiye(tdb, QString::fromUtf8("SR-Ç1"), 50);
    bakiye(tdb, QStringLiteral("SR-Z"), 50);
    bakiye(tdb, QString::fromUtf8("sr-ü"), 1);
    tdb.exec("UPDATE TB_STOKSABIT SET ASGARI_STOK = 5 WHERE STOK_KODU LIKE 'SR-%'");
    QStringList expected;
    const QString ordered = QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s JOIN TB_STOKOZET o ON o.ID = s.rowid"
                                           " WHERE s.KOD_1 = 'SR01' ORDER BY o.DURUM, o.STOK_KODU");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(tdb.raw(), ordered.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        expected << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    ASSERT_EQ(expected.size(), int(std::size(codes)));

    auto s = tdb.openSession();
    EXPECT_EQ(kodlar(metinle(*s, "sıralama parçası")), expected);
    Kriter k;
    k.altGrup1 = "SR01";
    EXPECT_EQ(kodlar(ara(*s, k)), expected);
}

// Every product whose words match, and nothing else: the indexes answer like a scan of the catalogue.
TEST(SearchQuality, WordSearchesReturnExactlyTheMatchingProductsOfTheCatalogue)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    struct Product {
        QString kod;
        QStringList tokens;
    };
    std::vector<Product> catalogue;
    {
        db::Query q(*s, "SELECT s.STOK_KODU, s.STOK_ADI, s.MARKA, s.URETICI_KODU, s.ORJINAL_KOD, s.ONCEKI_KOD,"
                        " (SELECT group_concat(OEM_KODU, char(10)) FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU)"
                        " FROM TB_STOKSABIT s");
        db::RowSet r = q.open();
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList texts, codes;
            for (int c = 0; c < 7; ++c)
                texts << r.value(i, c).toString().split('\n');
            codes << r.value(i, 0).toString() << r.value(i, 3).toString() << r.value(i, 4).toString()
                  << r.value(i, 5).toString() << r.value(i, 6).toString().split('\n');
            Product p{r.value(i, 0).toString(), {}};
            for (const QString& t : texts)
                p.tokens << server::search::words(t);
            for (const QString& c : codes)
                p.tokens << server::search::compact(c);
            catalogue.push_back(p);
        }
    }
    ASSERT_GT(catalogue.size(), 1000u);
    for (const char* metin : {"balata", "FREN BALATASI ön", "egea arka", "bosch balata", "kızdırma bujisi", "rulman teker",
                              "gdb", "ATE", "antifriz mavi", "alata", "lemför", "bilst amor", "ön so", "a yağ", "b"}) {
        const QStringList query = server::search::words(QString::fromUtf8(metin));
        QSet<QString> expected;
        for (const Product& p : catalogue) {
            bool all = true;
            for (int i = 0; i < query.size(); ++i) {
                // three characters or more: anywhere inside; two: at the start; one: the whole
                const QString& w = query[i];
                bool any = false;
                for (const QString& t : p.tokens)
                    any = any || (w.size() >= 3 ? t.contains(w) : w.size() == 2 ? t.startsWith(w) : t == w);
                all = all && any;
            }
            if (all)
                expected.insert(p.kod);
        }
        const QStringList got = kodlar(metinle(*s, QString::fromUtf8(metin)));
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()), expected) << metin;
        EXPECT_EQ(got.size(), expected.size()) << metin << ": a product listed twice";
        EXPECT_FALSE(expected.isEmpty()) << metin;
    }
}
