// RowSetModel: what grids read from it, and edits posted back to the base table.
#include "DbFixture.h"

#include "db/RowSetModel.h"

#include <QSignalSpy>

using namespace dbtest;
using db::DbError;
using db::Query;
using db::RowSetModel;

namespace {

// Three lines are inserted, but the model shows only C001's two, A and B. The key is aliased to
// INCKEYNO, and the field lookup ignores case, so col is 3.
class ModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Query(*session, "insert into tb_sepet(cari_kodu, stok_kodu, miktar, sp_onay) values "
                        "('C001','A',1,0),('C001','B',2,0),('C002','C',3,1)")
            .execute();
        // the basket's rows, key returned in upper case as the basket procedure does
        model.setRowSet(select("select inckeyno AS INCKEYNO, stok_kodu, miktar, sp_onay from tb_sepet "
                               "where cari_kodu = 'C001' order by inckeyno"));
        col = model.fieldIndex("SP_ONAY");
    }

    int storedTick(const QString& stok)
    {
        // The value is read straight from the table, not from the model.
        return scalar("select sp_onay from tb_sepet where stok_kodu = :s", {{"s", stok}}).toInt();
    }

    RowSetModel model;
    int col = -1;
};

} // namespace

TEST_F(ModelTest, ShowsRowsAndFieldNames)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 4);
    // FieldNameRole gives the field's name as it was selected.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, RowSetModel::FieldNameRole).toString(), "stok_kodu");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "B");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::EditRole).toDouble(), 2.0);
    EXPECT_EQ(col, 3);
    // A column becomes editable only after postToTable or setEditable, and until then setData
    // returns false.
    EXPECT_FALSE(model.flags(model.index(0, col)) & Qt::ItemIsEditable); // read-only until made editable
    EXPECT_FALSE(model.setData(model.index(0, col), 1));
}

TEST_F(ModelTest, TickIsPostedToTheBaseTableByKey)
{
    model.postToTable(*session, "sp_onay", "tb_sepet", "inckeyno", "INCKEYNO");
    // Only the posted field becomes editable.
    EXPECT_TRUE(model.flags(model.index(0, col)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    QSignalSpy changed(&model, &RowSetModel::dataChanged);
    ASSERT_TRUE(model.setData(model.index(1, col), true));
    EXPECT_EQ(changed.count(), 1);
    // The write goes by key to B's row alone. A stays 0, and C was already 1.
    EXPECT_EQ(storedTick("B"), 1);
    EXPECT_EQ(storedTick("A"), 0);
    EXPECT_EQ(storedTick("C"), 1);
    EXPECT_EQ(model.data(model.index(1, col)).toInt(), 1);
    // Unchecked in CheckStateRole stores 0.
    ASSERT_TRUE(model.setData(model.index(1, col), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(storedTick("B"), 0);

    // a new result for the same grid keeps the column editable
    model.setRowSet(select("select inckeyno AS INCKEYNO, sp_onay from tb_sepet order by inckeyno"));
    // The new result holds all three rows, so row 2 is C and column 1 is sp_onay. The setting
    // survives setRowSet.
    ASSERT_TRUE(model.setData(model.index(2, 1), 0));
    EXPECT_EQ(storedTick("C"), 0);
}

TEST_F(ModelTest, FailedPostKeepsTheOldValueAndSaysWhy)
{
    model.postToTable(*session, "sp_onay", "tb_sepet", "inckeyno", "INCKEYNO");
    Query(*session, "delete from tb_sepet where stok_kodu = 'A'").execute(); // someone else removed the line
    QSignalSpy failed(&model, &RowSetModel::postFailed);
    // The key no longer matches a row. setData fails, postFailed reports the reason with false as
    // its second argument, and the cell keeps 0.
    EXPECT_FALSE(model.setData(model.index(0, col), 1));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith("Row cannot be located for updating"));
    EXPECT_FALSE(failed.at(0).at(1).toBool());
    EXPECT_EQ(model.data(model.index(0, col)).toInt(), 0);

    session->close(); // a lost session is reported as such
    EXPECT_FALSE(model.setData(model.index(1, col), 1));
    ASSERT_EQ(failed.count(), 2);
    // After the session closes, the second argument is true.
    EXPECT_TRUE(failed.at(1).at(1).toBool());
}

TEST_F(ModelTest, HandlerDecidesAndNamesMustBePlain)
{
    int calls = 0;
    // The handler's return value decides the edit. -5 is refused and 1.0 stays; 5.0 is accepted;
    // both calls reach it.
    model.setEditable("miktar", [&](int, const QString& field, const QVariant& v) {
        ++calls;
        EXPECT_EQ(field, "miktar");
        return v.toDouble() > 0;
    });
    EXPECT_FALSE(model.setData(model.index(0, 2), -5));
    EXPECT_EQ(model.data(model.index(0, 2)).toDouble(), 1.0);
    EXPECT_TRUE(model.setData(model.index(0, 2), 5.0));
    EXPECT_EQ(model.data(model.index(0, 2)).toDouble(), 5.0);
    EXPECT_EQ(calls, 2);
    // Field and table names must be plain names. Anything carrying extra SQL throws.
    EXPECT_THROW(model.postToTable(*session, "sp_onay=1;--", "tb_sepet", "inckeyno", "INCKEYNO"), DbError);
    EXPECT_THROW(model.postToTable(*session, "sp_onay", "tb_sepet where 1=1", "inckeyno", "INCKEYNO"), DbError);
}
