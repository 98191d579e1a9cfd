/*
 * Table is a table model with a fixed field list and rows of QVariants. It shows the field names
 * as horizontal headers under both FieldNameRole and DisplayRole, so grid code can find columns by
 * name. Only the field chosen with setEditable can be edited, and setData stores an edit and emits
 * dataChanged only after the Post handler accepts it, so a test can refuse a post. share and inked
 * scan a rectangle of a rendered image for pixels near to, or away from, a colour.
 */
#pragma once
// Small fixtures for the grid tests: a table model shaped like the result models the grids bind
// (field names through FieldNameRole, edits posted through a handler), and pixel helpers.
#include "core/util/Grid.h"
#include "db/RowSetModel.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QStringList>
#include <functional>
#include <vector>

namespace gridtest {

class Table : public QAbstractTableModel {
public:
    using Post = std::function<bool(int row, const QString& field, const QVariant& value)>;

    // Rows are indexed as rows_[row][col], and cell and data index without checks, so each inner
    // vector must hold one value per field.
    Table(QStringList fields, std::vector<std::vector<QVariant>> rows = {})
        : fields_(std::move(fields)), rows_(std::move(rows)) {}

    void setRows(std::vector<std::vector<QVariant>> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void setEditable(const QString& field, Post post)
    {
        editableField_ = field;
        post_ = std::move(post);
    }
    QVariant cell(int row, int col) const { return rows_[size_t(row)][size_t(col)]; }
    void setCell(int row, int col, const QVariant& v)
    {
        rows_[size_t(row)][size_t(col)] = v;
        Q_EMIT dataChanged(index(row, col), index(row, col));
    }

    // The table is flat: a valid parent has no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(fields_.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return rows_[size_t(i.row())][size_t(i.column())];
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && (role == db::RowSetModel::FieldNameRole || role == Qt::DisplayRole))
            return fields_.value(s);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (fields_.value(i.column()).compare(editableField_, Qt::CaseInsensitive) == 0)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        // An edit is refused unless it uses EditRole, targets the editable field, and a handler is
        // set. If the handler returns false, nothing is stored.
        if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable) || !post_)
            return false;
        if (!post_(i.row(), fields_.value(i.column()), v))
            return false;
        setCell(i.row(), i.column(), v);
        return true;
    }

private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    QString editableField_;
    Post post_;
};

// The share of pixels in r that are close to c.
inline double share(const QImage& img, const QRect& r, const QColor& c, int tolerance = 6)
{
    // Pixels of r that fall outside the image are neither counted nor matched, so the share covers
    // the visible part only, and an r wholly outside gives 0. The tolerance applies to each
    // channel on its own.
    int hit = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!img.rect().contains(x, y))
                continue;
            const QColor p = img.pixelColor(x, y);
            ++all;
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance
                && std::abs(p.blue() - c.blue()) <= tolerance)
                ++hit;
        }
    return all ? double(hit) / all : 0;
}

// Pixels in r that differ from the background colour (text, icons).
inline int inked(const QImage& img, const QRect& r, const QColor& background, int tolerance = 40)
{
    // Unlike share, the tolerance here bounds the sum of the three channel differences. With 40, a
    // grey step of 14 per channel counts as ink (42 > 40).
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!img.rect().contains(x, y))
                continue;
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - background.red()) + std::abs(p.green() - background.green())
                    + std::abs(p.blue() - background.blue()) > tolerance)
                ++n;
        }
    return n;
}

} // namespace gridtest
