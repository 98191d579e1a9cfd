#pragma once
// The record navigator under a grid: first, prior page, prior, next, next page, last, and on
// request a bookmark (set / go back to it). Buttons are named "<navigator name>First" ... and are
// enabled by where the focused row is.
//
//   auto* nav = new liste::GridNavigator(grid->view(), "navHareket", parent);
//   layout->addWidget(nav);
#include <QWidget>

class QToolButton;

namespace liste {

class GridView;

class GridNavigator : public QWidget {
    Q_OBJECT
public:
    GridNavigator(GridView* view, const QString& name, QWidget* parent = nullptr, bool bookmark = false);

    static constexpr int PageRows = 10;

    void first();
    void priorPage();
    void prior();
    void next();
    void nextPage();
    void last();
    void setBookmark();   // remembers the focused row
    void gotoBookmark();  // focuses the remembered row again (when it is still there)
    int bookmark() const { return bookmark_; }

    QToolButton* btnFirst;
    QToolButton* btnPriorPage;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnNextPage;
    QToolButton* btnLast;
    QToolButton* btnBookmark = nullptr;
    QToolButton* btnGotoBookmark = nullptr;

private:
    void moveBy(int viewRows);
    void moveTo(int viewRow);
    void update();
    GridView* view_;
    int bookmark_ = -1; // a source row
};

} // namespace liste
