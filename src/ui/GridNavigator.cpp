/*
 * Builds a row of tool buttons that move a GridView's focused row, and enables them from where
 * that row sits in view order. Moves are worked out in view rows (the order on screen) and turned
 * into source rows through sourceRowOf before setFocusedRow. The bookmark keeps a source row.
 * update runs after each move, when the focus changes and on model reset, insert and remove.
 */
#include "ui/GridNavigator.h"

#include "ui/Grid.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace liste {

GridNavigator::GridNavigator(GridView* view, const QString& name, QWidget* parent, bool bookmark)
    : QWidget(parent), view_(view)
{
    setObjectName(name);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(1);
    // Each button's object name is the navigator's name plus a suffix, e.g. "navHareketFirst", and
    // each button calls one member.
    auto button = [&](const char* suffix, const QString& text, const QString& hint, void (GridNavigator::*f)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(name + QLatin1String(suffix));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(26, 22);
        connect(b, &QToolButton::clicked, this, f);
        l->addWidget(b);
        return b;
    };
    btnFirst = button("First", QStringLiteral("|◀"), QStringLiteral("İlk kayıt"), &GridNavigator::first);
    btnPriorPage = button("PriorPage", QStringLiteral("◀◀"), QStringLiteral("Önceki sayfa"), &GridNavigator::priorPage);
    btnPrior = button("Prior", QStringLiteral("◀"), QStringLiteral("Önceki kayıt"), &GridNavigator::prior);
    btnNext = button("Next", QStringLiteral("▶"), QStringLiteral("Sonraki kayıt"), &GridNavigator::next);
    btnNextPage = button("NextPage", QStringLiteral("▶▶"), QStringLiteral("Sonraki sayfa"), &GridNavigator::nextPage);
    btnLast = button("Last", QStringLiteral("▶|"), QStringLiteral("Son kayıt"), &GridNavigator::last);
    if (bookmark) {
        btnBookmark = button("Bookmark", QStringLiteral("☆"), QStringLiteral("İşaret koy"), &GridNavigator::setBookmark);
        btnGotoBookmark = button("GotoBookmark", QStringLiteral("★"), QStringLiteral("İşarete git"),
                                 &GridNavigator::gotoBookmark);
    }
    l->addStretch(1);
    connect(view_, &GridView::focusedRowChanged, this, &GridNavigator::update);
    // Model signals are connected only when the view already has a model.
    if (view_->model()) {
        connect(view_->model(), &QAbstractItemModel::modelReset, this, &GridNavigator::update);
        connect(view_->model(), &QAbstractItemModel::rowsInserted, this, &GridNavigator::update);
        connect(view_->model(), &QAbstractItemModel::rowsRemoved, this, &GridNavigator::update);
    }
    update();
}

void GridNavigator::moveTo(int viewRow)
{
    const int n = view_->rowCount();
    // An empty grid has nothing to focus.
    if (n == 0)
        return;
    // The target is clamped to 0..n-1. E.g. with 25 rows and the focus on view row 20, nextPage
    // asks for 30 and lands on 24.
    view_->setFocusedRow(view_->sourceRowOf(std::clamp(viewRow, 0, n - 1)));
    update();
}

void GridNavigator::moveBy(int viewRows)
{
    const int at = view_->focusedRow();
    // With no focused row, every relative move goes to the first row, backward moves included.
    moveTo(at < 0 ? 0 : view_->viewRowOf(at) + viewRows);
}

void GridNavigator::first() { moveTo(0); }
void GridNavigator::priorPage() { moveBy(-PageRows); }
void GridNavigator::prior() { moveBy(-1); }
void GridNavigator::next() { moveBy(1); }
void GridNavigator::nextPage() { moveBy(PageRows); }
// On an empty grid this passes -1, which moveTo ignores because n is 0.
void GridNavigator::last() { moveTo(view_->rowCount() - 1); }

void GridNavigator::setBookmark()
{
    // Stores a source row, so the mark stays on the same record when the view is re-sorted.
    bookmark_ = view_->focusedRow();
    update();
}

void GridNavigator::gotoBookmark()
{
    // The mark is used only while it is below the row count; otherwise the call just refreshes the
    // buttons.
    if (bookmark_ >= 0 && bookmark_ < view_->rowCount())
        view_->setFocusedRow(bookmark_);
    update();
}

void GridNavigator::update()
{
    const int n = view_->rowCount();
    // at is the focused row's view position, or -1 when nothing is focused.
    const int at = view_->focusedRow() < 0 ? -1 : view_->viewRowOf(view_->focusedRow());
    // start is true past the first row and end before the last. With no focus, at is -1, so end is
    // true for any non-empty grid: next and last stay enabled while first and prior do not.
    const bool start = n > 0 && at > 0, end = n > 0 && at < n - 1;
    btnFirst->setEnabled(start);
    btnPriorPage->setEnabled(start);
    btnPrior->setEnabled(start);
    btnNext->setEnabled(end);
    btnNextPage->setEnabled(end);
    btnLast->setEnabled(end);
    if (btnBookmark) {
        btnBookmark->setEnabled(n > 0);
        btnGotoBookmark->setEnabled(bookmark_ >= 0 && bookmark_ < n);
    }
}

} // namespace liste
