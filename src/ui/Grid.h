#pragma once
// The data grid every list of the program uses (search results, basket, orders, approval queue,
// statements, reports, lookups).
//
//   auto* grid = new liste::Grid("grdArama", parent);      // view "grdAramaView"
//   GridView* v = grid->view();
//   v->setSourceModel(rowSetModel);                        // columns found by field name
//   auto* c = v->addColumn("STOK KODU", "stok_kodu", 120); // objectName "grdAramaViewstok_kodu"
//   v->addColumn("LİSTE FİYATI", "LISTE_FIAT", 90, GridColumnKind::Money, ",0.00;-,0.00");
//   v->addSummary("LISTE_FIAT", SummaryKind::Sum, "Toplam", ",0.00;-,0.00");
//   connect(v, &GridView::cellDoubleClicked, ...);        // row of the source model, column
//
// Rows are always those of the source model: every row number in this API (signals, value(),
// focusedRow(), selectedRows()) is a source row, whatever the sort order on screen.
// Callbacks (row style, cell style, hints) may throw: a throwing callback gives the default
// colours or no hint.
#include "core/util/Format.h"
#include "ui/GridIcons.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace liste {

class GridView;
class GridColumn;
class GridLayoutStore;
class GridModel;
class GridFooter;

enum class GridColumnKind {
    Text,     // left aligned; dates and numbers in the field's general form unless a format is set
    Number,   // right aligned, formatted
    Money,    // right aligned, ",0.00;-,0.00" unless another format is set
    CheckBox, // check box from a 0/1, boolean or "E"/"H" value; editable when asked
    Icon,     // icon by value through a GridIconMap; unknown values show nothing
    Picture,  // JPEG/PNG bytes scaled into the cell
    Memo,     // multi-line text
};

// A colour written as the system stores it: a 32-bit value with red in the low byte (16764108).
inline QColor DelphiColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A model column's field name: the RowSetModel field name role, else the header text.
QString modelFieldName(const QAbstractItemModel* model, int column);
// Lower-case field name -> the first column of that name (field names are case-insensitive).
QHash<QString, int> modelFieldColumns(const QAbstractItemModel* model);

// Colours a callback gives one row or cell; unset members leave what is already there.
struct GridCellStyle {
    QColor background;
    QColor text;
    std::optional<bool> bold;
    bool isEmpty() const { return !background.isValid() && !text.isValid() && !bold; }
};

// The settings colours of the grids (defaults are the program's built-in ones).
struct GridStyle {
    QColor firstRow = QColor(255, 255, 255);
    QColor nextRow = QColor(237, 237, 237);
    QColor selection = QColor(32, 160, 255);
    QColor selectionText = QColor(255, 255, 255);
    QColor text = QColor(0, 0, 0);
    QColor headerText = QColor(0, 0, 0);
    QColor gridLines = QColor(235, 235, 235);
    QColor footerBackground = QColor(238, 234, 221);
    QColor footerText = QColor(0, 0, 0);
    int fontPointSize = 0; // 0: the widget's own font
    bool bold = false;
};

// One source row, read by field name (case-insensitive); what the callbacks receive.
class GridRow {
public:
    GridRow(const GridView* view, int row) : view_(view), row_(row) {}
    int row() const { return row_; }
    const GridView& view() const { return *view_; }
    QVariant value(const QString& field) const;                  // invalid when NULL or no such field
    QString text(const QString& field) const;                    // NULL -> ""
    double number(const QString& field, bool* ok = nullptr) const; // NULL, empty, non-numeric -> 0
    bool isNull(const QString& field) const;

private:
    const GridView* view_;
    int row_;
};

using GridRowStyleFn = std::function<GridCellStyle(const GridRow&)>;
using GridCellStyleFn = std::function<GridCellStyle(const GridRow&, const GridColumn&)>;
using GridHintFn = std::function<QString(const GridRow&, const GridColumn&)>;

class GridColumn : public QObject {
    Q_OBJECT
public:
    GridView* view() const;
    int index() const; // position in the view, hidden columns included

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString field() const { return field_; }
    void setField(const QString& field); // rebinding is allowed (firm layouts do it)
    int width() const;
    void setWidth(int width);
    QString format() const { return format_; }
    void setFormat(const QString& format);
    GridColumnKind kind() const { return kind_; }
    void setKind(GridColumnKind kind);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);

    GridIconMapPtr iconMap() const { return icons_; }
    void setIconMap(GridIconMapPtr map); // makes the column an icon column

    // Hint of a cell, asked only for the cell under the mouse when its tooltip is due.
    void setHint(GridHintFn hint) { hint_ = std::move(hint); }
    bool hasHint() const { return bool(hint_); }
    // Custom colours of single cells (wins over the row style and the selection).
    void setCellStyle(GridCellStyleFn fn);
    bool hasCellStyle() const { return bool(cellStyle_); }
    // Tooltip of the column header (the alternate caption).
    QString headerHint() const { return headerHint_; }
    void setHeaderHint(const QString& hint);

    // Check-box columns: editable ones post through the source model's setData when the focus moves.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    void setCheckValues(const QVariant& checked, const QVariant& unchecked);
    QVariant checkedValue() const { return checked_; }
    QVariant uncheckedValue() const { return unchecked_; }
    bool isChecked(const QVariant& value) const;

private:
    friend class GridView;
    friend class GridModel;
    explicit GridColumn(GridView* view);
    QString caption_, field_, format_, headerHint_;
    GridColumnKind kind_ = GridColumnKind::Text;
    bool visible_ = true;
    bool editable_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool alignmentSet_ = false;
    int width_ = 100;
    int sourceColumn_ = -1; // resolved from the field
    format::CellFormat display_; // the format compiled once, not per painted cell
    void compileFormat();
    GridIconMapPtr icons_;
    GridHintFn hint_;
    GridCellStyleFn cellStyle_;
    QVariant checked_ = 1, unchecked_ = 0;
};

enum class SummaryKind { Sum = 1, Max = 3, Count = 4 };

// A footer summary under the column of its field.
class GridSummary {
public:
    QString field() const { return field_; }
    SummaryKind kind() const { return kind_; }
    QString displayText() const { return displayText_; }
    QString format() const { return format_; }
    GridColumn* column() const;   // the column it shows under (first one bound to the field)
    QVariant value() const;       // double for sum, the largest value for max, int for count; invalid when none
    QString text() const;         // what the footer shows: display text and formatted value

private:
    friend class GridView;
    GridSummary(GridView* v, QString field, SummaryKind kind, QString text, QString format)
        : view_(v), field_(std::move(field)), kind_(kind), displayText_(std::move(text)), format_(std::move(format)) {}
    GridView* view_;
    QString field_;
    SummaryKind kind_;
    QString displayText_, format_;
};

enum GridLayoutPart { GridLayoutWidths = 1, GridLayoutVisibility = 2, GridLayoutAll = 3 };

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // data
    void setSourceModel(QAbstractItemModel* model); // RowSetModel or any model answering FieldNameRole
    QAbstractItemModel* sourceModel() const { return source_; }
    int rowCount() const;
    int fieldIndex(const QString& field) const; // source column, case-insensitive; -1 when absent
    QStringList fieldNames() const;
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, const GridColumn* column) const;
    QString displayText(int row, const GridColumn* column) const;

    // columns
    GridColumn* addColumn(const QString& caption, const QString& field, int width = 100,
                          GridColumnKind kind = GridColumnKind::Text, const QString& format = {},
                          const QString& name = {});
    void moveColumn(GridColumn* column, int toIndex);
    void removeColumn(GridColumn* column);
    void clearColumns();
    int columnCount() const { return int(columns_.size()); }
    GridColumn* column(int index) const;
    GridColumn* columnByField(const QString& field) const;
    GridColumn* columnByName(const QString& name) const;
    const std::vector<GridColumn*>& columns() const { return columns_; }

    // focus and selection (source rows)
    int focusedRow() const;
    void setFocusedRow(int row);
    GridColumn* focusedColumn() const;
    bool locate(const QString& field, const QVariant& value); // focus the first row holding it
    QList<int> selectedRows() const; // in the order they were selected
    void setMultiSelect(bool on);
    bool isMultiSelect() const;

    // look and behaviour
    void setGridStyle(const GridStyle& style);
    const GridStyle& gridStyle() const { return style_; }
    void setRowStyle(GridRowStyleFn fn) { rowStyle_ = std::move(fn); viewport()->update(); }
    GridCellStyle rowStyleOf(int row) const;                       // the row style, errors ignored
    GridCellStyle cellStyleOf(int row, const GridColumn* c) const; // the cell style, errors ignored
    void setHeaderHeight(int pixels);
    int headerHeight() const;
    void setAutoRowHeight(bool on); // rows grow to fit their text; otherwise uniform heights
    bool autoRowHeight() const { return autoRowHeight_; }
    void setIncrementalSearch(bool on) { incSearch_ = on; searchText_.clear(); }
    bool incrementalSearch() const { return incSearch_; }
    QString searchText() const { return searchText_; }
    void setSortingAllowed(bool on);
    void sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    QString cellHint(int row, const GridColumn* column) const; // "" when none or the callback throws

    // check-box edits
    bool hasPendingEdit() const { return pending_.has_value(); }
    bool postEdit(); // writes a pending edit now; true when nothing was pending or it was written
    void cancelEdit();

    // footer
    GridSummary* addSummary(const QString& field, SummaryKind kind, const QString& displayText = {},
                            const QString& format = {});
    const std::vector<std::unique_ptr<GridSummary>>& summaries() const { return summaries_; }
    void clearSummaries();
    QWidget* footer() const;

    // per-user layout: widths and/or visibility, keyed by this view's objectName
    void saveLayout(GridLayoutStore& store, int parts = GridLayoutAll) const;
    void restoreLayout(const GridLayoutStore& store, int parts = GridLayoutAll);

    int sourceRowOf(int viewRow) const;
    int viewRowOf(int sourceRow) const;

Q_SIGNALS:
    void cellDoubleClicked(int row, liste::GridColumn* column);
    void enterPressed(int row, liste::GridColumn* column);
    void focusedRowChanged(int row);
    void editPosted(int row, const QString& field, const QVariant& value);
    void editFailed(int row, const QString& field, const QString& message);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class GridColumn;
    friend class GridModel;
    friend class GridSummary;
    friend class GridFooter;
    friend class GridDelegate;

    struct PendingEdit {
        int row;
        QPointer<GridColumn> column;
        QVariant value;
    };

    void onSourceReset();
    void rebuildFieldMap();
    void resolveColumn(GridColumn* c) const;
    void columnsChanged();
    void applyColumnGeometry(GridColumn* c);
    void updateRowHeights();
    void fitVisibleRows();
    void toggleCheck(const QModelIndex& index);
    bool searchFrom(const QString& text, int startViewRow);
    void resort();
    void summariesDirty();
    void computeSummaries() const;
    int uniformRowHeight() const;
    bool isCheckCell(const QModelIndex& index) const;

    GridModel* model_ = nullptr;
    GridFooter* footer_ = nullptr;
    QPointer<QAbstractItemModel> source_;
    std::vector<QMetaObject::Connection> sourceConnections_;
    QHash<QString, int> fieldMap_;         // lower-case field name -> source column
    mutable QHash<QString, int> spelling_; // the callers' own spellings, to skip case folding
    std::vector<GridColumn*> columns_;
    std::vector<std::unique_ptr<GridSummary>> summaries_;
    mutable std::vector<QVariant> summaryValues_;
    mutable bool summariesValid_ = false;
    std::vector<int> order_; // view row -> source row while sorted; empty means identity
    std::vector<int> inverse_;
    QString sortField_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortingAllowed_ = false;
    GridStyle style_;
    GridRowStyleFn rowStyle_;
    std::optional<PendingEdit> pending_;
    QHash<int, quint64> selectedAt_; // source row -> when it was selected
    quint64 selectionSerial_ = 0;
    QModelIndex pressIndex_;
    QString searchText_;
    QString postError_;
    bool incSearch_ = false;
    bool searching_ = false;
    bool autoRowHeight_ = false;
    bool grown_ = false;
    bool inGeometry_ = false;
    bool posting_ = false;
    quint64 paintSerial_ = 0;
    std::vector<bool> measured_;
};

// The grid control: a view (named <name>View) with its footer; screens place it in their layout.
class Grid : public QWidget {
    Q_OBJECT
public:
    // viewName: the view's objectName when it is not <name>View
    explicit Grid(const QString& name, QWidget* parent = nullptr, const QString& viewName = {});
    GridView* view() const { return view_; }

protected:
    Grid(const QString& name, GridView* view, QWidget* parent, const QString& viewName = {});
    GridView* view_;
};

} // namespace liste
