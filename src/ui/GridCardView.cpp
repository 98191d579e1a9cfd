/*
 * Shows each row of a source model as a card of "caption : value" lines, painted by a private
 * delegate and laid out as a wrapping, left-to-right list of items of one size. The view keeps the
 * line definitions and a lower-cased field-name map, which is rebuilt when the model resets,
 * changes its headers or changes its layout. The delegate reads both through value(), cardRows()
 * and cardSize(). Card numbers are the model's row numbers, and clicks, double clicks and Enter
 * are sent out as signals carrying them.
 */
#include "ui/GridCardView.h"

#include "core/util/Format.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace liste {

class GridCardDelegate : public QStyledItemDelegate {
public:
    explicit GridCardDelegate(GridCardView* v) : QStyledItemDelegate(v), v_(v) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // Selected cards are filled with the selection colour and all others with firstRow, so
        // cards do not alternate like grid rows.
        const GridStyle& st = v_->gridStyle();
        const bool selected = opt.state & QStyle::State_Selected;
        const QRect card = opt.rect.adjusted(2, 2, -2, -2);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(selected ? st.selection.darker(120) : st.gridLines.darker(140));
        p->setBrush(selected ? st.selection : st.firstRow);
        p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const QFontMetrics fm(opt.font);
        // The caption column is as wide as the widest caption plus " : ", so the values on every
        // line start at the same x. It is measured again for each painted card.
        int captionWidth = 0;
        for (const GridCardRow& r : v_->cardRows())
            if (!r.caption.isEmpty())
                captionWidth = std::max(captionWidth, fm.horizontalAdvance(r.caption + QStringLiteral(" : ")));
        // Same line-height formula as cardSize(), so the lines fill the card: a font height of 16
        // gives 20 px per line.
        const int lh = fm.height() + 4;
        int y = card.y() + 4;
        const int x = card.x() + 6;
        const int w = card.width() - 12;
        QFont bold = opt.font;
        bold.setBold(true);
        for (size_t i = 0; i < v_->cardRows().size(); ++i) {
            const GridCardRow& r = v_->cardRows()[i];
            // Each line is read by field name from the card's model row and formatted with that
            // line's own format.
            const QString value = format::FormatValue(v_->value(idx.row(), r.field), r.format);
            p->setPen(selected ? st.selectionText : st.text);
            if (!r.caption.isEmpty()) {
                p->setFont(bold);
                p->drawText(QRect(x, y, captionWidth, lh), Qt::AlignLeft | Qt::AlignVCenter, r.caption + QStringLiteral(" : "));
                p->setFont(opt.font);
                // The value is elided on the right to the width left after the caption column.
                p->drawText(QRect(x + captionWidth, y, w - captionWidth, lh), Qt::AlignLeft | Qt::AlignVCenter,
                            fm.elidedText(value, Qt::ElideRight, w - captionWidth));
            } else {
                p->setFont(opt.font);
                p->drawText(QRect(x, y, w, lh), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(value, Qt::ElideRight, w));
            }
            y += lh;
        }
        p->restore();
    }

    // Every card reports the same size, which matches setUniformItemSizes in the constructor.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return v_->cardSize(); }

private:
    GridCardView* v_;
};

GridCardView::GridCardView(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new GridCardDelegate(this));
    // ListMode with left-to-right flow and wrapping lays the cards out as a grid, and Adjust
    // reflows them when the view is resized.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(2);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A plain click is re-emitted with the model row of the clicked card.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { Q_EMIT cardClicked(i.row()); });
}

void GridCardView::setSourceModel(QAbstractItemModel* m)
{
    // Drops every connection from the old model to this view, so a replaced model no longer
    // triggers map rebuilds.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    setModel(m);
    if (m) {
        connect(m, &QAbstractItemModel::modelReset, this, &GridCardView::rebuildFieldMap);
        connect(m, &QAbstractItemModel::headerDataChanged, this, &GridCardView::rebuildFieldMap);
        connect(m, &QAbstractItemModel::layoutChanged, this, &GridCardView::rebuildFieldMap);
    }
    // Rebuilt at once, so value() can find fields before the new model sends any reset.
    rebuildFieldMap();
}

void GridCardView::rebuildFieldMap()
{
    fieldMap_ = modelFieldColumns(model());
    viewport()->update();
}

// Lookup is case-insensitive: the key is lower-cased to match the map's lower-case field names.
int GridCardView::fieldIndex(const QString& field) const { return fieldMap_.value(field.toLower(), -1); }

void GridCardView::addRow(const QString& caption, const QString& field, const QString& format)
{
    rows_.push_back({caption, field, format});
    // The card height depends on the number of lines, so the item layout must be redone.
    scheduleDelayedItemsLayout();
}

void GridCardView::setCardWidth(int pixels)
{
    // Widths below 40 are raised to 40: setCardWidth(10) gives 40.
    cardWidth_ = std::max(40, pixels);
    scheduleDelayedItemsLayout();
}

void GridCardView::setGridStyle(const GridStyle& style)
{
    style_ = style;
    viewport()->update();
}

QSize GridCardView::cardSize() const
{
    const int lh = fontMetrics().height() + 4;
    // A card with no lines still gets one line of height: with no rows and 20 px lines the card is
    // 1*20+12 = 32 px; with three rows it is 72 px.
    return {cardWidth_, int(std::max<size_t>(rows_.size(), 1)) * lh + 12};
}

int GridCardView::cardCount() const { return model() ? model()->rowCount() : 0; }

QVariant GridCardView::value(int card, const QString& field) const
{
    QAbstractItemModel* m = model();
    const int col = fieldIndex(field);
    // Unknown fields, a missing model or an out-of-range card give an invalid value rather than an
    // error.
    if (!m || col < 0 || card < 0 || card >= m->rowCount())
        return {};
    // Read with EditRole for the raw value, and a NULL value is returned as an invalid QVariant.
    const QVariant v = m->data(m->index(card, col), Qt::EditRole);
    return v.isNull() ? QVariant() : v;
}

QString GridCardView::lineText(int card, int line) const
{
    if (line < 0 || line >= int(rows_.size()))
        return {};
    const GridCardRow& r = rows_[size_t(line)];
    const QString value = format::FormatValue(this->value(card, r.field), r.format);
    // Builds the same text the delegate paints: caption "Cari Kod" with value "C001" gives "Cari
    // Kod : C001", and an empty caption gives the value alone.
    return r.caption.isEmpty() ? value : r.caption + QStringLiteral(" : ") + value;
}

int GridCardView::focusedCard() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void GridCardView::setFocusedCard(int card)
{
    // Out-of-range cards are ignored. The index uses modelColumn() so the current index sits in
    // the column the list shows.
    if (model() && card >= 0 && card < model()->rowCount())
        setCurrentIndex(model()->index(card, modelColumn()));
}

void GridCardView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The index is taken at the press point, and the signal is sent only for the left button over
    // a card, after the base handling.
    const QModelIndex i = indexAt(e->position().toPoint());
    QListView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && i.isValid())
        Q_EMIT cardDoubleClicked(i.row());
}

void GridCardView::keyPressEvent(QKeyEvent* e)
{
    // Return or Enter on a current card is consumed here and never reaches QListView. With no
    // current card, the key goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT enterPressed(currentIndex().row());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

} // namespace liste
