#pragma once
// Small fixtures for the grid tests: a table model shaped like the result models the grids bind
// (field names through FieldNameRole, edits posted through a handler), and pixel helpers.
#include "ui/Grid.h"
#include "db/RowSetModel.h"

#include <QImage>
#include <QStringList>
#include <functional>
#include <vector>

namespace gridtest {

inline db::RowSet makeRows(const QStringList& fields, const std::vector<std::vector<QVariant>>& rows)
{
    db::RowSet rs(fields);
    for (const auto& r : rows)
        rs.appendRow(r);
    return rs;
}

// The result model the grids bind, filled from literal rows.
class Table : public db::RowSetModel {
public:
    Table(QStringList fields, const std::vector<std::vector<QVariant>>& rows = {}) : fields_(std::move(fields))
    {
        setRowSet(makeRows(fields_, rows));
    }
    void setRows(const std::vector<std::vector<QVariant>>& rows) { setRowSet(makeRows(fields_, rows)); }
    QVariant cell(int row, int col) const { return rowSet().value(row, col); }

private:
    QStringList fields_;
};

// The share of pixels in r that are close to c.
inline double share(const QImage& img, const QRect& r, const QColor& c, int tolerance = 6)
{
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
