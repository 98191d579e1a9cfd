/*
 * Thin wrappers that turn the screens' builder calls into GridView::addColumn and addSummary
 * calls. A null view gives nullptr instead of a call.
 */
#include "ui/GridBuilders.h"

namespace liste {

// A default-built template: a Money column with ",0.00;-,0.00", aligned right and centred
// vertically.
GridEditorTemplate RepositoryCurrencyItem2() { return {}; }

GridColumn* KolonEkle(GridView* view, const QString& caption, const QString& field, int width)
{
    if (!view)
        return nullptr;
    return view->addColumn(caption, field, width, GridColumnKind::Text);
}

GridColumn* ParaKolonEkle(GridView* view, const QString& caption, const QString& field,
                          const GridEditorTemplate& editorTemplate, int width)
{
    if (!view)
        return nullptr;
    GridColumn* c = view->addColumn(caption, field, width, editorTemplate.kind, editorTemplate.format);
    c->setAlignment(editorTemplate.alignment);
    return c;
}

GridSummary* AltToplamEkle(GridView* view, const QString& field, const QString& displayText, int kind,
                           const QString& format)
{
    // A summary is added only when a column is already bound to the field, so screens must add
    // their columns before their summaries.
    if (!view || !view->columnByField(field))
        return nullptr;
    // The integer kind maps to the SummaryKind of the same number (1 Sum, 3 Max, 4 Count); 2 or
    // any other value adds nothing.
    switch (kind) {
    case 1:
        return view->addSummary(field, SummaryKind::Sum, displayText, format);
    case 3:
        return view->addSummary(field, SummaryKind::Max, displayText, format);
    case 4:
        return view->addSummary(field, SummaryKind::Count, displayText, format);
    default:
        return nullptr;
    }
}

} // namespace liste
