/*
 * GridKeyFilterModel shows the rows of a source model whose key field equals one key. It looks
 * them up in a hash from normalised key text to source rows; the hash is built lazily and rebuilt
 * whenever the source's rows change. GridMasterDetail moves the base grid's view into the top pane
 * of a vertical splitter and puts a tab widget of detail grids below it. The shown detail reloads
 * through its loader when the focused master row, the master model's generation or the current tab
 * changes. Exceptions from a loader come out as the detailFailed signal.
 */
#include "ui/GridMasterDetail.h"

#include "db/DbError.h"

#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace liste {

// ---- GridKeyFilterModel ---------------------------------------------------------------------

GridKeyFilterModel::GridKeyFilterModel(QAbstractItemModel* source, const QString& keyField, QObject* parent)
    : QAbstractTableModel(parent), source_(source), keyField_(keyField)
{
    if (!source)
        return;
    // Reset, insert, remove and layout changes move source rows, so the index is dropped and the
    // current key's rows are looked up again. With no key set, the index waits for setKey.
    auto reset = [this] {
        beginResetModel();
        indexValid_ = false;
        rows_.clear();
        if (key_.isValid()) {
            rebuildIndex();
            rows_ = index_.value(GridIconMap::normalise(key_));
        }
        endResetModel();
    };
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    connect(source, &QAbstractItemModel::rowsInserted, this, reset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(source, &QAbstractItemModel::layoutChanged, this, reset);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // Value edits keep row numbers, so the whole filtered range is reported as changed. Nothing is
    // emitted while no row matches.
    connect(source, &QAbstractItemModel::dataChanged, this, [this] {
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, std::max(0, columnCount() - 1)));
    });
}

void GridKeyFilterModel::rebuildIndex()
{
    index_.clear();
    indexValid_ = true;
    if (!source_)
        return;
    // The key column is found through modelFieldColumns by its lower-cased name. An unknown field
    // leaves the index empty but marked valid, so every key matches no rows.
    const int col = modelFieldColumns(source_).value(keyField_.toLower(), -1);
    if (col < 0)
        return;
    const int n = source_->rowCount();
    // Source values and keys both go through GridIconMap::normalise, so they are compared in the
    // same text form.
    for (int r = 0; r < n; ++r)
        index_[GridIconMap::normalise(source_->data(source_->index(r, col), Qt::EditRole))].push_back(r);
}

void GridKeyFilterModel::setKey(const QVariant& key)
{
    // A key change resets the model. An invalid or null key gives zero rows.
    beginResetModel();
    key_ = key;
    rows_.clear();
    if (key.isValid() && !key.isNull()) {
        if (!indexValid_)
            rebuildIndex();
        rows_ = index_.value(GridIconMap::normalise(key));
    }
    endResetModel();
}

int GridKeyFilterModel::sourceRow(int row) const
{
    // Maps a filtered row to its source row, or -1 when out of range. data, setData and flags all
    // go through it, so edits reach the source model.
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)] : -1;
}

int GridKeyFilterModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(rows_.size()); }

int GridKeyFilterModel::columnCount(const QModelIndex& p) const
{
    return p.isValid() || !source_ ? 0 : source_->columnCount();
}

QVariant GridKeyFilterModel::data(const QModelIndex& i, int role) const
{
    const int r = sourceRow(i.row());
    return r < 0 || !source_ ? QVariant() : source_->data(source_->index(r, i.column()), role);
}

bool GridKeyFilterModel::setData(const QModelIndex& i, const QVariant& value, int role)
{
    const int r = sourceRow(i.row());
    return r >= 0 && source_ && source_->setData(source_->index(r, i.column()), value, role);
}

Qt::ItemFlags GridKeyFilterModel::flags(const QModelIndex& i) const
{
    const int r = sourceRow(i.row());
    return r < 0 || !source_ ? Qt::NoItemFlags : source_->flags(source_->index(r, i.column()));
}

QVariant GridKeyFilterModel::headerData(int s, Qt::Orientation o, int role) const
{
    return source_ ? source_->headerData(s, o, role) : QVariant();
}

// ---- GridMasterDetail -----------------------------------------------------------------------

GridMasterDetail::GridMasterDetail(const QString& name, QWidget* parent, const QString& masterViewName)
    : Grid(name, parent, masterViewName)
{
    // The view and its footer are taken out of the base grid's layout and put into a box that
    // becomes the splitter's upper pane.
    layout()->removeWidget(view_);
    layout()->removeWidget(view_->footer());
    auto* masterBox = new QWidget;
    auto* ml = new QVBoxLayout(masterBox);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    ml->addWidget(view_, 1);
    ml->addWidget(view_->footer());
    tabs_ = new QTabWidget;
    tabs_->setObjectName(name + QStringLiteral("Detay"));
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(masterBox);
    splitter_->addWidget(tabs_);
    // A 3:2 stretch gives the master about three fifths of any extra height.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    layout()->addWidget(splitter_);

    connect(view_, &GridView::focusedRowChanged, this, [this] { refreshDetails(); });
    // After a master reset the same row number may hold other data, so the generation goes up and
    // forces a reload even when the focused row has not changed.
    connect(view_->model(), &QAbstractItemModel::modelReset, this, [this] {
        ++generation_;
        refreshDetails();
    });
    // A new tab loads only if its stored row or generation is out of date; -1 means there is no
    // current tab.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0)
            loadDetail(size_t(i), false);
    });
}

Grid* GridMasterDetail::addDetail(const QString& tabCaption, const QString& gridName, DetailLoader load)
{
    // The grid is created without a parent; addTab reparents it into the tab widget.
    auto* g = new Grid(gridName);
    details_.push_back({g, std::move(load)});
    tabs_->addTab(g, tabCaption);
    // force loads the detail even when its tab is not the current one, so every detail is filled
    // once when it is added.
    loadDetail(details_.size() - 1, true);
    return g;
}

Grid* GridMasterDetail::addKeyedDetail(const QString& tabCaption, const QString& gridName, QAbstractItemModel* allRows,
                                       const QString& masterKeyField, const QString& detailKeyField)
{
    // The filter is parented to this grid and captured by the loader; allRows holds the whole
    // detail result, and the filter narrows it per master row.
    auto* filter = new GridKeyFilterModel(allRows, detailKeyField, this);
    Grid* g = addDetail(tabCaption, gridName, [this, filter, masterKeyField](int row, GridView& detail) {
        // Row -1 (no focused master row) gives an invalid key and so an empty detail. The model is
        // set on the first call; later calls only change the key.
        filter->setKey(row < 0 ? QVariant() : master()->value(row, masterKeyField));
        if (detail.sourceModel() != filter)
            detail.setSourceModel(filter);
    });
    return g;
}

Grid* GridMasterDetail::detail(int index) const
{
    return index >= 0 && index < int(details_.size()) ? details_[size_t(index)].grid : nullptr;
}

void GridMasterDetail::refreshDetails()
{
    const int i = tabs_->currentIndex();
    if (i >= 0)
        loadDetail(size_t(i), false);
}

void GridMasterDetail::loadDetail(size_t i, bool force)
{
    if (i >= details_.size())
        return;
    Detail& d = details_[i];
    // loadedRow starts at -2 and loadedGeneration at 0, so the first unforced load runs even when
    // there is no focused row (-1).
    const int row = master()->focusedRow();
    if (!force && d.loadedRow == row && d.loadedGeneration == generation_)
        return;
    // Row and generation are stored before the loader runs, so a loader that throws is not run
    // again until one of them changes.
    d.loadedRow = row;
    d.loadedGeneration = generation_;
    if (!d.load)
        return;
    // Loaders run inside signal handlers, so their failures are passed on through detailFailed
    // instead of leaving the slot. DbError keeps its message, other std exceptions give their
    // what() text, and anything else gives a fixed message.
    try {
        d.load(row, *d.grid->view());
    } catch (const db::DbError& e) {
        Q_EMIT detailFailed(e.message());
    } catch (const std::exception& e) {
        Q_EMIT detailFailed(QString::fromUtf8(e.what()));
    } catch (...) {
        Q_EMIT detailFailed(QStringLiteral("Ayrıntılar yüklenemedi."));
    }
}

} // namespace liste
