// The lists of the search panel and the look-ups behind the result grid's hints.
#include "test_search.h"

using namespace searchtest;

namespace {

// Binds each name and value pair before opening; names and SQL text are read as UTF-8.
db::RowSet exec(db::Session& s, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds = {})
{
    db::Query q(s, QString::fromUtf8(sql));
    for (const auto& [name, value] : binds)
        q.bind(QString::fromUtf8(name), value);
    return q.open();
}

// Column 0 of each row as text: the code column the list loaders are checked by here.
QStringList firstColumn(const db::RowSet& r)
{
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

} // namespace

TEST(SearchLists, CategoriesVehiclesAndSuppliersInTheShapeTheLoadersRead)
{
    TestDatabase tdb;
    auto s = tdb.openSession();

    // One row per TB_ANAGRUP row, with at least two columns whose second holds the category name,
    // e.g. FR with FREN SİSTEMİ.
    const db::RowSet ana = exec(*s, sql::search::AnaKategori);
    ASSERT_GE(ana.columnCount(), 2);
    EXPECT_EQ(QString::number(ana.rowCount()), tdb.scalar("SELECT COUNT(*) FROM TB_ANAGRUP"));
    EXPECT_TRUE(firstColumn(ana).contains("FR"));
    EXPECT_EQ(ana.value(firstColumn(ana).indexOf("FR"), 1).toString(), QString::fromUtf8("FREN SİSTEMİ"));

    // the chosen main value + "%" gives its sub-categories
    const QStringList alt = firstColumn(exec(*s, sql::search::AltKategori, {{"KOD", "FR%"}}));
    ASSERT_FALSE(alt.isEmpty());
    for (const QString& k : alt)
        EXPECT_TRUE(k.startsWith("FR")) << k.toStdString();
    EXPECT_EQ(QString::number(alt.size()), tdb.scalar("SELECT COUNT(*) FROM TB_ALTGRUP WHERE ANA_KOD = 'FR'"));
    // An unknown prefix gives an empty list rather than an error.
    EXPECT_TRUE(exec(*s, sql::search::AltKategori, {{"KOD", "YOK%"}}).isEmpty());

    const db::RowSet alt2 = exec(*s, sql::search::AltKategori2);
    EXPECT_GE(alt2.columnCount(), 2);
    EXPECT_TRUE(firstColumn(alt2).contains("HTC"));

    const QStringList makes = firstColumn(exec(*s, sql::search::AracMarka));
    EXPECT_TRUE(makes.contains("FIAT"));
    EXPECT_TRUE(makes.contains(QString::fromUtf8("TOFAŞ")));
    // Models are filtered by the bound make, so a model of another make must not appear among
    // FIAT's.
    const QStringList models = firstColumn(exec(*s, sql::search::AracModel, {{"MARKA", "FIAT"}}));
    EXPECT_TRUE(models.contains("EGEA 1.3 MULTIJET"));
    EXPECT_FALSE(models.contains("CLIO IV 1.5 DCI"));

    // every supplier once, including one only a product names
    ekle(tdb, {"SUP-1", "TEST", "YENİ TEDARİKÇİ", ""});
    const db::RowSet suppliers = exec(*s, sql::search::Marka);
    QStringList names;
    for (int i = 0; i < suppliers.rowCount(); ++i)
        names << suppliers.value(i, "MARKA").toString();
    EXPECT_TRUE(names.contains("BOSCH"));
    EXPECT_TRUE(names.contains(QString::fromUtf8("YENİ TEDARİKÇİ")));
    // removeDuplicates returns how many entries it removed, so 0 means each supplier is listed
    // once.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(SearchLists, HintLookUpsAnswerTheFirstColumnOfTheFirstRow)
{
    TestDatabase tdb;
    ekle(tdb, {"HN-1", "İPUCU", "TESTMARKA", ""});
    ekle(tdb, {"HN-2", "İPUCU", "TESTMARKA", ""});
    // HN-1 sits in three baskets: 5 for C00001, 3 for C00010 and 4 for C00011; HN-2 in none.
    tdb.exec("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('C00001', 'HN-1', 5), ('C00010', 'HN-1', 3),"
             " ('C00011', 'HN-1', 4)");
    tdb.exec("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, ACIKLAMA, PLASIYER_ACIKLAMA) VALUES ('HN-1', 'Fabrikada var.',"
             " 'Fabrikada 40 adet, 3 günde gelir.')");
    tdb.exec("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('HN-1', 'Takım halinde satılır.')");
    auto s = tdb.openSession();

    // The quantity of the product in the baskets of customers other than cari, or "0" when the
    // query returns no row.
    auto other = [&](const char* kod, const char* cari) {
        const db::RowSet r = exec(*s, sql::search::DigerSepetMiktari, {{"STOKKODU", kod}, {"CARIKODU", cari}});
        return r.isEmpty() ? QStringLiteral("0") : r.value(0, 0).toString();
    };
    EXPECT_EQ(other("HN-1", "C00001"), "7"); // the other customers' 3 + 4
    // For C00010 the other customers hold 5 + 4 = 9.
    EXPECT_EQ(other("HN-1", "C00010"), "9");
    EXPECT_EQ(other("HN-2", "C00001"), "0");

    // PLASIYERMI chooses the text: PLASIYER_ACIKLAMA when true, ACIKLAMA when false; a product
    // with no supplier row gives an empty string.
    auto supplier = [&](const char* kod, bool plasiyer) {
        const db::RowSet r = exec(*s, sql::search::TedarikciStokAciklamasi, {{"STOKKODU", kod}, {"PLASIYERMI", plasiyer}});
        return r.isEmpty() ? QString() : r.value(0, 0).toString();
    };
    EXPECT_EQ(supplier("HN-1", false), QString::fromUtf8("Fabrikada var."));
    EXPECT_EQ(supplier("HN-1", true), QString::fromUtf8("Fabrikada 40 adet, 3 günde gelir."));
    EXPECT_EQ(supplier("HN-2", true), QString());

    // The product's BILGI note, or an empty string when it has none, as HN-2 shows.
    auto note = [&](const char* kod) {
        const db::RowSet r = exec(*s, sql::search::StokNotuGetir, {{"STOKKODU", kod}});
        return r.isEmpty() ? QString() : r.value(0, 0).toString();
    };
    EXPECT_EQ(note("HN-1"), QString::fromUtf8("Takım halinde satılır."));
    EXPECT_EQ(note("HN-2"), QString());
    // the panel's own note query reads the same table
    EXPECT_EQ(exec(*s, sql::search::qryStokBil, {{"STOKKODU", "HN-1"}}).value(0, "BILGI").toString(),
              QString::fromUtf8("Takım halinde satılır."));
}

// The generated reference data must already hold over 100 non-empty notes, over 100 supplier stock
// rows, over 10 FIRSAT products and over 10 TB_STOKYOL rows with SATIR above zero, without any
// seeding by the test.
TEST(SearchLists, GeneratedCatalogueHasNotesSupplierStockAndOpportunityProducts)
{
    TestDatabase tdb;
    EXPECT_GT(tdb.scalar("SELECT COUNT(*) FROM TBLSTOKBIL WHERE BILGI <> ''").toInt(), 100);
    EXPECT_GT(tdb.scalar("SELECT COUNT(*) FROM TB_TEDARIKCISTOK").toInt(), 100);
    EXPECT_GT(tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT WHERE FIRSAT = 1").toInt(), 10);
    EXPECT_GT(tdb.scalar("SELECT COUNT(*) FROM TB_STOKYOL WHERE SATIR > 0").toInt(), 10);
}
