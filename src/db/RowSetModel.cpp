/*
 * Adapts one RowSet to Qt's table model: rows and columns come straight from the RowSet, and a
 * column becomes editable once a post handler is registered for its field name. setData runs that
 * handler first, and only after it accepts does it write the value into the RowSet and emit
 * dataChanged, so the grid does not show an edit the handler refused. postToTable builds the usual
 * handler, an UPDATE keyed on a column read from the same row. DbErrors from a handler reach the
 * owner through postFailed instead of escaping into Qt.
 */
#include "db/RowSetModel.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QPointer>
#include <QRegularExpression>

namespace db {

RowSetModel::RowSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowSetModel::setRowSet(RowSet rows)
{
    // The reset brackets the swap so views drop their cached indexes; editable_ is keyed by name
    // and left untouched, so handlers carry over to the new result.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowSetModel::setEditable(const QString& field, PostHandler post)
{
    // Field names match case-insensitively, so registering the same field again replaces the
    // earlier handler instead of adding a second one.
    for (auto& e : editable_) {
        if (e.first.compare(field, Qt::CaseInsensitive) == 0) {
            e.second = std::move(post);
            return;
        }
    }
    editable_.emplace_back(field, std::move(post));
}

void RowSetModel::postToTable(Session& session, const QString& field, const QString& table,
                              const QString& keyColumn, const QString& keyField)
{
    // The names are spliced into the SQL text, so each must be an identifier, optionally qualified
    // once (e.g. "dbo.Basket"); a name like "a;b" or "x y" throws before any handler is installed.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    for (const QString& name : {field, table, keyColumn, keyField})
        if (!ident.match(name).hasMatch())
            throw DbError(QStringLiteral("'%1' is not a plain column or table name").arg(name));
    const QString sql = QStringLiteral("UPDATE %1 SET %2=:VALUE WHERE %3=:KEY").arg(table, field, keyColumn);
    // The QPointer becomes null if the Session is destroyed, so the handler can report a
    // connection error instead of using a dangling reference.
    QPointer<Session> s(&session);
    setEditable(field, [this, s, sql, keyField](int row, const QString&, const QVariant& value) {
        if (!s)
            throw DbError(QStringLiteral("The session of this grid is gone"), DbError::Kind::Connection);
        Query q(*s, sql);
        q.bind(QStringLiteral("VALUE"), value);
        // The key is read by field name from the model's current rows when the edit is posted, not
        // when the handler is built.
        q.bind(QStringLiteral("KEY"), rows_.value(row, keyField));
        // A count of 0 means no row matched the key; throwing makes setData emit postFailed and
        // keep the old cell value.
        if (q.execute() == 0)
            throw DbError(QStringLiteral("Row cannot be located for updating. Some values may have been changed "
                                         "since it was last read."));
        return true;
    });
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.columnCount();
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_.value(index.row(), index.column());
}

const RowSetModel::PostHandler* RowSetModel::handlerFor(int column) const
{
    const QString name = rows_.columnName(column);
    for (const auto& e : editable_)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return &e.second;
    return nullptr;
}

bool RowSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const PostHandler* post = handlerFor(index.column());
    // An empty std::function refuses the edit just like a column with no handler.
    if (!post || !*post)
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    const QVariant old = rows_.value(index.row(), index.column());
    // An unchanged value skips the round trip to the database; a NULL old cell (an invalid
    // QVariant) always posts.
    if (old.isValid() && v.isValid() && old == v)
        return true;
    try {
        if (!(*post)(index.row(), rows_.columnName(index.column()), v))
            return false;
    } catch (const DbError& e) {
        // The cell keeps its old value; the message and whether the session was lost go to whoever
        // listens on postFailed.
        emit postFailed(e.message(), e.isConnection());
        return false;
    }
    // The local write happens only after the handler succeeded, so the grid stays in step with
    // what was posted.
    rows_.setValue(index.row(), index.column(), v);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (handlerFor(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RowSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        if (role == Qt::DisplayRole || role == FieldNameRole)
            return rows_.columnName(section);
        return {};
    }
    if (role == Qt::DisplayRole)
        return section + 1;
    return {};
}

} // namespace db
