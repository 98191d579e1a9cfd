// The shared grid: binding, display, callbacks, edits, navigation, footers and layouts.
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "ui/GridCardView.h"
#include "ui/GridLayoutStore.h"
#include "ui/GridMasterDetail.h"
#include "db/DbError.h"
#include "test_grid_support.h"

#include "common/Keyboard.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace liste;
using gridtest::Table;

namespace {

// Field names in mixed case; columns bind to them regardless of case.
const QStringList kFields = {"stok_kodu", "stok_adi", "STOK_BAKIYE", "LISTE_FIAT", "stok_durum", "STOKICON",
                             "muadil", "TARIH", "sp_onay", "EBELGE"};

// Five rows with awkward values: NULLs, plus an empty string and "abc" in the price column. They
// also hold comma-decimal text "12,5", the unknown state "XXX", and a muadil value stored as the
// string "1". The dates are t, t plus one day and t plus two days.
std::vector<std::vector<QVariant>> products()
{
    const QDateTime t(QDate(2026, 3, 4), QTime(9, 30));
    return {
        {"A-100", "BALATA ÖN", 12.0, 1234.5, "1VAR", "12", 1, t, 0, "Getir"},
        {"A-200", "ışık müşürü", 0.0, QVariant(), "5YOK", "134", 0, QVariant(), 1, QVariant()},
        {"B-300", "İŞÇİ ELDİVENİ", -3.0, QString(), "3YOL", "234", 2, t.addDays(1), 0, "Yok"},
        {"C-400", "Isıtıcı", QVariant(), QStringLiteral("abc"), QVariant(), QVariant(), QVariant(), QVariant(), 0, QVariant()},
        {"D-500", "iç lastik", 7.5, QStringLiteral("12,5"), "XXX", "1234", "1", t.addDays(2), 1, QVariant()},
    };
}

// The model is shared by the fixture, so a test that calls setRows changes what every column shows
// from then on.
struct GridFixture : ::testing::Test {
    Table table{kFields, products()};
    Grid grid{QStringLiteral("grdArama")};
    GridView* v = grid.view();

    void SetUp() override
    {
        v->setSourceModel(&table);
        // A fixed size gives the columns real on-screen rects for cellCenter and the clicks.
        grid.resize(900, 300);
    }
    // Adds nine columns covering text, number, money, icon, formatted date and check box kinds. It
    // returns the Onay check box column that the edit tests need.
    GridColumn* addAll()
    {
        KolonEkle(v, "STOK KODU", "STOK_KODU", 90); // spelled in another case than the result
        KolonEkle(v, "ÜRÜN ADI", "stok_adi", 160);
        v->addColumn("BAKİYE", "STOK_BAKIYE", 70, GridColumnKind::Number, ",0.;-,0.");
        ParaKolonEkle(v, "LİSTE FİYATI", "LISTE_FIAT", RepositoryCurrencyItem2(), 90);
        v->addColumn("Stok", "stok_durum", 40)->setIconMap(GridIconMap::stockStates());
        v->addColumn("Alım / Sepet", "STOKICON", 40)->setIconMap(GridIconMap::purchaseBasket());
        v->addColumn("Tarih", "TARIH", 80, GridColumnKind::Text, "dd.mm.yyyy");
        v->addColumn("E-Belge", "EBELGE", 80)->setIconMap(GridIconMap::flag("yazdir", "Getir", {}, "Yazdır"));
        return v->addColumn("Onay", "sp_onay", 40, GridColumnKind::CheckBox);
    }
    // Takes a row of the view, which may be sorted, and maps it through the view's own model, not
    // through the source table.
    QPoint cellCenter(int viewRow, const GridColumn* c) const
    {
        return v->visualRect(v->model()->index(viewRow, c->index())).center();
    }
};

TEST_F(GridFixture, NamesFieldBindingAndHiddenColumns)
{
    addAll();
    // The view is named after its grid plus "View", and each column after the view plus its field
    // as written. That is why this column is "...STOK_KODU", in the case given to KolonEkle.
    EXPECT_EQ(v->objectName(), "grdAramaView");
    GridColumn* code = grid.findChild<GridColumn*>("grdAramaViewSTOK_KODU");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(v->displayText(0, code), "A-100"); // bound case-insensitively

    code->setVisible(false);
    EXPECT_TRUE(v->isColumnHidden(code->index()));
    // GridRow reads by field name, whether or not the column is hidden.
    EXPECT_EQ(GridRow(v, 2).text("stok_kodu"), "B-300"); // code still reads hidden fields

    GridColumn* unbound = KolonEkle(v, "KAMPANYA FIYATI", "YOK_BOYLE_ALAN", 80);
    // A field the result lacks gives an invalid value and empty text, not an error.
    EXPECT_FALSE(v->value(0, unbound).isValid());
    EXPECT_EQ(v->displayText(0, unbound), "");
    unbound->setField("stok_adi"); // firm layouts rebind columns
    EXPECT_EQ(v->displayText(0, unbound), "BALATA ÖN");
}

TEST_F(GridFixture, DisplayTextOfEveryKindAndBadCells)
{
    addAll();
    struct Case { int row; const char* column; const char* expected; };
    // Money uses Turkish separators: 1234.5 shows as "1.234,50", and the text "12,5" is read as
    // 12.5 and shown as "12,50".
    const Case cases[] = {
        {0, "grdAramaViewSTOK_BAKIYE", "12"},
        {2, "grdAramaViewSTOK_BAKIYE", "-3"},
        {3, "grdAramaViewSTOK_BAKIYE", ""},          // NULL
        {0, "grdAramaViewLISTE_FIAT", "1.234,50"},    // money template format
        {1, "grdAramaViewLISTE_FIAT", ""},            // NULL
        {2, "grdAramaViewLISTE_FIAT", ""},            // empty text where a number belongs
        {3, "grdAramaViewLISTE_FIAT", ""},            // not a number
        {4, "grdAramaViewLISTE_FIAT", "12,50"},       // numeric text
        {0, "grdAramaViewTARIH", "04.03.2026"},
        {1, "grdAramaViewTARIH", ""},
        {0, "grdAramaViewEBELGE", "Yazdır"},          // icon with its text
        {2, "grdAramaViewEBELGE", ""},                // value no icon knows
        {0, "grdAramaViewstok_durum", ""},            // icons carry no text
    };
    for (const Case& c : cases) {
        GridColumn* col = v->columnByName(QString::fromUtf8(c.column));
        ASSERT_NE(col, nullptr) << c.column;
        EXPECT_EQ(v->displayText(c.row, col).toStdString(), c.expected) << c.column << " row " << c.row;
    }
    // The money column aligns its cells right.
    EXPECT_EQ(v->columnByName("grdAramaViewLISTE_FIAT")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Header captions are centred.
    EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignCenter, int(Qt::AlignCenter));
}

TEST(GridIconsTest, KnownValuesHaveDrawnIconsAndUnknownOnesNothing)
{
    const auto states = GridIconMap::stockStates();
    for (const char* code : {"1VAR", "2KRT", "3YOL", "4SU", "3ARA", "3MAL", "3TOP", "5YOK"}) {
        // Lookup ignores trailing spaces.
        const GridIconItem* item = states->find(QString::fromLatin1(code) + "  "); // char(n) padding
        ASSERT_NE(item, nullptr) << code;
        // Small pixmaps are 16 pixels square and Large ones 24.
        const QImage small = GridIcons::pixmap(item->icon, IconSize::Small).toImage();
        const QImage large = GridIcons::pixmap(item->icon, IconSize::Large).toImage();
        EXPECT_EQ(small.size(), QSize(16, 16)) << code;
        EXPECT_EQ(large.size(), QSize(24, 24)) << code;
        // More than 60 non-transparent pixels shows the icon is really drawn, not an empty pixmap
        // of the right size.
        EXPECT_GT(gridtest::inked(small, small.rect(), Qt::transparent, 0), 60) << code;
    }
    const auto purchase = GridIconMap::purchaseBasket();
    for (const QString& code : GridIcons::purchaseCodes()) {
        const GridIconItem* item = purchase->find(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        EXPECT_FALSE(GridIcons::pixmap(item->icon).isNull()) << code.toStdString();
    }
    // "134" appears in the fixture's STOKICON but has no entry, so that cell shows no icon.
    EXPECT_EQ(purchase->find("134"), nullptr);
    EXPECT_TRUE(GridIcons::pixmap("alim-134").isNull());
    // Different codes get different pictures.
    EXPECT_NE(GridIcons::pixmap("alim-12").toImage(), GridIcons::pixmap("alim-1").toImage());

    const auto eq = GridIconMap::equivalents();
    // 0 has no entry, while 1 and 2 do.
    EXPECT_EQ(eq->find(0), nullptr);
    EXPECT_EQ(eq->find(1)->icon, "muadil-var");
    EXPECT_EQ(eq->find(2.0)->icon, "muadil-yok");   // numbers of any type
    EXPECT_EQ(eq->find(QVariant()), nullptr);
    EXPECT_EQ(GridIconMap::flag("not")->find(true)->icon, "not");
    // flag("kilit", "E") maps only "E".
    EXPECT_EQ(GridIconMap::flag("kilit", "E")->find("H"), nullptr);
    for (const QString& name : GridIcons::names())
        EXPECT_TRUE(GridIcons::exists(name)) << name.toStdString();
}

TEST(GridColours, StoredColourValuesHaveRedInTheLowByte)
{
    // 16764108 is 0xFFCCCC: the low byte 0xCC gives red 204, the middle byte green 204, the high
    // byte 0xFF blue 255.
    EXPECT_EQ(DelphiColor(16764108), QColor(204, 204, 255)); // even rows of the merge grid
    // 7829503 is 0x7777FF, giving red 255 and green and blue 119.
    EXPECT_EQ(DelphiColor(7829503), QColor(255, 119, 119));  // overdue rows: red
    EXPECT_EQ(DelphiColor(0), QColor(0, 0, 0));
}

// The callbacks throw a DbError or a std::runtime_error; the grid falls back to an empty style or
// an empty hint for the call that threw.
TEST_F(GridFixture, ThrowingCallbacksGiveDefaultsAndNoHint)
{
    GridColumn* code = addAll();
    v->setRowStyle([](const GridRow&) -> GridCellStyle { throw db::DbError("Field 'KAMPANYA' not found"); });
    code->setCellStyle([](const GridRow& r, const GridColumn&) -> GridCellStyle {
        if (r.row() == 1)
            throw std::runtime_error("boom");
        return {QColor(1, 2, 3), {}, {}};
    });
    code->setHint([](const GridRow&, const GridColumn&) -> QString { throw db::DbError("lost", db::DbError::Kind::Connection); });
    // The row style throws every time, so each row gets an empty style.
    EXPECT_TRUE(v->rowStyleOf(0).isEmpty());
    EXPECT_TRUE(v->cellStyleOf(1, code).isEmpty());
    // Row 0 does not throw and keeps its colour; only the row that threw loses its style.
    EXPECT_EQ(v->cellStyleOf(0, code).background, QColor(1, 2, 3));
    EXPECT_EQ(v->cellHint(0, code), "");
    // Painting runs the throwing callbacks on every cell, and no exception leaves grab().
    EXPECT_NO_THROW(grid.grab());
}

TEST_F(GridFixture, HintsAreComputedOnlyForTheHoveredCell)
{
    addAll();
    GridColumn* state = v->columnByField("stok_durum");
    std::vector<int> asked;
    // Records the row each hint is asked for.
    state->setHint([&](const GridRow& r, const GridColumn& c) {
        asked.push_back(r.row());
        return QStringLiteral("%1: %2").arg(c.caption(), r.text("stok_durum"));
    });
    v->columnByField("stok_adi")->setHeaderHint("Ürünün adı");
    grid.show();
    grid.grab(); // painting every cell asks for no hint
    EXPECT_TRUE(asked.empty());

    const QPoint pos = cellCenter(2, state);
    // The tooltip help event the viewport would get with the mouse at the centre of row 2's state
    // cell.
    QHelpEvent help(QEvent::ToolTip, pos, v->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(v->viewport(), &help);
    EXPECT_EQ(asked, std::vector<int>{2});
    // Built from the caption "Stok" and row 2's code "3YOL".
    EXPECT_EQ(QToolTip::text(), "Stok: 3YOL");

    // The header hint is served as the header's ToolTipRole; a column without one returns an
    // invalid value.
    EXPECT_EQ(v->model()->headerData(v->columnByField("stok_adi")->index(), Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Ürünün adı");
    EXPECT_FALSE(v->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QToolTip::hideText();
}

// One way the model can answer a posted edit. It holds whether editPosted or editFailed should
// follow, and for failures the message editFailed should carry.
struct PostCase {
    const char* name;
    std::function<bool(int, const QString&, const QVariant&)> handler;
    bool posted;
    const char* failure;
};

TEST_F(GridFixture, CheckBoxEditIsPostedWhenTheFocusMoves)
{
    const PostCase cases[] = {
        {"accepted", [](int, const QString&, const QVariant&) { return true; }, true, ""},
        {"refused", [](int, const QString&, const QVariant&) { return false; }, false, "Değişiklik kaydedilemedi."},
        {"server error", [](int, const QString&, const QVariant&) -> bool { throw db::DbError("Sepet kilitli"); }, false,
         "Sepet kilitli"},
    };
    GridColumn* onay = addAll();
    onay->setEditable(true);
    grid.show();
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since an accepted case leaves row 0 checked.
        table.setRows(products());
        std::vector<std::pair<int, QVariant>> calls;
        // Wraps the case's handler to record each write the grid attempts.
        table.setEditable("sp_onay", [&](int row, const QString& f, const QVariant& val) {
            calls.emplace_back(row, val);
            return c.handler(row, f, val);
        });
        QSignalSpy posted(v, &GridView::editPosted);
        QSignalSpy failed(v, &GridView::editFailed);

        // A click on row 0's box shows it checked at once, before anything is written.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCenter(0, onay));
        EXPECT_TRUE(v->hasPendingEdit());
        EXPECT_TRUE(calls.empty()); // nothing written while the focus stays on the cell
        EXPECT_EQ(v->model()->index(0, onay->index()).data(Qt::CheckStateRole).toInt(), Qt::Checked);

        // Moving to another row posts the pending edit, as exactly one write of 1 for row 0.
        v->setFocusedRow(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, 0);
        EXPECT_EQ(calls[0].second, QVariant(1));
        EXPECT_FALSE(v->hasPendingEdit());
        EXPECT_EQ(posted.count(), c.posted ? 1 : 0);
        EXPECT_EQ(failed.count(), c.posted ? 0 : 1);
        if (!c.posted) {
            // editFailed's third argument is the message: the fixed text for a refusal, the
            // DbError text for a throw.
            EXPECT_EQ(failed.at(0).at(2).toString().toStdString(), c.failure);
        }
        // A failed post puts the cell back to 0 and the box back to unchecked.
        EXPECT_EQ(table.cell(0, 8), QVariant(c.posted ? 1 : 0));
        EXPECT_EQ(v->model()->index(0, onay->index()).data(Qt::CheckStateRole).toInt(),
                  c.posted ? Qt::Checked : Qt::Unchecked);
    }
}

TEST_F(GridFixture, CheckBoxEditsThroughKeysAndExplicitPost)
{
    GridColumn* onay = addAll();
    std::vector<int> posts;
    table.setEditable("sp_onay", [&](int row, const QString&, const QVariant&) {
        posts.push_back(row);
        // The rows are reloaded inside the handler while the post is under way; posts and
        // hasPendingEdit below show the post still completes.
        table.setRows(products()); // the basket reloads after every post
        return true;
    });
    grid.show();
    v->setFocusedRow(1);
    v->setCurrentIndex(v->model()->index(1, onay->index()));
    QTest::keyClick(v, Qt::Key_Space); // read-only column: nothing happens
    EXPECT_FALSE(v->hasPendingEdit());

    onay->setEditable(true);
    QTest::keyClick(v, Qt::Key_Space);
    ASSERT_TRUE(v->hasPendingEdit());
    QTest::keyClick(v, Qt::Key_Escape); // cancels the edit
    EXPECT_FALSE(v->hasPendingEdit());
    // With nothing pending, postEdit returns true without calling the model.
    EXPECT_TRUE(v->postEdit());
    EXPECT_TRUE(posts.empty());

    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(v->postEdit()); // the tab is left or an order is submitted
    EXPECT_EQ(posts, std::vector<int>{1});
    EXPECT_FALSE(v->hasPendingEdit());
}

TEST_F(GridFixture, EnterAndDoubleClickReportSourceRowAndColumn)
{
    addAll();
    grid.show();
    v->sortBy("STOK_BAKIYE", Qt::DescendingOrder); // screen order differs from the result's
    QSignalSpy dbl(v, &GridView::cellDoubleClicked);
    QSignalSpy enter(v, &GridView::enterPressed);
    GridColumn* name = v->columnByField("stok_adi");

    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cellCenter(0, name));
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toInt(), 0); // 12 is the largest balance: source row 0
    EXPECT_EQ(dbl.at(0).at(1).value<GridColumn*>(), name);

    v->setFocusedRow(4);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the view, so the test can read whether the event was accepted.
    QApplication::sendEvent(v, &key);
    EXPECT_TRUE(key.isAccepted()); // swallowed
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 4);

    // With no rows left, Return is not accepted and enterPressed is not emitted.
    table.setRows({});
    QKeyEvent onEmpty(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(v, &onEmpty);
    EXPECT_FALSE(onEmpty.isAccepted()); // left to the window's default button
    EXPECT_EQ(enter.count(), 1);
}

TEST_F(GridFixture, IncrementalSearchIsTurkishCaseInsensitive)
{
    addAll();
    grid.show();
    v->setCurrentIndex(v->model()->index(0, v->columnByField("stok_adi")->index()));
    // With search off, a typed letter does not move the focused row.
    typeText(v, "i");
    EXPECT_EQ(v->focusedRow(), 0) << "search is off by default";

    v->setIncrementalSearch(true);
    typeText(v, "i");
    // Going down from row 0, row 1 "ışık" starts with dotless ı, which i does not match. Row 2 is
    // the first hit.
    EXPECT_EQ(v->focusedRow(), 2); // İŞÇİ ELDİVENİ: i matches İ, not I
    typeText(v, QStringLiteral("ç"));
    // The search text is now "iç": İŞÇİ fails on Ş against ç, and row 4 matches.
    EXPECT_EQ(v->focusedRow(), 4); // iç lastik
    typeText(v, "x");
    EXPECT_EQ(v->focusedRow(), 4); // no row: the letter is refused
    EXPECT_EQ(v->searchText(), QStringLiteral("iç"));
    QTest::keyClick(v, Qt::Key_Backspace);
    EXPECT_EQ(v->searchText(), "i");
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(v->searchText(), "");
    typeText(v, QStringLiteral("IŞ"));
    EXPECT_EQ(v->focusedRow(), 1); // ışık: dotless, found after wrapping round
}

TEST_F(GridFixture, MultiSelectKeepsTheOrderOfSelection)
{
    addAll();
    grid.show();
    GridColumn* name = v->columnByField("stok_adi");
    v->setMultiSelect(true);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCenter(3, name));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(1, name));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(4, name));
    // Ctrl-clicks add rows in click order, not in row order.
    EXPECT_EQ(v->selectedRows(), (QList<int>{3, 1, 4}));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(1, name));
    // Ctrl-clicking a selected row removes it, and the others keep their order.
    EXPECT_EQ(v->selectedRows(), (QList<int>{3, 4}));

    v->setMultiSelect(false);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCenter(2, name));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(0, name));
    // With multi-select off, a ctrl-click replaces the selection instead of adding to it.
    EXPECT_EQ(v->selectedRows(), (QList<int>{0}));
}

TEST_F(GridFixture, FooterSummariesSkipBadCellsAndFollowTheData)
{
    addAll();
    GridSummary* sum = AltToplamEkle(v, "LISTE_FIAT", "Toplam", 1, ",0.00;-,0.00");
    // "stok_bakiye" finds the STOK_BAKIYE column, since fields match regardless of case.
    GridSummary* max = AltToplamEkle(v, "stok_bakiye", "En çok", 3, ",0.;-,0.");
    GridSummary* count = AltToplamEkle(v, "STOK_KODU", "Adet", 4, "");
    GridSummary* dates = AltToplamEkle(v, "TARIH", "Son", 3, "dd.mm.yyyy");
    EXPECT_EQ(AltToplamEkle(v, "telafi", "Gün", 3, ""), nullptr); // no column shows that field
    EXPECT_EQ(AltToplamEkle(v, "LISTE_FIAT", "", 2, ""), nullptr); // not a summary kind
    ASSERT_TRUE(sum && max && count && dates);

    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 1247.0); // 1234,5 + "12,5"; NULL, "" and "abc" skipped
    EXPECT_EQ(sum->text(), "Toplam : 1.247,00");
    // The largest balance is 12; the NULL balance is ignored.
    EXPECT_EQ(max->text(), QStringLiteral("En çok : 12"));
    // Five rows, counted on stok_kodu.
    EXPECT_EQ(count->text(), "Adet : 5");
    // The latest TARIH is t plus two days.
    EXPECT_EQ(dates->text(), "Son : 06.03.2026");
    EXPECT_EQ(sum->column(), v->columnByField("LISTE_FIAT"));

    table.setEditable("LISTE_FIAT", [](int, const QString&, const QVariant&) { return true; });
    ASSERT_TRUE(table.setData(table.index(0, 3), 100.0)); // a posted edit moves the footer
    // Row 0's price is now 100, so the sum is 100 + 12.5 = 112.5, shown as "112,50".
    EXPECT_EQ(sum->text(), "Toplam : 112,50");
    table.setRows({});
    // With no rows the sum shows zero; count and max follow below.
    EXPECT_EQ(sum->text(), "Toplam : 0,00");
    EXPECT_EQ(count->text(), "Adet : 0");
    EXPECT_EQ(max->text(), ""); // nothing to show
    EXPECT_TRUE(grid.findChild<QWidget*>() != nullptr);
    EXPECT_TRUE(v->footer()->isVisibleTo(&grid));

    // "#,###.##" prints nothing for zero, as the report grids always did
    GridSummary* report = AltToplamEkle(v, "STOK_BAKIYE", "Toplam", 1, "#,###.##");
    // The data is still empty here, so the sum is 0 and "#,###.##" leaves only the caption.
    EXPECT_EQ(report->text(), "Toplam : ");
}

TEST_F(GridFixture, LayoutRoundTripThroughTheUserStore)
{
    QTemporaryDir dir;
    // The tavo folder does not exist yet; saving creates it, as the later load shows.
    FileGridLayoutStore store(dir.filePath("tavo/grid-layout.json"));
    addAll();
    v->columnByField("stok_adi")->setWidth(333);
    v->columnByField("TARIH")->setVisible(false);
    v->saveLayout(store);

    // A second grid with the same name reads the first one's saved entry, since entries are keyed
    // by object names.
    Table other{kFields, products()};
    Grid again(QStringLiteral("grdArama"));
    again.view()->setSourceModel(&other);
    KolonEkle(again.view(), "ÜRÜN ADI", "stok_adi", 160);
    again.view()->addColumn("Tarih", "TARIH", 80);
    again.view()->restoreLayout(store, GridLayoutWidths); // the search grid keeps only widths
    EXPECT_EQ(again.view()->columnByField("stok_adi")->width(), 333);
    EXPECT_TRUE(again.view()->columnByField("TARIH")->isVisible());
    again.view()->restoreLayout(store); // the approval queue keeps visibility too
    EXPECT_FALSE(again.view()->columnByField("TARIH")->isVisible());

    Grid queue(QStringLiteral("grdSiparisOnay"));
    KolonEkle(queue.view(), "Sipariş No", "siparis_no", 90)->setWidth(55);
    queue.view()->saveLayout(store);
    // Entries are keyed by view name, then by column object name.
    EXPECT_EQ(store.load("grdAramaView").value("grdAramaViewstok_adi").width, 333); // other grids kept

    QFile damaged(store.path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ not json");
    damaged.close();
    // An unparsable file loads as an empty layout instead of throwing.
    EXPECT_TRUE(store.load("grdAramaView").isEmpty());
    EXPECT_NO_THROW(again.view()->restoreLayout(store));
    // Restoring an empty layout leaves the current widths alone.
    EXPECT_EQ(again.view()->columnByField("stok_adi")->width(), 333);

    EXPECT_TRUE(FileGridLayoutStore::defaultPath("tavo").endsWith("/tavo/grid-layout.json"));
    // The folder name is cleaned, so "../x" cannot reach the parent folder.
    EXPECT_FALSE(FileGridLayoutStore::defaultPath("../x").contains(".."));
}

TEST_F(GridFixture, RowsGrowToFitTheirTextOnlyWhenAsked)
{
    // One short note and one made of 20 repeats, which needs many lines in a 120-pixel column.
    Table memo{{"NOT"}, {{QStringLiteral("kısa")}, {QString("uzun bir not ").repeated(20)}}};
    v->setSourceModel(&memo);
    v->addColumn("Not", "NOT", 120, GridColumnKind::Memo);
    grid.show();
    QApplication::processEvents();
    // By default all rows share one height, however long their text.
    EXPECT_EQ(v->rowHeight(0), v->rowHeight(1));

    v->setAutoRowHeight(true);
    QApplication::processEvents();
    // With auto height, the long note's row is more than three times the height of the short one.
    EXPECT_GT(v->rowHeight(1), 3 * v->rowHeight(0));

    v->setAutoRowHeight(false);
    // Turning auto height off restores equal heights at once, without another pass of the event
    // loop.
    EXPECT_EQ(v->rowHeight(0), v->rowHeight(1));
}

TEST_F(GridFixture, SortingUsesNumbersDatesAndTurkishOrder)
{
    addAll();
    // Lists the source row behind each screen row, top to bottom.
    auto order = [&] {
        QList<int> rows;
        for (int i = 0; i < v->rowCount(); ++i)
            rows << v->sourceRowOf(i);
        return rows;
    };
    v->sortBy("stok_adi");
    EXPECT_EQ(order(), (QList<int>{0, 3, 1, 4, 2})); // BALATA, Isıtıcı, ışık, iç, İŞÇİ: I/ı before İ/i
    v->sortBy("STOK_BAKIYE");
    EXPECT_EQ(order(), (QList<int>{3, 2, 1, 4, 0})); // NULL first, then -3, 0, 7.5, 12
    v->sortBy("TARIH", Qt::DescendingOrder);
    // Only the three dated rows are checked, newest first: t plus two days, t plus one day, t.
    EXPECT_EQ(order().mid(0, 3), (QList<int>{4, 2, 0}));
    v->clearSort();
    EXPECT_EQ(order(), (QList<int>{0, 1, 2, 3, 4}));
    // With no sort, view rows and source rows coincide.
    EXPECT_EQ(v->viewRowOf(3), 3);
}

TEST(GridBuildersTest, ReportGridOfTheCommissionSheet)
{
    Table rows{{"TIPI", "BELGE_NO", "TUTAR", "PRIM"}, {{"F", "A1", 1000.0, 50.0}, {"F", "A2", 234.56, 11.7}}};
    Grid grid(QStringLiteral("grdPrim"));
    GridView* v = grid.view();
    v->setSourceModel(&rows);
    KolonEkle(v, "Tipi", "TIPI", 100);
    KolonEkle(v, "Belge No", "BELGE_NO", 100);
    GridColumn* tutar = ParaKolonEkle(v, "Tutar", "TUTAR", RepositoryCurrencyItem2(), 100);
    ParaKolonEkle(v, "Prim", "PRIM", RepositoryCurrencyItem2(), 100);
    AltToplamEkle(v, "TUTAR", "Toplam", 1, "#,###.##");
    AltToplamEkle(v, "PRIM", "Toplam", 1, "#,###.##");

    EXPECT_EQ(v->columnCount(), 4);
    EXPECT_EQ(tutar->objectName(), "grdPrimViewTUTAR");
    EXPECT_EQ(tutar->kind(), GridColumnKind::Money);
    // 234.56 is shown with a comma as the decimal separator.
    EXPECT_EQ(v->displayText(1, tutar), "234,56");
    // 1000 + 234.56 = 1234.56, shown as "1.234,56".
    EXPECT_EQ(v->summaries()[0]->text(), "Toplam : 1.234,56");
    // 50 + 11.7 = 61.7; the optional # digits drop the trailing zero, so it shows "61,7".
    EXPECT_EQ(v->summaries()[1]->text(), "Toplam : 61,7");
    // A null view gives back a null column.
    EXPECT_EQ(KolonEkle(nullptr, "x", "y", 1), nullptr);
}

TEST(GridBuildersTest, ImageComboDoldurTakesTheRemainingRowsOfTheResult)
{
    db::RowSet rs = gridtest::makeRows({"ONAYLANMIS", "ACIKLAMA"},
                                       {{"H", "Beklemede"}, {"E", "Aktarildi"}, {"X", "Hata Aktarılamadı"}});
    rs.first();
    rs.next(); // the first row was read already
    QComboBox combo;
    // Fills from the current row to the end, so H is skipped and E and X become items. The first
    // column becomes item data and the second the item text.
    ImageComboDoldur(&combo, rs);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Hata Aktarılamadı"));
    EXPECT_EQ(combo.itemData(0).toString(), "E");
    // Filling consumes the rows, leaving the set at eof.
    EXPECT_TRUE(rs.eof());

    GridIconMap states; // a column that shows a description per value
    rs.first();
    // Started from the first row, all three values are mapped, each with its description as text.
    ImageComboDoldur(states, rs);
    EXPECT_EQ(states.find("H")->text, "Beklemede");
    EXPECT_EQ(states.find("Z"), nullptr);
    db::RowSet empty;
    EXPECT_NO_THROW(ImageComboDoldur(&combo, empty));
    // An empty set adds nothing and leaves the existing items in place.
    EXPECT_EQ(combo.count(), 2);
}

TEST(GridCardViewTest, CardsShowCaptionedLinesAndReportTheCard)
{
    Table people{{"CARI_KOD", "CARI_ISIM", "BAKIYE"},
                 {{"C001", "Öztürk Oto", 1500.5}, {"C002", "Işık Yedek", QVariant()}}};
    GridCardView cv;
    cv.setObjectName("cvPersons");
    cv.addRow("Cari Kod", "CARI_KOD");
    // "cari_isim" binds to CARI_ISIM regardless of case.
    cv.addRow("Cari İsim", "cari_isim");
    cv.addRow("Bakiye", "BAKIYE", ",0.00;-,0.00");
    cv.setSourceModel(&people);
    cv.resize(500, 300);
    cv.show();
    QApplication::processEvents();

    EXPECT_EQ(cv.cardCount(), 2);
    // lineText(card, line) gives "caption : value", with the value formatted by the line's format.
    EXPECT_EQ(cv.lineText(0, 2), "Bakiye : 1.500,50");
    EXPECT_EQ(cv.lineText(1, 1), QStringLiteral("Cari İsim : Işık Yedek"));
    // A NULL value leaves only the caption and the separator.
    EXPECT_EQ(cv.lineText(1, 2), "Bakiye : ");

    QSignalSpy dbl(&cv, &GridCardView::cardDoubleClicked);
    QSignalSpy enter(&cv, &GridCardView::enterPressed);
    // The source index of the second person's first field, mapped to its card's rect.
    const QRect second = cv.visualRect(people.index(1, 0));
    ASSERT_TRUE(second.isValid());
    QTest::mouseDClick(cv.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toInt(), 1);
    // Return reports the card that the double click made current.
    QTest::keyClick(&cv, Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 1);
}

TEST(GridMasterDetailTest, DetailFollowsTheFocusedMasterRow)
{
    Table orders{{"siparis_no", "tarih"}, {{101, "01.12.2026"}, {102, "02.12.2026"}, {103, "03.12.2026"}}};
    Table lines{{"siparis_no", "stok_kodu", "miktar"},
                {{101, "A", 1}, {102, "B", 2}, {102, "C", 3}, {101, "D", 4}}};
    GridMasterDetail g(QStringLiteral("grdSOS"));
    g.master()->setSourceModel(&orders);
    KolonEkle(g.master(), "Siparis No", "siparis_no", 80);
    // The detail shows the lines whose siparis_no equals that of the focused master row.
    Grid* detail = g.addKeyedDetail("Stok Bilgileri", "grdSOSL", &lines, "siparis_no", "siparis_no");
    KolonEkle(detail->view(), "Stok Kodu", "stok_kodu", 80);

    EXPECT_EQ(g.detailTabs()->tabText(0), "Stok Bilgileri");
    auto codes = [&] {
        QStringList c;
        for (int r = 0; r < detail->view()->rowCount(); ++r)
            c << detail->view()->value(r, "stok_kodu").toString();
        return c;
    };
    EXPECT_EQ(codes(), (QStringList{"A", "D"})); // first order focused after load
    g.master()->setFocusedRow(1);
    EXPECT_EQ(codes(), (QStringList{"B", "C"}));
    g.master()->setFocusedRow(2);
    EXPECT_TRUE(codes().isEmpty()); // an order without lines
    orders.setRows({});
    EXPECT_TRUE(codes().isEmpty());

    QSignalSpy failed(&g, &GridMasterDetail::detailFailed);
    std::vector<int> loads;
    // A loader detail: the callback gets the master row and the detail view to fill.
    g.addDetail("Ürünler", "grdMarkaUrun", [&](int row, GridView&) {
        loads.push_back(row);
        if (row == 0)
            throw db::DbError("Invalid object name 'tb_urun'");
    });
    // With the new tab current, reloading the master runs its loader for the first row, which
    // throws.
    g.detailTabs()->setCurrentIndex(1);
    orders.setRows({{201, "x"}, {202, "y"}});
    // The DbError reaches detailFailed instead of escaping setRows.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "Invalid object name 'tb_urun'");
    g.master()->setFocusedRow(1);
    // A later focus change still loads, so the earlier throw left the detail working.
    EXPECT_EQ(loads.back(), 1);
}

} // namespace
