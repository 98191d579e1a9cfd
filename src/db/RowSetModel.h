#pragma once
// The table model every grid binds to: one RowSet, columns by name, optional posting of edits
// back to a base table (the result sets the client edits, e.g. the basket's tick column).
#include "db/RowSet.h"

#include <QAbstractTableModel>
#include <functional>

namespace db {

class Session;

class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Role that answers the column's field name in headerData(); grids map fields to columns with it.
    static constexpr int FieldNameRole = Qt::UserRole + 1;

    explicit RowSetModel(QObject* parent = nullptr);

    void setRowSet(RowSet rows); // resets the model; editable fields stay editable by name
    const RowSet& rowSet() const { return rows_; }
    RowSet& rowSet() { return rows_; }
    int fieldIndex(const QString& name) const { return rows_.columnIndex(name); }
    QVariant value(int row, const QString& field) const { return rows_.value(row, field); }

    // Make a column editable; the handler writes the change (returns false to refuse it). A
    // DbError thrown by the handler refuses the edit too and is reported through postFailed().
    using PostHandler = std::function<bool(int row, const QString& field, const QVariant& value)>;
    void setEditable(const QString& field, PostHandler post);
    // The common case: UPDATE <table> SET <field>=:v WHERE <keyColumn>=:k, key read from keyField.
    // The names are the program's own (never user input) and must be plain identifiers.
    void postToTable(Session& session, const QString& field, const QString& table,
                     const QString& keyColumn, const QString& keyField);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // An edit could not be written; connectionError marks a lost session (the caller reconnects).
    void postFailed(const QString& message, bool connectionError);

private:
    const PostHandler* handlerFor(int column) const;

    RowSet rows_;
    std::vector<std::pair<QString, PostHandler>> editable_;
};

} // namespace db
