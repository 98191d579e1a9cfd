/*
 * Fills a combo box or an icon map from a row set, with column 0 as the value and column 1, when
 * there is one, as the text. Both start at the set's current row, not its first, and leave it at
 * the end.
 */
#include "ui/GridBuilders.h"
#include "db/RowSet.h"

#include <QComboBox>

namespace liste {

void ImageComboDoldur(QComboBox* combo, db::RowSet& rows)
{
    if (!combo || rows.columnCount() == 0)
        return;
    for (; !rows.eof(); rows.next()) {
        const QVariant value = rows.value(rows.position(), 0);
        const QVariant text = rows.columnCount() > 1 ? rows.value(rows.position(), 1) : value;
        combo->addItem(text.toString(), value);
    }
}

void ImageComboDoldur(GridIconMap& map, db::RowSet& rows)
{
    if (rows.columnCount() == 0)
        return;
    for (; !rows.eof(); rows.next()) {
        const QVariant value = rows.value(rows.position(), 0);
        const QString text = rows.columnCount() > 1 ? rows.value(rows.position(), 1).toString() : value.toString();
        // The icon name stays empty, so this item has text and a description but no picture.
        map.add({GridIconMap::normalise(value), {}, text, text});
    }
}

} // namespace liste
