#pragma once
// A master grid whose focused row drives detail grids on tabs below it (orders with their lines on
// "Stok Bilgileri"; brands with their products).
//   auto* g = new GridMasterDetail("grdSiparis", parent);
//   g->master()->setSourceModel(orders);
//   g->addKeyedDetail("Stok Bilgileri", "grdSiparisDetay", lines, "siparis_no", "siparis_no");
// or, for details read per master row:
//   g->addDetail("Ürünler", "grdMarkaUrun", [&](int row, GridView& d) { ... fill d's model ... });
#include "ui/Grid.h"

#include <QAbstractTableModel>

class QTabWidget;
class QSplitter;

namespace liste {

// The rows of a full detail result whose key field equals one value (a client-side filter).
class GridKeyFilterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridKeyFilterModel(QAbstractItemModel* source, const QString& keyField, QObject* parent = nullptr);
    void setKey(const QVariant& key); // invalid: no rows
    QVariant key() const { return key_; }
    int sourceRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    void rebuildIndex();
    QPointer<QAbstractItemModel> source_;
    QString keyField_;
    QVariant key_;
    QHash<QString, std::vector<int>> index_;
    bool indexValid_ = false;
    std::vector<int> rows_;
};

class GridMasterDetail : public Grid {
    Q_OBJECT
public:
    explicit GridMasterDetail(const QString& name, QWidget* parent = nullptr, const QString& masterViewName = {});
    GridView* master() const { return view(); }

    // load(masterRow, detail) fills the detail for the focused master row; -1: no master row.
    using DetailLoader = std::function<void(int masterRow, GridView& detail)>;
    Grid* addDetail(const QString& tabCaption, const QString& gridName, DetailLoader load);
    Grid* addKeyedDetail(const QString& tabCaption, const QString& gridName, QAbstractItemModel* allRows,
                         const QString& masterKeyField, const QString& detailKeyField);
    QTabWidget* detailTabs() const { return tabs_; }
    QSplitter* splitter() const { return splitter_; }
    Grid* detail(int index) const;
    int detailCount() const { return int(details_.size()); }
    void refreshDetails(); // reload the shown detail for the focused master row

Q_SIGNALS:
    void detailFailed(const QString& message);

private:
    struct Detail {
        Grid* grid;
        DetailLoader load;
        int loadedRow = -2;
        quint64 loadedGeneration = 0;
    };
    void loadDetail(size_t i, bool force);
    QTabWidget* tabs_;
    QSplitter* splitter_;
    std::vector<Detail> details_;
    quint64 generation_ = 1;
};

} // namespace liste
