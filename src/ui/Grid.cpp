/*
 * Implements a table widget on top of QTableView. GridView keeps a list of GridColumn objects,
 * each bound by field name to a column of a source item model, and GridModel shows those columns
 * with the rows in a display order (order_ and inverse_) laid over the source rows. GridDelegate
 * paints the cells, layering row and cell styles and drawing check boxes, icons and pictures,
 * while GridFooter draws summaries that computeSummaries works out lazily. Check-box toggles are
 * held as a single pending edit and written to the source with setData once focus leaves the cell
 * or a sort starts. Each structural change in the source is a full reset that opens with
 * model_->beginReset and closes in onSourceReset. Grid stacks a GridView and its footer in a
 * layout.
 */
#include "ui/Grid.h"

#include "core/util/Format.h"
#include "ui/GridLayoutStore.h"
#include "db/DbError.h"
#include "db/RowSetModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QSet>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace liste {

namespace {
// Header-data role that carries a column's field name; modelFieldName falls back to the display
// caption when a model gives nothing for it.
constexpr int kFieldNameRole = db::RowSetModel::FieldNameRole;
// Horizontal padding in pixels inside a cell, also taken off the column width in sizeHint and used
// around footer text.
constexpr int kPad = 3;

// Overrides only what the style sets: an invalid colour or an unset bold leaves the incoming
// value, so row style, selection and cell style can be layered one after another.
void applyStyle(const GridCellStyle& s, QColor& bg, QColor& fg, bool& bold)
{
    if (s.background.isValid())
        bg = s.background;
    if (s.text.isValid())
        fg = s.text;
    if (s.bold)
        bold = *s.bold;
}

// A point size of zero or less keeps the base font's size; only the bold flag is always applied.
QFont cellFont(const QFont& base, const GridStyle& st, bool bold)
{
    QFont f = base;
    if (st.fontPointSize > 0)
        f.setPointSize(st.fontPointSize);
    f.setBold(bold);
    return f;
}

// Default format for Money columns with no format of their own; compileFormat and
// GridSummary::text both fall back to it, so cells and footer agree.
const QString kMoneyFormat = QStringLiteral(",0.00;-,0.00");
} // namespace

// ---- model the QTableView sees: one column per grid column, rows in display order ----------------

class GridModel : public QAbstractTableModel {
public:
    // Holds no data of its own: every answer is read through the view, which is also its QObject
    // parent.
    explicit GridModel(GridView* v) : QAbstractTableModel(v), v_(v) {}

    // A flat table, so a valid parent has no children; the column count is the grid's column list,
    // hidden ones included.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : v_->rowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(v_->columns_.size()); }

    QVariant data(const QModelIndex& idx, int role) const override
    {
        GridColumn* c = v_->column(idx.column());
        if (!c)
            return {};
        // The model row is a screen row; it is turned into a source row because the view may be
        // sorted.
        const int row = v_->sourceRowOf(idx.row());
        switch (role) {
        case Qt::DisplayRole:
            return v_->displayText(row, c);
        case Qt::EditRole:
            return v_->value(row, c);
        case Qt::CheckStateRole:
            if (c->kind() != GridColumnKind::CheckBox)
                return {};
            // While a check-box toggle for this very cell is still unposted, the pending value is
            // shown instead of the stored one, so the box flips at once.
            return c->isChecked(v_->pending_ && v_->pending_->row == row && v_->pending_->column == c
                                    ? v_->pending_->value : v_->value(row, c))
                ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return int(c->alignment());
        default:
            return {};
        }
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        GridColumn* c = v_->column(s);
        if (!c)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return c->caption();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter) | int(Qt::TextWordWrap); // long captions take two lines
        case Qt::ToolTipRole:
            return c->headerHint().isEmpty() ? QVariant() : QVariant(c->headerHint());
        case Qt::ForegroundRole:
            return QBrush(v_->gridStyle().headerText);
        default:
            return {};
        }
    }

    // No ItemIsEditable flag: the only edits go through toggleCheck and postEdit.
    Qt::ItemFlags flags(const QModelIndex& idx) const override
    {
        return idx.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Wrappers around the protected begin/end calls so GridView can announce changes to its own
    // column list; each begin must be followed by its end.
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginInsertCol(int c) { beginInsertColumns({}, c, c); }
    void endInsertCol() { endInsertColumns(); }
    void beginRemoveCol(int c) { beginRemoveColumns({}, c, c); }
    void endRemoveCol() { endRemoveColumns(); }
    // Qt wants the destination as the position before which the column lands, counted before the
    // move, so a move to the right adds one: moving 1 to 3 passes 4.
    void beginMoveCol(int from, int to) { beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to); }
    void endMoveCol() { endMoveColumns(); }
    void cellChanged(int viewRow, int col)
    {
        const QModelIndex i = index(viewRow, col);
        Q_EMIT dataChanged(i, i);
    }
    // Used when sorted, because a run of changed source rows is scattered over the screen rows.
    void allChanged()
    {
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // Takes screen rows; the caller hands it source rows only when no sort order is set, where the
    // two are the same.
    void rowsChanged(int first, int last)
    {
        if (columnCount() > 0)
            Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
    }
    void headerChanged(int c) { Q_EMIT headerDataChanged(Qt::Horizontal, c, c); }

private:
    GridView* v_;
};

// ---- painting -------------------------------------------------------------------------------

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridView* v) : QStyledItemDelegate(v), v_(v) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        GridColumn* c = v_->column(idx.column());
        if (!c)
            return;
        const int row = v_->sourceRowOf(idx.row());
        const GridStyle& st = v_->gridStyle();
        // Stripes follow the screen row, not the source row, so they stay regular after a sort.
        QColor bg = idx.row() % 2 == 0 ? st.firstRow : st.nextRow;
        QColor fg = st.text;
        bool bold = st.bold;
        // The row style callback runs once per source row per paint pass; paintSerial_ rises in
        // each paintEvent, so a cached style never outlives one paint.
        if (row != styleRow_ || v_->paintSerial_ != styleSerial_) { // one call per row and paint
            styleRow_ = row;
            styleSerial_ = v_->paintSerial_;
            rowStyle_ = v_->rowStyleOf(row);
        }
        applyStyle(rowStyle_, bg, fg, bold);
        // Selection replaces the colours but not the bold taken from the row style, and the cell
        // style below is applied last, so it wins even on a selected row.
        if (opt.state & QStyle::State_Selected) {
            bg = st.selection;
            fg = st.selectionText;
        }
        if (c->hasCellStyle())
            applyStyle(v_->cellStyleOf(row, c), bg, fg, bold);

        // Saved and restored so the font and pen set for this cell do not carry over to the next
        // one.
        p->save();
        p->fillRect(opt.rect, bg);
        // Content area: kPad in from each side and one pixel from top and bottom.
        const QRect r = opt.rect.adjusted(kPad, 1, -kPad, -1);
        switch (c->kind()) {
        case GridColumnKind::CheckBox:
            paintCheck(p, opt, idx, r);
            break;
        case GridColumnKind::Icon:
            paintIcon(p, opt, c, row, r, fg, bold);
            break;
        case GridColumnKind::Picture:
            paintPicture(p, c, row, r);
            break;
        default: {
            const QString text = v_->displayText(row, c);
            if (!text.isEmpty()) {
                p->setFont(cellFont(opt.font, st, bold));
                p->setPen(fg);
                // text that does not fit is cut at the cell's edge (drawText clips to the rectangle)
                const bool wrap = c->kind() == GridColumnKind::Memo || v_->autoRowHeight();
                p->drawText(r, int(c->alignment()) | (wrap ? int(Qt::TextWordWrap) : 0), text);
            }
        }
        }
        // grid lines as one-pixel fills: much cheaper than pen lines on the raster engine
        const QRect& o = opt.rect;
        // Only the right and bottom edges are drawn; the neighbouring cells draw the left and top
        // ones.
        p->fillRect(QRect(o.right(), o.top(), 1, o.height()), st.gridLines);
        p->fillRect(QRect(o.left(), o.bottom(), o.width(), 1), st.gridLines);
        p->restore();
    }

    // Heights from here drive fitVisibleRows; the width is the column width minus padding, at
    // least 1.
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        GridColumn* c = v_->column(idx.column());
        if (!c)
            return {};
        const int w = std::max(1, v_->columnWidth(idx.column()) - 2 * kPad);
        const int row = v_->sourceRowOf(idx.row());
        switch (c->kind()) {
        case GridColumnKind::CheckBox:
            return {w, v_->style()->pixelMetric(QStyle::PM_IndicatorHeight) + 4};
        case GridColumnKind::Icon:
            // Icon columns are as tall as their map's icon size, or IconSize::Small when no map is
            // set.
            return {w, int(c->iconMap() ? c->iconMap()->size() : IconSize::Small) + 4};
        case GridColumnKind::Picture: {
            const QByteArray bytes = v_->value(row, c).toByteArray();
            if (bytes.isEmpty())
                return {w, 0};
            QBuffer buf;
            buf.setData(bytes);
            QImageReader reader(&buf);
            const QSize s = reader.size();
            if (!s.isValid() || s.width() <= 0)
                return {w, 0};
            // Fits the picture to the width without enlarging it: a 200x100 picture at w 50 gives
            // lround(100*50/200)=25, so 27; at w 400 the scaled 200 is capped at 100, giving 102.
            return {w, std::min(s.height(), int(std::lround(double(s.height()) * w / s.width()))) + 2};
        }
        default: {
            const QString text = v_->displayText(row, c);
            // Measured with the grid's base bold, not the per-row style's, so a bold row style
            // does not change the measured height.
            const QFontMetrics fm(cellFont(opt.font, v_->gridStyle(), v_->gridStyle().bold));
            if (text.isEmpty())
                return {w, fm.height() + 4};
            // A very tall bounding box lets the word-wrapped text report its full height.
            return {w, fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text).height() + 4};
        }
        }
    }

private:
    // Cache for the row style between cells of one row; mutable because paint is const.
    mutable int styleRow_ = -1;
    mutable quint64 styleSerial_ = 0;
    mutable GridCellStyle rowStyle_;

    void paintCheck(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx, const QRect& r) const
    {
        QStyleOptionButton o;
        const int iw = v_->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        const int ih = v_->style()->pixelMetric(QStyle::PM_IndicatorHeight);
        // The indicator is centred in the content area whatever the column alignment.
        o.rect = QRect(r.x() + (r.width() - iw) / 2, r.y() + (r.height() - ih) / 2, iw, ih);
        // Reads the state through the model so a pending toggle is drawn.
        o.state = QStyle::State_Enabled | (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        o.palette = opt.palette;
        v_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, v_);
    }

    void paintIcon(QPainter* p, const QStyleOptionViewItem& opt, GridColumn* c, int row, const QRect& r,
                   const QColor& fg, bool bold) const
    {
        const GridIconMapPtr map = c->iconMap();
        // A value with no entry in the icon map draws nothing, not even text.
        const GridIconItem* item = map ? map->find(v_->value(row, c)) : nullptr;
        if (!item)
            return;
        // The pixmap is asked for at the device pixel ratio; 1.0 when the painter has no device.
        const QPixmap pm = map->pixmap(*item, p->device() ? p->device()->devicePixelRatioF() : 1.0);
        const int side = int(map->size());
        // Icon alone: centred by default, or at the left or right edge per the alignment; with
        // r.width 40 and side 16 a centred icon starts 12 pixels in.
        if (item->text.isEmpty()) {
            if (pm.isNull())
                return;
            const Qt::Alignment a = c->alignment();
            int x = r.x() + (r.width() - side) / 2;
            if (a & Qt::AlignLeft)
                x = r.x();
            else if (a & Qt::AlignRight)
                x = r.right() - side + 1;
            p->drawPixmap(QRect(x, r.y() + (r.height() - side) / 2, side, side), pm);
            return;
        }
        // Icon with text: the icon always goes at the left and the text follows it, whatever the
        // column alignment.
        int x = r.x();
        if (!pm.isNull()) {
            p->drawPixmap(QRect(x, r.y() + (r.height() - side) / 2, side, side), pm);
            x += side + kPad;
        }
        p->setFont(cellFont(opt.font, v_->gridStyle(), bold));
        p->setPen(fg);
        p->drawText(QRect(x, r.y(), r.right() - x + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, item->text);
    }

    void paintPicture(QPainter* p, GridColumn* c, int row, const QRect& r) const
    {
        const QByteArray bytes = v_->value(row, c).toByteArray();
        if (bytes.isEmpty() || r.width() <= 0 || r.height() <= 0)
            return;
        // The key joins the bytes' hash and length with the target size, so each picture is scaled
        // once per cell size; the cache may drop entries, which are then made again.
        const QString key = QStringLiteral("liste-grid-pic:%1:%2:%3x%4")
                                .arg(qHash(bytes)).arg(bytes.size()).arg(r.width()).arg(r.height());
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            QImage img = QImage::fromData(bytes);
            if (img.isNull())
                return; // not a picture: show nothing
            pm = QPixmap::fromImage(img.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            QPixmapCache::insert(key, pm);
        }
        // The scaled picture keeps its aspect ratio, so it is centred in whatever space is left
        // over.
        p->drawPixmap(r.x() + (r.width() - pm.width()) / 2, r.y() + (r.height() - pm.height()) / 2, pm);
    }

    GridView* v_;
};

// ---- footer ---------------------------------------------------------------------------------

class GridFooter : public QWidget {
public:
    explicit GridFooter(GridView* v) : QWidget(v), v_(v) { setAutoFillBackground(false); }

    // Number of footer lines: the most summaries on any one visible column, e.g. two on A and one
    // on B give 2; summaries whose field has no column or a hidden one are skipped.
    int lines() const
    {
        QHash<GridColumn*, int> perColumn;
        int most = 0;
        for (const auto& s : v_->summaries())
            if (GridColumn* c = s->column(); c && c->isVisible())
                most = std::max(most, ++perColumn[c]);
        return most;
    }

    int lineHeight() const { return QFontMetrics(footerFont()).height() + 6; }
    // One pixel of top border plus one spare when any line exists; no summaries means zero height.
    QSize sizeHint() const override { return {0, lines() * lineHeight() + (lines() ? 2 : 0)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QFont footerFont() const
    {
        QFont f = v_->font();
        if (v_->gridStyle().fontPointSize > 0)
            f.setPointSize(v_->gridStyle().fontPointSize);
        f.setBold(true);
        return f;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const GridStyle& st = v_->gridStyle();
        p.fillRect(rect(), st.footerBackground);
        p.setPen(st.gridLines.darker(130));
        p.drawLine(0, 0, width(), 0);
        p.setFont(footerFont());
        // Offset of the view's viewport from the footer, so columnViewportPosition, which already
        // counts the horizontal scroll, lines cells up under their columns; drawing is clipped to
        // the viewport's horizontal span.
        const int x0 = v_->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
        const int clipRight = x0 + v_->viewport()->width();
        p.setClipRect(QRect(x0, 0, clipRight - x0, height()));
        const int lh = lineHeight();
        const QFontMetrics fm(p.font());
        QHeaderView* h = v_->horizontalHeader();
        // which line of its column each summary takes, and which (line, column) cells are taken
        struct Yer {
            const GridSummary* s;
            int vc;
            int line;
        };
        // A first pass gives each summary its line, in summaries_ order per column, and records
        // every taken (line, column) in dolu before anything is drawn, so the spreading below
        // knows all taken neighbours.
        QList<Yer> yerler;
        QSet<QPair<int, int>> dolu;
        QHash<GridColumn*, int> line;
        for (const auto& s : v_->summaries()) {
            GridColumn* c = s->column();
            if (!c || !c->isVisible())
                continue;
            // vc is the column's position in the grid, which is also its logical header section.
            const Yer y{s.get(), c->index(), line[c]++};
            yerler << y;
            dolu.insert({y.line, y.vc});
        }
        for (const Yer& yer : yerler) {
            GridColumn* c = yer.s->column();
            const int vc = yer.vc;
            const int y = 1 + lh * yer.line;
            QRect cell(x0 + v_->columnViewportPosition(vc), y, v_->columnWidth(vc), lh);
            const QString text = yer.s->text();
            // Only the horizontal part of the column alignment is kept; icon and check-box columns
            // put their summary at the right.
            Qt::Alignment a = c->alignment() & Qt::AlignHorizontal_Mask;
            if (c->kind() == GridColumnKind::Icon || c->kind() == GridColumnKind::CheckBox)
                a = Qt::AlignRight;
            // A text wider than its column runs on over the empty footer cells beside it (to the
            // left of a right-aligned one), as a spreadsheet shows it, instead of being cut.
            const int gerekli = fm.horizontalAdvance(text) + 2 * kPad + 2;
            // Left-aligned text grows to the right; centred and right-aligned text grows to the
            // left.
            const int adim = (a & Qt::AlignLeft) ? 1 : -1;
            // Walks neighbours in visual order, skipping hidden sections, until wide enough or a
            // taken cell on the same line stops it; needing 120 with 60 of its own, a free 50 then
            // a free 40 give 150.
            for (int gorsel = h->visualIndex(vc) + adim; cell.width() < gerekli && gorsel >= 0 && gorsel < h->count();
                 gorsel += adim) {
                const int komsu = h->logicalIndex(gorsel);
                if (h->isSectionHidden(komsu))
                    continue;
                if (dolu.contains({yer.line, komsu}))
                    break;
                const int w = v_->columnWidth(komsu);
                cell = adim < 0 ? cell.adjusted(-w, 0, 0, 0) : cell.adjusted(0, 0, w, 0);
            }
            p.setPen(st.gridLines.darker(130));
            // Border drawn inside the cell so neighbouring footer cells do not share lines.
            p.drawRect(cell.adjusted(1, 1, -2, -2));
            p.setPen(st.footerText);
            // Text still too wide is elided at the left, keeping its end, where the value is,
            // visible.
            p.drawText(cell.adjusted(kPad + 1, 0, -kPad - 1, 0), int(a | Qt::AlignVCenter),
                       fm.elidedText(text, Qt::ElideLeft, cell.width() - 2 * kPad - 2));
        }
    }

private:
    GridView* v_;
};

// ---- GridRow --------------------------------------------------------------------------------

QVariant GridRow::value(const QString& field) const { return view_->value(row_, field); }
// A null or unknown field gives an empty string; any other value goes through the default
// formatting.
QString GridRow::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isValid() ? format::FormatValue(v) : QString();
}
// Gives 0 for values that do not convert, with ok telling that case apart from a real zero.
double GridRow::number(const QString& field, bool* ok) const
{
    double d = 0;
    const bool good = format::ToNumber(value(field), &d);
    if (ok)
        *ok = good;
    return good ? d : 0;
}
// readCell turns null values into invalid ones, so a null cell and an unknown field both count as
// null.
bool GridRow::isNull(const QString& field) const { return !value(field).isValid(); }

// ---- GridColumn -----------------------------------------------------------------------------

GridColumn::GridColumn(GridView* view) : QObject(view) {}

// Columns are always created with the view as their parent.
GridView* GridColumn::view() const { return static_cast<GridView*>(parent()); }

// Linear search of the view's list; -1 once the column has been taken out of it.
int GridColumn::index() const
{
    const auto& cols = view()->columns();
    const auto it = std::find(cols.begin(), cols.end(), this);
    return it == cols.end() ? -1 : int(it - cols.begin());
}

void GridColumn::setCaption(const QString& caption)
{
    caption_ = caption;
    // The header is refreshed only while the column is still in the grid.
    if (const int i = index(); i >= 0)
        view()->model_->headerChanged(i);
}

// A new field needs a new source column index and makes any summary on the old or new field stale.
void GridColumn::setField(const QString& field)
{
    field_ = field;
    view()->resolveColumn(this);
    view()->summariesDirty();
    view()->viewport()->update();
}

int GridColumn::width() const { return width_; }

void GridColumn::setWidth(int width)
{
    // Negative widths become 0; the header is updated at once.
    width_ = std::max(0, width);
    view()->applyColumnGeometry(this);
}

// Rebuilds the cell formatter used by displayText; Money columns with an empty format use
// kMoneyFormat.
void GridColumn::compileFormat()
{
    display_ = format::CellFormat(kind_ == GridColumnKind::Money && format_.isEmpty() ? kMoneyFormat : format_);
}

void GridColumn::setFormat(const QString& format)
{
    format_ = format;
    compileFormat();
    view()->viewport()->update();
    if (view()->footer())
        view()->footer()->update();
}

// Kind changes recompile the format and reset the default alignment, unless setAlignment was
// called; row heights are redone because check-box and icon columns raise the uniform height.
void GridColumn::setKind(GridColumnKind kind)
{
    kind_ = kind;
    compileFormat();
    if (!alignmentSet_) {
        switch (kind) {
        case GridColumnKind::Number:
        case GridColumnKind::Money:
            alignment_ = Qt::AlignRight | Qt::AlignVCenter;
            break;
        case GridColumnKind::CheckBox:
        case GridColumnKind::Icon:
        case GridColumnKind::Picture:
            alignment_ = Qt::AlignCenter;
            break;
        default:
            alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    view()->updateRowHeights();
    view()->viewport()->update();
}

void GridColumn::setVisible(bool visible)
{
    visible_ = visible;
    view()->applyColumnGeometry(this);
    view()->updateGeometries();
}

void GridColumn::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    alignmentSet_ = true;
    view()->viewport()->update();
}

// An icon map always turns the column into an Icon column, with its centred default alignment
// unless one was set.
void GridColumn::setIconMap(GridIconMapPtr map)
{
    icons_ = std::move(map);
    setKind(GridColumnKind::Icon);
}

void GridColumn::setCellStyle(GridCellStyleFn fn)
{
    cellStyle_ = std::move(fn);
    view()->viewport()->update();
}

void GridColumn::setHeaderHint(const QString& hint)
{
    headerHint_ = hint;
    if (const int i = index(); i >= 0)
        view()->model_->headerChanged(i);
}

// These are the values toggleCheck writes for non-boolean cells and the texts isChecked tests
// against; nothing is repainted here.
void GridColumn::setCheckValues(const QVariant& checked, const QVariant& unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
}

// Checks in this order: null is unchecked; a bool is itself; a non-string number is checked when
// non-zero, before the check values are looked at; a string is compared, trimmed, with the checked
// then unchecked value; "E" or "true" in any case is checked; last, a string that converts to a
// non-zero number is checked.
bool GridColumn::isChecked(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    double d = 0;
    if (v.typeId() != QMetaType::QString && format::ToNumber(v, &d))
        return d != 0;
    const QString s = v.toString().trimmed();
    if (s == checked_.toString())
        return true;
    if (s == unchecked_.toString())
        return false;
    if (s == QLatin1String("E") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return format::ToNumber(v, &d) && d != 0;
}

// ---- GridSummary ----------------------------------------------------------------------------

GridColumn* GridSummary::column() const { return view_->columnByField(field_); }

// Fills all summary values if stale, then finds this summary's slot by pointer; invalid when it is
// not in the list.
QVariant GridSummary::value() const
{
    view_->computeSummaries();
    for (size_t i = 0; i < view_->summaries_.size(); ++i)
        if (view_->summaries_[i].get() == this)
            return view_->summaryValues_[i];
    return {};
}

// Count shows a plain integer unless a format is given; the other kinds borrow the column's
// format, or kMoneyFormat for a Money column without one; a display text is joined with " : ",
// e.g. "Total : " before the formatted value.
QString GridSummary::text() const
{
    const QVariant v = value();
    if (!v.isValid())
        return {};
    QString valueText;
    if (kind_ == SummaryKind::Count) {
        valueText = format_.isEmpty() ? QString::number(v.toLongLong()) : format::FormatValue(v, format_);
    } else {
        QString f = format_;
        if (f.isEmpty())
            if (GridColumn* c = column())
                f = c->kind() == GridColumnKind::Money && c->format().isEmpty() ? kMoneyFormat : c->format();
        valueText = format::FormatValue(v, f);
    }
    return displayText_.isEmpty() ? valueText : displayText_ + QStringLiteral(" : ") + valueText;
}

// ---- GridView -------------------------------------------------------------------------------

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    // The model, delegate and footer exist before any signal is connected; the footer stays hidden
    // until addSummary.
    model_ = new GridModel(this);
    QTableView::setModel(model_);
    setItemDelegate(new GridDelegate(this));
    footer_ = new GridFooter(this);
    footer_->hide();

    // Whole-row single selection with no built-in editing; grid lines are painted by the delegate,
    // so the table's own grid is off.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row heights are managed by updateRowHeights, which switches this Fixed mode to Interactive
    // when auto height is on.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);
    QHeaderView* h = horizontalHeader();
    // Sections cannot be dragged, so columns are reordered only through moveColumn.
    h->setSectionsMovable(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(8);

    // A user resize is stored back in the column, except for hidden sections or zero sizes, so a
    // column shown again gets its old width; with auto height every row is measured again after
    // the event loop returns.
    connect(h, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (GridColumn* c = column(logical); c && !isColumnHidden(logical) && size > 0)
            c->width_ = size;
        footer_->update();
        if (autoRowHeight_) {
            std::fill(measured_.begin(), measured_.end(), false);
            QTimer::singleShot(0, this, [this] { fitVisibleRows(); });
        }
    });
    // A click on the sorted field's header flips ascending to descending; any other click sorts
    // ascending; the field comparison ignores case.
    connect(h, &QHeaderView::sectionClicked, this, [this](int logical) {
        GridColumn* c = column(logical);
        if (!sortingAllowed_ || !c || c->field().isEmpty())
            return;
        const bool same = sortField_.compare(c->field(), Qt::CaseInsensitive) == 0;
        sortBy(c->field(), same && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // The footer follows the columns when scrolled sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    updateRowHeights();
}

// The source model can outlive the view, so its connections are broken here.
GridView::~GridView()
{
    for (auto& c : sourceConnections_)
        disconnect(c);
}

QWidget* GridView::footer() const { return footer_; }

// data

void GridView::setSourceModel(QAbstractItemModel* model)
{
    // An unposted toggle is dropped, not written; the reset opened here is closed by onSourceReset
    // at the end.
    pending_.reset();
    for (auto& c : sourceConnections_)
        disconnect(c);
    sourceConnections_.clear();
    model_->beginReset();
    source_ = model;
    if (model) {
        // Each structural source signal becomes a full reset: the "about to" signals open it and
        // the matching done signals close it through onSourceReset, so the two always pair.
        auto begin = [this] { pending_.reset(); model_->beginReset(); };
        auto end = [this] { onSourceReset(); };
        auto& sc = sourceConnections_;
        sc.push_back(connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::modelReset, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::columnsInserted, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::columnsRemoved, this, end));
        sc.push_back(connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin));
        sc.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, end));
        // Data changes do not re-sort. When sorted, changed rows are scattered on screen, so the
        // whole table is refreshed; otherwise the same row range is.
        sc.push_back(connect(model, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex& tl, const QModelIndex& br) {
                                 summariesDirty();
                                 if (!order_.empty())
                                     model_->allChanged();
                                 else if (tl.isValid() && br.isValid())
                                     model_->rowsChanged(tl.row(), br.row());
                             }));
        // New header data can rename fields, so the field map and every column's source index are
        // rebuilt.
        sc.push_back(connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
            rebuildFieldMap();
            viewport()->update();
        }));
        if (auto* rows = qobject_cast<db::RowSetModel*>(model))
            sc.push_back(connect(rows, &db::RowSetModel::postFailed, this, [this](const QString& message, bool) {
                if (posting_)
                    postError_ = message; // the server's own words for editFailed
            }));
        // When the source is destroyed, the grid resets to empty rather than keep a dangling
        // pointer.
        sc.push_back(connect(model, &QObject::destroyed, this, [this] {
            model_->beginReset();
            source_ = nullptr;
            onSourceReset();
        }));
    }
    onSourceReset();
}

// Must come after model_->beginReset. It clears state keyed by old rows, rebuilds field map, order
// and row measurements, then closes the reset.
void GridView::onSourceReset()
{
    pending_.reset();
    selectedAt_.clear();
    searchText_.clear();
    rebuildFieldMap();
    resort();
    summariesDirty();
    measured_.assign(size_t(rowCount()), false);
    model_->endReset();
    if (rowCount() > 0) {
        // A freshly loaded list has its first row focused, as the screens expect of Enter and hints.
        int firstVisible = 0;
        while (firstVisible < columnCount() && isColumnHidden(firstVisible))
            ++firstVisible;
        if (firstVisible < columnCount())
            selectionModel()->setCurrentIndex(model_->index(0, firstVisible),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    updateRowHeights();
    footer_->updateGeometry();
    footer_->update();
}

// The field-name role first, the display caption as fallback.
QString modelFieldName(const QAbstractItemModel* model, int column)
{
    QString name = model->headerData(column, Qt::Horizontal, kFieldNameRole).toString();
    if (name.isEmpty())
        name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return name;
}

// Keys are lower case; for duplicate names the first column wins, and empty names are left out.
QHash<QString, int> modelFieldColumns(const QAbstractItemModel* model)
{
    QHash<QString, int> map;
    if (!model)
        return map;
    const int n = model->columnCount();
    for (int i = 0; i < n; ++i) {
        const QString key = modelFieldName(model, i).toLower();
        if (!key.isEmpty() && !map.contains(key))
            map.insert(key, i);
    }
    return map;
}

void GridView::rebuildFieldMap()
{
    fieldMap_ = modelFieldColumns(source_);
    // Cached spellings may point at old columns, so they are dropped with the map.
    spelling_.clear();
    for (GridColumn* c : columns_)
        resolveColumn(c);
}

void GridView::resolveColumn(GridColumn* c) const
{
    c->sourceColumn_ = c->field_.isEmpty() ? -1 : fieldIndex(c->field_);
}

int GridView::rowCount() const { return source_ ? source_->rowCount() : 0; }

// spelling_ caches each exact spelling, unknown ones as -1, to skip toLower on repeat lookups;
// past 512 entries lookups still work but are no longer cached.
int GridView::fieldIndex(const QString& field) const
{
    const auto hit = spelling_.constFind(field);
    if (hit != spelling_.constEnd())
        return hit.value();
    const int i = fieldMap_.value(field.toLower(), -1);
    if (spelling_.size() < 512)
        spelling_.insert(field, i);
    return i;
}

QStringList GridView::fieldNames() const
{
    QStringList names;
    if (!source_)
        return names;
    for (int i = 0; i < source_->columnCount(); ++i)
        names << modelFieldName(source_, i);
    return names;
}

namespace {
// Out-of-range rows or columns and null values all come back as an invalid QVariant, so callers
// treat them alike.
QVariant readCell(QAbstractItemModel* m, int row, int col)
{
    if (!m || col < 0 || row < 0 || row >= m->rowCount() || col >= m->columnCount())
        return {};
    QVariant v = m->data(m->index(row, col), Qt::EditRole);
    if (v.isNull())
        return {};
    return v;
}
} // namespace

QVariant GridView::value(int row, const QString& field) const { return readCell(source_, row, fieldIndex(field)); }

QVariant GridView::value(int row, const GridColumn* c) const
{
    return c ? readCell(source_, row, c->sourceColumn_) : QVariant();
}

// Check-box and picture columns have no text; icon columns show their map entry's text; the rest
// go through the compiled format.
QString GridView::displayText(int row, const GridColumn* c) const
{
    if (!c)
        return {};
    switch (c->kind()) {
    case GridColumnKind::CheckBox:
    case GridColumnKind::Picture:
        return {};
    case GridColumnKind::Icon: {
        const GridIconItem* item = c->iconMap() ? c->iconMap()->find(value(row, c)) : nullptr;
        return item ? item->text : QString();
    }
    default:
        return c->display_.apply(value(row, c));
    }
}

// columns

GridColumn* GridView::addColumn(const QString& caption, const QString& field, int width, GridColumnKind kind,
                                const QString& format, const QString& name)
{
    // Members are set directly, since the setters would touch the model before the column is in
    // the list; the object name, by default the view's name plus the field, is the key saveLayout
    // uses.
    auto* c = new GridColumn(this);
    c->caption_ = caption;
    c->field_ = field;
    c->width_ = std::max(0, width);
    c->format_ = format;
    c->setObjectName(name.isEmpty() ? objectName() + field : name);
    const int pos = int(columns_.size());
    model_->beginInsertCol(pos);
    columns_.push_back(c);
    model_->endInsertCol();
    resolveColumn(c);
    // setKind runs after insertion because it works with the view's rows and columns.
    c->setKind(kind);
    applyColumnGeometry(c);
    summariesDirty();
    // The first column added to a filled grid focuses row 0.
    if (rowCount() > 0 && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(model_->index(0, pos),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return c;
}

void GridView::moveColumn(GridColumn* c, int to)
{
    const int from = c ? c->index() : -1;
    // Targets past either end are clamped; a missing column or a move to the same place does
    // nothing.
    to = std::clamp(to, 0, columnCount() - 1);
    if (from < 0 || from == to)
        return;
    model_->beginMoveCol(from, to);
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, c);
    model_->endMoveCol();
    // The header's sections follow positions, so widths and hidden states are pushed again for
    // every column.
    for (GridColumn* col : columns_)
        applyColumnGeometry(col);
    footer_->update();
}

void GridView::removeColumn(GridColumn* c)
{
    const int i = c ? c->index() : -1;
    if (i < 0)
        return;
    // A pending toggle on the removed column is dropped unposted.
    if (pending_ && pending_->column == c)
        pending_.reset();
    model_->beginRemoveCol(i);
    columns_.erase(columns_.begin() + i);
    model_->endRemoveCol();
    // Deleted by the event loop rather than here.
    c->deleteLater();
    for (GridColumn* col : columns_)
        applyColumnGeometry(col);
    footer_->updateGeometry();
    footer_->update();
}

void GridView::clearColumns()
{
    pending_.reset();
    model_->beginReset();
    for (GridColumn* c : columns_)
        c->deleteLater();
    columns_.clear();
    model_->endReset();
    footer_->updateGeometry();
}

GridColumn* GridView::column(int index) const
{
    return index >= 0 && index < int(columns_.size()) ? columns_[size_t(index)] : nullptr;
}

GridColumn* GridView::columnByField(const QString& field) const
{
    for (GridColumn* c : columns_)
        if (c->field_.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

GridColumn* GridView::columnByName(const QString& name) const
{
    for (GridColumn* c : columns_)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

// Pushes hidden state and width to the header; the width is set only for visible columns and only
// when it differs.
void GridView::applyColumnGeometry(GridColumn* c)
{
    const int i = c->index();
    if (i < 0)
        return;
    setColumnHidden(i, !c->visible_);
    if (c->visible_ && columnWidth(i) != c->width_)
        setColumnWidth(i, c->width_);
    footer_->updateGeometry();
    footer_->update();
}

// focus and selection

int GridView::focusedRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? sourceRowOf(i.row()) : -1;
}

// Takes a source row and converts it to a screen row; keeps the current column, moving right past
// hidden ones but stopping at the last column.
void GridView::setFocusedRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < columnCount() - 1 && isColumnHidden(col))
        ++col;
    if (columnCount() == 0)
        return;
    const QModelIndex i = model_->index(viewRowOf(row), col);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

GridColumn* GridView::focusedColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? column(i.column()) : nullptr;
}

bool GridView::locate(const QString& field, const QVariant& value)
{
    const int fi = fieldIndex(field);
    if (fi < 0)
        return false;
    // Both sides go through GridIconMap::normalise; the first match in source order is focused.
    const QString want = GridIconMap::normalise(value);
    for (int r = 0; r < rowCount(); ++r)
        if (GridIconMap::normalise(readCell(source_, r, fi)) == want) {
            setFocusedRow(r);
            return true;
        }
    return false;
}

QList<int> GridView::selectedRows() const
{
    // Source rows are ordered by when they were selected: selecting screen rows 5 then 2 gives
    // their source rows in that order.
    std::vector<std::pair<quint64, int>> rows; // (when selected, view row) -> source row order
    QList<int> out;
    // whole rows are selected, so the ranges give the rows without asking cell by cell
    std::vector<bool> seen(size_t(std::max(0, rowCount())), false);
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int vr = range.top(); vr <= range.bottom(); ++vr) {
            if (vr < 0 || vr >= int(seen.size()) || seen[size_t(vr)])
                continue;
            seen[size_t(vr)] = true;
            const auto it = selectedAt_.constFind(sourceRowOf(vr));
            // rows selected without a selection event go last, in screen order
            rows.emplace_back(it == selectedAt_.constEnd() ? ~quint64(0) : it.value(), vr);
        }
    std::sort(rows.begin(), rows.end());
    for (const auto& r : rows)
        out << sourceRowOf(r.second);
    return out;
}

void GridView::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool GridView::isMultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // A row loses its selection time only when no other range still selects it.
    for (const QItemSelectionRange& range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (!selectionModel()->isRowSelected(r, {}))
                selectedAt_.remove(sourceRowOf(r));
    for (const QItemSelectionRange& range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int s = sourceRowOf(r);
            // An already selected row keeps its first selection time.
            if (!selectedAt_.contains(s))
                selectedAt_.insert(s, ++selectionSerial_);
        }
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Leaving the pending cell posts it; posting_ stops a move made while posting from starting a
    // second post.
    if (pending_ && !posting_) {
        const bool sameCell = current.isValid() && sourceRowOf(current.row()) == pending_->row
            && column(current.column()) == pending_->column;
        if (!sameCell)
            postEdit();
    }
    // searchFrom sets searching_, so only moves made by other means clear the search text.
    if (!searching_)
        searchText_.clear();
    if (current.row() != previous.row() || !previous.isValid())
        Q_EMIT focusedRowChanged(focusedRow());
}

// look and behaviour

void GridView::setGridStyle(const GridStyle& style)
{
    // The widget font changes only when the style gives a point size.
    style_ = style;
    QFont f = font();
    if (style.fontPointSize > 0) {
        f.setPointSize(style.fontPointSize);
        setFont(f);
    }
    horizontalHeader()->viewport()->update();
    updateRowHeights();
    viewport()->update();
    footer_->updateGeometry();
    footer_->update();
}

GridCellStyle GridView::rowStyleOf(int row) const
{
    if (!rowStyle_)
        return {};
    // Exceptions thrown by the style callback give the default style instead of escaping from
    // painting.
    try {
        return rowStyle_(GridRow(this, row));
    } catch (...) {
        return {};
    }
}

GridCellStyle GridView::cellStyleOf(int row, const GridColumn* c) const
{
    if (!c || !c->cellStyle_)
        return {};
    try {
        return c->cellStyle_(GridRow(this, row), *c);
    } catch (...) {
        return {};
    }
}

QString GridView::cellHint(int row, const GridColumn* c) const
{
    // No hint callback or a row out of range gives no tooltip; exceptions give none as well.
    if (!c || !c->hint_ || row < 0 || row >= rowCount())
        return {};
    try {
        return c->hint_(GridRow(this, row), *c);
    } catch (...) {
        return {};
    }
}

void GridView::setHeaderHeight(int pixels) { horizontalHeader()->setFixedHeight(pixels); }

int GridView::headerHeight() const { return horizontalHeader()->height(); }

void GridView::setAutoRowHeight(bool on)
{
    // Every row must be measured again under the new mode.
    autoRowHeight_ = on;
    measured_.assign(size_t(rowCount()), false);
    updateRowHeights();
}

int GridView::uniformRowHeight() const
{
    // Font height plus 6, raised for icon and check-box columns, hidden ones included.
    const QFontMetrics fm(cellFont(font(), style_, style_.bold));
    int h = fm.height() + 6;
    for (GridColumn* c : columns_) {
        if (c->kind() == GridColumnKind::Icon && c->iconMap())
            h = std::max(h, int(c->iconMap()->size()) + 4);
        else if (c->kind() == GridColumnKind::CheckBox)
            h = std::max(h, style()->pixelMetric(QStyle::PM_IndicatorHeight) + 4);
    }
    return h;
}

void GridView::updateRowHeights()
{
    QHeaderView* vh = verticalHeader();
    const int h = uniformRowHeight();
    if (!autoRowHeight_) {
        vh->setSectionResizeMode(QHeaderView::Fixed);
        // Setting the default size puts all rows back only when it changes, so when grown rows
        // must shrink to an unchanged size, it is first set one higher.
        if (grown_ || vh->defaultSectionSize() != h) {
            // setting the default size puts every row back to it
            if (vh->defaultSectionSize() == h)
                vh->setDefaultSectionSize(h + 1);
            vh->setDefaultSectionSize(h);
            grown_ = false;
        }
        return;
    }
    vh->setSectionResizeMode(QHeaderView::Interactive);
    if (vh->defaultSectionSize() != h)
        vh->setDefaultSectionSize(h);
    // Measuring waits for the event loop so the layout is settled first.
    QTimer::singleShot(0, this, [this] { fitVisibleRows(); });
}

void GridView::fitVisibleRows()
{
    // inGeometry_ keeps setRowHeight's own geometry updates from re-entering this loop.
    if (!autoRowHeight_ || rowCount() == 0 || inGeometry_)
        return;
    inGeometry_ = true;
    if (measured_.size() != size_t(rowCount()))
        measured_.assign(size_t(rowCount()), false);
    const int base = uniformRowHeight();
    // Up to three passes, because changed heights change which rows are on screen; each row is
    // measured once until measured_ is reset.
    for (int pass = 0; pass < 3; ++pass) {
        const int first = std::max(0, rowAt(0));
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = rowCount() - 1;
        bool changed = false;
        for (int r = first; r <= last && r < rowCount(); ++r) {
            if (measured_[size_t(r)])
                continue;
            measured_[size_t(r)] = true;
            int h = base;
            for (int c = 0; c < columnCount(); ++c) {
                if (isColumnHidden(c))
                    continue;
                QStyleOptionViewItem opt;
                opt.initFrom(this);
                opt.font = font();
                // A row's height is the largest delegate height over the visible columns, never
                // below the uniform height.
                h = std::max(h, itemDelegate()->sizeHint(opt, model_->index(r, c)).height());
            }
            if (rowHeight(r) != h) {
                setRowHeight(r, h);
                changed = true;
                grown_ = true;
            }
        }
        if (!changed)
            break;
    }
    inGeometry_ = false;
}

void GridView::setSortingAllowed(bool on)
{
    sortingAllowed_ = on;
    horizontalHeader()->setSortIndicatorShown(on || !sortField_.isEmpty());
}

void GridView::sortBy(const QString& field, Qt::SortOrder order)
{
    // The focused source row is remembered, the pending toggle posted before the reset, and the
    // same source row focused again afterwards.
    const int focused = focusedRow();
    sortField_ = field;
    sortOrder_ = order;
    postEdit();
    model_->beginReset();
    resort();
    measured_.assign(size_t(rowCount()), false);
    model_->endReset();
    if (GridColumn* c = columnByField(field)) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(c->index(), order);
    }
    if (focused >= 0)
        setFocusedRow(focused);
    updateRowHeights();
}

void GridView::clearSort()
{
    if (sortField_.isEmpty())
        return;
    const int focused = focusedRow();
    sortField_.clear();
    model_->beginReset();
    resort();
    model_->endReset();
    horizontalHeader()->setSortIndicatorShown(sortingAllowed_);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (focused >= 0)
        setFocusedRow(focused);
    updateRowHeights();
}

void GridView::resort()
{
    order_.clear();
    inverse_.clear();
    // An unknown field leaves both maps empty, meaning source order.
    const int fi = sortField_.isEmpty() ? -1 : fieldIndex(sortField_);
    const int n = rowCount();
    if (fi < 0 || n == 0)
        return;
    struct Key {
        int kind; // 0 NULL, 1 number, 2 date, 3 text
        double num;
        QString text;
    };
    std::vector<Key> keys(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const QVariant v = readCell(source_, r, fi);
        Key& k = keys[size_t(r)];
        double d = 0;
        const int t = v.typeId();
        // Kind order is NULL, number, date, text; strings are text even when numeric, and dates
        // compare by milliseconds since the epoch.
        if (!v.isValid())
            k = {0, 0, {}};
        else if (t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime)
            k = {2, double(format::ToDateTime(v).toMSecsSinceEpoch()), {}};
        else if (t != QMetaType::QString && format::ToNumber(v, &d))
            k = {1, d, {}};
        else
            k = {3, 0, v.toString()};
    }
    order_.resize(size_t(n));
    for (int r = 0; r < n; ++r)
        order_[size_t(r)] = r;
    const bool desc = sortOrder_ == Qt::DescendingOrder;
    // Descending swaps the arguments, so the whole order, NULL first included, reverses: 5, NULL,
    // "b", 2 gives NULL, 2, 5, "b" ascending and "b", 5, 2, NULL descending; equal keys keep
    // source order.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Key& x = keys[size_t(desc ? b : a)];
        const Key& y = keys[size_t(desc ? a : b)];
        if (x.kind != y.kind)
            return x.kind < y.kind;
        if (x.kind == 3)
            return format::TurkishCompare(x.text, y.text) < 0;
        return x.num < y.num;
    });
    inverse_.resize(size_t(n));
    // inverse_ maps each source row to its screen row.
    for (int v = 0; v < n; ++v)
        inverse_[size_t(order_[size_t(v)])] = v;
}

int GridView::sourceRowOf(int viewRow) const
{
    // Without a sort the rows are the same; out-of-range rows give -1.
    if (order_.empty())
        return viewRow;
    return viewRow >= 0 && viewRow < int(order_.size()) ? order_[size_t(viewRow)] : -1;
}

int GridView::viewRowOf(int sourceRow) const
{
    if (inverse_.empty())
        return sourceRow;
    return sourceRow >= 0 && sourceRow < int(inverse_.size()) ? inverse_[size_t(sourceRow)] : -1;
}

// check-box edits

bool GridView::isCheckCell(const QModelIndex& index) const
{
    GridColumn* c = index.isValid() ? column(index.column()) : nullptr;
    // Only editable check-box columns bound to a known source column can be toggled.
    return c && c->kind() == GridColumnKind::CheckBox && c->isEditable() && c->sourceColumn_ >= 0;
}

void GridView::toggleCheck(const QModelIndex& index)
{
    if (!isCheckCell(index))
        return;
    GridColumn* c = column(index.column());
    const int row = sourceRowOf(index.row());
    // A toggle on another cell posts the earlier one first, so at most one edit is pending.
    if (pending_ && (pending_->row != row || pending_->column != c))
        postEdit();
    const QVariant original = value(row, c);
    const QVariant current = pending_ ? pending_->value : original;
    // Flips what is shown: the pending value if any, otherwise the stored one.
    const bool now = !c->isChecked(current);
    QVariant next = now ? c->checkedValue() : c->uncheckedValue();
    // A boolean cell gets a bool back; other cells get the column's check values.
    if (original.typeId() == QMetaType::Bool)
        next = now;
    pending_ = PendingEdit{row, c, next};
    // Only the grid's cell is repainted; the source is untouched until postEdit.
    model_->cellChanged(viewRowOf(row), c->index());
}

bool GridView::postEdit()
{
    // Nothing pending, or a post already running, counts as success.
    if (!pending_ || posting_)
        return true;
    const PendingEdit p = *pending_;
    // Cleared before setData so signals raised while posting cannot post it again.
    pending_.reset();
    if (!p.column || !source_ || p.column->sourceColumn_ < 0)
        return false;
    const QString field = p.column->field();
    bool ok = false;
    QString message;
    posting_ = true;
    postError_.clear();
    try {
        ok = source_->setData(source_->index(p.row, p.column->sourceColumn_), p.value, Qt::EditRole);
        // A false return uses the message caught from postFailed, or a fixed message when none
        // came.
        if (!ok)
            message = postError_.isEmpty() ? QStringLiteral("Değişiklik kaydedilemedi.") : postError_;
    } catch (const db::DbError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Değişiklik kaydedilemedi.");
    }
    posting_ = false;
    viewport()->update();
    // The row in both signals is a source row.
    if (ok)
        Q_EMIT editPosted(p.row, field, p.value);
    else
        Q_EMIT editFailed(p.row, field, message);
    return ok;
}

void GridView::cancelEdit()
{
    if (!pending_)
        return;
    pending_.reset();
    viewport()->update();
}

// footer

GridSummary* GridView::addSummary(const QString& field, SummaryKind kind, const QString& displayText,
                                  const QString& format)
{
    summaries_.push_back(std::unique_ptr<GridSummary>(new GridSummary(this, field, kind, displayText, format)));
    summariesDirty();
    // The footer is shown only once Grid has moved it into its layout; in a bare GridView it stays
    // hidden.
    if (footer_->parentWidget() != this)
        footer_->show();
    footer_->updateGeometry();
    return summaries_.back().get();
}

void GridView::clearSummaries()
{
    summaries_.clear();
    summariesDirty();
    footer_->updateGeometry();
    footer_->update();
}

void GridView::summariesDirty()
{
    summariesValid_ = false;
    if (footer_)
        footer_->update();
}

void GridView::computeSummaries() const
{
    // Values stay cached until summariesDirty marks them stale.
    if (summariesValid_)
        return;
    summaryValues_.assign(summaries_.size(), QVariant());
    const int n = rowCount();
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const GridSummary& s = *summaries_[i];
        // Count is the row count, whatever the field.
        if (s.kind() == SummaryKind::Count) {
            summaryValues_[i] = n;
            continue;
        }
        const int fi = fieldIndex(s.field());
        if (fi < 0)
            continue;
        if (s.kind() == SummaryKind::Sum) {
            double sum = 0;
            for (int r = 0; r < n; ++r) {
                double d = 0;
                // Values that do not convert, and infinities or NaN, are skipped.
                if (format::ToNumber(readCell(source_, r, fi), &d) && std::isfinite(d))
                    sum += d;
            }
            summaryValues_[i] = sum;
        } else {
            // Every other kind keeps the largest value; the kind of the first convertible value
            // wins, so dates are ignored once a number is kept and numbers once a date is.
            QVariant best;
            double bestNum = 0;
            for (int r = 0; r < n; ++r) {
                const QVariant v = readCell(source_, r, fi);
                const int t = v.typeId();
                if (t == QMetaType::QDateTime || t == QMetaType::QDate) {
                    const QDateTime dt = format::ToDateTime(v);
                    if (!best.isValid() || (best.typeId() == QMetaType::QDateTime && dt > best.toDateTime()))
                        best = dt;
                    continue;
                }
                double d = 0;
                if (format::ToNumber(v, &d) && std::isfinite(d) && (!best.isValid() || d > bestNum)
                    && best.typeId() != QMetaType::QDateTime) {
                    best = d;
                    bestNum = d;
                }
            }
            summaryValues_[i] = best;
        }
    }
    summariesValid_ = true;
}

// layout

void GridView::saveLayout(GridLayoutStore& store, int parts) const
{
    // The stored layout is loaded first so entries of columns not in this grid survive the save.
    GridLayout layout = store.load(objectName());
    for (GridColumn* c : columns_) {
        GridColumnLayout& l = layout[c->objectName()];
        if (parts & GridLayoutWidths)
            l.width = c->width();
        if (parts & GridLayoutVisibility)
            l.visible = c->isVisible();
    }
    store.save(objectName(), layout);
}

void GridView::restoreLayout(const GridLayoutStore& store, int parts)
{
    const GridLayout layout = store.load(objectName());
    for (GridColumn* c : columns_) {
        const auto it = layout.find(c->objectName());
        if (it == layout.end())
            continue;
        if ((parts & GridLayoutWidths) && it->width > 0)
            c->setWidth(std::min(it->width, 4000));
        // Visibility is applied only when the layout stored it.
        if ((parts & GridLayoutVisibility) && it->visible)
            c->setVisible(*it->visible);
    }
}

// events

void GridView::keyPressEvent(QKeyEvent* e)
{
    // Escape first clears the search, then drops a pending toggle, and otherwise passes on;
    // Backspace shortens the search and searches again from the current row.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (rowCount() > 0 && currentIndex().isValid()) {
            Q_EMIT enterPressed(focusedRow(), focusedColumn());
            e->accept();
        } else {
            e->ignore(); // an empty list leaves Enter to the window's default button
        }
        return;
    case Qt::Key_Escape:
        if (!searchText_.isEmpty()) {
            searchText_.clear();
            e->accept();
            return;
        }
        if (pending_) {
            cancelEdit();
            e->accept();
            return;
        }
        e->ignore();
        return;
    case Qt::Key_Backspace:
        if (incSearch_ && !searchText_.isEmpty()) {
            searchText_.chop(1);
            if (!searchText_.isEmpty())
                searchFrom(searchText_, std::max(0, currentIndex().row()));
            e->accept();
            return;
        }
        break;
    case Qt::Key_Space:
        // Space toggles only while no search text is being typed.
        if (isCheckCell(currentIndex()) && searchText_.isEmpty()) {
            toggleCheck(currentIndex());
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    const QString text = e->text();
    // Keys with Ctrl, Alt or Meta are not search text.
    const bool printable = !text.isEmpty() && text[0].isPrint()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (incSearch_ && printable) {
        const QString candidate = searchText_ + text;
        // The search text grows only when the longer text matches, so a key that matches nothing
        // is dropped.
        if (searchFrom(candidate, std::max(0, currentIndex().row())))
            searchText_ = candidate;
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// Left empty so the base class's own keyboard search does not compete with searchFrom.
void GridView::keyboardSearch(const QString&) {}

bool GridView::searchFrom(const QString& text, int startViewRow)
{
    const int n = rowCount();
    if (n == 0 || columnCount() == 0)
        return false;
    // Searches the current column, or the first visible one when it is hidden.
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) {
        col = 0;
        while (col < columnCount() && isColumnHidden(col))
            ++col;
        if (col >= columnCount())
            return false;
    }
    GridColumn* c = column(col);
    for (int i = 0; i < n; ++i) {
        // Starts at the given row, included, and wraps around once.
        const int vr = (startViewRow + i) % n;
        if (format::TurkishStartsWith(displayText(sourceRowOf(vr), c), text)) {
            searching_ = true;
            const QModelIndex idx = model_->index(vr, col);
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(idx);
            searching_ = false;
            return true;
        }
    }
    return false;
}

void GridView::mousePressEvent(QMouseEvent* e)
{
    pressIndex_ = indexAt(e->position().toPoint());
    QTableView::mousePressEvent(e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    QTableView::mouseReleaseEvent(e);
    // A toggle needs a left-button press and release on the same check cell.
    if (e->button() == Qt::LeftButton && idx.isValid() && idx == pressIndex_ && isCheckCell(idx))
        toggleCheck(idx);
    pressIndex_ = {};
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    // Double clicks on check cells are left to the toggling.
    if (e->button() == Qt::LeftButton && idx.isValid() && !isCheckCell(idx))
        Q_EMIT cellDoubleClicked(sourceRowOf(idx.row()), column(idx.column()));
}

bool GridView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QModelIndex idx = indexAt(he->pos());
        GridColumn* c = idx.isValid() ? column(idx.column()) : nullptr;
        const QString text = c && c->hasHint() ? cellHint(sourceRowOf(idx.row()), c) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            // Hints break their lines with a carriage return, which a tooltip does not.
            QString shown = text;
            // "\r\n" is replaced first so it yields a single newline.
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QToolTip::showText(he->globalPos(), shown, viewport(), visualRect(idx));
        }
        return true;
    }
    return QTableView::viewportEvent(e);
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (footer_) {
        footer_->updateGeometry();
        footer_->update();
    }
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The footer is redrawn only on horizontal scrolls; vertical scrolls bring new rows to
    // measure.
    if (dx && footer_)
        footer_->update();
    if (dy && autoRowHeight_)
        fitVisibleRows();
}

void GridView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    if (autoRowHeight_)
        QTimer::singleShot(0, this, [this] { fitVisibleRows(); });
}

void GridView::columnsChanged() { footer_->update(); }

void GridView::paintEvent(QPaintEvent* e)
{
    // Moves on the delegate's row style cache for this paint.
    ++paintSerial_;
    QTableView::paintEvent(e);
}

// ---- Grid -----------------------------------------------------------------------------------

Grid::Grid(const QString& name, QWidget* parent, const QString& viewName) : Grid(name, new GridView, parent, viewName) {}

// The view is reparented under the Grid, with the footer below it, shown only when summaries
// exist; an empty viewName gives the Grid's name plus "View", used as the layout key.
Grid::Grid(const QString& name, GridView* view, QWidget* parent, const QString& viewName) : QWidget(parent), view_(view)
{
    setObjectName(name);
    view_->setParent(this);
    view_->setObjectName(viewName.isEmpty() ? name + QStringLiteral("View") : viewName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(view_->footer());
    view_->footer()->setVisible(!view_->summaries().empty());
}

} // namespace liste
