// The record navigator: moving by one row, a page and to either end in the order the rows show,
// its buttons enabled by where the focus is, and the bookmark.
#include "ui/Grid.h"
#include "ui/GridNavigator.h"
#include "db/RowSetModel.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace liste;

TEST(GridNavigator, MovesInTheShownOrderAndKeepsABookmark)
{
    db::RowSet rows({QStringLiteral("NO")});
    for (int i = 0; i < 25; ++i)
        rows.appendRow({i});
    db::RowSetModel model;
    model.setRowSet(rows);
    Grid grid(QStringLiteral("grdDeneme"));
    GridView* v = grid.view();
    v->setSourceModel(&model);
    v->addColumn(QStringLiteral("No"), QStringLiteral("NO"), 60, GridColumnKind::Number);
    GridNavigator nav(v, QStringLiteral("navDeneme"), nullptr, true);
    EXPECT_EQ(nav.btnFirst->objectName(), QStringLiteral("navDenemeFirst"));

    v->setFocusedRow(0);
    EXPECT_FALSE(nav.btnFirst->isEnabled());
    EXPECT_FALSE(nav.btnPrior->isEnabled());
    EXPECT_TRUE(nav.btnNext->isEnabled());
    EXPECT_FALSE(nav.btnGotoBookmark->isEnabled());

    nav.btnNext->click();
    EXPECT_EQ(v->focusedRow(), 1);
    nav.btnNextPage->click();
    EXPECT_EQ(v->focusedRow(), 1 + GridNavigator::PageRows);
    nav.setBookmark();
    nav.btnLast->click();
    EXPECT_EQ(v->focusedRow(), 24);
    EXPECT_FALSE(nav.btnNext->isEnabled());
    nav.btnNextPage->click();
    EXPECT_EQ(v->focusedRow(), 24) << "the end stops the page step";
    nav.btnGotoBookmark->click();
    EXPECT_EQ(v->focusedRow(), 1 + GridNavigator::PageRows);
    nav.btnPriorPage->click();
    nav.btnPriorPage->click();
    EXPECT_EQ(v->focusedRow(), 0);

    // sorted the other way round, "next" follows the rows as they show
    v->setSortingAllowed(true);
    v->sortBy(QStringLiteral("NO"), Qt::DescendingOrder);
    nav.first();
    EXPECT_EQ(v->focusedRow(), 24);
    nav.next();
    EXPECT_EQ(v->focusedRow(), 23);
}
