#pragma once
// Records shown as cards of "caption : value" lines (the supplier list, the quick customer panel).
//   auto* cv = new GridCardView(panel); cv->setObjectName("cvPersons");
//   cv->addRow("Cari Kod", "CARI_KOD");
//   cv->addRow("Bakiye", "BAKIYE", ",0.00;-,0.00");
//   cv->setSourceModel(model);
//   connect(cv, &GridCardView::cardDoubleClicked, ...); // row of the source model
#include "ui/Grid.h"

#include <QListView>

namespace liste {

struct GridCardRow {
    QString caption; // empty: the value alone
    QString field;
    QString format;
};

class GridCardView : public QListView {
    Q_OBJECT
public:
    explicit GridCardView(QWidget* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const { return model(); }
    void addRow(const QString& caption, const QString& field, const QString& format = {});
    const std::vector<GridCardRow>& cardRows() const { return rows_; }
    void setCardWidth(int pixels);
    int cardWidth() const { return cardWidth_; }
    void setGridStyle(const GridStyle& style);
    const GridStyle& gridStyle() const { return style_; }

    int cardCount() const;
    QVariant value(int card, const QString& field) const; // invalid when NULL or no such field
    QString lineText(int card, int line) const;            // "Cari Kod : C001" as painted
    int focusedCard() const;
    void setFocusedCard(int card);

Q_SIGNALS:
    void cardClicked(int card);
    void cardDoubleClicked(int card);
    void enterPressed(int card);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class GridCardDelegate;
    void rebuildFieldMap();
    int fieldIndex(const QString& field) const;
    QSize cardSize() const;
    std::vector<GridCardRow> rows_;
    QHash<QString, int> fieldMap_;
    GridStyle style_;
    int cardWidth_ = 220;
};

} // namespace liste
