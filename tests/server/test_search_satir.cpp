// What a result row carries: every column the grid binds, purchase and basket codes, equivalents,
// stock states, prices for the customer's terms, pictures; and the index following the stock table.
#include "test_search.h"

#include "RawSql.h"
#include "db/DbError.h"
#include "server/SearchIndex.h"

using namespace searchtest;

namespace {

// Builds criteria that ask for one product code, for the given customer, and runs the given
// procedure. The tests read the result as that product's single row, so customer-dependent cells
// such as STOKICON and prices reflect that customer's terms.
db::RowSet one(db::Session& s, const QString& kod, const QString& cari = QStringLiteral("C00001"),
               const QString& procedure = QStringLiteral("ap_Liste"))
{
    Kriter k;
    k.tamamlayici = sql::search::tamamlayiciKriteri({kod});
    k.cari = cari;
    return ara(s, k, procedure);
}

// Expects exactly one row. When none comes back it returns an invalid QVariant instead of reading
// row 0, so a missing product fails the expectation above rather than the read.
QVariant cell(db::Session& s, const QString& kod, const char* column)
{
    const db::RowSet r = one(s, kod);
    EXPECT_EQ(r.rowCount(), 1) << kod.toStdString();
    return r.isEmpty() ? QVariant() : r.value(0, QString::fromUtf8(column));
}

// Rows where the kept summaries differ from what their sources give now.
int summaryDifferences(TestDatabase& tdb)
{
    // The compared columns include SATIR, so the packed row is checked along with every summary
    // field the search reads.
    const QString cols = "ID, STOK_KODU, MUADILID, KOD, IMG, STOKNOT, TAMAMLAYICI, SEPET, MUADIL, GIRIS, CIKIS, BAKIYE,"
                         " BAKIYE1, BAKIYE2, BAKIYE3, DURUM, DURUM1, DURUM2, DURUM3, KAMPANYA, KMP_FIAT, KMP_ORAN,"
                         " SATIS_FIAT1, KDV_ORANI, BR1_PAYDA, DOV_TIPI, SATIR";
    // Counts rows in the kept table missing from the view plus rows in the view missing from the
    // table. Zero means both hold the same set of rows. EXCEPT drops duplicates, so a row repeated
    // on one side alone is not counted.
    return tdb.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT %1 FROM TB_STOKOZET EXCEPT SELECT %1 FROM"
                                     " VW_STOKOZET)) + (SELECT COUNT(*) FROM (SELECT %1 FROM VW_STOKOZET EXCEPT"
                                     " SELECT %1 FROM TB_STOKOZET))")
                          .arg(cols))
        .toInt();
}

} // namespace

// Checks the result shape the grid and pages bind to by name: each column exists and has one type
// across the whole result, and the catalogue procedure returns the same leading columns plus the
// picture.
TEST(SearchRows, CarryEveryColumnTheGridAndThePagesReadWithItsType)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    Kriter k;
    k.metin = "balata";
    const db::RowSet r = ara(*s, k);
    // More than ten rows, so the single-type check covers many different products rather than one
    // row.
    ASSERT_GT(r.rowCount(), 10);
    using T = db::RowSet::ColumnType;
    // Each column maps to a list of allowed types, but only the first entry is compared below.
    const std::pair<const char*, std::vector<T>> columns[] = {
        {"IMG", {T::Int}}, {"stok_kodu", {T::Text}}, {"stok_adi", {T::Text}}, {"STOKNOT", {T::Int}},
        {"uretici_kodu", {T::Text}}, {"Marka", {T::Text}}, {"ACIKLAMA", {T::Text}}, {"ACIKLAMA1", {T::Text}},
        {"ACIKLAMA2", {T::Text}}, {"STOKICON", {T::Text}}, {"arac_marka", {T::Text}}, {"muadil", {T::Int}},
        {"muadil_kod", {T::Text}}, {"tamamlayici", {T::Int}}, {"KMP_ACIKLAMA", {T::Int}}, {"olcu_br1", {T::Text}},
        {"br1_payda", {T::Int}}, {"br2_payda", {T::Int}}, {"stok_durum", {T::Text}}, {"stok_durum1", {T::Text}},
        {"stok_durum2", {T::Text}}, {"TSTOKDURUM", {T::Int}}, {"GIRISMIK", {T::Double}}, {"CIKISMIK", {T::Double}},
        {"stok_bakiye", {T::Double}}, {"stok_bakiye1", {T::Double}}, {"stok_bakiye2", {T::Double}},
        {"stok_bakiye3", {T::Double}}, {"KAMPANYA", {T::Int}}, {"DOV_FIAT", {T::Double}}, {"DOVIZ_ACIKLAMA", {T::Text}},
        {"LISTE_FIAT", {T::Double}}, {"STOKPUAN", {T::Double}}, {"STOKPUANDEGER", {T::Double}}, {"oran1", {T::Double}},
        {"oran2", {T::Double}}, {"oran3", {T::Double}}, {"oran4", {T::Double}}, {"ORAN5", {T::Double}},
        {"ORAN6", {T::Double}}, {"ORAN7", {T::Double}}, {"netmaliyet", {T::Double}}, {"KDVNETMALIYET", {T::Double}},
        {"sizin_fiat", {T::Double}}, {"ISKFIAT", {T::Double}}, {"raf_kodu", {T::Text}}, {"RENK1", {T::Int}},
        {"ORJINAL_KOD", {T::Text}}, {"NETTOPLAM", {T::Double}},
    };
    for (const auto& [name, types] : columns) {
        const int c = r.columnIndex(QString::fromUtf8(name));
        ASSERT_GE(c, 0) << name;
        // columnType reports the column's type over all rows. A column that mixes, say, integers
        // and reals on different rows would fail here.
        EXPECT_EQ(r.columnType(c), types.front()) << name; // one type for the whole column
    }
    EXPECT_FALSE(r.hasColumn("STOK_IMG")); // the pictures come with the catalogue view only
    const db::RowSet katalog = ara(*s, k, "ap_ListeNew");
    // The catalogue result must begin with exactly the plain result's column names in the same
    // order, so code binding by position works for both.
    EXPECT_EQ(katalog.columnNames().mid(0, r.columnCount()), r.columnNames());
    EXPECT_TRUE(katalog.hasColumn("STOK_IMG"));
    EXPECT_EQ(katalog.rowCount(), r.rowCount());
}

// STOKICON concatenates digits in order: 1 bought this year or on an open order, 2 bought last
// year, 3 in this customer's basket, 4 in some other basket. HEPSI hits all four, giving "1234";
// codes with none give an empty text.
TEST(SearchRows, PurchaseAndBasketCodesComeFromThisCustomersYearsAndEveryBasket)
{
    TestDatabase tdb;
    // HIC gets no sale, basket or order and must read empty.
    const char* const codes[] = {"AL-BU", "AL-GECEN", "AL-ESKI", "SEPET-BU", "SEPET-DIGER", "HEPSI", "SIPARIS", "SILINMIS",
                                 "HIC"};
    for (const char* c : codes)
        ekle(tdb, {c, "TEST ÜRÜNÜ", "TESTMARKA", ""});
    // Inserts an outgoing movement ('C'). The multi-argument arg fills %1, %2 and %3 with code,
    // customer and date in that order. The customer goes into both the description and the
    // customer code column.
    auto sale = [&](const char* kod, const char* cari, const char* tarih) {
        tdb.exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_TARIH,"
                                " STHAR_GCMIK, STHAR_ACIKLAMA, STHAR_CARIKOD) VALUES ('%1', 'T1', '1', 'C', 'F', '%3', 1,"
                                " '%2', '%2')")
                     .arg(kod, cari, tarih));
    };
    auto basket = [&](const char* kod, const char* cari) {
        tdb.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('%1', '%2', 2)").arg(cari, kod));
    };
    // The detail row takes the order number from last_insert_rowid(), so it must run straight
    // after the header insert to attach to that order.
    auto order = [&](const char* kod, const char* onay) {
        tdb.exec(QStringLiteral("INSERT INTO TB_SIPARIS (cari_kodu, tarih, onaylanmis) VALUES ('C00001', '2026-03-01 00:00:00',"
                                " '%1')")
                     .arg(onay));
        tdb.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar)"
                                " VALUES (last_insert_rowid(), 'C00001', '%1', 1)")
                     .arg(kod));
    };
    sale("AL-BU", "C00001", "2026-02-10 00:00:00");
    sale("AL-BU", "C00009", "2025-02-10 00:00:00"); // another customer's purchase counts for nobody else
    sale("AL-GECEN", "C00001", "2025-12-31 00:00:00");
    // The oldest sale falls outside the two years the icon looks at, so AL-ESKI stays empty.
    sale("AL-ESKI", "C00001", "2024-06-01 00:00:00");
    basket("SEPET-BU", "C00001");
    basket("SEPET-DIGER", "C00010");
    sale("HEPSI", "C00001", "2026-01-01 00:00:00");
    sale("HEPSI", "C00001", "2025-01-01 00:00:00");
    // HEPSI's two baskets, this customer's and another's, give both 3 and 4.
    basket("HEPSI", "C00001");
    basket("HEPSI", "C00011");
    // An order marked 'H' counts as a purchase (1). One marked 'S' below gives nothing.
    order("SIPARIS", "H");
    order("SILINMIS", "S");
    auto s = tdb.openSession();
    const std::pair<const char*, const char*> expected[] = {
        {"AL-BU", "1"},        {"AL-GECEN", "2"}, {"AL-ESKI", ""}, {"SEPET-BU", "3"}, {"SEPET-DIGER", "4"},
        {"HEPSI", "1234"},     {"SIPARIS", "1"},  {"SILINMIS", ""}, {"HIC", ""},
    };
    for (const auto& [kod, icon] : expected)
        EXPECT_EQ(cell(*s, kod, "STOKICON").toString(), icon) << kod;
    // for another customer the same rows read differently
    EXPECT_EQ(one(*s, "SEPET-BU", "C00010").value(0, "STOKICON").toString(), "4");
    // C00009's own sale is dated a year before C00001's, so for that customer the same row shows
    // 2, not 1.
    EXPECT_EQ(one(*s, "AL-BU", "C00009").value(0, "STOKICON").toString(), "2");
}

// The muadil cell reads 0 when the product has no other group member, 1 when another member has
// stock, and 2 when other members exist but none has stock.
TEST(SearchRows, EquivalentsFlagSaysWhetherAnotherProductOfTheGroupIsInStock)
{
    TestDatabase tdb;
    // One past the highest existing group number, so the test groups contain only the products
    // added here.
    const int group = tdb.scalar("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT").toInt();
    ekle(tdb, {"MU-STOKTA", "POMPA", "TESTMARKA", "", "FR", "FR01", 100, group});
    ekle(tdb, {"MU-YOK-1", "POMPA", "TESTMARKA", "", "FR", "FR01", 100, group});
    ekle(tdb, {"MU-YOK-2", "POMPA", "TESTMARKA", "", "FR", "FR01", 100, group});
    ekle(tdb, {"MU-TEK", "POMPA", "TESTMARKA", "", "FR", "FR01", 100, group + 1});
    // Group 0 means no group, so MU-HIC is never anyone's equivalent.
    ekle(tdb, {"MU-HIC", "POMPA", "TESTMARKA", "", "FR", "FR01", 100, 0});
    bakiye(tdb, "MU-STOKTA", 0, 0, 4); // in the third warehouse only
    bakiye(tdb, "MU-TEK", 10);
    auto s = tdb.openSession();
    auto muadil = [&](const char* kod) { return cell(*s, kod, "muadil").toInt(); };
    EXPECT_EQ(muadil("MU-STOKTA"), 2); // its equivalents are out of stock
    // MU-STOKTA's stock in warehouse 3 counts, so its group mates see an equivalent in stock.
    EXPECT_EQ(muadil("MU-YOK-1"), 1);
    EXPECT_EQ(muadil("MU-YOK-2"), 1);
    // MU-TEK has stock of its own, but that does not matter: it has no other member.
    EXPECT_EQ(muadil("MU-TEK"), 0);    // alone in its group
    EXPECT_EQ(muadil("MU-HIC"), 0);
    // muadil_kod is the group number as text.
    EXPECT_EQ(cell(*s, "MU-YOK-1", "muadil_kod").toString(), QString::number(group));

    // the equivalents listing is the group
    Kriter k;
    k.muadil = QString::number(group);
    // Listing by group returns every member, including the one with stock, ordered by code.
    EXPECT_EQ(kodlar(ara(*s, k)), QStringList({"MU-STOKTA", "MU-YOK-1", "MU-YOK-2"}));

    // taking the stocked product out of the group, as the maintenance window does
    tdb.exec("UPDATE TB_STOKSABIT SET MUADILID = 0 WHERE STOK_KODU = 'MU-STOKTA'");
    // The group is now only MU-YOK-1 and MU-YOK-2, both without stock, so the flag moves from 1 to
    // 2. The summary follows the update with no rebuild.
    EXPECT_EQ(muadil("MU-YOK-1"), 2);
    EXPECT_EQ(muadil("MU-STOKTA"), 0);
    // stock arriving through a goods receipt
    tdb.exec("INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK)"
             " VALUES ('MU-YOK-2', 2, 'A1', '2', 'G', '2026-11-30 00:00:00', 5)");
    EXPECT_EQ(muadil("MU-YOK-1"), 1);
    EXPECT_EQ(muadil("MU-YOK-2"), 2);
}

// The stock columns in the order of the distributor's captions: warehouses 1, 2 and 3, then all of
// them (the fourth column, which only firm layouts show).
TEST(SearchRows, StockStatesFollowBalancesCriticalLevelsPurchaseOrdersAndSupplyStates)
{
    // Each state comes from one balance. Above the critical level the state is VAR. At or below it
    // but positive, it is KRT. At zero or below, it is the supply state, or YOK if there is none.
    TestDatabase tdb;
    struct Case {
        const char* kod;
        // d holds the balances of warehouses 1 to 3. asgari is the critical level for the total;
        // each warehouse uses a third of it.
        double d[3], asgari;
        const char* tedarik;
        const char* durum[4]; // warehouses 1, 2, 3 (critical at a third of the level), all of them
    } cases[] = {
        {"ST-VAR", {20, 0, 0}, 6, "", {"1VAR", "5YOK", "5YOK", "1VAR"}},
        {"ST-KRT", {2, 1, 0}, 6, "", {"2KRT", "2KRT", "5YOK", "2KRT"}},
        {"ST-SINIR", {3, 3, 0}, 6, "", {"1VAR", "1VAR", "5YOK", "2KRT"}}, // exactly at the critical level is critical
        {"ST-YOL", {0, 0, 0}, 6, "YOL", {"3YOL", "3YOL", "3YOL", "3YOL"}},
        {"ST-SU", {0, 0, 0}, 6, "SU", {"4SU", "4SU", "4SU", "4SU"}},
        {"ST-ARA", {0, 0, 0}, 6, "ARA", {"3ARA", "3ARA", "3ARA", "3ARA"}},
        {"ST-MAL", {0, 0, 0}, 6, "MAL", {"3MAL", "3MAL", "3MAL", "3MAL"}},
        {"ST-TOP", {0, 0, 0}, 6, "TOP", {"3TOP", "3TOP", "3TOP", "3TOP"}},
        {"ST-YOK", {0, 0, 0}, 6, "", {"5YOK", "5YOK", "5YOK", "5YOK"}},
        {"ST-EKSI", {-2, 0, 0}, 0, "SU", {"4SU", "4SU", "4SU", "4SU"}},
        {"ST-DEPO3", {0, 0, 5}, 3, "SU", {"4SU", "4SU", "1VAR", "1VAR"}},
        {"ST-DEPO2", {0, 9, 1}, 3, "", {"5YOK", "1VAR", "2KRT", "1VAR"}},
    };
    for (const Case& c : cases) {
        Urun u{c.kod, "DURUM", "TESTMARKA", ""};
        u.asgari = c.asgari;
        u.tedarik = c.tedarik;
        ekle(tdb, u);
        bakiye(tdb, c.kod, c.d[0], c.d[1], c.d[2]);
    }
    // an open purchase order makes a product without stock "on the way"
    ekle(tdb, {"ST-SIPARIS", "DURUM", "TESTMARKA", ""});
    // An open ('H') purchase order for 10 with 4 in FIRMA_DOVTUT. The loop below shows that
    // raising that to the full 10 ends the "on the way" state.
    tdb.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STOK_KODU, STHAR_TARIH,"
             " STHAR_GCMIK, FIRMA_DOVTUT) VALUES (0, 'S1', '7', 'G', 'H', 'ST-SIPARIS', '2026-11-20 00:00:00', 10, 4)");
    const char* const durumlar[] = {"stok_durum", "stok_durum1", "stok_durum2", "stok_durum3"};
    const char* const bakiyeler[] = {"stok_bakiye", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3"};
    auto s = tdb.openSession();
    for (const Case& c : cases) {
        const db::RowSet r = one(*s, c.kod);
        ASSERT_EQ(r.rowCount(), 1);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(c.kod) + " column " + std::to_string(i));
            EXPECT_EQ(r.value(0, durumlar[i]).toString(), c.durum[i]);
            // The fourth balance column is the sum of the three warehouses.
            EXPECT_DOUBLE_EQ(r.value(0, bakiyeler[i]).toDouble(), i < 3 ? c.d[i] : c.d[0] + c.d[1] + c.d[2]);
        }
        // the rule the other product lists (equivalents, basket) select their stock columns by
        const Rows other = queryRows(tdb.raw(),
                                     QStringLiteral("SELECT %1 FROM TB_STOKOZET o WHERE o.STOK_KODU = ?")
                                         .arg(server::search::stockColumns(QStringLiteral("o"), QStringLiteral("STOK_BAKIYE"), QStringLiteral("STOK_DURUM")).join(", ")),
                                     {QString::fromUtf8(c.kod)});
        ASSERT_EQ(other.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(other[0][size_t(i)].toDouble(), r.value(0, bakiyeler[i]).toDouble()) << c.kod << " " << i;
            EXPECT_EQ(other[0][size_t(4 + i)].toString(), r.value(0, durumlar[i]).toString()) << c.kod << " " << i;
        }
    }
    EXPECT_EQ(cell(*s, "ST-SIPARIS", "stok_durum").toString(), "3YOL");
    EXPECT_EQ(cell(*s, "ST-SIPARIS", "stok_durum3").toString(), "3YOL");
    // delivered in full, closed, or marked 'P': no longer on the way
    for (const char* change : {"FIRMA_DOVTUT = 10", "STHAR_HTUR = 'K'", "C_YEDEK6 = 'P'"}) {
        tdb.exec(QStringLiteral("UPDATE TBLSIPATRA SET %1 WHERE STOK_KODU = 'ST-SIPARIS'").arg(change));
        EXPECT_EQ(cell(*s, "ST-SIPARIS", "stok_durum").toString(), "5YOK") << change;
        // Restores the open order before the next change is tried.
        tdb.exec("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 4, STHAR_HTUR = 'H', C_YEDEK6 = '' WHERE STOK_KODU = 'ST-SIPARIS'");
        EXPECT_EQ(cell(*s, "ST-SIPARIS", "stok_durum").toString(), "3YOL") << change;
    }
    tdb.exec("DELETE FROM TBLSIPATRA WHERE STOK_KODU = 'ST-SIPARIS'");
    EXPECT_EQ(cell(*s, "ST-SIPARIS", "stok_durum").toString(), "5YOK");
}

// Discount rates apply one after another, each as a percentage off what is left; rate 5 is
// replaced by a percentage campaign. A net-price campaign replaces the discounted price. VAT and
// then the customer's factor multiply the result.
TEST(SearchRows, PricesApplyTheCustomersDiscountsCampaignsAndVat)
{
    TestDatabase tdb;
    tdb.exec("INSERT INTO TB_KOSUL (KOSUL_KODU, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6, ORAN7)"
             " VALUES ('KT', 20, 10, 0, 5, 3, 0, 0)");
    // The condition code links the customer to the rates. kl_carpan is the factor applied last.
    tdb.exec("UPDATE TB_CARISABIT SET KOSUL_KODU = 'KT', kl_carpan = 1.5 WHERE CARI_KOD = 'C00001'");
    Urun normal{"FY-NORMAL", "FİYAT", "TESTMARKA", ""};
    normal.fiyat = 1000;
    Urun yuzde = normal;
    yuzde.kod = "FY-YUZDE";
    yuzde.kampanya = 2;
    yuzde.kmpOran = 10;
    Urun net = normal;
    net.kod = "FY-NET";
    net.kampanya = 1;
    net.kmpFiat = 600;
    for (const Urun& u : {normal, yuzde, net})
        ekle(tdb, u);
    auto s = tdb.openSession();
    struct Case {
        const char* kod;
        double oran5, netmaliyet, kdvli, sizin, kampanya;
    } cases[] = {
        // 1000 x 0.80 x 0.90 x 0.95 x 0.97 = 663.48; VAT 20%: 796.18; the customer's factor 1.5: 1194.27
        {"FY-NORMAL", 3, 663.48, 796.18, 1194.27, 0},
        {"FY-YUZDE", 10, 615.60, 738.72, 1108.08, 2}, // the campaign's rate in place of the fifth
        {"FY-NET", 3, 600.00, 720.00, 1080.00, 1},    // a net-price campaign is the price
    };
    for (const Case& c : cases) {
        const db::RowSet r = one(*s, c.kod);
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_DOUBLE_EQ(r.value(0, "LISTE_FIAT").toDouble(), 1000) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "oran1").toDouble(), 20) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "oran4").toDouble(), 5) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "ORAN5").toDouble(), c.oran5) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "netmaliyet").toDouble(), c.netmaliyet) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "KDVNETMALIYET").toDouble(), c.kdvli) << c.kod;
        EXPECT_DOUBLE_EQ(r.value(0, "sizin_fiat").toDouble(), c.sizin) << c.kod;
        // ISKFIAT applies only the first two rates: 1000 x 0.80 x 0.90 = 720. This holds for every
        // case, campaigns included.
        EXPECT_DOUBLE_EQ(r.value(0, "ISKFIAT").toDouble(), 720) << c.kod;
        EXPECT_EQ(r.value(0, "KAMPANYA").toInt(), c.kampanya) << c.kod;
        // KMP_ACIKLAMA is 1 for any campaign type above 0.
        EXPECT_EQ(r.value(0, "KMP_ACIKLAMA").toInt(), c.kampanya > 0 ? 1 : 0) << c.kod;
    }
    // a customer without a condition code gets the list price
    EXPECT_DOUBLE_EQ(one(*s, "FY-NORMAL", "YOKBOYLE").value(0, "netmaliyet").toDouble(), 1000);
}

// Checks the flags for pictures, notes and complementary groups, plus which stored document
// becomes the catalogue picture.
TEST(SearchRows, FlagsForPicturesNotesAndComplementaryGroupsAndThePictureInTheCatalogueView)
{
    TestDatabase tdb;
    for (const char* k : {"FL-HEPSI", "FL-PNG", "FL-HIC"})
        ekle(tdb, {k, "BAYRAK", "TESTMARKA", ""});
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946");
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A");
    // FL-HEPSI gets two documents, a .png and a .JPG. FL-PNG gets only the .png.
    tdb.exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('FL-HEPSI', 'a.png', x'%1'),"
                            " ('FL-HEPSI', 'b.JPG', x'%2'), ('FL-PNG', 'c.png', x'%1')")
                 .arg(QString::fromLatin1(png.toHex()), QString::fromLatin1(jpeg.toHex())));
    // FL-HIC's note text is empty and must not set the note flag.
    tdb.exec("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('FL-HEPSI', 'Takım halinde değiştiriniz.'), ('FL-HIC', '')");
    tdb.exec("INSERT INTO TB_TAMAMLAYICI_URUN (aciklama) VALUES ('TEST GRUBU')");
    // Uses last_insert_rowid() to attach FL-HEPSI to the group inserted just before.
    tdb.exec("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (last_insert_rowid(), 'FL-HEPSI')");
    auto s = tdb.openSession();
    struct Case {
        const char* kod;
        int img, note, tamamlayici;
        QByteArray picture;
    } cases[] = {{"FL-HEPSI", 1, 1, 1, jpeg}, {"FL-PNG", 1, 0, 0, png}, {"FL-HIC", 0, 0, 0, QByteArray()}};
    for (const Case& c : cases) {
        const db::RowSet r = one(*s, c.kod, "C00001", "ap_ListeNew");
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, "IMG").toInt(), c.img) << c.kod;
        EXPECT_EQ(r.value(0, "STOKNOT").toInt(), c.note) << c.kod;
        EXPECT_EQ(r.value(0, "tamamlayici").toInt(), c.tamamlayici) << c.kod;
        EXPECT_EQ(r.value(0, "STOK_IMG").toByteArray(), c.picture) << c.kod; // a JPEG when there is one
    }
}

// The word index and the inside index must follow every change to products and their OEM numbers
// with no explicit refresh. Searches fold Turkish letters and compact codes.
TEST(SearchIndex, FollowsInsertsUpdatesAndDeletesOfProductsAndTheirOemNumbers)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    auto found = [&](const char* metin) { return kodlar(metinle(*s, QString::fromUtf8(metin))); };
    const QStringList yeni{"IX-1"};

    ekle(tdb, {"IX-1", "KARBÜRATÖR MEMBRANI", "TESTMARKA", "AB 12 34"});
    EXPECT_EQ(found("karburator membran"), yeni);
    // The manufacturer code stored with blanks is found typed without them.
    EXPECT_EQ(found("AB1234"), yeni);

    tdb.exec("UPDATE TB_STOKSABIT SET STOK_ADI = 'KARBÜRATÖR CONTASI' WHERE STOK_KODU = 'IX-1'");
    // After the rename, the old name's words no longer match, so no stale index entry is left.
    EXPECT_EQ(found("karburator membran"), QStringList());
    EXPECT_EQ(found("karburator contasi"), yeni);

    tdb.exec("UPDATE TB_STOKSABIT SET MARKA = 'ZAGATO' WHERE STOK_KODU = 'IX-1'");
    EXPECT_EQ(found("zagato karburator"), yeni);

    tdb.exec("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('IX-1', '7700 111 222')");
    EXPECT_EQ(found("7700111222"), yeni);
    tdb.exec("UPDATE TB_STOKOEM SET OEM_KODU = '7700 111 333' WHERE STOK_KODU = 'IX-1'");
    EXPECT_EQ(found("7700111222"), QStringList());
    EXPECT_EQ(found("7700111333"), yeni);
    tdb.exec("DELETE FROM TB_STOKOEM WHERE STOK_KODU = 'IX-1'");
    EXPECT_EQ(found("7700111333"), QStringList());

    // Renaming the code moves the product in the index: it is found under the new code only.
    tdb.exec("UPDATE TB_STOKSABIT SET STOK_KODU = 'IX-2' WHERE STOK_KODU = 'IX-1'");
    EXPECT_EQ(found("ix 2 karburator"), QStringList({"IX-2"}));
    EXPECT_EQ(found("ix 1 karburator"), QStringList());

    tdb.exec("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'IX-2'");
    EXPECT_EQ(found("karburator contasi"), QStringList());
    // what is left agrees with an index built from scratch
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKARAMA"), tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT"));
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH 'KARBURATOR*'"), "0");
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKARAMAIC"), tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT"));
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKARAMAIC WHERE TB_STOKARAMAIC MATCH 'RBURAT'"), "0");
    // FTS5's integrity-check command raises an error when the index disagrees with the table's
    // stored content.
    tdb.exec("INSERT INTO TB_STOKARAMA (TB_STOKARAMA) VALUES ('integrity-check')");
    tdb.exec("INSERT INTO TB_STOKARAMAIC (TB_STOKARAMAIC) VALUES ('integrity-check')");
    // each product's inside row is its word index row, spaced
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKARAMA a JOIN TB_STOKARAMAIC i ON i.rowid = a.rowid"
                         " WHERE i.KOD = ref_arama_ic(a.KOD) AND i.METIN = ref_arama_ic(a.METIN)"),
              tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT"));
}

// The summary a search reads stays what its sources say, whichever table a change goes to.
TEST(SearchIndex, ProductSummariesAgreeWithTheirSourcesAfterChangesToEveryTable)
{
    // Runs a sequence of changes on every source table and after each one checks that the kept
    // summaries still equal what the view computes.
    TestDatabase tdb;
    auto differences = [&] { return summaryDifferences(tdb); };
    ASSERT_EQ(differences(), 0);
    // a is the first product that belongs to a group. group is its group number. b is the first
    // product with no group.
    const QString a = tdb.scalar("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID > 0 ORDER BY STOK_KODU LIMIT 1");
    const QString group = tdb.scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(a));
    const QString b = tdb.scalar(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU"
                                                " LIMIT 1"));
    const QString changes[] = {
        // stock leaving and arriving (balances, states, the group's equivalents flag)
        QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, FISNO, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK)"
                       " VALUES ('%1', 1, 'X1', 'C', '2026-11-30 00:00:00', 100000)").arg(a),
        QStringLiteral("UPDATE TBLSTHAR SET STHAR_GCMIK = 1 WHERE FISNO = 'X1'"),
        QStringLiteral("DELETE FROM TBLSTHAR WHERE FISNO = 'X1'"),
        QStringLiteral("UPDATE TB_STOKBAKIYE SET DEVIR2 = DEVIR2 + 7 WHERE STOK_KODU = '%1'").arg(b),
        QStringLiteral("DELETE FROM TB_STOKBAKIYE WHERE STOK_KODU = '%1'").arg(a),
        // purchase orders, supply state, critical level, group membership
        QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STOK_KODU, STHAR_GCMIK)"
                       " VALUES (0, 'P1', 'G', 'H', '%1', 5)").arg(b),
        QStringLiteral("UPDATE TB_STOKSABIT SET TEDARIK_DURUMU = 'SU', ASGARI_STOK = 50 WHERE STOK_KODU = '%1'").arg(b),
        QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = %1 WHERE STOK_KODU = '%2'").arg(group, b),
        QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = 0 WHERE STOK_KODU = '%1'").arg(a),
        // pictures, notes, complementary groups, baskets, OEM numbers
        QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('%1', 'x.jpg', x'FFD8')").arg(b),
        QStringLiteral("UPDATE TBLEVRAK SET KOD = '%1' WHERE KOD = '%2' AND DOSYAADI = 'x.jpg'").arg(a, b),
        QStringLiteral("INSERT OR REPLACE INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('%1', 'not')").arg(b),
        QStringLiteral("UPDATE TBLSTOKBIL SET BILGI = '' WHERE STOK_KODU = '%1'").arg(b),
        QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (1, '%1')").arg(b),
        QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('C00002', '%1', 1)").arg(b),
        QStringLiteral("UPDATE TB_SEPET SET stok_kodu = '%1' WHERE cari_kodu = 'C00002' AND stok_kodu = '%2'").arg(a, b),
        QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('%1', '99 88 77')").arg(b),
        // what a row shows of the product itself: names, texts, units, prices, campaigns, flags
        QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'YENİ AD', ACIKLAMA2 = NULL, RAF_KODU = 'R-9' WHERE STOK_KODU = '%1'")
            .arg(a),
        QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = 123.45, ONCEKI_FIAT = 100, KDV_ORANI = 10, DOV_TIPI = 1,"
                       " DOV_FIAT = 7.5 WHERE STOK_KODU = '%1'").arg(b),
        QStringLiteral("UPDATE TB_STOKSABIT SET KAMPANYA = 2, KMP_ORAN = 15, KMP_FIAT = 9, FIRSAT = 1, YENI = 1,"
                       " PUAN = 2.5, BR1_PAYDA = 12, OLCU_BR1 = 'KUTU', TSTOKDURUM = 1 WHERE STOK_KODU = '%1'").arg(b),
        // a new product in a group, a renamed one, a deleted one
        QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MUADILID) VALUES ('OZ-YENI', 'YENİ', %1)").arg(group),
        QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'OZ-YENI-2' WHERE STOK_KODU = 'OZ-YENI'"),
        QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(b),
    };
    // Changes run in the order listed. Later ones build on earlier ones (the updates and deletes
    // of X1, the moved document and basket row, the renamed new product), so reordering them
    // changes what is tested.
    for (const QString& change : changes) {
        tdb.exec(change);
        EXPECT_EQ(differences(), 0) << change.toStdString();
    }
}

// Empties both indexes and the summary table, then checks that rebuildIndex alone restores search
// hits and one summary row per product.
TEST(SearchIndex, RebuildRestoresTheIndexAndTheSummariesFromTheStockTable)
{
    TestDatabase tdb;
    ekle(tdb, {"RB-1", "YENİDEN KURULAN ZEPLİN", "TESTMARKA", "RB 77 1"});
    tdb.exec("DELETE FROM TB_STOKARAMA");
    tdb.exec("DELETE FROM TB_STOKARAMAIC");
    tdb.exec("DELETE FROM TB_STOKOZET");
    auto s = tdb.openSession();
    // With the index empty, the product exists but cannot be found by text.
    EXPECT_EQ(kodlar(metinle(*s, "kurulan zeplin")), QStringList());
    server::search::rebuildIndex(tdb.raw());
    EXPECT_EQ(kodlar(metinle(*s, "kurulan zeplin")), QStringList({"RB-1"}));
    // The manufacturer code is found compacted after the rebuild as well.
    EXPECT_EQ(kodlar(metinle(*s, "rb771")), QStringList({"RB-1"}));
    EXPECT_EQ(summaryDifferences(tdb), 0);
    EXPECT_EQ(tdb.scalar("SELECT COUNT(*) FROM TB_STOKOZET"), tdb.scalar("SELECT COUNT(*) FROM TB_STOKSABIT"));
}

TEST(SearchRows, CellsOfTheProductReadAsTheStockAndSummaryRowsGiveThem)
{
    // the cells that do not depend on the customer come packed from the summary row: each must
    // have the value and type its source gives, including NULLs, empty and Turkish texts, reals
    TestDatabase tdb;
    // PK-1 has Turkish letters in its name and a real-valued balance. PK-2 is set up below with
    // NULLs, an empty code and a group number.
    ekle(tdb, {"PK-1", "ÇİFT YÖNLÜ BALATA ŞİŞ", "TESTMARKA", "PK 1"});
    ekle(tdb, {"PK-2", "", "TESTMARKA", ""});
    // For PK-2, RENK1 must read 1 because YENI is set and FIRSAT is not. STOKPUANDEGER must read
    // 1.25 x 6 = 7.5.
    tdb.exec("UPDATE TB_STOKSABIT SET STOK_ADI = NULL, ACIKLAMA = NULL, MUADILID = 77, PUAN = 1.25, BR1_PAYDA = 6,"
             " KAMPANYA = 1, DOV_FIAT = 3.3, ONCEKI_FIAT = 5, YENI = 1 WHERE STOK_KODU = 'PK-2'");
    bakiye(tdb, "PK-1", 2.5, 0, 7);
    auto s = tdb.openSession();
    Kriter k;
    k.metin = "balata";
    const db::RowSet found = ara(*s, k);
    ASSERT_GT(found.rowCount(), 10);
    k = Kriter();
    k.tamamlayici = sql::search::tamamlayiciKriteri({"PK-1", "PK-2"});
    const db::RowSet mine = ara(*s, k);
    ASSERT_EQ(mine.rowCount(), 2);

    // Each grid column is paired with the SQL expression over the product and its summary that
    // must give it. The stock columns map to the warehouse fields 1, 2 and 3, and the
    // all-warehouses field comes last.
    const std::pair<const char*, const char*> sources[] = {
        {"stok_kodu", "s.STOK_KODU"}, {"stok_adi", "s.STOK_ADI"}, {"uretici_kodu", "s.URETICI_KODU"},
        {"Marka", "s.MARKA"}, {"ACIKLAMA", "s.ACIKLAMA"}, {"ACIKLAMA1", "s.ACIKLAMA1"}, {"ACIKLAMA2", "s.ACIKLAMA2"},
        {"arac_marka", "s.ARAC_MARKA"}, {"muadil_kod", "CAST(s.MUADILID AS TEXT)"}, {"KMP_ACIKLAMA", "s.KAMPANYA > 0"},
        {"olcu_br1", "s.OLCU_BR1"}, {"br1_payda", "s.BR1_PAYDA"}, {"br2_payda", "s.BR2_PAYDA"},
        // the stock columns: warehouses 1, 2, 3, then all of them
        {"stok_durum", "o.DURUM1"}, {"stok_durum1", "o.DURUM2"}, {"stok_durum2", "o.DURUM3"}, {"stok_durum3", "o.DURUM"},
        {"TSTOKDURUM", "s.TSTOKDURUM"}, {"GIRISMIK", "o.GIRIS"}, {"CIKISMIK", "o.CIKIS"}, {"stok_bakiye", "o.BAKIYE1"},
        {"stok_bakiye1", "o.BAKIYE2"}, {"stok_bakiye2", "o.BAKIYE3"}, {"stok_bakiye3", "o.BAKIYE"},
        {"KAMPANYA", "s.KAMPANYA"}, {"DOV_FIAT", "s.DOV_FIAT"}, {"LISTE_FIAT", "s.SATIS_FIAT1"}, {"STOKPUAN", "s.PUAN"},
        {"STOKPUANDEGER", "s.PUAN * s.BR1_PAYDA"}, {"raf_kodu", "s.RAF_KODU"},
        {"RENK1", "CASE WHEN s.FIRSAT = 1 THEN 3 WHEN s.YENI = 1 THEN 1 WHEN s.ONCEKI_FIAT > 0"
                  " AND s.ONCEKI_FIAT <> s.SATIS_FIAT1 THEN 2 ELSE 0 END"},
        {"ORJINAL_KOD", "s.ORJINAL_KOD"}, {"IMG", "o.IMG"}, {"muadil", "o.MUADIL"}, {"tamamlayici", "o.TAMAMLAYICI"},
    };
    // Checks both the text search's many rows and the two rows asked for by code, so every result
    // path is covered.
    for (const db::RowSet* r : {static_cast<const db::RowSet*>(&found), &mine}) {
        for (int row = 0; row < r->rowCount(); ++row) {
            const QString kod = r->value(row, "stok_kodu").toString();
            for (const auto& [column, source] : sources) {
                // The summary row is joined by ID to the product's rowid, not by code.
                const Rows want = queryRows(tdb.raw(),
                                            QStringLiteral("SELECT %1 FROM TB_STOKSABIT s JOIN TB_STOKOZET o ON o.ID = s.rowid"
                                                           " WHERE s.STOK_KODU = ?").arg(QLatin1String(source)),
                                            {kod});
                ASSERT_EQ(want.size(), 1u) << kod.toStdString();
                const QVariant got = r->value(row, QString::fromLatin1(column));
                const QVariant& expected = want[0][0];
                // A NULL source must give an invalid cell, and a value must give a valid one.
                EXPECT_EQ(got.isValid(), expected.isValid()) << kod.toStdString() << " " << column;
                if (expected.isValid()) {
                    // Types must match as well as values, so an integer where the source has a
                    // real, or the reverse, fails even when the numbers are equal.
                    EXPECT_EQ(got.metaType(), expected.metaType()) << kod.toStdString() << " " << column;
                    EXPECT_EQ(got, expected) << kod.toStdString() << " " << column;
                }
            }
        }
    }
}

TEST(SearchRows, ADamagedProductSummaryIsReportedNotShownWrong)
{
    TestDatabase tdb;
    ekle(tdb, {"BZ-1", "BOZUK ÖZET", "TESTMARKA", ""});
    auto s = tdb.openSession();
    // First confirms the undamaged summary gives a row, so the throws below come from the damage
    // alone.
    ASSERT_EQ(one(*s, "BZ-1").rowCount(), 1);
    // Each damaged SATIR value, NULL included, must make the search throw DbError instead of
    // returning a row built from the damaged data.
    for (const char* damage : {"x'74ffffff'", "NULL", "x'7a'"}) {
        tdb.exec(QStringLiteral("UPDATE TB_STOKOZET SET SATIR = %1 WHERE STOK_KODU = 'BZ-1'").arg(QLatin1String(damage)));
        EXPECT_THROW(one(*s, "BZ-1"), db::DbError) << damage;
    }
}
