#pragma once
// The column and footer builders the screens call by the system's names.
//   KolonEkle(v, "Belge No", "BELGE_NO", 100);
//   ParaKolonEkle(v, "Tutar", "TUTAR", RepositoryCurrencyItem2(), 100);
//   AltToplamEkle(v, "TUTAR", "Toplam", 1, "#,###.##");
#include "ui/Grid.h"

class QComboBox;

namespace db {
class RowSet;
}

namespace liste {

// What a column takes from an editor template: how it shows its values.
struct GridEditorTemplate {
    GridColumnKind kind = GridColumnKind::Money;
    QString format = QStringLiteral(",0.00;-,0.00");
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
};

// The currency template of the report grids.
GridEditorTemplate RepositoryCurrencyItem2();

// A text column bound to the field; the header is centred, the cell read-only.
GridColumn* KolonEkle(GridView* view, const QString& caption, const QString& field, int width);
// The same with the look of the given (currency) editor template.
GridColumn* ParaKolonEkle(GridView* view, const QString& caption, const QString& field,
                          const GridEditorTemplate& editorTemplate, int width);
// A footer summary under the column of the field: kind 1 sum, 3 maximum, 4 count.
// Nothing is added (nullptr) when no column shows that field or the kind is another number.
GridSummary* AltToplamEkle(GridView* view, const QString& field, const QString& displayText, int kind,
                           const QString& format);

// One item per remaining row of an open result (from its cursor on): value = first column,
// description = second column. The combo keeps the value as item data.
void ImageComboDoldur(QComboBox* combo, db::RowSet& rows);
// The same into an icon map, for a column that shows a description per value.
void ImageComboDoldur(GridIconMap& map, db::RowSet& rows);

} // namespace liste
