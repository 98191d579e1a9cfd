#include "search/BakiyeRengi.h"

#include "db/RowSet.h"

#include <QColor>

namespace arama {

liste::GridCellStyleFn BakiyeRengi(bool ilkKolon)
{
    return [ilkKolon](const liste::GridRow& r, const liste::GridColumn& c) {
        liste::GridCellStyle s;
        bool ok = false;
        const double v = r.number(c.field(), &ok);
        if (!ok)
            return s;
        const QVariant tedarikci = ilkKolon ? r.value(QStringLiteral("TSTOKDURUM")) : QVariant();
        if (v > 0) {
            s.background = QColor(121, 255, 121);
            s.text = Qt::black;
        } else if (tedarikci.isValid() && !tedarikci.isNull() && db::RowSet::toBool(tedarikci)) {
            s.background = QColor(9, 154, 233);
            s.text = Qt::black;
        } else {
            s.background = QColor(255, 91, 91);
            s.text = Qt::white;
        }
        return s;
    };
}

} // namespace arama
