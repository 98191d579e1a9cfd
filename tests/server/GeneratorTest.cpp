// The demo data: deterministic, consistent, and covering every kind of row the client looks up.
#include "RawSql.h"
#include "common/TestDatabase.h"
#include "core/util/Ozet.h"
#include "server/DemoPersonas.h"
#include "server/Functions.h"
#include "server/ReferenceDatabase.h"
#include "server/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace {

// A digest of every row of every table, in key order.
QByteArray contentDigest(const QString& path)
{
    // openRaw needs a clock, so a fresh ManualClock is passed here.
    sqlite3* db = server::ReferenceDatabase::openRaw(path, std::make_shared<liste::ManualClock>());
    QCryptographicHash h(QCryptographicHash::Sha1);
    // Tables are hashed in name order, and SQLite's internal sqlite_ tables are skipped. This way
    // the digest depends only on the generated content, not on the order in which the tables were
    // created.
    const Rows tables = queryRows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (const auto& t : tables) {
        // The table name is hashed first, so the same rows under a different table change the
        // digest.
        h.addData(t[0].toString().toUtf8());
        // Sorting each table by its first two columns gives a fixed row order, whatever order the
        // rows were inserted in.
        for (const auto& row : queryRows(db, "SELECT * FROM " + t[0].toString() + " ORDER BY 1, 2"))
            for (const QVariant& v : row)
                h.addData(v.toString().toUtf8() + '\x1f');
    }
    sqlite3_close(db);
    return h.result();
}

} // namespace

TEST(DemoData, SameOptionsGiveTheSameDatabaseAndAnotherSeedAnotherOne)
{
    QTemporaryDir dir;
    server::DemoOptions o = TestDatabase::templateOptions();
    o.erpAddress = "erp.db"; // the file name would differ otherwise
    const QString a = dir.filePath("a.db"), b = dir.filePath("b.db"), c = dir.filePath("c.db");
    // Two files built from identical options must hash the same. The third differs only in its
    // seed, which is raised by one.
    server::ReferenceDatabase::create(a, o);
    server::ReferenceDatabase::create(b, o);
    o.seed += 1;
    server::ReferenceDatabase::create(c, o);
    // Digests are compared rather than files, so content decides the result, not the file bytes.
    EXPECT_EQ(contentDigest(a), contentDigest(b));
    EXPECT_NE(contentDigest(a), contentDigest(c));
    // nothing half-written is left next to the files
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(DemoData, CoversEveryKindOfRowTheLookupsNeed)
{
    TestDatabase tdb;
    struct Case { const char* what; const char* countSql; int atLeast; };
    // Each case is a lower bound checked with EXPECT_GE, so every shortfall is reported with its
    // description and the remaining cases still run. In the seven-rates case, LIKE 'ORAN_' lets _
    // match exactly one character, so ORAN1 to ORAN7 count but a column named ORAN10 would not.
    // The banner-kinds case sorts each banner into W, M or T and needs all three. The sub-category
    // case joins on the main category code as a LIKE prefix.
    const Case cases[] = {
        {"a few thousand products", "SELECT COUNT(*) FROM TB_STOKSABIT", 2000},
        {"brands in the list", "SELECT COUNT(*) FROM VW_MARKA", 20},
        {"vehicle makes with models", "SELECT COUNT(DISTINCT MARKA) FROM TB_ARACMODEL", 10},
        {"main categories", "SELECT COUNT(*) FROM TB_ANAGRUP", 5},
        {"sub-categories under their main category's prefix",
         "SELECT COUNT(*) FROM TB_ALTGRUP a JOIN TB_ANAGRUP m ON a.KOD LIKE m.KOD || '%'", 20},
        {"second-level groups", "SELECT COUNT(*) FROM TB_ALTGRUP2", 2},
        {"Bosch-style codes", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_KODU LIKE '0 986 %'", 10},
        {"several code styles", "SELECT COUNT(DISTINCT LENGTH(STOK_KODU)) FROM TB_STOKSABIT", 6},
        {"OEM numbers", "SELECT COUNT(*) FROM TB_STOKOEM", 1000},
        {"equivalence groups of several brands",
         "SELECT COUNT(*) FROM (SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID > 0 GROUP BY MUADILID HAVING COUNT(DISTINCT MARKA) > 1)",
         100},
        {"complementary groups with members",
         "SELECT COUNT(*) FROM (SELECT tamamlayici_id FROM vw_tamamlayici_grupstok GROUP BY 1 HAVING COUNT(*) > 1)", 10},
        {"JPEG pictures", "SELECT COUNT(*) FROM TBLEVRAK WHERE UPPER(SUBSTR(DOSYAADI, -3)) = 'JPG'", 100},
        {"PNG pictures", "SELECT COUNT(*) FROM TBLEVRAK WHERE UPPER(SUBSTR(DOSYAADI, -3)) = 'PNG'", 10},
        {"stock notes", "SELECT COUNT(*) FROM TBLSTOKBIL", 50},
        {"stock in warehouse 1", "SELECT COUNT(*) FROM VW_LISTE WHERE STOK_BAKIYE1 > 0", 100},
        {"stock in warehouse 2", "SELECT COUNT(*) FROM VW_LISTE WHERE STOK_BAKIYE2 > 0", 100},
        {"stock in warehouse 3", "SELECT COUNT(*) FROM VW_LISTE WHERE STOK_BAKIYE3 > 0", 100},
        {"every stock state", "SELECT COUNT(DISTINCT STOK_DURUM) FROM VW_LISTE", 8},
        {"factory stock with a supplier text",
         "SELECT COUNT(*) FROM TB_STOKSABIT s JOIN TB_TEDARIKCISTOK t ON t.STOK_KODU = s.STOK_KODU WHERE s.TSTOKDURUM = 1", 50},
        {"net-price campaigns", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE KAMPANYA = 1 AND KMP_FIAT > 0", 20},
        {"percentage campaigns", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE KAMPANYA = 2 AND KMP_ORAN > 0", 20},
        {"new products", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE YENI = 1", 20},
        {"changed prices", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE ONCEKI_FIAT > 0", 20},
        {"previous codes", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE ONCEKI_KOD <> ''", 20},
        {"condition codes with seven rates", "SELECT COUNT(*) FROM pragma_table_info('TB_KOSUL') WHERE name LIKE 'ORAN_'", 7},
        {"condition codes", "SELECT COUNT(*) FROM TB_KOSUL WHERE ORAN1 > 0", 5},
        {"euro and dollar", "SELECT COUNT(*) FROM TB_DOVIZ WHERE (DOVIZ_ID = 1 AND DOVIZ_ADI = 'Euro') OR "
                            "(DOVIZ_ID = 2 AND DOVIZ_ADI = 'Dolar')", 2},
        {"branches", "SELECT COUNT(*) FROM TB_SUBELER", 3},
        {"one settings row", "SELECT COUNT(*) FROM TB_AYARLAR", 1},
        {"customers with Turkish letters in the name", "SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_ISIM GLOB '*[ŞşİıĞğÜüÖöÇç]*'", 20},
        {"a group of several related accounts",
         "SELECT COUNT(*) FROM (SELECT AYNICARI FROM TB_CARISABIT WHERE AYNICARI <> '' GROUP BY 1 HAVING COUNT(*) >= 3)", 1},
        {"customers locked for invoicing", "SELECT COUNT(*) FROM VW_CARI WHERE cari_durumu = 'B'", 1},
        {"customers locked for everything", "SELECT COUNT(*) FROM VW_CARI WHERE cari_durumu = 'C'", 1},
        {"customer rights rows", "SELECT COUNT(*) FROM TB_CARIYETKI", 2},
        {"salesmen", "SELECT COUNT(*) FROM tb_plasiyer WHERE KULLANICITIPI = 1 AND PLSKISIT LIKE 'AND %'", 5},
        {"office staff", "SELECT COUNT(*) FROM tb_plasiyer WHERE KULLANICITIPI = 2", 2},
        {"representative cards", "SELECT COUNT(*) FROM TB_PLSKAYIT p JOIN TB_CARISABIT c ON c.PLASIYER_KODU = p.KOD", 50},
        {"sales invoices findable from the statement",
         "SELECT COUNT(*) FROM tblcahar h JOIN TBLFATUIRS f ON f.FATIRS_NO = h.BELGE_NO AND f.CARI_KODU = h.CARI_KOD AND "
         "f.TARIH = h.TARIH WHERE h.HAREKET_TURU = 'B'", 500},
        {"return invoices", "SELECT COUNT(*) FROM tblcahar WHERE HAREKET_TURU = 'C'", 5},
        {"payments of every kind", "SELECT COUNT(DISTINCT HAREKET_TURU) FROM tblcahar WHERE ALACAK > 0 AND HAREKET_TURU <> 'C'", 5},
        {"invoice lines", "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND STHAR_BGTIP = 'F' AND STHAR_GCKOD = 'C'", 1000},
        {"dispatch notes waiting for invoicing", "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATURALANDI = 0", 5},
        {"purchase movements", "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_GCKOD = 'G'", 500},
        {"e-documents", "SELECT COUNT(*) FROM TB_EBELGE", 100},
        {"cargo tracking", "SELECT COUNT(*) FROM TB_KARGO", 100},
        {"cheques and bills waiting", "SELECT COUNT(DISTINCT EVRAK_TIPI) FROM TB_CEKSENET WHERE DURUM = 'B'", 2},
        {"open customer order lines in the ERP",
         "SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT", 50},
        {"partly delivered order lines", "SELECT COUNT(*) FROM TBLSIPATRA WHERE FIRMA_DOVTUT > 0 AND FIRMA_DOVTUT < STHAR_GCMIK", 5},
        {"supplier orders on the way", "SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '7' AND STHAR_GCKOD = 'G'", 50},
        {"transferred B2B orders linked both ways",
         "SELECT COUNT(*) FROM TB_SIPARIS s JOIN TBLSIPAMAS m ON m.FATIRS_NO = s.entegre_no AND m.ACIKLAMA = s.siparis_no "
         "WHERE s.onaylanmis = 'E'", 20},
        {"orders waiting for approval", "SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis = 'H' AND kilitli = 'H'", 3},
        {"a locked order", "SELECT COUNT(*) FROM TB_SIPARIS WHERE kilitli = 'E'", 1},
        {"a failed transfer with its reason", "SELECT COUNT(*) FROM TB_SIPARIS WHERE onaylanmis = 'X' AND HATAACK <> ''", 1},
        {"order lines", "SELECT COUNT(*) FROM tb_siparisdetay", 50},
        {"open balance decisions", "SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM WHERE durum = 'A'", 1},
        {"open baskets", "SELECT COUNT(*) FROM vw_musteri_aciksepet", 10},
        {"baskets filled by salesmen", "SELECT COUNT(*) FROM vw_pls_aciksepet WHERE PLASIYER_KODU <> ''", 5},
        {"watch list entries", "SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI", 5},
        {"search log", "SELECT COUNT(*) FROM TB_ARAMA", 100},
        {"visits and collections", "SELECT COUNT(*) FROM TB_ZIYARET z JOIN TB_TAHSILATLISTESI t ON t.TL_CARIKOD = z.cari_kod "
                                   "AND t.TL_TARIH = z.tarih", 10},
        {"card payments, some not announced", "SELECT COUNT(*) FROM TB_SANALPOS WHERE BILDIRILDI = 0", 1},
        {"points", "SELECT COUNT(*) FROM TB_PUAN", 20},
        {"active left and right banners",
         "SELECT COUNT(DISTINCT KONUM) FROM TB_BANNER WHERE BASLAMA_ZAMANI <= '2026-12-01 10:00:00' AND "
         "BITIS_ZAMANI >= '2026-12-01 00:00:00' AND length(RESIM) > 0", 2},
        {"footer banners", "SELECT COUNT(*) FROM TB_FOOTER", 3},
        // (login messages are left out of the tests' database: they open a window at every login)
        {"pop-up advertisements", "SELECT COUNT(*) FROM TB_MESAJ WHERE YERI = 'P'", 2},
        {"banners of every kind: search by text, by supplier, web link",
         "SELECT COUNT(DISTINCT CASE WHEN ISLINK = 'W' THEN 'W' WHEN ARAMATEXT = '' THEN 'M' ELSE 'T' END)"
         " FROM TB_BANNER", 3},
        {"picture messages", "SELECT COUNT(*) FROM TB_MESAJ WHERE TIP = 'R' AND length(RESIM) > 0", 1},
        {"scrolling texts", "SELECT COUNT(*) FROM TB_YURUYENYAZI", 1},
        {"salesman notices", "SELECT COUNT(*) FROM TB_PLASIYERBILDIRIM", 1},
        {"catalogue links", "SELECT COUNT(*) FROM TB_KATALOG", 2},
        {"bank accounts", "SELECT COUNT(*) FROM TB_BANKA WHERE iban_no LIKE 'TR%'", 2},
        {"shipping methods after the placeholder row", "SELECT COUNT(*) FROM TB_SEVKTIPI WHERE SIRA > 0", 3},
        {"robot misspellings", "SELECT COUNT(*) FROM tb_robot WHERE y_kelime <> ''", 10},
        {"company years", "SELECT COUNT(*) FROM TB_STOKTABLO", 2},
        {"the other payment site", "SELECT COUNT(*) FROM tb_snlps_DigerOdemeSistemleri WHERE ISAKTIF = 1 AND SISTEM_ADI = 'DORVANTEK'", 1},
    };
    // scalar returns text, so each count is converted with toInt before it is compared.
    for (const Case& c : cases)
        EXPECT_GE(tdb.scalar(QString::fromUtf8(c.countSql)).toInt(), c.atLeast) << c.what;

    // the version gate passes for this program
    EXPECT_EQ(tdb.scalar("SELECT VERSIYON FROM TB_AYARLAR"),
              QStringLiteral("%1.%2.%3.%4").arg(LISTE_VERSION_MAJOR).arg(LISTE_VERSION_MINOR).arg(LISTE_VERSION_PATCH)
                  .arg(LISTE_VERSION_TWEAK));
}

TEST(DemoData, RowsAgreeWithEachOther)
{
    TestDatabase tdb;
    struct Case { const char* what; const char* countSql; };
    // Each query counts rows that break one consistency rule, so a single stray row makes the case
    // fail. Movements may name a product by its previous code through ONCEKI_KOD. In the stock
    // summary, IFNULL lets a product with no movements compare against 0 instead of NULL. Money
    // totals allow rounding of 0.05 per invoice and 0.005 per account.
    const Case mustBeZero[] = {
        // a product's previous code has movements of its own
        {"movements of unknown products", "SELECT COUNT(*) FROM TBLSTHAR h WHERE h.STHAR_GCKOD = 'C' AND NOT EXISTS "
                                          "(SELECT 1 FROM TB_STOKSABIT s WHERE s.STOK_KODU = h.STOK_KODU"
                                          " OR s.ONCEKI_KOD = h.STOK_KODU)"},
        {"order lines of unknown products", "SELECT COUNT(*) FROM TBLSIPATRA t WHERE NOT EXISTS (SELECT 1 FROM TB_STOKSABIT s "
                                            "WHERE s.STOK_KODU = t.STOK_KODU)"},
        {"order lines without their header", "SELECT COUNT(*) FROM TBLSIPATRA t WHERE NOT EXISTS (SELECT 1 FROM TBLSIPAMAS m "
                                             "WHERE m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP)"},
        {"basket lines of unknown customers or products",
         "SELECT COUNT(*) FROM TB_SEPET b WHERE NOT EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = b.cari_kodu) "
         "OR NOT EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.STOK_KODU = b.stok_kodu)"},
        {"B2B order lines without a header", "SELECT COUNT(*) FROM tb_siparisdetay d WHERE NOT EXISTS (SELECT 1 FROM TB_SIPARIS s "
                                             "WHERE s.siparis_no = d.siparis_no)"},
        {"invoice totals that differ from their lines",
         "SELECT COUNT(*) FROM TBLFATUIRS f WHERE ABS(f.BRUTTUTAR - (SELECT SUM(STHAR_GCMIK * STHAR_BF) FROM TBLSTHAR h WHERE "
         "h.FISNO = f.FATIRS_NO AND h.STHAR_ACIKLAMA = f.CARI_KODU)) > 0.05"},
        {"account summaries that differ from the movements",
         "SELECT COUNT(*) FROM TB_CARIBAKIYE b WHERE ABS(b.BORC - (SELECT SUM(BORC) FROM tblcahar h WHERE h.CARI_KOD = b.CARI_KOD)) "
         "> 0.005 OR ABS(b.ALACAK - (SELECT SUM(ALACAK) FROM tblcahar h WHERE h.CARI_KOD = b.CARI_KOD)) > 0.005"},
        {"stock summaries that differ from the movements",
         "SELECT COUNT(*) FROM TB_STOKBAKIYE b WHERE ABS(b.GIRIS1 + b.GIRIS2 + b.GIRIS3 - b.CIKIS1 - b.CIKIS2 - b.CIKIS3 - "
         "IFNULL((SELECT SUM(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM TBLSTHAR h WHERE "
         "h.STOK_KODU = b.STOK_KODU), 0)) > 0.001"},
        {"negative stock", "SELECT COUNT(*) FROM VW_LISTE WHERE STOK_BAKIYE1 < 0 OR STOK_BAKIYE2 < 0 OR STOK_BAKIYE3 < 0"},
        {"products without a price", "SELECT COUNT(*) FROM TB_STOKSABIT WHERE SATIS_FIAT1 <= 0 OR ALIS_FIAT1 >= SATIS_FIAT1"},
        {"customers of unknown salesmen", "SELECT COUNT(*) FROM TB_CARISABIT c WHERE NOT EXISTS (SELECT 1 FROM tb_plasiyer p "
                                          "WHERE p.PLASIYER_KODU = c.PLASIYER_KODU)"},
        {"dates in another form", "SELECT COUNT(*) FROM tblcahar WHERE TARIH NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
                                  "00:00:00'"},
        {"movements after the reference date", "SELECT COUNT(*) FROM tblcahar WHERE TARIH > '2026-12-01 23:59:59'"},
    };
    for (const Case& c : mustBeZero)
        EXPECT_EQ(tdb.scalar(QString::fromUtf8(c.countSql)), "0") << c.what;
}

TEST(DemoData, PicturesDecodeAsTheirFileNamesSay)
{
    TestDatabase tdb;
    // Grouping by extension and picture length keeps one row per distinct size of each kind, so
    // each size is decoded once rather than once per product. BILGI is not aggregated, so SQLite
    // supplies the bytes of one row from each group.
    const Rows pics = queryRows(tdb.raw(), "SELECT UPPER(SUBSTR(DOSYAADI, -3)), BILGI FROM TBLEVRAK GROUP BY UPPER(SUBSTR(DOSYAADI, -3)), "
                                           "length(BILGI)");
    ASSERT_FALSE(pics.empty());
    QSet<QString> kinds;
    for (const auto& p : pics) {
        const QByteArray bytes = p[1].toByteArray();
        // the database's upper case is Turkish: "gif" becomes "GİF"; ".jpeg" files end in "PEG"
        const QString ext = p[0].toString().replace(QChar(0x130), QLatin1Char('I'));
        kinds.insert(ext);
        // Only PNG, BMP and GIF get their own format. Everything else, including "JPG" and "PEG",
        // is decoded as JPEG.
        const char* format = ext == "PNG" ? "PNG" : ext == "BMP" ? "BMP" : ext == "GIF" ? "GIF" : "JPEG";
        EXPECT_FALSE(QImage::fromData(bytes, format).isNull()) << ext.toStdString();
    }
    // All five extension spellings must occur, so every decoder path above has been exercised.
    EXPECT_EQ(kinds, (QSet<QString>{"JPG", "PNG", "BMP", "GIF", "PEG"}));
    // The settings row's POS_IMAGE must decode as PNG as well.
    EXPECT_FALSE(QImage::fromData(queryValue(tdb.raw(), "SELECT POS_IMAGE FROM TB_AYARLAR").toByteArray(), "PNG").isNull());
}

TEST(DemoData, PersonasLogInWithTheirPasswordsOnTheirTerminals)
{
    TestDatabase tdb;
    // The hash of a password with Turkish letters is taken over its Windows-1254 bytes.
    EXPECT_EQ(util::Md5Hex(QString::fromUtf8(server::demo::kCustomerTerminal12.password)),
              QString::fromLatin1(QCryptographicHash::hash("G\xFCne\xFE" "12", QCryptographicHash::Md5).toHex().toUpper()));
    // A customer's hash sits in the column named after its terminal; for example, terminal 12
    // reads sifre12. Salesmen and office staff are looked up in tb_plasiyer by login code, which
    // must give exactly one row. KULLANICITIPI is 1 for salesmen and 2 for the other staff.
    for (const server::demo::Persona& p : server::demo::kPersonas) {
        const QString code = QString::fromUtf8(p.code);
        const QString hash = util::Md5Hex(QString::fromUtf8(p.password));
        if (p.kind == server::demo::PersonaKind::Customer) {
            EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT sifre%1 FROM tb_carisabit WHERE cari_kod = '%2'").arg(p.terminal).arg(code)), hash)
                << p.code;
        } else {
            const Rows r = queryRows(tdb.raw(), "SELECT sifre, KULLANICITIPI FROM tb_plasiyer WHERE plasiyer_giris_kodu = ?", {code});
            ASSERT_EQ(r.size(), 1u) << p.code;
            EXPECT_EQ(r[0][0].toString(), hash) << p.code;
            EXPECT_EQ(r[0][1].toInt(), p.kind == server::demo::PersonaKind::Salesman ? 1 : 2) << p.code;
        }
    }
    using namespace server::demo;
    // cari_durumu B marks the customer locked for invoicing and C the one locked for everything,
    // matching the counts checked in the coverage test.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT cari_durumu FROM VW_CARI WHERE cari_kod = '%1'").arg(kLockedInvoicing.code)), "B");
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT cari_durumu FROM VW_CARI WHERE cari_kod = '%1'").arg(kLockedAll.code)), "C");
    // Every account sharing the demo customer's AYNICARI is counted, and the count must equal the
    // number of related personas.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM VW_CARI WHERE AYNICARI = (SELECT AYNICARI FROM VW_CARI WHERE "
                                        "cari_kod = '%1')").arg(kCustomer.code)).toInt(),
              int(std::size(kRelatedAccounts)));
    // the overdue customer is above the warning limit at the reference date, with a cheque due that day
    EXPECT_GT(tdb.scalar(QStringLiteral("SELECT af_YaslandirmaToplami(CARI_KOD, BAKIYE, VADE_GECMISGUN, 720) FROM VW_CARIBAKIYE, "
                                        "TB_AYARLAR WHERE CARI_KOD = '%1'").arg(kOverdue.code)).toDouble(),
              tdb.scalar("SELECT VADE_ALTLIMIT FROM TB_AYARLAR").toDouble());
    // The overdue persona has exactly one cheque or bill due on the reference day.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CEKSENET WHERE CARI_KOD = '%1' AND VADETARIH = '2026-12-01 00:00:00'")
                             .arg(kOverdue.code)), "1");
    // the salesman sees the demo customer; the demo customer has an open basket
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(kCustomer.code)),
              QString::fromUtf8(kSalesman.code));
    // KALEMADET is the number of lines in the demo customer's open basket.
    EXPECT_GT(tdb.scalar(QStringLiteral("SELECT KALEMADET FROM vw_musteri_aciksepet WHERE cari_kodu = '%1'").arg(kCustomer.code)).toInt(), 0);
}

TEST(DemoData, TestDatabasesAreIndependentCopiesOfOneTemplate)
{
    const QString templ = TestDatabase::templatePath();
    // The template's modification time is taken before any TestDatabase is built. An unchanged
    // time afterwards shows the template was reused, not generated again.
    const QDateTime made = QFileInfo(templ).lastModified();
    TestDatabase a, b;
    EXPECT_NE(a.path(), b.path());
    // Deleting the basket rows in a leaves b's rows in place, so each TestDatabase works on its
    // own file.
    a.exec("DELETE FROM TB_SEPET");
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM TB_SEPET"), "0");
    EXPECT_NE(b.scalar("SELECT COUNT(*) FROM TB_SEPET"), "0");
    EXPECT_EQ(QFileInfo(templ).lastModified(), made); // not generated again
    EXPECT_TRUE(server::ReferenceDatabase::isCurrent(a.path()));
    // Each copy records its own path in VTSUNUCU_ADRES, so it points at itself rather than at the
    // template.
    EXPECT_EQ(a.scalar("SELECT VTSUNUCU_ADRES FROM TB_AYARLAR"), a.path());
}
