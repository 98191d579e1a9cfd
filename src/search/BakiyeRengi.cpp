/*
 * Decides the colours of result grid cells and rows. BakiyeRengi returns a per-cell function that
 * colours a numeric stock cell green when positive. When the value is zero or negative, the cell
 * is blue only in the first column and when TSTOKDURUM is true, and red otherwise. UrunSatirStili
 * picks a row's style from KAMPANYA and RENK1. RenkSinifiniBoya changes the background of one of
 * the three colour-class styles.
 */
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
        // A cell that is not a number keeps the empty default style and gets no colour.
        if (!ok)
            return s;
        // Only the first-column variant consults TSTOKDURUM. Other columns go straight from "not
        // positive" to red.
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

liste::GridCellStyle UrunSatirStili(const liste::GridRow& r, const liste::GridCellStyle& kampanya,
                                    const liste::GridCellStyle* const (&renkler)[3])
{
    liste::GridCellStyle s;
    if (r.number(QStringLiteral("KAMPANYA")) > 0)
        s = kampanya;
    const int sinif = int(r.number(QStringLiteral("RENK1")));
    // A valid RENK1 class overrides the campaign style. For example, KAMPANYA 2 with RENK1 3 gives
    // the third style, while RENK1 0 or 4 keeps the campaign or default style.
    if (sinif >= 1 && sinif <= 3)
        s = *renkler[sinif - 1];
    return s;
}

bool RenkSinifiniBoya(int sinif, const QColor& renk, liste::GridCellStyle* const (&renkler)[3])
{
    // Classes outside 1–3 leave every style untouched and report false.
    if (sinif < 1 || sinif > 3)
        return false;
    renkler[sinif - 1]->background = renk.isValid() ? renk : QColor();
    return true;
}

} // namespace arama
