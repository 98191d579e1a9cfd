#pragma once
// The colours of a balance cell, one rule for every grid that shows a product's stock (search,
// basket, equivalents), and of a product row (search and basket).
#include "ui/Grid.h"

namespace arama {

// Above 0 green, otherwise red; with ilkKolon the first balance column turns blue instead of red
// when the supplier has stock (TSTOKDURUM). A cell without a number keeps its colours.
liste::GridCellStyleFn BakiyeRengi(bool ilkKolon);

// A product row: the campaign style for a campaign product (KAMPANYA > 0), the colour class the server
// gives in RENK1 (1..3) over it.
liste::GridCellStyle UrunSatirStili(const liste::GridRow& r, const liste::GridCellStyle& kampanya,
                                    const liste::GridCellStyle* const (&renkler)[3]);

// Colour class `sinif` (1..3) painted `renk` (an invalid colour: none); false for any other class.
bool RenkSinifiniBoya(int sinif, const QColor& renk, liste::GridCellStyle* const (&renkler)[3]);

} // namespace arama
