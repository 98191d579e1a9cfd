// The reference database's order-balance procedures as the client calls them: the salesmen's open
// balances with and without a salesman and a branch, and the e-document of an ERP document.
#include "common/TestDatabase.h"
#include "core/sql/Orders.h"
#include "db/Query.h"

#include <gtest/gtest.h>

namespace {

// Binds the salesman and the branch as given, a null QVariant included, and returns only the
// number of rows.
int bakiyeSatiri(db::Session& s, const QVariant& plasiyer, const QVariant& sube)
{
    db::Query q(s, QString::fromUtf8(sql::orders::PlsSiparisBakiye));
    q.bind(QStringLiteral("PLASIYERKODU"), plasiyer);
    q.bind(QStringLiteral("SUBEKODU"), sube);
    return q.open().rowCount();
}

TEST(OrderBalanceProcedures, SalesmanAndBranchNarrowTheOpenBalances)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // Counts qualifying order lines of customers in TB_CARISABIT; the join lets a salesman filter
    // be appended.
    const QString acik = QStringLiteral(
        "SELECT COUNT(*) FROM TBLSIPATRA t JOIN TB_CARISABIT k ON k.CARI_KOD = t.STHAR_CARIKOD WHERE t.STHAR_FTIRSIP = '6'"
        " AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT");
    const int hepsi = tdb.scalar(acik).toInt();
    const int pls01 = tdb.scalar(acik + QStringLiteral(" AND k.PLASIYER_KODU = 'PLS01'")).toInt();
    // The data must hold lines of PLS01 and of other salesmen, or narrowing could not be told from
    // no filter.
    ASSERT_GT(pls01, 0);
    ASSERT_GT(hepsi, pls01);
    struct Durum {
        QVariant plasiyer, sube;
        int beklenen;
    };
    const Durum durumlar[] = {
        {QVariant(), QVariant(), hepsi},          // NULL: every salesman, every branch
        {QString(), QVariant(), hepsi},           // empty is the same as NULL
        {QStringLiteral("PLS01"), QVariant(), pls01},
        {QStringLiteral("PLS01"), 0, pls01},      // the demo's orders are all in branch 0
        {QStringLiteral("PLS01"), 7, 0},
        {QStringLiteral("YOK"), QVariant(), 0},
    };
    // On failure, the streamed salesman and branch name the case.
    for (const Durum& d : durumlar)
        EXPECT_EQ(bakiyeSatiri(*s, d.plasiyer, d.sube), d.beklenen) << d.plasiyer.toString().toStdString() << " "
                                                                    << d.sube.toString().toStdString();
}

TEST(OrderBalanceProcedures, EDocumentOfADocument)
{
    TestDatabase tdb;
    auto s = tdb.openSession();
    // MIN picks a document number that exists; an empty result means the table has no documents.
    const QString no = tdb.scalar(QStringLiteral("SELECT MIN(BELGE_NO) FROM TB_EBELGE"));
    ASSERT_FALSE(no.isEmpty());
    db::Query q(*s, QString::fromUtf8(sql::orders::EBelgeBilgi));
    q.bind(QStringLiteral("BELGENO"), no);
    const db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 1);
    // The returned UUID must equal the table's own for that number.
    EXPECT_EQ(r.value(0, QStringLiteral("UUID")).toString(),
              tdb.scalar(QStringLiteral("SELECT UUID FROM TB_EBELGE WHERE BELGE_NO = '%1'").arg(no)));
    EXPECT_FALSE(r.value(0, QStringLiteral("TIP")).toString().isEmpty());

    // An unknown number yields no row rather than an error.
    db::Query yok(*s, QString::fromUtf8(sql::orders::EBelgeBilgi));
    yok.bind(QStringLiteral("BELGENO"), QStringLiteral("YOK"));
    EXPECT_TRUE(yok.open().isEmpty());
}

} // namespace
