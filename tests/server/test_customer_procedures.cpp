// The reference database's procedures of the current customer, called as the client calls them:
// rights of a terminal, overdue debt, cheques due today, open order balances; and the lookup's
// letter-tolerant, escaped "contains" match.
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "core/sql/Customer.h"
#include "core/sql/Rights.h"
#include "db/Query.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh query from the rights text, binds the customer and the terminal by name and
// returns the rows unread; each caller moves to the first row itself.
db::RowSet yetki(db::Session& s, const QString& cari, int terminal)
{
    db::Query q(s, QString::fromUtf8(sql::rights::YetkiYukle));
    q.bind(QStringLiteral("CARIKOD"), cari);
    q.bind(QStringLiteral("TERMINALNO"), terminal);
    return q.open();
}

// Returns S1 of the single row the overdue query gives for a customer and a day count. A row count
// other than one is recorded as a test failure, and a missing first row yields -1, so it fails
// every comparison below.
double vade(db::Session& s, const QString& cari, int gun)
{
    db::Query q(s, QString::fromUtf8(sql::customer::VadeKontrol));
    q.bind(QStringLiteral("CARIKOD"), cari);
    q.bind(QStringLiteral("VADE"), gun);
    db::RowSet r = q.open();
    EXPECT_EQ(r.rowCount(), 1);
    return r.first() ? r.asDouble(QStringLiteral("S1")) : -1;
}

// Returns every row of the document query for one customer; each caller decides what an empty
// result means.
db::RowSet cekler(db::Session& s, const QString& cari)
{
    db::Query q(s, QString::fromUtf8(sql::customer::qryEvrak));
    q.bind(QStringLiteral("CARIKOD"), cari);
    return q.open();
}

} // namespace

// The terminal's own row wins: terminal 3 gets the row inserted with POS_KULLANIM 0 and
// MIKTAR_GOSTERME 1. Terminal 1 has no row, so it falls back to the terminal 0 row, where
// POS_KULLANIM was not set and reads true.
TEST(CustomerProcedures, RightsRowOfTheTerminalElseOfEveryTerminal)
{
    TestDatabase tdb;
    // Deleting first leaves the customer with exactly these two rights rows, whatever the
    // reference data held.
    tdb.exec("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = 'C00010';"
             "INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINALNO, MIKTAR_GOSTERME) VALUES ('C00010', 0, 0);"
             "INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINALNO, POS_KULLANIM, MIKTAR_GOSTERME) VALUES ('C00010', 3, 0, 1)");
    auto s = tdb.openSession();

    db::RowSet t3 = yetki(*s, "C00010", 3);
    ASSERT_EQ(t3.rowCount(), 1);
    t3.first();
    EXPECT_FALSE(t3.asBool("POS_KULLANIM"));
    EXPECT_TRUE(t3.asBool("MIKTAR_GOSTERME"));
    // The row carries exactly these eleven columns in this order; neither CARI_KOD nor TERMINALNO
    // is among them.
    EXPECT_EQ(t3.columnNames(),
              (QStringList{"SIPARIS_GECME", "ARAMA_YAPSIN", "HAREKET_GORME", "YASLANDIRMA_GORME", "POS_KULLANIM",
                           "BEKLEMEVRAK_GORME", "ENCOKSATAN_GORME", "REPXPERT_GORME", "RESIM_GOSTER", "MUADIL_GOSTER",
                           "MIKTAR_GOSTERME"}));

    db::RowSet t1 = yetki(*s, "C00010", 1);
    ASSERT_EQ(t1.rowCount(), 1);
    t1.first();
    EXPECT_TRUE(t1.asBool("POS_KULLANIM"));
    EXPECT_FALSE(t1.asBool("MIKTAR_GOSTERME"));

    tdb.exec("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = 'C00010'");
    // With both rows gone, even terminal 3 finds nothing.
    EXPECT_TRUE(yetki(*s, "C00010", 3).isEmpty());
    // The quoted code is bound as a value, so it matches no customer and does not widen the
    // filter.
    EXPECT_TRUE(yetki(*s, "C00010' OR 1=1 --", 0).isEmpty());
}

// S1 is the balance's part that is past due by more than VADE days; an unknown customer owes nothing.
TEST(CustomerProcedures, OverdueDebtShrinksAsTheDaysGrow)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // A larger day count can only leave more of the balance out, so the three values must not rise
    // from 0 to 30 to 600 days.
    const double s0 = vade(*s, "C00006", 0);
    const double s30 = vade(*s, "C00006", 30);
    const double s600 = vade(*s, "C00006", 600);
    EXPECT_GT(s30, 0.0);
    EXPECT_GE(s0, s30);
    EXPECT_GE(s30, s600);
    const double bakiye = tdb.scalar("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = 'C00006'").toDouble();
    // The overdue part never exceeds the whole balance in the view; 0.005 is the tolerance for
    // comparing the two amounts.
    EXPECT_LE(s0, bakiye + 0.005);
    // An unknown code still yields exactly one row, with S1 at 0.
    EXPECT_DOUBLE_EQ(vade(*s, "YOK01", 30), 0.0);

    // Paying the whole balance clears it.
    tdb.exec(QStringLiteral("INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES"
                            " ('C00006', '2020-01-01 00:00:00', '2020-01-01 00:00:00', 0, %1)")
                 .arg(bakiye + 1, 0, 'f', 2));
    // A credit of the balance plus 1, formatted with two decimals and dated long ago, leaves
    // nothing past due, so S1 drops to 0.
    EXPECT_DOUBLE_EQ(vade(*s, "C00006", 30), 0.0);
}

TEST(CustomerProcedures, ChequesDueTodayOnlyWhileWaiting)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    db::RowSet r = cekler(*s, "C00006");
    ASSERT_GE(r.rowCount(), 1);
    r.first();
    // Each row's type column reads Çek, checked here on the first one; C00001 has no cheque due
    // today.
    EXPECT_EQ(r.asString("EVRAK_TIPI"), QStringLiteral("Çek"));
    EXPECT_TRUE(cekler(*s, "C00001").isEmpty());

    // One day on the test clock makes the same cheques no longer due today. The clock is moved
    // back before the status change, so only that change can empty the last result.
    tdb.clock->advanceSecs(24 * 3600);
    EXPECT_TRUE(cekler(*s, "C00006").isEmpty());
    tdb.clock->advanceSecs(-24 * 3600);
    // DURUM 'T' takes the cheques out of waiting, and they drop out.
    tdb.exec("UPDATE TB_CEKSENET SET DURUM = 'T' WHERE CARI_KOD = 'C00006'");
    EXPECT_TRUE(cekler(*s, "C00006").isEmpty());
}

// Open lines only: what remains is ordered minus delivered, and it is positive.
TEST(CustomerProcedures, OpenOrderBalancesOfAProductAndOfACustomer)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // Picks the product with the most lines passing the same filter that the count below repeats
    // (STHAR_FTIRSIP '6', STHAR_HTUR 'H', STHAR_GCMIK above FIRMA_DOVTUT), so the procedure's rows
    // can be matched one to one.
    const QString stok = tdb.scalar("SELECT t.STOK_KODU FROM TBLSIPATRA t WHERE t.STHAR_FTIRSIP = '6'"
                                    " AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT"
                                    " GROUP BY t.STOK_KODU ORDER BY COUNT(*) DESC LIMIT 1");
    ASSERT_FALSE(stok.isEmpty());
    db::Query q(*s, QString::fromUtf8(sql::customer::StokMusteriSiparis));
    q.bind("STOKKODU", stok);
    q.bind("SUBEKODU", 0);
    db::RowSet r = q.open();
    ASSERT_GT(r.rowCount(), 0);
    EXPECT_EQ(QString::number(r.rowCount()),
              tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STOK_KODU = '%1' AND STHAR_FTIRSIP = '6'"
                                        " AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT").arg(stok)));
    for (bool ok = r.first(); ok; ok = r.next()) {
        EXPECT_EQ(r.asString("STOK_KODU"), stok);
        EXPECT_FALSE(r.asString("CARI_ISIM").isEmpty());
        // Each line must show KALANMIK as STHAR_GCMIK minus TESLIMMIK, and above zero, so fully
        // delivered lines never appear.
        EXPECT_DOUBLE_EQ(r.asDouble("KALANMIK"), r.asDouble("STHAR_GCMIK") - r.asDouble("TESLIMMIK"));
        EXPECT_GT(r.asDouble("KALANMIK"), 0.0);
    }

    // Takes the customer of the earliest qualifying line; bakiye asks for that customer's balances
    // between two midnights.
    const QString cari = tdb.scalar("SELECT STHAR_CARIKOD FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H'"
                                    " AND STHAR_GCMIK > FIRMA_DOVTUT ORDER BY STHAR_TARIH LIMIT 1");
    auto bakiye = [&](const QDate& ilk, const QDate& son) {
        db::Query m(*s, QString::fromUtf8(sql::customer::MSiparisBak));
        m.bind("CARKODS", cari);
        m.bind("ILKTARIH", QDateTime(ilk, QTime(0, 0)));
        m.bind("SONTARIH", QDateTime(son, QTime(0, 0)));
        return m.open();
    };
    // A window from 1900 to 2050 covers every line.
    db::RowSet hepsi = bakiye(QDate(1900, 1, 1), QDate(2050, 12, 31));
    ASSERT_GT(hepsi.rowCount(), 0);
    hepsi.first();
    for (const char* c : {"FISNO", "sthar_tarih", "stok_kodu", "stok_Adi", "URETICI_KODU", "MARKA", "muadil", "muadil_kod",
                          "STOK_DURUM", "STOK_BAKIYE", "STHAR_GCMIK", "TESLIMMIK", "KALANMIK", "NETTUTAR"})
        EXPECT_TRUE(hepsi.hasColumn(QString::fromLatin1(c))) << c;
    // The first line's own day is inside a window that starts and ends on it.
    const QDate gun = hepsi.asDateTime("STHAR_TARIH").date();
    EXPECT_GE(bakiye(gun, gun).rowCount(), 1);
    // A window ending the day before must be empty, so the first row has to be the customer's
    // earliest line.
    EXPECT_TRUE(bakiye(gun.addDays(-3), gun.addDays(-1)).isEmpty());
}

// Typed text in a lookup filter matches as plain text: the wildcard characters and the escape
// character itself survive the letter folding and are matched literally by the embedded LIKE.
TEST(CustomerProcedures, LookupFilterMatchesTypedTextLiterally)
{
    TestDatabase tdb;
    // The six names differ only around 50: percent, underscore, brackets, backslash, a leading 1,
    // and Turkish letters with plain spaces.
    tdb.exec(QString::fromUtf8("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES"
                               " ('Z1', 'ALFA %50 OTO'), ('Z2', 'ALFA_50 OTO'), ('Z3', 'ALFA [50] OTO'),"
                               " ('Z4', 'ALFA \\50 OTO'), ('Z5', 'ALFA 150 OTO'), ('Z6', 'ŞAHİN 50 OTO')"));
    auto s = tdb.openSession();
    // Builds the lookup over the view, with the typed text filtering cari_isim and the extra
    // clause keeping to the Z customers. bindAll binds the values the builder collected, and the
    // matching codes come back in cari_kod order, joined by commas.
    auto bul = [&](const QString& yazilan) {
        const sql::BuiltSql b = sql::customer::rehberSorgu(
            {"cari_kod"}, "VW_CARI where 1=1", {{QStringLiteral("cari_isim"), yazilan}},
            {"AND cari_kod LIKE 'Z%'"}, "cari_kod");
        db::Query q(*s, b.text);
        sql::bindAll(q, b);
        QStringList out;
        db::RowSet r = q.open();
        for (bool ok = r.first(); ok; ok = r.next())
            out << r.asString("cari_kod");
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(bul("%50"), "Z1");
    EXPECT_EQ(bul("_50"), "Z2");
    EXPECT_EQ(bul("[50]"), "Z3");
    EXPECT_EQ(bul("\\50"), "Z4");
    // Spaces count: only Z6 has a space on both sides of 50.
    EXPECT_EQ(bul(" 50 "), "Z6");
    EXPECT_EQ(bul("50"), "Z1,Z2,Z3,Z4,Z5,Z6");
    // Lower-case şahin matches ŞAHİN, so the match ignores the case of Turkish letters.
    EXPECT_EQ(bul(QString::fromUtf8("şahin")), "Z6");
    EXPECT_EQ(bul(QString::fromUtf8("þAHÝN")), "Z6"); // the ERP form the client converts to
}
